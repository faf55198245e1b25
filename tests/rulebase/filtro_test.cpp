// Filter expressions of the in-memory table: the forms the system writes, precedence, nulls.
#include <gtest/gtest.h>

#include "rulebase/tabela.h"

namespace nevra {
namespace {

// Rows: ID, TMC_CODIGO (text), DECR_Numero, LEI_Numero (texts, some absent or empty), CODTABELA (i4),
// VALOR (r8), DATA (date).
const char* const kDocumento = R"(<?xml version="1.0" standalone="yes"?>
<DATAPACKET Version="2.0"><METADATA><FIELDS>
<FIELD attrname="ID" fieldtype="string" WIDTH="2"/>
<FIELD attrname="TMC_CODIGO" fieldtype="string" WIDTH="3"/>
<FIELD attrname="DECR_Numero" fieldtype="string" WIDTH="10"/>
<FIELD attrname="LEI_Numero" fieldtype="string" WIDTH="10"/>
<FIELD attrname="CODTABELA" fieldtype="i4"/>
<FIELD attrname="VALOR" fieldtype="r8"/>
<FIELD attrname="DATA" fieldtype="date"/>
</FIELDS></METADATA><ROWDATA>
<ROW ID="a" TMC_CODIGO="1" DECR_Numero="10" LEI_Numero="" CODTABELA="12" VALOR="1.5" DATA="20240131"/>
<ROW ID="b" TMC_CODIGO="02" LEI_Numero="7" CODTABELA="12" VALOR="2"/>
<ROW ID="c" TMC_CODIGO="6" DECR_Numero="" LEI_Numero="8" CODTABELA="13" VALOR="-3" DATA="20240201"/>
<ROW ID="d" TMC_CODIGO="x" DECR_Numero="11" LEI_Numero="9" CODTABELA="14"/>
</ROWDATA></DATAPACKET>)";

struct CasoFiltro {
    const char* expressao;
    const char* ids;  // rows of the view, in order
};

std::ostream& operator<<(std::ostream& o, const CasoFiltro& c) {
    return o << c.expressao;
}

class Filtros : public ::testing::TestWithParam<CasoFiltro> {};

// Each visible row adds its one-letter ID, so the string records both which rows pass and their
// order.
TEST_P(Filtros, VisaoTemAsLinhasEsperadas) {
    Tabela t;
    t.abrirDeTexto(kDocumento);
    t.definirFiltro(GetParam().expressao);
    t.filtrar(true);
    std::string ids;
    for (t.primeiro(); !t.fim(); t.proximo()) ids += t.comoTexto(0);
    EXPECT_EQ(ids, GetParam().ids);
    // The record count follows the filter, so it must equal the number of IDs read.
    EXPECT_EQ(t.quantidadeRegistros(), static_cast<int>(ids.size()));
}

// Row b has no DECR_Numero and no DATA, row d no VALOR and no DATA, and row a's LEI_Numero and row
// c's DECR_Numero are empty.
INSTANTIATE_TEST_SUITE_P(
    Casos, Filtros,
    ::testing::Values(
        CasoFiltro{"CODTABELA=12", "ab"}, CasoFiltro{"codtabela = 13", "c"},
        CasoFiltro{"(TMC_CODIGO <> 1)", "bcd"},  // number vs text column: "x" is not 1
        CasoFiltro{"TMC_CODIGO = 2", "b"},       // "02" is 2 as a number
        CasoFiltro{"TMC_CODIGO = '2'", ""},      // but not as a text
        CasoFiltro{"TMC_CODIGO = '02'", "b"}, CasoFiltro{"(TMC_CODIGO <> 2) and (TMC_CODIGO <> 6)", "ad"},
        CasoFiltro{"DECR_Numero is null", "bc"},  // absent and empty
        CasoFiltro{"DECR_Numero = ''", "bc"}, CasoFiltro{"DECR_Numero is not null", "ad"},
        CasoFiltro{"(DECR_Numero = '') or (LEI_Numero  = '')", "abc"},
        CasoFiltro{"(TMC_CODIGO = '1') and (DECR_Numero is null)", ""},
        CasoFiltro{"TMC_CODIGO = '6' or TMC_CODIGO = 'x' and CODTABELA = 12", "c"},  // and first
        CasoFiltro{"(TMC_CODIGO = '6' or TMC_CODIGO = 'x') and CODTABELA = 14", "d"},
        CasoFiltro{"  CODTABELA  =  12   AND  LEI_Numero  =  '7'  ", "b"},
        CasoFiltro{"not CODTABELA = 12", "cd"}, CasoFiltro{"VALOR = 1.5", "a"}, CasoFiltro{"VALOR = -3", "c"},
        CasoFiltro{"VALOR = '2'", "b"}, CasoFiltro{"VALOR is null", "d"}, CasoFiltro{"VALOR <> 2", "acd"},
        CasoFiltro{"DATA = '01/02/2024'", "c"}, CasoFiltro{"ID = 'it''s'", ""}, CasoFiltro{"", "abcd"},
        CasoFiltro{"CODTABELA = 99", ""}));

TEST(Filtro, ExpressaoMalFormadaOuCampoDesconhecidoFalha) {
    Tabela t;
    t.abrirDeTexto(kDocumento);
    // Each error is thrown by definirFiltro itself, before any filtering: a missing operand or
    // operator, an open parenthesis or quote, the operator ">", the word "xor" and "is" followed
    // by a value.
    for (const char* e : {"CODTABELA =", "CODTABELA 12", "(CODTABELA = 12", "CODTABELA = 'x", "CODTABELA > 1",
                          "CODTABELA = 12 xor ID = 'a'", "ID is 12"})
        EXPECT_THROW(t.definirFiltro(e), ErroTabela) << e;
    try {
        // An unknown column is also refused when the filter is defined, and the message says it
        // was not found.
        t.definirFiltro("NADA = 1");
        FAIL();
    } catch (const ErroTabela& e) {
        EXPECT_NE(std::string(e.what()).find("not found"), std::string::npos);
    }
}

TEST(Filtro, TrocarOFiltroLigadoReaplicaEDesligarRestaura) {
    Tabela t;
    t.abrirDeTexto(kDocumento);
    t.definirFiltro("CODTABELA = 12");
    // A filter only changes the view after filtrar(true).
    EXPECT_EQ(t.quantidadeRegistros(), 4);  // defined but not on
    t.filtrar(true);
    EXPECT_EQ(t.quantidadeRegistros(), 2);
    // Changing the filter while it is on applies the new one at once, and the cursor is on the
    // only row left, d.
    t.definirFiltro("CODTABELA = 14");
    EXPECT_EQ(t.quantidadeRegistros(), 1);
    EXPECT_EQ(t.comoTexto(0), "d");
    t.filtrar(false);
    EXPECT_EQ(t.quantidadeRegistros(), 4);
    // Switching the filter off brings back all four rows, and the cursor is back on the first
    // (numbering starts at 1).
    EXPECT_EQ(t.numeroRegistro(), 1);
}

TEST(Filtro, RegistroIncluidoQueNaoPassaNaoApareceNaVisao) {
    Tabela t;
    t.criar({{"TMF_Codigo", TipoCampo::Inteiro}, {"TVMF_Codigo", TipoCampo::Inteiro}});
    t.definirFiltro("TMF_Codigo = 1 and TVMF_Codigo = 2");
    t.filtrar(true);
    // TVMF_Codigo takes 0, 1 and 2, so only the last appended row passes.
    for (int i = 0; i < 3; ++i) {
        t.anexar();
        t.definirInteiro(0, 1);
        t.definirInteiro(1, i);
        t.gravar();
    }
    EXPECT_EQ(t.quantidadeRegistros(), 1);
    // After the records are saved, the cursor is on the only visible row.
    EXPECT_EQ(t.comoInteiro(1), 2);
}

}  // namespace
}  // namespace nevra
