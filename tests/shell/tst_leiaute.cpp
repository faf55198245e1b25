// The layout page driven through its controls on the reference rule base: the query lists the same
// rows as nevra-leiaute for every table, follows a field to its origin table, sorts by title, copies
// and exports its grid; the print lists move tables by group with their enabling rules and keep
// their files; a finding of the error grid opens its table; Ctrl+P reaches the report's hook.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "apoio/ambiente_janela.h"
#include "apoio/respondedor_dialogos.h"
#include "layout/leiaute.h"
#include "relatorio/documento_relatorio.h"
#include "sessao/erros.h"
#include "shell/aplicacao.h"
#include "shell/janela_preview.h"
#include "shell/janela_principal.h"
#include "shell/pagina_leiaute.h"
#include "shell/pagina_leiaute_consulta.h"
#include "shell/pagina_leiaute_impressao.h"
#include "shell/relatorio_leiaute_janela.h"

using namespace nevra;
using namespace nevra::janela;
using nevra::teste::AmbienteJanela;
using nevra::teste::RespondedorDialogos;

// Qt Test fixture for the layout page. Before each test slot, init builds a fresh environment,
// dialog responder and main window, and cleanup destroys them afterwards. initTestCase runs once
// and points HOME and XDG_CONFIG_HOME at the temporary home.
class TesteLeiaute : public QObject {
    Q_OBJECT

    std::unique_ptr<AmbienteJanela> amb;
    // Collects the dialogs the window shows; tests check its vistos count and its textos() list
    // against the exact expected messages.
    std::unique_ptr<RespondedorDialogos> resp;
    // Rebuilt by abrir for every test and reset first in cleanup, before resp and amb.
    std::unique_ptr<TfrmPrincipal> janela;
    QTemporaryDir casa;  // the user's home: exports go to its documents folder

    // Builds the window with the environment's options, sizes and shows it, and makes it the
    // active window so key clicks sent to its window handle (Ctrl+P) reach it. Then it waits up to
    // 20 s for inicioConcluido. It returns false on timeout, which makes init's QVERIFY fail.
    bool abrir() {
        janela = std::make_unique<TfrmPrincipal>(amb->opcoes());
        janela->resize(1366, 768);
        janela->show();
        QApplication::setActiveWindow(janela.get());
        return QTest::qWaitFor([&] { return janela->inicioConcluido(); }, 20000);
    }
    template <class T>
    T* w(const char* nome) {
        // Searches all descendants of the main window by object name and type. A missing or
        // wrongly typed control aborts the whole run through qFatal, so callers dereference the
        // result without checks.
        T* x = janela->findChild<T*>(QString::fromLatin1(nome));
        if (!x) qFatal("controle %s não encontrado", nome);
        return x;
    }
    // Uses the QLabel lookup, so a name that belongs to another widget type aborts the run.
    QString texto(const char* nome) { return w<QLabel>(nome)->text(); }
    // QTest clicks at the widget's centre, which works the same for buttons and for labels used as
    // links.
    void clicar(const char* nome) { QTest::mouseClick(w<QWidget>(nome), Qt::LeftButton); }
    PaginaLeiaute* leiaute() { return w<PaginaLeiaute>("tbsLeiaute"); }
    // The outer tab must show the layout page before the inner tab is chosen; the tests use index
    // 0 for the query sub-page and 1 for the print sub-page.
    void subpagina(int i) {
        w<QTabWidget>("pgcProcessamento")->setCurrentWidget(leiaute());
        w<QTabWidget>("pgcLeiaute")->setCurrentIndex(i);
    }
    void escolherTexto(const char* combo, const QString& v) {
        // findText needs an exact match; a failed QVERIFY2 returns from this helper only, not from
        // the calling test.
        QComboBox* c = w<QComboBox>(combo);
        const int i = c->findText(v);
        QVERIFY2(i >= 0, qPrintable(v));
        c->setCurrentIndex(i);
    }
    // Collects the item texts in display order, so tests can compare order as well as content.
    QStringList itens(const char* lista) {
        QStringList r;
        auto* l = w<QListWidget>(lista);
        for (int i = 0; i < l->count(); ++i) r << l->item(i)->text();
        return r;
    }
    // The rows nevra-leiaute prints for these tables, from the window's program folder.
    QJsonArray linhasDaLinhaDeComando(const QString& exercicio, const QStringList& tabelas) {
        // One process call covers every requested table: a --tabela pair is appended per name, and
        // the rows come back as JSON.
        QStringList args = {QStringLiteral("--exercicio"), exercicio,
                            QStringLiteral("--programa"),  amb->pastaPrograma(),
                            QStringLiteral("--formato"),   QStringLiteral("json")};
        for (const QString& t : tabelas) args << QStringLiteral("--tabela") << t;
        QProcess p;
        // The program folder macro is joined to the literal at compile time, giving the path of
        // the built command-line tool.
        p.start(QStringLiteral(NEVRA_PASTA_PROGRAMA "/nevra-leiaute"), args);
        // A run longer than 60 s aborts the whole test binary instead of failing one test.
        if (!p.waitForFinished(60000)) qFatal("nevra-leiaute não terminou");
        // Output that is not a JSON object gives an empty document, so the result is an empty
        // array and the caller's row counts fail.
        const QJsonDocument d = QJsonDocument::fromJson(p.readAllStandardOutput());
        return d.object().value(QStringLiteral("linhas")).toArray();
    }

  private slots:
    // Runs once before all tests. Settings and exports then land inside the temporary home instead
    // of the real user's folders.
    void initTestCase() {
        QVERIFY(casa.isValid());
        qputenv("HOME", casa.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", casa.filePath(QStringLiteral("config")).toUtf8());
        // The cast assumes QTEST_MAIN created a QApplication; a null result would be dereferenced
        // here.
        prepararAplicacao(*qobject_cast<QApplication*>(qApp));
    }
    // The environment's basic files are installed before the window opens, because abrir reads the
    // environment's options and waits for start-up to finish.
    void init() {
        amb = std::make_unique<AmbienteJanela>();
        resp = std::make_unique<RespondedorDialogos>();
        amb->instalarArquivosBasicos();
        QVERIFY(abrir());
    }
    // Teardown runs in reverse order of creation, so the window goes before the responder and
    // environment it was used with.
    void cleanup() {
        janela.reset();
        resp.reset();
        amb.reset();
    }

    // Every table of the selector, walked with "próxima tabela >", shows the rows nevra-leiaute
    // prints for it; a table out of the exercise shows the not-present text instead.
    void ConsultaMostraAsLinhasDeNevraLeiauteEmCadaTabela_data() {
        // Each row runs the whole walk for one exercise.
        QTest::addColumn<QString>("exercicio");
        QTest::newRow("2014") << QStringLiteral("2014");
        QTest::newRow("2020") << QStringLiteral("2020");
    }
    // The grid is listed once with btnLeiauteCarregarCampos. After that, each "próxima tabela >"
    // click must show the next table's rows without listing again.
    void ConsultaMostraAsLinhasDeNevraLeiauteEmCadaTabela() {
        QFETCH(QString, exercicio);
        subpagina(0);
        auto* tabelas = w<QComboBox>("cmbLeiauteTabelas");
        QStringList nomes;
        for (int i = 0; i < tabelas->count(); ++i) nomes << tabelas->itemText(i);
        // Requires more than 30 tables, so an empty or truncated selector fails here.
        QVERIFY(nomes.size() > 30);
        QStringList ordenados = nomes;
        ordenados.sort();
        // The selector must already be alphabetical, because it is compared with a sorted copy of
        // itself.
        QCOMPARE(nomes, ordenados);
        QCOMPARE(texto("lblTitLeiauteQtdeTabelas"), QStringLiteral(" | %1 tabela(s)").arg(nomes.size()));

        // The expected rows are read before any clicking. They must come back in selector order,
        // with each table's rows in grid order, because lidas indexes them continuously across
        // tables.
        const QJsonArray esperadas = linhasDaLinhaDeComando(exercicio, nomes);
        escolherTexto("cmbLeiauteExercicio", exercicio);
        tabelas->setCurrentIndex(0);
        clicar("btnLeiauteCarregarCampos");
        auto* grade = w<QTableView>("grdLeiaute");
        // The JSON keys in grid column order; each must match the tool's output keys exactly, or
        // the value reads as empty.
        const char* colunas[] = {"ORDEMCAMPO", "NOMECAMPO",       "DESCCAMPO",    "ORIGEMCAMPO",
                                 "CHAVE",      "OBRIGATORIEDADE", "TIPO_LEIUATE", "NO_LEIAUTE"};
        int lidas = 0, ausentes = 0;
        for (int t = 0; t < nomes.size(); ++t) {
            QCOMPARE(tabelas->currentText(), nomes[t]);
            QCOMPARE(texto("lblTitLeiauteTabela"),
                     QStringLiteral("...tabela \"%1\" selecionada").arg(nomes[t]));
            const int linhas = grade->model()->rowCount();
            QCOMPARE(texto("lblTitLeiauteQtdeCampos"), QStringLiteral("%1 campo(s)").arg(linhas));
            // An empty table shows the not-present label and disables both the grid and the
            // description link; a table with rows does the opposite.
            QCOMPARE(w<QLabel>("lblTitLeiauteTabelaNaoFazParteDaCarga")->isVisible(), linhas == 0);
            QCOMPARE(grade->isEnabled(), linhas > 0);
            QCOMPARE(w<QWidget>("lnkLeiauteDescricaoTabela")->isEnabled(), linhas > 0);
            if (linhas == 0) {
                ++ausentes;
                QCOMPARE(
                    texto("lblTitLeiauteTabelaNaoFazParteDaCarga"),
                    QStringLiteral("A tabela \"%1\" não está presente no leiaute do exercício de \"%2\"!")
                        .arg(nomes[t], exercicio));
            }
            // lidas keeps counting across tables, so row r of table t is compared with the next
            // unread JSON row. For example, tables of 3 and 2 rows use JSON rows 0–2 and then 3–4.
            for (int r = 0; r < linhas; ++r, ++lidas) {
                // Guards the JSON index before it is used, so a grid with more rows than the tool
                // printed fails cleanly.
                QVERIFY(lidas < esperadas.size());
                const QJsonObject e = esperadas[lidas].toObject();
                QCOMPARE(e.value(QStringLiteral("NOMETABELA")).toString(), nomes[t]);
                for (int c = 0; c < 8; ++c) {
                    const QJsonValue v = e.value(QString::fromLatin1(colunas[c]));
                    // Numbers are compared as integers, so a JSON 3 is expected as "3". Strings
                    // are compared as they are, and a missing key reads as an empty string.
                    const QString esperado = v.isDouble() ? QString::number(v.toInt()) : v.toString();
                    QCOMPARE(grade->model()->index(r, c).data().toString(), esperado);
                }
                if (r == 0) {  // the current row's memo of valid values
                    const QString valores = e.value(QStringLiteral("VALORVALIDO")).toString();
                    // An empty VALORVALIDO must show the kSemValoresCampo text instead of an empty
                    // memo.
                    QCOMPARE(w<QPlainTextEdit>("mmoLeiauteRegra")->toPlainText(),
                             valores.isEmpty() ? QString::fromUtf8(kSemValoresCampo) : valores);
                }
            }
            // At the last table the click must leave the selector where it is, as checked after
            // the loop.
            clicar("lblLeiauteTabelaProx");
        }
        // Every JSON row must have been matched, so the grid cannot show fewer rows than the tool.
        QCOMPARE(lidas, esperadas.size());
        // Each data row's exercise must lack at least one table, so the not-present branch is
        // always exercised.
        QVERIFY(ausentes > 0);
        QCOMPARE(tabelas->currentIndex(), nomes.size() - 1);  // "próxima tabela >" stops at the last
        tabelas->setCurrentIndex(0);
        // The previous-table link at index 0 must stay at 0.
        clicar("lblLeiateTabelaAnt");
        QCOMPARE(tabelas->currentIndex(), 0);
        // The whole walk must show no dialog.
        QCOMPARE(resp->vistos.size(), 0);
    }

    // A field from a plain table opens that table; an internal table's field stays; titles sort.
    void DuploCliqueAbreATabelaDeOrigemETitulosOrdenam() {
        // Uses the 2019 exercise, where EMPENHO has both an internal-origin field and a
        // plain-origin field.
        subpagina(0);
        escolherTexto("cmbLeiauteExercicio", QStringLiteral("2019"));
        escolherTexto("cmbLeiauteTabelas", QStringLiteral("EMPENHO"));
        clicar("btnLeiauteCarregarCampos");
        auto* grade = w<QTableView>("grdLeiaute");
        auto* m = grade->model();
        // Returns -1 for an absent field name, which gives an invalid index later.
        const auto linhaDe = [&](const QString& campo) {
            for (int r = 0; r < m->rowCount(); ++r)
                if (m->index(r, 1).data().toString() == campo) return r;
            return -1;
        };
        // A single click first makes the cell current, and the double click then acts on it.
        const auto duploClique = [&](int linha) {
            const QPoint celula = grade->visualRect(m->index(linha, 1)).center();
            QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, celula);
            QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, celula);
        };
        duploClique(linhaDe(QStringLiteral("FN_Codigo")));  // TI.FUNCAO
        // Double-clicking a field whose origin is internal must leave the selector on EMPENHO.
        QCOMPARE(w<QComboBox>("cmbLeiauteTabelas")->currentText(), QStringLiteral("EMPENHO"));
        const int orgao = linhaDe(QStringLiteral("ORG_Codigo"));
        grade->setCurrentIndex(m->index(orgao, 1));
        QCOMPARE(texto("lblTitLeiauteCampo"), QStringLiteral("\"ORG_Codigo\" selecionado:"));
        // While related-table rules are omitted, the comment memo only points to the origin table.
        QCOMPARE(w<QPlainTextEdit>("mmoLeiauteComentario")->toPlainText(),
                 QStringLiteral("(ver regra do campo na tabela origem)"));
        clicar("lnkLeiauteDescricaoTabela");
        // The description link shows exactly one message: a header naming the table, and an ending
        // that marks the monthly option.
        QCOMPARE(resp->vistos.size(), 1);
        QVERIFY(resp->vistos[0].texto.startsWith(
            QStringLiteral("TABELA: \"EMPENHO\"\nINCLUÍDA/ATUALIZADA EM \"")));
        QVERIFY(resp->vistos[0].texto.endsWith(QStringLiteral("\n(X) Mensal")));
        // "regras das tabelas relacionadas" on the print sub-page: the query lists again when shown.
        subpagina(1);
        // Toggling the print sub-page's checkbox changes what the query's comment memo shows once
        // it is visible again.
        clicar("chkLeiauteImprimirOmitirRegras");
        subpagina(0);
        // Selecting the row again refreshes the memo, which now begins with the first rule of the
        // origin table.
        grade->setCurrentIndex(m->index(orgao, 1));
        QVERIFY(
            w<QPlainTextEdit>("mmoLeiauteComentario")->toPlainText().startsWith(QStringLiteral("REGRA 1: ")));
        // A double-click on a plain-origin field switches the selector and the title to its origin
        // table.
        duploClique(orgao);
        QCOMPARE(w<QComboBox>("cmbLeiauteTabelas")->currentText(), QStringLiteral("ORGAO_TIPO"));
        QCOMPARE(texto("lblTitLeiauteTabela"), QStringLiteral("...tabela \"ORGAO_TIPO\" selecionada"));

        escolherTexto("cmbLeiauteTabelas", QStringLiteral("EMPENHO"));
        QCOMPARE(m->rowCount(), 0);  // a new table closes the list until it is listed again
        clicar("btnLeiauteCarregarCampos");
        const int total = m->rowCount();
        QStringList nomes;
        for (int r = 0; r < total; ++r) nomes << m->index(r, 1).data().toString();
        QStringList crescente = nomes;
        crescente.sort();
        // Sorting is driven by real clicks on the horizontal header, so the header's click
        // handling is tested as well.
        auto* cabecalho = grade->horizontalHeader();
        // Clicks 5 pixels inside the section's left edge at half the header height, so the click
        // lands on that column's title.
        const auto clicarTitulo = [&](int coluna) {
            QTest::mouseClick(
                cabecalho->viewport(), Qt::LeftButton, {},
                QPoint(cabecalho->sectionViewportPosition(coluna) + 5, cabecalho->height() / 2));
        };
        // Three clicks on the same title toggle the order: ascending, then descending, then
        // ascending again. After each click, the grid, the query's descending flag and the
        // header's indicator must agree.
        for (bool descendente : {false, true, false}) {
            clicarTitulo(1);
            QStringList vistos;
            for (int r = 0; r < total; ++r) vistos << m->index(r, 1).data().toString();
            QStringList esperado = crescente;
            if (descendente) std::reverse(esperado.begin(), esperado.end());
            QCOMPARE(vistos, esperado);
            QCOMPARE(leiaute()->consulta()->vibLeiauteDescending(), descendente);
            QCOMPARE(cabecalho->sortIndicatorSection(), 1);
        }
        // The query records the sort by field name, not by column index.
        QCOMPARE(leiaute()->consulta()->visLeiauteCampoOrdem(), std::string("NOMECAMPO"));
        clicarTitulo(0);  // another column starts ascending
        // Assumes ORDEMCAMPO runs from 1 to the row count, compared as text; for 40 rows the first
        // row reads "1" and the last reads "40".
        QCOMPARE(m->index(0, 0).data().toString(), QStringLiteral("1"));
        QCOMPARE(m->index(total - 1, 0).data().toString(), QString::number(total));
    }

    // The grid's copy and spreadsheet menu, and Ctrl+P handed to the report's hook.
    void CopiaExportaEImprimeAGrade() {
        subpagina(0);
        QString aberta;
        // Replaces the step that opens an exported file, so no external program starts. It records
        // the path and reports success.
        leiaute()->consulta()->abrirExportacao = [&](const QString& caminho) {
            aberta = caminho;
            return true;
        };
        auto* menu = w<QMenu>("mnuLeiauteNEVRA");
        // qFatal does not return, so the lambda always yields a QAction* or ends the run.
        const auto acao = [&](const char* nome) {
            for (QAction* a : menu->actions())
                if (a->objectName() == QLatin1String(nome)) return a;
            qFatal("ação %s não encontrada", nome);
        };
        int impressoes = 0;
        // Counts calls to the report's print hook instead of printing.
        leiaute()->relatorio.imprimirTabelaConsultada = [&](PaginaLeiaute&) { ++impressoes; };

        acao("mnuCopiarDadosLeiauteNEVRA")->trigger();
        acao("mnuExportarEXCELLeiuateNEVRA")->trigger();
        // With nothing listed, both actions warn in trigger order, and nothing reaches the
        // clipboard or a file.
        QCOMPARE(resp->textos(), (QStringList{QStringLiteral("Sem dados para cópia!"),
                                              QStringLiteral("Sem dados para exportação!")}));
        QTest::keyClick(janela->windowHandle(), Qt::Key_P, Qt::ControlModifier);
        // Ctrl+P with an empty grid must not reach the print hook.
        QCOMPARE(impressoes, 0);  // nothing listed: nothing to print

        escolherTexto("cmbLeiauteExercicio", QStringLiteral("2019"));
        escolherTexto("cmbLeiauteTabelas", QStringLiteral("LEI"));
        clicar("btnLeiauteCarregarCampos");
        const int linhas = w<QTableView>("grdLeiaute")->model()->rowCount();
        acao("mnuCopiarDadosLeiauteNEVRA")->trigger();
        // The copy uses CR LF line ends, so the text is split on that pair.
        const QStringList copiadas = QApplication::clipboard()->text().split(QStringLiteral("\r\n"));
        // For example, 12 listed rows give 14 pieces.
        QCOMPARE(copiadas.size(), linhas + 2);  // titles, rows, and the empty piece after the last CR LF
        // The titles are the grid's display headers, and every cell, including the last, is
        // followed by a tab.
        QCOMPARE(copiadas[0],
                 QStringLiteral("Ordem\tNome do campo\tDescrição\tTabela origem do campo\tChave?\t"
                                "Obrigatório?\tTipo do campo\tAtualizado em\t"));
        QVERIFY(copiadas[1].startsWith(QStringLiteral("1\t")) && copiadas[1].endsWith(QLatin1Char('\t')));
        acao("mnuExportarCALCLeiauteNEVRA")->trigger();
        // The Calc export writes an .ods file whose name starts with the window's object name.
        QVERIFY(aberta.endsWith(QStringLiteral(".ods")));
        QVERIFY(QFileInfo(aberta).fileName().startsWith(QStringLiteral("frmPrincipal_")));
        QFile planilha(aberta);
        QVERIFY(planilha.open(QIODevice::ReadOnly));
        // An .ods file is a ZIP archive, so its first two bytes are "PK".
        QCOMPARE(planilha.read(2), QByteArray("PK"));
        planilha.close();
        QFile::remove(aberta);

        QTest::keyClick(janela->windowHandle(), Qt::Key_P, Qt::ControlModifier);
        // Now that rows are listed, Ctrl+P calls the hook exactly once. The vistos count stays at
        // the two earlier warnings, so printing shows no dialog.
        QCOMPARE(impressoes, 1);
        QCOMPARE(resp->vistos.size(), 2);
    }

    // The print sub-page's two lists: group links move tables from the available list to the print
    // list, and the lists are saved to and loaded from text files.
    void ListasDeImpressaoPorGruposEArquivos() {
        subpagina(1);
        // The layout query is used as the reference for which 2019 tables belong to the initial
        // load.
        const ConsultaLeiaute* consulta = leiaute()->consultaLeiaute();
        QVERIFY(consulta);
        escolherTexto("cmbLeiauteExercicioImpressao", QStringLiteral("2019"));
        // Before listing, the "all tables" link is disabled.
        QVERIFY(!w<QWidget>("lnkLeiauteInserirTodas")->isEnabled());  // nothing listed yet
        clicar("btnLeiauteListasTabelas");
        const QStringList todas = itens("lstLeiauteTabelas");
        QCOMPARE(texto("lblLeiauteTitTabela"),
                 QStringLiteral("%1 tabela(s) do leiaute de 2019 que poderá/poderão ser impressa(s):")
                     .arg(todas.size()));
        // For 2019, every group link except the initial load must be disabled.
        for (const char* nome :
             {"lnkLeiauteInserirContabilidadePublica", "lnkLeiauteInserirFolhaPagamento",
              "lnkLeiauteInserirContratoConvenio", "lnkLeiauteInserirPatrimonioAdministrativo",
              "lnkLeiauteInserirEncerramento"})
            QVERIFY2(!w<QWidget>(nome)->isEnabled(), nome);
        QVERIFY(w<QWidget>("lnkLeiauteInserirCargaInicial")->isEnabled());
        // The print button stays disabled while the print list is empty.
        QVERIFY(!w<QWidget>("btnLeiauteImprimirLeiaute")->isEnabled());

        // With "clear before" checked, each insert link replaces the print list instead of adding
        // to it, so the initial-load link below leaves fewer tables than "all".
        w<QCheckBox>("chkLeiauteLimparAntes")->setChecked(true);
        clicar("lnkLeiauteInserirTodas");
        QCOMPARE(itens("lstLeiauteTabelasImpressao"), todas);
        QVERIFY(w<QWidget>("btnLeiauteImprimirLeiaute")->isEnabled() &&
                w<QWidget>("btnGerarCSV")->isEnabled());
        clicar("lnkLeiauteInserirCargaInicial");
        const QStringList iniciais = itens("lstLeiauteTabelasImpressao");
        QVERIFY(!iniciais.isEmpty() && iniciais.size() < todas.size());
        // A table belongs to the initial load only if its USADA_NA_CARGA text contains "99" and it
        // has fields. Such tables must be in the print list, and all others must stay in the
        // available list.
        for (const QString& t : todas) {
            const LinhaTabela l = consulta->mtdTabelaNoExercicio(t.toStdString(), "2019");
            const bool inicial = l.texto("USADA_NA_CARGA").find("99") != std::string::npos &&
                                 consulta->temCampos(t.toStdString());
            QCOMPARE(iniciais.contains(t), inicial);
            QCOMPARE(itens("lstLeiauteTabelas").contains(t), !inicial);
        }
        QStringList ordenadas = iniciais;
        ordenadas.sort();
        // The moved tables are kept in alphabetical order.
        QCOMPARE(iniciais, ordenadas);
        QCOMPARE(texto("lblLeiauteTitTabelaImpressao"),
                 QStringLiteral("%1 tabela(s) que será/serão impressa(s):").arg(iniciais.size()));

        // Saved in print order; a file with names the exercise lacks names them, later line first.
        const QString pasta = amb->novaPasta(QStringLiteral("listas"));
        QString arquivo = pasta + QStringLiteral("/impressao.txt");
        // The file chooser hook ignores its arguments and returns arquivo by reference, so
        // reassigning arquivo later changes what the load link opens.
        janela->escolherArquivoLista = [&](const QString&, bool) { return arquivo; };
        clicar("lblLeiauteGravarTabelas");
        QFile gravado(arquivo);
        QVERIFY(gravado.open(QIODevice::ReadOnly));
        // The file holds one name per line with CR LF, including a final CR LF, in print-list
        // order.
        QCOMPARE(QString::fromLatin1(gravado.readAll()),
                 iniciais.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        arquivo = pasta + QStringLiteral("/outra.txt");
        QFile outra(arquivo);
        QVERIFY(outra.open(QIODevice::WriteOnly));
        // Of these four lines only LEI and EMPENHO exist in 2019. They are loaded in file order,
        // and the other two are reported together in a single message.
        outra.write("LEI\r\nXPTO\r\nEMPENHO\r\nNADA\r\n");
        outra.close();
        clicar("lblLeiauteCarregarTabelas");
        QCOMPARE(itens("lstLeiauteTabelasImpressao"),
                 (QStringList{QStringLiteral("LEI"), QStringLiteral("EMPENHO")}));
        QCOMPARE(
            resp->textos(),
            QStringList{QStringLiteral("As tabelas abaixo não são exigidas para \"2019\":\n\nNADA\nXPTO")});

        escolherTexto("cmbLeiauteExercicioImpressao", QStringLiteral("2020"));
        // Changing the exercise empties both lists until they are listed again.
        QVERIFY(itens("lstLeiauteTabelasImpressao").isEmpty() && itens("lstLeiauteTabelas").isEmpty());
        clicar("btnLeiauteListasTabelas");
        // For 2020, the public accounting group and the closing group become available.
        QVERIFY(w<QWidget>("lnkLeiauteInserirContabilidadePublica")->isEnabled());
        QVERIFY(w<QWidget>("lnkLeiauteInserirEncerramento")->isEnabled());

        // Closing the window saves the print exercise and the checkbox to the INI file read back
        // here.
        janela->close();
        const QString ini = amb->lerINI();
        QVERIFY(ini.contains(QStringLiteral("cmbLeiauteExercicioImpressao=2020")));
        QVERIFY(ini.contains(QStringLiteral("chkLeiauteLimparAntes=1")));
    }

    // Printing goes through the layout report: the print list needs an exercise and tables, "uma tabela
    // por pág." starts every table on a page of its own and the summary counts them; Ctrl+P on the
    // query prints the listed table's rows; the real preview opens on the report.
    void ImprimeAListaEATabelaConsultadaPeloRelatorio() {
        QStringList paginas;  // the text of every page of the last report shown
        int relatorios = 0;
        // Renders every page of the document, then keeps the text of each ready page and counts
        // the report.
        const auto capturar = [&](relatorio::DocumentoRelatorio& d) {
            while (d.renderizarProxima()) {
            }
            paginas.clear();
            for (int i = 0; i < d.paginasProntas(); ++i) paginas << d.textoPagina(i);
            ++relatorios;
        };
        // The second callable receives each report document in place of a preview.
        instalarRelatorioLeiaute(*leiaute(), {[] { return QString(); }, capturar});
        subpagina(1);
        // The slot is called directly with no exercise and no list, so it must warn with
        // kSemExercicioOuListaImpressao and build no report.
        leiaute()->impressao()->btnLeiauteImprimirLeiauteClick();
        QCOMPARE(resp->textos(), QStringList{QString::fromUtf8(kSemExercicioOuListaImpressao)});
        QCOMPARE(relatorios, 0);

        escolherTexto("cmbLeiauteExercicioImpressao", QStringLiteral("2019"));
        clicar("btnLeiauteListasTabelas");
        const QStringList todas = itens("lstLeiauteTabelas");
        clicar("lnkLeiauteInserirTodas");
        // One table per page, with fields omitted, so each table's name shows on a line of its own
        // near the top of a page.
        w<QCheckBox>("chkLeiauteImprimirUmaPorPagina")->setChecked(true);
        w<QCheckBox>("chkLeiauteImprimirOmitirCampos")->setChecked(true);
        w<QLineEdit>("edtLeiauteSubtitulo")->setText(QStringLiteral("Câmara"));
        clicar("btnLeiauteImprimirLeiaute");
        QCOMPARE(relatorios, 1);
        QVERIFY(paginas.size() >= todas.size());
        // t advances when a page holds the next table name on a line of its own. By the last page
        // every table must have been found, in list order, even when long tables run over several
        // pages.
        for (int i = 0, t = 0; i < paginas.size() && t < todas.size(); ++i) {
            // Each table opens a page (a long one goes on over the next pages).
            if (paginas[i].contains(QLatin1Char('\n') + todas[t] + QLatin1Char('\n'))) ++t;
            if (i == paginas.size() - 1) QCOMPARE(t, int(todas.size()));
        }
        // The first page's title joins the exercise and the subtitle with " | ".
        QVERIFY(paginas[0].contains(QStringLiteral("Leiaute NEVRA 2019 | Câmara")));
        QVERIFY(paginas.last().contains(QStringLiteral(":: listadas %1 tabelas").arg(todas.size())));

        subpagina(0);
        escolherTexto("cmbLeiauteExercicio", QStringLiteral("2019"));
        escolherTexto("cmbLeiauteTabelas", QStringLiteral("LEI"));
        clicar("btnLeiauteCarregarCampos");
        // Ctrl+P on the query builds a second report for the listed table. Its title ends after
        // the year, and its fields are numbered like "01)".
        QTest::keyClick(janela->windowHandle(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(relatorios, 2);
        QVERIFY(paginas[0].contains(QStringLiteral("Leiaute NEVRA 2019\n")));
        QVERIFY(paginas[0].contains(QStringLiteral("\nLEI\n")));
        QVERIFY(paginas[0].contains(QStringLiteral("01)")));

        // The window's own printing opens the preview on the report.
        instalarRelatorioLeiaute(
            *leiaute(),
            {[] { return QString(); },
             [&](relatorio::DocumentoRelatorio& d) {
                 // The preview is expected to run its own event loop, so this queued call runs
                 // inside it. It waits for the instance, records 10 plus the current page, and
                 // closes the preview with reject.
                 QTimer::singleShot(0, [&] {
                     QVERIFY(QTest::qWaitFor([] { return TfrmAuxPreviewRelatorio::instancia(); }));
                     relatorios = 10 + TfrmAuxPreviewRelatorio::instancia()->paginaAtual();
                     TfrmAuxPreviewRelatorio::instancia()->reject();
                 });
                 mostrarPreviewRelatorio(janela.get(), d, QString());
             }});
        QTest::keyClick(janela->windowHandle(), Qt::Key_P, Qt::ControlModifier);
        // 11 means the preview opened on page 1, which also shows the hook ran exactly once.
        QCOMPARE(relatorios, 11);
    }

    // A finding on a data file opens its table in the layout of the load's exercise, on its field;
    // a finding on an attachment has no layout field.
    void AchadoDoArquivoAbreSeuCampoNoLeiaute() {
        // The error log is cleared first, so the grid holds exactly the two findings registered
        // here.
        Sessao& s = janela->sessao();
        mtdLimparErros(s);
        // A finding on a PDF attachment with an empty field name.
        s.registrador.registrar(0, "ANEXO_201701_00001.PDF", "Erro em --> teste", DataHora::agora(), "",
                                "sem páginas");
        // A finding on EMPENHO.XML naming the field in lower case.
        s.registrador.registrar(3, "EMPENHO.XML", "Erro em --> teste", DataHora::agora(), "emp_data",
                                "data inválida");
        s.definirMenuGrade(true);
        // Forces a full refresh of the screen, so the error grid shows the new findings.
        janela->telaAlterada(s.tela, Alteracao::Tudo);
        auto* erros = w<QTableView>("grdErro");
        QCOMPARE(erros->model()->rowCount(), 2);
        erros->setFocus();
        erros->setCurrentIndex(erros->model()->index(0, 0));
        // Return on the attachment finding must stay on the first tab, since there is no layout
        // field to open.
        QTest::keyClick(erros, Qt::Key_Return);
        QCOMPARE(w<QTabWidget>("pgcProcessamento")->currentIndex(), 0);
        erros->setCurrentIndex(erros->model()->index(1, 0));
        QTest::keyClick(erros, Qt::Key_Return);
        QCOMPARE(w<QTabWidget>("pgcProcessamento")->currentWidget(), leiaute());
        // The data-file finding opens the layout page, on the 2017 exercise and the EMPENHO table.
        QCOMPARE(w<QComboBox>("cmbLeiauteExercicio")->currentText(), QStringLiteral("2017"));
        QCOMPARE(w<QComboBox>("cmbLeiauteTabelas")->currentText(), QStringLiteral("EMPENHO"));
        auto* campos = w<QTableView>("grdLeiaute");
        // The field is matched without regard to case: "emp_data" becomes the current row
        // "EMP_Data".
        QCOMPARE(campos->model()->index(campos->currentIndex().row(), 1).data().toString(),
                 QStringLiteral("EMP_Data"));
        QCOMPARE(texto("lblTitLeiauteCampo"), QStringLiteral("\"EMP_Data\" selecionado:"));
        // Esc in the field grid goes back to the findings.
        QTest::keyClick(campos, Qt::Key_Escape);
        // Esc returns to the first tab, where the findings are.
        QCOMPARE(w<QTabWidget>("pgcProcessamento")->currentIndex(), 0);
    }
};

// Creates the application, runs the slots in order with init and cleanup around each one, and
// needs the moc include because the class with Q_OBJECT lives in this .cpp file.
QTEST_MAIN(TesteLeiaute)
#include "tst_leiaute.moc"
