// The error list: what a finding becomes, the count caption, and the texts never recorded.
#include <gtest/gtest.h>

#include <stdexcept>

#include "base/texto.h"
#include "comum/porta_gravadora.h"
#include "sessao/erros.h"
#include "sessao/sessao.h"

namespace nevra {
namespace {

// Concatenates the piece the given number of times; with accented letters, characters and bytes
// differ in count.
std::string repetir(std::string_view pedaco, size_t vezes) {
    std::string r;
    for (size_t i = 0; i < vezes; ++i) r += pedaco;
    return r;
}

// Session wired to a recording port that counts window pumps, keeps message boxes and can throw
// when a finding is processed.
class ListaErros : public ::testing::Test {
  protected:
    teste::PortaGravadora porta;
    Sessao s{porta};

    void SetUp() override { mtdLimparErros(s); }
    // Restores the number format, which a test switches to a "." decimal separator.
    void TearDown() override { restaurarFormatoPadrao(); }
    void registrar(std::string_view descricao, std::string_view campo = "CAMPO",
                   std::string_view rotulo = "Erro em --> mtdValidarConteudo") {
        mtdRegistrarErro(s, 7, "contrato.xml", rotulo, campo, descricao);
    }
};

TEST_F(ListaErros, ListaNovaTemColunasTitulosEOrdemInicial) {
    s.visCampoOrdem = "DESCRERRO";
    s.vibDescending = true;
    // Clearing also resets the sort to the file name, ascending, whatever it was before.
    mtdLimparErros(s);
    const char* nomes[] = {"NOMEARQUIVOXML", "DESCRERRO", "NOMECAMPO", "NUMLINHA", "TIPOERRO", "SEQUENCIA"};
    const char* titulos[] = {"ARQUIVO", "ERRO", "CAMPO", "LINHA", "TIPOERRO", "SEQUENCIA"};
    ASSERT_EQ(s.cdsErros.quantidadeCampos(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(s.cdsErros.campo(i).nome, nomes[i]);
        EXPECT_EQ(s.cdsErros.campo(i).nomeExibicao(), titulos[i]);
    }
    EXPECT_EQ(s.cdsErros.quantidadeRegistros(), 0);
    EXPECT_EQ(s.visCampoOrdem, "NOMEARQUIVOXML");
    EXPECT_FALSE(s.vibDescending);
}

TEST_F(ListaErros, AchadoGuardaArquivoECampoEmMaiusculasENumeraEmOrdem) {
    mtdRegistrarErro(s, 3, "contrato.xml", "Erro em --> mtdValidarConteudo", "cont_Número", "primeiro");
    // kCargaInvalida is stored as "CARGA INVÁLIDA", with no field.
    mtdRegistrarErro(s, 0, kCargaInvalida, "Erro em --> mtdVerificarCargaValida", "", "segundo");
    const auto a = lerAchados(s);
    ASSERT_EQ(a.size(), 2u);
    // Sequence numbers start at 1 and follow the order of recording.
    EXPECT_EQ(a[0].sequencia, 1);
    EXPECT_EQ(a[0].nomeArquivoXml, "CONTRATO.XML");
    // Upper-casing also covers accented letters: "ú" becomes "Ú".
    EXPECT_EQ(a[0].nomeCampo, "CONT_NÚMERO");
    EXPECT_EQ(a[0].numLinha, 3);
    EXPECT_EQ(a[0].tipoErro, "Erro em --> mtdValidarConteudo");
    EXPECT_EQ(a[1].sequencia, 2);
    EXPECT_EQ(a[1].nomeArquivoXml, "CARGA INVÁLIDA");
    EXPECT_EQ(s.vgiQtdeErros, 2);
    EXPECT_FALSE(s.vgbValidacaoSemErros);
}

TEST_F(ListaErros, DescricaoLongaEhCortadaEm1024CaracteresComReticencias) {
    // Accented letters: the limit counts characters, not bytes.
    const std::string exata = repetir("é", 1024);
    // 1025 characters are cut to 1021 plus "..." to total 1024; exactly 1024 is kept whole.
    const std::string longa = repetir("é", 1025);
    registrar(exata);
    registrar(longa);
    const auto a = lerAchados(s);
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0].descricao, exata);
    EXPECT_EQ(a[1].descricao, repetir("é", 1021) + "...");
    EXPECT_EQ(comprimentoCaracteres(a[1].descricao), 1024u);
}

TEST_F(ListaErros, CampoECortadoEm50ERotuloEm80NaPropriaCaixa) {
    const std::string campo = repetir("ç", 60);
    // "Erro em --> " is 12 characters and 22 times "mtdX" is 88, giving 100.
    const std::string rotulo = "Erro em --> " + repetir("mtdX", 22);  // 100 characters
    ASSERT_EQ(comprimentoCaracteres(rotulo), 100u);
    registrar("x", campo, rotulo);
    const auto a = lerAchados(s);
    ASSERT_EQ(a.size(), 1u);
    // Sixty "ç" are cut to 50 and upper-cased, while the label keeps its first 80 characters in
    // its own case.
    EXPECT_EQ(a[0].nomeCampo, repetir("Ç", 50));
    EXPECT_EQ(a[0].tipoErro, rotulo.substr(0, 80));
}

TEST_F(ListaErros, LegendaDaContagemAgrupaMilharesComPonto) {
    // The decimal check of a run switches the decimal separator; the count keeps its ".".
    formato().separadorDecimal = '.';
    for (int i = 0; i < 1234; ++i) registrar("valor inválido");
    // 1234 findings give "1.234" even though the decimal separator is also ".".
    EXPECT_EQ(s.tela.texto(Rotulo::lblTituloErroProcessamento), "1.234 erro(s) no processamento:");
    EXPECT_EQ(s.cdsErros.quantidadeRegistros(), 1234);
}

TEST_F(ListaErros, CadaAchadoDeixaAJanelaRepintar) {
    const int antes = porta.bombeamentos;
    registrar("um");
    registrar("dois");
    // Exactly one pump per finding recorded.
    EXPECT_EQ(porta.bombeamentos - antes, 2);
}

TEST_F(ListaErros, FalhaInternaNaoViraAchadoMasReprovaAValidacao) {
    const char* textos[] = {
        "Field 'CONT_Numero' not found",
        "Invalid pointer operation",
        "falha catastrófica",
        "ORA-01403: no data found",
        "Out of memory",
        "Access violation at address 0040A1B2",
        "o campo não foi encontrado: Not Found.",
    };
    registrar("achado real");
    for (const char* t : textos) {
        // Reset on each pass, so every text must fail the validation by itself.
        s.vgbValidacaoSemErros = true;
        registrar(t);
        EXPECT_FALSE(s.vgbValidacaoSemErros) << t;
        // None of these texts is added or counted; only the first real finding remains.
        EXPECT_EQ(s.vgiQtdeErros, 1) << t;
    }
    EXPECT_EQ(lerAchados(s).size(), 1u);
    EXPECT_EQ(s.tela.texto(Rotulo::lblTituloErroProcessamento), "1 erro(s) no processamento:");
}

TEST_F(ListaErros, ErroAoRegistrarMostraMensagemESegue) {
    // A failure while processing the finding shows an error box. Its text follows "\r" and is
    // trimmed.
    porta.aoProcessar = [] { throw std::runtime_error("  janela indisponível  "); };
    registrar("achado");
    porta.aoProcessar = nullptr;
    ASSERT_EQ(porta.mensagens.size(), 1u);
    EXPECT_EQ(porta.mensagens[0].tipo, mtErro);
    EXPECT_EQ(porta.mensagens[0].texto,
              "Ocorreu um erro na geração dos erros de validação:\rjanela indisponível");
    EXPECT_FALSE(s.vgbValidacaoSemErros);
    registrar("seguinte");
    // Both the finding whose processing threw and the next one are in the list.
    EXPECT_EQ(lerAchados(s).size(), 2u);
}

TEST_F(ListaErros, LimparEsvaziaALista) {
    registrar("um");
    // Clearing after a finding leaves the list empty.
    mtdLimparErros(s);
    EXPECT_TRUE(lerAchados(s).empty());
}

}  // namespace
}  // namespace nevra
