#pragma once
// Text utilities of the validator library.
#include <string>
#include <string_view>

namespace nevra {

// Every occurrence of `busca` replaced, left to right, without re-scanning the replacements;
// case-sensitive; an empty `busca` leaves the text unchanged.
std::string mtdSubstituirTexto(std::string_view texto, std::string_view busca, std::string_view troca);
// The Portuguese accented letters folded to plain ones (ã -> a, Ç -> C, º -> o, ...); ï, Ï, ¿ and ½
// become "-"; any other character is kept.
std::string mtdRemoverAcentos(std::string_view texto);
// The same into `destino` (its room reused).
void mtdRemoverAcentos(std::string_view texto, std::string& destino);
// The same with the ASCII letters upper-cased in the same pass; true when `destino` is plain ASCII
// (otherwise letters beyond ASCII are left as they are).
bool mtdRemoverAcentosMaiusculas(std::string_view texto, std::string& destino);

}  // namespace nevra
