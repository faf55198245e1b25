#pragma once
// The processing page's parameter panel: sphere, fiscalized unit, year, month, kind of validation and
// load, PDF page limit, the maintainer's hash and PDF options, and the unit's court code shown in the
// header. Every user change goes through the engine's handler and the panel then shows the
// session's panel again; the engine's changes are shown as they come.
#include <QGroupBox>
#include <functional>

#include "sessao/porta_ui.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace nevra::janela {

class ComboFechamento;
class ContextoPaginas;

class PainelParametrosCarga : public QGroupBox {
    Q_OBJECT
  public:
    // `edtCodUG` sits in the header; the panel keeps it in step with the session like its own fields.
    PainelParametrosCarga(ContextoPaginas& contexto, QLineEdit* edtCodUG, QWidget* pai = nullptr);

    void mostrarTela(const Tela& t, Alteracao a);
    void atualizarHabilitacao(const Tela& t);
    // The session's panel to the widgets.
    void atualizarPainel();
    // The widgets to the session's panel.
    void copiarPainelDosWidgets();
    // Maintainer mode shows the hash and PDF options and takes their values from the widgets.
    void definirModoManutencao(bool sim);

  private:
    void montarValidacao(QGridLayout* g);
    void ligarSinais();
    // A user change: widgets to the session, the engine's handler, and the session back to the widgets.
    void alterarPainel(const std::function<void()>& acao);

    ContextoPaginas& contexto_;
    int atualizandoPainel_ = 0;
    bool modoManutencao_ = false;
    QRadioButton* chkEsferaMunicipal_ = nullptr;
    QRadioButton* chkEsferaEstadual_ = nullptr;
    QComboBox* cbxTipoFiscalizado_ = nullptr;
    QCheckBox* chkPossuiPrevidenciaPropria_ = nullptr;
    QComboBox* cbxExercicio_ = nullptr;
    ComboFechamento* cbxMesReferencia_ = nullptr;
    QComboBox* cbxTipoCargaCompleta_ = nullptr;
    QRadioButton* chkArquivoXML_ = nullptr;
    QRadioButton* chkArquivoPDF_ = nullptr;
    QRadioButton* chkArquivoXML_PDF_ = nullptr;
    QRadioButton* chkCargaNormalCompleta_ = nullptr;
    QCheckBox* chkValidarPDFnaCargaCompleta_ = nullptr;
    QLineEdit* edtTamanhoPagPDF_ = nullptr;
    QCheckBox* chkValidarHASH_ = nullptr;
    QCheckBox* chkValidarPDF_ = nullptr;
    QLineEdit* edtCodUG_ = nullptr;
};

}  // namespace nevra::janela
