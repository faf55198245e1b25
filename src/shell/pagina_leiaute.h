#pragma once
// The layout page: the query of a table's layout (the rule base's tables in a selector and a grid
// for its fields) and the printing of the layout; it also keeps the layout options of the settings
// file.
#include <QString>
#include <QWidget>

#include "sessao/porta_ui.h"

class QComboBox;
class QLabel;
class QTabWidget;
class QTableView;

namespace nevra::janela {

class ContextoPaginas;
class SecaoConfiguracao;

// Options of the layout pages kept in the settings file.
struct OpcoesLeiaute {
    QString cmbLeiauteExercicio = QStringLiteral("2017");
    QString cmbLeiauteExercicioImpressao = QStringLiteral("2017");
    bool chkLeiauteImprimirDescricaoTabela = true;
    bool chkLeiauteImprimirCargaTabela = true;
    bool chkLeiauteImprimirValorValidoCampo = true;
    bool chkLeiauteImprimirObservacaoCampo = true;
    bool chkLeiauteImprimirOmitirRegras = false;
    bool chkLeiauteImprimirOmitirCampos = false;
    bool chkLeiauteImprimirUmaPorPagina = false;
    bool chkLeiauteImprimirTabelaOrigem = false;
    bool chkLeiauteLimparAntes = false;
    bool chkGeraCSVUnico = false;
    QString RzSelectFolderDialog;
    int RzSelectFolderDialogHeight = 600;
    int RzSelectFolderDialogWidth = 800;
};

class PaginaLeiaute : public QWidget {
    Q_OBJECT
  public:
    explicit PaginaLeiaute(ContextoPaginas& contexto, QWidget* pai = nullptr);

    OpcoesLeiaute& opcoes() { return opcoes_; }
    // The options in the window's section of the settings file, in the order of their keys.
    void lerConfiguracao(SecaoConfiguracao& c);
    void gravarConfiguracao(SecaoConfiguracao& c) const;

    void mostrarTela(const Tela& t, Alteracao a);
    void mostrarListas();
    // The query opens with the focus on the table selector.
    void aoEntrar();

  private:
    ContextoPaginas& contexto_;
    OpcoesLeiaute opcoes_;
    QTabWidget* pgcLeiaute_ = nullptr;
    QComboBox* cmbLeiauteTabelas_ = nullptr;
    QLabel* lblTitLeiauteQtdeTabelas_ = nullptr;
    QTableView* grdLeiaute_ = nullptr;
};

}  // namespace nevra::janela
