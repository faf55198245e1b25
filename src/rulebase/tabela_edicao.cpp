// Editing, filters, locate and indexes of the in-memory table.
#include <algorithm>
#include <cmath>
#include <new>

#include "base/erro.h"
#include "base/texto.h"
#include "rulebase/tabela.h"
#include "rulebase/tabela_impl.h"
#include "rulebase/tabela_valores.h"

namespace nevra {

using namespace interno;

namespace interno {

// Writes the pending row into storage and places it in the view. Called by gravar and by every
// cursor move or filter change that finds a row pending.
void gravarPendente(Tabela::Impl& m) {
    using Estado = Tabela::Impl::Estado;
    const size_t ncol = m.d.campos.size();
    size_t total = 0;
    for (size_t c = 0; c < ncol; ++c) total += m.pendenteNulo[c] ? 0 : m.pendente[c].size();
    // Column ends are offsets from the row start and are kept within kMascaraFim so the null bit
    // stays free. A larger row is refused while still pending, since estado has not changed yet.
    if (total > kMascaraFim) throw ErroTabela("Registro grande demais");
    const bool inserindo = m.estado == Estado::Inserindo;
    // the row is written whole at the end of the arena; an edited row's old text stays unused,
    // unless it is the last text of the arena (the row appended or edited last)
    if (!inserindo && ncol > 0) {
        // The old row ends at its start plus its last column's end: a row starting at 1000 with a
        // last end of 37, in an arena of 1037 bytes, is cut back to 1000 and rewritten from there.
        // The ncol > 0 check keeps the index ncol - 1 valid.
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
    // An appended row takes the next storage index; an edited one keeps its own, and only its
    // start moves.
    const size_t linha = inserindo ? m.d.quantidadeLinhas() : m.linhaEditada;
    if (inserindo) {
        m.d.inicioLinha.anexar(base);
        m.d.fins.redimensionar(m.d.fins.size() + ncol);
    } else {
        m.d.inicioLinha[linha] = base;
    }
    // Ends are cumulative within the row, and a null column stores the running end with kNulo,
    // taking no bytes: "AB", null, "C" give 2, 2|kNulo, 3.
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
        // In the identity view, the storage index and the view position are the same.
        m.pos = linha;
        m.fimTabela = false;
        return;
    }
    const uint32_t l32 = static_cast<uint32_t>(linha);
    // An edited row leaves the view first, as its filter result or sort key may have changed.
    if (!inserindo) {
        const auto it = std::find(m.visao.begin(), m.visao.end(), l32);
        if (it != m.visao.end()) m.visao.erase(it);
    }
    // A row that fails the filter is stored but not shown; the cursor is clamped to the last
    // remaining row.
    if (m.filtroAtivo() && !m.passaFiltro(linha)) {
        m.pos = std::min(m.pos, m.visao.empty() ? 0 : m.visao.size() - 1);
        m.fimTabela = m.visao.empty();
        return;
    }
    auto onde = m.visao.end();
    // With an index, the row goes where posicaoInsercao keeps the order; without one, it goes at
    // the end.
    if (m.indiceSelecionado >= 0)
        onde = interno::posicaoInsercao(m.d, m.indices[static_cast<size_t>(m.indiceSelecionado)], m.visao,
                                        linha);
    onde = m.visao.insert(onde, l32);
    // The cursor lands on the posted row.
    m.pos = static_cast<size_t>(onde - m.visao.begin());
    m.fimTabela = false;
}

}  // namespace interno

// ---------------------------------------------------------------- editing

void Tabela::anexar() {
    Impl& m = impl(d_);
    // A row already pending is posted before the new one starts.
    navegar(m);
    const size_t ncol = m.d.campos.size();
    m.pendente.resize(ncol);
    for (std::string& s : m.pendente) s.clear();
    // Every column starts null, and only the columns set afterwards are stored with a value. The
    // strings are cleared but keep their capacity.
    m.pendenteNulo.assign(ncol, 1);
    m.estado = Impl::Estado::Inserindo;
}

void Tabela::editar() {
    Impl& m = impl(d_);
    navegar(m);
    // Throws when the view is empty. The stored text and null marks of the current row become the
    // pending values.
    const size_t l = linhaAtualObrigatoria(m);
    const size_t ncol = m.d.campos.size();
    m.pendente.resize(ncol);
    m.pendenteNulo.assign(ncol, 0);
    for (size_t c = 0; c < ncol; ++c) {
        const int ci = static_cast<int>(c);
        m.pendenteNulo[c] = m.d.nulo(l, ci);
        m.pendente[c].assign(m.d.valor(l, ci));
    }
    // Kept as a storage index, not a view position, so gravarPendente finds the row whatever the
    // view does meanwhile.
    m.linhaEditada = l;
    m.estado = Impl::Estado::Editando;
}

namespace {
// The common gate of every setter: the table is open, the column is in range, and an append or
// edit is under way. The slot is marked non-null before the caller writes it.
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
    Impl& m = impl(d_);
    std::string& s = slotPendente(m, coluna);
    const Campo& c = m.d.campos[static_cast<size_t>(coluna)];
    // Text columns store the value as given, cut only in defined tables.
    if (interno::colunaTextual(c.tipo)) {
        // A text of at most `tamanho` bytes has at most `tamanho` characters: only longer ones are counted.
        if (m.definida && (c.tipo == TipoCampo::Texto || c.tipo == TipoCampo::TextoLargo) && c.tamanho > 0 &&
            valor.size() > static_cast<size_t>(c.tamanho))
            valor = primeirosCaracteres(valor, static_cast<size_t>(c.tamanho));
        s.assign(valor);
        return;
    }
    // A blank value in a non-text column stores a null: "  " written into an integer column gives
    // null.
    if (aparar(valor).empty()) {
        definirNulo(coluna);
        return;
    }
    std::string canonico;
    if (!interno::canonicoDoTexto(c, valor, canonico)) {
        // slotPendente already marked the slot non-null, so it is marked null again before the
        // error, chosen by column type, is thrown.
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
    Impl& m = impl(d_);
    exigirColuna(m, coluna);
    const Campo& c = m.d.campos[static_cast<size_t>(coluna)];
    // Every column except date columns takes an integer; date columns throw the date error.
    if (interno::colunaTextual(c.tipo) || !interno::colunaData(c.tipo)) {
        if (interno::colunaInteira(c.tipo)) {
            const auto l = interno::limitesInteiro(c);
            // Integer columns check their own range from limitesInteiro before anything is
            // written.
            if (valor < l.minimo || valor > l.maximo) lancarInteiroInvalido(std::to_string(valor));
        }
        if (c.tipo == TipoCampo::Booleano) {
            // Booleans take any non-zero value as TRUE.
            definirCanonico(m, coluna, valor != 0 ? "TRUE" : "FALSE");
            return;
        }
        // Other columns get the decimal text through definirTexto, which converts it for the
        // column as typed text would be.
        definirTexto(coluna, interno::canonicoInteiro(valor));
        return;
    }
    lancarDataInvalida(std::to_string(valor));
}

void Tabela::definirFloat(int coluna, double valor) {
    Impl& m = impl(d_);
    exigirColuna(m, coluna);
    const Campo& c = m.d.campos[static_cast<size_t>(coluna)];
    if (interno::colunaTextual(c.tipo)) {
        definirTexto(coluna, formatarDouble(valor));
    } else if (interno::colunaInteira(c.tipo)) {
        // Rounded with nearbyint, by default to nearest with ties to even: 2.5 gives 2 and 3.5
        // gives 4. definirInteiro then checks the range.
        definirInteiro(coluna, static_cast<int64_t>(std::nearbyint(valor)));
    } else if (c.tipo == TipoCampo::Flutuante) {
        definirCanonico(m, coluna, interno::canonicoFloat(valor));
    } else if (c.tipo == TipoCampo::Moeda || c.tipo == TipoCampo::Decimal) {
        // Scaled to four decimals, rounding halves away from zero: 1.23456 gives 12346, that is
        // 1.2346.
        definirMoeda(coluna, Moeda{std::llround(valor * 10000.0)});
    } else {
        // The remaining types get the canonical float text through definirTexto, which converts or
        // rejects it for the column.
        definirTexto(coluna, interno::canonicoFloat(valor));
    }
}

void Tabela::definirMoeda(int coluna, Moeda valor) {
    Impl& m = impl(d_);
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
    Impl& m = impl(d_);
    exigirColuna(m, coluna);
    const Campo& c = m.d.campos[static_cast<size_t>(coluna)];
    if (interno::colunaData(c.tipo)) {
        // The day is checked with dataValida before anything is written; Data columns drop the
        // time of day.
        if (!dataValida(valor.ano, valor.mes, valor.dia)) lancarDataInvalida(formatarData(valor));
        definirCanonico(
            m, coluna, interno::canonicoDataHora(c.tipo, c.tipo == TipoCampo::Data ? valor.soData() : valor));
    } else if (interno::colunaTextual(c.tipo)) {
        // Text columns get the date alone when hour, minute and second are all zero.
        const bool comHora = valor.hora || valor.minuto || valor.segundo;
        definirTexto(coluna, comHora ? formatarDataHora(valor) : formatarData(valor));
    } else {
        throw ErroConversao("Campo '" + c.nome + "' não aceita data");
    }
}

void Tabela::definirBooleano(int coluna, bool valor) {
    Impl& m = impl(d_);
    exigirColuna(m, coluna);
    const Campo& c = m.d.campos[static_cast<size_t>(coluna)];
    // Booleans store TRUE/FALSE and text columns "True"/"False". All other columns get 1 or 0
    // through definirInteiro, where date columns throw.
    if (c.tipo == TipoCampo::Booleano)
        definirCanonico(m, coluna, valor ? "TRUE" : "FALSE");
    else if (interno::colunaTextual(c.tipo))
        definirTexto(coluna, valor ? "True" : "False");
    else
        definirInteiro(coluna, valor ? 1 : 0);
}

void Tabela::definirNulo(int coluna) {
    Impl& m = impl(d_);
    // slotPendente enforces the edit state; the text is emptied and the slot marked null.
    slotPendente(m, coluna).clear();
    m.pendenteNulo[static_cast<size_t>(coluna)] = 1;
}

void Tabela::gravar() {
    Impl& m = impl(d_);
    exigirAtiva(m);
    if (m.estado == Impl::Estado::Navegando) return;
    try {
        // A failure other than memory, such as a row too large, leaves the row pending, as estado
        // changes only once the row is written. Running out of memory leaves the table whole,
        // because gravarPendente allocates before it changes anything.
        gravarPendente(m);
    } catch (const std::bad_alloc&) {
        throw ErroTabela("Out of memory");
    }
}

void Tabela::cancelar() {
    Impl& m = impl(d_);
    // Only the state changes: the pending values stay until the next anexar or editar, and the
    // cursor does not move.
    m.estado = Impl::Estado::Navegando;
}

// ---------------------------------------------------------------- filter

void Tabela::definirFiltro(std::string_view expressao) {
    Impl& m = impl(d_);
    exigirAtiva(m);
    if (m.estado != Impl::Estado::Navegando) gravarPendente(m);
    // Compiled before anything is assigned, so a malformed expression throws and the previous
    // filter stays. Column names are resolved through indiceCampo, without case.
    auto f = interno::Filtro::compilar(expressao, m.d.campos,
                                       [this](std::string_view n) { return indiceCampo(n); });
    m.filtro = std::move(f);
    m.textoFiltro.assign(expressao);
    // A new expression changes the view only while filtering is on.
    if (m.filtrado) reconstruirVisao(m);
}

void Tabela::definirFiltroRegistro(std::function<bool(const LinhaTabela&)> teste) {
    Impl& m = impl(d_);
    exigirAtiva(m);
    if (m.estado != Impl::Estado::Navegando) gravarPendente(m);
    if (teste)
        m.filtroRegistro = [this, teste = std::move(teste)](size_t linha) {
            return teste(linhaGravada(static_cast<int>(linha)));
        };
    else
        m.filtroRegistro = nullptr;
    if (m.filtrado) reconstruirVisao(m);
}

void Tabela::filtrar(bool ligado) {
    Impl& m = impl(d_);
    navegar(m);
    m.filtrado = ligado;
    reconstruirVisao(m);
}

bool Tabela::filtrado() const {
    return d_ && d_->filtrado;
}

// ---------------------------------------------------------------- locate

bool Tabela::localizar(std::string_view colunas, const std::vector<std::string>& valores, bool semCaixa) {
    Impl& m = impl(d_);
    navegar(m);
    std::vector<int> cols;
    // Names are split on ";", blanks are skipped, and each name must exist.
    for (const std::string& nome : dividir(colunas, ';')) {
        const std::string_view n = aparar(nome);
        if (n.empty()) continue;
        cols.push_back(indiceCampoObrigatorio(n));
    }
    if (cols.empty()) throw ErroTabela("Localizar sem campos");
    // Columns and values must pair up: "A;B" with one value throws "Localizar: 2 campo(s) e 1
    // valor(es)".
    if (cols.size() != valores.size())
        throw ErroTabela("Localizar: " + std::to_string(cols.size()) + " campo(s) e " +
                         std::to_string(valores.size()) + " valor(es)");
    const interno::Busca busca(m.d, cols, valores, semCaixa);
    const size_t n = m.tamanhoVisao();
    // A linear scan in view order, so the match found is the first under the current filter and
    // index.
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

void Tabela::adicionarIndice(std::string nome, std::string colunas, bool descendente,
                             std::string_view colunasDescendentes) {
    Impl& m = impl(d_);
    exigirAtiva(m);
    interno::Indice ix;
    ix.nome = std::move(nome);
    ix.descendente = descendente;
    std::vector<int> descendentes;
    // Descending columns are resolved first so each indexed column can be flagged: colunas "A;B"
    // with colunasDescendentes "B" give the flags false, true.
    for (const std::string& c : dividir(colunasDescendentes, ';')) {
        const std::string_view n = aparar(c);
        if (!n.empty()) descendentes.push_back(indiceCampoObrigatorio(n));
    }
    for (const std::string& c : dividir(colunas, ';')) {
        const std::string_view n = aparar(c);
        if (n.empty()) continue;
        ix.colunas.push_back(indiceCampoObrigatorio(n));
        ix.colunaDescendente.push_back(
            std::find(descendentes.begin(), descendentes.end(), ix.colunas.back()) != descendentes.end());
    }
    if (ix.colunas.empty()) throw ErroTabela("Índice '" + ix.nome + "' sem campos");
    // An index whose name is already present, compared without case, is replaced in place. If it
    // was the selected index, the view is re-sorted keeping the current row. A new index changes
    // nothing until it is selected.
    for (size_t i = 0; i < m.indices.size(); ++i) {
        if (iguaisSemCaixa(m.indices[i].nome, ix.nome)) {
            m.indices[i] = std::move(ix);
            if (m.indiceSelecionado == static_cast<int>(i)) reconstruirVisao(m, interno::linhaCorrente(m));
            return;
        }
    }
    m.indices.push_back(std::move(ix));
}

void Tabela::selecionarIndice(std::string_view nome) {
    Impl& m = impl(d_);
    navegar(m);
    // The current storage row is taken before the rebuild, so the cursor stays on the same row in
    // the new order.
    const long long atual = interno::linhaCorrente(m);
    // A blank name returns the view to stored order.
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
    // An unknown name throws, with the selection unchanged.
    throw ErroTabela("Index '" + std::string(nome) + "' not found");
}

const std::string& Tabela::indiceAtual() const {
    return (d_ ? *d_ : implVazia()).nomeIndice;
}
}  // namespace nevra
