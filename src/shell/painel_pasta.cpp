// The processing page's folder panel.
#include "shell/painel_pasta.h"

#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolTip>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>
#include <memory>

#include "engine/validacao.h"
#include "shell/contexto_paginas.h"
#include "shell/exibicao_apoio.h"
#include "shell/montagem_apoio.h"

namespace nevra::janela {

using namespace montagem;

PainelPasta::PainelPasta(ContextoPaginas& contexto, QWidget* pai)
    : QGroupBox(QStringLiteral("Pasta dos arquivos da carga"), pai), contexto_(contexto) {
    setObjectName(QStringLiteral("pnlPasta"));
    // Its designed width where the window has room, narrower on a small screen.
    setMinimumWidth(180);
    setMaximumWidth(300);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(6, 6, 6, 6);
    v->setSpacing(4);
    // A folder can also be typed or pasted, or picked with the system's dialog.
    auto* caminho = new QHBoxLayout;
    caminho->setSpacing(4);
    edtCaminhoPasta_ = nomear(new QLineEdit, "edtCaminhoPasta");
    edtCaminhoPasta_->setPlaceholderText(QStringLiteral("Digite ou cole o caminho da pasta"));
    edtCaminhoPasta_->setClearButtonEnabled(true);
    btnProcurarPasta_ = nomear(new QPushButton(QStringLiteral("Procurar…")), "btnProcurarPasta");
    btnProcurarPasta_->setToolTip(QStringLiteral("Escolher a pasta da carga"));
    caminho->addWidget(edtCaminhoPasta_, 1);
    caminho->addWidget(btnProcurarPasta_);
    v->addLayout(caminho);
    connect(edtCaminhoPasta_, &QLineEdit::returnPressed, this, [this] { abrirCaminhoDigitado(); });
    connect(btnProcurarPasta_, &QPushButton::clicked, this, &PainelPasta::procurarPasta);
    objRzShellTreeArqs_ = nomear(new QTreeView, "objRzShellTreeArqs");
    v->addWidget(objRzShellTreeArqs_, 1);
    // The model comes after the tree among the panel's children, so the tree that reads it is
    // destroyed first.
    modeloPastas_ = new QFileSystemModel(this);
    modeloPastas_->setObjectName(QStringLiteral("modeloPastas"));
    modeloPastas_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    modeloPastas_->setRootPath(QStringLiteral("/"));
    objRzShellTreeArqs_->setModel(modeloPastas_);
    for (int c = 1; c < modeloPastas_->columnCount(); ++c) objRzShellTreeArqs_->hideColumn(c);
    objRzShellTreeArqs_->setHeaderHidden(true);
    objRzShellTreeArqs_->setSelectionMode(QAbstractItemView::SingleSelection);
    // The tree takes the height the parameters beside it need, not its own wish: the spare height
    // goes to the error grid.
    objRzShellTreeArqs_->setMinimumHeight(60);
    objRzShellTreeArqs_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    posicionarArvore();
    objRzShellTreeArqs_->setExpanded(modeloPastas_->index(QDir::homePath()), true);

    lblLocalProcessamento_ = rotulo(QString(), "lblLocalProcessamento");
    lblLocalProcessamento_->setStyleSheet(QStringLiteral("color: #1f4e8c;"));
    lblLocalProcessamento_->setMinimumWidth(10);
    v->addWidget(lblLocalProcessamento_);
    auto* contagens = new QHBoxLayout;
    contagens->setSpacing(6);
    lblQtdeXML_ = rotulo(QStringLiteral("0 arq(s) XMLs"), "lblQtdeXML");
    lblQtdePDF_ = rotulo(QStringLiteral("0 arq(s) PDFs"), "lblQtdePDF");
    lblQtdeRTF_ = rotulo(QStringLiteral("0 arq(s) RTFs"), "lblQtdeRTF");
    // In a narrow panel each count breaks onto two lines rather than widening it.
    for (QLabel* l : {lblQtdeXML_, lblQtdePDF_, lblQtdeRTF_}) {
        l->setWordWrap(true);
        contagens->addWidget(l, 1);
    }
    v->addLayout(contagens);

    connect(objRzShellTreeArqs_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { objRzShellTreeArqsChange(); });
}

void PainelPasta::mostrarTela(const Tela& t) {
    exibicao::mostrarLegenda(lblQtdeXML_, t, Rotulo::lblQtdeXML);
    exibicao::mostrarLegenda(lblQtdePDF_, t, Rotulo::lblQtdePDF);
    exibicao::mostrarLegenda(lblQtdeRTF_, t, Rotulo::lblQtdeRTF);
    // Long paths are shortened in the middle; the whole path is the hint.
    const QString caminho = exibicao::texto(t.texto(Rotulo::lblLocalProcessamento));
    lblLocalProcessamento_->setToolTip(caminho);
    lblLocalProcessamento_->setProperty("caminho", caminho);
    const int largura = qMax(60, contentsRect().width() - 12);
    lblLocalProcessamento_->setText(
        lblLocalProcessamento_->fontMetrics().elidedText(caminho, Qt::ElideMiddle, largura));
}

void PainelPasta::atualizarHabilitacao() {
    const bool livre = !contexto_.ocupado();
    objRzShellTreeArqs_->setEnabled(livre);
    edtCaminhoPasta_->setEnabled(livre);
    btnProcurarPasta_->setEnabled(livre);
}

bool PainelPasta::abrirCaminhoDigitado() {
    QString texto = edtCaminhoPasta_->text().trimmed();
    if (texto.startsWith(QStringLiteral("file://"))) texto = QUrl(texto).toLocalFile();
    if (texto.startsWith(QLatin1Char('~'))) texto = QDir::homePath() + texto.mid(1);
    if (texto.isEmpty() || !QDir(texto).exists()) {
        QToolTip::showText(edtCaminhoPasta_->mapToGlobal(QPoint(0, edtCaminhoPasta_->height())),
                           QStringLiteral("Pasta não encontrada: %1").arg(texto), edtCaminhoPasta_);
        return false;
    }
    selecionarPasta(texto);
    return true;
}

void PainelPasta::procurarPasta() {
    const QString atual = pastaSelecionada();
    const QString escolhida = QFileDialog::getExistingDirectory(
        window(), QStringLiteral("Selecionar a pasta da carga"), atual.isEmpty() ? QDir::homePath() : atual);
    if (!escolhida.isEmpty()) selecionarPasta(escolhida);
}

QString PainelPasta::pastaSelecionada() const {
    const QModelIndex i = objRzShellTreeArqs_->currentIndex();
    return i.isValid() ? modeloPastas_->filePath(i) : QString();
}

void PainelPasta::selecionarPasta(const QString& pasta) {
    const QModelIndex i = modeloPastas_->index(QDir::cleanPath(QDir(pasta).absolutePath()));
    if (!i.isValid()) return;
    if (objRzShellTreeArqs_->currentIndex() == i) {
        objRzShellTreeArqsChange();
    } else {
        objRzShellTreeArqs_->setCurrentIndex(i);
    }
    posicionarArvore();
}

void PainelPasta::reler() {
    if (objRzShellTreeArqs_->isEnabled()) objRzShellTreeArqsChange();
}

void PainelPasta::objRzShellTreeArqsChange() {
    if (contexto_.ocupado()) return;
    const QString pasta = pastaSelecionada();
    if (pasta.isEmpty()) return;
    edtCaminhoPasta_->setText(QDir::toNativeSeparators(pasta));
    mtdSelecionarPasta(contexto_.sessao(), std::filesystem::path(pasta.toStdString()));
}

// The tree shows the selected folder (or the user's home folder) once the model has read the
// folders above it; the model reads them in the background.
void PainelPasta::posicionarArvore() {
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
