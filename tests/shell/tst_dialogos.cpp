// The dialog operation in its two presentations and the shared progress window.
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QtTest>

#include "apoio/respondedor_dialogos.h"
#include "shell/aplicacao.h"
#include "shell/dialogos.h"
#include "shell/janela_progresso.h"

using namespace nevra;
using namespace nevra::janela;
using nevra::teste::RespondedorDialogos;

namespace {
// Caption passed to every task-style call in this file; each expected title below is this caption,
// then " | ", then the word for the message kind.
const QString kLegenda = QStringLiteral("NEVRA Pré-validação :: v2.1.0.0");

// Builds a Mensagem from the four fields these tests vary. With no further arguments it offers
// only an OK button and an empty header, and botaoPadrao keeps the struct's own default.
Mensagem mensagem(const std::string& texto, int tipo, unsigned botoes = mbOK,
                  const std::string& cabecalho = {}) {
    Mensagem m;
    m.texto = texto;
    m.tipo = tipo;
    m.botoes = botoes;
    m.cabecalho = cabecalho;
    return m;
}
}  // namespace

class TesteDialogos : public QObject {
    Q_OBJECT
  private slots:
    // Runs once before the first test on the application object that QTEST_MAIN created; the
    // qobject_cast assumes qApp is a QApplication.
    void initTestCase() { prepararAplicacao(*qobject_cast<QApplication*>(qApp)); }

    // One row per kind. Kinds 0 to 3 each give a title suffix and a QMessageBox icon. An unknown
    // kind such as 9 leaves nothing after " | " and shows no icon.
    void TituloDaTarefaTerminaNaLegendaDoTipo_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<int>("icone");
        QTest::newRow("atencao") << 0 << kLegenda + " | Atenção" << int(QMessageBox::Warning);
        QTest::newRow("erro") << 1 << kLegenda + " | Erro" << int(QMessageBox::Critical);
        QTest::newRow("informacao") << 2 << kLegenda + " | Informação" << int(QMessageBox::Information);
        QTest::newRow("confirmacao") << 3 << kLegenda + " | Confirmação" << int(QMessageBox::Question);
        QTest::newRow("desconhecido") << 9 << kLegenda + " | " << int(QMessageBox::NoIcon);
    }
    // The dialog gets no queued answer, and OK is the only button offered, so the call must return
    // mrOK for every kind, including the unknown one.
    void TituloDaTarefaTerminaNaLegendaDoTipo() {
        QFETCH(int, tipo);
        QFETCH(QString, titulo);
        QFETCH(int, icone);
        // The responder must exist before the call so it can catch the dialog; each dialog it sees
        // is appended to vistos with its title, icon and texts.
        RespondedorDialogos r;
        QCOMPARE(mtdExibirMensagem(nullptr, kLegenda, mensagem("texto", tipo)), int(mrOK));
        QCOMPARE(r.vistos.size(), 1);
        QCOMPARE(r.vistos[0].titulo, titulo);
        QCOMPARE(r.vistos[0].icone, icone);
        QCOMPARE(r.vistos[0].texto, QStringLiteral("texto"));
    }

    // When a header is given, the header becomes the main text and the message moves to the
    // informative text, with its carriage return turned into a newline.
    void TarefaMostraCabecalhoAcimaDaMensagem() {
        RespondedorDialogos r;
        mtdExibirMensagem(nullptr, kLegenda, mensagem("linha 1\rlinha 2", mtInformacao, mbOK, "Cabeçalho"));
        QCOMPARE(r.vistos[0].texto, QStringLiteral("Cabeçalho"));
        QCOMPARE(r.vistos[0].informativo, QStringLiteral("linha 1\nlinha 2"));
    }

    // Inputs of 3000 characters (caption), 2000 (header) and 3000 (message) each come out at
    // exactly 1024: the title, the main text and the informative text.
    void TarefaCortaTextosEm1024Caracteres() {
        RespondedorDialogos r;
        mtdExibirMensagem(nullptr, QString(3000, QLatin1Char('L')),
                          mensagem(std::string(3000, 'x'), mtErro, mbOK, std::string(2000, 'c')));
        QCOMPARE(r.vistos[0].titulo.size(), 1024);
        QCOMPARE(r.vistos[0].texto.size(), 1024);
        QCOMPARE(r.vistos[0].informativo.size(), 1024);
    }

    // Each row queues one answer string for the responder, together with the result code the call
    // must return when that button is pressed.
    void TarefaDevolveOCodigoDoBotao_data() {
        QTest::addColumn<QString>("botao");
        QTest::addColumn<int>("codigo");
        QTest::newRow("sim") << QStringLiteral("#Yes") << int(mrSim);
        QTest::newRow("nao") << QStringLiteral("#No") << int(mrNao);
        QTest::newRow("ok") << QStringLiteral("#Ok") << int(mrOK);
        QTest::newRow("cancelar") << QStringLiteral("#Cancel") << int(mrCancelar);
    }
    // Four button flags give four buttons. The value returned is the code of whichever button the
    // queued answer pressed.
    void TarefaDevolveOCodigoDoBotao() {
        QFETCH(QString, botao);
        QFETCH(int, codigo);
        RespondedorDialogos r;
        r.respostas.push_back(botao);
        const int resultado = mtdExibirMensagem(
            nullptr, kLegenda, mensagem("?", mtConfirmacao, mbSim | mbNao | mbOK | mbCancelar));
        QCOMPARE(r.vistos[0].botoes.size(), 4);
        QCOMPARE(resultado, codigo);
    }

    // mbAbortar is dropped, so only Yes and No are shown. Although botaoPadrao is 1, focus goes to
    // Yes. With no answer queued, the call returns mrSim.
    void TarefaNaoOfereceAbortarEFocaOPrimeiroBotao() {
        RespondedorDialogos r;
        Mensagem m = mensagem("?", mtConfirmacao, mbSim | mbNao | mbAbortar);
        m.botaoPadrao = 1;
        QCOMPARE(mtdExibirMensagem(nullptr, kLegenda, m), int(mrSim));
        QCOMPARE(r.vistos[0].botoes.size(), 2);
        QCOMPARE(r.vistos[0].botaoFoco, int(QMessageBox::Yes));
    }

    // With an empty caption, the classic form uses the kind's bare word as the title. It joins the
    // header and the message with one blank line: "H" + "\n\n" + "M".
    void ClassicaUsaLegendaDoTipoECabecalhoComLinhaVazia() {
        RespondedorDialogos r;
        QCOMPARE(
            mtdExibirMensagemClassica(nullptr, QStringLiteral("M"), mtErro, mbOK, QStringLiteral("H"), {}, 0),
            int(mrOK));
        QCOMPARE(r.vistos[0].titulo, QStringLiteral("Erro"));
        QCOMPARE(r.vistos[0].texto, QStringLiteral("H\n\nM"));
    }

    // A non-empty caption replaces the kind's word. The classic form offers its own
    // accelerator-marked button texts, including Abortar, which the task form leaves out. Pressing
    // "&Abortar" returns mrAbortar.
    void ClassicaTemLegendasProprias() {
        RespondedorDialogos r;
        r.respostas.push_back(QStringLiteral("&Abortar"));
        const int resultado = mtdExibirMensagemClassica(nullptr, QStringLiteral("M"), mtConfirmacao,
                                                        mbSim | mbNao | mbOK | mbCancelar | mbAbortar, {},
                                                        QStringLiteral("Minha legenda"), 0);
        QCOMPARE(resultado, int(mrAbortar));
        QCOMPARE(r.vistos[0].titulo, QStringLiteral("Minha legenda"));
        // Each of the five labels must be present. Only "OK" has no accelerator mark.
        for (const char* b : {"&Sim", "&Não", "&Cancelar", "&Abortar", "OK"})
            QVERIFY2(r.vistos[0].botoes.contains(QString::fromUtf8(b)), b);
    }

    // With Sim, Não, Cancelar and Abortar offered, padrao 0 to 3 focuses them in that order.
    void ClassicaFocaOBotaoPadrao_data() {
        QTest::addColumn<int>("padrao");
        QTest::addColumn<QString>("foco");
        QTest::addColumn<int>("codigo");
        QTest::newRow("sim") << 0 << QStringLiteral("&Sim") << int(mrSim);
        QTest::newRow("nao") << 1 << QStringLiteral("&Não") << int(mrNao);
        QTest::newRow("cancelar") << 2 << QStringLiteral("&Cancelar") << int(mrCancelar);
        QTest::newRow("abortar") << 3 << QStringLiteral("&Abortar") << int(mrAbortar);
    }
    // No answer is queued, so the dialog returns the focused default: in each row the code matches
    // the focused button.
    void ClassicaFocaOBotaoPadrao() {
        QFETCH(int, padrao);
        QFETCH(QString, foco);
        QFETCH(int, codigo);
        RespondedorDialogos r;
        QCOMPARE(mtdExibirMensagemClassica(nullptr, QStringLiteral("M"), mtConfirmacao,
                                           mbSim | mbNao | mbCancelar | mbAbortar, {}, {}, padrao),
                 codigo);
        QCOMPARE(r.vistos[0].foco, foco);
    }

    // Unlike the task form, which cuts texts at 1024 characters, the classic form keeps a
    // 3000-character message whole.
    void ClassicaMostraTextoLongoInteiro() {
        RespondedorDialogos r;
        mtdExibirMensagemClassica(nullptr, QString(3000, QLatin1Char('x')), mtAtencao, mbOK, {}, {}, 0);
        QCOMPARE(r.vistos[0].texto.size(), 3000);
    }

    // Created on the heap with no parent. The test never deletes it; fechar is expected to dispose
    // of it, which the QPointer below checks.
    void JanelaDeProgressoAcompanhaAFaixa() {
        auto* janela = new TfrmAuxProcessando;
        janela->definirTitulo(QStringLiteral("Copiando dados..."));
        janela->mostrar();
        // The window title stays "Processando..." whatever definirTitulo receives; that text goes
        // to lblTitulo instead. At 70 pixels high the bar is hidden.
        QCOMPARE(janela->windowTitle(), QStringLiteral("Processando..."));
        QCOMPARE(janela->size(), QSize(377, 70));
        auto* barra = janela->findChild<QProgressBar*>(QStringLiteral("gProgresso"));
        auto* texto = janela->findChild<QLabel*>(QStringLiteral("lblTexto"));
        QVERIFY(barra && texto);
        QVERIFY(!barra->isVisible());
        QCOMPARE(janela->findChild<QLabel*>(QStringLiteral("lblTitulo"))->text(),
                 QStringLiteral("Copiando dados..."));
        // Setting a range shows the bar and grows the window by 38 pixels, from 70 to 108 high.
        // The third argument becomes lblTexto's text.
        janela->setGaugeMinMax(0, 40, QStringLiteral("registros"));
        QCOMPARE(janela->size(), QSize(377, 108));
        QVERIFY(barra->isVisible());
        QCOMPARE(texto->text(), QStringLiteral("registros"));
        // setIncGaugePos adds to the current position and returns the new value: 10 + 5 = 15,
        // which the bar then shows.
        janela->setGaugePos(10);
        QCOMPARE(janela->setIncGaugePos(5), 15);
        QCOMPARE(barra->value(), 15);
        // The user cannot close it.
        janela->close();
        QVERIFY(janela->isVisible());
        // The QPointer clears itself when the window object is destroyed, so it can tell deletion
        // apart from merely hiding.
        QPointer<TfrmAuxProcessando> vigia(janela);
        // fechar first moves the bar to the range's maximum, 40, and then hides the window.
        janela->fechar();
        QCOMPARE(barra->value(), 40);
        QVERIFY(!janela->isVisible());
        // QTRY_VERIFY keeps the event loop running until the deferred deletion has run or the
        // timeout expires.
        QTRY_VERIFY(vigia.isNull());
    }
};

// QTEST_MAIN creates the application and runs each private slot. The .moc include is needed
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TesteDialogos)
#include "tst_dialogos.moc"
