#pragma once
// The columns of a data grid: each keeps at least the width of its title. A grid with a text column
// that takes the spare width (the error grid's "ERRO") keeps the other columns at their widths and
// gives that column what is left; otherwise, and whenever the grid is narrower than its columns, the
// columns share the width in their proportions. The order and widths the user gives them go to the
// settings file.
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>
#include <string>
#include <vector>

class QTableView;

namespace nevra::janela {

class ArquivoIni;

// A grid column as designed: field, share of the width, title.
struct ColunaJanela {
    const char* campo;
    int largura;
    const char* titulo;
};

class ColunasGrade : public QObject {
    Q_OBJECT
  public:
    // `secaoIni` is the settings-file section of the column layout ("frmPrincipal.grdLeiaute");
    // `elastica` the field of the column that takes the spare width, or null.
    ColunasGrade(QTableView* grade, QVector<ColunaJanela> colunas, QString secaoIni,
                 const char* elastica = nullptr);

    const QVector<ColunaJanela>& colunas() const { return colunas_; }
    // The field of each column, by logical index.
    QStringList campos() const;
    // The fields of the columns to the right of `coluna` (logical) in the grid's present order.
    std::vector<std::string> camposADireita(int coluna) const;

    void restaurarColunas(const ArquivoIni& ini);
    void salvarColunas(ArquivoIni& ini) const;

  protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;

  private:
    void ajustarColunas();

    QTableView* grade_;
    QVector<ColunaJanela> colunas_;
    QString secaoIni_;
    // Each column's width in pixels: as designed, restored or dragged by the user; the grid's sections
    // are these widths fitted to the grid's width.
    QList<int> larguras_;
    int elastica_ = -1;
    bool ajustando_ = false;
};

}  // namespace nevra::janela
