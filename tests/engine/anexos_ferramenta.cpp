// The page-counting tool of the program folder, run as the attachment check runs it: its output is
// the page count in digits and nothing else, "0" for anything it cannot read, and it always ends.
#include <gtest/gtest.h>

#include <string>

#include "anexos_apoio.h"
#include "comum/porta_gravadora.h"
#include "engine/anexos.h"
#include "sessao/sessao.h"

namespace nevra {
namespace {

using teste::PastaTemporaria;

class FerramentaPaginas : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!teste::ferramentaRealDisponivel())
            GTEST_SKIP() << "KSAQZ.PDFTools.exe ou itextsharp.dll ausente em " << NEVRA_PASTA_PROGRAMA
                         << " (construa o alvo nevra_pdftools)";
    }

    ResultadoComando contar(const std::string& arquivo) {
        OpcoesComando o;
        o.pastaTrabalho = pasta.caminho();
        o.tempoLimiteSegundos = 5;
        return executarComando(
            {(teste::pastaProgramaReal() / "KSAQZ.PDFTools.exe").string(), "NumPaginaPDF", arquivo, "-T"}, o);
    }

    PastaTemporaria pasta;
};

TEST_F(FerramentaPaginas, EscreveSoOsDigitosDoNumeroDePaginas) {
    for (int paginas : {1, 3, 10, 120}) {
        teste::gravarPdf(pasta / "doc.pdf", paginas);
        const auto r = contar("doc.pdf");
        ASSERT_TRUE(r.iniciado);
        EXPECT_EQ(r.saida, std::to_string(paginas));
        EXPECT_EQ(r.codigoSaida, 0);
        EXPECT_FALSE(r.tempoEsgotado);
    }
}

TEST_F(FerramentaPaginas, ArquivoEnormeEsparsoEContadoSemLerOConteudo) {
    teste::gravarPdf(pasta / "grande.pdf", 4, 250000000);
    EXPECT_EQ(contar("grande.pdf").saida, "4");
}

TEST_F(FerramentaPaginas, EscreveZeroParaOQueNaoConsegueLer) {
    struct Caso {
        const char* nome;
        std::string conteudo;
    };
    const Caso casos[] = {
        {"lixo_apos_cabecalho.pdf", "%PDF-1.4\n\x01\x02 nada de objetos aqui \xff\xfe\n%%EOF\n"},
        {"texto_renomeado.pdf", "isto é um texto qualquer\n"},
        {"vazio.pdf", ""},
        {"zip_renomeado.pdf", std::string("PK\x03\x04\x14\x00\x00\x00", 8) + "conteudo"},
    };
    for (const auto& c : casos) {
        teste::gravarTexto(pasta / c.nome, c.conteudo);
        const auto r = contar(c.nome);
        EXPECT_EQ(r.saida, "0") << c.nome;
        EXPECT_EQ(r.codigoSaida, 1) << c.nome;
    }
    EXPECT_EQ(contar("nao_existe.pdf").saida, "0");
}

TEST_F(FerramentaPaginas, TabelaDeReferenciasDeslocadaEReparada) {
    teste::gravarPdf(pasta / "deslocado.pdf", 2, 0, 7);
    EXPECT_EQ(contar("deslocado.pdf").saida, "2");
}

TEST_F(FerramentaPaginas, ArvoreDePaginasCircularTerminaComResposta) {
    // The page tree names itself as its own kid.
    const std::string corpo =
        "%PDF-1.4\n"
        "1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n"
        "2 0 obj\n<< /Type /Pages /Kids [2 0 R 3 0 R] /Count 2 >>\nendobj\n"
        "3 0 obj\n<< /Type /Page /Parent 2 0 R >>\nendobj\n";
    teste::gravarTexto(pasta / "ciclo.pdf", corpo + "trailer\n<< /Root 1 0 R >>\n%%EOF\n");
    const auto r = contar("ciclo.pdf");
    EXPECT_FALSE(r.tempoEsgotado);
    ASSERT_FALSE(r.saida.empty());
    EXPECT_EQ(r.saida.find_first_not_of("0123456789"), std::string::npos) << r.saida;
}

TEST_F(FerramentaPaginas, ArquivoHostilTerminaComZeroAntesDoLimiteDoChamador) {
    // A header and 200 MB of nothing: no cross-reference table, so the reader would scan all of it
    // looking for objects; the tool's own watchdog answers before the caller's limit.
    teste::gravarEsparso(pasta / "hostil.pdf", "%PDF-1.4\n", 200000000);
    OpcoesComando o;
    o.pastaTrabalho = pasta.caminho();
    o.tempoLimiteSegundos = 10;
    const auto r = executarComando(
        {(teste::pastaProgramaReal() / "KSAQZ.PDFTools.exe").string(), "NumPaginaPDF", "hostil.pdf", "-T"},
        o);
    EXPECT_FALSE(r.tempoEsgotado);
    EXPECT_EQ(r.saida, "0");
}

TEST_F(FerramentaPaginas, PdfCriptografadoEscreveZero) {
    if (!std::filesystem::exists("/usr/bin/qpdf")) GTEST_SKIP() << "qpdf (linha de comando) ausente";
    teste::gravarPdf(pasta / "aberto.pdf", 3);
    struct Caso {
        const char* nome;
        const char* senhaUsuario;
    };
    // With a password to open it, and with only an owner password (restrictions).
    for (const Caso& c : {Caso{"com_senha.pdf", "segredo"}, Caso{"restrito.pdf", ""}}) {
        OpcoesComando o;
        o.pastaTrabalho = pasta.caminho();
        o.tempoLimiteSegundos = 30;
        const auto q = executarComando(
            {"/usr/bin/qpdf", "--encrypt", c.senhaUsuario, "dono", "256", "--", "aberto.pdf", c.nome}, o);
        ASSERT_EQ(q.codigoSaida, 0) << q.saida;
        EXPECT_EQ(contar(c.nome).saida, "0") << c.nome;
    }
}

TEST_F(FerramentaPaginas, UsoIncorretoSaiComCodigoDoisEExplica) {
    const std::string ferramenta = (teste::pastaProgramaReal() / "KSAQZ.PDFTools.exe").string();
    const std::vector<std::vector<std::string>> chamadas = {
        {ferramenta},
        {ferramenta, "NumPaginaPDF", "a.pdf"},
        {ferramenta, "Outra", "a.pdf", "-T"},
        {ferramenta, "NumPaginaPDF", "a.pdf", "-X"},
    };
    for (const auto& argv : chamadas) {
        const auto r = executarComando(argv);
        EXPECT_EQ(r.codigoSaida, 2);
        EXPECT_NE(r.saida.find("NumPaginaPDF"), std::string::npos);
    }
}

// A program that cannot be started is an answer for the caller, not a failure to show.
TEST(ExecutarComandoDaSessao, ProgramaInexistenteNaoIniciaESemDialogo) {
    teste::PortaGravadora porta;
    Sessao s(porta);
    const auto r = mtdExecutarComando(s, {"/nao/existe/programa", "x"});
    EXPECT_FALSE(r.iniciado);
    EXPECT_TRUE(porta.mensagens.empty());
}

}  // namespace
}  // namespace nevra
