// The rows of a datapacket: the hot path of reading a data file.
#include <algorithm>
#include <cstring>
#include <string>

#include "rulebase/leitor_datapacket_interno.h"
#include "rulebase/tabela_valores.h"

namespace nevra::interno {

namespace {

// Gives the declared XML type for error messages, or "?" when that text is empty.
const char* nomeTipo(const Campo& c) {
    return c.tipoXml.empty() ? "?" : c.tipoXml.c_str();
}

}  // namespace

namespace {

// Asks for the pages of the next `adiante` bytes beyond the used part of the block, once half of the
// previous request is used; the block grows first when its room does not reach that far.
template <class T, class Preparar>
void prepararBloco(BlocoPod<T>& bloco, size_t& preparado, size_t adiante, Preparar preparar) {
    // Here `preparado` and `usado` are byte counts from the start of the block.
    const size_t usado = bloco.size() * sizeof(T);
    // For example, with adiante of 16 MiB, usado of 10 MiB and preparado of 20 MiB, this returns
    // until usado passes 12 MiB. It then prepares bytes 20 MiB..28 MiB and beyond, capped by the
    // capacity.
    if (preparado >= usado + adiante / 2) return;
    // garantir takes a count of elements, so room is made for `adiante` bytes beyond those used.
    bloco.garantir(adiante / sizeof(T));
    const size_t de = std::max(preparado, usado);
    const size_t ate = std::min(bloco.capacidade() * sizeof(T), usado + adiante);
    if (ate > de) preparar(reinterpret_cast<char*>(bloco.data()) + de, ate - de);
    preparado = ate;
}

}  // namespace

void LeitorDatapacket::prepararAdiante() {
    // Returns at once when lendoAdiante() is false, so memory is faulted in only when reading
    // ahead is in effect.
    if (!lendoAdiante()) return;
    const auto preparar = [this](char* inicio, size_t tamanho) { prepararMemoria(inicio, tamanho); };
    // The values arena gets 16 MiB ahead and the column ends get 8 MiB, since fins grows more
    // slowly per row.
    prepararBloco(d_.arena, arenaPreparada_, size_t{16} << 20, preparar);
    prepararBloco(d_.fins, finsPreparados_, size_t{8} << 20, preparar);
}

template <bool Latin1>
void LeitorDatapacket::lerLinhas() {
    // room ahead of each row in the window, so that a row is seldom cut by the window's end
    const ptrdiff_t margem = static_cast<ptrdiff_t>(parametrosJanela().margem);
    unsigned tentativa = 0;  // times the same row was read again for want of bytes
    for (;;) {
        // Reloading happens between rows, with p_ at a row boundary, so the bytes kept start where
        // the next row begins.
        if (fim_ - p_ < margem && haMais()) {
            const char* m = p_;
            recarregar(m);
            prepararAdiante();
        }
        while (p_ < fim_ && espaco(*p_)) ++p_;
        const char* ini = p_;
        // Only the arena needs rolling back after a cut row. inicioLinha and fins are appended by
        // lerLinha after its last read of the window.
        const size_t baseArena = d_.arena.size();
        try {
            // This is the fast path for "<ROW" followed by a blank, "/" or ">". Anything else,
            // such as a comment, another name or an end tag, goes through proximo.
            if (fim_ - p_ >= 5 && p_[0] == '<' && p_[1] == 'R' && p_[2] == 'O' && p_[3] == 'W' &&
                (espaco(p_[4]) || p_[4] == '/' || p_[4] == '>')) {
                p_ += 4;
                lerLinha<Latin1>();
                // `tentativa` counts consecutive retries of the same row and is passed to
                // recarregar. It starts again at zero after each row that completes.
                tentativa = 0;
                continue;
            }
            const Item it = proximo("ROWDATA");
            if (it == Item::FimDocumento) falharTruncado("ROWDATA");
            if (it == Item::Fim) {
                lerFim("ROWDATA");
                return;
            }
            const char* el = p_;
            // This skips the "<" that proximo left p_ on, so that lerNome starts at the name.
            ++p_;
            const std::string_view nome = lerNome("ROWDATA");
            if (nome != "ROW") falhar(el, "elemento inesperado <" + texto(nome) + "> em ROWDATA");
            lerLinha<Latin1>();
            tentativa = 0;
        } catch (const PrecisaMais&) {
            d_.arena.redimensionar(baseArena);
            p_ = ini;
            recarregar(ini, tentativa++);
            p_ = ini;
        }
    }
}

template <bool Latin1>
void LeitorDatapacket::valorNaArena(char aspa) {
    // Appends the attribute value up to the closing quote `aspa` to the arena. It decodes
    // references, turns controls into spaces and converts Latin-1 to UTF-8, leaving p_ just after
    // the quote.
    BlocoPod<char>& a = d_.arena;
    for (;;) {
        const char* e;
#if defined(__SSE2__)
        // copy 16 bytes at a time while looking for the first special byte among them
        {
            const __m128i vq = _mm_set1_epi8(aspa), va = _mm_set1_epi8('&'), vl = _mm_set1_epi8('<');
            for (;;) {
                if (fim_ - p_ < 16) {
                    e = procurarEspecial<Latin1>(p_, fim_, aspa);
                    const size_t n = static_cast<size_t>(e - p_);
                    // The 8 spare bytes leave room for the unchecked writes at `w` below, up to 4
                    // bytes from utf8 or 2 from a Latin-1 byte.
                    a.garantir(n + 8);
                    std::memcpy(a.data() + a.size(), p_, n);
                    a.redimensionar(a.size() + n);
                    break;
                }
                a.garantir(16 + 8);
                const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p_));
                // All 16 bytes are stored, but the size grows only by k. Bytes after the first
                // special one are overwritten later.
                _mm_storeu_si128(reinterpret_cast<__m128i*>(a.data() + a.size()), x);
                __m128i m = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(x, vq), _mm_cmpeq_epi8(x, va)),
                                         _mm_cmpeq_epi8(x, vl));
                if constexpr (Latin1) {
                    // As signed bytes, every value from 0x80 up is negative, so this stops on
                    // controls and also on every non-ASCII byte, for conversion.
                    m = _mm_or_si128(m, _mm_cmplt_epi8(x, _mm_set1_epi8(0x20)));
                } else {
                    const __m128i c = _mm_set1_epi8(0x1F);
                    // min(x, 0x1F) == x holds only for bytes up to 0x1F, so UTF-8 bytes from 0x80
                    // up are copied as they are.
                    m = _mm_or_si128(m, _mm_cmpeq_epi8(_mm_min_epu8(x, c), x));
                }
                const int bits = _mm_movemask_epi8(m);
                if (bits) {
                    const size_t k = static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(bits)));
                    a.redimensionar(a.size() + k);
                    e = p_ + k;
                    break;
                }
                a.redimensionar(a.size() + 16);
                p_ += 16;
            }
        }
#else
        e = procurarEspecial<Latin1>(p_, fim_, aspa);
        {
            const size_t n = static_cast<size_t>(e - p_);
            a.garantir(n + 8);
            std::memcpy(a.data() + a.size(), p_, n);
            a.redimensionar(a.size() + n);
        }
#endif
        p_ = e;
        if (e == fim_) falharTruncado("ROW");
        const unsigned char c = static_cast<unsigned char>(*e);
        if (c == static_cast<unsigned char>(aspa)) {
            ++p_;
            return;
        }
        char* w = a.data() + a.size();
        if (c == '&') {
            uint32_t cp = 0;
            p_ = entidade(p_, cp);
            w = utf8(w, cp);
        } else if (c == '<') {
            falhar(p_, "caractere \"<\" dentro do valor de um atributo");
        } else if (c < 0x20) {
            *w++ = ' ';
            ++p_;
            if (c == '\r' && p_ < fim_ && *p_ == '\n') ++p_;
        } else {
            *w++ = static_cast<char>(0xC0 | (c >> 6));
            *w++ = static_cast<char>(0x80 | (c & 0x3F));
            ++p_;
        }
        a.redimensionar(static_cast<size_t>(w - a.data()));
    }
}

// p_ just after "<ROW".
template <bool Latin1>
void LeitorDatapacket::lerLinha() {
    // This is the position of "<ROW", used in the message when a row is too large.
    const char* inicioLinha = p_ - 4;
    // Each row gets a new generation, so marca_ tells which columns this row set without clearing
    // it per row. When the counter wraps to 0, every mark is cleared and counting starts again at
    // 1.
    if (++geracao_ == 0) {
        std::fill(marca_.begin(), marca_.end(), 0);
        geracao_ = 1;
    }
    BlocoPod<char>& arena = d_.arena;
    const size_t base = arena.size();
    const int ncol = static_cast<int>(nomes_.size());
    // `ultima` is the last column read, so the next attribute is first tried as column ultima + 1.
    int ultima = -1;
    bool emOrdem = true, rowState = false;
    for (;;) {
        const char* antes = p_;
        while (p_ < fim_ && espaco(*p_)) ++p_;
        if (p_ == fim_) falharTruncado("ROW");
        if (*p_ == '/') {
            if (fim_ - p_ < 2) falharTruncado("ROW");
            if (p_[1] != '>') falhar(p_, "\"/\" inesperada em ROW");
            p_ += 2;
            break;
        }
        if (*p_ == '>') {
            ++p_;
            // A row written with "<ROW ...>" has its content skipped up to </ROW>.
            pularConteudo("ROW", 1);
            break;
        }
        // The first attribute also needs a blank before it; the fast path in lerLinhas already saw
        // one after "<ROW".
        if (p_ == antes) falhar(p_, "espaço esperado entre atributos em ROW");
        // the attribute's name: most files write the columns in order
        int col = -1;
        const char* inicioNome = p_;
        const int esperada = ultima + 1;
        if (esperada < ncol && nomeConfere(static_cast<size_t>(esperada))) {
            col = esperada;
            p_ += nomes_[static_cast<size_t>(esperada)].size();
        }
        // If the guessed name does not match, the name is read and looked up exactly, then
        // ignoring case.
        if (col < 0) {
            const std::string_view nome = lerNome("ROW");
            col = colunaDoAtributo(nome);
            if (col == -1)
                falhar(inicioNome, "atributo \"" + texto(nome) + "\" não é um campo declarado em FIELDS");
        }
        while (p_ < fim_ && espaco(*p_)) ++p_;
        if (p_ == fim_) falharTruncado("ROW");
        if (*p_ != '=') falhar(p_, "\"=\" esperado após um atributo de ROW");
        ++p_;
        while (p_ < fim_ && espaco(*p_)) ++p_;
        if (p_ == fim_) falharTruncado("ROW");
        if (*p_ != '"' && *p_ != '\'') falhar(p_, "valor entre aspas esperado em ROW");
        const char aspa = *p_++;
        if (col == -2) {  // RowState: checked and dropped
            if (rowState) falhar(inicioNome, "atributo duplicado \"RowState\" em ROW");
            rowState = true;
            const size_t antesValor = arena.size();
            // The value is still read, to check its markup, and then dropped from the arena.
            valorNaArena<Latin1>(aspa);
            arena.redimensionar(antesValor);
            continue;
        }
        const size_t c = static_cast<size_t>(col);
        if (marca_[c] == geracao_)
            falhar(inicioNome, "atributo duplicado \"" + d_.campos[c].nome + "\" em ROW");
        marca_[c] = geracao_;
        // A column at or before the last one read means the values are out of column order and
        // must be rearranged below.
        if (col <= ultima) emOrdem = false;
        ultima = col;
        const size_t ini = arena.size();
        iniValor_[c] = ini;
        valorNaArena<Latin1>(aspa);
        // A non-empty typed value is replaced by its canonical form. An empty one stays empty and
        // becomes a null below.
        if (!textual_[c] && arena.size() > ini) {
            const std::string_view v(arena.data() + ini, arena.size() - ini);
            const Campo& campo = d_.campos[c];
            if (!canonicoDoArquivo(campo, v, tmp_))
                falhar(inicioNome, "valor \"" + texto(v) + "\" inválido para o campo \"" + campo.nome +
                                       "\" do tipo " + nomeTipo(campo));
            arena.redimensionar(ini);
            arena.anexar(tmp_.data(), tmp_.size());
        }
        fimValor_[c] = arena.size();
    }
    // Row-relative ends must fit under kMascaraFim, so the kNulo flag can share the same 32-bit
    // word.
    if (arena.size() - base > kMascaraFim) falhar(inicioLinha, "registro grande demais");
    if (!emOrdem) {
        // rewrite the row's values in column order
        tmp_.assign(arena.data() + base, arena.size() - base);
        arena.redimensionar(base);
        for (int j = 0; j < ncol; ++j) {
            const size_t c = static_cast<size_t>(j);
            if (marca_[c] != geracao_) continue;
            const size_t n = fimValor_[c] - iniValor_[c];
            const size_t ini = arena.size();
            arena.anexar(tmp_.data() + (iniValor_[c] - base), n);
            iniValor_[c] = ini;
            fimValor_[c] = ini + n;
        }
    }
    // The row is recorded only after every value is in place.
    d_.inicioLinha.anexar(base);
    d_.fins.garantir(static_cast<size_t>(ncol));
    uint32_t* f = d_.fins.data() + d_.fins.size();
    uint32_t anterior = 0;
    // Each entry holds the value's end relative to the row start, and a value begins where the
    // previous entry ends. A null repeats the previous end with kNulo set, so values "ab", absent
    // and "c" give 2, 2|kNulo, 3.
    for (int j = 0; j < ncol; ++j) {
        const size_t c = static_cast<size_t>(j);
        // a typed column with an empty value is a null
        if (marca_[c] == geracao_ && (textual_[c] || fimValor_[c] > iniValor_[c])) {
            anterior = static_cast<uint32_t>(fimValor_[c] - base);
            f[j] = anterior;
        } else {
            f[j] = anterior | kNulo;
        }
    }
    d_.fins.redimensionar(d_.fins.size() + static_cast<size_t>(ncol));
}

// These are instantiated explicitly because ler, in leitor_datapacket.cpp, calls both forms.
template void LeitorDatapacket::lerLinhas<false>();
template void LeitorDatapacket::lerLinhas<true>();

}  // namespace nevra::interno
