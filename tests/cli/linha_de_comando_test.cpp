// nevra-validar on folders made for one fault each, in every output format.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>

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

// Standard error is dropped and standard output is kept as raw bytes, so the UTF-8 and escaping
// checks see exactly what the program wrote.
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
    // destino must not exist yet; the recursive copy creates it with the whole sample folder.
    fs::copy(fs::path(NEVRA_DIR_FONTES) / "examples" / "carga-mensal-2021", destino,
             fs::copy_options::recursive);
}

// The run parameters that match the monthly sample, appended after each test's own arguments.
const std::vector<std::string> kCargaMensal = {"--exercicio", "2021", "--carga", "CT", "--mes", "03"};

class NomeQueNaoEUtf8 : public ::testing::TestWithParam<const char*> {};

TEST_P(NomeQueNaoEUtf8, SaidaEmUtf8ComONomeLidoComoWindows1252) {
    teste::PastaTemporaria pasta;
    const fs::path carga = pasta / "carga";
    copiarCargaMensal(carga);
    // The new name's bytes are not valid UTF-8, and the file is a copy of LEI.XML.
    fs::copy_file(carga / "LEI.XML", carga / "LEI\xC7\xC3O.XML");  // "LEIÇÃO.XML" in ISO-8859-1
    std::vector<std::string> argumentos{"--pasta", carga.string(), "--formato", GetParam()};
    argumentos.insert(argumentos.end(), kCargaMensal.begin(), kCargaMensal.end());
    const ResultadoComando r = executar(argumentos);
    ASSERT_TRUE(r.iniciado) << r.erro;
    // Status 1 is expected, since the copy under its non-UTF-8 name gives findings.
    EXPECT_EQ(r.codigoSaida, 1);
    // Whatever the format, the output must stay valid UTF-8 and show the name converted.
    EXPECT_TRUE(utf8Valido(r.saida)) << r.saida;
    EXPECT_NE(r.saida.find("LEIÇÃO.XML"), std::string::npos) << r.saida;
}

// The format name becomes the suffix of each test's name.
INSTANTIATE_TEST_SUITE_P(Formatos, NomeQueNaoEUtf8, ::testing::Values("texto", "csv", "json"),
                         [](const auto& info) { return std::string(info.param); });

// Unlike executar, standard error is kept, so the usage messages can be searched in r.saida.
ResultadoComando executarComSaidaDeErro(std::vector<std::string> argumentos) {
    argumentos.insert(argumentos.begin(), std::string(NEVRA_PASTA_PROGRAMA) + "/nevra-validar");
    OpcoesComando o;
    o.tempoLimiteSegundos = 120;
    return executarComando(argumentos, o);
}

TEST(Versao, MostraAsVersoesDoProgramaEDasRegras) {
    const ResultadoComando r = executar({"--version"});
    ASSERT_TRUE(r.iniciado) << r.erro;
    EXPECT_EQ(r.codigoSaida, 0);
    EXPECT_EQ(r.saida.rfind(std::string("nevra-validar ") + NEVRA_VERSAO + "\nregras ", 0), 0u) << r.saida;
    EXPECT_EQ(r.saida.find("não encontradas"), std::string::npos) << r.saida;
}

// An exclusion list that is no list of table names is bad usage, whatever its bytes spell.
TEST(ListaDeExclusao, BinariaOuComLinhaAbsurdaEUsoIncorreto) {
    teste::PastaTemporaria pasta;
    const fs::path carga = pasta / "carga";
    copiarCargaMensal(carga);
    // The first content is built with an explicit length of 7, because a plain literal would stop
    // at the NUL and leave only "LEI".
    const std::vector<std::pair<std::string, std::string>> casos = {
        {std::string("LEI\0\x01\x02\xFF", 7), "não é um arquivo de texto"},
        {"LEI\r\n" + std::string(300, 'X') + "\r\n", "a linha 2 tem 300 caracteres"},
    };
    for (const auto& [conteudo, motivo] : casos) {
        // The list file is rewritten before each case.
        std::ofstream(pasta / "lista.txt", std::ios::binary) << conteudo;
        std::vector<std::string> argumentos{"--pasta", carga.string(), "--excluir",
                                            (pasta / "lista.txt").string()};
        argumentos.insert(argumentos.end(), kCargaMensal.begin(), kCargaMensal.end());
        const ResultadoComando r = executarComSaidaDeErro(argumentos);
        EXPECT_EQ(r.codigoSaida, 2) << r.saida;
        EXPECT_NE(r.saida.find("lista de exclusão inválida"), std::string::npos) << r.saida;
        EXPECT_NE(r.saida.find(motivo), std::string::npos) << r.saida;
    }
    // A blank line and a name padded with spaces are accepted, so the run is not bad usage,
    // whatever its findings.
    std::ofstream(pasta / "lista.txt", std::ios::binary) << "LEI\r\n\r\n  DIVIDA_PUBLICA  \r\n";
    std::vector<std::string> argumentos{"--pasta", carga.string(), "--excluir",
                                        (pasta / "lista.txt").string()};
    argumentos.insert(argumentos.end(), kCargaMensal.begin(), kCargaMensal.end());
    EXPECT_NE(executarComSaidaDeErro(argumentos).codigoSaida, 2);
}

// A value holding tabs or line breaks (here a file name) stays on its finding's one line.
TEST(SaidaTexto, UmAchadoPorLinhaComTabulacoesEQuebrasEscapadas) {
    teste::PastaTemporaria pasta;
    const fs::path carga = pasta / "carga";
    copiarCargaMensal(carga);
    // A file name holding a tab and a newline, copied from LEI.XML.
    fs::copy_file(carga / "LEI.XML", carga / "A\tB\nC.XML");
    std::vector<std::string> argumentos{"--pasta", carga.string()};
    argumentos.insert(argumentos.end(), kCargaMensal.begin(), kCargaMensal.end());
    const ResultadoComando r = executar(argumentos);
    EXPECT_EQ(r.codigoSaida, 1) << r.saida;
    size_t achados = 0;
    for (const std::string& linha : dividir(r.saida, '\n')) {
        // Lines without a tab are not findings and are skipped.
        if (linha.empty() || linha.find('\t') == std::string::npos) continue;
        ++achados;
        // Five tabs mean six columns: a tab or newline inside a value would add columns or split
        // the line.
        EXPECT_EQ(std::count(linha.begin(), linha.end(), '\t'), 5) << linha;
    }
    EXPECT_GT(achados, 0u);
    // The tab and the newline come out as the two-character escapes \t and \n.
    EXPECT_NE(r.saida.find("A\\tB\\nC.XML"), std::string::npos) << r.saida;
}

// With neither USER nor LOGNAME the messages name the account.
TEST(Usuario, SemVariaveisDeAmbienteUsaONomeDaConta) {
    teste::PastaTemporaria pasta;
    // The account of the current user id, whose name the message must show.
    const passwd* conta = ::getpwuid(::getuid());
    ASSERT_NE(conta, nullptr);
    OpcoesComando o;
    o.tempoLimiteSegundos = 120;
    // env -u removes USER and LOGNAME before starting the program; an empty folder serves as both
    // the load and the program folder.
    const ResultadoComando r = executarComando(
        {"/usr/bin/env", "-u", "USER", "-u", "LOGNAME", std::string(NEVRA_PASTA_PROGRAMA) + "/nevra-validar",
         "--pasta", pasta.caminho().string(), "--programa", pasta.caminho().string(), "--exercicio", "2021",
         "--carga", "CT", "--mes", "03"},
        o);
    // Status 2, since the empty program folder gives the run nothing to work with.
    EXPECT_EQ(r.codigoSaida, 2) << r.saida;
    // The account name is expected in capitals after "ATENÇÃO".
    EXPECT_NE(r.saida.find("ATENÇÃO " + maiusculas(conta->pw_name) + ","), std::string::npos) << r.saida;
}

}  // namespace
}  // namespace nevra
