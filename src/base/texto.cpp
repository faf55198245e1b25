/*
 * Text helpers for UTF-8 strings: trimming, validation, counting and slicing by character,
 * decoding and encoding code points, case mapping over ASCII and Latin-1 letters, conversion to
 * and from Latin-1, Windows-1252 and code page 850, and splitting into fields and lines.
 * `tamanhoSequencia` decides what a character is for most of them, and a malformed byte counts as
 * one character of its own everywhere, so no input makes them fail. `textoListaNomes` and
 * `nomesDaLista` write and read the same one-name-per-line text.
 */
#include "base/texto.h"

namespace nevra {

// Bytes at or below the space are trimmed; bytes from 0x80 up never are, so multibyte characters
// at the edges stay.
std::string_view apararEsquerda(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && static_cast<unsigned char>(s[i]) <= ' ') ++i;
    return s.substr(i);
}

std::string_view apararDireita(std::string_view s) {
    size_t n = s.size();
    while (n > 0 && static_cast<unsigned char>(s[n - 1]) <= ' ') --n;
    return s.substr(0, n);
}

// Returns a view into `s`, valid only as long as `s`; `apararTexto` gives an owned copy.
std::string_view aparar(std::string_view s) {
    return apararDireita(apararEsquerda(s));
}
std::string apararTexto(std::string_view s) {
    return std::string(aparar(s));
}

namespace {
// Length of the UTF-8 sequence that starts at s[i] when it is well formed, else 0.
size_t tamanhoSequencia(std::string_view s, size_t i) {
    // Requires i < s.size(); callers only pass positions inside the text.
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) return 1;
    size_t n;
    char32_t minimo;
    if ((c & 0xE0) == 0xC0) {
        n = 2;
        minimo = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        n = 3;
        minimo = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        n = 4;
        minimo = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is malformed.
    if (i + n > s.size()) return 0;
    // Keeps the payload bits of the lead byte: the mask is 0x1F for two bytes, 0x0F for three and
    // 0x07 for four.
    char32_t cp = c & (0x3F >> (n - 1));
    for (size_t k = 1; k < n; ++k) {
        const unsigned char d = static_cast<unsigned char>(s[i + k]);
        if ((d & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (d & 0x3F);
    }
    // Rejects overlong forms (C0 80 decodes to 0, below 0x80), values above U+10FFFF and
    // surrogates (ED A0 80 decodes to 0xD800).
    if (cp < minimo || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}
}  // namespace

bool utf8Valido(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        // fast path over ASCII, eight bytes at a time
        while (i + 8 <= s.size()) {
            if (oitoBytes(s.data() + i) & 0x8080808080808080ULL) break;
            i += 8;
        }
        if (i >= s.size()) break;
        const size_t n = tamanhoSequencia(s, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

// A malformed byte counts as one character, so "a\xFFb" has length 3.
size_t comprimentoCaracteres(std::string_view s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size();) {
        const size_t k = tamanhoSequencia(s, i);
        i += k ? k : 1;
        ++n;
    }
    return n;
}

// Returns the byte prefix holding the first n characters, or the whole text when it has fewer.
std::string_view primeirosCaracteres(std::string_view s, size_t n) {
    size_t i = 0;
    while (i < s.size() && n > 0) {
        const size_t k = tamanhoSequencia(s, i);
        i += k ? k : 1;
        --n;
    }
    return s.substr(0, i);
}

// `p` is a 1-based character position, and values below 1 count as 1; copiarCaracteres("ação", 2,
// 2) gives "çã", and a start past the end gives an empty string.
std::string copiarCaracteres(std::string_view s, size_t p, size_t n) {
    if (p < 1) p = 1;
    size_t i = 0, c = 1;
    while (i < s.size() && c < p) {
        const size_t k = tamanhoSequencia(s, i);
        i += k ? k : 1;
        ++c;
    }
    if (i >= s.size()) return {};
    return std::string(primeirosCaracteres(s.substr(i), n));
}

// Requires i < s.size(); a malformed byte is returned as its own value, as if it were Latin-1, and
// `i` moves by one.
char32_t proximoCodigoUtf8(std::string_view s, size_t& i) {
    const size_t k = tamanhoSequencia(s, i);
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (k == 0) {
        ++i;
        return c;
    }
    char32_t cp = k == 1 ? c : (c & (0x3F >> (k - 1)));
    for (size_t j = 1; j < k; ++j) cp = (cp << 6) | (static_cast<unsigned char>(s[i + j]) & 0x3F);
    i += k;
    return cp;
}

std::vector<char32_t> decodificarUtf8(std::string_view s) {
    std::vector<char32_t> r;
    r.reserve(s.size());
    for (size_t i = 0; i < s.size();) r.push_back(proximoCodigoUtf8(s, i));
    return r;
}

// Chooses 1 to 4 bytes by range; U+00E7 (ç) gives 0xC0|(0xE7>>6) = C3, then 0x80|(0xE7&0x3F) = A7.
void anexarUtf8(std::string& d, char32_t cp) {
    if (cp < 0x80) {
        d += static_cast<char>(cp);
    } else if (cp < 0x800) {
        d += static_cast<char>(0xC0 | (cp >> 6));
        d += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        d += static_cast<char>(0xE0 | (cp >> 12));
        d += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        d += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        d += static_cast<char>(0xF0 | (cp >> 18));
        d += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        d += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        d += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

namespace {
// Maps only a..z and the Latin-1 lower-case letters (é 0xE9 becomes É 0xC9); ÿ becomes Ÿ U+0178,
// and every other code point is returned unchanged.
char32_t maiuscula(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;  // à..þ except ÷
    if (c == 0xFF) return 0x178;
    return c;
}
char32_t minuscula(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    if (c == 0x178) return 0xFF;
    return c;
}
template <class F>
std::string mapear(std::string_view s, F f) {
    std::string r;
    r.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            r += static_cast<char>(f(c));
            ++i;
            continue;
        }
        const size_t k = tamanhoSequencia(s, i);
        if (k == 0) {
            r += s[i];
            ++i;
            continue;
        }
        char32_t cp = c & (0x3F >> (k - 1));
        for (size_t j = 1; j < k; ++j) cp = (cp << 6) | (static_cast<unsigned char>(s[i + j]) & 0x3F);
        anexarUtf8(r, f(cp));
        i += k;
    }
    return r;
}
}  // namespace

std::string maiusculas(std::string_view s) {
    return mapear(s, maiuscula);
}
std::string minusculas(std::string_view s) {
    return mapear(s, minuscula);
}

// Touches only a..z; multibyte characters are copied unchanged.
std::string maiusculasAscii(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return r;
}

// Texts with any non-ASCII byte are compared through `maiusculas`, so case is ignored only for the
// letters `maiuscula` maps.
bool iguaisSemCaixa(std::string_view a, std::string_view b) {
    const auto ascii = [](std::string_view t) {
        for (char c : t)
            if (static_cast<unsigned char>(c) & 0x80) return false;
        return true;
    };
    // Plain ASCII texts: equal when only the case of their letters differs.
    if (ascii(a) && ascii(b)) return iguaisAsciiSemCaixa(a, b);
    return maiusculas(a) == maiusculas(b);
}

// Every byte becomes the code point of the same value.
std::string latin1ParaUtf8(std::string_view s) {
    std::string r;
    r.reserve(s.size() + s.size() / 8);
    for (char ch : s) anexarUtf8(r, static_cast<unsigned char>(ch));
    return r;
}

namespace {
// Windows-1252 codes 0x80..0x9F.
const char32_t kCp1252[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                              0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                              0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                              0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
// Code page 850 codes 0x80..0xFF.
const char32_t kCp850[128] = {
    0xC7,   0xFC,   0xE9,   0xE2,   0xE4,   0xE0,   0xE5,   0xE7,   0xEA,   0xEB,   0xE8,   0xEF,   0xEE,
    0xEC,   0xC4,   0xC5,   0xC9,   0xE6,   0xC6,   0xF4,   0xF6,   0xF2,   0xFB,   0xF9,   0xFF,   0xD6,
    0xDC,   0xF8,   0xA3,   0xD8,   0xD7,   0x192,  0xE1,   0xED,   0xF3,   0xFA,   0xF1,   0xD1,   0xAA,
    0xBA,   0xBF,   0xAE,   0xAC,   0xBD,   0xBC,   0xA1,   0xAB,   0xBB,   0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0xC1,   0xC2,   0xC0,   0xA9,   0x2563, 0x2551, 0x2557, 0x255D, 0xA2,   0xA5,   0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0xE3,   0xC3,   0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0xA4,   0xF0,   0xD0,   0xCA,   0xCB,   0xC8,   0x131,  0xCD,   0xCE,   0xCF,   0x2518, 0x250C,
    0x2588, 0x2584, 0xA6,   0xCC,   0x2580, 0xD3,   0xDF,   0xD4,   0xD2,   0xF5,   0xD5,   0xB5,   0xFE,
    0xDE,   0xDA,   0xDB,   0xD9,   0xFD,   0xDD,   0xAF,   0xB4,   0xAD,   0xB1,   0x2017, 0xBE,   0xB6,
    0xA7,   0xF7,   0xB8,   0xB0,   0xA8,   0xB7,   0xB9,   0xB3,   0xB2,   0x25A0, 0xA0};
}  // namespace

// Only bytes 0x80..0x9F go through the table; every other byte is its own code point.
std::string cp1252ParaUtf8(std::string_view s) {
    std::string r;
    r.reserve(s.size() + s.size() / 8);
    for (char ch : s) {
        const unsigned char c = static_cast<unsigned char>(ch);
        anexarUtf8(r, (c >= 0x80 && c < 0xA0) ? kCp1252[c - 0x80] : c);
    }
    return r;
}

// Code points below 0x80 and from 0xA0 to 0xFF become the byte of the same value; any other is
// searched for in the table, and '?' is written when it is not there.
std::string utf8ParaCp1252(std::string_view s) {
    std::string r;
    r.reserve(s.size());
    for (char32_t cp : decodificarUtf8(s)) {
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            r += static_cast<char>(cp);
            continue;
        }
        char saida = '?';
        for (int i = 0; i < 32; ++i)
            if (kCp1252[i] == cp) saida = static_cast<char>(0x80 + i);
        r += saida;
    }
    return r;
}

// Only ASCII passes straight through; every other code point is searched for among the 128 entries
// and becomes '?' when none matches.
std::string utf8ParaCp850(std::string_view s) {
    std::string r;
    r.reserve(s.size());
    for (char32_t cp : decodificarUtf8(s)) {
        if (cp < 0x80) {
            r += static_cast<char>(cp);
            continue;
        }
        char saida = '?';
        for (int i = 0; i < 128; ++i)
            if (kCp850[i] == cp) saida = static_cast<char>(0x80 + i);
        r += saida;
    }
    return r;
}

// A leading UTF-8 byte-order mark is dropped. A single invalid sequence makes the whole text be
// read as Windows-1252, not just that byte.
std::string textoArquivoParaUtf8(std::string_view b) {
    if (b.size() >= 3 && static_cast<unsigned char>(b[0]) == 0xEF &&
        static_cast<unsigned char>(b[1]) == 0xBB && static_cast<unsigned char>(b[2]) == 0xBF)
        b.remove_prefix(3);
    if (utf8Valido(b)) return std::string(b);
    return cp1252ParaUtf8(b);
}

// Always returns at least one field: n separators give n + 1 fields, "a;;b" gives "a", "", "b",
// and an empty text gives one empty field.
std::vector<std::string> dividir(std::string_view texto, char separador) {
    std::vector<std::string> r;
    size_t inicio = 0;
    for (;;) {
        const size_t p = texto.find(separador, inicio);
        if (p == std::string_view::npos) {
            r.emplace_back(texto.substr(inicio));
            return r;
        }
        r.emplace_back(texto.substr(inicio, p - inicio));
        inicio = p + 1;
    }
}

// "\n", "\r" and "\r\n" each end a line; a final terminator adds no empty line, so "a\r\nb\n"
// gives "a", "b", "a\n\nb" gives "a", "", "b", and an empty text gives no lines.
std::vector<std::string> linhas(std::string_view t) {
    std::vector<std::string> r;
    size_t i = 0;
    while (i < t.size()) {
        size_t j = i;
        while (j < t.size() && t[j] != '\n' && t[j] != '\r') ++j;
        r.emplace_back(t.substr(i, j - i));
        if (j < t.size() && t[j] == '\r' && j + 1 < t.size() && t[j + 1] == '\n') ++j;
        i = j + 1;
    }
    return r;
}

std::string substituirTudo(std::string_view texto, std::string_view busca, std::string_view troca) {
    // Without this an empty search text would be found again at the same place forever. Matches
    // are replaced left to right without overlap, so replacing "aa" with "b" in "aaa" gives "ba".
    if (busca.empty()) return std::string(texto);
    std::string r;
    size_t i = 0;
    for (;;) {
        const size_t p = texto.find(busca, i);
        if (p == std::string_view::npos) break;
        r.append(texto.substr(i, p - i));
        r.append(troca);
        i = p + busca.size();
    }
    r.append(texto.substr(i));
    return r;
}

// Each name ends with "\r\n" and the whole text is converted to Windows-1252, where a character
// with no code there becomes '?'.
std::string textoListaNomes(const std::vector<std::string>& nomes) {
    std::string r;
    for (const auto& n : nomes) {
        r += n;
        r += "\r\n";
    }
    return utf8ParaCp1252(r);
}

// Reads what `textoListaNomes` writes: decodes the bytes, trims each line and drops the blank
// ones.
std::vector<std::string> nomesDaLista(std::string_view bytes) {
    std::vector<std::string> nomes;
    for (const auto& linha : linhas(textoArquivoParaUtf8(bytes))) {
        const std::string_view nome = aparar(linha);
        if (!nome.empty()) nomes.emplace_back(nome);
    }
    return nomes;
}

}  // namespace nevra
