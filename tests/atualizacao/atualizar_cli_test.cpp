// nevra-atualizar run as a user runs it, against the tests' HTTPS server: the check in JSON, the rules
// and the whole update, bad usage, a failed update, and a kill in the middle of a download.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <thread>

#include "atualizacao/versao.h"
#include "base/processo.h"
#include "comum/cenario_atualizacao.h"
#include "comum/pasta_temporaria.h"
#include "comum/servidor_teste.h"

namespace nevra {
namespace {

namespace fs = std::filesystem;
using teste::fotografar;
using teste::lerTudo;
using teste::PastaTemporaria;
using teste::ServidorTeste;

class AtualizarCli : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { servidor_ = std::make_unique<ServidorTeste>(); }
    static void TearDownTestSuite() { servidor_.reset(); }
    // Every test starts from a fresh installation, so versions changed by one test never leak into
    // another.
    void SetUp() override { teste::instalarPrograma(programa.caminho()); }

    // The program folder, the scenario's server URL and the test CA come first, so the binary
    // trusts the test server. The test's own options follow.
    std::vector<std::string> argumentos(const std::string& cenario, std::vector<std::string> extra) {
        std::vector<std::string> a{
            NEVRA_ATUALIZAR,         "--programa", programa.caminho().string(), "--servidor",
            servidor_->url(cenario), "--ca",       servidor_->ca().string()};
        a.insert(a.end(), extra.begin(), extra.end());
        return a;
    }
    ResultadoComando rodar(const std::string& cenario, std::vector<std::string> extra) {
        OpcoesComando o;
        // Bounds each run so a hung binary fails the test instead of blocking it.
        o.tempoLimiteSegundos = 120;
        return executarComando(argumentos(cenario, std::move(extra)), o);
    }
    // Reads the installed rules version from the local INI, as the binary left it on disk.
    std::string versaoRegras() {
        return mtdLerIni(programa.caminho(), "NEVRAVersaoRegrasLocal.ini", "VersaoRegra", "Versao");
    }

    static std::unique_ptr<ServidorTeste> servidor_;
    PastaTemporaria programa{"nevra-programa-cli"};
};

std::unique_ptr<ServidorTeste> AtualizarCli::servidor_;

// "resultado": 2 is the same rules-offered result the in-process tests see as versaoTag 2.
TEST_F(AtualizarCli, VerificarMostraVersoesEResultado) {
    teste::oferecer(servidor_->pasta("cli-regras"), "2.1.0.0", "2026.12.2");
    const auto r = rodar("cli-regras", {"--verificar", "--formato", "json"});
    EXPECT_EQ(r.codigoSaida, 0) << r.saida;
    EXPECT_NE(
        r.saida.find(
            "{\"resultado\": 2, \"programa\": {\"instalada\": \"2.1.0.0\", \"oferecida\": \"2.1.0.0\"}, "
            "\"regras\": {\"instalada\": \"2026.12.1\", \"oferecida\": \"2026.12.2\"}, \"mensagens\": "
            "[{\"tipo\": 2, \"texto\": \"A versão 2026.12.2 das regras de validação está disponível!\"}]}"),
        std::string::npos)
        << r.saida;
    // No CA and an unreachable server: the check still exits 0 and reports "resultado: 9" in the
    // default text format.
    const auto semConexao =
        executarComando({NEVRA_ATUALIZAR, "--programa", programa.caminho().string(), "--servidor",
                         "https://127.0.0.1:1/uploads/NEVRA_ZADARIVERUVO/", "--verificar"});
    EXPECT_EQ(semConexao.codigoSaida, 0);
    EXPECT_NE(semConexao.saida.find("resultado: 9"), std::string::npos) << semConexao.saida;
    EXPECT_EQ(versaoRegras(), "2026.12.1") << "a check installs nothing";
}

TEST_F(AtualizarCli, RegrasETudoAtualizamEDepoisJaEstaoAtuais) {
    const fs::path p = servidor_->pasta("cli-tudo");
    teste::oferecer(p, "2.2.0.0", "2026.12.2");
    teste::zipar(p / "NEVRA_ZADARIVERUVO.ZIP",
                 {{"prjNEVRA_ZADARIVERUVO.exe", teste::programaFalso("2.2.0.0"), S_IFREG | 0755}});

    auto r = rodar("cli-tudo", {"--regras"});
    EXPECT_EQ(r.codigoSaida, 0) << r.saida;
    EXPECT_EQ(versaoRegras(), "2026.12.2");
    EXPECT_EQ(lerTudo(programa / "prjNEVRA_ZADARIVERUVO.exe"), teste::programaFalso("2.1.0.0"))
        << "--regras leaves the program";
    EXPECT_NE(r.saida.find("As regras de validação foram atualizadas para a versão 2026.12.2 com sucesso!"),
              std::string::npos);

    // --tudo installs the program and asks for a restart, then reports the new installed version.
    r = rodar("cli-tudo", {"--tudo"});
    EXPECT_EQ(r.codigoSaida, 0) << r.saida;
    EXPECT_EQ(lerTudo(programa / "prjNEVRA_ZADARIVERUVO.exe"), teste::programaFalso("2.2.0.0"));
    EXPECT_NE(r.saida.find("É necessário reiniciar"), std::string::npos) << r.saida;
    EXPECT_NE(r.saida.find("programa: instalada 2.2.0.0"), std::string::npos) << r.saida;

    // A third run finds nothing newer and still exits 0.
    r = rodar("cli-tudo", {"--tudo"});
    EXPECT_EQ(r.codigoSaida, 0) << r.saida;
    EXPECT_NE(r.saida.find("já estão atualizadas!"), std::string::npos) << r.saida;
}

// Each case breaks one rule: no action, two actions, an unknown format, a plain-http server, a
// missing program folder, a missing CA file, an unknown option, and an option without its value.
// Each must exit 2 and print the usage line.
TEST_F(AtualizarCli, UsoInvalidoSaiComDois) {
    const std::vector<std::vector<std::string>> casos = {
        {},
        {"--verificar", "--regras"},
        {"--verificar", "--formato", "xml"},
        {"--verificar", "--servidor", "http://127.0.0.1/uploads/"},
        {"--verificar", "--programa", "/nao/existe"},
        {"--verificar", "--ca", "/nao/existe.pem"},
        {"--apagar-tudo"},
        {"--verificar", "--servidor"},
    };
    for (const auto& c : casos) {
        std::vector<std::string> a{NEVRA_ATUALIZAR};
        // --programa is added only when the case lacks it, so the case's own fault is the only
        // one.
        if (std::find(c.begin(), c.end(), "--programa") == c.end())
            a.insert(a.end(), {"--programa", programa.caminho().string()});
        a.insert(a.end(), c.begin(), c.end());
        const auto r = executarComando(a);
        EXPECT_EQ(r.codigoSaida, 2) << r.saida;
        EXPECT_NE(r.saida.find("uso: nevra-atualizar"), std::string::npos);
    }
}

TEST_F(AtualizarCli, FalhaSaiComUmEMensagemSemAlterarNada) {
    const fs::path p = servidor_->pasta("cli-travessia");
    teste::oferecer(p, "2.1.0.0", "2026.12.2");
    // The archive's only entry escapes the destination, so extraction must refuse it.
    teste::zipar(p / "NEVRA_PRE.ZIP", {{"../../../fora.txt", "x"}});
    const auto antes = fotografar(programa.caminho());
    OpcoesComando o;
    o.descartarErro = true;  // standard output only: the failure goes to standard error
    const auto saida = executarComando(argumentos("cli-travessia", {"--regras"}), o);
    EXPECT_EQ(saida.codigoSaida, 1);
    // Standard output carries no error text, so the message must go to standard error.
    EXPECT_EQ(saida.saida.find("Ocorreu um erro"), std::string::npos) << saida.saida;
    // Run again with both streams captured to read the message, which uses \n where dialogs use
    // \r.
    const auto r = rodar("cli-travessia", {"--regras"});
    EXPECT_EQ(r.codigoSaida, 1);
    EXPECT_NE(
        r.saida.find("nevra-atualizar: Ocorreu um erro no processo de atualização:\nerro: entrada recusada"),
        std::string::npos)
        << r.saida;
    EXPECT_EQ(fotografar(programa.caminho()), antes);
}

// The rule files, their version file and log, and the program: what a kill must never spoil.
std::map<std::string, std::string> instalado(const fs::path& pasta) {
    // Takes the rules folder's files one by one, then adds the three files kept in the program
    // folder itself.
    auto f = fotografar(pasta / "DAT");
    for (const char* n :
         {"NEVRAVersaoRegrasLocal.ini", "NEVRAVersaoRegrasLog.txt", "prjNEVRA_ZADARIVERUVO.exe"})
        f[n] = lerTudo(pasta / n);
    return f;
}

TEST_F(AtualizarCli, MortoNoMeioDoDownloadDeixaAsRegrasComoEstavam) {
    const fs::path p = servidor_->pasta("cli-lento");
    teste::oferecer(p, "2.1.0.0", "2026.12.2");
    // Renamed so the server's answer for this scenario is slow enough to interrupt mid-download.
    fs::rename(p / "NEVRA_PRE.ZIP", p / "NEVRA_PRE.ZIP.lento");
    const auto antes = instalado(programa.caminho());

    const auto args = argumentos("cli-lento", {"--regras"});
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    // Both output streams go to /dev/null, so the child never writes into the test's output.
    posix_spawn_file_actions_addopen(&acoes, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&acoes, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, NEVRA_ATUALIZAR, &acoes, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&acoes);
    // Killed once part of the archive has arrived.
    auto recebido = [&] {
        for (const auto& e : fs::recursive_directory_iterator(programa.caminho()))
            if (e.path().filename().string().find("NEVRA_PRE.ZIP.baixando") != std::string::npos &&
                e.file_size() > 0)
                return true;
        return false;
    };
    // Gives up polling after 60 seconds, and EXPECT_TRUE then reports that nothing arrived.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!recebido() && std::chrono::steady_clock::now() < limite)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(recebido());
    ::kill(pid, SIGKILL);
    int estado = 0;
    ::waitpid(pid, &estado, 0);
    EXPECT_EQ(instalado(programa.caminho()), antes);

    // The next update clears what the killed one left and installs.
    teste::oferecer(servidor_->pasta("cli-depois"), "2.1.0.0", "2026.12.2");
    const auto r = rodar("cli-depois", {"--regras"});
    EXPECT_EQ(r.codigoSaida, 0) << r.saida;
    EXPECT_EQ(versaoRegras(), "2026.12.2");
    // No dot-prefixed leftovers from the killed run may remain once the new update completes.
    for (const auto& e : fs::directory_iterator(programa.caminho()))
        EXPECT_NE(e.path().filename().string()[0], '.') << e.path();
}

}  // namespace
}  // namespace nevra
