// Testing and extracting update archives with libzip.
#include "atualizacao/extracao_zip.h"

#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cstdio>
#include <memory>

#include "base/arquivos.h"
#include "base/texto.h"

namespace nevra {

namespace {

// zip_discard closes without writing anything back, which suits an archive opened read-only.
struct FechaZip {
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct FechaEntrada {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};
using Zip = std::unique_ptr<zip_t, FechaZip>;
using Entrada = std::unique_ptr<zip_file_t, FechaEntrada>;

Zip abrir(const fs::path& arquivo, std::string& erro) {
    int codigo = 0;
    // ZIP_CHECKCONS makes libzip run extra consistency checks while opening. The error code of a
    // failed open is turned into text through a temporary zip_error_t.
    zip_t* z = zip_open(textoCaminho(arquivo).c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &codigo);
    if (!z) {
        zip_error_t e;
        zip_error_init_with_code(&e, codigo);
        erro = "arquivo compactado inválido \"" + textoCaminho(arquivo.filename()) + "\" (" +
               zip_error_strerror(&e) + ")";
        zip_error_fini(&e);
    }
    // On failure this returns a null Zip with `erro` filled, so callers test the pointer.
    return Zip(z);
}

// A name that stays inside the destination: relative, without "..", drive letters or empty parts.
bool nomeSeguro(std::string_view nome) {
    // Refuses absolute names in both separator styles; the next line refuses "C:"-style prefixes.
    if (nome.empty() || nome.front() == '/' || nome.front() == '\\') return false;
    if (nome.size() >= 2 && nome[1] == ':') return false;
    if (nome.find('\0') != std::string_view::npos) return false;
    size_t inicio = 0;
    // Splits on both '/' and '\\'. The <= also visits the empty part after a trailing separator;
    // an empty part is allowed only there, which keeps "a/" while refusing "a//b", "./a" and
    // "a/../b".
    while (inicio <= nome.size()) {
        size_t fim = nome.find_first_of("/\\", inicio);
        if (fim == std::string_view::npos) fim = nome.size();
        const std::string_view parte = nome.substr(inicio, fim - inicio);
        if (parte == ".." || parte == ".") return false;
        if (parte.empty() && fim != nome.size()) return false;  // "a//b"
        inicio = fim + 1;
    }
    return true;
}

// Files keep the execute permission the archive gives them; nothing else of the stored mode.
unsigned modoArquivo(zip_t* z, zip_uint64_t i) {
    zip_uint8_t sistema = 0;
    zip_uint32_t atributos = 0;
    // Entries without Unix attributes, or whose attributes cannot be read, get 0644.
    if (zip_file_get_external_attributes(z, i, 0, &sistema, &atributos) != 0 || sistema != ZIP_OPSYS_UNIX)
        return 0644;
    // The Unix mode sits in the upper 16 bits of the external attributes. Any execute bit, as in a
    // stored 0744, gives 0755; otherwise 0644.
    return ((atributos >> 16) & 0111) ? 0755 : 0644;
}

bool ehPasta(std::string_view nome) {
    return !nome.empty() && (nome.back() == '/' || nome.back() == '\\');
}

// Links, devices and pipes stored with Unix attributes.
bool tipoRecusado(zip_t* z, zip_uint64_t i) {
    zip_uint8_t sistema = 0;
    zip_uint32_t atributos = 0;
    // A read failure or a non-Unix entry is not refused here. A type of 0 means no type was
    // stored.
    if (zip_file_get_external_attributes(z, i, 0, &sistema, &atributos) != 0) return false;
    if (sistema != ZIP_OPSYS_UNIX) return false;
    const unsigned tipo = (atributos >> 16) & S_IFMT;
    return tipo != 0 && tipo != S_IFREG && tipo != S_IFDIR;
}

std::string limiteTotal(const LimitesExtracao& l) {
    return "o conteúdo do arquivo compactado excede o limite de " + std::to_string(l.totalMaximo) + " bytes";
}

// Reads entry i whole, handing each block to `escrever` (which may be empty); checks the inflated
// size against the declared one and the running total, and the CRC libzip verifies at the end.
std::string lerEntrada(zip_t* z, zip_uint64_t i, const std::string& nome, uint64_t declarado, uint64_t& total,
                       const LimitesExtracao& limites, std::FILE* saida) {
    Entrada f(zip_fopen_index(z, i, 0));
    if (!f) return "entrada corrompida \"" + nome + "\" (" + zip_strerror(z) + ")";
    // A 64 KiB buffer on the stack for each call.
    char bloco[64 * 1024];
    uint64_t lidos = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(f.get(), bloco, sizeof bloco);
        if (n < 0) return "entrada corrompida \"" + nome + "\" (" + zip_file_strerror(f.get()) + ")";
        if (n == 0) break;
        lidos += static_cast<uint64_t>(n);
        // `total` is shared by every entry of one pass, so the limit applies to the sum of bytes
        // actually inflated, not to the declared sizes.
        total += static_cast<uint64_t>(n);
        // Checked after every block, so an entry that inflates past its declared size stops within
        // one block of the excess.
        if (lidos > declarado) return "entrada corrompida \"" + nome + "\" (maior que o tamanho declarado)";
        if (total > limites.totalMaximo) return limiteTotal(limites);
        // `saida` is null when only testing; the bytes are then read and discarded.
        if (saida && std::fwrite(bloco, 1, static_cast<size_t>(n), saida) != static_cast<size_t>(n))
            return "não foi possível gravar \"" + nome + "\"";
    }
    // Entries shorter than declared are refused as well.
    if (lidos != declarado) return "entrada corrompida \"" + nome + "\" (menor que o tamanho declarado)";
    return {};
}

// Parallel vectors with one slot per accepted entry, in archive order; meant to be read only when
// `erro` is empty.
struct Verificacao {
    std::string erro;
    std::vector<zip_uint64_t> indices;
    std::vector<std::string> nomes;
    std::vector<uint64_t> tamanhos;
    std::vector<unsigned> modos;
};

// Names, types and declared sizes of every entry, before any byte is inflated.
Verificacao verificarEntradas(zip_t* z, const LimitesExtracao& limites) {
    Verificacao v;
    const zip_int64_t n = zip_get_num_entries(z, 0);
    // A negative count means libzip could not report the entries.
    if (n < 0 || static_cast<uint64_t>(n) > limites.entradasMaximas) {
        v.erro = "o arquivo compactado tem entradas demais";
        return v;
    }
    uint64_t declarado = 0;
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(n); ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(z, i, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) || !(st.valid & ZIP_STAT_SIZE)) {
            v.erro = "entrada corrompida no arquivo compactado (" + std::string(zip_strerror(z)) + ")";
            return v;
        }
        const std::string nome = st.name;
        if (!nomeSeguro(nome)) {
            v.erro = "entrada recusada \"" + nome + "\": o nome sai da pasta de destino";
            return v;
        }
        if (tipoRecusado(z, i)) {
            v.erro = "entrada recusada \"" + nome + "\": links e arquivos especiais não são aceitos";
            return v;
        }
        // Declared sizes are summed before anything is inflated, so an oversized archive fails
        // cheaply; lerEntrada checks the real bytes again in case the headers lie.
        declarado += st.size;
        if (declarado > limites.totalMaximo) {
            v.erro = limiteTotal(limites);
            return v;
        }
        // A missing compressed size counts as 0, so any entry of at least razaoAPartirDe bytes is
        // then refused. Example: a 2 MiB entry stored in 8 KiB gives 8192 × 200 = 1638400, which
        // is below 2097152, so it is refused.
        const uint64_t guardado = (st.valid & ZIP_STAT_COMP_SIZE) ? st.comp_size : 0;
        if (st.size >= limites.razaoAPartirDe && st.size > guardado * limites.razaoMaxima) {
            v.erro = "entrada recusada \"" + nome + "\": taxa de compressão acima de " +
                     std::to_string(limites.razaoMaxima) + " para 1";
            return v;
        }
        v.indices.push_back(i);
        // Backslashes become '/' so that ehPasta and path building see one separator; nomeSeguro
        // already judged the original name.
        v.nomes.push_back(substituirTudo(nome, "\\", "/"));
        v.tamanhos.push_back(st.size);
        v.modos.push_back(modoArquivo(z, i));
    }
    return v;
}

}  // namespace

ConteudoZip testarArquivoZip(const fs::path& arquivo, const LimitesExtracao& limites) {
    ConteudoZip c;
    Zip z = abrir(arquivo, c.erro);
    if (!z) return c;
    Verificacao v = verificarEntradas(z.get(), limites);
    if (!v.erro.empty()) {
        c.erro = v.erro;
        return c;
    }
    uint64_t total = 0;
    for (size_t k = 0; k < v.indices.size(); ++k) {
        // Folder entries are neither read nor listed in `arquivos`.
        if (ehPasta(v.nomes[k])) continue;
        c.erro = lerEntrada(z.get(), v.indices[k], v.nomes[k], v.tamanhos[k], total, limites, nullptr);
        if (!c.erro.empty()) return c;
        c.arquivos.push_back(v.nomes[k]);
    }
    return c;
}

std::string extrairArquivoZip(const fs::path& arquivo, const fs::path& destino,
                              const LimitesExtracao& limites) {
    // The whole archive is inflated once as a test, so a failure the test finds writes nothing.
    // The archive is then reopened and checked again for the writing pass.
    const ConteudoZip teste = testarArquivoZip(arquivo, limites);
    if (!teste.erro.empty()) return teste.erro;
    std::string erro;
    Zip z = abrir(arquivo, erro);
    if (!z) return erro;
    const Verificacao v = verificarEntradas(z.get(), limites);
    if (!v.erro.empty()) return v.erro;
    std::error_code ec;
    // The error is ignored here; a missing folder shows up later when mkstemp or a
    // create_directories call for an entry fails.
    fs::create_directories(destino, ec);
    uint64_t total = 0;
    for (size_t k = 0; k < v.indices.size(); ++k) {
        const fs::path alvo = destino / caminhoDeTexto(v.nomes[k]);
        if (ehPasta(v.nomes[k])) {
            fs::create_directories(alvo, ec);
            if (ec) return "não foi possível criar a pasta \"" + v.nomes[k] + "\": " + ec.message();
            continue;
        }
        fs::create_directories(alvo.parent_path(), ec);
        // The temporary sits beside the target, so rename replaces an existing file in one step
        // and a half-written file never carries the entry's name.
        std::string modelo =
            textoCaminho(alvo.parent_path() / ("." + textoCaminho(alvo.filename()) + ".extraindo-XXXXXX"));
        const int fd = ::mkstemp(modelo.data());
        if (fd < 0) return "não foi possível gravar \"" + v.nomes[k] + "\"";
        std::FILE* saida = ::fdopen(fd, "wb");
        if (!saida) {
            ::close(fd);
            fs::remove(caminhoDeTexto(modelo), ec);
            return "não foi possível gravar \"" + v.nomes[k] + "\"";
        }
        // `total` starts again at 0 for this pass, the same limit as in the test.
        erro = lerEntrada(z.get(), v.indices[k], v.nomes[k], v.tamanhos[k], total, limites, saida);
        // fclose runs in every case. The first error found wins: a read error from lerEntrada,
        // then a close failure, then a flush or sync failure.
        const bool fechado = std::fflush(saida) == 0 && ::fsync(::fileno(saida)) == 0;
        if (std::fclose(saida) != 0 && erro.empty()) erro = "não foi possível gravar \"" + v.nomes[k] + "\"";
        if (erro.empty() && !fechado) erro = "não foi possível gravar \"" + v.nomes[k] + "\"";
        if (erro.empty()) {
            ::chmod(modelo.c_str(), v.modos[k]);
            fs::rename(caminhoDeTexto(modelo), alvo, ec);
            if (ec) erro = "não foi possível gravar \"" + v.nomes[k] + "\": " + ec.message();
        }
        if (!erro.empty()) {
            // Extraction stops at the first failing file; files already renamed into place stay
            // where they are.
            fs::remove(caminhoDeTexto(modelo), ec);
            return erro;
        }
    }
    return {};
}

}  // namespace nevra
