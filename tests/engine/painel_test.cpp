// The load catalogue: the selectors of the parameter panel and the rules that tie them together.
#include <gtest/gtest.h>

#include "comum/porta_gravadora.h"
#include "engine/painel.h"
#include "sessao/sessao.h"

namespace nevra {
namespace {

// Each test gets a fresh session on a recording port, a fixed clock and a panel set up for
// exercise 2020.
class Catalogo : public ::testing::Test {
  protected:
    teste::PortaGravadora porta;
    Sessao s{porta};

    void SetUp() override {
        // The clock is fixed at 15 July 2021, so the current month the panel picks is 07, shown as
        // "07  JULHO".
        s.relogio = [] { return DataHora{2021, 7, 15, 10, 30, 0, 0}; };
        // Exercise 2020 is why the competences below read "2020/03" and "2020".
        inicializarPainel(s, "2020");
    }
    // Selecting a value does not call the handler by itself, so the helper calls
    // cbxTipoCargaChange as the screen would after a choice.
    void escolherCarga(const std::string& valor) {
        ASSERT_TRUE(s.painel.cbxTipoCargaCompleta.selecionarValor(valor)) << valor;
        cbxTipoCargaChange(s);
    }
    void escolherExercicio(const std::string& ano) {
        ASSERT_TRUE(s.painel.cbxExercicio.selecionarValor(ano)) << ano;
        // A change of exercise goes through the same handler as a change of load type.
        cbxTipoCargaChange(s);
    }
    const Seletor& carga() const { return s.painel.cbxTipoCargaCompleta; }
    const Seletor& mes() const { return s.painel.cbxMesReferencia; }
};

struct CasoTroca {
    const char* de;
    const char* para;
    // The expected number of load types in the list after the change.
    size_t itens;
    int indice;  // selected load type after the change
};

TEST_F(Catalogo, RecarregaTiposDeCargaSoAoEntrarOuSairDe2020) {
    // Exercise 2020 has a list of 19 load types and the other years one of 13. Only a change that
    // enters or leaves 2020 refills the list.
    const CasoTroca casos[] = {
        {"2019", "2020", 19, 0},  // refilled: "PEÇAS DO PLANEJAMENTO/ORÇAMENTO" selected
        {"2020", "2019", 13, 0},  // refilled with the list up to 2019
        {"2018", "2021", 13, 2},  // neither is 2020: the list stays as it was
        {"2020", "2021", 19, 0},  // leaving 2020 refills too
    };
    for (const auto& c : casos) {
        inicializarPainel(s, c.de);
        // The index is set to 2 first. A refill resets it to 0, while an untouched list keeps 2,
        // as in the 2018 to 2021 case.
        s.painel.cbxTipoCargaCompleta.indice = 2;
        escolherExercicio(c.para);
        EXPECT_EQ(carga().itens.size(), c.itens) << c.de << "->" << c.para;
        EXPECT_EQ(carga().indice, c.indice) << c.de << "->" << c.para;
        // The session's exercise follows the new choice whether or not the list was refilled.
        EXPECT_EQ(s.carga.vgsExercicio, c.para);
    }
    inicializarPainel(s, "2019");
    escolherExercicio("2020");
    EXPECT_EQ(carga().legenda(), "PEÇAS DO PLANEJAMENTO/ORÇAMENTO");
    // Item 3 of the 2020 list is a separator line, not a load type.
    EXPECT_EQ(carga().itens[3].legenda, "–––--------––––––––––");
}

TEST_F(Catalogo, SeparadorSelecionaACargaAcimaEAplicaOMesDela) {
    escolherCarga("20");  // no month: cleared and disabled
    ASSERT_FALSE(mes().habilitado);
    s.painel.cbxTipoCargaCompleta.indice = 13;  // the separator below "EMENDAS PARLAMENTARES"
    ASSERT_EQ(carga().valor(), "--");
    // The handler moves off the separator to the load above it, EP. EP has a month, so the month
    // returns as the clock's 07 and is enabled again.
    cbxTipoCargaChange(s);
    EXPECT_EQ(carga().valor(), "EP");
    EXPECT_EQ(mes().valor(), "07");
    EXPECT_TRUE(mes().habilitado);
    EXPECT_TRUE(s.tela.ativo(Controle::btnCarregarParametros));
    EXPECT_EQ(s.tela.texto(Rotulo::lblOperacao), "clique em carregar parâmetros...");
}

TEST_F(Catalogo, BotaoDeParametrosDesabilitadoEnquantoSeparador) {
    // Index 8 is also a separator whose value is "--".
    s.painel.cbxTipoCargaCompleta.indice = 8;
    ASSERT_EQ(carga().valor(), "--");
    // Resetting with a separator selected leaves the load-parameters button disabled and the
    // operation label idle. Changing the validation type afterwards does not enable the button
    // either.
    mtdResetarParametros(s);
    EXPECT_FALSE(s.tela.ativo(Controle::btnCarregarParametros));
    EXPECT_EQ(s.tela.texto(Rotulo::lblOperacao), "sem atividade!");
    chkTipoValidacaoClick(s, TipoValidacao::SomenteXML);
    EXPECT_FALSE(s.tela.ativo(Controle::btnCarregarParametros));
    // The caption of a complete load leaves the separator out.
    chkTipoValidacaoClick(s, TipoValidacao::CargaCompleta);
    EXPECT_EQ(s.tela.texto(Rotulo::lblTipoValidacao), "(não validar PDF/RTF)");
}

TEST_F(Catalogo, CargaSemMesLimpaEDesabilitaOMesECargaMensalPoeOMesCorrente) {
    escolherCarga("99");
    // -1 means that no month is selected.
    EXPECT_EQ(mes().indice, -1);
    EXPECT_FALSE(mes().habilitado);
    EXPECT_FALSE(s.tela.ativo(Controle::cbxMesReferencia));
    // A monthly load gets the current month from the clock, July.
    escolherCarga("FP");
    EXPECT_EQ(mes().legenda(), "07  JULHO");
    EXPECT_TRUE(mes().habilitado);
    EXPECT_TRUE(s.tela.ativo(Controle::cbxMesReferencia));
}

TEST_F(Catalogo, MesComFocoNaoEhTrocadoPeloMesCorrente) {
    // The month is set to 03 and given focus before the load type changes.
    s.painel.cbxMesReferencia.selecionarValor("03");
    s.painel.cbxMesReferencia.temFoco = true;
    escolherCarga("CT");
    EXPECT_EQ(mes().valor(), "03");
}

TEST_F(Catalogo, DataDeCompetenciaDaCarga) {
    // A month of "20" or "24" gives 1 December of the exercise, and "99", "13" and "00" give 1
    // January. An ordinary month gives its own first day, e.g. "03" in 2021 gives "01/03/2021".
    struct Caso {
        const char *mes, *exercicio, *data;
    } casos[] = {
        {"20", "2021", "01/12/2021"}, {"24", "2018", "01/12/2018"}, {"99", "2021", "01/01/2021"},
        {"13", "2020", "01/01/2020"}, {"00", "2019", "01/01/2019"}, {"03", "2021", "01/03/2021"},
        {"12", "2015", "01/12/2015"},
    };
    for (const auto& c : casos) {
        s.carga.vgsMesReferencia = c.mes;
        s.carga.vgsExercicio = c.exercicio;
        EXPECT_EQ(mtdDataCompetencia(s), c.data) << c.mes;
    }
}

// Per the table, 2014 never needs a hash, 2017 always does in a complete load, and SomenteXML
// never does. In 2015 it depends on type and month: BP needs one for 03 but not 02, and "22" and
// "00" need none.
TEST_F(Catalogo, ExigeHashPorExercicioCargaEMes) {
    struct Caso {
        const char *exercicio, *tipo, *mes;
        TipoValidacao validacao;
        bool exige;
    } casos[] = {
        {"2014", "MS", "05", TipoValidacao::CargaCompleta, false},
        {"2014", "99", "99", TipoValidacao::CargaCompleta, false},
        {"2017", "CP", "04", TipoValidacao::CargaCompleta, true},
        {"2017", "00", "00", TipoValidacao::CargaCompleta, true},
        {"2017", "MS", "04", TipoValidacao::SomenteXML, false},
        {"2015", "00", "00", TipoValidacao::CargaCompleta, false},
        {"2015", "BP", "02", TipoValidacao::CargaCompleta, false},
        {"2015", "BP", "03", TipoValidacao::CargaCompleta, true},
        {"2015", "PL", "12", TipoValidacao::CargaCompleta, true},
        {"2015", "99", "99", TipoValidacao::CargaCompleta, true},
        {"2015", "24", "24", TipoValidacao::CargaCompleta, true},
        {"2015", "22", "22", TipoValidacao::CargaCompleta, false},
    };
    for (const auto& c : casos) {
        s.carga.vgsExercicio = c.exercicio;
        s.carga.vgsTipoCarga = c.tipo;
        s.carga.vgsMesReferencia = c.mes;
        s.painel.tipoValidacao = c.validacao;
        // The flag is preset to the opposite of the expected value, so each case proves that
        // mtdVerificarExigeHash writes it.
        s.carga.vgbExigeHash = !c.exige;
        mtdVerificarExigeHash(s);
        EXPECT_EQ(s.carga.vgbExigeHash, c.exige) << c.exercicio << " " << c.tipo << " " << c.mes;
    }
}

TEST_F(Catalogo, DescreveACargaEscolhida) {
    escolherCarga("CT");
    s.painel.cbxMesReferencia.selecionarValor("03");
    cbxMesReferenciaChange(s);
    // The fiscalized type shown is "01", the one already selected when the panel was set up.
    EXPECT_EQ(s.tela.texto(Rotulo::lblTipoFiscalizado), "01|PREFEITURA MUNICIPAL (esfera MUNICIPAL)");
    EXPECT_EQ(s.tela.texto(Rotulo::lblCompetencia), "2020/03 (MARÇO)");
    EXPECT_EQ(s.tela.texto(Rotulo::lblTipoValidacao), "CONTABILIDADE PÚBLICA (não validar PDF/RTF)");

    chkValidarPDFnaCargaCompletaClick(s, true);
    EXPECT_EQ(s.tela.texto(Rotulo::lblTipoValidacao), "CONTABILIDADE PÚBLICA (validar PDF/RTF)");

    // With XMLePDF the caption no longer names the load type, but it keeps the PDF choice made
    // just before.
    chkTipoValidacaoClick(s, TipoValidacao::XMLePDF);
    EXPECT_EQ(s.tela.texto(Rotulo::lblTipoValidacao), "XMLs e PDFs/RTFs (validar PDF/RTF)");

    escolherCarga("20");
    // A load without a month shows only the exercise as its competence.
    EXPECT_EQ(s.tela.texto(Rotulo::lblCompetencia), "2020");
}

TEST_F(Catalogo, FecharListaDeMesSemMesNumaCargaMensalAvisaESelecionaJaneiro) {
    escolherCarga("FP");
    // Clearing the month of the monthly FP load before closing the list is what triggers the
    // warning.
    s.painel.cbxMesReferencia.indice = -1;
    cbxMesReferenciaCloseUp(s);
    ASSERT_EQ(porta.mensagens.size(), 1u);
    EXPECT_EQ(porta.mensagens[0].tipo, mtAtencao);
    EXPECT_EQ(
        porta.mensagens[0].texto,
        "Este não é um mês de referência válido para as cargas mensais, se necessário altere o tipo das "
        "cargas completas!");
    // After the warning, January is selected and the competence label follows it.
    EXPECT_EQ(mes().legenda(), "01  JANEIRO");
    EXPECT_EQ(s.tela.texto(Rotulo::lblCompetencia), "2020/01 (JANEIRO)");

    // With a month chosen, or for a load without a month, the list closes silently.
    cbxMesReferenciaCloseUp(s);
    // BP is then chosen and its month cleared, and closing the list still adds no second warning.
    escolherCarga("BP");
    s.painel.cbxMesReferencia.indice = -1;
    cbxMesReferenciaCloseUp(s);
    EXPECT_EQ(porta.mensagens.size(), 1u);
}

TEST_F(Catalogo, EsferaEstadualTrocaAListaDeFiscalizados) {
    // Clicking with false switches to the state sphere: 16 types, with "12" selected first.
    chkEsferaClick(s, false);
    EXPECT_EQ(s.painel.cbxTipoFiscalizado.itens.size(), 16u);
    EXPECT_EQ(s.painel.cbxTipoFiscalizado.valor(), "12");
    // The state pension scheme has the value "RPPSe", yet its caption shows code 99, like the
    // municipal "RPPS" below.
    ASSERT_TRUE(s.painel.cbxTipoFiscalizado.selecionarValor("RPPSe"));
    EXPECT_EQ(s.painel.cbxTipoFiscalizado.legenda(), "99  RPPS");
    mtdDescreverCarga(s);
    EXPECT_EQ(s.tela.texto(Rotulo::lblTipoFiscalizado), "99|RPPS (esfera ESTADUAL)");

    chkEsferaClick(s, true);
    EXPECT_EQ(s.painel.cbxTipoFiscalizado.itens.size(), 13u);
    EXPECT_EQ(s.painel.cbxTipoFiscalizado.valor(), "01");
    ASSERT_TRUE(s.painel.cbxTipoFiscalizado.selecionarValor("RPPS"));
    EXPECT_EQ(s.painel.cbxTipoFiscalizado.legenda(), "99  RPPS");
}

TEST_F(Catalogo, ListaDeProjetoValeAteAPrimeiraTrocaDeEsfera) {
    // The list set up by inicializarPainel has 12 types, one fewer than the 13 that chkEsferaClick
    // fills for the municipal sphere. "03  FUNDO" is its third item.
    EXPECT_EQ(s.painel.cbxTipoFiscalizado.itens.size(), 12u);
    EXPECT_EQ(s.painel.cbxTipoFiscalizado.itens[2].legenda, "03  FUNDO");
    // An unknown sphere "X" leaves the list empty.
    mtdPreencherTiposFiscalizado(s, "X");
    EXPECT_TRUE(s.painel.cbxTipoFiscalizado.itens.empty());
}

TEST_F(Catalogo, TipoDeValidacaoLigaAnexosEDevolveOsPassos) {
    // Processing and ZIP are enabled first, so the test can see which of them each validation type
    // turns off.
    s.habilitar(Controle::btnProcessar, true);
    s.habilitar(Controle::btnGerarZIP, true);
    chkTipoValidacaoClick(s, TipoValidacao::SomentePDF);
    EXPECT_TRUE(s.carga.vgbValidarAnexos);
    EXPECT_TRUE(s.tela.ativo(Controle::btnProcessar));  // a PDF-only check keeps step 2
    EXPECT_FALSE(s.tela.ativo(Controle::btnGerarZIP));
    EXPECT_FALSE(s.tela.ativo(Controle::chkValidarPDFnaCargaCompleta));

    // "Validar PDFs/RTFs" only counts while it is enabled.
    chkValidarPDFnaCargaCompletaClick(s, false);
    EXPECT_TRUE(s.carga.vgbValidarAnexos);

    // SomenteXML clears the attachment flag, withdraws step 2 and offers loading the parameters
    // again.
    chkTipoValidacaoClick(s, TipoValidacao::SomenteXML);
    EXPECT_FALSE(s.carga.vgbValidarAnexos);
    EXPECT_FALSE(s.tela.ativo(Controle::btnProcessar));
    EXPECT_TRUE(s.tela.ativo(Controle::btnCarregarParametros));

    // A complete load enables the checkbox but leaves it unchecked; only checking it turns
    // attachments back on.
    chkTipoValidacaoClick(s, TipoValidacao::CargaCompleta);
    EXPECT_TRUE(s.tela.ativo(Controle::chkValidarPDFnaCargaCompleta));
    EXPECT_FALSE(s.painel.chkValidarPDFnaCargaCompleta);
    chkValidarPDFnaCargaCompletaClick(s, true);
    EXPECT_TRUE(s.carga.vgbValidarAnexos);
}

TEST_F(Catalogo, PrevidenciaPropriaDevolveOsPassosMasMantemOZip) {
    s.habilitar(Controle::btnProcessar, true);
    s.habilitar(Controle::btnGerarZIP, true);
    // The colour is set to green so the test can see it reset to Normal.
    s.tela.corOperacao = CorOperacao::Verde;
    chkPossuiPrevidenciaPropriaClick(s);
    EXPECT_TRUE(s.tela.ativo(Controle::btnGerarZIP));
    EXPECT_FALSE(s.tela.ativo(Controle::btnProcessar));
    EXPECT_EQ(s.tela.corOperacao, CorOperacao::Normal);
    // A month change afterwards disables ZIP as well.
    cbxMesReferenciaChange(s);
    EXPECT_FALSE(s.tela.ativo(Controle::btnGerarZIP));
}

TEST_F(Catalogo, CodigosDerivadosDoTipoDeCarga) {
    struct Caso {
        const char *tipo, *natureza;
        bool mes;
        const char* modo;
    } casos[] = {
        {"MS", "B", true, "N"},  {"00", "O", false, "N"}, {"13", "T", false, "N"}, {"99", "I", false, "N"},
        {"22", "E", false, "E"}, {"BP", "B", true, "T"},  {"EP", "B", true, "T"},  {"PA", "B", true, "N"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(naturezaCarga(c.tipo), c.natureza) << c.tipo;
        EXPECT_EQ(cargaTemMes(c.tipo), c.mes) << c.tipo;
        EXPECT_EQ(modoCarga(c.tipo, true), c.modo) << c.tipo;
        // With false, the mode is "A" for every type listed.
        EXPECT_EQ(modoCarga(c.tipo, false), "A") << c.tipo;
    }
}

}  // namespace
}  // namespace nevra
