// Rows of the rule base in force on a date: from PRAZO to PRAZO_FINAL, both days included, an empty
// date reading as the zero date; the same answer from a dictionary table and from the readable sources.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rulebase/vigencia.h"

namespace nevra {
namespace {

TEST(Vigencia, EmVigorDeUmPrazoAOutroComOsDoisDiasENuloComoDataZero) {
    struct Caso {
        const char* prazo;
        const char* prazoFinal;
        const char* data;
        bool emVigor;
    };
    const std::vector<Caso> casos = {
        {"01/01/2015", "31/12/2099", "01/03/2021", true},
        {"01/03/2021", "31/12/2099", "01/03/2021", true},  // first day
        {"01/01/2015", "01/03/2021", "01/03/2021", true},  // last day
        {"02/03/2021", "31/12/2099", "01/03/2021", false},
        {"01/01/2015", "28/02/2021", "01/03/2021", false},
        {"", "31/12/2099", "01/03/2021", true},   // no start: always started
        {"01/01/2015", "", "01/03/2021", false},  // no end: already ended
        {"", "", "30/12/1899", true},
        {"31/02/2015", "31/12/2099", "01/03/2021", true},  // an unreadable date reads as zero
    };
    Tabela t;
    t.criar({{"PRAZO", TipoCampo::DataHora, 0}, {"PRAZO_FINAL", TipoCampo::DataHora, 0}});
    const ColunasVigencia colunas = ColunasVigencia::de(t);
    for (const Caso& c : casos) {
        const DataHora d = *lerData(c.data);
        EXPECT_EQ(vigenciaDeTextos(c.prazo, c.prazoFinal).emVigor(d), c.emVigor)
            << c.prazo << " " << c.prazoFinal;
        t.anexar();
        for (const auto& [coluna, texto] : {std::pair{0, c.prazo}, std::pair{1, c.prazoFinal}}) {
            if (const auto data = lerData(texto))
                t.definirDataHora(coluna, *data);
            else
                t.definirNulo(coluna);
        }
        t.gravar();
        EXPECT_EQ(vigenciaDaLinha(t.linhaCorrente(), colunas).emVigor(d), c.emVigor)
            << c.prazo << " " << c.prazoFinal;
    }
    // The time of day of the date asked about does not count.
    EXPECT_TRUE(vigenciaDeTextos("01/03/2021", "01/03/2021").emVigor(DataHora{2021, 3, 1, 23, 59, 0, 0}));
    Tabela semColuna;
    semColuna.criar({{"PRAZO", TipoCampo::DataHora, 0}});
    EXPECT_THROW(ColunasVigencia::de(semColuna), ErroTabela);
}

}  // namespace
}  // namespace nevra
