#include "shell/aplicacao.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QProcess>
#include <QStyleFactory>
#include <QTranslator>

#include "base/formato.h"
#include "shell/ambiente.h"
#include "shell/instancia_unica.h"
#include "shell/janela_principal.h"
#include "shell/janela_splash.h"
#include "shell/logotipo.h"
#include "shell/textos_janela.h"

namespace nevra::janela {

void prepararAplicacao(QApplication& app) {
    // Decimal ",", thousands ".", dd/mm/yyyy and hh:mm:ss for the whole process, whatever the
    // regional settings of the desktop say now or later.
    restaurarFormatoPadrao();
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // The application title. (No display name: the desktop would append it to every window title,
    // and the titles already carry the system's name.)
    QApplication::setApplicationName(kTituloAplicacao);
    QApplication::setDesktopFileName(kNomePrograma);
    QApplication::setWindowIcon(QIcon(emblemaSistema(64)));
    if (QStyle* estilo = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(estilo);
    auto* traducao = new QTranslator(&app);
    if (traducao->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(traducao);
}

int executarPrograma(QApplication& app) {
    prepararAplicacao(app);
    const OpcoesJanela opcoes = OpcoesJanela::doAmbiente();

    InstanciaUnica instancia(InstanciaUnica::nomePadrao(opcoes.usuario));
    if (instancia.pedirParaMostrar()) return 0;
    instancia.escutar();

    // The splash stays alive, hidden, as the about box.
    TfrmSplash splash(opcoes.versao);
    splash.mostrarAbertura();
    QApplication::processEvents();

    TfrmPrincipal janela(opcoes);
    janela.definirSplash(&splash);
    QObject::connect(&instancia, &InstanciaUnica::mostrarSolicitado, &janela,
                     &TfrmPrincipal::trazerParaFrente);
    // The splash stays up while the rule base loads; a folder given as the argument (a file
    // manager's "Open with") is selected once the window is ready.
    const QStringList argumentos = app.arguments().mid(1);
    const QString pastaArgumento = argumentos.isEmpty() ? QString() : argumentos.first();
    QObject::connect(&janela, &TfrmPrincipal::inicioTerminado, &janela, [&] {
        splash.hide();
        if (!pastaArgumento.isEmpty() && QDir(pastaArgumento).exists())
            janela.selecionarPasta(pastaArgumento);
    });
    // After a program update: the new program file is started and this instance ends.
    QObject::connect(&janela, &TfrmPrincipal::reinicioSolicitado, &janela, [&] {
        instancia.pararDeEscutar();
        if (!QProcess::startDetached(opcoes.arquivoPrograma, {})) {
            instancia.escutar();
            janela.mtdExibirMensagemClassica(
                QStringLiteral("Não foi possível reiniciar o NEVRA Pré-validação: ") + opcoes.arquivoPrograma,
                mtErro);
            return;
        }
        janela.close();
        QCoreApplication::quit();
    });
    splash.repaint();
    janela.show();
    splash.raise();
    return app.exec();
}

}  // namespace nevra::janela
