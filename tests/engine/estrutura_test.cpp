// The structure check of a run: the folder against the load and the shape of every data file.
#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "base/texto.h"
#include "comum/carga_teste.h"
#include "engine/estrutura.h"
#include "sessao/erros.h"

namespace nevra::teste {
namespace {

// A clean complete monthly load of 2021 with one fault added.
class Estrutura : public ::testing::Test {
  protected:
    // The load is exercise 2021, type CT and month 03. These are the same month and year that
    // tipo() quotes in every expected message.
    CargaTeste c{"2021", "CT", "03"};
    std::string tabela;  // the first mandatory table
    void SetUp() override {
        // At least two mandatory tables are needed because
        // LogDeAlteracoesECodificacaoImpedemOsCampos rewrites the second one with another
        // encoding.
        ASSERT_GE(c.obrigatorias().size(), 2u);
        tabela = c.obrigatorias()[0];
        // Every mandatory table is written before the test body runs. Each test therefore starts
        // from a complete load and adds or removes only its own file.
        c.escreverObrigatorias();
    }
    // The manifest is written only here, after the test has changed the folder, and then the run
    // is validated and its message texts returned. A test that calls this twice gets a fresh
    // manifest each time.
    std::vector<std::string> validar() {
        c.escreverManifesto();
        c.validar();
        return c.textos();
    }
    std::string tipo() const { return "CONTABILIDADE PÚBLICA (03/2021)"; }
};

// Deleting the first mandatory table must give exactly one message, and the run's result must
// report errors.
TEST_F(Estrutura, TabelaObrigatoriaAusente) {
    fs::remove(c.pasta / (tabela + ".XML"));
    EXPECT_EQ(validar(),
              std::vector<std::string>{"O arquivo \"" + tabela +
                                       ".XML\" é obrigatório e não foi enviado em \"" + tipo() + "\""});
    EXPECT_EQ(c.resultado(), "CARGA VALIDADA COM ERROS!");
}

// A table on the exclusion list must not be in the folder. While its file is present it is the
// only finding. Once the file is deleted, it is neither a finding nor reported as missing.
TEST_F(Estrutura, ObrigatoriaExcluidaNaoFaltaMasPresenteEAchado) {
    c.s.lstTabelasExcecao.push_back(tabela);
    EXPECT_EQ(validar(), std::vector<std::string>{
                             "O arquivo \"" + tabela + ".XML\" foi excluído do processo de validação de \"" +
                             tipo() + "\" e portando não deve estar na pasta de processamento"});
    fs::remove(c.pasta / (tabela + ".XML"));
    EXPECT_TRUE(validar().empty());
}

// Two stray files are checked together: a name the NEVRA layout knows but this load does not take,
// and a name the layout does not know. The vector order shows PPA.XML is reported before the
// other.
TEST_F(Estrutura, ArquivoEstranhoEForaDaCarga) {
    c.escrever("leia-me.txt", "x");
    // The content is a valid one-record file of the first mandatory table, so only its name makes
    // it a finding.
    c.escrever("PPA.XML", c.arquivoValido(tabela, 1));
    const auto textos = validar();
    ASSERT_EQ(textos.size(), 2u);
    EXPECT_EQ(textos[0],
              "O arquivo \"PPA.XML\" não faz parte de \"" + tipo() +
                  "\" OU NÃO PODE ser enviado para este tipo de fiscalizado; verifique no leiaute NEVRA");
    // The unknown file is quoted in upper case: "leia-me.txt" becomes "LEIA-ME.TXT".
    EXPECT_EQ(
        textos[1],
        "O arquivo \"LEIA-ME.TXT\" não faz parte da relação de arquivos do leiaute NEVRA e portanto não "
        "deve ser enviado");
}

// One extra field must give only the count message. With N layout fields, the text quotes N+1
// found and N expected, and no per-field message follows.
TEST_F(Estrutura, CamposDiferentesDoLeiauteDaoSoAMensagem1) {
    c.escrever(tabela + ".XML", c.arquivoValido(tabela, 0, [](auto& campos, auto&) {
        campos.push_back({"CAMPO_A_MAIS", "C", "C(5)", 5});
    }));
    const auto campos = c.layout(tabela);
    std::string nomes;
    // Builds the expected list as upper-case names joined by ", ", e.g. "A, B, C" for three
    // fields.
    for (const auto& cp : campos) nomes += (nomes.empty() ? "" : ", ") + maiusculas(cp.nome);
    EXPECT_EQ(validar(), std::vector<std::string>{"Os campos do arquivo \"" + tabela + ".XML\" (\"" +
                                                  std::to_string(campos.size() + 1) +
                                                  "\") estão diferentes do leiaute NEVRA (\"" +
                                                  std::to_string(campos.size()) +
                                                  "\") para 2021; campos esperados = \"" + nomes + "\""});
}

// The first text field is declared one character short and the file has no rows. Two messages are
// expected, in this order: the width message quoting the layout width, then the empty-file
// message.
TEST_F(Estrutura, TipoETamanhoDosCamposESemRegistros) {
    const auto campos = c.layout(tabela);
    const CampoLayout* texto = nullptr;
    // Only the first field of type "C" is kept, because texto stops changing once it is set.
    for (const auto& cp : campos)
        if (cp.tipo == "C" && !texto) texto = &cp;
    ASSERT_NE(texto, nullptr);
    const std::string nomeTexto = texto->nome;
    const int largura = texto->tamanho;
    c.escrever(tabela + ".XML", c.arquivoValido(tabela, 0, [&](auto& cs, auto&) {
        for (auto& cp : cs)
            if (cp.nome == nomeTexto) cp.tamanho = largura - 1;
    }));
    EXPECT_EQ(validar(),
              (std::vector<std::string>{"O tamanho do campo \"" + nomeTexto + "\" da tabela \"" + tabela +
                                            ".XML\" deve ser de " + std::to_string(largura) + " caractere(s)",
                                        "O arquivo \"" + tabela + ".XML\" não contém dados/está vazio"}));
}

// Searches every mandatory table for the first integer field; the test is skipped when there is
// none.
TEST_F(Estrutura, InteiroDeclaradoComoTexto) {
    std::string tabelaComInteiro, nomeInteiro;
    for (const auto& t : c.obrigatorias())
        for (const auto& cp : c.layout(t))
            if (cp.tipo == "I" && nomeInteiro.empty()) {
                tabelaComInteiro = t;
                nomeInteiro = cp.nome;
            }
    if (nomeInteiro.empty()) GTEST_SKIP() << "nenhuma tabela obrigatória com campo inteiro";
    c.escrever(tabelaComInteiro + ".XML", c.arquivoValido(tabelaComInteiro, 1, [&](auto& cs, auto&) {
        for (auto& cp : cs)
            if (cp.nome == nomeInteiro) cp.tipo = "C";
    }));
    const auto textos = validar();
    // Only the first message is compared, since other messages may follow it.
    ASSERT_FALSE(textos.empty());
    EXPECT_EQ(textos[0], "O tipo do campo \"" + nomeInteiro + "\" da tabela \"" + tabelaComInteiro +
                             ".XML\" deve ser inteiro");
}

TEST_F(Estrutura, LogDeAlteracoesECodificacaoImpedemOsCampos) {
    std::string comLog = c.arquivoValido(tabela, 1);
    // find returns the index of "<ROW ", so +4 is the space after "<ROW". The attribute is
    // therefore inserted right after the tag name.
    comLog.insert(comLog.find("<ROW ") + 4, " RowState=\"4\"");
    c.escrever(tabela + ".XML", comLog);
    const std::string outra = c.obrigatorias()[1];
    std::string latin = c.arquivoValido(outra, 1);
    // Replacing the 5 characters of "UTF-8" changes the declared encoding of the second mandatory
    // table.
    latin.replace(latin.find("UTF-8"), 5, "windows-1252");
    c.escrever(outra + ".XML", latin);
    // The comma operator runs validar() for its effects and keeps only the findings read from the
    // session.
    const auto achados = (validar(), lerAchados(c.s));
    ASSERT_EQ(achados.size(), 2u);
    for (const auto& a : achados) {
        EXPECT_EQ(a.tipoErro, "Erro em --> mtdExecutarCarga");
        EXPECT_EQ(a.nomeArquivoXml, "CARGA INVÁLIDA");
    }
    // The two descriptions are joined because their order is not fixed; each expected text only
    // has to appear somewhere in them.
    const std::string textos = achados[0].descricao + achados[1].descricao;
    EXPECT_NE(textos.find("\" não pode conter tags de controle de log"), std::string::npos);
    EXPECT_NE(textos.find("\" não é um arquivo XML codificado corretamente"), std::string::npos);
}

TEST_F(Estrutura, ArquivoMalFormadoRegistraErroDeAbertura) {
    // A file cut off inside METADATA must give a single finding from the opening step.
    c.escrever(tabela + ".XML", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><DATAPACKET><METADATA>");
    const auto achados = (validar(), lerAchados(c.s));
    ASSERT_EQ(achados.size(), 1u);
    EXPECT_EQ(achados[0].tipoErro, "Erro em --> mtdAbrirXML");
    EXPECT_EQ(achados[0].descricao,
              "Houve um erro na abertura do arquivo \"" + tabela + ".XML\", ele deve ser gerado novamente.");
}

// Under SomenteXML, a name containing a blank is reported as a wrong name. PPA.XML, which is
// outside this load, adds no message, so the list has exactly one text.
TEST(EstruturaParcial, NomeComBrancoEArquivoForaDaCargaSemAchadoDeCarga) {
    CargaTeste c("2021", "CT", "03", TipoValidacao::SomenteXML);
    // A one-field layout (field A, width 5) with one row holding "x".
    const std::string simples = datapacket({{"A", "C", "C(5)", 5}}, {{{"A", "x"}}});
    c.escrever("MINHA TABELA.XML", simples);
    c.escrever("PPA.XML", simples);
    c.validar();
    EXPECT_EQ(c.textos(),
              std::vector<std::string>{"O arquivo \"MINHA TABELA.XML\" está com o nome incorreto/não faz "
                                       "parte do leiaute NEVRA; verifique"});
}

TEST(Codificacao, DeclaracoesAceitasERecusadas) {
    PortaGravadora porta;
    Sessao s(porta);
    const auto pasta = pastaTemporaria("nevra-cod");
    // Each pair is a declaration and whether it must be accepted. Lower case and blanks around "="
    // are allowed, as are single quotes with ISO-8859-1. Both windows-1252 and a missing encoding
    // are refused.
    const std::pair<const char*, bool> casos[] = {
        {"<?xml version=\"1.0\" encoding = \"utf-8\"?>", true},
        {"<?xml version='1.0' encoding='ISO-8859-1'?>", true},
        {"<?xml version=\"1.0\" encoding=\"windows-1252\"?>", false},
        {"<?xml version=\"1.0\"?>", false},
    };
    for (const auto& [inicio, aceito] : casos) {
        // The same file is rewritten on each pass, so each case is judged only on its own
        // declaration.
        escreverArquivo(pasta / "A.XML", std::string(inicio) + "<DATAPACKET/>");
        EXPECT_EQ(mtdVerificarCodificacao(s, pasta / "A.XML"), aceito) << inicio;
    }
    // A missing file returns false and is the only case that posts a message: the count is one
    // after all five calls.
    EXPECT_FALSE(mtdVerificarCodificacao(s, pasta / "FALTA.XML"));
    ASSERT_EQ(porta.mensagens.size(), 1u);
    // rfind with position 0 checks that the text begins with the quoted prefix.
    EXPECT_EQ(porta.mensagens[0].texto.rfind("Ocorreu um erro no teste do arquivo XML \"", 0), 0u);
    fs::remove_all(pasta);
}

TEST(ContemTexto, BuscaSemCaixaAtravessandoBlocos) {
    const auto pasta = pastaTemporaria("nevra-busca");
    // 3 << 20 gives 3 MiB of 'a'.
    std::string grande(3 << 20, 'a');
    // The eight letters start at 1048573, three bytes before the 1 MiB mark, and end at 1048580,
    // so the match straddles that offset. The mixed case checks that the search ignores case.
    grande.replace((1 << 20) - 3, 8, "rOwStAtE");
    escreverArquivo(pasta / "A.XML", grande);
    EXPECT_TRUE(mtdArquivoContemTexto(pasta / "A.XML", "ROWSTATE"));
    // A text that is absent must not be found, however large the file.
    EXPECT_FALSE(mtdArquivoContemTexto(pasta / "A.XML", "PARAMS CHANGE_LOG"));
    fs::remove_all(pasta);
}

TEST(ContemTexto, AchaEmQualquerPosicaoSemCaixaENaoAchaQuaseIguais) {
    // Each case gives the file size, where the text is written, the text itself, what is searched
    // for and whether it must be found.
    struct Caso {
        size_t tamanho, posicao;
        const char* gravado;
        const char* procurado;
        bool achado;
    };
    const size_t bloco = size_t{1} << 20;
    // The cases cover the first and last bytes, a text cut short by the end of the file, and
    // one-character differences (X, a zero for O, a hyphen for underscore). The last two cases put
    // a match across the 1 MiB mark, at bloco - 5.
    const Caso casos[] = {
        {64, 0, "RowState", "ROWSTATE", true},
        {64, 56, "rowstate", "ROWSTATE", true},
        {64, 57, "rowstat", "ROWSTATE", false},
        {33, 16, "ROWSTATE", "ROWSTATE", true},
        {100, 17, "ROWSTATX", "ROWSTATE", false},
        {100, 17, "R0WSTATE", "ROWSTATE", false},
        {100, 31, "PARAMS CHANGE-LOG", "PARAMS CHANGE_LOG", false},
        {bloco + 40, bloco - 5, "params change_log", "PARAMS CHANGE_LOG", true},
        {bloco + 40, bloco - 5, "params change_log", "ROWSTATE", false},
    };
    const auto pasta = pastaTemporaria("nevra-busca");
    for (const Caso& k : casos) {
        // "rere..." makes every other position start like ROWSTATE and end like it seven places on.
        std::string conteudo;
        while (conteudo.size() < k.tamanho) conteudo += "re";
        // The loop adds two characters at a time, so odd sizes such as 33 overshoot by one and are
        // trimmed here.
        conteudo.resize(k.tamanho);
        conteudo.replace(k.posicao, std::strlen(k.gravado), k.gravado);
        // replace lengthens the string when the text runs past the end, so this resize keeps the
        // file at tamanho bytes.
        conteudo.resize(k.tamanho);
        escreverArquivo(pasta / "A.XML", conteudo);
        EXPECT_EQ(mtdArquivoContemTexto(pasta / "A.XML", k.procurado), k.achado)
            << k.gravado << " em " << k.posicao << " de " << k.tamanho;
    }
    fs::remove_all(pasta);
}

// One file is opened, filtered, reopened under a different letter case, rewritten and finally
// broken. Each step checks what mtdAbrirXML leaves in cdsXML.
TEST(AbrirXML, MesmoArquivoVoltaAoPrimeiroRegistroSemFiltroEAlteradoELidoDeNovo) {
    PortaGravadora porta;
    Sessao s(porta);
    s.vgsPastaProcessamento = pastaTemporaria("nevra-abrir");
    const std::vector<CampoLayout> campos{{"A", "C", "C(5)", 5}};
    escreverArquivo(s.vgsPastaProcessamento / "T.XML", datapacket(campos, {{{"A", "um"}}, {{"A", "dois"}}}));
    ASSERT_TRUE(mtdAbrirXML(s, "T.XML"));
    s.cdsXML.definirFiltro("A = 'dois'");
    s.cdsXML.filtrar(true);
    ASSERT_EQ(s.cdsXML.quantidadeRegistros(), 1);

    // This name differs only in case. Reopening clears the filter and returns to record 1, "um",
    // with both records visible.
    ASSERT_TRUE(mtdAbrirXML(s, "t.xml"));
    EXPECT_FALSE(s.cdsXML.filtrado());
    EXPECT_EQ(s.cdsXML.quantidadeRegistros(), 2);
    EXPECT_EQ(s.cdsXML.numeroRegistro(), 1);
    EXPECT_EQ(s.cdsXML.texto("A"), "um");

    // New content with three rows must be read again: the count becomes 3 and the first record is
    // "tres".
    escreverArquivo(s.vgsPastaProcessamento / "T.XML",
                    datapacket(campos, {{{"A", "tres"}}, {{"A", "quatro"}}, {{"A", "cinco"}}}));
    ASSERT_TRUE(mtdAbrirXML(s, "T.XML"));
    EXPECT_EQ(s.cdsXML.quantidadeRegistros(), 3);
    EXPECT_EQ(s.cdsXML.texto("A"), "tres");

    // A truncated file with no encoding makes the opening fail and records exactly one finding.
    escreverArquivo(s.vgsPastaProcessamento / "T.XML", "<?xml version=\"1.0\"?><DATAPACKET>");
    EXPECT_FALSE(mtdAbrirXML(s, "T.XML"));
    EXPECT_EQ(lerAchados(s).size(), 1u);
    fs::remove_all(s.vgsPastaProcessamento);
}

// GRANDE has 200 rows, MEDIO 150 and PEQUENO 1, all with the same field and value, so their sizes
// follow their row counts.
TEST(AbrirXML, MaiorGuardadoEnquantoMenoresSaoLidosVoltaSemSerLidoDeNovo) {
    PortaGravadora porta;
    Sessao s(porta);
    const fs::path pasta = pastaTemporaria("nevra-guardado");
    s.vgsPastaProcessamento = pasta;
    const std::vector<CampoLayout> campos{{"A", "C", "C(5)", 5}};
    // Writes a datapacket in which every row holds A = "abc".
    const auto arquivo = [&](const std::string& nome, int linhas) {
        escreverArquivo(pasta / nome, datapacket(campos, std::vector<std::map<std::string, std::string>>(
                                                             static_cast<size_t>(linhas), {{"A", "abc"}})));
    };
    // Same size and modification time, but no longer a datapacket: only a new reading notices it.
    const auto estragar = [&](const std::string& nome) {
        // Writing changes the modification time, so it is saved here and put back after the
        // rewrite.
        const auto data = fs::last_write_time(pasta / nome);
        escreverArquivo(pasta / nome, std::string(fs::file_size(pasta / nome), 'x'));
        fs::last_write_time(pasta / nome, data);
    };
    arquivo("GRANDE.XML", 200);
    arquivo("MEDIO.XML", 150);
    arquivo("PEQUENO.XML", 1);

    ASSERT_TRUE(mtdAbrirXML(s, "GRANDE.XML"));
    ASSERT_TRUE(mtdAbrirXML(s, "PEQUENO.XML"));
    estragar("GRANDE.XML");
    // GRANDE reopens with 200 records at record 1 although its content is now garbage, so it was
    // served from what was kept rather than reread.
    ASSERT_TRUE(mtdAbrirXML(s, "GRANDE.XML"));
    EXPECT_EQ(s.cdsXML.quantidadeRegistros(), 200);
    EXPECT_EQ(s.cdsXML.numeroRegistro(), 1);

    // A file of more than half its size lets it go.
    ASSERT_TRUE(mtdAbrirXML(s, "PEQUENO.XML"));
    // MEDIO has 150 rows against GRANDE's 200.
    ASSERT_TRUE(mtdAbrirXML(s, "MEDIO.XML"));
    // GRANDE must now be read from disk again. It fails on the spoiled content and leaves one
    // finding.
    EXPECT_FALSE(mtdAbrirXML(s, "GRANDE.XML"));
    EXPECT_EQ(lerAchados(s).size(), 1u);
    fs::remove_all(pasta);
}

}  // namespace
}  // namespace nevra::teste

namespace nevra::teste {
namespace {

TEST_F(Estrutura, LinkQuebradoDizQueEstaQuebradoSemInterromperAVerificacao) {
    // The link points at an absolute path that does not exist, so the entry is in the folder but
    // cannot be opened.
    fs::create_symlink("/nao/existe/arquivo.xml", c.pasta / "QUEBRADO.XML");
    const auto achados = (validar(), lerAchados(c.s));
    ASSERT_FALSE(achados.empty());
    // The broken link is reported last, and its text names it as a broken link.
    EXPECT_EQ(achados.back().descricao,
              "Houve um erro na abertura do arquivo \"QUEBRADO.XML\" (link quebrado), ele deve ser gerado "
              "novamente.");
    // No message may report a failure of the whole check, which shows the verification went on
    // past the broken link.
    for (const auto& m : c.porta.mensagens)
        EXPECT_EQ(m.texto.find("Ocorreu um erro na verificação da carga"), std::string::npos) << m.texto;
}

}  // namespace
}  // namespace nevra::teste
