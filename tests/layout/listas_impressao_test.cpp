// The lists of tables to print: insertions by group keep the chosen list sorted or appended as its
// state says, a table is never in both lists, saved lists come back in file order, and the links by
// load follow the exercise.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "layout/base_leiaute.h"
#include "layout/listas_impressao.h"

namespace nevra {
namespace {

using Nomes = std::vector<std::string>;

const std::string kTabelas =
    "NOMETABELA\tPRAZO\tPRAZO_FINAL\tUSADA_NA_CARGA\tTABELA_FIXA\tEXERCICIO_ATUALIZACAO\n"
    "CONTRATO\t01/01/2010\t31/12/2099\t'CC','MS'\tN\t2019\n"
    "EMPENHO\t01/01/2010\t31/12/2099\t'MS','99'\tN\t2015\n"
    "ORGAO\t01/01/2010\t31/12/2099\t'99'\tS\t2010\n"
    "PESSOA\t01/01/2010\t31/12/2019\t'99'\tS\t2012\n"
    "PESSOA\t01/07/2019\t31/12/2099\t'99','CT'\tS\t2019\n"
    "SEM_CAMPOS\t01/01/2010\t31/12/2099\t'99'\tS\t2019\n"
    "VELHA\t01/01/2010\t31/12/2014\t'99'\tN\t2010\n";

const std::string kCampos =
    "NOMETABELA\tNOMECAMPO\tPRAZO\tPRAZO_FINAL\tCHAVE\n"
    "CONTRATO\tCON_Numero\t01/01/2010\t31/12/2099\tS\n"
    "EMPENHO\tEMP_Numero\t01/01/2010\t31/12/2099\tS\n"
    "EMPENHO\tORG_Codigo\t01/01/2010\t31/12/2099\tN\n"
    "ORGAO\tORG_Codigo\t01/01/2010\t31/12/2099\tS\n"
    "PESSOA\tPES_Cpf\t01/01/2010\t31/12/2099\tS\n"
    "VELHA\tORG_Codigo\t01/01/2010\t31/12/2099\tN\n";

class Listas : public ::testing::Test {
  protected:
    teste::BaseLeiaute base{kTabelas, kCampos, "CODIGO\tDESCRICAO\n"};
    ConsultaLeiaute consulta = base.consulta();
    ListasImpressao l;

    void SetUp() override {
        l.definirConsulta(&consulta);
        l.definirExercicio("2019");
        l.listarTabelas();
    }
    const LinkCarga& link(const std::string& codigo) {
        for (const LinkCarga& k : linksCarga())
            if (k.codigo == codigo) return k;
        throw std::runtime_error(codigo);
    }
};

TEST_F(Listas, TablesOfTheExerciseOnceEachInAlphabeticalOrder) {
    // PESSOA has two rows in force in 2019; VELHA none.
    EXPECT_EQ(l.disponiveis(), (Nomes{"CONTRATO", "EMPENHO", "ORGAO", "PESSOA", "SEM_CAMPOS"}));
    EXPECT_EQ(l.tituloDisponiveis(), "5 tabela(s) do leiaute de 2019 que poderá/poderão ser impressa(s):");
    EXPECT_EQ(l.tituloEscolhidas(), "0 tabela(s) que será/serão impressa(s):");
}

TEST_F(Listas, GroupInsertionsAndTheClearOption) {
    l.inserirPorCarga("99", false);  // SEM_CAMPOS has no field rows
    EXPECT_EQ(l.escolhidas(), (Nomes{"EMPENHO", "ORGAO", "PESSOA"}));
    l.inserirPorCarga("CC", false);  // a second group keeps the list sorted
    EXPECT_EQ(l.escolhidas(), (Nomes{"CONTRATO", "EMPENHO", "ORGAO", "PESSOA"}));
    EXPECT_EQ(l.disponiveis(), (Nomes{"SEM_CAMPOS"}));

    l.inserirTodas(false);
    l.inserirPorCarga("99", true);  // cleared first: only the initial load's tables
    EXPECT_EQ(l.escolhidas(), (Nomes{"EMPENHO", "ORGAO", "PESSOA"}));
    EXPECT_EQ(l.disponiveis(), (Nomes{"CONTRATO", "SEM_CAMPOS"}));

    l.inserirFixas(true);
    EXPECT_EQ(l.escolhidas(), (Nomes{"ORGAO", "PESSOA"}));
    l.inserirDoExercicio(true);  // PESSOA's first row in force was changed in 2012
    EXPECT_EQ(l.escolhidas(), (Nomes{"CONTRATO"}));
    l.inserirComPalavra("PE", true);
    EXPECT_EQ(l.escolhidas(), (Nomes{"EMPENHO", "PESSOA"}));
    l.inserirComPalavra("", true);  // an empty word does nothing
    EXPECT_EQ(l.escolhidas(), (Nomes{"EMPENHO", "PESSOA"}));
}

TEST_F(Listas, AfterSortingAndDraggingNewEntriesAreAppended) {
    l.inserirSelecao({"PESSOA", "CONTRATO"}, false);
    EXPECT_EQ(l.escolhidas(), (Nomes{"CONTRATO", "PESSOA"}));
    l.ordenar();
    l.arrastar(0, 1);
    EXPECT_EQ(l.escolhidas(), (Nomes{"PESSOA", "CONTRATO"}));
    l.inserirSelecao({"ORGAO", "EMPENHO"}, false);
    EXPECT_EQ(l.escolhidas(), (Nomes{"PESSOA", "CONTRATO", "EMPENHO", "ORGAO"}));
    l.arrastar(0, 4);  // dropped below the last entry: to the end
    EXPECT_EQ(l.escolhidas(), (Nomes{"CONTRATO", "EMPENHO", "ORGAO", "PESSOA"}));
    l.retirarSelecao({"EMPENHO"});
    EXPECT_EQ(l.disponiveis(), (Nomes{"EMPENHO", "SEM_CAMPOS"}));
}

TEST_F(Listas, ByFieldTakesTablesOutsideTheLeftListAndReportsNone) {
    l.inserirSelecao({"EMPENHO"}, false);
    // VELHA's table row ended in 2014, but its field row is in force.
    EXPECT_TRUE(l.inserirComCampo("ORG_Codigo", false));
    EXPECT_EQ(l.escolhidas(), (Nomes{"EMPENHO", "ORGAO", "VELHA"}));
    EXPECT_FALSE(l.inserirComCampo("NAO_EXISTE", false));
    EXPECT_EQ(l.escolhidas(), (Nomes{"EMPENHO", "ORGAO", "VELHA"}));
    EXPECT_EQ(textoSemTabelaComCampo("2019"), "Não há tabela com este campo no leiaute de \"2019\"!");
    EXPECT_EQ(consulta.nomesCampos(true), (Nomes{"CON_Numero", "EMP_Numero", "ORG_Codigo", "PES_Cpf"}));
}

TEST_F(Listas, SavedListsKeepTheFileOrderAndNameTheTablesTheExerciseLacks) {
    l.inserirTodas(false);
    EXPECT_TRUE(l.carregar({"PESSOA", "CONTRATO", ""}).empty());
    EXPECT_EQ(l.escolhidas(), (Nomes{"PESSOA", "CONTRATO"}));
    EXPECT_EQ(l.disponiveis(), (Nomes{"EMPENHO", "ORGAO", "SEM_CAMPOS"}));
    l.inserirSelecao({"EMPENHO"}, false);  // a loaded list stays in file order
    EXPECT_EQ(l.escolhidas(), (Nomes{"PESSOA", "CONTRATO", "EMPENHO"}));

    const Nomes um = l.carregar({"ORGAO", "VELHA", "ORGAO"});
    EXPECT_EQ(um, (Nomes{"VELHA"}));
    EXPECT_EQ(l.escolhidas(), (Nomes{"ORGAO"}));
    EXPECT_EQ(textoTabelasNaoExigidas("2019", um), "A tabela abaixo não é exigida para \"2019\":\r\rVELHA");
    const Nomes dois = l.carregar({"XPTO", "ORGAO", "VELHA"});
    EXPECT_EQ(dois, (Nomes{"VELHA", "XPTO"}));
    EXPECT_EQ(textoTabelasNaoExigidas("2019", dois),
              "As tabelas abaixo não são exigidas para \"2019\":\r\rVELHA\rXPTO");
}

TEST_F(Listas, LoadLinksFollowTheExerciseAndTheLeftList) {
    EXPECT_TRUE(l.linkHabilitado(link("99"), false));
    EXPECT_FALSE(l.linkHabilitado(link("CT"), false));
    EXPECT_FALSE(l.linkHabilitado(link("13"), false));
    // Everything chosen: only a list emptied first leaves something to insert.
    l.inserirTodas(false);
    EXPECT_FALSE(l.linkHabilitado(link("99"), false));
    EXPECT_TRUE(l.linkHabilitado(link("99"), true));
    l.definirExercicio("2020");
    EXPECT_TRUE(l.disponiveis().empty() && l.escolhidas().empty());
    EXPECT_FALSE(l.linkHabilitado(link("CT"), true));  // nothing listed yet
    l.listarTabelas();
    for (const char* c : {"CT", "FP", "CC", "PA", "13", "00"})
        EXPECT_TRUE(l.linkHabilitado(link(c), false)) << c;
}

}  // namespace
}  // namespace nevra
