// The window's versions and updates, driven through its controls: the header captions and their
// links, the status-bar links, the find over a history, and updates against the tests' HTTPS server.
#include <QApplication>
#include <QDialog>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QtTest>
#include <memory>

#include "apoio/ambiente_janela.h"
#include "apoio/respondedor_dialogos.h"
#include "comum/cenario_atualizacao.h"
#include "comum/servidor_teste.h"
#include "shell/aplicacao.h"
#include "shell/barra_status_janela.h"
#include "shell/janela_principal.h"

using namespace nevra;
using namespace nevra::janela;
using nevra::teste::AmbienteJanela;
using nevra::teste::RespondedorDialogos;

// Qt Test fixture for the window's versions and updates. Qt runs init before each test function
// and cleanup after it, so every test gets its own environment, dialog responder and window, while
// the HTTPS server lives for the whole run.
class TesteVersoes : public QObject {
    Q_OBJECT

    std::unique_ptr<teste::ServidorTeste> servidor;
    // Temporary program folder and settings for one test; abrir fills it before the window reads
    // it.
    std::unique_ptr<AmbienteJanela> amb;
    // Answers the window's message boxes: it records each one shown in vistos and replies with the
    // queued entries of respostas.
    std::unique_ptr<RespondedorDialogos> resp;
    // Created only by abrir, so a test that never calls abrir has no window and w would
    // dereference null.
    std::unique_ptr<TfrmPrincipal> janela;

    // The window over an installed program folder; with a scenario, its server in the settings file.
    bool abrir(const std::string& cenario = {}) {
        // The basic files go in first, so the rules history written next lands in a folder that is
        // already installed.
        amb->instalarArquivosBasicos();
        // Two CRLF lines; the history memo shows them with plain newlines, so in "alfa beta ALFA
        // gama\nalfa\n" the matches of "alfa" in any case start at 0, 10 and 20, the offsets the
        // find test expects.
        teste::escreverArquivo(amb->pastaPrograma().toStdString() + "/NEVRAVersaoRegrasLog.txt",
                               "alfa beta ALFA gama\r\nalfa\r\n");
        // Only with a scenario does the settings file get the update section, naming that
        // scenario's URL on the test server and the server's CA certificate; without one, no
        // server is configured.
        if (!cenario.empty())
            amb->escreverSecao(
                QStringLiteral("Atualizacao"),
                {QStringLiteral("ServidorAtualizacao=") + QString::fromStdString(servidor->url(cenario)),
                 QStringLiteral("CertificadosAtualizacao=") + QString::fromStdString(servidor->ca())});
        // The window is built from the environment's options, so everything written above must
        // already be on disk.
        janela = std::make_unique<TfrmPrincipal>(amb->opcoes());
        janela->show();
        // Waits up to 20 s for start-up to finish; on timeout it returns false, and the caller's
        // QVERIFY fails the test.
        return QTest::qWaitFor([&] { return janela->inicioConcluido(); }, 20000);
    }
    template <class T>
    T* w(const char* nome) {
        // Looks a control up by its object name anywhere under the window.
        T* x = janela->findChild<T*>(QString::fromLatin1(nome));
        // A missing control aborts the whole run, so callers never get a null pointer.
        if (!x) qFatal("controle %s não encontrado", nome);
        return x;
    }
    QString texto(const char* nome) { return w<QLabel>(nome)->text(); }
    // QTest clicks at the widget's centre, which is inside each label and panel these tests click.
    void clicar(const char* nome) { QTest::mouseClick(w<QWidget>(nome), Qt::LeftButton); }
    QString pastaPrograma() { return amb->pastaPrograma(); }

  private slots:
    void initTestCase() {
        // QTEST_MAIN with widgets creates a QApplication, so the cast holds; the application is
        // prepared once, before any window is built.
        prepararAplicacao(*qobject_cast<QApplication*>(qApp));
        servidor = std::make_unique<teste::ServidorTeste>();
    }
    // The server outlives every test, so it is released only after the last one.
    void cleanupTestCase() { servidor.reset(); }
    void init() {
        amb = std::make_unique<AmbienteJanela>();
        resp = std::make_unique<RespondedorDialogos>();
    }
    void cleanup() {
        // Reverse order of creation: the window goes first, then the responder, then the folder it
        // was opened over.
        janela.reset();
        resp.reset();
        amb.reset();
    }

    void CabecalhoEBarraDeStatusMostramAsVersoes() {
        QVERIFY(abrir());
        // With no scenario nothing is offered, so the header only shows the installed rules and
        // program versions.
        QCOMPARE(texto("lblVersaoSistema"),
                 QStringLiteral("Versão atual das regras: v2026.12.1\nVersão atual do aplicativo: v2.1.0.0"));
        // Idle state: the caption is disabled with tag 0 and only the gray icon shows.
        // ProgramaNovoPedeReinicio checks the opposite state after an update is found.
        QVERIFY(!w<QLabel>("lblVersaoSistema")->isEnabled());
        QCOMPARE(w<QLabel>("lblVersaoSistema")->property("tag").toInt(), 0);
        QVERIFY(w<QLabel>("imgAtualizacaoCinza")->isVisible() &&
                !w<QLabel>("imgAtualizacaoAzul")->isVisible());
        QCOMPARE(texto("pnlVersaoRegras"),
                 QStringLiteral("Regras v2026.12.1 | atualizadas em 12/12/2026 12:00:00"));
        QCOMPARE(w<QPlainTextEdit>("mmoHistoricoRegras")->toPlainText(),
                 QStringLiteral("alfa beta ALFA gama\nalfa\n"));

        // Link-like captions: underlined while the pointer is over them, when enabled.
        auto* verificar = w<QLabel>("lblVerficarAtualizacao");
        // sendEvent delivers synchronously, so the font can be checked right after it returns.
        QEnterEvent entrada(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QApplication::sendEvent(verificar, &entrada);
        QVERIFY(verificar->font().underline() && verificar->font().bold());
        QEvent saida(QEvent::Leave);
        QApplication::sendEvent(verificar, &saida);
        // Leaving removes only the underline; the bold stays.
        QVERIFY(!verificar->font().underline() && verificar->font().bold());

        // Shows one message box through the responder, whose first line the next check matches.
        clicar("lblInfoAtualizacao");
        QCOMPARE(resp->vistos.size(), 1);
        QVERIFY(resp->textos().front().startsWith(
            QStringLiteral("Para que as atualizações ocorram é necessário:")));

        QList<QUrl> abertos;
        // Replaces the status bar's way of opening an address, so clicks collect URLs instead of
        // opening a browser.
        janela->findChild<BarraStatusJanela*>()->abrirEndereco = [&](const QUrl& u) { abertos << u; };
        clicar("pnlURLNevra");
        clicar("pnlURL");
        QCOMPARE(abertos.size(), 2);
        QVERIFY(abertos[0].toString().endsWith(QStringLiteral("/conteudo/sid/132")));

        // The gray icon jumps to the version tab and its first page.
        clicar("imgAtualizacaoCinza");
        QCOMPARE(w<QTabWidget>("pgcProcessamento")->currentWidget()->objectName(),
                 QStringLiteral("tbsVersao"));
        QCOMPARE(w<QTabWidget>("pgcVersao")->currentIndex(), 0);
    }

    void PesquisaNoHistoricoAvancaEVoltaAoInicio() {
        QVERIFY(abrir());
        w<QPushButton>("btnHistoricoRegras")->click();
        QVERIFY(w<QDialog>("objFindDialog")->isVisible());
        QPlainTextEdit* memo = w<QPlainTextEdit>("mmoHistoricoRegras");
        // Types the text and presses "find next"; returns where the selection starts, or -1 when
        // nothing is selected.
        auto procurar = [&](const QString& t) {
            w<QLineEdit>("edtPesquisa")->setText(t);
            w<QPushButton>("btnLocalizarProxima")->click();
            return memo->textCursor().hasSelection() ? memo->textCursor().selectionStart() : -1;
        };
        // A miss selects nothing and shows exactly one message.
        procurar(QStringLiteral("zeta"));
        QCOMPARE(resp->textos(), QStringList{QStringLiteral("O texto \"zeta\" não foi encontrado!")});
        // Clears the recorded dialogs so the count below sees only dialogs from the hits.
        resp->vistos.clear();
        // "Alfa" also matches "alfa" and "ALFA", so the search ignores case; each press continues
        // after the previous match: 0, then 10, then 20.
        QCOMPARE(procurar(QStringLiteral("Alfa")), 0);
        QCOMPARE(procurar(QStringLiteral("Alfa")), 10);
        QCOMPARE(procurar(QStringLiteral("Alfa")), 20);
        QCOMPARE(resp->vistos.size(), 0);
        // A fourth press runs past the last match and reports that no more occurrences exist.
        procurar(QStringLiteral("Alfa"));
        QCOMPARE(resp->textos(),
                 QStringList{QStringLiteral("Não há mais ocorrências de \"Alfa\" no texto.")});
        QCOMPARE(procurar(QStringLiteral("Alfa")), 0);  // the next search starts again at the beginning

        // Each "Pesquisar..." searches its own history from the start.
        w<QPushButton>("btnHistoricoAPP")->click();
        memo = w<QPlainTextEdit>("mmoVersao");
        // The expected offset is the first occurrence in the program history, so this search did
        // not continue from where the rules search stopped.
        QCOMPARE(procurar(QStringLiteral("v2.0.0.0")),
                 memo->toPlainText().indexOf(QStringLiteral("v2.0.0.0")));
    }

    void RegrasAtualizadasPeloCabecalho() {
        teste::oferecer(servidor->pasta("janela-regras"), "2.1.0.0", "2026.12.2");
        QVERIFY(abrir("janela-regras"));
        // Answers yes to the "update now?" question, which is shown first.
        resp->respostas.push_back(QStringLiteral("#Yes"));
        clicar("lblVerficarAtualizacao");
        QCOMPARE(
            resp->textos(),
            (QStringList{
                QStringLiteral(
                    "A versão 2026.12.2 das regras de validação está disponível!\nDeseja atualizar agora?"),
                QStringLiteral(
                    "As regras de validação foram atualizadas para a versão 2026.12.2 com sucesso!\n\n"
                    "Acesse a aba \"Controle de versões\" para ver as alterações.")}));
        // Only the prefix is compared, because the update time comes after it.
        QVERIFY(texto("pnlVersaoRegras").startsWith(QStringLiteral("Regras v2026.12.2 | atualizadas em ")));
        QCOMPARE(texto("lblVersaoSistema"),
                 QStringLiteral("Versão atual das regras: v2026.12.2\nVersão atual do aplicativo: v2.1.0.0"));
        // The history is now the one the server sent, which holds this marker.
        QVERIFY(w<QPlainTextEdit>("mmoHistoricoRegras")
                    ->toPlainText()
                    .contains(QStringLiteral("TABELA_NOVA_ATUALIZACAO")));
        QCOMPARE(texto("lblOperacao"), QStringLiteral("atualização concluída!"));
        QVERIFY(janela->sessao().regrasCarregadas);
    }

    void ProgramaNovoPedeReinicio() {
        const auto p = servidor->pasta("janela-programa");
        teste::oferecer(p, "2.2.0.0", "2026.12.2");
        teste::zipar(p / "NEVRA_ZADARIVERUVO.ZIP",
                     {{"prjNEVRA_ZADARIVERUVO.exe", teste::programaFalso("2.2.0.0"), S_IFREG | 0755}});
        teste::escreverArquivo(amb->pastaPrograma().toStdString() + "/prjNEVRA_ZADARIVERUVO.exe",
                               teste::programaFalso("2.1.0.0"));
        QVERIFY(abrir("janela-programa"));
        // The spy must exist before the click, or an early emission would be missed.
        QSignalSpy reinicio(janela.get(), &TfrmPrincipal::reinicioSolicitado);
        // Declining the offer leaves the pending update shown in the header: the caption becomes
        // enabled with tag 1 and the blue icon appears.
        resp->respostas.push_back(QStringLiteral("#No"));
        clicar("lblVerficarAtualizacao");
        auto* versao = w<QLabel>("lblVersaoSistema");
        QVERIFY(versao->isEnabled());
        QCOMPARE(versao->property("tag").toInt(), 1);
        QVERIFY(w<QLabel>("imgAtualizacaoAzul")->isVisible());
        // Clicking the enabled caption runs the program update and shows the success message.
        clicar("lblVersaoSistema");
        QCOMPARE(
            resp->textos().last(),
            QStringLiteral(
                "O NEVRA Pré-validação foi atualizado para a versão 2.2.0.0 com sucesso e será reiniciado!"));
        // wait only catches a new emission, so the count covers a signal already emitted during
        // the click.
        QVERIFY(reinicio.wait(2000) || reinicio.count() == 1);
        // The old program stays beside the new one under the _BKP name.
        QVERIFY(QFile::exists(pastaPrograma() + QStringLiteral("/prjNEVRA_ZADARIVERUVO_BKP.exe")));
    }
};

QTEST_MAIN(TesteVersoes)
#include "tst_versoes.moc"
