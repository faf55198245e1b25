// The layout CSV files: the bytes of a file, one file per table of the print list, the single file,
// the texts told afterwards, and what is left on disk when writing fails.
#include "layout/csv_leiaute.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/arquivos.h"
#include "comum/pasta_temporaria.h"
#include "layout/leiaute.h"

namespace nevra {
namespace {

namespace fs = std::filesystem;

// The CSV names differ from the table fields: ORDEM comes from ORDEMCAMPO, DESCRICAO from
// DESCCAMPO, TABELAORIGEM from ORIGEMCAMPO, and FORMATO from VALORVALIDO.
constexpr const char* kCabecalho =
    "NOMETABELA;ORDEM;NOMECAMPO;CHAVE;OBRIGATORIO;TIPO;DESCRICAO;TABELAORIGEM;FORMATO;REGRAS\r\n";

class CsvLeiaute : public ::testing::Test {
  protected:
    void SetUp() override { criarTabelaLeiaute(t_, DestinoLeiaute::Impressao); }

    // CHAVE and OBRIGATORIEDADE follow from the order: 1 gives SIM/SIM, anything else NÃO/COND.
    void linha(const char* tabela, int ordem, const char* campo, const char* desc = "",
               const char* origem = "", const char* valor = "", const char* regra = "") {
        t_.anexar();
        t_.definirTexto(t_.indiceCampo("NOMETABELA"), tabela);
        t_.definirInteiro(t_.indiceCampo("ORDEMCAMPO"), ordem);
        t_.definirTexto(t_.indiceCampo("NOMECAMPO"), campo);
        t_.definirTexto(t_.indiceCampo("CHAVE"), ordem == 1 ? "SIM" : "NÃO");
        t_.definirTexto(t_.indiceCampo("OBRIGATORIEDADE"), ordem == 1 ? "SIM" : "COND");
        t_.definirTexto(t_.indiceCampo("TIPO_LEIUATE"), "VARCHAR(10)");
        t_.definirTexto(t_.indiceCampo("DESCCAMPO"), desc);
        t_.definirTexto(t_.indiceCampo("ORIGEMCAMPO"), origem);
        t_.definirTexto(t_.indiceCampo("VALORVALIDO"), valor);
        t_.definirTexto(t_.indiceCampo("REGRA"), regra);
        // Columns the CSV leaves out.
        t_.definirTexto(t_.indiceCampo("OBRIGATORIO"), "X;Y");
        t_.definirTexto(t_.indiceCampo("COMENTARIO_REGRA"), "fora do arquivo");
        t_.gravar();
    }
    // Tables A and B, two rows and one row.
    void tabelasAeB() {
        // The description has a semicolon and the rule has a lone carriage return, exercising both
        // rules of limparCampoCsv.
        linha("A", 1, "CODIGO", "Código;único", "", "0001", "1) Obrigatório.\r2) Único.");
        linha("A", 2, "NOME", "Descrição\r\nlonga");
        linha("B", 1, "ID");
    }
    // A missing file reads as "<ausente>", which never equals an expected CSV.
    std::string ler(const std::string& nome) const { return lerArquivo(pasta_ / nome).value_or("<ausente>"); }

    teste::PastaTemporaria temporaria_{"csv_leiaute"};
    const fs::path pasta_ = temporaria_.caminho();
    Tabela t_;
};

TEST(LimparCampoCsv, LineBreaksBecomeOneBlankAndSemicolonsCommas) {
    const struct {
        const char* valor;
        const char* esperado;
    } casos[] = {
        {"a;b\r\nc", "a,b c"},  // the description of a, semicolon, b, line break, c
        {"a\rb", "ab"},         // a carriage return alone is dropped
        {"a\nb", "a b"},        // a line feed alone would split the row
        {"\r\n\r\n;", "  ,"},  {"", ""}, {"sem mudança", "sem mudança"},
    };
    for (const auto& c : casos) EXPECT_EQ(limparCampoCsv(c.valor), c.esperado) << c.valor;
}

TEST_F(CsvLeiaute, OneLinePerRowInWindows1252WithTheLastFourColumnsCleaned) {
    tabelasAeB();
    EXPECT_EQ(textoCsvLeiaute(t_), std::string(kCabecalho) +
                                       "A;1;CODIGO;SIM;SIM;VARCHAR(10);C\xf3"
                                       "digo,\xfanico;;0001;"
                                       "1) Obrigat\xf3rio.2) \xdanico.\r\n"
                                       "A;2;NOME;N\xc3O;COND;VARCHAR(10);Descri\xe7\xe3o longa;;;\r\n"
                                       "B;1;ID;SIM;SIM;VARCHAR(10);;;;\r\n");
}

TEST_F(CsvLeiaute, ReadsTheRowsWithoutMovingTheCursor) {
    tabelasAeB();
    t_.irPara(2);
    // This asks only for table B's rows, which lie after the current row 2.
    textoCsvLeiaute(t_, "B");
    EXPECT_EQ(t_.numeroRegistro(), 2);
}

TEST_F(CsvLeiaute, OneFilePerTableHoldsTheHeaderAndOnlyItsRows) {
    tabelasAeB();
    // An empty file name means one file per listed table.
    const Resultado r = gerarArquivosCsvLeiaute(t_, {"A", "B", "C"}, {pasta_, "", "2021"});
    ASSERT_TRUE(r.ok()) << r.mensagem;
    EXPECT_EQ(r.mensagem, "3 arquivo(s) gerado(s) com sucesso em \"" + pasta_.string() + "\"!");
    EXPECT_EQ(ler("A.CSV").substr(std::string(kCabecalho).size()),
              "A;1;CODIGO;SIM;SIM;VARCHAR(10);C\xf3"
              "digo,\xfanico;;0001;1) Obrigat\xf3rio.2) \xdanico.\r\n"
              "A;2;NOME;N\xc3O;COND;VARCHAR(10);Descri\xe7\xe3o longa;;;\r\n");
    EXPECT_EQ(ler("B.CSV"), std::string(kCabecalho) + "B;1;ID;SIM;SIM;VARCHAR(10);;;;\r\n");
    // A listed table without rows still gets a file holding only the header.
    EXPECT_EQ(ler("C.CSV"), kCabecalho);  // listed, without rows in the exercise
    // Exactly three files, with no temporary file beside them.
    EXPECT_EQ(std::distance(fs::directory_iterator(pasta_), fs::directory_iterator()), 3);
}

TEST_F(CsvLeiaute, SingleFileHoldsEveryRowUnderTheChosenName) {
    tabelasAeB();
    const std::string nome = nomeCsvLeiaute("2021");
    EXPECT_EQ(nome, "LEIAUTE NEVRA 2021.CSV");
    const Resultado r = gerarArquivosCsvLeiaute(t_, {"A", "B"}, {pasta_, nome, "2021"});
    ASSERT_TRUE(r.ok()) << r.mensagem;
    EXPECT_EQ(r.mensagem,
              "Arquivo \"LEIAUTE NEVRA 2021.CSV\" gerado com sucesso em \"" + pasta_.string() + "\"!");
    // The single file holds the same text as textoCsvLeiaute with no table filter.
    EXPECT_EQ(ler(nome), textoCsvLeiaute(t_));
}

TEST_F(CsvLeiaute, NothingIsWrittenNorReportedAsDoneWithoutRows) {
    const Resultado r = gerarArquivosCsvLeiaute(t_, {"A"}, {pasta_, "", "2021"});
    // With no rows the result is Reprovado, not Falha, and the folder is left untouched.
    EXPECT_EQ(r.estado, Resultado::Estado::Reprovado);
    EXPECT_EQ(r.mensagem, textoCsvSemLinhas("2021"));
    EXPECT_EQ(mtdGerarCSVLeiaute(pasta_, "X.CSV", t_).estado, Resultado::Estado::Reprovado);
    EXPECT_TRUE(fs::is_empty(pasta_));
}

TEST_F(CsvLeiaute, FilesWrittenBeforeAnErrorStayAndTheErrorIsTold) {
    tabelasAeB();
    // A directory with the file's name makes writing B fail.
    fs::create_directory(pasta_ / "B.CSV");  // cannot be replaced by a file
    const Resultado r = gerarArquivosCsvLeiaute(t_, {"A", "B", "C"}, {pasta_, "", "2021"});
    ASSERT_EQ(r.estado, Resultado::Estado::Falha);
    EXPECT_EQ(r.mensagem.rfind(
                  "Ocorreu um erro na geração dos arquivos:\r" + (pasta_ / "B.CSV").string() + ": ", 0),
              0u)
        << r.mensagem;
    // A.CSV, written before the error, stays on disk.
    EXPECT_EQ(ler("A.CSV").rfind(kCabecalho, 0), 0u);
    // Writing stops at the first failure, so C is never attempted.
    EXPECT_FALSE(fs::exists(pasta_ / "C.CSV"));
    // No partial file left beside them.
    EXPECT_EQ(std::distance(fs::directory_iterator(pasta_), fs::directory_iterator()), 2);
}

TEST_F(CsvLeiaute, ListEntryThatIsNotAPlainNameWritesNothingOutsideTheFolder) {
    tabelasAeB();
    fs::create_directories(pasta_ / "sub" / "a");
    // One entry climbs out of the folder and the other points into a subfolder; both must fail.
    for (const char* entrada : {"../FORA", "a/b"}) {
        const Resultado r = gerarArquivosCsvLeiaute(t_, {entrada}, {pasta_ / "sub", "", "2021"});
        EXPECT_EQ(r.estado, Resultado::Estado::Falha) << entrada;
    }
    EXPECT_FALSE(fs::exists(pasta_ / "FORA.CSV"));
    EXPECT_TRUE(fs::is_empty(pasta_ / "sub" / "a"));
}

TEST(TextosCsvLeiaute, ErrorTextIsTheHeadingAndTheTrimmedError) {
    // The error is trimmed of blanks and of CR and LF on both sides, then joined to the heading
    // with a lone \r.
    EXPECT_EQ(textoErroCsv("  disco cheio \r\n"), "Ocorreu um erro na geração dos arquivos:\rdisco cheio");
    EXPECT_EQ(textoCsvsGerados(2, "/tmp/x"), "2 arquivo(s) gerado(s) com sucesso em \"/tmp/x\"!");
}

}  // namespace
}  // namespace nevra
