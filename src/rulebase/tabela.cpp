/*
 * Implements the core of Tabela: creating or opening its storage, closing it, moving the cursor
 * over the view, finding columns by name and reading the current row. All state sits in
 * Tabela::Impl behind d_. impl() recreates it when a move left d_ null, and const members read a
 * shared empty Impl instead. Every create or open ends with prepararNomes, which builds the name
 * hash table, and reconstruirVisao, which decides whether the view is the stored order itself or a
 * vector of storage indexes, filtered and sorted. Cursor moves first go through navegar, which
 * posts any pending append or edit.
 */
#include "rulebase/tabela.h"

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "base/erro.h"
#include "base/texto.h"
#include "rulebase/leitor_datapacket.h"
#include "rulebase/tabela_impl.h"
#include "rulebase/tabela_valores.h"

namespace nevra {

using namespace interno;

namespace interno {

// Read by const members when a move left d_ null, so they answer as for a closed table with no
// columns and an empty path.
const Tabela::Impl& implVazia() {
    static const Tabela::Impl vazia;
    return vazia;
}

// Returns freed heap to the system with malloc_trim only when more than 16 MiB were held, so
// closing small tables does not pay for a trim.
void liberarMemoria(size_t bytes) {
    if (bytes > (size_t{16} << 20)) malloc_trim(0);
}

Tabela::Impl& impl(std::unique_ptr<Tabela::Impl>& p) {
    if (!p) p = std::make_unique<Tabela::Impl>();
    return *p;
}

}  // namespace interno

Tabela::Tabela() : d_(std::make_unique<Impl>()) {}
Tabela::~Tabela() = default;
// The source keeps a null d_; impl() gives it a fresh Impl on its next non-const call, and const
// calls read the empty Impl.
Tabela::Tabela(Tabela&& o) noexcept : d_(std::move(o.d_)) {}
Tabela& Tabela::operator=(Tabela&& o) noexcept {
    // Swapping hands the target's old contents to the source, where they live until it is closed
    // or destroyed.
    std::swap(d_, o.d_);
    return *this;
}

// ---------------------------------------------------------------- private helpers

namespace {

// FNV-1a over the bytes with ASCII letters upper-cased.
inline uint32_t hashNome(std::string_view nome) {
    // Only ASCII letters are upper-cased, so names differing in ASCII case hash alike; other bytes
    // hash as they are, which is why indiceCampo has a slower fallback.
    uint32_t h = 2166136261u;
    for (char ch : nome) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 32);
        h = (h ^ c) * 16777619u;
    }
    return h;
}

void prepararNomes(Tabela::Impl& m) {
    // Cached lookups are forgotten because they hold column indexes of the previous layout.
    m.nomesAchados.esquecer();
    m.nomesMaiusculos.clear();
    m.nomesMaiusculos.reserve(m.d.campos.size());
    for (const Campo& c : m.d.campos) m.nomesMaiusculos.push_back(maiusculas(c.nome));
    // The slot count is the smallest power of two, at least 8, that is not below twice the column
    // count: 40 columns give 128 slots. The table is thus at most half full, so every probe ends
    // at an empty slot.
    size_t tamanho = 8;
    while (tamanho < m.d.campos.size() * 2) tamanho *= 2;
    m.tabelaNomes.assign(tamanho, -1);
    for (size_t i = 0; i < m.d.campos.size(); ++i) {
        // The mask works as a modulo because the size is a power of two; a collision probes
        // linearly to the next free slot, marked -1.
        size_t k = hashNome(m.d.campos[i].nome) & (tamanho - 1);
        while (m.tabelaNomes[k] >= 0) k = (k + 1) & (tamanho - 1);
        m.tabelaNomes[k] = static_cast<int>(i);
    }
}

}  // namespace

namespace interno {

void reconstruirVisao(Tabela::Impl& m, long long linhaAtual) {
    const size_t n = m.d.quantidadeLinhas();
    // Without a filter or an index, the view is the stored order itself: the vector is dropped,
    // and the cursor keeps linhaAtual when it is a valid storage index, otherwise it goes to 0.
    if (!m.filtroAtivo() && m.indiceSelecionado < 0) {
        m.identidade = true;
        // Swapping with an empty vector frees the capacity, which clear would keep.
        std::vector<uint32_t>().swap(m.visao);
        m.pos =
            (linhaAtual >= 0 && static_cast<size_t>(linhaAtual) < n) ? static_cast<size_t>(linhaAtual) : 0;
        m.fimTabela = n == 0;
        return;
    }
    m.identidade = false;
    m.visao.clear();
    m.visao.reserve(n);
    // Otherwise the view lists the storage indexes that pass the filter, then sorts them by the
    // selected index.
    for (size_t i = 0; i < n; ++i)
        if (!m.filtroAtivo() || m.passaFiltro(i)) m.visao.push_back(static_cast<uint32_t>(i));
    if (m.indiceSelecionado >= 0)
        interno::ordenar(m.d, m.indices[static_cast<size_t>(m.indiceSelecionado)], m.visao);
    m.pos = 0;
    // The cursor follows row linhaAtual to its new position; when that row is negative or filtered
    // out, the cursor starts at the first row.
    if (linhaAtual >= 0) {
        const auto it = std::find(m.visao.begin(), m.visao.end(), static_cast<uint32_t>(linhaAtual));
        if (it != m.visao.end()) m.pos = static_cast<size_t>(it - m.visao.begin());
    }
    m.fimTabela = m.visao.empty();
}

long long linhaCorrente(const Tabela::Impl& m) {
    if (!m.ativa || m.tamanhoVisao() == 0) return -1;
    // pos is clamped to the last row of the view before it is mapped to a storage index; -1 means
    // there is no current row.
    return static_cast<long long>(m.linhaNaVisao(std::min(m.pos, m.tamanhoVisao() - 1)));
}

void exigirAtiva(const Tabela::Impl& m) {
    if (!m.ativa) throw ErroTabela("Tabela não está aberta");
}

void navegar(Tabela::Impl& m) {
    exigirAtiva(m);
    // A pending append or edit is posted before the cursor moves; if posting throws, the move does
    // not happen.
    if (m.estado != Tabela::Impl::Estado::Navegando) gravarPendente(m);
}

size_t linhaAtualObrigatoria(const Tabela::Impl& m) {
    exigirAtiva(m);
    if (m.tamanhoVisao() == 0) throw ErroTabela("Nenhum registro corrente");
    return m.linhaNaVisao(std::min(m.pos, m.tamanhoVisao() - 1));
}

void exigirColuna(const Tabela::Impl& m, int coluna) {
    if (coluna < 0 || static_cast<size_t>(coluna) >= m.d.campos.size())
        throw ErroTabela("Campo de índice " + std::to_string(coluna) + " inexistente");
}

}  // namespace interno

// ---------------------------------------------------------------- define, open, close

void Tabela::criar(const std::vector<DefinicaoCampo>& campos) {
    fechar();
    Impl& m = impl(d_);
    for (const DefinicaoCampo& dc : campos) {
        if (dc.nome.empty()) throw ErroTabela("Campo sem nome");
        // Names are compared without case, so "Nome" and "NOME" clash; the columns added so far
        // are released before the throw.
        for (const Campo& o : m.d.campos)
            if (iguaisSemCaixa(o.nome, dc.nome)) {
                m.d.liberar();
                throw ErroTabela("Campo '" + dc.nome + "' declarado mais de uma vez");
            }
        Campo c;
        c.nome = dc.nome;
        c.tipo = dc.tipo;
        // Text columns declared with a width of 0 or less get width 20, the width definirTexto
        // later cuts to.
        c.tamanho = (c.tipo == TipoCampo::Texto || c.tipo == TipoCampo::TextoLargo) && dc.tamanho <= 0
                        ? 20
                        : dc.tamanho;
        m.d.campos.push_back(std::move(c));
    }
    prepararNomes(m);
    // definida marks a defined table, the only kind whose text values definirTexto cuts to the
    // column width.
    m.definida = true;
    m.ativa = true;
    reconstruirVisao(m);
}

namespace {
// Shared by both opens: `ler` fills the storage, and only after it succeeds are the path, the name
// table and the view set.
template <class Ler>
void abrirCom(std::unique_ptr<Tabela::Impl>& d, Tabela& t, Ler ler, std::filesystem::path arquivo) {
    t.fechar();
    Tabela::Impl& m = impl(d);
    try {
        ler(m.d);
    } catch (const std::bad_alloc&) {
        // Both failure paths release the partial storage. The 1 GiB passed to liberarMemoria is
        // above its threshold, so the heap is always trimmed. Running out of memory becomes
        // ErroTabela("Out of memory"); other errors, AberturaInterrompida included, leave
        // unchanged.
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
    // Opened tables keep their text values whole, as definida is false.
    m.definida = false;
    m.ativa = true;
    reconstruirVisao(m);
}
}  // namespace

void Tabela::abrir(const std::filesystem::path& arquivo, const ContinuarAbertura& continuar) {
    abrirCom(
        d_, *this, [&](Dados& dd) { interno::lerArquivoDatapacket(arquivo, dd, continuar); }, arquivo);
}

void Tabela::abrirDeTexto(std::string_view xml) {
    // No file is involved, so arquivo() stays empty.
    abrirCom(d_, *this, [&](Dados& dd) { interno::lerDatapacket(xml, dd); }, {});
}

void Tabela::fechar() {
    Impl& m = impl(d_);
    // The bytes held are estimated before the release, from the capacities times the element
    // widths this sum assumes (4-byte ends, 8-byte row starts, 4-byte view entries), to decide on
    // trimming.
    const size_t bytes = m.d.arena.capacidade() + m.d.fins.capacidade() * 4 +
                         m.d.inicioLinha.capacidade() * 8 + m.visao.capacity() * 4;
    m.d.liberar();
    m.ativa = false;
    m.definida = false;
    m.arquivo.clear();
    m.nomesMaiusculos.clear();
    m.tabelaNomes.clear();
    m.nomesAchados.esquecer();
    m.identidade = true;
    std::vector<uint32_t>().swap(m.visao);
    m.pos = 0;
    m.fimTabela = true;
    // Any pending append or edit is discarded, not posted; the filter, the record test and the
    // indexes go with the data.
    m.estado = Impl::Estado::Navegando;
    m.pendente.clear();
    m.pendenteNulo.clear();
    m.textoFiltro.clear();
    m.filtro.reset();
    m.filtroRegistro = nullptr;
    m.filtrado = false;
    m.indices.clear();
    m.indiceSelecionado = -1;
    m.nomeIndice.clear();
    liberarMemoria(bytes);
}

bool Tabela::ativa() const {
    return d_ && d_->ativa;
}
bool Tabela::latin1PareceUtf8() const {
    return d_ && d_->ativa && d_->d.latin1PareceUtf8;
}
const std::filesystem::path& Tabela::arquivo() const {
    return (d_ ? *d_ : implVazia()).arquivo;
}

// ---------------------------------------------------------------- cursor

void Tabela::primeiro() {
    Impl& m = impl(d_);
    navegar(m);
    m.pos = 0;
    // An empty view leaves fim() true at once, so a primeiro/fim/proximo loop visits no rows.
    m.fimTabela = m.tamanhoVisao() == 0;
}

void Tabela::proximo() {
    Impl& m = impl(d_);
    navegar(m);
    const size_t n = m.tamanhoVisao();
    // Past the last row only fimTabela is set: in a 3-row view at pos 2, proximo leaves pos at 2
    // and numeroRegistro still gives 3.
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
    // While appending, the pending row counts as one past the view: a view of 5 rows gives 6.
    if (m.estado == Impl::Estado::Inserindo) return static_cast<int>(m.tamanhoVisao()) + 1;
    if (m.tamanhoVisao() == 0) return 0;
    return static_cast<int>(std::min(m.pos, m.tamanhoVisao() - 1) + 1);
}

int Tabela::quantidadeRegistros() const {
    const Impl& m = d_ ? *d_ : implVazia();
    return m.ativa ? static_cast<int>(m.tamanhoVisao()) : 0;
}

void Tabela::irPara(int numero) {
    Impl& m = impl(d_);
    navegar(m);
    const size_t n = m.tamanhoVisao();
    if (n == 0) return;
    // Positions below 1 go to the first row and those past the end go to the last: irPara(10) on 4
    // rows sets pos 3. An empty view is left as it is, without throwing.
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
    // A closed table has an empty name table, so every name misses.
    if (m.tabelaNomes.empty()) return -1;
    // The cached answer is used only when guarda accepts the name and mesmoTexto finds it equal to
    // that column's current name.
    auto& achado = m.nomesAchados.lugar(nome);
    if (achado.guarda(nome) &&
        m.nomesAchados.mesmoTexto(m.d.campos[static_cast<size_t>(achado.resposta)].nome, nome))
        return achado.resposta;
    const size_t mascara = m.tabelaNomes.size() - 1;
    // Probing stops at the first empty slot; a hit is stored in the cache slot for later calls.
    for (size_t k = hashNome(nome) & mascara;; k = (k + 1) & mascara) {
        const int i = m.tabelaNomes[k];
        if (i < 0) break;
        if (iguaisAsciiSemCaixa(m.d.campos[static_cast<size_t>(i)].nome, nome)) {
            achado = {nome.data(), nome.size(), i};
            return i;
        }
    }
    // names with letters beyond ASCII: compared fully upper-cased
    bool ascii = true;
    for (char ch : nome) ascii = ascii && static_cast<unsigned char>(ch) < 0x80;
    // Names made only of ASCII bytes get no second try; only names with bytes from 0x80 up are
    // compared again against the fully upper-cased column names.
    if (ascii) return -1;
    const std::string maiusculo = maiusculas(nome);
    for (size_t i = 0; i < m.nomesMaiusculos.size(); ++i)
        if (m.nomesMaiusculos[i] == maiusculo) return static_cast<int>(i);
    return -1;
}

const Campo* Tabela::encontrarCampo(std::string_view nome) const {
    const int i = indiceCampo(nome);
    // d_ is dereferenced only for a found index, which needs a non-empty name table and so a live
    // Impl.
    return i < 0 ? nullptr : &d_->d.campos[static_cast<size_t>(i)];
}

int Tabela::indiceCampoObrigatorio(std::string_view nome) const {
    const int i = indiceCampo(nome);
    if (i < 0) throw ErroTabela("Field '" + std::string(nome) + "' not found");
    return i;
}

void Tabela::definirRotulo(int indice, std::string rotulo) {
    Impl& m = impl(d_);
    exigirColuna(m, indice);
    m.d.campos[static_cast<size_t>(indice)].rotulo = std::move(rotulo);
}

// ---------------------------------------------------------------- reading

// The current row read as any row is (tabela_linha.cpp).
bool Tabela::nulo(int coluna) const {
    return linhaCorrente().nulo(coluna);
}
std::string_view Tabela::valorBruto(int coluna) const {
    return linhaCorrente().valorBruto(coluna);
}
std::string Tabela::comoTexto(int coluna) const {
    return linhaCorrente().comoTexto(coluna);
}
int64_t Tabela::comoInteiro(int coluna) const {
    return linhaCorrente().comoInteiro(coluna);
}
double Tabela::comoFloat(int coluna) const {
    return linhaCorrente().comoFloat(coluna);
}
Moeda Tabela::comoMoeda(int coluna) const {
    return linhaCorrente().comoMoeda(coluna);
}
DataHora Tabela::comoDataHora(int coluna) const {
    return linhaCorrente().comoDataHora(coluna);
}
bool Tabela::comoBooleano(int coluna) const {
    return linhaCorrente().comoBooleano(coluna);
}

}  // namespace nevra
