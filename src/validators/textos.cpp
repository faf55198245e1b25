#include "validators/textos.h"

#include <utility>

#include "base/texto.h"

namespace nevra {

std::string mtdSubstituirTexto(std::string_view texto, std::string_view busca, std::string_view troca) {
    return substituirTudo(texto, busca, troca);
}

std::string mtdRemoverAcentos(std::string_view texto) {
    static const std::pair<std::string_view, std::string_view> kTrocas[] = {
        {"ã", "a"}, {"á", "a"}, {"à", "a"}, {"â", "a"}, {"ª", "a"}, {"Ã", "A"}, {"Á", "A"},
        {"À", "A"}, {"Â", "A"}, {"é", "e"}, {"ê", "e"}, {"É", "E"}, {"Ê", "E"}, {"í", "i"},
        {"Í", "I"}, {"õ", "o"}, {"ó", "o"}, {"ô", "o"}, {"º", "o"}, {"Õ", "O"}, {"Ó", "O"},
        {"Ô", "O"}, {"ú", "u"}, {"ü", "u"}, {"Ú", "U"}, {"Ü", "U"}, {"ç", "c"}, {"Ç", "C"},
        {"ñ", "n"}, {"Ñ", "N"}, {"ï", "-"}, {"Ï", "-"}, {"¿", "-"}, {"½", "-"},
    };
    std::string r(texto);
    for (const auto& [de, para] : kTrocas) r = substituirTudo(r, de, para);
    return r;
}

}  // namespace nevra
