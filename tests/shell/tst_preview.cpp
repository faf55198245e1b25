// The report preview driven through its controls over a report of numbered pages: it opens on page 1
// while the rest is laid out, pages and zooms by typed values, shortcuts and picks, searches the pages'
// text, writes the exports where the user chose, prints the report's page range, keeps its placement,
// and turns a report that fails into the generation error.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <stdexcept>

#include "relatorio/documento_relatorio.h"
#include "shell/aplicacao.h"
#include "shell/arquivo_ini.h"
#include "shell/janela_preview.h"

using namespace nevra;
using namespace nevra::janela;
using relatorio::FormatoExportacao;

namespace {

// The report title. It appears quoted in the window caption and is the base of every proposed
// export name, as in "Relatório de teste.pdf".
const QString kTitulo = QStringLiteral("Relatório de teste");

// N pages, each printing "Página k" and carrying its own text; laid out one page per call.
class DocumentoFalso : public relatorio::DocumentoRelatorio {
  public:
    // The page texts start as "Página 1" to "Página N". Nothing is laid out yet, because prontas_
    // starts at 0.
    explicit DocumentoFalso(int paginas, QPageLayout::Orientation orientacao = QPageLayout::Portrait)
        : total_(paginas), orientacao_(orientacao) {
        for (int i = 1; i <= paginas; ++i) textos.append(QStringLiteral("Página %1").arg(i));
    }

    QStringList textos;
    int falharNaPagina = 0;  // laying out this page throws
    // When this is not empty, exportar returns it as the error and writes no file.
    QString erroExportacao;
    // Returned as the print range. Rows use 0 and 0 to expect every page printed, and 2 and 3 to
    // expect two sheets.
    int primeira = 0, ultima = 0;
    // Only a successful export sets this, so a failed export leaves the previous value.
    FormatoExportacao formatoExportado = FormatoExportacao::Qrp;

    QString titulo() const override { return kTitulo; }
    QPageLayout layoutPagina() const override {
        return QPageLayout(QPageSize(QPageSize::A4), orientacao_, QMarginsF(15, 15, 15, 15),
                           QPageLayout::Millimeter);
    }
    // Each call lays out one page and reports whether more remain. With three pages, calls return
    // true, true, false, then false again. The throw comes before the increment, so a failure on
    // page 3 leaves two pages ready. A falharNaPagina of 0 never matches, because prontas_ + 1 is
    // at least 1.
    bool renderizarProxima() override {
        if (prontas_ == total_) return false;
        if (prontas_ + 1 == falharNaPagina) throw std::runtime_error("página com defeito");
        ++prontas_;
        return prontas_ < total_;
    }
    bool concluido() const override { return prontas_ == total_; }
    int paginasProntas() const override { return prontas_; }
    // Integer percent, truncated: two of three pages ready gives 66.
    int andamento() const override { return prontas_ * 100 / total_; }
    // Draws in the painter's units at 28 pt, well away from the origin. This keeps the corner
    // pixel checked by the copy test clear.
    void desenharPagina(int indice, QPainter& p) const override {
        QFont f = p.font();
        f.setPointSize(28);
        p.setFont(f);
        p.drawText(QPointF(60, 120), textos[indice]);
        p.drawRect(QRectF(42.5, 42.5, 510, 40));
    }
    // The text the search dialog looks through, one string per zero-based page index.
    QString textoPagina(int indice) const override { return textos[indice]; }
    int primeiraPaginaImpressao() const override { return primeira; }
    int ultimaPaginaImpressao() const override { return ultima; }
    // Lays out every page still pending before anything else, even when the export then fails. On
    // success it writes a short PDF header whatever the format and returns an empty string. A file
    // that cannot be opened returns its error text.
    QString exportar(FormatoExportacao formato, const QString& arquivo) override {
        while (renderizarProxima()) {
        }
        if (!erroExportacao.isEmpty()) return erroExportacao;
        formatoExportado = formato;
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly)) return f.errorString();
        f.write("%PDF-1.4\n");
        return {};
    }

  private:
    // prontas_ counts the pages laid out and runs from 0 up to total_.
    int total_, prontas_ = 0;
    QPageLayout::Orientation orientacao_;
};

// Answers every message box with its default button and keeps title and text; other dialogs are
// left to the test.
class Mensagens : public QObject {
  public:
    // Polls every 5 ms. A QMessageBox runs its own event loop, so the timer still fires while the
    // code under test is blocked in it. Clicking the default button, or else the first one, lets
    // that call return. Only a visible message box that is the active modal widget is recorded.
    Mensagens() {
        connect(&timer_, &QTimer::timeout, this, [this] {
            auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!caixa || !caixa->isVisible()) return;
            titulos << caixa->windowTitle();
            textos << caixa->text();
            if (QAbstractButton* b =
                    caixa->defaultButton() ? caixa->defaultButton() : caixa->buttons().value(0))
                b->click();
        });
        timer_.start(5);
    }
    // One entry per box answered, in the order the boxes appeared.
    QStringList titulos, textos;

  private:
    QTimer timer_;
};

}  // namespace

// Each test builds its own document and window, and cleanup drops both afterwards. State stored in
// the shared ini file is deleted between tests.
class TestePreview : public QObject {
    Q_OBJECT

    QTemporaryDir pasta;
    std::unique_ptr<DocumentoFalso> doc;
    std::unique_ptr<TfrmAuxPreviewRelatorio> janela;

    QString arquivoIni() const { return pasta.filePath(QStringLiteral("preview.ini")); }

    // Finds a control by object name. A missing name aborts the whole run with qFatal instead of
    // handing back a null pointer.
    template <class T>
    T* w(const char* nome) {
        T* x = janela->findChild<T*>(QString::fromLatin1(nome));
        if (!x) qFatal("controle %s não encontrado", nome);
        return x;
    }
    QString posicao() { return w<QLabel>("pnlPosicao")->text(); }
    QString mensagem() { return w<QLabel>("pnlMensagem")->text(); }

    // The preview shown, with every page laid out.
    void abrir(int paginas) {
        doc = std::make_unique<DocumentoFalso>(paginas);
        janela = std::make_unique<TfrmAuxPreviewRelatorio>(*doc, arquivoIni());
        janela->resize(1000, 700);
        janela->show();
        QVERIFY(QTest::qWaitForWindowExposed(janela.get()));
        QTRY_VERIFY(doc->concluido());
        QTRY_COMPARE(w<QListWidget>("ThumbGrid")->count(), paginas);
    }
    // Return is what commits the typed value. Setting the text alone is not expected to move the
    // page or the zoom.
    void digitar(const char* campo, const QString& texto) {
        auto* e = w<QLineEdit>(campo);
        e->setText(texto);
        QTest::keyClick(e, Qt::Key_Return);
    }
    // Triggering runs the action synchronously, so its effects can be checked on the next line.
    void acionar(const char* acao) { w<QAction>(acao)->trigger(); }
    // Answers the search dialog as soon as it shows.
    void responderPesquisa(const QString& texto, bool maiusculas) {
        auto* t = new QTimer(this);
        connect(t, &QTimer::timeout, this, [t, texto, maiusculas] {
            QWidget* m = QApplication::activeModalWidget();
            if (!m || m->objectName() != QLatin1String("frmAuxPesquisarQuickReport")) return;
            m->findChild<QLineEdit*>(QStringLiteral("edtTexto"))->setText(texto);
            m->findChild<QCheckBox*>(QStringLiteral("chkCase"))->setChecked(maiusculas);
            QTest::keyClick(m->findChild<QLineEdit*>(QStringLiteral("edtTexto")), Qt::Key_Return);
            t->deleteLater();
        });
        t->start(5);
    }

  private slots:
    // Runs once before every test. The cast relies on QTEST_MAIN having created a QApplication,
    // since the test uses widgets.
    void initTestCase() {
        prepararAplicacao(*qobject_cast<QApplication*>(qApp));
        QVERIFY(pasta.isValid());
    }
    // The window is released before the document it was built on. Removing the ini stops placement
    // saved by one test from leaking into the next.
    void cleanup() {
        janela.reset();
        doc.reset();
        QFile::remove(arquivoIni());
    }

    void AbreNaPrimeiraPaginaEnquantoORestoERenderizado() {
        doc = std::make_unique<DocumentoFalso>(5);
        janela = std::make_unique<TfrmAuxPreviewRelatorio>(*doc, arquivoIni());
        QCOMPARE(janela->windowTitle(), QStringLiteral("Visualizando o relatório \"Relatório de teste\""));
        QCOMPARE(doc->paginasProntas(), 1);
        QCOMPARE(posicao(), QStringLiteral("Páginas: 1 a ???"));
        QCOMPARE(w<QListWidget>("ThumbGrid")->count(), 1);
        janela->show();
        QTRY_COMPARE(posicao(), QStringLiteral("Páginas: 1 a 5"));
        QCOMPARE(w<QListWidget>("ThumbGrid")->count(), 5);
        QCOMPARE(w<QProgressBar>("prgProgresso")->value(), 100);
        QCOMPARE(w<QTabWidget>("pgcPesquisa")->currentIndex(), 0);
        // Opened at the whole page's zoom, shown in the zoom field.
        QTRY_COMPARE(w<QLineEdit>("mnuEditarZoom")->text(), QString::number(janela->zoom()));
        // Fitting a whole A4 page into a 1000×700 window needs less than 100%.
        QVERIFY(janela->zoom() < 100);
        // Thumbnail rows are zero-based, so row 2 is page 3, and the position label follows the
        // pick.
        w<QListWidget>("ThumbGrid")->setCurrentRow(2);
        QCOMPARE(janela->paginaAtual(), 3);
        QCOMPARE(posicao(), QStringLiteral("Páginas: 3 a 5"));
    }

    void CopiaAPaginaMostradaA150Dpi() {
        abrir(3);
        // Clearing first means a stale image left by an earlier run cannot pass the size check.
        QApplication::clipboard()->clear();
        digitar("mnuPagina", QStringLiteral("2"));
        acionar("mnuCopiar");
        const QImage copia = QApplication::clipboard()->image();
        // A4 portrait at 150 dpi: 1240 x 1754.
        QCOMPARE(copia.size(), QSize(1240, 1754));
        // The expected size is A4 at 150 dpi rounded: 210 / 25.4 × 150 ≈ 1240.2 and 297 / 25.4 ×
        // 150 ≈ 1753.9. Pixel (5,5) lies inside the 15 mm margin, which is about 89 px at that
        // resolution, so it should be plain white background.
        QCOMPARE(copia.pixelColor(5, 5), QColor(Qt::white));
    }

    // Valid numbers are clamped to 1..7: 0 and -3 give 1, and 99 gives 7. Text and "2,5" are
    // rejected with an "Atenção" warning, and the page already shown, 4, stays.
    void PaginaDigitada_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("pagina");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("zero") << "0" << 1 << "";
        QTest::newRow("dentro") << "5" << 5 << "";
        QTest::newRow("alem da ultima") << "99" << 7 << "";
        QTest::newRow("negativa") << "-3" << 1 << "";
        QTest::newRow("texto") << "abc" << 4 << "O valor \"abc\" não é um número inteiro válido.";
        QTest::newRow("fracao") << "2,5" << 4 << "O valor \"2,5\" não é um número inteiro válido.";
    }
    void PaginaDigitada() {
        QFETCH(QString, texto);
        QFETCH(int, pagina);
        QFETCH(QString, aviso);
        abrir(7);
        // Moving to page 4 before Mensagens exists gives the rejected rows a known page to keep.
        // It also records only the warning caused by the typed value.
        digitar("mnuPagina", QStringLiteral("4"));
        Mensagens m;
        digitar("mnuPagina", texto);
        QCOMPARE(m.textos, aviso.isEmpty() ? QStringList() : QStringList{aviso});
        if (!aviso.isEmpty()) QCOMPARE(m.titulos, QStringList{QStringLiteral("Atenção")});
        QCOMPARE(janela->paginaAtual(), pagina);
        // The field is rewritten to the page actually shown, so typing "99" leaves "7".
        QCOMPARE(w<QLineEdit>("mnuPagina")->text(), QString::number(pagina));
        QCOMPARE(posicao(), QStringLiteral("Páginas: %1 a 7").arg(pagina));
        QCOMPARE(w<QListWidget>("ThumbGrid")->currentRow(), pagina - 1);
    }

    // A rejected typed zoom is expected to give 100, not the starting 60. A zoom picked from the
    // list is taken as chosen.
    void Zoom_data() {
        QTest::addColumn<QString>("controle");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("digitado") << "mnuEditarZoom"
                                  << "150" << 150 << "";
        QTest::newRow("digitado invalido")
            << "mnuEditarZoom"
            << "abc" << 100 << "O valor \"abc\" não é um número inteiro válido.";
        QTest::newRow("escolhido") << "mnuZoomDefinido"
                                   << "75" << 75 << "";
    }
    void Zoom() {
        QFETCH(QString, controle);
        QFETCH(QString, texto);
        QFETCH(int, zoom);
        QFETCH(QString, aviso);
        abrir(2);
        // Starting at 60 makes every row's expected zoom differ from the starting one.
        digitar("mnuEditarZoom", QStringLiteral("60"));
        Mensagens m;
        // setCurrentIndex alone does not emit activated, which Qt sends only for user picks. The
        // signal is emitted by hand to reach the window's handler.
        if (controle == QLatin1String("mnuZoomDefinido")) {
            auto* c = w<QComboBox>("mnuZoomDefinido");
            c->setCurrentIndex(c->findText(texto));
            emit c->activated(c->currentIndex());
        } else {
            digitar("mnuEditarZoom", texto);
        }
        QCOMPARE(m.textos, aviso.isEmpty() ? QStringList() : QStringList{aviso});
        QCOMPARE(janela->zoom(), zoom);
        QCOMPARE(w<QLineEdit>("mnuEditarZoom")->text(), QString::number(zoom));
    }

    // Fit-to-width leaves no horizontal scrolling but some vertical, because A4 portrait is taller
    // than it is wide. Widening the window should raise that zoom. Fit-to-page then drops below it
    // and removes vertical scrolling too.
    void AjustesDeZoomSeguemAJanela() {
        abrir(2);
        auto* area = w<QAbstractScrollArea>("qrpPreview");
        acionar("mnuAjustarLargura");
        const int largura = janela->zoom();
        QCOMPARE(w<QLineEdit>("mnuEditarZoom")->text(), QString::number(largura));
        QVERIFY(area->horizontalScrollBar()->maximum() == 0);
        QVERIFY(area->verticalScrollBar()->maximum() > 0);
        janela->resize(1300, 700);
        // The resize reaches the window through events, so the new zoom is polled for.
        QTRY_VERIFY(janela->zoom() > largura);
        QCOMPARE(w<QLineEdit>("mnuEditarZoom")->text(), QString::number(janela->zoom()));
        acionar("mnuAjustarTamanho");
        QVERIFY(janela->zoom() < largura);
        QTRY_COMPARE(area->verticalScrollBar()->maximum(), 0);
    }

    // Starting from page 3 of 6: Home gives 1, PgUp gives 2, PgDown gives 4 and End gives 6.
    void TeclasNavegamERolam_data() {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("pagina");
        QTest::newRow("Home") << int(Qt::Key_Home) << 1;
        QTest::newRow("PgUp") << int(Qt::Key_PageUp) << 2;
        QTest::newRow("PgDown") << int(Qt::Key_PageDown) << 4;
        QTest::newRow("End") << int(Qt::Key_End) << 6;
    }
    void TeclasNavegamERolam() {
        QFETCH(int, tecla);
        QFETCH(int, pagina);
        abrir(6);
        digitar("mnuPagina", QStringLiteral("3"));
        // At 300% both scroll bars have range, so the arrow keys below can move them.
        digitar("mnuEditarZoom", QStringLiteral("300"));
        auto* area = w<QAbstractScrollArea>("qrpPreview");
        area->setFocus();
        // Keys go only to the focused widget of the active window, so the area gets focus and the
        // window is activated first.
        QApplication::setActiveWindow(janela.get());
        QVERIFY(QTest::qWaitForWindowActive(janela.get()));
        QTest::keyClick(area, Qt::Key(tecla));
        QCOMPARE(janela->paginaAtual(), pagina);
        QTest::keyClick(area, Qt::Key_Down);
        QTest::keyClick(area, Qt::Key_Right);
        // Both bars are expected at exactly 50 after one Down and one Right that follow the page
        // key.
        QCOMPARE(area->verticalScrollBar()->value(), 50);
        QCOMPARE(area->horizontalScrollBar()->value(), 50);
    }

    // Without case matching, "empenho" finds page 2 ("EMPENHO") and page 5 ("Empenho"). With case
    // matching, "Empenho" finds only page 5, and "empenho" finds nothing. Results read "Página"
    // followed by two spaces.
    void Pesquisa_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("maiusculas");
        QTest::addColumn<QStringList>("resultado");
        QTest::newRow("duas paginas") << "empenho" << false << QStringList{"Página  2", "Página  5"};
        QTest::newRow("com maiusculas") << "Empenho" << true << QStringList{"Página  5"};
        QTest::newRow("ausente") << "empenho" << true << QStringList{"Não encontrado"};
    }
    void Pesquisa() {
        QFETCH(QString, texto);
        QFETCH(bool, maiusculas);
        QFETCH(QStringList, resultado);
        // Page texts are replaced before the window exists. It is shown without waiting for
        // layout, so the search starts with pages still pending.
        doc = std::make_unique<DocumentoFalso>(6);
        doc->textos[1] = QStringLiteral("Nota de EMPENHO 12");
        doc->textos[4] = QStringLiteral("Empenho anulado");
        janela = std::make_unique<TfrmAuxPreviewRelatorio>(*doc, arquivoIni());
        janela->show();
        // Searched at once: the pages not yet laid out are laid out first.
        responderPesquisa(texto, maiusculas);
        acionar("mnuPesquisar");
        auto* lista = w<QListWidget>("lstSearchResultBox");
        // The search switches to the results tab, index 1, and shows the searched text.
        QCOMPARE(w<QTabWidget>("pgcPesquisa")->currentIndex(), 1);
        QCOMPARE(w<QLabel>("lblTextoPesquisado")->text(), texto);
        QStringList vistos;
        for (int i = 0; i < lista->count(); ++i) vistos << lista->item(i)->text();
        QCOMPARE(vistos, resultado);
        const bool achou = resultado.constFirst() != QStringLiteral("Não encontrado");
        // The list is disabled when its only line is "Não encontrado".
        QCOMPARE(lista->isEnabled(), achou);
        if (!achou) return;
        // Clicks the last result, page 5, which should move the preview there.
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                          lista->visualItemRect(lista->item(lista->count() - 1)).center());
        QCOMPARE(janela->paginaAtual(), 5);
        QCOMPARE(posicao(), QStringLiteral("Páginas: 5 a 6"));
        // The dialog keeps its placement.
        ArquivoIni ini(arquivoIni());
        ini.carregar();
        QVERIFY(ini.existe(QStringLiteral("frmAuxPesquisarQuickReport"), QStringLiteral("Top")));
    }

    // Name rules: a missing extension is appended, an upper-case one is lower-cased, and a
    // different one is kept with the right one added. The Wmf export is saved as .svg.
    void Exportacao_data() {
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QString>("escolhido");  // "" takes the proposed name
        QTest::addColumn<QString>("gravado");
        QTest::addColumn<int>("formato");
        QTest::newRow("pdf proposto") << "mnuGerarPDF"
                                      << ""
                                      << "Relatório de teste.pdf" << int(FormatoExportacao::Pdf);
        QTest::newRow("sem extensao") << "mnuGerarPDF"
                                      << "saida"
                                      << "saida.pdf" << int(FormatoExportacao::Pdf);
        QTest::newRow("extensao maiuscula") << "mnuGerarXLS"
                                            << "saida.XLSX"
                                            << "saida.xlsx" << int(FormatoExportacao::Xls);
        QTest::newRow("outra extensao") << "mnuGerarRTF"
                                        << "saida.txt"
                                        << "saida.txt.rtf" << int(FormatoExportacao::Rtf);
        QTest::newRow("imagens") << "mnuGerarWMF"
                                 << ""
                                 << "Relatório de teste.svg" << int(FormatoExportacao::Wmf);
    }
    void Exportacao() {
        QFETCH(QString, acao);
        QFETCH(QString, escolhido);
        QFETCH(QString, gravado);
        QFETCH(int, formato);
        abrir(3);
        QTemporaryDir destino;
        PedidoArquivo pedido;
        // Replaces the file dialog. It records the request and answers with a path inside destino,
        // using the proposed name when the row gives none.
        janela->escolherArquivo = [&](const PedidoArquivo& p) {
            pedido = p;
            return destino.filePath(escolhido.isEmpty() ? QString::fromStdString(p.nomeInicial) : escolhido);
        };
        acionar(qPrintable(acao));
        const QString ext = QFileInfo(gravado).suffix();
        // For PDF the request reads "Gerar arquivo PDF", with filter "PDF|*.pdf" and initial name
        // "Relatório de teste.pdf".
        QCOMPARE(QString::fromStdString(pedido.titulo), QStringLiteral("Gerar arquivo ") + ext.toUpper());
        QCOMPARE(QString::fromStdString(pedido.filtro), ext.toUpper() + QStringLiteral("|*.") + ext);
        QCOMPARE(QString::fromStdString(pedido.nomeInicial), kTitulo + QLatin1Char('.') + ext);
        // The fake writes at whatever path it is given, so this shows the extension rules were
        // applied before export.
        QVERIFY(QFile::exists(destino.filePath(gravado)));
        QCOMPARE(int(doc->formatoExportado), formato);
        // The folder is shown with native separators, so this also holds on Windows.
        QCOMPARE(mensagem(), QStringLiteral("Arquivo \"") + gravado + QStringLiteral("\" gerado em \"") +
                                 QDir::toNativeSeparators(destino.path()) +
                                 QStringLiteral("\" com sucesso!"));
        // A click on the page clears the message.
        auto* area = w<QAbstractScrollArea>("qrpPreview");
        QTest::mouseClick(area->viewport(), Qt::LeftButton, {}, area->viewport()->rect().center());
        QCOMPARE(mensagem(), QString());
    }

    void ExportacaoQueFalhaMostraOErroEFicaAberta() {
        abrir(2);
        QTemporaryDir destino;
        doc->erroExportacao = QStringLiteral("Disco cheio");
        // Captures destino by reference. It outlives both exports in this test.
        janela->escolherArquivo = [&](const PedidoArquivo& p) {
            return destino.filePath(QString::fromStdString(p.nomeInicial));
        };
        Mensagens m;
        acionar("mnuGerarPDF");
        // The text returned by exportar becomes the box text under the title "Erro". No success
        // message is set, and the window stays open.
        QCOMPARE(m.textos, QStringList{QStringLiteral("Disco cheio")});
        QCOMPARE(m.titulos, QStringList{QStringLiteral("Erro")});
        QCOMPARE(mensagem(), QString());
        QVERIFY(janela->isVisible());
        // Cancelling the file choice writes nothing.
        janela->escolherArquivo = [](const PedidoArquivo&) { return QString(); };
        acionar("mnuGerarRTF");
        QCOMPARE(m.textos.size(), 1);
        QVERIFY(QDir(destino.path()).isEmpty());
        QVERIFY(!w<QAction>("mnuSalvarQRP")->isEnabled());
    }

    // A range of 0 to 0 prints all five pages. A range of 2 to 3 prints two sheets.
    void ImprimeAFaixaDoRelatorio_data() {
        QTest::addColumn<int>("primeira");
        QTest::addColumn<int>("ultima");
        QTest::addColumn<int>("folhas");
        QTest::newRow("todas") << 0 << 0 << 5;
        QTest::newRow("faixa") << 2 << 3 << 2;
    }
    void ImprimeAFaixaDoRelatorio() {
        QFETCH(int, primeira);
        QFETCH(int, ultima);
        QFETCH(int, folhas);
        abrir(5);
        doc->primeira = primeira;
        doc->ultima = ultima;
        const QString pdf = pasta.filePath(QStringLiteral("impresso.pdf"));
        // Replaces the printer dialog: output goes to a PDF file, and returning true goes ahead
        // with printing.
        janela->escolherImpressora = [&](QPrinter& impressora) {
            impressora.setOutputFormat(QPrinter::PdfFormat);
            impressora.setOutputFileName(pdf);
            return true;
        };
        acionar("mnuImprimir");
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString conteudo = QString::fromLatin1(f.readAll());
        // Counts page objects in the PDF. "[^s]" excludes "/Pages", the node of the page tree, so
        // each printed sheet is counted once.
        QCOMPARE(conteudo.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))), folhas);
    }

    // Seeds a saved placement of 900×640. The modal preview is expected to open at that size, and
    // after Esc the ini should hold the 800×600 it was resized to.
    void EscFechaEGuardaAPosicao() {
        {
            // Written in its own scope, so this ArquivoIni is gone before the preview reads the
            // file.
            ArquivoIni ini(arquivoIni());
            ini.gravarInteiro(TfrmAuxPreviewRelatorio::kSecao, QStringLiteral("Top"), 40);
            ini.gravarInteiro(TfrmAuxPreviewRelatorio::kSecao, QStringLiteral("Left"), 30);
            ini.gravarInteiro(TfrmAuxPreviewRelatorio::kSecao, QStringLiteral("Width"), 900);
            ini.gravarInteiro(TfrmAuxPreviewRelatorio::kSecao, QStringLiteral("Height"), 640);
            QVERIFY(ini.gravar());
        }
        DocumentoFalso d(3);
        QSize visto;
        bool ativa = false;
        // A zero-delay shot runs only once the blocking call below is spinning its event loop, by
        // which time the instance exists. The size is read before anything changes it.
        QTimer::singleShot(0, [&] {
            TfrmAuxPreviewRelatorio* j = TfrmAuxPreviewRelatorio::instancia();
            if (!j) return;
            visto = j->size();
            ativa = QTest::qWaitForWindowActive(j) && QTest::qWaitFor([&] { return d.concluido(); });
            j->resize(800, 600);
            QTest::keyClick(j, Qt::Key_Escape);
        });
        // Blocks until the window closes. True means the preview ran; afterwards no instance
        // remains.
        QVERIFY(mostrarPreviewRelatorio(nullptr, d, arquivoIni()));
        QVERIFY(!TfrmAuxPreviewRelatorio::instancia());
        QVERIFY(ativa);
        QCOMPARE(visto, QSize(900, 640));
        ArquivoIni ini(arquivoIni());
        ini.carregar();
        QCOMPARE(ini.lerInteiro(TfrmAuxPreviewRelatorio::kSecao, QStringLiteral("Width"), 0), 800);
        QCOMPARE(ini.lerInteiro(TfrmAuxPreviewRelatorio::kSecao, QStringLiteral("Height"), 0), 600);
    }

    // Page 1 fails during the first layout in the constructor. Page 3 fails later, while the
    // window is on screen.
    void RelatorioQueFalhaDaOErroDeGeracao_data() {
        QTest::addColumn<int>("pagina");
        QTest::newRow("primeira pagina") << 1;
        QTest::newRow("durante a exibicao") << 3;
    }
    void RelatorioQueFalhaDaOErroDeGeracao() {
        QFETCH(int, pagina);
        DocumentoFalso d(5);
        d.falharNaPagina = pagina;
        // Created before the call, because the box appears inside mostrarPreviewRelatorio. Both
        // rows expect a single "Informação" box, a false result and no instance left.
        Mensagens m;
        QVERIFY(!mostrarPreviewRelatorio(nullptr, d, arquivoIni()));
        QCOMPARE(m.textos, QStringList{QStringLiteral("Erro na geração do relatório, tente novamente.")});
        QCOMPARE(m.titulos, QStringList{QStringLiteral("Informação")});
        QVERIFY(!TfrmAuxPreviewRelatorio::instancia());
    }
};

// QTEST_MAIN builds the application object that initTestCase casts to QApplication.
QTEST_MAIN(TestePreview)
#include "tst_preview.moc"
