#pragma once
// The processing page's error panel: the error list's grid with its title, the double-height line
// option and the full text of the error under the cursor. The grid's columns keep their proportions
// when it changes width, and their order and widths go to the settings file (ColunasGrade).
#include <QList>
#include <QWidget>
#include <functional>
#include <vector>

#include "export/grade.h"
#include "export/planilha.h"
#include "sessao/porta_ui.h"

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QTableView;

namespace nevra {
class Tabela;
}

namespace nevra::janela {

class ArquivoIni;
class ColunasGrade;
class ContextoPaginas;
class ModeloErros;

class PainelErros : public QWidget {
    Q_OBJECT
  public:
    explicit PainelErros(ContextoPaginas& contexto, QWidget* pai = nullptr);

    QTableView* grdErro() const { return grdErro_; }
    QMenu* mnuPrincipal() const { return mnuPrincipal_; }

    // The jump to the layout field of a finding on an ".XML" file: the file name and the field (may be
    // empty). Set by the window that holds the layout page.
    std::function<void(const QString& arquivo, const QString& campo)> irParaLeiaute;
    // Opens an exported file with the desktop's application (replaced by tests).
    std::function<bool(const QString&)> abrirExportacao;

    // The pop-up menu's operations.
    void grdErroTitleButtonClick(int colunaLogica);
    void mnuFiltrarClick();
    void mnuLimparFiltroClick();
    void mnuCopiarDadosClick();
    void mnuExportarClick(FormatoPlanilha formato);
    void mnuVericarCampoLeiauteClick();

    void mostrarTela(const Tela& t, Alteracao a);
    void atualizarHabilitacao(const Tela& t);
    // Brings the grid up to date with the error list.
    void atualizarGrade();
    // The engine's focus request: the grid, on the list's current error.
    void focar();

    bool linhaDupla() const;
    void definirLinhaDupla(bool sim);
    void restaurarColunas(const ArquivoIni& ini);
    void salvarColunas(ArquivoIni& ini) const;

  protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;

  private:
    void montarMenu();
    // The menu and its shortcuts work only while no run is active and the list has rows.
    void atualizarMenu();
    void mostrarOrdem();
    void recarregarGrade();
    struct GradeDados dadosGrade() const;
    void grdErroLinhaAtual();
    void chkLinha200PorcentoClick();
    void aplicarAlturaLinhas();

    ContextoPaginas& contexto_;
    Tabela& cdsErros_;
    std::vector<CriterioFiltro> criterios_;
    QMenu* mnuPrincipal_ = nullptr;
    QList<QAction*> acoesMenu_;
    QAction* mnuVericarCampoLeiaute_ = nullptr;
    QLabel* lblTituloErroProcessamento_ = nullptr;
    QCheckBox* chkLinha200Porcento_ = nullptr;
    QTableView* grdErro_ = nullptr;
    ModeloErros* modeloErros_ = nullptr;
    QPlainTextEdit* edtDescErro_ = nullptr;
    ColunasGrade* colunas_ = nullptr;
};

}  // namespace nevra::janela
