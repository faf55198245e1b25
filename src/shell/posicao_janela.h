#pragma once
// A secondary window's placement in the settings file, in the section named after the window: read
// when it is shown (only when one was stored, so a first showing keeps the window's own placement)
// and written when it closes.
#include <QString>
#include <QWidget>

#include "shell/arquivo_ini.h"

namespace nevra::janela {

inline void restaurarPosicaoJanela(const QString& arquivoIni, const QString& secao, QWidget& janela) {
    if (arquivoIni.isEmpty()) return;
    ArquivoIni ini(arquivoIni);
    ini.carregar();
    if (ini.existe(secao, QStringLiteral("Top"))) mtdLerGravarPosicaoForm(ini, secao, janela, 'C');
}

inline void gravarPosicaoJanela(const QString& arquivoIni, const QString& secao, QWidget& janela) {
    if (arquivoIni.isEmpty()) return;
    ArquivoIni ini(arquivoIni);
    ini.carregar();
    mtdLerGravarPosicaoForm(ini, secao, janela, 'G');
    ini.gravar();
}

}  // namespace nevra::janela
