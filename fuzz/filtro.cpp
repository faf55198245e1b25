// Filter expressions on any text, over a small table with a column of each kind and a null.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "rulebase/tabela.h"

// The table, the filter and the filtering state persist across inputs; each run sets a filter from
// the bytes, walks the rows it lets through reading the text column, then turns filtering off.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    // Built once and shared by every input: three rows with CODTABELA 0, 7 and 14, an empty
    // NOMECAMPO in the second row, and no VALOR in the third, which stays null.
    static nevra::Tabela t = [] {
        nevra::Tabela n;
        n.criar({{"CODTABELA", nevra::TipoCampo::Inteiro},
                 {"NOMECAMPO", nevra::TipoCampo::Texto, 30},
                 {"VALOR", nevra::TipoCampo::Flutuante},
                 {"PRAZO", nevra::TipoCampo::Data}});
        for (int i = 0; i < 3; ++i) {
            n.anexar();
            n.definirInteiro(0, i * 7);
            n.definirTexto(1, i == 1 ? "" : "Nome 'x' é");
            if (i != 2) n.definirFloat(2, 1.5 * i);
            n.definirDataHora(3, nevra::DataHora{2021, 3, 1 + i, 0, 0, 0, 0});
            n.gravar();
        }
        return n;
    }();
    try {
        t.definirFiltro(std::string_view(reinterpret_cast<const char*>(dados), tamanho));
        t.filtrar(true);
        for (t.primeiro(); !t.fim(); t.proximo()) (void)t.comoTexto(1);
    } catch (const nevra::ErroTabela&) {
    }
    // Runs even after a thrown error, so a rejected expression never leaves the shared table
    // filtered for the next input.
    t.filtrar(false);
    return 0;
}
