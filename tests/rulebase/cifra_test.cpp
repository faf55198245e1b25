/*
 * Checks the text cipher: the shape of its key, round trips for every seed over texts shorter
 * than, as long as and longer than the key, and the output layout of a two-digit hexadecimal seed
 * followed by two digits per character. mtdCriptografar picks the direction from its first
 * argument, while cifrarComSemente fixes the seed so exact outputs can be compared. decifrar is
 * also checked on odd lengths, lowercase digits, pairs that are not hexadecimal and plain text.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/texto.h"
#include "rulebase/cifra.h"

namespace nevra {
namespace {

// A text of n characters with codes cycling through 1..254 (every code the cipher keeps), written
// in UTF-8 as the program holds text.
std::string textoDeCodigos(size_t n, unsigned inicio) {
    // Step 37 and the modulus 254 (2 × 127) share no factor, so 254 consecutive indices would
    // reach every code once; with inicio 0 the codes start 1, 38, 75.
    std::string t;
    for (size_t i = 0; i < n; ++i) anexarUtf8(t, static_cast<char32_t>(1 + (inicio + i * 37) % 254));
    return t;
}

TEST(Cifra, ChaveTem94CaracteresMaiusculasDigitosEUmBranco) {
    // Only the length and the character classes are checked, never the content, so any key of this
    // shape passes.
    const std::string_view k = chaveCifra();
    ASSERT_EQ(k.size(), 94u);
    int brancos = 0;
    for (char c : k) {
        if (c == ' ')
            ++brancos;
        else
            EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) << c;
    }
    EXPECT_EQ(brancos, 1);
}

// The key wraps after 94 characters: texts just below, at and past its length.
TEST(Cifra, DecifraOQueCifrouComQualquerSementeAntesNoEDepoisDoFimDaChave) {
    // Only 94 and 200 reach or pass the key's length; 1, 93 and 95 sit at its edges.
    for (size_t n : {1u, 93u, 94u, 95u, 200u}) {
        for (unsigned semente = 0; semente < 256; ++semente) {
            const std::string texto = textoDeCodigos(n, semente);
            const std::string cifrado = cifrarComSemente(texto, static_cast<uint8_t>(semente));
            // Two characters of seed plus two per character: n = 95 gives 192.
            ASSERT_EQ(cifrado.size(), 2 + 2 * n);
            ASSERT_EQ(mtdCriptografar("D", cifrado), texto) << "n=" << n << " semente=" << semente;
        }
    }
}

TEST(Cifra, CifraEmHexadecimalMaiusculoComASementeNaFrente) {
    // seed 0, "A" (65): ((0 + 65) mod 255) xor 'J' (74) = 11.
    EXPECT_EQ(cifrarComSemente("A", 0x00), "000B");
    // The seed 0xAB comes back as the first two digits, and the rest must use only uppercase
    // hexadecimal.
    const std::string c = cifrarComSemente("Texto qualquer", 0xAB);
    EXPECT_EQ(c.substr(0, 2), "AB");
    EXPECT_EQ(c.find_first_not_of("0123456789ABCDEF"), std::string::npos);
}

TEST(Cifra, MesmoTextoCifraDiferenteACadaVezEVoltaIgual) {
    const std::string texto = "Alterações da lei orçamentária";
    std::set<std::string> cifrados;
    // The direction "C" chooses its own seed, so repeats are allowed; the test only needs more
    // than one distinct result in 64 calls.
    for (int i = 0; i < 64; ++i) {
        const std::string c = mtdCriptografar("C", texto);
        EXPECT_EQ(mtdCriptografar("D", c), texto);
        cifrados.insert(c);
    }
    EXPECT_GT(cifrados.size(), 1u);
}

TEST(Cifra, ChamaORetornoACadaCaractereCifrado) {
    int chamadas = 0;
    // "ação" is six bytes in UTF-8 but four characters, and the callback fires once per character.
    const std::string c = mtdCriptografar("C", "ação", [&] { ++chamadas; });
    EXPECT_EQ(chamadas, 4);
    EXPECT_EQ(decifrar(c), "ação");
}

struct CasoDecifrar {
    const char* descricao;
    std::string entrada;
    std::string esperado;
};

TEST(Cifra, DecifraCasosDeBorda) {
    // Worked case "005": seed 0, the lone digit is read as the pair 5, and 5 xor 'J' (74) = 79,
    // which is 'O'; past the first pair a trailing odd digit is dropped instead.
    const CasoDecifrar casos[] = {
        {"texto vazio", "", ""},
        {"apenas a semente: volta igual", "7F", "7F"},
        {"um caractere só: volta igual", "A", "A"},
        {"três dígitos: o terceiro é um par de um dígito", "005", "O"},
        {"cinco dígitos: o último é ignorado", "000B7", "A"},
        {"sete dígitos: o último é ignorado", "000B" + cifrarComSemente("AB", 0).substr(4, 2) + "F", "AB"},
        {"hexadecimal minúsculo", "000b", "A"},
        {"par não hexadecimal: volta igual", "000BZZ", "000BZZ"},
        {"semente não hexadecimal: volta igual", "G00B", "G00B"},
        {"texto em claro: volta igual", "PREFEITURA", "PREFEITURA"},
        {"sinal dentro do par: volta igual", "00-1", "00-1"},
    };
    for (const auto& c : casos) EXPECT_EQ(decifrar(c.entrada), c.esperado) << c.descricao;
}

TEST(Cifra, DirecaoDesconhecidaDaTextoVazio) {
    // Only the uppercase letters "C" and "D" are directions; lowercase or empty gives "", and so
    // does ciphering an empty text, which does not even yield a seed.
    EXPECT_EQ(mtdCriptografar("X", "abc"), "");
    EXPECT_EQ(mtdCriptografar("c", "abc"), "");
    EXPECT_EQ(mtdCriptografar("", "000B"), "");
    EXPECT_EQ(mtdCriptografar("C", ""), "");
}

TEST(Cifra, CaractereForaDoPlanoBasicoViraDoisCodigosSemQuebrar) {
    // U+1F600 is two 16-bit codes; like every code above 254 it does not survive, but it takes two
    // pairs and deciphers to two 8-bit characters.
    const std::string c = cifrarComSemente("a\xF0\x9F\x98\x80", 0x10);
    // 'a' plus the two 16-bit codes makes three pairs: 2 + 6 = 8 digits.
    EXPECT_EQ(c.size(), 2u + 2 * 3);
    EXPECT_EQ(comprimentoCaracteres(decifrar(c)), 3u);
    EXPECT_EQ(decifrar(c).substr(0, 1), "a");
}

}  // namespace
}  // namespace nevra
