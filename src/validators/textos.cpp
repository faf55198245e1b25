#include "validators/textos.h"

#include <array>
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

void mtdRemoverAcentos(std::string_view texto, std::string& r) {
    static const std::pair<std::string_view, char> kTrocas[] = {
        {"ã", 'a'}, {"á", 'a'}, {"à", 'a'}, {"â", 'a'}, {"ª", 'a'}, {"Ã", 'A'}, {"Á", 'A'},
        {"À", 'A'}, {"Â", 'A'}, {"é", 'e'}, {"ê", 'e'}, {"É", 'E'}, {"Ê", 'E'}, {"í", 'i'},
        {"Í", 'I'}, {"õ", 'o'}, {"ó", 'o'}, {"ô", 'o'}, {"º", 'o'}, {"Õ", 'O'}, {"Ó", 'O'},
        {"Ô", 'O'}, {"ú", 'u'}, {"ü", 'u'}, {"Ú", 'U'}, {"Ü", 'U'}, {"ç", 'c'}, {"Ç", 'C'},
        {"ñ", 'n'}, {"Ñ", 'N'}, {"ï", '-'}, {"Ï", '-'}, {"¿", '-'}, {"½", '-'},
    };
    // Every letter replaced is two bytes, 0xC2 or 0xC3 and a continuation byte, so the replacements never
    // overlap and one pass over the text gives what replacing each letter in turn gives.
    static const auto kTabela = [] {
        std::array<char, 128> t{};  // by (lead - 0xC2) * 64 + (continuation - 0x80); 0: kept
        for (const auto& [de, para] : kTrocas)
            t[static_cast<size_t>((static_cast<unsigned char>(de[0]) - 0xC2) * 64 +
                                  (static_cast<unsigned char>(de[1]) - 0x80))] = para;
        return t;
    }();
    r.resize(texto.size());
    size_t n = 0;
    for (size_t i = 0; i < texto.size(); ++i) {
        const auto b = static_cast<unsigned char>(texto[i]);
        if ((b == 0xC2 || b == 0xC3) && i + 1 < texto.size()) {
            const auto c = static_cast<unsigned char>(texto[i + 1]);
            if (c >= 0x80 && c <= 0xBF) {
                if (const char para = kTabela[static_cast<size_t>((b - 0xC2) * 64 + (c - 0x80))]) {
                    r[n++] = para;
                    ++i;
                    continue;
                }
            }
        }
        r[n++] = texto[i];
    }
    r.resize(n);
}

}  // namespace nevra
