#include "validators/conversao.h"

#include <cstring>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/erro.h"
#include "base/texto.h"

namespace nevra::validadores {

bool ocorreEm(std::string_view trecho, std::string_view texto) {
    const size_t n = trecho.size();
    if (n == 0 || n > texto.size()) return false;
    const char* const p = texto.data();
    const size_t lugares = texto.size() - n + 1;  // the places where the piece may start
    size_t i = 0;
#if defined(__SSE2__)
    // The codes of a list are short and repeat their leading characters: the piece's first and last
    // bytes are compared at sixteen places at once, and only where both match are the bytes between.
    const __m128i primeiro = _mm_set1_epi8(trecho[0]), ultimo = _mm_set1_epi8(trecho[n - 1]);
    for (; i + 16 <= lugares; i += 16) {
        const __m128i inicio = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i fim = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + n - 1));
        auto ambos = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(inicio, primeiro), _mm_cmpeq_epi8(fim, ultimo))));
        for (; ambos; ambos &= ambos - 1)
            if (n <= 2 || std::memcmp(p + i + __builtin_ctz(ambos) + 1, trecho.data() + 1, n - 2) == 0)
                return true;
    }
#endif
    for (; i < lugares; ++i)
        if (p[i] == trecho[0] && p[i + n - 1] == trecho[n - 1] && std::memcmp(p + i, trecho.data(), n) == 0)
            return true;
    return false;
}

bool emBranco(std::string_view t) {
    // A text that starts with a printable character is not blank: only the others need trimming.
    return t.empty() || (static_cast<unsigned char>(t.front()) <= ' ' && aparar(t).empty());
}

std::optional<int64_t> digitosComoNumero(std::string_view t) {
    if (t.empty()) return std::nullopt;
    if (t.size() > 18) {  // may not fit: read as any whole number is
        if (!soDigitos(t)) return std::nullopt;
        return lerInteiro(t);
    }
    int64_t n = 0;
    for (const char c : t) {
        if (!ehDigito(c)) return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

std::optional<int64_t> lerInteiroTexto(std::string_view t) {
    return lerInteiro(t);
}

std::optional<double> lerDecimalPonto(std::string_view t) {
    // Only "." is a decimal point here: a comma never belongs to a number of a data file.
    if (t.find(',') != std::string_view::npos) return std::nullopt;
    return lerDouble(t);
}

std::optional<Moeda> lerMoedaPonto(std::string_view t) {
    if (t.find(',') != std::string_view::npos) return std::nullopt;
    return lerMoeda(t);
}

int64_t converterInteiro(std::string_view t) {
    const auto v = lerInteiroTexto(t);
    if (!v) lancarInteiroInvalido(std::string(t));
    return *v;
}

double converterDecimal(std::string_view t) {
    const auto v = lerDecimalPonto(t);
    if (!v) lancarFlutuanteInvalido(std::string(t));
    return *v;
}

Moeda converterMoeda(std::string_view t) {
    const auto v = lerMoedaPonto(t);
    if (!v) lancarFlutuanteInvalido(std::string(t));
    return *v;
}

}  // namespace nevra::validadores
