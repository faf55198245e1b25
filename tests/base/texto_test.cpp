// Upper-casing of Portuguese text and the code pages the program reads and writes: Latin-1, Windows-1252
// (lists, control file, CSV) and code page 850 (ZIP entry names).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/busca_texto.h"
#include "base/lembranca_endereco.h"
#include "base/texto.h"

namespace nevra {
namespace {

TEST(Texto, MaiusculasEMinusculasDasLetrasPortuguesas) {
    struct Caso {
        const char* minusculo;
        const char* maiusculo;
    };
    const std::vector<Caso> casos = {
        {"ação", "AÇÃO"},
        {"órgão público", "ÓRGÃO PÚBLICO"},
        {"àéêíôõü", "ÀÉÊÍÔÕÜ"},
        {"prestação de contas 2021", "PRESTAÇÃO DE CONTAS 2021"},
        {"", ""},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(maiusculas(c.minusculo), c.maiusculo) << c.minusculo;
        EXPECT_EQ(minusculas(c.maiusculo), c.minusculo) << c.maiusculo;
        EXPECT_TRUE(iguaisSemCaixa(c.minusculo, c.maiusculo)) << c.minusculo;
    }
    // Only ASCII letters change in the ASCII upper-casing; bytes outside ASCII pass unchanged.
    EXPECT_EQ(maiusculasAscii("ação_x1"), "AçãO_X1");
    EXPECT_FALSE(iguaisSemCaixa("ação", "acao"));
    EXPECT_EQ(comprimentoCaracteres("ação"), 4u);
}

TEST(Texto, PaginasDeCodigoDeIdaEVolta) {
    struct Caso {
        const char* utf8;
        std::string cp1252, cp850;
    };
    const std::vector<Caso> casos = {
        {"AÇÃO", "A\xC7\xC3O", "A\x80\xC7O"}, {"ção", "\xE7\xE3o", "\x87\xC6o"},
        {"é€", "\xE9\x80", "\x82?"},  // no euro sign in code page 850
        {"—“”", "\x97\x93\x94", "???"},       {"日", "?", "?"},
        {"abc 123", "abc 123", "abc 123"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(utf8ParaCp1252(c.utf8), c.cp1252) << c.utf8;
        EXPECT_EQ(utf8ParaCp850(c.utf8), c.cp850) << c.utf8;
        if (c.cp1252.find('?') == std::string::npos) {
            EXPECT_EQ(cp1252ParaUtf8(c.cp1252), c.utf8) << c.utf8;
        }
    }
    // Latin-1 maps every byte to the code point of the same number.
    EXPECT_EQ(latin1ParaUtf8("\xE7\x80"), "ç\u0080");
    // Users' text files: UTF-8 when valid (without its BOM), else Windows-1252.
    EXPECT_EQ(textoArquivoParaUtf8("\xEF\xBB\xBF"
                                   "ação"),
              "ação");
    EXPECT_EQ(textoArquivoParaUtf8("a\xE7\xE3o \x80"), "ação €");
}

TEST(BuscaSemCaixa, AchaQualquerDosTextosEmQualquerCaixaEPosicao) {
    const BuscaSemCaixa busca({"RowState", "<ROW"});
    struct Caso {
        std::string dados;
        bool achou;
    };
    const std::string longo(100, 'x');
    const std::vector<Caso> casos = {
        {"", false},
        {"rowstate", true},
        {"ROWSTATE", true},
        {longo + "rOwStAtE", true},  // in the last positions, past the last whole block
        {longo + "<row" + longo, true},
        {longo + "ROWSTAT", false},  // cut short at the end
        {longo + "ROW_STATE" + longo + "<RO W", false},
        {std::string("r\0wstate rowstate", 17), true},
        {std::string("r\0wstate", 8), false},
        {std::string(33, 'W') + "rowstat" + std::string(40, 'x'), false},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(busca.achar(c.dados.data(), c.dados.size()), c.achou) << c.dados;
        EXPECT_EQ(busca.acharPosicaoAPosicao(c.dados.data(), c.dados.size()), c.achou) << c.dados;
    }
    EXPECT_TRUE(BuscaSemCaixa({""}).achar("abc", 3));
}

// Both ways of searching agree on every position of a text found in random bytes.
TEST(BuscaSemCaixa, VetorialEPosicaoAPosicaoConcordam) {
    const BuscaSemCaixa busca({"RowState"});
    unsigned semente = 12345;
    const auto aleatorio = [&] { return semente = semente * 1103515245u + 12345u, (semente >> 16) & 0xFF; };
    for (int n = 0; n < 300; ++n) {
        std::string dados(static_cast<size_t>(n % 97 + 8), ' ');
        for (char& c : dados) c = "rowstaeROWSTAE<x\n"[aleatorio() % 17];
        if (n % 3 == 0) dados.replace(static_cast<size_t>(aleatorio()) % (dados.size() - 7), 8, "rOWsTATE");
        EXPECT_EQ(busca.achar(dados.data(), dados.size()),
                  busca.acharPosicaoAPosicao(dados.data(), dados.size()))
            << dados;
    }
}

// Remembered answers: a hit is confirmed only by the same bytes, whatever the size and wherever the
// texts differ (names compared eight bytes at a time, overlapping at the end); and texts whose home
// slots coincide are all kept.
TEST(LembrancaPorEndereco, ConfirmaPeloTextoInteiroEGuardaOsVizinhos) {
    using Lembranca = LembrancaPorEndereco<int, 16>;
    for (size_t n = 0; n <= 40; ++n) {
        const std::string a(n, 'x');
        EXPECT_TRUE(Lembranca::mesmoTexto(a, std::string(n, 'x'))) << n;
        EXPECT_FALSE(Lembranca::mesmoTexto(a, std::string(n + 1, 'x'))) << n;
        for (size_t i = 0; i < n; ++i) {
            std::string b = a;
            b[i] = 'y';
            EXPECT_FALSE(Lembranca::mesmoTexto(a, b)) << n << " " << i;
        }
    }
    // As many texts as places: whatever slots their addresses give, none takes another's place.
    LembrancaPorEndereco<int, 4> lembranca;
    const std::string texto(64, 'n');
    std::vector<std::string_view> nomes;
    for (size_t i = 0; i < 4; ++i) nomes.push_back(std::string_view(texto).substr(i * 3, 5));
    for (size_t k = 0; k < nomes.size(); ++k) {
        auto& l = lembranca.lugar(nomes[k]);
        if (!l.guarda(nomes[k])) l = {nomes[k].data(), nomes[k].size(), static_cast<int>(k)};
    }
    for (size_t k = 0; k < nomes.size(); ++k) {
        const auto& l = lembranca.lugar(nomes[k]);
        ASSERT_TRUE(l.guarda(nomes[k])) << k;
        EXPECT_EQ(l.resposta, static_cast<int>(k));
    }
}

}  // namespace
}  // namespace nevra
