// "Gerar arquivo(s) CSV" of the layout printing sub-page on the reference rule base: one file per
// table or one file for the list, byte for byte those of nevra-leiaute, the dialogs' choices and the
// folder dialog remembered in the settings file, and the messages for nothing to export and for a
// folder that cannot be written.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "apoio/ambiente_janela.h"
#include "apoio/respondedor_dialogos.h"
#include "layout/relatorio_leiaute.h"
#include "shell/aplicacao.h"
#include "shell/janela_principal.h"
#include "shell/pagina_leiaute.h"

using namespace nevra;
using namespace nevra::janela;
using nevra::teste::AmbienteJanela;
using nevra::teste::RespondedorDialogos;

// Each test gets a fresh environment, responder and window from init, and cleanup disposes of
// them. casa and its environment variables last for the whole run.
class TesteCsvLeiaute : public QObject {
    Q_OBJECT

    std::unique_ptr<AmbienteJanela> amb;
    // The responder is made before the window in init, so start-up dialogs are answered, and it is
    // reset after the window in cleanup.
    std::unique_ptr<RespondedorDialogos> resp;
    std::unique_ptr<TfrmPrincipal> janela;
    QTemporaryDir casa;

    // Finds a control by object name. A missing control aborts the whole run with qFatal instead
    // of returning null.
    template <class T>
    T* w(const char* nome) {
        T* x = janela->findChild<T*>(QString::fromLatin1(nome));
        if (!x) qFatal("controle %s não encontrado", nome);
        return x;
    }
    void clicar(const char* nome) { QTest::mouseClick(w<QWidget>(nome), Qt::LeftButton); }
    PaginaLeiaute* leiaute() { return w<PaginaLeiaute>("tbsLeiaute"); }
    // A missing file reads as the marker "<ausente>", so a check on the CSV header fails for it.
    static QByteArray ler(const QString& arquivo) {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
    }
    // nevra-leiaute's CSV export of the tables of 2019 from the window's program folder.
    void exportarPelaLinhaDeComando(const QStringList& tabelas, const QStringList& destino) {
        // The same exercise and program folder as the window are used, so both sides export from
        // the same rules.
        QStringList args = {QStringLiteral("--exercicio"), QStringLiteral("2019"),
                            QStringLiteral("--programa"), amb->pastaPrograma()};
        for (const QString& t : tabelas) args << QStringLiteral("--tabela") << t;
        QProcess p;
        // The process gets up to 60 s, and a non-zero exit code fails the test.
        p.start(QStringLiteral(NEVRA_PASTA_PROGRAMA "/nevra-leiaute"), args + destino);
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
    }
    // The print list of 2019 loaded from a list file.
    void listar(const QStringList& tabelas) {
        // The steps run in the order a user would follow: page, printing sub-page, exercise, list
        // button, and then the list file.
        w<QTabWidget>("pgcProcessamento")->setCurrentWidget(leiaute());
        w<QTabWidget>("pgcLeiaute")->setCurrentIndex(1);
        QComboBox* exercicio = w<QComboBox>("cmbLeiauteExercicioImpressao");
        exercicio->setCurrentIndex(exercicio->findText(QStringLiteral("2019")));
        clicar("btnLeiauteListasTabelas");
        const QString arquivo = amb->novaPasta(QStringLiteral("lista")) + QStringLiteral("/lista.txt");
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Names are joined with CRLF and the last line is ended too. An empty list writes just
        // "\r\n".
        f.write((tabelas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
        f.close();
        // The file dialog is replaced by a function that returns the list file just written.
        janela->escolherArquivoLista = [arquivo](const QString&, bool) { return arquivo; };
        clicar("lblLeiauteCarregarTabelas");
    }

  private slots:
    // HOME and XDG_CONFIG_HOME are set before prepararAplicacao runs, so whatever it reads from
    // those locations comes from the temporary folder.
    void initTestCase() {
        QVERIFY(casa.isValid());
        qputenv("HOME", casa.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", casa.filePath(QStringLiteral("config")).toUtf8());
        prepararAplicacao(*qobject_cast<QApplication*>(qApp));
    }
    void init() {
        amb = std::make_unique<AmbienteJanela>();
        resp = std::make_unique<RespondedorDialogos>();
        amb->instalarArquivosBasicos();
        janela = std::make_unique<TfrmPrincipal>(amb->opcoes());
        janela->show();
        // init fails if the window has not finished starting after 20 s.
        QVERIFY(QTest::qWaitFor([&] { return janela->inicioConcluido(); }, 20000));
    }
    void cleanup() {
        // The window goes first, since it may still use the responder and the environment's
        // folders while it is destroyed.
        janela.reset();
        resp.reset();
        amb.reset();
    }

    // The first part exports one file per table, and the second part exports one file for the
    // whole list. Each result is compared byte for byte with nevra-leiaute on the same rules.
    void UmArquivoPorTabelaEUmUnicoComOsBytesDeNevraLeiaute() {
        listar({QStringLiteral("PPA"), QStringLiteral("LEI")});
        const QString pasta = amb->novaPasta(QStringLiteral("csv"));
        QString pastaOferecida;
        janela->escolhasCsvLeiaute.pasta = [&](const QString& inicial, QSize& tamanho) {
            pastaOferecida = inicial;
            tamanho = QSize(700, 500);
            return pasta;
        };
        // Unchecked, each table gets its own file named after it, as PPA.CSV and LEI.CSV.
        w<QCheckBox>("chkGeraCSVUnico")->setChecked(false);
        clicar("btnGerarCSV");
        QCOMPARE(resp->textos(),
                 QStringList{QStringLiteral("2 arquivo(s) gerado(s) com sucesso em \"%1\"!").arg(pasta)});
        // Nothing is remembered yet, so the folder dialog is offered an empty start folder.
        QVERIFY(pastaOferecida.isEmpty());
        const QString pastaCli = amb->novaPasta(QStringLiteral("cli"));
        exportarPelaLinhaDeComando({QStringLiteral("PPA"), QStringLiteral("LEI")},
                                   {QStringLiteral("--csv-pasta"), pastaCli});
        for (const char* tabela : {"/PPA.CSV", "/LEI.CSV"}) {
            QVERIFY(ler(pasta + QLatin1String(tabela)).startsWith("NOMETABELA;ORDEM;"));
            QCOMPARE(ler(pasta + QLatin1String(tabela)), ler(pastaCli + QLatin1String(tabela)));
        }

        // The single file: the save dialog offers the default name; the folder dialog was remembered.
        PedidoArquivo pedido;
        janela->escolhasCsvLeiaute.arquivo = [&](const PedidoArquivo& p, const QString&) {
            pedido = p;
            return pasta + QStringLiteral("/um.csv");
        };
        w<QCheckBox>("chkGeraCSVUnico")->setChecked(true);
        clicar("btnGerarCSV");
        QCOMPARE(pedido.nomeInicial, std::string("LEIAUTE NEVRA 2019.CSV"));
        QCOMPARE(pedido.filtro, std::string("Arquivos CSV|*.CSV"));
        QCOMPARE(pedido.extensao, std::string("CSV"));
        // The message names the file chosen in the save dialog and the folder chosen earlier.
        QCOMPARE(resp->textos().last(),
                 QStringLiteral("Arquivo \"um.csv\" gerado com sucesso em \"%1\"!").arg(pasta));
        exportarPelaLinhaDeComando({QStringLiteral("PPA"), QStringLiteral("LEI")},
                                   {QStringLiteral("--csv"), pastaCli + QStringLiteral("/um.csv")});
        QCOMPARE(ler(pasta + QStringLiteral("/um.csv")), ler(pastaCli + QStringLiteral("/um.csv")));

        // Closing the window writes the settings file, which is read back to check that the
        // folder, the dialog width and the checkbox were stored.
        janela->close();
        const QString ini = amb->lerINI();
        QVERIFY(ini.contains(QStringLiteral("RzSelectFolderDialog=") + pasta));
        QVERIFY(ini.contains(QStringLiteral("RzSelectFolderDialogWidth=700")));
        QVERIFY(ini.contains(QStringLiteral("chkGeraCSVUnico=1")));
    }

    void SemListaAvisaEPastaQueNaoSeGravaEhErro() {
        listar({});
        bool perguntou = false;
        janela->escolhasCsvLeiaute.pasta = [&](const QString&, QSize&) {
            perguntou = true;
            return amb->pastaDados() + QStringLiteral("/nao-existe");
        };
        // The generation is called directly, and it warns before ever asking for a folder.
        leiaute()->relatorio.gerarCSV(*leiaute());  // the button is disabled with an empty list
        QVERIFY(!perguntou);
        QCOMPARE(resp->textos(), QStringList{QString::fromUtf8(kSemExercicioOuListaImpressao)});

        // With one table, the folder function answers a folder that does not exist, which brings
        // the error message as the second dialog.
        listar({QStringLiteral("LEI")});
        clicar("btnGerarCSV");
        QVERIFY(perguntou);
        QCOMPARE(resp->vistos.size(), 2);
        QVERIFY2(resp->textos().last().startsWith(QStringLiteral("Ocorreu um erro na geração dos arquivos:")),
                 qPrintable(resp->textos().last()));
        // The wait cursor must be gone even after the error.
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }
};

QTEST_MAIN(TesteCsvLeiaute)
#include "tst_csv_leiaute.moc"
