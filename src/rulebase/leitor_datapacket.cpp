#include "rulebase/leitor_datapacket.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <unordered_map>

#include "base/texto.h"
#include "rulebase/leitor_xml.h"
#include "rulebase/tabela_valores.h"

namespace nevra::interno {

namespace {

// A UTF-8 text in ISO-8859-1 bytes (characters beyond U+00FF are kept as they are: no ROW of an
// ISO-8859-1 document can spell them without a reference, which names do not allow).
std::string paraLatin1(std::string_view s) {
    std::string r;
    for (size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if ((c == 0xC2 || c == 0xC3) && i + 1 < s.size()) {
            r += static_cast<char>(((c & 0x03) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3F));
            ++i;
        } else {
            r += static_cast<char>(c);
        }
    }
    return r;
}

const char* nomeTipo(const Campo& c) {
    return c.tipoXml.empty() ? "?" : c.tipoXml.c_str();
}

class Leitor : public LeitorXml {
  public:
    Leitor(std::string_view documento, Dados& dados) : LeitorXml(documento), d_(dados) {}
    Leitor(int fd, std::string nome, uint64_t tamanho, Dados& dados)
        : LeitorXml(fd, std::move(nome), tamanho), d_(dados) {}

    void ler();

  private:
    Dados& d_;

    // columns for the rows
    std::vector<std::string> nomes_;
    // the names again, each padded with zeros to a multiple of 16 bytes, for compares by blocks
    std::vector<char> nomesBlocos_;
    std::vector<size_t> inicioBloco_;
    std::vector<char> textual_;
    std::unordered_map<std::string_view, int> porNome_;
    std::vector<uint32_t> marca_;
    std::vector<size_t> iniValor_, fimValor_;
    uint32_t geracao_ = 0;
    std::string tmp_;

    // Runs a piece of reading; when it runs into the end of the window, moves the window on and
    // runs it again from where it started.
    template <class F>
    void comRecarga(F f) {
        for (;;) {
            const char* ini = p_;
            try {
                f();
                return;
            } catch (const PrecisaMais&) {
                p_ = ini;
                recarregar(ini);
                p_ = ini;
            }
        }
    }

    bool lerCabecalho();
    void lerMetadata();
    void lerFields();
    void prepararColunas();
    template <bool Latin1>
    void lerLinhas();
    template <bool Latin1>
    void lerLinha();
    template <bool Latin1>
    void valorNaArena(char aspa);
    int colunaDoAtributo(std::string_view nome) const;
    // Whether the document at p_ holds the name of column c followed by the end of a name.
    bool nomeConfere(size_t c) const {
        const size_t n = nomes_[c].size();
        if (static_cast<size_t>(fim_ - p_) <= n) return false;
#if defined(__SSE2__)
        if (static_cast<size_t>(fim_ - p_) >= n + 16) {
            const char* q = nomesBlocos_.data() + inicioBloco_[c];
            size_t k = 0;
            for (; k + 16 <= n; k += 16) {
                const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p_ + k));
                const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + k));
                if (_mm_movemask_epi8(_mm_cmpeq_epi8(x, y)) != 0xFFFF) return false;
            }
            if (k < n) {
                const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p_ + k));
                const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + k));
                const unsigned falta = (1u << (n - k)) - 1;
                if ((static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, y))) & falta) != falta)
                    return false;
            }
            return fimDeNome(p_[n]);
        }
#endif
        return std::memcmp(p_, nomes_[c].data(), n) == 0 && fimDeNome(p_[n]);
    }
};

void Leitor::ler() {
    iniciar();
    bool semLinhas = false;
    comRecarga([&] { semLinhas = lerCabecalho(); });
    if (!semLinhas) {
        // the values take at most the bytes they occupy in the document (up to twice that in
        // ISO-8859-1, grown on demand); reserving only costs address space
        d_.arena.reservar(static_cast<size_t>(tamanhoDocumento_) + 64);
        if (latin1_)
            lerLinhas<true>();
        else
            lerLinhas<false>();
    }
    comRecarga([&] {
        Item it = proximo("DATAPACKET");
        if (it == Item::FimDocumento) falharTruncado("DATAPACKET");
        if (it == Item::Inicio) falhar(p_, "elemento inesperado em DATAPACKET após ROWDATA");
        lerFim("DATAPACKET");
        it = proximo("");
        if (it == Item::Inicio) falhar(p_, "mais de um elemento raiz");
        if (it == Item::Fim) falhar(p_, "marca de fim sem início");
    });
    d_.arena.ajustar();
    d_.inicioLinha.ajustar();
    d_.fins.ajustar();
}

// From the root to the start tag of ROWDATA. True when ROWDATA is empty ("<ROWDATA/>").
bool Leitor::lerCabecalho() {
    d_.liberar();
    std::vector<Atributo> atributos;
    std::string_view nome;
    Item it = proximo("");
    if (it == Item::FimDocumento) falhar(p_, "documento sem elemento raiz");
    if (it == Item::Fim) falhar(p_, "marca de fim sem início");
    const char* raiz = p_;
    if (lerInicio(nome, atributos) || nome != "DATAPACKET")
        falhar(raiz, nome != "DATAPACKET" ? "não é um datapacket: o elemento raiz é <" + texto(nome) + ">"
                                          : "não é um datapacket: DATAPACKET sem METADATA e ROWDATA");
    it = proximo("DATAPACKET");
    if (it == Item::FimDocumento) falharTruncado("DATAPACKET");
    if (it == Item::Fim || !comeca("<METADATA"))
        falhar(p_, "não é um datapacket: METADATA esperado em DATAPACKET");
    lerMetadata();
    it = proximo("DATAPACKET");
    if (it == Item::FimDocumento) falharTruncado("DATAPACKET");
    if (it == Item::Fim || !comeca("<ROWDATA"))
        falhar(p_, "não é um datapacket: ROWDATA esperado após METADATA");
    const char* ini = p_;
    const bool vazio = lerInicio(nome, atributos);
    if (nome != "ROWDATA") falhar(ini, "não é um datapacket: ROWDATA esperado após METADATA");
    return vazio;
}

void Leitor::lerMetadata() {
    std::vector<Atributo> atributos;
    std::string_view nome;
    if (lerInicio(nome, atributos) || nome != "METADATA") falhar(p_, "METADATA sem FIELDS");
    bool fields = false, params = false;
    for (;;) {
        const Item it = proximo("METADATA");
        if (it == Item::FimDocumento) falharTruncado("METADATA");
        if (it == Item::Fim) {
            lerFim("METADATA");
            break;
        }
        const char* ini = p_;
        if (comeca("<FIELDS") && fim_ - p_ > 7 && fimDeNome(ini[7])) {
            if (fields) falhar(ini, "FIELDS repetido em METADATA");
            fields = true;
            lerFields();
            continue;
        }
        const bool vazio = lerInicio(nome, atributos);
        if (nome != "PARAMS") falhar(ini, "elemento inesperado <" + texto(nome) + "> em METADATA");
        if (params) falhar(ini, "PARAMS repetido em METADATA");
        params = true;
        if (!vazio) pularConteudo("PARAMS", 1);
    }
    if (!fields) falhar(p_, "não é um datapacket: METADATA sem FIELDS");
    prepararColunas();
}

bool iguaisSemCaixaAscii(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if ((a[i] | 0x20) != (b[i] | 0x20)) return false;
    return true;
}

void Leitor::lerFields() {
    std::vector<Atributo> atributos;
    std::string_view nome;
    if (lerInicio(nome, atributos)) return;  // <FIELDS/>: no columns
    for (;;) {
        const Item it = proximo("FIELDS");
        if (it == Item::FimDocumento) falharTruncado("FIELDS");
        if (it == Item::Fim) {
            lerFim("FIELDS");
            return;
        }
        const char* ini = p_;
        const bool vazio = lerInicio(nome, atributos);
        if (nome != "FIELD") falhar(ini, "elemento inesperado <" + texto(nome) + "> em FIELDS");
        Campo c;
        std::string subtipo;
        bool temNome = false, temTipo = false;
        int largura = 0, decimais = 0;
        const auto numero = [&](const Atributo& a) {
            const auto v = lerInteiro(a.valor);
            if (!v || *v < 0 || *v > 1000000000)
                falhar(ini, "valor inválido \"" + a.valor + "\" de " + std::string(a.nome) + " em FIELD");
            return static_cast<int>(*v);
        };
        for (const Atributo& a : atributos) {
            if (a.nome == "attrname") {
                c.nome = a.valor;
                temNome = true;
            } else if (a.nome == "fieldtype") {
                c.tipoXml = a.valor;
                temTipo = true;
            } else if (a.nome == "WIDTH") {
                largura = numero(a);
            } else if (a.nome == "DECIMALS") {
                decimais = numero(a);
            } else if (a.nome == "SUBTYPE") {
                subtipo = a.valor;
            }
        }
        if (!temNome || c.nome.empty()) falhar(ini, "FIELD sem attrname");
        if (!temTipo) falhar(ini, "FIELD \"" + c.nome + "\" sem fieldtype");
        const std::string& t = c.tipoXml;
        const auto sub = [&](const char* s) { return iguaisSemCaixaAscii(subtipo, s); };
        if (t == "string") {
            c.tipo = TipoCampo::Texto;
        } else if (t == "string.uni") {
            c.tipo = TipoCampo::TextoLargo;
        } else if (t == "i1" || t == "ui1" || t == "i2" || t == "ui2") {
            c.tipo = TipoCampo::InteiroPequeno;
        } else if (t == "i4") {
            c.tipo = sub("Autoinc") ? TipoCampo::AutoIncremento : TipoCampo::Inteiro;
        } else if (t == "ui4" || t == "i8") {
            c.tipo = TipoCampo::InteiroGrande;
        } else if (t == "r4" || t == "r8" || t == "r10") {
            c.tipo = sub("Money") ? TipoCampo::Moeda : TipoCampo::Flutuante;
        } else if (t == "fixed" || t == "fixedFMT") {
            c.tipo = TipoCampo::Decimal;
        } else if (t == "boolean") {
            c.tipo = TipoCampo::Booleano;
        } else if (t == "date") {
            c.tipo = TipoCampo::Data;
        } else if (t == "time") {
            c.tipo = TipoCampo::Hora;
        } else if (t == "dateTime" || t == "SQLdateTime" || t == "SQLdateTimeOffset") {
            c.tipo = TipoCampo::DataHora;
        } else if (t == "bin.hex") {
            c.tipo = TipoCampo::Binario;
        } else if (t == "nested") {
            c.tipo = TipoCampo::Aninhado;
        } else {
            falhar(ini, "tipo \"" + t + "\" desconhecido no campo \"" + c.nome + "\"");
        }
        // string.uni declares its WIDTH in bytes, two per character
        c.tamanho = c.tipo == TipoCampo::TextoLargo ? largura / 2 : largura;
        c.decimais = decimais;
        for (const Campo& o : d_.campos)
            if (iguaisSemCaixa(o.nome, c.nome))
                falhar(ini, "campo \"" + c.nome + "\" declarado mais de uma vez");
        d_.campos.push_back(std::move(c));
        if (!vazio) pularConteudo("FIELD", 1);
    }
}

void Leitor::prepararColunas() {
    const size_t n = d_.campos.size();
    nomes_.resize(n);
    textual_.resize(n);
    marca_.assign(n, 0);
    iniValor_.assign(n, 0);
    fimValor_.assign(n, 0);
    porNome_.clear();
    for (size_t i = 0; i < n; ++i) {
        // the rows name the columns in the document's own bytes
        nomes_[i] = latin1_ ? paraLatin1(d_.campos[i].nome) : d_.campos[i].nome;
        textual_[i] = colunaTextual(d_.campos[i].tipo);
    }
    for (size_t i = 0; i < n; ++i) porNome_.emplace(nomes_[i], static_cast<int>(i));
    nomesBlocos_.clear();
    inicioBloco_.assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
        inicioBloco_[i] = nomesBlocos_.size();
        nomesBlocos_.insert(nomesBlocos_.end(), nomes_[i].begin(), nomes_[i].end());
        nomesBlocos_.resize(inicioBloco_[i] + (nomes_[i].size() / 16 + 1) * 16, '\0');
    }
}

int Leitor::colunaDoAtributo(std::string_view nome) const {
    if (const auto it = porNome_.find(nome); it != porNome_.end()) return it->second;
    if (nome == "RowState") return -2;
    for (size_t i = 0; i < nomes_.size(); ++i)
        if (iguaisSemCaixa(nomes_[i], nome)) return static_cast<int>(i);
    return -1;
}

template <bool Latin1>
void Leitor::lerLinhas() {
    // room ahead of each row in the window, so that a row is seldom cut by the window's end
    const ptrdiff_t margem = static_cast<ptrdiff_t>(parametrosJanela().margem);
    for (;;) {
        if (fim_ - p_ < margem && haMais()) {
            const char* m = p_;
            recarregar(m);
        }
        while (p_ < fim_ && espaco(*p_)) ++p_;
        const char* ini = p_;
        const size_t baseArena = d_.arena.size();
        try {
            if (fim_ - p_ >= 5 && p_[0] == '<' && p_[1] == 'R' && p_[2] == 'O' && p_[3] == 'W' &&
                (espaco(p_[4]) || p_[4] == '/' || p_[4] == '>')) {
                p_ += 4;
                lerLinha<Latin1>();
                continue;
            }
            const Item it = proximo("ROWDATA");
            if (it == Item::FimDocumento) falharTruncado("ROWDATA");
            if (it == Item::Fim) {
                lerFim("ROWDATA");
                return;
            }
            const char* el = p_;
            ++p_;
            const std::string_view nome = lerNome("ROWDATA");
            if (nome != "ROW") falhar(el, "elemento inesperado <" + texto(nome) + "> em ROWDATA");
            lerLinha<Latin1>();
        } catch (const PrecisaMais&) {
            d_.arena.redimensionar(baseArena);
            p_ = ini;
            recarregar(ini);
            p_ = ini;
        }
    }
}

template <bool Latin1>
void Leitor::valorNaArena(char aspa) {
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
                    a.garantir(n + 8);
                    std::memcpy(a.data() + a.size(), p_, n);
                    a.redimensionar(a.size() + n);
                    break;
                }
                a.garantir(16 + 8);
                const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p_));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(a.data() + a.size()), x);
                __m128i m = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(x, vq), _mm_cmpeq_epi8(x, va)),
                                         _mm_cmpeq_epi8(x, vl));
                if constexpr (Latin1) {
                    m = _mm_or_si128(m, _mm_cmplt_epi8(x, _mm_set1_epi8(0x20)));
                } else {
                    const __m128i c = _mm_set1_epi8(0x1F);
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
void Leitor::lerLinha() {
    const char* inicioLinha = p_ - 4;
    if (++geracao_ == 0) {
        std::fill(marca_.begin(), marca_.end(), 0);
        geracao_ = 1;
    }
    BlocoPod<char>& arena = d_.arena;
    const size_t base = arena.size();
    const int ncol = static_cast<int>(nomes_.size());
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
            pularConteudo("ROW", 1);
            break;
        }
        if (p_ == antes) falhar(p_, "espaço esperado entre atributos em ROW");
        // the attribute's name: most files write the columns in order
        int col = -1;
        const char* inicioNome = p_;
        const int esperada = ultima + 1;
        if (esperada < ncol && nomeConfere(static_cast<size_t>(esperada))) {
            col = esperada;
            p_ += nomes_[static_cast<size_t>(esperada)].size();
        }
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
            valorNaArena<Latin1>(aspa);
            arena.redimensionar(antesValor);
            continue;
        }
        const size_t c = static_cast<size_t>(col);
        if (marca_[c] == geracao_)
            falhar(inicioNome, "atributo duplicado \"" + d_.campos[c].nome + "\" em ROW");
        marca_[c] = geracao_;
        if (col <= ultima) emOrdem = false;
        ultima = col;
        const size_t ini = arena.size();
        iniValor_[c] = ini;
        valorNaArena<Latin1>(aspa);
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
    d_.inicioLinha.anexar(base);
    d_.fins.garantir(static_cast<size_t>(ncol));
    uint32_t* f = d_.fins.data() + d_.fins.size();
    uint32_t anterior = 0;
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

// A file descriptor closed on every way out.
struct Descritor {
    int fd;
    ~Descritor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

void lerDatapacket(std::string_view documento, Dados& dados) {
    Leitor leitor(documento, dados);
    leitor.ler();
}

void lerArquivoDatapacket(const std::filesystem::path& arquivo, Dados& dados) {
    const std::string nome = arquivo.string();
    Descritor f{::open(arquivo.c_str(), O_RDONLY | O_CLOEXEC)};
    if (f.fd < 0) {
        const int e = errno;
        if (e == ENOENT || e == ENOTDIR) throw ErroTabela("Arquivo não encontrado: " + nome);
        throw ErroTabela("Não foi possível abrir o arquivo " + nome + ": " + std::strerror(e));
    }
    struct stat st {};
    if (::fstat(f.fd, &st) != 0)
        throw ErroTabela("Não foi possível ler o arquivo " + nome + ": " + std::strerror(errno));
    if (!S_ISREG(st.st_mode)) throw ErroTabela("Não é um arquivo: " + nome);
#if defined(POSIX_FADV_SEQUENTIAL)
    ::posix_fadvise(f.fd, 0, 0, POSIX_FADV_SEQUENTIAL);
#endif
    Leitor leitor(f.fd, nome, static_cast<uint64_t>(st.st_size), dados);
    leitor.ler();
}

}  // namespace nevra::interno
