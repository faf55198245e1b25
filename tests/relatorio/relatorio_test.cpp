// The layout report on pages: a table per page when asked, rows split between pages with the column
// titles again above the rest, the count and the notes at the end, and the PDF and SVG files written
// from the pages (checked with the PDF tools of the system: page count, paper, extracted text).
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/arquivos.h"
#include "comum/pasta_temporaria.h"
#include "layout/tabela_impressao.h"
#include "relatorio/documento_leiaute.h"
#include "relatorio/pintura.h"

namespace nevra::relatorio {
namespace {

namespace fs = std::filesystem;

// One row of the layout print table; the field name joins table and order, so table "A" with order
// 2 gives "A_C2", which is the text the tests look for on the pages and in the exports.
std::map<std::string, std::string> campo(const std::string& tabela, int ordem,
                                         const std::string& regra = "") {
    return {{"NOMETABELA", tabela},
            {"ORDEMCAMPO", std::to_string(ordem)},
            {"NOMECAMPO", tabela + "_C" + std::to_string(ordem)},
            {"DESCCAMPO", "Descrição do campo"},
            {"CHAVE", "SIM"},
            {"TIPO_LEIUATE", "C(10)"},
            {"COMENTARIO_REGRA", regra},
            {"OBRIGATORIEDADE", "SIM"},
            {"EXERCICIO_ATUALIZACAO", "2019"},
            {"DESCTABELA", "Tabela " + tabela},
            {"CARGAENVIO", "Mensal"},
            {"TABELA_FIXA", "NÃO"}};
}

// The report year, the two version strings and the timestamp are fixed, so every header line the
// tests search for is known in advance.
DocumentoLeiaute documento(const Tabela& t, OpcoesImpressaoLeiaute o) {
    return DocumentoLeiaute(montarRelatorioLeiaute(t, "2021", "", o, "3.1.0.2", "2.11.9.0"),
                            QDateTime(QDate(2026, 12, 13), QTime(10, 30, 5)));
}

void renderizar(DocumentoRelatorio& d) {
    // Keeps asking for the next step until renderizarProxima reports there is nothing left,
    // leaving every page ready for textoPagina.
    while (d.renderizarProxima()) {
    }
}

// Runs the command through the shell and gathers all of its standard output in 4096-byte reads;
// the exit status is dropped, and a failed popen gives an empty string, so the callers' searches
// then fail.
std::string executar(const std::string& comando) {
    std::string saida;
    FILE* f = ::popen(comando.c_str(), "r");
    if (!f) return saida;
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) saida.append(buf, n);
    ::pclose(f);
    return saida;
}

OpcoesImpressaoLeiaute comConteudo() {
    OpcoesImpressaoLeiaute o;
    o.conteudo = true;
    return o;
}

// Table A has two rows and B and C one each; with one table per page that gives exactly three
// pages.
TEST(DocumentoLeiaute, UmaTabelaPorPaginaEResumoComAContagem) {
    Tabela t;
    teste::preencherTabelaImpressao(t, {campo("A", 1), campo("A", 2), campo("B", 1), campo("C", 1)});
    OpcoesImpressaoLeiaute o = comConteudo();
    o.umaPorPagina = true;
    DocumentoLeiaute d = documento(t, o);
    EXPECT_TRUE(d.renderizarProxima());
    EXPECT_EQ(d.paginasProntas(), 1);  // the first page exists before the rest is laid out
    EXPECT_FALSE(d.concluido());
    renderizar(d);
    ASSERT_EQ(d.paginasProntas(), 3);
    for (int i = 0; i < 3; ++i) {
        const QString texto = d.textoPagina(i);
        const QString nome = QString(QChar('A' + i));
        // The table's name stands alone on a line, so "A" is not matched inside "A_C1".
        EXPECT_TRUE(texto.contains(QStringLiteral("\n") + nome + QStringLiteral("\n"))) << i;
        EXPECT_TRUE(texto.contains(QStringLiteral("Leiaute NEVRA 2021"))) << i;
        EXPECT_TRUE(texto.contains(QStringLiteral("Data: 13/12/2026"))) << i;
        EXPECT_TRUE(texto.contains(QStringLiteral("[ sem alteração para 2021 ]"))) << i;
    }
    EXPECT_FALSE(d.textoPagina(0).contains(QStringLiteral("B_C1")));
    // Each table's own rows (one-row tables one after the other).
    EXPECT_TRUE(d.textoPagina(1).contains(QStringLiteral("B_C1\n")));
    EXPECT_TRUE(d.textoPagina(2).contains(QStringLiteral("C_C1\n")));
    // The closing count appears only after the last table, so it is looked for on the third page.
    EXPECT_TRUE(d.textoPagina(2).contains(QStringLiteral(":: listadas 3 tabelas")));
    EXPECT_EQ(d.andamento(), 100);
    // Without the option the three small tables share the first page.
    DocumentoLeiaute junto = documento(t, comConteudo());
    renderizar(junto);
    // The same rows without the option fit on one page, showing that the split above comes from
    // the option and not from the height.
    EXPECT_EQ(junto.paginasProntas(), 1);
}

TEST(DocumentoLeiaute, LinhaMaiorQueAPaginaContinuaNaSeguinteComOsTitulos) {
    std::string regra;
    // The 150 lines are joined by "\r" into one rule cell, far taller than a page; in the page
    // text each line ends with "\n".
    for (int i = 1; i <= 150; ++i)
        regra += (i > 1 ? "\r" : "") + std::string("Regra número ") + std::to_string(i);
    Tabela t;
    teste::preencherTabelaImpressao(t, {campo("A", 1), campo("A", 2, regra), campo("A", 3)});
    DocumentoLeiaute d = documento(t, comConteudo());
    renderizar(d);
    ASSERT_GE(d.paginasProntas(), 3);
    QString tudo;
    for (int i = 0; i < d.paginasProntas(); ++i) tudo += d.textoPagina(i);
    // Exactly one occurrence per line shows that no line is lost or repeated where the row is
    // split across pages.
    for (int i = 1; i <= 150; ++i) EXPECT_EQ(tudo.count(QStringLiteral("Regra número %1\n").arg(i)), 1) << i;
    // The rows that follow a split row and the repeated titles.
    EXPECT_TRUE(d.textoPagina(1).contains(QStringLiteral("Regras/comentários/observações")));
    // The row after the split one lands after it: it appears once and not on the first page.
    EXPECT_EQ(tudo.count(QStringLiteral("A_C3\n")), 1);
    EXPECT_FALSE(d.textoPagina(0).contains(QStringLiteral("A_C3")));
}

TEST(DocumentoLeiaute, PdfEmA4PaisagemComOTextoPesquisavel) {
    teste::PastaTemporaria pasta;
    Tabela t;
    std::vector<std::map<std::string, std::string>> linhas;
    for (int i = 1; i <= 80; ++i) linhas.push_back(campo("PESSOA", i));
    teste::preencherTabelaImpressao(t, linhas);
    DocumentoLeiaute d = documento(t, comConteudo());
    const fs::path pdf = pasta.caminho() / "leiaute.pdf";
    // No rendering is asked for before exporting, so the export itself lays out every page; an
    // empty string means success.
    ASSERT_EQ(d.exportar(FormatoExportacao::Pdf, QString::fromStdString(pdf.string())), QString());
    const std::string info = executar("pdfinfo '" + pdf.string() + "'");
    // The page count is compared with paginasProntas after the export, so the PDF must have one
    // page per laid-out page.
    EXPECT_NE(info.find("Pages:           " + std::to_string(d.paginasProntas())), std::string::npos) << info;
    // 842 × 595 points is A4 with the long side across, that is, landscape.
    EXPECT_NE(info.find("842 x 595 pts (A4)"), std::string::npos) << info;
    EXPECT_NE(info.find("NEVRA Pré-validação - leiaute NEVRA 2021"), std::string::npos) << info;
    // "-layout" keeps the text in page order; the version line, the last of the 80 rows, the page
    // footer and the general rules must be extractable.
    const std::string texto = executar("pdftotext -layout '" + pdf.string() + "' -");
    for (const char* s : {"NEVRA Pré-validação v3.1.0.2 | Regras v2.11.9.0", "PESSOA_C80", "Pág.: 1 de ",
                          "Regras gerais:", "os campos de datas deverão ser formatados como \"DD/MM/AAAA\""})
        EXPECT_NE(texto.find(s), std::string::npos) << s;
    // Nothing else is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(pasta.caminho()), fs::directory_iterator()), 1);
}

TEST(DocumentoLeiaute, ImagensSvgUmaPorPaginaEQrpRecusado) {
    teste::PastaTemporaria pasta;
    Tabela t;
    teste::preencherTabelaImpressao(t, {campo("A", 1), campo("B", 1)});
    OpcoesImpressaoLeiaute o = comConteudo();
    o.umaPorPagina = true;
    DocumentoLeiaute d = documento(t, o);
    const fs::path svg = pasta.caminho() / "leiaute.svg";
    // Wmf writes SVG images: the first page at the given name, each later page with "-N" before
    // the extension.
    ASSERT_EQ(d.exportar(FormatoExportacao::Wmf, QString::fromStdString(svg.string())), QString());
    for (const fs::path& p : {svg, pasta.caminho() / "leiaute-2.svg"}) {
        const auto conteudo = lerArquivo(p);
        ASSERT_TRUE(conteudo) << p;
        EXPECT_NE(conteudo->find("<svg"), std::string::npos);
    }
    // Two tables, one per page, make two pages, so there is no third image.
    EXPECT_FALSE(fs::exists(pasta.caminho() / "leiaute-3.svg"));
    // Qrp is refused with a non-empty message and no file is created.
    EXPECT_FALSE(
        d.exportar(FormatoExportacao::Qrp, QString::fromStdString((pasta.caminho() / "x.qrp").string()))
            .isEmpty());
    EXPECT_FALSE(fs::exists(pasta.caminho() / "x.qrp"));
    // A folder that is not there: the message names the file, nothing is left behind.
    for (FormatoExportacao f : {FormatoExportacao::Pdf, FormatoExportacao::Wmf}) {
        const fs::path destino = pasta.caminho() / "nao-existe" / "x.pdf";
        const QString erro = d.exportar(f, QString::fromStdString(destino.string()));
        EXPECT_TRUE(erro.contains(QString::fromStdString(destino.string()))) << erro.toStdString();
    }
    // Only the two SVG images remain: the refused and failed exports left nothing.
    EXPECT_EQ(std::distance(fs::directory_iterator(pasta.caminho()), fs::directory_iterator()), 2);
}

// The report's rows as a spreadsheet and as a Rich Text document: every row with its table, the
// changed cells red in the document.
TEST(DocumentoLeiaute, PlanilhaEDocumentoRtfComAsLinhas) {
    teste::PastaTemporaria pasta;
    Tabela t;
    std::map<std::string, std::string> alterado = campo("B", 1);
    // These two columns mark the B row as changed; the files are only checked for the rows' text,
    // not the colouring.
    alterado["ANO_ALTERACAO"] = "2021";
    alterado["ALTERACAO"] = "C";
    teste::preencherTabelaImpressao(t, {campo("A", 1), campo("A", 2), alterado});
    DocumentoLeiaute d = documento(t, comConteudo());
    const fs::path xlsx = pasta.caminho() / "leiaute.xlsx", rtf = pasta.caminho() / "leiaute.rtf";
    ASSERT_EQ(d.exportar(FormatoExportacao::Xls, QString::fromStdString(xlsx.string())), QString());
    // unzip -p writes both parts to standard output, so one search covers cell values kept in the
    // sheet and those kept as shared strings.
    const std::string folha =
        executar("unzip -p '" + xlsx.string() + "' xl/worksheets/sheet1.xml xl/sharedStrings.xml");
    for (const char* s : {"A_C1", "A_C2", "B_C1", "Descrição do campo", "Tabela"})
        EXPECT_NE(folha.find(s), std::string::npos) << s;
    ASSERT_EQ(d.exportar(FormatoExportacao::Rtf, QString::fromStdString(rtf.string())), QString());
    const std::string doc = lerArquivo(rtf).value_or("");
    EXPECT_EQ(doc.rfind("{\\rtf1", 0), 0u);
    // Non-ASCII letters are written as a Unicode code with an 8-bit fallback: ç is 231, hex e7.
    for (const char* s : {"A_C2", "B_C1", "\\row", "Descri\\u231\\'e7\\u227\\'e3o", ":: listadas 2 tabelas"})
        EXPECT_NE(doc.find(s), std::string::npos) << s;
    int nivel = 0;
    // A backslash skips the next character, so escaped braces do not count; the depth must never
    // go below zero and must end at zero.
    for (size_t i = 0; i < doc.size(); ++i) {
        if (doc[i] == '\\')
            ++i;
        else if (doc[i] == '{')
            ++nivel;
        else if (doc[i] == '}')
            --nivel;
        ASSERT_GE(nivel, 0);
    }
    EXPECT_EQ(nivel, 0);
}

}  // namespace
}  // namespace nevra::relatorio

int main(int argc, char** argv) {
    // Keeps any platform already chosen and otherwise uses offscreen, so the tests need no
    // display.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // The application object exists before any test, because laying out and painting pages need
    // it.
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
