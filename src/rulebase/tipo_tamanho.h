#pragma once
// Helpers on a declared type text TIPO_TAMANHO ("C(60)", "N(15,2)") and small text helpers shared
// by the engine and the rule functions.
#include <string>
#include <string_view>
#include <vector>

namespace nevra {

// Text between the first "(" and the first ")", trimmed; "" without parentheses.
std::string mtdArgumentoTamanho(std::string_view t);
// The size number: digits after "(" up to "," or ")", trimmed, as integer. Throws ErroConversao
// when t has no "(" or the size is not an integer.
int mtdTamanhoTipo(std::string_view t);
// The number after "," up to ")", as integer; 0 without ",".
int mtdDecimaisTipo(std::string_view t);
// Left-pads with the character up to the length (characters); longer texts unchanged.
std::string mtdCompletarEsquerda(std::string_view texto, char caractere, size_t tamanho);
// Pieces between occurrences of a one-character separator, the last possibly empty.
void mtdDividirTexto(std::string_view texto, char separador, std::vector<std::string>& lista);

}  // namespace nevra
