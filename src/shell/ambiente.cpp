/*
 * Gathers what the main window needs from the running process and its desktop: the build's
 * version, the upper-cased user name, whether a tracer is attached, the per-user data folder and
 * the settings file path built from those. OpcoesJanela::doAmbiente calls each probe once and
 * packs the results. The other helpers are plain functions that take those values as arguments.
 */
#include "shell/ambiente.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

#include "base/processo.h"
#include "base/texto.h"

namespace nevra::janela {

QString mtdVersaoPrograma() {
#ifdef NEVRA_VERSAO
    return QStringLiteral(NEVRA_VERSAO);
#else
    return {};
#endif
}

QString mtdUsuarioLogado() {
    return QString::fromStdString(maiusculas(nomeDoUsuario()));
}

bool mtdEmDepuracao() {
    // A tracer (gdb, lldb, strace) shows in the process status as a non-zero TracerPid.
    QFile status(QStringLiteral("/proc/self/status"));
    // Without a readable status file (no /proc), the process counts as not being debugged.
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    while (!status.atEnd()) {
        const QByteArray linha = status.readLine();
        // "TracerPid:" is ten characters, so mid(10) leaves the number; zero or text that does not
        // parse as a number gives 0, which counts as no tracer.
        if (linha.startsWith("TracerPid:")) return linha.mid(10).trimmed().toLongLong() != 0;
    }
    return false;
}

QString mtdPastaEspecial() {
    QString pasta = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // This fallback is used when the platform reports no writable data location.
    if (pasta.isEmpty()) pasta = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir::cleanPath(pasta);
}

QString pastaDoPrograma(const QString& arquivoPrograma) {
    QString pasta = QFileInfo(arquivoPrograma).absolutePath();
    if (!pasta.endsWith(QLatin1Char('/'))) pasta += QLatin1Char('/');
    return pasta;
}

QString mtdArquivoINI(const QString& pastaDados, const QString& arquivoPrograma, const QString& usuario) {
    const QString nome = QFileInfo(arquivoPrograma).completeBaseName();
    return pastaDados + QLatin1Char('/') + nome + QLatin1Char('_') + usuario + QStringLiteral(".ini");
}

bool contaManutencao(const QString& usuario) {
    static const QStringList contas = {QStringLiteral("NEVRA.MANUTENCAO"), QStringLiteral("NEVRA.SUPORTE"),
                                       QStringLiteral("NEVRA.DESENVOLVIMENTO")};
    // Only the user side needs upper-casing, because the list already holds upper-case names;
    // "nevra.suporte" therefore matches.
    return contas.contains(QString::fromStdString(maiusculas(usuario.toStdString())));
}

OpcoesJanela OpcoesJanela::doAmbiente() {
    OpcoesJanela o;
    o.arquivoPrograma = QCoreApplication::applicationFilePath();
    o.pastaDados = mtdPastaEspecial();
    o.usuario = mtdUsuarioLogado();
    o.versao = mtdVersaoPrograma();
    o.depuracao = mtdEmDepuracao();
    return o;
}

}  // namespace nevra::janela
