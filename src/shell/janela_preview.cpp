/*
 * A modal preview of a DocumentoRelatorio: the constructor lays out the first page, and once the
 * window is shown a zero-interval timer lays out one more page per pass, with
 * acompanharRenderizacao adding a miniature and moving the progress bar each time. The tool bar
 * drives navigation, zoom, search, copy, print and export, and search and print first lay out
 * whatever is left of the report. The static instancia_ keeps a single preview open, and
 * mostrarPreviewRelatorio raises that one instead of opening another. The first layout failure is
 * kept in erro_ and closes the dialog through a deferred reject. The print dialog, save dialog and
 * page painting are replaceable function members set in the constructor.
 */
#include "shell/janela_preview.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QScreen>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <exception>

#include "relatorio/pintura.h"
#include "shell/area_pagina_relatorio.h"
#include "shell/dialogo_pesquisa_relatorio.h"
#include "shell/dialogos.h"
#include "shell/glifos_preview.h"
#include "shell/montagem_apoio.h"
#include "shell/posicao_janela.h"

namespace nevra::janela {

using montagem::nomear;
using relatorio::DocumentoRelatorio;
using relatorio::FormatoExportacao;

namespace {

// The texts the preview shows.
const QString kV1 = QStringLiteral("Visualizando o relatório \"");
const QString kV2 = QStringLiteral("\"");
// kZ1 and kZ2 wrap the rejected entry in the warning that avisarNaoInteiro shows.
const QString kZ1 = QStringLiteral("O valor \"");
const QString kZ2 = QStringLiteral("\" não é um número inteiro válido.");
// kE1, kE2 and kE3 frame the file name and its folder in gerarArquivo's success message.
const QString kE1 = QStringLiteral("Arquivo \"");
const QString kE2 = QStringLiteral("\" gerado em \"");
const QString kE3 = QStringLiteral("\" com sucesso!");

// The page copied to the clipboard, in dots per inch.
constexpr double kDpiCopia = 150.0;
// The left panel's least width, in pixels.
constexpr int kLarguraPainel = 210;

}  // namespace

// ---- tfrmAuxPreviewRelatorio ----

TfrmAuxPreviewRelatorio* TfrmAuxPreviewRelatorio::instancia_ = nullptr;
// Serves as both the dialog's objectName and the settings section where its placement is saved and
// restored.
const QString TfrmAuxPreviewRelatorio::kSecao = QStringLiteral("frmAuxPreviewRelatorio");

// doc_ is a reference, so the document must outlive the dialog.
TfrmAuxPreviewRelatorio::TfrmAuxPreviewRelatorio(DocumentoRelatorio& doc, const QString& arquivoIni,
                                                 QWidget* pai)
    : QDialog(pai), doc_(doc), arquivoIni_(arquivoIni) {
    setObjectName(kSecao);
    // The flags make the dialog an ordinary resizable window with title, system menu, minimize,
    // maximize and close buttons.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    setWindowTitle(kV1 + doc_.titulo() + kV2);

    escolherArquivo = [this](const PedidoArquivo& pedido) {
        return dialogoSalvar(this, pedido,
                             QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    };
    escolherImpressora = [this](QPrinter& impressora) {
        QPrintDialog dialogo(&impressora, this);
        dialogo.setOption(QAbstractPrintDialog::PrintPageRange, true);
        // With no page ready the range would be 1 to 0, so the upper limit never drops below 1.
        // imprimir lays out the whole report before this runs.
        dialogo.setMinMax(1, std::max(1, doc_.paginasProntas()));
        return dialogo.exec() == QDialog::Accepted;
    };
    // Forwards to relatorio::pintarPaginas. imprimir treats a non-empty returned text as the error
    // to show.
    pintarPaginas = [](DocumentoRelatorio& doc, QPagedPaintDevice& destino, int primeira, int ultima) {
        return relatorio::pintarPaginas(doc, destino, primeira, ultima);
    };

    qrpPreview_ = new AreaPaginaRelatorio;
    pnlPosicao_ = montagem::rotulo(QString(), "pnlPosicao");
    pnlMensagem_ = montagem::rotulo(QString(), "pnlMensagem");
    prgProgresso_ = nomear(new QProgressBar, "prgProgresso");
    prgProgresso_->setRange(0, 100);
    prgProgresso_->setValue(0);
    prgProgresso_->setMaximumWidth(160);
    prgProgresso_->setTextVisible(false);
    auto* stbVisualizador = nomear(new QStatusBar, "stbVisualizador");
    stbVisualizador->setSizeGripEnabled(true);
    // Sized to the widest expected text plus 16, so the status bar does not shift as the page
    // numbers grow.
    pnlPosicao_->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("Páginas: 9999 a 9999")) +
                                 16);
    stbVisualizador->addWidget(pnlPosicao_);
    stbVisualizador->addWidget(pnlMensagem_, 1);
    stbVisualizador->addPermanentWidget(prgProgresso_);

    tmrRenderizacao_ = nomear(new QTimer(this), "tmrRenderizacao");
    // With a zero interval the timer fires each time the event loop is idle, so layout advances
    // one page per pass while input is still handled between pages.
    tmrRenderizacao_->setInterval(0);
    connect(tmrRenderizacao_, &QTimer::timeout, this, &TfrmAuxPreviewRelatorio::renderizarPasso);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    montarBarra();
    montarPainelEsquerdo();
    auto* corpo = new QHBoxLayout;
    corpo->setContentsMargins(0, 0, 0, 0);
    corpo->setSpacing(0);
    corpo->addWidget(pgcPesquisa_);
    corpo->addWidget(qrpPreview_, 1);
    v->addLayout(corpo, 1);
    v->addWidget(stbVisualizador);

    connect(qrpPreview_, &AreaPaginaRelatorio::clicada, this, &TfrmAuxPreviewRelatorio::limparMensagem);
    connect(qrpPreview_, &AreaPaginaRelatorio::falhou, this, &TfrmAuxPreviewRelatorio::falhar);
    // Only the fit modes follow a resize. A zoom the user typed or picked stays as it is.
    connect(qrpPreview_, &AreaPaginaRelatorio::redimensionada, this, [this] {
        if (modoZoom_ != ModoZoom::Definido) ajustar(modoZoom_);
    });

    // The window's designed placement: most of the screen, centred.
    QSize tamanho(1200, 820);
    // Uses the parent's screen, or the primary one. On a 1366×728 available area the size is
    // bounded to 1298×692, giving 1200×692 centred at x+83, y+18. showEvent may later replace this
    // with the saved placement.
    if (const QScreen* tela = pai ? pai->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = tela->availableGeometry();
        tamanho = tamanho.boundedTo(area.size() * 0.95);
        resize(tamanho);
        move(area.x() + (area.width() - tamanho.width()) / 2,
             area.y() + (area.height() - tamanho.height()) / 2);
    } else {
        resize(tamanho);
    }

    // The first page is laid out at once, so the window opens on it; the rest follows while it is
    // shown. A report that cannot lay out its first page fails here, before anything is shown.
    if (doc_.paginasProntas() == 0 && !doc_.concluido()) doc_.renderizarProxima();
    acompanharRenderizacao();
    // instancia_ is set only after the first page has laid out. If the constructor throws, no
    // instance is recorded and mostrarPreviewRelatorio's catch reports the failure.
    instancia_ = this;
}

// Clears the pointer only when it still names this dialog.
TfrmAuxPreviewRelatorio::~TfrmAuxPreviewRelatorio() {
    if (instancia_ == this) instancia_ = nullptr;
}

// Puts the tool bar at the top of the dialog's vertical layout. The constructor creates that
// layout before calling this, so layout() is never null here.
void TfrmAuxPreviewRelatorio::montarBarra() {
    auto* barra = nomear(new QToolBar(QStringLiteral(":: Menu de Impressão")), "tbrMenuImpressao");
    barra->setMovable(false);
    barra->setFloatable(false);
    barra->setIconSize(QSize(22, 22));
    barra->setToolButtonStyle(Qt::ToolButtonIconOnly);
    layout()->addWidget(barra);

    // A tool bar command: clears the export message, then acts.
    auto comando = [this, barra](const char* nome, const QString& legenda, Glifo glifo,
                                 const QKeySequence& atalho, auto acao, QMenu* submenu = nullptr) {
        auto* a = nomear(new QAction(icone(glifo), legenda, this), nome);
        if (submenu) a->setMenu(submenu);
        if (!atalho.isEmpty()) {
            a->setShortcut(atalho);
            a->setShortcutContext(Qt::WindowShortcut);
            a->setToolTip(QString(legenda).remove(QLatin1Char('&')) + QStringLiteral(" (") +
                          atalho.toString(QKeySequence::NativeText) + QLatin1Char(')'));
        }
        connect(a, &QAction::triggered, this, [this, acao] {
            limparMensagem();
            // A page the report cannot paint or search is reported; the window stays open.
            try {
                acao();
            } catch (const std::exception& e) {
                mtdExibirMensagemClassica(this, textoExcecao(e), mtErro, mbOK, QString(), QString(), 0);
            }
        });
        barra->addAction(a);
        return a;
    };
    // Adds a caption to the tool bar whose '&' letter moves focus to the partner control.
    auto rotulo = [barra](const QString& texto, const char* nome, QWidget* parceiro) {
        auto* l = montagem::rotulo(texto, nome);
        l->setTextFormat(Qt::PlainText);
        l->setBuddy(parceiro);
        l->setContentsMargins(6, 0, 4, 0);
        barra->addWidget(l);
    };

    comando("mnuAjustarTamanho", QStringLiteral("Ajustar ao tamanho da página"), Glifo::AjustarPagina, {},
            [this] { ajustar(ModoZoom::AjustarPagina); });
    comando("mnuAjustarLargura", QStringLiteral("Ajustar a largura da página"), Glifo::AjustarLargura, {},
            [this] { ajustar(ModoZoom::AjustarLargura); });
    mnuEditarZoom_ = nomear(new QLineEdit(QStringLiteral("100")), "mnuEditarZoom");
    mnuEditarZoom_->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 14);
    mnuEditarZoom_->setAlignment(Qt::AlignRight);
    mnuEditarZoom_->setToolTip(QStringLiteral("Zoom (%)"));
    rotulo(QStringLiteral("&Zoom"), "lblEditarZoom", mnuEditarZoom_);
    barra->addWidget(mnuEditarZoom_);
    mnuZoomDefinido_ = nomear(new QComboBox, "mnuZoomDefinido");
    mnuZoomDefinido_->addItems({QStringLiteral("50"), QStringLiteral("75"), QStringLiteral("100"),
                                QStringLiteral("125"), QStringLiteral("150"), QStringLiteral("175"),
                                QStringLiteral("200")});
    // Index 2 is "100", matching the zoom edit's starting text.
    mnuZoomDefinido_->setCurrentIndex(2);
    mnuZoomDefinido_->setToolTip(QStringLiteral("Zoom"));
    mnuZoomDefinido_->setAccessibleName(QStringLiteral("Zoom"));
    barra->addWidget(mnuZoomDefinido_);
    connect(mnuEditarZoom_, &QLineEdit::returnPressed, this, [this] {
        limparMensagem();
        zoomDigitado(mnuEditarZoom_->text());
    });
    // activated fires only on a user's choice, so the setCurrentIndex call in definirZoom does not
    // feed back into this slot.
    connect(mnuZoomDefinido_, &QComboBox::activated, this, [this](int i) {
        limparMensagem();
        zoomDigitado(mnuZoomDefinido_->itemText(i));
    });
    barra->addSeparator();

    comando("mnuPrimeiraFolha", QStringLiteral("Primeira página"), Glifo::Primeira,
            QKeySequence(Qt::Key_Home), [this] { irPara(1); });
    comando("mnuFolhaAnterior", QStringLiteral("Página anterior"), Glifo::Anterior,
            QKeySequence(Qt::Key_PageUp), [this] { irPara(pagina_ - 1); });
    mnuPagina_ = nomear(new QLineEdit(QStringLiteral("1")), "mnuPagina");
    mnuPagina_->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 14);
    mnuPagina_->setAlignment(Qt::AlignRight);
    rotulo(QStringLiteral("&Página"), "lblPagina", mnuPagina_);
    barra->addWidget(mnuPagina_);
    connect(mnuPagina_, &QLineEdit::returnPressed, this, [this] {
        limparMensagem();
        paginaDigitada();
    });
    comando("mnuProximaFolha", QStringLiteral("Próxima página"), Glifo::Proxima,
            QKeySequence(Qt::Key_PageDown), [this] { irPara(pagina_ + 1); });
    comando("mnuUltimaFolha", QStringLiteral("Última página"), Glifo::Ultima, QKeySequence(Qt::Key_End),
            [this] { irPara(doc_.paginasProntas()); });
    barra->addSeparator();

    comando("mnuPesquisar", QStringLiteral("Pes&quisar texto"), Glifo::Pesquisar,
            QKeySequence(Qt::CTRL | Qt::Key_F), [this] { pesquisar(); });
    comando("mnuCopiar", QStringLiteral("&Copiar página"), Glifo::Copiar, QKeySequence(Qt::CTRL | Qt::Key_C),
            [this] { copiarPagina(); });
    comando("mnuImprimir", QStringLiteral("&Imprimir"), Glifo::Imprimir, QKeySequence(Qt::CTRL | Qt::Key_P),
            [this] { imprimir(); });
    // The printer is chosen and set up in the print dialog itself.
    comando("mnuConfImpressora", QStringLiteral("Configurar Impressora"), Glifo::ConfImpressora, {}, [] {});

    auto* menu = nomear(new QMenu(this), "mnuMenuGerarArquivo");
    auto exportacao = [this, menu](const char* nome, const QString& legenda, FormatoExportacao formato) {
        auto* a = nomear(menu->addAction(legenda), nome);
        connect(a, &QAction::triggered, this, [this, formato] {
            limparMensagem();
            gerarArquivo(formato);
        });
        return a;
    };
    exportacao("mnuGerarPDF", QStringLiteral("Gerar &PDF"), FormatoExportacao::Pdf);
    exportacao("mnuGerarXLS", QStringLiteral("Gerar &XLS (formato Excel)"), FormatoExportacao::Xls);
    exportacao("mnuGerarRTF", QStringLiteral("Gerar &RTF (formato Rich Text)"), FormatoExportacao::Rtf);
    // This entry writes SVG images, one per page, as its tooltip says.
    exportacao("mnuGerarWMF", QStringLiteral("Gerar imagem &WMF"), FormatoExportacao::Wmf)
        ->setToolTip(QStringLiteral("Grava cada página como uma imagem SVG (arquivo .svg)"));
    auto* qrp = exportacao("mnuSalvarQRP", QStringLiteral("Gerar &QRP (formato QuickReport)"),
                           FormatoExportacao::Qrp);
    // The QRP entry is listed but disabled, and its tooltip explains that the format is
    // unavailable.
    qrp->setEnabled(false);
    qrp->setToolTip(QStringLiteral("Este formato de relatório não tem equivalente neste programa"));
    menu->setToolTipsVisible(true);
    // The action itself does nothing. InstantPopup opens the export menu on the first click
    // instead of waiting for a press-and-hold.
    auto* gerar = comando(
        "mnuGerarArquivo", QStringLiteral("&Gerar arquivo..."), Glifo::GerarArquivo, {}, [] {}, menu);
    if (auto* b = qobject_cast<QToolButton*>(barra->widgetForAction(gerar))) {
        b->setPopupMode(QToolButton::InstantPopup);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    barra->addSeparator();
    // Esc and the button both call reject, which goes through done and saves the window placement.
    auto* fechar = comando("mnuFechar", QStringLiteral("&Fechar [Esc]"), Glifo::Fechar,
                           QKeySequence(Qt::Key_Escape), [this] { reject(); });
    if (auto* b = qobject_cast<QToolButton*>(barra->widgetForAction(fechar)))
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

void TfrmAuxPreviewRelatorio::montarPainelEsquerdo() {
    pgcPesquisa_ = nomear(new QTabWidget, "pgcPesquisa");
    thumbGrid_ = nomear(new QListWidget, "ThumbGrid");
    pgcPesquisa_->addTab(thumbGrid_, QStringLiteral("Miniaturas"));
    thumbGrid_->setUniformItemSizes(true);
    thumbGrid_->setSpacing(2);
    thumbGrid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Rows are 0-based and pages 1-based. A row change matching the shown page is ignored, and the
    // code's own row changes are made with the list's signals blocked, so only the user's picks
    // navigate.
    connect(thumbGrid_, &QListWidget::currentRowChanged, this, [this](int linha) {
        if (linha >= 0 && linha + 1 != pagina_) irPara(linha + 1);
    });

    auto* resultado = nomear(new QWidget, "tbsResultadoPesquisa");
    auto* v = new QVBoxLayout(resultado);
    v->setContentsMargins(6, 6, 6, 6);
    v->addWidget(montagem::rotulo(QStringLiteral("Pesquisando por:"), "lblPesquisandoPor"));
    lblTextoPesquisado_ = montagem::rotulo(QString(), "lblTextoPesquisado");
    lblTextoPesquisado_->setWordWrap(true);
    QFont negrito = lblTextoPesquisado_->font();
    negrito.setBold(true);
    lblTextoPesquisado_->setFont(negrito);
    v->addWidget(lblTextoPesquisado_);
    lstSearchResultBox_ = nomear(new QListWidget, "lstSearchResultBox");
    v->addWidget(lstSearchResultBox_, 1);
    connect(lstSearchResultBox_, &QListWidget::itemClicked, this, &TfrmAuxPreviewRelatorio::resultadoClicado);
    connect(lstSearchResultBox_, &QListWidget::itemActivated, this,
            &TfrmAuxPreviewRelatorio::resultadoClicado);
    pgcPesquisa_->addTab(resultado, QStringLiteral("Resultado da pesquisa"));

    // The panel as wide as its tabs; one miniature per row fills the list's width, the paper in
    // proportion to the report's paper and orientation, within a square.
    const int largura = std::max(pgcPesquisa_->tabBar()->sizeHint().width() + 8, kLarguraPainel);
    pgcPesquisa_->setFixedWidth(largura);
    const int celula =
        largura - thumbGrid_->verticalScrollBar()->sizeHint().width() - 2 * thumbGrid_->frameWidth() - 16;
    const QSizeF papel = papelEmPontos(doc_);
    const double lado = celula - 24;
    const int alturaFolha =
        papel.width() >= papel.height() ? qRound(lado * papel.height() / papel.width()) : qRound(lado);
    thumbGrid_->setIconSize(QSize(celula, alturaFolha + 16));
}

int TfrmAuxPreviewRelatorio::zoom() const {
    return qrpPreview_->zoom();
}

// On the first show only, the saved placement is restored over the constructor's centring.
// Background layout starts only now, and the fit-to-page is deferred until the window has its
// final size.
void TfrmAuxPreviewRelatorio::showEvent(QShowEvent* e) {
    if (primeiraExibicao_) {
        primeiraExibicao_ = false;
        restaurarPosicaoJanela(arquivoIni_, kSecao, *this);
        pgcPesquisa_->setCurrentIndex(0);
        thumbGrid_->setFocus();
        if (!doc_.concluido()) tmrRenderizacao_->start();
        // Once the window is on the screen and has its size: the whole page in view.
        QTimer::singleShot(0, this, [this] { ajustar(ModoZoom::AjustarPagina); });
    }
    QDialog::showEvent(e);
}

// Every accept or reject passes here. Stopping the timer first keeps layout steps from running
// after closing, and the placement is saved only while the window is still visible.
void TfrmAuxPreviewRelatorio::done(int resultado) {
    tmrRenderizacao_->stop();
    if (isVisible()) gravarPosicaoJanela(arquivoIni_, kSecao, *this);
    QDialog::done(resultado);
}

// The scale leaves 12 pixels each side and 8 above and below. In a 175×167 cell a 595×842 page
// scales by min(151/595, 151/842) ≈ 0.179, giving a 107×151 sheet at about (34, 8). The pixmap is
// built at the device pixel ratio so it stays sharp on high-density screens.
QPixmap TfrmAuxPreviewRelatorio::miniatura(int indice) const {
    const QSize celula = thumbGrid_->iconSize();
    const QSizeF papel = papelEmPontos(doc_);
    const double escala =
        std::min((celula.width() - 24.0) / papel.width(), (celula.height() - 16.0) / papel.height());
    const QSizeF folha(papel.width() * escala, papel.height() * escala);
    const QRectF r((celula.width() - folha.width()) / 2, (celula.height() - folha.height()) / 2,
                   folha.width(), folha.height());
    const qreal dpr = devicePixelRatioF();
    QPixmap px(celula * dpr);
    px.setDevicePixelRatio(dpr);
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(r.translated(2, 2), QColor(0, 0, 0, 70));
    p.fillRect(r, Qt::white);
    pintarPagina(doc_, indice, p, r);
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawRect(r);
    // The page number in the cell's top-left corner.
    const QString numero = QString::number(indice + 1);
    QFont f = font();
    f.setBold(true);
    p.setFont(f);
    const QFontMetrics fm(f);
    // The number badge is the text's width plus 8 and its height plus 2, rounded at the corners.
    const QRectF marca(2, 2, fm.horizontalAdvance(numero) + 8, fm.height() + 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1f, 0x6f, 0xc5));
    p.drawRoundedRect(marca, 3, 3);
    p.setPen(Qt::white);
    p.drawText(marca, Qt::AlignCenter, numero);
    return px;
}

// Adds miniatures only for pages beyond the list's current count, so calling it again adds nothing
// twice. It stops the timer once the document is finished and shows page 1 as soon as one page
// exists.
void TfrmAuxPreviewRelatorio::acompanharRenderizacao() {
    const int prontas = doc_.paginasProntas();
    for (int i = thumbGrid_->count(); i < prontas; ++i) {
        // The same picture selected or not: the selection shows around it, not over the page.
        const QPixmap imagem = miniatura(i);
        QIcon figura(imagem);
        figura.addPixmap(imagem, QIcon::Selected);
        auto* item = new QListWidgetItem(figura, QString());
        // UserRole holds the 1-based page number of each miniature.
        item->setData(Qt::UserRole, i + 1);
        item->setToolTip(QStringLiteral("Página %1").arg(i + 1));
        // Blocking the signals keeps the first addItem from making row 0 current, which would fire
        // currentRowChanged and navigate.
        const QSignalBlocker bloqueio(thumbGrid_);
        thumbGrid_->addItem(item);
    }
    prgProgresso_->setValue(doc_.concluido() ? 100 : std::clamp(doc_.andamento(), 0, 100));
    if (doc_.concluido() && tmrRenderizacao_->isActive()) {
        tmrRenderizacao_->stop();
        // The page shown was painted before the page count was known (its footer shows it now).
        qrpPreview_->redesenhar();
    }
    if (pagina_ == 0 && prontas > 0)
        irPara(1);
    else
        mostrarPosicao();
}

// The timer's slot. Any exception becomes falhar, which stops the timer and closes the dialog.
void TfrmAuxPreviewRelatorio::renderizarPasso() {
    try {
        if (!doc_.concluido()) doc_.renderizarProxima();
        acompanharRenderizacao();
    } catch (const std::exception& e) {
        falhar(textoExcecao(e));
    } catch (...) {
        falhar(kErroGeracao);
    }
}

// Lays out every remaining page in one go until the document is finished or renderizarProxima
// returns false, then adds all new miniatures at once. The catch blocks do not rethrow, so the
// wait cursor is always restored.
void TfrmAuxPreviewRelatorio::renderizarTudo() {
    if (doc_.concluido()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        while (!doc_.concluido() && doc_.renderizarProxima()) {
        }
        acompanharRenderizacao();
    } catch (const std::exception& e) {
        falhar(textoExcecao(e));
    } catch (...) {
        falhar(kErroGeracao);
    }
    QApplication::restoreOverrideCursor();
}

// Keeps only the first error, with an empty text replaced by kErroGeracao. The reject is deferred
// so that the caller, a timer step or the page area's signal, finishes before the dialog closes.
void TfrmAuxPreviewRelatorio::falhar(const QString& erro) {
    if (!erro_.isEmpty()) return;
    erro_ = erro.isEmpty() ? kErroGeracao : erro;
    tmrRenderizacao_->stop();
    QTimer::singleShot(0, this, &QDialog::reject);
}

// Does nothing while no page is ready. Otherwise it clamps to 1..prontas, so typing 50 with 12
// pages ready shows page 12, at the current zoom.
void TfrmAuxPreviewRelatorio::irPara(int pagina) {
    const int prontas = doc_.paginasProntas();
    if (prontas == 0) return;
    pagina_ = std::clamp(pagina, 1, prontas);
    qrpPreview_->mostrar(&doc_, pagina_ - 1, qrpPreview_->zoom());
    mostrarPosicao();
}

void TfrmAuxPreviewRelatorio::mostrarPosicao() {
    const QString total = doc_.concluido() ? QString::number(doc_.paginasProntas()) : QStringLiteral("???");
    mnuPagina_->setText(QString::number(pagina_));
    pnlPosicao_->setText(QStringLiteral("Páginas: ") + QString::number(pagina_) + QStringLiteral(" a ") +
                         total);
    // The guard skips selection while pagina_ is 0 or beyond the miniatures listed so far.
    if (pagina_ >= 1 && pagina_ <= thumbGrid_->count()) {
        const QSignalBlocker bloqueio(thumbGrid_);
        thumbGrid_->setCurrentRow(pagina_ - 1);
        thumbGrid_->scrollToItem(thumbGrid_->item(pagina_ - 1));
    }
}

// Clamps to kZoomMinimo..kZoomMaximo. With no page shown it passes a null document and index -1. A
// zoom not in the list, such as 110, makes findText return -1 and leaves the list blank.
void TfrmAuxPreviewRelatorio::definirZoom(int zoom, ModoZoom modo) {
    modoZoom_ = modo;
    zoom = std::clamp(zoom, kZoomMinimo, kZoomMaximo);
    qrpPreview_->mostrar(pagina_ > 0 ? &doc_ : nullptr, pagina_ - 1, zoom);
    mnuEditarZoom_->setText(QString::number(zoom));
    // The list shows the zoom when it is one of its own, else nothing.
    mnuZoomDefinido_->setCurrentIndex(mnuZoomDefinido_->findText(QString::number(zoom)));
}

void TfrmAuxPreviewRelatorio::ajustar(ModoZoom modo) {
    definirZoom(qrpPreview_->zoomAjustado(modo == ModoZoom::AjustarLargura), modo);
}

void TfrmAuxPreviewRelatorio::avisarNaoInteiro(const QString& texto) {
    mtdExibirMensagemClassica(this, kZ1 + texto + kZ2, mtAtencao, mbOK, QString(), QString(), 0);
}

// A non-integer entry such as "abc" warns and falls back to 100%. Out-of-range numbers are clamped
// by definirZoom. Either way the mode becomes Definido, so resizes no longer refit.
void TfrmAuxPreviewRelatorio::zoomDigitado(const QString& texto) {
    bool ok = false;
    const int zoom = texto.trimmed().toInt(&ok);
    if (!ok) {
        avisarNaoInteiro(texto);
        definirZoom(100, ModoZoom::Definido);
        return;
    }
    definirZoom(zoom, ModoZoom::Definido);
}

// On a non-integer entry, mostrarPosicao puts the current page number back in the field.
void TfrmAuxPreviewRelatorio::paginaDigitada() {
    const QString texto = mnuPagina_->text();
    bool ok = false;
    const int pagina = texto.trimmed().toInt(&ok);
    if (!ok) {
        avisarNaoInteiro(texto);
        mostrarPosicao();
        return;
    }
    irPara(pagina);
}

void TfrmAuxPreviewRelatorio::pesquisar() {
    // The text of every page is searched: what is left of the report is laid out first.
    renderizarTudo();
    if (falhou()) return;
    TfrmAuxPesquisarQuickReport dialogo(arquivoIni_, this);
    if (dialogo.exec() != QDialog::Accepted) return;
    const QString texto = dialogo.texto();
    // An empty search text leaves the previous results untouched.
    if (texto.isEmpty()) return;
    const Qt::CaseSensitivity caixa =
        dialogo.diferenciarMaiusculas() ? Qt::CaseSensitive : Qt::CaseInsensitive;

    pgcPesquisa_->setCurrentIndex(1);
    lblTextoPesquisado_->setText(texto);
    lstSearchResultBox_->clear();
    lstSearchResultBox_->setEnabled(true);
    // Each page containing the text is listed once, with its 1-based number in UserRole. When
    // nothing matches, a disabled list shows one placeholder that carries no page number.
    for (int i = 0; i < doc_.paginasProntas(); ++i) {
        if (!doc_.textoPagina(i).contains(texto, caixa)) continue;
        auto* item =
            new QListWidgetItem(QStringLiteral("Página  ") + QString::number(i + 1), lstSearchResultBox_);
        item->setData(Qt::UserRole, i + 1);
    }
    if (lstSearchResultBox_->count() == 0) {
        lstSearchResultBox_->addItem(QStringLiteral("Não encontrado"));
        lstSearchResultBox_->setEnabled(false);
    }
}

// A null item or one without a page number goes to page 1.
void TfrmAuxPreviewRelatorio::resultadoClicado(QListWidgetItem* item) {
    bool ok = false;
    const int pagina = item ? item->data(Qt::UserRole).toInt(&ok) : 0;
    irPara(ok && pagina >= 1 ? pagina : 1);
}

// Nothing is copied before a page is shown. The copy is an image of the current page at kDpiCopia.
void TfrmAuxPreviewRelatorio::copiarPagina() {
    if (pagina_ == 0) return;
    QGuiApplication::clipboard()->setImage(relatorio::imagemPagina(doc_, pagina_ - 1, kDpiCopia));
}

// The report's range prefills the dialog. For example, 0 and 3 become pages 1 to 3, 2 and 0 become
// 2 to the last page, and 0 and 0 leave the printer's default. A page range chosen in the dialog
// is passed as from and to, otherwise 0 and 0. Errors, whether returned or thrown, are shown and
// the window stays open.
void TfrmAuxPreviewRelatorio::imprimir() {
    renderizarTudo();
    if (falhou()) return;
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setDocName(doc_.titulo());
    impressora.setPageLayout(doc_.layoutPagina());
    // The report's own page range, offered in the dialog; the user may change it there.
    const int primeira = doc_.primeiraPaginaImpressao(), ultima = doc_.ultimaPaginaImpressao();
    if (primeira > 0 || ultima > 0) {
        impressora.setPrintRange(QPrinter::PageRange);
        impressora.setFromTo(std::max(primeira, 1), ultima > 0 ? ultima : doc_.paginasProntas());
    }
    if (!escolherImpressora(impressora)) return;
    const bool faixa = impressora.printRange() == QPrinter::PageRange;
    QString erro;
    try {
        erro = pintarPaginas(doc_, impressora, faixa ? impressora.fromPage() : 0,
                             faixa ? impressora.toPage() : 0);
    } catch (const std::exception& e) {
        erro = textoExcecao(e);
    }
    if (!erro.isEmpty()) mtdExibirMensagemClassica(this, erro, mtErro, mbOK, QString(), QString(), 0);
}

// Each format maps to one extension, so for PDF the dialog title is "Gerar arquivo PDF", the
// filter is "PDF|*.pdf" and the proposed name is the title plus ".pdf".
void TfrmAuxPreviewRelatorio::gerarArquivo(FormatoExportacao formato) {
    // On this platform the page images are written as SVG, one per page.
    QString extensao;
    switch (formato) {
        case FormatoExportacao::Pdf:
            extensao = QStringLiteral("pdf");
            break;
        case FormatoExportacao::Xls:
            // A real spreadsheet of today's format, under the extension spreadsheet programs expect of it.
            extensao = QStringLiteral("xlsx");
            break;
        case FormatoExportacao::Rtf:
            extensao = QStringLiteral("rtf");
            break;
        case FormatoExportacao::Wmf:
            extensao = QStringLiteral("svg");
            break;
        case FormatoExportacao::Qrp:
            extensao = QStringLiteral("qrp");
            break;
    }
    const QString nomeFormato = extensao.toUpper();
    // A title holding a folder separator would make the proposed name a path.
    QString nome = doc_.titulo();
    // For example, the title "A/B\C" is proposed as "A_B_C".
    nome.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    PedidoArquivo pedido;
    pedido.titulo = (QStringLiteral("Gerar arquivo ") + nomeFormato).toStdString();
    pedido.filtro = (nomeFormato + QStringLiteral("|*.") + extensao).toStdString();
    pedido.extensao = extensao.toStdString();
    pedido.nomeInicial = (nome + QLatin1Char('.') + extensao).toStdString();
    QString arquivo = escolherArquivo(pedido);
    if (arquivo.isEmpty()) return;
    // The file always carries the format's extension (a name with another one keeps it before it).
    const QFileInfo escolhido(arquivo);
    // For PDF, "rel.PDF" becomes "rel.pdf", while "rel.txt" becomes "rel.txt.pdf".
    if (escolhido.suffix().compare(extensao, Qt::CaseInsensitive) == 0)
        arquivo =
            escolhido.path() + QLatin1Char('/') + escolhido.completeBaseName() + QLatin1Char('.') + extensao;
    else
        arquivo += QLatin1Char('.') + extensao;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString erro;
    try {
        // exportar returns error text, where empty means success. acompanharRenderizacao then
        // picks up any pages the document now has ready.
        erro = doc_.exportar(formato, arquivo);
        acompanharRenderizacao();
    } catch (const std::exception& e) {
        erro = textoExcecao(e);
    }
    QApplication::restoreOverrideCursor();
    if (!erro.isEmpty()) {
        mtdExibirMensagemClassica(this, erro, mtErro, mbOK, QString(), QString(), 0);
        return;
    }
    const QFileInfo gerado(arquivo);
    // The success line names the file and its folder with the platform's separators. The next tool
    // bar command clears it.
    pnlMensagem_->setText(kE1 + gerado.fileName() + kE2 + QDir::toNativeSeparators(gerado.absolutePath()) +
                          kE3);
}

void TfrmAuxPreviewRelatorio::limparMensagem() {
    pnlMensagem_->clear();
}

// Returns false without opening anything when a preview is already open, after bringing that one
// to the front. Otherwise the dialog runs on the stack, and true means it closed with no recorded
// failure. A constructor that throws, for example on the first page, is caught and ends in the
// same generic message.
bool mostrarPreviewRelatorio(QWidget* pai, DocumentoRelatorio& doc, const QString& arquivoIni) {
    if (TfrmAuxPreviewRelatorio* aberta = TfrmAuxPreviewRelatorio::instancia()) {
        aberta->raise();
        aberta->activateWindow();
        return false;
    }
    bool ok = false;
    try {
        TfrmAuxPreviewRelatorio janela(doc, arquivoIni, pai);
        janela.exec();
        ok = !janela.falhou();
    } catch (...) {
        ok = false;
    }
    if (!ok) mtdExibirMensagemClassica(pai, kErroGeracao, mtInformacao, mbOK, QString(), QString(), 0);
    return ok;
}

}  // namespace nevra::janela
