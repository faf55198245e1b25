// The predicates that read other fields of the record of the data file being validated.
#include <algorithm>
#include <exception>
#include <initializer_list>
#include <string>

#include "validators/listas_condicoes.h"

namespace nevra {

namespace {
// An exact match against the list.
bool umDe(std::string_view v, std::initializer_list<std::string_view> opcoes) {
    return std::find(opcoes.begin(), opcoes.end(), v) != opcoes.end();
}
}  // namespace

bool mtdVerificarELDE(const LinhaTabela& registro, std::string_view valor) {
    try {
        const std::string e = registro.texto("ELDE_Codigo");
        const std::string se = registro.texto("SELDE_Codigo");
        const auto par = [&](std::string_view a, std::string_view b) { return e == a && se == b; };
        // These codes need a value, the 00 and 99 pairs accept anything, and every other record
        // needs it empty. For example, ELDE 39 with SELDE 05 and an empty value fails.
        if (e == "51" || par("36", "06") || par("36", "22") || par("39", "05") || par("39", "16") ||
            par("39", "21"))
            return !valor.empty();
        if (par("36", "00") || par("36", "99") || par("39", "00") || par("39", "99")) return true;
        return valor.empty();
    } catch (const std::exception&) {
        // An exception while reading the fields makes the record fail.
        return false;
    }
}

bool mtdVerificarELDE51(const LinhaTabela& registro, std::string_view valor) {
    try {
        // Fails only for the value "4" with ELDE 51. For example, ELDE 50 with "4" passes.
        return !(registro.texto("ELDE_Codigo") == "51" && valor == "4");
    } catch (const std::exception&) {
        return false;
    }
}

bool mtdVerificarValorContrato(const LinhaTabela& t) {
    try {
        const int coluna = t.tabela().indiceCampoObrigatorio("CONT_Valor");
        // A null value counts as zero.
        const Moeda valor = t.nulo(coluna) ? Moeda{} : t.comoMoeda(coluna);
        const std::string natureza = t.texto("CONT_Natureza");
        const std::string tipo = t.texto("CONT_Tipo");
        // A positive value passes. With zero, a nature outside the first list passes, and one
        // inside it needs a listed type: nature 2 with type 5 fails.
        if (valor > Moeda{}) return true;
        if (!umDe(natureza, {"1", "2", "4", "6", "7"})) return true;
        return umDe(tipo, {"1", "3", "7", "8", "14", "15", "16", "18", "20", "21", "23", "25", "26", "29",
                           "30", "31", "32", "33"});
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace nevra
