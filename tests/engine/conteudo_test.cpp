// Record content validation: required, type and size checks, and the rule functions run by name.
#include <gtest/gtest.h>

#include <chrono>

#include "comum/carga_teste.h"
#include "engine/conteudo.h"
#include "rules/registro.h"

namespace nevra::teste {
namespace {

// What the fake rule functions saw, in order.
std::vector<std::string>& chamadas() {
    // The static list outlives each test, which is why SetUp clears it first.
    static std::vector<std::string> c;
    return c;
}
void regra024(const ContextoRegra& c) {
    // The line number lets the order test tell which record each call came from.
    chamadas().push_back("024:" + c.campo().asNomeCampo + ":" + std::to_string(c.numLinha()));
}
void regra011(const ContextoRegra& c) {
    chamadas().push_back("011:" + c.campo().asNomeCampo);
}
void regra007(const ContextoRegra& c) {
    // CONT_Data's dictionary code is "7", and the calls show "007:7". So the code text as written
    // reaches the function registered under "007".
    chamadas().push_back("007:" + std::string(c.asCodFuncao()));
}
void regraEstado(const ContextoRegra& c) {
    const EstadoCampo& e = c.campo();
    // Captures the field state a rule reads, as name|type-size text|type letter|size|decimals.
    chamadas().push_back("050:" + e.vgsNomeCampoRegra + "|" + e.vgsTipoTamanho + "|" + e.vgcTipo + "|" +
                         std::to_string(e.vgiTamanho) + "|" + std::to_string(e.vgiDecimais));
}
// While the first pass walks it, CONTRATO.XML is overwritten by text that is no datapacket, of the same
// size; its modification time is kept or moved on.
bool& manterDataDoArquivo() {
    // True by default. SegundaPassagemSemRegraDeTabelaSoLeDeNovoOArquivoAlterado sets it to true
    // and then false, one value per round.
    static bool manter = true;
    return manter;
}
fs::path& pastaDaCarga() {
    static fs::path p;
    return p;
}
void regraQueEstragaOArquivo(const ContextoRegra&) {
    const fs::path p = pastaDaCarga() / "CONTRATO.XML";
    // Size and modification time are read before the overwrite. Same-length 'x' text follows, and
    // the time is either restored or moved 2 seconds on, so only the time can reveal the change.
    const auto tamanho = fs::file_size(p);
    const auto data = fs::last_write_time(p);
    escreverArquivo(p, std::string(tamanho, 'x'));
    fs::last_write_time(p, manterDataDoArquivo() ? data : data + std::chrono::seconds(2));
}
void regraQueFalha(const ContextoRegra&) {
    // The trailing spaces are absent from the dialog text the test expects, so the message reaches
    // the dialog trimmed.
    throw std::runtime_error("divisão por zero  ");
}
void regraDeTabela(ContextoTabela& c) {
    chamadas().push_back("300:" + std::to_string(c.cdsXML().numeroRegistro()) + ":" +
                         std::string(c.rotulo()));
}
// Opens another data file of the folder, as the cross-file checks do, and reports what it found.
void regraQueAbreOutroArquivo(ContextoTabela& c) {
    // The test writes the file as "outro.xml", so this open succeeds only because the name is
    // matched without regard to case.
    const bool abriu = c.mtdAbrirXML("OUTRO.XML");
    chamadas().push_back("302:" + std::string(abriu ? "abriu " : "não abriu ") +
                         std::to_string(c.cdsXML().quantidadeRegistros()));
    // FALTA.XML never exists, so mtdAbrirXML returns false instead of throwing.
    if (!c.mtdAbrirXML("FALTA.XML")) chamadas().push_back("302:sem FALTA.XML");
    c.registrar("OUTRO.XML", "CAMPO", 0, "achado da regra de tabela");
}
void regraDeTabelaQueFalha(ContextoTabela&) {
    throw std::runtime_error("falha na verificação geral");
}

// A load of one table CONTRATO with the fields below, validated against data written inline.
class Conteudo : public ::testing::Test {
  protected:
    PortaGravadora porta;
    Sessao s{porta};
    fs::path pasta = pastaTemporaria("nevra-conteudo");
    // An entry with one function is a field rule. An entry with nullptr and a second function is a
    // table-level rule, here 300, 301 and 302.
    RegistroRegras registro{{{"024", regra024},
                             {"011", regra011},
                             {"007", regra007},
                             {"050", regraEstado},
                             {"060", regraQueEstragaOArquivo},
                             {"099", regraQueFalha},
                             {"300", nullptr, regraDeTabela},
                             {"301", nullptr, regraDeTabelaQueFalha},
                             {"302", nullptr, regraQueAbreOutroArquivo}}};

    // One field dictionary row. codFuncao lists rule codes separated by "|", and excecao is a text
    // in which the unit code is searched.
    struct Campo {
        std::string nome, tipoTamanho, tipo, requerido, codFuncao, excecao;
        int tamanho;
    };
    // Only CONT_Numero is required, and its rules run as 024 then 011. CONT_Data has rule "7" and
    // the exception text "9999".
    std::vector<Campo> campos{{"CONT_Numero", "C(10)", "C", "S", "024|011", "", 10},
                              {"CONT_Valor", "N(5,2)", "N", "N", "", "", 5},
                              {"CONT_Data", "D(10)", "D", "N", "7", "9999", 10},
                              {"CONT_Qtde", "I(4)", "I", "N", "", "", 4}};

    void SetUp() override {
        restaurarFormatoPadrao();
        chamadas().clear();
        s.registroRegras = &registro;
        mtdLimparErros(s);
        s.vgsPastaProcessamento = pasta;
        pastaDaCarga() = pasta;
        s.carga.vgsExercicio = "2021";
        s.carga.vgsMesReferencia = "03";
        // The load table gets one row: code 7 in column 0 and the name in column 1. Each
        // dictionary row repeats code 7 in column 0. Tests put table-level codes in load-table
        // column 3.
        s.cdsTabelaCarga.criar(definicaoTabelaCarga());
        s.cdsTabelaCarga.anexar();
        s.cdsTabelaCarga.definirFloat(0, 7);
        s.cdsTabelaCarga.definirTexto(1, "CONTRATO");
        s.cdsTabelaCarga.gravar();
        s.cdsDicionario.criar(definicaoDicionarioCarga());
        for (const auto& c : campos) {
            Tabela& d = s.cdsDicionario;
            d.anexar();
            d.definirFloat(0, 7);
            d.definirTexto(1, c.nome);
            d.definirTexto(2, c.tipoTamanho);
            d.definirTexto(3, c.requerido);
            d.definirTexto(8, c.tipo);
            d.definirFloat(10, c.tamanho);
            d.definirTexto(11, c.codFuncao);
            d.definirTexto(13, c.excecao);
            d.gravar();
        }
        // The one file the validation walks.
        s.ListaArqXML = {"CONTRATO.XML"};
    }
    void TearDown() override { fs::remove_all(pasta); }

    void dados(const std::vector<std::map<std::string, std::string>>& linhas) {
        std::vector<CampoLayout> cs;
        for (const auto& c : campos)
            cs.push_back({c.nome, c.tipo == "I" ? "I" : "C", c.tipoTamanho, c.tamanho});
        escreverArquivo(pasta / "CONTRATO.XML", datapacket(cs, linhas));
    }
    // Flattens each finding to "line|field|error type|description" for whole-list comparison.
    std::vector<std::string> validar() {
        mtdValidarCarga(s);
        std::vector<std::string> r;
        for (const auto& a : lerAchados(s))
            r.push_back(std::to_string(a.numLinha) + "|" + a.nomeCampo + "|" + a.tipoErro + "|" +
                        a.descricao);
        return r;
    }
};

TEST_F(Conteudo, RequeridoEmBrancoDaMensagem5SemTipoNemRegras) {
    dados({{{"CONT_Numero", "   "}, {"CONT_Valor", "1.5"}}, {{"CONT_Numero", "12345678901"}}});
    // Findings carry the field name upper-cased. Record 1 is blank for a required field; record 2
    // has 11 characters against C(10). Neither record runs CONT_Numero's rules.
    EXPECT_EQ(
        validar(),
        (std::vector<std::string>{
            "1|CONT_NUMERO|Erro em --> mtdValidarConteudo|O conteúdo do campo \"CONT_Numero\" (\"   \") é "
            "obrigatório e deve estar preenchido com um valor válido ou ultrapassa o tamanho máximo do campo "
            "(\"10\")",
            "2|CONT_NUMERO|Erro em --> mtdValidarConteudoCampo|O conteúdo do campo \"CONT_Numero\" "
            "(\"12345678901\") tem tamanho maior do que o definido no leiaute NEVRA (\"C(10)\")"}));
    // the non-required empty date field still runs its rule on both records
    EXPECT_EQ(chamadas(), (std::vector<std::string>{"007:7", "007:7"}));
    EXPECT_EQ(s.vgiQtdeArquivos, 1);
}

TEST_F(Conteudo, TiposNumeroDataEInteiro) {
    // 123456.5 has 6 integer digits against N(5,2), April has no 31st, and -1 fails the integer
    // check. Record 2 fits N(5,2) and 29/02/2020 is a leap day, so it gives no finding.
    dados(
        {{{"CONT_Numero", "1"}, {"CONT_Valor", "123456.5"}, {"CONT_Data", "31/04/2021"}, {"CONT_Qtde", "-1"}},
         {{"CONT_Numero", "2"}, {"CONT_Valor", "-1234.56"}, {"CONT_Data", "29/02/2020"}}});
    const auto r = validar();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(
        r[0],
        "1|CONT_VALOR|Erro em --> mtdValidarConteudoCampo|O conteúdo do campo \"CONT_Valor\" (\"123456.5\") "
        "está incorreto, com nº casas inteiras/decimais a mais (\"valor válido com até 5 inteiros e 2 "
        "decimais\") ou o separador de decimal é diferente de \".\" (ponto)");
    EXPECT_EQ(
        r[1],
        "1|CONT_DATA|Erro em --> mtdValidarConteudoCampo|O conteúdo do campo \"CONT_Data\" (\"31/04/2021\") "
        "está incorreto ou não é uma data válida");
    EXPECT_EQ(
        r[2],
        "1|CONT_QTDE|Erro em --> mtdValidarConteudoCampo|O conteúdo do campo \"CONT_Qtde\" (\"-1\") está "
        "incorreto ou não é um número inteiro válido");
}

TEST_F(Conteudo, CodigosRodamEmOrdemPorRegistroEExcecaoDaUnidadeOsSuprime) {
    dados({{{"CONT_Numero", "A1"}}, {{"CONT_Numero", "A2"}}});
    validar();
    EXPECT_EQ(chamadas(), (std::vector<std::string>{"024:CONT_Numero:1", "011:CONT_Numero", "007:7",
                                                    "024:CONT_Numero:2", "011:CONT_Numero", "007:7"}));
    chamadas().clear();
    // "999" is found inside "9999", so CONT_Data's rule 007 is skipped on every record.
    s.painel.edtCodUG = "999";  // occurs in CONT_Data's EXCECAO "9999"
    validar();
    EXPECT_EQ(chamadas(), (std::vector<std::string>{"024:CONT_Numero:1", "011:CONT_Numero",
                                                    "024:CONT_Numero:2", "011:CONT_Numero"}));
}

TEST_F(Conteudo, RegraQueFalhaMostraDialogoEOCampoSeguinteContinua) {
    s.cdsDicionario.primeiro();
    s.cdsDicionario.editar();
    // "99" reaches 099, which throws. The codes after it in the same field, 24 and the empty one
    // after the last bar, are not run.
    s.cdsDicionario.definirTexto(11, "99|24|");
    s.cdsDicionario.gravar();
    dados({{{"CONT_Numero", "A1"}, {"CONT_Qtde", "-5"}}});
    const auto r = validar();
    ASSERT_EQ(porta.mensagens.size(), 1u);
    EXPECT_EQ(porta.mensagens[0].texto,
              "Ocorreu um erro na chamada da rotina (MTDVALIDARFUNCAO099) de teste:\rdivisão por zero");
    EXPECT_EQ(porta.mensagens[0].tipo, mtErro);
    EXPECT_TRUE(chamadas().empty() || chamadas()[0] == "007:7");  // 024 after the failing 099 did not run
    ASSERT_EQ(r.size(), 1u);  // the integer field after it was still checked
    EXPECT_NE(r[0].find("CONT_QTDE"), std::string::npos);
    EXPECT_FALSE(s.vgbValidacaoSemErros);
}

TEST_F(Conteudo, RegrasDeTabelaNaSegundaPassagemNoPrimeiroRegistro) {
    s.cdsTabelaCarga.primeiro();
    s.cdsTabelaCarga.editar();
    // Table-level code 300 runs once, after the record pass, with cdsXML on record 1 and
    // lblRegistro showing the general-check text.
    s.cdsTabelaCarga.definirTexto(3, "300");
    s.cdsTabelaCarga.gravar();
    dados({{{"CONT_Numero", "A1"}}, {{"CONT_Numero", "A2"}}});
    validar();
    ASSERT_FALSE(chamadas().empty());
    EXPECT_EQ(chamadas().back(), "300:1:Erro em --> mtdValidarFuncao300");
    EXPECT_EQ(s.tela.texto(Rotulo::lblRegistro), "Verificação geral do arquivo...");
}

TEST_F(Conteudo, RegraDeTabelaAbreOutroArquivoDaPastaERegistraComSeuRotulo) {
    s.cdsTabelaCarga.primeiro();
    s.cdsTabelaCarga.editar();
    s.cdsTabelaCarga.definirTexto(3, "302");
    s.cdsTabelaCarga.gravar();
    dados({{{"CONT_Numero", "A1"}}});
    // Three rows, the last with no values. The table function counts all three.
    escreverArquivo(pasta / "outro.xml",
                    datapacket({{"X", "C", "C(5)", 5}}, {{{"X", "a"}}, {{"X", "b"}}, {}}));
    EXPECT_EQ(validar(),
              std::vector<std::string>{"0|CAMPO|Erro em --> mtdValidarFuncao302|achado da regra de tabela"});
    std::vector<std::string> daRegra;
    for (const auto& c : chamadas())
        if (c.rfind("302:", 0) == 0) daRegra.push_back(c);
    EXPECT_EQ(daRegra, (std::vector<std::string>{"302:abriu 3", "302:sem FALTA.XML"}));
}

// A field names rule functions, a table names table-level ones: a code of the other kind is skipped
// as an unknown one is.
TEST_F(Conteudo, CodigoDeOutroTipoEIgnoradoComoDesconhecido) {
    s.cdsTabelaCarga.primeiro();
    s.cdsTabelaCarga.editar();
    // 024 in the table list and 300 in the field list are each the wrong kind, and 123 is
    // unregistered. All three are skipped without a finding.
    s.cdsTabelaCarga.definirTexto(3, "024|300");
    s.cdsTabelaCarga.gravar();
    s.cdsDicionario.primeiro();
    s.cdsDicionario.editar();
    s.cdsDicionario.definirTexto(11, "300|011|123");
    s.cdsDicionario.gravar();
    dados({{{"CONT_Numero", "A1"}}});
    EXPECT_TRUE(validar().empty());
    EXPECT_EQ(chamadas(), (std::vector<std::string>{"011:CONT_Numero", "007:7",
                                                    "300:1:Erro em --> mtdValidarFuncao300"}));
}

TEST_F(Conteudo, ErroNaRegraDeTabelaViraAchadoDeValidarCarga) {
    s.cdsTabelaCarga.primeiro();
    s.cdsTabelaCarga.editar();
    s.cdsTabelaCarga.definirTexto(3, "301");
    s.cdsTabelaCarga.gravar();
    dados({{{"CONT_Numero", "A1"}}});
    EXPECT_EQ(validar(),
              std::vector<std::string>{"0||Erro em --> mtdValidarCarga|falha na verificação geral"});
}

TEST_F(Conteudo, RegraLeOEstadoDoSeuCampoETabelaOEstadoDoUltimoCampo) {
    s.cdsDicionario.primeiro();
    // Rule 050 is attached to the second field, CONT_Valor, N(5,2).
    s.cdsDicionario.proximo();  // CONT_Valor, N(5,2)
    s.cdsDicionario.editar();
    s.cdsDicionario.definirTexto(11, "050");
    s.cdsDicionario.gravar();
    dados({{{"CONT_Numero", "A1"}, {"CONT_Valor", "1.50"}}, {{"CONT_Numero", "A2"}, {"CONT_Qtde", "3"}}});
    EXPECT_TRUE(validar().empty());
    std::vector<std::string> estado;
    for (const auto& c : chamadas())
        if (c.rfind("050:", 0) == 0) estado.push_back(c);
    // Both records show the rule seeing its own field's state. Afterwards s.campo holds the last
    // field walked, CONT_Qtde, with size 0 despite "I(4)".
    EXPECT_EQ(estado,
              (std::vector<std::string>{"050:CONT_Valor|N(5,2)|N|5|2", "050:CONT_Valor|N(5,2)|N|5|2"}));
    EXPECT_EQ(s.campo.vgsNomeCampoRegra, "CONT_Qtde");
    EXPECT_EQ(s.campo.vgsTipoTamanho, "I(4)");
    EXPECT_EQ(s.campo.vgcTipo, 'I');
    EXPECT_EQ(s.campo.vgiTamanho, 0);
}

TEST_F(Conteudo, SegundaPassagemSemRegraDeTabelaSoLeDeNovoOArquivoAlterado) {
    s.cdsDicionario.primeiro();
    s.cdsDicionario.proximo();
    s.cdsDicionario.editar();
    s.cdsDicionario.definirTexto(11, "060");
    s.cdsDicionario.gravar();
    // The finding expected when the file has changed on disk and is no longer a datapacket.
    const std::string abertura =
        "0||Erro em --> mtdAbrirXML|Houve um erro na abertura do arquivo \"CONTRATO.XML\", ele "
        "deve "
        "ser gerado novamente.";
    // With the time kept, the second pass does not reread the file and finds nothing. With the
    // time moved, it rereads the file, fails to open it and reports the finding. cdsXML and the
    // findings are reset so each round starts fresh.
    for (const bool manter : {true, false}) {
        manterDataDoArquivo() = manter;
        s.cdsXML = Tabela();
        mtdLimparErros(s);
        dados({{{"CONT_Numero", "A1"}, {"CONT_Valor", "1.50"}}});
        EXPECT_EQ(validar(), manter ? std::vector<std::string>{} : std::vector<std::string>{abertura})
            << "data mantida: " << manter;
    }
}

TEST_F(Conteudo, CampoAusenteNoArquivoEncerraSemAchadoMasReprova) {
    // The file lacks three of the four dictionary fields. Validation stops without any finding yet
    // still marks the load as failed.
    std::vector<CampoLayout> cs{{"CONT_Numero", "C", "C(10)", 10}};
    escreverArquivo(pasta / "CONTRATO.XML", datapacket(cs, {{{"CONT_Numero", "A"}}}));
    EXPECT_TRUE(validar().empty());
    EXPECT_FALSE(s.vgbValidacaoSemErros);
}

}  // namespace
}  // namespace nevra::teste
