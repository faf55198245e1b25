#pragma once
// A print table (the columns of the printed layout) with the rows a test names: one map of column to
// value per row, the other columns empty.
#include <map>
#include <string>
#include <vector>

#include "layout/leiaute.h"

namespace nevra::teste {

inline void preencherTabelaImpressao(Tabela& t,
                                     const std::vector<std::map<std::string, std::string>>& linhas) {
    criarTabelaLeiaute(t, DestinoLeiaute::Impressao);
    for (const auto& linha : linhas) {
        t.anexar();
        for (const auto& [coluna, valor] : linha) t.definirTexto(t.indiceCampoObrigatorio(coluna), valor);
        t.gravar();
    }
}

}  // namespace nevra::teste
