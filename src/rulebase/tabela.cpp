#include "rulebase/tabela.h"

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "base/erro.h"
#include "base/texto.h"
#include "rulebase/filtro.h"
#include "rulebase/leitor_datapacket.h"
#include "rulebase/tabela_interno.h"
#include "rulebase/tabela_ordem.h"
#include "rulebase/tabela_valores.h"

namespace nevra {

using interno::Dados;
using interno::kMascaraFim;
using interno::kNulo;

struct Tabela::Impl {
    Dados d;
    bool ativa = false;
    bool definida = false;  // a working table defined in code: texts are cut to their width
    std::filesystem::path arquivo;

    // column lookup by name without regard to case: a hash table on the names with ASCII letters
    // upper-cased (open addressing, -1 = free), and the fully upper-cased names for the others
    std::vector<int> tabelaNomes;
    std::vector<std::string> nomesMaiusculos;

    // the view: all rows in order (identidade) or the listed rows
    bool identidade = true;
    std::vector<uint32_t> visao;
    size_t pos = 0;
    bool fimTabela = false;

    enum class Estado { Navegando, Inserindo, Editando } estado = Estado::Navegando;
    std::vector<std::string> pendente;
    std::vector<char> pendenteNulo;
    size_t linhaEditada = 0;

    std::string textoFiltro;
    std::unique_ptr<interno::Filtro> filtro;
    bool filtrado = false;

    std::vector<interno::Indice> indices;
    int indiceSelecionado = -1;
    std::string nomeIndice;

    size_t tamanhoVisao() const { return identidade ? d.quantidadeLinhas() : visao.size(); }
    size_t linhaNaVisao(size_t i) const { return identidade ? i : visao[i]; }
    bool filtroAtivo() const { return filtrado && filtro; }
};

namespace {

const Tabela::Impl& implVazia() {
    static const Tabela::Impl vazia;
    return vazia;
}

[[noreturn]] void falharFechada() {
    throw ErroTabela("Tabela não está aberta");
}

void liberarMemoria(size_t bytes) {
    if (bytes > (size_t{16} << 20)) malloc_trim(0);
}

}  // namespace

Tabela::Tabela() : d_(std::make_unique<Impl>()) {}
Tabela::~Tabela() = default;
Tabela::Tabela(Tabela&& o) noexcept : d_(std::move(o.d_)) {}
Tabela& Tabela::operator=(Tabela&& o) noexcept {
    std::swap(d_, o.d_);
    return *this;
}

// ---------------------------------------------------------------- private helpers

namespace {

struct Acesso {
    static Tabela::Impl& m(std::unique_ptr<Tabela::Impl>& p) {
        if (!p) p = std::make_unique<Tabela::Impl>();
        return *p;
    }
};

// FNV-1a over the bytes with ASCII letters upper-cased.
inline uint32_t hashNome(std::string_view nome) {
    uint32_t h = 2166136261u;
    for (char ch : nome) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 32);
        h = (h ^ c) * 16777619u;
    }
    return h;
}

inline bool iguaisAscii(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x == y) continue;
        if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 32);
        if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 32);
        if (x != y) return false;
    }
    return true;
}

void prepararNomes(Tabela::Impl& m) {
    m.nomesMaiusculos.clear();
    m.nomesMaiusculos.reserve(m.d.campos.size());
    for (const Campo& c : m.d.campos) m.nomesMaiusculos.push_back(maiusculas(c.nome));
    size_t tamanho = 8;
    while (tamanho < m.d.campos.size() * 2) tamanho *= 2;
    m.tabelaNomes.assign(tamanho, -1);
    for (size_t i = 0; i < m.d.campos.size(); ++i) {
        size_t k = hashNome(m.d.campos[i].nome) & (tamanho - 1);
        while (m.tabelaNomes[k] >= 0) k = (k + 1) & (tamanho - 1);
        m.tabelaNomes[k] = static_cast<int>(i);
    }
}

// Rebuilds the view from the filter and the selected index; the cursor goes to `linhaAtual` when
// it is still in the view, else to the first row.
void reconstruirVisao(Tabela::Impl& m, long long linhaAtual = -1) {
    const size_t n = m.d.quantidadeLinhas();
    if (!m.filtroAtivo() && m.indiceSelecionado < 0) {
        m.identidade = true;
        std::vector<uint32_t>().swap(m.visao);
        m.pos =
            (linhaAtual >= 0 && static_cast<size_t>(linhaAtual) < n) ? static_cast<size_t>(linhaAtual) : 0;
        m.fimTabela = n == 0;
        return;
    }
    m.identidade = false;
    m.visao.clear();
    m.visao.reserve(n);
    for (size_t i = 0; i < n; ++i)
        if (!m.filtroAtivo() || m.filtro->avaliar(m.d, i)) m.visao.push_back(static_cast<uint32_t>(i));
    if (m.indiceSelecionado >= 0)
        interno::ordenar(m.d, m.indices[static_cast<size_t>(m.indiceSelecionado)], m.visao);
    m.pos = 0;
    if (linhaAtual >= 0) {
        const auto it = std::find(m.visao.begin(), m.visao.end(), static_cast<uint32_t>(linhaAtual));
        if (it != m.visao.end()) m.pos = static_cast<size_t>(it - m.visao.begin());
    }
    m.fimTabela = m.visao.empty();
}

long long linhaCorrente(const Tabela::Impl& m) {
    if (!m.ativa || m.tamanhoVisao() == 0) return -1;
    return static_cast<long long>(m.linhaNaVisao(std::min(m.pos, m.tamanhoVisao() - 1)));
}

void exigirAtiva(const Tabela::Impl& m) {
    if (!m.ativa) falharFechada();
}

void gravarPendente(Tabela::Impl& m);

void navegar(Tabela::Impl& m) {
    exigirAtiva(m);
    if (m.estado != Tabela::Impl::Estado::Navegando) gravarPendente(m);
}

// The current row's storage index; throws when there is none.
size_t linhaAtualObrigatoria(const Tabela::Impl& m) {
    exigirAtiva(m);
    if (m.tamanhoVisao() == 0) throw ErroTabela("Nenhum registro corrente");
    return m.linhaNaVisao(std::min(m.pos, m.tamanhoVisao() - 1));
}

void exigirColuna(const Tabela::Impl& m, int coluna) {
    if (coluna < 0 || static_cast<size_t>(coluna) >= m.d.campos.size())
        throw ErroTabela("Campo de índice " + std::to_string(coluna) + " inexistente");
}

// Value of a column of the current row (pending values while appending or editing).
bool valorAtual(const Tabela::Impl& m, int coluna, std::string_view& v) {
    exigirColuna(m, coluna);
    if (m.estado != Tabela::Impl::Estado::Navegando) {
        const size_t c = static_cast<size_t>(coluna);
        if (m.pendenteNulo[c]) return false;
        v = m.pendente[c];
        return true;
    }
    const size_t l = linhaAtualObrigatoria(m);
    if (m.d.nulo(l, coluna)) return false;
    v = m.d.valor(l, coluna);
    return true;
}

void gravarPendente(Tabela::Impl& m) {
    using Estado = Tabela::Impl::Estado;
    const size_t ncol = m.d.campos.size();
    size_t total = 0;
    for (size_t c = 0; c < ncol; ++c) total += m.pendenteNulo[c] ? 0 : m.pendente[c].size();
    if (total > kMascaraFim) throw ErroTabela("Registro grande demais");
    const bool inserindo = m.estado == Estado::Inserindo;
    // the row is written whole at the end of the arena; an edited row's old text stays unused,
    // unless it is the last text of the arena (the row appended or edited last)
    if (!inserindo && ncol > 0) {
        const uint64_t inicio = m.d.inicioLinha[m.linhaEditada];
        const uint32_t fimAntigo = m.d.fins[m.linhaEditada * ncol + ncol - 1] & kMascaraFim;
        if (inicio + fimAntigo == m.d.arena.size()) m.d.arena.redimensionar(inicio);
    }
    const uint64_t base = m.d.arena.size();
    // every allocation before the first change, so that running out of memory leaves the table whole
    m.d.arena.garantir(total);
    m.d.inicioLinha.garantir(1);
    m.d.fins.garantir(ncol);
    if (!m.identidade) m.visao.reserve(m.visao.size() + 1);
    const size_t linha = inserindo ? m.d.quantidadeLinhas() : m.linhaEditada;
    if (inserindo) {
        m.d.inicioLinha.anexar(base);
        m.d.fins.redimensionar(m.d.fins.size() + ncol);
    } else {
        m.d.inicioLinha[linha] = base;
    }
    uint32_t* f = m.d.fins.data() + linha * ncol;
    uint32_t fim = 0;
    for (size_t c = 0; c < ncol; ++c) {
        if (m.pendenteNulo[c]) {
            f[c] = fim | kNulo;
            continue;
        }
        m.d.arena.anexar(m.pendente[c].data(), m.pendente[c].size());
        fim += static_cast<uint32_t>(m.pendente[c].size());
        f[c] = fim;
    }
    m.estado = Estado::Navegando;
    // place the row in the view
    if (m.identidade) {
        m.pos = linha;
        m.fimTabela = false;
        return;
    }
    const uint32_t l32 = static_cast<uint32_t>(linha);
    if (!inserindo) {
        const auto it = std::find(m.visao.begin(), m.visao.end(), l32);
        if (it != m.visao.end()) m.visao.erase(it);
    }
    if (m.filtroAtivo() && !m.filtro->avaliar(m.d, linha)) {
        m.pos = std::min(m.pos, m.visao.empty() ? 0 : m.visao.size() - 1);
        m.fimTabela = m.visao.empty();
        return;
    }
    auto onde = m.visao.end();
    if (m.indiceSelecionado >= 0)
        onde = interno::posicaoInsercao(m.d, m.indices[static_cast<size_t>(m.indiceSelecionado)], m.visao,
                                        linha);
    onde = m.visao.insert(onde, l32);
    m.pos = static_cast<size_t>(onde - m.visao.begin());
    m.fimTabela = false;
}

}  // namespace

// ---------------------------------------------------------------- define, open, close

void Tabela::criar(const std::vector<DefinicaoCampo>& campos) {
    fechar();
    Impl& m = Acesso::m(d_);
    for (const DefinicaoCampo& dc : campos) {
        if (dc.nome.empty()) throw ErroTabela("Campo sem nome");
        for (const Campo& o : m.d.campos)
            if (iguaisSemCaixa(o.nome, dc.nome)) {
                m.d.liberar();
                throw ErroTabela("Campo '" + dc.nome + "' declarado mais de uma vez");
            }
        Campo c;
        c.nome = dc.nome;
        c.tipo = dc.tipo;
        c.tamanho = (c.tipo == TipoCampo::Texto || c.tipo == TipoCampo::TextoLargo) && dc.tamanho <= 0
                        ? 20
                        : dc.tamanho;
        m.d.campos.push_back(std::move(c));
    }
    prepararNomes(m);
    m.definida = true;
    m.ativa = true;
    reconstruirVisao(m);
}

namespace {
template <class Ler>
void abrirCom(std::unique_ptr<Tabela::Impl>& d, Tabela& t, Ler ler, std::filesystem::path arquivo) {
    t.fechar();
    Tabela::Impl& m = Acesso::m(d);
    try {
        ler(m.d);
    } catch (const std::bad_alloc&) {
        m.d.liberar();
        liberarMemoria(size_t{1} << 30);
        throw ErroTabela("Out of memory");
    } catch (...) {
        m.d.liberar();
        liberarMemoria(size_t{1} << 30);
        throw;
    }
    m.arquivo = std::move(arquivo);
    prepararNomes(m);
    m.definida = false;
    m.ativa = true;
    reconstruirVisao(m);
}
}  // namespace

void Tabela::abrir(const std::filesystem::path& arquivo) {
    abrirCom(
        d_, *this, [&](Dados& dd) { interno::lerArquivoDatapacket(arquivo, dd); }, arquivo);
}

void Tabela::abrirDeTexto(std::string_view xml) {
    abrirCom(d_, *this, [&](Dados& dd) { interno::lerDatapacket(xml, dd); }, {});
}

void Tabela::fechar() {
    Impl& m = Acesso::m(d_);
    const size_t bytes = m.d.arena.capacidade() + m.d.fins.capacidade() * 4 +
                         m.d.inicioLinha.capacidade() * 8 + m.visao.capacity() * 4;
    m.d.liberar();
    m.ativa = false;
    m.definida = false;
    m.arquivo.clear();
    m.nomesMaiusculos.clear();
    m.tabelaNomes.clear();
    m.identidade = true;
    std::vector<uint32_t>().swap(m.visao);
    m.pos = 0;
    m.fimTabela = true;
    m.estado = Impl::Estado::Navegando;
    m.pendente.clear();
    m.pendenteNulo.clear();
    m.textoFiltro.clear();
    m.filtro.reset();
    m.filtrado = false;
    m.indices.clear();
    m.indiceSelecionado = -1;
    m.nomeIndice.clear();
    liberarMemoria(bytes);
}

bool Tabela::ativa() const {
    return d_ && d_->ativa;
}
const std::filesystem::path& Tabela::arquivo() const {
    return (d_ ? *d_ : implVazia()).arquivo;
}

// ---------------------------------------------------------------- cursor

void Tabela::primeiro() {
    Impl& m = Acesso::m(d_);
    navegar(m);
    m.pos = 0;
    m.fimTabela = m.tamanhoVisao() == 0;
}

void Tabela::proximo() {
    Impl& m = Acesso::m(d_);
    navegar(m);
    const size_t n = m.tamanhoVisao();
    if (m.pos + 1 < n) {
        ++m.pos;
    } else {
        m.fimTabela = true;  // the cursor stays on the last row
    }
}

bool Tabela::fim() const {
    const Impl& m = d_ ? *d_ : implVazia();
    return !m.ativa || m.tamanhoVisao() == 0 || m.fimTabela;
}

int Tabela::numeroRegistro() const {
    const Impl& m = d_ ? *d_ : implVazia();
    if (!m.ativa) return 0;
    if (m.estado == Impl::Estado::Inserindo) return static_cast<int>(m.tamanhoVisao()) + 1;
    if (m.tamanhoVisao() == 0) return 0;
    return static_cast<int>(std::min(m.pos, m.tamanhoVisao() - 1) + 1);
}

int Tabela::quantidadeRegistros() const {
    const Impl& m = d_ ? *d_ : implVazia();
    return m.ativa ? static_cast<int>(m.tamanhoVisao()) : 0;
}

void Tabela::irPara(int numero) {
    Impl& m = Acesso::m(d_);
    navegar(m);
    const size_t n = m.tamanhoVisao();
    if (n == 0) return;
    m.pos = numero <= 1 ? 0 : std::min(static_cast<size_t>(numero - 1), n - 1);
    m.fimTabela = false;
}

// ---------------------------------------------------------------- columns

int Tabela::quantidadeCampos() const {
    const Impl& m = d_ ? *d_ : implVazia();
    return static_cast<int>(m.d.campos.size());
}

const Campo& Tabela::campo(int indice) const {
    const Impl& m = d_ ? *d_ : implVazia();
    exigirColuna(m, indice);
    return m.d.campos[static_cast<size_t>(indice)];
}

int Tabela::indiceCampo(std::string_view nome) const {
    const Impl& m = d_ ? *d_ : implVazia();
    if (m.tabelaNomes.empty()) return -1;
    const size_t mascara = m.tabelaNomes.size() - 1;
    for (size_t k = hashNome(nome) & mascara;; k = (k + 1) & mascara) {
        const int i = m.tabelaNomes[k];
        if (i < 0) break;
        if (iguaisAscii(m.d.campos[static_cast<size_t>(i)].nome, nome)) return i;
    }
    // names with letters beyond ASCII: compared fully upper-cased
    bool ascii = true;
    for (char ch : nome) ascii = ascii && static_cast<unsigned char>(ch) < 0x80;
    if (ascii) return -1;
    const std::string maiusculo = maiusculas(nome);
    for (size_t i = 0; i < m.nomesMaiusculos.size(); ++i)
        if (m.nomesMaiusculos[i] == maiusculo) return static_cast<int>(i);
    return -1;
}

const Campo* Tabela::encontrarCampo(std::string_view nome) const {
    const int i = indiceCampo(nome);
    return i < 0 ? nullptr : &d_->d.campos[static_cast<size_t>(i)];
}

int Tabela::indiceCampoObrigatorio(std::string_view nome) const {
    const int i = indiceCampo(nome);
    if (i < 0) throw ErroTabela("Field '" + std::string(nome) + "' not found");
    return i;
}

void Tabela::definirRotulo(int indice, std::string rotulo) {
    Impl& m = Acesso::m(d_);
    exigirColuna(m, indice);
    m.d.campos[static_cast<size_t>(indice)].rotulo = std::move(rotulo);
}

// ---------------------------------------------------------------- reading

bool Tabela::nulo(int coluna) const {
    std::string_view v;
    return !valorAtual(d_ ? *d_ : implVazia(), coluna, v);
}

std::string_view Tabela::valorBruto(int coluna) const {
    std::string_view v;
    return valorAtual(d_ ? *d_ : implVazia(), coluna, v) ? v : std::string_view();
}

std::string Tabela::comoTexto(int coluna) const {
    const Impl& m = d_ ? *d_ : implVazia();
    std::string_view v;
    if (!valorAtual(m, coluna, v)) return {};
    const Campo& c = m.d.campos[static_cast<size_t>(coluna)];
    if (interno::colunaTextual(c.tipo) || interno::colunaInteira(c.tipo)) return std::string(v);
    return interno::textoExibicao(c, v);
}

int64_t Tabela::comoInteiro(int coluna) const {
    const Impl& m = d_ ? *d_ : implVazia();
    std::string_view v;
    if (!valorAtual(m, coluna, v)) return 0;
    return interno::inteiroDe(m.d.campos[static_cast<size_t>(coluna)], v);
}

double Tabela::comoFloat(int coluna) const {
    const Impl& m = d_ ? *d_ : implVazia();
    std::string_view v;
    if (!valorAtual(m, coluna, v)) return 0;
    return interno::floatDe(m.d.campos[static_cast<size_t>(coluna)], v);
}

Moeda Tabela::comoMoeda(int coluna) const {
    const Impl& m = d_ ? *d_ : implVazia();
    std::string_view v;
    if (!valorAtual(m, coluna, v)) return Moeda{};
    return interno::moedaDe(m.d.campos[static_cast<size_t>(coluna)], v);
}

DataHora Tabela::comoDataHora(int coluna) const {
    const Impl& m = d_ ? *d_ : implVazia();
    std::string_view v;
    if (!valorAtual(m, coluna, v)) return DataHora{};
    return interno::dataHoraDe(m.d.campos[static_cast<size_t>(coluna)], v);
}

bool Tabela::comoBooleano(int coluna) const {
    const Impl& m = d_ ? *d_ : implVazia();
    std::string_view v;
    if (!valorAtual(m, coluna, v)) return false;
    return interno::booleanoDe(m.d.campos[static_cast<size_t>(coluna)], v);
}

// ---------------------------------------------------------------- editing

void Tabela::anexar() {
    Impl& m = Acesso::m(d_);
    navegar(m);
    const size_t ncol = m.d.campos.size();
    m.pendente.resize(ncol);
    for (std::string& s : m.pendente) s.clear();
    m.pendenteNulo.assign(ncol, 1);
    m.estado = Impl::Estado::Inserindo;
}

void Tabela::editar() {
    Impl& m = Acesso::m(d_);
    navegar(m);
    const size_t l = linhaAtualObrigatoria(m);
    const size_t ncol = m.d.campos.size();
    m.pendente.resize(ncol);
    m.pendenteNulo.assign(ncol, 0);
    for (size_t c = 0; c < ncol; ++c) {
        const int ci = static_cast<int>(c);
        m.pendenteNulo[c] = m.d.nulo(l, ci);
        m.pendente[c].assign(m.d.valor(l, ci));
    }
    m.linhaEditada = l;
    m.estado = Impl::Estado::Editando;
}

namespace {
std::string& slotPendente(Tabela::Impl& m, int coluna) {
    exigirAtiva(m);
    exigirColuna(m, coluna);
    if (m.estado == Tabela::Impl::Estado::Navegando)
        throw ErroTabela("A tabela não está em edição nem inclusão");
    m.pendenteNulo[static_cast<size_t>(coluna)] = 0;
    return m.pendente[static_cast<size_t>(coluna)];
}
void definirCanonico(Tabela::Impl& m, int coluna, std::string canonico) {
    slotPendente(m, coluna) = std::move(canonico);
}
}  // namespace

void Tabela::definirTexto(int coluna, std::string_view valor) {
    Impl& m = Acesso::m(d_);
    std::string& s = slotPendente(m, coluna);
    const Campo& c = m.d.campos[static_cast<size_t>(coluna)];
    if (interno::colunaTextual(c.tipo)) {
        if (m.definida && (c.tipo == TipoCampo::Texto || c.tipo == TipoCampo::TextoLargo) && c.tamanho > 0)
            valor = primeirosCaracteres(valor, static_cast<size_t>(c.tamanho));
        s.assign(valor);
        return;
    }
    if (aparar(valor).empty()) {
        definirNulo(coluna);
        return;
    }
    std::string canonico;
    if (!interno::canonicoDoTexto(c, valor, canonico)) {
        m.pendenteNulo[static_cast<size_t>(coluna)] = 1;
        if (interno::colunaInteira(c.tipo)) lancarInteiroInvalido(std::string(valor));
        if (interno::colunaData(c.tipo)) lancarDataInvalida(std::string(valor));
        if (c.tipo == TipoCampo::Booleano)
            throw ErroConversao("'" + std::string(valor) + "' is not a valid boolean value");
        lancarFlutuanteInvalido(std::string(valor));
    }
    s = std::move(canonico);
}

void Tabela::definirInteiro(int coluna, int64_t valor) {
    Impl& m = Acesso::m(d_);
    exigirColuna(m, coluna);
    const Campo& c = m.d.campos[static_cast<size_t>(coluna)];
    if (interno::colunaTextual(c.tipo) || !interno::colunaData(c.tipo)) {
        if (interno::colunaInteira(c.tipo)) {
            const auto l = interno::limitesInteiro(c);
            if (valor < l.minimo || valor > l.maximo) lancarInteiroInvalido(std::to_string(valor));
        }
        if (c.tipo == TipoCampo::Booleano) {
            definirCanonico(m, coluna, valor != 0 ? "TRUE" : "FALSE");
            return;
        }
        definirTexto(coluna, interno::canonicoInteiro(valor));
        return;
    }
    lancarDataInvalida(std::to_string(valor));
}

void Tabela::definirFloat(int coluna, double valor) {
    Impl& m = Acesso::m(d_);
    exigirColuna(m, coluna);
    const Campo& c = m.d.campos[static_cast<size_t>(coluna)];
    if (interno::colunaTextual(c.tipo)) {
        definirTexto(coluna, formatarDouble(valor));
    } else if (interno::colunaInteira(c.tipo)) {
        definirInteiro(coluna, static_cast<int64_t>(std::nearbyint(valor)));
    } else if (c.tipo == TipoCampo::Flutuante) {
        definirCanonico(m, coluna, interno::canonicoFloat(valor));
    } else if (c.tipo == TipoCampo::Moeda || c.tipo == TipoCampo::Decimal) {
        definirMoeda(coluna, Moeda{std::llround(valor * 10000.0)});
    } else {
        definirTexto(coluna, interno::canonicoFloat(valor));
    }
}

void Tabela::definirMoeda(int coluna, Moeda valor) {
    Impl& m = Acesso::m(d_);
    exigirColuna(m, coluna);
    const Campo& c = m.d.campos[static_cast<size_t>(coluna)];
    if (interno::colunaTextual(c.tipo)) {
        definirTexto(coluna, formatarMoeda(valor));
    } else if (c.tipo == TipoCampo::Moeda || c.tipo == TipoCampo::Decimal) {
        definirCanonico(m, coluna, interno::canonicoMoeda(valor));
    } else {
        definirTexto(coluna, interno::canonicoMoeda(valor));
    }
}

void Tabela::definirDataHora(int coluna, const DataHora& valor) {
    Impl& m = Acesso::m(d_);
    exigirColuna(m, coluna);
    const Campo& c = m.d.campos[static_cast<size_t>(coluna)];
    if (interno::colunaData(c.tipo)) {
        if (!dataValida(valor.ano, valor.mes, valor.dia)) lancarDataInvalida(formatarData(valor));
        definirCanonico(
            m, coluna, interno::canonicoDataHora(c.tipo, c.tipo == TipoCampo::Data ? valor.soData() : valor));
    } else if (interno::colunaTextual(c.tipo)) {
        const bool comHora = valor.hora || valor.minuto || valor.segundo;
        definirTexto(coluna, comHora ? formatarDataHora(valor) : formatarData(valor));
    } else {
        throw ErroConversao("Campo '" + c.nome + "' não aceita data");
    }
}

void Tabela::definirBooleano(int coluna, bool valor) {
    Impl& m = Acesso::m(d_);
    exigirColuna(m, coluna);
    const Campo& c = m.d.campos[static_cast<size_t>(coluna)];
    if (c.tipo == TipoCampo::Booleano)
        definirCanonico(m, coluna, valor ? "TRUE" : "FALSE");
    else if (interno::colunaTextual(c.tipo))
        definirTexto(coluna, valor ? "True" : "False");
    else
        definirInteiro(coluna, valor ? 1 : 0);
}

void Tabela::definirNulo(int coluna) {
    Impl& m = Acesso::m(d_);
    slotPendente(m, coluna).clear();
    m.pendenteNulo[static_cast<size_t>(coluna)] = 1;
}

void Tabela::gravar() {
    Impl& m = Acesso::m(d_);
    exigirAtiva(m);
    if (m.estado == Impl::Estado::Navegando) return;
    try {
        gravarPendente(m);
    } catch (const std::bad_alloc&) {
        throw ErroTabela("Out of memory");
    }
}

void Tabela::cancelar() {
    Impl& m = Acesso::m(d_);
    m.estado = Impl::Estado::Navegando;
}

// ---------------------------------------------------------------- filter

void Tabela::definirFiltro(std::string_view expressao) {
    Impl& m = Acesso::m(d_);
    exigirAtiva(m);
    if (m.estado != Impl::Estado::Navegando) gravarPendente(m);
    auto f = interno::Filtro::compilar(expressao, m.d.campos,
                                       [this](std::string_view n) { return indiceCampo(n); });
    m.filtro = std::move(f);
    m.textoFiltro.assign(expressao);
    if (m.filtrado) reconstruirVisao(m);
}

void Tabela::filtrar(bool ligado) {
    Impl& m = Acesso::m(d_);
    navegar(m);
    m.filtrado = ligado;
    reconstruirVisao(m);
}

bool Tabela::filtrado() const {
    return d_ && d_->filtrado;
}

// ---------------------------------------------------------------- locate

bool Tabela::localizar(std::string_view colunas, const std::vector<std::string>& valores, bool semCaixa) {
    Impl& m = Acesso::m(d_);
    navegar(m);
    std::vector<int> cols;
    for (const std::string& nome : dividir(colunas, ';')) {
        const std::string_view n = aparar(nome);
        if (n.empty()) continue;
        cols.push_back(indiceCampoObrigatorio(n));
    }
    if (cols.empty()) throw ErroTabela("Localizar sem campos");
    if (cols.size() != valores.size())
        throw ErroTabela("Localizar: " + std::to_string(cols.size()) + " campo(s) e " +
                         std::to_string(valores.size()) + " valor(es)");
    const interno::Busca busca(m.d, cols, valores, semCaixa);
    const size_t n = m.tamanhoVisao();
    for (size_t i = 0; i < n; ++i) {
        if (busca.confere(m.linhaNaVisao(i))) {
            m.pos = i;
            m.fimTabela = false;
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- indexes

void Tabela::adicionarIndice(std::string nome, std::string colunas, bool descendente) {
    Impl& m = Acesso::m(d_);
    exigirAtiva(m);
    interno::Indice ix;
    ix.nome = std::move(nome);
    ix.descendente = descendente;
    for (const std::string& c : dividir(colunas, ';')) {
        const std::string_view n = aparar(c);
        if (!n.empty()) ix.colunas.push_back(indiceCampoObrigatorio(n));
    }
    if (ix.colunas.empty()) throw ErroTabela("Índice '" + ix.nome + "' sem campos");
    for (size_t i = 0; i < m.indices.size(); ++i) {
        if (iguaisSemCaixa(m.indices[i].nome, ix.nome)) {
            m.indices[i] = std::move(ix);
            if (m.indiceSelecionado == static_cast<int>(i)) reconstruirVisao(m, linhaCorrente(m));
            return;
        }
    }
    m.indices.push_back(std::move(ix));
}

void Tabela::selecionarIndice(std::string_view nome) {
    Impl& m = Acesso::m(d_);
    navegar(m);
    const long long atual = linhaCorrente(m);
    if (aparar(nome).empty()) {
        m.indiceSelecionado = -1;
        m.nomeIndice.clear();
        reconstruirVisao(m, atual);
        return;
    }
    for (size_t i = 0; i < m.indices.size(); ++i) {
        if (iguaisSemCaixa(m.indices[i].nome, nome)) {
            m.indiceSelecionado = static_cast<int>(i);
            m.nomeIndice = m.indices[i].nome;
            reconstruirVisao(m, atual);
            return;
        }
    }
    throw ErroTabela("Index '" + std::string(nome) + "' not found");
}

const std::string& Tabela::indiceAtual() const {
    return (d_ ? *d_ : implVazia()).nomeIndice;
}

}  // namespace nevra
