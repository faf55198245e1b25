// The predicates that read the load parameters or the current record of the data file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/erro.h"
#include "comum/sessao_carga.h"
#include "validators/datas_numeros.h"
#include "validators/listas_condicoes.h"
#include "validators/nome_anexo.h"

namespace nevra {
namespace {

// gtest builds a new fixture for each TEST_F, so changes to s.carga never carry over from one test
// to the next.
class PredicadosDaCarga : public ::testing::Test, public teste::SessaoCarga {};

// The cases fit four-year blocks that start in 2010 and 2014: exercise 2013 accepts 2010 to 2013,
// and exercise 2014 accepts 2017 but not 2013.
TEST_F(PredicadosDaCarga, ExercicioPPAAceitaOQuadrienioDoExercicio) {
    struct Caso {
        std::string exercicio;
        int ano;
        bool esperado;
    };
    for (const auto& c : std::vector<Caso>{{"2013", 2010, true},
                                           {"2013", 2013, true},
                                           {"2013", 2009, false},
                                           {"2013", 2014, false},
                                           {"2011", 2010, true},
                                           {"2014", 2017, true},
                                           {"2014", 2013, false}}) {
        s.carga.vgsExercicio = c.exercicio;
        EXPECT_EQ(mtdVerificarExercicioPPA(s.carga, c.ano), c.esperado) << c.exercicio << " " << c.ano;
    }
    // An empty exercise fails to convert and throws instead of returning false.
    s.carga.vgsExercicio = "";
    EXPECT_THROW(mtdVerificarExercicioPPA(s.carga, 2015), ErroConversao);
}

TEST_F(PredicadosDaCarga, PeriodoEncerradoTrimestral) {
    struct Caso {
        std::string mes, ano, periodo, periodicidade;
        bool esperado;
    };
    // Each case sets only the load month; the exercise stays the fixture's. With an empty period
    // and periodicity, the year alone decides: month 03 accepts 2015 and rejects 2016.
    for (const auto& c : std::vector<Caso>{{"03", "2014", "2", "1", true},
                                           {"03", "2014", "4", "1", false},
                                           {"03", "2015", "1", "1", false},
                                           {"05", "2015", "3", "1", true},
                                           {"05", "2016", "1", "1", false},
                                           {"03", "2015", "", "", true},
                                           {"03", "2016", "", "", false},
                                           {"03", "2015", "1", "2", true}}) {
        s.carga.vgsMesReferencia = c.mes;
        EXPECT_EQ(mtdVerificarPeriodoEncerrado(s.carga, c.ano, c.periodo, c.periodicidade), c.esperado)
            << c.mes << " " << c.ano << " " << c.periodo << " " << c.periodicidade;
    }
    // The month is converted as a number, so "MS" throws even with a valid year.
    s.carga.vgsMesReferencia = "MS";
    EXPECT_THROW(mtdVerificarPeriodoEncerrado(s.carga, "2015", "1", "1"), ErroConversao);
}

TEST_F(PredicadosDaCarga, PeriodoLRFUltimoPeriodoPertenceAoExercicioSeguinte) {
    struct Caso {
        std::string exercicio, tipo, periodicidade, periodo;
        bool esperado;
    };
    // Type 1 has no periodicity: its period 6 passes only with exercise 2014 and period 5 only
    // with 2015. Type 2 with periodicity 2 passes period 2 only for 2014.
    for (const auto& c : std::vector<Caso>{{"2015", "1", "", "5", true},
                                           {"2015", "1", "", "6", false},
                                           {"2014", "1", "", "6", true},
                                           {"2014", "1", "", "5", false},
                                           {"2015", "2", "1", "2", true},
                                           {"2014", "2", "1", "3", true},
                                           {"2015", "2", "2", "2", false},
                                           {"2014", "2", "2", "2", true},
                                           {"2015", "1", "", "x", false},
                                           {"", "1", "", "1", false}})
        EXPECT_EQ(mtdVerificarPeriodoLRF(s.carga, c.exercicio, c.tipo, c.periodicidade, c.periodo),
                  c.esperado)
            << c.exercicio << " " << c.tipo << " " << c.periodicidade << " " << c.periodo;
}

TEST_F(PredicadosDaCarga, NomeArquivoAnexoComparaONomeInteiroEGuardaOPrefixo) {
    struct Caso {
        std::string exercicio, campo, valor, extensao;
        bool esperado;
    };
    // The name is compared without regard to case, and its prefix must match the field's, so DEC
    // fails for LEI. The month part must be the load's. How many digits the number takes depends
    // on the exercise: three pass for 2006, four fail for 2012, five pass for 2015.
    for (const auto& c :
         std::vector<Caso>{{"2015", "LEI_NomeArqPDF", "lei_201503_00012.pdf", ".PDF", true},
                           {"2015", "LEI_NomeArqPDF", "LEI_201502_00012.PDF", ".PDF", false},
                           {"2015", "LEI_NomeArqPDF", "LEI_201503_00012.RTF", ".PDF", false},
                           {"2015", "LEI_NomeArqPDF", "DEC_201503_00012.PDF", ".PDF", false},
                           {"2015", "LEI_NomeArqPDF", "LEI_201503_ABCDE.PDF", ".PDF", false},
                           {"2015", "LEI_NomeArqPDF", "LEI_201503_-0012.PDF", ".PDF", false},
                           {"2012", "LEI_NomeArqPDF", "LEI_201203_0012.PDF", ".PDF", false},
                           {"2006", "LEI_NomeArqPDF", "LEI_200603_012.PDF", ".PDF", true},
                           {"2015", "ATA_NomeArqRTF", "ata_201503_00001.rtf", ".RTF", true}}) {
        s.carga.vgsExercicio = c.exercicio;
        EXPECT_EQ(mtdVerificarNomeArquivoAnexo(s.carga, c.campo, c.valor, c.extensao), c.esperado) << c.valor;
    }
    std::string prefixo;
    // The prefix comes from the field name, upper-cased, and is filled even when the value "x"
    // fails.
    mtdVerificarNomeArquivoAnexo(s.carga, "lei_NomeArqPDF", "x", ".PDF", &prefixo);
    EXPECT_EQ(prefixo, "LEI_");
    s.carga.vgsExercicio = "2015";
    // A field without a prefix takes a bare name and overwrites the "LEI_" left from before with
    // an empty prefix.
    EXPECT_TRUE(mtdVerificarNomeArquivoAnexo(s.carga, "ARQUIVO", "201503_00012.PDF", ".PDF", &prefixo));
    EXPECT_EQ(prefixo, "");
}

TEST_F(PredicadosDaCarga, PorEsfera) {
    // Sphere "E" demands a value, "M" demands none, and an empty sphere rejects even an empty
    // value.
    s.carga.vgsEsfera = "E";
    EXPECT_TRUE(mtdVerificarPorEsfera(s.carga, "x"));
    EXPECT_FALSE(mtdVerificarPorEsfera(s.carga, ""));
    s.carga.vgsEsfera = "M";
    EXPECT_TRUE(mtdVerificarPorEsfera(s.carga, ""));
    EXPECT_FALSE(mtdVerificarPorEsfera(s.carga, "x"));
    s.carga.vgsEsfera = "";
    EXPECT_FALSE(mtdVerificarPorEsfera(s.carga, ""));
}

TEST_F(PredicadosDaCarga, ELDEExigeOuProibeConformeElementoESubelemento) {
    struct Caso {
        std::string elde, selde, valor;
        bool esperado;
    };
    // Element 51/00 demands a value and 39/10 forbids one; 36/00 passes empty and 36/06 fails
    // empty.
    for (const auto& c : std::vector<Caso>{{"51", "00", "", false},
                                           {"51", "00", "1", true},
                                           {"36", "06", "", false},
                                           {"39", "21", "1", true},
                                           {"36", "00", "", true},
                                           {"39", "99", "1", true},
                                           {"39", "10", "", true},
                                           {"39", "10", "1", false}}) {
        // Each call replaces the data file with a single record, so linhaCorrente is always the
        // record just written.
        registro({{"ELDE_Codigo", c.elde}, {"SELDE_Codigo", c.selde}});
        EXPECT_EQ(mtdVerificarELDE(s.cdsXML.linhaCorrente(), c.valor), c.esperado)
            << c.elde << "/" << c.selde << " [" << c.valor << "]";
    }
    registro({{"ELDE_Codigo", "51"}, {"SELDE_Codigo", "00"}});
    // For element 51, "4" fails and "3" passes; element 36 accepts "4", so the value limit applies
    // to 51 only.
    EXPECT_FALSE(mtdVerificarELDE51(s.cdsXML.linhaCorrente(), "4"));
    EXPECT_TRUE(mtdVerificarELDE51(s.cdsXML.linhaCorrente(), "3"));
    registro({{"ELDE_Codigo", "36"}, {"SELDE_Codigo", "00"}});
    EXPECT_TRUE(mtdVerificarELDE51(s.cdsXML.linhaCorrente(), "4"));
}

TEST_F(PredicadosDaCarga, ELDEFalhaQuandoORegistroNaoTemOsCampos) {
    // A record without the fields makes the predicates return false; they do not throw.
    registro({{"OUTRO", "1"}});
    EXPECT_FALSE(mtdVerificarELDE(s.cdsXML.linhaCorrente(), ""));
    EXPECT_FALSE(mtdVerificarELDE51(s.cdsXML.linhaCorrente(), "1"));
    EXPECT_FALSE(mtdVerificarValorContrato(s.cdsXML.linhaCorrente()));
}

TEST_F(PredicadosDaCarga, ValorContratoPositivoOndeANaturezaEOTipoExigem) {
    struct Caso {
        std::string valor, natureza, tipo;
        bool esperado;
    };
    // Zero or a negative value fails for nature/type 1/2, 7/2, 1/13 and 2/4; zero passes for
    // nature 3 and for types 14 and 1.
    for (const auto& c : std::vector<Caso>{{"100.00", "1", "2", true},
                                           {"0.00", "1", "2", false},
                                           {"-5", "7", "2", false},
                                           {"0", "3", "2", true},
                                           {"0", "1", "14", true},
                                           {"0", "1", "1", true},
                                           {"0", "1", "13", false},
                                           {"0", "2", "4", false}}) {
        registro({{"CONT_Valor", c.valor}, {"CONT_Natureza", c.natureza}, {"CONT_Tipo", c.tipo}});
        EXPECT_EQ(mtdVerificarValorContrato(s.cdsXML.linhaCorrente()), c.esperado)
            << c.valor << " " << c.natureza << " " << c.tipo;
    }
}

}  // namespace
}  // namespace nevra
