// Spreadsheet export: files read back (they are ZIP archives of XML parts) and checked for the sheet
// name, the header row, the cell kinds and their number formats; the copy text; nothing partial left.
#include "export/planilha.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "base/arquivos.h"
#include "leitura_zip.h"
#include "rulebase/tabela.h"

namespace nevra {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

class Planilha : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and test name keep parallel runs apart, and remove_all clears anything
        // left by an aborted run.
        pasta_ =
            fs::temp_directory_path() / ("planilha_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(pasta_);
        fs::create_directories(pasta_);
        // NUMLINHA is an integer and DATA a date; the remaining columns are text. Only the first
        // three get header labels.
        t_.criar({{"NOMEARQUIVOXML", TipoCampo::Texto, 50},
                  {"DESCRERRO", TipoCampo::Texto, 200},
                  {"NUMLINHA", TipoCampo::Inteiro, 0},
                  {"VALOR", TipoCampo::Texto, 30},
                  {"DATA", TipoCampo::Data, 0}});
        t_.definirRotulo(0, "ARQUIVO");
        t_.definirRotulo(1, "ERRO");
        t_.definirRotulo(2, "LINHA");
        // This row tests XML escaping, money written with Brazilian separators, and a date.
        linha("PPA.XML", "Campo <A> & \"B\"", 12, "R$ 1.234,56", "31/01/2020");
        linha("LEI.XML", "", 0, "sem valor", "");
    }
    void TearDown() override { fs::remove_all(pasta_); }

    void linha(const char* arq, const char* desc, int n, const char* valor, const char* data) {
        t_.anexar();
        t_.definirTexto(0, arq);
        t_.definirTexto(1, desc);
        t_.definirInteiro(2, n);
        t_.definirTexto(3, valor);
        if (*data) t_.definirTexto(4, data);
        t_.gravar();
    }
    // VALOR is retyped as Decimal after dadosDaTabela builds the columns, so the money cases
    // depend on this override.
    DadosPlanilha dados(std::string folha = "frmPrincipal") {
        DadosPlanilha d =
            dadosDaTabela(t_, {"NOMEARQUIVOXML", "DESCRERRO", "NUMLINHA", "VALOR", "DATA"}, std::move(folha));
        d.colunas[3].tipo = TipoColunaPlanilha::Decimal;  // a money column shown with its symbol
        return d;
    }
    static std::string parte(const std::vector<teste::EntradaLida>& es, const std::string& nome) {
        // The first part with that name wins; an absent part yields an empty text, so later
        // HasSubstr checks fail instead of crashing.
        for (const auto& e : es)
            if (e.nomeBruto == nome) return e.conteudo;
        return {};
    }

    fs::path pasta_;
    Tabela t_;
};

TEST_F(Planilha, XlsxTemNomeDaFolhaTitulosENumerosDatasEMoedaTipados) {
    const fs::path f = pasta_ / "erros.xlsx";
    ASSERT_EQ(gravarPlanilha(f, FormatoPlanilha::Xlsx, dados("Uma folha com nome de trinta e cinco")), "");
    const auto es = teste::lerZip(f);
    ASSERT_FALSE(es.empty());
    // The requested name is cut to its first 30 characters, "Uma folha com nome de trinta e".
    EXPECT_THAT(parte(es, "xl/workbook.xml"), HasSubstr("name=\"Uma folha com nome de trinta e\" "));
    const std::string folha = parte(es, "xl/worksheets/sheet1.xml");
    EXPECT_THAT(folha, HasSubstr("ARQUIVO"));
    EXPECT_THAT(folha, HasSubstr("Campo &lt;A&gt; &amp; \"B\""));
    // The cell has no t= attribute, so a spreadsheet reads it as a number rather than text.
    EXPECT_THAT(folha, HasSubstr("<c r=\"C2\"><v>12</v></c>"));  // a numeric cell
    // "R$ 1.234,56" loses its symbol and thousands dot, and its decimal comma becomes a point.
    EXPECT_THAT(folha, HasSubstr("<v>1234.56</v>"));             // money as its number
    // Spreadsheet date serials count days from 30/12/1899. 01/01/2020 is 43831, so 31/01/2020 is
    // 43831 + 30 = 43861.
    EXPECT_THAT(folha, HasSubstr("<v>43861</v>"));               // 31/01/2020 as a date serial
    EXPECT_THAT(folha, HasSubstr("sem valor"));                  // not a number: stays text
    EXPECT_THAT(folha, HasSubstr("<col "));                      // fitted widths
    const std::string estilos = parte(es, "xl/styles.xml");
    // The currency symbol is quoted (&quot;) inside the format code, so the spreadsheet shows it
    // literally.
    EXPECT_THAT(estilos, HasSubstr("formatCode=\"&quot;R$&quot; #,##0.00\""));
    EXPECT_THAT(estilos, HasSubstr("formatCode=\"dd/mm/yyyy\""));
}

TEST_F(Planilha, OdsComTipoNaPrimeiraEntradaSemCompressaoECelulasTipadas) {
    const fs::path f = pasta_ / "erros.ods";
    ASSERT_EQ(gravarPlanilha(f, FormatoPlanilha::Ods, dados()), "");
    const auto es = teste::lerZip(f);
    // ODF requires "mimetype" to be the first entry, stored uncompressed, so a reader can identify
    // the file from its first bytes.
    ASSERT_EQ(es.size(), 4u);
    EXPECT_EQ(es[0].nomeBruto, "mimetype");
    EXPECT_EQ(es[0].metodo, ZIP_CM_STORE);
    EXPECT_EQ(es[0].conteudo, "application/vnd.oasis.opendocument.spreadsheet");
    const std::string c = parte(es, "content.xml");
    EXPECT_THAT(c, HasSubstr("table:name=\"frmPrincipal\""));
    EXPECT_THAT(c, HasSubstr("office:value-type=\"float\" office:value=\"12\""));
    EXPECT_THAT(c,
                HasSubstr("office:value-type=\"currency\" office:currency=\"BRL\" office:value=\"1234.56\""));
    EXPECT_THAT(c, HasSubstr("office:value-type=\"date\" office:date-value=\"2020-01-31\""));
    EXPECT_THAT(c, HasSubstr("<text:p>Campo &lt;A&gt; &amp; &quot;B&quot;</text:p>"));
    EXPECT_THAT(c, HasSubstr("<number:currency-symbol number:language=\"pt\" number:country=\"BR\">R$"));
    // Exactly one header row and one row per table row.
    std::size_t linhas = 0;
    // The search matches only the attribute-free opening tag, so each row is counted once. The 3
    // rows are the header and the two table rows.
    for (std::size_t p = c.find("<table:table-row>"); p != std::string::npos;
         p = c.find("<table:table-row>", p + 1))
        ++linhas;
    EXPECT_EQ(linhas, 3u);
}

TEST_F(Planilha, CopiaTemTitulosEUmaLinhaPorRegistroCadaValorSeguidoDeTab) {
    DadosPlanilha d = dadosDaTabela(t_, {"NOMEARQUIVOXML", "NUMLINHA"}, "x");
    // Every value, including the last one of a row, is followed by a tab, and rows end with CRLF.
    // The header uses the labels, not the field names.
    EXPECT_EQ(textoParaCopia(d), "ARQUIVO\tLINHA\t\r\nPPA.XML\t12\t\r\nLEI.XML\t0\t\r\n");
}

TEST(NomeFolhaPlanilha, CortaEmTrintaCaracteresETrocaOsProibidos) {
    EXPECT_EQ(nomeFolhaPlanilha("frmPrincipal"), "frmPrincipal");
    EXPECT_EQ(nomeFolhaPlanilha(std::string(30, 'a')), std::string(30, 'a'));
    // Names of 30 characters or fewer pass unchanged; longer ones keep 30 characters.
    EXPECT_EQ(nomeFolhaPlanilha(std::string(31, 'b')), std::string(30, 'b'));
    // Ç takes two bytes in UTF-8, yet 35 of them become 30, so the cut counts characters and never
    // splits a letter.
    EXPECT_EQ(nomeFolhaPlanilha("ÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇ"), "ÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇ");
    EXPECT_EQ(nomeFolhaPlanilha("a/b:c?"), "a_b_c_");
    // An empty name gets a default rather than an empty sheet name.
    EXPECT_EQ(nomeFolhaPlanilha(""), "Planilha1");
    // The extension is matched without regard to case, and an unknown one yields no format.
    EXPECT_EQ(formatoPlanilhaPorNome("x.XLSX"), FormatoPlanilha::Xlsx);
    EXPECT_EQ(formatoPlanilhaPorNome("x.ods"), FormatoPlanilha::Ods);
    EXPECT_EQ(formatoPlanilhaPorNome("x.csv"), std::nullopt);
}

// A stopped or failed export leaves nothing beside the destination and keeps the file already there.
TEST_F(Planilha, InterrompidaOuSemPastaNaoDeixaNadaEMantemOArquivoAnterior) {
    for (FormatoPlanilha formato : {FormatoPlanilha::Xlsx, FormatoPlanilha::Ods}) {
        const fs::path f = pasta_ / "anterior.planilha";
        ASSERT_TRUE(gravarArquivoAtomico(f, "anterior"));
        // A progress callback that returns false stops the export, and the result is the text
        // "cancelado".
        EXPECT_EQ(gravarPlanilha(f, formato, dados(), [](std::size_t, std::size_t) { return false; }),
                  "cancelado");
        // The file that was already at the destination keeps its old contents.
        EXPECT_EQ(lerArquivo(f).value_or(""), "anterior");
        EXPECT_NE(gravarPlanilha(pasta_ / "falta" / "x.xlsx", formato, dados()), "");
        std::vector<std::string> nomes;
        for (const auto& e : fs::directory_iterator(pasta_)) nomes.push_back(e.path().filename().string());
        // Neither the cancelled nor the failed export leaves a temporary file in the folder.
        EXPECT_THAT(nomes, ::testing::ElementsAre("anterior.planilha"));
        // Removed so that the next format starts from an empty folder.
        fs::remove(f);
    }
}

}  // namespace
}  // namespace nevra
