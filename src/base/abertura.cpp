#include "base/abertura.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace nevra {

namespace {

// What an entry is when it is not a plain file.
std::string naoEArquivo(mode_t modo) {
    const char* oQue = S_ISFIFO(modo)                   ? "FIFO"
                       : S_ISCHR(modo) || S_ISBLK(modo) ? "dispositivo"
                       : S_ISSOCK(modo)                 ? "socket"
                       : S_ISDIR(modo)                  ? "pasta"
                                                        : "tipo desconhecido";
    return std::string("não é um arquivo comum: ") + oQue;
}

// The real path of an existing entry (every link resolved); empty when it cannot be resolved.
std::string caminhoReal(const std::filesystem::path& p) {
    char* r = ::realpath(p.c_str(), nullptr);
    if (!r) return {};
    std::string s(r);
    std::free(r);
    return s;
}

// Whether `alvo` is `pasta` itself or lies under it (both real paths).
bool dentroDe(const std::string& pasta, const std::string& alvo) {
    if (pasta == "/") return true;
    return alvo.compare(0, pasta.size(), pasta) == 0 &&
           (alvo.size() == pasta.size() || alvo[pasta.size()] == '/');
}

constexpr const char* kLinkQuebrado = "link quebrado";
constexpr const char* kLinkParaFora = "link para fora da pasta";

}  // namespace

std::string motivoDoSistema(int erro) {
    switch (erro) {
        case EACCES:
        case EPERM:
            return "permissão negada";
        case ENOENT:
            return "arquivo não encontrado";
        case ENOTDIR:
            return "caminho inválido";
        case EISDIR:
            return "não é um arquivo comum: pasta";
        case ELOOP:
            return "links em ciclo";
        case EIO:
            return "erro de entrada/saída no disco";
        case ENAMETOOLONG:
            return "nome longo demais";
        case EMFILE:
        case ENFILE:
            return "arquivos abertos demais";
        case ENXIO:
        case ENODEV:
            return "dispositivo inexistente";
        case ENOMEM:
            return "memória insuficiente";
        default:
            return std::strerror(erro);
    }
}

int abrirParaLeitura(const std::filesystem::path& caminho, std::string* motivo, int* erro) {
    const auto falha = [&](int e, std::string m) {
        if (motivo) *motivo = std::move(m);
        if (erro) *erro = e;
        return -1;
    };
    const int fd = ::open(caminho.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    struct stat st {};
    if (fd < 0) {
        // a socket does not open at all: say what it is rather than the system's word for it
        const int e = errno;
        if (::stat(caminho.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
            return falha(e, naoEArquivo(st.st_mode));
        return falha(e, motivoDoSistema(e));
    }
    if (::fstat(fd, &st) != 0) {
        const int e = errno;
        ::close(fd);
        return falha(e, motivoDoSistema(e));
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return falha(0, naoEArquivo(st.st_mode));
    }
    // A plain file never waits; reads go on as usual without the flag.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

std::optional<std::string> impedimentoDoArquivo(const std::filesystem::path& pasta,
                                                const std::filesystem::path& caminho) {
    struct stat st {};
    if (::lstat(caminho.c_str(), &st) != 0) return std::nullopt;
    const bool link = S_ISLNK(st.st_mode);
    // Where the name really leads, every link on the way resolved (a sub-folder may be a link too).
    const std::string alvo = caminhoReal(caminho);
    if (alvo.empty()) return link ? std::optional<std::string>(kLinkQuebrado) : std::nullopt;
    const std::string raiz = caminhoReal(pasta);
    if (!raiz.empty() && !dentroDe(raiz, alvo)) return std::string(kLinkParaFora);
    if (alvo != caminho.string() && ::stat(alvo.c_str(), &st) != 0) return std::string(kLinkQuebrado);
    if (!S_ISREG(st.st_mode)) return naoEArquivo(st.st_mode);
    return std::nullopt;
}

}  // namespace nevra
