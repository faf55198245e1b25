/*
 * Builds the temporary surroundings a main-window test runs in. The constructor points the
 * platform's user data location at one temporary folder. instalarArquivosBasicos fills a second
 * folder with basic files copied from the build's program folder, and novaPasta makes subfolders
 * in a third. opcoes ties the window to these folders with a fixed user and version, and
 * arquivoINI derives the settings file name from that same user. escreverINI must run before
 * escreverSecao appends to the file, and lerINI reads back whatever is in it then.
 */
#include "apoio/ambiente_janela.h"

#include <QDir>
#include <QFile>

namespace nevra::teste {

namespace {
// Paths are relative to the program folder, and each one is copied unless the caller names it as
// missing.
const QStringList kBasicos = {
    QStringLiteral("DAT/NEVRA_PRE1.XML"), QStringLiteral("DAT/NEVRA_PRE2.XML"),
    QStringLiteral("DAT/NEVRA_PRE3.XML"), QStringLiteral("KSAQZ.PDFTools.exe"),
    QStringLiteral("itextsharp.dll"),     QStringLiteral("NEVRAVersaoRegrasLocal.ini")};
}

AmbienteJanela::AmbienteJanela() {
    // The settings file and anything else the platform puts in the user's data folder.
    qputenv("XDG_DATA_HOME", dados_.path().toUtf8());
}

void AmbienteJanela::instalarArquivosBasicos(const QStringList& faltando) {
    const QString origem = QStringLiteral(NEVRA_PASTA_PROGRAMA);
    // DAT is created first because three basic files live in it and QFile::copy does not create
    // folders.
    QDir(programa_.path()).mkpath(QStringLiteral("DAT"));
    for (const QString& nome : kBasicos) {
        if (faltando.contains(nome)) continue;
        const QString destino = programa_.path() + QLatin1Char('/') + nome;
        // QFile::copy does not overwrite an existing file, so the old copy is removed first; a
        // failed copy stops the whole run through qFatal.
        QFile::remove(destino);
        if (!QFile::copy(origem + QLatin1Char('/') + nome, destino))
            qFatal("arquivo básico ausente: %s", qPrintable(nome));
    }
    // The rules change log an installation carries beside its version file.
    const QString log = QStringLiteral("/NEVRAVersaoRegrasLog.txt");
    QFile::remove(programa_.path() + log);
    // Unlike the basic files, a log that is absent from the source does not stop the run.
    QFile::copy(origem + log, programa_.path() + log);
}

janela::OpcoesJanela AmbienteJanela::opcoes() const {
    janela::OpcoesJanela o;
    o.arquivoPrograma = programa_.path() + QStringLiteral("/prjNEVRA_ZADARIVERUVO.exe");
    o.pastaDados = dados_.path();
    o.usuario = QStringLiteral("MARIA");
    o.versao = QStringLiteral("2.1.0.0");
    o.depuracao = false;
    return o;
}

QString AmbienteJanela::arquivoINI() const {
    // The name is the program file's base name, an underscore and the user set in opcoes.
    return dados_.path() + QStringLiteral("/prjNEVRA_ZADARIVERUVO_MARIA.ini");
}

QString AmbienteJanela::novaPasta(const QString& nome) {
    const QString p = cargas_.path() + QLatin1Char('/') + nome;
    QDir().mkpath(p);
    return p;
}

void AmbienteJanela::escreverINI(const QStringList& linhas) const {
    QFile f(arquivoINI());
    // WriteOnly truncates, so this always starts a new file whose first section is the main
    // window's.
    if (!f.open(QIODevice::WriteOnly)) qFatal("não foi possível escrever o arquivo de configuração");
    f.write("[frmPrincipal]\r\n");
    for (const QString& l : linhas) f.write(l.toUtf8() + "\r\n");
}

void AmbienteJanela::escreverSecao(const QString& secao, const QStringList& linhas) const {
    QFile f(arquivoINI());
    // Append keeps whatever escreverINI or the window already wrote, and adds the section after
    // it.
    if (!f.open(QIODevice::Append)) qFatal("não foi possível escrever o arquivo de configuração");
    f.write("[" + secao.toUtf8() + "]\r\n");
    for (const QString& l : linhas) f.write(l.toUtf8() + "\r\n");
}

QString AmbienteJanela::lerINI() const {
    QFile f(arquivoINI());
    // A missing or unreadable file yields an empty string.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

}  // namespace nevra::teste
