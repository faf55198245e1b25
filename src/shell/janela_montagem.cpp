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
#include "shell/textos_janela.h"
#include "shell/widgets_auxiliares.h"

namespace nevra::janela {

namespace {

template <class W>
W* nomear(W* w, const char* nome) {
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

QLabel* rotulo(const QString& texto, const char* nome, QWidget* pai = nullptr) {
    auto* l = nomear(new QLabel(texto, pai), nome);
    l->setTextFormat(Qt::PlainText);
    return l;
}

QFont fonteRelativa(const QFont& base, double fator, bool negrito = false) {
    QFont f = base;
    f.setPointSizeF(base.pointSizeF() * fator);
    f.setBold(negrito);
    return f;
}

// Texts of the design hold CR LF line breaks; a label breaks lines on LF.
QString quebras(const QString& s) {
    QString r = s;
    r.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return r;
}

QPushButton* botaoEtapa(const QString& texto, const char* nome) {
    auto* b = nomear(new QPushButton(texto), nome);
    b->setMinimumHeight(34);
    b->setMinimumWidth(200);
    b->setFont(fonteRelativa(b->font(), 1.05, true));
    b->setEnabled(false);
    b->setFocusPolicy(Qt::StrongFocus);
    // The step that can be taken now stands out; the others stay grey.
    b->setStyleSheet(QStringLiteral(
        "QPushButton { padding: 4px 12px; border-radius: 4px; }"
        "QPushButton:enabled { background: #1f6fc5; color: white; border: 1px solid #174f8c; }"
        "QPushButton:enabled:hover { background: #2a7fd8; }"
        "QPushButton:enabled:pressed { background: #174f8c; }"
        "QPushButton:focus { border: 2px solid #f2b705; }"
        "QPushButton:disabled { background: #e6e8ec; color: #9aa0a8; border: 1px solid #c9ced6; }"));
    return b;
}

}  // namespace

void TfrmPrincipal::montarJanela() {
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("pnlPrincipal"));
    auto* v = new QVBoxLayout(central);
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
    v->addWidget(margemPaginas, 1);
    setCentralWidget(central);
    montarBarraStatus();
}

QWidget* TfrmPrincipal::montarCabecalho() {
    auto* topo = nomear(new QWidget, "pnlTopoDados");
    auto* vt = new QVBoxLayout(topo);
    vt->setContentsMargins(0, 0, 0, 0);
    vt->setSpacing(0);
    auto* pnl = nomear(new QFrame, "pnlTopoFaixa");
    pnl->setFixedHeight(68);
    pnl->setAutoFillBackground(true);
    pnl->setStyleSheet(QStringLiteral(
        "#pnlTopoFaixa { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f4f7fc, stop:1 #e3eaf5);"
        " border-bottom: 1px solid #b7c3d6; }"));
    vt->addWidget(pnl);
    auto* h = new QHBoxLayout(pnl);
    h->setContentsMargins(10, 4, 10, 4);
    h->setSpacing(14);
    const QFont base = font();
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
    lblQtdeArquivo_ = rotulo(QString::fromStdString(s_.tela.texto(Rotulo::lblQtdeArquivo)), "lblQtdeArquivo");
    lblQtdeArquivo_->setFont(fonteRelativa(pequena, 1.0, true));
    auto* lblTitArquivos = rotulo(QStringLiteral("arquivos validados"), "lblTituloQtdeArquivo");
    lblTitArquivos->setFont(pequena);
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
    edtCodUG_->setMaxLength(7);
    edtCodUG_->setAlignment(Qt::AlignRight);
    edtCodUG_->setFixedWidth(80);
    edtCodUG_->setEnabled(false);
    lblCodUG->setBuddy(edtCodUG_);
    blocoCod->addWidget(lblCodUG);
    blocoCod->addWidget(edtCodUG_);
    h->addLayout(blocoCod);

    h->addStretch(1);

    // Versions and updates.
    auto* blocoVersao = new QGridLayout;
    blocoVersao->setHorizontalSpacing(6);
    blocoVersao->setVerticalSpacing(0);
    imgAtualizacaoAzul_ = rotulo(QString(), "imgAtualizacaoAzul");
    imgAtualizacaoAzul_->setPixmap(iconeAtualizacao(22, true));
    imgAtualizacaoAzul_->hide();
    imgAtualizacaoCinza_ = rotulo(QString(), "imgAtualizacaoCinza");
    imgAtualizacaoCinza_->setPixmap(iconeAtualizacao(22, false));
    lblVersaoSistema_ =
        rotulo(QStringLiteral("Versão atual do aplicativo: v") + vgsVersaoPrograma_, "lblVersaoSistema");
    lblVersaoSistema_->setFont(fonteRelativa(pequena, 1.0, true));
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
    for (QLabel* l : {lblResolucao_, lblResolucaoAtual_})
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    hr->addWidget(lblResolucao_, 3);
    hr->addWidget(lblResolucaoAtual_, 1);
    shpResolucao_->hide();
    vt->addWidget(shpResolucao_);
    return topo;
}

QWidget* TfrmPrincipal::montarPaginaProcessamento() {
    auto* pagina = nomear(new QWidget, "tbsProcessamento");
    auto* v = new QVBoxLayout(pagina);
    v->setContentsMargins(6, 6, 6, 6);
    v->setSpacing(6);

    auto* topo = new QHBoxLayout;
    topo->setSpacing(6);
    topo->addWidget(montarPainelPasta(), 0);
    topo->addWidget(montarPainelParametros(), 1);
    topo->addWidget(montarPainelAndamento(), 0);
    v->addLayout(topo, 0);
    v->addWidget(montarPainelGrade(), 1);
    v->addWidget(montarRodape(), 0);
    return pagina;
}

QWidget* TfrmPrincipal::montarPainelPasta() {
    auto* grupo = nomear(new QGroupBox(QStringLiteral("Pasta dos arquivos da carga")), "pnlPasta");
    grupo->setFixedWidth(270);
    auto* v = new QVBoxLayout(grupo);
    v->setContentsMargins(6, 6, 6, 6);
    v->setSpacing(4);
    modeloPastas_ = new QFileSystemModel(this);
    modeloPastas_->setObjectName(QStringLiteral("modeloPastas"));
    modeloPastas_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    modeloPastas_->setRootPath(QStringLiteral("/"));
    objRzShellTreeArqs_ = nomear(new QTreeView, "objRzShellTreeArqs");
    objRzShellTreeArqs_->setModel(modeloPastas_);
    for (int c = 1; c < modeloPastas_->columnCount(); ++c) objRzShellTreeArqs_->hideColumn(c);
    objRzShellTreeArqs_->setHeaderHidden(true);
    objRzShellTreeArqs_->setSelectionMode(QAbstractItemView::SingleSelection);
    objRzShellTreeArqs_->setMinimumHeight(110);
    posicionarArvore();
    objRzShellTreeArqs_->setExpanded(modeloPastas_->index(QDir::homePath()), true);
    v->addWidget(objRzShellTreeArqs_, 1);

    lblLocalProcessamento_ = rotulo(QString(), "lblLocalProcessamento");
    lblLocalProcessamento_->setStyleSheet(QStringLiteral("color: #1f4e8c;"));
    lblLocalProcessamento_->setMinimumWidth(10);
    v->addWidget(lblLocalProcessamento_);
    auto* contagens = new QHBoxLayout;
    contagens->setSpacing(6);
    lblQtdeXML_ = rotulo(QStringLiteral("0 arq(s) XMLs"), "lblQtdeXML");
    lblQtdePDF_ = rotulo(QStringLiteral("0 arq(s) PDFs"), "lblQtdePDF");
    lblQtdeRTF_ = rotulo(QStringLiteral("0 arq(s) RTFs"), "lblQtdeRTF");
    for (QLabel* l : {lblQtdeXML_, lblQtdePDF_, lblQtdeRTF_}) contagens->addWidget(l, 1);
    v->addLayout(contagens);
    return grupo;
}

QWidget* TfrmPrincipal::montarPainelParametros() {
    pnlParametros_ = nomear(new QGroupBox(QStringLiteral("Parâmetros da carga")), "pnlParametros");
    pnlParametros_->setEnabled(false);
    auto* g = new QGridLayout(pnlParametros_);
    g->setContentsMargins(8, 6, 8, 6);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(5);

    chkEsferaMunicipal_ = nomear(new QRadioButton(kEsferaMunicipal), "chkEsferaMunicipal");
    chkEsferaEstadual_ = nomear(new QRadioButton(kEsferaEstadual), "chkEsferaEstadual");
    chkEsferaMunicipal_->setChecked(true);
    auto* grupoEsfera = new QButtonGroup(pnlParametros_);
    grupoEsfera->addButton(chkEsferaMunicipal_);
    grupoEsfera->addButton(chkEsferaEstadual_);
    chkPossuiPrevidenciaPropria_ = nomear(new QCheckBox(kPossuiPrevidencia), "chkPossuiPrevidenciaPropria");
    chkPossuiPrevidenciaPropria_->setChecked(true);
    auto* linhaEsfera = new QHBoxLayout;
    linhaEsfera->addWidget(chkEsferaMunicipal_);
    linhaEsfera->addWidget(chkEsferaEstadual_);
    linhaEsfera->addSpacing(16);
    linhaEsfera->addWidget(chkPossuiPrevidenciaPropria_);
    linhaEsfera->addStretch(1);
    g->addWidget(rotulo(QStringLiteral("Esfera:"), "lblEsfera"), 0, 0);
    g->addLayout(linhaEsfera, 0, 1, 1, 3);

    cbxTipoFiscalizado_ = nomear(new QComboBox, "cbxTipoFiscalizado");
    cbxTipoFiscalizado_->setMinimumContentsLength(24);
    cbxTipoFiscalizado_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    g->addWidget(rotulo(QStringLiteral("Fiscalizado:"), "lblFiscalizado"), 1, 0);
    g->addWidget(cbxTipoFiscalizado_, 1, 1, 1, 3);

    cbxExercicio_ = nomear(new QComboBox, "cbxExercicio");
    cbxExercicio_->setMinimumContentsLength(6);
    cbxMesReferencia_ = nomear(new ComboFechamento, "cbxMesReferencia");
    cbxMesReferencia_->setMinimumContentsLength(12);
    cbxMesReferencia_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    g->addWidget(rotulo(QStringLiteral("Exercício:"), "lblExercicio"), 2, 0);
    g->addWidget(cbxExercicio_, 2, 1);
    g->addWidget(rotulo(QStringLiteral("Mês de referência:"), "lblMesReferencia"), 2, 2, Qt::AlignRight);
    g->addWidget(cbxMesReferencia_, 2, 3);

    chkArquivoXML_ = nomear(new QRadioButton(kSomenteXML), "chkArquivoXML");
    chkArquivoPDF_ = nomear(new QRadioButton(kSomentePDF), "chkArquivoPDF");
    chkArquivoXML_PDF_ = nomear(new QRadioButton(kXMLePDF), "chkArquivoXML_PDF");
    chkCargaNormalCompleta_ = nomear(new QRadioButton(kCargaCompleta), "chkCargaNormalCompleta");
    chkCargaNormalCompleta_->setChecked(true);
    auto* grupoTipo = new QButtonGroup(pnlParametros_);
    for (QRadioButton* r : {chkArquivoXML_, chkArquivoPDF_, chkArquivoXML_PDF_, chkCargaNormalCompleta_})
        grupoTipo->addButton(r);
    // The load type belongs to the complete load: both on one line.
    cbxTipoCargaCompleta_ = nomear(new QComboBox, "cbxTipoCargaCompleta");
    cbxTipoCargaCompleta_->setMinimumContentsLength(20);
    cbxTipoCargaCompleta_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbxTipoCargaCompleta_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    chkValidarPDFnaCargaCompleta_ = nomear(new QCheckBox(kValidarPDFs), "chkValidarPDFnaCargaCompleta");
    auto* linhaCompleta = new QHBoxLayout;
    linhaCompleta->addWidget(chkCargaNormalCompleta_);
    linhaCompleta->addWidget(cbxTipoCargaCompleta_, 1);
    linhaCompleta->addWidget(chkValidarPDFnaCargaCompleta_);
    g->addWidget(rotulo(QStringLiteral("Validação:"), "lblValidacao"), 3, 0);
    g->addLayout(linhaCompleta, 3, 1, 1, 3);
    auto* linhaTipo = new QHBoxLayout;
    linhaTipo->addWidget(chkArquivoXML_);
    linhaTipo->addWidget(chkArquivoPDF_);
    linhaTipo->addWidget(chkArquivoXML_PDF_);
    linhaTipo->addStretch(1);
    g->addLayout(linhaTipo, 4, 1, 1, 3);

    edtTamanhoPagPDF_ = nomear(new QLineEdit, "edtTamanhoPagPDF");
    edtTamanhoPagPDF_->setMaxLength(4);
    edtTamanhoPagPDF_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), edtTamanhoPagPDF_));
    edtTamanhoPagPDF_->setAlignment(Qt::AlignRight);
    edtTamanhoPagPDF_->setFixedWidth(60);
    chkValidarHASH_ = nomear(new QCheckBox(kValidarHASH), "chkValidarHASH");
    chkValidarPDF_ = nomear(new QCheckBox(kValidarPDF), "chkValidarPDF");
    auto* linhaPDF = new QHBoxLayout;
    linhaPDF->addWidget(edtTamanhoPagPDF_);
    linhaPDF->addWidget(rotulo(QStringLiteral("KB no máximo por página"), "lblTamanhoPagPDF"));
    linhaPDF->addSpacing(16);
    linhaPDF->addWidget(chkValidarHASH_);
    linhaPDF->addWidget(chkValidarPDF_);
    linhaPDF->addStretch(1);
    g->addWidget(rotulo(QStringLiteral("Página PDF:"), "lblTamanhoMaximo"), 5, 0);
    g->addLayout(linhaPDF, 5, 1, 1, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    g->setRowStretch(6, 1);
    return pnlParametros_;
}

QWidget* TfrmPrincipal::montarPainelAndamento() {
    auto* grupo = nomear(new QGroupBox(QStringLiteral("Carga selecionada e andamento")), "pnlAndamento");
    grupo->setFixedWidth(290);
    auto* v = new QVBoxLayout(grupo);
    v->setContentsMargins(8, 6, 8, 6);
    v->setSpacing(3);
    const QFont negrito = fonteRelativa(font(), 1.0, true);
    lblTipoFiscalizado_ = rotulo(QString(), "lblTipoFiscalizado");
    lblCompetencia_ = rotulo(QString(), "lblCompetencia");
    lblTipoValidacao_ = rotulo(QString(), "lblTipoValidacao");
    for (QLabel* l : {lblTipoFiscalizado_, lblCompetencia_, lblTipoValidacao_}) {
        l->setFont(negrito);
        l->setStyleSheet(QStringLiteral("color: #1f4e8c;"));
        l->setWordWrap(true);
        v->addWidget(l);
    }
    auto* linha = new QFrame;
    linha->setFrameShape(QFrame::HLine);
    linha->setStyleSheet(QStringLiteral("color: #c9d2e0;"));
    v->addWidget(linha);
    lblXML_ = rotulo(QString(), "lblXML");
    lblRegistro_ = rotulo(QString(), "lblRegistro");
    lblHoraInicio_ = rotulo(QString(), "lblHoraInicio");
    lblHoraFim_ = rotulo(QString(), "lblHoraFim");
    lblTempoDecorrido_ = rotulo(QString(), "lblTempoDecorrido");
    for (QLabel* l : {lblXML_, lblRegistro_}) {
        l->setMinimumWidth(10);
        v->addWidget(l);
    }
    auto* horas = new QHBoxLayout;
    horas->addWidget(lblHoraInicio_);
    horas->addStretch(1);
    horas->addWidget(lblHoraFim_);
    v->addLayout(horas);
    v->addWidget(lblTempoDecorrido_);
    auto* barras = new QHBoxLayout;
    barraProgresso_ = nomear(new QProgressBar, "pgbProgresso");
    barraProgresso_->setRange(0, 1);
    barraProgresso_->setValue(0);
    barraProgresso_->setFormat(QStringLiteral("%p%"));
    barraProgresso_->setVisible(false);
    imgProcessando_ = nomear(new QProgressBar, "imgProcessando");
    imgProcessando_->setRange(0, 0);
    imgProcessando_->setTextVisible(false);
    imgProcessando_->setFixedSize(48, 12);
    imgProcessando_->setVisible(false);
    barras->addWidget(barraProgresso_, 1);
    barras->addWidget(imgProcessando_);
    v->addLayout(barras);
    v->addStretch(1);
    return grupo;
}

QWidget* TfrmPrincipal::montarPainelGrade() {
    auto* pnl = nomear(new QWidget, "pnlGrid");
    auto* v = new QVBoxLayout(pnl);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);
    auto* titulo = new QHBoxLayout;
    lblTituloErroProcessamento_ = rotulo(QString(), "lblTituloErroProcessamento");
    lblTituloErroProcessamento_->setFont(fonteRelativa(font(), 1.05, true));
    chkLinha200Porcento_ = nomear(new QCheckBox(kLinha200), "chkLinha200Porcento");
    titulo->addWidget(lblTituloErroProcessamento_);
    titulo->addStretch(1);
    titulo->addWidget(chkLinha200Porcento_);
    v->addLayout(titulo);

    modeloErros_ = new ModeloErros(s_.cdsErros, this);
    grdErro_ = nomear(new QTableView, "grdErro");
    grdErro_->setModel(modeloErros_);
    grdErro_->setItemDelegate(new DelegadoQuebraReticencias(grdErro_));
    grdErro_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdErro_->setSelectionMode(QAbstractItemView::SingleSelection);
    grdErro_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdErro_->setWordWrap(true);
    grdErro_->setTextElideMode(Qt::ElideRight);
    grdErro_->setAlternatingRowColors(true);
    QPalette paleta = grdErro_->palette();
    paleta.setColor(QPalette::AlternateBase, paleta.color(QPalette::Button));
    grdErro_->setPalette(paleta);
    grdErro_->verticalHeader()->hide();
    grdErro_->horizontalHeader()->setSectionsMovable(true);
    grdErro_->horizontalHeader()->setHighlightSections(false);
    grdErro_->horizontalHeader()->setSectionsClickable(false);
    grdErro_->horizontalHeader()->setStretchLastSection(false);
    grdErro_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grdErro_->setEnabled(false);
    const int largura = grdErro_->fontMetrics().averageCharWidth();
    for (int c = 0; c < ModeloErros::colunas().size(); ++c) {
        grdErro_->setColumnWidth(c, ModeloErros::colunas()[c].largura * largura);
        proporcoesColunas_.append(ModeloErros::colunas()[c].largura);
    }
    v->addWidget(grdErro_, 1);

    auto* desc = new QHBoxLayout;
    auto* lblTitErro = rotulo(kTitErro, "lblTitErro");
    lblTitErro->setFont(fonteRelativa(font(), 1.0, true));
    edtDescErro_ = nomear(new QPlainTextEdit, "edtDescErro");
    edtDescErro_->setReadOnly(true);
    edtDescErro_->setFixedHeight(46);
    edtDescErro_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    desc->addWidget(lblTitErro, 0, Qt::AlignTop);
    desc->addWidget(edtDescErro_, 1);
    v->addLayout(desc);
    return pnl;
}

QWidget* TfrmPrincipal::montarRodape() {
    auto* pnl = nomear(new QFrame, "pnlRodape");
    pnl->setStyleSheet(QStringLiteral("#pnlRodape { border-top: 1px solid #c9d2e0; }"));
    auto* h = new QHBoxLayout(pnl);
    h->setContentsMargins(0, 6, 0, 0);
    h->setSpacing(8);
    auto* lblTitOperacao = rotulo(kOperacaoSituacao, "lblTituloOperacao");
    lblOperacao_ = rotulo(QString(), "lblOperacao");
    lblOperacao_->setFont(fonteRelativa(font(), 1.1, true));
    lblOperacao_->setMinimumWidth(120);
    lblOperacao_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    h->addWidget(lblTitOperacao);
    h->addWidget(lblOperacao_, 1);
    btnCarregarParametros_ = botaoEtapa(kBtnCarregarParametros, "btnCarregarParametros");
    btnProcessar_ = botaoEtapa(kBtnProcessar, "btnProcessar");
    btnGerarZIP_ = botaoEtapa(kBtnGerarZIP, "btnGerarZIP");
    h->addWidget(btnCarregarParametros_);
    h->addWidget(btnProcessar_);
    h->addWidget(btnGerarZIP_);
    h->addSpacing(12);
    btnFechar_ = nomear(new QPushButton(kFecharAplicacao), "btnFechar");
    btnFechar_->setMinimumHeight(34);
    btnFechar_->setMinimumWidth(150);
    h->addWidget(btnFechar_);
    return pnl;
}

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
    g->setColumnStretch(0, 1);
    g->setColumnStretch(2, 1);
    pgcExcecao_->addTab(tabelas, kSubpaginaTabelas);

    auto* procedimento = nomear(new QWidget, "tbsProcedimentoLiberacao");
    auto* vp = new QVBoxLayout(procedimento);
    auto* mmo = nomear(new QPlainTextEdit, "mmoProcedimentoLiberacao");
    mmo->setReadOnly(true);
    QStringList linhasTexto;
    for (const std::string& l : procedimentoLiberacao()) linhasTexto << QString::fromStdString(l);
    mmo->setPlainText(linhasTexto.join(QLatin1Char('\n')));
    vp->addWidget(mmo);
    pgcExcecao_->addTab(procedimento, kSubpaginaProcedimento);
    return pagina;
}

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
    cmbLeiauteTabelas_->setMinimumContentsLength(40);
    lblTitLeiauteQtdeTabelas_ = rotulo(QString(), "lblTitLeiauteQtdeTabelas");
    linha->addWidget(rotulo(QStringLiteral("Tabela:"), "lblLeiauteTabela"));
    linha->addWidget(cmbLeiauteTabelas_);
    linha->addWidget(lblTitLeiauteQtdeTabelas_);
    linha->addStretch(1);
    vc->addLayout(linha);
    grdLeiaute_ = nomear(new QTableView, "grdLeiaute");
    grdLeiaute_->verticalHeader()->hide();
    vc->addWidget(grdLeiaute_, 1);
    pgcLeiaute_->addTab(consulta, kSubpaginaConsultaLeiaute);

    auto* impressao = nomear(new QWidget, "tbsLeiauteImpressao");
    auto* vi = new QVBoxLayout(impressao);
    vi->addStretch(1);
    pgcLeiaute_->addTab(impressao, kSubpaginaImpressaoLeiaute);
    return pagina;
}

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

void TfrmPrincipal::montarBarraStatus() {
    auto* barra = nomear(new QStatusBar, "RzStatusBar1");
    barra->setSizeGripEnabled(true);
    auto* aviso = rotulo(kAvisoFabricante, "pnlAvisoFabricante");
    pnlVersaoRegras_ = rotulo(kRegrasNaoCarregadas, "pnlVersaoRegras");
    pnlURL_ = nomear(new QLabel, "pnlURL");
    pnlURLNevra_ = nomear(new QLabel, "pnlURLNevra");
    pnlURL_->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(kEnderecoPortal, kPortal));
    pnlURLNevra_->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(kEnderecoPortalNevra, kPortalNevra));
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

namespace nevra::janela {

// The tree shows the selected folder (or the user's home folder) once the model has read the
// folders above it; the model reads them in the background.
void TfrmPrincipal::posicionarArvore() {
    auto conexao = std::make_shared<QMetaObject::Connection>();
    auto vezes = std::make_shared<int>(0);
    auto posicionar = [this, conexao, vezes] {
        // Gives up after a while, so folders the user opens later do not pull the view back.
        if (++*vezes > 20) disconnect(*conexao);
        QModelIndex alvo = objRzShellTreeArqs_->currentIndex();
        if (!alvo.isValid()) alvo = modeloPastas_->index(QDir::homePath());
        if (!alvo.isValid()) return;
        objRzShellTreeArqs_->scrollTo(alvo, QAbstractItemView::PositionAtCenter);
        if (objRzShellTreeArqs_->visualRect(alvo).intersects(objRzShellTreeArqs_->viewport()->rect()))
            disconnect(*conexao);
    };
    *conexao = connect(modeloPastas_, &QFileSystemModel::directoryLoaded, this, posicionar);
    posicionar();
}

}  // namespace nevra::janela
