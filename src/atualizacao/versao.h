#pragma once
// Versions of the program and of the rules: their comparable form, and the small version INI files of
// the program folder, read and written.
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nevra {

// The comparable text of a version: each group of digits (closed by "." or by the end) left-padded
// with "0" to 4 characters; other characters are ignored; a group of more than 4 digits is appended
// as it stands. "2.11.9.0" gives "0002001100090000". Two versions compare as these texts.
std::string mtdNormalizarVersao(std::string_view versao);
// True when `oferecida` is newer than `instalada` (normalised texts, ordinal comparison).
bool versaoMaisNova(std::string_view instalada, std::string_view oferecida);

// The key's value in a section of folder/file; "" when the file, the section or the key is missing.
std::string mtdLerIni(const std::filesystem::path& pasta, std::string_view arquivo, std::string_view secao,
                      std::string_view chave);
// Sets keys of one section of folder/file, keeping every other line, and writes the file through a
// temporary file renamed over it (the section and keys are added when missing; a new file is made).
// False with an error text on failure; the former file then stays as it was.
bool gravarValoresIni(const std::filesystem::path& arquivo, std::string_view secao,
                      const std::vector<std::pair<std::string, std::string>>& valores,
                      std::string* erro = nullptr);
bool mtdGravarIni(const std::filesystem::path& pasta, std::string_view arquivo, std::string_view secao,
                  std::string_view chave, std::string_view valor);

}  // namespace nevra
