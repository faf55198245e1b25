// Building the main window: header, the five pages, footer and status bar. Every control carries
// its designed name as objectName.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileSystemModel>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTreeView>
#include <QVBoxLayout>
#include <memory>

#include "engine/parametros.h"
#include "shell/delegado_grade.h"
#include "shell/janela_principal.h"
#include "shell/logotipo.h"
#include "shell/modelo_erros.h"
#include "shell/montagem_apoio.h"
#include "shell/textos_janela.h"
#include "shell/widgets_auxiliares.h"

namespace nevra::janela {

using namespace montagem;

// Stacks the header, then the tab widget with its five pages inside a margin widget, then the
// status bar. pgcProcessamentoChange identifies pages by comparing currentWidget with the page
// pointers, not by tab index, so moving an addTab call changes only the order the user sees.
void TfrmPrincipal::montarJanela() {
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("pnlPrincipal"));
    auto* v = new QVBoxLayout(central);
    // No margins or spacing, so the header band runs edge to edge and meets the pages without a
    // gap.
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(montarCabecalho());

    pgcProcessamento_ = nomear(new QTabWidget, "pgcProcessamento");
    pgcProcessamento_->setDocumentMode(false);
    tbsProcessamento_ = montarPaginaProcessamento();
    tbsTabelasExcecao_ = montarPaginaExcecao();
    tbsEnvioObrigatorio_ = montarPaginaObrigatorias();
    tbsLeiaute_ = montarPaginaLeiaute();
    tbsVersao_ = montarPaginaVersao();
    // The processing tab's caption carries the running program's version followed by three spaces.
    pgcProcessamento_->addTab(tbsProcessamento_,
                              kPaginaProcessamento + vgsVersaoPrograma_ + QStringLiteral("   "));
    pgcProcessamento_->addTab(tbsTabelasExcecao_, kPaginaExcecao);
    pgcProcessamento_->addTab(tbsEnvioObrigatorio_, kPaginaObrigatorias);
    pgcProcessamento_->addTab(tbsLeiaute_, kPaginaLeiaute);
    pgcProcessamento_->addTab(tbsVersao_, kPaginaVersao);
    auto* margemPaginas = new QWidget;
    auto* mp = new QVBoxLayout(margemPaginas);
    mp->setContentsMargins(6, 6, 6, 4);
    mp->addWidget(pgcProcessamento_);
    // Stretch 1 gives all extra height to the pages, so the header keeps its designed height when
    // the window grows.
    v->addWidget(margemPaginas, 1);
    setCentralWidget(central);
    montarBarraStatus();
}

// Returns a vertical container holding the fixed 68-pixel band and, under it, the hidden
// window-size warning strip. The band's controls sit in one horizontal row: emblem, name block,
// subtitle, separator, session grid, court code, a stretch, then the version block.
QWidget* TfrmPrincipal::montarCabecalho() {
    auto* topo = nomear(new QWidget, "pnlTopoDados");
    auto* vt = new QVBoxLayout(topo);
    vt->setContentsMargins(0, 0, 0, 0);
    vt->setSpacing(0);
    auto* pnl = nomear(new QFrame, "pnlTopoFaixa");
    pnl->setFixedHeight(68);
    pnl->setAutoFillBackground(true);
    // The id selector limits the gradient and border to the band itself, so labels inside it keep
    // their own backgrounds. It matches because nomear gives the frame that objectName.
    pnl->setStyleSheet(QStringLiteral(
        "#pnlTopoFaixa { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f4f7fc, stop:1 #e3eaf5);"
        " border-bottom: 1px solid #b7c3d6; }"));
    vt->addWidget(pnl);
    auto* h = new QHBoxLayout(pnl);
    h->setContentsMargins(10, 4, 10, 4);
    h->setSpacing(14);
    const QFont base = font();
    // Every secondary caption in the band uses 0.85 of the window's font size.
    const QFont pequena = fonteRelativa(base, 0.85);

    // The system's emblem and name open the about box.
    imgBlue_ = nomear(new RotuloClicavel, "imgBlue");
    // 44 pixels fits the 68-pixel band less its 4-pixel top and bottom margins.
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
    auto* lblKSA = rotulo(kSiglaTribunal + QStringLiteral(" | ") + kNomeTribunal, "lblKSA");
    lblKSA->setFont(pequena);
    blocoNome->addWidget(lblKSA);
    auto* lblDepartamento = rotulo(kDepartamento, "lblDepartamento");
    lblDepartamento->setFont(pequena);
    lblDepartamento->setStyleSheet(QStringLiteral("color: #55606e;"));
    blocoNome->addWidget(lblDepartamento);
    h->addLayout(blocoNome);

    auto* lblSubtitulo = rotulo(quebras(kSubtitulo), "lblSubtitulo");
    lblSubtitulo->setFont(pequena);
    lblSubtitulo->setStyleSheet(QStringLiteral("color: #1f4e8c;"));
    h->addWidget(lblSubtitulo);

    auto* separador = new QFrame;
    separador->setFrameShape(QFrame::VLine);
    separador->setStyleSheet(QStringLiteral("color: #b7c3d6;"));
    h->addWidget(separador);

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
    // Starts with whatever count text the screen state already holds for lblQtdeArquivo.
    lblQtdeArquivo_ = rotulo(QString::fromStdString(s_.tela.texto(Rotulo::lblQtdeArquivo)), "lblQtdeArquivo");
    lblQtdeArquivo_->setFont(fonteRelativa(pequena, 1.0, true));
    auto* lblTitArquivos = rotulo(QStringLiteral("arquivos validados"), "lblTituloQtdeArquivo");
    lblTitArquivos->setFont(pequena);
    // Column 0 holds the captions and column 1 the values, with one row each for start moment,
    // user and file count.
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
    auto* lblCodUG = rotulo(quebras(kPromptCodUG), "lblCodUG");
    lblCodUG->setFont(pequena);
    edtCodUG_ = nomear(new QLineEdit, "edtCodUG");
    // At most seven characters, right-aligned, and disabled here. During start-up, aposShow
    // enables Controle::edtCodUG only after the basic-files check passes.
    edtCodUG_->setMaxLength(7);
    edtCodUG_->setAlignment(Qt::AlignRight);
    edtCodUG_->setFixedWidth(80);
    edtCodUG_->setEnabled(false);
    // The buddy makes the mnemonic in the label's text move focus to the code field.
    lblCodUG->setBuddy(edtCodUG_);
    blocoCod->addWidget(lblCodUG);
    blocoCod->addWidget(edtCodUG_);
    h->addLayout(blocoCod);

    // The stretch pushes the version block against the band's right edge.
    h->addStretch(1);

    // Versions and updates.
    auto* blocoVersao = new QGridLayout;
    blocoVersao->setHorizontalSpacing(6);
    blocoVersao->setVerticalSpacing(0);
    // The blue and gray icons share one slot in the icones row, with only the gray one visible at
    // first. Both span rows 0 and 1 of the version grid.
    imgAtualizacaoAzul_ = rotulo(QString(), "imgAtualizacaoAzul");
    imgAtualizacaoAzul_->setPixmap(iconeAtualizacao(22, true));
    imgAtualizacaoAzul_->hide();
    imgAtualizacaoCinza_ = rotulo(QString(), "imgAtualizacaoCinza");
    imgAtualizacaoCinza_->setPixmap(iconeAtualizacao(22, false));
    lblVersaoSistema_ =
        rotulo(QStringLiteral("Versão atual do aplicativo: v") + vgsVersaoPrograma_, "lblVersaoSistema");
    lblVersaoSistema_->setFont(fonteRelativa(pequena, 1.0, true));
    // The version captions and the automatic-update box start disabled, and the box is also
    // hidden.
    lblVersaoSistema_->setEnabled(false);
    lblVerficarAtualizacao_ = rotulo(kVerificarAtualizacao, "lblVerficarAtualizacao");
    lblVerficarAtualizacao_->setFont(fonteRelativa(pequena, 1.0, true));
    lblVerficarAtualizacao_->setEnabled(false);
    lblInfoAtualizacao_ = rotulo(kInfoAtualizacao, "lblInfoAtualizacao");
    lblInfoAtualizacao_->setFont(fonteRelativa(pequena, 1.0, true));
    lblInfoAtualizacao_->setEnabled(false);
    chkVerificacaoAutomatica_ = nomear(new QCheckBox(kAtualizarAutomaticamente), "chkVerificacaoAutomatica");
    chkVerificacaoAutomatica_->setChecked(false);
    chkVerificacaoAutomatica_->setEnabled(false);
    chkVerificacaoAutomatica_->hide();
    auto* icones = new QHBoxLayout;
    icones->setSpacing(0);
    icones->addWidget(imgAtualizacaoAzul_);
    icones->addWidget(imgAtualizacaoCinza_);
    blocoVersao->addLayout(icones, 0, 0, 2, 1);
    blocoVersao->addWidget(lblVersaoSistema_, 0, 1, 1, 2);
    blocoVersao->addWidget(lblVerficarAtualizacao_, 1, 1);
    blocoVersao->addWidget(lblInfoAtualizacao_, 1, 2);
    blocoVersao->addWidget(chkVerificacaoAutomatica_, 2, 1, 1, 2);
    h->addLayout(blocoVersao);

    // The window-size warning: a strip under the band, shown while the window is smaller than
    // advised. It never widens the window it asks to be widened.
    shpResolucao_ = nomear(new QFrame, "shpResolucao");
    shpResolucao_->setStyleSheet(
        QStringLiteral("#shpResolucao { background: #fff4d6; border-bottom: 1px solid #e0a800; }"));
    auto* hr = new QHBoxLayout(shpResolucao_);
    hr->setContentsMargins(10, 2, 10, 2);
    hr->setSpacing(8);
    lblResolucao_ = rotulo(kAvisoResolucao, "lblResolucao", shpResolucao_);
    lblResolucaoAtual_ = rotulo(QString(), "lblResolucaoAtual", shpResolucao_);
    lblResolucaoAtual_->setFont(fonteRelativa(font(), 1.0, true));
    // The Ignored horizontal policy lets both labels shrink below their text width, so a long
    // warning is cut off rather than forcing the window wider.
    for (QLabel* l : {lblResolucao_, lblResolucaoAtual_})
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The warning text gets three parts of the strip's width to one part for the current size.
    hr->addWidget(lblResolucao_, 3);
    hr->addWidget(lblResolucaoAtual_, 1);
    shpResolucao_->hide();
    vt->addWidget(shpResolucao_);
    return topo;
}

// Builds two sub-pages. The first has the list of tables that can be validated and the list of
// excluded tables, with the action buttons between them. The second is a read-only text of the
// release procedure.
QWidget* TfrmPrincipal::montarPaginaExcecao() {
    auto* pagina = nomear(new QWidget, "tbsTabelasExcecao");
    auto* v = new QVBoxLayout(pagina);
    v->setContentsMargins(6, 6, 6, 6);
    pgcExcecao_ = nomear(new QTabWidget, "pgcTabelasExcecao");
    v->addWidget(pgcExcecao_);

    auto* tabelas = nomear(new QWidget, "tbsTabelas");
    auto* g = new QGridLayout(tabelas);
    lbLlstTabelasCarga_ = rotulo(kTabelasValidaveis, "lbLlstTabelasCarga");
    lblLstTabelasExcecao_ = rotulo(kTabelasExcluidas, "lblLstTabelasExcecao");
    for (QLabel* l : {lbLlstTabelasCarga_, lblLstTabelasExcecao_})
        l->setFont(fonteRelativa(font(), 1.0, true));
    lstTabelas_ = nomear(new QListWidget, "lstTabelas");
    // Both lists allow extended selection, so several tables can be picked with Shift or Ctrl.
    lstTabelas_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstTabelasExcecao_ = nomear(new QListWidget, "lstTabelasExcecao");
    lstTabelasExcecao_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    btnCopia_ = nomear(new QPushButton(kBtnCopia), "btnCopia");
    btnApaga_ = nomear(new QPushButton(kBtnApaga), "btnApaga");
    btnGravarLista_ = nomear(new QPushButton(kBtnGravarLista), "btnGravarLista");
    btnCarregarLista_ = nomear(new QPushButton(kBtnCarregarLista), "btnCarregarLista");
    auto* botoes = new QVBoxLayout;
    botoes->addStretch(1);
    for (QPushButton* b : {btnCopia_, btnApaga_}) {
        b->setMinimumWidth(130);
        botoes->addWidget(b);
    }
    // A 24-pixel gap separates the copy and delete pair from the save and load pair. The stretches
    // above and below centre the four buttons vertically between the lists.
    botoes->addSpacing(24);
    for (QPushButton* b : {btnGravarLista_, btnCarregarLista_}) {
        b->setMinimumWidth(130);
        botoes->addWidget(b);
    }
    botoes->addStretch(1);
    g->addWidget(lbLlstTabelasCarga_, 0, 0);
    g->addWidget(lblLstTabelasExcecao_, 0, 2);
    g->addWidget(lstTabelas_, 1, 0);
    g->addLayout(botoes, 1, 1);
    g->addWidget(lstTabelasExcecao_, 1, 2);
    // Only the two list columns stretch, so the button column keeps its natural width and the
    // lists share the rest equally.
    g->setColumnStretch(0, 1);
    g->setColumnStretch(2, 1);
    pgcExcecao_->addTab(tabelas, kSubpaginaTabelas);

    auto* procedimento = nomear(new QWidget, "tbsProcedimentoLiberacao");
    auto* vp = new QVBoxLayout(procedimento);
    auto* mmo = nomear(new QPlainTextEdit, "mmoProcedimentoLiberacao");
    mmo->setReadOnly(true);
    QStringList linhasTexto;
    // procedimentoLiberacao yields std::string lines, which are joined with newlines into one
    // plain text.
    for (const std::string& l : procedimentoLiberacao()) linhasTexto << QString::fromStdString(l);
    mmo->setPlainText(linhasTexto.join(QLatin1Char('\n')));
    vp->addWidget(mmo);
    pgcExcecao_->addTab(procedimento, kSubpaginaProcedimento);
    return pagina;
}

// A caption that starts empty over a list that takes all remaining height.
QWidget* TfrmPrincipal::montarPaginaObrigatorias() {
    auto* pagina = nomear(new QWidget, "tbsEnvioObrigatorio");
    auto* v = new QVBoxLayout(pagina);
    v->setContentsMargins(12, 10, 12, 10);
    lblTabelasObrigatorias_ = rotulo(QString(), "lblTabelasObrigatorias");
    lblTabelasObrigatorias_->setFont(fonteRelativa(font(), 1.0, true));
    lstTabelasObrigatorias_ = nomear(new QListWidget, "lstTabelasObrigatorias");
    v->addWidget(lblTabelasObrigatorias_);
    v->addWidget(lstTabelasObrigatorias_, 1);
    return pagina;
}

QWidget* TfrmPrincipal::montarPaginaLeiaute() {
    auto* pagina = nomear(new QWidget, "tbsLeiaute");
    auto* v = new QVBoxLayout(pagina);
    v->setContentsMargins(6, 6, 6, 6);
    pgcLeiaute_ = nomear(new QTabWidget, "pgcLeiaute");
    v->addWidget(pgcLeiaute_);

    auto* consulta = nomear(new QWidget, "tbsLeiauteConsultaTabela");
    auto* vc = new QVBoxLayout(consulta);
    auto* linha = new QHBoxLayout;
    cmbLeiauteTabelas_ = nomear(new QComboBox, "cmbLeiauteTabelas");
    // The table chooser is sized to show at least 40 characters.
    cmbLeiauteTabelas_->setMinimumContentsLength(40);
    lblTitLeiauteQtdeTabelas_ = rotulo(QString(), "lblTitLeiauteQtdeTabelas");
    linha->addWidget(rotulo(QStringLiteral("Tabela:"), "lblLeiauteTabela"));
    linha->addWidget(cmbLeiauteTabelas_);
    linha->addWidget(lblTitLeiauteQtdeTabelas_);
    linha->addStretch(1);
    vc->addLayout(linha);
    grdLeiaute_ = nomear(new QTableView, "grdLeiaute");
    // The layout grid hides its row-number header.
    grdLeiaute_->verticalHeader()->hide();
    vc->addWidget(grdLeiaute_, 1);
    pgcLeiaute_->addTab(consulta, kSubpaginaConsultaLeiaute);

    auto* impressao = nomear(new QWidget, "tbsLeiauteImpressao");
    auto* vi = new QVBoxLayout(impressao);
    vi->addStretch(1);
    pgcLeiaute_->addTab(impressao, kSubpaginaImpressaoLeiaute);
    return pagina;
}

// Two read-only history texts on sub-tabs. The program history is filled here from
// kHistoricoPrograma, and the rules history starts empty.
QWidget* TfrmPrincipal::montarPaginaVersao() {
    auto* pagina = nomear(new QWidget, "tbsVersao");
    auto* v = new QVBoxLayout(pagina);
    v->setContentsMargins(6, 6, 6, 6);
    pgcVersao_ = nomear(new QTabWidget, "pgcVersao");
    v->addWidget(pgcVersao_);
    mmoVersao_ = nomear(new QPlainTextEdit, "mmoVersao");
    mmoVersao_->setReadOnly(true);
    mmoVersao_->setPlainText(quebras(kHistoricoPrograma));
    auto* app = nomear(new QWidget, "tbsHistoricoAPP");
    (new QVBoxLayout(app))->addWidget(mmoVersao_);
    pgcVersao_->addTab(app, kSubpaginaHistoricoAPP);
    mmoHistoricoRegras_ = nomear(new QPlainTextEdit, "mmoHistoricoRegras");
    mmoHistoricoRegras_->setReadOnly(true);
    auto* regras = nomear(new QWidget, "tbsHistoricoRegras");
    (new QVBoxLayout(regras))->addWidget(mmoHistoricoRegras_);
    pgcVersao_->addTab(regras, kSubpaginaHistoricoRegras);
    return pagina;
}

// The notice is an ordinary status-bar widget with stretch 1 on the left. The rules version and
// the two portal links are permanent widgets on the right, which a temporary status message does
// not cover.
void TfrmPrincipal::montarBarraStatus() {
    auto* barra = nomear(new QStatusBar, "RzStatusBar1");
    barra->setSizeGripEnabled(true);
    auto* aviso = rotulo(kAvisoFabricante, "pnlAvisoFabricante");
    // Shows the rules-not-loaded text until something sets the rules version.
    pnlVersaoRegras_ = rotulo(kRegrasNaoCarregadas, "pnlVersaoRegras");
    pnlURL_ = nomear(new QLabel, "pnlURL");
    pnlURLNevra_ = nomear(new QLabel, "pnlURLNevra");
    pnlURL_->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(kEnderecoPortal, kPortal));
    pnlURLNevra_->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(kEnderecoPortalNevra, kPortalNevra));
    // Rich text makes each label a link, and setOpenExternalLinks hands a clicked address to the
    // system's browser.
    for (QLabel* l : {pnlURL_, pnlURLNevra_}) {
        l->setTextFormat(Qt::RichText);
        l->setOpenExternalLinks(true);
    }
    barra->addWidget(aviso, 1);
    barra->addPermanentWidget(pnlVersaoRegras_);
    barra->addPermanentWidget(pnlURL_);
    barra->addPermanentWidget(pnlURLNevra_);
    setStatusBar(barra);
}

}  // namespace nevra::janela
