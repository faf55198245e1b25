// nevra-validar --planilha: the findings also go to a spreadsheet chosen by the extension, one row per
// finding under the grid's titles; any other extension is bad usage and runs nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/processo.h"
#include "comum/pasta_temporaria.h"
#include "package/leitura_zip.h"

namespace nevra::teste {
namespace {

namespace fs = std::filesystem;

ResultadoComando validarComPlanilha(const std::string& planilha) {
    const fs::path carga = fs::path(NEVRA_DIR_FONTES) / "examples" / "carga-falhas-regras";
    OpcoesComando o;
    o.tempoLimiteSegundos = 120;
    o.descartarErro = true;
    return executarComando(
        {std::string(NEVRA_PASTA_PROGRAMA) + "/nevra-validar", "--pasta", carga.string(), "--exercicio",
         "2021", "--carga", "CT", "--mes", "03", "--formato", "csv", "--planilha", planilha},
        o);
}

size_t contar(const std::string& texto, const std::string& trecho) {
    size_t n = 0;
    for (size_t p = texto.find(trecho); p != std::string::npos; p = texto.find(trecho, p + 1)) ++n;
    return n;
}

TEST(PlanilhaLinhaDeComando, UmaLinhaPorAchadoNoFormatoDaExtensao) {
    struct Caso {
        const char* arquivo;
        const char* parte;  // the sheet's part in the archive
        const char* linha;  // how a row starts there
    };
    const Caso casos[] = {{"achados.xlsx", "xl/worksheets/sheet1.xml", "<row "},
                          {"ACHADOS.ODS", "content.xml", "<table:table-row>"}};
    for (const Caso& c : casos) {
        PastaTemporaria t;
        const auto r = validarComPlanilha((t / c.arquivo).string());
        EXPECT_EQ(r.codigoSaida, 1) << c.arquivo;
        const size_t achados = contar(r.saida, "\n") - 1;  // csv: a header line, then one per finding
        ASSERT_GT(achados, 0u);
        std::string folha;
        for (const auto& e : lerZip(t / c.arquivo))
            if (e.nomeBruto == c.parte) folha = e.conteudo;
        EXPECT_EQ(contar(folha, c.linha), achados + 1) << c.arquivo;
        EXPECT_NE(folha.find("ARQUIVO"), std::string::npos) << c.arquivo;
        EXPECT_NE(folha.find("DIVIDA_PUBLICA.XML"), std::string::npos) << c.arquivo;
    }
}

TEST(PlanilhaLinhaDeComando, OutraExtensaoEUsoErrado) {
    PastaTemporaria t;
    const auto r = validarComPlanilha((t / "achados.csv").string());
    EXPECT_EQ(r.codigoSaida, 2);
    EXPECT_TRUE(r.saida.empty());
    EXPECT_TRUE(fs::is_empty(t.caminho()));
}

}  // namespace
}  // namespace nevra::teste
