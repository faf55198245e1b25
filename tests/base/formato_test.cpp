// Money read and multiplied exactly (four decimals, half to even), floats and money written in their
// shortest form with the process-wide decimal separator, counts grouped by thousands.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/formato.h"

namespace nevra {
namespace {

class Formato : public ::testing::Test {
  protected:
    void TearDown() override { restaurarFormatoPadrao(); }
};

int64_t dm(std::string_view t) {
    const auto m = lerMoeda(t);
    EXPECT_TRUE(m.has_value()) << t;
    return m ? m->decimilesimos : 0;
}

TEST_F(Formato, MoedaLidaComQuatroCasasArredondaMetadeParaOPar) {
    struct Caso {
        const char* texto;
        int64_t decimilesimos;
    };
    const std::vector<Caso> casos = {
        {"0", 0},
        {"12.5", 125000},
        {"-12.5", -125000},
        {"+3", 30000},
        {" 7.25 ", 72500},
        {"1,5", 15000},
        {".5", 5000},
        {"5.", 50000},
        {"0.00005", 0},
        {"0.00015", 2},
        {"0.00025", 2},
        {"0.000251", 3},
        {"0.00035", 4},
        {"-0.00015", -2},
        {"2.12345", 21234},
        {"2.123451", 21235},
        {"2.12355", 21236},
        {"0.99999", 10000},
        {"922337203685477.5807", INT64_MAX},
    };
    for (const Caso& c : casos) EXPECT_EQ(dm(c.texto), c.decimilesimos) << c.texto;
    for (const char* ruim : {"", " ", "-", ".", "1.2.3", "1e3", "12a", "1 000", "922337203685477.5808"})
        EXPECT_FALSE(lerMoeda(ruim).has_value()) << ruim;
}

// Every short text of digits, points, separators, signs and blanks reads as money and as a number
// exactly as the same text with sixteen more leading zeros does (too many digits for the quick
// readings of plain numbers, so read by the general ones): same value, or refused both ways.
TEST_F(Formato, NumerosCurtosLidosComoOsLongos) {
    constexpr std::string_view kSimbolos = "0159.,-+ x";
    for (const char sep : {',', '.'}) {
        formato().separadorDecimal = sep;
        for (int tamanho = 1; tamanho <= 5; ++tamanho) {
            std::vector<size_t> k(static_cast<size_t>(tamanho), 0);
            for (bool mais = true; mais;) {
                std::string t;
                for (size_t i : k) t += kSimbolos[i];
                // carry to the next text of the same size
                mais = false;
                for (size_t i = 0; i < k.size() && !mais; ++i) {
                    mais = ++k[i] < kSimbolos.size();
                    if (!mais) k[i] = 0;
                }
                const size_t inicio = t.find_first_not_of(' ');
                // blanks are trimmed alike; the zeros would give a text without digits some
                if (inicio == std::string::npos || t.back() == ' ' ||
                    t.find_first_of("0159") == std::string::npos)
                    continue;
                const size_t sinal = t[inicio] == '-' || t[inicio] == '+' ? 1 : 0;
                if (t.size() > inicio + sinal && (t[inicio + sinal] == '-' || t[inicio + sinal] == '+'))
                    continue;
                const std::string longo =
                    t.substr(0, inicio + sinal) + std::string(16, '0') + t.substr(inicio + sinal);
                const auto m = lerMoeda(t), ml = lerMoeda(longo);
                ASSERT_EQ(m.has_value(), ml.has_value()) << t;
                if (m) {
                    EXPECT_EQ(m->decimilesimos, ml->decimilesimos) << t;
                }
                const auto d = lerDouble(t), dl = lerDouble(longo);
                ASSERT_EQ(d.has_value(), dl.has_value()) << t;
                if (d) {
                    EXPECT_EQ(*d, *dl) << t;
                }
            }
        }
    }
    // Longer plain numbers: up to 17 characters, the point anywhere or nowhere.
    formato().separadorDecimal = '.';
    uint32_t semente = 12345;
    const auto sorteio = [&](uint32_t n) {
        semente = semente * 1664525u + 1013904223u;
        return (semente >> 8) % n;
    };
    for (int caso = 0; caso < 20000; ++caso) {
        std::string t = sorteio(3) == 0 ? "-" : "";
        const uint32_t digitos = 1 + sorteio(16);
        const uint32_t ponto = sorteio(digitos + 2);  // past the digits: no point
        for (uint32_t i = 0; i < digitos; ++i) {
            if (i == ponto) t += '.';
            t += static_cast<char>('0' + sorteio(10));
        }
        const size_t sinal = t[0] == '-' ? 1 : 0;
        const std::string longo = t.substr(0, sinal) + std::string(16, '0') + t.substr(sinal);
        const auto m = lerMoeda(t), ml = lerMoeda(longo);
        ASSERT_EQ(m.has_value(), ml.has_value()) << t;
        if (m) {
            EXPECT_EQ(m->decimilesimos, ml->decimilesimos) << t;
        }
        EXPECT_EQ(lerDouble(t), lerDouble(longo)) << t;
    }
    // Eight digits on each side of the point.
    EXPECT_EQ(lerMoeda("12345678.1234")->decimilesimos, 123456781234);
    EXPECT_EQ(lerDouble("98765432.1234567"), 98765432.1234567);
    EXPECT_EQ(lerDouble("-123456789.5"), -123456789.5);
    EXPECT_EQ(lerMoeda("-0.00015")->decimilesimos, -2);
}

TEST_F(Formato, ProdutoDeMoedasArredondaAQuatroCasasMetadeParaOPar) {
    struct Caso {
        const char* a;
        const char* b;
        const char* produto;
    };
    // a x b is exact to eight decimals; the four dropped decide the rounding.
    const std::vector<Caso> casos = {
        {"3", "2.5", "7.5"},
        {"0.0001", "0.5", "0"},          // 0.00005: half, 0 is even
        {"0.0003", "0.5", "0.0002"},     // 0.00015: half, up to the even 2
        {"0.0005", "0.5", "0.0002"},     // 0.00025: half, down to the even 2
        {"0.0005", "0.5001", "0.0003"},  // 0.00025005: above half
        {"-0.0003", "0.5", "-0.0002"},   // sign apart, the same rule
        {"-0.0005", "-0.5", "0.0002"},
        {"1.1111", "1.1111", "1.2345"},  // 1.23454321
        {"33.3333", "3", "99.9999"},
        {"1000000", "1000000", "1000000000000"},
    };
    for (const Caso& c : casos) {
        const Moeda p = Moeda{dm(c.a)} * Moeda{dm(c.b)};
        EXPECT_EQ(p.decimilesimos, dm(c.produto)) << c.a << " x " << c.b;
    }
}

TEST_F(Formato, TextosDeNumerosSeguemOSeparadorDoProcesso) {
    struct Caso {
        double valor;
        const char* virgula;
        const char* ponto;
    };
    const std::vector<Caso> casos = {
        {60, "60", "60"},
        {12.5, "12,5", "12.5"},
        {-0.25, "-0,25", "-0.25"},
        {0.1 + 0.2, "0,3", "0.3"},
        {1e15, "1e+15", "1e+15"},
        {123456789.125, "123456789,125", "123456789.125"},
        {0, "0", "0"},
    };
    for (const Caso& c : casos) {
        restaurarFormatoPadrao();
        EXPECT_EQ(formatarDouble(c.valor), c.virgula) << c.valor;
        formato().separadorDecimal = '.';
        EXPECT_EQ(formatarDouble(c.valor), c.ponto) << c.valor;
    }
    restaurarFormatoPadrao();
    EXPECT_EQ(formatarMoeda(Moeda{105000}), "10,5");
    EXPECT_EQ(formatarMoeda(Moeda{30000}), "3");
    EXPECT_EQ(formatarMoeda(Moeda{-1}), "-0,0001");
    EXPECT_EQ(formatarMoeda2(Moeda{12345678912}), "1.234.567,89");
    EXPECT_EQ(formatarMoeda2(Moeda{-50}), "-0,01");  // shown rounded half away from zero
    EXPECT_EQ(formatarMoeda2(Moeda{-49}), "0,00");
    EXPECT_EQ(formatarAgrupado(0), "0");
    EXPECT_EQ(formatarAgrupado(1234567), "1.234.567");
    EXPECT_EQ(formatarAgrupado(-1000), "-1.000");
}

TEST_F(Formato, NumeroLidoComoFloatEhOValorMaisProximo) {
    // Whatever path the reading takes, the value is the double nearest to the decimal written.
    const std::vector<std::string> textos = {"12.5",
                                             "-0.25",
                                             "0.1",
                                             "5.",
                                             ".5",
                                             "123456789012345",
                                             "0.000000000000001",
                                             "1234567890.12345",
                                             "12345678901234567",
                                             " 7.75 ",
                                             "+3",
                                             "-0",
                                             "99999.9999"};
    for (const std::string& t : textos) {
        const auto lido = lerDouble(t);
        ASSERT_TRUE(lido.has_value()) << t;
        EXPECT_EQ(*lido, std::strtod(t.c_str(), nullptr)) << t;
    }
    formato().separadorDecimal = ',';
    EXPECT_EQ(lerDouble("1,5"), 1.5);
    EXPECT_EQ(lerDouble("1.5"), 1.5);
    for (const char* ruim : {"", "-", ".", "1,5,5", "1e5", "0x10", "nan", "12a", "1 000"})
        EXPECT_FALSE(lerDouble(ruim).has_value()) << ruim;
}

}  // namespace
}  // namespace nevra
