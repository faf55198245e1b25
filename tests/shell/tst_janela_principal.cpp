// The main window driven through its controls: start-up, settings file, keys, the size warning,
// the step buttons, a validation run with its outcome, cancel, and the table lists.
#include <cstdio>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "apoio/ambiente_janela.h"
#include "apoio/respondedor_dialogos.h"
#include "shell/aplicacao.h"
#include "shell/janela_principal.h"
#include "shell/janela_splash.h"

using namespace nevra;
using namespace nevra::janela;
using nevra::teste::AmbienteJanela;
using nevra::teste::RespondedorDialogos;

// Here init creates only the environment and the responder. Each test installs the basic files and
// opens the window itself, so a test can first write a settings file, leave files out or change
// the window options.
class TesteJanelaPrincipal : public QObject {
    Q_OBJECT

    std::unique_ptr<AmbienteJanela> amb;
    // Created before any window so start-up dialogs are caught. SobreMostraASplashComADicaDeEsc
    // releases it so that test can answer its dialog itself.
    std::unique_ptr<RespondedorDialogos> resp;
    std::unique_ptr<TfrmPrincipal> janela;

    // Opens the window with the environment's options and waits up to 20 seconds for start-up. It
    // sets the active window both before and after that wait, then waits up to 5 more seconds for
    // the window to be active, since tecla sends keys to it. Returns false on either timeout.
    bool abrir() {
        janela = std::make_unique<TfrmPrincipal>(amb->opcoes());
        janela->show();
        QApplication::setActiveWindow(janela.get());
        if (!QTest::qWaitFor([&] { return janela->inicioConcluido(); }, 20000)) return false;
        QApplication::setActiveWindow(janela.get());
        return QTest::qWaitFor([&] { return janela->isActiveWindow(); }, 5000);
    }
    // Closing before reset runs the window's close handling, which writes the settings file that
    // lerINI reads afterwards.
    void fechar() {
        janela->close();
        janela.reset();
    }
    // Finds a child of the main window by type and objectName. A missing control ends the whole
    // run through qFatal instead of dereferencing null.
    template <class T>
    T* w(const char* nome) {
        T* x = janela->findChild<T*>(QString::fromLatin1(nome));
        if (!x) qFatal("controle %s não encontrado", nome);
        return x;
    }
    QString texto(const char* nome) { return w<QLabel>(nome)->text(); }
    // The combos here keep a code as item data, apart from the text shown; for example "RPPSe" is
    // shown as "99  RPPS". valor returns the code.
    QString valor(const char* combo) { return w<QComboBox>(combo)->currentData().toString(); }
    // Selects an item by its data code. A failed QVERIFY2 returns only from this helper: the
    // failure is recorded and the calling test carries on.
    void escolher(const char* combo, const QString& v) {
        QComboBox* c = w<QComboBox>(combo);
        const int i = c->findData(v);
        QVERIFY2(i >= 0, qPrintable(QStringLiteral("%1 sem o valor %2").arg(QLatin1String(combo), v)));
        c->setCurrentIndex(i);
    }
    // A key as the user types it: through the window to its focused control.
    void tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        // Sending to the window's handle rather than to a widget lets the window route the key as
        // it would a real press, so focus and shortcuts decide what acts on it.
        QTest::keyClick(janela->windowHandle(), k, m);
    }
    // Resizes the window so that its outer size, frame included, is l x a.
    void tamanhoExterno(int l, int a) {
        // The frame is the difference between frameGeometry and geometry, so the client is resized
        // to the outer size minus the frame; without decorations the two sizes are equal.
        const QSize moldura = janela->frameGeometry().size() - janela->geometry().size();
        janela->resize(l - moldura.width(), a - moldura.height());
    }
    void paginaAtiva(const char* nome) {
        // Switches the tab widget to the page with that objectName; the function-key test checks
        // that keys act only on the right page.
        auto* paginas = w<QTabWidget>("pgcProcessamento");
        paginas->setCurrentWidget(janela->findChild<QWidget*>(QString::fromLatin1(nome)));
    }
    // Writes a one-file load folder holding ESTRANHA.XML, a data packet with one string field X of
    // width 5 and one row. The validation tests expect at least one finding from it.
    QString pastaComArquivoEstranho() {
        const QString pasta = amb->novaPasta(QStringLiteral("carga"));
        QFile f(pasta + QStringLiteral("/ESTRANHA.XML"));
        f.open(QIODevice::WriteOnly);
        f.write(
            "<?xml version=\"1.0\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
            "<FIELD attrname=\"X\" fieldtype=\"string\" WIDTH=\"5\"/></FIELDS></METADATA>"
            "<ROWDATA><ROW X=\"a\"/></ROWDATA></DATAPACKET>");
        return pasta;
    }

  private slots:
    // Prepares the application once, before the first test.
    void initTestCase() { prepararAplicacao(*qobject_cast<QApplication*>(qApp)); }
    void init() {
        amb = std::make_unique<AmbienteJanela>();
        resp = std::make_unique<RespondedorDialogos>();
    }
    // Only resets, without close. Tests that need the settings written call fechar first.
    void cleanup() {
        janela.reset();
        resp.reset();
        amb.reset();
    }

    // First start with no settings file: no dialog, default choices, tabs 1 and 2 off and tab 3
    // on, and only step 1 enabled. After closing, the frmPrincipal section must hold six window
    // keys followed by exactly the listed keys, in order.
    void PrimeiroInicioSemConfiguracaoUsaOsPadroes() {
        amb->instalarArquivosBasicos();
        QVERIFY(abrir());
        QCOMPARE(resp->vistos.size(), 0);
        QCOMPARE(janela->windowTitle(), QStringLiteral("NEVRA Pré-validação :: v2.1.0.0"));
        auto* paginas = w<QTabWidget>("pgcProcessamento");
        const QStringList legendas = {QStringLiteral("Processamento | v2.1.0.0   "),
                                      QStringLiteral("Tabela(s) excluída(s) da validação"),
                                      QStringLiteral("Tabela(s) de envio obrigatório"),
                                      QStringLiteral("Leiaute NEVRA "),
                                      QStringLiteral("Controle de versões   ")};
        for (int i = 0; i < legendas.size(); ++i) QCOMPARE(paginas->tabText(i), legendas[i]);
        // Tabs 1 and 2, the excluded and mandatory table lists, stay off until parameters are
        // loaded, while tab 3, the layout, is on from the start.
        QVERIFY(!paginas->isTabEnabled(1) && !paginas->isTabEnabled(2) && paginas->isTabEnabled(3));

        QVERIFY(w<QRadioButton>("chkEsferaMunicipal")->isChecked());
        QVERIFY(w<QCheckBox>("chkPossuiPrevidenciaPropria")->isChecked());
        QCOMPARE(valor("cbxTipoFiscalizado"), QStringLiteral("01"));
        QCOMPARE(valor("cbxExercicio"), QStringLiteral("2017"));
        QCOMPARE(valor("cbxMesReferencia"), QStringLiteral("01"));
        QVERIFY(w<QRadioButton>("chkCargaNormalCompleta")->isChecked());
        QCOMPARE(valor("cbxTipoCargaCompleta"), QStringLiteral("MS"));
        QVERIFY(!w<QCheckBox>("chkValidarPDFnaCargaCompleta")->isChecked());
        QCOMPARE(w<QLineEdit>("edtTamanhoPagPDF")->text(), QStringLiteral("768"));
        // The hash option is hidden for this account, yet the session keeps both the hash and the
        // PDF checks on.
        QVERIFY(!w<QCheckBox>("chkValidarHASH")->isVisible());
        QVERIFY(janela->sessao().painel.chkValidarHASH && janela->sessao().painel.chkValidarPDF);
        const OpcoesLeiaute& l = janela->opcoesLeiaute();
        QVERIFY(l.chkLeiauteImprimirDescricaoTabela && l.chkLeiauteImprimirCargaTabela &&
                l.chkLeiauteImprimirValorValidoCampo && l.chkLeiauteImprimirObservacaoCampo);
        QVERIFY(!l.chkLeiauteImprimirOmitirRegras && !l.chkLeiauteImprimirOmitirCampos &&
                !l.chkLeiauteImprimirUmaPorPagina && !l.chkLeiauteImprimirTabelaOrigem);
        QCOMPARE(l.RzSelectFolderDialogWidth, 800);
        QCOMPARE(l.RzSelectFolderDialogHeight, 600);

        QCOMPARE(texto("lblOperacao"), QStringLiteral("sem atividade!"));
        QCOMPARE(texto("lblUsuarioLogado"), QStringLiteral("MARIA"));
        QCOMPARE(texto("lblQtdeArquivo"), QStringLiteral("0 arquivo(s)"));
        QCOMPARE(texto("lblTituloErroProcessamento"), QStringLiteral("0 erro(s) no processamento:"));
        QCOMPARE(w<QPushButton>("btnCarregarParametros")->text(),
                 QStringLiteral("1) Carregar parâmetros [F2]"));
        QCOMPARE(w<QPushButton>("btnProcessar")->text(), QStringLiteral("2) Realizar a validação [F3]"));
        QCOMPARE(w<QPushButton>("btnGerarZIP")->text(), QStringLiteral("3) Gerar o arquivo ZIP [F4]"));
        QCOMPARE(w<QPushButton>("btnFechar")->text(), QStringLiteral("Fechar a aplicação"));
        QVERIFY(w<QPushButton>("btnCarregarParametros")->isEnabled());
        QVERIFY(!w<QPushButton>("btnProcessar")->isEnabled());
        QVERIFY(!w<QPushButton>("btnGerarZIP")->isEnabled());
        QVERIFY(w<QPlainTextEdit>("mmoVersao")->toPlainText().startsWith(QStringLiteral("v2.1.0.0 em ")));

        fechar();
        const QString ini = amb->lerINI();
        QStringList chaves;
        bool naSecao = false;
        // The file uses CR LF line ends. A line starting with '[' opens a section, and only lines
        // containing '=' inside [frmPrincipal] are collected, in file order.
        for (const QString& linha : ini.split(QStringLiteral("\r\n"))) {
            if (linha.startsWith(QLatin1Char('[')))
                naSecao = linha == QStringLiteral("[frmPrincipal]");
            else if (naSecao && linha.contains(QLatin1Char('=')))
                chaves << linha;
        }
        const QStringList esperadas = {QStringLiteral("RessetouINI2.1.0.0=S"),
                                       QStringLiteral("objRzShellTreeArqs="),
                                       QStringLiteral("CNF_ESFERA=1"),
                                       QStringLiteral("chkPossuiPrevidenciaPropria=1"),
                                       QStringLiteral("cbxTipoFiscalizado=01"),
                                       QStringLiteral("cbxExercicio=2017"),
                                       QStringLiteral("cbxMesReferencia=01"),
                                       QStringLiteral("CNF_TIPOVALIDACAO=0"),
                                       QStringLiteral("cbxTipoCargaCompleta=MS"),
                                       QStringLiteral("chkValidarPDFnaCargaCompleta=0"),
                                       QStringLiteral("chkLinha200Porcento=0"),
                                       QStringLiteral("edtTamanhoPagPDF=768"),
                                       QStringLiteral("edtCodUG="),
                                       QStringLiteral("chkVerificacaoAutomatica=0"),
                                       QStringLiteral("cmbLeiauteExercicio=2017"),
                                       QStringLiteral("cmbLeiauteExercicioImpressao=2017"),
                                       QStringLiteral("chkLeiauteImprimirDescricaoTabela=1"),
                                       QStringLiteral("chkLeiauteImprimirCargaTabela=1"),
                                       QStringLiteral("chkLeiauteImprimirValorValidoCampo=1"),
                                       QStringLiteral("chkLeiauteImprimirObservacaoCampo=1"),
                                       QStringLiteral("chkLeiauteImprimirOmitirRegras=0"),
                                       QStringLiteral("chkLeiauteImprimirOmitirCampos=0"),
                                       QStringLiteral("chkLeiauteImprimirUmaPorPagina=0"),
                                       QStringLiteral("chkLeiauteImprimirTabelaOrigem=0"),
                                       QStringLiteral("chkLeiauteLimparAntes=0"),
                                       QStringLiteral("chkGeraCSVUnico=0"),
                                       QStringLiteral("RzSelectFolderDialog="),
                                       QStringLiteral("RzSelectFolderDialogHeight=600"),
                                       QStringLiteral("RzSelectFolderDialogWidth=800")};
        // The six window keys come first and are matched by prefix only, since their values depend
        // on geometry and on the time of the run. The remaining keys must equal esperadas exactly,
        // order included.
        QCOMPARE(chaves.size(), 6 + esperadas.size());
        const QStringList posicao = {QStringLiteral("Top="),      QStringLiteral("Left="),
                                     QStringLiteral("Width="),    QStringLiteral("Height="),
                                     QStringLiteral("InitMax=0"), QStringLiteral("LastRun=")};
        for (int i = 0; i < posicao.size(); ++i)
            QVERIFY2(chaves[i].startsWith(posicao[i]), qPrintable(chaves[i]));
        QCOMPARE(chaves.mid(6), esperadas);
        // The grid's columns are stored in a section of their own; the first column's entry starts
        // with its field code.
        QVERIFY(ini.contains(QStringLiteral("[frmPrincipal.grdErro]\r\nColuna1=NOMEARQUIVOXML;;")));
    }

    // Every choice made through the controls, plus the folder and the window size, is restored
    // after close and reopen; the combos are restored by their codes.
    void EscolhasSobrevivemAoFecharEReabrir() {
        amb->instalarArquivosBasicos();
        const QString pasta = amb->novaPasta(QStringLiteral("dados"));
        QVERIFY(abrir());
        janela->selecionarPasta(pasta);
        w<QRadioButton>("chkEsferaEstadual")->click();
        escolher("cbxTipoFiscalizado", QStringLiteral("RPPSe"));
        w<QCheckBox>("chkPossuiPrevidenciaPropria")->click();
        escolher("cbxExercicio", QStringLiteral("2015"));
        escolher("cbxTipoCargaCompleta", QStringLiteral("BP"));
        escolher("cbxMesReferencia", QStringLiteral("07"));
        w<QRadioButton>("chkArquivoXML_PDF")->click();
        QTest::keyClicks(w<QLineEdit>("edtCodUG"), QStringLiteral("12345678"));
        w<QLineEdit>("edtTamanhoPagPDF")->selectAll();
        QTest::keyClicks(w<QLineEdit>("edtTamanhoPagPDF"), QStringLiteral("512"));
        w<QCheckBox>("chkLinha200Porcento")->click();
        janela->resize(1300, 760);
        // edtCodUG takes at most seven characters, so the eighth typed digit is dropped.
        QCOMPARE(w<QLineEdit>("edtCodUG")->text(), QStringLiteral("1234567"));
        fechar();

        QVERIFY(abrir());
        QCOMPARE(janela->pastaSelecionada(), pasta);
        // The new data folder is empty, so the reopened window counts zero XML files.
        QCOMPARE(texto("lblQtdeXML"), QStringLiteral("0 arq(s) XMLs"));
        QVERIFY(w<QRadioButton>("chkEsferaEstadual")->isChecked());
        QCOMPARE(w<QComboBox>("cbxTipoFiscalizado")->currentText(), QStringLiteral("99  RPPS"));
        QCOMPARE(valor("cbxTipoFiscalizado"), QStringLiteral("RPPSe"));
        QVERIFY(!w<QCheckBox>("chkPossuiPrevidenciaPropria")->isChecked());
        QCOMPARE(valor("cbxExercicio"), QStringLiteral("2015"));
        QCOMPARE(valor("cbxTipoCargaCompleta"), QStringLiteral("BP"));
        QCOMPARE(valor("cbxMesReferencia"), QStringLiteral("07"));
        QVERIFY(w<QRadioButton>("chkArquivoXML_PDF")->isChecked());
        // With chkArquivoXML_PDF chosen, the complete-load PDF option is disabled.
        QVERIFY(!w<QCheckBox>("chkValidarPDFnaCargaCompleta")->isEnabled());
        QCOMPARE(w<QLineEdit>("edtCodUG")->text(), QStringLiteral("1234567"));
        QCOMPARE(w<QLineEdit>("edtTamanhoPagPDF")->text(), QStringLiteral("512"));
        QVERIFY(w<QCheckBox>("chkLinha200Porcento")->isChecked());
        QCOMPARE(janela->size(), QSize(1300, 760));
    }

    // Stored values that the lists do not hold fall back to defaults. Validation type 7 gives the
    // complete load, and sphere 0 gives municipal with 12 fiscalized types. Sphere 2 gives 16
    // types; RPPSe is kept, but code 01 is not in that list, so no item is current and the code
    // reads empty.
    void ValoresGravadosForaDaListaVoltamAoProjeto_data() {
        QTest::addColumn<QStringList>("linhas");
        QTest::addColumn<bool>("municipal");
        QTest::addColumn<QString>("fiscalizado");
        QTest::addColumn<int>("itensFiscalizado");
        QTest::newRow("tipo de validação 7 e esfera 0")
            << QStringList{QStringLiteral("CNF_TIPOVALIDACAO=7"), QStringLiteral("CNF_ESFERA=0")} << true
            << QStringLiteral("01") << 12;
        QTest::newRow("esfera estadual com o RPPS")
            << QStringList{QStringLiteral("CNF_ESFERA=2"), QStringLiteral("cbxTipoFiscalizado=RPPSe")}
            << false << QStringLiteral("RPPSe") << 16;
        QTest::newRow("código que a lista não tem")
            << QStringList{QStringLiteral("CNF_ESFERA=2"), QStringLiteral("cbxTipoFiscalizado=01")} << false
            << QString() << 16;
    }
    void ValoresGravadosForaDaListaVoltamAoProjeto() {
        QFETCH(QStringList, linhas);
        QFETCH(bool, municipal);
        QFETCH(QString, fiscalizado);
        QFETCH(int, itensFiscalizado);
        amb->instalarArquivosBasicos();
        amb->escreverINI(linhas);
        QVERIFY(abrir());
        QVERIFY(w<QRadioButton>("chkCargaNormalCompleta")->isChecked());
        QCOMPARE(w<QRadioButton>("chkEsferaMunicipal")->isChecked(), municipal);
        QCOMPARE(w<QComboBox>("cbxTipoFiscalizado")->count(), itensFiscalizado);
        QCOMPARE(valor("cbxTipoFiscalizado"), fiscalizado);
    }

    // The mark key is RessetouINI followed by the running version. Without it, start-up deletes
    // the settings file once but keeps the values it read. Close then writes those values back
    // with the mark, and keys the window does not write, such as Outra, are lost. With the mark
    // already present, the file is left alone and Outra survives.
    void VersaoQueRestauraApagaAConfiguracaoUmaVez_data() {
        QTest::addColumn<bool>("jaRestaurou");
        QTest::newRow("primeira vez") << false;
        QTest::newRow("já restaurada") << true;
    }
    void VersaoQueRestauraApagaAConfiguracaoUmaVez() {
        QFETCH(bool, jaRestaurou);
        amb->instalarArquivosBasicos();
        QStringList linhas{QStringLiteral("CNF_ESFERA=2"), QStringLiteral("Outra=x")};
        if (jaRestaurou) linhas << QStringLiteral("RessetouINI2.0.0.0=S");
        amb->escreverINI(linhas);
        janela::OpcoesJanela o = amb->opcoes();
        o.versao = QStringLiteral("2.0.0.0");
        janela = std::make_unique<TfrmPrincipal>(o);
        janela->show();
        QTRY_VERIFY(janela->inicioConcluido());
        // Right after start-up the file still exists only when the mark was already there.
        QCOMPARE(QFile::exists(amb->arquivoINI()), jaRestaurou);
        // The values read stay in effect and are written again at close, with the mark.
        QVERIFY(w<QRadioButton>("chkEsferaEstadual")->isChecked());
        fechar();
        const QString ini = amb->lerINI();
        QVERIFY(ini.contains(QStringLiteral("RessetouINI2.0.0.0=S")));
        QVERIFY(ini.contains(QStringLiteral("CNF_ESFERA=2")));
        QCOMPARE(ini.contains(QStringLiteral("Outra=x")), jaRestaurou);
    }

    // The hash and PDF options are visible and enabled for a maintenance account or under a
    // debugger. They start checked except for a common account under a debugger. The accounts
    // given here are one common and two maintenance names.
    void ModoDeManutencaoMostraAsOpcoesDeHashEPDF_data() {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<bool>("depuracao");
        QTest::addColumn<bool>("visiveis");
        QTest::addColumn<bool>("marcadas");
        QTest::newRow("usuário comum") << QStringLiteral("MARIA") << false << false << true;
        QTest::newRow("conta de manutenção") << QStringLiteral("NEVRA.SUPORTE") << false << true << true;
        QTest::newRow("depurador com conta comum") << QStringLiteral("MARIA") << true << true << false;
        QTest::newRow("depurador com conta de manutenção")
            << QStringLiteral("NEVRA.MANUTENCAO") << true << true << true;
    }
    void ModoDeManutencaoMostraAsOpcoesDeHashEPDF() {
        QFETCH(QString, usuario);
        QFETCH(bool, depuracao);
        QFETCH(bool, visiveis);
        QFETCH(bool, marcadas);
        amb->instalarArquivosBasicos();
        janela::OpcoesJanela o = amb->opcoes();
        o.usuario = usuario;
        o.depuracao = depuracao;
        janela = std::make_unique<TfrmPrincipal>(o);
        janela->show();
        QTRY_VERIFY(janela->inicioConcluido());
        for (const char* nome : {"chkValidarHASH", "chkValidarPDF"}) {
            QCheckBox* c = w<QCheckBox>(nome);
            QCOMPARE(c->isVisible(), visiveis);
            QCOMPARE(c->isEnabled(), visiveis);
            QCOMPARE(c->isChecked(), marcadas);
        }
        // The session flag always matches the box, and when the box is visible a click turns the
        // flag over.
        QCOMPARE(janela->sessao().painel.chkValidarHASH, marcadas);
        if (visiveis) {
            w<QCheckBox>("chkValidarHASH")->click();
            QCOMPARE(janela->sessao().painel.chkValidarHASH, !marcadas);
        }
    }

    // A backup program with this exact name, left in the program folder, is deleted during
    // start-up.
    void ProgramaAnteriorDaAtualizacaoEApagado() {
        amb->instalarArquivosBasicos();
        const QString antigo = amb->pastaPrograma() + QStringLiteral("/prjNEVRA_ZADARIVERUVO_BKP.exe");
        QFile f(antigo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY(abrir());
        QVERIFY(!QFile::exists(antigo));
    }

    // lblResolucaoAtual shows the outer size, and shpResolucao appears when the width is under
    // 1280 or the height under 720. So 1279 x 900 shows it, 1280 x 720 hides it, and 1400 x 719
    // shows it again.
    void AvisoDeTamanhoAcompanhaAJanela() {
        amb->instalarArquivosBasicos();
        QVERIFY(abrir());
        tamanhoExterno(1279, 900);
        QTRY_COMPARE(texto("lblResolucaoAtual"), QStringLiteral("[1279 x 900 píxeis]"));
        QVERIFY(w<QFrame>("shpResolucao")->isVisible());
        QCOMPARE(
            texto("lblResolucao"),
            QStringLiteral(
                "o tamanho mínimo, aconselhável, da janela do NEVRA Pré-validação é de 1.280 x 720 pixeis"));
        tamanhoExterno(1280, 720);
        QTRY_COMPARE(texto("lblResolucaoAtual"), QStringLiteral("[1280 x 720 píxeis]"));
        QVERIFY(!w<QFrame>("shpResolucao")->isVisible());
        tamanhoExterno(1400, 719);
        QTRY_VERIFY(w<QFrame>("shpResolucao")->isVisible());
    }

    // F3 does nothing and shows no dialog while step 2 is disabled. On the layout page, F2 and
    // Ctrl+Shift+P leave step 2 off. On the processing page, Shift+F2 does nothing, and only plain
    // F2 loads the parameters: step 2 and the exclusion tab come on, and step 1 goes off, still
    // without any dialog.
    void TeclasDeFuncaoSoAgemNaPaginaComOBotaoHabilitado() {
        amb->instalarArquivosBasicos();
        QVERIFY(abrir());
        auto* processar = w<QPushButton>("btnProcessar");
        tecla(Qt::Key_F3);  // step 2 is not available yet
        QCOMPARE(texto("lblOperacao"), QStringLiteral("sem atividade!"));
        QCOMPARE(resp->vistos.size(), 0);

        paginaAtiva("tbsLeiaute");
        tecla(Qt::Key_F2);
        tecla(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(!processar->isEnabled());

        paginaAtiva("tbsProcessamento");
        tecla(Qt::Key_F2, Qt::ShiftModifier);
        QVERIFY(!processar->isEnabled());
        tecla(Qt::Key_F2);
        QVERIFY(processar->isEnabled());
        QVERIFY(!w<QPushButton>("btnCarregarParametros")->isEnabled());
        QVERIFY(w<QTabWidget>("pgcProcessamento")->isTabEnabled(1));
        QCOMPARE(resp->vistos.size(), 0);
    }

    // A stored load type that the chosen exercise's list lacks leaves the combo with no current
    // item. F2 then shows a warning with the task-style "Atenção" title, moves focus to the combo
    // and keeps step 2 off.
    void EscolhaQueFaltaAvisaEFocaOSeletor() {
        amb->instalarArquivosBasicos();
        // 2021 offers the loads from 2020 on, which do not include the monthly load "MS".
        amb->escreverINI({QStringLiteral("cbxExercicio=2021"), QStringLiteral("cbxTipoCargaCompleta=MS")});
        QVERIFY(abrir());
        QCOMPARE(w<QComboBox>("cbxTipoCargaCompleta")->currentIndex(), -1);
        tecla(Qt::Key_F2);
        QCOMPARE(resp->textos(), QStringList{QStringLiteral("Selecione o tipo de carga para validação!")});
        QCOMPARE(resp->vistos[0].titulo, QStringLiteral("NEVRA Pré-validação :: v2.1.0.0 | Atenção"));
        // The window is made active again after the dialog, so the combo's hasFocus can become
        // true.
        QApplication::setActiveWindow(janela.get());
        QTRY_VERIFY(w<QComboBox>("cbxTipoCargaCompleta")->hasFocus());
        QVERIFY(!w<QPushButton>("btnProcessar")->isEnabled());
    }

    // Each missing basic file, two here, gets its own error dialog at start-up with its full path
    // under the program folder. Afterwards every step button, the parameters panel, the grid, the
    // unit code and the layout tab are disabled; only the close button works.
    void ArquivosBasicosFaltandoMostramUmErroPorArquivo() {
        amb->instalarArquivosBasicos(
            {QStringLiteral("DAT/NEVRA_PRE2.XML"), QStringLiteral("itextsharp.dll")});
        QVERIFY(abrir());
        QCOMPARE(resp->vistos.size(), 2);
        const QString pasta = amb->pastaPrograma() + QLatin1Char('/');
        QCOMPARE(resp->vistos[0].titulo, QStringLiteral("NEVRA Pré-validação :: v2.1.0.0 | Erro"));
        QCOMPARE(resp->vistos[0].texto,
                 QStringLiteral("ATENÇÃO MARIA,\nnão foi encontrado o arquivo de dados \"") + pasta +
                     QStringLiteral("DAT/NEVRA_PRE2.XML\".\n\n"
                                    "Por favor, reinstale o NEVRA Pré-validação."));
        QVERIFY(resp->vistos[1].texto.contains(pasta + QStringLiteral("itextsharp.dll\".")));
        QCOMPARE(texto("lblOperacao"),
                 QStringLiteral("FALHA NO CARREGAMENTO DO(S) ARQUIVO(S) BÁSICOS DO NEVRA PRÉ-VALIDAÇÃO!"));
        for (const char* b : {"btnCarregarParametros", "btnProcessar", "btnGerarZIP"})
            QVERIFY2(!w<QPushButton>(b)->isEnabled(), b);
        QVERIFY(!w<QWidget>("pnlParametros")->isEnabled());
        QVERIFY(!w<QWidget>("grdErro")->isEnabled());
        QVERIFY(!w<QLineEdit>("edtCodUG")->isEnabled());
        QVERIFY(!w<QTabWidget>("pgcProcessamento")->isTabEnabled(3));
        QVERIFY(w<QPushButton>("btnFechar")->isEnabled());
    }

    // Each caption and enabled state the engine writes reaches the control of that name, whether it
    // sits in the header, in a page or is a page tab.
    void TextosEHabilitacaoDoMotorChegamAosControles() {
        amb->instalarArquivosBasicos();
        QVERIFY(abrir());
        Sessao& s = janela->sessao();
        // Rotulo and Controle end in Quantidade, so these loops cover every value before it.
        // nomeRotulo and nomeControle give the objectName to look up.
        for (int i = 0; i < static_cast<int>(Rotulo::Quantidade); ++i) {
            const auto r = static_cast<Rotulo>(i);
            const QString esperado = QStringLiteral("texto %1").arg(i);
            s.definirTexto(r, esperado.toStdString());
            // The text is read through the generic "text" property, so labels and buttons are
            // checked the same way.
            QCOMPARE(w<QWidget>(nomeRotulo(r))->property("text").toString(), esperado);
        }
        auto* paginas = w<QTabWidget>("pgcProcessamento");
        // Everything is switched on first, so a parent left disabled cannot hide a child's own
        // state while each control is toggled in turn.
        for (int i = 0; i < static_cast<int>(Controle::Quantidade); ++i)
            s.habilitar(static_cast<Controle>(i), true);
        for (int i = 0; i < static_cast<int>(Controle::Quantidade); ++i) {
            const auto c = static_cast<Controle>(i);
            QWidget* controle = w<QWidget>(nomeControle(c));
            for (bool ligado : {false, true}) {
                s.habilitar(c, ligado);
                QVERIFY2(controle->isEnabled() == ligado, nomeControle(c));
                // When the control is itself a tab page, its tab's enabled state must follow as
                // well.
                if (const int aba = paginas->indexOf(controle); aba >= 0)
                    QVERIFY2(paginas->isTabEnabled(aba) == ligado, nomeControle(c));
            }
        }
    }

    // Choosing a different folder always turns the ZIP button off and asks for the parameters to
    // be loaded again. The location label's tooltip shows the new path.
    void OutraPastaSempreDesligaOZip() {
        amb->instalarArquivosBasicos();
        const QString a = amb->novaPasta(QStringLiteral("a")), b = amb->novaPasta(QStringLiteral("b"));
        QVERIFY(abrir());
        janela->selecionarPasta(a);
        janela->sessao().habilitar(Controle::btnGerarZIP, true);  // as after a green complete load
        QVERIFY(w<QPushButton>("btnGerarZIP")->isEnabled());
        janela->selecionarPasta(b);
        QVERIFY(!w<QPushButton>("btnGerarZIP")->isEnabled());
        QCOMPARE(texto("lblOperacao"), QStringLiteral("clique em carregar parâmetros..."));
        QCOMPARE(w<QLabel>("lblLocalProcessamento")->toolTip(), b);
    }

    // A run over the one-file load ends with errors. The status label turns red, the grid rows
    // match the session's error dataset and the count line. The grid gets focus with the first row
    // current and its description shown. The elapsed time and file count are filled, and the ZIP
    // button stays off.
    void ValidacaoPreencheAGradeEMostraOResultado() {
        amb->instalarArquivosBasicos();
        const QString pasta = pastaComArquivoEstranho();
        QVERIFY(abrir());
        janela->selecionarPasta(pasta);
        QCOMPARE(texto("lblQtdeXML"), QStringLiteral("1 arq(s) XMLs"));
        w<QRadioButton>("chkArquivoXML")->click();
        w<QPushButton>("btnCarregarParametros")->click();
        // Loading parameters leaves the status at "sem atividade!" until the run starts.
        QCOMPARE(texto("lblOperacao"), QStringLiteral("sem atividade!"));
        tecla(Qt::Key_F3);
        QCOMPARE(texto("lblOperacao"), QStringLiteral("ARQUIVO(S) VALIDADO(S) COM ERROS!"));
        QVERIFY(w<QLabel>("lblOperacao")->styleSheet().contains(QStringLiteral("#c8102e")));
        auto* grade = w<QTableView>("grdErro");
        const int linhas = grade->model()->rowCount();
        QVERIFY(linhas >= 1);
        QCOMPARE(linhas, janela->sessao().cdsErros.quantidadeRegistros());
        QCOMPARE(texto("lblTituloErroProcessamento"),
                 QString::number(linhas) + QStringLiteral(" erro(s) no processamento:"));
        QCOMPARE(grade->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("ARQUIVO"));
        QCOMPARE(grade->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("LINHA"));
        QVERIFY(grade->hasFocus());
        QCOMPARE(grade->currentIndex().row(), 0);
        // The description box shows column 1, the error text, of the current row.
        QCOMPARE(w<QPlainTextEdit>("edtDescErro")->toPlainText(),
                 grade->model()->index(0, 1).data().toString());
        QVERIFY(texto("lblTempoDecorrido").startsWith(QStringLiteral("validado em apróx. ")));
        QCOMPARE(texto("lblQtdeArquivo"),
                 QString::number(janela->sessao().vgiQtdeArquivos) + QStringLiteral(" arquivo(s)"));
        QVERIFY(!w<QPushButton>("btnGerarZIP")->isEnabled());
        QCOMPARE(w<QPushButton>("btnFechar")->text(), QStringLiteral("Fechar a aplicação"));
    }

    // A file name of ISO-8859-1 bytes reaches the grid read as Windows-1252.
    void NomeQueNaoEUtf8ApareceDecodificadoNaGrade() {
        amb->instalarArquivosBasicos();
        const QString pasta = pastaComArquivoEstranho();
        // The file is renamed through the C library so the new name keeps the raw bytes rather
        // than a UTF-8 encoding made from a QString.
        const std::string estranha = (pasta + QStringLiteral("/ESTRANHA.XML")).toStdString();
        const std::string latin1 = pasta.toStdString() + "/LEI\xC7\xC3O.XML";  // "LEIÇÃO.XML"
        QVERIFY(std::rename(estranha.c_str(), latin1.c_str()) == 0);
        QVERIFY(abrir());
        janela->selecionarPasta(pasta);
        w<QRadioButton>("chkArquivoXML")->click();
        w<QPushButton>("btnCarregarParametros")->click();
        tecla(Qt::Key_F3);
        auto* grade = w<QTableView>("grdErro");
        QCOMPARE(grade->model()->rowCount(), 1);
        const QString texto = grade->model()->index(0, 1).data().toString();
        // The file is removed before the check, so a failing check does not leave it behind.
        std::remove(latin1.c_str());  // a name Qt could not remove
        QVERIFY2(texto.startsWith(QStringLiteral("O arquivo \"LEIÇÃO.XML\" ")), qPrintable(texto));
    }

    // A green complete load packed with F4 through the real controls: the unit code is checked first,
    // then the save dialog proposes the name, the archive is written and the button goes off.
    void F4GeraOPacoteDeUmaCargaVerde() {
        amb->instalarArquivosBasicos();
        const QString pasta = amb->novaPasta(QStringLiteral("carga"));
        // NEVRA_DIR_TESTES is a path fixed at build time. The sample monthly load is copied file
        // by file into a fresh folder, and any failed copy fails the test.
        const QDir exemplo(QStringLiteral(NEVRA_DIR_TESTES "/../examples/carga-mensal-2021"));
        for (const QString& nome : exemplo.entryList(QDir::Files))
            QVERIFY(QFile::copy(exemplo.filePath(nome), pasta + QLatin1Char('/') + nome));
        const QString saida = amb->novaPasta(QStringLiteral("saida"));
        QStringList propostas;
        QVERIFY(abrir());
        // escolherArquivoPacote receives the request with the proposed name and returns the path
        // to save to. Every call records its proposal, so the count shows how often F4 got this
        // far.
        janela->escolherArquivoPacote = [&](const PedidoArquivo& p) {
            propostas << QString::fromStdString(p.nomeInicial);
            return saida + QStringLiteral("/pacote.zip");
        };
        janela->selecionarPasta(pasta);
        w<QRadioButton>("chkCargaNormalCompleta")->click();
        // Through 2020, where the load-type list is filled again for the exercise.
        escolher("cbxExercicio", QStringLiteral("2020"));
        escolher("cbxExercicio", QStringLiteral("2021"));
        escolher("cbxTipoCargaCompleta", QStringLiteral("CT"));
        escolher("cbxMesReferencia", QStringLiteral("03"));
        auto* codigo = w<QLineEdit>("edtCodUG");
        // A five-character code passes F2 and F3 but is refused by F4.
        codigo->setText(QStringLiteral("12345"));
        tecla(Qt::Key_F2);
        tecla(Qt::Key_F3);
        QCOMPARE(texto("lblOperacao"), QStringLiteral("CARGA VALIDADA SEM ERROS!"));
        auto* zip = w<QPushButton>("btnGerarZIP");
        QVERIFY(zip->isEnabled());

        tecla(Qt::Key_F4);
        // The first F4 shows only the length warning, moves focus to the code field, never asks
        // for a file and keeps ZIP enabled.
        QCOMPARE(resp->vistos.size(), 1);
        QVERIFY(resp->textos().constLast().contains(
            QStringLiteral("O código KSA informado (\"12345\") deve conter 7 caracteres, verifique!")));
        QCOMPARE(janela->focusWidget(), codigo);
        QVERIFY(propostas.isEmpty());
        QVERIFY(zip->isEnabled());

        codigo->setText(QStringLiteral("1234567"));
        tecla(Qt::Key_F4);
        // The proposed name joins code, load type, exercise and month: "1234567" + "CT" + "2021" +
        // "03" + ".ZIP".
        QCOMPARE(propostas, QStringList{QStringLiteral("1234567CT202103.ZIP")});
        // The archive appears as PACOTE.ZIP, in upper case, although pacote.zip was chosen. A DAT
        // file is also written into the load folder.
        QVERIFY(QFile::exists(saida + QStringLiteral("/PACOTE.ZIP")));
        QVERIFY(QFile::exists(pasta + QStringLiteral("/!NEVRA_MODULO1.DAT")));
        QCOMPARE(resp->vistos.size(), 2);
        QVERIFY(resp->textos().constLast().contains(QStringLiteral("Arquivo ZIP gerado com sucesso:")));
        QVERIFY(!zip->isEnabled());
        tecla(Qt::Key_F4);  // a new validation is needed first
        QCOMPARE(propostas.size(), 1);
    }

    // During the run the close button becomes a cancel button. The timer fires the first time the
    // run processes events: it clicks that button and tries to close the window, which must
    // refuse. Afterwards the status reads cancelled, the end time is not set, the button closes
    // again and ZIP is off; a second click closes the window.
    void CancelarDuranteAValidacaoParaSemFecharAJanela() {
        amb->instalarArquivosBasicos();
        const QString pasta = pastaComArquivoEstranho();
        QVERIFY(abrir());
        janela->selecionarPasta(pasta);
        w<QRadioButton>("chkArquivoXML")->click();
        w<QPushButton>("btnCarregarParametros")->click();
        auto* fecharBotao = w<QPushButton>("btnFechar");
        bool tentouFechar = false;
        // The first time the run lets the window work, the user presses the button and tries to
        // close the window.
        QTimer::singleShot(0, janela.get(), [&] {
            QCOMPARE(fecharBotao->text(), QStringLiteral("Cancelar a validação"));
            fecharBotao->click();
            // close() returns false when the window ignores the close event.
            tentouFechar = !janela->close();
        });
        w<QPushButton>("btnProcessar")->click();
        QVERIFY(tentouFechar);
        QVERIFY(janela->isVisible());
        QCOMPARE(texto("lblOperacao"), QStringLiteral("VALIDAÇÃO CANCELADA PELO USUÁRIO!"));
        QCOMPARE(texto("lblHoraFim"), QStringLiteral("aguardando..."));
        QCOMPARE(fecharBotao->text(), QStringLiteral("Fechar a aplicação"));
        QVERIFY(!w<QPushButton>("btnGerarZIP")->isEnabled());
        fecharBotao->click();
        QVERIFY(!janela->isVisible());
    }

    // Saving an empty exclusion list warns. Two selected tables then move to the exclusion list.
    // Saving writes both names into the chosen file, read back as Latin-1. Enter moves one name
    // back, and loading the file brings both into the exclusion list again.
    void ListaDeExclusaoMoveGravaECarrega() {
        amb->instalarArquivosBasicos();
        QVERIFY(abrir());
        w<QPushButton>("btnCarregarParametros")->click();
        paginaAtiva("tbsTabelasExcecao");
        auto* tabelas = w<QListWidget>("lstTabelas");
        auto* excecao = w<QListWidget>("lstTabelasExcecao");
        const int total = tabelas->count();
        QVERIFY(total >= 3);
        const QString primeira = tabelas->item(0)->text(), segunda = tabelas->item(1)->text();
        w<QPushButton>("btnGravarLista")->click();  // nothing to save yet
        QCOMPARE(resp->textos(),
                 QStringList{QStringLiteral(
                     "Não há dados na lista de tabelas excluídas da validação para gravação, verifique!")});

        tabelas->setCurrentRow(0);
        tabelas->item(0)->setSelected(true);
        tabelas->item(1)->setSelected(true);
        w<QPushButton>("btnCopia")->click();
        QCOMPARE(tabelas->count(), total - 2);
        QCOMPARE(excecao->count(), 2);
        QVERIFY(texto("lblLstTabelasExcecao").startsWith(QStringLiteral("2 tabela(s)")));

        const QString arquivo = amb->novaPasta(QStringLiteral("listas")) + QStringLiteral("/excecao.txt");
        // Answers the file question with this path; neither argument is used here.
        janela->escolherArquivoLista = [&](const QString&, bool) { return arquivo; };
        w<QPushButton>("btnGravarLista")->click();
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString gravado = QString::fromLatin1(f.readAll());
        QVERIFY(gravado.contains(primeira) && gravado.contains(segunda));

        QApplication::setActiveWindow(janela.get());  // back from the file question
        QTRY_VERIFY(janela->isActiveWindow());
        excecao->setFocus();
        QTRY_VERIFY(excecao->hasFocus());
        excecao->setCurrentRow(0);
        excecao->item(0)->setSelected(true);
        tecla(Qt::Key_Return);  // Enter in the exclusion list puts the name back
        QCOMPARE(excecao->count(), 1);
        QCOMPARE(tabelas->count(), total - 1);

        // Loading the file takes the second table out of the main list again, leaving total - 2.
        w<QPushButton>("btnCarregarLista")->click();
        QCOMPARE(excecao->count(), 2);
        QCOMPARE(tabelas->count(), total - 2);
    }

    // Clicking lblNEVRAModulo1 opens the splash as a modal dialog, so the click returns only after
    // it closes. The timer fires inside the splash's loop, records whether the Esc hint is visible
    // and the splash size (360 x 325), then closes it with Escape. The responder is released first
    // so it does not answer the splash.
    void SobreMostraASplashComADicaDeEsc() {
        amb->instalarArquivosBasicos();
        QVERIFY(abrir());
        resp.reset();  // this dialog is answered here
        bool dicaVisivel = false;
        QSize tamanho;
        QTimer::singleShot(20, janela.get(), [&] {
            auto* splash = qobject_cast<TfrmSplash*>(QApplication::activeModalWidget());
            QVERIFY(splash);
            dicaVisivel = splash->findChild<QLabel*>(QStringLiteral("lblEscParaFechar"))->isVisible();
            tamanho = splash->size();
            QTest::keyClick(splash, Qt::Key_Escape);
        });
        QTest::mouseClick(w<QLabel>("lblNEVRAModulo1"), Qt::LeftButton);
        QVERIFY(dicaVisivel);
        QCOMPARE(tamanho, QSize(360, 325));
    }

    // Clicking lblTituloAgente shows the outer width and then the height as two messages: 1300 and
    // 740.
    void TituloDoAgenteMostraLarguraEAltura() {
        amb->instalarArquivosBasicos();
        QVERIFY(abrir());
        tamanhoExterno(1300, 740);
        QTest::mouseClick(w<QLabel>("lblTituloAgente"), Qt::LeftButton);
        QCOMPARE(resp->textos(), (QStringList{QStringLiteral("1300"), QStringLiteral("740")}));
    }
};

// QTEST_MAIN creates the application and runs each private slot between init and cleanup.
QTEST_MAIN(TesteJanelaPrincipal)
#include "tst_janela_principal.moc"
