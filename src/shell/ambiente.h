#pragma once
// What the program learns from its surroundings: its version, its folder, the logged-on user, an
// attached debugger, the per-user data folder and the settings file path, gathered for the main
// window in OpcoesJanela.
#include <QString>

namespace nevra::janela {

// The program's version as four numbers joined by "." (empty when the build carries none).
QString mtdVersaoPrograma();
// The logged-on user's name, upper-cased; empty when it cannot be learned.
QString mtdUsuarioLogado();
// True when a debugger is attached to the process.
bool mtdEmDepuracao();
// The per-user application-data folder (the XDG data home), without a trailing separator.
QString mtdPastaEspecial();
// The folder of a program file, ending with the separator, in its own letter case.
QString pastaDoPrograma(const QString& arquivoPrograma);
// Settings file: data folder + "/" + program file name without extension + "_" + user + ".ini".
QString mtdArquivoINI(const QString& pastaDados, const QString& arquivoPrograma, const QString& usuario);
// Maintainer accounts: they see the hash and PDF options (compared upper-cased).
bool contaManutencao(const QString& usuario);

// Where the window finds its surroundings; tests point these at temporary folders.
struct OpcoesJanela {
    QString arquivoPrograma;  // full path of the program file (its folder is the program folder)
    QString pastaDados;       // per-user application-data folder (the settings file goes there)
    QString usuario;          // logged-on user, upper-cased
    QString versao;           // program version, four numbers
    bool depuracao = false;   // a debugger is attached
    static OpcoesJanela doAmbiente();
};

}  // namespace nevra::janela
