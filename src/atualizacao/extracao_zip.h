#pragma once
// Reading update archives (libzip) without trusting them: every entry is tested (read whole, its CRC
// checked) before anything is written; names that are absolute or climb out with "..", links and
// special files are refused; the total size and the compression ratio are limited (archive bombs), on
// the sizes the archive declares and on the bytes actually inflated.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace nevra {

struct LimitesExtracao {
    uint64_t totalMaximo = uint64_t{1} << 30;     // bytes inflated from the whole archive
    uint64_t razaoMaxima = 200;                   // inflated / stored, for entries of at least...
    uint64_t razaoAPartirDe = uint64_t{1} << 20;  // ...this many inflated bytes
    uint64_t entradasMaximas = 10000;
};

// The entries of a sound archive: names (UTF-8, "/" separated) of the files, folders end with "/".
struct ConteudoZip {
    std::vector<std::string> arquivos;
    std::string erro;  // "" when the archive passed every test
};

// Opens and tests the archive: a valid ZIP, safe names, no links, within the limits, every entry
// readable with a correct CRC. Nothing is written.
ConteudoZip testarArquivoZip(const std::filesystem::path& arquivo, const LimitesExtracao& limites = {});

// Tests the archive and only then extracts every entry into `destino` (created when missing),
// replacing existing files; each file is written beside its name and renamed into place.
// "" on success, else the failure's text.
std::string extrairArquivoZip(const std::filesystem::path& arquivo, const std::filesystem::path& destino,
                              const LimitesExtracao& limites = {});

}  // namespace nevra
