// Child processes: output captured through one pipe, arguments passed without a shell, the child's own
// working folder, killing at the time-out and on a stop request, and nothing left behind.
#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/processo.h"
#include "comum/pasta_temporaria.h"

// The environment passed to posix_spawnp in the last test.
extern char** environ;

namespace nevra {
namespace {

// Counts this process's open descriptors. The iterator holds one of its own while listing, but it
// does so on every call, so two counts still compare.
int descritoresAbertos() {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) {
        (void)e;
        ++n;
    }
    return n;
}

// Running (a process that has ended but was not yet reaped by its new parent counts as ended).
bool processoVivo(pid_t pid) {
    // Polls up to 50 times, 20 ms apart (about one second), before taking the process as still
    // running.
    for (int tentativa = 0; tentativa < 50; ++tentativa) {
        std::string estado;
        {
            std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
            // No /proc entry means the process is gone and already reaped.
            if (!f) return false;
            std::getline(f, estado);
        }
        // The state letter comes two characters after the last ')', because the command name in
        // parentheses may itself hold ')' or spaces.
        const auto p = estado.rfind(')');
        if (p != std::string::npos && p + 2 < estado.size() && (estado[p + 2] == 'Z' || estado[p + 2] == 'X'))
            return false;
        ::usleep(20000);  // a SIGKILL takes effect asynchronously
    }
    return true;
}

// With WNOHANG, waitpid fails with ECHILD only when there are no children at all, running or
// ended. A running child makes it return 0 instead.
bool semFilhosPendentes() {
    int status = 0;
    return ::waitpid(-1, &status, WNOHANG) == -1 && errno == ECHILD;
}

TEST(ExecutarComando, CapturaSaidaEErroNumSoTextoEOCodigoDeSaida) {
    // Standard error goes into the same pipe as the output, so the three lines arrive in the order
    // they were written.
    const auto r = executarComando({"sh", "-c", "echo um; echo dois 1>&2; echo tres; exit 3"});
    ASSERT_TRUE(r.iniciado);
    EXPECT_EQ(r.saida, "um\ndois\ntres\n");
    EXPECT_EQ(r.codigoSaida, 3);
    EXPECT_FALSE(r.tempoEsgotado);
    EXPECT_FALSE(r.cancelado);
}

TEST(ExecutarComando, ArgumentosChegamIntactosSemShell) {
    // Shell metacharacters and quotes: any shell between us and printf would expand or split them,
    // and the output would differ.
    const std::string perigoso = "a b;$(rm -rf /tmp/x) `id` \"'*";
    const auto r = executarComando({"printf", "%s", perigoso});
    EXPECT_EQ(r.saida, perigoso);
    EXPECT_EQ(r.codigoSaida, 0);
}

TEST(ExecutarComando, SaidaEmWindows1252ViraUtf8) {
    const auto r = executarComando({"printf", "a\\351\\347o"});  // "aéço" in Windows-1252
    EXPECT_EQ(r.saida, "aéço");
}

TEST(ExecutarComando, SaidaMaiorQueOBufferDoPipeELidaInteira) {
    // 300000 bytes is more than a pipe holds, so the child blocks unless the output is read while
    // the child is still running.
    const auto r = executarComando({"sh", "-c", "yes 0123456789 | head -c 300000"});
    EXPECT_EQ(r.saida.size(), 300000u);
    EXPECT_EQ(r.codigoSaida, 0);
}

TEST(ExecutarComando, FilhoRodaNaPastaDadaSemMudarANossa) {
    teste::PastaTemporaria pasta;
    const auto nossa = std::filesystem::current_path();
    OpcoesComando o;
    o.pastaTrabalho = pasta.caminho();
    const auto r = executarComando({"pwd", "-P"}, o);
    // The temporary folder may be reached through a symlink, and pwd -P prints the physical path,
    // hence canonical.
    EXPECT_EQ(r.saida, std::filesystem::canonical(pasta.caminho()).string() + "\n");
    EXPECT_EQ(std::filesystem::current_path(), nossa);
}

TEST(ExecutarComando, EntradaPadraoEVazia) {
    // cat ends at once only if standard input is already at end of file. An inherited terminal or
    // open pipe would make it wait.
    const auto r = executarComando({"sh", "-c", "cat; echo fim"});
    EXPECT_EQ(r.saida, "fim\n");
}

TEST(ExecutarComando, TempoEsgotadoMataOFilho) {
    OpcoesComando o;
    o.tempoLimiteSegundos = 1;
    const auto inicio = std::chrono::steady_clock::now();
    const auto r = executarComando({"sleep", "30"}, o);
    const auto segundos =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - inicio).count();
    EXPECT_TRUE(r.iniciado);
    EXPECT_TRUE(r.tempoEsgotado);
    // 128 + SIGKILL is the code given to a child that a kill signal ended.
    EXPECT_EQ(r.codigoSaida, 128 + SIGKILL);
    EXPECT_LT(segundos, 20);  // killed, not waited for
    EXPECT_TRUE(semFilhosPendentes());
}

TEST(ExecutarComando, TempoEsgotadoGuardaOQueOFilhoJaEscreveu) {
    OpcoesComando o;
    o.tempoLimiteSegundos = 1;
    const auto r = executarComando({"sh", "-c", "echo parcial; exec sleep 30"}, o);
    EXPECT_TRUE(r.tempoEsgotado);
    EXPECT_EQ(r.saida, "parcial\n");
}

TEST(ExecutarComando, PedidoDeParadaMataOFilhoEOsQueEleIniciou) {
    int perguntas = 0;
    OpcoesComando o;
    // cancelar is asked again and again while the child runs and answers yes on the third call.
    // perguntas == 3 shows the asking stops once it says yes.
    o.cancelar = [&] { return ++perguntas >= 3; };
    // The shell starts a descendant (and says which) that would otherwise go on for 30 seconds.
    const auto r = executarComando({"sh", "-c", "sleep 30 & echo $!; wait"}, o);
    EXPECT_TRUE(r.cancelado);
    EXPECT_FALSE(r.tempoEsgotado);
    EXPECT_EQ(perguntas, 3);
    EXPECT_EQ(r.codigoSaida, 128 + SIGKILL);
    EXPECT_TRUE(semFilhosPendentes());
    // The shell printed its background sleep's pid. Killing only the shell would leave that
    // grandchild running under a new parent.
    const pid_t neto = static_cast<pid_t>(std::stol(r.saida));
    EXPECT_FALSE(processoVivo(neto));
}

TEST(ExecutarComando, ProgramaInexistenteNaoInicia) {
    for (const char* programa : {"/nao/existe/programa", "programa-que-nao-existe-em-lugar-algum"}) {
        const auto r = executarComando({programa, "x"});
        EXPECT_FALSE(r.iniciado) << programa;
        EXPECT_EQ(r.codigoSaida, -1);
        EXPECT_TRUE(r.saida.empty());
        EXPECT_FALSE(r.erro.empty());
    }
    // An empty argument list has no program, so nothing starts.
    EXPECT_FALSE(executarComando({}).iniciado);
}

TEST(ExecutarComando, PastaDeTrabalhoInexistenteNaoInicia) {
    OpcoesComando o;
    o.pastaTrabalho = "/nao/existe/pasta";
    const auto r = executarComando({"true"}, o);
    EXPECT_FALSE(r.iniciado);
    EXPECT_EQ(r.codigoSaida, -1);
}

TEST(ExecutarComando, NaoDeixaDescritoresNemZumbis) {
    // Successes, failures to start and a time-out kill are repeated, so any pipe end left open or
    // child not reaped would change the count.
    const int antes = descritoresAbertos();
    OpcoesComando curto;
    curto.tempoLimiteSegundos = 1;
    for (int i = 0; i < 5; ++i) {
        executarComando({"echo", "oi"});
        executarComando({"/nao/existe"});
    }
    executarComando({"sleep", "30"}, curto);
    EXPECT_EQ(descritoresAbertos(), antes);
    EXPECT_TRUE(semFilhosPendentes());
}

TEST(EncerrarProcesso, MataOsFilhosDaqueleProgramaSemDistinguirCaixa) {
    int encerrados = -1;
    OpcoesComando o;
    o.tempoLimiteSegundos = 30;
    // Called from cancelar while sleep runs. "SLEEP" matches "sleep" despite the letter case, and
    // cancelar answers no, so the kill comes from mtdEncerrarProcesso and not from a time-out or
    // cancel.
    o.cancelar = [&] {
        if (encerrados < 0) encerrados = mtdEncerrarProcesso("SLEEP");
        return false;
    };
    const auto r = executarComando({"sleep", "30"}, o);
    EXPECT_EQ(encerrados, 1);
    EXPECT_FALSE(r.tempoEsgotado);
    EXPECT_EQ(r.codigoSaida, 128 + SIGKILL);
}

TEST(EncerrarProcesso, ComparaONomeDoArquivoOuOCaminhoInteiro) {
    std::vector<int> encerrados;
    OpcoesComando o;
    o.tempoLimiteSegundos = 30;
    o.cancelar = [&] {
        if (encerrados.empty()) {
            // "outro" matches nothing (0). The full path in another letter case matches the
            // program started as /bin/sleep (1).
            encerrados.push_back(mtdEncerrarProcesso("outro"));
            encerrados.push_back(mtdEncerrarProcesso("/BIN/SLEEP"));
        }
        return false;
    };
    executarComando({"/bin/sleep", "30"}, o);
    EXPECT_EQ(encerrados, (std::vector<int>{0, 1}));
}

TEST(EncerrarProcesso, NuncaTocaEmProcessosQueNaoIniciou) {
    // A sleep started outside executarComando is not ours to end.
    pid_t estranho = -1;
    char a0[] = "sleep", a1[] = "30";
    char* argv[] = {a0, a1, nullptr};
    // Started directly, not through executarComando, so mtdEncerrarProcesso must leave it alone.
    // kill with signal 0 succeeds only while it exists.
    ASSERT_EQ(::posix_spawnp(&estranho, "sleep", nullptr, nullptr, argv, environ), 0);
    EXPECT_EQ(mtdEncerrarProcesso("sleep"), 0);
    EXPECT_EQ(::kill(estranho, 0), 0);
    ::kill(estranho, SIGKILL);
    // Killed and reaped here so no zombie is left for the later tests that expect no children.
    int status = 0;
    ::waitpid(estranho, &status, 0);
}

}  // namespace
}  // namespace nevra
