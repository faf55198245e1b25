/*
 * Resolves, lists, reads, hashes and writes the files of users' folders. Names from records are
 * matched against a folder one level at a time without regard to case, using each entry's display
 * name: its bytes as UTF-8, or converted from CP1252 when they are not valid UTF-8. Reads and MD5
 * digests open through abrirParaLeitura, so an entry that is not a plain file fails with a reason
 * instead of blocking. Large files are digested while another thread reads ahead. Writes go to a
 * temporary file beside the target, are flushed to disk, and are then renamed over the target.
 */
#include "base/arquivos.h"

#include <openssl/evp.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "base/abertura.h"
#include "base/leitura_antecipada.h"
#include "base/texto.h"

namespace nevra {

// Bytes that are already valid UTF-8 pass unchanged; any other byte string is taken as CP1252 and
// converted, so a name is always shown and compared as UTF-8.
std::string nomeExibido(std::string_view bytes) {
    return utf8Valido(bytes) ? std::string(bytes) : cp1252ParaUtf8(bytes);
}

std::string textoCaminho(const fs::path& p) {
    return nomeExibido(p.native());
}
fs::path caminhoDeTexto(std::string_view utf8) {
    return fs::path(std::string(utf8));
}

// Resolves one level of a path. The exact name wins when it exists; fs::exists follows links, so a
// broken link falls through to the scan. Otherwise the result is the first entry, in listing
// order, whose display name iguaisSemCaixa matches. A folder that cannot be listed, or a listing
// error midway, gives nullopt.
static std::optional<fs::path> resolverComponente(const fs::path& pasta, std::string_view nome) {
    std::error_code ec;
    fs::path exato = pasta / std::string(nome);
    if (fs::exists(exato, ec)) return exato;
    fs::directory_iterator it(pasta, ec);
    if (ec) return std::nullopt;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        const std::string n = nomeExibido(it->path().filename().native());
        if (iguaisSemCaixa(n, nome)) return it->path();
    }
    return std::nullopt;
}

std::optional<fs::path> resolverSemCaixa(const fs::path& pasta, std::string_view nome) {
    if (nome.empty()) return std::nullopt;
    fs::path atual = pasta;
    size_t inicio = 0;
    // Splits on both '/' and '\' and skips empty parts, so "DAT//X" and a trailing separator
    // resolve like "DAT/X". For "DAT/X" the parts are "DAT" (0 to 3), then "X" (4 to 5), and
    // inicio 6 ends the loop.
    while (inicio <= nome.size()) {
        size_t p = nome.find_first_of("/\\", inicio);
        if (p == std::string_view::npos) p = nome.size();
        const std::string_view parte = nome.substr(inicio, p - inicio);
        if (!parte.empty()) {
            auto r = resolverComponente(atual, parte);
            // Any level that does not resolve fails the whole name; the levels resolved so far are
            // dropped.
            if (!r) return std::nullopt;
            atual = *r;
        }
        inicio = p + 1;
    }
    return atual;
}

bool arquivoExiste(const fs::path& pasta, std::string_view nome) {
    auto r = resolverSemCaixa(pasta, nome);
    if (!r) return false;
    std::error_code ec;
    return fs::is_regular_file(*r, ec);
}

bool entradaExiste(const fs::path& pasta, std::string_view nome) {
    auto r = resolverSemCaixa(pasta, nome);
    if (!r) return false;
    std::error_code ec;
    // Counts any resolved entry that is not a folder, a FIFO, device or socket included, whereas
    // arquivoExiste wants a plain file.
    return !fs::is_directory(*r, ec);
}

std::vector<std::string> listarArquivos(const fs::path& pasta, std::string_view extensao) {
    std::vector<std::string> r;
    std::error_code ec;
    fs::directory_iterator it(pasta, ec);
    if (ec) return r;
    // The wanted suffix is upper-cased with its dot. "xml" gives ".XML", which is compared with
    // the upper-cased end of each name, so "dados.Xml" matches and a name shorter than the suffix
    // is skipped.
    const std::string ext = "." + maiusculasAscii(extensao);
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        std::error_code ec2;
        // An entry whose type cannot be read is not treated as a folder and stays in the list.
        if (it->is_directory(ec2)) continue;
        const std::string nome = nomeExibido(it->path().filename().native());
        if (nome == "." || nome == "..") continue;
        if (extensao != "*") {
            if (nome.size() < ext.size()) continue;
            if (maiusculasAscii(nome.substr(nome.size() - ext.size())) != ext) continue;
        }
        r.push_back(nome);
    }
    // Names that are equal without case are ordered by their bytes, so the order is total and the
    // same on every run.
    std::sort(r.begin(), r.end(), [](const std::string& a, const std::string& b) {
        const std::string ma = maiusculasAscii(a), mb = maiusculasAscii(b);
        return ma != mb ? ma < mb : a < b;
    });
    return r;
}

// A plain file opened for reading as a stream, never blocking on what is not a plain file.
static FILE* abrirFluxo(const fs::path& caminho, std::string* erro) {
    const int fd = abrirParaLeitura(caminho, erro);
    if (fd < 0) return nullptr;
    FILE* f = ::fdopen(fd, "rb");
    // When fdopen fails, the descriptor is still open and is closed here; once fdopen succeeds,
    // fclose closes both the stream and the descriptor.
    if (!f) {
        if (erro) *erro = motivoDoSistema(errno);
        ::close(fd);
    }
    return f;
}

std::optional<std::string> lerArquivo(const fs::path& caminho, std::string* erro) {
    FILE* f = abrirFluxo(caminho, erro);
    if (!f) return std::nullopt;
    std::string dados;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) dados.append(buf, n);
    // The error flag is read before fclose frees the stream; a read error discards everything read
    // so far.
    const bool falhou = std::ferror(f);
    std::fclose(f);
    if (falhou) {
        if (erro) *erro = "erro de leitura";
        return std::nullopt;
    }
    return dados;
}

bool gravarArquivoAtomico(const fs::path& caminho, std::string_view conteudo, std::string* erro) {
    fs::path temp = caminho;
    // The temporary name ends in the process id, so two processes writing the same target never
    // share it; keeping it beside the target keeps the rename on one file system.
    temp += ".tmp" + std::to_string(::getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        if (erro) *erro = std::strerror(errno);
        return false;
    }
    size_t feito = 0;
    while (feito < conteudo.size()) {
        const ssize_t n = ::write(fd, conteudo.data() + feito, conteudo.size() - feito);
        if (n < 0) {
            // A write interrupted by a signal is retried; a short write just advances feito.
            if (errno == EINTR) continue;
            if (erro) *erro = std::strerror(errno);
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        feito += static_cast<size_t>(n);
    }
    // fsync before rename makes the bytes reach the disk before the name points at them. On any
    // failure the temporary file is removed and the target keeps its former contents.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        if (erro) *erro = std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    }
    if (std::rename(temp.c_str(), caminho.c_str()) != 0) {
        if (erro) *erro = std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

CarimboArquivo carimboArquivo(const fs::path& caminho) {
    struct stat st {};
    if (::stat(caminho.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    // Seconds and nanoseconds are joined into one count: 12 s and 500 ns give 12000000500.
    return {true, static_cast<uintmax_t>(st.st_size),
            static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

int64_t tamanhoArquivo(const fs::path& caminho) {
    std::error_code ec;
    // Also -1 for a folder or other non-plain entry, and when the size cannot be read.
    if (!fs::is_regular_file(caminho, ec)) return -1;
    const auto n = fs::file_size(caminho, ec);
    return ec ? -1 : static_cast<int64_t>(n);
}

// Two digits per byte, high nibble first: the byte 0x3F gives "3F".
static std::string hexMaiusculo(const unsigned char* d, unsigned n) {
    static const char* h = "0123456789ABCDEF";
    std::string r;
    for (unsigned i = 0; i < n; ++i) {
        r += h[d[i] >> 4];
        r += h[d[i] & 15];
    }
    return r;
}

std::optional<std::string> md5Arquivo(const fs::path& caminho, std::string* erro) {
    FILE* f = abrirFluxo(caminho, erro);
    if (!f) return std::nullopt;
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    EVP_DigestInit_ex(ctx, EVP_md5(), nullptr);
    bool falhou = false, lido = false;
    // A large file is read ahead on another thread while the digest takes each block.
    struct stat st {};
    // Only a file of at least kLeituraAntecipadaMinima bytes is read ahead; a smaller file, or one
    // fstat cannot examine, goes straight to the fread loop below.
    if (::fstat(::fileno(f), &st) == 0 && static_cast<uint64_t>(st.st_size) >= kLeituraAntecipadaMinima) {
        try {
            LeituraAntecipada leitura(::fileno(f), size_t{4} << 20, 0);
            for (;;) {
                // Each block taken is handed back with devolver before the next is requested. The
                // loop stops at the end of the file or at the first read error, after digesting
                // whatever that block held.
                const LeituraAntecipada::Pedaco b = leitura.tomar();
                if (b.tamanho) EVP_DigestUpdate(ctx, b.dados, b.tamanho);
                leitura.devolver();
                if (b.erro != 0) falhou = true;
                if (b.fim || b.erro != 0) break;
            }
            lido = true;
        } catch (const std::system_error&) {
            // no thread to spare: read directly below
        }
    }
    if (!lido) {
        // 1 MiB buffer; ferror after the loop tells a read error apart from the end of the file.
        std::string buf(1 << 20, '\0');
        size_t n;
        while ((n = std::fread(buf.data(), 1, buf.size(), f)) > 0) EVP_DigestUpdate(ctx, buf.data(), n);
        falhou = std::ferror(f);
    }
    std::fclose(f);
    unsigned char d[EVP_MAX_MD_SIZE];
    unsigned len = 0;
    // The digest is finished even after a failure so that the context is always freed; its value
    // is then discarded.
    EVP_DigestFinal_ex(ctx, d, &len);
    EVP_MD_CTX_free(ctx);
    if (falhou) {
        if (erro) *erro = "erro de leitura";
        return std::nullopt;
    }
    return hexMaiusculo(d, len);
}

std::string md5Texto(std::string_view dados) {
    unsigned char d[EVP_MAX_MD_SIZE];
    unsigned len = 0;
    EVP_Digest(dados.data(), dados.size(), d, &len, EVP_md5(), nullptr);
    return hexMaiusculo(d, len);
}

fs::path caminhoParcial(const fs::path& destino) {
    fs::path temp = destino;
    // Same scheme as the temporary name in gravarArquivoAtomico, with ".parcial" before the
    // process id.
    temp += ".parcial" + std::to_string(::getpid());
    return temp;
}

std::string sincronizarArquivo(const fs::path& caminho) {
    // A read-only descriptor is enough for fsync to flush the file's data. An open failure is
    // reported just like an fsync failure.
    const int fd = ::open(caminho.c_str(), O_RDONLY);
    if (fd < 0) return std::strerror(errno);
    const bool ok = ::fsync(fd) == 0;
    const std::string erro = ok ? std::string() : std::strerror(errno);
    ::close(fd);
    return erro;
}

}  // namespace nevra
