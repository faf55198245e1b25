#pragma once
// Running an external program as a child process (the page-counting tool of the attachment checks,
// the programs the tests and benchmarks drive): its standard output and standard error captured
// through one pipe, a time-out, and a stop request. The program is started directly with its
// argument list, never through a shell, so names taken from users' files reach it as plain arguments.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace nevra {

struct OpcoesComando {
    // Working folder of the child; empty keeps ours. Our own working folder is never changed.
    std::filesystem::path pastaTrabalho;
    // Seconds of waiting after which the child is killed; 0 waits without limit.
    int tempoLimiteSegundos = 0;
    // Asked every time the child is polled (at least every 100 ms); true kills the child.
    std::function<bool()> cancelar;
    // Standard error joins standard output (the default), or is thrown away.
    bool descartarErro = false;
    // The output converted to UTF-8 (UTF-8 when valid, else Windows-1252), or kept as its bytes.
    bool saidaBruta = false;
    // Largest output kept; the rest is read and dropped so that the child never blocks on a full pipe.
    size_t saidaMaxima = 16u * 1024u * 1024u;
};

struct ResultadoComando {
    bool iniciado = false;  // false when the program could not be started (or the run failed inside)
    std::string saida;      // everything written to standard output and error, as UTF-8
    int codigoSaida = -1;   // exit status; 128 + signal number when a signal ended it; -1 when not started
    bool tempoEsgotado = false;  // killed at its time-out
    bool cancelado = false;      // killed because the stop request said so
    bool falhaInterna = false;   // something failed while it ran (the child was killed and reaped)
    std::string erro;            // why it could not be started, or what failed
    double cpuSegundos = 0;      // user + system time of the child (when it was reaped)
    long picoKb = 0;             // the child's peak resident set, in kilobytes
};

// Runs `argumentos` (the program, then its arguments; the program is searched in PATH when its name
// has no "/") and waits for it in steps of at most 100 ms, reading its output in 8,192-byte chunks.
// Standard input is /dev/null. The child is killed (SIGKILL, with its process group) at the time-out
// and on a stop request, and always reaped. Shows nothing.
ResultadoComando executarComando(const std::vector<std::string>& argumentos,
                                 const OpcoesComando& opcoes = {});

// Kills every child started by executarComando that is still running and whose program has that file
// name or that full path, ignoring case. Processes this program did not start are never touched.
// Returns the number of processes signalled.
int mtdEncerrarProcesso(std::string_view nomeExecutavel);

// The name of the user running the program: USER, else LOGNAME, else the account's own name (from
// the user database, for a session that sets neither); empty only when none of them is known.
std::string nomeDoUsuario();

}  // namespace nevra
