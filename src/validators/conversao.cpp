#include "validators/conversao.h"

#include <string>

#include "base/erro.h"
#include "base/texto.h"

namespace nevra::validadores {

bool emBranco(std::string_view t) {
    // A text that starts with a printable character is not blank: only the others need trimming.
    return t.empty() || (static_cast<unsigned char>(t.front()) <= ' ' && aparar(t).empty());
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
