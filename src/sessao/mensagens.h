#pragma once
// The message catalogue: 123 texts indexed 0 to 122 (0 is empty), and its formatting.
#include <string>
#include <string_view>
#include <vector>

namespace nevra {

inline constexpr int kQuantidadeMensagens = 123;

// Text N of the catalogue, exactly as written ("" outside 0..122).
const std::string& mensagemCatalogo(int n);
// Replaces each "%s" of the text, left to right, with the given texts; nothing else changes. Missing
// arguments leave the remaining "%s" as they are; extra arguments are ignored.
std::string formatarTexto(std::string_view texto, const std::vector<std::string>& argumentos);
// Message N formatted.
std::string mensagem(int n, const std::vector<std::string>& argumentos = {});

}  // namespace nevra
