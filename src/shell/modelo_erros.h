#pragma once
// The error grid's model: the rows of the error list cdsErros as the grid shows them (ARQUIVO,
// ERRO, CAMPO, LINHA). It keeps a copy of the shown texts and, while a run records findings, reads
// only the rows added since the last refresh, so the grid follows the list cheaply. It reads the list
// without moving its cursor, which belongs to the engine.
#include <QAbstractTableModel>
#include <QString>
#include <QVector>

namespace nevra {
class Tabela;
}

namespace nevra::janela {

class ModeloErros : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit ModeloErros(const Tabela& cdsErros, QObject* pai = nullptr);

    // Columns as designed: field, width in characters, title.
    struct Coluna {
        const char* campo;
        int largura;
        const char* titulo;
    };
    static const QVector<Coluna>& colunas();

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation o, int papel) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;

    // Brings the copy up to date with the list: appends new rows, or reloads everything when the
    // list was rebuilt or reordered.
    void atualizar();
    // Reloads everything (after a sort or a filter of the list).
    void recarregar();

    QString descricao(int linha) const;
    QString arquivo(int linha) const;
    QString campo(int linha) const;

  private:
    struct Linha {
        QString valores[4];
        qint64 sequencia = 0;
    };
    // Row `posicao` (0-based) of the list as the grid orders and filters it, read without moving the
    // list's cursor.
    Linha lerLinha(int posicao) const;

    const Tabela& cdsErros_;
    QVector<Linha> linhas_;
};

}  // namespace nevra::janela
