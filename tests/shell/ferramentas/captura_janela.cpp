// Saves pictures of the main window's pages, for looking at the layout:
//   captura_janela SAIDA [--pasta PASTA] [--exercicio AAAA] [--carga TIPO] [--mes MM]
//                        [--arquivos xml|pdf|xmlpdf] [--carregar] [--validar] [--codigo COD]
//                        [--zip ARQUIVO.ZIP] [--largura L --altura A]
//                        [--leiaute EXERCICIO:TABELA[:CAMPO]]
// With --leiaute the layout query lists that table (and goes to the field), and the print sub-page
// lists the exercise's tables and chooses those of the initial load; both sub-pages are saved.
//                        [--servidor URL [--ca ARQ.pem] [--verificar]]  (the update check, answered "no")
//                        [--medidas]  (the smallest size of the window and of its main panels)
// With --validar it prints the run's time through the window and the grid's count line.
// The window runs in a temporary user folder with the basic files of the built program folder.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <cstdio>

#include "apoio/ambiente_janela.h"
#include "apoio/respondedor_dialogos.h"
#include "shell/aplicacao.h"
#include "shell/janela_principal.h"
#include "shell/janela_splash.h"

using namespace nevra;

namespace {

// The wait lets pending layout and paint events run before grab renders the widget. A failed save
// is only reported, and the run goes on.
void salvar(QWidget& w, const QString& arquivo) {
    QTest::qWait(100);
    if (!w.grab().save(arquivo)) std::fprintf(stderr, "não gravou %s\n", qPrintable(arquivo));
}

// This picks the item whose data, not its shown text, equals the value. A value that is not in the
// list leaves the combo box unchanged.
void escolher(QComboBox* c, const QString& valor) {
    const int i = c->findData(valor);
    if (i >= 0) c->setCurrentIndex(i);
}

}  // namespace

// Exit codes: 2 without an output folder, 1 when the window does not finish starting within 20 s,
// and 0 otherwise.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    janela::prepararAplicacao(app);
    // mid(1) drops the program name. The first remaining argument is the output folder, and the
    // options after it may come in any order.
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr, "uso: captura_janela SAIDA [opções]\n");
        return 2;
    }
    const QString saida = args.takeFirst();
    QDir().mkpath(saida);
    // Empty strings mean the option was not given, and each later step is skipped then.
    QString pasta, exercicio, carga, mes, arquivos, codigo, zip, leiaute, servidor, ca;
    bool carregar = false, validar = false, verificar = false, medidas = false;
    // These are the window's default size when --largura and --altura are absent.
    int largura = 1280, altura = 720;
    // Each option with a value consumes the next argument, and unknown arguments are skipped. For
    // example, "--largura 1600 --medidas" sets largura to 1600, jumps past "1600" and then sets
    // medidas. A value option at the very end gets an empty value, which toInt turns into 0.
    // --validar also sets carregar.
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const QString v = i + 1 < args.size() ? args[i + 1] : QString();
        if (a == QLatin1String("--pasta"))
            pasta = v, ++i;
        else if (a == QLatin1String("--exercicio"))
            exercicio = v, ++i;
        else if (a == QLatin1String("--carga"))
            carga = v, ++i;
        else if (a == QLatin1String("--mes"))
            mes = v, ++i;
        else if (a == QLatin1String("--codigo"))
            codigo = v, ++i;
        else if (a == QLatin1String("--zip"))
            zip = v, ++i;
        else if (a == QLatin1String("--leiaute"))
            leiaute = v, ++i;
        else if (a == QLatin1String("--arquivos"))
            arquivos = v, ++i;
        else if (a == QLatin1String("--largura"))
            largura = v.toInt(), ++i;
        else if (a == QLatin1String("--altura"))
            altura = v.toInt(), ++i;
        else if (a == QLatin1String("--servidor"))
            servidor = v, ++i;
        else if (a == QLatin1String("--ca"))
            ca = v, ++i;
        else if (a == QLatin1String("--verificar"))
            verificar = true;
        else if (a == QLatin1String("--medidas"))
            medidas = true;
        else if (a == QLatin1String("--carregar"))
            carregar = true;
        else if (a == QLatin1String("--validar"))
            carregar = validar = true;
    }

    // The environment comes first, so its folders, user and basic files exist when the window
    // starts reading them.
    teste::AmbienteJanela ambiente;
    ambiente.instalarArquivosBasicos();
    // The responder is created before the window, so a dialog shown during start-up is answered
    // instead of stalling the wait below.
    teste::RespondedorDialogos respondedor;
    // With no earlier escreverINI, the settings file starts with this section. An absent --ca
    // writes an empty certificate entry.
    if (!servidor.isEmpty())
        ambiente.escreverSecao(QStringLiteral("Atualizacao"),
                               {QStringLiteral("ServidorAtualizacao=") + servidor,
                                QStringLiteral("CertificadosAtualizacao=") + ca});
    janela::TfrmPrincipal w(ambiente.opcoes());
    // The window is resized before show, so it opens at the requested size.
    w.resize(largura, altura);
    w.show();
    QTest::qWait(50);
    // Returns 1 when start-up has not ended after 20 s.
    if (!QTest::qWaitFor([&] { return w.inicioConcluido(); }, 20000)) return 1;
    if (!pasta.isEmpty()) w.selecionarPasta(pasta);
    // Several exercises in turn ("2020,2021") reach the load types of another list.
    for (const QString& e : exercicio.split(QLatin1Char(','), Qt::SkipEmptyParts))
        escolher(w.findChild<QComboBox*>(QStringLiteral("cbxExercicio")), e);
    // The exercise is chosen before the load type, since the exercise decides which load types are
    // listed.
    if (!carga.isEmpty()) escolher(w.findChild<QComboBox*>(QStringLiteral("cbxTipoCargaCompleta")), carga);
    if (!mes.isEmpty()) escolher(w.findChild<QComboBox*>(QStringLiteral("cbxMesReferencia")), mes);
    // A validation of some of the files instead of the complete load.
    const QString tipo = arquivos == QLatin1String("xml")      ? QStringLiteral("chkArquivoXML")
                         : arquivos == QLatin1String("pdf")    ? QStringLiteral("chkArquivoPDF")
                         : arquivos == QLatin1String("xmlpdf") ? QStringLiteral("chkArquivoXML_PDF")
                                                               : QString();
    // Only "xml", "pdf" and "xmlpdf" name a radio button; any other value leaves the window's own
    // choice.
    if (!tipo.isEmpty()) w.findChild<QRadioButton*>(tipo)->click();
    if (!codigo.isEmpty()) {
        auto* edt = w.findChild<QLineEdit*>(QStringLiteral("edtCodUG"));
        edt->setText(codigo);
        // setText does not emit textEdited, which only user edits send, so it is emitted by hand
        // to reach the handlers tied to that signal.
        emit edt->textEdited(codigo);
    }
    // Because --validar also sets carregar, the parameters are always loaded before processing.
    if (carregar) w.findChild<QPushButton*>(QStringLiteral("btnCarregarParametros"))->click();
    if (validar) {
        // The run's time through the window, for comparing with the command line on the same folder.
        QElapsedTimer relogio;
        relogio.start();
        // The elapsed time covers only what runs inside this click call.
        w.findChild<QPushButton*>(QStringLiteral("btnProcessar"))->click();
        // The label is read after the click, so it shows the grid's count line of this run.
        std::printf("validação: %.2f s, %s\n", relogio.elapsed() / 1000.0,
                    qPrintable(w.findChild<QLabel*>(QStringLiteral("lblTituloErroProcessamento"))->text()));
    }
    // The package of a green complete load, saved where --zip says (the save dialog answered).
    if (!zip.isEmpty()) {
        // This replaces the save dialog with a function that prints the request and returns the
        // --zip path. zip is captured by reference and lives until main returns.
        w.escolherArquivoPacote = [&](const PedidoArquivo& p) {
            std::printf("salvar: %s | %s | proposta %s\n", p.titulo.c_str(), p.filtro.c_str(),
                        p.nomeInicial.c_str());
            return zip;
        };
        w.findChild<QPushButton*>(QStringLiteral("btnGerarZIP"))->click();
    }
    if (verificar) {
        // The answer is queued before the click, so the question the update check raises is
        // answered "no".
        respondedor.respostas.push_back(QStringLiteral("#No"));
        QTest::mouseClick(w.findChild<QLabel*>(QStringLiteral("lblVerficarAtualizacao")), Qt::LeftButton);
    }
    // The page control is looked up once and used for the size report, the page pictures and the
    // layout and versions steps.
    auto* paginas = w.findChild<QTabWidget*>(QStringLiteral("pgcProcessamento"));
    if (medidas) {
        const auto medir = [](const char* nome, const QWidget* c) {
            if (!c) return;
            // Takes the larger of the size hint and any set minimum in each dimension; names not
            // found are skipped silently.
            const QSize m = c->minimumSizeHint().expandedTo(c->minimumSize());
            std::printf("%-28s mínimo %4d x %4d   atual %4d x %4d\n", nome, m.width(), m.height(), c->width(),
                        c->height());
        };
        medir("janela", &w);
        for (const char* nome : {"pnlTopoDados",
                                 "pnlTopoFaixa",
                                 "tbsProcessamento",
                                 "pnlPasta",
                                 "pnlParametros",
                                 "pnlAndamento",
                                 "pnlGrid",
                                 "pnlRodape",
                                 "tbsLeiaute",
                                 "tbsVersao",
                                 "tbsTabelasExcecao",
                                 "tbsEnvioObrigatorio",
                                 "RzStatusBar1",
                                 "lblNEVRAModulo1",
                                 "lblKSA",
                                 "lblDepartamento",
                                 "lblSubtitulo",
                                 "lblTituloAgente",
                                 "lblDataHoraInicio",
                                 "lblUsuarioLogado",
                                 "lblCodUG",
                                 "lblVersaoSistema",
                                 "lblVerficarAtualizacao",
                                 "lblResolucao",
                                 "pgcProcessamento",
                                 "tbsLeiauteConsultaTabela",
                                 "tbsLeiauteImpressao",
                                 "btnProcessar",
                                 "btnFechar"})
            medir(nome, w.findChild<QWidget*>(QString::fromLatin1(nome)));
        // Pages are reported by position, so index 0 prints as "página 1".
        for (int i = 0; i < paginas->count(); ++i)
            medir(qPrintable(QStringLiteral("página %1").arg(i + 1)), paginas->widget(i));
    }
    // Disabled tabs are skipped, but file numbers follow the tab index. With tab 2 disabled, only
    // pagina1.png and pagina3.png are written.
    for (int i = 0; i < paginas->count(); ++i) {
        if (!paginas->isTabEnabled(i)) continue;
        paginas->setCurrentIndex(i);
        salvar(w, QStringLiteral("%1/pagina%2.png").arg(saida).arg(i + 1));
    }
    if (!leiaute.isEmpty()) {
        // "2019:PPA:CAMPO" splits into exercise, table and field. QStringList::value gives an
        // empty string for a missing part, so "2019:PPA" goes to no field. The table is passed as
        // "PPA.XML".
        const QStringList partes = leiaute.split(QLatin1Char(':'));
        auto* pagina = w.findChild<QWidget*>(QStringLiteral("tbsLeiaute"));
        paginas->setCurrentWidget(pagina);
        auto* sub = w.findChild<QTabWidget*>(QStringLiteral("pgcLeiaute"));
        auto* leiautePagina = qobject_cast<janela::PaginaLeiaute*>(pagina);
        leiautePagina->verificarCampo(partes.value(0), partes.value(1) + QStringLiteral(".XML"),
                                      partes.value(2));
        salvar(w, QStringLiteral("%1/leiaute-consulta.png").arg(saida));
        sub->setCurrentIndex(1);
        // escolher matches item data, and the next two lines match the shown text, so the exercise
        // is selected whichever of the two holds it.
        escolher(w.findChild<QComboBox*>(QStringLiteral("cmbLeiauteExercicioImpressao")), partes.value(0));
        auto* e = w.findChild<QComboBox*>(QStringLiteral("cmbLeiauteExercicioImpressao"));
        e->setCurrentIndex(e->findText(partes.value(0)));
        // The exercise's tables are listed first, because inserting those of the initial load
        // picks from that list.
        w.findChild<QPushButton*>(QStringLiteral("btnLeiauteListasTabelas"))->click();
        QTest::mouseClick(w.findChild<QWidget*>(QStringLiteral("lnkLeiauteInserirCargaInicial")),
                          Qt::LeftButton);
        salvar(w, QStringLiteral("%1/leiaute-impressao.png").arg(saida));
        // The widths put the minimum of each sub-page beside the window's minimum.
        std::printf("mínimo: consulta %d, impressão %d, janela %d\n",
                    sub->widget(0)->minimumSizeHint().width(), sub->widget(1)->minimumSizeHint().width(),
                    w.minimumSizeHint().width());
    }
    // The rules history of the versions page, and its find.
    paginas->setCurrentWidget(w.findChild<QWidget*>(QStringLiteral("tbsVersao")));
    // Index 1 of the versions sub-tabs is the one pictured as versoes-regras.png.
    w.findChild<QTabWidget*>(QStringLiteral("pgcVersao"))->setCurrentIndex(1);
    salvar(w, QStringLiteral("%1/versoes-regras.png").arg(saida));
    w.findChild<QPushButton*>(QStringLiteral("btnHistoricoRegras"))->click();
    // The search dialog is found by object name among the window's children after the click; if it
    // is not there, no picture is taken.
    if (auto* busca = w.findChild<QDialog*>(QStringLiteral("objFindDialog")))
        salvar(*busca, QStringLiteral("%1/pesquisa.png").arg(saida));
    // The splash is a separate window, built with the same version string the main window got.
    janela::TfrmSplash splash(ambiente.opcoes().versao);
    splash.mostrarAbertura();
    salvar(splash, QStringLiteral("%1/splash.png").arg(saida));
    // Every dialog the responder met during the run is printed, in the order it appeared.
    for (const auto& d : respondedor.vistos)
        std::printf("diálogo: %s | %s %s\n", qPrintable(d.titulo), qPrintable(d.texto),
                    qPrintable(d.informativo));
    // This returns without entering app.exec, so the run ends once the pictures are saved.
    return 0;
}
