// Which (table, field) pairs of the rule base name PDF and RTF attachments for the chosen load.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/erro.h"
#include "base/formato.h"
#include "comum/porta_gravadora.h"
#include "engine/anexos.h"
#include "sessao/sessao.h"

namespace nevra {
namespace {

using Pares = std::vector<std::pair<std::string, std::string>>;

// Dereferences the result of lerData without a check, so every literal passed here must be a date
// it accepts in day/month/year form.
DataHora data(const char* texto) {
    return *lerData(texto);
}

// Fills two dictionaries in the session: one row per table with its load-kind letters and its
// period, and one row per field keyed by table code with its own period.
class CamposAnexos : public ::testing::Test {
  protected:
    void SetUp() override {
        // NATUREZACARGA holds the letters of the load kinds a table takes part in; for example,
        // "BT" puts table 10 in kinds B and T, as the cases below expect.
        s.cdsDicionarioTabela.criar({{"CODTABELA", TipoCampo::Inteiro},
                                     {"NATUREZACARGA", TipoCampo::Texto, 10},
                                     {"NOMETABELA", TipoCampo::Texto, 40},
                                     {"PRAZO", TipoCampo::Data},
                                     {"PRAZO_FINAL", TipoCampo::Data}});
        s.cdsDicionarioCampo.criar({{"CODTABELA", TipoCampo::Inteiro},
                                    {"NOMECAMPO", TipoCampo::Texto, 40},
                                    {"NOMETABELA", TipoCampo::Texto, 40},
                                    {"PRAZO", TipoCampo::Data},
                                    {"PRAZO_FINAL", TipoCampo::Data}});
        // Table 10 changes name and load kinds in 2019; its PDF field follows it.
        tabela(10, "BT", "LEIS", "01/01/2010", "31/12/2018");
        // From 2019, table 10 carries the new name and only kind O, so the 2020 case with kind B
        // no longer sees it.
        tabela(10, "O", "LEIS_NOVA", "01/01/2019", "31/12/9999");
        tabela(20, "B", "ATOS", "01/01/2010", "31/12/9999");
        // This name has no NOMEARQPDF in it, and it never appears among the expected pairs.
        campo(10, "LEI_Numero", "01/01/2010", "31/12/2018");
        campo(10, "LEI_NOMEARQPDF", "01/01/2016", "31/12/2018");
        // The 2020 case with kind O expects this name back exactly as written, so the field match
        // ignores case and keeps the stored spelling.
        campo(10, "lei_nomeArqPdf", "01/01/2019", "31/12/9999");
        campo(20, "ATO_NOMEARQRTF", "01/01/2010", "31/12/9999");
        campo(20, "ATO_NOMEARQPDF", "01/01/2010", "31/12/9999");
        // Code 30 matches no table row, and no case ever expects this field.
        campo(30, "ORFAO_NOMEARQPDF", "01/01/2010", "31/12/9999");  // no table row of its own
    }

    // Appends one row and saves it. Each call adds a row, so table 10 ends up with two rows that
    // are told apart only by their periods.
    void tabela(int cod, const char* natureza, const char* nome, const char* prazo, const char* final) {
        Tabela& t = s.cdsDicionarioTabela;
        t.anexar();
        t.definirInteiro(t.indiceCampo("CODTABELA"), cod);
        t.definirTexto(t.indiceCampo("NATUREZACARGA"), natureza);
        t.definirTexto(t.indiceCampo("NOMETABELA"), nome);
        t.definirDataHora(t.indiceCampo("PRAZO"), data(prazo));
        t.definirDataHora(t.indiceCampo("PRAZO_FINAL"), data(final));
        t.gravar();
    }
    void campo(int cod, const char* nome, const char* prazo, const char* final) {
        Tabela& t = s.cdsDicionarioCampo;
        t.anexar();
        t.definirInteiro(t.indiceCampo("CODTABELA"), cod);
        t.definirTexto(t.indiceCampo("NOMECAMPO"), nome);
        // The field row leaves its table name empty. The name in each expected pair comes from the
        // table row with the same code that is in force on the date.
        t.definirTexto(t.indiceCampo("NOMETABELA"), "");
        t.definirDataHora(t.indiceCampo("PRAZO"), data(prazo));
        t.definirDataHora(t.indiceCampo("PRAZO_FINAL"), data(final));
        t.gravar();
    }

    // Collects (table, field) pairs from the first row to the end, then moves back to the first
    // row so later checks on the cursor see the start.
    static Pares ler(Tabela& t) {
        Pares r;
        for (t.primeiro(); !t.fim(); t.proximo()) r.emplace_back(t.texto("NOMETABELA"), t.texto("NOMECAMPO"));
        t.primeiro();
        return r;
    }

    teste::PortaGravadora porta;
    Sessao s{porta};
};

TEST_F(CamposAnexos, CampoPdfValeSoNoPeriodoESoParaAsCargasDaTabela) {
    struct Caso {
        const char* competencia;
        const char* natureza;
        const char* modo;
        Pares esperado;
    };
    const Pares leis = {{"LEIS", "LEI_NOMEARQPDF"}, {"ATOS", "ATO_NOMEARQPDF"}};
    // For example, 01/06/2017 with kind B and mode N falls inside LEIS 2010–2018 (kinds BT) and
    // inside its field's period from 2016, so LEIS comes first, then ATOS.
    const Caso casos[] = {
        {"01/06/2017", "B", "N", leis},
        {"01/01/2016", "B", "N", leis},                          // first day of the field
        {"31/12/2018", "B", "N", leis},                          // last day of the field
        {"31/12/2015", "B", "N", {{"ATOS", "ATO_NOMEARQPDF"}}},  // before it
        {"01/06/2017", "T", "T", {{"LEIS", "LEI_NOMEARQPDF"}}},  // a kind only LEIS takes part in
        {"01/06/2017", "O", "N", {}},                            // neither table in this kind of load
        {"01/06/2017", "O", "A", leis},                          // ordinary validation: every field in force
        {"01/06/2017", "", "N", {}},                             // an empty letter never occurs
        {"01/06/2020", "O", "N", {{"LEIS_NOVA", "lei_nomeArqPdf"}}},
        {"01/06/2020", "B", "N", {{"ATOS", "ATO_NOMEARQPDF"}}},
    };
    // Each case overwrites the load settings and rebuilds the pair table on the same session.
    for (const auto& c : casos) {
        s.carga.vgsDataCompetencia = c.competencia;
        s.carga.vgsNaturezaCarga = c.natureza;
        s.carga.vgsModoCarga = c.modo;
        mtdMontarCamposPDF(s);
        EXPECT_EQ(ler(s.cdsTabelasECamposPDF), c.esperado)
            << c.competencia << " natureza " << c.natureza << " modo " << c.modo;
    }
}

TEST_F(CamposAnexos, CampoRtfTemSuaPropriaTabelaDePares) {
    s.carga.vgsDataCompetencia = "01/06/2017";
    s.carga.vgsNaturezaCarga = "B";
    s.carga.vgsModoCarga = "N";
    mtdMontarCamposRTF(s);
    EXPECT_EQ(ler(s.cdsTabelasECamposRTF), (Pares{{"ATOS", "ATO_NOMEARQRTF"}}));
    // Building the RTF pairs leaves the PDF pair table inactive or empty.
    EXPECT_EQ(s.cdsTabelasECamposPDF.ativa() ? s.cdsTabelasECamposPDF.quantidadeRegistros() : 0, 0);
}

// A second build replaces the rows rather than adding to them. The count stays at the two pairs of
// one build, and the cursor rests on the first pair.
TEST_F(CamposAnexos, TabelaDeParesERecriadaEFicaNaPrimeiraLinha) {
    s.carga.vgsDataCompetencia = "01/06/2017";
    s.carga.vgsNaturezaCarga = "B";
    s.carga.vgsModoCarga = "N";
    mtdMontarCamposPDF(s);
    mtdMontarCamposPDF(s);
    EXPECT_EQ(s.cdsTabelasECamposPDF.quantidadeRegistros(), 2);
    EXPECT_EQ(s.cdsTabelasECamposPDF.numeroRegistro(), 1);
    EXPECT_EQ(s.cdsTabelasECamposPDF.texto("NOMECAMPO"), "LEI_NOMEARQPDF");
}

// Day 32 and month 13 do not parse, and the conversion error reaches the caller.
TEST_F(CamposAnexos, CompetenciaQueNaoEDataEUmErro) {
    s.carga.vgsDataCompetencia = "32/13/2017";
    s.carga.vgsNaturezaCarga = "B";
    s.carga.vgsModoCarga = "N";
    EXPECT_THROW(mtdMontarCamposPDF(s), ErroConversao);
}

}  // namespace
}  // namespace nevra
