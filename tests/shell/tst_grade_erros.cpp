// The processing page through its controls by objectName on the offscreen platform: the error grid
// after a run (title clicks, the filter's count line, copy, export, the empty-list dialogs, the jump to
// the layout) and the ways to choose the load's folder besides the tree.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "apoio/ambiente_janela.h"
#include "apoio/respondedor_dialogos.h"
#include "export/grade.h"
#include "sessao/erros.h"
#include "shell/dialogo_filtro.h"
#include "shell/janela_principal.h"
#include "shell/painel_erros.h"

using namespace nevra;
using namespace nevra::janela;
using namespace nevra::teste;

// Each test gets a fresh environment, dialog responder and visible main window from init; cleanup
// tears them down in reverse order. HOME and XDG_CONFIG_HOME point at the temporary casa for the
// whole run.
class TesteGradeErros : public QObject {
    Q_OBJECT

    std::unique_ptr<AmbienteJanela> amb;
    // Created before the window, so any dialog shown during start-up is answered and recorded in
    // textos.
    std::unique_ptr<RespondedorDialogos> resp;
    std::unique_ptr<TfrmPrincipal> janela;
    // Temporary home folder, held as a member so it lasts across every test and is removed only
    // when the test object is destroyed.
    QTemporaryDir casa;

    // Finds a child of the main window by type and objectName. A missing control ends the whole
    // run through qFatal, since the test would otherwise go on to dereference a null pointer.
    template <class T>
    T* w(const char* nome) {
        T* x = janela->findChild<T*>(QString::fromLatin1(nome));
        if (!x) qFatal("controle %s não encontrado", nome);
        return x;
    }
    QTableView* grade() { return w<QTableView>("grdErro"); }
    PainelErros* painel() { return w<PainelErros>("pnlGrid"); }
    // Reads a cell's display text straight from the grid's model, so the result reflects the
    // current sorting and filtering.
    QString celula(int linha, int coluna) { return grade()->model()->index(linha, coluna).data().toString(); }
    // Findings as a run records them, then the window as a run leaves it.
    void registrar(const QList<std::tuple<const char*, const char*, int>>& erros) {
        // Earlier findings are cleared so each call starts from an empty list. Each tuple supplies
        // file, field and line; "r" and "desc" are the same for all.
        Sessao& s = janela->sessao();
        mtdLimparErros(s);
        for (const auto& [arquivo, campo, linha] : erros)
            mtdRegistrarErro(s, linha, arquivo, "r", campo, "desc");
        janela->focarGradeErros();
    }
    // Clicks 5 pixels inside the left edge of the column's header section, halfway down, so the
    // click lands on that column's title wherever the section sits in the viewport.
    void clicarTitulo(int coluna) {
        QHeaderView* cab = grade()->horizontalHeader();
        QTest::mouseClick(cab->viewport(), Qt::LeftButton, {},
                          QPoint(cab->sectionViewportPosition(coluna) + 5, cab->height() / 2));
    }

  private slots:
    // The environment variables are set before any window exists, so settings and exported files
    // go into the temporary folder. The export test checks that the path starts with casa.path().
    void initTestCase() {
        QVERIFY(casa.isValid());
        qputenv("HOME", casa.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", casa.filePath(QStringLiteral("config")).toUtf8());
    }
    void init() {
        amb = std::make_unique<AmbienteJanela>();
        amb->instalarArquivosBasicos();
        resp = std::make_unique<RespondedorDialogos>();
        janela = std::make_unique<TfrmPrincipal>(amb->opcoes());
        janela->show();
        // Waits up to 20 seconds for the window's start-up work to finish; on a timeout the test
        // fails before any control is touched.
        QVERIFY(QTest::qWaitFor([&] { return janela->inicioConcluido(); }, 20000));
    }
    // The window is closed before it is reset, so its close handling runs while the environment
    // still exists. The responder and the environment are released after the window that used
    // them.
    void cleanup() {
        janela->close();
        janela.reset();
        resp.reset();
        amb.reset();
    }

    // After two clicks on the ARQUIVO title the grid is sorted descending, with B.XML first, and
    // the header shows the indicator on column 0. A third click returns to ascending order, and
    // the session records the field name and the direction.
    void TitulosAlternamADirecaoEMarcamAColuna() {
        registrar({{"A.XML", "X", 1}, {"B.XML", "X", 2}, {"A.XML", "Y", 3}});
        clicarTitulo(0);
        clicarTitulo(0);
        QCOMPARE(celula(0, 0), QStringLiteral("B.XML"));
        QCOMPARE(grade()->horizontalHeader()->sortIndicatorSection(), 0);
        QCOMPARE(grade()->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
        // Sorting also moves the current row back to the top.
        QCOMPARE(grade()->currentIndex().row(), 0);
        clicarTitulo(0);
        QCOMPARE(celula(0, 0), QStringLiteral("A.XML"));
        QCOMPARE(janela->sessao().visCampoOrdem, std::string("NOMEARQUIVOXML"));
        QVERIFY(!janela->sessao().vibDescending);
    }

    // Two findings copy as a header line plus one line per finding. Every cell is followed by a
    // tab and every line ends in CR LF, so splitting on CR LF leaves an empty fourth piece.
    void CopiaDeDoisErrosDaTresLinhas() {
        registrar({{"A.XML", "X", 1}, {"B.XML", "Y", 2}});
        grade()->setFocus();
        // Ctrl+C acts on the focused grid, which the setFocus above ensures.
        QTest::keyClick(grade(), Qt::Key_C, Qt::ControlModifier);
        const QStringList linhas = QApplication::clipboard()->text().split(QStringLiteral("\r\n"));
        QCOMPARE(linhas.size(), 4);  // three lines, each ended by CR LF
        QCOMPARE(linhas[0], QStringLiteral("ARQUIVO\tERRO\tCAMPO\tLINHA\t"));
        QCOMPARE(linhas[1], QStringLiteral("A.XML\tdesc\tX\t1\t"));
        QVERIFY(linhas[3].isEmpty());
    }

    // A criterion of "pessoa" on NOMEARQUIVOXML matches both "PESSOA.XML" rows, so the match
    // ignores case and looks at part of the name. The count line says "(filtro aplicado)" only
    // while a filter is on.
    void FiltroReescreveAContagem() {
        registrar({{"PESSOA.XML", "X", 1}, {"LEI.XML", "Y", 2}, {"PESSOA.XML", "Z", 3}});
        CriterioFiltro c;
        c.campo = "NOMEARQUIVOXML";
        c.valor = "pessoa";
        aplicarFiltroErros(janela->sessao(), {c});
        QCOMPARE(grade()->model()->rowCount(), 2);
        QCOMPARE(w<QLabel>("lblTituloErroProcessamento")->text(),
                 QStringLiteral("2 erro(s) no processamento (filtro aplicado):"));
        // Clearing the filter brings back all three rows and the plain count line.
        painel()->mnuLimparFiltroClick();
        QCOMPARE(grade()->model()->rowCount(), 3);
        QCOMPARE(w<QLabel>("lblTituloErroProcessamento")->text(),
                 QStringLiteral("3 erro(s) no processamento:"));
    }

    // The dialog gets three field code/caption pairs and starts on NOMEARQUIVOXML. Typing a value
    // and then moving to another field keeps that value as the criterion for the field left:
    // PESSOA for ARQUIVO, then NOME for CAMPO.
    void FiltroLimpaUmCampoOuTodosEMostraOsProcurados() {
        DialogoFiltro d({{QStringLiteral("NOMEARQUIVOXML"), QStringLiteral("ARQUIVO")},
                         {QStringLiteral("DESCRERRO"), QStringLiteral("ERRO")},
                         {QStringLiteral("NOMECAMPO"), QStringLiteral("CAMPO")}},
                        QStringLiteral("NOMEARQUIVOXML"), {});
        auto* campos = d.findChild<QListWidget*>(QStringLiteral("lstCampos"));
        auto* valor = d.findChild<QLineEdit*>(QStringLiteral("edtPrimeiroValor"));
        valor->setText(QStringLiteral("PESSOA"));
        campos->setCurrentRow(2);
        valor->setText(QStringLiteral("NOME"));
        campos->setCurrentRow(1);
        // rbProcurado narrows the list to the fields that have a value, two here, and ARQUIVO
        // stays current.
        d.findChild<QRadioButton*>(QStringLiteral("rbProcurado"))->click();
        QCOMPARE(campos->count(), 2);  // ARQUIVO and CAMPO
        QCOMPARE(campos->currentItem()->text(), QStringLiteral("ARQUIVO"));
        // btnLimpar removes only the current field's criterion, ARQUIVO's, and leaves the one on
        // NOMECAMPO.
        d.findChild<QPushButton*>(QStringLiteral("btnLimpar"))->click();
        QCOMPARE(d.criterios().size(), size_t{1});
        QCOMPARE(d.criterios()[0].campo, std::string("NOMECAMPO"));
        valor->setText(QStringLiteral("LEI"));  // typed, then dropped with every other criterion
        // btnNovaProcura discards every criterion, including the value just typed, checks rbTodos
        // and lists every field again.
        d.findChild<QPushButton*>(QStringLiteral("btnNovaProcura"))->click();
        QVERIFY(d.criterios().empty());
        QVERIFY(d.findChild<QRadioButton*>(QStringLiteral("rbTodos"))->isChecked());
        QVERIFY(!d.findChild<QRadioButton*>(QStringLiteral("rbProcurado"))->isChecked());
        QCOMPARE(campos->count(), 3);  // back to every field
    }

    // abrirExportacao receives the path of the written spreadsheet. When it returns false, the
    // user is told where the file was written.
    void ExportaPlanilhaEAbreComOAplicativoDaArea() {
        registrar({{"A.XML", "X", 1}});
        QString aberto;
        painel()->abrirExportacao = [&](const QString& f) {
            aberto = f;
            return true;
        };
        w<QAction>("mnuExportarExcel")->trigger();
        // The Excel action writes an .xlsx file under the temporary home set in initTestCase.
        QVERIFY(aberto.endsWith(QStringLiteral(".xlsx")));
        QVERIFY(aberto.startsWith(casa.path()));
        QVERIFY(QFile::exists(aberto));
        painel()->abrirExportacao = [](const QString&) { return false; };  // no spreadsheet program
        w<QAction>("mnuExportarCalc")->trigger();
        QVERIFY(
            resp->textos().constLast().contains(QStringLiteral("Os dados foram exportados para o arquivo:")));
    }

    // With no findings the grid has no context menu and the copy action is disabled. Calling the
    // three handlers directly still shows one warning each, in the order they are called.
    void ListaVaziaAvisaEMenuFicaDesligado() {
        registrar({});
        QCOMPARE(grade()->contextMenuPolicy(), Qt::NoContextMenu);
        QVERIFY(!w<QAction>("mnuCopiarDados")->isEnabled());
        painel()->mnuCopiarDadosClick();
        painel()->mnuExportarClick(FormatoPlanilha::Ods);
        painel()->mnuFiltrarClick();
        QCOMPARE(resp->textos(), (QStringList{QStringLiteral("Sem dados para cópia!"),
                                              QStringLiteral("Sem dados para exportação!"),
                                              QStringLiteral("Sem dados para filtragem!")}));
    }

    void DuploCliqueVaiAoCampoSoEmArquivoXml() {
        registrar({{"X.PDF", "", 0}, {"PESSOA.XML", "NOME", 4}});
        QStringList pedidos;
        painel()->irParaLeiaute = [&](const QString& a, const QString& c) {
            pedidos << a + QLatin1Char('/') + c;
        };
        // A single click selects the row, then a double click lands on the same spot.
        for (int linha : {0, 1}) {
            const QRect r = grade()->visualRect(grade()->model()->index(linha, 0));
            QTest::mouseClick(grade()->viewport(), Qt::LeftButton, {}, r.center());
            QTest::mouseDClick(grade()->viewport(), Qt::LeftButton, {}, r.center());
        }
        QCOMPARE(pedidos, QStringList{QStringLiteral("PESSOA.XML/NOME")});
    }

    // At 1400 pixels wide the column widths add up to exactly the viewport width. ARQUIVO, CAMPO
    // and LINHA get fixed widths of 33, 40 and 12 average characters, and ERRO takes what is left,
    // more than 80 characters.
    void ErroTomaALarguraQueSobraEAsOutrasGuardamASua() {
        registrar({{"A.XML", "X", 1}});
        QHeaderView* cab = grade()->horizontalHeader();
        const int caractere = grade()->fontMetrics().averageCharWidth();
        const auto soma = [&] {
            int total = 0;
            for (int c = 0; c < cab->count(); ++c) total += cab->sectionSize(c);
            return total;
        };
        janela->resize(1400, 800);
        QTRY_COMPARE(soma(), grade()->viewport()->width());
        QCOMPARE(cab->sectionSize(0), 33 * caractere);  // ARQUIVO and CAMPO as designed
        QCOMPARE(cab->sectionSize(2), 40 * caractere);
        QCOMPARE(cab->sectionSize(3), 12 * caractere);  // a record number, not 62 characters
        const int erro = cab->sectionSize(1);
        QVERIFY(erro > 80 * caractere);
        // Narrowing the window by 200 pixels must take all 200 from ERRO, leaving every other
        // column as it was.
        janela->resize(1200, 800);
        QTRY_COMPARE(cab->sectionSize(1), erro - 200);  // only ERRO gives up the width
        QCOMPARE(cab->sectionSize(0), 33 * caractere);
        // The settings file keeps the columns' own widths, not what this window gave ERRO.
        janela->close();
        QVERIFY(amb->lerINI().contains(QStringLiteral("Coluna2=DESCRERRO;;32;;ERRO")));
    }

    // At 1024 x 600 the scroll area's content matches its viewport in both directions, so there is
    // nothing to scroll. The close button must lie wholly inside the window and the grid must keep
    // more than 60 pixels of height.
    void PaginaCabeEm1024x600SemRolar() {
        janela->resize(1024, 600);
        auto* area = w<QScrollArea>("sbxPrincipal");
        QTRY_COMPARE(area->widget()->height(), area->viewport()->height());
        QCOMPARE(area->widget()->width(), area->viewport()->width());
        auto* fechar = w<QPushButton>("btnFechar");
        const QRect r(fechar->mapTo(janela.get(), QPoint(0, 0)), fechar->size());
        QVERIFY(janela->rect().contains(r));
        QVERIFY(grade()->height() > 60);
    }

    // A typed folder that does not exist is refused on Return and the selection does not change to
    // it. An existing folder confirmed with Return becomes the selection, and
    // lblLocalProcessamento gets a non-empty "caminho" property.
    void PastaDigitadaOuSoltaNaJanelaViraAPastaDaCarga() {
        QTemporaryDir digitada, solta;
        auto* caminho = w<QLineEdit>("edtCaminhoPasta");
        caminho->setText(QStringLiteral("/não/existe"));
        QTest::keyClick(caminho, Qt::Key_Return);
        QVERIFY(janela->pastaSelecionada() != QStringLiteral("/não/existe"));
        caminho->setText(digitada.path());
        QTest::keyClick(caminho, Qt::Key_Return);
        QTRY_COMPARE(janela->pastaSelecionada(), digitada.path());
        QCOMPARE(w<QLabel>("lblLocalProcessamento")->property("caminho").toString().isEmpty(), false);

        // The drag must be accepted at enter time for the window to take the drop. The drop then
        // selects the dropped folder and writes its path into the path field.
        QMimeData dados;
        dados.setUrls({QUrl::fromLocalFile(solta.path())});
        QDragEnterEvent entrada(QPoint(10, 10), Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(janela.get(), &entrada);
        QVERIFY(entrada.isAccepted());
        QDropEvent soltar(QPointF(10, 10), Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(janela.get(), &soltar);
        QTRY_COMPARE(janela->pastaSelecionada(), solta.path());
        QCOMPARE(caminho->text(), solta.path());
    }
};

// QTEST_MAIN creates the application and runs each private slot between init and cleanup.
QTEST_MAIN(TesteGradeErros)
#include "tst_grade_erros.moc"
