// The validation run: outcome captions, the leftover control file, the hash manifest and cancel.
#include <gtest/gtest.h>

#include "comum/carga_teste.h"
#include "engine/hash.h"

namespace nevra::teste {
namespace {

// Exercises the validation engine mainly through CargaTeste, which builds a load folder for a
// year, kind and month, writes the mandatory tables and the hash manifest, runs `validar` and then
// exposes the findings, the outcome caption and the screen state. Two standalone tests cover the
// elapsed-time text and the file listing. The Manifesto fixture calls `mtdValidarHASHArquivos`
// directly on a temporary folder that holds one contract file. The cancel tests hook
// `porta.aoProcessar` and set `vibCancelarProcessamento` once the operation label shows a chosen
// stage.
TEST(TempoDecorrido, EscreveHorasMinutosESegundosSemZeros) {
    // 3725 s splits into 1 h, 2 min and 5 s, giving "1h2min5s". Units equal to zero are left out,
    // so 7201 gives "2h1s". Zero seconds gives "menos de 1s".
    const std::pair<int64_t, const char*> casos[] = {{3725, "1h2min5s"}, {60, "1min"}, {59, "59s"},
                                                     {0, "menos de 1s"}, {3600, "1h"}, {7201, "2h1s"}};
    for (const auto& [segundos, texto] : casos) EXPECT_EQ(mtdTempoDecorrido(segundos), texto) << segundos;
}

TEST(ListarArquivos, NomesEmMaiusculasSemPastasNemOutrasExtensoes) {
    const auto pasta = pastaTemporaria("nevra-lista");
    // The lowercase name must still match the "XML" filter and must come back uppercased.
    escreverArquivo(pasta / "contrato.xml", "x");
    escreverArquivo(pasta / "Lei.Pdf", "x");
    // A folder whose name ends in .XML must never be listed as a file.
    fs::create_directory(pasta / "SUB.XML");
    std::vector<std::string> lista;
    mtdListarArquivos(lista, pasta, "XML");
    EXPECT_EQ(lista, std::vector<std::string>{"CONTRATO.XML"});
    // The same vector is passed again, and the expected size of 2 shows the call replaces its
    // contents rather than appending. "*" accepts any extension but still skips the folder.
    mtdListarArquivos(lista, pasta, "*");
    EXPECT_EQ(lista.size(), 2u);
    fs::remove_all(pasta);
}

TEST(Validacao, CargaCompletaLimpaSaiVerdeHabilitaZipEApagaArquivoDeControle) {
    CargaTeste c("2021", "CT", "03");
    ASSERT_FALSE(c.obrigatorias().empty());
    c.escreverObrigatorias();
    c.escreverManifesto();
    // A control file left over from an earlier package must be deleted by a clean run, which is
    // checked below.
    c.escrever(kArquivoControle, "sobra de um pacote anterior");
    const auto achados = c.validar();
    EXPECT_TRUE(achados.empty()) << (achados.empty() ? "" : achados[0].descricao);
    EXPECT_EQ(c.resultado(), "CARGA VALIDADA SEM ERROS!");
    EXPECT_EQ(c.s.tela.corOperacao, CorOperacao::Verde);
    EXPECT_TRUE(c.s.tela.ativo(Controle::btnGerarZIP));
    EXPECT_FALSE(fs::exists(c.pasta / kArquivoControle));
    EXPECT_EQ(c.s.tela.texto(Rotulo::lblHoraInicio), "início 10:00:00 h");
    EXPECT_EQ(c.s.tela.texto(Rotulo::lblTempoDecorrido), "validado em apróx. menos de 1s");
    EXPECT_EQ(c.s.tela.texto(Rotulo::btnFechar), "Fechar a aplicação");
    EXPECT_TRUE(c.s.vibCancelarProcessamento);  // resting value
}

TEST(Validacao, ValidacaoParcialVerdeNaoHabilitaZip) {
    CargaTeste c("2021", "CT", "03", TipoValidacao::XMLePDF);
    EXPECT_TRUE(c.obrigatorias().empty());  // partial validations have no mandatory tables
    ASSERT_FALSE(c.s.lstTabelas.empty());
    // A partial run needs only one table file; two records are enough for a valid file.
    c.escrever(c.s.lstTabelas[0] + ".XML", c.arquivoValido(c.s.lstTabelas[0], 2));
    c.validar();
    EXPECT_EQ(c.resultado(), "ARQUIVO(S) VALIDADO(S) SEM ERROS (não gera ZIP)!");
    EXPECT_FALSE(c.s.tela.ativo(Controle::btnGerarZIP));
}

TEST(Validacao, PastaSemXmlAvisaENaoRegistraAchados) {
    CargaTeste c("2021", "CT", "03", TipoValidacao::SomenteXML);
    // An empty folder produces a warning message instead of findings, yet the outcome is still the
    // error caption in red.
    EXPECT_TRUE(c.validar().empty());
    ASSERT_EQ(c.porta.mensagens.size(), 1u);
    EXPECT_EQ(c.porta.mensagens[0].texto, "Não há arquivos XMLs na pasta selecionada, verifique!");
    EXPECT_EQ(c.porta.mensagens[0].tipo, mtAtencao);
    EXPECT_EQ(c.resultado(), "ARQUIVO(S) VALIDADO(S) COM ERROS!");
    EXPECT_EQ(c.s.tela.corOperacao, CorOperacao::Vermelho);
}

TEST(Validacao, CargaDe2016SemManifestoParaAntesDaEstrutura) {
    CargaTeste c("2016", "MS", "03");
    // A 2016 load without a manifest stops before the structure check, so this stray file yields
    // no finding, only the single error message.
    c.escrever("ESTRANHO.TXT", "x");
    c.escreverObrigatorias();
    EXPECT_TRUE(c.validar().empty());
    ASSERT_EQ(c.porta.mensagens.size(), 1u);
    EXPECT_EQ(c.porta.mensagens[0].texto,
              "O arquivo \"HASH_ARQUIVOS_XMLS.TXT\" não foi localizado na pasta selecionada, verifique!");
    EXPECT_EQ(c.porta.mensagens[0].tipo, mtErro);
    EXPECT_EQ(c.resultado(), "CARGA VALIDADA COM ERROS!");
}

TEST(Validacao, CargaDe2014DispensaManifesto) {
    // A 2014 load needs no manifest: the mandatory tables alone give a clean run.
    CargaTeste c("2014", "MS", "03");
    c.escreverObrigatorias();
    EXPECT_TRUE(c.validar().empty());
    EXPECT_EQ(c.resultado(), "CARGA VALIDADA SEM ERROS!");
}

TEST(Validacao, CancelarDuranteOConteudoMantemAchadosETerminoAguardando) {
    CargaTeste c("2021", "CT", "03");
    const std::string tabela = c.obrigatorias().at(0);
    const auto campos = c.layout(tabela);
    c.escreverObrigatorias();
    // many records, each with an over-long text so findings accumulate before the cancel
    c.escrever(tabela + ".XML", c.arquivoValido(tabela, 500, [](auto& cs, auto& linhas) {
        // Each text field gets one character more than its declared size, so every record produces
        // findings.
        for (const auto& campo : cs)
            if (campo.tipo == "C")
                for (auto& l : linhas)
                    l[campo.nome] = std::string(static_cast<size_t>(campo.tamanho + 1), 'X');
    }));
    c.escreverManifesto();
    int bombas = 0;
    // The hook counts the calls made while the table-and-field stage is shown and cancels on the
    // second. Findings from the first call are already recorded, which is why the list is not
    // empty.
    c.porta.aoProcessar = [&] {
        if (c.s.tela.texto(Rotulo::lblOperacao) == "validando a carga :: verificando tabelas e campos..." &&
            ++bombas == 2)
            c.s.vibCancelarProcessamento = true;
    };
    const auto achados = c.validar();
    EXPECT_FALSE(achados.empty());
    EXPECT_EQ(c.resultado(), "VALIDAÇÃO CANCELADA PELO USUÁRIO!");
    // After a cancel the end time keeps its waiting text instead of a clock time.
    EXPECT_EQ(c.s.tela.texto(Rotulo::lblHoraFim), "aguardando...");
    EXPECT_FALSE(c.s.tela.ativo(Controle::btnGerarZIP));
    EXPECT_FALSE(c.s.vgbValidacaoSemErros);
}

// A large data file keeps the window answering while it opens, and the cancel button pressed then
// stops the run there, without a finding on the file.
TEST(Validacao, CancelarEnquantoUmArquivoGrandeAbreParaAValidacao) {
    CargaTeste c("2021", "CT", "03");
    const std::string tabela = c.obrigatorias().at(0);
    c.escreverObrigatorias();
    // 20000 records make the file large enough that its opening calls the hook during the
    // valid-load stage.
    c.escrever(tabela + ".XML", c.arquivoValido(tabela, 20000));
    c.escreverManifesto();
    int chamadas = 0;
    c.porta.aoProcessar = [&] {
        if (c.s.tela.texto(Rotulo::lblOperacao) == "validando a carga :: verificando carga válida...") {
            ++chamadas;
            // Cancelling during that stage ends the run before any finding on the file, so
            // `validar` returns an empty list.
            c.s.vibCancelarProcessamento = true;
        }
    };
    EXPECT_TRUE(c.validar().empty());
    EXPECT_GT(chamadas, 0);
    EXPECT_EQ(c.resultado(), "VALIDAÇÃO CANCELADA PELO USUÁRIO!");
}

// ---- hash manifest

class Manifesto : public ::testing::Test {
  protected:
    PortaGravadora porta;
    Sessao s{porta};
    fs::path pasta = pastaTemporaria("nevra-hash");
    void SetUp() override {
        // Clears the findings of earlier runs on this session, so `lerAchados` returns only what
        // this test produces.
        mtdLimparErros(s);
        escreverArquivo(pasta / "CONTRATO.XML", "conteudo do contrato");
    }
    void TearDown() override { fs::remove_all(pasta); }
    // Writes the manifest, checks the return value, and flattens each finding to
    // "file|description" for a direct compare.
    std::vector<std::string> verificar(const std::string& manifesto, bool esperado) {
        escreverArquivo(pasta / kArquivoHash, manifesto);
        EXPECT_EQ(mtdValidarHASHArquivos(s, pasta), esperado);
        std::vector<std::string> r;
        for (const auto& a : lerAchados(s)) r.push_back(a.nomeArquivoXml + "|" + a.descricao);
        return r;
    }
};

TEST_F(Manifesto, DigestoMaiusculoConfereEMinusculoNao) {
    const std::string md5 = md5Texto("conteudo do contrato");
    EXPECT_TRUE(verificar("CONTRATO.XML;" + md5 + "\r\n", true).empty());
    std::string minusculo = md5;
    for (char& ch : minusculo) ch = static_cast<char>(std::tolower(ch));
    // The name matches whatever its case, but the lowercase digest does not. The finding names the
    // file in uppercase while its text quotes the manifest's own spelling.
    EXPECT_EQ(verificar("contrato.xml;" + minusculo, false),
              std::vector<std::string>{"CONTRATO.XML|O código HASH do arquivo \"contrato.xml\" não confere"});
}

TEST_F(Manifesto, LinhaVaziaEArquivoAusenteDaoF1EContinuam) {
    const std::string md5 = md5Texto("conteudo do contrato");
    // A missing file, an empty line and a path outside the folder each give their own finding, and
    // checking goes on. The valid contract line between them adds none, and the empty line gives
    // an empty name.
    const auto achados =
        verificar("FALTA.XML;0000\r\n\r\nCONTRATO.XML;" + md5 + "\r\n../fora.xml;1\r\n", false);
    EXPECT_EQ(
        achados,
        (std::vector<std::string>{
            "FALTA.XML|O arquivo \"FALTA.XML\" referenciado em \"HASH_ARQUIVOS_XMLS.TXT\" não foi encontrado",
            "|O arquivo \"\" referenciado em \"HASH_ARQUIVOS_XMLS.TXT\" não foi encontrado",
            "../FORA.XML|O arquivo \"../fora.xml\" referenciado em \"HASH_ARQUIVOS_XMLS.TXT\" não foi "
            "encontrado"}));
}

TEST_F(Manifesto, ManifestoIlegivelEFalhaDoChamador) {
    // A manifest that cannot be read is an error for the caller and is thrown, not returned as
    // false.
    EXPECT_THROW(mtdValidarHASHArquivos(s, pasta / "nao-existe"), std::runtime_error);
}

}  // namespace
}  // namespace nevra::teste
