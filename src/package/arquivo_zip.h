#pragma once
// Writing of a ZIP archive (standard format, through libzip): entries deflated at the fastest level,
// names in the OEM code page 850 without the UTF-8 flag, ZIP64 records only when sizes need them.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace nevra {

// One entry: its name in the archive (UTF-8 here, stored in code page 850) and where its bytes come
// from, a file (read while the archive is written, never whole in memory) or a text in memory.
struct EntradaZip {
    std::string nome;
    std::filesystem::path arquivo;
    std::string conteudo;    // used when `arquivo` is empty
    bool armazenar = false;  // stored as it is, without compression
};

// Fraction of the archive written so far (0 to 1).
using AndamentoZip = std::function<void(double)>;
// Last look before the archive takes its place: a text stops it as a failure.
using ConferenciaZip = std::function<std::string()>;

// Writes `entradas`, in order, into a new archive at `destino`. The archive is built in a temporary
// file of the destination folder and only renamed over `destino` once it is complete and `conferir`
// (when given) has no objection, so a failure never leaves a partial archive and an existing file
// there is only ever replaced by a complete one. Returns "" on success, else the failure's text.
std::string gravarArquivoZip(const std::filesystem::path& destino, const std::vector<EntradaZip>& entradas,
                             const AndamentoZip& andamento = {}, const ConferenciaZip& conferir = {});

}  // namespace nevra
