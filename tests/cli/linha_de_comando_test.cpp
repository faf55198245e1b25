// nevra-validar on folders made for one fault each, in every output format.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/processo.h"
#include "base/texto.h"
#include "comum/pasta_temporaria.h"

namespace nevra {
namespace {

namespace fs = std::filesystem;

ResultadoComando executar(std::vector<std::string> argumentos) {
    argumentos.insert(argumentos.begin(), std::string(NEVRA_PASTA_PROGRAMA) + "/nevra-validar");
    OpcoesComando o;
    o.descartarErro = true;
    o.saidaBruta = true;
    o.tempoLimiteSegundos = 120;
    return executarComando(argumentos, o);
}

// A copy of the clean monthly sample load.
void copiarCargaMensal(const fs::path& destino) {
    fs::copy(fs::path(NEVRA_DIR_FONTES) / "examples" / "carga-mensal-2021", destino,
             fs::copy_options::recursive);
}

const std::vector<std::string> kCargaMensal = {"--exercicio", "2021", "--carga", "CT", "--mes", "03"};

class NomeQueNaoEUtf8 : public ::testing::TestWithParam<const char*> {};

TEST_P(NomeQueNaoEUtf8, SaidaEmUtf8ComONomeLidoComoWindows1252) {
    teste::PastaTemporaria pasta;
    const fs::path carga = pasta / "carga";
    copiarCargaMensal(carga);
    fs::copy_file(carga / "LEI.XML", carga / "LEI\xC7\xC3O.XML");  // "LEIÇÃO.XML" in ISO-8859-1
    std::vector<std::string> argumentos{"--pasta", carga.string(), "--formato", GetParam()};
    argumentos.insert(argumentos.end(), kCargaMensal.begin(), kCargaMensal.end());
    const ResultadoComando r = executar(argumentos);
    ASSERT_TRUE(r.iniciado) << r.erro;
    EXPECT_EQ(r.codigoSaida, 1);
    EXPECT_TRUE(utf8Valido(r.saida)) << r.saida;
    EXPECT_NE(r.saida.find("LEIÇÃO.XML"), std::string::npos) << r.saida;
}

INSTANTIATE_TEST_SUITE_P(Formatos, NomeQueNaoEUtf8, ::testing::Values("texto", "csv", "json"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace nevra
