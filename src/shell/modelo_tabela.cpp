/*
 * Implements a table model that copies the chosen columns of the table's view into strings on each
 * recarregar and answers the view's data and header calls from that copy. recarregar also records,
 * per column, whether its field has an integer type, and that flag drives right alignment. valor
 * answers shown columns from the copy and reads the live table for any other field. The grid's
 * contents change only when recarregar runs again.
 */
#include "shell/modelo_tabela.h"

#include <exception>

#include "rulebase/tabela.h"

namespace nevra::janela {

ModeloTabela::ModeloTabela(const Tabela& tabela, QVector<ColunaJanela> colunas, QObject* pai)
    : QAbstractTableModel(pai),
      tabela_(tabela),
      colunas_(std::move(colunas)),
      numericas_(colunas_.size(), false) {}

void ModeloTabela::recarregar() {
    // The whole read runs between beginResetModel and endResetModel, so views see a single reset
    // whether it succeeds or throws.
    beginResetModel();
    linhas_.clear();
    try {
        if (tabela_.ativa()) {
            for (int c = 0; c < colunas_.size(); ++c) {
                const Campo* campo = tabela_.encontrarCampo(colunas_[c].campo);
                // Only the three integer types count as numeric. A column whose field is missing
                // stays left-aligned.
                numericas_[c] =
                    campo && (campo->tipo == TipoCampo::Inteiro || campo->tipo == TipoCampo::InteiroGrande ||
                              campo->tipo == TipoCampo::InteiroPequeno);
            }
            QVector<int> indices;
            // Field indexes are looked up once, not per row; -1 for a missing field gives empty
            // cells.
            for (const ColunaJanela& c : colunas_) indices.append(tabela_.indiceCampo(c.campo));
            const int total = tabela_.quantidadeRegistros();
            linhas_.reserve(total);
            for (int r = 0; r < total; ++r) {
                const LinhaTabela l = tabela_.linhaDaVisao(r);
                QVector<QString> valores;
                valores.reserve(indices.size());
                for (int i : indices)
                    valores.append(i < 0 ? QString() : QString::fromStdString(l.comoTexto(i)));
                linhas_.append(std::move(valores));
            }
        }
    } catch (const std::exception&) {
        // A failure part-way leaves an empty grid rather than a partial one.
        linhas_.clear();
    }
    endResetModel();
}

QString ModeloTabela::valor(int linha, const char* campo) const {
    // Returns empty while the table is closed, even if the copy still holds rows.
    if (linha < 0 || linha >= linhas_.size() || !tabela_.ativa()) return {};
    for (int c = 0; c < colunas_.size(); ++c)
        if (std::string_view(colunas_[c].campo) == campo) return linhas_[linha][c];
    const int i = tabela_.indiceCampo(campo);
    // Other fields are read from the live table. The row is checked against its present record
    // count, which can differ from the copy's.
    if (i < 0 || linha >= tabela_.quantidadeRegistros()) return {};
    return QString::fromStdString(tabela_.linhaDaVisao(linha).comoTexto(i));
}

int ModeloTabela::rowCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : linhas_.size();
}
int ModeloTabela::columnCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : colunas_.size();
}

QVariant ModeloTabela::data(const QModelIndex& i, int papel) const {
    if (!i.isValid() || i.row() >= linhas_.size() || i.column() >= colunas_.size()) return {};
    switch (papel) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole:
            return linhas_[i.row()][i.column()];
        case Qt::TextAlignmentRole:
            // Alignment follows the per-column flag set in recarregar.
            return numericas_[i.column()] ? QVariant(Qt::AlignRight | Qt::AlignTop)
                                          : QVariant(Qt::AlignLeft | Qt::AlignTop);
        default:
            return {};
    }
}

QVariant ModeloTabela::headerData(int secao, Qt::Orientation o, int papel) const {
    if (o != Qt::Horizontal || secao < 0 || secao >= colunas_.size()) return {};
    switch (papel) {
        case Qt::DisplayRole:
            return QString::fromUtf8(colunas_[secao].titulo);
        case Qt::TextAlignmentRole:
            return numericas_[secao] ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                     : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        default:
            return {};
    }
}

Qt::ItemFlags ModeloTabela::flags(const QModelIndex& i) const {
    return i.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

}  // namespace nevra::janela
