#pragma once
// Text helpers on UTF-8 strings: trimming, character counts, locale-aware upper-casing for
// Portuguese, code-page conversions (Latin-1 / Windows-1252 / code page 850) and case-free compares.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nevra {

// Trim removes leading and trailing blanks and control characters (codes up to 32).
std::string_view aparar(std::string_view s);
std::string apararTexto(std::string_view s);
std::string_view apararEsquerda(std::string_view s);
std::string_view apararDireita(std::string_view s);

// Number of characters (code points) of a UTF-8 text; invalid bytes count one each.
size_t comprimentoCaracteres(std::string_view s);
// The first n characters of a UTF-8 text.
std::string_view primeirosCaracteres(std::string_view s, size_t n);
// Characters from 1-based position p, at most n (like Copy(s, p, n)); n = npos for "to the end".
std::string copiarCaracteres(std::string_view s, size_t p, size_t n = std::string::npos);
// Code points of a UTF-8 text.
std::vector<char32_t> decodificarUtf8(std::string_view s);
// The code point that starts at byte `pos` of a UTF-8 text, moving `pos` past it (an invalid byte is
// one character: its own value). `pos` must be inside the text.
char32_t proximoCodigoUtf8(std::string_view s, size_t& pos);
void anexarUtf8(std::string& destino, char32_t cp);

bool utf8Valido(std::string_view s);

// Locale-aware upper/lower case (ASCII and the Latin-1 letters: ã -> Ã, ç -> Ç, ...).
std::string maiusculas(std::string_view s);
std::string minusculas(std::string_view s);
// ASCII-only upper case (for names that are plain ASCII, faster).
std::string maiusculasAscii(std::string_view s);

bool iguaisSemCaixa(std::string_view a, std::string_view b);
// Equal when only the case of the ASCII letters differs (names, keywords, encoding names).
inline bool iguaisAsciiSemCaixa(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
        if (x != y) return false;
    }
    return true;
}
// The eight bytes from `p` as one number (in memory order), for tests made eight bytes at a time.
inline uint64_t oitoBytes(const char* p) {
    uint64_t v;
    __builtin_memcpy(&v, p, sizeof v);
    return v;
}
// Plain substring test (occurs in).
inline bool contem(std::string_view texto, std::string_view trecho) {
    return texto.find(trecho) != std::string_view::npos;
}

// Code-page conversions. Characters outside the target code page become "?".
std::string latin1ParaUtf8(std::string_view s);
std::string cp1252ParaUtf8(std::string_view s);
std::string utf8ParaCp1252(std::string_view s);
std::string utf8ParaCp850(std::string_view s);
// Text files users bring: UTF-8 when valid (a BOM is dropped), else Windows-1252.
std::string textoArquivoParaUtf8(std::string_view bytes);

// Splits at a one-character separator, keeping empty pieces (an empty text gives one empty piece).
std::vector<std::string> dividir(std::string_view texto, char separador);
// Lines of a text file (CR LF, LF or CR endings); a final line without ending is kept.
std::vector<std::string> linhas(std::string_view texto);

// A list file of names: one name a line, each followed by CR LF, in Windows-1252.
std::string textoListaNomes(const std::vector<std::string>& nomes);
// The names of a list file: its non-blank lines, trimmed (UTF-8 when valid, else Windows-1252).
std::vector<std::string> nomesDaLista(std::string_view bytes);

std::string substituirTudo(std::string_view texto, std::string_view busca, std::string_view troca);

}  // namespace nevra
