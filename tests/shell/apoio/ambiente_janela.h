#pragma once
// Test surroundings of the main window: a temporary per-user data folder (where the settings file
// goes) and a temporary program folder holding, or lacking, the basic files.
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "shell/janela_principal.h"

namespace nevra::teste {

class AmbienteJanela {
  public:
    AmbienteJanela();

    // Copies the basic files of the built program folder, leaving out those named (as
    // "DAT/NEVRA_PRE2.XML", "itextsharp.dll").
    void instalarArquivosBasicos(const QStringList& faltando = {});
    janela::OpcoesJanela opcoes() const;
    QString arquivoINI() const;
    QString pastaPrograma() const { return programa_.path(); }
    QString pastaDados() const { return dados_.path(); }
    // A new empty folder under the temporary area, for loads.
    QString novaPasta(const QString& nome);
    // Writes a settings file with these lines in the main window's section.
    void escreverINI(const QStringList& linhas) const;
    // Appends a section with these lines to the settings file.
    void escreverSecao(const QString& secao, const QStringList& linhas) const;
    QString lerINI() const;

  private:
    QTemporaryDir dados_, programa_, cargas_;
};

}  // namespace nevra::teste
