/*
 * Table-driven tests pin what the date, decimal and typed comparison validators accept, one
 * expectation per input with the input printed on failure. The decimal check also has a side
 * effect: it sets the process-wide decimal separator to a point on every call, even for the empty
 * value. That test starts and ends by restoring the default format, so tests that run later see a
 * comma again.
 */
#include "validators/datas_numeros.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/formato.h"

namespace nevra {
namespace {

TEST(Datas, VerificarDataCalendarioELeiaute) {
    // The cases expect a zero-padded day/month/year with slashes, century leap-year rules (2000
    // accepted, 1900 rejected), years from 1850 on, and nothing before or after the date.
    const std::vector<std::pair<std::string, bool>> casos = {
        {"29/02/2012", true},  {"29/02/2013", false},  {"29/02/2000", true},  {"29/02/1900", false},
        {"31/04/2013", false}, {"30/04/2013", true},   {"31/12/2013", true},  {"32/01/2013", false},
        {"00/01/2013", false}, {"01/13/2013", false},  {"01/00/2013", false}, {"01/01/1849", false},
        {"01/01/1850", true},  {"2013-01-01", false},  {"1/1/2013", false},   {"30/12/1899", false},
        {"1899-12-30", false}, {"01/01/2013 ", false}, {"", false},           {"aa/01/2013", false},
    };
    for (const auto& [valor, esperado] : casos) EXPECT_EQ(mtdVerificarData(valor), esperado) << valor;
}

TEST(Numeros, VerificarDecimalLimitesESinais) {
    struct Caso {
        std::string valor;
        int inteiros, decimais;
        bool esperado;
    };
    // With zero decimal places, "123.456789" still passes. "-123" fails with three integer places
    // while "123" passes. The empty value is accepted, but a lone sign or point is not. A point
    // may start or end the number.
    const std::vector<Caso> casos = {
        {"1234.56", 13, 2, true},   {"-0.5", 13, 2, true},
        {"1.234", 13, 2, false},    {"1,5", 13, 2, false},
        {"5-", 13, 2, false},       {"12.3.4", 13, 2, false},
        {"123.456789", 3, 0, true}, {"-123", 3, 0, false},
        {"123", 3, 0, true},        {"+12", 3, 2, true},
        {"1+2", 3, 2, false},       {"", 3, 2, true},
        {"-", 3, 2, false},         {".", 3, 2, false},
        {"1e5", 13, 2, false},      {"12345678901234", 13, 2, false},
        {"--1", 13, 2, false},      {"+-1", 13, 2, false},
        {"-.", 13, 2, false},       {"1..", 13, 2, false},
        {".5", 13, 2, true},        {"-.5", 13, 2, true},
        {"5.", 13, 2, true},        {"-", 0, 0, false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(mtdVerificarDecimal(c.valor, c.inteiros, c.decimais), c.esperado)
            << c.valor << " " << c.inteiros << "," << c.decimais;
}

TEST(Numeros, VerificarDecimalPassaOSeparadorDoProcessoParaPonto) {
    restaurarFormatoPadrao();
    ASSERT_EQ(formato().separadorDecimal, ',');
    // Called only for its side effect on the shared format; the result is ignored.
    mtdVerificarDecimal("1.5", 3, 2);
    EXPECT_EQ(formato().separadorDecimal, '.');
    formato().separadorDecimal = ',';
    mtdVerificarDecimal("", 3, 2);  // every run, also for the empty value
    EXPECT_EQ(formato().separadorDecimal, '.');
    // Restores the comma so the changed separator does not leak into other tests.
    restaurarFormatoPadrao();
}

TEST(Comparacao, MaiorOuIgualPorTipo) {
    struct Caso {
        std::string a, b;
        char tipo;
        bool esperado;
    };
    // 'C' compares as text, so "9" is at least "10" and the UTF-8 lead byte of "É" sorts above
    // "Z". 'I' compares numerically. An unreadable operand, an empty date or an unknown type code
    // gives false.
    const std::vector<Caso> casos = {
        {"01/02/2015", "01/02/2015", 'D', true},
        {"5", "5", 'I', true},
        {"1.5", "1.5", 'N', true},
        {"abc", "abc", 'C', true},
        {"9", "10", 'C', true},
        {"9", "10", 'I', false},
        {"02/01/2015", "31/12/2014", 'D', true},
        {"31/12/2014", "02/01/2015", 'D', false},
        {"01/02/2015", "", 'D', false},
        {"x", "1", 'I', false},
        {"1,5", "1", 'N', false},
        {"10.25", "10.3", 'N', false},
        {"1", "1", 'X', false},
        {"É", "Z", 'C', true},
    };
    for (const auto& c : casos)
        EXPECT_EQ(mtdCompararMaiorOuIgual(c.a, c.b, c.tipo), c.esperado)
            << c.a << " " << c.b << " " << c.tipo;
}

}  // namespace
}  // namespace nevra
