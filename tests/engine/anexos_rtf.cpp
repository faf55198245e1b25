// RTF attachments: the signature on the first line and the size limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anexos_apoio.h"
#include "comum/achados.h"
#include "comum/porta_gravadora.h"
#include "engine/anexos.h"
#include "sessao/erros.h"
#include "sessao/sessao.h"

namespace nevra {
namespace {

using teste::PastaTemporaria;

// Every finding of the RTF check carries this label.
constexpr const char* kRotulo = "Erro em --> mtdTestaLista_RTF";

// This is the finding for a listed file whose first line lacks the RTF signature.
std::string textoT3(const std::string& nome) {
    return "O arquivo \"" + nome + "\" é inválido ou está corrompido; necessita ser gerado novamente";
}

// The signature is "{\rtf1" followed directly by a backslash, in any case, anywhere on the first
// line. A BOM or an extra brace may come before it, and an LF or a lone CR ends the line.
TEST(CabecalhoRTF, AssinaturaNaPrimeiraLinhaSemDistinguirCaixa) {
    PastaTemporaria pasta;
    struct Caso {
        std::string conteudo;
        bool esperado;
    };
    const Caso casos[] = {
        {"{\\rtf1\\ansi\\deff0 {\\fonttbl}}", true},
        {"{\\RTF1\\ANSI}", true},
        {"{\\Rtf1\\ansi}\r\n\\par texto", true},
        {"\xEF\xBB\xBF{\\rtf1\\ansi}", true},  // anywhere on the first line
        {"{{\\rtf1\\ansi}", true},             // a brace before the signature
        {"{\\rtf1 \\ansi}", false},            // no backslash right after the version
        {"{\\rtf2\\ansi}", false},
        {"\n{\\rtf1\\ansi}", false},       // not on the first line
        {"texto\r{\\rtf1\\ansi}", false},  // a lone CR ends the line too
        {std::string("PK\x03\x04\x14\x00\x06\x00", 8) + "[Content_Types].xml", false},  // another format
        {"", false},
    };
    // The counter gives each case its own file name.
    int i = 0;
    for (const auto& c : casos) {
        const auto arquivo = pasta / ("caso" + std::to_string(i++) + ".rtf");
        teste::gravarTexto(arquivo, c.conteudo);
        EXPECT_EQ(mtdVerificarCabecalhoRTF(arquivo), c.esperado) << c.conteudo;
    }
    EXPECT_FALSE(mtdVerificarCabecalhoRTF(pasta / "nao_existe.rtf"));
    EXPECT_FALSE(mtdVerificarCabecalhoRTF(pasta.caminho()));  // a folder is not a file
}

// The signature is found after 200,000 spaces, so reading the first line is not cut short at that
// length.
TEST(CabecalhoRTF, AssinaturaDepoisDeUmaPrimeiraLinhaLonga) {
    PastaTemporaria pasta;
    teste::gravarTexto(pasta / "longa.rtf", std::string(200000, ' ') + "{\\rtf1\\ansi}");
    EXPECT_TRUE(mtdVerificarCabecalhoRTF(pasta / "longa.rtf"));
}

// The sparse file reports its full logical size without using the disk. A missing file gives -1.
TEST(TamanhoArquivo, BytesOuMenosUmQuandoNaoExiste) {
    PastaTemporaria pasta;
    teste::gravarEsparso(pasta / "a.bin", "x", 123456789);
    EXPECT_EQ(mtdTamanhoArquivo(pasta / "a.bin"), 123456789);
    EXPECT_EQ(mtdTamanhoArquivo(pasta / "b.bin"), -1);
}

// Only the processing folder is set, since this check runs no external tool.
class ListaRTF : public ::testing::Test {
  protected:
    void SetUp() override {
        mtdLimparErros(s);
        s.vgsPastaProcessamento = pasta.caminho();
    }
    std::vector<std::string> descricoes() {
        return teste::descricoesConferidas(
            lerAchados(s),
            teste::EsperaAchado().arquivo("CARGA INVÁLIDA").campo("").linha(0).rotulo(kRotulo));
    }

    PastaTemporaria pasta;
    teste::PortaGravadora porta;
    Sessao s{porta};
};

// The listed upper-case names find the lower-case files. FALTA.RTF is skipped without a finding
// but still counted, so 4 becomes 7, and the screen keeps DOCUMENTO.RTF.
TEST_F(ListaRTF, AssinaturaMinusculaPassaEOutroFormatoSalvoComoRtfNao) {
    teste::gravarTexto(pasta / "texto.rtf", "{\\rtf1\\ansi\\deff0 Lei}\n");
    teste::gravarTexto(pasta / "documento.rtf", std::string("PK\x03\x04", 4) + "word/document.xml");
    s.ListaTempCamposRTF = {"TEXTO.RTF", "DOCUMENTO.RTF", "FALTA.RTF"};
    s.vgiQtdeArquivos = 4;

    EXPECT_FALSE(mtdTestaLista_RTF(s));
    EXPECT_EQ(descricoes(), std::vector<std::string>{textoT3("DOCUMENTO.RTF")});
    EXPECT_EQ(s.vgiQtdeArquivos, 7);  // every listed name counts, also the missing one
    EXPECT_EQ(s.tela.texto(Rotulo::lblXML), "DOCUMENTO.RTF");
    EXPECT_EQ(s.tela.texto(Rotulo::lblRegistro), "não se aplica");
    EXPECT_EQ(s.tela.barraPartes, 3);
    EXPECT_EQ(s.tela.barraPosicao, 2);
    EXPECT_FALSE(s.tela.barraVisivel);
    EXPECT_TRUE(porta.mensagens.empty());
}

// The size limit includes exactly 100,000,000 bytes. A file of that size is still checked for its
// signature, and one byte more gives the size finding.
TEST_F(ListaRTF, ArquivoDeCemMilhoesDeBytesAindaTemAAssinaturaVerificada) {
    teste::gravarEsparso(pasta / "limite.rtf", "{\\rtf1\\ansi\n", 100000000);
    teste::gravarEsparso(pasta / "limite_sem.rtf", "sem assinatura\n", 100000000);
    teste::gravarEsparso(pasta / "acima.rtf", "{\\rtf1\\ansi\n", 100000001);
    s.ListaTempCamposRTF = {"limite.rtf", "limite_sem.rtf", "acima.rtf"};

    EXPECT_FALSE(mtdTestaLista_RTF(s));
    EXPECT_EQ(
        descricoes(),
        (std::vector<std::string>{
            textoT3("limite_sem.rtf"),
            "O arquivo \"acima.rtf\" é muito grande; deve ser gerado apenas com textos e com o mínimo "
            "possível de imagens. Tamanho do arquivo: 100.000.001 | tamanho máximo permitido 100.000.000 "
            "bytes"}));
}

// An empty list passes, and "B.rtf" finds b.rtf in any case.
TEST_F(ListaRTF, TodosValidosOuListaVaziaPassam) {
    EXPECT_TRUE(mtdTestaLista_RTF(s));
    teste::gravarTexto(pasta / "a.rtf", "{\\rtf1\\ansi a}");
    teste::gravarTexto(pasta / "b.rtf", "{\\RTF1\\mac b}");
    s.ListaTempCamposRTF = {"a.rtf", "B.rtf"};
    EXPECT_TRUE(mtdTestaLista_RTF(s));
    EXPECT_TRUE(lerAchados(s).empty());
}

// The stop flag raised while a.rtf is handled lets its finding stand. b.rtf is never checked.
TEST_F(ListaRTF, PedidoDeParadaEncerraNoArquivoSeguinte) {
    teste::gravarTexto(pasta / "a.rtf", "nao e rtf");
    teste::gravarTexto(pasta / "b.rtf", "nao e rtf");
    s.ListaTempCamposRTF = {"a.rtf", "b.rtf"};
    porta.aoProcessar = [&] { s.vibCancelarProcessamento = true; };
    EXPECT_FALSE(mtdTestaLista_RTF(s));
    EXPECT_EQ(descricoes(), std::vector<std::string>{textoT3("a.rtf")});
}

// A relative name leaving the folder and an absolute path to a file outside it are both ignored:
// no finding, and the check passes.
TEST_F(ListaRTF, NomesQueSaemDaPastaNaoSaoLidos) {
    PastaTemporaria fora;
    teste::gravarTexto(fora / "fora.rtf", "nao e rtf");
    const std::string relativo = "../" + fora.caminho().filename().string() + "/fora.rtf";
    s.ListaTempCamposRTF = {relativo, (fora / "fora.rtf").string()};
    EXPECT_TRUE(mtdTestaLista_RTF(s));
    EXPECT_TRUE(lerAchados(s).empty());
}

}  // namespace
}  // namespace nevra
