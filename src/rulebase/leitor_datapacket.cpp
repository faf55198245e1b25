#include "rulebase/leitor_datapacket.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <unordered_map>

#include "base/texto.h"
#include "rulebase/leitor_codificacao.h"
#include "rulebase/tabela_valores.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace nevra::interno {

namespace {

constexpr int kProfundidadeMaxima = 200;
// The parsed part of a file buffer is handed back to the system in steps of this size.
constexpr size_t kPassoLiberacao = size_t{32} << 20;

inline bool espaco(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}
// Bytes that end a name: blanks, markup and quotes.
inline bool fimDeNome(char c) {
    return espaco(c) || c == '=' || c == '/' || c == '>' || c == '<' || c == '"' || c == '\'' || c == '&' ||
           c == '?' || c == '!';
}

// First byte of [p, fim) that a value cannot copy as is: its closing quote, "&", "<", a control
// character (tab, line feed, carriage return: the document is validated) and, in ISO-8859-1, any
// byte above 0x7F.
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

bool caractereXml(uint32_t cp) {
    return cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) ||
           (cp >= 0xE000 && cp <= 0xFFFD) || (cp >= 0x10000 && cp <= 0x10FFFF);
}

const char* nomeTipo(const Campo& c) {
    return c.tipoXml.empty() ? "?" : c.tipoXml.c_str();
}

struct Atributo {
    std::string_view nome;
    std::string valor;
};

class Leitor {
  public:
    Leitor(std::string_view doc, Dados& dados, bool liberavel)
        : doc_(doc), d_(dados), liberavel_(liberavel) {}

    void ler();

  private:
    enum class Item { Inicio, Fim, FimDocumento };

    std::string_view doc_;
    Dados& d_;
    bool liberavel_;
    bool latin1_ = false;
    const char* p_ = nullptr;
    const char* fim_ = nullptr;
    const char* liberado_ = nullptr;  // the buffer before this point went back to the system
    std::vector<uint32_t> linhas_;

    // columns for the rows
    std::vector<std::string> nomes_;
    std::vector<char> textual_;
    std::unordered_map<std::string_view, int> porNome_;
    std::vector<uint32_t> marca_;
    std::vector<size_t> iniValor_, fimValor_;
    uint32_t geracao_ = 0;
    std::string tmp_;

    [[noreturn]] void falhar(const char* onde, const std::string& motivo) const {
        if (onde < doc_.data()) onde = doc_.data();
        if (liberado_ && onde < liberado_) onde = liberado_;
        const size_t linha = linhaDe(doc_, linhas_, static_cast<size_t>(onde - doc_.data()));
        throw ErroTabela("linha " + std::to_string(linha) + ": " + motivo);
    }
    [[noreturn]] void falharTruncado(std::string_view dentroDe) const {
        falhar(fim_,
               "fim inesperado do documento (arquivo truncado?) dentro de <" + std::string(dentroDe) + ">");
    }

    void pularEspacos() {
        while (p_ < fim_ && espaco(*p_)) ++p_;
    }
    bool comeca(std::string_view s) const {
        return static_cast<size_t>(fim_ - p_) >= s.size() && std::memcmp(p_, s.data(), s.size()) == 0;
    }
    std::string_view lerNome(std::string_view contexto) {
        const char* ini = p_;
        while (p_ < fim_ && !fimDeNome(*p_)) ++p_;
        if (p_ == ini) {
            if (p_ == fim_) falharTruncado(contexto);
            falhar(p_, "nome esperado em <" + std::string(contexto) + ">");
        }
        const char c = *ini;
        if ((c >= '0' && c <= '9') || c == '-' || c == '.')
            falhar(ini, "nome inválido \"" + std::string(ini, p_) + "\"");
        return std::string_view(ini, static_cast<size_t>(p_ - ini));
    }

    void pularComentario();
    void pularInstrucao();
    Item proximo(std::string_view dentroDe);
    bool lerInicio(std::string_view& nome, std::vector<Atributo>& atributos);
    void lerFim(std::string_view nome);
    void pularConteudo(std::string_view nome, int profundidade);
    const char* entidade(const char* p, uint32_t& cp) const;
    void valorGenerico(char aspa, std::string& saida);

    void lerMetadata();
    void lerFields();
    void prepararColunas();
    void lerRowdata();
    template <bool Latin1>
    void lerLinhas();
    template <bool Latin1>
    void lerLinha();
    template <bool Latin1>
    void valorNaArena(char aspa);
    int colunaDoAtributo(std::string_view nome) const;
    void liberarLido();
};

void Leitor::pularComentario() {
    const char* ini = p_;
    p_ += 4;
    for (;;) {
        const void* q = std::memchr(p_, '-', static_cast<size_t>(fim_ - p_));
        if (!q) falhar(ini, "comentário não terminado");
        p_ = static_cast<const char*>(q);
        if (fim_ - p_ >= 2 && p_[1] == '-') {
            if (fim_ - p_ >= 3 && p_[2] == '>') {
                p_ += 3;
                return;
            }
            if (fim_ - p_ < 3) falhar(ini, "comentário não terminado");
            falhar(p_, "\"--\" dentro de comentário");
        }
        ++p_;
    }
}

void Leitor::pularInstrucao() {
    const char* ini = p_;
    p_ += 2;
    const std::string_view alvo = lerNome("?");
    if (alvo.size() == 3 && (alvo[0] | 0x20) == 'x' && (alvo[1] | 0x20) == 'm' && (alvo[2] | 0x20) == 'l')
        falhar(ini, "declaração XML fora do início do documento");
    const std::string_view resto(p_, static_cast<size_t>(fim_ - p_));
    const size_t f = resto.find("?>");
    if (f == std::string_view::npos) falhar(ini, "instrução de processamento não terminada");
    p_ += f + 2;
}

Leitor::Item Leitor::proximo(std::string_view dentroDe) {
    for (;;) {
        pularEspacos();
        if (p_ == fim_) return Item::FimDocumento;
        if (*p_ != '<') {
            if (dentroDe.empty()) falhar(p_, "texto fora do elemento raiz");
            falhar(p_, "texto inesperado dentro de <" + std::string(dentroDe) + ">");
        }
        if (fim_ - p_ < 2) falharTruncado(dentroDe.empty() ? "documento" : dentroDe);
        const char c = p_[1];
        if (c == '/') return Item::Fim;
        if (c == '!') {
            if (comeca("<!--")) {
                pularComentario();
                continue;
            }
            if (comeca("<!DOCTYPE")) falhar(p_, "declaração DOCTYPE não é aceita");
            if (comeca("<![CDATA[")) falhar(p_, "seção CDATA inesperada");
            falhar(p_, "marcação inválida");
        }
        if (c == '?') {
            pularInstrucao();
            continue;
        }
        return Item::Inicio;
    }
}

const char* Leitor::entidade(const char* p, uint32_t& cp) const {
    const char* ini = p;
    ++p;
    const char* lim = fim_ - p > 40 ? p + 40 : fim_;
    const char* pv = static_cast<const char*>(std::memchr(p, ';', static_cast<size_t>(lim - p)));
    if (!pv) falhar(ini, "referência \"&\" sem \";\"");
    const std::string_view nome(p, static_cast<size_t>(pv - p));
    if (nome == "lt") {
        cp = '<';
    } else if (nome == "gt") {
        cp = '>';
    } else if (nome == "amp") {
        cp = '&';
    } else if (nome == "quot") {
        cp = '"';
    } else if (nome == "apos") {
        cp = '\'';
    } else if (nome.size() >= 2 && nome[0] == '#') {
        uint32_t v = 0;
        const bool hexa = nome[1] == 'x';
        size_t i = hexa ? 2 : 1;
        if (i == nome.size()) falhar(ini, "referência de caractere vazia");
        for (; i < nome.size(); ++i) {
            const char c = nome[i];
            uint32_t dgt;
            if (c >= '0' && c <= '9') {
                dgt = static_cast<uint32_t>(c - '0');
            } else if (hexa && c >= 'a' && c <= 'f') {
                dgt = static_cast<uint32_t>(c - 'a' + 10);
            } else if (hexa && c >= 'A' && c <= 'F') {
                dgt = static_cast<uint32_t>(c - 'A' + 10);
            } else {
                falhar(ini, "referência de caractere inválida \"&" + std::string(nome) + ";\"");
            }
            v = v * (hexa ? 16 : 10) + dgt;
            if (v > 0x10FFFF) break;
        }
        if (!caractereXml(v))
            falhar(ini, "referência a um caractere não permitido em XML \"&" + std::string(nome) + ";\"");
        cp = v;
    } else {
        falhar(ini, "entidade desconhecida \"&" + std::string(nome) + ";\"");
    }
    return pv + 1;
}

// Attribute value of the structure elements into a string (decoded, normalised).
void Leitor::valorGenerico(char aspa, std::string& saida) {
    saida.clear();
    char buf[4];
    for (;;) {
        const char* e =
            latin1_ ? procurarEspecial<true>(p_, fim_, aspa) : procurarEspecial<false>(p_, fim_, aspa);
        saida.append(p_, e);
        p_ = e;
        if (e == fim_) falharTruncado("atributo");
        const unsigned char c = static_cast<unsigned char>(*e);
        if (c == static_cast<unsigned char>(aspa)) {
            ++p_;
            return;
        }
        if (c == '&') {
            uint32_t cp = 0;
            p_ = entidade(p_, cp);
            saida.append(buf, utf8(buf, cp));
        } else if (c == '<') {
            falhar(p_, "caractere \"<\" dentro do valor de um atributo");
        } else if (c < 0x20) {
            saida += ' ';
            ++p_;
            if (c == '\r' && p_ < fim_ && *p_ == '\n') ++p_;
        } else {
            saida.append(buf, utf8(buf, c));
            ++p_;
        }
    }
}

// p_ at "<name"; reads the start tag. True when the element is empty ("/>").
bool Leitor::lerInicio(std::string_view& nome, std::vector<Atributo>& atributos) {
    ++p_;
    nome = lerNome("documento");
    atributos.clear();
    for (;;) {
        const char* antes = p_;
        pularEspacos();
        if (p_ == fim_) falharTruncado(nome);
        if (*p_ == '/') {
            if (fim_ - p_ < 2) falharTruncado(nome);
            if (p_[1] != '>') falhar(p_, "\"/\" inesperada em <" + std::string(nome) + ">");
            p_ += 2;
            return true;
        }
        if (*p_ == '>') {
            ++p_;
            return false;
        }
        if (p_ == antes) falhar(p_, "espaço esperado entre atributos em <" + std::string(nome) + ">");
        Atributo a;
        a.nome = lerNome(nome);
        pularEspacos();
        if (p_ == fim_) falharTruncado(nome);
        if (*p_ != '=') falhar(p_, "\"=\" esperado após o atributo \"" + std::string(a.nome) + "\"");
        ++p_;
        pularEspacos();
        if (p_ == fim_) falharTruncado(nome);
        if (*p_ != '"' && *p_ != '\'')
            falhar(p_, "valor entre aspas esperado para \"" + std::string(a.nome) + "\"");
        const char aspa = *p_++;
        for (const Atributo& o : atributos)
            if (o.nome == a.nome)
                falhar(p_, "atributo duplicado \"" + std::string(a.nome) + "\" em " + std::string(nome));
        valorGenerico(aspa, a.valor);
        atributos.push_back(std::move(a));
    }
}

// p_ at "</"; reads the end tag of `nome`.
void Leitor::lerFim(std::string_view nome) {
    const char* ini = p_;
    p_ += 2;
    const std::string_view n = lerNome(nome);
    if (n != nome)
        falhar(ini, "marca de fim </" + std::string(n) + "> não corresponde a <" + std::string(nome) + ">");
    pularEspacos();
    if (p_ == fim_) falharTruncado(nome);
    if (*p_ != '>') falhar(p_, "\">\" esperado em </" + std::string(nome) + ">");
    ++p_;
}

// Content of an element the table does not use (children of FIELD, PARAMS, nested rows): checked
// for well-formedness and skipped.
void Leitor::pularConteudo(std::string_view nome, int profundidade) {
    if (profundidade > kProfundidadeMaxima) falhar(p_, "elementos aninhados em profundidade excessiva");
    std::vector<Atributo> atributos;
    for (;;) {
        const char* lt = static_cast<const char*>(std::memchr(p_, '<', static_cast<size_t>(fim_ - p_)));
        if (!lt) falharTruncado(nome);
        for (const char* q = p_; q < lt;) {  // character data: references must be well formed
            const char* amp = static_cast<const char*>(std::memchr(q, '&', static_cast<size_t>(lt - q)));
            if (!amp) break;
            uint32_t cp;
            q = entidade(amp, cp);
        }
        p_ = lt;
        if (fim_ - p_ < 2) falharTruncado(nome);
        if (p_[1] == '/') {
            lerFim(nome);
            return;
        }
        if (comeca("<!--")) {
            pularComentario();
        } else if (comeca("<![CDATA[")) {
            const std::string_view resto(p_, static_cast<size_t>(fim_ - p_));
            const size_t f = resto.find("]]>");
            if (f == std::string_view::npos) falhar(p_, "seção CDATA não terminada");
            p_ += f + 3;
        } else if (p_[1] == '!') {
            falhar(p_, "marcação inválida");
        } else if (p_[1] == '?') {
            pularInstrucao();
        } else {
            std::string_view filho;
            if (!lerInicio(filho, atributos)) {
                const std::string copia(filho);
                pularConteudo(copia, profundidade + 1);
            }
        }
    }
}

void Leitor::ler() {
    const Prologo pr = lerPrologo(doc_);
    latin1_ = pr.latin1;
    std::string motivo;
    const size_t ruim = validarCodificacao(doc_, latin1_, linhas_, motivo);
    if (ruim != std::string_view::npos) {
        const size_t linha = linhaDe(doc_, linhas_, ruim);
        throw ErroTabela("linha " + std::to_string(linha) + ": " + motivo);
    }
    p_ = doc_.data() + pr.inicioConteudo;
    fim_ = doc_.data() + doc_.size();
    d_.liberar();

    std::vector<Atributo> atributos;
    std::string_view nome;
    Item it = proximo("");
    if (it == Item::FimDocumento) falhar(p_, "documento sem elemento raiz");
    if (it == Item::Fim) falhar(p_, "marca de fim sem início");
    const char* raiz = p_;
    if (lerInicio(nome, atributos) || nome != "DATAPACKET")
        falhar(raiz, nome != "DATAPACKET"
                         ? "não é um datapacket: o elemento raiz é <" + std::string(nome) + ">"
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
    lerRowdata();
    it = proximo("DATAPACKET");
    if (it == Item::FimDocumento) falharTruncado("DATAPACKET");
    if (it == Item::Inicio) falhar(p_, "elemento inesperado em DATAPACKET após ROWDATA");
    lerFim("DATAPACKET");
    it = proximo("");
    if (it == Item::Inicio) falhar(p_, "mais de um elemento raiz");
    if (it == Item::Fim) falhar(p_, "marca de fim sem início");
    d_.arena.ajustar();
    d_.inicioLinha.ajustar();
    d_.fins.ajustar();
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
        if (nome != "PARAMS") falhar(ini, "elemento inesperado <" + std::string(nome) + "> em METADATA");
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
        if (nome != "FIELD") falhar(ini, "elemento inesperado <" + std::string(nome) + "> em FIELDS");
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
        nomes_[i] = d_.campos[i].nome;
        textual_[i] = colunaTextual(d_.campos[i].tipo);
    }
    for (size_t i = 0; i < n; ++i) porNome_.emplace(nomes_[i], static_cast<int>(i));
}

int Leitor::colunaDoAtributo(std::string_view nome) const {
    if (const auto it = porNome_.find(nome); it != porNome_.end()) return it->second;
    if (nome == "RowState") return -2;
    for (size_t i = 0; i < nomes_.size(); ++i)
        if (iguaisSemCaixa(nomes_[i], nome)) return static_cast<int>(i);
    return -1;
}

void Leitor::lerRowdata() {
    std::vector<Atributo> atributos;
    std::string_view nome;
    const char* ini = p_;
    if (lerInicio(nome, atributos)) return;  // <ROWDATA/>: no rows
    if (nome != "ROWDATA") falhar(ini, "ROWDATA esperado");
    // the values take at most the bytes they occupy in the document (twice that in ISO-8859-1
    // for the letters above 0x7F: grown on demand); reserving only costs address space
    d_.arena.reservar(static_cast<size_t>(fim_ - p_) + 64);
    if (latin1_)
        lerLinhas<true>();
    else
        lerLinhas<false>();
}

void Leitor::liberarLido() {
#if defined(MADV_DONTNEED)
    // up to a page boundary below a multiple of kBlocoLinhas, so that the line count of any
    // position still in memory starts from bytes still in memory
    const uintptr_t pagina = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t de =
        (reinterpret_cast<uintptr_t>(liberado_ ? liberado_ : doc_.data()) + pagina - 1) & ~(pagina - 1);
    const size_t lido = static_cast<size_t>(p_ - doc_.data()) - kPassoLiberacao / 2;
    const uintptr_t ate =
        reinterpret_cast<uintptr_t>(doc_.data() + lido / kBlocoLinhas * kBlocoLinhas) & ~(pagina - 1);
    if (ate > de) {
        madvise(reinterpret_cast<void*>(de), ate - de, MADV_DONTNEED);
        liberado_ = reinterpret_cast<const char*>(ate);
    }
#endif
}

template <bool Latin1>
void Leitor::lerLinhas() {
    const char* proximaLiberacao = liberavel_ ? p_ + kPassoLiberacao : fim_ + 1;
    for (;;) {
        while (p_ < fim_ && espaco(*p_)) ++p_;
        if (p_ >= proximaLiberacao) {
            liberarLido();
            proximaLiberacao = p_ + kPassoLiberacao;
        }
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
        const char* ini = p_;
        ++p_;
        const std::string_view nome = lerNome("ROWDATA");
        if (nome != "ROW") falhar(ini, "elemento inesperado <" + std::string(nome) + "> em ROWDATA");
        lerLinha<Latin1>();
    }
}

template <bool Latin1>
void Leitor::valorNaArena(char aspa) {
    BlocoPod<char>& a = d_.arena;
    for (;;) {
        const char* e = procurarEspecial<Latin1>(p_, fim_, aspa);
        const size_t n = static_cast<size_t>(e - p_);
        a.garantir(n + 8);
        std::memcpy(a.data() + a.size(), p_, n);
        a.redimensionar(a.size() + n);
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
        if (esperada < ncol) {
            const std::string& nm = nomes_[static_cast<size_t>(esperada)];
            if (static_cast<size_t>(fim_ - p_) > nm.size() && std::memcmp(p_, nm.data(), nm.size()) == 0 &&
                fimDeNome(p_[nm.size()])) {
                col = esperada;
                p_ += nm.size();
            }
        }
        if (col < 0) {
            const std::string_view nome = lerNome("ROW");
            col = colunaDoAtributo(nome);
            if (col == -1)
                falhar(inicioNome,
                       "atributo \"" + std::string(nome) + "\" não é um campo declarado em FIELDS");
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
        if (marca_[c] == geracao_) falhar(inicioNome, "atributo duplicado \"" + nomes_[c] + "\" em ROW");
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
                falhar(inicioNome, "valor \"" + std::string(v) + "\" inválido para o campo \"" + campo.nome +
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
    Leitor leitor(documento, dados, false);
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
    BlocoPod<char> buffer;
    buffer.reservar(static_cast<size_t>(st.st_size) + 1);
#if defined(MADV_HUGEPAGE)
    if (st.st_size > (64 << 20)) {
        const uintptr_t pagina = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
        const uintptr_t de = (reinterpret_cast<uintptr_t>(buffer.data()) + pagina - 1) & ~(pagina - 1);
        const uintptr_t ate =
            (reinterpret_cast<uintptr_t>(buffer.data()) + static_cast<size_t>(st.st_size)) & ~(pagina - 1);
        if (ate > de) madvise(reinterpret_cast<void*>(de), ate - de, MADV_HUGEPAGE);
    }
#endif
    for (;;) {
        if (buffer.size() == buffer.capacidade()) buffer.garantir(buffer.capacidade());  // the file grew
        const size_t pedir = std::min<size_t>(buffer.capacidade() - buffer.size(), size_t{64} << 20);
        const ssize_t lidos = ::read(f.fd, buffer.data() + buffer.size(), pedir);
        if (lidos < 0) {
            if (errno == EINTR) continue;
            throw ErroTabela("Erro ao ler o arquivo " + nome + ": " + std::strerror(errno));
        }
        if (lidos == 0) break;
        buffer.redimensionar(buffer.size() + static_cast<size_t>(lidos));
    }
    f.fd = (::close(f.fd), -1);
    if (buffer.empty()) throw ErroTabela("linha 1: arquivo vazio: " + nome);
    Leitor leitor(std::string_view(buffer.data(), buffer.size()), dados, buffer.size() > 2 * kPassoLiberacao);
    leitor.ler();
}

}  // namespace nevra::interno
