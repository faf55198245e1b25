// PDF attachments: the page count from the page-counting tool, the size limit and the size per page,
// and the outcome of a run whose tool gives no page count.
// The logic of the check runs against stand-in tools that print what each case needs; the size
// examples run against the real tool of the program folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anexos_apoio.h"
#include "base/arquivos.h"
#include "comum/achados.h"
#include "comum/carga_teste.h"
#include "comum/porta_gravadora.h"
#include "engine/anexos.h"
#include "engine/painel.h"
#include "sessao/erros.h"
#include "sessao/sessao.h"

namespace nevra {
namespace {

using teste::PastaTemporaria;

// Every finding of the PDF check carries this label, and descricoes checks it.
constexpr const char* kRotulo = "Erro em --> mtdTestaLista_TamanhoPDF";

// This is the finding for a file the tool answers with a zero count or no count at all.
std::string textoT1(const std::string& nome) {
    return "O arquivo \"" + nome +
           "\" é inválido, está corrompido ou está protegido; necessita ser gerado novamente";
}
// Both limite and kb arrive already formatted with their " Kb" unit.
std::string textoMensagem35(const std::string& nome, const std::string& limite, const std::string& kb) {
    return "O tamanho do arquivo \"" + nome +
           "\" é superior ao tamanho necessário. A relação (tamanho do arquivo / nro de páginas) deve ser "
           "menor "
           "que \"" +
           limite + "\" (neste arquivo \"" + kb +
           "\"). O arquivo deve ser recriado com tamanho e/ou resolução menores.";
}

class ListaPDF : public ::testing::Test {
  protected:
    void SetUp() override {
        mtdLimparErros(s);
        s.vgsPastaProcessamento = carga.caminho();
        s.vgsPastaPrograma = programa.caminho();
    }
    std::vector<std::string> descricoes() {
        return teste::descricoesConferidas(
            lerAchados(s),
            teste::EsperaAchado().arquivo("CARGA INVÁLIDA").campo("").linha(0).rotulo(kRotulo));
    }
    // Skips the test when the real tool is missing, and otherwise points the program folder at it.
    void usarFerramentaReal() {
        if (!teste::ferramentaRealDisponivel())
            GTEST_SKIP() << "KSAQZ.PDFTools.exe ou itextsharp.dll ausente em " << NEVRA_PASTA_PROGRAMA
                         << " (construa o alvo nevra_pdftools)";
        s.vgsPastaPrograma = teste::pastaProgramaReal();
    }

    PastaTemporaria carga, programa;
    teste::PortaGravadora porta;
    Sessao s{porta};
};

TEST_F(ListaPDF, SaidaDaFerramentaDecideOAchado) {
    struct Caso {
        const char* ferramenta;
        std::vector<std::string> esperado;
    };
    // A bare or line-ended "0" or empty output means an unreadable file; "-2" and "00" give the
    // damaged-size finding instead. A count with a trailing CR LF still passes.
    const Caso casos[] = {
        {"printf 0", {textoT1("LEI.PDF")}},
        {"true", {textoT1("LEI.PDF")}},  // no output at all
        {"printf '0\\n'", {textoT1("LEI.PDF")}},
        {"printf -- -2", {"O arquivo \"LEI.PDF\" tem tamanho inválido ou está danificado"}},
        {"printf 00", {"O arquivo \"LEI.PDF\" tem tamanho inválido ou está danificado"}},
        {"printf 5", {}},
        {"printf '5\\r\\n'", {}},
    };
    teste::gravarPdf(carga / "lei.pdf", 5);
    for (const auto& c : casos) {
        mtdLimparErros(s);
        teste::criarFerramentaFalsa(programa.caminho(), c.ferramenta);
        s.ListaTempCamposPDF = {"LEI.PDF"};
        // The check returns true exactly when the case expects no finding.
        EXPECT_EQ(mtdTestaLista_TamanhoPDF(s, 768), c.esperado.empty()) << c.ferramenta;
        EXPECT_EQ(descricoes(), c.esperado) << c.ferramenta;
    }
    EXPECT_TRUE(porta.mensagens.empty());
}

TEST_F(ListaPDF, FerramentaChamadaComONomeRelativoNaPastaDaCarga) {
    const std::string registro = (programa / "chamada.txt").string();
    teste::criarFerramentaFalsa(programa.caminho(),
                                "{ printf '%s|' \"$@\"; pwd -P; } > '" + registro + "'; printf 1");
    teste::gravarPdf(carga / "Lei Municipal.pdf", 1);
    s.ListaTempCamposPDF = {"LEI MUNICIPAL.PDF"};
    EXPECT_TRUE(mtdTestaLista_TamanhoPDF(s, 768));
    // The upper-case listed name reaches the tool as the on-disk name, relative, with the load
    // folder as working directory.
    EXPECT_EQ(lerArquivo(registro).value_or(""),
              "NumPaginaPDF|Lei Municipal.pdf|-T|" + fs::canonical(carga.caminho()).string() + "\n");
    EXPECT_EQ(s.tela.texto(Rotulo::lblXML), "LEI MUNICIPAL.PDF");
    EXPECT_EQ(s.tela.texto(Rotulo::lblRegistro), "não se aplica");
}

// Output that is not an integer produces no finding. It opens one error dialog whose two lines are
// split by a CR.
TEST_F(ListaPDF, SaidaQueNaoENumeroMostraODialogoDeErro) {
    teste::criarFerramentaFalsa(programa.caminho(), "printf abc");
    teste::gravarPdf(carga / "a.pdf", 1);
    s.ListaTempCamposPDF = {"a.pdf"};
    EXPECT_FALSE(mtdTestaLista_TamanhoPDF(s, 768));
    EXPECT_TRUE(lerAchados(s).empty());
    ASSERT_EQ(porta.mensagens.size(), 1u);
    EXPECT_EQ(porta.mensagens[0].tipo, mtErro);
    EXPECT_EQ(porta.mensagens[0].texto,
              "Ocorreu um erro no teste dos arquivos PDFs:\r'abc' is not a valid integer value");
}

// The missing tool or the missing library makes the check fail before any file is counted: there
// are no findings, no dialog, and the file counter stays at 0.
TEST_F(ListaPDF, SemFerramentaOuSemBibliotecaFalhaSemAchados) {
    teste::gravarPdf(carga / "a.pdf", 1);
    s.ListaTempCamposPDF = {"a.pdf"};
    EXPECT_FALSE(mtdTestaLista_TamanhoPDF(s, 768));  // empty program folder
    teste::criarFerramentaFalsa(programa.caminho(), "printf 1");
    fs::remove(programa / "itextsharp.dll");
    EXPECT_FALSE(mtdTestaLista_TamanhoPDF(s, 768));
    EXPECT_TRUE(lerAchados(s).empty());
    EXPECT_TRUE(porta.mensagens.empty());
    EXPECT_EQ(s.vgiQtdeArquivos, 0);
}

// a.pdf is missing, so it is skipped without a finding, yet both names are added to the counter:
// 10 becomes 12.
TEST_F(ListaPDF, ArquivosAusentesSaoPuladosMasContados) {
    teste::criarFerramentaFalsa(programa.caminho(), "printf 0");
    teste::gravarPdf(carga / "b.pdf", 1);
    s.ListaTempCamposPDF = {"a.pdf", "b.pdf"};
    s.vgiQtdeArquivos = 10;
    EXPECT_FALSE(mtdTestaLista_TamanhoPDF(s, 768));
    EXPECT_EQ(descricoes(), std::vector<std::string>{textoT1("b.pdf")});
    EXPECT_EQ(s.vgiQtdeArquivos, 12);
    EXPECT_EQ(s.tela.barraPartes, 2);
    EXPECT_EQ(s.tela.barraPosicao, 1);
    EXPECT_FALSE(s.tela.barraVisivel);
}

TEST_F(ListaPDF, PedidoDeParadaDuranteAFerramentaEncerraSemAchado) {
    teste::criarFerramentaFalsa(programa.caminho(), "exec sleep 30");
    teste::gravarPdf(carga / "a.pdf", 1);
    teste::gravarPdf(carga / "b.pdf", 1);
    s.ListaTempCamposPDF = {"a.pdf", "b.pdf"};
    porta.aoProcessar = [&] { s.vibCancelarProcessamento = true; };
    EXPECT_FALSE(mtdTestaLista_TamanhoPDF(s, 768));
    EXPECT_TRUE(lerAchados(s).empty());
    EXPECT_EQ(s.tela.texto(Rotulo::lblXML), "a.pdf");  // b.pdf never had its turn
}

// With a 1-second limit, the sleeping tool is killed and the file gets the same finding as a zero
// count.
TEST_F(ListaPDF, FerramentaQueNaoTerminaEMortaEOArquivoRejeitado) {
    teste::criarFerramentaFalsa(programa.caminho(), "exec sleep 30");
    teste::gravarPdf(carga / "a.pdf", 1);
    s.ListaTempCamposPDF = {"a.pdf"};
    s.tempoLimitePDFTools = 1;
    EXPECT_FALSE(mtdTestaLista_TamanhoPDF(s, 768));
    EXPECT_EQ(descricoes(), std::vector<std::string>{textoT1("a.pdf")});
}

// 8,000,000 bytes over 10 pages is 800,000 bytes per page; divided by 1024 that is 781.25, shown
// as 781 Kb. This is above a 768 Kb limit but below 800.
TEST_F(ListaPDF, DezPaginasEmOitoMilhoesDeBytesPassamDoLimitePorPagina) {
    usarFerramentaReal();
    teste::gravarPdf(carga / "relatorio.pdf", 10, 8000000);
    ASSERT_EQ(mtdTamanhoArquivo(carga / "relatorio.pdf"), 8000000);
    s.ListaTempCamposPDF = {"RELATORIO.PDF"};

    EXPECT_FALSE(mtdTestaLista_TamanhoPDF(s, 768));
    EXPECT_EQ(descricoes(), std::vector<std::string>{textoMensagem35("RELATORIO.PDF", "768 Kb", "781 Kb")});

    mtdLimparErros(s);
    EXPECT_TRUE(mtdTestaLista_TamanhoPDF(s, 800));
    EXPECT_TRUE(lerAchados(s).empty());
}

// 250,000,000 bytes is above the 200,000,000-byte maximum. The finding prints both numbers with
// dot separators.
TEST_F(ListaPDF, ArquivoAcimaDeDuzentosMilhoesDeBytesEMuitoGrande) {
    usarFerramentaReal();
    teste::gravarPdf(carga / "enorme.pdf", 10, 250000000);
    s.ListaTempCamposPDF = {"enorme.pdf"};
    EXPECT_FALSE(mtdTestaLista_TamanhoPDF(s, 768));
    EXPECT_EQ(
        descricoes(),
        std::vector<std::string>{
            "O arquivo \"enorme.pdf\" é muito grande; deve ser gerado apenas com textos e com o mínimo "
            "possível "
            "de imagens. Tamanho do arquivo: 250.000.000 | tamanho máximo permitido 200.000.000 bytes"});
}

// The damaged file and, when qpdf is present, the password-protected copy get the unreadable-file
// finding, in list order. bom.pdf passes.
TEST_F(ListaPDF, ArquivoDanificadoOuProtegidoEInvalido) {
    usarFerramentaReal();
    teste::gravarPdf(carga / "bom.pdf", 2);
    teste::gravarTexto(carga / "danificado.pdf", "%PDF-1.4\n\x01\x02\x03 sem objetos\n");
    s.ListaTempCamposPDF = {"danificado.pdf", "bom.pdf"};
    std::vector<std::string> esperado = {textoT1("danificado.pdf")};
    if (fs::exists("/usr/bin/qpdf")) {
        OpcoesComando o;
        o.pastaTrabalho = carga.caminho();
        ASSERT_EQ(
            executarComando(
                {"/usr/bin/qpdf", "--encrypt", "senha", "dono", "256", "--", "bom.pdf", "protegido.pdf"}, o)
                .codigoSaida,
            0);
        s.ListaTempCamposPDF.push_back("protegido.pdf");
        esperado.push_back(textoT1("protegido.pdf"));
    }
    EXPECT_FALSE(mtdTestaLista_TamanhoPDF(s, 768));
    EXPECT_EQ(descricoes(), esperado);
}

}  // namespace
}  // namespace nevra

namespace nevra {
namespace {

// A run whose PDF check could not judge the attachments (the tool answers what is not a page count,
// or is missing) is not valid, in every kind of validation that checks them.
struct CasoFerramentaSemResposta {
    const char* nome;
    TipoValidacao tipo;
    const char* ferramenta;  // the stand-in tool's commands; nullptr: no tool in the program folder
    // This is the result text the run is expected to show.
    const char* resultado;
};

// Prints only the case name in test output.
void PrintTo(const CasoFerramentaSemResposta& c, std::ostream* o) {
    *o << c.nome;
}

// Garbage output is checked in each of the three validation kinds, and a missing tool is checked
// in the full load.
const CasoFerramentaSemResposta kCasosFerramenta[] = {
    {"LixoNaCargaCompletaComAnexos", TipoValidacao::CargaCompleta, "printf '\\001lixo'",
     "CARGA VALIDADA COM ERROS!"},
    {"LixoEmXmlEPdf", TipoValidacao::XMLePDF, "printf abc", "ARQUIVO(S) VALIDADO(S) COM ERROS!"},
    {"LixoSomentePdf", TipoValidacao::SomentePDF, "printf abc",
     "O(S) ARQUIVO(S) PDFs/RTFs NÃO ATENDE(M) AO PADRÃO DEFINIDO!"},
    {"SemFerramenta", TipoValidacao::CargaCompleta, nullptr, "CARGA VALIDADA COM ERROS!"},
};

class FerramentaSemResposta : public ::testing::TestWithParam<CasoFerramentaSemResposta> {};

TEST_P(FerramentaSemResposta, ExecucaoNaoEValida) {
    const CasoFerramentaSemResposta& caso = GetParam();
    teste::CargaTeste c{"2021", "CT", "03", caso.tipo};
    // In a full load, the PDF check is switched on and the parameters are loaded before the folder
    // is replaced.
    if (caso.tipo == TipoValidacao::CargaCompleta) {
        chkValidarPDFnaCargaCompletaClick(c.s, true);
        ASSERT_TRUE(btnCarregarParametrosClick(c.s));
    }
    // The load folder is replaced by a copy of the 2021 monthly example load.
    fs::remove_all(c.pasta);
    fs::copy(fs::path(NEVRA_DIR_FONTES) / "examples" / "carga-mensal-2021", c.pasta);
    PastaTemporaria programa;
    if (caso.ferramenta) teste::criarFerramentaFalsa(programa.caminho(), caso.ferramenta);
    c.s.vgsPastaPrograma = programa.caminho();

    // The return of validar is empty, yet the result text, the flag and the disabled ZIP button
    // all mark the run as not valid.
    EXPECT_TRUE(c.validar().empty());
    EXPECT_EQ(c.resultado(), caso.resultado);
    EXPECT_FALSE(c.s.vgbValidacaoSemErros);
    EXPECT_FALSE(c.s.tela.ativo(Controle::btnGerarZIP));
}

// Each instance is named after its case.
INSTANTIATE_TEST_SUITE_P(Casos, FerramentaSemResposta, ::testing::ValuesIn(kCasosFerramenta),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
}  // namespace nevra
