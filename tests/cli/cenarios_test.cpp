// Whole-program scenarios: every folder under tests/cenarios holds the arguments of one
// nevra-validar run ("argumentos", one per line; {RAIZ} stands for the repository), the expected
// standard output ("saida.txt") and the expected exit status ("status"). Found from disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/processo.h"

namespace {

namespace fs = std::filesystem;

std::string ler(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream o;
    o << f.rdbuf();
    return o.str();
}

std::string substituir(std::string t, const std::string& de, const std::string& para) {
    for (size_t p = t.find(de); p != std::string::npos; p = t.find(de, p + para.size()))
        t.replace(p, de.size(), para);
    return t;
}

// Runs the program with its standard output kept as bytes; standard error is not compared.
nevra::ResultadoComando executar(const std::vector<std::string>& argumentos) {
    nevra::OpcoesComando o;
    o.descartarErro = true;
    o.saidaBruta = true;
    o.saidaMaxima = size_t{1} << 30;
    o.tempoLimiteSegundos = 300;
    return nevra::executarComando(argumentos, o);
}

std::vector<std::string> cenarios() {
    std::vector<std::string> r;
    const fs::path base = fs::path(NEVRA_DIR_TESTES) / "cenarios";
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(base, ec))
        if (e.is_directory() && fs::exists(e.path() / "argumentos"))
            r.push_back(e.path().filename().string());
    std::sort(r.begin(), r.end());
    return r;
}

class Cenario : public ::testing::TestWithParam<std::string> {};

TEST_P(Cenario, SaidaEStatusComoEsperados) {
    const fs::path dir = fs::path(NEVRA_DIR_TESTES) / "cenarios" / GetParam();
    std::vector<std::string> argumentos{std::string(NEVRA_PASTA_PROGRAMA) + "/nevra-validar"};
    std::istringstream linhas(ler(dir / "argumentos"));
    for (std::string l; std::getline(linhas, l);) {
        if (l.empty() || l[0] == '#') continue;
        argumentos.push_back(substituir(l, "{RAIZ}", NEVRA_DIR_FONTES));
    }
    const nevra::ResultadoComando e = executar(argumentos);
    ASSERT_TRUE(e.iniciado) << e.erro;
    EXPECT_EQ(e.codigoSaida, std::stoi(ler(dir / "status")));
    EXPECT_EQ(e.saida, ler(dir / "saida.txt"));
}

INSTANTIATE_TEST_SUITE_P(Pastas, Cenario, ::testing::ValuesIn(cenarios()),
                         [](const ::testing::TestParamInfo<std::string>& i) {
                             std::string n;
                             for (char c : i.param)
                                 n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return n;
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Cenario);

// A scenario folder that went missing is a failure, not a silent pass.
TEST(Cenarios, HaCenariosNaPasta) {
    EXPECT_GE(cenarios().size(), 10u);
}

}  // namespace
