// Building the processing page: folder tree, load parameters, progress, error grid and the footer
// with the three numbered steps.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QTreeView>
#include <QVBoxLayout>
#include <memory>

#include "shell/delegado_grade.h"
#include "shell/janela_principal.h"
#include "shell/modelo_erros.h"
#include "shell/montagem_apoio.h"
#include "shell/textos_janela.h"
#include "shell/widgets_auxiliares.h"

namespace nevra::janela {

using namespace montagem;

// Lays the page out in three bands: a top row, the error grid and the footer. In the top row the
// folder and progress panels get stretch 0 and keep their fixed widths of 270 and 290 pixels, so
// spare width goes to the parameters panel. Vertically only the grid gets stretch 1, so extra
// height goes to the error list and the top row and footer keep their natural heights.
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

// Builds the folder tree over a file-system model together with a path label and three file
// counts. posicionarArvore is called only after the tree has its model, because its handler uses
// both at once.
QWidget* TfrmPrincipal::montarPainelPasta() {
    auto* grupo = nomear(new QGroupBox(QStringLiteral("Pasta dos arquivos da carga")), "pnlPasta");
    grupo->setFixedWidth(270);
    auto* v = new QVBoxLayout(grupo);
    v->setContentsMargins(6, 6, 6, 6);
    v->setSpacing(4);
    modeloPastas_ = new QFileSystemModel(this);
    modeloPastas_->setObjectName(QStringLiteral("modeloPastas"));
    // The model lists only directories and drives and leaves out "." and "..", so the tree never
    // shows files. Setting the root path starts the model's background reading and watching.
    modeloPastas_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    modeloPastas_->setRootPath(QStringLiteral("/"));
    objRzShellTreeArqs_ = nomear(new QTreeView, "objRzShellTreeArqs");
    objRzShellTreeArqs_->setModel(modeloPastas_);
    // The file-system model has several columns (name, size, type, date); hiding every column
    // after the first leaves the tree showing names only.
    for (int c = 1; c < modeloPastas_->columnCount(); ++c) objRzShellTreeArqs_->hideColumn(c);
    objRzShellTreeArqs_->setHeaderHidden(true);
    objRzShellTreeArqs_->setSelectionMode(QAbstractItemView::SingleSelection);
    objRzShellTreeArqs_->setMinimumHeight(110);
    posicionarArvore();
    // Expanding the home folder's index makes the tree ask the model to read that folder. When the
    // read finishes, the model emits directoryLoaded, which the handler connected in
    // posicionarArvore reacts to.
    objRzShellTreeArqs_->setExpanded(modeloPastas_->index(QDir::homePath()), true);
    v->addWidget(objRzShellTreeArqs_, 1);

    lblLocalProcessamento_ = rotulo(QString(), "lblLocalProcessamento");
    lblLocalProcessamento_->setStyleSheet(QStringLiteral("color: #1f4e8c;"));
    // A minimum width of 10 lets a long folder path be clipped, so the label's size hint does not
    // push against the group's fixed width.
    lblLocalProcessamento_->setMinimumWidth(10);
    v->addWidget(lblLocalProcessamento_);
    auto* contagens = new QHBoxLayout;
    contagens->setSpacing(6);
    lblQtdeXML_ = rotulo(QStringLiteral("0 arq(s) XMLs"), "lblQtdeXML");
    lblQtdePDF_ = rotulo(QStringLiteral("0 arq(s) PDFs"), "lblQtdePDF");
    lblQtdeRTF_ = rotulo(QStringLiteral("0 arq(s) RTFs"), "lblQtdeRTF");
    // With stretch 1 each, the three counts share the line's width equally.
    for (QLabel* l : {lblQtdeXML_, lblQtdePDF_, lblQtdeRTF_}) contagens->addWidget(l, 1);
    v->addLayout(contagens);
    return grupo;
}

// The group is created disabled, and in Qt a disabled group disables every child, so none of the
// load parameters accept input until the group is enabled.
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
    // A button group is exclusive, so only one sphere can be checked at a time, with municipal as
    // the default. Its parent is the panel, so it is destroyed together with it.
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
    // The grid uses column 0 for labels and columns 1 to 3 for the controls; this row spans all
    // three control columns.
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
    // All four kinds of validation share one exclusive group, even though the complete load sits
    // on row 3 and the three file-only kinds sit on row 4. Checking any one of them unchecks the
    // other three.
    auto* grupoTipo = new QButtonGroup(pnlParametros_);
    for (QRadioButton* r : {chkArquivoXML_, chkArquivoPDF_, chkArquivoXML_PDF_, chkCargaNormalCompleta_})
        grupoTipo->addButton(r);
    // The load type belongs to the complete load: both on one line.
    cbxTipoCargaCompleta_ = nomear(new QComboBox, "cbxTipoCargaCompleta");
    cbxTipoCargaCompleta_->setMinimumContentsLength(20);
    cbxTipoCargaCompleta_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Horizontal Expanding together with stretch 1 lets the load-type combo take whatever width
    // the radio button and the checkbox leave on the line.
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
    // The pattern accepts zero to four digits, so an empty field is valid and values run from 0 to
    // 9999 KB. For example, "2048" is accepted and "20a" is refused. A fifth digit is already
    // stopped by the maximum length of 4.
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
    // Columns 1 and 3 share the spare width, which keeps the month label in column 2 at its
    // natural size. The empty row 6 absorbs extra height, so rows 0 to 5 stay packed at the top.
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    g->setRowStretch(6, 1);
    return pnlParametros_;
}

// Builds the summary of the selected load and its progress. Every label starts empty, and both
// bars start hidden.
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
        // Word wrap lets long values grow downward, since the group has a fixed width of 290
        // pixels.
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
    // A range of 0 to 1 keeps this a normal percentage bar; a range of 0 to 0 would turn it into
    // the busy animation.
    barraProgresso_->setRange(0, 1);
    barraProgresso_->setValue(0);
    barraProgresso_->setFormat(QStringLiteral("%p%"));
    barraProgresso_->setVisible(false);
    imgProcessando_ = nomear(new QProgressBar, "imgProcessando");
    // When minimum and maximum are both 0, Qt draws a moving busy indicator instead of a
    // percentage, which is what this small bar is meant to show.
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

// Builds the error grid, its title line and the description box. The grid's model wraps the
// session's cdsErros, so the grid reads its rows straight from the session and not from a copy.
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
    // Together with single-row selection, this makes the grid read-only and row-oriented.
    grdErro_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdErro_->setWordWrap(true);
    grdErro_->setTextElideMode(Qt::ElideRight);
    grdErro_->setAlternatingRowColors(true);
    QPalette paleta = grdErro_->palette();
    // Alternate rows are painted in the palette's Button colour instead of the default alternate
    // base.
    paleta.setColor(QPalette::AlternateBase, paleta.color(QPalette::Button));
    grdErro_->setPalette(paleta);
    grdErro_->verticalHeader()->hide();
    grdErro_->horizontalHeader()->setSectionsMovable(true);
    grdErro_->horizontalHeader()->setHighlightSections(false);
    // Header sections can be dragged to reorder columns, but they cannot be clicked and are not
    // highlighted.
    grdErro_->horizontalHeader()->setSectionsClickable(false);
    grdErro_->horizontalHeader()->setStretchLastSection(false);
    // With the horizontal scroll bar off and the last section not stretched, the column widths
    // alone decide how the grid fills its width.
    grdErro_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grdErro_->setEnabled(false);
    const int largura = grdErro_->fontMetrics().averageCharWidth();
    // Each column's width is its largura in average character widths. For example, largura 12 with
    // an average character width of 7 pixels gives 84 pixels. The raw largura values are appended
    // in column order to proporcoesColunas_.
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
    // The description box is fixed at 46 pixels high and wraps at its own width, so a long
    // description scrolls inside it and does not grow the panel.
    edtDescErro_->setFixedHeight(46);
    edtDescErro_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    desc->addWidget(lblTitErro, 0, Qt::AlignTop);
    desc->addWidget(edtDescErro_, 1);
    v->addLayout(desc);
    return pnl;
}

// Builds the footer: the operation label, the three step buttons and the close button.
QWidget* TfrmPrincipal::montarRodape() {
    auto* pnl = nomear(new QFrame, "pnlRodape");
    // The selector matches the object name "pnlRodape", so the top border is drawn only on this
    // frame and not on the labels and buttons inside it.
    pnl->setStyleSheet(QStringLiteral("#pnlRodape { border-top: 1px solid #c9d2e0; }"));
    auto* h = new QHBoxLayout(pnl);
    h->setContentsMargins(0, 6, 0, 0);
    h->setSpacing(8);
    auto* lblTitOperacao = rotulo(kOperacaoSituacao, "lblTituloOperacao");
    lblOperacao_ = rotulo(QString(), "lblOperacao");
    lblOperacao_->setFont(fonteRelativa(font(), 1.1, true));
    lblOperacao_->setMinimumWidth(120);
    // An Ignored horizontal policy keeps a long operation text from widening the footer or the
    // window; the label only gets the space the layout gives it, and never less than 120 pixels.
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

// The tree shows the selected folder (or the user's home folder) once the model has read the
// folders above it; the model reads them in the background.
void TfrmPrincipal::posicionarArvore() {
    // The connection and the call counter are held in shared pointers so that every copy of the
    // lambda shares them, which lets the handler disconnect its own connection.
    auto conexao = std::make_shared<QMetaObject::Connection>();
    auto vezes = std::make_shared<int>(0);
    auto posicionar = [this, conexao, vezes] {
        // Gives up after a while, so folders the user opens later do not pull the view back.
        if (++*vezes > 20) disconnect(*conexao);
        QModelIndex alvo = objRzShellTreeArqs_->currentIndex();
        // The target falls back to the home folder when nothing is selected. If the model has not
        // created that index yet, the call returns and waits for the next directoryLoaded.
        if (!alvo.isValid()) alvo = modeloPastas_->index(QDir::homePath());
        if (!alvo.isValid()) return;
        objRzShellTreeArqs_->scrollTo(alvo, QAbstractItemView::PositionAtCenter);
        // The handler stops as soon as the target's rectangle overlaps the visible viewport, so
        // later loads no longer scroll the tree.
        if (objRzShellTreeArqs_->visualRect(alvo).intersects(objRzShellTreeArqs_->viewport()->rect()))
            disconnect(*conexao);
    };
    *conexao = connect(modeloPastas_, &QFileSystemModel::directoryLoaded, this, posicionar);
    // The direct call covers folders the model has already read, for which no further
    // directoryLoaded may arrive.
    posicionar();
}

}  // namespace nevra::janela
