#pragma once
// The hash manifest HASH_ARQUIVOS_XMLS.TXT that travels with the data files: every file it lists
// must exist in the folder and match its MD5 digest.
#include <filesystem>
#include <string>

#include "sessao/sessao.h"

namespace nevra {

inline constexpr const char* kArquivoHash = "HASH_ARQUIVOS_XMLS.TXT";

// True when every line of the manifest matched. Records one finding per line that did not.
// Throws std::runtime_error when the manifest or a listed file cannot be read (the caller's failure).
bool mtdValidarHASHArquivos(Sessao& s, const std::filesystem::path& pasta);
// MD5 of the file's complete contents, 32 upper-case hexadecimal digits. Throws when unreadable.
std::string mtdCalcularHashArquivo(const std::filesystem::path& arquivo);
// The same digest, taken from the session's digests of this run when the file's size and modification
// time are those it had when it was read; else computed and kept. Throws when unreadable.
std::string resumoDoArquivo(Sessao& s, const std::filesystem::path& arquivo);

}  // namespace nevra
