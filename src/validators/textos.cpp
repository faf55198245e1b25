#include "validators/textos.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

#include "base/texto.h"

namespace nevra {

std::string mtdSubstituirTexto(std::string_view texto, std::string_view busca, std::string_view troca) {
    return substituirTudo(texto, busca, troca);
}

std::string mtdRemoverAcentos(std::string_view texto) {
    std::string r;
    mtdRemoverAcentos(texto, r);
    return r;
}

namespace {

// The letters folded, by their two bytes: (lead - 0xC2) * 64 + (continuation - 0x80); 0: kept.
// Every letter replaced is two bytes, 0xC2 or 0xC3 and a continuation byte, so the replacements never
// overlap and one pass over a text gives what replacing each letter in turn gives.
const std::array<char, 128>& tabelaAcentos() {
    static const std::pair<std::string_view, char> kTrocas[] = {
        {"ã", 'a'}, {"á", 'a'}, {"à", 'a'}, {"â", 'a'}, {"ª", 'a'}, {"Ã", 'A'}, {"Á", 'A'},
        {"À", 'A'}, {"Â", 'A'}, {"é", 'e'}, {"ê", 'e'}, {"É", 'E'}, {"Ê", 'E'}, {"í", 'i'},
        {"Í", 'I'}, {"õ", 'o'}, {"ó", 'o'}, {"ô", 'o'}, {"º", 'o'}, {"Õ", 'O'}, {"Ó", 'O'},
        {"Ô", 'O'}, {"ú", 'u'}, {"ü", 'u'}, {"Ú", 'U'}, {"Ü", 'U'}, {"ç", 'c'}, {"Ç", 'C'},
        {"ñ", 'n'}, {"Ñ", 'N'}, {"ï", '-'}, {"Ï", '-'}, {"¿", '-'}, {"½", '-'},
    };
    static const auto kTabela = [] {
        std::array<char, 128> t{};
        for (const auto& [de, para] : kTrocas)
            t[static_cast<size_t>((static_cast<unsigned char>(de[0]) - 0xC2) * 64 +
                                  (static_cast<unsigned char>(de[1]) - 0x80))] = para;
        return t;
    }();
    return kTabela;
}

// Replaces the accented letters; with `Maiusculas`, upper-cases the ASCII letters in the same pass.
// Returns whether the result is plain ASCII.
template <bool Maiusculas>
bool dobrarAcentos(std::string_view texto, std::string& r) {
    const auto& kTabela = tabelaAcentos();
    r.resize(texto.size());
    size_t n = 0;
    unsigned char alem = 0;  // the bytes kept beyond ASCII, or-ed
    constexpr uint64_t kUns = 0x0101010101010101ull, kAltos = 0x8080808080808080ull;
    for (size_t i = 0; i < texto.size(); ++i) {
        // Eight plain ASCII bytes at a time; their lower-case letters (bytes 'a' to 'z', found by two
        // additions that cannot carry from one byte into the next) lose the 0x20 bit.
        while (i + 8 <= texto.size()) {
            uint64_t w = oitoBytes(texto.data() + i);
            if (w & kAltos) break;
            if (Maiusculas) {
                const uint64_t desdeA = w + kUns * (0x80 - 'a'), depoisZ = w + kUns * (0x80 - 'z' - 1);
                w ^= ((desdeA & ~depoisZ) & kAltos) >> 2;
            }
            std::memcpy(r.data() + n, &w, 8);
            n += 8;
            i += 8;
        }
        if (i >= texto.size()) break;
        const auto b = static_cast<unsigned char>(texto[i]);
        if (b < 0x80) {
            r[n++] = Maiusculas && b >= 'a' && b <= 'z' ? static_cast<char>(b - 32) : static_cast<char>(b);
            continue;
        }
        if ((b == 0xC2 || b == 0xC3) && i + 1 < texto.size()) {
            const auto c = static_cast<unsigned char>(texto[i + 1]);
            if (c >= 0x80 && c <= 0xBF) {
                if (const char para = kTabela[static_cast<size_t>((b - 0xC2) * 64 + (c - 0x80))]) {
                    r[n++] = Maiusculas && para >= 'a' && para <= 'z' ? static_cast<char>(para - 32) : para;
                    ++i;
                    continue;
                }
            }
        }
        alem |= b;
        r[n++] = texto[i];
    }
    r.resize(n);
    return alem == 0;
}

}  // namespace

void mtdRemoverAcentos(std::string_view texto, std::string& r) {
    dobrarAcentos<false>(texto, r);
}

bool mtdRemoverAcentosMaiusculas(std::string_view texto, std::string& r) {
    return dobrarAcentos<true>(texto, r);
}

}  // namespace nevra
