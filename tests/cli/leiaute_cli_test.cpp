// nevra-leiaute on the reference rule base: its exit statuses and messages, the same rows in its
// three formats, and its CSV files byte for byte those of the window's export.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/arquivos.h"
#include "base/formato.h"
#include "base/processo.h"
#include "comum/pasta_temporaria.h"
#include "engine/carregar_regras.h"
#include "layout/csv_leiaute.h"
#include "layout/relatorio_leiaute.h"
#include "sessao/sessao.h"

namespace nevra::teste {
namespace {

// With comErro left true, standard error is not discarded, so the messages the cases look for can
// be found in r.saida; passing false keeps standard output alone, which the format and listing
// comparisons need.
ResultadoComando leiaute(std::vector<std::string> argumentos, bool comErro = true) {
    argumentos.insert(argumentos.begin(), std::string(NEVRA_PASTA_PROGRAMA) + "/nevra-leiaute");
    OpcoesComando o;
    o.tempoLimiteSegundos = 60;
    o.descartarErro = !comErro;
    return executarComando(argumentos, o);
}

// Counts occurrences of trecho, moving on by one character after each hit, so overlapping matches
// count: "aa" in "aaa" gives 2.
size_t contar(const std::string& texto, const std::string& trecho) {
    size_t n = 0;
    for (size_t p = texto.find(trecho); p != std::string::npos; p = texto.find(trecho, p + 1)) ++n;
    return n;
}

// Each case pairs arguments with the expected exit status and a fragment of the message: 2 for bad
// usage, 1 when a requested table is not in the exercise's layout, 0 for a plain listing.
TEST(LeiauteLinhaDeComando, ExitStatusAndMessages) {
    struct Caso {
        std::vector<std::string> argumentos;
        int status;
        const char* texto;  // on standard error
    } casos[] = {
        {{}, 2, "informe --exercicio"},
        {{"--exercicio", "2007"}, 2, "exercício inválido: 2007 (de 2008 a 2026)"},
        {{"--exercicio", "2019", "--formato", "xml"}, 2, "formato inválido: xml"},
        {{"--exercicio", "2019", "--tabela"}, 2, "falta o valor de --tabela"},
        {{"--exercicio", "2019", "--programa", "/nao/existe"}, 2, "não foi encontrado o arquivo de dados"},
        {{"--exercicio", "2019", "--tabela", "conselho_municipal", "--tabela", "LEI"},
         1,
         "A tabela \"CONSELHO_MUNICIPAL\" não está presente no leiaute do exercício de \"2019\"!"},
        {{"--exercicio", "2019", "--tabela", "LEI"}, 0, ""},
        {{"--exercicio", "2019", "--csv", "a.csv", "--csv-pasta", "."},
         2,
         "use só um de --csv, --csv-pasta e --pdf"},
        {{"--exercicio", "2019", "--csv", "a.csv", "--pdf", "a.pdf"},
         2,
         "use só um de --csv, --csv-pasta e --pdf"},
        {{"--exercicio", "2019", "--subtitulo"}, 2, "falta o valor de --subtitulo"},
        // The print options are taken; they do not change the listed rows.
        {{"--exercicio", "2019", "--tabela", "LEI", "--sem-descricao", "--sem-cargas", "--sem-valor-valido",
          "--sem-observacao", "--tabela-origem", "--conteudo", "--uma-por-pagina", "--subtitulo", "x"},
         0,
         ""},
    };
    // For the cases with an empty texto, find("") returns 0, so only the status is really checked
    // there.
    for (const Caso& c : casos) {
        const ResultadoComando r = leiaute(c.argumentos);
        EXPECT_EQ(r.codigoSaida, c.status) << r.saida;
        EXPECT_NE(r.saida.find(c.texto), std::string::npos) << r.saida;
    }
}

// Runs the same listing of the 2019 layout three times, with standard error dropped, so that only
// the rows in each format are compared.
TEST(LeiauteLinhaDeComando, SameRowsInEveryFormat) {
    const ResultadoComando texto = leiaute({"--exercicio", "2019"}, false);
    const ResultadoComando csv = leiaute({"--exercicio", "2019", "--formato", "csv"}, false);
    const ResultadoComando json = leiaute({"--exercicio", "2019", "--formato", "json"}, false);
    ASSERT_EQ(texto.codigoSaida, 0);
    ASSERT_EQ(csv.codigoSaida, 0);
    ASSERT_EQ(json.codigoSaida, 0);
    // One newline ends each line of the text listing, and the first line is the header, so 101
    // newlines mean 100 rows.
    const size_t linhas = contar(texto.saida, "\n") - 1;
    EXPECT_GT(linhas, 100u);
    // rfind with position 0 can only match at the start, so comparing with 0 is a prefix test:
    // tab-separated titles for text, semicolon-separated titles for CSV.
    EXPECT_EQ(texto.saida.rfind("NOMETABELA\tNO_LEIAUTE\tNOMECAMPO\tDESCCAMPO\t", 0), 0u);
    EXPECT_EQ(csv.saida.rfind("NOMETABELA;NO_LEIAUTE;NOMECAMPO;DESCCAMPO;", 0), 0u);
    // One object per row; text lines never break inside a value.
    EXPECT_EQ(contar(json.saida, "{\"NOMETABELA\": "), linhas);
    // No carriage return may appear in the text listing.
    EXPECT_EQ(texto.saida.find('\r'), std::string::npos);
    // ORDEMCAMPO is written as a bare number, not a quoted string.
    EXPECT_NE(json.saida.find("\"ORDEMCAMPO\": 1, "), std::string::npos);
}

// The rule base of the built program folder, as the window reads it.
class LeiauteCsvLinhaDeComando : public ::testing::Test {
  protected:
    // Loads the rule base of the built program folder once for the whole suite; the session is
    // shared by every test here and is built over porta_, which is declared before it.
    static void SetUpTestSuite() {
        restaurarFormatoPadrao();
        sessao_ = new Sessao(porta_);
        sessao_->vgsPastaPrograma = NEVRA_PASTA_PROGRAMA;
        const Resultado r = mtdCarregarRegras(*sessao_);
        ASSERT_TRUE(r.ok()) << r.mensagem;
    }
    // Frees the shared session after the suite's last test and clears the pointer.
    static void TearDownTestSuite() {
        delete sessao_;
        sessao_ = nullptr;
    }
    // The window's export of the print list `lista` (the print table built, then written).
    static void exportarComoAJanela(const std::vector<std::string>& lista, bool regrasRelacionadas,
                                    const PedidoCsvLeiaute& pedido) {
        // The layout query reads the session's table dictionary, field dictionary and validation
        // datasets, the same ones the window uses.
        const ConsultaLeiaute consulta(sessao_->cdsDicionarioTabela, sessao_->cdsDicionarioCampo,
                                       sessao_->cdsValidacao);
        OpcoesMontagemLeiaute opcoes;
        opcoes.regrasRelacionadas = regrasRelacionadas;
        Tabela impressao;
        // montarTabelaImpressao fills impressao for the exercise and list, and the CSV writer then
        // turns that table into one file or one per table, depending on pedido.
        montarTabelaImpressao(consulta, pedido.exercicio, lista, opcoes, impressao);
        ASSERT_TRUE(gerarArquivosCsvLeiaute(impressao, lista, pedido).ok());
    }
    // A file that cannot be read comes back as the text "<ausente>" instead of an empty string.
    static std::string ler(const std::filesystem::path& p) { return lerArquivo(p).value_or("<ausente>"); }

    static inline PortaSilenciosa porta_;
    static inline Sessao* sessao_ = nullptr;
    // A fresh temporary folder for each test, since this member is not static.
    PastaTemporaria pasta_{"nevra-leiaute-csv"};
};

TEST_F(LeiauteCsvLinhaDeComando, SingleFileHasTheBytesOfTheWindowsExport) {
    const std::vector<std::string> lista = {"PPA", "LEI"};
    // Both runs, with and without --regras-relacionadas, must match the window's export built with
    // the same flag.
    for (const bool relacionadas : {false, true}) {
        std::vector<std::string> argumentos = {
            "--exercicio", "2019", "--tabela", "PPA",
            "--tabela",    "LEI",  "--csv",    (pasta_ / "cli.csv").string()};
        if (relacionadas) argumentos.push_back("--regras-relacionadas");
        const ResultadoComando r = leiaute(argumentos);
        ASSERT_EQ(r.codigoSaida, 0) << r.saida;
        // On success only the confirmation line reaches the output, naming the file and the folder
        // that holds it.
        EXPECT_EQ(r.saida,
                  "Arquivo \"cli.csv\" gerado com sucesso em \"" + pasta_.caminho().string() + "\"!\n");
        // The window's export goes into the same folder under another name, so both files come
        // from the same rule base and exercise.
        exportarComoAJanela(lista, relacionadas, {pasta_.caminho(), "janela.csv", "2019"});
        const std::string csv = ler(pasta_ / "cli.csv");
        // The comparison is byte for byte, carriage returns included.
        EXPECT_EQ(csv, ler(pasta_ / "janela.csv"));
        // The CSV uses semicolons and CRLF line ends, and its rows follow the order of the
        // --tabela options, PPA first.
        EXPECT_EQ(csv.rfind("NOMETABELA;ORDEM;NOMECAMPO;CHAVE;OBRIGATORIO;TIPO;DESCRICAO;TABELAORIGEM;"
                            "FORMATO;REGRAS\r\nPPA;1;",
                            0),
                  0u);
    }
}

TEST_F(LeiauteCsvLinhaDeComando, OneFilePerTableEvenForATableOutsideTheExercise) {
    const ResultadoComando r = leiaute({"--exercicio", "2019", "--tabela", "LEI", "--tabela",
                                        "CONSELHO_MUNICIPAL", "--csv-pasta", pasta_.caminho().string()});
    // Status 1 because CONSELHO_MUNICIPAL is not in the 2019 layout, yet the message still reports
    // two files written.
    EXPECT_EQ(r.codigoSaida, 1);
    EXPECT_NE(r.saida.find("2 arquivo(s) gerado(s) com sucesso em \"" + pasta_.caminho().string() + "\"!"),
              std::string::npos)
        << r.saida;
    const PastaTemporaria janela("nevra-leiaute-janela");
    // An empty file name in the request makes the export write one TABLE.CSV per listed table into
    // the folder.
    exportarComoAJanela({"LEI", "CONSELHO_MUNICIPAL"}, false, {janela.caminho(), "", "2019"});
    for (const char* arquivo : {"LEI.CSV", "CONSELHO_MUNICIPAL.CSV"})
        EXPECT_EQ(ler(pasta_ / arquivo), ler(janela / arquivo)) << arquivo;
    // A table outside the exercise gets a file holding the header line alone.
    EXPECT_EQ(ler(pasta_ / "CONSELHO_MUNICIPAL.CSV"),
              "NOMETABELA;ORDEM;NOMECAMPO;CHAVE;OBRIGATORIO;TIPO;DESCRICAO;TABELAORIGEM;FORMATO;REGRAS\r\n");
}

TEST_F(LeiauteCsvLinhaDeComando, WithoutTablesEveryTableOfTheExerciseAndAMissingFolderFails) {
    // Without any --tabela, --csv-pasta writes one file for every table of the exercise.
    const ResultadoComando todas = leiaute({"--exercicio", "2019", "--csv-pasta", pasta_.caminho().string()});
    ASSERT_EQ(todas.codigoSaida, 0) << todas.saida;
    const ResultadoComando lista = leiaute({"--exercicio", "2019"}, false);
    size_t tabelas = 0;
    // Each file's stem must open some line of the text listing followed by a tab, so every file
    // written is a table of the listing.
    for (const auto& e : std::filesystem::directory_iterator(pasta_.caminho())) {
        ++tabelas;
        EXPECT_NE(lista.saida.find("\n" + e.path().stem().string() + "\t"), std::string::npos) << e.path();
    }
    EXPECT_GT(tabelas, 10u);
    // The confirmation counts exactly the files found in the folder.
    EXPECT_EQ(todas.saida, std::to_string(tabelas) + " arquivo(s) gerado(s) com sucesso em \"" +
                               pasta_.caminho().string() + "\"!\n");

    // A target folder that does not exist makes the generation fail with status 2.
    const ResultadoComando falha =
        leiaute({"--exercicio", "2019", "--tabela", "LEI", "--csv-pasta", (pasta_ / "nao-existe").string()});
    EXPECT_EQ(falha.codigoSaida, 2);
    EXPECT_NE(falha.saida.find("Ocorreu um erro na geração dos arquivos:"), std::string::npos) << falha.saida;
}

// The layout report as PDF: the pages the window's preview exports (a build without the report engine
// refuses the option as bad usage).
TEST(LeiauteLinhaDeComando, PdfOfTheReportWithThePrintOptions) {
    PastaTemporaria pasta;
    const std::string pdf = (pasta / "leiaute.pdf").string();
    // Two tables with --uma-por-pagina, with a subtitle holding a non-ASCII letter.
    const ResultadoComando r =
        leiaute({"--exercicio", "2019", "--tabela", "LEI", "--tabela", "PESSOA", "--conteudo",
                 "--uma-por-pagina", "--subtitulo", "Câmara", "--pdf", pdf});
#ifdef NEVRA_RELATORIO
    ASSERT_EQ(r.codigoSaida, 0) << r.saida;
    EXPECT_NE(r.saida.find("Arquivo \"leiaute.pdf\" gerado em \""), std::string::npos) << r.saida;
    // pdfinfo and pdftotext must be installed, since the file is read back with them.
    const ResultadoComando info = executarComando({"pdfinfo", pdf}, {});
    // Two pages are expected for the two tables, matching the "Pág.: 2 de 2" footer checked below.
    EXPECT_NE(info.saida.find("Pages:           2\n"), std::string::npos) << info.saida;
    // A width of 842 and a height of 595 points is A4 in landscape.
    EXPECT_NE(info.saida.find("842 x 595 pts (A4)"), std::string::npos) << info.saida;
    const ResultadoComando texto = executarComando({"pdftotext", "-layout", pdf, "-"}, {});
    for (const char* s : {"Leiaute NEVRA 2019 | Câmara", "NEVRA Pré-validação v", "LEI", "PESSOA",
                          ":: listadas 2 tabelas", "Regras gerais:", "Pág.: 2 de 2"})
        EXPECT_NE(texto.saida.find(s), std::string::npos) << s;
#else
    // A build without the report engine treats --pdf as bad usage.
    EXPECT_EQ(r.codigoSaida, 2);
    EXPECT_NE(r.saida.find("--pdf não está disponível"), std::string::npos) << r.saida;
#endif
}

}  // namespace
}  // namespace nevra::teste
