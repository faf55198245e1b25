/*
 * Reads a datapacket document held in memory or in a file. ler first reads the structure up to the
 * start tag of ROWDATA, with lerCabecalho calling lerMetadata, which calls lerFields and then
 * prepararColunas. It then reads the rows with lerLinhas, chosen once by the declared encoding,
 * and finally checks that only the end of DATAPACKET and the end of the document follow. The
 * header and the closing part run under comRecarga, which reruns them from their start whenever
 * the window runs out. prepararColunas builds the per-column names, lookups and scratch arrays
 * that the row reader in leitor_linhas.cpp works from.
 */
#include "rulebase/leitor_datapacket.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "base/abertura.h"
#include "base/arquivos.h"
#include "base/texto.h"
#include "rulebase/leitor_datapacket_interno.h"
#include "rulebase/tabela_valores.h"

namespace nevra::interno {

namespace {

// A UTF-8 text in ISO-8859-1 bytes (characters beyond U+00FF are kept as they are: no ROW of an
// ISO-8859-1 document can spell them without a reference, which names do not allow).
std::string paraLatin1(std::string_view s) {
    // A two-byte sequence led by 0xC2 or 0xC3 spells U+0080..U+00FF and folds into one byte. For
    // example "ç" is C3 A7, giving ((0x03 << 6) | 0x27) = 0xE7. A lead in the last byte, and every
    // other byte, is copied unchanged.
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

// Sizes must match first. Setting bit 0x20 maps 'A'..'Z' onto 'a'..'z', so "MONEY" equals "money".
bool iguaisSemCaixaAscii(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if ((a[i] | 0x20) != (b[i] | 0x20)) return false;
    return true;
}

// A file descriptor closed on every way out.
struct Descritor {
    // A negative value means there is nothing to close.
    int fd;
    ~Descritor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

void LeitorDatapacket::ler() {
    iniciar();
    bool semLinhas = false;
    // lerCabecalho may run more than once if a reload is needed, so it empties the table before
    // filling it again.
    comRecarga([&] { semLinhas = lerCabecalho(); });
    // With "<ROWDATA/>" there are no rows to read, and the reader goes straight to the end of
    // DATAPACKET.
    if (!semLinhas) {
        // the values take at most the bytes they occupy in the document (up to twice that in
        // ISO-8859-1, grown on demand); reserving only costs address space
        d_.arena.reservar(static_cast<size_t>(tamanhoDocumento_) + 64);
        // The encoding is fixed here once, so the per-byte tests in the row reader are settled at
        // compile time.
        if (latin1_)
            lerLinhas<true>();
        else
            lerLinhas<false>();
    }
    // After </ROWDATA> only </DATAPACKET> may follow. After that, another start tag would be a
    // second root, and an end tag would have no matching start.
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
    // This is taken only after every byte has been checked, so the hint covers the whole document.
    d_.latin1PareceUtf8 = latin1PareceUtf8();
}

// From the root to the start tag of ROWDATA. True when ROWDATA is empty ("<ROWDATA/>").
bool LeitorDatapacket::lerCabecalho() {
    // comRecarga may rerun this whole read after a reload, and lerFields appends to d_.campos, so
    // the table must start empty each time.
    d_.liberar();
    std::vector<Atributo> atributos;
    std::string_view nome;
    Item it = proximo("");
    if (it == Item::FimDocumento) falhar(p_, "documento sem elemento raiz");
    if (it == Item::Fim) falhar(p_, "marca de fim sem início");
    // The root's position is kept for the message, because lerInicio moves p_.
    const char* raiz = p_;
    // lerInicio returns true for an empty element, and an empty DATAPACKET cannot hold METADATA
    // and ROWDATA.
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
    // comeca("<ROWDATA") alone would also accept a longer name such as "<ROWDATAX", so the name
    // that was read is checked again.
    if (nome != "ROWDATA") falhar(ini, "não é um datapacket: ROWDATA esperado após METADATA");
    return vazio;
}

void LeitorDatapacket::lerMetadata() {
    std::vector<Atributo> atributos;
    std::string_view nome;
    // The caller has already seen "<METADATA" at p_.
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
        // "<FIELDS" must be followed by the end of a name. Otherwise a name such as "<FIELDSX"
        // takes the general path below and is refused as unexpected. lerFields reads the start tag
        // itself.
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
        // The content of PARAMS is skipped to its matching end tag.
        if (!vazio) pularConteudo("PARAMS", 1);
    }
    if (!fields) falhar(p_, "não é um datapacket: METADATA sem FIELDS");
    // This runs only once every FIELD is known, because the row lookups are built from the
    // complete column list.
    prepararColunas();
}

void LeitorDatapacket::lerFields() {
    std::vector<Atributo> atributos;
    std::string_view nome;
    std::unordered_set<std::string> nomesDeclarados;
    // "<FIELDS/>" leaves the table with zero columns.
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
        // Values are kept within 0..1000000000, so the cast to int cannot overflow.
        const auto numero = [&](const Atributo& a) {
            const auto v = lerInteiro(a.valor);
            if (!v || *v < 0 || *v > 1000000000)
                falhar(ini, "valor inválido \"" + a.valor + "\" de " + std::string(a.nome) + " em FIELD");
            return static_cast<int>(*v);
        };
        // Unrecognised attributes are ignored. When a name repeats, the later value overwrites the
        // earlier one.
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
        // An attrname given as "" is refused like a missing one.
        if (!temNome || c.nome.empty()) falhar(ini, "FIELD sem attrname");
        if (!temTipo) falhar(ini, "FIELD \"" + c.nome + "\" sem fieldtype");
        const std::string& t = c.tipoXml;
        // The subtype is compared ignoring ASCII case, so "AUTOINC" and "autoinc" both select the
        // special types.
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
        // WIDTH 40 on string.uni gives a tamanho of 20, while DECIMALS is kept as declared.
        c.decimais = decimais;
        // With a huge number of columns, continuation is asked every 4096 names, when 4095, 8191,
        // and so on, are already stored.
        if (nomesDeclarados.size() % 4096 == 4095) perguntarSeContinua();
        // names are compared without case through their upper-cased form, once each
        if (!nomesDeclarados.insert(maiusculas(c.nome)).second)
            falhar(ini, "campo \"" + c.nome + "\" declarado mais de uma vez");
        // Fields are appended in declaration order, so column indexes follow the document's order.
        d_.campos.push_back(std::move(c));
        if (!vazio) pularConteudo("FIELD", 1);
    }
}

void LeitorDatapacket::prepararColunas() {
    const size_t n = d_.campos.size();
    nomes_.resize(n);
    textual_.resize(n);
    // A zero mark never equals the current generation, because lerLinha raises geracao_ before its
    // first use.
    marca_.assign(n, 0);
    iniValor_.assign(n, 0);
    fimValor_.assign(n, 0);
    porNome_.clear();
    for (size_t i = 0; i < n; ++i) {
        // the rows name the columns in the document's own bytes
        nomes_[i] = latin1_ ? paraLatin1(d_.campos[i].nome) : d_.campos[i].nome;
        textual_[i] = colunaTextual(d_.campos[i].tipo);
    }
    porNomeSemCaixa_.clear();
    porNome_.reserve(n);
    porNomeSemCaixa_.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        // porNome_ holds views into nomes_. nomes_ was sized above before any view was taken, and
        // it must not be resized while these maps are in use. Duplicate names cannot reach here,
        // since lerFields refuses names equal by upper case.
        porNome_.emplace(nomes_[i], static_cast<int>(i));
        porNomeSemCaixa_.emplace(maiusculas(nomes_[i]), static_cast<int>(i));
    }
    nomesBlocos_.clear();
    inicioBloco_.assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
        inicioBloco_[i] = nomesBlocos_.size();
        nomesBlocos_.insert(nomesBlocos_.end(), nomes_[i].begin(), nomes_[i].end());
        // Each block is rounded up to the next multiple of 16 with at least one zero byte after
        // the name, for example 5 bytes to 16 and 16 bytes to 32. This keeps the 16-byte loads in
        // nomeConfere inside the vector.
        nomesBlocos_.resize(inicioBloco_[i] + (nomes_[i].size() / 16 + 1) * 16, '\0');
    }
}

int LeitorDatapacket::colunaDoAtributo(std::string_view nome) const {
    // Returns the column index, -2 for RowState, or -1 for an unknown name. The exact match is
    // tried first, so a declared column named RowState is taken as a column.
    if (const auto it = porNome_.find(nome); it != porNome_.end()) return it->second;
    if (nome == "RowState") return -2;
    // a name written in another letter case: found through the upper-cased names
    if (const auto it = porNomeSemCaixa_.find(maiusculas(nome)); it != porNomeSemCaixa_.end())
        return it->second;
    return -1;
}

void lerDatapacket(std::string_view documento, Dados& dados) {
    // In-memory reading has no file or continuation callback behind it.
    LeitorDatapacket leitor(documento, dados);
    leitor.ler();
}

void lerArquivoDatapacket(const std::filesystem::path& arquivo, Dados& dados,
                          const ContinuarAbertura& continuar) {
    const std::string nome = textoCaminho(arquivo);
    std::string motivo;
    int erro = 0;
    // never waits on a named pipe or a device: only a plain file opens
    Descritor f{abrirParaLeitura(arquivo, &motivo, &erro)};
    if (f.fd < 0) {
        // A missing file or a missing directory in the path gets its own message; every other
        // failure reports the reason abrirParaLeitura gave.
        if (erro == ENOENT || erro == ENOTDIR) throw ErroTabela("Arquivo não encontrado: " + nome);
        throw ErroTabela("Não foi possível abrir o arquivo " + nome + ": " + motivo);
    }
    struct stat st {};
    // The file size from fstat is the document size the reader uses as tamanho.
    if (::fstat(f.fd, &st) != 0)
        throw ErroTabela("Não foi possível ler o arquivo " + nome + ": " + std::strerror(errno));
#if defined(POSIX_FADV_SEQUENTIAL)
    ::posix_fadvise(f.fd, 0, 0, POSIX_FADV_SEQUENTIAL);
#endif
    LeitorDatapacket leitor(f.fd, nome, static_cast<uint64_t>(st.st_size), dados);
    // The callback must be in place before ler, since lerFields and the reading loop may ask it.
    leitor.definirContinuar(continuar);
    leitor.ler();
}

}  // namespace nevra::interno
