// Step 1 of the processing page: the load parameters, the tables of the load and the exclusion list.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "base/arquivos.h"
#include "comum/porta_gravadora.h"
#include "engine/dicionarios_teste.h"
#include "engine/painel.h"
#include "engine/parametros.h"
#include "sessao/erros.h"

namespace nevra {
namespace {

using teste::anexarCampo;
using teste::anexarTabela;

// Walks the table from its first record to its end and collects one column as text; the cursor is
// left past the last record.
std::vector<std::string> nomesDe(Tabela& t, const char* coluna) {
    std::vector<std::string> r;
    // The column index is looked up once, before the walk.
    const int c = t.indiceCampoObrigatorio(coluna);
    for (t.primeiro(); !t.fim(); t.proximo()) r.push_back(t.comoTexto(c));
    return r;
}

class Parametros : public ::testing::Test {
  protected:
    teste::PortaGravadora porta;
    Sessao s{porta};

    void SetUp() override {
        // The clock is at 10 March 2020, so monthly loads default to month 03.
        s.relogio = [] { return DataHora{2020, 3, 10, 9, 0, 0, 0}; };
        inicializarPainel(s, "2020");
        // Errors are cleared so the error title starts from zero.
        mtdLimparErros(s);
        teste::criarDicionarios(s);
        // Competence date of the monthly loads below: 01/03/2020.
        anexarTabela(s, teste::tabela(1, "OBRIGA", "B", "'01','02'", "'03','04'", "'CT','FP'"));
        anexarTabela(s, teste::tabela(2, "OUTRA_UG", "B", "'02'", "'03'", "'CT'"));
        anexarTabela(s, teste::tabela(3, "OUTRO_MES", "B", "'01'", "'04'", "'CT'"));
        anexarTabela(s, teste::tabela(4, "OUTRA_NATUREZA", "O", "'01'", "'03'", "'CT'"));
        anexarTabela(s, teste::tabela(5, "SO_FOLHA", "B", "'01'", "'03'", "'FP'"));
        anexarTabela(s, teste::tabela(6, "SO_RPPSE", "B", "'RPPSe'", "'03'", "'CT'", "'RPPSe'"));
        anexarTabela(
            s, teste::tabela(7, "VENCIDA", "B", "'01'", "'03'", "'CT'", "", "01/01/2010", "29/02/2020"));
        anexarTabela(s, teste::tabela(8, "COMECA_NO_DIA", "B", "", "", "'CT'", "", "01/03/2020"));
        anexarTabela(s,
                     teste::tabela(9, "TERMINA_NO_DIA", "B", "", "", "'CT'", "", "01/01/2010", "01/03/2020"));
        anexarTabela(s, teste::tabela(10, "BENEFICIOS", "B", "'01'", "'03'", "'BP'"));
        anexarTabela(s, teste::tabela(11, "GOVERNO", "E", "'01'", "'20'", "'20'"));
    }

    // Sets up the panel without loading. The load type goes through its change handler, an empty
    // month becomes -1, and the validation type is written straight into the panel.
    void escolher(const std::string& carga, const std::string& mes = "",
                  const std::string& fiscalizado = "01", TipoValidacao tipo = TipoValidacao::CargaCompleta) {
        ASSERT_TRUE(s.painel.cbxTipoCargaCompleta.selecionarValor(carga)) << carga;
        cbxTipoCargaChange(s);
        if (mes.empty())
            s.painel.cbxMesReferencia.indice = -1;
        else
            ASSERT_TRUE(s.painel.cbxMesReferencia.selecionarValor(mes));
        ASSERT_TRUE(s.painel.cbxTipoFiscalizado.selecionarValor(fiscalizado)) << fiscalizado;
        s.painel.tipoValidacao = tipo;
    }
    void carregar(const std::string& carga, const std::string& mes = "",
                  const std::string& fiscalizado = "01", TipoValidacao tipo = TipoValidacao::CargaCompleta) {
        escolher(carga, mes, fiscalizado, tipo);
        // Runs step 1 with the choices made by escolher.
        btnCarregarParametrosClick(s);
    }
};

TEST_F(Parametros, CargaMensalCompletaListaSoAsObrigatoriasQueContemCadaCodigo) {
    carregar("CT", "03");
    // Only OBRIGA contains every code of the choice: fiscalizado 01, month 03 and CT.
    EXPECT_EQ(s.lstTabelasObrigatorias, (std::vector<std::string>{"OBRIGA"}));
    EXPECT_EQ(nomesDe(s.cdsTabelasObrigatorias, "NOMETABELA"), s.lstTabelasObrigatorias);
    EXPECT_EQ(s.tela.texto(Rotulo::lblTabelasObrigatorias),
              "1 tabela(s) de envio obrigatório para a carga carregada:");
    // Offered: used in CT, in force on 01/03/2020 (first and last day included), not exclusive to others.
    const std::vector<std::string> oferecidas{"OBRIGA",         "OUTRA_UG",      "OUTRO_MES",
                                              "OUTRA_NATUREZA", "COMECA_NO_DIA", "TERMINA_NO_DIA"};
    // The offered list keeps the order of the table ids: 1, 2, 3, 4, 8 and 9.
    EXPECT_EQ(s.lstTabelas, oferecidas);
    EXPECT_EQ(nomesDe(s.cdsTabelaCarga, "NOMETABELA"), oferecidas);
    EXPECT_EQ(s.tela.texto(Rotulo::lbLlstTabelasCarga), "6 tabela(s) que poderá/poderão ser validada(s):");
    EXPECT_EQ(s.tela.texto(Rotulo::lblLstTabelasExcecao),
              "0 tabela(s) que deverá/deverão ser excluída(s) da validação:");
}

TEST_F(Parametros, RppsMunicipalOcorreDentroDeRppse) {
    // "RPPS" occurs in "'RPPSe'": the municipal pension scheme gets the state scheme's table too.
    carregar("CT", "03", "RPPS");
    EXPECT_TRUE(listaContem(s.lstTabelasObrigatorias, "SO_RPPSE"));
    // listaContem is given a lower-case name here and still finds the table.
    EXPECT_TRUE(listaContem(s.lstTabelas, "so_rppse"));
    EXPECT_TRUE(s.carga.vgbFiscalizadoRPPS);
    // Loading again with fiscalizado 01 rebuilds the list, so the table is gone.
    carregar("CT", "03", "01");
    EXPECT_FALSE(listaContem(s.lstTabelas, "SO_RPPSE"));
}

TEST_F(Parametros, ValidacaoParcialNaoTemObrigatoriasMasAsMesmasTabelas) {
    carregar("CT", "03");
    const auto completa = s.lstTabelas;
    carregar("CT", "03", "01", TipoValidacao::SomenteXML);
    // A partial validation gets mode "A", no mandatory tables and an empty mandatory dataset. It
    // still offers the same tables as a complete one.
    EXPECT_EQ(s.carga.vgsModoCarga, "A");
    EXPECT_TRUE(s.lstTabelasObrigatorias.empty());
    EXPECT_EQ(s.cdsTabelasObrigatorias.quantidadeRegistros(), 0);
    EXPECT_EQ(s.lstTabelas, completa);
}

TEST_F(Parametros, BeneficiosPrevidenciariosNaoTemObrigatorias) {
    // BENEFICIOS matches fiscalizado 01, month 03 and BP, yet mode "T" makes no table mandatory.
    carregar("BP", "03");
    EXPECT_EQ(s.carga.vgsModoCarga, "T");
    EXPECT_TRUE(s.lstTabelasObrigatorias.empty());
    EXPECT_EQ(s.lstTabelas, (std::vector<std::string>{"BENEFICIOS"}));
}

// Fields that end on 29/02/2020 or start on 02/03/2020 fall outside. Those that start or end on
// 01/03/2020 are kept, so both ends of the period count.
TEST_F(Parametros, DicionarioDaCargaTemOsCamposEmVigorNaDataDeCompetencia) {
    anexarCampo(s, teste::campo(1, "ANTES", "OBRIGA", "C(10)", "01/01/2010", "29/02/2020"));
    anexarCampo(s, teste::campo(1, "NO_PRIMEIRO_DIA", "OBRIGA", "N(15,2)", "01/03/2020"));
    anexarCampo(s, teste::campo(1, "NO_ULTIMO_DIA", "OBRIGA", "C(10)", "01/01/2010", "01/03/2020"));
    anexarCampo(s, teste::campo(1, "DEPOIS", "OBRIGA", "C(10)", "02/03/2020"));
    carregar("CT", "03");
    EXPECT_EQ(nomesDe(s.cdsDicionario, "NOMECAMPO"),
              (std::vector<std::string>{"NO_PRIMEIRO_DIA", "NO_ULTIMO_DIA"}));
    Tabela& d = s.cdsDicionario;
    // The dictionary dataset has fixed column types: CODTABELA and TAMANHO are floats, PRAZO is a
    // date-time and CONTEUDO is 4000 characters wide.
    EXPECT_EQ(d.encontrarCampo("CODTABELA")->tipo, TipoCampo::Flutuante);
    EXPECT_EQ(d.encontrarCampo("TAMANHO")->tipo, TipoCampo::Flutuante);
    EXPECT_EQ(d.encontrarCampo("PRAZO")->tipo, TipoCampo::DataHora);
    EXPECT_EQ(d.encontrarCampo("CONTEUDO")->tamanho, 4000);
    // The first record is NO_PRIMEIRO_DIA, as the name order above shows.
    d.primeiro();
    EXPECT_EQ(d.texto("TIPO_TAMANHO"), "N(15,2)");
    EXPECT_EQ(d.comoFloat(d.indiceCampo("TAMANHO")), 10.0);
}

TEST_F(Parametros, CarregarDefineOsParametrosEDevolveAPagina) {
    // A blank page size is replaced by "768" when the parameters load.
    s.painel.edtTamanhoPagPDF = "  ";
    s.painel.cbxExercicio.selecionarValor("2021");
    // The exercise is changed to 2021 first, through the handler that also handles the load type.
    cbxTipoCargaChange(s);
    // Load "20" has no month, so the month reference becomes "20" and the competence 01/12/2021. A
    // complete 2021 load also requires a hash.
    carregar("20");

    EXPECT_TRUE(porta.mensagens.empty());
    EXPECT_EQ(s.carga.vgsExercicio, "2021");
    EXPECT_EQ(s.carga.vgsMesReferencia, "20");
    EXPECT_EQ(s.carga.vgsDataCompetencia, "01/12/2021");
    EXPECT_EQ(s.carga.vgsNaturezaCarga, "E");
    EXPECT_EQ(s.carga.vgsTipoCarga, "20");
    EXPECT_EQ(s.carga.vgsModoCarga, "E");
    EXPECT_EQ(s.carga.vgsEsfera, "M");
    EXPECT_TRUE(s.carga.vgbExigeHash);
    EXPECT_EQ(s.lstTabelasObrigatorias, (std::vector<std::string>{"GOVERNO"}));
    EXPECT_EQ(s.painel.edtTamanhoPagPDF, "768");

    // The operation log passes through the loading message and ends idle.
    EXPECT_EQ(porta.operacoes.back(), "sem atividade!");
    EXPECT_NE(std::find(porta.operacoes.begin(), porta.operacoes.end(),
                        "carregando informações da parametrização..."),
              porta.operacoes.end());
    EXPECT_EQ(s.tela.texto(Rotulo::lblHoraInicio), "aguardando...");
    EXPECT_EQ(s.tela.texto(Rotulo::lblTituloErroProcessamento), "0 erro(s) no processamento:");
    EXPECT_TRUE(s.tela.ativo(Controle::btnProcessar));
    EXPECT_FALSE(s.tela.ativo(Controle::btnCarregarParametros));
    EXPECT_TRUE(s.tela.ativo(Controle::btnFechar));
    EXPECT_TRUE(s.tela.ativo(Controle::pnlParametros));
    EXPECT_TRUE(s.tela.ativo(Controle::tbsTabelasExcecao));
    EXPECT_TRUE(s.tela.ativo(Controle::tbsEnvioObrigatorio));
    // After loading, the cancel flag is set again and the wait cursor is off.
    EXPECT_TRUE(s.vibCancelarProcessamento);
    EXPECT_FALSE(s.tela.cursorEspera);
    // During the load the timer is turned on once, turned off once and fires one action.
    EXPECT_EQ(porta.temporizadorLigado, 1);
    EXPECT_EQ(porta.temporizadorDesligado, 1);
    EXPECT_EQ(porta.acoesTemporizador, 1);
}

TEST_F(Parametros, ValidacaoParcialMantemOTipoDeCargaAnterior) {
    carregar("CT", "03");
    // The partial validation keeps CT from the previous load, while month and competence follow
    // the new choice, 04. SomenteXML needs no hash.
    carregar("FP", "04", "01", TipoValidacao::SomenteXML);
    EXPECT_EQ(s.carga.vgsTipoCarga, "CT");
    EXPECT_EQ(s.carga.vgsMesReferencia, "04");
    EXPECT_EQ(s.carga.vgsDataCompetencia, "01/04/2020");
    EXPECT_FALSE(s.carga.vgbExigeHash);
}

TEST_F(Parametros, EscolhasIncompletasAvisamNaOrdemEParam) {
    struct Caso {
        const char* texto;
        std::function<void(PainelParametros&)> estragar;
        // A member pointer to the selector that must receive focus in this case.
        Seletor PainelParametros::*foco;
    } casos[] = {
        {"Selecione o tipo de fiscalizado para validação!",
         [](PainelParametros& p) {
             p.cbxTipoFiscalizado.indice = -1;
             p.cbxExercicio.indice = -1;
         },
         &PainelParametros::cbxTipoFiscalizado},
        {"Selecione o tipo de carga para validação!",
         [](PainelParametros& p) { p.cbxTipoCargaCompleta.indice = -1; },
         &PainelParametros::cbxTipoCargaCompleta},
        {"Selecione o exercício para validação!", [](PainelParametros& p) { p.cbxExercicio.indice = -1; },
         &PainelParametros::cbxExercicio},
        {"Selecione um tipo de carga completa válida!",
         [](PainelParametros& p) { p.cbxTipoCargaCompleta.indice = 8; },
         &PainelParametros::cbxTipoCargaCompleta},
        // A monthly load left without a month has no competence date.
        {"Selecione o mês de referência para validação!",
         [](PainelParametros& p) {
             p.cbxMesReferencia.indice = -1;
             p.tipoValidacao = TipoValidacao::SomenteXML;
         },
         &PainelParametros::cbxMesReferencia},
    };
    for (const auto& c : casos) {
        // The panel is rebuilt and a valid CT 03 choice made before each case, so one case's
        // damage does not reach the next.
        inicializarPainel(s, "2020");
        escolher("CT", "03");
        c.estragar(s.painel);
        // Messages from the setup are dropped, so exactly one, the warning, is counted.
        porta.mensagens.clear();
        // Processing is disabled beforehand, so if it is still disabled afterwards, the click did
        // not go on to step 2.
        s.habilitar(Controle::btnProcessar, false);
        btnCarregarParametrosClick(s);
        ASSERT_EQ(porta.mensagens.size(), 1u) << c.texto;
        EXPECT_EQ(porta.mensagens[0].texto, c.texto);
        EXPECT_EQ(porta.mensagens[0].tipo, mtAtencao);
        EXPECT_TRUE((s.painel.*c.foco).temFoco) << c.texto;
        EXPECT_FALSE(s.tela.ativo(Controle::btnProcessar)) << c.texto;
        EXPECT_FALSE(s.tela.cursorEspera);
        (s.painel.*c.foco).temFoco = false;
    }
}

TEST_F(Parametros, DicionarioSemAsColunasEsperadasNaoPrendeAPagina) {
    // The dictionary is rebuilt with only two columns, so loading fails partway through.
    s.cdsDicionarioTabela.fechar();
    s.cdsDicionarioTabela.criar({{"CODTABELA", TipoCampo::Inteiro, 0}, {"NOMETABELA", TipoCampo::Texto, 40}});
    carregar("CT", "03");
    ASSERT_EQ(porta.mensagens.size(), 1u);
    EXPECT_EQ(porta.mensagens[0].tipo, mtErro);
    // The message must start with "Ocorreu um erro interno:" followed by a carriage return. The
    // page must then be left usable: close and load enabled, processing disabled and no wait
    // cursor.
    EXPECT_EQ(porta.mensagens[0].texto.rfind("Ocorreu um erro interno:\r", 0), 0u);
    EXPECT_TRUE(s.tela.ativo(Controle::btnFechar));
    EXPECT_TRUE(s.tela.ativo(Controle::btnCarregarParametros));
    EXPECT_FALSE(s.tela.ativo(Controle::btnProcessar));
    EXPECT_FALSE(s.tela.cursorEspera);
}

TEST_F(Parametros, InserirERetirarMovemOsSelecionadosDoUltimoAoPrimeiro) {
    carregar("CT", "03");
    // OBRIGA, OUTRA_UG, OUTRO_MES, OUTRA_NATUREZA, COMECA_NO_DIA, TERMINA_NO_DIA
    const int novo = btnCopiaClick(s, {0, 2}, 2);
    EXPECT_EQ(s.lstTabelasExcecao, (std::vector<std::string>{"OUTRO_MES", "OBRIGA"}));
    EXPECT_EQ(s.lstTabelas[static_cast<size_t>(novo)], "OUTRA_NATUREZA");
    EXPECT_EQ(s.tela.texto(Rotulo::lblLstTabelasExcecao),
              "2 tabela(s) que deverá/deverão ser excluída(s) da validação:");
    EXPECT_EQ(s.tela.texto(Rotulo::lbLlstTabelasCarga), "4 tabela(s) que poderá/poderão ser validada(s):");
    EXPECT_EQ(btnCopiaClick(s, {3}, 3), 2);  // the last one: the selection stays on the new last item

    // Removing exclusion item 1, OBRIGA, appends it to the end of the offered list.
    btnApagaClick(s, {1});
    EXPECT_EQ(s.lstTabelas.back(), "OBRIGA");
    EXPECT_EQ(s.lstTabelasExcecao, (std::vector<std::string>{"OUTRO_MES", "TERMINA_NO_DIA"}));

    // Loading the parameters again empties the exclusion list.
    btnCarregarParametrosClick(s);
    EXPECT_TRUE(s.lstTabelasExcecao.empty());
    // Loading again rebuilds the offered list, so all six tables are back.
    EXPECT_EQ(s.lstTabelas.size(), 6u);
}

class ListaExclusao : public Parametros {
  protected:
    std::filesystem::path pasta;
    void SetUp() override {
        Parametros::SetUp();
        // The folder name carries the process id and the test name, so separate runs and tests
        // never share a folder.
        pasta = std::filesystem::temp_directory_path() /
                ("nevra_lista_" + std::to_string(getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(pasta);
    }
    // The folder is removed after each test.
    void TearDown() override { std::filesystem::remove_all(pasta); }
};

TEST_F(ListaExclusao, GravarListaVaziaAvisaENaoCriaArquivo) {
    carregar("CT", "03");
    EXPECT_FALSE(btnGravarListaClick(s, pasta / "lista.txt"));
    ASSERT_EQ(porta.mensagens.size(), 1u);
    EXPECT_EQ(porta.mensagens[0].texto,
              "Não há dados na lista de tabelas excluídas da validação para gravação, verifique!");
    EXPECT_FALSE(std::filesystem::exists(pasta / "lista.txt"));
}

TEST_F(ListaExclusao, GravaUmNomePorLinhaECarregaMantendoNomesNaoOferecidos) {
    carregar("CT", "03");
    // Indices 1 and 0 are again moved from the highest first, giving OUTRA_UG then OBRIGA.
    btnCopiaClick(s, {1, 0}, 0);
    ASSERT_TRUE(btnGravarListaClick(s, pasta / "lista.txt"));
    // The saved file has one name per line, each line ending in CR LF.
    EXPECT_EQ(*lerArquivo(pasta / "lista.txt"), "OUTRA_UG\r\nOBRIGA\r\n");

    // The file to load uses LF endings, surrounding blanks and an empty line. Names are trimmed,
    // the empty line is skipped, case is kept, and a name that was never offered stays on the
    // list.
    ASSERT_TRUE(gravarArquivoAtomico(pasta / "outra.txt", "nao_oferecida\n  outra_natureza \n\n"));
    btnCarregarListaClick(s, pasta / "outra.txt");
    EXPECT_EQ(s.lstTabelasExcecao, (std::vector<std::string>{"nao_oferecida", "outra_natureza"}));
    // The offered list drops OUTRA_NATUREZA even though the file has the name in lower case.
    EXPECT_FALSE(listaContem(s.lstTabelas, "OUTRA_NATUREZA"));
    // The tables the old list excluded are offered again.
    EXPECT_TRUE(listaContem(s.lstTabelas, "OBRIGA"));
    EXPECT_TRUE(listaContem(s.lstTabelas, "OUTRA_UG"));
    EXPECT_EQ(s.tela.texto(Rotulo::lblLstTabelasExcecao),
              "2 tabela(s) que deverá/deverão ser excluída(s) da validação:");

    // No file chosen: the lists stay.
    btnCarregarListaClick(s, std::nullopt);
    EXPECT_EQ(s.lstTabelasExcecao.size(), 2u);
}

TEST(EstadoControles, ExecucaoTrocaOBotaoFecharPorCancelar) {
    teste::PortaGravadora porta;
    Sessao s{porta};
    mtdLimparErros(s);
    // false with "PROC" is the running state: the close button becomes cancel, the step controls
    // are off and the animation shows.
    mtdEstadoControles(s, false, "PROC");
    EXPECT_EQ(s.tela.texto(Rotulo::btnFechar), "Cancelar a validação");
    EXPECT_FALSE(s.tela.ativo(Controle::btnProcessar));
    EXPECT_FALSE(s.tela.ativo(Controle::pnlParametros));
    EXPECT_TRUE(s.tela.animacaoVisivel);
    EXPECT_FALSE(s.vibCancelarProcessamento);

    // One error is recorded so the finished state has an entry in the grid, and the grid menu is
    // then enabled.
    mtdRegistrarErro(s, 1, "A.XML", "Erro em --> x", "C", "achado");
    s.habilitar(Controle::btnCarregarParametros, true);
    mtdEstadoControles(s, true, "PROC");
    EXPECT_EQ(s.tela.texto(Rotulo::btnFechar), "Fechar a aplicação");
    EXPECT_TRUE(s.tela.ativo(Controle::btnProcessar));
    EXPECT_FALSE(s.tela.ativo(Controle::btnCarregarParametros));
    EXPECT_TRUE(s.tela.menuGradeAtivo);
    EXPECT_FALSE(s.tela.animacaoVisivel);
    EXPECT_TRUE(s.vibCancelarProcessamento);

    // During "CARR" the close button itself is disabled, and the grid menu stays off after it
    // ends.
    mtdEstadoControles(s, false, "CARR");
    EXPECT_FALSE(s.tela.ativo(Controle::btnFechar));
    EXPECT_FALSE(s.tela.menuGradeAtivo);
    mtdEstadoControles(s, true, "CARR");
    EXPECT_TRUE(s.tela.ativo(Controle::btnFechar));
    EXPECT_FALSE(s.tela.menuGradeAtivo);
}

TEST(Procedimento, TextoDeLiberacaoTemAsLinhasDoProcedimento) {
    const auto& t = procedimentoLiberacao();
    ASSERT_EQ(t.size(), 17u);
    EXPECT_EQ(t[6], "");
    EXPECT_EQ(
        t[12],
        "b) os requerimentos deverão especificar, obrigatoriamente, a motivação técnica da liberação e o "
        "período de ");
}

}  // namespace
}  // namespace nevra
