// Declared type texts (C(60), N(15,2)) and the small text helpers shared by the checks.
#include <gtest/gtest.h>

#include "base/erro.h"
#include "rulebase/tipo_tamanho.h"

namespace nevra {
namespace {

// The argument is the text between the parentheses, trimmed only at its ends: "N( 15 , 2 )" gives
// "15 , 2". The size is the first number, and the decimals are the second, or 0 when there is
// none.
TEST(TipoTamanho, LeTamanhoEDecimaisDoTipoDeclarado) {
    struct Caso {
        const char* tipo;
        const char* argumento;
        int tamanho, decimais;
    } casos[] = {
        {"C(60)", "60", 60, 0},
        {"N(15,2)", "15,2", 15, 2},
        {"N( 15 , 2 )", "15 , 2", 15, 2},
        {"D(10)", "10", 10, 0},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(mtdArgumentoTamanho(c.tipo), c.argumento) << c.tipo;
        EXPECT_EQ(mtdTamanhoTipo(c.tipo), c.tamanho) << c.tipo;
        EXPECT_EQ(mtdDecimaisTipo(c.tipo), c.decimais) << c.tipo;
    }
    EXPECT_EQ(mtdArgumentoTamanho("C60"), "");
}

// Without parentheses, the whole type text is parsed as the size, so the message quotes 'C60'.
// Non-digits in either part also throw.
TEST(TipoTamanho, TipoSemParentesesFalhaNaConversao) {
    try {
        mtdTamanhoTipo("C60");
        FAIL() << "sem exceção";
    } catch (const ErroConversao& e) {
        EXPECT_STREQ(e.what(), "'C60' is not a valid integer value");
    }
    EXPECT_THROW(mtdTamanhoTipo("C(x)"), ErroConversao);
    EXPECT_THROW(mtdDecimaisTipo("N(15,a)"), ErroConversao);
}

// Pads to the length counted in characters. Text already longer is returned unchanged.
TEST(TipoTamanho, CompletaAEsquerdaAteOTamanho) {
    EXPECT_EQ(mtdCompletarEsquerda("1", '0', 3), "001");
    EXPECT_EQ(mtdCompletarEsquerda("1234", '0', 3), "1234");
    EXPECT_EQ(mtdCompletarEsquerda("çã", '0', 4), "00çã");  // counts characters
}

// The list is replaced, not appended to. A trailing separator leaves an empty last piece, and
// empty input gives a single empty piece.
TEST(TipoTamanho, DivideTextoMantendoPedacosVazios) {
    std::vector<std::string> lista{"antigo"};
    mtdDividirTexto("001|002|", '|', lista);
    EXPECT_EQ(lista, (std::vector<std::string>{"001", "002", ""}));
    mtdDividirTexto("", '|', lista);
    EXPECT_EQ(lista, (std::vector<std::string>{""}));
}

}  // namespace
}  // namespace nevra
