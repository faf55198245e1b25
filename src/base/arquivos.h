#pragma once
// File-system helpers. Names that come from listings, records, manifests or rules are resolved
// without regard to letter case, as users' folders come from a case-insensitive system.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nevra {

namespace fs = std::filesystem;

// The path of `nome` inside `pasta`, matching the name without regard to case (an exact match wins).
// nullopt when no entry of that name exists. `nome` may hold sub-folders ("DAT/NEVRA_PRE1.XML").
std::optional<fs::path> resolverSemCaixa(const fs::path& pasta, std::string_view nome);
// True when a plain file (or a link to one) of that name exists in the folder, any case.
bool arquivoExiste(const fs::path& pasta, std::string_view nome);

// Names (not paths) of the plain files of a folder whose extension is `extensao` (without dot,
// compared without case; "*" for every file), in name order without regard to case (as the users'
// file system lists a folder), so that every run walks a folder in the same order. Folders are left out.
std::vector<std::string> listarArquivos(const fs::path& pasta, std::string_view extensao);

// Whole file as bytes; nullopt with an error text when it cannot be read.
std::optional<std::string> lerArquivo(const fs::path& caminho, std::string* erro = nullptr);
// Writes through a temporary file in the same folder and renames it over the target, so a crash
// never leaves a partial file. Returns false with an error text on failure.
bool gravarArquivoAtomico(const fs::path& caminho, std::string_view conteudo, std::string* erro = nullptr);

// What a file looked like at one moment: its size and modification time (nanoseconds). Two equal
// stamps of the same path mean the file was not written in between, as far as the system tells.
struct CarimboArquivo {
    bool existe = false;
    uintmax_t tamanho = 0;
    int64_t modificacaoNs = 0;
    bool operator==(const CarimboArquivo&) const = default;
};
// The stamp of a plain file (following links); `existe` false when there is no such plain file.
CarimboArquivo carimboArquivo(const fs::path& caminho);

// Size in bytes, -1 when there is no such file.
int64_t tamanhoArquivo(const fs::path& caminho);

// MD5 of the file's bytes, streamed, as 32 upper-case hexadecimal digits; nullopt when unreadable.
std::optional<std::string> md5Arquivo(const fs::path& caminho, std::string* erro = nullptr);
std::string md5Texto(std::string_view dados);

// Path as UTF-8 text.
std::string textoCaminho(const fs::path& p);
fs::path caminhoDeTexto(std::string_view utf8);

// The temporary name a file is built under before it is renamed into place: beside it, so the rename
// stays on one file system, and marked with the process so two writers never share it.
fs::path caminhoParcial(const fs::path& destino);
// Flushes a written file to the disk: "" when done, else the system's reason.
std::string sincronizarArquivo(const fs::path& caminho);

}  // namespace nevra
