#pragma once
// The processing page: the folder, parameter and progress panels, the error panel and the footer
// with the operation caption and the three numbered steps (load the parameters, validate, ZIP) and
// the close/cancel button.
#include <QWidget>

#include "sessao/porta_ui.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace nevra::janela {

class ContextoPaginas;
class PainelAndamento;
class PainelErros;
class PainelParametrosCarga;
class PainelPasta;
class SecaoConfiguracao;

class PaginaProcessamento : public QWidget {
    Q_OBJECT
  public:
    // `edtCodUG` is the header's court code, part of the parameter panel.
    PaginaProcessamento(ContextoPaginas& contexto, QLineEdit* edtCodUG, QWidget* pai = nullptr);

    PainelPasta* pasta() const { return pasta_; }
    PainelParametrosCarga* parametros() const { return parametros_; }
    PainelErros* erros() const { return erros_; }

    void mostrarTela(const Tela& t, Alteracao a);
    void atualizarHabilitacao(const Tela& t);
    // The page's keys in the window's section of the settings file, in their order: the folder, the
    // parameter panel (applied through the engine's handlers) and the grid's line height.
    void lerConfiguracao(SecaoConfiguracao& c);
    void gravarConfiguracao(SecaoConfiguracao& c);
    // The page's function keys without modifiers: F2, F3 and F4 take the steps whose buttons are
    // enabled, F5 reads the folder again. False for any other key.
    bool teclaDeFuncao(int tecla);

  signals:
    // A parameter load ended, whatever its outcome: the other pages show the session's table lists.
    void cargaParametrosTerminada();
    void fecharSolicitado();

  private:
    QWidget* montarRodape();
    void btnCarregarParametrosClick();
    void btnProcessarClick();
    void btnGerarZIPClick();
    void btnFecharClick();

    ContextoPaginas& contexto_;
    PainelPasta* pasta_ = nullptr;
    PainelParametrosCarga* parametros_ = nullptr;
    PainelAndamento* andamento_ = nullptr;
    PainelErros* erros_ = nullptr;
    QLabel* lblOperacao_ = nullptr;
    QPushButton* btnCarregarParametros_ = nullptr;
    QPushButton* btnProcessar_ = nullptr;
    QPushButton* btnGerarZIP_ = nullptr;
    QPushButton* btnFechar_ = nullptr;
};

}  // namespace nevra::janela
