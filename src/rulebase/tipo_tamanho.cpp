/*
 * Reads the size and decimal count out of a declared type text such as "N(15,2)", and offers left
 * padding and splitting to other callers. Both number reads trim their piece and raise the
 * conversion error when it is not an int.
 */
#include "rulebase/tipo_tamanho.h"

#include <limits>

#include "base/erro.h"
#include "base/formato.h"
#include "base/texto.h"

namespace nevra {

namespace {

// Integer value of a piece of a declared type, or the platform's conversion error naming it.
int lerInteiroTipo(std::string_view trecho) {
    const std::string_view t = aparar(trecho);
    const auto v = lerInteiro(t);
    if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max())
        lancarInteiroInvalido(std::string(t));
    return static_cast<int>(*v);
}

}  // namespace

std::string mtdArgumentoTamanho(std::string_view t) {
    const size_t abre = t.find('(');
    const size_t fecha = t.find(')');
    if (abre == std::string_view::npos || fecha == std::string_view::npos || fecha < abre) return {};
    return apararTexto(t.substr(abre + 1, fecha - abre - 1));
}

int mtdTamanhoTipo(std::string_view t) {
    const size_t abre = t.find('(');
    if (abre == std::string_view::npos) lancarInteiroInvalido(apararTexto(t));
    // "N(15,2)" gives 15 and "C(60)" gives 60. With neither "," nor ")" after "(", the rest of the
    // text is read.
    const size_t fim = t.find_first_of(",)", abre + 1);
    return lerInteiroTipo(
        t.substr(abre + 1, fim == std::string_view::npos ? std::string_view::npos : fim - abre - 1));
}

int mtdDecimaisTipo(std::string_view t) {
    const size_t virgula = t.find(',');
    if (virgula == std::string_view::npos) return 0;
    const size_t fecha = t.find(')', virgula + 1);
    return lerInteiroTipo(t.substr(
        virgula + 1, fecha == std::string_view::npos ? std::string_view::npos : fecha - virgula - 1));
}

std::string mtdCompletarEsquerda(std::string_view texto, char caractere, size_t tamanho) {
    const size_t atual = comprimentoCaracteres(texto);
    // Length is measured by comprimentoCaracteres, while padding adds single chars; for example,
    // "7" with '0' and 3 gives "007".
    if (atual >= tamanho) return std::string(texto);
    std::string r(tamanho - atual, caractere);
    r.append(texto);
    return r;
}

void mtdDividirTexto(std::string_view texto, char separador, std::vector<std::string>& lista) {
    lista = dividir(texto, separador);
}

}  // namespace nevra
