// Reading rows without moving the cursor, and several values of the current row at once: the row is
// found and checked once, then each value is two end offsets into the arena (the layout of
// tabela_interno.h).
#include "rulebase/tabela.h"
#include "rulebase/tabela_impl.h"
#include "rulebase/tabela_valores.h"

namespace nevra {

namespace {

// The raw values of the columns of stored row `linha`, with the row's end offsets and start found once
// (as Dados::valor reads one value).
void valoresDaLinha(const Tabela::Impl& m, size_t linha, const std::vector<int>& colunas,
                    std::vector<std::string_view>& valores) {
    // The row's end offsets start at linha times the column count, for example index 6 for row 2
    // of a 3-column table; the arena start is also found once, so each value costs two offset
    // reads.
    const size_t quantidade = m.d.campos.size();
    const uint32_t* fins = m.d.fins.data() + linha * quantidade;
    const char* inicio = m.d.arena.data() + m.d.inicioLinha[linha];
    for (size_t i = 0; i < colunas.size(); ++i) {
        // The cast sends a negative column above any count, so one test catches both out-of-range
        // cases; exigirColuna still gets the original signed number.
        const size_t c = static_cast<size_t>(colunas[i]);  // a negative column is beyond any count here
        if (c >= quantidade) interno::exigirColuna(m, colunas[i]);
        const uint32_t fim = fins[c];
        // A null yields an empty view, the same as an empty text, so the values alone cannot tell
        // them apart.
        if (fim & interno::kNulo) {
            valores[i] = std::string_view();
            continue;
        }
        // The previous end is masked because a null column still carries its end offset. Example:
        // ends {3, kNulo|3, 8} make column 2 the bytes [3, 8), five long.
        const uint32_t ini = c == 0 ? 0 : (fins[c - 1] & interno::kMascaraFim);
        valores[i] = std::string_view(inicio + ini, (fim & interno::kMascaraFim) - ini);
    }
}

}  // namespace

void Tabela::valoresBrutos(const std::vector<int>& colunas, std::vector<std::string_view>& valores) const {
    // A moved-from table (no d_) reads the empty closed state instead.
    const Impl& m = d_ ? *d_ : interno::implVazia();
    // Resized before the early return so there is always one entry per requested column.
    valores.resize(colunas.size());
    if (colunas.empty()) return;
    // While inserting or editing, the values sit in the pending row, not the arena, so each one
    // goes through valorBruto.
    if (m.estado != Impl::Estado::Navegando) {
        // A pending row (appending or editing) holds its values apart.
        for (size_t i = 0; i < colunas.size(); ++i) valores[i] = valorBruto(colunas[i]);
        return;
    }
    valoresDaLinha(m, interno::linhaAtualObrigatoria(m), colunas, valores);
}

void Tabela::valoresBrutosGravados(int indice, const std::vector<int>& colunas,
                                   std::vector<std::string_view>& valores) const {
    const Impl& m = d_ ? *d_ : interno::implVazia();
    // indice is a storage index, unaffected by the filter or the selected index; the message shows
    // it one-based.
    interno::exigirAtiva(m);
    if (indice < 0 || static_cast<size_t>(indice) >= m.d.quantidadeLinhas())
        throw ErroTabela("Registro " + std::to_string(indice + 1) + " fora da tabela");
    valores.resize(colunas.size());
    if (!colunas.empty()) valoresDaLinha(m, static_cast<size_t>(indice), colunas, valores);
}

LinhaTabela Tabela::linhaCorrente() const {
    const Impl& m = d_ ? *d_ : interno::implVazia();
    // A pending row gets row -1 and the pending flag, so LinhaTabela::valor reads the pending
    // values.
    if (m.ativa && m.estado != Impl::Estado::Navegando) return LinhaTabela(this, &m, -1, true);
    return LinhaTabela(this, &m, interno::linhaCorrente(m), false);
}

LinhaTabela Tabela::linhaDaVisao(int posicao) const {
    const Impl& m = d_ ? *d_ : interno::implVazia();
    interno::exigirAtiva(m);
    if (posicao < 0 || static_cast<size_t>(posicao) >= m.tamanhoVisao())
        throw ErroTabela("Registro " + std::to_string(posicao + 1) + " fora da tabela");
    // posicao counts in view order and is turned into the storage index here.
    return LinhaTabela(this, &m, static_cast<long long>(m.linhaNaVisao(static_cast<size_t>(posicao))), false);
}

int Tabela::quantidadeLinhasGravadas() const {
    const Impl& m = d_ ? *d_ : interno::implVazia();
    // A closed table reports zero rows instead of throwing.
    return m.ativa ? static_cast<int>(m.d.quantidadeLinhas()) : 0;
}

LinhaTabela Tabela::linhaGravada(int indice) const {
    const Impl& m = d_ ? *d_ : interno::implVazia();
    interno::exigirAtiva(m);
    if (indice < 0 || static_cast<size_t>(indice) >= m.d.quantidadeLinhas())
        throw ErroTabela("Registro " + std::to_string(indice + 1) + " fora da tabela");
    return LinhaTabela(this, &m, indice, false);
}

const Tabela& LinhaTabela::tabela() const {
    if (!tabela_) throw ErroTabela("Nenhum registro corrente");
    return *tabela_;
}

int LinhaTabela::indiceCampo(std::string_view nome) const {
    return tabela_ ? tabela_->indiceCampo(nome) : -1;
}

// The checks and their order are those of reading the table on its current row.
bool LinhaTabela::valor(int coluna, std::string_view& v) const {
    if (!m_) throw ErroTabela("Nenhum registro corrente");
    const size_t c = static_cast<size_t>(coluna);
    // The column is checked first, before the pending, open and current-row checks, in the table's
    // own order.
    if (coluna < 0 || c >= m_->d.campos.size()) interno::exigirColuna(*m_, coluna);
    if (pendente_) {
        if (m_->pendenteNulo[c]) return false;
        v = m_->pendente[c];
        return true;
    }
    // exigirAtiva is only reached when the table is closed.
    if (!m_->ativa) interno::exigirAtiva(*m_);
    if (linha_ < 0) throw ErroTabela("Nenhum registro corrente");
    const size_t l = static_cast<size_t>(linha_);
    if (m_->d.nulo(l, coluna)) return false;
    v = m_->d.valor(l, coluna);
    return true;
}

bool LinhaTabela::nulo(int coluna) const {
    std::string_view v;
    return !valor(coluna, v);
}

std::string_view LinhaTabela::valorBruto(int coluna) const {
    std::string_view v;
    return valor(coluna, v) ? v : std::string_view();
}

std::string LinhaTabela::comoTexto(int coluna) const {
    std::string_view v;
    if (!valor(coluna, v)) return {};
    const Campo& c = m_->d.campos[static_cast<size_t>(coluna)];
    // Text and integer columns are returned as stored; other types go through textoExibicao.
    if (interno::colunaTextual(c.tipo) || interno::colunaInteira(c.tipo)) return std::string(v);
    return interno::textoExibicao(c, v);
}

std::optional<std::string_view> LinhaTabela::textoSemConversao(int coluna) const {
    std::string_view v;
    // valor runs first, so its checks can throw even for a column that then yields nullopt.
    const bool temValor = valor(coluna, v);
    const Campo& c = m_->d.campos[static_cast<size_t>(coluna)];
    if (!interno::colunaTextual(c.tipo) && !interno::colunaInteira(c.tipo)) return std::nullopt;
    // A null text or integer column gives an empty view, not nullopt.
    return temValor ? v : std::string_view();
}

int64_t LinhaTabela::comoInteiro(int coluna) const {
    std::string_view v;
    // A null value gives 0, like the float, money, date and boolean readers below.
    return valor(coluna, v) ? interno::inteiroDe(m_->d.campos[static_cast<size_t>(coluna)], v) : 0;
}

double LinhaTabela::comoFloat(int coluna) const {
    std::string_view v;
    return valor(coluna, v) ? interno::floatDe(m_->d.campos[static_cast<size_t>(coluna)], v) : 0;
}

Moeda LinhaTabela::comoMoeda(int coluna) const {
    std::string_view v;
    return valor(coluna, v) ? interno::moedaDe(m_->d.campos[static_cast<size_t>(coluna)], v) : Moeda{};
}

DataHora LinhaTabela::comoDataHora(int coluna) const {
    std::string_view v;
    return valor(coluna, v) ? interno::dataHoraDe(m_->d.campos[static_cast<size_t>(coluna)], v) : DataHora{};
}

bool LinhaTabela::comoBooleano(int coluna) const {
    std::string_view v;
    return valor(coluna, v) && interno::booleanoDe(m_->d.campos[static_cast<size_t>(coluna)], v);
}

std::string LinhaTabela::texto(std::string_view nome) const {
    // tabela() throws when the row has no table, before the name is looked up.
    return comoTexto(tabela().indiceCampoObrigatorio(nome));
}

bool LinhaTabela::nulo(std::string_view nome) const {
    return nulo(tabela().indiceCampoObrigatorio(nome));
}

}  // namespace nevra
