// Rule 200 and the table-level rules 300 to 315 through the real content validation: each case is a
// data file of the table whose row names the rule, the load it is validated in, other files of the
// folder where a rule reads them, and the findings ("FILE|line|FIELD|label|description") expected.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "rules/casos_regras.h"
#include "sessao/erros.h"

namespace nevra::teste {
namespace {

// Table whose data file the movement cases validate, as "MOVIMENTO_CONTA_CONTABIL_KSAQZ.XML", with
// rules 311 and 312.
const std::string kMovimento = "MOVIMENTO_CONTA_CONTABIL_KSAQZ";
// Field label the movement check methods put on their findings, used by doMetodo in
// MovimentoContabil.
const std::string kCampoDC = "MCC_VALORCREDITO/MCC_VALORDEBITO";

// Load a case is validated in. The defaults are year 2021, month 03, type 01, mode N, with an own
// pension regime. conferirTabelas passes exercicio and mes to the ValidacaoEmLinha constructor,
// and validarTabela copies the other three into the session.
struct Carga {
    std::string exercicio = "2021";
    std::string mes = "03";
    std::string tipo = "01";
    std::string modo = "N";
    bool previdenciaPropria = true;
};

// "FILE|line|FIELD|label|description".
std::string achadoTabela(const std::string& arquivo, int linha, const std::string& campo,
                         const std::string& rotulo, const std::string& descricao) {
    // Builds the same string validarTabela makes from a stored finding. The field is upper-cased
    // because the error list stores it that way, so expected values may spell it as the table
    // does: ("PPA.XML", 0, "PPA_Exercicio", ...) gives "PPA.XML|0|PPA_EXERCICIO|...".
    return arquivo + "|" + std::to_string(linha) + "|" + maiusculas(campo) + "|" + rotulo + "|" + descricao;
}

// One table case. outros defaults to empty, so the cases that need no other file of the folder
// list only six members.
struct CasoTabela {
    std::string descricao;
    std::string codigo;  // the table's CODFUNCAO
    std::string tabela;
    std::vector<Registro> registros;
    Carga carga;
    std::vector<std::string> esperado;
    std::map<std::string, std::vector<Registro>> outros = {};  // other files of the folder
};

// Sets the load in the session and writes the other files before validating, so a rule that opens
// one of them finds it. No field rules are passed, so only the table's code or codes run. Findings
// come back in the order they were recorded.
std::vector<std::string> validarTabela(const CasoTabela& c, ValidacaoEmLinha& v) {
    v.s.carga.vgsTipoFiscalizado = c.carga.tipo;
    v.s.carga.vgsModoCarga = c.carga.modo;
    v.s.painel.chkPossuiPrevidenciaPropria = c.carga.previdenciaPropria;
    for (const auto& [nome, registros] : c.outros) v.escreverArquivo(nome, registros);
    v.validar({}, c.registros, c.tabela, c.codigo);
    std::vector<std::string> r;
    for (const Achado& a : lerAchados(v.s))
        r.push_back(achadoTabela(a.nomeArquivoXml, static_cast<int>(a.numLinha), a.nomeCampo, a.tipoErro,
                                 a.descricao));
    return r;
}

// Each case gets a fresh validation, so files and findings of one case never reach the next. No
// message box may have been shown, which is how a failure while recording a finding shows up.
void conferirTabelas(const std::vector<CasoTabela>& casos) {
    for (const CasoTabela& c : casos) {
        SCOPED_TRACE(c.descricao);
        ValidacaoEmLinha v(c.carga.exercicio, c.carga.mes);
        EXPECT_EQ(validarTabela(c, v), c.esperado);
        EXPECT_TRUE(v.porta.mensagens.empty());
    }
}

// Only year, month and type vary; mode stays "N" and the own pension regime stays on.
Carga carga(std::string exercicio, std::string mes = "03", std::string tipo = "01") {
    Carga c;
    c.exercicio = std::move(exercicio);
    c.mes = std::move(mes);
    c.tipo = std::move(tipo);
    return c;
}

// ---- rule 200

TEST(Regras200a315, CpfDeMenorDeUnidadeListada) {
    // Rule 200 on PESS_CPF. The last argument lists, split by "|", the unit codes the exemption is
    // tied to; each case sets edtCodUG inside or outside it.
    const CampoRegra cpf{"PESS_CPF", "200", "C(14)", "C", "", "1234567|7654321"};
    // Record with only the CPF and the birth date the rule compares against the run's start date.
    const auto pessoa = [](const std::string& valor, const std::string& nascimento) {
        return Registro{{"PESS_CPF", valor}, {"PESS_DataNascimento", nascimento}};
    };
    // The run started on 10/04/2021: born in 2010 is 11, in 1990 is 31.
    struct Caso {
        // When cpfConferido is false, nothing is expected: a minor of a listed unit may send "NÃO
        // POSSUI". When it is true, the CPF is checked, and a text that is not a valid CPF gives
        // message 39 labelled mtdValidar_CPF.
        const char* descricao;
        std::string unidade;
        Registro registro;
        bool cpfConferido;
    };
    const Caso casos[] = {
        {"menor de unidade listada sem CPF", "1234567", pessoa("NÃO POSSUI", "01/01/2010"), false},
        {"menor de unidade listada com CPF errado", "1234567", pessoa("000.000.000-00", "01/01/2010"), true},
        {"adulto de unidade listada", "1234567", pessoa("NÃO POSSUI", "01/01/1990"), true},
        {"menor de outra unidade", "1111111", pessoa("NÃO POSSUI", "01/01/2010"), true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        // Default load; only the unit code changes between cases.
        ValidacaoEmLinha v;
        v.s.painel.edtCodUG = c.unidade;
        // Kept to build the expected message, which quotes the value sent.
        const std::string valor = c.registro.at("PESS_CPF");
        EXPECT_EQ(v.validar({cpf}, {c.registro}),
                  c.cpfConferido ? std::vector<std::string>{achado("PESS_CPF", "Erro em --> mtdValidar_CPF",
                                                                   39, {"PESS_CPF", valor})}
                                 : std::vector<std::string>{});
    }
}

// ---- whole-file walks, codes a unit may not send, budget and fiscal targets

TEST(Regras200a315, ArquivoInteiroEOrcamento) {
    // Record of a declared asset. Code "0" means no asset, and then rule 301 wants value and date
    // empty.
    const auto bem = [](const std::string& codigo, const std::string& valor, const std::string& data) {
        return Registro{{"BEM_Codigo", codigo}, {"RDB_Valor", valor}, {"RDB_DataAquisicao", data}};
    };
    const std::string tabelaBem = "RESPONSAVEL_DECLARACAO_BEM";
    const auto pessoal = [](const std::string& tipo) { return Registro{{"PESS_TipoPrevidencia", tipo}}; };
    // Without an own pension regime, rule 302 forbids the general regime type 2.
    Carga semRegime = carga("2021");
    semRegime.previdenciaPropria = false;
    const std::string texto302 =
        "O campo \"PESS_TIPOPREVIDENCIA=2\" deve ser enviado apenas pela Previdência Social";
    // Record findings carry the 1-based record number. The three "2" records of the 302 case sit
    // at 1, 3 and 4.
    const auto a302 = [&](int linha) {
        return achadoTabela("CARGA_HORARIA_FUNCAO_PESSOAL.XML", linha, "PESS_TipoPrevidencia", regra("302"),
                            texto302);
    };
    // Budget change with an empty decree number but a law number. Rule 304 counts such records as
    // not coming from additional credits.
    const auto alteracao = [](const std::string& tipo, const std::string& recursos,
                              const std::string& valor) {
        return Registro{{"ALTLOA_TipoAlteracao", tipo},
                        {"ALTLOA_TipoRecursos", recursos},
                        {"ALTLOA_Valor", valor},
                        {"DECR_Numero", ""},
                        {"LEI_Numero", "10/2015"}};
    };
    const std::string texto304 =
        "As anulações de dotação orçamentária, que não são oriundas de créditos adicionais (Sem DECR_NUMERO "
        "ou "
        "LEI_NUMERO), devem ser menores ou iguais as alterações do detalhamento de despesa, que não são "
        "oriundas de "
        "créditos adicionais, devido a aprovação do orçamento até o nível de modalidade de aplicação na "
        "fonte de "
        "recursos \"anulação\" (campos ALTLOA_TIPOALTERACAO=5 e ALTLOA_TIPORECURSOS=1)";
    const std::string a304 =
        achadoTabela("ALTERACAO_LOA.XML", 0, "ALTLOA_VALOR/ALTLOA_TIPOALTERACAO", regra("304"), texto304);
    // Every pair of fiscal target 1 to 5 and value type 1 to 9 except (5, 9): 45 pairs less one
    // gives 44 records, which rule 307 rejects.
    std::vector<Registro> metas;
    for (int t = 1; t <= 5; ++t)
        for (int u = 1; u <= 9; ++u)
            if (t != 5 || u != 9)
                metas.push_back({{"TMF_Codigo", std::to_string(t)}, {"TVMF_Codigo", std::to_string(u)}});
    // Adds the missing pair back, giving all 45, which rule 307 accepts.
    std::vector<Registro> todasAsMetas = metas;
    todasAsMetas.push_back({{"TMF_Codigo", "5"}, {"TVMF_Codigo", "9"}});
    const std::string a307 =
        achadoTabela("LDO_AMF_META_FISCAL.XML", 0, "TMF_Codigo/LAMFRRAD_Valor", regra("307"),
                     "É obrigatório enviar um registro para cada tipo de meta fiscal da tabela interna "
                     "TIPO_META_FISCAL, bem como "
                     "os valores correntes e constantes da meta do exercício e dos 2 subsequentes e os "
                     "valores fixados nos 3 "
                     "exercícios anteriores, conforme a tabela interna TIPO_VALOR_META_FISCAL.");
    // In the 2013 planning load (month "00"), the plan covers 2010 to 2013. Records for 2010 and
    // 2012 leave 2011 and 2013 missing, each reported with message 54. In month 03 the check does
    // not run. Rule 301 fires only on record 2, the "0" code carrying a value.
    conferirTabelas({
        {"300: os quatro anos do plano de 2013",
         "300",
         "PPA",
         {{{"PPA_Exercicio", "2010"}}, {{"PPA_Exercicio", "2012"}}},
         carga("2013", "00"),
         {achadoTabela("PPA.XML", 0, "PPA_Exercicio", "Erro em --> mtdRetornarExercicioPPA",
                       mensagem(54, {"2011"})),
          achadoTabela("PPA.XML", 0, "PPA_Exercicio", "Erro em --> mtdRetornarExercicioPPA",
                       mensagem(54, {"2013"}))}},
        {"300: só no planejamento", "300", "PPA", {{{"PPA_Exercicio", "2010"}}}, carga("2013"), {}},
        {"301: nenhum bem com valor",
         "301",
         tabelaBem,
         {bem("0", "", ""), bem("0", "1500.00", ""), bem("7", "10.00", "01/01/2020")},
         carga("2021"),
         {achadoTabela(
             tabelaBem + ".XML", 2, "BEM_Codigo", regra("301"),
             "A data de aquisição (\"\") e/ou o valor (\"1500.00\") deve(m) ser preenchido(s) quando o "
             "campo BEM_CODIGO (\"0\") for diferente de \"0\" (nenhum bem e direito a declarar)")}},
        {"302: três registros do regime geral",
         "302",
         "CARGA_HORARIA_FUNCAO_PESSOAL",
         {pessoal("2"), pessoal("1"), pessoal("2"), pessoal("2")},
         semRegime,
         {a302(1), a302(3), a302(4)}},
        {"302: unidade de outro tipo",
         "302",
         "CARGA_HORARIA_FUNCAO_PESSOAL",
         {pessoal("2")},
         [&] {
             // Same load as the 302 case that fails, with only the unit type changed to 02; the
             // rule then finds nothing.
             Carga c = semRegime;
             c.tipo = "02";
             return c;
         }(),
         {}},
        {"304: anulações maiores que as alterações",
         "304",
         "ALTERACAO_LOA",
         {alteracao("1", "1", "100.00"), alteracao("5", "1", "50.00")},
         carga("2015"),
         {a304}},
        // "05" is the annulment type read as a number, but not the text "5" the sums and the
        // decree check look for: both checks are negative.
        {"304: as duas verificações negativas em 2015",
         "304",
         "ALTERACAO_LOA",
         {alteracao("1", "1", "100.00"), alteracao("05", "1", "50.00")},
         carga("2015"),
         {a304, a304}},
        {"304: 2016 não verifica",
         "304",
         "ALTERACAO_LOA",
         {alteracao("1", "1", "100.00"), alteracao("05", "1", "50.00")},
         carga("2016"),
         {}},
        {"304: sem anulação, as somas não importam; sem decreto, o achado do decreto",
         "304",
         "ALTERACAO_LOA",
         {alteracao("1", "1", "100.00")},
         carga("2015"),
         {a304}},
        {"307: falta o valor 9 da meta 5", "307", "LDO_AMF_META_FISCAL", metas, carga("2015"), {a307}},
        {"307: todas as metas", "307", "LDO_AMF_META_FISCAL", todasAsMetas, carga("2015"), {}},
        {"308: função 01 e 09, um achado",
         "308",
         "DOTACAO",
         {{{"FN_CODIGO", "09"}}, {{"FN_CODIGO", "01"}}},
         carga("2015"),
         {achadoTabela("DOTACAO.XML", 0, "FN_CODIGO", regra("308"),
                       "A \"Prefeitura\" não pode enviar a função \"01-Legislativa\" nem \"09-Previdência "
                       "Municipal\" na tabela DOTACAO")}},
    });
}

// ---- rules that open another file of the folder

TEST(Regras200a315, OutrosArquivosDaPasta) {
    // Month "99" with year 2014 and unit type 01. All the other-file cases below run in it except
    // the consortium one.
    const Carga inicial = carga("2014", "99");
    const std::string a310 =
        achadoTabela("REMUNERACAO_RESPONSAVEL.XML", 0, "TResp_codigo", regra("310"),
                     "É obrigatório o envio da remuneração de todos responsáveis da Unidade "
                     "Gestora");
    // Types 03 and 05 together satisfy rule 310 for this unit type; 03 alone does not.
    const std::vector<Registro> responsaveis = {{{"TRESP_Codigo", "03"}}, {{"TRESP_Codigo", "05"}}};
    // One movement line on account 12421010000. Rule 312 then wants BENS_MOVEIS.XML in the folder,
    // whatever it holds.
    const std::vector<Registro> movimento = {
        {{"ECKSA_CODIGO", "12421010000"}, {"MCC_VALORDEBITO", "10.00"}, {"MCC_VALORCREDITO", "0.00"}}};
    const std::string f2 =
        achadoTabela("BENS_MOVEIS.XML", 0, "", "Erro em --> mtdVerificarObrigatoriedadeBensMoveis",
                     "Não foram enviadas os saldos as contas \"12421010000\" e \"12412020000\"");
    // Type 10 makes rule 315 read the consortium file.
    Carga consorcio = inicial;
    consorcio.tipo = "10";
    const std::string fConsorcio =
        achadoTabela("CONSORCIO_MUNICIPIOS_INICIO.XML", 0, "", "Erro em --> mtdVerificarMunicipiosConsorcio",
                     "Deve haver pelo menos 2 municípios na relação de municípios consorciados");
    // The same municipality twice counts as fewer than the two municipalities rule 315 requires.
    const std::vector<Registro> mesmoMunicipio = {{{"CMI_CodigoMunicipio", "4205407"}},
                                                  {{"CMI_CodigoMunicipio", "4205407"}}};
    conferirTabelas({
        {"310: sem o arquivo de remuneração", "310", "UNIDADE", {{{"UG_Codigo", "1"}}}, inicial, {a310}},
        {"310: falta o tipo 05",
         "310",
         "UNIDADE",
         {{{"UG_Codigo", "1"}}},
         inicial,
         {a310},
         {{"REMUNERACAO_RESPONSAVEL.XML", {{{"TRESP_Codigo", "03"}}}}}},
        {"310: os tipos da prefeitura",
         "310",
         "UNIDADE",
         {{{"UG_Codigo", "1"}}},
         inicial,
         {},
         {{"REMUNERACAO_RESPONSAVEL.XML", responsaveis}}},
        {"312: contas de bens móveis sem o arquivo", "312", kMovimento, movimento, inicial, {f2}},
        {"312: com o arquivo de bens móveis",
         "312",
         kMovimento,
         movimento,
         inicial,
         {},
         {{"BENS_MOVEIS.XML", {{{"BEM_Codigo", "1"}}}}}},
        {"314: conselhos de saúde e FUNDEB",
         "314",
         "UNIDADE",
         {{{"UG_Codigo", "1"}}},
         inicial,
         {achadoTabela("CONSELHO_MUNICIPAL.XML", 0, "", "Erro em --> mtdVerificarObrigatoriedadeFUNDEB",
                       "É obrigatório o envio do \"TCMUNIC_Codigo=FUNDEB\" (tipo=16)")},
         {{"CONSELHO_MUNICIPAL.XML", {{{"TCMUNIC_Codigo", "04"}}}}}},
        {"315: um só município",
         "315",
         "UNIDADE",
         {{{"UG_Codigo", "1"}}},
         consorcio,
         {fConsorcio},
         {{"CONSORCIO_MUNICIPIOS_INICIO.XML", mesmoMunicipio}}},
    });

    // After a rule that opened another file, the next code of the table reads the table's own file.
    ValidacaoEmLinha v("2014", "99");
    // Two codes run in order on the table: 310, which opens the remuneration file and passes, then
    // 301.
    const CasoTabela depois{"310 e depois 301",
                            "310|301",
                            "RESPONSAVEL_DECLARACAO_BEM",
                            {{{"BEM_Codigo", "0"}, {"RDB_Valor", "1.00"}, {"RDB_DataAquisicao", ""}}},
                            inicial,
                            {},
                            {{"REMUNERACAO_RESPONSAVEL.XML", responsaveis}}};
    // Only 301 may report. Record 1 has code "0" with a value, and the finding must name the asset
    // table's own file.
    const auto achados = validarTabela(depois, v);
    ASSERT_EQ(achados.size(), 1u);
    // 35 characters: "RESPONSAVEL_DECLARACAO_BEM.XML" (30), "|1|" (3) and the start of the field
    // "BE" (2).
    EXPECT_EQ(achados[0].substr(0, 35), "RESPONSAVEL_DECLARACAO_BEM.XML|1|BE");
}

// ---- the accounting movement

Registro conta(const std::string& codigo, const std::string& debito, const std::string& credito,
               const std::string& tipo = "2") {
    // Type "2" is the monthly movement, the only type a month-03 load accepts.
    return {{"ECKSA_CODIGO", codigo},
            {"MCC_VALORDEBITO", debito},
            {"MCC_VALORCREDITO", credito},
            {"TMC_CODIGO", tipo}};
}

TEST(Regras200a315, MovimentoContabil) {
    const std::string arquivo = kMovimento + ".XML";
    const auto a311 = [&](const std::string& campo, const std::string& texto) {
        return achadoTabela(arquivo, 0, campo, regra("311"), texto);
    };
    // Findings of the check methods carry their method name as label and the debit/credit field.
    // Line is the record number, or 0 for totals.
    const auto doMetodo = [&](const std::string& metodo, int linha, const std::string& texto) {
        return achadoTabela(arquivo, linha, kCampoDC, "Erro em --> " + metodo, texto);
    };
    // A monthly movement of an executive that passes every step: balanced group totals and the
    // granted transfer.
    const std::vector<Registro> mensal = {conta("10000000000", "100.00", "0.00"),
                                          conta("20000000000", "0.00", "100.00"),
                                          conta("35112000000", "5.00", "5.00")};
    // The first two records: the transfer account 35112000000 is dropped, which the 2015 and 2014
    // cases report.
    std::vector<Registro> semTransferencia(mensal.begin(), mensal.begin() + 2);
    std::vector<Registro> negativo = mensal;
    // Record 4 has a negative debit and a credit of 5.00; only this record is reported.
    negativo.push_back(conta("11111000000", "-10.00", "5.00"));
    // Record 5 also has a negative debit but an empty credit, and gives no finding.
    negativo.push_back(conta("11111000001", "-10.00", ""));
    // Debit total 1234.50 against credit 1000.00. The expected text shows the totals as "R$
    // 1.234.50" and "R$ 1.000.00".
    const std::vector<Registro> desbalanceado = {conta("10000000000", "1234.50", "0.00"),
                                                 conta("20000000000", "0.00", "1000.00"),
                                                 conta("35112000000", "0", "0")};
    // Both totals are zero, which the rule reports as null totals rather than as a mismatch.
    const std::vector<Registro> nulos = {conta("10000000000", "0.00", "0.00"),
                                         conta("35112000000", "0", "0")};
    // The monthly movement, sent in December 2019, where a type 3 closing is also required.
    std::vector<Registro> dezembro = mensal;
    const std::string t311c =
        "É obrigatório enviar o tipo \"2-Movimento Mensal\" e \"3-Encerramento do Exercício\" para esta "
        "carga";
    // Works on a copy and turns every record into the opening type 1.
    const auto inicial = [](std::vector<Registro> r) {
        for (auto& x : r) x["TMC_CODIGO"] = "1";
        return r;
    };
    conferirTabelas({
        {"311: mensal completo", "311", kMovimento, mensal, carga("2021"), {}},
        {"311: movimento de abertura num mês",
         "311",
         kMovimento,
         inicial(mensal),
         carga("2021"),
         {a311("TMC_CODIGO", "É permitido receber apenas o tipo \"2-Movimento Mensal\" nesta carga")}},
        {"311: dezembro de 2019 sem encerramento",
         "311",
         kMovimento,
         dezembro,
         carga("2019", "12"),
         {a311("TMC_CODIGO", t311c)}},
        {"311: débito negativo, crédito vazio ignorado",
         "311",
         kMovimento,
         negativo,
         carga("2021"),
         {doMetodo(
             "mtdVerificarValorDebitoECredito", 4,
             "O valor do movimento de crédito \"R$ 5.00\" e o valor do movimento de débito \"R$ -10.00\" "
             "devem ser positivos")}},
        {"311: totais que não conferem",
         "311",
         kMovimento,
         desbalanceado,
         carga("2021"),
         {doMetodo("mtdVerificarValorMovimento", 0,
                   "O valor total de crédito \"R$ 1.000.00\" não confere com o valor total de débito \"R$ "
                   "1.234.50\"")}},
        {"311: totais nulos",
         "311",
         kMovimento,
         nulos,
         carga("2021"),
         {doMetodo("mtdVerificarValorMovimento", 0,
                   "O valor total de crédito e o valor total de débito, não podem ser nulos")}},
        {"311: sem a transferência concedida em 2015",
         "311",
         kMovimento,
         semTransferencia,
         carga("2015"),
         {a311("ECKSA_CODIGO",
               "A \"Prefeitura\" está obrigada a informar a \"Transferência Financeira "
               "Concedida\" (conta 35112000000)")}},
        {"311: sem a transferência recebida em 2014 (tipo 02)",
         "311",
         kMovimento,
         semTransferencia,
         carga("2014", "03", "02"),
         {a311("ECKSA_CODIGO",
               "É obrigatório o envio da \"Transferência Financeira Recebida\" (conta 61210000000)")}},
        {"311: inicial de 2016 com o grupo 3",
         "311",
         kMovimento,
         inicial({conta("10000000000", "100.00", "0.00"), conta("20000000000", "0.00", "100.00"),
                  conta("30000000000", "0.00", "0.00")}),
         carga("2016", "99"),
         {doMetodo("mtdVerificarContaSaldoInicial", 3, mensagem(79))}},
        {"311: inicial de 2012 com o grupo 3",
         "311",
         kMovimento,
         inicial({conta("10000000000", "100.00", "0.00"), conta("20000000000", "0.00", "100.00"),
                  conta("30000000000", "0.00", "0.00")}),
         carga("2012", "99"),
         {doMetodo("mtdVerificarContaSaldoInicial", 3, mensagem(60))}},
        {"311: orçamento de 2016 com o grupo 6 zerado",
         "311",
         kMovimento,
         inicial({conta("50000000000", "100.00", "0.00"), conta("60000000000", "0.00", "0.00")}),
         carga("2016", "00"),
         {doMetodo("mtdVerificarValorMovimento", 0,
                   "O valor total de crédito \"R$ 0.00\" não confere com o valor "
                   "total de débito \"R$ 100.00\""),
          doMetodo("mtdVerificarContaOrcamentaria", 2, mensagem(109))}},
        {"311: modo T não verifica",
         "311",
         kMovimento,
         semTransferencia,
         [] {
             // Mode T: the same records that fail the transfer check in mode N give nothing.
             Carga c = carga("2021");
             c.modo = "T";
             return c;
         }(),
         {}},
    });
}

// The table-level findings of a file come after its record findings.
TEST(Regras200a315, AchadosDaTabelaDepoisDosRegistros) {
    // Field rule on FN_CODIGO accepting only '01' and '02', plus table code 308 run on the same
    // DOTACAO file.
    ValidacaoEmLinha v;
    v.s.carga.vgsTipoFiscalizado = "01";
    v.s.carga.vgsModoCarga = "N";
    const auto achados = v.validar({{"FN_CODIGO", "001", "C(2)", "C", "'01','02'"}},
                                   {{{"FN_CODIGO", "01"}}, {{"FN_CODIGO", "05"}}}, "DOTACAO", "308");
    // Record 2 holds "05", outside the list, so its record finding comes first, followed by rule
    // 308's table finding.
    ASSERT_EQ(achados.size(), 2u);
    // Strings from this validar overload begin with the record number, so "2|" marks the record
    // finding.
    EXPECT_EQ(achados[0].substr(0, 2), "2|");
    EXPECT_NE(achados[1].find(regra("308")), std::string::npos);
}

}  // namespace
}  // namespace nevra::teste
