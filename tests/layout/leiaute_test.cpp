// The layout rows of a table in an exercise: which rows are in force, the derived texts and the rule
// texts, built from a small rule base that went through the rule-file cipher.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "layout/base_leiaute.h"
#include "layout/leiaute.h"

namespace nevra {
namespace {

// ANTIGA is in force only from 2014 to 2018. PESSOA runs from 2010 to 2099, has three load codes,
// and is exclusive to two audience codes.
const std::string kTabelas =
    "NOMETABELA\tPRAZO\tPRAZO_FINAL\tUSADA_NA_CARGA\tEXCLUSIVO_PARA\tTABELA_FIXA\tEXERCICIO_ATUALIZACAO\t"
    "DATA_ULTIMA_ATUALIZACAO\tDESCTABELA\n"
    "ANTIGA\t01/01/2014\t31/12/2018\t'MS'\t\tN\t2014\t01/02/2014\tTabela antiga.\n"
    "PESSOA\t01/01/2010\t31/12/2099\t'MS','00','BP'\t'02','01'\tS\t2019\t15/03/2019\tPessoas.\n";

// Field rows: the columns named, the others empty.
std::string camposTsv(const std::vector<std::vector<std::pair<std::string, std::string>>>& linhas) {
    // Every field row is written in this column order. BaseLeiaute then adds any integer and date
    // columns of the schema that are missing.
    const std::vector<std::string> colunas = {
        "NOMETABELA",  "NOMECAMPO",         "PRAZO",       "PRAZO_FINAL",    "CHAVE",
        "REQUERIDO",   "OBRIGATORIEDADE",   "CODFUNCAO",   "CONTEUDO",       "COMPETENCIA",
        "COMPLEMENTO", "CONTEUDO_OPCIONAL", "VALORVALIDO", "MASCARA",        "ORIGEMCAMPO",
        "COMENTARIO",  "DESCCAMPO",         "ALTERACAO",   "ANO_ATUALIZACAO"};
    std::string r;
    for (size_t c = 0; c < colunas.size(); ++c) r += (c ? "\t" : "") + colunas[c];
    r += "\n";
    for (const auto& linha : linhas) {
        for (size_t c = 0; c < colunas.size(); ++c) {
            // PRAZO and PRAZO_FINAL default to 2010–2099, so a field is in force unless its row
            // narrows that range.
            std::string v = colunas[c] == "PRAZO"         ? "01/01/2010"
                            : colunas[c] == "PRAZO_FINAL" ? "31/12/2099"
                                                          : "";
            // A named column that is not in the list is silently ignored.
            for (const auto& [nome, valor] : linha)
                if (nome == colunas[c]) v = valor;
            r += (c ? "\t" : "") + v;
        }
        r += "\n";
    }
    return r;
}

// One field for ANTIGA and seven for PESSOA. PES_Velho ends in 2015, so PESSOA lists 7 rows in
// 2015 and 6 from 2016.
const std::string kCampos = camposTsv({
    // ANTIGA: in force from 2014 to 2018 only
    {{"NOMETABELA", "ANTIGA"},
     {"NOMECAMPO", "ANT_Codigo"},
     {"PRAZO", "01/01/2014"},
     {"PRAZO_FINAL", "31/12/2018"},
     {"DESCCAMPO", "Código"},
     {"ANO_ATUALIZACAO", "2014"}},
    // PESSOA: one field per derived text
    {{"NOMETABELA", "PESSOA"},
     {"NOMECAMPO", "PES_Tipo"},
     {"CHAVE", "S"},
     {"REQUERIDO", "S"},
     {"OBRIGATORIEDADE", "S"},
     {"CODFUNCAO", "130"},
     {"CONTEUDO", "'01','02'"},
     {"DESCCAMPO", "Tipo"},
     {"ALTERACAO", "CT"},
     {"ANO_ATUALIZACAO", "2019"}},
    {{"NOMETABELA", "PESSOA"},
     {"NOMECAMPO", "PES_Cpf"},
     {"CHAVE", "N"},
     {"OBRIGATORIEDADE", "C"},
     {"CODFUNCAO", "42"},
     {"CONTEUDO", "'X'"},
     {"DESCCAMPO", "CPF"},
     {"ANO_ATUALIZACAO", "2010"}},
    {{"NOMETABELA", "PESSOA"},
     {"NOMECAMPO", "PES_Sexo"},
     {"OBRIGATORIEDADE", "N"},
     {"CODFUNCAO", "001"},
     {"CONTEUDO", "'M','F'"},
     {"COMENTARIO", "Comentário."},
     {"DESCCAMPO", "sexo"},
     {"ANO_ATUALIZACAO", "2010"}},
    {{"NOMETABELA", "PESSOA"},
     {"NOMECAMPO", "PES_Data"},
     {"CHAVE", "X"},
     {"OBRIGATORIEDADE", "X"},
     {"CODFUNCAO", "005|077"},
     {"VALORVALIDO", "DD/MM/AAAA"},
     {"DESCCAMPO", "Data"},
     {"ANO_ATUALIZACAO", "2010"}},
    {{"NOMETABELA", "PESSOA"},
     {"NOMECAMPO", "PES_Orgao"},
     {"OBRIGATORIEDADE", "N"},
     {"CODFUNCAO", "001"},
     {"CONTEUDO", "'1'"},
     {"ORIGEMCAMPO", "ORGAO"},
     {"DESCCAMPO", "Órgão"},
     {"ANO_ATUALIZACAO", "2010"}},
    {{"NOMETABELA", "PESSOA"},
     {"NOMECAMPO", "PES_Interna"},
     {"OBRIGATORIEDADE", "N"},
     {"CODFUNCAO", "001"},
     {"CONTEUDO", "'1'"},
     {"ORIGEMCAMPO", "TI.TIPO"},
     {"DESCCAMPO", "Interna"},
     {"ANO_ATUALIZACAO", "2010"}},
    {{"NOMETABELA", "PESSOA"},
     {"NOMECAMPO", "PES_Velho"},
     {"PRAZO_FINAL", "31/12/2015"},
     {"DESCCAMPO", "Velho"},
     {"ANO_ATUALIZACAO", "2010"}},
});

// Each code is a CODFUNCAO value, and its text carries $ placeholders filled from the field's row.
// Code 077 has no text here.
const std::string kValidacoes =
    "CODIGO\tDESCRICAO\n"
    "001\tO campo \"$NOMECAMPO\" ($DESCCAMPO) deve ser $CONTEUDO_VALIDO, quando o conteúdo do campo "
    "\"$COMPLEMENTO\" for \"$CONTEUDO_OPCIONAL\"\n"
    "005\tO campo \"$NOMECAMPO\" deve estar no formato $MASCARA na $COMPETENCIA = CARGA\n";

class LeiauteTabela : public ::testing::Test {
  protected:
    teste::BaseLeiaute base{kTabelas, kCampos, kValidacoes};
    // Built from base, which is declared first and is therefore already loaded.
    ConsultaLeiaute consulta = base.consulta();
    Tabela leiaute;

    int listar(const std::string& tabela, const std::string& exercicio, bool relacionadas = false) {
        // The layout table is recreated on every call so rows from an earlier listing never pile
        // up.
        criarTabelaLeiaute(leiaute);
        return consulta.mtdMontarLeiauteTabela(tabela, exercicio, leiaute, {relacionadas, 2026});
    }
    // The value of a column in the row of a field.
    std::string valor(const std::string& campo, const char* coluna) {
        // Fields are searched in the view's order. A missing field records a failure and returns
        // an empty text, so the caller's check fails as well.
        for (int r = 0; r < leiaute.quantidadeRegistros(); ++r) {
            const LinhaTabela l = leiaute.linhaDaVisao(r);
            if (l.texto("NOMECAMPO") == campo) return l.texto(coluna);
        }
        ADD_FAILURE() << "sem o campo " << campo;
        return {};
    }
};

TEST_F(LeiauteTabela, RowsInForceByTheYearsOfPrazoAndPrazoFinal) {
    struct Caso {
        const char* tabela;
        const char* exercicio;
        int linhas;
    } casos[] = {{"ANTIGA", "2013", 0}, {"ANTIGA", "2014", 1}, {"ANTIGA", "2018", 1},  {"ANTIGA", "2019", 0},
                 {"PESSOA", "2015", 7}, {"PESSOA", "2016", 6}, {"NENHUMA", "2019", 0}, {"PESSOA", "", 0}};
    for (const Caso& c : casos) {
        EXPECT_EQ(listar(c.tabela, c.exercicio), c.linhas) << c.tabela << " " << c.exercicio;
        // The returned count matches the rows actually added.
        EXPECT_EQ(leiaute.quantidadeRegistros(), c.linhas);
    }
    EXPECT_EQ(textoTabelaAusente("ANTIGA", "2019"),
              "A tabela \"ANTIGA\" não está presente no leiaute do exercício de \"2019\"!");
}

TEST_F(LeiauteTabela, DerivedTextsOfEachField) {
    ASSERT_EQ(listar("PESSOA", "2019"), 6);
    EXPECT_EQ(leiaute.numeroRegistro(), 1);  // left on its first row
    // Order counts the rows added; SIM/NÃO, COND and ---.
    EXPECT_EQ(valor("PES_Tipo", "ORDEMCAMPO"), "1");
    // PES_Interna is the sixth row because ANTIGA's field and the expired PES_Velho are not
    // counted.
    EXPECT_EQ(valor("PES_Interna", "ORDEMCAMPO"), "6");
    // CHAVE "S" and REQUERIDO "S" both become SIM; REQUERIDO feeds the column OBRIGATORIO.
    EXPECT_EQ(
        valor("PES_Tipo", "CHAVE") + valor("PES_Tipo", "OBRIGATORIO") + valor("PES_Tipo", "OBRIGATORIEDADE"),
        "SIMSIMSIM");
    EXPECT_EQ(valor("PES_Cpf", "OBRIGATORIEDADE"), "COND");
    EXPECT_EQ(valor("PES_Sexo", "OBRIGATORIEDADE"), "NÃO");
    // The unknown "X" becomes NÃO as a key but "---" as an obligation.
    EXPECT_EQ(valor("PES_Data", "CHAVE") + valor("PES_Data", "OBRIGATORIEDADE"), "NÃO---");
    // "130" holds "30": the valid contents take "00, " in front.
    EXPECT_EQ(valor("PES_Tipo", "CONTEUDO_VALIDO"), "00, '01','02'");
    EXPECT_EQ(valor("PES_Tipo", "VALORVALIDO"), "00, '01','02'");
    // A code whose values come from elsewhere shows none.
    EXPECT_EQ(valor("PES_Cpf", "CONTEUDO_VALIDO"), "");
    EXPECT_EQ(valor("PES_Cpf", "VALORVALIDO"), "");
    // Otherwise the list without quotes, or the field's own VALORVALIDO.
    EXPECT_EQ(valor("PES_Sexo", "VALORVALIDO"), "M, F");
    // With no CONTEUDO, the field's own VALORVALIDO is used.
    EXPECT_EQ(valor("PES_Data", "VALORVALIDO"), "DD/MM/AAAA");
    EXPECT_EQ(valor("PES_Sexo", "NOMEDESCCAMPO"), "PES_Sexo | sexo");
    // The three columns joined must read 2019, 2019, CT.
    EXPECT_EQ(
        valor("PES_Tipo", "NO_LEIAUTE") + valor("PES_Tipo", "ANO_ALTERACAO") + valor("PES_Tipo", "ALTERACAO"),
        "20192019CT");
    // Table columns, from the table row in force.
    EXPECT_EQ(valor("PES_Tipo", "DESCTABELA"), "Pessoas.\r*ENVIO exclusivo para: Prefeituras, Câmaras");
    // TABELA_FIXA "S" becomes SIM.
    EXPECT_EQ(valor("PES_Tipo", "TABELA_FIXA"), "SIM");
    EXPECT_EQ(valor("PES_Tipo", "EXERCICIO_ATUALIZACAO"), "2019");
    EXPECT_EQ(valor("PES_Tipo", "DATA_ULTIMA_ATUALIZACAO"), "15/03/2019");
    // With 2026 as the current year, the 2019 loads are told in the past tense ("podia").
    EXPECT_EQ(valor("PES_Tipo", "CARGAENVIO"),
              "Em 2019 podia ser enviada na(s) carga(s):\r(X) Peças de planejamento\r(X) Benefícios "
              "Previdenciários\r(X) Mensal");
}

TEST_F(LeiauteTabela, RuleTextsNumberedWithPlaceholdersFilled) {
    ASSERT_EQ(listar("PESSOA", "2019"), 6);
    // "005|077" gives two numbered rules joined by \r. An empty $COMPETENCIA becomes "NÃO SE
    // APLICA COMPETÊNCIA DA", and code 077, which has no text, becomes "Função de validação =
    // 077".
    EXPECT_EQ(
        valor("PES_Data", "REGRA"),
        "REGRA 1: O campo \"PES_Data\" deve estar no formato DD/MM/AAAA na NÃO SE APLICA COMPETÊNCIA DA "
        "CARGA \rREGRA 2: Função de validação = 077");
    // Empty complement and optional list: the condition is dropped; the description upper-cased.
    EXPECT_EQ(valor("PES_Sexo", "REGRA"), "REGRA 1: O campo \"PES_Sexo\" (SEXO) deve ser 'M', 'F' ");
    // The rule comment is the field's COMENTARIO, a lone \r, then the full rule text.
    EXPECT_EQ(valor("PES_Sexo", "COMENTARIO_REGRA"), "Comentário.\r" + valor("PES_Sexo", "REGRA"));
}

TEST_F(LeiauteTabela, FieldsOfOtherTablesPointThereUnlessRelatedRulesAreAsked) {
    ASSERT_EQ(listar("PESSOA", "2019"), 6);
    // A field whose origin is another table gets a pointer text in place of its rule, comment and
    // valid values.
    EXPECT_EQ(valor("PES_Orgao", "REGRA"), "(ver regra do campo na tabela origem)");
    EXPECT_EQ(valor("PES_Orgao", "VALORVALIDO"), "");
    EXPECT_EQ(valor("PES_Orgao", "COMENTARIO_REGRA"), "(ver regra do campo na tabela origem)");
    // An internal table ("TI.") has its rules built always.
    EXPECT_EQ(valor("PES_Interna", "REGRA").rfind("REGRA 1: ", 0), 0u);
    EXPECT_EQ(valor("PES_Interna", "VALORVALIDO"), "1");

    // Asking for related rules builds the origin field's rule like any other.
    ASSERT_EQ(listar("PESSOA", "2019", true), 6);
    EXPECT_EQ(valor("PES_Orgao", "REGRA"), "REGRA 1: O campo \"PES_Orgao\" (ÓRGÃO) deve ser '1' ");
    EXPECT_EQ(valor("PES_Orgao", "VALORVALIDO"), "1");
}

TEST(TextosLeiaute, LoadsAudienceAndOccurrences) {
    // The three load codes listed for 2019 each give one "(X)" line.
    EXPECT_EQ(mtdCargasDaTabela("2019", "'MS','00','BP'", 2026),
              "Em 2019 podia ser enviada na(s) carga(s):\r(X) Peças de planejamento\r(X) Benefícios "
              "Previdenciários\r(X) Mensal");
    // From 2020 the monthly load is split; the current year says "pode".
    EXPECT_EQ(mtdCargasDaTabela("2020", "'MS','CT','EP'", 2020),
              "Em 2020 pode ser enviada na(s) carga(s):\r(X) Contabilidade Pública");
    // The unknown code 'XX' adds no line.
    EXPECT_EQ(mtdCargasDaTabela("2026", "'EP','XX'", 2026),
              "Em 2026 pode ser enviada na(s) carga(s):\r(X) Emenda Parlamentar");
    EXPECT_EQ(mtdPublicoDaTabela("'02','01'"), "Prefeituras, Câmaras");
    EXPECT_EQ(mtdPublicoDaTabela("'RPPSe','RPPS'"), "Previdências Municipais, Previdências Estaduais");
    // An unknown audience code yields an empty text.
    EXPECT_EQ(mtdPublicoDaTabela("'99'"), "");
    EXPECT_EQ(mtdContarOcorrencias(" ", "A B C"), 2);
    // Occurrences do not overlap, so "aa" in "aaaa" counts 2. An empty pattern counts 0.
    EXPECT_EQ(mtdContarOcorrencias("aa", "aaaa"), 2);
    EXPECT_EQ(mtdContarOcorrencias("", "x"), 0);
}

TEST_F(LeiauteTabela, DescriptionDialogAndLongTextsCut) {
    const auto d = consulta.descricaoTabela("PESSOA", "2019", 2026);
    ASSERT_TRUE(d);
    // Blank lines separate the heading, the description and the load text.
    EXPECT_EQ(*d,
              "TABELA: \"PESSOA\"\rINCLUÍDA/ATUALIZADA EM \"2019\"\rTABELA FIXA: \"SIM\"\r\rPessoas.\r*ENVIO "
              "exclusivo para: Prefeituras, Câmaras\r\r" +
                  mtdCargasDaTabela("2019", "'MS','00','BP'", 2026));
    // A table not in force in that year gives no description at all.
    EXPECT_FALSE(consulta.descricaoTabela("ANTIGA", "2019", 2026));

    // A list of valid contents longer than the layout column is cut to its 400 characters.
    teste::BaseLeiaute longa(kTabelas,
                             camposTsv({{{"NOMETABELA", "PESSOA"},
                                         {"NOMECAMPO", "PES_X"},
                                         {"CODFUNCAO", "001"},
                                         {"CONTEUDO", std::string(399, 'a') + "ção"}}}),
                             kValidacoes);
    Tabela t;
    criarTabelaLeiaute(t);
    // The short field list must still give one row for PES_X.
    ASSERT_EQ(longa.consulta().mtdMontarLeiauteTabela("PESSOA", "2019", t, {}), 1);
    // 399 letters followed by "ção" make 402 characters. The cut keeps 400, ending at "ç", and
    // does not split that letter's two UTF-8 bytes.
    EXPECT_EQ(t.texto("CONTEUDO_VALIDO"), std::string(399, 'a') + "ç");
}

}  // namespace
}  // namespace nevra
