/*
 * Implements the error grid's model as a cached copy of four texts per row, plus a sequence number
 * that reveals when the list beneath has changed. atualizar compares the list's record count, and
 * the sequence of the row at the cache's last position, with the cache. If the list shrank or that
 * row no longer matches, the cache is reset. Any rows beyond the cache are then read with lerLinha
 * and appended in one insert. recarregar forces a full reset before the same pass, and the row
 * accessors read only the cache.
 */
#include "shell/modelo_erros.h"

#include <exception>

#include "rulebase/tabela.h"

namespace nevra::janela {

namespace {
// Index of LINHA in colunas(). That column is right-aligned in both cells and header.
constexpr int kColunaLinha = 3;
}

ModeloErros::ModeloErros(const Tabela& cdsErros, QObject* pai)
    : QAbstractTableModel(pai), cdsErros_(cdsErros) {}

const QVector<ModeloErros::Coluna>& ModeloErros::colunas() {
    // Function-local static, built once on first use and shared by every model. The order here
    // fixes each column's index in Linha::valores and in the accessors at the end.
    static const QVector<Coluna> c = {
        {"NOMEARQUIVOXML", 33, "ARQUIVO"},
        {"DESCRERRO", 32, "ERRO"},
        {"NOMECAMPO", 40, "CAMPO"},
        {"NUMLINHA", 62, "LINHA"},
    };
    return c;
}

int ModeloErros::rowCount(const QModelIndex& pai) const {
    // Flat table: only the invisible root has children.
    return pai.isValid() ? 0 : linhas_.size();
}
int ModeloErros::columnCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : colunas().size();
}

QVariant ModeloErros::data(const QModelIndex& i, int papel) const {
    // Out-of-range indexes give an empty QVariant instead of reading past the cache.
    if (!i.isValid() || i.row() >= linhas_.size() || i.column() >= colunas().size()) return {};
    const QString& v = linhas_[i.row()].valores[i.column()];
    switch (papel) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole:
            return v;
        case Qt::TextAlignmentRole:
            return i.column() == kColunaLinha ? QVariant(Qt::AlignRight | Qt::AlignTop)
                                              : QVariant(Qt::AlignLeft | Qt::AlignTop);
        default:
            return {};
    }
}

QVariant ModeloErros::headerData(int secao, Qt::Orientation o, int papel) const {
    if (o != Qt::Horizontal || secao < 0 || secao >= colunas().size()) return {};
    if (papel == Qt::DisplayRole) return QString::fromUtf8(colunas()[secao].titulo);
    if (papel == Qt::TextAlignmentRole)
        return secao == kColunaLinha ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                     : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags ModeloErros::flags(const QModelIndex& i) const {
    return i.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

ModeloErros::Linha ModeloErros::lerLinha(int posicao) const {
    const LinhaTabela linha = cdsErros_.linhaDaVisao(posicao);
    Linha l;
    for (int c = 0; c < colunas().size(); ++c) {
        // A field missing from the list (index -1) leaves that cell empty rather than failing.
        const int indice = cdsErros_.indiceCampo(colunas()[c].campo);
        l.valores[c] = indice < 0 ? QString() : QString::fromStdString(linha.comoTexto(indice));
    }
    const int seq = cdsErros_.indiceCampo("SEQUENCIA");
    // With no SEQUENCIA field, or with it null, the 1-based position is used instead (row 0 gets
    // 1). The last-row check in atualizar then matches whenever positions line up, so only a
    // shorter list forces a reset.
    l.sequencia = seq < 0 || linha.nulo(seq) ? posicao + 1 : linha.comoInteiro(seq);
    return l;
}

void ModeloErros::atualizar() {
    // A closed list empties the grid. The reset is skipped when the cache is already empty.
    if (!cdsErros_.ativa()) {
        if (!linhas_.isEmpty()) {
            beginResetModel();
            linhas_.clear();
            endResetModel();
        }
        return;
    }
    try {
        const int total = cdsErros_.quantidadeRegistros();
        // Reset when the list shrank, or when its row at the cache's last position now carries a
        // different sequence. For example, with a cache of 10 whose last sequencia is 10 and a
        // list now holding 12 records whose row 9 still has sequencia 10, there is no reset and
        // rows 10 and 11 are appended.
        bool reconstruir = total < linhas_.size();
        if (!reconstruir && !linhas_.isEmpty())
            reconstruir = lerLinha(linhas_.size() - 1).sequencia != linhas_.last().sequencia;
        if (reconstruir) {
            beginResetModel();
            linhas_.clear();
            endResetModel();
        }
        if (total > linhas_.size()) {
            // New rows are read before beginInsertRows, so an exception while reading leaves both
            // the cache and the view untouched.
            QVector<Linha> novas;
            novas.reserve(total - linhas_.size());
            for (int r = linhas_.size(); r < total; ++r) novas.append(lerLinha(r));
            beginInsertRows({}, linhas_.size(), total - 1);
            linhas_ += novas;
            endInsertRows();
        }
    } catch (const std::exception&) {
        // A list being rebuilt right now: the next refresh reads it again.
    }
}

void ModeloErros::recarregar() {
    beginResetModel();
    linhas_.clear();
    endResetModel();
    // The cache is empty here, so atualizar appends every row of an open list in one insert.
    atualizar();
}

QString ModeloErros::descricao(int linha) const {
    // Index 1 is DESCRERRO in colunas(); rows out of range give an empty string.
    return linha >= 0 && linha < linhas_.size() ? linhas_[linha].valores[1] : QString();
}
QString ModeloErros::arquivo(int linha) const {
    // Index 0 is NOMEARQUIVOXML.
    return linha >= 0 && linha < linhas_.size() ? linhas_[linha].valores[0] : QString();
}
QString ModeloErros::campo(int linha) const {
    // Index 2 is NOMECAMPO.
    return linha >= 0 && linha < linhas_.size() ? linhas_[linha].valores[2] : QString();
}

}  // namespace nevra::janela
