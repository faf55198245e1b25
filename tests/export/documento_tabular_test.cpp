// A report's headings and tables written as Rich Text and as a spreadsheet, read back: the RTF's
// frame, escapes, colours, tables and page breaks; the sheet's header and rows.
#include "export/documento_tabular.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "base/arquivos.h"
#include "comum/pasta_temporaria.h"
#include "export/planilha.h"
#include "leitura_zip.h"

namespace nevra {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

// Counts non-overlapping matches, because each search resumes past the end of the previous match.
// For example, "aa" in "aaaa" counts 2, not 3.
size_t contar(const std::string& texto, const std::string& trecho) {
    size_t n = 0;
    for (size_t p = texto.find(trecho); p != std::string::npos; p = texto.find(trecho, p + trecho.size()))
        ++n;
    return n;
}

// Braces that open and close groups (not the escaped ones) pair up, and the document is one group.
bool gruposEquilibrados(const std::string& rtf) {
    // Depth of the currently open groups. The scan goes byte by byte, so escapes are the only
    // context it knows about.
    int nivel = 0;
    for (size_t i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') {
            ++i;
            continue;
        }
        if (rtf[i] == '{') ++nivel;
        // A close brace with no matching open brace fails at once, instead of letting a later open
        // brace hide it.
        if (rtf[i] == '}' && --nivel < 0) return false;
        // The level is also 0 before the first brace, so a document that does not start with a
        // group fails here. After the outer group closes, at most one trailing byte (such as a
        // final line feed) is tolerated.
        if (nivel == 0 && i + 2 < rtf.size()) return false;  // something after the document's group
    }
    // An unclosed group ends above 0 and fails.
    return nivel == 0;
}

// Two sections. A sets every colour and bold flag, an escaped code, and a CRLF inside a cell. B
// holds letters outside Windows-1252. Both ask for a new page.
class DocumentoTabularTeste : public ::testing::Test {
  protected:
    void SetUp() override {
        d_.titulo = "NEVRA Pré-validação - leiaute NEVRA 2021";
        d_.cabecalho = {"NEVRA Pré-validação v1.0 | Regras v2.0", "Leiaute NEVRA 2021"};
        SecaoTabular a;
        a.nome = "A";
        // The RTF test expects the entry with the second flag set in \cf2 (red in the colour
        // table) and the one with the third flag in \cf3 (grey).
        a.cabecalho = {{"A", true, false, false}, {"[ NOVIDADE para 2021 ]", false, true, false}};
        a.titulos = {"Campo", "Descrição", "Chave?"};
        // {"02)", true} comes out red and {"SIM", false, true} comes out bold. The braces and
        // backslash must be escaped, and the CRLF must become \line.
        a.linhas = {{{"01)"}, {"Código {x} \\ y"}, {"SIM", false, true}},
                    {{"02)", true}, {"linha1\r\nlinha2"}, {"NÃO"}}};
        a.novaPagina = true;
        SecaoTabular b;
        b.nome = "B";
        b.cabecalho = {{"[ sem alteração para 2021 ]", false, false, true}};
        b.titulos = a.titulos;
        // 가 is U+AC00 = 44032, which is above 32767, so RTF writes it as 44032 − 65536 = −21504. 😀
        // is U+1F600, which is written as its UTF-16 halves 0xD83D and 0xDE00, giving −10179 and
        // −8704.
        b.linhas = {{{"01)"}, {"가 e 😀"}, {"NÃO"}}};
        b.novaPagina = true;
        d_.secoes = {a, b};
        d_.resumo = {{":: listadas 2 tabelas"}, {"Notas:"}};
    }

    teste::PastaTemporaria temporaria_{"documento_tabular"};
    // This is declared after temporaria_ so that it is initialised from an already constructed
    // folder; reordering the members would break this.
    const fs::path pasta_ = temporaria_.caminho();
    DocumentoTabular d_;
};

TEST_F(DocumentoTabularTeste, RtfIsOneBalancedGroupInAsciiWithTheLandscapePage) {
    const fs::path f = pasta_ / "leiaute.rtf";
    // Success is an empty text, and any failure returns its message.
    ASSERT_EQ(gravarRTF(f, d_), "");
    const std::string rtf = lerArquivo(f).value_or("");
    // rfind(…, 0) == 0 checks that the text starts with this, not just that it contains it.
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg1252", 0), 0u);
    EXPECT_TRUE(gruposEquilibrados(rtf));
    // Every non-ASCII letter must reach the file as an escape, never as a raw byte.
    EXPECT_TRUE(
        std::all_of(rtf.begin(), rtf.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
    EXPECT_THAT(rtf, HasSubstr("{\\fonttbl"));
    EXPECT_THAT(
        rtf,
        HasSubstr("{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;\\red128\\green128\\blue128;"));
    // Twips: A4 is 11906 × 16838, swapped here for landscape, with 850-twip margins on every side.
    EXPECT_THAT(rtf,
                HasSubstr("\\paperw16838\\paperh11906\\margl850\\margr850\\margt850\\margb850\\landscape"));
    EXPECT_THAT(rtf,
                HasSubstr("{\\info{\\title NEVRA Pr\\u233\\'e9-valida\\u231\\'e7\\u227\\'e3o - leiaute"));
}

TEST_F(DocumentoTabularTeste, RtfEscapesTextAndMarksColoursAndBold) {
    ASSERT_EQ(gravarRTF(pasta_ / "x.rtf", d_), "");
    const std::string rtf = lerArquivo(pasta_ / "x.rtf").value_or("");
    const struct {
        const char* trecho;
        const char* porque;
    } casos[] = {
        {"C\\u243\\'f3digo \\{x\\} \\\\ y\\cell", "accent, braces and backslash"},
        {"linha1\\line linha2\\cell", "line break inside a cell"},
        {"N\\u195\\'c3O\\cell", "capital letter with tilde"},
        {"\\u-21504?", "a letter above 32767 as a negative number"},
        {"\\u-10179?\\u-8704?", "a letter beyond the basic plane as two halves"},
        {"\\cf2 02)\\cell", "changed value in red"},
        {"\\cf1\\b SIM\\cell", "bold cell"},
        {"\\cf2 [ NOVIDADE para 2021 ]\\par", "red heading"},
        {"\\cf3 [ sem altera\\u231\\'e7\\u227\\'e3o para 2021 ]\\par", "grey heading"},
        {"\\cf1\\b Descri\\u231\\'e7\\u227\\'e3o\\cell", "bold title row"},
        {"\\cf1 :: listadas 2 tabelas\\par", "summary after the tables"},
    };
    for (const auto& c : casos) EXPECT_THAT(rtf, HasSubstr(c.trecho)) << c.porque;
}

TEST_F(DocumentoTabularTeste, RtfHasATableRowPerRowAndABreakBeforeEveryLaterNewPageSection) {
    ASSERT_EQ(gravarRTF(pasta_ / "x.rtf", d_), "");
    const std::string rtf = lerArquivo(pasta_ / "x.rtf").value_or("");
    // Section A has a title row and 2 rows, and B has a title row and 1 row: 5 rows, of which 2
    // are repeated headers (\trhdr), with 3 columns each, giving 15 cells. The single \page shows
    // that the first section starts without a break. Each row's last cell ends at 16838 − 2 × 850
    // = 15138.
    EXPECT_EQ(contar(rtf, "\\trowd"), 5u);  // a title row and the rows of each section
    EXPECT_EQ(contar(rtf, "\\row\n"), 5u);
    EXPECT_EQ(contar(rtf, "\\trhdr"), 2u);
    EXPECT_EQ(contar(rtf, "\\cell\n"), 15u);
    EXPECT_EQ(contar(rtf, "\\page\n"), 1u);
    // The cells of a row share the width inside the margins.
    EXPECT_EQ(contar(rtf, "\\cellx15138"), 5u);
}

TEST_F(DocumentoTabularTeste, RtfPortraitAndFailureLeavesNoFile) {
    d_.paisagem = false;
    ASSERT_EQ(gravarRTF(pasta_ / "retrato.rtf", d_), "");
    const std::string rtf = lerArquivo(pasta_ / "retrato.rtf").value_or("");
    EXPECT_THAT(rtf, HasSubstr("\\paperw11906\\paperh16838"));
    EXPECT_THAT(rtf, Not(HasSubstr("landscape")));
    // In portrait the right edge is 11906 − 2 × 850 = 10206.
    EXPECT_EQ(contar(rtf, "\\cellx10206"), 5u);
    // The folder "nao" does not exist, so writing fails.
    EXPECT_NE(gravarRTF(pasta_ / "nao" / "x.rtf", d_), "");
    // Only retrato.rtf remains, so the failed write left no temporary file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(pasta_), fs::directory_iterator()), 1);
}

TEST_F(DocumentoTabularTeste, SpreadsheetHasOneSheetWithTheTableNameBeforeEachRow) {
    const fs::path f = pasta_ / "leiaute.xlsx";
    ASSERT_EQ(gravarPlanilhaTabular(f, d_), "");
    const auto es = teste::lerZip(f);
    std::string folha, livro;
    for (const auto& e : es) {
        if (e.nomeBruto == "xl/worksheets/sheet1.xml") folha = e.conteudo;
        if (e.nomeBruto == "xl/workbook.xml") livro = e.conteudo;
        // Both sections go into one sheet.
        EXPECT_NE(e.nomeBruto, "xl/worksheets/sheet2.xml");
    }
    EXPECT_THAT(livro, HasSubstr("name=\"" + nomeFolhaPlanilha(d_.titulo) + "\""));
    // The header and the three rows; the RTF's second title row is not repeated. The column
    // "Tabela" comes first, so the layout titles shift right, for example "Descrição" to C1.
    EXPECT_EQ(contar(folha, "<row "), 4u);  // the header and three rows
    const struct {
        const char* celula;
        const char* texto;
    } casos[] = {
        {"A1", "Tabela"},          {"B1", "Campo"}, {"C1", "Descrição"}, {"A2", "A"}, {"B2", "01)"},
        {"C2", "Código {x} \\ y"}, {"A3", "A"},     {"D3", "NÃO"},       {"A4", "B"}, {"C4", "가 e 😀"},
    };
    for (const auto& c : casos) {
        const size_t p = folha.find("<c r=\"" + std::string(c.celula) + "\"");
        ASSERT_NE(p, std::string::npos) << c.celula;
        // The match must fall inside this cell's own <c>…</c>, not anywhere later in the sheet.
        EXPECT_THAT(folha.substr(p, folha.find("</c>", p) - p), HasSubstr(c.texto)) << c.celula;
    }
}

}  // namespace
}  // namespace nevra
