/*
 * Checks field values as DD/MM/AAAA dates, as decimal numbers within digit limits, as A >= B
 * comparisons chosen by a type letter, and as report years and periods measured against the load.
 * dataVerificada does the date work for both the date check and the 'D' comparison. Numbers are
 * read through the validadores conversions, which treat "." as the decimal point. The period rules
 * read vgsExercicio and vgsMesReferencia from ParametrosCarga, and some of them throw
 * ErroConversao when those fields are not whole numbers.
 */
#include "validators/datas_numeros.h"

#include <string>

#include "validators/conversao.h"

namespace nevra {

using validadores::ehDigito;

namespace {

// Adds up n characters from inicio as decimal digits without checking them, so callers must first
// confirm they are digits; for "07/03/2024", inicio 6 and n 4 give 2024.
int numero(std::string_view t, size_t inicio, size_t n) {
    int v = 0;
    for (size_t i = inicio; i < inicio + n; ++i) v = v * 10 + (t[i] - '0');
    return v;
}

}  // namespace

std::optional<DataHora> dataVerificada(std::string_view valor) {
    // Digits and "/" only: a text of 10 bytes in that layout is 10 characters.
    if (valor.size() != 10 || valor[2] != '/' || valor[5] != '/') return std::nullopt;
    for (size_t i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (!ehDigito(valor[i])) return std::nullopt;
    const int dia = numero(valor, 0, 2), mes = numero(valor, 3, 2), ano = numero(valor, 6, 4);
    // The day is bounded by diasNoMes for that month and year.
    if (mes < 1 || mes > 12 || ano < 1850 || dia < 1 || dia > diasNoMes(ano, mes)) return std::nullopt;
    // Of the renderings of the zero date only "30/12/1899" has this layout and is a valid date.
    if (dia == 30 && mes == 12 && ano == 1899) return std::nullopt;
    DataHora d;
    d.dia = dia;
    d.mes = mes;
    d.ano = ano;
    return d;
}

bool mtdVerificarData(std::string_view valor) {
    return dataVerificada(valor).has_value();
}

bool mtdVerificarDecimal(std::string_view valor, int maxInteiros, int maxDecimais) {
    // This runs before the empty check, so even an empty value leaves the process-wide separator
    // at ".".
    formato().separadorDecimal = '.';
    if (valor.empty()) return true;
    // A sign only in front; then digits and points (digits first: they are most of any number).
    const size_t sinal = valor[0] == '-' || valor[0] == '+' ? 1 : 0;
    size_t pontos = 0, ponto = std::string_view::npos;
    for (size_t i = sinal; i < valor.size(); ++i) {
        const char c = valor[i];
        if (ehDigito(c)) continue;
        if (c != '.') return false;
        // Only the first point's index is kept; a second point then fails the count test below.
        if (pontos++ == 0) ponto = i;
    }
    const size_t digitos = valor.size() - sinal - pontos;
    // A sign or a point alone is not a number.
    if (pontos > 1 || digitos == 0) return false;
    // The decimal limit counts every character after the point, and a negative maxDecimais allows
    // none; "-12.345" with maxDecimais 2 has 3 after the point and fails.
    if (ponto != std::string_view::npos && maxDecimais != 0 &&
        valor.size() - ponto - 1 > static_cast<size_t>(maxDecimais < 0 ? 0 : maxDecimais))
        return false;
    const size_t antes = ponto == std::string_view::npos ? valor.size() : ponto;
    // antes includes the sign: "-12.345" has 3 characters before the point, so maxInteiros 3
    // passes and 2 fails.
    return static_cast<int64_t>(antes) <= maxInteiros;
}

bool mtdCompararMaiorOuIgual(std::string_view a, std::string_view b, char tipo) {
    switch (tipo) {
        case 'D': {
            const auto da = dataVerificada(a), db = dataVerificada(b);
            return da && db && *da >= *db;
        }
        case 'I': {
            const auto ia = validadores::lerInteiroTexto(a), ib = validadores::lerInteiroTexto(b);
            return ia && ib && *ia >= *ib;
        }
        case 'N': {
            const auto na = validadores::lerDecimalPonto(a), nb = validadores::lerDecimalPonto(b);
            return na && nb && *na >= *nb;
        }
        case 'C':
            // UTF-8 byte order is code point order.
            return a >= b;
        default:
            return false;
    }
}

bool mtdVerificarExercicioPPA(const ParametrosCarga& carga, int64_t ano) {
    const int64_t e = validadores::converterInteiro(carga.vgsExercicio);
    // For exercise 2009, (2009 - 2002) % 4 is 3, so the plan starts in 2006 and years 2006 to 2009
    // pass.
    const int64_t inicio = e - ((e - 2002) % 4);  // the remainder keeps the sign of e - 2002
    return ano - inicio >= 0 && ano - inicio <= 3;
}

bool mtdVerificarPeriodoEncerrado(const ParametrosCarga& carga, std::string_view ano,
                                  std::string_view periodo, std::string_view periodicidade) {
    std::string_view lista;
    int64_t divisor = 2;
    // Quarterly uses three periods and divides the month by 4; bimonthly uses six and divides by
    // 2. Any other non-empty periodicity leaves the list empty, so every period test below fails.
    if (periodicidade == "1") {
        lista = "1,2,3";
        divisor = 4;
    } else if (periodicidade == "2") {
        lista = "1,2,3,4,5,6";
    }
    const std::string_view exercicio = carga.vgsExercicio;
    // Years are compared as text, which orders them correctly while both have four digits.
    if (ano < exercicio && validadores::ocorreEm(periodo, lista)) return true;
    // An empty periodicity accepts the exercise year itself here, before the reference month is
    // ever read.
    if (ano <= exercicio && periodicidade.empty()) return true;
    if (ano == exercicio) {
        const int64_t mes = validadores::converterInteiro(carga.vgsMesReferencia);
        // Only the reference month decides the current year, not periodo: month 7 quarterly gives
        // 7/4 = 1, which is in the list, while month 3 gives 0, which is not.
        return validadores::ocorreEm(std::to_string(mes / divisor), lista);
    }
    return false;
}

bool mtdVerificarPeriodoLRF(const ParametrosCarga& carga, std::string_view exercicio, std::string_view tipo,
                            std::string_view periodicidade, std::string_view periodo) {
    // With n 3 and a load exercise of 2024, periods 1 and 2 of 2024 and period 3 of 2023 pass.
    const int64_t n = tipo == "1" ? 6 : (periodicidade == "1" ? 3 : 2);
    const auto ex = validadores::lerInteiroTexto(exercicio);
    const auto e = validadores::lerInteiroTexto(carga.vgsExercicio);
    const auto p = validadores::lerInteiroTexto(periodo);
    if (!ex || !e || !p) return false;
    return (*ex == *e && *p < n) || (*ex == *e - 1 && *p == n);
}

}  // namespace nevra
