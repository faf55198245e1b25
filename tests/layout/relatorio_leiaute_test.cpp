// The printed layout's content: the print table built from the print list, and what each band and
// cell of the report says (change marks, order numbers, hidden valid values, the table header texts).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "layout/relatorio_leiaute.h"
#include "layout/tabela_impressao.h"

namespace nevra {
namespace {

using C = ColunaRelatorio;

// The first row was changed in 2021, the exercise being printed, so only its order, field and type
// cells are expected red; the second was changed in 2020, so none of its cells may be red,
// whatever its change letters.
TEST(RelatorioLeiaute, MarcaDeVermelhoSoAsColunasAlteradasNoExercicioDaImpressao) {
    Tabela t;
    teste::preencherTabelaImpressao(t, {{{"NOMETABELA", "PESSOA"},
                                         {"ORDEMCAMPO", "7"},
                                         {"NOMECAMPO", "PES_Nome"},
                                         {"TIPO_LEIUATE", "C(60)"},
                                         {"DESCCAMPO", "Nome"},
                                         {"CHAVE", "sim"},
                                         {"ANO_ALTERACAO", "2021"},
                                         {"ALTERACAO", "CT"}},
                                        {{"NOMETABELA", "PESSOA"},
                                         {"ORDEMCAMPO", "12"},
                                         {"NOMECAMPO", "PES_Cpf"},
                                         {"CHAVE", "NÃO"},
                                         {"ANO_ALTERACAO", "2020"},
                                         {"ALTERACAO", "CTDHOVRG"}}});
    // Both rows carry NOMETABELA PESSOA, so they build a single printed table with two lines;
    // "2021" is the exercise the change years are compared with.
    const RelatorioLeiaute r = montarRelatorioLeiaute(t, "2021", "", {}, "1.0.0.0", "2.11");
    ASSERT_EQ(r.tabelas.size(), 1u);
    const LinhaRelatorioLeiaute& alterada = r.tabelas[0].linhas[0];
    // Order 7 is padded to two digits and closed with ")", giving "07)"; order 12 already has two
    // digits and prints as "12)".
    EXPECT_EQ(alterada[C::Ordem].texto, "07)");
    for (C c : {C::Ordem, C::Campo, C::Tipo}) EXPECT_TRUE(alterada[c].vermelha) << static_cast<int>(c);
    for (C c : {C::Descricao, C::Chave, C::Origem, C::ValorValido, C::Regras, C::Obrigatorio})
        EXPECT_FALSE(alterada[c].vermelha) << static_cast<int>(c);
    // A key value of "sim" makes the key cell bold, while "NÃO" on the second row leaves it plain.
    EXPECT_TRUE(alterada[C::Chave].negrito);
    // Changed in another year: every letter present, nothing red; two digits stay two.
    const LinhaRelatorioLeiaute& outra = r.tabelas[0].linhas[1];
    EXPECT_EQ(outra[C::Ordem].texto, "12)");
    for (const CelulaRelatorio& c : outra.celulas) EXPECT_FALSE(c.vermelha);
    EXPECT_FALSE(outra[C::Chave].negrito);
}

// A valid value with no blank is printed only up to 22 characters, and longer ones give an empty
// cell: 30 nines are dropped and 22 are kept. The list of codes is far longer but survives because
// it has blanks. The accented cases show the limit counts characters, not bytes.
TEST(RelatorioLeiaute, ValorValidoLongoSemBrancoFicaDeFora) {
    const struct {
        std::string valor, impresso;
    } casos[] = {
        {std::string(30, '9'), ""},
        {std::string(22, '9'), std::string(22, '9')},
        {"01, 02, 03, 04, 05, 06, 07, 08, 09, 10", "01, 02, 03, 04, 05, 06, 07, 08, 09, 10"},
        {"ÁÉÍÓÚÃÕÇáéíóúãõçÀàÂâÊêÔ", ""},  // 23 characters, more bytes: counted as characters
        {"ÁÉÍÓÚÃÕÇáéíóúãõçÀàÂâÊê", "ÁÉÍÓÚÃÕÇáéíóúãõçÀàÂâÊê"},
    };
    // Each case builds its own one-row table, so no case can affect the next.
    for (const auto& c : casos) {
        Tabela t;
        teste::preencherTabelaImpressao(
            t, {{{"NOMETABELA", "A"}, {"ORDEMCAMPO", "1"}, {"VALORVALIDO", c.valor}}});
        const RelatorioLeiaute r = montarRelatorioLeiaute(t, "2021", "", {}, "1", "1");
        EXPECT_EQ(r.tabelas[0].linhas[0][C::ValorValido].texto, c.impresso) << c.valor;
    }
}

// The two rows of A make one table with two lines. A was updated in 2021, the print exercise, so
// it is marked as news. B, updated in 2019, is "sem alteração". A's fixed flag is taken from its
// first row's "SIM".
TEST(RelatorioLeiaute, CabecalhoDaTabelaDizSeEhNovidadeNoExercicio) {
    Tabela t;
    teste::preencherTabelaImpressao(
        t, {{{"NOMETABELA", "A"}, {"EXERCICIO_ATUALIZACAO", "2021"}, {"TABELA_FIXA", "SIM"}},
            {{"NOMETABELA", "A"}, {"EXERCICIO_ATUALIZACAO", "2021"}},
            {{"NOMETABELA", "B"}, {"EXERCICIO_ATUALIZACAO", "2019"}, {"TABELA_FIXA", "NÃO"}}});
    const RelatorioLeiaute r =
        montarRelatorioLeiaute(t, "2021", parteSubtitulo("Câmara"), {}, "3.1.0.2", "2.11.9.0");
    ASSERT_EQ(r.tabelas.size(), 2u);
    EXPECT_EQ(r.tabelas[0].linhas.size(), 2u);
    EXPECT_EQ(r.tabelas[0].textoAtualizacao, "... incluída/alterada em 2021");
    EXPECT_EQ(r.tabelas[0].novidade, "[ NOVIDADE para 2021 ]");
    EXPECT_TRUE(r.tabelas[0].novidadeNoExercicio);
    EXPECT_EQ(r.tabelas[0].tabelaFixa, "Tabela fixa: SIM");
    // The expected 2019 text ends in blanks that the 2021 text lacks, so the comparison pins that
    // padding exactly.
    EXPECT_EQ(r.tabelas[1].textoAtualizacao, "... incluída/alterada em 2019        ");
    EXPECT_EQ(r.tabelas[1].novidade, "[ sem alteração para 2021 ]");
    EXPECT_FALSE(r.tabelas[1].novidadeNoExercicio);
    // The report name joins the subtitle part with " | ", and the system line puts "v" before both
    // version strings.
    EXPECT_EQ(r.titulo, "NEVRA Pré-validação - leiaute NEVRA 2021");
    EXPECT_EQ(r.nomeRelatorio, "Leiaute NEVRA 2021 | Câmara");
    EXPECT_EQ(r.linhaSistema, "NEVRA Pré-validação v3.1.0.2 | Regras v2.11.9.0");
    EXPECT_EQ(parteSubtitulo(""), "");
}

// Only the description and loads options set the header height: 38 and 40 with the description, 18
// and 24 without. Showing loads makes it smaller in both cases.
TEST(RelatorioLeiaute, OpcoesDecidemAlturaDoCabecalhoEColunas) {
    const struct {
        bool descricao, cargas;
        int altura;
    } alturas[] = {{true, true, 38}, {true, false, 40}, {false, true, 18}, {false, false, 24}};
    for (const auto& a : alturas) {
        RelatorioLeiaute r;
        r.opcoes.descricao = a.descricao;
        r.opcoes.cargas = a.cargas;
        EXPECT_EQ(r.alturaCabecalhoTabela(), a.altura);
    }
    // With valid values off and the source table on, ValorValido is left out and Origem kept, and
    // the other columns stay in their fixed order.
    RelatorioLeiaute r;
    r.opcoes.valorValido = false;
    r.opcoes.tabelaOrigem = true;
    EXPECT_EQ(r.colunasImpressas(), (std::vector<C>{C::Ordem, C::Campo, C::Descricao, C::Chave, C::Tipo,
                                                    C::Origem, C::Regras, C::Obrigatorio}));
    // The eighth of the fifteen notes is an empty string.
    EXPECT_EQ(notasRelatorioLeiaute().size(), 15u);
    EXPECT_EQ(notasRelatorioLeiaute()[7], "");
    EXPECT_EQ(textoTabelasListadas(3), ":: listadas 3 tabelas");
}

}  // namespace
}  // namespace nevra
