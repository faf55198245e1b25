#include "base/processo.h"

#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <stdexcept>

#include "base/texto.h"

extern char** environ;

namespace nevra {

namespace {

constexpr size_t kBlocoLeitura = 8192;
constexpr int kIntervaloMs = 100;

// The children this process started and has not reaped yet, with the program each one runs. A child
// is taken out of the registry under the same lock that reaps it, so a process id is never signalled
// after it may have been reused.
struct RegistroFilhos {
    std::mutex trava;
    std::map<pid_t, std::string> programas;
};

RegistroFilhos& registro() {
    static RegistroFilhos r;
    return r;
}

std::string textoErrno(int e) {
    return std::strerror(e);
}

// Closes a descriptor once.
struct Descritor {
    int fd = -1;
    ~Descritor() { fechar(); }
    void fechar() {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
};

// posix_spawn file actions and attributes released on every path.
struct AcoesSpawn {
    posix_spawn_file_actions_t acoes;
    posix_spawnattr_t atributos;
    bool acoesOk = false, atributosOk = false;
    ~AcoesSpawn() {
        if (acoesOk) posix_spawn_file_actions_destroy(&acoes);
        if (atributosOk) posix_spawnattr_destroy(&atributos);
    }
};

void exigir(int codigo, const char* oque) {
    if (codigo != 0) throw std::runtime_error(std::string(oque) + ": " + textoErrno(codigo));
}

int codigoDeStatus(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

// Non-blocking check; true (with the status and the child's resource use) when the child has ended
// and was reaped.
bool colherSeTerminou(pid_t pid, int& status, rusage& uso) {
    auto& r = registro();
    std::lock_guard<std::mutex> g(r.trava);
    for (;;) {
        const pid_t w = ::wait4(pid, &status, WNOHANG, &uso);
        if (w == pid) {
            r.programas.erase(pid);
            return true;
        }
        if (w == 0) return false;
        if (errno == EINTR) continue;
        // ECHILD: someone else reaped it (a foreign SIGCHLD handler); it is gone either way.
        r.programas.erase(pid);
        status = 0;
        return true;
    }
}

// Kills the child and its process group, then reaps it (a killed process ends promptly).
void matarEColher(pid_t pid, int& status, rusage& uso) {
    auto& r = registro();
    std::lock_guard<std::mutex> g(r.trava);
    ::kill(-pid, SIGKILL);
    ::kill(pid, SIGKILL);
    for (;;) {
        const pid_t w = ::wait4(pid, &status, 0, &uso);
        if (w == pid) break;
        if (w < 0 && errno == EINTR) continue;
        status = 0;
        break;
    }
    r.programas.erase(pid);
}

// Reads what the pipe holds, in chunks, keeping at most `maximo` bytes; false at end of file.
bool lerDisponivel(int fd, std::string& bruto, size_t maximo) {
    char bloco[kBlocoLeitura];
    for (;;) {
        const ssize_t n = ::read(fd, bloco, sizeof bloco);
        if (n > 0) {
            const size_t cabe = bruto.size() < maximo ? maximo - bruto.size() : 0;
            bruto.append(bloco, std::min(static_cast<size_t>(n), cabe));
            continue;
        }
        if (n == 0) return false;
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) return true;
        throw std::runtime_error("leitura da saída do processo: " + textoErrno(errno));
    }
}

}  // namespace

ResultadoComando executarComando(const std::vector<std::string>& argumentos, const OpcoesComando& opcoes) {
    ResultadoComando res;
    if (argumentos.empty() || argumentos[0].empty()) {
        res.erro = "nenhum programa informado";
        return res;
    }

    // A relative program path is taken from our own working folder, not the child's.
    std::string programa = argumentos[0];
    if (programa.find('/') != std::string::npos && programa[0] != '/' && !opcoes.pastaTrabalho.empty()) {
        std::error_code ec;
        const auto abs = std::filesystem::absolute(programa, ec);
        if (!ec) programa = abs.string();
    }

    pid_t pid = -1;
    std::string bruto;
    Descritor leitura;
    try {
        // The read end stays with us (non-blocking); the write end becomes the child's 1 and 2.
        int fds[2];
        Descritor escrita;
        if (::pipe2(fds, O_CLOEXEC) == 0) {
            leitura.fd = fds[0];
            escrita.fd = fds[1];
            ::fcntl(leitura.fd, F_SETFL, ::fcntl(leitura.fd, F_GETFL) | O_NONBLOCK);
        }

        AcoesSpawn sp;
        exigir(posix_spawn_file_actions_init(&sp.acoes), "posix_spawn_file_actions_init");
        sp.acoesOk = true;
        exigir(posix_spawn_file_actions_addopen(&sp.acoes, 0, "/dev/null", O_RDONLY, 0), "stdin");
        if (escrita.fd >= 0) {
            exigir(posix_spawn_file_actions_adddup2(&sp.acoes, escrita.fd, 1), "stdout");
            if (opcoes.descartarErro)
                exigir(posix_spawn_file_actions_addopen(&sp.acoes, 2, "/dev/null", O_WRONLY, 0), "stderr");
            else
                exigir(posix_spawn_file_actions_adddup2(&sp.acoes, escrita.fd, 2), "stderr");
        } else {
            // No pipe could be made: run it anyway, without capturing its output.
            exigir(posix_spawn_file_actions_addopen(&sp.acoes, 1, "/dev/null", O_WRONLY, 0), "stdout");
            exigir(posix_spawn_file_actions_adddup2(&sp.acoes, 1, 2), "stderr");
        }
        if (!opcoes.pastaTrabalho.empty())
            exigir(posix_spawn_file_actions_addchdir_np(&sp.acoes, opcoes.pastaTrabalho.c_str()), "chdir");

        exigir(posix_spawnattr_init(&sp.atributos), "posix_spawnattr_init");
        sp.atributosOk = true;
        sigset_t vazio, todos;
        sigemptyset(&vazio);
        sigfillset(&todos);
        sigdelset(&todos, SIGKILL);
        sigdelset(&todos, SIGSTOP);
        exigir(posix_spawnattr_setsigmask(&sp.atributos, &vazio), "sigmask");
        exigir(posix_spawnattr_setsigdefault(&sp.atributos, &todos), "sigdefault");
        // Its own process group, so a kill also reaches what it started.
        exigir(posix_spawnattr_setpgroup(&sp.atributos, 0), "pgroup");
        exigir(posix_spawnattr_setflags(
                   &sp.atributos, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP),
               "flags");

        std::vector<char*> argv;
        argv.reserve(argumentos.size() + 1);
        argv.push_back(programa.data());
        std::vector<std::string> copia(argumentos.begin() + 1, argumentos.end());
        for (auto& a : copia) argv.push_back(a.data());
        argv.push_back(nullptr);

        {
            auto& r = registro();
            std::lock_guard<std::mutex> g(r.trava);
            const int e =
                ::posix_spawnp(&pid, programa.c_str(), &sp.acoes, &sp.atributos, argv.data(), environ);
            if (e != 0) {
                pid = -1;
                res.erro = programa + ": " + textoErrno(e);
                return res;
            }
            r.programas[pid] = programa;
        }
        res.iniciado = true;
        escrita.fechar();  // only the child writes now, so the end of its output is seen

        // Where the kernel offers it, the child's end wakes the wait at once instead of at the next step.
        Descritor fimDoFilho;
#ifdef SYS_pidfd_open
        fimDoFilho.fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#endif

        const auto inicio = std::chrono::steady_clock::now();
        const int64_t limiteMs = static_cast<int64_t>(opcoes.tempoLimiteSegundos) * 1000;
        const size_t maximo = opcoes.saidaMaxima;
        int status = 0;
        rusage uso{};
        for (;;) {
            pollfd p[2];
            nfds_t quantos = 0;
            if (leitura.fd >= 0) p[quantos++] = pollfd{leitura.fd, POLLIN, 0};
            if (fimDoFilho.fd >= 0) p[quantos++] = pollfd{fimDoFilho.fd, POLLIN, 0};
            const int n = ::poll(p, quantos, kIntervaloMs);
            if (n < 0 && errno != EINTR)
                throw std::runtime_error("espera pelo processo: " + textoErrno(errno));
            if (n > 0 && leitura.fd >= 0 && p[0].revents != 0 && !lerDisponivel(leitura.fd, bruto, maximo))
                leitura.fechar();

            if (colherSeTerminou(pid, status, uso)) {
                pid = -1;
                res.codigoSaida = codigoDeStatus(status);
                // What it wrote just before ending; a descendant still holding the pipe is not waited for.
                if (leitura.fd >= 0) lerDisponivel(leitura.fd, bruto, maximo);
                break;
            }
            if (opcoes.cancelar && opcoes.cancelar()) {
                res.cancelado = true;
            } else if (limiteMs > 0) {
                const auto passados = std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now() - inicio)
                                          .count();
                if (passados > limiteMs) res.tempoEsgotado = true;
            }
            if (res.cancelado || res.tempoEsgotado) {
                if (leitura.fd >= 0) lerDisponivel(leitura.fd, bruto, maximo);
                matarEColher(pid, status, uso);
                pid = -1;
                res.codigoSaida = codigoDeStatus(status);
                break;
            }
        }
        res.cpuSegundos = static_cast<double>(uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) +
                          static_cast<double>(uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e6;
        res.picoKb = uso.ru_maxrss;
        res.saida = opcoes.saidaBruta ? std::move(bruto) : textoArquivoParaUtf8(bruto);
        return res;
    } catch (const std::exception& e) {
        if (pid > 0) {
            int status = 0;
            rusage uso{};
            matarEColher(pid, status, uso);
        }
        ResultadoComando falha;
        falha.falhaInterna = true;
        falha.erro = e.what();
        return falha;
    }
}

int mtdEncerrarProcesso(std::string_view nomeExecutavel) {
    if (nomeExecutavel.empty()) return 0;
    auto& r = registro();
    std::lock_guard<std::mutex> g(r.trava);
    int n = 0;
    for (const auto& [pid, programa] : r.programas) {
        const std::string nome = std::filesystem::path(programa).filename().string();
        if (iguaisSemCaixa(nome, nomeExecutavel) || iguaisSemCaixa(programa, nomeExecutavel)) {
            ::kill(-pid, SIGKILL);
            ::kill(pid, SIGKILL);
            ++n;
        }
    }
    return n;
}

std::string nomeDoUsuario() {
    for (const char* variavel : {"USER", "LOGNAME"})
        if (const char* v = std::getenv(variavel); v && *v) return v;
    std::vector<char> area(16384);
    passwd conta{};
    passwd* achada = nullptr;
    if (::getpwuid_r(::getuid(), &conta, area.data(), area.size(), &achada) == 0 && achada && achada->pw_name)
        return achada->pw_name;
    return {};
}

}  // namespace nevra
