#pragma once
// Reading of the program's small INI files ([Secao] then Chave=Valor lines), as the version files of
// the program folder are written. Section and key names are compared without regard to case.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace nevra {

// The value of `chave` in `secao` of the text, blanks around it removed; nullopt when absent.
std::optional<std::string> valorIni(std::string_view texto, std::string_view secao, std::string_view chave);
// The same, read from a file (UTF-8 when valid, else Windows-1252); nullopt when unreadable or absent.
std::optional<std::string> lerValorIni(const std::filesystem::path& arquivo, std::string_view secao,
                                       std::string_view chave);

}  // namespace nevra
