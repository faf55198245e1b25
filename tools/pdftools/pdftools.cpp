// KSAQZ.PDFTools.exe: the page-counting tool run by the attachment checks, once per PDF file.
//
//   KSAQZ.PDFTools.exe NumPaginaPDF <arquivo> -T
//
// writes the number of pages of the file as decimal digits and nothing else; "0" when the file cannot
// be read (damaged, encrypted, not a PDF). The reading is done by itextsharp.dll, loaded from the
// tool's own folder. A watchdog ends the tool with "0" before the caller's 5-second limit, so a
// hostile file can never keep it running.
#include <dlfcn.h>
#include <signal.h>
#include <strings.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "itextsharp.h"

namespace {

constexpr unsigned kVigiaSegundos = 4;
constexpr rlim_t kLimiteCpuSegundos = 5;
#if !defined(__SANITIZE_ADDRESS__)
constexpr rlim_t kLimiteMemoria = rlim_t(2) * 1024 * 1024 * 1024;
#endif

enum Saida { kLido = 0, kIlegivel = 1, kUsoIncorreto = 2, kSemBiblioteca = 3 };

void escreverTudo(int fd, const char* texto, size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, texto, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return;
        }
        texto += w;
        n -= static_cast<size_t>(w);
    }
}

// The watchdog (and the CPU limit): the file is taken as unreadable.
extern "C" void tempoEsgotado(int) {
    static const char zero[] = "0";
    escreverTudo(STDOUT_FILENO, zero, 1);
    ::_exit(kIlegivel);
}

[[noreturn]] void terminar(Saida codigo, const std::string& saida) {
    ::alarm(0);
    escreverTudo(STDOUT_FILENO, saida.data(), saida.size());
    // _exit: nothing else may reach the output after the count (no exit handlers, no reports).
    ::_exit(codigo);
}

void limitarRecursos() {
    rlimit cpu{kLimiteCpuSegundos, kLimiteCpuSegundos + 1};
    ::setrlimit(RLIMIT_CPU, &cpu);
#if !defined(__SANITIZE_ADDRESS__)
    rlimit mem{kLimiteMemoria, kLimiteMemoria};
    ::setrlimit(RLIMIT_AS, &mem);
#endif
}

// Folder of the running executable, with a trailing "/".
std::string pastaPropria(const char* argv0) {
    char buf[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    std::string caminho = n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string(argv0 ? argv0 : "");
    const auto barra = caminho.rfind('/');
    return barra == std::string::npos ? std::string("./") : caminho.substr(0, barra + 1);
}

int usoIncorreto(const char* argv0) {
    std::fprintf(stderr,
                 "uso: %s NumPaginaPDF <arquivo.pdf> -T\n"
                 "  escreve o número de páginas do arquivo (0 quando não pode ser lido)\n",
                 argv0 ? argv0 : "KSAQZ.PDFTools.exe");
    return kUsoIncorreto;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 || ::strcasecmp(argv[1], "NumPaginaPDF") != 0 || ::strcasecmp(argv[3], "-T") != 0 ||
        argv[2][0] == '\0')
        return usoIncorreto(argc > 0 ? argv[0] : nullptr);

    struct sigaction sa {};
    sa.sa_handler = tempoEsgotado;
    sigemptyset(&sa.sa_mask);
    ::sigaction(SIGALRM, &sa, nullptr);
    ::sigaction(SIGXCPU, &sa, nullptr);
    ::alarm(kVigiaSegundos);
    limitarRecursos();

    const std::string biblioteca = pastaPropria(argv[0]) + NEVRA_PDF_BIBLIOTECA;
    void* modulo = ::dlopen(biblioteca.c_str(), RTLD_NOW | RTLD_LOCAL);
    auto contar = modulo ? reinterpret_cast<FuncaoNumeroPaginas>(::dlsym(modulo, NEVRA_PDF_FUNCAO)) : nullptr;
    if (contar == nullptr) {
        ::alarm(0);
        const char* erro = ::dlerror();
        std::fprintf(stderr, "KSAQZ.PDFTools: não foi possível carregar %s: %s\n", biblioteca.c_str(),
                     erro ? erro : "desconhecido");
        std::fflush(stderr);
        ::_exit(kSemBiblioteca);
    }

    const long long paginas = contar(argv[2]);
    if (paginas <= 0) terminar(kIlegivel, "0");
    terminar(kLido, std::to_string(paginas));
}
