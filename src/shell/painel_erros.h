#pragma once
// The processing page's error panel: the error list's grid with its title, the double-height line
// option and the full text of the error under the cursor. The grid's columns keep their proportions
// when it changes width, and their order and widths go to the settings file.
#include <QWidget>

#include "sessao/porta_ui.h"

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
class GradeDados;
class ModeloErros;

class PainelErros : public QWidget {
    Q_OBJECT
  public:
    explicit PainelErros(Tabela& cdsErros, QWidget* pai = nullptr);

    QTableView* grdErro() const { return grdErro_; }
    GradeDados* grade() const { return grade_; }
    QMenu* mnuPrincipal() const { return mnuPrincipal_; }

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

  signals:
    // "Verificar o campo no leiaute": double-click or Enter on a finding, or the menu item; the file
    // and field of the current finding.
    void verificarCampoNoLeiaute(const QString& arquivo, const QString& campo);

  protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;

  private:
    void grdErroLinhaAtual();
    void chkLinha200PorcentoClick();
    void aplicarAlturaLinhas();
    void mnuVericarCampoLeiauteClick();

    Tabela& cdsErros_;
    QLabel* lblTituloErroProcessamento_ = nullptr;
    QCheckBox* chkLinha200Porcento_ = nullptr;
    QTableView* grdErro_ = nullptr;
    ModeloErros* modeloErros_ = nullptr;
    QPlainTextEdit* edtDescErro_ = nullptr;
    GradeDados* grade_ = nullptr;
    QMenu* mnuPrincipal_ = nullptr;
};

}  // namespace nevra::janela
