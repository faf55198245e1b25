#pragma once
// The preview tool bar's glyphs, drawn in code so they look alike on every platform.
#include <QIcon>

namespace nevra::janela {

enum class Glifo {
    AjustarPagina,
    AjustarLargura,
    Primeira,
    Anterior,
    Proxima,
    Ultima,
    Pesquisar,
    Copiar,
    Imprimir,
    ConfImpressora,
    GerarArquivo,
    Fechar
};

QIcon icone(Glifo g);

}  // namespace nevra::janela
