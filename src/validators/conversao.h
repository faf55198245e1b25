#pragma once
// Small readings shared by the validators: digit tests, the "occurs in" test and the conversions of
// text to numbers, which always read "." as the decimal point (the format of the data files).
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/formato.h"

namespace nevra::validadores {

inline bool ehDigito(char c) {
    return c >= '0' && c <= '9';
}

// Every byte is a digit 0..9 (a character outside ASCII is never a digit); true for the empty text.
inline bool soDigitos(std::string_view t) {
    for (char c : t)
        if (!ehDigito(c)) return false;
    return true;
}

// A text of digits only, not empty, as its whole number (read in the same pass as the digits are
// checked); none for any other text or one beyond the 64-bit range.
std::optional<int64_t> digitosComoNumero(std::string_view t);

// "Occurs in": plain substring test; the empty text never occurs.
bool ocorreEm(std::string_view trecho, std::string_view texto);

// Blank: empty after trimming spaces and control characters at both ends.
bool emBranco(std::string_view t);

// Whole number: optional surrounding blanks, optional sign, digits.
std::optional<int64_t> lerInteiroTexto(std::string_view t);
// Decimal number with "." as the decimal point, whatever the process-wide separator says.
std::optional<double> lerDecimalPonto(std::string_view t);
// Money amount (four decimals) with "." as the decimal point.
std::optional<Moeda> lerMoedaPonto(std::string_view t);

// The same, raising ErroConversao when the text does not convert.
int64_t converterInteiro(std::string_view t);
double converterDecimal(std::string_view t);
Moeda converterMoeda(std::string_view t);

}  // namespace nevra::validadores
