#pragma once
// The columns of a data grid: each keeps at least the width of its title and shares the rest of the
// grid's width in its proportion when the grid changes width; the order and widths the user gives
// them go to the settings file.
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
    // `secaoIni` is the settings-file section of the column layout ("frmPrincipal.grdLeiaute").
    ColunasGrade(QTableView* grade, QVector<ColunaJanela> colunas, QString secaoIni);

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
    QList<double> proporcoes_;
    bool ajustando_ = false;
};

}  // namespace nevra::janela
