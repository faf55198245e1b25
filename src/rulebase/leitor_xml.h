#pragma once
// XML level of the datapacket reader: the document seen through a window that moves forward as
// the document is read (a file is never held whole in memory), and the generic pieces of markup
// (start and end tags with their attributes, comments, processing instructions, references).
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/leitura_antecipada.h"
#include "rulebase/leitor_codificacao.h"
#include "rulebase/tabela_interno.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace nevra::interno {

inline bool espaco(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}
// Bytes that end a name: blanks, markup and quotes.
inline bool fimDeNome(char c) {
    return espaco(c) || c == '=' || c == '/' || c == '>' || c == '<' || c == '"' || c == '\'' || c == '&' ||
           c == '?' || c == '!';
}

// First byte of [p, fim) that an attribute value cannot copy as is: its closing quote, "&", "<",
// a control character (tab, line feed, carriage return: the bytes are validated) and, in
// ISO-8859-1, any byte above 0x7F.
template <bool Latin1>
inline const char* procurarEspecial(const char* p, const char* fim, char aspa) {
#if defined(__SSE2__)
    const __m128i vq = _mm_set1_epi8(aspa), va = _mm_set1_epi8('&'), vl = _mm_set1_epi8('<');
    while (fim - p >= 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        __m128i m =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(x, vq), _mm_cmpeq_epi8(x, va)), _mm_cmpeq_epi8(x, vl));
        if constexpr (Latin1) {
            m = _mm_or_si128(m, _mm_cmplt_epi8(x, _mm_set1_epi8(0x20)));  // signed: also 0x80..0xFF
        } else {
            const __m128i c = _mm_set1_epi8(0x1F);
            m = _mm_or_si128(m, _mm_cmpeq_epi8(_mm_min_epu8(x, c), x));
        }
        const int bits = _mm_movemask_epi8(m);
        if (bits) return p + __builtin_ctz(static_cast<unsigned>(bits));
        p += 16;
    }
#endif
    for (; p < fim; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == static_cast<unsigned char>(aspa) || c == '&' || c == '<' || c < 0x20 ||
            (Latin1 && c >= 0x80))
            return p;
    }
    return fim;
}

inline char* utf8(char* w, uint32_t cp) {
    if (cp < 0x80) {
        *w++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
        *w++ = static_cast<char>(0xC0 | (cp >> 6));
        *w++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *w++ = static_cast<char>(0xE0 | (cp >> 12));
        *w++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *w++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        *w++ = static_cast<char>(0xF0 | (cp >> 18));
        *w++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        *w++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *w++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
    return w;
}

// Sizes of the window through which a file is read (tests shrink them to make the window move
// often): its initial size, the multiple of which its start is kept at, the room the row reader
// wants ahead of each row, and the bytes checked at a time.
struct ParametrosJanela {
    size_t janela = size_t{16} << 20;
    size_t bloco = size_t{1} << 20;
    size_t margem = size_t{256} << 10;
    size_t passo = size_t{1} << 20;  // bytes checked at a time, ahead of the reading
    // A file of at least `antecipacaoMinima` bytes is read ahead on a thread of its own, in blocks of
    // `blocoAntecipacao` bytes.
    uint64_t antecipacaoMinima = kLeituraAntecipadaMinima;
    size_t blocoAntecipacao = size_t{8} << 20;
};
ParametrosJanela& parametrosJanela();

struct Atributo {
    std::string_view nome;
    std::string valor;
};

class LeitorXml {
  public:
    // A document held in memory (read at once).
    explicit LeitorXml(std::string_view documento);
    // An open file, read through a window; `tamanho` is its size when opened.
    LeitorXml(int fd, std::string nomeArquivo, uint64_t tamanho);
    // Asked now and then while reading; false stops the reading with AberturaInterrompida.
    void definirContinuar(std::function<bool()> continuar) { continuar_ = std::move(continuar); }
    // After the reading: declared ISO-8859-1, but every letter beyond ASCII was valid UTF-8.
    bool latin1PareceUtf8() const;

  protected:
    // Thrown when a piece of markup runs into the end of the window before the end of the
    // document: the caller moves the window on (recarregar) and reads that piece again.
    struct PrecisaMais {};
    enum class Item { Inicio, Fim, FimDocumento };

    const char* p_ = nullptr;    // next byte to read
    const char* fim_ = nullptr;  // end of the checked bytes of the window
    bool latin1_ = false;
    uint64_t tamanhoDocumento_ = 0;

    // Reads the first window and the XML declaration; p_ goes to the first byte after it.
    void iniciar();
    // Whether bytes of the document lie beyond the end of the checked part of the window.
    bool haMais() const { return erroCodificacao_.empty() && (!eof_ || fim_ < janela_ + lido_); }
    // At the end of the checked bytes: PrecisaMais when the document goes on, the error of a bad
    // byte when the check stopped at one; returns when the document really ends there.
    void fimDosDados() const;
    // Moves the window so that it starts at or shortly before `manter` and reads on; `manter` and
    // p_ are moved with it. At the end of the document nothing changes. `tentativa` counts the times
    // the same piece was read again: each one checks four times as many bytes ahead, so a piece of any
    // size (a header of 100,000 fields, a row of as many values) is read again only a few times.
    void recarregar(const char*& manter, unsigned tentativa = 0);
    // The start of the window (the whole document before the first call to recarregar).
    const char* inicioJanela() const { return janela_; }
    // While a large file is read ahead, the memory about to be filled is faulted in on the reading
    // thread (see LeituraAntecipada::preparar); otherwise nothing happens.
    bool lendoAdiante() const { return antecipada_ != nullptr; }
    void prepararMemoria(void* inicio, size_t tamanho) {
        if (antecipada_) antecipada_->preparar(inicio, tamanho);
    }

    // Asks the observer, if any, whether to go on; AberturaInterrompida when it says no.
    void perguntarSeContinua() const;

    // A piece of the document for an error text: in UTF-8 and at most 80 characters.
    std::string texto(std::string_view pedaco) const;
    [[noreturn]] void falhar(const char* onde, const std::string& motivo) const;
    // At the end of the window: PrecisaMais when more is to come, else the error of a truncated document.
    [[noreturn]] void falharTruncado(std::string_view dentroDe) const;

    void pularEspacos() {
        while (p_ < fim_ && espaco(*p_)) ++p_;
    }
    bool comeca(std::string_view s) const {
        return static_cast<size_t>(fim_ - p_) >= s.size() && std::memcmp(p_, s.data(), s.size()) == 0;
    }
    std::string_view lerNome(std::string_view contexto);
    void pularComentario();
    void pularInstrucao();
    // Skips blanks, comments and processing instructions; says what comes next. Text is an error.
    Item proximo(std::string_view dentroDe);
    // p_ at "<name"; reads the start tag. True when the element is empty ("/>").
    bool lerInicio(std::string_view& nome, std::vector<Atributo>& atributos);
    // p_ at "</"; reads the end tag of `nome`.
    void lerFim(std::string_view nome);
    // Content of an element the table does not use, checked for well-formedness and skipped.
    void pularConteudo(std::string_view nome, int profundidade);
    // p at "&": the character of the reference; returns the byte after ";".
    const char* entidade(const char* p, uint32_t& cp) const;
    // An attribute value (p_ after the opening quote) decoded into `saida`.
    void valorGenerico(char aspa, std::string& saida);

  private:
    BlocoPod<char> buffer_;  // the window of a file
    const char* janela_ = nullptr;
    size_t base_ = 0;  // offset in the document of the window's first byte
    size_t lido_ = 0;  // bytes in the window
    bool eof_ = false;
    int fd_ = -1;
    std::string nomeArquivo_;
    ParametrosJanela parametros_ = parametrosJanela();
    std::unique_ptr<ValidadorCodificacao> validador_;
    std::unique_ptr<LeituraAntecipada> antecipada_;  // a large file's reading ahead, when it started
    std::string erroCodificacao_;                    // a bad byte found ahead of the reading
    std::function<bool()> continuar_;

    bool janelaNoBloco_ = false;  // the window lies in a block read ahead (held until it moves on)

    void lerMais();
    void avancarBloco(size_t deslocamento);
    [[noreturn]] void falharLeitura(int erro) const;
    bool validarMais(unsigned tentativa = 0);
};

}  // namespace nevra::interno
