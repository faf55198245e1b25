#pragma once
// A grid's model over an in-memory table: the chosen columns of every row of the table's view (its
// order and filter), read without moving the table's cursor and kept as texts until reloaded. Titles
// and cells take the alignment of their field (numbers to the right).
#include <QAbstractTableModel>
#include <QString>
#include <QVector>

#include "shell/colunas_grade.h"

namespace nevra {
class Tabela;
}

namespace nevra::janela {

class ModeloTabela : public QAbstractTableModel {
    Q_OBJECT
  public:
    ModeloTabela(const Tabela& tabela, QVector<ColunaJanela> colunas, QObject* pai = nullptr);

    const QVector<ColunaJanela>& colunas() const { return colunas_; }
    // Reads the table again (after it was rebuilt, sorted or closed).
    void recarregar();
    // The text of a column of the table (shown or not) in a row of the grid; "" outside.
    QString valor(int linha, const char* campo) const;

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation o, int papel) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;

  private:
    const Tabela& tabela_;
    QVector<ColunaJanela> colunas_;
    QVector<bool> numericas_;
    QVector<QVector<QString>> linhas_;
};

}  // namespace nevra::janela
