// The rule-base loader: the basic files of the program folder and the deciphering of the three rule
// files into the dictionaries. The program folder is built in a temporary folder for each test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "base/arquivos.h"
#include "comum/porta_gravadora.h"
#include "engine/carregar_regras.h"
#include "engine/painel.h"
#include "rulebase/fontes_regras.h"
#include "sessao/sessao.h"

namespace nevra {
namespace {

namespace fs = std::filesystem;

// Small sources: two tables (one with two validity periods), three fields, two rule descriptions.
constexpr const char* kTabelas =
    "CODTABELA\tNOMETABELA\tPRAZO\tPRAZO_FINAL\tDATA_ULTIMA_ATUALIZACAO\tUSADA_NA_CARGA\n"
    "1\tCONTRATO\t01/01/2008\t31/12/2019\t01/01/2008\t'MS'\n"
    "1\tCONTRATO\t01/01/2020\t31/12/2099\t01/01/2020\t'CC'\n"
    "2\tLEI\t01/01/2014\t31/12/2099\t02/01/2014\t'CT'\n";
// The first row's COMENTARIO holds a backslash, r, backslash, n as literal text (escaped here as
// "\\r\\n"). The decoding test expects that value back as a real carriage return and line feed.
constexpr const char* kCampos =
    "CODTABELA\tNOMECAMPO\tNOMETABELA\tTIPO_TAMANHO\tCHAVE\tPRAZO\tPRAZO_"
    "FINAL\tTAMANHO\tORDEMCAMPO\tCOMENTARIO\n"
    "1\tCONT_Numero\tCONTRATO\tC(14)\tS\t01/01/2008\t31/12/2099\t14\t1\tlinha 1\\r\\nlinha 2\n"
    "1\tCONT_Valor\tCONTRATO\tN(15,2)\tN\t01/01/2008\t31/12/2099\t18\t2\t\n"
    "2\tLEI_Numero\tLEI\tC(14)\tS\t01/01/2014\t31/12/2099\t14\t1\t\n";
// The codes stay text with their leading zeros. The first description, with its quotes and
// "$NOMECAMPO" placeholder, is expected back unchanged after the rule file is written and
// deciphered.
constexpr const char* kValidacoes =
    "CODIGO\tDESCRICAO\n"
    "001\tO conteúdo do campo \"$NOMECAMPO\" deve ser válido\n"
    "002\tNúmero/ano\n";

// Each test gets a fresh session bound to a recording port and its own program folder. The folder
// holds DAT with the three rule files enciphered from `base`, plus the three other basic files.
class CarregadorRegras : public ::testing::Test {
  protected:
    // Records the messages, operation texts and grid focus requests the session sends, so tests
    // assert on them instead of on a screen.
    teste::PortaGravadora porta;
    Sessao s{porta};
    fs::path pasta;
    // Holds the parsed TSV sources. A test may edit its rows and call gravarRegras to rewrite the
    // rule files before loading.
    BaseRegras base;

    void SetUp() override {
        std::random_device rd;
        // Two random_device draws make the folder name unique for each test, so runs never share
        // files. TearDown removes the folder.
        pasta =
            fs::temp_directory_path() / ("nevra-regras-" + std::to_string(rd()) + "-" + std::to_string(rd()));
        fs::create_directories(pasta / "DAT");
        s.vgsPastaPrograma = pasta;
        s.usuarioLogado = "FULANO";
        inicializarPainel(s, "2021");
        // ASSERT in SetUp aborts the test when a source fails to parse, so no rule file is written
        // from a partial base.
        ASSERT_TRUE(lerFonteTsv(esquemaTabelas(), kTabelas, "TABELAS.tsv", base.tabelas));
        ASSERT_TRUE(lerFonteTsv(esquemaCampos(), kCampos, "CAMPOS.tsv", base.campos));
        ASSERT_TRUE(lerFonteTsv(esquemaValidacoes(), kValidacoes, "VALIDACOES.tsv", base.validacoes));
        gravarRegras();
        // The first test passes with these files holding just "x", so only their presence is
        // checked, not their content.
        for (const char* nome : {"KSAQZ.PDFTools.exe", "itextsharp.dll", "NEVRAVersaoRegrasLocal.ini"})
            gravar(pasta / nome, "x");
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of TearDown.
        fs::remove_all(pasta, ec);
    }

    // Binary mode writes the text byte for byte, with no newline translation.
    static void gravar(const fs::path& p, const std::string& conteudo) {
        std::ofstream f(p, std::ios::binary);
        f << conteudo;
    }
    void gravarRegras() {
        gravar(pasta / "DAT" / "NEVRA_PRE1.XML", escreverArquivoRegras(base.tabelas));
        gravar(pasta / "DAT" / "NEVRA_PRE2.XML", escreverArquivoRegras(base.campos));
        gravar(pasta / "DAT" / "NEVRA_PRE3.XML", escreverArquivoRegras(base.validacoes));
    }
    // Expected paths join the folder text and a relative name such as "DAT/NEVRA_PRE2.XML" with a
    // forward slash.
    std::string pastaTexto() const { return textoCaminho(pasta) + "/"; }
    // The introduction passed in ends with an opening quote, and this adds the closing quote. The
    // parts are joined with bare CR separators, never CR LF, and the user name comes from the
    // login set in SetUp.
    std::string mensagemAusente(const std::string& introducao, const std::string& nome) const {
        return "ATENÇÃO FULANO,\r" + introducao + pastaTexto() + nome +
               "\".\r\rPor favor, reinstale o NEVRA Pré-validação.";
    }
};

TEST_F(CarregadorRegras, ArquivosBasicosPresentesNaoMostramMensagem) {
    EXPECT_TRUE(mtdVerificarArquivosBasicos(s));
    EXPECT_TRUE(porta.mensagens.empty());
}

TEST_F(CarregadorRegras, FaltaDoPre2NomeiaOArquivoSobAPastaDoPrograma) {
    fs::remove(pasta / "DAT" / "NEVRA_PRE2.XML");
    EXPECT_FALSE(mtdVerificarArquivosBasicos(s));
    // Only the missing file is reported: exactly one error message, and the load is not attempted.
    ASSERT_EQ(porta.mensagens.size(), 1u);
    EXPECT_EQ(porta.mensagens[0].tipo, mtErro);
    EXPECT_EQ(porta.mensagens[0].texto,
              mensagemAusente("não foi encontrado o arquivo de dados \"", "DAT/NEVRA_PRE2.XML"));
    EXPECT_EQ(s.tela.texto(Rotulo::lblOperacao),
              "FALHA NO CARREGAMENTO DO(S) ARQUIVO(S) BÁSICOS DO NEVRA PRÉ-VALIDAÇÃO!");
    // The start-up does not load the rules then: nothing was read.
    EXPECT_FALSE(s.cdsDicionarioTabela.ativa());
    EXPECT_FALSE(s.cdsDicionarioCampo.ativa());
}

TEST_F(CarregadorRegras, CadaArquivoBasicoAusenteDaUmaMensagemNaOrdem) {
    // With everything removed, the verifier must report all six files rather than stop at the
    // first missing one.
    fs::remove_all(pasta / "DAT");
    for (const char* nome : {"KSAQZ.PDFTools.exe", "itextsharp.dll", "NEVRAVersaoRegrasLocal.ini"})
        fs::remove(pasta / nome);
    EXPECT_FALSE(mtdVerificarArquivosBasicos(s));
    const std::string dados = "não foi encontrado o arquivo de dados \"";
    const std::string pdfs = "não foi encontrado o arquivo de validação dos PDFs \"";
    const std::vector<std::string> esperadas{
        mensagemAusente(dados, "DAT/NEVRA_PRE1.XML"),
        mensagemAusente(dados, "DAT/NEVRA_PRE2.XML"),
        mensagemAusente(dados, "DAT/NEVRA_PRE3.XML"),
        mensagemAusente(pdfs, "KSAQZ.PDFTools.exe"),
        mensagemAusente(pdfs, "itextsharp.dll"),
        mensagemAusente("não foi encontrado o arquivo \"", "NEVRAVersaoRegrasLocal.ini")};
    // The whole ordered list is compared: the three data files in DAT first, then the two PDF
    // files, then the .ini, each with its own introduction.
    EXPECT_EQ(porta.textos(), esperadas);
}

// The loading part needs the datapacket reader (Tabela::abrir).
TEST_F(CarregadorRegras, ArquivosBasicosSaoProcuradosSemDistinguirCaixa) {
    // The folder and two files change case, yet verification passes and the lower-case
    // nevra_pre1.xml still loads. Lookups therefore ignore letter case.
    fs::rename(pasta / "DAT", pasta / "dat");
    fs::rename(pasta / "dat" / "NEVRA_PRE1.XML", pasta / "dat" / "nevra_pre1.xml");
    fs::rename(pasta / "itextsharp.dll", pasta / "ITEXTSHARP.DLL");
    EXPECT_TRUE(mtdVerificarArquivosBasicos(s));
    mtdCarregarRegras(s);  // needs the datapacket reader
    // Three is every row of kTabelas, so nothing was lost through the renamed file.
    EXPECT_EQ(s.cdsDicionarioTabela.quantidadeRegistros(), 3);
}

// Needs the datapacket reader (Tabela::abrir).
TEST_F(CarregadorRegras, DecifraOsTresArquivosNosDicionarios) {
    mtdCarregarRegras(s);
    // The counts match the source rows: 3 tables, 3 fields and 2 validations.
    ASSERT_EQ(s.cdsDicionarioTabela.quantidadeRegistros(), 3);
    ASSERT_EQ(s.cdsDicionarioCampo.quantidadeRegistros(), 3);
    ASSERT_EQ(s.cdsValidacao.quantidadeRegistros(), 2);
    EXPECT_TRUE(s.regrasCarregadas);

    Tabela& t = s.cdsDicionarioTabela;
    t.primeiro();
    // This lands on the second CONTRATO row, the 2020 period, so PRAZO "01/01/2020" and
    // USADA_NA_CARGA "'CC'" tell it apart from the first row.
    t.proximo();
    const Campo* codigo = t.encontrarCampo("CODTABELA");
    ASSERT_NE(codigo, nullptr);
    // The sources were plain text, yet the loaded dictionary gives CODTABELA and PRAZO integer and
    // date fields.
    EXPECT_EQ(codigo->tipo, TipoCampo::Inteiro);
    EXPECT_EQ(t.comoInteiro(t.indiceCampo("CODTABELA")), 1);
    EXPECT_EQ(t.encontrarCampo("PRAZO")->tipo, TipoCampo::Data);
    EXPECT_EQ(t.texto("PRAZO"), "01/01/2020");
    EXPECT_EQ(t.texto("USADA_NA_CARGA"), "'CC'");
    EXPECT_EQ(t.encontrarCampo("NOMETABELA")->tamanho, 40);
    // kTabelas has no NATUREZACARGA column, but the dictionary still has the field, with width 10
    // and empty text. So the column set and widths come from the dictionary definition, not from
    // the source.
    EXPECT_EQ(t.encontrarCampo("NATUREZACARGA")->tamanho, 10);
    EXPECT_EQ(t.texto("NATUREZACARGA"), "");

    Tabela& c = s.cdsDicionarioCampo;
    c.primeiro();
    EXPECT_EQ(c.texto("COMENTARIO"), "linha 1\r\nlinha 2");
    EXPECT_EQ(c.encontrarCampo("TAMANHO")->tipo, TipoCampo::Inteiro);
    EXPECT_EQ(c.encontrarCampo("PRAZO_FINAL")->tipo, TipoCampo::Data);
    EXPECT_EQ(c.texto("PRAZO_FINAL"), "31/12/2099");

    s.cdsValidacao.primeiro();
    EXPECT_EQ(s.cdsValidacao.texto("DESCRICAO"), "O conteúdo do campo \"$NOMECAMPO\" deve ser válido");
}

// Needs the datapacket reader (Tabela::abrir).
TEST_F(CarregadorRegras, PreencheSeletoresDoLeiauteEHabilitaOsControles) {
    mtdCarregarRegras(s);
    // CONTRATO appears twice in kTabelas but only once here, and the count label says 2. The field
    // selector lists two of the three fields, CONT_Valor not among them.
    EXPECT_EQ(s.cmbLeiauteTabelas, (std::vector<std::string>{"CONTRATO", "LEI"}));
    EXPECT_EQ(s.tela.texto(Rotulo::lblTitLeiauteQtdeTabelas), " | 2 tabela(s)");
    EXPECT_EQ(s.cmbLeiauteCampo, (std::vector<std::string>{"CONT_Numero", "LEI_Numero"}));
    // Precondition for this test: the default load type is not the "--" separator, which the next
    // test uses.
    ASSERT_NE(s.painel.cbxTipoCargaCompleta.valor(), "--");
    for (Controle c :
         {Controle::btnCarregarParametros, Controle::pnlParametros, Controle::grdErro, Controle::tbsLeiaute})
        EXPECT_TRUE(s.tela.ativo(c)) << nomeControle(c);
    // After a successful load, the grid is focused exactly once and the first operation text is
    // the start-up one. The wait cursor is off again.
    EXPECT_EQ(porta.focosGrade, 1);
    EXPECT_EQ(porta.operacoes.front(), "carregando informações iniciais...");
    EXPECT_FALSE(s.tela.cursorEspera);
    EXPECT_FALSE(s.tela.texto(Rotulo::lblTipoFiscalizado).empty());  // load captions rebuilt
    EXPECT_TRUE(porta.mensagens.empty());
}

// Needs the datapacket reader (Tabela::abrir).
TEST_F(CarregadorRegras, SeparadorNoTipoDeCargaDeixaOBotaoDeParametrosDesabilitado) {
    // With the separator selected, the parameters button stays disabled while the panel itself is
    // still enabled.
    s.painel.cbxTipoCargaCompleta.selecionarValor("--");
    ASSERT_EQ(s.painel.cbxTipoCargaCompleta.valor(), "--");
    mtdCarregarRegras(s);
    EXPECT_FALSE(s.tela.ativo(Controle::btnCarregarParametros));
    EXPECT_TRUE(s.tela.ativo(Controle::pnlParametros));
}

// Needs the datapacket reader (Tabela::abrir).
TEST_F(CarregadorRegras, DataInvalidaNoPre1ParaNaLinhaEDesabilitaOsControles) {
    // The first data row is index 0, so this is the 2020 CONTRATO row, and column 3 is PRAZO.
    // 31/02 is not a date, so the load stops there.
    base.tabelas.linhas[1][3] = "31/02/2020";  // CMP04 (PRAZO) of the second row
    gravarRegras();
    mtdCarregarRegras(s);
    // One record stays, the row before the bad one. The field dictionary is never opened, every
    // control is disabled and no message is shown.
    EXPECT_EQ(s.cdsDicionarioTabela.quantidadeRegistros(), 1);  // the row before the error stays
    s.cdsDicionarioTabela.primeiro();
    EXPECT_EQ(s.cdsDicionarioTabela.texto("PRAZO"), "01/01/2008");
    EXPECT_FALSE(s.cdsDicionarioCampo.ativa());  // the load stopped before the field dictionary
    for (Controle c :
         {Controle::btnCarregarParametros, Controle::pnlParametros, Controle::grdErro, Controle::tbsLeiaute})
        EXPECT_FALSE(s.tela.ativo(c)) << nomeControle(c);
    EXPECT_TRUE(s.cmbLeiauteTabelas.empty());
    EXPECT_FALSE(s.regrasCarregadas);
    EXPECT_TRUE(porta.mensagens.empty());
    EXPECT_FALSE(s.tela.cursorEspera);
}

// Needs the datapacket reader (Tabela::abrir).
TEST_F(CarregadorRegras, ArquivoQueNaoEDatapacketParaSemMensagem) {
    // Well-formed XML that is not a datapacket. PRE1 has already loaded all 3 rows, but the
    // controls stay disabled and no message appears.
    gravar(pasta / "DAT" / "NEVRA_PRE2.XML", "<?xml version=\"1.0\"?><OUTRA/>");
    mtdCarregarRegras(s);
    EXPECT_EQ(s.cdsDicionarioTabela.quantidadeRegistros(), 3);
    EXPECT_FALSE(s.tela.ativo(Controle::btnCarregarParametros));
    EXPECT_FALSE(s.tela.ativo(Controle::tbsLeiaute));
    EXPECT_TRUE(porta.mensagens.empty());
}

// Needs the datapacket reader (Tabela::abrir).
TEST_F(CarregadorRegras, ArquivoDeRegrasAusenteMantemODicionarioAnterior) {
    mtdCarregarRegras(s);
    ASSERT_EQ(s.cdsValidacao.quantidadeRegistros(), 2);
    // Dropping the last table row and removing PRE3 before the second load: PRE1 reloads with 2
    // rows, while cdsValidacao keeps its 2 earlier rows and the button stays enabled.
    base.tabelas.linhas.pop_back();
    gravarRegras();
    fs::remove(pasta / "DAT" / "NEVRA_PRE3.XML");
    mtdCarregarRegras(s);
    EXPECT_EQ(s.cdsDicionarioTabela.quantidadeRegistros(), 2);
    EXPECT_EQ(s.cdsValidacao.quantidadeRegistros(), 2);
    EXPECT_TRUE(s.tela.ativo(Controle::btnCarregarParametros));
}

// Needs the datapacket reader (Tabela::abrir). A value that is not hexadecimal is taken as it is
// (a plain value made only of hexadecimal digits, such as 311, would be deciphered).
TEST_F(CarregadorRegras, ValorEmClaroEntraComoEsta) {
    // A hand-written datapacket with five string fields, CMP01 to CMP05, and one row that has no
    // CMP04 attribute. The plain values must arrive unchanged, and SOLUCAO must be empty.
    gravar(
        pasta / "DAT" / "NEVRA_PRE3.XML",
        "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
        "<FIELD attrname=\"CMP01\" fieldtype=\"string\" WIDTH=\"20\"/><FIELD attrname=\"CMP02\" "
        "fieldtype=\"string\" WIDTH=\"20\"/>"
        "<FIELD attrname=\"CMP03\" fieldtype=\"string\" WIDTH=\"90\"/><FIELD attrname=\"CMP04\" "
        "fieldtype=\"string\" WIDTH=\"20\"/>"
        "<FIELD attrname=\"CMP05\" fieldtype=\"string\" WIDTH=\"20\"/></FIELDS><PARAMS/></METADATA><ROWDATA>"
        "<ROW CMP01=\"COD-311\" CMP02=\"T\" CMP03=\"MOVIMENTO CONTABIL\" "
        "CMP05=\"S\"/></ROWDATA></DATAPACKET>");
    mtdCarregarRegras(s);
    ASSERT_EQ(s.cdsValidacao.quantidadeRegistros(), 1);
    s.cdsValidacao.primeiro();
    EXPECT_EQ(s.cdsValidacao.texto("CODIGO"), "COD-311");
    EXPECT_EQ(s.cdsValidacao.texto("DESCRICAO"), "MOVIMENTO CONTABIL");
    EXPECT_EQ(s.cdsValidacao.texto("SOLUCAO"), "");
    EXPECT_TRUE(s.tela.ativo(Controle::btnCarregarParametros));
}

}  // namespace
}  // namespace nevra
