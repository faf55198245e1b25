// nevra-leiaute on the reference rule base: its exit statuses and messages, and the same rows in
// its three formats.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/processo.h"
#include "comum/pasta_temporaria.h"

namespace nevra::teste {
namespace {

ResultadoComando leiaute(std::vector<std::string> argumentos, bool comErro = true) {
    argumentos.insert(argumentos.begin(), std::string(NEVRA_PASTA_PROGRAMA) + "/nevra-leiaute");
    OpcoesComando o;
    o.tempoLimiteSegundos = 60;
    o.descartarErro = !comErro;
    return executarComando(argumentos, o);
}

size_t contar(const std::string& texto, const std::string& trecho) {
    size_t n = 0;
    for (size_t p = texto.find(trecho); p != std::string::npos; p = texto.find(trecho, p + 1)) ++n;
    return n;
}

TEST(LeiauteLinhaDeComando, ExitStatusAndMessages) {
    struct Caso {
        std::vector<std::string> argumentos;
        int status;
        const char* texto;  // on standard error
    } casos[] = {
        {{}, 2, "informe --exercicio"},
        {{"--exercicio", "2007"}, 2, "exercício inválido: 2007 (de 2008 a 2026)"},
        {{"--exercicio", "2019", "--formato", "xml"}, 2, "formato inválido: xml"},
        {{"--exercicio", "2019", "--tabela"}, 2, "falta o valor de --tabela"},
        {{"--exercicio", "2019", "--programa", "/nao/existe"}, 2, "não foi encontrado o arquivo de dados"},
        {{"--exercicio", "2019", "--tabela", "conselho_municipal", "--tabela", "LEI"},
         1,
         "A tabela \"CONSELHO_MUNICIPAL\" não está presente no leiaute do exercício de \"2019\"!"},
        {{"--exercicio", "2019", "--tabela", "LEI"}, 0, ""},
    };
    for (const Caso& c : casos) {
        const ResultadoComando r = leiaute(c.argumentos);
        EXPECT_EQ(r.codigoSaida, c.status) << r.saida;
        EXPECT_NE(r.saida.find(c.texto), std::string::npos) << r.saida;
    }
}

TEST(LeiauteLinhaDeComando, SameRowsInEveryFormat) {
    const ResultadoComando texto = leiaute({"--exercicio", "2019"}, false);
    const ResultadoComando csv = leiaute({"--exercicio", "2019", "--formato", "csv"}, false);
    const ResultadoComando json = leiaute({"--exercicio", "2019", "--formato", "json"}, false);
    ASSERT_EQ(texto.codigoSaida, 0);
    ASSERT_EQ(csv.codigoSaida, 0);
    ASSERT_EQ(json.codigoSaida, 0);
    const size_t linhas = contar(texto.saida, "\n") - 1;
    EXPECT_GT(linhas, 100u);
    EXPECT_EQ(texto.saida.rfind("NOMETABELA\tNO_LEIAUTE\tNOMECAMPO\tDESCCAMPO\t", 0), 0u);
    EXPECT_EQ(csv.saida.rfind("NOMETABELA;NO_LEIAUTE;NOMECAMPO;DESCCAMPO;", 0), 0u);
    // One object per row; text lines never break inside a value.
    EXPECT_EQ(contar(json.saida, "{\"NOMETABELA\": "), linhas);
    EXPECT_EQ(texto.saida.find('\r'), std::string::npos);
    EXPECT_NE(json.saida.find("\"ORDEMCAMPO\": 1, "), std::string::npos);
}

}  // namespace
}  // namespace nevra::teste
