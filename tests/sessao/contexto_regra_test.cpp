// The rule-function contract: what a rule reads through its context, how its findings are labelled,
// and how rule functions are found by method name.
#include <gtest/gtest.h>

#include "comum/achados.h"
#include "comum/sessao_carga.h"
#include "sessao/contexto_regra.h"

namespace nevra {
namespace {

using teste::EhAchado;
using teste::EsperaAchado;

class ContextoDeRegra : public ::testing::Test, public teste::SessaoCarga {
  protected:
    void SetUp() override {
        campo.asNomeArqXML = "CONTRATO.XML";
        campo.asNomeCampo = "CONT_Numero";
        registro({{"CONT_Numero", " 12 "}, {"CONT_Tipo", "02"}});
    }
};

TEST_F(ContextoDeRegra, LeOValorOutrosCamposEOsParametrosSemMoverATabela) {
    const ContextoRegra& c = contexto(" 12 ", 7);
    EXPECT_EQ(c.valor(), " 12 ");  // as stored, not trimmed
    EXPECT_EQ(c.texto("cont_tipo"), "02");
    EXPECT_THROW(c.texto("CONT_Outro"), ErroTabela);
    EXPECT_EQ(c.numLinha(), 7);
    EXPECT_EQ(c.carga().vgsExercicio, "2015");
    EXPECT_EQ(c.ambiente().legendaTipoCarga, "CARGA MENSAL");
    EXPECT_EQ(s.cdsXML.numeroRegistro(), 1);
}

TEST_F(ContextoDeRegra, RegistraComORotuloDaRegraNoCampoENaLinha) {
    ContextoRegra c = contexto("12", 7);
    const std::string rotulo = rotuloFuncaoRegra("24");
    c.definirRegra("24", rotulo);
    c.registrar(85, {"CONT_Numero", "12", "deve ter 3 dígitos"});
    c.registrarNoCampo("CONT_Tipo", 13, {"CONT_Tipo", "02", "código", "1.2"});
    c.registrarComo("Erro em --> mtdValidar_CPF", "OUTRO.XML", 3, "PESS_CPF", "texto próprio");
    EXPECT_THAT(
        lerAchados(s),
        ::testing::ElementsAre(
            EhAchado(EsperaAchado::mensagem(85, {"CONT_Numero", "12", "deve ter 3 dígitos"})
                         .campo("CONT_NUMERO")
                         .linha(7)
                         .arquivo("CONTRATO.XML")
                         .rotulo("Erro em --> mtdValidarFuncao024")),
            EhAchado(EsperaAchado::mensagem(13, {"CONT_Tipo", "02", "código", "1.2"}).campo("CONT_TIPO")),
            EhAchado(EsperaAchado::texto("texto próprio")
                         .campo("PESS_CPF")
                         .linha(3)
                         .arquivo("OUTRO.XML")
                         .rotulo("Erro em --> mtdValidar_CPF"))));
}

// The lists taken apart for a walk answer only for the state's own texts: a copy of the state and
// the state a rule rewrites for a record read their lists from their texts.
TEST(ListasDoCampo, SoOProprioEstadoUsaAsArgumentosPreparados) {
    EstadoCampo e;
    e.asConteudo = "'01','02'";
    e.asConteudoOpcional = "'S'";
    prepararArgumentos(e);
    ASSERT_NE(e.listaPreparada(e.asConteudo), nullptr);
    EXPECT_TRUE(e.listaPreparada(e.asConteudo)->cita("02"));
    EXPECT_TRUE(e.listaPreparada(e.asConteudoOpcional)->cita("S"));
    const std::string igual = e.asConteudo;
    EXPECT_EQ(e.listaPreparada(igual), nullptr);  // the same text elsewhere in memory

    EstadoCampo copia = e;
    EXPECT_EQ(copia.listaPreparada(copia.asConteudo), nullptr);
    copia = e;
    EXPECT_EQ(copia.listaPreparada(copia.asConteudoOpcional), nullptr);
    EXPECT_NE(e.listaPreparada(e.asConteudo), nullptr);

    // Conteudo_Opcional as a number: only when it reads as one, and only for the state's own text.
    EXPECT_EQ(e.opcionalComoNumero(e.asConteudoOpcional), nullptr);  // "'S'"
    e.asConteudoOpcional = "12.5";
    prepararArgumentos(e);
    ASSERT_NE(e.opcionalComoNumero(e.asConteudoOpcional), nullptr);
    EXPECT_EQ(*e.opcionalComoNumero(e.asConteudoOpcional), 12.5);
    copia = e;
    EXPECT_EQ(copia.opcionalComoNumero(copia.asConteudoOpcional), nullptr);
}

void regraA(const ContextoRegra&) {}
void regraB(const ContextoRegra&) {}
void regraDeTabela(ContextoTabela&) {}

TEST(RegistroDeRegras, ProcuraPeloNomeDoMetodoSemCaixaENomeDesconhecidoNaoAcha) {
    const RegistroRegras r({{"300", nullptr, regraDeTabela}, {"024", regraA}, {"7", regraB}});
    ASSERT_EQ(r.entradas().size(), 3u);
    EXPECT_STREQ(r.entradas()[0].codigo, "7");  // by method name: mtdValidarFuncao007 first
    const EntradaRegra* e = r.procurar("MTDVALIDARFUNCAO024");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->campo, &regraA);
    EXPECT_EQ(r.procurar(nomeFuncaoRegra("7"))->campo, &regraB);
    EXPECT_EQ(r.procurar("mtdValidarFuncao300")->tabela, &regraDeTabela);
    for (const char* nome : {"mtdValidarFuncao24", "mtdValidarFuncao025", "", "mtdValidarFuncao0240"})
        EXPECT_EQ(r.procurar(nome), nullptr) << nome;
    EXPECT_EQ(nomeFuncaoRegra("5"), "mtdValidarFuncao005");
    EXPECT_EQ(nomeFuncaoRegra("315"), "mtdValidarFuncao315");
    EXPECT_EQ(rotuloFuncaoRegra("24"), "Erro em --> mtdValidarFuncao024");
}

}  // namespace
}  // namespace nevra
