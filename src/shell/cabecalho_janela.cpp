// Building and showing the main window's header.
#include "shell/cabecalho_janela.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QVBoxLayout>

#include "shell/exibicao_apoio.h"
#include "shell/janela_splash.h"
#include "shell/logotipo.h"
#include "shell/montagem_apoio.h"
#include "shell/textos_janela.h"
#include "shell/widgets_auxiliares.h"

namespace nevra::janela {

using namespace montagem;

// The band must be built before the connections below, because montarFaixa is what fills the label
// pointers they use.
CabecalhoJanela::CabecalhoJanela(const QString& versao, QWidget* pai) : QWidget(pai), versao_(versao) {
    setObjectName(QStringLiteral("pnlTopoDados"));
    auto* vt = new QVBoxLayout(this);
    vt->setContentsMargins(0, 0, 0, 0);
    vt->setSpacing(0);
    vt->addWidget(montarFaixa(versao));

    // The emblem and the system's name go to the same handler, so a click on either opens the
    // about box.
    connect(imgBlue_, &RotuloClicavel::clicado, this, &CabecalhoJanela::lblNEVRAModulo1Click);
    connect(lblNEVRAModulo1_, &RotuloClicavel::clicado, this, &CabecalhoJanela::lblNEVRAModulo1Click);
    connect(lblTituloAgente_, &RotuloClicavel::clicado, this, &CabecalhoJanela::lblTituloAgenteClick);
}

// The band: emblem and name, subtitle, session facts, the court code, versions and updates.
QWidget* CabecalhoJanela::montarFaixa(const QString& versao) {
    auto* pnl = nomear(new QFrame, "pnlTopoFaixa");
    // The band's height is fixed, so the header never grows. The warning strip, when shown, shares
    // these 68 pixels with the row above it.
    pnl->setFixedHeight(68);
    pnl->setAutoFillBackground(true);
    pnl->setStyleSheet(QStringLiteral(
        "#pnlTopoFaixa { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f4f7fc, stop:1 #e3eaf5);"
        " border-bottom: 1px solid #b7c3d6; }"));
    auto* faixa = new QVBoxLayout(pnl);
    faixa->setContentsMargins(10, 4, 10, 2);
    faixa->setSpacing(0);
    auto* h = new QHBoxLayout;
    h->setSpacing(10);
    // Stretch 1 gives the main row all the band's height except what the warning strip below
    // needs.
    faixa->addLayout(h, 1);
    const QFont base = font();
    // The smaller font that most captions below use; the name, the values and the links derive
    // their bold variants from it or from base.
    const QFont pequena = fonteRelativa(base, 0.85);

    // The system's emblem and name open the about box.
    imgBlue_ = nomear(new RotuloClicavel, "imgBlue");
    imgBlue_->setPixmap(emblemaSistema(44));
    imgBlue_->setCursor(Qt::PointingHandCursor);
    h->addWidget(imgBlue_);
    auto* blocoNome = new QVBoxLayout;
    blocoNome->setSpacing(0);
    lblNEVRAModulo1_ = nomear(new RotuloClicavel(kTituloAplicacao), "lblNEVRAModulo1");
    lblNEVRAModulo1_->setFont(fonteRelativa(base, 1.55, true));
    lblNEVRAModulo1_->setStyleSheet(QStringLiteral("color: #1f4e8c;"));
    lblNEVRAModulo1_->setCursor(Qt::PointingHandCursor);
    blocoNome->addWidget(lblNEVRAModulo1_);
    // The court line is not kept as a member; only the department's line, the subtitle and its
    // separator are, because atualizarAvisoResolucao hides and shows them.
    auto* lblKSA = rotulo(kSiglaTribunal + QStringLiteral(" | ") + kNomeTribunal, "lblKSA");
    lblKSA->setFont(pequena);
    blocoNome->addWidget(lblKSA);
    lblDepartamento_ = rotulo(kDepartamento, "lblDepartamento");
    lblDepartamento_->setFont(pequena);
    lblDepartamento_->setStyleSheet(QStringLiteral("color: #55606e;"));
    blocoNome->addWidget(lblDepartamento_);
    h->addLayout(blocoNome);

    lblSubtitulo_ = rotulo(quebras(kSubtitulo), "lblSubtitulo");
    lblSubtitulo_->setFont(pequena);
    lblSubtitulo_->setStyleSheet(QStringLiteral("color: #1f4e8c;"));
    h->addWidget(lblSubtitulo_);

    separadorSubtitulo_ = new QFrame;
    separadorSubtitulo_->setFrameShape(QFrame::VLine);
    separadorSubtitulo_->setStyleSheet(QStringLiteral("color: #b7c3d6;"));
    h->addWidget(separadorSubtitulo_);

    // Session facts: start moment, user, files validated.
    auto* sessao = new QGridLayout;
    sessao->setHorizontalSpacing(6);
    sessao->setVerticalSpacing(0);
    lblTituloAgente_ = nomear(new RotuloClicavel(kEmExecucaoDesde), "lblTituloAgente");
    lblTituloAgente_->setFont(pequena);
    lblDataHoraInicio_ = rotulo(QString(), "lblDataHoraInicio");
    lblDataHoraInicio_->setFont(fonteRelativa(pequena, 1.0, true));
    auto* lblTitUsuario = rotulo(kUsuarioLogado, "lblTituloUsuario");
    lblTitUsuario->setFont(pequena);
    lblUsuarioLogado_ = rotulo(QString(), "lblUsuarioLogado");
    lblUsuarioLogado_->setFont(fonteRelativa(pequena, 1.0, true));
    lblQtdeArquivo_ = rotulo(QString(), "lblQtdeArquivo");
    lblQtdeArquivo_->setFont(fonteRelativa(pequena, 1.0, true));
    auto* lblTitArquivos = rotulo(QStringLiteral("arquivos validados"), "lblTituloQtdeArquivo");
    lblTitArquivos->setFont(pequena);
    // Three rows of title and bold value: start moment, logged-in user, and count of validated
    // files.
    sessao->addWidget(lblTituloAgente_, 0, 0);
    sessao->addWidget(lblDataHoraInicio_, 0, 1);
    sessao->addWidget(lblTitUsuario, 1, 0);
    sessao->addWidget(lblUsuarioLogado_, 1, 1);
    sessao->addWidget(lblTitArquivos, 2, 0);
    sessao->addWidget(lblQtdeArquivo_, 2, 1);
    h->addLayout(sessao);

    // The unit's court code, used for the ZIP file name.
    auto* blocoCod = new QHBoxLayout;
    blocoCod->setSpacing(6);
    // The prompt wraps to a narrower block than its two designed lines.
    auto* lblCodUG = rotulo(kPromptCodUG.simplified(), "lblCodUG");
    lblCodUG->setFont(pequena);
    lblCodUG->setWordWrap(true);
    lblCodUG->setFixedWidth(
        QFontMetrics(pequena).horizontalAdvance(QStringLiteral("para a geração do nome do")) + 4);
    edtCodUG_ = nomear(new QLineEdit, "edtCodUG");
    // Up to 7 characters. The field stays disabled until a Tela marks Controle::edtCodUG as
    // active.
    edtCodUG_->setMaxLength(7);
    edtCodUG_->setAlignment(Qt::AlignRight);
    edtCodUG_->setFixedWidth(80);
    edtCodUG_->setEnabled(false);
    // As the prompt's buddy, a mnemonic in the prompt moves focus to the edit.
    lblCodUG->setBuddy(edtCodUG_);
    blocoCod->addWidget(lblCodUG);
    blocoCod->addWidget(edtCodUG_);
    h->addLayout(blocoCod);

    // The stretch pushes the version block against the band's right edge.
    h->addStretch(1);
    h->addLayout(montarBlocoVersao(pequena, versao));

    // The window-size warning: the band's last line, shown while the window is smaller than advised.
    // The department's line and the subtitle give it their room, so it never widens nor heightens
    // the window it asks to be widened.
    shpResolucao_ = nomear(new QFrame, "shpResolucao");
    shpResolucao_->setStyleSheet(
        QStringLiteral("#shpResolucao { background: #fff4d6; border-radius: 3px; }"));
    auto* hr = new QHBoxLayout(shpResolucao_);
    hr->setContentsMargins(6, 0, 6, 0);
    hr->setSpacing(8);
    lblResolucao_ = rotulo(kAvisoResolucao, "lblResolucao", shpResolucao_);
    lblResolucaoAtual_ = rotulo(QString(), "lblResolucaoAtual", shpResolucao_);
    lblResolucao_->setFont(pequena);
    lblResolucaoAtual_->setFont(fonteRelativa(pequena, 1.0, true));
    // With an Ignored horizontal policy, the warning's text width sets no minimum size. Long text
    // is cut, while the current size next to it keeps its width.
    lblResolucao_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    hr->addWidget(lblResolucao_, 1);
    hr->addWidget(lblResolucaoAtual_, 0);
    // Hidden until atualizarAvisoResolucao finds the window below the advised size.
    shpResolucao_->hide();
    faixa->addWidget(shpResolucao_);
    return pnl;
}

// Versions and updates.
QLayout* CabecalhoJanela::montarBlocoVersao(const QFont& pequena, const QString& versao) {
    auto* blocoVersao = new QGridLayout;
    blocoVersao->setHorizontalSpacing(6);
    blocoVersao->setVerticalSpacing(0);
    // The blue image is a plain label and cannot be clicked; only the grey one reacts.
    // mostrarVersoes shows exactly one of the two.
    imgAtualizacaoAzul_ = rotulo(QString(), "imgAtualizacaoAzul");
    imgAtualizacaoAzul_->setPixmap(iconeAtualizacao(22, true));
    imgAtualizacaoAzul_->hide();
    imgAtualizacaoCinza_ = nomear(new RotuloClicavel, "imgAtualizacaoCinza");
    imgAtualizacaoCinza_->setPixmap(iconeAtualizacao(22, false));
    imgAtualizacaoCinza_->setCursor(Qt::PointingHandCursor);
    // Captions that act as links: bold, and also underlined while the pointer is over them.
    auto link = [&](const QString& texto, const char* nome) {
        auto* l = nomear(new RotuloClicavel(texto), nome);
        l->setTextFormat(Qt::PlainText);
        l->setFont(fonteRelativa(pequena, 1.0, true));
        // Every link caption starts disabled. habilitarAtualizacoes enables the check and info
        // captions, and mostrarVersoes enables the version caption.
        l->setEnabled(false);
        l->setCursor(Qt::PointingHandCursor);
        l->definirSublinharAoPassar(true);
        return l;
    };
    lblVersaoSistema_ = link(QStringLiteral("Versão atual do aplicativo: v") + versao, "lblVersaoSistema");
    // The tag starts at 0 and stays so until mostrarVersoes stores the TelaVersoes value in it.
    lblVersaoSistema_->setProperty("tag", 0);
    lblVerficarAtualizacao_ = link(kVerificarAtualizacao, "lblVerficarAtualizacao");
    lblInfoAtualizacao_ = link(kInfoAtualizacao, "lblInfoAtualizacao");
    // These clicks are not handled here; each one is re-emitted as this widget's own signal of the
    // same name.
    connect(lblVersaoSistema_, &RotuloClicavel::clicado, this, &CabecalhoJanela::lblVersaoSistemaClick);
    connect(lblVerficarAtualizacao_, &RotuloClicavel::clicado, this,
            &CabecalhoJanela::lblVerficarAtualizacaoClick);
    connect(lblInfoAtualizacao_, &RotuloClicavel::clicado, this, &CabecalhoJanela::lblInfoAtualizacaoClick);
    connect(imgAtualizacaoCinza_, &RotuloClicavel::clicado, this, &CabecalhoJanela::imgAtualizacaoCinzaClick);
    // The check box starts unchecked, disabled and hidden. Its state can still be read and set
    // through verificacaoAutomatica and definirVerificacaoAutomatica.
    chkVerificacaoAutomatica_ = nomear(new QCheckBox(kAtualizarAutomaticamente), "chkVerificacaoAutomatica");
    chkVerificacaoAutomatica_->setChecked(false);
    chkVerificacaoAutomatica_->setEnabled(false);
    chkVerificacaoAutomatica_->hide();
    auto* icones = new QHBoxLayout;
    icones->setSpacing(0);
    icones->addWidget(imgAtualizacaoAzul_);
    icones->addWidget(imgAtualizacaoCinza_);
    // The icons span rows 0 and 1 of column 0. The version caption spans columns 1 and 2 of row 0;
    // "check" and "info" share row 1; the check box takes row 2.
    blocoVersao->addLayout(icones, 0, 0, 2, 1);
    blocoVersao->addWidget(lblVersaoSistema_, 0, 1, 1, 2);
    blocoVersao->addWidget(lblVerficarAtualizacao_, 1, 1);
    blocoVersao->addWidget(lblInfoAtualizacao_, 1, 2);
    blocoVersao->addWidget(chkVerificacaoAutomatica_, 2, 1, 1, 2);
    return blocoVersao;
}

void CabecalhoJanela::mostrarTela(const Tela& t) {
    exibicao::mostrarLegenda(lblQtdeArquivo_, t, Rotulo::lblQtdeArquivo);
    // The caption is written first, then the court code's enabled state is taken from the same
    // Tela.
    atualizarHabilitacao(t);
}

void CabecalhoJanela::atualizarHabilitacao(const Tela& t) {
    // The edit is enabled exactly when the Tela marks Controle::edtCodUG active, and disabled
    // otherwise.
    edtCodUG_->setEnabled(t.ativo(Controle::edtCodUG));
}

void CabecalhoJanela::definirSplash(TfrmSplash* splash) {
    splash_ = splash;
}

void CabecalhoJanela::lblNEVRAModulo1Click() {
    // splash_ is a QPointer, so it becomes null if the given splash was destroyed. A new one is
    // then made on the next click.
    if (!splash_) {
        splash_ = new TfrmSplash(versao_);
        // Closing the about box must not delete it, so later clicks reuse the same window.
        splash_->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    splash_->mostrarSobre(window());
}

void CabecalhoJanela::lblTituloAgenteClick() {
    // The window's outer width and height are shown in two modal boxes in turn. For example, a
    // 1366 x 768 frame shows "1366", then "768" once the first box is closed.
    for (int medida : {window()->frameGeometry().width(), window()->frameGeometry().height()}) {
        QMessageBox caixa(window());
        caixa.setWindowTitle(kTituloAplicacao);
        caixa.setText(QString::number(medida));
        caixa.exec();
    }
}

void CabecalhoJanela::definirUsuario(const QString& usuario) {
    // An empty name shows the "unavailable" text instead of a blank value.
    lblUsuarioLogado_->setText(usuario.isEmpty() ? kUsuarioIndisponivel : usuario);
}

void CabecalhoJanela::definirInicio(const QDateTime& momento) {
    // The date and time use a 24-hour clock with zero-padded fields, in day, month, year order.
    lblDataHoraInicio_->setText(momento.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
}

void CabecalhoJanela::habilitarAtualizacoes(bool sim) {
    // The casts give the braced list a single element type. The version caption is not in this
    // list; mostrarVersoes enables or disables it.
    for (QWidget* w :
         {static_cast<QWidget*>(lblVerficarAtualizacao_), static_cast<QWidget*>(lblInfoAtualizacao_),
          static_cast<QWidget*>(chkVerificacaoAutomatica_)})
        w->setEnabled(sim);
}

void CabecalhoJanela::mostrarVersoes(const TelaVersoes& t) {
    lblVersaoSistema_->setText(QString::fromStdString(t.lblVersaoSistema));
    lblVersaoSistema_->setEnabled(t.versaoHabilitada);
    lblVersaoSistema_->setProperty("tag", t.versaoTag);
    // The blue and grey images are always set to opposite visibility, so exactly one of them
    // shows.
    imgAtualizacaoAzul_->setVisible(t.imgAtualizacaoAzul);
    imgAtualizacaoCinza_->setVisible(!t.imgAtualizacaoAzul);
}

bool CabecalhoJanela::verificacaoAutomatica() const {
    // This reads the box's checked state even while the box is hidden or disabled.
    return chkVerificacaoAutomatica_->isChecked();
}

void CabecalhoJanela::definirVerificacaoAutomatica(bool sim) {
    chkVerificacaoAutomatica_->setChecked(sim);
}

void CabecalhoJanela::atualizarAvisoResolucao(const QSize& externo) {
    // The size is written even when no warning is shown, for example "[1024 x 600 píxeis]".
    lblResolucaoAtual_->setText(QStringLiteral("[") + QString::number(externo.width()) +
                                QStringLiteral(" x ") + QString::number(externo.height()) +
                                QStringLiteral(" píxeis]"));
    // Either side alone below its limit is enough. For example, 1280 x 700 shows the warning
    // because 700 < 720, while 1280 x 720 does not.
    const bool pequena = externo.width() < 1280 || externo.height() < 720;
    shpResolucao_->setVisible(pequena);
    lblResolucao_->setVisible(pequena);
    // The tooltip carries the full warning only while it is shown, since the Ignored size policy
    // may cut the visible text.
    lblResolucao_->setToolTip(pequena ? kAvisoResolucao : QString());
    // These labels come back as soon as both sides reach 1280 and 720.
    for (QWidget* w : {static_cast<QWidget*>(lblDepartamento_), static_cast<QWidget*>(lblSubtitulo_),
                       static_cast<QWidget*>(separadorSubtitulo_)})
        w->setVisible(!pequena);
}

}  // namespace nevra::janela
