// Rule functions 054 to 177 through the real content validation: tables of cases per kind of rule and
// per family of rows (payroll, procurement, contract, investment, pension, fiscal reports), and the
// attachment names the rules gather for the run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/casos_regras.h"

namespace nevra::teste {
namespace {

// A CPF that passes the check digits. The cases use it as a valid CPF, and rule 061 rejects it as
// a CNPJ.
constexpr const char* kCPF = "123.456.789-09";
// A CNPJ that rule 059 accepts for a legal person but that fails the CPF check.
constexpr const char* kCNPJ = "11.222.333/0001-81";
// Label of the conditional content check. Several rules here delegate to it and report under it.
const std::string kCondicional = "Erro em --> mtdValidar_ConteudoCondicional";
// Label of the allowed-value list check. A list finding is reported under it.
const std::string kPermitido = "Erro em --> mtdVerificarConteudoPermitido";

// A finding of the shared CPF check, which the delegating rules report instead of their own label.
std::string cpfInvalido(const std::string& campo, const std::string& valor) {
    return achado(campo, "Erro em --> mtdValidar_CPF", 39, {campo, valor});
}

// Rules that validate a format or a range of the value itself.
TEST(Regras054a177, Validadores) {
    // With "11" as the fifth argument, rule 098 checks an 11-character value only for spaces, and
    // that finding comes under 017. Any other length is checked as a CPF under 098's own label.
    const CampoRegra documento{"PESS_Documento", "098", "C(18)", "C", "11"};
    // Rule 116 compares RESP_Tipo with "2". A different type sends the value to the CPF check; an
    // equal type checks the length, and the finding gives the length "3" against "11".
    const CampoRegra cpfOuOutro{"RESP_Documento", "116", "C(18)", "C", "11", "RESP_Tipo", "2"};
    // Rule 174 accepts one-character values and "2231.05" even when extra characters follow it.
    // "223.105", "2231-05" and "2231.0" are findings.
    const auto ocupacao = [](const std::string& valor, bool achou) {
        return Caso{
            "174: " + valor,
            {"CHFPESS_CBO", "174", "C(10)"},
            {{"CHFPESS_CBO", valor}},
            achou ? std::vector<std::string>{achado("CHFPESS_CBO", regra("174"), 57, {"CHFPESS_CBO", valor})}
                  : std::vector<std::string>{}};
    };
    // Rule 083 takes its exempt modalities from the seventh argument "10|29", so zero passes only
    // under 29. Rule 151 rejects both the integer 0 and the decimal 0.00. Rule 170 reports the
    // part after the slash as written, leading space included. Rule 171 uses a different message
    // for a letter and for zero.
    conferir({
        {"074: RG fora do formato",
         {"PESS_RG", "074", "C(20)"},
         {{"PESS_RG", "12345"}},
         {achado("PESS_RG", regra("074"), 2, {"PESS_RG", "12345"})}},
        {"083: zero fora das modalidades da lista",
         {"IPLIC_Quantidade", "083", "C(20)", "C", "", "", "10|29"},
         {{"IPLIC_Quantidade", "0"}, {"MLIC_Codigo", "05"}},
         {achado("IPLIC_Quantidade", regra("083"), 66, {"IPLIC_Quantidade", "0"})}},
        {"083: zero numa modalidade da lista",
         {"IPLIC_Quantidade", "083", "C(20)", "C", "", "", "10|29"},
         {{"IPLIC_Quantidade", "0"}, {"MLIC_Codigo", "29"}},
         {}},
        {"093: zero com o complemento na lista",
         {"CONT_Valor", "093", "N(15,2)", "N", "", "CONT_Tipo", "'1','2'"},
         {{"CONT_Valor", "0.00"}, {"CONT_Tipo", "2"}},
         {achado("CONT_Valor", regra("093"), 69, {"CONT_Valor", "0.00", "CONT_Tipo", "2", "'1','2'"})}},
        {"098: no comprimento da regra só não pode ter espaços",
         documento,
         {{"PESS_Documento", "1234 678901"}},
         {achado("PESS_Documento", regra("017"), 110, {"PESS_Documento", "1234 678901"})}},
        {"098: outro comprimento é um CPF",
         documento,
         {{"PESS_Documento", "123.456.789-00"}},
         {achado("PESS_Documento", regra("098"), 111, {"PESS_Documento", "123.456.789-00"})}},
        {"099: no comprimento da regra não é conferido",
         {"PESS_Documento", "099", "C(18)", "C", "11"},
         {{"PESS_Documento", "12345678901"}},
         {}},
        {"099: CNPJ inválido",
         {"PESS_Documento", "099", "C(18)", "C", "11"},
         {{"PESS_Documento", "11.222.333/0001-80"}},
         {achado("PESS_Documento", regra("099"), 6, {"PESS_Documento", "11.222.333/0001-80"})}},
        {"116: complemento diferente pede CPF",
         cpfOuOutro,
         {{"RESP_Documento", "123"}, {"RESP_Tipo", "1"}},
         {cpfInvalido("RESP_Documento", "123")}},
        {"116: complemento igual pede o comprimento",
         cpfOuOutro,
         {{"RESP_Documento", "123"}, {"RESP_Tipo", "2"}},
         {achado("RESP_Documento", regra("116"), 34, {"RESP_Documento", "3", "11"})}},
        {"129: código fora do formato",
         {"TCONT_Codigo", "129", "C(4)"},
         {{"TCONT_Codigo", "1-AB"}},
         {achado("TCONT_Codigo", regra("129"), 30, {"TCONT_Codigo", "1-AB"})}},
        {"130: inteiro com letra",
         {"LIC_Prazo", "130", "C(5)"},
         {{"LIC_Prazo", "12a"}},
         {achado("LIC_Prazo", regra("130"), 88, {"LIC_Prazo", "12a"})}},
        {"151: inteiro menor que 1",
         {"IPLIC_Item", "151", "I(5)", "I"},
         {{"IPLIC_Item", "0"}},
         {achado("IPLIC_Item", regra("151"), 101, {"IPLIC_Item", "0"})}},
        {"151: decimal zero",
         {"IPLIC_Qtde", "151", "N(15,2)", "N"},
         {{"IPLIC_Qtde", "0.00"}},
         {achado("IPLIC_Qtde", regra("151"), 101, {"IPLIC_Qtde", "0.00"})}},
        {"151: decimal positivo", {"IPLIC_Qtde", "151", "N(15,2)", "N"}, {{"IPLIC_Qtde", "0.01"}}, {}},
        {"163: preenchido sem o complemento nas listas",
         {"CONT_Motivo", "163", "C(60)", "C", "'1'", "CONT_Situacao", "'2'"},
         {{"CONT_Motivo", "x"}, {"CONT_Situacao", "3"}},
         {achado("CONT_Motivo", regra("163"), 43, {"CONT_Motivo", "x"})}},
        {"170: a segunda parte, como escrita",
         {"PESS_Email", "170", "C(120)"},
         {{"PESS_Email", "ana@orgao.gov.br/ joao"}},
         {achado("PESS_Email", regra("170"), 22, {"PESS_Email", " joao"})}},
        {"171: com letra",
         {"CONV_Conta", "171", "C(10)"},
         {{"CONV_Conta", "12a"}},
         {achado("CONV_Conta", regra("171"), 88, {"CONV_Conta", "12a"})}},
        {"171: zero",
         {"CONV_Conta", "171", "C(10)"},
         {{"CONV_Conta", "00"}},
         {achado("CONV_Conta", regra("171"), 66, {"CONV_Conta", "00"})}},
        {"175: conta sem traço",
         {"PESS_Conta", "175", "C(15)"},
         {{"PESS_Conta", "12345"}},
         {achado("PESS_Conta", regra("175"), 56, {"PESS_Conta", "12345"})}},
        {"176: agência curta",
         {"PESS_Agencia", "176", "C(6)"},
         {{"PESS_Agencia", "12"}},
         {achado("PESS_Agencia", regra("176"), 81, {"PESS_Agencia", "12"})}},
        ocupacao("1", false),
        ocupacao("2", false),
        ocupacao("2231.05", false),
        ocupacao("2231.05xyz", false),
        ocupacao("223.105", true),
        ocupacao("2231-05", true),
        ocupacao("2231.0", true),
    });
}

// Rules that hand the value to a shared check under a condition, so the findings carry the shared
// check's label.
TEST(Regras054a177, Delegacao) {
    // Rule 059 reads nationality and person type. A Brazilian natural person gets the CPF check,
    // so the CNPJ fails; a legal person or a foreigner gets no check here.
    const CampoRegra documento{"CG_Documento", "059", "C(18)"};
    // Rule 063 has two lists. In a monthly load (month 03) it uses the sixth argument "'3'", so
    // "1" is a finding; in the planning load (month 00) it uses the fifth, where "1" is allowed.
    const CampoRegra situacao{"CONT_Situacao", "063", "C(2)", "C", "'1','2'", "'3'"};
    const CampoRegra processo{"PBP_Processo", "123", "C(14)"};
    // A copy of 123 with the exercise competence. The value must start with "00", so
    // "100000012/2021" is a finding.
    CampoRegra numero = processo;
    numero.competencia = "<= EXERCÍCIO";
    // Rule 141 checks the dependent's CPF only when PBP_AssuntoTipo is 12. Another subject with
    // the same CPF gives nothing.
    const CampoRegra dependente{"PBP_CPFDependente", "141", "C(14)", "C", "'1'", "PBP_TemDependente"};
    // Rule 159 reads its fields only when the table is PROC_BENEFICIO_PREVIDENCIARIO. The same
    // retired record in the default table gives no finding.
    const CampoRegra beneficio{"PBP_PrevidenciaBenef", "159", "C(2)", "C", "'S'", "PBP_Aposentado"};
    // Retired ("S") with subject 1 and an empty benefit field. In the benefits table this becomes
    // a conditional finding on PBP_Aposentado.
    const Registro aposentado = {
        {"PBP_PrevidenciaBenef", ""}, {"PBP_Aposentado", "S"}, {"PBP_AssuntoTipo", "1"}};
    // Rule 092's trigger list is the fifth argument "'2'", so situation 1 is shown against "2".
    // Rule 143, with subject 12, checks the kinship against "01,02". Rule 167 skips the CPF when
    // the father's name is "não consta".
    conferir({
        {"059: brasileiro pessoa física",
         documento,
         {{"CG_Documento", kCNPJ}, {"cg_Nacionalidade", "1"}, {"cg_TipoPessoa", "1"}},
         {cpfInvalido("CG_Documento", kCNPJ)}},
        {"059: brasileiro pessoa jurídica",
         documento,
         {{"CG_Documento", kCNPJ}, {"cg_Nacionalidade", "1"}, {"cg_TipoPessoa", "2"}},
         {}},
        {"059: estrangeiro",
         documento,
         {{"CG_Documento", "x"}, {"cg_Nacionalidade", "2"}, {"cg_TipoPessoa", "1"}},
         {}},
        {"060: CPF", {"PESS_CPF", "060", "C(14)"}, {{"PESS_CPF", "1"}}, {cpfInvalido("PESS_CPF", "1")}},
        {"061: CNPJ",
         {"FORN_CNPJ", "061", "C(18)"},
         {{"FORN_CNPJ", kCPF}},
         {achado("FORN_CNPJ", "Erro em --> mtdValidar_CNPJ", 40, {"FORN_CNPJ", kCPF})}},
        {"063: carga mensal usa a segunda lista",
         situacao,
         {{"CONT_Situacao", "1"}},
         {achado("CONT_Situacao", kPermitido, 8, {"CONT_Situacao", "1", "3"})}},
        {"063: planejamento usa Conteudo", situacao, {{"CONT_Situacao", "1"}}, {}, "2021", "M", "00"},
        {"092: a lista de disparo é Conteudo",
         {"CONT_Motivo", "092", "C(60)", "C", "'2'", "CONT_Situacao"},
         {{"CONT_Motivo", "x"}, {"CONT_Situacao", "1"}},
         {achado("CONT_Motivo", kCondicional, 23,
                 {"CONT_Motivo", "x", "CONT_Situacao", "1", "2", "CONT_Situacao"})}},
        {"123: número que não começa com 00",
         numero,
         {{"PBP_Processo", "100000012/2021"}},
         {achado("PBP_Processo", regra("123"), 83, {"PBP_Processo", "100000012/2021"})}},
        {"123: número/ano certo", numero, {{"PBP_Processo", "000000012/2021"}}, {}},
        {"141: pensão por morte, CPF do dependente",
         dependente,
         {{"PBP_CPFDependente", "1"}, {"PBP_TemDependente", "1"}, {"PBP_AssuntoTipo", "12"}},
         {cpfInvalido("PBP_CPFDependente", "1")}},
        {"141: outro assunto não é conferido",
         dependente,
         {{"PBP_CPFDependente", "1"}, {"PBP_TemDependente", "1"}, {"PBP_AssuntoTipo", "1"}},
         {}},
        {"143: pensão por morte, valor da lista",
         {"PBP_Parentesco", "143", "C(2)", "C", "'01','02'", "PBP_TemDependente", "'1'"},
         {{"PBP_Parentesco", "09"}, {"PBP_TemDependente", "1"}, {"PBP_AssuntoTipo", "12"}},
         {achado("PBP_Parentesco", kPermitido, 8, {"PBP_Parentesco", "09", "01,02"})}},
        {"159: com o arquivo de benefícios, aposentadoria segue o complemento",
         beneficio,
         aposentado,
         {achado("PBP_PrevidenciaBenef", kCondicional, 23,
                 {"PBP_PrevidenciaBenef", "", "PBP_Aposentado", "S", "S", "PBP_Aposentado"})},
         "2021",
         "M",
         "03",
         "PROC_BENEFICIO_PREVIDENCIARIO"},
        {"159: outro assunto com valor",
         beneficio,
         {{"PBP_PrevidenciaBenef", "S"}, {"PBP_Aposentado", "N"}, {"PBP_AssuntoTipo", "12"}},
         {achado("PBP_PrevidenciaBenef", regra("159"), 84,
                 {"PBP_PrevidenciaBenef", "S", "PBP_AssuntoTipo/PBP_Aposentado", "12/N"})},
         "2021",
         "M",
         "03",
         "PROC_BENEFICIO_PREVIDENCIARIO"},
        {"159: sem o arquivo de benefícios nada se lê", beneficio, aposentado, {}},
        {"167: pai não consta",
         {"PESS_CPFPai", "167", "C(14)"},
         {{"PESS_CPFPai", "1"}, {"PESS_NomePai", "não consta"}},
         {}},
        {"167: CPF do pai",
         {"PESS_CPFPai", "167", "C(14)"},
         {{"PESS_CPFPai", "1"}, {"PESS_NomePai", "JOSÉ"}},
         {cpfInvalido("PESS_CPFPai", "1")}},
    });
}

// 145 to 147 rewrite the field's list by the sphere; the later codes of the same field and record read
// the rewritten list, another field reads the rule base's.
TEST(Regras054a177, ListaDaEsferaValeParaOsCodigosSeguintesDoCampo) {
    // One validation serves both fields, so the second field runs after 145 has rewritten the
    // first field's list.
    ValidacaoEmLinha v;
    // Rule 145 runs first and rewrites the list by sphere, and then 001 on the same field reads
    // the rewritten list.
    const CampoRegra lei{"LEI_Numero", "145|001", "C(10)", "C", "", "LEI_EsferaOrigem", "'9'"};
    // Another field with the same rule-base list "'9'". Sphere origin 3 is outside that list, so
    // its 001 finds nothing.
    const CampoRegra outro{"LEI_Ano", "001", "C(4)", "C", "", "LEI_EsferaOrigem", "'9'"};
    // Both fields are empty and the sphere origin is 3.
    const Registro r = {{"LEI_Numero", ""}, {"LEI_Ano", ""}, {"LEI_EsferaOrigem", "3"}};
    const std::string condicional = achado(
        "LEI_Numero", kCondicional, 23, {"LEI_Numero", "", "LEI_EsferaOrigem", "3", "3", "LEI_EsferaOrigem"});
    // Two identical LEI_Numero findings are expected, both with the list "3", and none for
    // LEI_Ano.
    EXPECT_EQ(v.validar({lei, outro}, {r}), (std::vector<std::string>{condicional, condicional}));

    // 147 rewrites Conteudo and, when the condition passes, runs 005 on the value.
    ValidacaoEmLinha e("2021", "03", "E");
    // Rule 147 rewrites the fifth-argument list and, when the condition holds, runs 005 on the
    // date.
    CampoRegra data{"LEI_Data", "147", "D(10)", "D", "'9'", "LEI_EsferaOrigem"};
    data.competencia = "<= EXERCÍCIO";
    // 01/01/2022 lies after the 2021 exercise, so the 005 run yields one finding.
    EXPECT_EQ(e.validar({data}, {{{"LEI_Data", "01/01/2022"}, {"LEI_EsferaOrigem", "2"}}}).size(), 1u);
    // An empty date with sphere origin 2 gives the conditional finding, with "2" as the rewritten
    // list.
    EXPECT_EQ(e.validar({data}, {{{"LEI_Data", ""}, {"LEI_EsferaOrigem", "2"}}}),
              (std::vector<std::string>{
                  achado("LEI_Data", kCondicional, 23,
                         {"LEI_Data", "", "LEI_EsferaOrigem", "2", "2", "LEI_EsferaOrigem"})}));
}

// Attachment-name rules and how they add the names they accept to the run's lists.
TEST(Regras054a177, NomesDeAnexosEListasDaExecucao) {
    // Each code is checked on the same PDF field, so the cases differ only by rule.
    const auto anexo = [](const std::string& codigo) {
        return CampoRegra{"LEI_NomeArqPDF", codigo, "C(30)"};
    };
    // Rule 128 decides by the amendment number and the contract type whether a PDF is required,
    // forbidden or only name-checked.
    const CampoRegra fundamento{"CONT_NomeArqPDFFundamento", "128", "C(30)"};
    // An amendment number of all zeros marks the original contract.
    const auto contrato = [](const std::string& aditivo, const std::string& tipo,
                             const std::string& arquivo) {
        return Registro{
            {"CONT_NomeArqPDFFundamento", arquivo}, {"CONT_NumAditivo", aditivo}, {"CONT_Tipo", tipo}};
    };
    // Rule 131 reads the value field named in the seventh argument.
    const CampoRegra garantia{"CAUC_NomeArqPDF", "131", "C(30)", "C", "", "CAUC_Valor"};
    // The example name is the field's prefix, the exercise and month (202103), 99999 and the
    // extension. CONT_ and CAUC_ build theirs the same way.
    const std::string exemploLei = "LEI_202103_99999.PDF";
    // Rule 088 accepts a lower-case name and skips a blank one, while 089 also checks an empty
    // value. For 128, an amendment without a PDF and an original with one are both findings, and a
    // type 34 name is checked under 089. For 131, a value of 10.00 requires the PDF, and with 0 a
    // given name is checked under 088.
    conferir({
        {"088: nome certo", anexo("088"), {{"LEI_NomeArqPDF", "lei_202103_00001.pdf"}}, {}},
        {"088: nome errado",
         anexo("088"),
         {{"LEI_NomeArqPDF", "lei.pdf"}},
         {achado("LEI_NomeArqPDF", regra("088"), 11, {"LEI_NomeArqPDF", "lei.pdf", exemploLei})}},
        {"088: em branco", anexo("088"), {{"LEI_NomeArqPDF", " "}}, {}},
        {"089: vazio também é conferido",
         anexo("089"),
         {{"LEI_NomeArqPDF", ""}},
         {achado("LEI_NomeArqPDF", regra("089"), 11, {"LEI_NomeArqPDF", "", exemploLei})}},
        {"087: RTF",
         {"CONT_NomeArqRTF", "087", "C(30)"},
         {{"CONT_NomeArqRTF", "CONT_202103_00001.PDF"}},
         {achado("CONT_NomeArqRTF", regra("087"), 11,
                 {"CONT_NomeArqRTF", "CONT_202103_00001.PDF", "CONT_202103_99999.RTF"})}},
        {"128: aditivo sem o PDF",
         fundamento,
         contrato("00000000001/2021", "1", ""),
         {achado(
             "CONT_NomeArqPDFFundamento", regra("128"), 122,
             {"CONT_NomeArqPDFFundamento", "", "CONT_NumAditivo", "00000000001/2021", "CONT_Tipo", "1"})}},
        {"128: contrato original com PDF",
         fundamento,
         contrato("00000000000/2021", "1", "CONT_202103_00001.PDF"),
         {achado("CONT_NomeArqPDFFundamento", regra("128"), 122,
                 {"CONT_NomeArqPDFFundamento", "CONT_202103_00001.PDF", "CONT_NumAditivo", "00000000000/2021",
                  "CONT_Tipo", "1"})}},
        {"128: tipo 34 com PDF de nome errado",
         fundamento,
         contrato("00000000000/2021", "34", "x.pdf"),
         {achado("CONT_NomeArqPDFFundamento", regra("089"), 11,
                 {"CONT_NomeArqPDFFundamento", "x.pdf", "CONT_202103_99999.PDF"})}},
        {"131: garantia com valor pede o PDF",
         garantia,
         {{"CAUC_NomeArqPDF", ""}, {"CAUC_Valor", "10.00"}},
         {achado("CAUC_NomeArqPDF", regra("131"), 89, {"CAUC_NomeArqPDF", "", "CAUC_Valor", "10.00"})}},
        {"131: sem valor, o nome é conferido se houver",
         garantia,
         {{"CAUC_NomeArqPDF", "x.pdf"}, {"CAUC_Valor", "0"}},
         {achado("CAUC_NomeArqPDF", regra("088"), 11,
                 {"CAUC_NomeArqPDF", "x.pdf", "CAUC_202103_99999.PDF"})}},
    });

    // The names join the run's lists once each, as written; a wrong name stays out.
    ValidacaoEmLinha v;
    // The data flow through the run's shared name lists is checked on a fresh validation.
    const CampoRegra pdf{"LEI_NomeArqPDF", "088", "C(30)"};
    const CampoRegra rtf{"LEI_NomeArqRTF", "087", "C(30)"};
    const auto registro = [](const std::string& p, const std::string& r) {
        return Registro{{"LEI_NomeArqPDF", p}, {"LEI_NomeArqRTF", r}};
    };
    // A name already in the list before the run stays first and is not added again.
    v.s.ListaArqPDF = {"LEI_202103_00009.PDF"};
    // The first two records repeat the same PDF, and the second has a wrong RTF name; the last two
    // have empty RTF names.
    v.validar({pdf, rtf}, {registro("LEI_202103_00001.PDF", "lei_202103_00001.rtf"),
                           registro("LEI_202103_00001.PDF", "x.rtf"), registro("lei_202103_00002.pdf", ""),
                           registro("LEI_202103_00009.PDF", "")});
    // 00001 is added once even though it appears twice, the lower-case name is kept as written,
    // and 00009 is not added again.
    EXPECT_EQ(v.s.ListaArqPDF, (std::vector<std::string>{"LEI_202103_00009.PDF", "LEI_202103_00001.PDF",
                                                         "lei_202103_00002.pdf"}));
    // Only the valid RTF name joins. "x.rtf" fails 087 and the empty names add nothing.
    EXPECT_EQ(v.s.ListaArqRTF, (std::vector<std::string>{"lei_202103_00001.rtf"}));
}

// Rules that recompute a sum from other fields of the record.
TEST(Regras054a177, Somas) {
    // Rule 095 computes base plus benefits plus bonuses minus deductions: 1000.00 + 200.05 + 0.05
    // − 100.00 = 1100.10, an exact match. A deduction of 100.01 gives 1100.09, which is a finding.
    // A deduction that cannot be read is also a finding, not a failure.
    const CampoRegra liquido{"FPAG_ValorLiquido", "095", "C(20)"};
    const auto folha = [](const std::string& desconto) {
        return Registro{{"FPAG_ValorLiquido", "1100.10"},
                        {"FPAG_ValorBase", "1000.00"},
                        {"FPAG_ValorBeneficios", "200.05"},
                        {"FPAG_ValorGratificacoes", "0.05"},
                        {"FPAG_ValorDescontos", desconto}};
    };
    // The value is 1000.00, and the shares are federal 50, state 40, the municipal share given,
    // and non-governmental 0.
    const auto convenio = [](const std::string& municipal) {
        return Registro{{"CONV_Valor", "1000.00"},
                        {"CONV_ParticFederal", "50"},
                        {"CONV_ParticEstadual", "40"},
                        {"CONV_ParticMunicipal", municipal},
                        {"CONV_ParticNaoGovernamental", "0"},
                        {"CONV_Numero", "12/2021"},
                        {"CONV_NumAditivo", "0"}};
    };
    // The amount is a number: its type check sets the decimal point the sum is written with.
    const CampoRegra convenioValor{"CONV_Valor", "102", "N(15,2)", "N"};
    // The finding lists the agreement number, the amendment and the sum of the shares.
    const auto participacao = [](const std::string& soma) {
        return std::vector<std::string>{achado("CONV_Valor", regra("102"), 73, {"12/2021", "0", soma})};
    };
    // 50 + 40 + 10 + 0 = 100 passes. With 9.5 the sum 99.5 is written without trailing zeros. An
    // unreadable "dez" makes the whole sum "0", not 90.
    conferir({
        {"095: confere ao centavo", liquido, folha("100.00"), {}},
        {"095: um centavo de diferença",
         liquido,
         folha("100.01"),
         {achado("FPAG_ValorLiquido", regra("095"), 76,
                 {"FPAG_ValorLiquido", "1100.10", "FPAG_ValorBase", "1000.00", "FPAG_ValorBeneficios",
                  "200.05", "FPAG_ValorGratificacoes", "0.05", "FPAG_ValorDescontos", "100.01"})}},
        {"095: leitura que falha é diferença",
         liquido,
         folha("cem"),
         {achado("FPAG_ValorLiquido", regra("095"), 76,
                 {"FPAG_ValorLiquido", "1100.10", "FPAG_ValorBase", "1000.00", "FPAG_ValorBeneficios",
                  "200.05", "FPAG_ValorGratificacoes", "0.05", "FPAG_ValorDescontos", "cem"})}},
        {"102: cem por cento", convenioValor, convenio("10"), {}},
        {"102: soma na forma mais curta", convenioValor, convenio("9.5"), participacao("99.5")},
        {"102: leitura que falha soma zero", convenioValor, convenio("dez"), participacao("0")},
    });
}

// Conditions on the load, the unit and fixed fields: planning, budget, investment and contract rows.
TEST(Regras054a177, CondicoesDaCargaEDoContrato) {
    // Rule 056 checks the year only in the planning and initial loads, so 2030 is a finding under
    // month 00 and passes under 03.
    const CampoRegra ano{"PPA_Ano", "056", "I(4)", "I"};
    // Rule 072 gives different findings by load: any value outside planning, and zero inside it.
    const CampoRegra valorPlanejado{"META_Valor", "072", "C(20)"};
    const CampoRegra responsavel{"RESPPA_NomeArqPDF", "100", "C(30)"};
    // The fields of rule 100: file name, spending authoriser flag, responsibility type and person
    // type.
    const auto resp = [&](const std::string& valor, const std::string& ordenador, const std::string& tresp,
                          const std::string& tipo) {
        return Registro{{"RESPPA_NomeArqPDF", valor},
                        {"RESPPA_OrdenadorDespesa", ordenador},
                        {"TRESP_Codigo", tresp},
                        {"RESPPA_Tipo", tipo}};
    };
    // A well-formed PDF name for the 2016 cases; it uses 201603 because those cases run in
    // exercise 2016.
    const std::string pdf = "RESPPA_201603_00001.PDF";
    // The finding of the authoriser branch, which starts with the value instead of the field name.
    const auto m94 = [](const std::string& valor, const std::string& ordenador, const std::string& tresp) {
        return achado("RESPPA_NomeArqPDF", regra("100"), 94,
                      {valor, "RESPPA_OrdenadorDespesa", ordenador, "TRESP_Codigo", tresp});
    };
    // Both codes run on every record: 103 depends on operation and investment type, and 104 on
    // type 4.
    const CampoRegra investimento{"INVAR_Valor", "103|104", "N(15,2)", "N"};
    const auto inv = [](const std::string& valor, const std::string& op, const std::string& tipo) {
        return Registro{{"INVAR_Valor", valor}, {"INVAR_TipoOperacao", op}, {"TINV_Codigo", tipo}};
    };
    // Rule 105 reads CONT_Tipo against the list in the seventh argument.
    const CampoRegra numeroAditivo{"CONT_NumAditivo", "105", "C(14)", "C", "", "CONT_Tipo", "'1','2'"};
    // Rule 054 matches "s" to "S" and finds it when CONT_Tipo is not "9". The unit type "09"
    // exempts ENT_CNPJ. Under rule 100 in 2016, an authoriser with type 05 needs the PDF and with
    // type 10 must not have one; in 2014 only a non-authoriser of type 05 with a PDF is a finding.
    // Zero under operation 1 is a finding only in the initial load (month 99). For 105 with a
    // listed type the number must be zeros, 00000/2024; otherwise it must not be zeros, shown as
    // 99999/2024. Rule 169 matches "3" to month 03.
    conferir({
        {"054: valor igual a Conteudo sem o complemento de Conteudo_Opcional",
         {"CONT_Situacao", "054", "C(2)", "C", "S", "CONT_Tipo", "9"},
         {{"CONT_Situacao", "s"}, {"CONT_Tipo", "1"}},
         {achado("CONT_Situacao", regra("054"), 27, {"CONT_Situacao", "s", "CONT_Tipo", "1"})}},
        {"056: ano fora do plano",
         ano,
         {{"PPA_Ano", "2030"}},
         {achado("PPA_Ano", regra("056"), 14, {"PPA_Ano", "2030"})},
         "2021",
         "M",
         "00"},
        {"056: só no planejamento e na inicial", ano, {{"PPA_Ano", "2030"}}, {}},
        {"058: o próprio tipo de unidade",
         {"ENT_Tipo", "058", "C(2)", "C", "", "ENT_Nome"},
         {{"ENT_Tipo", "01"}, {"ENT_Nome", "CÂMARA"}},
         {achado("ENT_Tipo", regra("058"), 45, {"01", "CÂMARA"})}},
        {"072: valor fora do planejamento",
         valorPlanejado,
         {{"META_Valor", "1.00"}},
         {achado("META_Valor", regra("072"), 52, {"META_Valor", "1.00"})}},
        {"072: zero no planejamento",
         valorPlanejado,
         {{"META_Valor", "0"}},
         {achado("META_Valor", regra("072"), 53, {"META_Valor", "0"})},
         "2021",
         "M",
         "00"},
        {"086: 1 fora do planejamento",
         {"PPA_Situacao", "086", "C(1)"},
         {{"PPA_Situacao", "1"}},
         {achado("PPA_Situacao", regra("086"), 68, {"PPA_Situacao", "1", "CARGA MENSAL (03)"})}},
        {"091: obrigatório para o tipo 01",
         {"ENT_CNPJ", "091", "C(18)"},
         {{"ENT_CNPJ", ""}},
         {achado("ENT_CNPJ", regra("091"), 5, {"ENT_CNPJ", "", "18"})}},
        {"091: dispensado para o tipo 09",
         {"ENT_CNPJ", "091", "C(18)"},
         {{"ENT_CNPJ", ""}},
         {},
         "2021",
         "M",
         "03",
         "TESTE",
         "09"},
        {"100: 2016, ordenador, tipo 05, sem PDF",
         responsavel,
         resp("", "S", "05", "1"),
         {m94("", "S", "05")},
         "2016"},
        {"100: 2016, ordenador, tipo 05, com PDF", responsavel, resp(pdf, "S", "05", "1"), {}, "2016"},
        {"100: 2016, ordenador, tipo 10, com PDF",
         responsavel,
         resp(pdf, "S", "10", "1"),
         {m94(pdf, "S", "10")},
         "2016"},
        {"100: 2014, tipo 18, pessoa 2, com PDF", responsavel, resp(pdf, "N", "18", "2"), {}, "2014"},
        {"100: 2014, não ordenador, sem PDF", responsavel, resp("", "N", "18", "2"), {}, "2014"},
        {"100: 2014, não ordenador de outro tipo, com PDF",
         responsavel,
         resp(pdf, "N", "05", "1"),
         {achado("RESPPA_NomeArqPDF", regra("100"), 72,
                 {pdf, "RESPPA_OrdenadorDespesa", "N", "TRESP_Codigo", "05", "TRESP_Codigo", "05",
                  "RESPPA_Tipo", "1"})},
         "2014"},
        {"101: tipo 14, pessoa 1, sem PDF",
         {"RESPPA_NomeArqPDF", "101", "C(30)"},
         resp("", "S", "14", "1"),
         {achado("RESPPA_NomeArqPDF", regra("101"), 71, {"", "TRESP_Codigo", "14", "RESPPA_Tipo", "1"})}},
        {"103: vazio, operação 2, tipo 7",
         investimento,
         inv("", "2", "7"),
         {achado("INVAR_Valor", regra("103"), 70,
                 {"INVAR_Valor", "INVAR_TipoOperacao", "2", "TINV_Codigo", "7"})}},
        {"103: vazio, operação 2, tipo 20", investimento, inv("", "2", "20"), {}},
        {"103: zero na operação 1", investimento, inv("0.00", "1", "7"), {}},
        {"103: zero na operação 1 da carga inicial",
         investimento,
         inv("0.00", "1", "7"),
         {achado("INVAR_Valor", regra("103"), 101, {"INVAR_Valor", "0.00"})},
         "2021",
         "M",
         "99"},
        {"104: vazio com tipo 4",
         investimento,
         inv("", "5", "4"),
         {achado("INVAR_Valor", regra("104"), 74,
                 {"INVAR_Valor", "INVAR_TipoOperacao", "5", "TINV_Codigo", "4"})}},
        {"105: número que não é zeros com o disparo",
         numeroAditivo,
         {{"CONT_NumAditivo", "00001/2024"}, {"CONT_Tipo", "1"}},
         {achado("CONT_NumAditivo", regra("105"), 64,
                 {"CONT_NumAditivo", "00001/2024", "00000/2024", "CONT_Tipo", "1", "for"})},
         "2024"},
        {"105: zeros sem o disparo",
         numeroAditivo,
         {{"CONT_NumAditivo", "00000/2024"}, {"CONT_Tipo", "3"}},
         {achado("CONT_NumAditivo", regra("105"), 64,
                 {"CONT_NumAditivo", "00000/2024", "99999/2024", "CONT_Tipo", "3", "for diferente de"})},
         "2024"},
        {"106: semestre 3",
         {"RAINV_Valor", "106", "C(20)"},
         {{"RAINV_Valor", "1"}, {"RAINV_TipoPeriodo", "2"}, {"RAINV_PeriodoReferencia", "3"}},
         {achado("RAINV_Valor", regra("106"), 59, {"RAINV_Valor", "1", "RAINV_TipoPeriodo", "2"})}},
        {"107: carga inicial só aceita 05",
         {"MVMAT_Tipo", "107", "C(2)", "C", "'01','05'"},
         {{"MVMAT_Tipo", "01"}},
         {"1|MVMAT_TIPO|" + regra("107") +
          "|O conteúdo do campo \"MVMAT_TIPO\", para a Carga Inicial, deve ser apenas igual a \"05\" "
          "(Estoque "
          "Inicial) (\"01\")"},
         "2021",
         "M",
         "99"},
        {"107: outras cargas seguem a lista",
         {"MVMAT_Tipo", "107", "C(2)", "C", "'01','05'"},
         {{"MVMAT_Tipo", "07"}},
         {achado("MVMAT_Tipo", kPermitido, 8, {"MVMAT_Tipo", "07", "01,05"})}},
        {"114: natureza exige o que o complemento dispensa",
         {"CONV_Contrapartida", "114", "C(20)", "C", "'1'", "CONV_Tipo", "'2'"},
         {{"CONV_Contrapartida", "10"}, {"CONV_Tipo", "3"}, {"CONV_Natureza", "2"}},
         {achado("CONV_Contrapartida", regra("114"), 78,
                 {"CONV_Contrapartida", "10", "CONV_Tipo", "3", "CONV_Natureza", "2"})}},
        {"126: saldo anterior na carga inicial",
         {"MCC_Valor", "126", "C(20)"},
         {{"MCC_Valor", "1"}, {"MCC_ValorSaldoAnterior", "5.00"}, {"ECKSA_Codigo", "111"}},
         {achado("MCC_Valor", regra("126"), 86, {"MCC_ValorSaldoAnterior", "5.00", "CARGA MENSAL", "111"})},
         "2021",
         "M",
         "99"},
        {"135: contrato sem valor",
         {"CONT_Valor", "135", "C(20)"},
         {{"CONT_Valor", "0"}, {"CONT_Natureza", "1"}, {"CONT_Tipo", "2"}},
         {achado("CONT_Valor", regra("135"), 92, {"1", "2", "0"})}},
        {"136: preenchido na esfera municipal",
         {"CONT_CodigoEstadual", "136", "C(10)"},
         {{"CONT_CodigoEstadual", "1"}},
         {achado("CONT_CodigoEstadual", regra("136"), 93, {"CONT_CodigoEstadual", "1"})}},
        {"139: esfera municipal só aceita 1",
         {"LEI_Esfera", "139", "C(1)", "C", "'1','2'"},
         {{"LEI_Esfera", "2"}},
         {achado("LEI_Esfera", regra("139"), 96, {"LEI_Esfera", "2"})}},
        {"144: obrigatório fora da esfera estadual",
         {"LEI_Numero", "144", "C(10)"},
         {{"LEI_Numero", ""}},
         {achado("LEI_Numero", regra("144"), 5, {"LEI_Numero", "", "10"})}},
        {"144: dispensado na esfera estadual",
         {"LEI_Numero", "144", "C(10)"},
         {{"LEI_Numero", ""}},
         {},
         "2021",
         "E"},
        {"169: mês diferente do da carga",
         {"FPAG_Mes", "169", "C(2)"},
         {{"FPAG_Mes", "4"}},
         {achado("FPAG_Mes", regra("169"), 12, {"FPAG_Mes", "4", "03"})}},
        {"169: mês da carga", {"FPAG_Mes", "169", "C(2)"}, {{"FPAG_Mes", "3"}}, {}},
    });
}

// Payroll, procurement, pension and fiscal-report rows.
TEST(Regras054a177, FolhaLicitacaoPrevidenciaERelatoriosFiscais) {
    // Rule 160 depends on whether the audited unit is a pension scheme.
    const CampoRegra ativo{"FPGTO_ValorPessoalAtivo", "160", "N(15,2)", "N"};
    // Sets the unit type to "RPPS" and the pension flag together; the other cases keep "01" and
    // false.
    const auto folha = [&](const std::string& valor, bool rpps, std::vector<std::string> esperado) {
        Caso c{
            "160: " + valor + (rpps ? " RPPS" : ""), ativo, {{"FPGTO_ValorPessoalAtivo", valor}}, esperado};
        c.tipoFiscalizado = rpps ? "RPPS" : "01";
        c.rpps = rpps;
        return c;
    };
    // The cases show which message applies: 120 for a non-zero or empty value outside RPPS, and
    // 107 for empty or negative values under RPPS and for a negative gross total outside it.
    const auto m160 = [](int numero, const std::string& valor) {
        return achado("FPGTO_ValorPessoalAtivo", regra("160"), numero, {"FPGTO_ValorPessoalAtivo", valor});
    };
    // Rule 108 checks only in the item participation table and skips modality 29.
    const CampoRegra cotado{"PCPLIC_ValorCotado", "108", "C(20)"};
    const auto lance = [](const std::string& valor, const std::string& tipo, const std::string& modalidade) {
        return Registro{{"PCPLIC_ValorCotado", valor},
                        {"PCPLIC_TipoValor", tipo},
                        {"PCPLIC_Habilitado", "S"},
                        {"PCPLIC_Vencedor", "S"},
                        {"MLIC_Codigo", modalidade}};
    };
    // The data file name the procurement cases need; the default table TESTE skips both 108 and
    // 155.
    const std::string item = "PARTICIPACAO_PROC_LICIT_ITEM";
    // Running 155 alone also yields 156's bound finding for 1000, and that finding comes before
    // 155's own.
    const CampoRegra percentual{"PCPLIC_Percentual", "155", "N(6,2)", "N"};
    const CampoRegra compra{"EMP_NumeroProcesso", "173", "C(20)"};
    // Rule 173 depends on the direct-purchase basis: with basis 1 the number passes, and with
    // basis 2 the same number is a finding.
    const auto empenho = [](const std::string& valor, const std::string& fundamento) {
        return Registro{{"EMP_NumeroProcesso", valor},
                        {"EMP_FundamentoCompraDireta", fundamento},
                        {"EMP_CompraDiretaProcesso", ""}};
    };
    // Rule 158 checks in PROC_BENEF_MEDIA_CONTRIBUTIVA and reports on PBMC_COMPETENCIA, not on the
    // checked field.
    const CampoRegra competencia{"PBMC_Valor", "158", "C(20)"};
    // 12/1993 is a finding and 01/1995 passes, so the month/year is compared by year and then
    // month, not as text.
    const auto contribuicao = [&](const std::string& mesAno, bool achou) {
        return Caso{"158: " + mesAno,
                    competencia,
                    {{"PBMC_Valor", "1"}, {"PBMC_Competencia", mesAno}},
                    achou ? std::vector<std::string>{"1|PBMC_COMPETENCIA|" + regra("158") +
                                                     "|A competência informada (\"" + mesAno +
                                                     "\") deverá ser igual ou posterior a 07/1994"}
                          : std::vector<std::string>{},
                    "2021",
                    "M",
                    "03",
                    "PROC_BENEF_MEDIA_CONTRIBUTIVA"};
    };
    // Rule 109 applies to statement 108. Bimonthly (2) with month 3 is a finding, quarterly (1)
    // passes, and statement 110 is not read even with "x" in its fields.
    const CampoRegra dias{"DD_Valor", "109", "C(20)"};
    const auto demonstrativo = [](const std::string& codigo, const std::string& periodo,
                                  const std::string& mes) {
        return Registro{{"DD_Valor", "1"},
                        {"TDD_Codigo", codigo},
                        {"DD_TipoPeriodo", periodo},
                        {"DD_MesCompetencia", mes}};
    };
    // The beneficiary (complement: the birth date) must be an adult with a CPF; the run started on
    // 10/04/2021 09:30.
    const CampoRegra dependente{"PBP_CPFBeneficiario", "125",         "C(14)", "C", "1",
                                "PBP_DataNascimento",  "PBP_Situacao"};
    // 09/04/2003 is 18 years and one day before the run date, so an empty CPF is a finding.
    // 16/04/2003 is 6569 days before it, one day short of 18 × 365 = 6570, so it is a minor.
    const auto pensao = [](const std::string& cpf, const std::string& nascimento,
                           const std::string& situacao) {
        return Registro{
            {"PBP_CPFBeneficiario", cpf}, {"PBP_DataNascimento", nascimento}, {"PBP_Situacao", situacao}};
    };
    // Under 125, situation "1", equal to the fifth argument, is not checked. Under 142, 1.50 and
    // 1.5 count as equal indices. Rule 161 reports under its own "161a" label and accepts motive
    // 28 outside the list. Rule 164 finds placeholder text regardless of case and accents and
    // anywhere in the value, but not near misses.
    conferir({
        folha("0.00", false, {}),
        folha("10.00", false, {m160(120, "10.00")}),
        folha("", false, {m160(120, "")}),
        folha("", true, {m160(107, "")}),
        folha("-1.00", true, {m160(107, "-1.00")}),
        {"160: outro total negativo",
         {"FPGTO_ValorBruto", "160", "N(15,2)", "N"},
         {{"FPGTO_ValorBruto", "-0.01"}},
         {achado("FPGTO_ValorBruto", regra("160"), 107, {"FPGTO_ValorBruto", "-0.01"})}},
        {"165: valor fora do planejamento",
         {"PPA_Meta", "165", "N(15,2)", "N"},
         {{"PPA_Meta", "2.50"}},
         {achado("PPA_Meta", regra("165"), 99, {"PPA_Meta", "2.50"})}},
        {"165: vazio não é conferido", {"PPA_Meta", "165", "N(15,2)", "N"}, {{"PPA_Meta", ""}}, {}},
        {"108: vencedor de valor sem valor",
         cotado,
         lance("0", "1", "05"),
         {achado("PCPLIC_ValorCotado", regra("108"), 90, {"PCPLIC_ValorCotado", "0", "1", "S", "S"})},
         "2021",
         "M",
         "03",
         item},
        {"108: modalidade 29 não é conferida", cotado, lance("0", "1", "29"), {}, "2021", "M", "03", item},
        {"108: outro arquivo não é conferido", cotado, lance("0", "1", "05"), {}},
        {"155: percentual acima de 999,99 e fora do tipo de valor",
         percentual,
         {{"PCPLIC_Percentual", "1000"},
          {"PCPLIC_TipoValor", "1"},
          {"PCPLIC_Habilitado", "S"},
          {"PCPLIC_Vencedor", "S"}},
         {achado("PCPLIC_Percentual", regra("156"), 104, {"PCPLIC_Percentual", "1000"}),
          achado("PCPLIC_Percentual", regra("155"), 103, {"PCPLIC_Percentual", "1000", "1", "S", "S"})},
         "2021",
         "M",
         "03",
         item},
        {"157: zero",
         {"IND_Percentual", "157", "N(6,2)", "N"},
         {{"IND_Percentual", "0"}},
         {achado("IND_Percentual", regra("157"), 113, {"IND_Percentual", "0"})}},
        {"157: no limite", {"IND_Percentual", "157", "N(6,2)", "N"}, {{"IND_Percentual", "999.99"}}, {}},
        {"173: fundamento 1 preenchido", compra, empenho("12/2021", "1"), {}},
        {"173: fundamento 2 preenchido",
         compra,
         empenho("12/2021", "2"),
         {achado("EMP_NumeroProcesso", regra("173"), 37, {"EMP_NumeroProcesso", "12/2021"})}},
        {"177: registro de preços tipo 2, modalidade 1",
         {"IRP_Orgao", "177", "C(20)"},
         {{"IRP_Orgao", ""}, {"IRP_Tipo", "2"}, {"TMOVRP_ModalidadeMovimento", "1"}},
         {achado("IRP_Orgao", regra("177"), 95, {"IRP_Tipo = 2", "TMOVRP_ModalidadeMovimento = 1"})}},
        {"177: até 2015",
         {"IRP_Orgao", "177", "C(20)"},
         {{"IRP_Orgao", ""}, {"IRP_Tipo", "2"}, {"TMOVRP_ModalidadeMovimento", "1"}},
         {},
         "2015"},
        contribuicao("06/1994", true),
        contribuicao("07/1994", false),
        contribuicao("01/1995", false),
        contribuicao("12/1993", true),
        {"109: 108, bimestral, mês 3",
         dias,
         demonstrativo("108", "2", "3"),
         {achado("DD_Valor", regra("109"), 58, {"DD_Valor", "1"})}},
        {"109: 108, trimestral, mês 3", dias, demonstrativo("108", "1", "3"), {}},
        {"109: outro demonstrativo", dias, demonstrativo("110", "x", "x"), {}},
        {"125: 18 anos e um dia, sem CPF",
         dependente,
         pensao("", "09/04/2003", "2"),
         {achado("PBP_CPFBeneficiario", regra("125"), 87, {"PBP_CPFBeneficiario", "", "09/04/2003"})}},
        // Days over 365: the leap days make 18 years five days early.
        {"125: menor sem CPF", dependente, pensao("", "16/04/2003", "2"), {}},
        {"125: situação igual a Conteudo não é conferida", dependente, pensao("", "09/04/2003", "1"), {}},
        {"125: adulto com CPF", dependente, pensao(kCPF, "01/01/1980", "2"), {}},
        {"140: pensão por morte sem matrícula",
         {"PBP_Valor", "140", "C(20)"},
         {{"PBP_Valor", "1"},
          {"PESS_MatriculaBeneficiario", ""},
          {"PBPESS_TipoPessoa", "1"},
          {"PBP_AssuntoTipo", "12"}},
         {achado("PBP_Valor", regra("140"), 97, {})}},
        {"142: índices iguais",
         {"IND_Nome", "142", "C(20)"},
         {{"IND_Nome", "x"}, {"IND_IndiceInicial", "1.50"}, {"IND_IndiceDesejado", "1.5"}},
         {achado("IND_Nome", regra("142"), 55, {"IND_IndiceInicial", "1.50", "IND_IndiceDesejado", "1.5"})}},
        {"150: período que a carga ainda não fechou",
         {"LRFPA_Valor", "150", "C(20)"},
         {{"LRFPA_Valor", "1"},
          {"LRFPA_Exercicio", "2021"},
          {"LRFPA_Tipo", "2"},
          {"LRFPA_Periodicidade", "2"},
          {"LRFPA_Periodo", "2"}},
         {achado("LRFPA_Valor", regra("150"), 100, {"2021", "2", "2", "2"})}},
        {"152: forma de cálculo de aposentadoria",
         {"PBP_Fundamento", "152", "C(2)", "C", "'01'"},
         {{"PBP_Fundamento", "01"}, {"PBP_AssuntoTipo", "2"}, {"PBP_Regra", "4"}, {"PBP_FormaCalculo", "2"}},
         {achado("PBP_Fundamento", regra("152"), 102,
                 {"PBP_FormaCalculo", "2", "PBP_AssuntoTipo", "2", "PBP_Regra", "4"})}},
        {"161: complemento fora da lista",
         {"PBP_Motivo", "161", "C(2)", "C", "'1','2'", "PBP_Tipo"},
         {{"PBP_Motivo", "05"}, {"PBP_Tipo", "3"}},
         {achado("PBP_Motivo", "Erro em --> mtdValidarFuncao161a", 23,
                 {"PBP_Motivo", "05", "PBP_Tipo", "3", "1,2", "PBP_Tipo"})}},
        {"161: motivo 28",
         {"PBP_Motivo", "161", "C(2)", "C", "'1','2'", "PBP_Tipo"},
         {{"PBP_Motivo", "28"}, {"PBP_Tipo", "3"}},
         {}},
        {"164: em ASCII, em qualquer caixa",
         {"PESS_Nome", "164", "C(60)"},
         {{"PESS_Nome", "x - nao Usar"}},
         {achado("PESS_Nome", regra("164"), 15, {"PESS_Nome", "x - nao Usar"})}},
        {"164: nome comum", {"PESS_Nome", "164", "C(60)"}, {{"PESS_Nome", "NAOMI USARIO"}}, {}},
        {"164: no fim de um texto longo",
         {"PESS_Nome", "164", "C(60)"},
         {{"PESS_Nome", "Fornecedor do material - não usar"}},
         {achado("PESS_Nome", regra("164"), 15, {"PESS_Nome", "Fornecedor do material - não usar"})}},
        {"164: as letras do texto sem o texto",
         {"PESS_Nome", "164", "C(60)"},
         {{"PESS_Nome", "FORMA DE USO"}},
         {}},
        {"164: quase",
         {"PESS_Nome", "164", "C(60)"},
         {{"PESS_Nome", "SEM INFORMACA NAO USA SEM  INFORMACAO"}},
         {}},
        {"164: texto de preenchimento",
         {"PESS_Nome", "164", "C(60)"},
         {{"PESS_Nome", "Sem Informação"}},
         {achado("PESS_Nome", regra("164"), 15, {"PESS_Nome", "Sem Informação"})}},
        {"172: obrigatório com o complemento na lista",
         {"PBP_Ato", "172", "C(20)", "C", "", "PBP_Tipo", "'1','2'"},
         {{"PBP_Ato", ""}, {"PBP_Tipo", "2"}},
         {achado("PBP_Ato", regra("172"), 31, {"PBP_Ato", "", "PBP_Tipo", "1,2"})}},
    });
}

// 164 in long values: each placeholder text (and a near miss) at every offset, so that every place of
// the value is looked at in both the sixteen-place steps and the byte-by-byte tail.
TEST(Regras054a177, TextoDePreenchimentoEmQualquerPosicao) {
    // Built in a loop: each mark at each offset is one case.
    std::vector<Caso> casos;
    // The first three marks differ from their plain form only in accents or case and must be
    // found; the last two are near misses.
    for (const std::string marca :
         {"Não Úsar", "sém ínformaçâo", "NAO USAR", "SEM  INFORMACAO", "NAO USA R"}) {
        // A doubled space or a split word is not a match, so those marks expect no finding.
        const bool achado164 = marca != "SEM  INFORMACAO" && marca != "NAO USA R";
        // Offsets from 0 to 23 move the mark through the sixteen-character steps and into the
        // tail.
        for (size_t desvio = 0; desvio < 24; ++desvio) {
            // The padding always totals 24 characters. With offset 5 and "NAO USAR", the value is
            // 5 x's, the 8-character mark and 19 y's, 32 characters in all.
            const std::string valor = std::string(desvio, 'x') + marca + std::string(24 - desvio, 'y');
            casos.push_back({marca + " em " + std::to_string(desvio),
                             {"PESS_Nome", "164", "C(60)"},
                             {{"PESS_Nome", valor}},
                             achado164 ? std::vector<std::string>{achado("PESS_Nome", regra("164"), 15,
                                                                         {"PESS_Nome", valor})}
                                       : std::vector<std::string>{}});
        }
    }
    // Each case runs in a fresh validation, so one offset's result cannot affect another.
    conferir(casos);
}

// A rule that reads a field the data file lacks, or a value that is not an integer, fails: the
// dialog, and the field's remaining codes do not run.
TEST(Regras054a177, FalhasDeLeituraEncerramARegra) {
    // A fresh validation, so the first failure opens a dialog.
    ValidacaoEmLinha v;
    // Rule 130 would find the letter in "x", but it comes after 169 in the codes.
    const CampoRegra mes{"FPAG_Mes", "169|130", "C(2)"};
    // 169 cannot read "x" as an integer, so it fails. The remaining code 130 does not run, which
    // leaves no findings.
    EXPECT_TRUE(v.validar({mes}, {{{"FPAG_Mes", "x"}}}).empty());
    ASSERT_EQ(v.porta.mensagens.size(), 1u);
    // The dialog names the failing routine in upper case.
    EXPECT_NE(v.porta.mensagens[0].texto.find("MTDVALIDARFUNCAO169"), std::string::npos);

    ValidacaoEmLinha w;
    // Unlike the 109 records above, this record has only DD_Valor and TDD_Codigo. With code 107,
    // reading the fields it lacks ends the rule in a dialog, with no findings.
    EXPECT_TRUE(w.validar({{"DD_Valor", "109"}}, {{{"DD_Valor", "1"}, {"TDD_Codigo", "107"}}}).empty());
    ASSERT_EQ(w.porta.mensagens.size(), 1u);
    EXPECT_NE(w.porta.mensagens[0].texto.find("MTDVALIDARFUNCAO109"), std::string::npos);
}

}  // namespace
}  // namespace nevra::teste
