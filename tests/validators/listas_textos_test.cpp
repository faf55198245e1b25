#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "base/erro.h"
#include "base/lista_citada.h"
#include "validators/conversao.h"
#include "validators/documentos.h"
#include "validators/listas_condicoes.h"
#include "validators/textos.h"

namespace nevra {
namespace {

TEST(Listas, ValorNaListaComFaixasPreenchimentoEExtras) {
    struct Caso {
        std::string valor, lista;
        bool esperado;
    };
    const std::vector<Caso> casos = {
        {"02", "'01','02','03'", true},
        {"2", "'01','02','03'", false},
        {"", "'01','02'", false},
        {"1", "1...12", true},
        {"01", "1...12", false},
        {"12", "1...12", true},
        {"13", "1...12", false},
        {"01", "01...12", true},
        {"1", "01...12", false},
        {"10", "01...12", true},
        {"3", "5...3", false},
        {"5", "5...3", false},
        {"9", "1...3|'9'", true},
        {"2", "1...3|'9'", true},
        {"4", "1...3|'9'", false},
        {"9", "5...3|'9'", true},
        {"007", "000...999", true},
        {"7", "000...999", false},
        {"1000", "0...999", false},
        {"999999999", "1...999999999", true},
        {"-1", "-2...2", true},
        {"+1", "-2...2", false},
        // "'" + value + "'" occurs in the list: the text between any two apostrophes counts.
        {",", "'01','02'", true},
        {"01','02", "'01','02'", true},
        {"", "'01','','02'", true},
        {"01", "'01", false},
        {"0", "'01','02'", false},
        {"'01'", "''01''", true},
    };
    for (const auto& c : casos)
        EXPECT_EQ(mtdVerificarValorNaLista(c.valor, c.lista), c.esperado) << c.valor << " em " << c.lista;
    // A list tested again at the same place with another text is read again.
    std::string lista = "'01','02'";
    EXPECT_TRUE(mtdVerificarValorNaLista("02", lista));
    lista[7] = '3';
    EXPECT_FALSE(mtdVerificarValorNaLista("02", lista));
    EXPECT_TRUE(mtdVerificarValorNaLista("03", lista));
}

TEST(Listas, ValorNaListaComLimiteInvalidoLancaErroDeConversao) {
    EXPECT_THROW(mtdVerificarValorNaLista("1", "a...3"), ErroConversao);
    EXPECT_THROW(mtdVerificarValorNaLista("1", "1...x|'9'"), ErroConversao);
    EXPECT_THROW(mtdVerificarValorNaLista("1", "'9'|1...3"), ErroConversao);
}

TEST(Condicoes, PreenchimentoConjuntoCodigo00ECondicional) {
    EXPECT_TRUE(mtdVerificarPreenchimentoConjunto(" ", ""));
    EXPECT_TRUE(mtdVerificarPreenchimentoConjunto("a", "b"));
    EXPECT_FALSE(mtdVerificarPreenchimentoConjunto("a", " \t"));

    EXPECT_TRUE(mtdVerificarPreenchimentoCodigo00("00", " "));
    EXPECT_FALSE(mtdVerificarPreenchimentoCodigo00("00", "5"));
    EXPECT_TRUE(mtdVerificarPreenchimentoCodigo00("01", "5"));
    EXPECT_FALSE(mtdVerificarPreenchimentoCodigo00("01", ""));

    struct Caso {
        std::string valor, codigo;
        bool esperado;
    };
    for (const Caso& c :
         std::vector<Caso>{{"x", "2", true}, {"", "2", false}, {"", "4", true}, {"x", "4", false}})
        EXPECT_EQ(mtdVerificarPreenchimentoCondicional(c.valor, c.codigo, "1...3"), c.esperado)
            << c.valor << "/" << c.codigo;
    for (const Caso& c : std::vector<Caso>{{"x", "1", true},
                                           {"", "1", false},
                                           {"", "5", true},
                                           {"x", "5", true},
                                           {"", "9", true},
                                           {"x", "9", false}})
        EXPECT_EQ(mtdVerificarPreenchimentoDuasListas(c.valor, c.codigo, "'1','2'", "'5'"), c.esperado)
            << c.valor << "/" << c.codigo;
}

TEST(Condicoes, PositivoEValoresCotados) {
    EXPECT_TRUE(mtdVerificarPositivoSalvoLista("0", "08", "08|09"));
    EXPECT_TRUE(mtdVerificarPositivoSalvoLista("0.01", "01", "08|09"));
    EXPECT_FALSE(mtdVerificarPositivoSalvoLista("0.00", "01", "08|09"));
    EXPECT_FALSE(mtdVerificarPositivoSalvoLista("-3", "", "08|09"));
    EXPECT_THROW(mtdVerificarPositivoSalvoLista("abc", "01", "08|09"), ErroConversao);

    EXPECT_TRUE(mtdVerificarNaoPositivoNaLista("2", "1|2", Moeda{0}));
    EXPECT_FALSE(mtdVerificarNaoPositivoNaLista("2", "1|2", Moeda{1}));
    EXPECT_FALSE(mtdVerificarNaoPositivoNaLista("3", "1|2", Moeda{-1}));

    EXPECT_TRUE(mtdVerificarValorCotado("10.5", "1", "N", "S"));
    EXPECT_FALSE(mtdVerificarValorCotado("0", "1", "S", "N"));
    EXPECT_FALSE(mtdVerificarValorCotado("", "1", "S", "S"));
    EXPECT_TRUE(mtdVerificarValorCotado("", "1", "N", "N"));
    EXPECT_FALSE(mtdVerificarValorCotado("5", "2", "N", "N"));
    EXPECT_TRUE(mtdVerificarValorCotado("", "2", "S", "S"));
    EXPECT_THROW(mtdVerificarValorCotado("dez", "1", "S", "S"), ErroConversao);

    const std::string item = "PARTICIPACAO_PROC_LICIT_ITEM.XML";
    EXPECT_TRUE(mtdVerificarPercentualCotado("", "2", "S", "S", "OUTRO.XML"));
    EXPECT_FALSE(mtdVerificarPercentualCotado("", "2", "S", "N", item));
    EXPECT_TRUE(mtdVerificarPercentualCotado("", "2", "N", "N", item));
    EXPECT_FALSE(mtdVerificarPercentualCotado("10", "1", "N", "N", "PARTICIPACAO_PROC_LICIT_LOTE.XML"));

    EXPECT_FALSE(mtdVerificarObrigatorioVencedor("", "N", "S"));
    EXPECT_TRUE(mtdVerificarObrigatorioVencedor("", "N", "N"));
    EXPECT_TRUE(mtdVerificarObrigatorioVencedor("1", "S", "S"));
}

TEST(Condicoes, TextoSemInformacaoExigeOSegundoCampo) {
    EXPECT_FALSE(mtdVerificarTextoSemInformacao("sem informação", ""));
    EXPECT_FALSE(mtdVerificarTextoSemInformacao("Não existente", ""));
    EXPECT_TRUE(mtdVerificarTextoSemInformacao("inexistente", "x"));
    EXPECT_TRUE(mtdVerificarTextoSemInformacao("MARIA", ""));
    EXPECT_TRUE(mtdVerificarTextoSemInformacao(" INEXISTENTE", ""));
}

TEST(Textos, SubstituirERemoverAcentos) {
    EXPECT_EQ(mtdSubstituirTexto("'01','02'", "'", ""), "01,02");
    EXPECT_EQ(mtdSubstituirTexto("aaa", "a", "aa"), "aaaaaa");  // replacements are not scanned again
    EXPECT_EQ(mtdSubstituirTexto("Aa", "a", "b"), "Ab");
    EXPECT_EQ(mtdSubstituirTexto("abc", "", "x"), "abc");
    EXPECT_EQ(mtdRemoverAcentos("Ação Pública Nº 5"), "Acao Publica No 5");
    EXPECT_EQ(mtdRemoverAcentos("Vovô Zé è"), "Vovo Ze è");
    EXPECT_EQ(mtdRemoverAcentos("ÃÁÀÂ ÉÊ Í ÕÓÔ ÚÜ Ç Ñ ª"), "AAAA EE I OOO UU C N a");
    // Bytes that are not valid UTF-8 around a letter: only the letter's own two bytes are replaced.
    EXPECT_EQ(mtdRemoverAcentos("\xC3\xC3\xA3\xA3 \xC3"),
              "\xC3"
              "a\xA3 \xC3");
    EXPECT_EQ(mtdRemoverAcentos("ï¿½Ï"), "----");
}

// "Occurs in" agrees with a plain search for pieces of every size in texts of every size around the
// sixteen-byte steps, the piece placed anywhere (and nowhere).
TEST(Textos, OcorreEmEmQualquerPosicao) {
    // Pieces that occur, and pieces whose first and last bytes match where the bytes between do not.
    const std::string pecas[] = {"0", "09", "|4", "0|4", "034", "30|", "3|0|4", "3000|", "ABCDEFGHIJKLMNOPQ"};
    for (const std::string& peca : pecas) {
        for (size_t tamanho = 0; tamanho < 50; ++tamanho) {
            std::string base;
            for (size_t i = 0; i < tamanho; ++i) base += "0|30|4"[i % 6];
            for (size_t lugar = 0; lugar <= tamanho; ++lugar) {
                std::string texto = base;
                texto.insert(lugar, peca);
                texto.resize(tamanho);  // the piece cut short at the end, or gone
                EXPECT_EQ(validadores::ocorreEm(peca, texto), texto.find(peca) != std::string::npos)
                    << peca << " em " << texto;
            }
        }
    }
    EXPECT_FALSE(validadores::ocorreEm("", "abc"));
    EXPECT_FALSE(validadores::ocorreEm("abc", "ab"));
}

// A quoted list of any length: each value is found exactly where the quoted value is a piece of it.
TEST(Listas, ValorCitadoEmListasDeQualquerTamanho) {
    for (int itens = 0; itens < 30; ++itens) {
        std::string lista;
        for (int k = 1; k <= itens; ++k) lista += (k > 1 ? ",'" : "'") + std::to_string(k * 7 % 100) + "'";
        for (const std::string valor : {"7", "07", "14", "1", "4", "49", "98", "0", "", "4'", "7','1"})
            EXPECT_EQ(mtdVerificarValorNaLista(valor, lista),
                      lista.find("'" + valor + "'") != std::string::npos)
                << valor << " em " << lista;
    }
}

// A list taken apart answers exactly as the search in its text: random lists of short and long items
// (long ones sharing their first eight bytes), empty items, stray apostrophes and ranges, and values
// that are items, pieces of items, spans of several items or near misses.
TEST(Listas, ListaPreparadaRespondeComoABuscaNoTexto) {
    std::mt19937 sorteio(20261213);
    const std::vector<std::string> pecas = {"0", "01", "1", "A", "ab",  "12345678", "123456789", "1234567890",
                                            "",  " ",  ",", "'", "...", "X'Y",      "ÇÃ"};
    const auto peca = [&] { return pecas[sorteio() % pecas.size()]; };
    for (int rodada = 0; rodada < 400; ++rodada) {
        std::string lista;
        const int itens = static_cast<int>(sorteio() % 12);
        for (int k = 0; k < itens; ++k) lista += (k ? "," : "") + ("'" + peca() + peca() + "'");
        if (sorteio() % 5 == 0) lista += peca();
        const ListaCitada preparada(lista);
        std::vector<std::string> valores = {"", "'", "''"};
        for (int k = 0; k < 12; ++k) valores.push_back(peca() + peca());
        for (size_t a = 0; a < lista.size(); a += 3) valores.push_back(lista.substr(a, sorteio() % 14));
        for (const std::string& valor : valores) {
            const bool citado = lista.find("'" + valor + "'") != std::string::npos;
            EXPECT_EQ(preparada.cita(valor), citado) << valor << " em " << lista;
            if (!preparada.faixa()) {
                EXPECT_EQ(mtdVerificarValorNaLista(valor, lista, &preparada), citado)
                    << valor << " em " << lista;
            }
        }
    }
}

// Digits read as a number in the pass that checks them: the same as checking the digits and then
// reading the whole number, up to and beyond the 64-bit range.
TEST(Textos, DigitosComoNumeroComoVerificarELer) {
    for (const std::string t :
         {"0", "007", "2024", "", " 1", "1 ", "+1", "-1", "1a", "12/3", "123456789012345678",
          "999999999999999999", "9223372036854775807", "9223372036854775808", "0009223372036854775807",
          "12345678901234567890", "00000000000000000000001"}) {
        const std::optional<int64_t> esperado =
            mtdVerificarDigitos(t) ? validadores::lerInteiroTexto(t) : std::optional<int64_t>();
        EXPECT_EQ(validadores::digitosComoNumero(t), esperado) << t;
    }
}

// Upper-casing while folding: every ASCII byte, at every offset from the eight-byte steps, before and
// after a folded letter.
TEST(Textos, RemoverAcentosMaiusculasEmQualquerPosicao) {
    std::string ascii;
    for (int b = 1; b < 128; ++b) ascii += static_cast<char>(b);
    std::string maiusculo = ascii;
    for (char& c : maiusculo)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    for (size_t desvio = 0; desvio < 9; ++desvio) {
        std::string r;
        EXPECT_TRUE(mtdRemoverAcentosMaiusculas(std::string(desvio, 'q') + ascii + "ção" + ascii, r));
        EXPECT_EQ(r, std::string(desvio, 'Q') + maiusculo + "CAO" + maiusculo) << desvio;
        EXPECT_FALSE(mtdRemoverAcentosMaiusculas(std::string(desvio, 'q') + "è" + ascii, r));
        EXPECT_EQ(r, std::string(desvio, 'Q') + "è" + maiusculo) << desvio;
    }
}

}  // namespace
}  // namespace nevra
