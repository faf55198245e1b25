// The layout report as PDF from the command line: a GUI application without a window (the offscreen
// platform) gives the report engine its fonts.
#include "cli/leiaute_pdf.h"

#ifdef NEVRA_RELATORIO
#include <QDateTime>
#include <QGuiApplication>
#include <memory>

#include "relatorio/documento_leiaute.h"
#include "relatorio/pintura.h"
#endif

namespace nevra::cli {

#ifdef NEVRA_RELATORIO

bool relatorioDisponivel() {
    return true;
}

namespace {

// Qt's notes go to standard error as usual, except the one about a missing runtime folder, which
// says nothing about the report (a shell without a desktop session has none).
void filtrarAvisos(QtMsgType tipo, const QMessageLogContext& contexto, const QString& texto) {
    if (texto.contains(QLatin1String("XDG_RUNTIME_DIR"))) return;
    qInstallMessageHandler(nullptr);
    qt_message_output(tipo, contexto, texto);
    qInstallMessageHandler(filtrarAvisos);
}

}  // namespace

std::string gravarPdfLeiaute(const Tabela& cdsLeiauteImpressao, const std::string& exercicio,
                             const std::string& subtitulo, const OpcoesImpressaoLeiaute& opcoes,
                             const std::string& versaoPrograma, const std::string& versaoRegras,
                             const std::filesystem::path& destino) {
    std::unique_ptr<QGuiApplication> app;
    if (!QGuiApplication::instance()) {
        if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(filtrarAvisos);
        static int argc = 1;
        static char nome[] = "nevra-leiaute";
        static char* argv[] = {nome, nullptr};
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
    relatorio::DocumentoLeiaute doc(
        montarRelatorioLeiaute(cdsLeiauteImpressao, exercicio, parteSubtitulo(subtitulo), opcoes,
                               versaoPrograma, versaoRegras),
        QDateTime::currentDateTime());
    return relatorio::gravarPDF(doc, QString::fromStdString(destino.string())).toStdString();
}

#else

bool relatorioDisponivel() {
    return false;
}

std::string gravarPdfLeiaute(const Tabela&, const std::string&, const std::string&,
                             const OpcoesImpressaoLeiaute&, const std::string&, const std::string&,
                             const std::filesystem::path&) {
    return "este nevra-leiaute foi construído sem o relatório (sem Qt)";
}

#endif

}  // namespace nevra::cli
