#pragma once
// The main window's header: the system's emblem and name (which open the about box), the session
// facts (start moment, user, files validated; a click on "em execução desde" shows the window's
// outer width and height), the unit's court code, the version and update captions, and the strip
// that warns while the window is smaller than advised.
#include <QPointer>
#include <QWidget>

#include "atualizacao/atualizador.h"
#include "sessao/porta_ui.h"

class QCheckBox;
class QDateTime;
class QFont;
class QFrame;
class QLayout;
class QLabel;
class QLineEdit;

namespace nevra::janela {

class RotuloClicavel;
class TfrmSplash;

class CabecalhoJanela : public QWidget {
    Q_OBJECT
  public:
    explicit CabecalhoJanela(const QString& versao, QWidget* pai = nullptr);

    // The unit's court code: shown here, part of the engine's parameter panel.
    QLineEdit* edtCodUG() const { return edtCodUG_; }

    // The files-validated caption and the court code's enabled state, as the engine wrote them.
    void mostrarTela(const Tela& t);
    void atualizarHabilitacao(const Tela& t);

    // The splash window that doubles as the about box; made on first use when none was given.
    void definirSplash(TfrmSplash* splash);
    void definirUsuario(const QString& usuario);
    void definirInicio(const QDateTime& momento);
    // The update captions take input once the basic files are present.
    void habilitarAtualizacoes(bool sim);
    bool verificacaoAutomatica() const;
    void definirVerificacaoAutomatica(bool sim);
    // Shows the window's outer size and the warning while it is below 1280 x 720.
    void atualizarAvisoResolucao(const QSize& externo);
    // The version caption (its text, enabled state and tag: what is offered) and the update images.
    void mostrarVersoes(const TelaVersoes& t);

  signals:
    void lblVersaoSistemaClick();
    void lblVerficarAtualizacaoClick();
    void lblInfoAtualizacaoClick();
    void imgAtualizacaoCinzaClick();

  private:
    void lblNEVRAModulo1Click();
    void lblTituloAgenteClick();
    QWidget* montarFaixa(const QString& versao);
    QLayout* montarBlocoVersao(const QFont& pequena, const QString& versao);

    QString versao_;
    QPointer<TfrmSplash> splash_;
    RotuloClicavel* lblNEVRAModulo1_ = nullptr;
    RotuloClicavel* imgBlue_ = nullptr;
    RotuloClicavel* lblTituloAgente_ = nullptr;
    QLabel* lblDataHoraInicio_ = nullptr;
    QLabel* lblUsuarioLogado_ = nullptr;
    QLabel* lblQtdeArquivo_ = nullptr;
    QLineEdit* edtCodUG_ = nullptr;
    QLabel* lblDepartamento_ = nullptr;
    QLabel* lblSubtitulo_ = nullptr;
    QFrame* separadorSubtitulo_ = nullptr;
    QFrame* shpResolucao_ = nullptr;
    QLabel* lblResolucao_ = nullptr;
    QLabel* lblResolucaoAtual_ = nullptr;
    RotuloClicavel* lblVersaoSistema_ = nullptr;
    RotuloClicavel* lblVerficarAtualizacao_ = nullptr;
    RotuloClicavel* lblInfoAtualizacao_ = nullptr;
    QLabel* imgAtualizacaoAzul_ = nullptr;
    RotuloClicavel* imgAtualizacaoCinza_ = nullptr;
    QCheckBox* chkVerificacaoAutomatica_ = nullptr;
};

}  // namespace nevra::janela
