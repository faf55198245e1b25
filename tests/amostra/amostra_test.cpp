// The sample-load generator: values the validators accept, the tables of a load, deterministic
// files that open with the layout's fields, the hash manifest and the seeded-fault hooks; loads
// with the tables whose fields carry rule functions, and the tables the table-level rules check,
// pass the real validation clean, and each seeded rule fault shows that rule's finding.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <set>
#include <string>

#include "amostra.h"
#include "base/arquivos.h"
#include "base/texto.h"
#include "comum/achados.h"
#include "comum/carga_teste.h"
#include "falhas.h"
#include "regras_054_177.h"
#include "rulebase/tabela.h"
#include "rules/registro.h"
#include "sessao/porta_ui.h"
#include "sessao/sessao.h"
#include "validators/datas_numeros.h"
#include "validators/documentos.h"
#include "validators/listas_condicoes.h"
#include "validators/nome_anexo.h"
#include "valores.h"

namespace nevra::amostra {
namespace {

namespace fs = std::filesystem;

// Rule base folder under the source tree. The fixture and CargaGerada use it by default; only the
// repeated-fault test swaps in the bench rules.
const fs::path kRegras = fs::path(NEVRA_DIR_FONTES) / "data" / "regras";

// Each test gets its own temporary folder, so generated files never leak between tests. The
// default options describe a CT load of March 2021 with 30 records per table, written into
// pasta/carga; a test changes only the fields it cares about before calling the generator.
class Amostra : public ::testing::Test {
  protected:
    fs::path pasta;
    OpcoesAmostra o;

    void SetUp() override {
        std::random_device rd;
        // The folder name is two random_device draws concatenated, so concurrent test processes do
        // not share a folder.
        pasta = fs::temp_directory_path() / ("nevra-amostra-" + std::to_string(rd()) + std::to_string(rd()));
        o.regras = kRegras;
        o.saida = pasta / "carga";
        o.exercicio = "2021";
        o.mes = "03";
        o.tipoCarga = "CT";
        o.registros = 30;
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload keeps TearDown from throwing when the folder is missing or
        // partly removable, for example after a test that failed before generating anything.
        fs::remove_all(pasta, ec);
    }
    // A file that cannot be read comes back as "", so a missing output shows up as a failed
    // comparison instead of an exception.
    std::string ler(const std::string& nome) const { return lerArquivo(o.saida / nome).value_or(""); }
};

// Three hundred draws from seed 42. ASSERT stops at the first bad value and prints it, so a
// generator regression names the offending document.
TEST(ValoresAmostra, DocumentosPassamNosValidadores) {
    Gerador g(42);
    for (int i = 0; i < 300; ++i) {
        const std::string cpf = gerarCPF(g), cnpj = gerarCNPJ(g), cep = gerarCEP(g);
        ASSERT_TRUE(mtdVerificarCPF(cpf)) << cpf;
        ASSERT_TRUE(mtdVerificarCNPJ(cnpj)) << cnpj;
        ASSERT_TRUE(mtdVerificarCEP(cep)) << cep;
    }
}

// `itens` is the number of values the list expands to. Quoted items count one each; a range is
// inclusive at both ends ("0...20" gives 21); ranges keep the zero padding of their bounds
// ("01...12"); "|" joins parts ("1...3|'9'" gives 1, 2, 3, 9); a descending range ("5...3") gives
// nothing. Every expanded item must also pass the list check on the same text.
TEST(ValoresAmostra, ListasExpandidasSaoAceitasPeloTesteDeLista) {
    struct Caso {
        const char* lista;
        size_t itens;
    };
    for (const Caso& c : {Caso{"'1','2','3'", 3}, Caso{"01...12", 12}, Caso{"1...3|'9'", 4},
                          Caso{"0...20", 21}, Caso{"5...3", 0}, Caso{"'S','N'", 2}}) {
        const auto itens = expandirLista(c.lista);
        EXPECT_EQ(itens.size(), c.itens) << c.lista;
        for (const auto& item : itens)
            EXPECT_TRUE(mtdVerificarValorNaLista(item, c.lista)) << c.lista << " " << item;
    }
}

// The generated numbers must fit the digit and decimal limits they were asked for. For the mask
// with an "OU" alternative, the test expects the 13-character first form "(99)9999-9999" on every
// draw. Generated text must be non-blank, at most 25 characters (counted as characters, not bytes)
// and free of "|".
TEST(ValoresAmostra, NumerosDatasEMascaras) {
    Gerador g(7);
    for (int i = 0; i < 200; ++i) {
        EXPECT_TRUE(mtdVerificarDecimal(gerarNumero(15, 2, g), 15, 2));
        EXPECT_TRUE(mtdVerificarDecimal(gerarNumero(5, 2, g), 5, 2));
        const std::string m = gerarPorMascara("(99)9999-9999 OU (99)99999-9999", g);
        EXPECT_EQ(m.size(), 13u);
        EXPECT_EQ(m[0], '(');
        const std::string t = gerarTexto(25, g);
        EXPECT_FALSE(aparar(t).empty());
        EXPECT_LE(comprimentoCaracteres(t), 25u);
        EXPECT_EQ(t.find('|'), std::string::npos);
    }
    CargaAmostra c;
    c.exercicio = "2021";
    // "= DATA MOVIMENTO" depends on the month of the load: 00 gives the first day of the exercise,
    // 99 the last day of the previous year, and 13 the last day of the exercise.
    for (const char* mes : {"00", "99", "13"}) {
        c.mesReferencia = mes;
        const DataHora d = dataPorCompetencia("= DATA MOVIMENTO", c, g);
        const char* esperado = std::string(mes) == "00"   ? "01/01/2021"
                               : std::string(mes) == "99" ? "31/12/2020"
                                                          : "31/12/2021";
        EXPECT_EQ(formatarData(d), esperado) << mes;
    }
    c.mesReferencia = "03";
    // "<= EXERCÍCIO" with month 03 must give a valid date in 2021 no later than March, over 50
    // draws.
    for (int i = 0; i < 50; ++i) {
        const DataHora d = dataPorCompetencia("<= EXERCÍCIO", c, g);
        EXPECT_TRUE(d.ano == 2021 && d.mes <= 3) << formatarData(d);
        EXPECT_TRUE(mtdVerificarData(formatarData(d)));
    }
}

// The competence of a monthly load is the first day of its month. The CT load of March 2021
// selects exactly these four tables, in this order.
TEST_F(Amostra, CargaCtTemAsTabelasObrigatoriasETodasTemMais) {
    BaseRegras base;
    ASSERT_TRUE(carregarBaseRegras(kRegras, base).ok());
    std::string erro;
    const auto carga = montarCarga(o, erro);
    ASSERT_TRUE(carga) << erro;
    EXPECT_EQ(formatarData(carga->competencia), "01/03/2021");
    std::vector<std::string> nomes;
    for (const auto& t : selecionarTabelas(base, *carga, o, erro)) nomes.push_back(t.nome);
    EXPECT_EQ(nomes, (std::vector<std::string>{"ALTERACAO_LOA", "DIVIDA_PUBLICA", "LEI",
                                               "MOVIMENTO_CONTA_CONTABIL_KSAQZ"}));

    // Without todasDaCarga, both load types select nothing, and the error text suggests the
    // "--todas" option. With it, some tables are selected. The same `erro` string is reused across
    // calls.
    for (const char* tipo : {"BP", "PA"}) {  // BP: mode T, no mandatory tables; PA: none in March
        o.tipoCarga = tipo;
        o.todasDaCarga = false;
        const auto c = montarCarga(o, erro);
        ASSERT_TRUE(c);
        EXPECT_TRUE(selecionarTabelas(base, *c, o, erro).empty()) << tipo;
        EXPECT_NE(erro.find("--todas"), std::string::npos) << erro;
        o.todasDaCarga = true;
        EXPECT_FALSE(selecionarTabelas(base, *c, o, erro).empty()) << tipo;
    }
    // Reset so the explicit-table case below is not widened to every table of the load.
    o.todasDaCarga = false;

    // With no load type and an explicitly named table, selection checks the layout in force at the
    // competence. A table that is out of it yields an empty selection and an error naming the
    // competence date.
    o.tipoCarga.clear();
    o.tabelas = {"REMUNERACAO_RESPONSAVEL"};  // ended in 2014
    EXPECT_TRUE(selecionarTabelas(base, *montarCarga(o, erro), o, erro).empty());
    EXPECT_NE(erro.find("não está no leiaute em vigor em 01/03/2021"), std::string::npos) << erro;
}

// With no month, the load type stands for the month: "99" gives month 99 and competence
// 01/01/2021, and "20" gives 01/12/2021. FP with month 13 is rejected, as is an unknown type,
// whose error says so.
TEST_F(Amostra, CargaSemMesUsaOTipoComoMesEAData) {
    std::string erro;
    o.tipoCarga = "99";
    o.mes.clear();
    auto c = montarCarga(o, erro);
    ASSERT_TRUE(c) << erro;
    EXPECT_EQ(c->mesReferencia, "99");
    EXPECT_EQ(formatarData(c->competencia), "01/01/2021");
    o.tipoCarga = "20";
    c = montarCarga(o, erro);
    EXPECT_EQ(formatarData(c->competencia), "01/12/2021");
    o.tipoCarga = "FP";
    o.mes = "13";
    EXPECT_FALSE(montarCarga(o, erro));
    o.tipoCarga = "XX";
    EXPECT_FALSE(montarCarga(o, erro));
    EXPECT_NE(erro.find("tipo de carga desconhecido"), std::string::npos);
}

// The output is a function of the options and seed alone. The same options written to a second
// folder produce identical bytes, and seed 2 changes them.
TEST_F(Amostra, MesmaSementeGeraOsMesmosBytes) {
    ASSERT_TRUE(gerarAmostra(o).ok);
    const std::string primeiro = ler("LEI.XML");
    o.saida = pasta / "de-novo";
    ASSERT_TRUE(gerarAmostra(o).ok);
    EXPECT_EQ(ler("LEI.XML"), primeiro);
    o.saida = pasta / "outra";
    o.semente = 2;
    ASSERT_TRUE(gerarAmostra(o).ok);
    EXPECT_NE(ler("LEI.XML"), primeiro);
}

// Needs the datapacket reader (Tabela::abrir).
TEST_F(Amostra, ArquivoAbreComOsCamposDoLeiauteEMovimentoFecha) {
    // The movement file opens with the layout's six fields, ECKSA_CODIGO being 11 wide and
    // TMC_CODIGO a 32-bit integer. Every record has movement type 2 and a date in March 2021.
    const ResultadoAmostra r = gerarAmostra(o);
    ASSERT_TRUE(r.ok) << r.erro;
    Tabela t;
    t.abrir(o.saida / "MOVIMENTO_CONTA_CONTABIL_KSAQZ.XML");
    EXPECT_EQ(t.quantidadeRegistros(), 30);
    ASSERT_EQ(t.quantidadeCampos(), 6);
    EXPECT_EQ(t.campo(0).nome, "ECKSA_CODIGO");
    EXPECT_EQ(t.campo(0).tamanho, 11);
    EXPECT_TRUE(t.campo(1).inteiro32());  // TMC_CODIGO, I(1)
    Moeda debito, credito;
    for (t.primeiro(); !t.fim(); t.proximo()) {
        const std::string conta = t.texto("ECKSA_CODIGO");
        EXPECT_EQ(t.texto("TMC_CODIGO"), "2");
        EXPECT_EQ(t.texto("MCC_DataMovimento").substr(2), "/03/2021");
        // Only accounts whose code is one leading digit followed by ten zeros enter the totals.
        // Their debits and credits must balance and be above zero.
        if (conta.substr(1) == "0000000000") {
            debito += *lerMoeda(t.texto("MCC_VALORDEBITO"));
            credito += *lerMoeda(t.texto("MCC_VALORCREDITO"));
        }
    }
    EXPECT_EQ(debito, credito);
    EXPECT_GT(debito.decimilesimos, 0);
    EXPECT_TRUE(t.localizar("ECKSA_CODIGO", "35112000000"));  // transfer granted by the executive

    // With exercise 2021 and month 03 in the load parameters, the expected name is "LEI_" + "2021"
    // + "03" + "_" + five digits (the exercise is after 2006) + ".PDF", e.g. LEI_202103_00002.PDF.
    // Every LEI record must name its attachment that way.
    PortaSilenciosa porta;
    Sessao s(porta);
    s.carga.vgsExercicio = "2021";
    s.carga.vgsMesReferencia = "03";
    Tabela lei;
    lei.abrir(o.saida / "LEI.XML");
    for (lei.primeiro(); !lei.fim(); lei.proximo())
        EXPECT_TRUE(
            mtdVerificarNomeArquivoAnexo(s.carga, "LEI_NomeArqPDF", lei.texto("LEI_NomeArqPDF"), ".PDF"));
}

// With hashes and attachments on, the attachment named by record 2 exists and starts with a PDF
// header. The manifest has one line per XML of the four-table CT load, with ALTERACAO_LOA first
// and followed by its MD5. It ends in CRLF and lists no PDF.
TEST_F(Amostra, ManifestoEAnexos) {
    o.hash = true;
    o.anexos = true;
    o.registros = 3;
    const ResultadoAmostra r = gerarAmostra(o);
    ASSERT_TRUE(r.ok) << r.erro;
    EXPECT_EQ(ler("LEI_202103_00002.PDF").rfind("%PDF-1.4", 0), 0u);
    const std::string manifesto = ler("HASH_ARQUIVOS_XMLS.TXT");
    const std::vector<std::string> linhasManifesto = linhas(manifesto);
    ASSERT_EQ(linhasManifesto.size(), 4u);
    EXPECT_EQ(linhasManifesto[0], "ALTERACAO_LOA.XML;" + *md5Arquivo(o.saida / "ALTERACAO_LOA.XML"));
    EXPECT_EQ(manifesto.substr(manifesto.size() - 2), "\r\n");
    EXPECT_EQ(manifesto.find(".PDF"), std::string::npos);
}

// In Latin-1 mode, the declaration names ISO-8859-1 and accented letters are single bytes, so the
// raw file is not valid UTF-8. Reading it back through Tabela yields valid UTF-8 text again.
TEST_F(Amostra, CodificacaoIso88591) {
    o.codificacao = CodificacaoXml::Latin1;
    o.tabelas = {"PESSOA"};
    o.tipoCarga.clear();
    ASSERT_TRUE(gerarAmostra(o).ok);
    const std::string bytes = ler("PESSOA.XML");
    EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"", 0), 0u);
    EXPECT_FALSE(utf8Valido(bytes));  // accented letters written as single bytes
    Tabela t;                         // needs the datapacket reader
    t.abrir(o.saida / "PESSOA.XML");
    EXPECT_EQ(t.quantidadeRegistros(), 30);
    EXPECT_TRUE(utf8Valido(t.texto("PESS_Nome")));
}

// Fault syntax as used here: "vazio:T.F@n" drops field F from record n; "valor:T.F@n=v" writes v
// into it; "sem-arquivo:T" skips the table's file and its manifest line.
TEST_F(Amostra, FalhasSemeadas) {
    o.hash = true;
    o.registros = 4;
    o.falhas = {"vazio:LEI.LEI_Data@2", "valor:ALTERACAO_LOA.ALTLOA_TipoRecursos@3=9",
                "sem-arquivo:DIVIDA_PUBLICA"};
    const ResultadoAmostra r = gerarAmostra(o);
    ASSERT_TRUE(r.ok) << r.erro;
    EXPECT_FALSE(fs::exists(o.saida / "DIVIDA_PUBLICA.XML"));
    EXPECT_EQ(ler("HASH_ARQUIVOS_XMLS.TXT").find("DIVIDA_PUBLICA"), std::string::npos);
    const std::string lei = ler("LEI.XML");
    // The second "<ROW " is record 2. Only the text up to that row's "/>" is searched, so LEI_Data
    // in other records does not mask the fault.
    size_t linha2 = lei.find("<ROW ");
    linha2 = lei.find("<ROW ", linha2 + 1);
    EXPECT_EQ(lei.substr(linha2, lei.find("/>", linha2) - linha2).find("LEI_Data="), std::string::npos);
    EXPECT_NE(ler("ALTERACAO_LOA.XML").find("ALTLOA_TipoRecursos=\"9\""), std::string::npos);

    // Malformed specs make the whole generation fail with a message: an unknown kind, a table
    // without a field, record 0, or a value fault without record and value.
    for (const char* invalida : {"nada:X", "vazio:LEI", "valor:LEI.LEI_Data@0=1", "valor:LEI.LEI_Data"}) {
        o.falhas = {invalida};
        const ResultadoAmostra f = gerarAmostra(o);
        EXPECT_FALSE(f.ok) << invalida;
        EXPECT_FALSE(f.erro.empty());
    }
}

// "/2" spoils the field in every second record, here records 2, 4 and 6 of six. "@3" spoils only
// record 3.
TEST_F(Amostra, FalhasRepetidasEstragamOCampoDeCadaNRegistros) {
    o.regras = fs::path(NEVRA_DIR_FONTES) / "bench" / "regras";
    o.registros = 6;
    o.falhas = {"obrigatorio-vazio:EMPENHO.EMP_Historico/2",   "texto-longo:EMPENHO.EMP_NomeCredor/2",
                "numero-invalido:EMPENHO.EMP_ValorPago/2",     "data-invalida:EMPENHO.EMP_Vencimento/2",
                "inteiro-invalido:EMPENHO.EMP_QtdeParcelas/2", "texto-longo:EMPENHO.EMP_UF@3"};
    const ResultadoAmostra r = gerarAmostra(o);
    ASSERT_TRUE(r.ok) << r.erro;
    Tabela t;
    t.abrir(o.saida / "EMPENHO.XML");
    ASSERT_EQ(t.quantidadeRegistros(), 6);
    for (t.primeiro(); !t.fim(); t.proximo()) {
        // A spoiled record must fail the matching check, and every other record must pass it, so
        // both an extra and a missing fault are caught.
        const bool estragado = t.numeroRegistro() % 2 == 0;
        SCOPED_TRACE(t.numeroRegistro());
        EXPECT_EQ(aparar(t.texto("EMP_Historico")).empty(), estragado);
        EXPECT_EQ(comprimentoCaracteres(t.texto("EMP_NomeCredor")) > 100, estragado);
        EXPECT_EQ(mtdVerificarDecimal(t.texto("EMP_ValorPago"), 15, 2), !estragado);
        EXPECT_EQ(mtdVerificarData(t.texto("EMP_Vencimento")), !estragado);
        EXPECT_EQ(mtdVerificarInteiro(t.texto("EMP_QtdeParcelas")), !estragado);
        // EMP_UF is normally two characters. Only record 3 gets the three-character overlong
        // value.
        EXPECT_EQ(comprimentoCaracteres(t.texto("EMP_UF")), t.numeroRegistro() == 3 ? 3u : 2u);
    }

    // A period of zero and a fault without a field are rejected.
    for (const char* invalida : {"texto-longo:EMPENHO.EMP_UF/0", "data-invalida:EMPENHO/2"}) {
        o.falhas = {invalida};
        EXPECT_FALSE(gerarAmostra(o).ok) << invalida;
    }
}

// The tables whose fields carry the rule functions 001-050 (with those of the monthly load of March
// 2017 that carry 009 and 024).
const std::vector<std::string> kTabelasComRegras = {"ITEM_PROC_LICIT",
                                                    "PROC_LICIT_HOMOLOGACAO",
                                                    "ITEM_PROC_LICIT_ADESAO",
                                                    "PROC_LICIT_LOTE_ITEM_HOMOLOG",
                                                    "ITEM_LIQUIDACAO_PROC_LICIT",
                                                    "EMPENHO",
                                                    "RECEITA_ARRECADADA",
                                                    "ADMISSAO_FUNCAO_PESSOAL",
                                                    "GARANTIA_CONTRATO",
                                                    "REGISTRO_BEM_PATRIMONIAL",
                                                    "MOVIMENTACAO_BEM_PATRIMONIAL",
                                                    "PARTICIPACAO_PROC_LICIT_ITEM",
                                                    "PESSOA"};

// A complete load written by the generator into the folder of a session of the engine.
struct CargaGerada {
    // CargaTeste provides the session and its folder, and the options point the generator at that
    // folder, so validar() reads exactly what was written. CargaTeste takes (exercise, type,
    // month) while this constructor takes (exercise, month, type).
    teste::CargaTeste carga;
    OpcoesAmostra o;
    CargaGerada(const std::string& exercicio, const std::string& mes, const std::string& tipo,
                const std::string& fiscalizado = "01", const std::string& esfera = "M")
        : carga(exercicio, tipo, mes, TipoValidacao::CargaCompleta, fiscalizado, esfera) {
        o.regras = kRegras;
        o.saida = carga.pasta;
        o.exercicio = exercicio;
        o.mes = mes;
        o.tipoCarga = tipo;
        o.tipoFiscalizado = fiscalizado;
        o.esfera = esfera;
        o.hash = true;
        // The per-table count overrides `registros` for this table only. Tests that want uniform
        // small files clear the map.
        o.registrosPorTabela["LDO_AMF_META_FISCAL"] = 45;  // every fiscal target with every kind of value
    }
};

// Each case writes 40 records per table and must validate with no findings, no messages on the
// session's port, and the clean-load result text.
TEST(RegrasAmostra, CargaLimpaComAsTabelasDasRegrasPassaNaValidacao) {
    struct Caso {
        const char* exercicio;
        const char* mes;
        const char* carga;
        bool todas;  // every table of the load, else the tables with rules
        const char* fiscalizado = "01";
        const char* esfera = "M";
    };
    // By exercise: the budget code of 2013 (11 parts), 2017 (15) and 2022 (14 parts, new layout);
    // by load: the monthly load before the split and the loads that carry the tables after it; by
    // unit and sphere: the pension scheme (payroll totals, benefit processes) and the state sphere
    // (agreements, transfers, laws of the own sphere); the planning pieces, the initial and the
    // closing load (values that depend on the load).
    for (const Caso& c :
         {Caso{"2017", "03", "MS", false}, Caso{"2013", "05", "MS", true}, Caso{"2019", "12", "MS", true},
          Caso{"2021", "03", "CT", true}, Caso{"2021", "03", "FP", true}, Caso{"2021", "03", "CC", true},
          Caso{"2021", "03", "PA", true}, Caso{"2021", "03", "PL", true}, Caso{"2022", "06", "CT", true},
          Caso{"2017", "03", "MS", true, "RPPS"}, Caso{"2017", "06", "MS", true, "12", "E"},
          Caso{"2022", "06", "CT", true, "12", "E"}, Caso{"2017", "03", "BP", true, "RPPS"},
          Caso{"2021", "05", "BP", true, "RPPSe", "E"}, Caso{"2017", "", "00", true},
          Caso{"2015", "", "99", true}, Caso{"2021", "", "13", true}}) {
        SCOPED_TRACE(std::string(c.carga) + " " + c.mes + "/" + c.exercicio + " " + c.fiscalizado + " " +
                     c.esfera);
        CargaGerada g(c.exercicio, c.mes, c.carga, c.fiscalizado, c.esfera);
        g.o.registros = 40;
        g.o.todasDaCarga = c.todas;
        // Without `todas`, only the tables that carry the rule functions are written.
        if (!c.todas) g.o.tabelas = kTabelasComRegras;
        const ResultadoAmostra r = gerarAmostra(g.o);
        ASSERT_TRUE(r.ok) << r.erro;
        EXPECT_THAT(g.carga.validar(), ::testing::IsEmpty());
        // gtest builds the streamed message only when the expectation fails, so front() runs only
        // when messages exist.
        EXPECT_TRUE(g.carga.porta.mensagens.empty()) << g.carga.porta.textos().front();
        EXPECT_EQ(g.carga.resultado(), "CARGA VALIDADA SEM ERROS!");
    }
}

// Files of one or two records still pass the table-level rules of their tables: what the rules
// require and no record carries is written after the records asked for. By load: the monthly load
// (the transfer the unit type requires, both movement types of December before 2020), the planning
// pieces and the initial load before and from 2015 (their account groups, the plan's years, every
// fiscal target), the closing load; by unit: the executive without a pension scheme of its own, the
// council, a fund of the state sphere (a code the received transfer's test finds in its text), the
// consortium and the pension scheme in the initial loads up to 2014 (officials' pay, councils,
// municipalities, goods accounts).
TEST(RegrasAmostra, ArquivosPequenosPassamNasRegrasDeTabela) {
    // Each case runs with one and with two records, so table-level rules must be satisfied without
    // relying on many records.
    struct Caso {
        const char* exercicio;
        const char* mes;
        const char* carga;
        const char* fiscalizado;
        const char* esfera = "M";
    };
    for (const Caso& c :
         {Caso{"2019", "12", "MS", "01"}, Caso{"2021", "03", "CT", "02"}, Caso{"2021", "06", "CT", "20", "E"},
          Caso{"2017", "07", "MS", "01"}, Caso{"2013", "", "00", "01"}, Caso{"2016", "", "00", "01"},
          Caso{"2017", "", "99", "01"}, Caso{"2013", "", "99", "01"}, Caso{"2013", "", "99", "02"},
          Caso{"2013", "", "99", "10"}, Caso{"2013", "", "99", "RPPS"}, Caso{"2021", "", "13", "01"}}) {
        for (int registros : {1, 2}) {
            SCOPED_TRACE(std::string(c.carga) + " " + c.mes + "/" + c.exercicio + " " + c.fiscalizado + " " +
                         std::to_string(registros));
            CargaGerada g(c.exercicio, c.mes, c.carga, c.fiscalizado, c.esfera);
            // The session is told the unit has no pension scheme of its own, which decides which
            // rules apply.
            g.carga.s.painel.chkPossuiPrevidenciaPropria = false;
            g.o.registros = registros;
            // Clearing the map stops LDO_AMF_META_FISCAL from being written with 45 records, so
            // every table gets the small count.
            g.o.registrosPorTabela.clear();
            g.o.todasDaCarga = true;
            const ResultadoAmostra r = gerarAmostra(g.o);
            ASSERT_TRUE(r.ok) << r.erro;
            EXPECT_THAT(g.carga.validar(), ::testing::IsEmpty());
            EXPECT_EQ(g.carga.resultado(), "CARGA VALIDADA SEM ERROS!");
        }
    }
}

// Each table-level rule (and 200, the CPF of a person who may be a minor) seeded alone shows one
// finding of that rule or of the whole-file check it calls, in a load where it applies; 305 and 311
// by the aspect the target's field names.
TEST(RegrasAmostra, CadaFalhaDeRegraDeTabelaMostraSoOAchadoDaRegra) {
    // `falha` is "regra:NNN", optionally "=TABELA.CAMPO" for a target and "@n" for a record.
    // `linha` is the record the finding names, 0 when it names none. `campo` is empty for rules
    // that report no field.
    struct Caso {
        const char* exercicio;
        const char* mes;
        const char* carga;
        const char* fiscalizado;
        std::string falha;
        const char* rotulo;  // after "Erro em --> "
        const char* campo;
        int linha;
        const char* trecho;  // of the description
    };
    const std::string m = "MOVIMENTO_CONTA_CONTABIL_KSAQZ.";
    // The same code can appear in several cases with different loads or targets. For example, 311
    // shows a different aspect in the initial, monthly and closing loads, and on the account or
    // value fields.
    const std::vector<Caso> casos = {
        {"2017", "01", "MS", "01", "regra:200@2", "mtdValidar_CPF", "PESS_CPF", 2, "CPF inválido"},
        {"2016", "", "00", "01", "regra:300", "mtdRetornarExercicioPPA", "PPA_EXERCICIO", 0, "\"2016\""},
        {"2017", "01", "MS", "01", "regra:301@2", "mtdValidarFuncao301", "BEM_CODIGO", 2, "(\"0\")"},
        {"2017", "01", "MS", "01", "regra:302@2", "mtdValidarFuncao302", "PESS_TIPOPREVIDENCIA", 2, "=2"},
        {"2021", "03", "CT", "01", "regra:303@2", "mtdValidarFuncao303", "TDVPB_CODIGO", 2, "=12"},
        {"2015", "03", "MS", "01", "regra:304@2", "mtdValidarFuncao304", "ALTLOA_VALOR/ALTLOA_TIPOALTERACAO",
         0, "anulações"},
        {"2017", "", "00", "01", "regra:305", "mtdValidarFuncao305", "LAMFRRAD_VALOR/LAMFRRAD_DESCRICAO", 0,
         "SEM INFORMAÇÃO"},
        {"2017", "", "00", "01", "regra:305=LDO_AMF_RENUNCIA_REC_AUMEN_DES.LAMFRRAD_Tipo",
         "mtdValidarFuncao305", "LAMFRRAD_TIPO", 0, "1-Renúncia"},
        {"2017", "", "00", "01", "regra:306", "mtdValidarFuncao306", "LARFPR_VALOR/LARFPR_DESCRICAOPASSIVO",
         0, "NADA CONSTA"},
        {"2017", "", "00", "01", "regra:307", "mtdValidarFuncao307", "TMF_CODIGO/LAMFRRAD_VALOR", 0,
         "META_FISCAL"},
        {"2017", "", "00", "01", "regra:308@2", "mtdValidarFuncao308", "FN_CODIGO", 0, "DOTACAO"},
        {"2017", "", "00", "01", "regra:309@2", "mtdValidarFuncao309", "ORG_TIPO", 0, "ORGAO_TIPO"},
        {"2013", "", "99", "02", "regra:310", "mtdValidarFuncao310", "TRESP_CODIGO", 0, "remuneração"},
        {"2017", "", "00", "01", "regra:311@2", "mtdValidarFuncao311", "TMC_CODIGO", 0, "1-Abertura"},
        {"2021", "03", "CT", "01", "regra:311@2", "mtdValidarFuncao311", "TMC_CODIGO", 0,
         "2-Movimento Mensal\" nesta"},
        {"2019", "12", "MS", "01", "regra:311", "mtdValidarFuncao311", "TMC_CODIGO", 0, "3-Encerramento"},
        {"2021", "03", "CT", "02", "regra:311=" + m + "ECKSA_CODIGO", "mtdValidarFuncao311", "ECKSA_CODIGO",
         0, "(conta 45112000000)"},
        {"2014", "05", "MS", "01", "regra:311=" + m + "ECKSA_CODIGO", "mtdValidarFuncao311", "ECKSA_CODIGO",
         0, "(conta 51210000000)"},
        {"2013", "", "99", "01", "regra:311=" + m + "ECKSA_CODIGO@2", "mtdVerificarContaSaldoInicial",
         "MCC_VALORCREDITO/MCC_VALORDEBITO", 2, "\"3, 4, 5, 6, 7 ou 8\""},
        {"2016", "", "00", "01", "regra:311=" + m + "ECKSA_CODIGO", "mtdVerificarContaOrcamentaria",
         "MCC_VALORCREDITO/MCC_VALORDEBITO", 1, "Orçamento"},
        {"2021", "03", "CT", "01", "regra:311=" + m + "MCC_VALORDEBITO@12", "mtdVerificarValorDebitoECredito",
         "MCC_VALORCREDITO/MCC_VALORDEBITO", 12, "devem ser positivos"},
        {"2021", "03", "CT", "01", "regra:311=" + m + "MCC_VALORCREDITO", "mtdVerificarValorMovimento",
         "MCC_VALORCREDITO/MCC_VALORDEBITO", 0, "não confere"},
        {"2013", "", "99", "RPPS", "regra:312@2", "mtdVerificarObrigatoriedadeBensMoveis", "", 0,
         "12421010000"},
        {"2013", "", "99", "RPPS", "regra:313@2", "mtdVerificarObrigatoriedadeBensImoveis", "", 0,
         "12421020000"},
        {"2013", "", "99", "01", "regra:314", "mtdVerificarObrigatoriedadeFUNDEB", "", 0, "FUNDEB"},
        {"2013", "", "99", "10", "regra:315", "mtdVerificarMunicipiosConsorcio", "", 0, "2 municípios"},
    };
    std::set<std::string> codigos;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.falha + " " + c.carga + " " + c.mes + "/" + c.exercicio + " " + c.fiscalizado);
        // Characters 6 to 8 are the code after "regra:", e.g. "regra:311=..." gives "311".
        codigos.insert(c.falha.substr(6, 3));
        CargaGerada g(c.exercicio, c.mes, c.carga, c.fiscalizado);
        // Every case runs as a unit without a pension scheme of its own, with 12 records and every
        // table of the load, so the seeded fault is the only thing that can produce a finding.
        g.carga.s.painel.chkPossuiPrevidenciaPropria = false;
        g.o.registros = 12;
        g.o.todasDaCarga = true;
        g.o.falhas = {c.falha};
        const ResultadoAmostra r = gerarAmostra(g.o);
        ASSERT_TRUE(r.ok) << r.erro;
        const std::vector<Achado> achados = g.carga.validar();
        // Exactly one finding: the seeded rule must not trigger other rules.
        ASSERT_EQ(achados.size(), 1u) << ::testing::PrintToString(achados);
        EXPECT_EQ(achados[0].tipoErro, std::string("Erro em --> ") + c.rotulo);
        EXPECT_EQ(achados[0].nomeCampo, c.campo);
        EXPECT_EQ(achados[0].numLinha, c.linha);
        EXPECT_NE(achados[0].descricao.find(c.trecho), std::string::npos) << achados[0].descricao;
    }
    const std::vector<std::string>& todos = codigosComFalhaRegra();
    // The codes covered must equal every fault-capable code from "200" to the end of
    // codigosComFalhaRegra(). A new code there needs a case here. If "200" is absent, find returns
    // end and the expected set is empty.
    EXPECT_EQ(codigos, std::set<std::string>(std::find(todos.begin(), todos.end(), "200"), todos.end()));
}

// The label of a rule's finding: the generic check's own when the rule delegates to it.
std::string rotuloDaRegra(const std::string& codigo) {
    if (codigo == "001" || codigo == "063" || codigo == "143")
        return "Erro em --> mtdVerificarConteudoPermitido";
    if (codigo == "059" || codigo == "060" || codigo == "141" || codigo == "167")
        return "Erro em --> mtdValidar_CPF";
    if (codigo == "061") return "Erro em --> mtdValidar_CNPJ";
    if (codigo == "092" || codigo == "145" || codigo == "146" || codigo == "147")
        return "Erro em --> mtdValidar_ConteudoCondicional";
    if (codigo == "161") return "Erro em --> mtdValidarFuncao161a";
    if (codigo == "002") return "Erro em --> mtdValidar_NumeroAno";
    if (codigo == "004") return "Erro em --> mtdValidar_Competencia";
    if (codigo == "005") return "Erro em --> mtdValidar_CompetenciaData";
    if (codigo == "012") return "Erro em --> mtdValidar_NumeroDigitoAno";
    return "Erro em --> mtdValidarFuncao" + codigo;
}

// The string comparison works because codes are three digits with zero padding. Exactly 41 codes
// up to 050 must exist, and they must open codigosComFalhaRegra() in the same order.
TEST(RegrasAmostra, CadaFalhaDeRegraMostraSoOAchadoDaRegraNoRegistro) {
    std::vector<std::string> codigos;
    for (const char* c : codigosDeRegra())
        if (std::string(c) <= "050") codigos.emplace_back(c);
    ASSERT_EQ(codigos.size(), 41u);
    EXPECT_TRUE(std::equal(codigos.begin(), codigos.end(), codigosComFalhaRegra().begin()));
    CargaGerada g("2017", "03", "MS");  // one session, a new load in its folder for each rule
    g.o.tabelas = kTabelasComRegras;
    g.o.registros = 3;
    for (const std::string& codigo : codigos) {
        SCOPED_TRACE(codigo);
        // The session is reused, so the folder is emptied and the port messages cleared before
        // each rule. Otherwise the previous rule's files or messages would be seen.
        for (const auto& e : fs::directory_iterator(g.carga.pasta)) fs::remove(e.path());
        g.carga.porta.mensagens.clear();
        g.o.falhas = {"regra:" + codigo + "@2"};
        const ResultadoAmostra r = gerarAmostra(g.o);
        ASSERT_TRUE(r.ok) << r.erro;
        const std::vector<Achado> achados = g.carga.validar();
        // Several findings are allowed here, but each must carry this rule's label and point at
        // record 2, where the fault was seeded.
        ASSERT_FALSE(achados.empty());
        for (const Achado& a : achados) {
            EXPECT_EQ(a.tipoErro, rotuloDaRegra(codigo)) << a.descricao;
            EXPECT_EQ(a.numLinha, 2) << a.descricao;
        }
        EXPECT_TRUE(g.carga.porta.mensagens.empty());
    }
}

// The tables whose fields carry the rule functions 054-177 in the monthly load of March 2017.
const std::vector<std::string> kTabelasMensais054a177 = {"INCLUSAO_DOTACAO",
                                                         "MOVIMENTO_ALMOXARIFADO",
                                                         "MOVIMENTO_RESTOS_PAGAR",
                                                         "EMPENHO_COMPLEMENTO",
                                                         "TRANSFERENCIA_FINANCEIRA",
                                                         "CADASTRO_CREDOR",
                                                         "CONVENIO",
                                                         "PARTICIPACAO_PROC_LICIT_LOTE",
                                                         "INVESTIMENTO_APLICACAO",
                                                         "RELATORIO_INVESTIMENTOS",
                                                         "DOCUMENTO_DIVULGACAO",
                                                         "PUBLICACAO_LRF",
                                                         "RESPONSAVEL_PERIODO_ADM",
                                                         "CADASTRO_SERVIDOR",
                                                         "DEPENDENTE_SERVIDOR",
                                                         "FOLHA_PAGAMENTO",
                                                         "FOLHA_PAGAMENTO_SERVIDOR",
                                                         "CONTRATO"};

// Every rule of 054-177 seeded alone in the second record of a load where it can fire shows one
// finding, of that rule, in that record: most in the monthly load of March 2017; the rules of the
// planning pieces, the initial load, the benefit processes, the bids by item, the laws of the own
// sphere, the closing load's RTF and the pension scheme's payroll in loads of their own.
TEST(RegrasAmostra, CadaFalhaDeRegra054a177MostraSoOAchadoDaRegraNoRegistro) {
    // Each entry is a load with the tables it writes and the codes it tests. The entry with no
    // codes tests every code in range that no other entry claims.
    struct Carga {
        const char* exercicio;
        const char* mes;
        const char* tipo;
        const char* fiscalizado;
        std::vector<std::string> tabelas;
        std::vector<std::string> codigos;  // empty: the codes no other load takes
    };
    const std::vector<Carga> cargas = {
        {"2017",
         "",
         "00",
         "01",
         {"INCLUSAO_DOTACAO", "SALDO_CONTA_CONTABIL", "INDICADOR_PROGRAMA_PPA"},
         {"056", "126", "142"}},
        {"2017", "", "99", "01", {"MOVIMENTO_ALMOXARIFADO"}, {"107"}},
        {"2017",
         "03",
         "BP",
         "RPPS",
         {"PROC_BENEFICIO_PREVIDENCIARIO", "PROC_BENEF_MEDIA_CONTRIBUTIVA", "PROC_BENEFICIO_PREV_PESSOA"},
         {"129", "140", "141", "143", "152", "158", "159", "161"}},
        {"2021", "03", "PL", "01", {"PROC_LICIT_ABERTURA_RETIFIC", "PARTICIPACAO_PROC_LICIT_ITEM"}, {"133"}},
        {"2022", "03", "CT", "01", {"LEI"}, {"145"}},
        {"2021", "", "13", "01", {"RELATORIO_CONTROLE_INTERNO"}, {"087"}},
        {"2017", "03", "MS", "RPPS", {"FOLHA_PAGAMENTO"}, {"160"}},
        {"2017", "03", "MS", "01", kTabelasMensais054a177, {}},
    };
    // The codes strictly between 050 and 200 must equal the generator's list for that range, so a
    // new rule in it shows up here.
    std::vector<std::string> codigos;
    for (const char* c : codigosDeRegra())
        if (std::string(c) > "050" && std::string(c) < "200") codigos.emplace_back(c);
    EXPECT_EQ(codigos, codigosFalha054a177());
    std::set<std::string> outros;
    for (const Carga& c : cargas) outros.insert(c.codigos.begin(), c.codigos.end());
    size_t testados = 0;
    for (const Carga& c : cargas) {
        CargaGerada g(c.exercicio, c.mes, c.tipo, c.fiscalizado);
        g.o.tabelas = c.tabelas;
        g.o.registros = 3;
        for (const std::string& codigo : codigos) {
            // In the catch-all load, codes claimed elsewhere are skipped. In the other loads, only
            // the codes they list are tested.
            if (c.codigos.empty() ? outros.count(codigo) > 0
                                  : std::find(c.codigos.begin(), c.codigos.end(), codigo) == c.codigos.end())
                continue;
            SCOPED_TRACE(codigo + " " + c.tipo + " " + c.fiscalizado);
            ++testados;
            for (const auto& e : fs::directory_iterator(g.carga.pasta)) fs::remove(e.path());
            g.carga.porta.mensagens.clear();
            g.o.falhas = {"regra:" + codigo + "@2"};
            const ResultadoAmostra r = gerarAmostra(g.o);
            ASSERT_TRUE(r.ok) << r.erro;
            const std::vector<Achado> achados = g.carga.validar();
            // Unlike the test of codes up to 050, exactly one finding is required, of this rule
            // and in record 2.
            ASSERT_EQ(achados.size(), 1u) << ::testing::PrintToString(achados);
            EXPECT_EQ(achados[0].tipoErro, rotuloDaRegra(codigo)) << achados[0].descricao;
            EXPECT_EQ(achados[0].numLinha, 2) << achados[0].descricao;
            EXPECT_TRUE(g.carga.porta.mensagens.empty());
        }
    }
    // This equality holds only if each code in range is tested exactly once. A code claimed by two
    // loads, or a listed code outside the range, breaks it.
    EXPECT_EQ(testados, codigos.size());
}

// With the attachments checked: the files written are those the records name, also when a seeded
// fault changes, adds or removes a name, so that only the rule's finding shows.
TEST(RegrasAmostra, AnexosCitadosPelasRegrasSaoOsArquivosDaPasta) {
    struct Caso {
        const char* falha;  // empty: a clean load
        const char* rotulo;
    };
    // XMLePDF validation also checks the attachments, so the PDF and RTF files written must match
    // the names the records carry. The argument order here is exercise, type, month.
    teste::CargaTeste carga("2019", "MS", "12", TipoValidacao::XMLePDF);
    OpcoesAmostra o;
    o.regras = kRegras;
    o.saida = carga.pasta;
    o.exercicio = "2019";
    o.mes = "12";
    o.tipoCarga = "MS";
    o.todasDaCarga = true;
    o.anexos = true;
    o.registros = 6;
    for (const Caso& c :
         {Caso{"", ""}, Caso{"regra:088=LEI.LEI_NomeArqPDF@2", "Erro em --> mtdValidarFuncao088"},
          Caso{"regra:089@2", "Erro em --> mtdValidarFuncao089"},
          Caso{"regra:100@2", "Erro em --> mtdValidarFuncao100"},
          Caso{"regra:128@2", "Erro em --> mtdValidarFuncao128"},
          Caso{"regra:131@2", "Erro em --> mtdValidarFuncao131"}}) {
        SCOPED_TRACE(c.falha);
        // Each case starts from an empty folder, so attachments written for an earlier fault
        // cannot satisfy or upset a later one.
        for (const auto& e : fs::directory_iterator(carga.pasta)) fs::remove(e.path());
        o.falhas.clear();
        // An empty fault string means a clean load, which must validate with no findings.
        if (*c.falha) o.falhas.emplace_back(c.falha);
        const ResultadoAmostra r = gerarAmostra(o);
        ASSERT_TRUE(r.ok) << r.erro;
        const std::vector<Achado> achados = carga.validar();
        if (!*c.rotulo) {
            EXPECT_THAT(achados, ::testing::IsEmpty());
            continue;
        }
        ASSERT_EQ(achados.size(), 1u) << ::testing::PrintToString(achados);
        EXPECT_EQ(achados[0].tipoErro, c.rotulo);
    }
}

// Fault forms: "regra:013/2" hits every second record; "regra:041" gives no target or record; the
// third gives a field target and record 3. Rule faults must still be reproducible byte for byte.
TEST_F(Amostra, FalhasDeRegraMesmaSementeMesmosBytesEAlvosInvalidos) {
    o.exercicio = "2017";
    o.tipoCarga = "MS";
    o.tabelas = kTabelasComRegras;
    o.registros = 4;
    o.falhas = {"regra:013/2", "regra:041", "regra:001=PESSOA.PESS_Sexo@3"};
    ASSERT_TRUE(gerarAmostra(o).ok);
    const std::string empenho = ler("EMPENHO.XML"), pessoa = ler("PESSOA.XML");
    o.saida = pasta / "de-novo";
    ASSERT_TRUE(gerarAmostra(o).ok);
    EXPECT_EQ(ler("EMPENHO.XML"), empenho);
    EXPECT_EQ(ler("PESSOA.XML"), pessoa);
    // The value the fault wrote for rule 001 appears literally in record 3's sex field.
    EXPECT_NE(pessoa.find("PESS_Sexo=\"X\""), std::string::npos);

    struct Caso {
        const char* falha;
        const char* erro;
    };
    // Only LEI is written, so targets in other tables, and rules that only other tables carry,
    // must be rejected. Each error message must name the cause.
    o.tabelas = {"LEI"};
    for (const Caso& c :
         {Caso{"regra:033", "regra desconhecida \"033\""}, Caso{"regra:1", "regra desconhecida \"1\""},
          Caso{"regra:001@0", "registros inválidos"}, Caso{"regra:001=LEI", "alvo inválido"},
          Caso{"regra:001=LEI.LEI_Ementa", "o campo LEI.LEI_Ementa não tem a regra 001"},
          Caso{"regra:001=PESSOA.PESS_Sexo", "não está nas tabelas gravadas"},
          Caso{"regra:013", "nenhum campo das tabelas gravadas tem a regra 013"},
          Caso{"regra:300", "nenhuma tabela gravada tem a regra 300"},
          Caso{"regra:311=LEI", "a tabela LEI não tem a regra 311"}}) {
        o.falhas = {c.falha};
        const ResultadoAmostra r = gerarAmostra(o);
        EXPECT_FALSE(r.ok) << c.falha;
        EXPECT_NE(r.erro.find(c.erro), std::string::npos) << c.falha << ": " << r.erro;
    }
}

}  // namespace
}  // namespace nevra::amostra
