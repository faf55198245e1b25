#pragma once
// The field cipher of the rule files and of the package control file.
//
// The text is taken as a sequence of 16-bit character codes (UTF-8 decoded; a character beyond
// U+FFFF becomes its two UTF-16 surrogate codes, as a 16-bit text would hold it). Each code is
// chained with the previous enciphered byte and a fixed 94-character key and written as two
// hexadecimal digits after a random two-digit seed. Codes 1 to 254 always come back unchanged;
// the scheme keeps only eight bits per character, so higher codes do not survive a round trip.
// Deciphered codes come out as the characters U+0000..U+00FF, written in UTF-8.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace nevra {

// Called after each enciphered character, so a window can process its pending messages while a
// long text is enciphered.
using AoCaractereCifrado = std::function<void()>;

// Direction "C" enciphers with a fresh random seed, "D" deciphers; any other direction gives an
// empty text. A value that does not decipher (a pair that is not hexadecimal) is returned as it is.
std::string mtdCriptografar(std::string_view direcao, std::string_view texto,
                            const AoCaractereCifrado& aoCaractere = {});

// Enciphering with a chosen seed (tests, reproducible rule files).
std::string cifrarComSemente(std::string_view texto, uint8_t semente,
                             const AoCaractereCifrado& aoCaractere = {});
std::string decifrar(std::string_view texto);
// The plain lines of an enciphered text file such as the package control file: its bytes read as
// Windows-1252, one enciphered line per line, each deciphered on its own.
std::vector<std::string> decifrarLinhas(std::string_view bytes);

// The fixed key: 94 characters, upper-case letters, digits and one blank.
std::string_view chaveCifra();

}  // namespace nevra
