#pragma once
// What the window's data grids (the error grid and the layout grid) share: columns that keep their
// proportions when the grid changes width and whose order and widths go to the settings file;
// sorting the in-memory table behind the grid by a clicked title; and the pop-up menu that copies
// the grid to the clipboard or exports it to a spreadsheet.
#include <QObject>
#include <QString>
#include <QVector>
#include <functional>
#include <string>

#include "base/grade.h"

class QAction;
class QMenu;
class QTableView;

namespace nevra {
class Tabela;
}

namespace nevra::janela {

class ArquivoIni;

// A grid column as designed: field, width in characters, title.
struct ColunaJanela {
    const char* campo;
    int largura;
    const char* titulo;
};

// The role under which a grid's model gives a column's field name (header data) and its kind of
// value (ColunaGrade::Tipo as int, header data under PapelTipoColuna).
inline constexpr int PapelCampoColuna = Qt::UserRole + 1;
inline constexpr int PapelTipoColuna = Qt::UserRole + 2;

// The grid's rows as it shows them: its columns in their present order, titles and kinds from the
// model's header, every row of the model.
Grade gradeDaVisao(const QTableView* grade, std::string nome);

class GradeDados : public QObject {
    Q_OBJECT
  public:
    // `secaoIni` is the settings-file section of the column layout ("frmPrincipal.grdErro").
    GradeDados(QTableView* grade, QVector<ColunaJanela> colunas, QString secaoIni);

    QTableView* grade() const { return grade_; }

    // ---- column layout
    void restaurarColunas(const ArquivoIni& ini);
    void salvarColunas(ArquivoIni& ini) const;

    // ---- sorting by a title (over the table the grid shows)
    // Sorts `tabela` by the field of the grid column `coluna` (logical index) and then by the fields
    // of the columns to its right in the present order; the first click on a column sorts it
    // ascending, the next descending, and so on. Returns true for descending; a failure leaves the
    // order and reports ascending. The title of the sorted column shows the mark.
    bool ordenarPorColuna(Tabela& tabela, int coluna);
    // The mark on the column of `campo` (none when empty); the table was rebuilt in its own order.
    void marcarOrdem(const std::string& campo, bool descendente);
    const std::string& campoOrdem() const { return campoOrdem_; }

    // ---- copy and export
    // The three actions of the data menu, named as the grid's menu names them.
    struct NomesMenu {
        const char* copiar;
        const char* calc;
        const char* excel;
    };
    // Adds "Copiar dados", "Exportar dados para o CALC", "Exportar dados para o EXCEL" to `menu`.
    void adicionarAcoesDados(QMenu* menu, const NomesMenu& nomes, bool atalhoCopia);
    // The menu is the grid's pop-up menu only while attached.
    void anexarMenu(QMenu* menu, bool anexado);

    void copiarDados();
    enum class Planilha { Calc, Excel };
    void exportarDados(Planilha p);

    // The sheet name of the exports (the window's component name).
    QString nomePlanilha = QStringLiteral("frmPrincipal");
    // Whether there is something to copy or export (default: the grid's model has rows).
    std::function<bool()> temDados;
    // Shows a dialog: text and kind (0 "Atenção", 1 "Erro", 2 "Informação").
    std::function<void(const QString&, int)> mensagem;
    // Where an export is written, for a proposed file name ("" = do not write); by default a file of
    // the user's temporary folder. Replaced in tests.
    std::function<QString(const QString& nome)> destinoPlanilha;
    // Opens a written spreadsheet with the desktop's default application. Replaced in tests.
    std::function<void(const QString& caminho)> abrirPlanilha;
    // The shared progress window while the grid is copied or exported (its title), and its closing.
    std::function<void(const QString& titulo)> progressoMostrar;
    std::function<void()> progressoFechar;

  protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;

  private:
    void ajustarColunas();
    void mostrarMarca(const std::string& campo, bool descendente);

    QTableView* grade_;
    QVector<ColunaJanela> colunas_;
    QString secaoIni_;
    QList<double> proporcoes_;
    bool ajustando_ = false;
    std::string campoOrdem_;
    bool descendente_ = false;
    bool ordenadaAqui_ = false;
    QMenu* menuAnexado_ = nullptr;
};

}  // namespace nevra::janela
