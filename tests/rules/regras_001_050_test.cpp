// Rule functions 001 to 050 through the real content validation: one table of cases per kind of rule,
// each a field with its rule codes and rule-base columns, one record, and the findings expected.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/casos_regras.h"

namespace nevra::teste {
namespace {

// The delegating rules report under the label of the shared check they hand the value to, not
// under their own "mtdValidarFuncao" label, so each expected finding names that shared check.
TEST(Regras001a050, Delegacao) {
    // After the type letter the arguments are the list of allowed values, the field the condition
    // reads and the values that trigger it. The first case traces it: situation "2" is in '2','3',
    // so an empty reason is a finding, and the finding writes the list as "2,3" without quotes.
    const CampoRegra motivo{"CONT_Motivo", "001", "C(60)", "C", "'01','02'", "CONT_Situacao", "'2','3'"};
    // The month is an integer field, so 004 takes the month from the value itself. Against the
    // load month 03, "05" is a finding and "02" passes.
    CampoRegra mes{"FOLHA_Mes", "004", "I(2)", "I"};
    // The competence condition is set after construction because the brace form here fills only
    // the leading columns.
    mes.competencia = "<= MÊS";
    // Under "<= EXERCÍCIO" the year after the slash must not pass the load's exercise. With
    // "000000012/2022" in exercise 2021, the finding gives the width "14" and the year "2022".
    CampoRegra processo{"CONT_NumeroProcesso", "002", "C(14)"};
    processo.competencia = "<= EXERCÍCIO";
    // Rule 005 compares the whole date with the load's competence. 15/04/2021 lies after 03/2021,
    // so it is a finding.
    CampoRegra data{"CONT_Data", "005", "D(10)", "D"};
    data.competencia = "<= EXERCÍCIO";
    // Each case keeps the defaults of Caso: exercise 2021, municipal sphere, month 03 and table
    // TESTE.
    conferir({
        {"001: sem o motivo exigido pela situação",
         motivo,
         {{"CONT_Motivo", ""}, {"CONT_Situacao", "2"}},
         {achado("CONT_Motivo", "Erro em --> mtdValidar_ConteudoCondicional", 23,
                 {"CONT_Motivo", "", "CONT_Situacao", "2", "2,3", "CONT_Situacao"})}},
        {"001: motivo fora da lista",
         motivo,
         {{"CONT_Motivo", "05"}, {"CONT_Situacao", "2"}},
         {achado("CONT_Motivo", "Erro em --> mtdVerificarConteudoPermitido", 8,
                 {"CONT_Motivo", "05", "01,02"})}},
        {"001: sem campo de condição, valor da lista",
         {"CONT_Tipo", "001", "C(2)", "C", "'01','02'"},
         {{"CONT_Tipo", "01"}},
         {}},
        {"002: ano depois do exercício",
         processo,
         {{"CONT_NumeroProcesso", "000000012/2022"}},
         {achado("CONT_NumeroProcesso", "Erro em --> mtdValidar_NumeroAno", 32,
                 {"CONT_NumeroProcesso", "000000012/2022", "14", "2022",
                  "deve ser menor ou igual ao exercício da carga (\"2021\") e maior que 1850"})}},
        {"004: o mês de um campo inteiro vem do próprio valor",
         mes,
         {{"FOLHA_Mes", "05"}},
         {achado("FOLHA_Mes", "Erro em --> mtdValidar_Competencia", 19,
                 {"FOLHA_Mes", "05", "CARGA MENSAL (03/2021)"})}},
        {"004: mês anterior ao da carga", mes, {{"FOLHA_Mes", "02"}}, {}},
        {"005: data depois da competência",
         data,
         {{"CONT_Data", "15/04/2021"}},
         {achado("CONT_Data", "Erro em --> mtdValidar_CompetenciaData", 85,
                 {"CONT_Data", "15/04/2021",
                  "deve ser uma data menor ou igual a da competência da carga enviada (03/2021)"})}},
    });
}

// Rules that validate a format themselves, such as CPF, CEP, access key or complement, report
// under their own "mtdValidarFuncao" label.
TEST(Regras001a050, Validadores) {
    // Rule 048 reads DELDE_Codigo from the same record. The cases expect a finding when the
    // element is "00" and none when it is "01".
    const CampoRegra valorAnulado{"EMP_ValorAnulado", "048", "N(15,2)", "N"};
    // With element "00", rule 049 expects subelement 99, so "01" is a finding. A value outside the
    // list ("05") gets only the list finding and not 049's own.
    const CampoRegra subelemento{"EMP_Subelemento", "049", "C(2)", "C", "'01','99'"};
    // The code "006|006" runs the CPF check twice on a valid value and still expects nothing. A
    // value of only spaces is treated as blank and is not checked.
    conferir({
        {"006: CPF com dígito errado",
         {"PESS_CPF", "006", "C(18)"},
         {{"PESS_CPF", "123.456.789-00"}},
         {achado("PESS_CPF", regra("006"), 6, {"PESS_CPF", "123.456.789-00"})}},
        {"006: CPF válido e valor em branco",
         {"PESS_CPF", "006|006", "C(18)"},
         {{"PESS_CPF", "123.456.789-09"}},
         {}},
        {"006: em branco", {"PESS_CPF", "006", "C(18)"}, {{"PESS_CPF", "   "}}, {}},
        {"007: CEP sem traço",
         {"END_CEP", "007", "C(9)"},
         {{"END_CEP", "88010400"}},
         {achado("END_CEP", regra("007"), 38, {"END_CEP", "88010400"})}},
        {"008: chave com dígito errado",
         {"NF_Chave", "008", "C(44)"},
         {{"NF_Chave", "42210312345678000199550010000012341000012340"}},
         {achado("NF_Chave", regra("008"), 16,
                 {"NF_Chave", "42210312345678000199550010000012341000012340"})}},
        {"044: preenchido sem o complemento",
         {"CONT_Aditivo", "044", "C(10)", "C", "", "CONT_DataAditivo"},
         {{"CONT_Aditivo", "1"}, {"CONT_DataAditivo", " "}},
         {achado("CONT_Aditivo", regra("044"), 24,
                 {"CONT_Aditivo", "1", "CONT_DataAditivo", " ", "CONT_DataAditivo"})}},
        {"048: valor com elemento 00",
         valorAnulado,
         {{"EMP_ValorAnulado", "10.50"}, {"DELDE_Codigo", "00"}},
         {achado("EMP_ValorAnulado", regra("048"), 41, {"EMP_ValorAnulado", "10.50"})}},
        {"048: valor com elemento 01",
         valorAnulado,
         {{"EMP_ValorAnulado", "10.50"}, {"DELDE_Codigo", "01"}},
         {}},
        {"049: elemento 00 pede 99",
         subelemento,
         {{"EMP_Subelemento", "01"}, {"DELDE_Codigo", "00"}},
         {achado("EMP_Subelemento", regra("049"), 42, {"EMP_Subelemento", "01"})}},
        {"049: fora da lista, só o achado da lista",
         subelemento,
         {{"EMP_Subelemento", "05"}, {"DELDE_Codigo", "00"}},
         {achado("EMP_Subelemento", "Erro em --> mtdVerificarConteudoPermitido", 8,
                 {"EMP_Subelemento", "05", "01,99"})}},
    });
}

// Rules of masks and separator positions. A finding here carries the value, and for 011 it also
// carries the mask as written.
TEST(Regras001a050, MascarasEPosicoes) {
    // The mask is not a brace argument, so it is assigned afterwards.
    CampoRegra codigo{"CONT_Codigo", "011", "C(10)"};
    // "OU" separates alternative masks. "123" matches the second mask, while "12.3" matches
    // neither and gets one finding that quotes the whole mask text.
    codigo.mascara = "99.99 OU 999";
    // Rule 013 picks the layout of the classification code by exercise.
    const CampoRegra classificacao{"REC_Classificacao", "013", "C(60)"};
    // This code, with eleven dot-separated parts, is accepted in 2021 but is a finding in 2022.
    // "01.001" fits no layout valid through 2021.
    const std::string cod2021 = "01.001.01.001.0001.00001.1.1.01.01.01";
    // Rule 009 accepts a three-digit area code in parentheses and rejects a number without them.
    // Rule 016 wants dots in fixed places, so a dash in one of those places is a finding. Rule 026
    // rejects "1.2" as too short.
    conferir({
        {"009: telefone sem parênteses",
         {"FORN_Telefone", "009", "C(15)"},
         {{"FORN_Telefone", "48 3333-4444"}},
         {achado("FORN_Telefone", regra("009"), 33, {"FORN_Telefone", "48 3333-4444"})}},
        {"009: celular de DDD de três dígitos",
         {"FORN_Telefone", "009", "C(15)"},
         {{"FORN_Telefone", "(048)99999-4444"}},
         {}},
        {"011: segunda máscara", codigo, {{"CONT_Codigo", "123"}}, {}},
        {"011: nenhuma máscara",
         codigo,
         {{"CONT_Codigo", "12.3"}},
         {achado("CONT_Codigo", regra("011"), 49, {"CONT_Codigo", "12.3", "99.99 OU 999"})}},
        {"013: leiaute até 2021", classificacao, {{"REC_Classificacao", cod2021}}, {}},
        {"013: o leiaute de 2021 em 2022",
         classificacao,
         {{"REC_Classificacao", cod2021}},
         {achado("REC_Classificacao", regra("013"), 121, {"REC_Classificacao", cod2021})},
         "2022"},
        {"013: nenhum leiaute até 2021",
         classificacao,
         {{"REC_Classificacao", "01.001"}},
         {achado("REC_Classificacao", regra("013"), 51, {"REC_Classificacao", "01.001"})}},
        {"016: pontos nos lugares", {"NAT_Codigo", "016", "C(20)"}, {{"NAT_Codigo", "1.2.3.4.55.66.77"}}, {}},
        {"016: traço no lugar de um ponto",
         {"NAT_Codigo", "016", "C(20)"},
         {{"NAT_Codigo", "1.2.3.4.55-66.77"}},
         {achado("NAT_Codigo", regra("016"), 9, {"NAT_Codigo", "1.2.3.4.55-66.77"})}},
        {"026: curto demais",
         {"NAT_Codigo", "026", "C(30)"},
         {{"NAT_Codigo", "1.2"}},
         {achado("NAT_Codigo", regra("026"), 9, {"NAT_Codigo", "1.2"})}},
    });
}

// Rules that reject characters or formats. Each offending character gives a separate finding.
TEST(Regras001a050, Caracteres) {
    // Rule 032 checks the length first. A value under 3 characters gets only the length finding,
    // with no character or format finding.
    const CampoRegra doc{"PROC_Documento", "032", "C(20)"};
    // This is the fixed tail of every 032 character finding. Each case adds the offending
    // character and a closing quote.
    const std::string b = " não permite o uso do caractere \"";
    // Rule 031 repeats its finding once per bar, so "a|b|c" gives two identical findings. For 032,
    // "1é-b" yields findings for "é" and "b": the accented letter is reported whole, not byte by
    // byte. A value without a dash, such as "1234", gets only the format finding, while "1234-X"
    // and "12-5" pass.
    conferir({
        {"017: com espaço",
         {"CONT_Codigo", "017", "C(10)"},
         {{"CONT_Codigo", "a b"}},
         {achado("CONT_Codigo", regra("017"), 110, {"CONT_Codigo", "a b"})}},
        {"031: duas barras, dois achados",
         {"CONT_Objeto", "031", "C(60)"},
         {{"CONT_Objeto", "a|b|c"}},
         {achado85("CONT_Objeto", "031", "a|b|c", " não permite o uso do caractere especial \"|\""),
          achado85("CONT_Objeto", "031", "a|b|c", " não permite o uso do caractere especial \"|\"")}},
        {"032: dois caracteres",
         doc,
         {{"PROC_Documento", "12"}},
         {achado85("PROC_Documento", "032", "12", " deve conter, no mínimo, 3 caracteres")}},
        {"032: uma letra, sem achado de formato",
         doc,
         {{"PROC_Documento", "12a-4"}},
         {achado85("PROC_Documento", "032", "12a-4", b + "a\"")}},
        {"032: um achado por caractere, acentos inteiros",
         doc,
         {{"PROC_Documento", "1é-b"}},
         {achado85("PROC_Documento", "032", "1é-b", b + "é\""),
          achado85("PROC_Documento", "032", "1é-b", b + "b\"")}},
        {"032: sem traço",
         doc,
         {{"PROC_Documento", "1234"}},
         {achado85("PROC_Documento", "032", "1234",
                   " deve estar nos formatos \"<números>-<número>\" OU \"<números>-X\"")}},
        {"032: com X", doc, {{"PROC_Documento", "1234-X"}}, {}},
        {"032: curto e válido", doc, {{"PROC_Documento", "12-5"}}, {}},
    });
}

// Rules whose condition comes from the rule-base columns of the field, not from fixed field names.
TEST(Regras001a050, CondicionaisDaBaseDeRegras) {
    // Rule 003 compares the date with the date field named in the seventh argument: an end of
    // 01/03/2021 before a start of 02/03/2021 is a finding.
    const CampoRegra fim{"CONT_DataFim", "003", "D(10)", "D", "", "CONT_DataInicio"};
    // Rule 021 works in both directions. With CONT_Tipo in "1|2" the value must be "S"; outside
    // that list it must not be "S". "N" with type 3 is the only case that passes.
    const CampoRegra condicao{"CONT_Garantia", "021", "C(1)", "C", "CONT_Tipo", "1|2", "S"};
    // Rule 030 checks the list whatever the nature. Nature "9" with "01" and nature "1" with "03"
    // are both findings, and only nature 9 with "00" passes.
    const CampoRegra subtipo{"CONT_Subtipo", "030", "C(2)", "C", "'01','02'", "CONT_Natureza", "9"};
    // Rule 040 reads CONC_Edital and CHFPESS_FormaOcupacao. A blank edict with form 1, which is in
    // "1|7", makes an empty number a finding.
    const CampoRegra numero{"CONC_Numero",          "040", "C(10)", "C", "1|7", "CONC_Edital",
                            "CHFPESS_FormaOcupacao"};
    // Rule 042 trims the situation, so " 3 " counts as 3 and phase "1" passes. Situation "1" makes
    // phase "5" a finding.
    const CampoRegra fase{"LIC_Fase", "042", "C(2)", "C", "1|2", "MLIC_Situacao", "3"};
    conferir({
        {"003: fim antes do início",
         fim,
         {{"CONT_DataFim", "01/03/2021"}, {"CONT_DataInicio", "02/03/2021"}},
         {achado("CONT_DataFim", regra("003"), 10,
                 {"CONT_DataFim", "01/03/2021", "CONT_DataInicio", "02/03/2021"})}},
        {"010: preenchido fora da condição",
         {"CONT_Motivo", "010", "C(10)", "C", "", "CONT_Tipo", "'1','2'"},
         {{"CONT_Motivo", "x"}, {"CONT_Tipo", "3"}},
         {achado("CONT_Motivo", regra("010"), 20, {"CONT_Motivo", "x", "CONT_Tipo", "3", "'1','2'"})}},
        {"020: vazio na condição",
         {"CONT_Motivo", "020", "C(10)", "C", "'01'", "CONT_Tipo", "'1','2'"},
         {{"CONT_Motivo", ""}, {"CONT_Tipo", "2"}},
         {achado("CONT_Motivo", regra("020"), 112, {"CONT_Motivo", "", "CONT_Tipo", "2", "'1','2'"})}},
        {"021: condição sem o valor exigido",
         condicao,
         {{"CONT_Garantia", "N"}, {"CONT_Tipo", "1"}},
         {achado("CONT_Garantia", regra("021"), 114, {"CONT_Garantia", "N", "S", "CONT_Tipo", "1", "1|2"})}},
        {"021: o valor exigido fora da condição",
         condicao,
         {{"CONT_Garantia", "S"}, {"CONT_Tipo", "3"}},
         {achado("CONT_Garantia", regra("021"), 114, {"CONT_Garantia", "S", "S", "CONT_Tipo", "3", "1|2"})}},
        {"021: outro valor fora da condição", condicao, {{"CONT_Garantia", "N"}, {"CONT_Tipo", "3"}}, {}},
        {"022: valor que exige o complemento",
         {"CONT_Forma", "022", "C(2)", "C", "A|B", "CONT_Prazo", "1"},
         {{"CONT_Forma", "A"}, {"CONT_Prazo", "2"}},
         {achado("CONT_Forma", regra("022"), 115, {"CONT_Forma", "A", "A|B", "CONT_Prazo", "2", "1"})}},
        {"030: natureza 9 pede 00",
         subtipo,
         {{"CONT_Subtipo", "01"}, {"CONT_Natureza", "9"}},
         {achado("CONT_Subtipo", regra("030"), 119,
                 {"CONT_Subtipo", "01", "CONT_Natureza", "9", "9", "'01','02'"})}},
        {"030: outra natureza, fora da lista",
         subtipo,
         {{"CONT_Subtipo", "03"}, {"CONT_Natureza", "1"}},
         {achado("CONT_Subtipo", regra("030"), 119,
                 {"CONT_Subtipo", "03", "CONT_Natureza", "1", "9", "'01','02'"})}},
        {"030: natureza 9 e 00", subtipo, {{"CONT_Subtipo", "00"}, {"CONT_Natureza", "9"}}, {}},
        {"040: sem número com edital em branco",
         numero,
         {{"CONC_Numero", ""}, {"CONC_Edital", " "}, {"CHFPESS_FormaOcupacao", "1"}},
         {achado85(
             "CONC_Numero", "040", "",
             "deve ser informado quando o conteúdo do campo \"CONC_Numero\" (\"\") estiver em branco e o "
             "conteúdo do campo \"CHFPESS_FormaOcupacao(\"1\") for um dos valores 1|7")}},
        {"042: outra situação pede 0",
         fase,
         {{"LIC_Fase", "5"}, {"MLIC_Situacao", "1"}},
         {achado("LIC_Fase", regra("042"), 118,
                 {"LIC_Fase", "5", "MLIC_Situacao", "1", "1|2", "MLIC_Situacao"})}},
        {"042: situação 3 aparada", fase, {{"LIC_Fase", "1"}, {"MLIC_Situacao", " 3 "}}, {}},
    });
}

// Rules whose condition fields and values are fixed in the rule, not read from the rule base.
TEST(Regras001a050, CondicionaisFixas) {
    const CampoRegra criterio{"LIC_Criterio", "014", "C(3)"};
    // Builds one 014 case from the criterion, the modality and whether a finding is expected. The
    // finding carries the criterion and the modality.
    const auto c014 = [&](const char* valor, const char* modalidade, bool acha) {
        // The description is put together from the arguments, so each case traced in the test
        // output shows its own values.
        return Caso{std::string("014: ") + valor + " com " + modalidade,
                    criterio,
                    {{"LIC_Criterio", valor}, {"MLIC_Codigo", modalidade}},
                    acha ? std::vector<std::string>{achado("LIC_Criterio", regra("014"), 98,
                                                           {"LIC_Criterio", valor, modalidade})}
                         : std::vector<std::string>{}};
    };
    // The last argument "E" matches the sphere the case is validated in. With sphere E an empty
    // value is a finding; in the default municipal sphere, "7" is a finding.
    const CampoRegra estadual{"CONT_CodigoEstadual", "015", "C(10)", "C", "", "", "E"};
    const CampoRegra nf{"RBP_NumNF", "041", "C(10)"};
    // This is the common middle of the 019 messages. Each case ends it with its own form value.
    const std::string forma = "o conteúdo do campo \"CHFPESS_FormaOcupacao\" (\"";
    // Rule 014 trims the value (" 0 " behaves as "0"). It expects findings for 0 with modality 10
    // and 2 with modality 30, and none for the other pairs. Rule 019 gives three different
    // messages by form: 1 requires the number, 3 notes that the number and CONC_Tipo may each be
    // filled or not, and 2 forbids the number. Rule 041 starts at 01/01/2017 inclusive, so
    // 31/12/2016 needs no invoice number.
    conferir({
        c014("0", "10", true),
        c014("0", "09", false),
        c014(" 0 ", "09", false),
        c014("2", "30", true),
        c014("5", "31", false),
        c014("2", "01", false),
        {"015: esfera estadual pede o valor",
         estadual,
         {{"CONT_CodigoEstadual", ""}},
         {achado("CONT_CodigoEstadual", regra("015"), 106, {"CONT_CodigoEstadual", "", "estadual"})},
         "2021",
         "E"},
        {"015: esfera municipal o recusa",
         estadual,
         {{"CONT_CodigoEstadual", "7"}},
         {achado("CONT_CodigoEstadual", regra("015"), 106, {"CONT_CodigoEstadual", "7", "estadual"})}},
        {"018: documento 2 pede 0",
         {"CAUC_Numero", "018", "C(10)"},
         {{"CAUC_Numero", ""}, {"CAUC_TipoDocumento", "2"}},
         {achado("CAUC_Numero", regra("018"), 23,
                 {"CAUC_Numero", "", "CAUC_TipoDocumento", "2", "2", "CAUC_TipoDocumento"})}},
        {"019: forma 1 sem número",
         {"CONC_Numero", "019", "C(10)"},
         {{"CONC_Numero", ""}, {"CHFPESS_FormaOcupacao", "1"}},
         {achado85("CONC_Numero", "019", "",
                   "deve ser preenchido se " + forma + "1\") estiver presente em \"1,7\"")}},
        {"019: forma 3 com só um dos dois",
         {"CONC_Numero", "019", "C(10)"},
         {{"CONC_Numero", "5"}, {"CONC_Tipo", ""}, {"CHFPESS_FormaOcupacao", "3"}},
         {achado85(
             "CONC_Numero", "019", "5",
             "e \"CONC_Tipo\" (\"\") poderão ou não estar preenchidos se " + forma + "3\") for \"3\"")}},
        {"019: forma 2 com número",
         {"CONC_Numero", "019", "C(10)"},
         {{"CONC_Numero", "5"}, {"CHFPESS_FormaOcupacao", "2"}},
         {achado85("CONC_Numero", "019", "5",
                   "não deve ser preenchido se " + forma + "2\") estiver presente em \"2,4,5,6,8\"")}},
        {"023: ação 9 com primeiro dígito 5",
         {"PRAT_Numero", "023", "C(4)"},
         {{"PRAT_Numero", "5001"}, {"TPRAT_Codigo", "9"}},
         {achado("PRAT_Numero", regra("023"), 116, {"PRAT_Numero", "5001", "9"})}},
        {"041: data padrão 01/01/2017, antes dela",
         nf,
         {{"RBP_NumNF", ""}, {"RBP_TipoAquisicao", "1"}, {"RBP_DataAquisicao", "31/12/2016"}},
         {}},
        {"041: na data padrão",
         nf,
         {{"RBP_NumNF", ""}, {"RBP_TipoAquisicao", "1"}, {"RBP_DataAquisicao", "01/01/2017"}},
         {achado85("RBP_NumNF", "041", "",
                   "deve ser preenchido se o conteúdo do campo \"RBP_TipoAquisicao\" (\"1\")  for \"1\" e o "
                   "conteúdo "
                   "do campo \"RBP_DataAquisicao\" (\"01/01/2017\") for maior ou igual a \"01/01/2017\"")}},
    });
}

// Rules that recompute a total from quantity and unit value and compare it with the value given.
TEST(Regras001a050, TotaisCalculados) {
    const CampoRegra cotado{"PCPLIC_ValorCotado", "024", "C(20)"};
    // The product is 3 × 0.3333 = 0.9999. The accepted totals run from the truncated 0.99 through
    // the rounded 1.00 to 1.00 plus a cent, 1.01. So 0.98 and 1.02 are findings.
    const auto c024 = [&](const char* total, bool acha) {
        // Rule 024 checks only this combination of value type, qualification and winner flags. A
        // losing bid ("N") is not checked at all.
        return Caso{
            std::string("024: 3 x 0,3333 contra ") + total,
            cotado,
            {{"PCPLIC_ValorCotado", total},
             {"PCPLIC_TipoValor", "1"},
             {"PCPLIC_Habilitado", "N"},
             {"PCPLIC_Vencedor", "S"},
             {"PCPLIC_QuantidadeCotada", "3"},
             {"PCPLIC_ValorUnitarioCotado", "0.3333"}},
            acha ? std::vector<std::string>{achado("PCPLIC_ValorCotado", regra("024"), 117,
                                                   {"PCPLIC_ValorCotado", total, "PCPLIC_QuantidadeCotada",
                                                    "3", "PCPLIC_ValorUnitarioCotado", "0.3333"})}
                 : std::vector<std::string>{}};
    };
    const CampoRegra item{"ILIQPLIC_ValorTotal", "027", "C(20)"};
    // A 027 finding carries the total, the quantity and the unit value under their field names, as
    // the arguments give them.
    const auto c027 = [&](const char* total, const char* qtd, const char* unitario, bool acha) {
        return Caso{
            std::string("027: ") + qtd + " x " + unitario + " contra " + total,
            item,
            {{"ILIQPLIC_ValorTotal", total},
             {"ILIQPLIC_Quantidade", qtd},
             {"ILIQPLIC_ValorUnitario", unitario}},
            acha ? std::vector<std::string>{achado("ILIQPLIC_ValorTotal", regra("027"), 117,
                                                   {"ILIQPLIC_ValorTotal", total, "ILIQPLIC_Quantidade", qtd,
                                                    "ILIQPLIC_ValorUnitario", unitario})}
                 : std::vector<std::string>{}};
    };
    // For 025 a single empty factor reads as zero, so 0 × 7 = 0 matches the total 0, while two
    // empty factors are a finding.
    const CampoRegra estimado{"IPLIC_ValEstimado", "025", "C(20)"};
    // 198.50 against 200.00 is a difference of 1.50, within 1 % of the product; 150.00 is not. 149
    // / 1000000 = 0.000149, which written with four decimals is 0.0001, the quantity, so there is
    // no finding. With the product 1.40 under 1.00 of tolerance, 0.50 passes. Rule 028 rounds
    // 2.345 half to even, giving 2.34, and rule 029 finds 2 × 4 = 8 against 10.
    conferir({
        c024("0.99", false),  // truncated
        c024("1.00", false),  // rounded
        c024("1.01", false),  // rounded + 0.01
        c024("1.02", true),
        c024("0.98", true),  // below the truncated product
        {"024: lance perdedor não é conferido",
         cotado,
         {{"PCPLIC_ValorCotado", "5"},
          {"PCPLIC_TipoValor", "1"},
          {"PCPLIC_Habilitado", "N"},
          {"PCPLIC_Vencedor", "N"}},
         {}},
        c027("200.00", "1", "198.50", false),  // within 1 % of the product
        c027("200.00", "1", "150.00", true),
        // Far from the product, but the quotient written with four decimals (and the process-wide
        // separator) is the quantity.
        c027("149", "0,0001", "1000000", false),
        c027("0.50", "1", "1.40", false),  // under 1.00 the tolerance is 1.00
        c027("5.00", "", "1.00", true),    // an empty factor: the finding at once
        {"025: um fator vazio vale zero",
         estimado,
         {{"IPLIC_ValEstimado", "0"}, {"IPLIC_Quantidade", ""}, {"IPLIC_ValorUnitarioEstimado", "7"}},
         {}},
        {"025: os dois vazios",
         estimado,
         {{"IPLIC_ValEstimado", "0"}, {"IPLIC_Quantidade", ""}, {"IPLIC_ValorUnitarioEstimado", ""}},
         {achado("IPLIC_ValEstimado", regra("025"), 117,
                 {"IPLIC_ValEstimado", "0", "IPLIC_Quantidade", "", "IPLIC_ValorUnitarioEstimado", ""})}},
        {"028: produto arredondado metade para o par",
         {"IPLA_ValorTotal", "028", "C(20)"},
         {{"IPLA_ValorTotal", "2.34"}, {"IPLA_Quantidade", "1"}, {"IPLA_ValorUnitario", "2.345"}},
         {}},
        {"029: total errado",
         {"PLICLOTEIH_ValorTotal", "029", "C(20)"},
         {{"PLICLOTEIH_ValorTotal", "10"}, {"PLICLOTEIH_Quantidade", "2"}, {"PLICLOTEIH_ValorUnitario", "4"}},
         {achado("PLICLOTEIH_ValorTotal", regra("029"), 117,
                 {"PLICLOTEIH_ValorTotal", "10", "PLICLOTEIH_Quantidade", "2", "PLICLOTEIH_ValorUnitario",
                  "4"})}},
    });
}

// Rules that rebuild a code from its component fields and compare it with the value, and a
// percentage bound.
TEST(Regras001a050, CodigosCompostosEComparacao) {
    const CampoRegra dotacao{"EMP_Dotacao", "047", "C(80)"};
    // These component fields feed rule 047 in a fixed order. The parts joined into a dotation
    // differ by exercise.
    const Registro partes = {{"ORG_Codigo", "01"},    {"UNOR_Codigo", "002"},   {"FN_Codigo", "04"},
                             {"SFN_Codigo", "122"},   {"PRG_Codigo", "0001"},   {"PRAT_Numero", "2001"},
                             {"CTEC_Codigo", "3"},    {"NDESP_Codigo", "3"},    {"MDAP_Codigo", "90"},
                             {"ELDE_Codigo", "39"},   {"SELDE_Codigo", "00"},   {"DRIDS_Codigo", "1"},
                             {"DRGRP_Codigo", "500"}, {"DRESP_Codigo", "0000"}, {"DESTREC_Codigo", "0"}};
    // The first eleven parts, up to the subelement, as dot-separated codes.
    const std::string onze = "01.002.04.122.0001.2001.3.3.90.39.00";
    // Copies the shared components and sets the checked value, so every 047 case reads the same
    // parts.
    const auto com = [&](const std::string& valor) {
        Registro r = partes;
        r["EMP_Dotacao"] = valor;
        return r;
    };
    // With DRIDS_Codigo "1" added, this gives fifteen parts. It is accepted in 2016, but in 2023
    // it is a finding whose expected value is the fourteen-part form.
    const std::string quinze = onze + ".1.500.0000.0";
    // Fourteen parts, without DRIDS_Codigo, which is the form 2023 expects.
    const std::string quatorze = onze + ".500.0000.0";
    // The seventh argument is the percentage. 25 % of 1000 is 250, so 250 passes and 250.01 is a
    // finding.
    const CampoRegra percentual{"CONT_ValorAditivo", "043", "C(20)", "C", "", "CONT_Valor", "25"};
    // Rule 050 joins UG, function, subfunction, category, nature, modality and element as
    // 1.04.122.3.3.90.30. The value ends in 39, so the finding shows that rebuilt despesa.
    conferir({
        {"047: quinze partes em 2016", dotacao, com(quinze), {}, "2016"},
        {"047: em 2023 sem DRIDS_Codigo", dotacao, com(quatorze), {}, "2023"},
        {"047: as quinze partes em 2023",
         dotacao,
         com(quinze),
         {achado("EMP_Dotacao", regra("047"), 13, {"EMP_Dotacao", quinze, "dotação", quatorze})},
         "2023"},
        {"047: onze partes até 2013", dotacao, com(onze), {}, "2013"},
        {"050: despesa",
         {"EMP_Despesa", "050", "C(60)"},
         {{"EMP_Despesa", "1.04.122.3.3.90.39"},
          {"UG_Codigo", "1"},
          {"FN_Codigo", "04"},
          {"SFN_Codigo", "122"},
          {"CTEC_Codigo", "3"},
          {"NDESP_Codigo", "3"},
          {"MDAP_Codigo", "90"},
          {"ELDE_Codigo", "30"}},
         {achado("EMP_Despesa", regra("050"), 13,
                 {"EMP_Despesa", "1.04.122.3.3.90.39", "despesa", "1.04.122.3.3.90.30"})}},
        {"043: acima do percentual",
         percentual,
         {{"CONT_ValorAditivo", "250.01"}, {"CONT_Valor", "1000"}},
         {achado85("CONT_ValorAditivo", "043", "250.01",
                   " deve ser no máximo \"25%\" do valor do campo \"CONT_Valor\" (\"1000\")")}},
        {"043: no limite", percentual, {{"CONT_ValorAditivo", "250"}, {"CONT_Valor", "1000"}}, {}},
    });
}

// Codes "1|14" run 001 then 014 on the same record; a code that names no rule function runs nothing.
TEST(Regras001a050, VariosCodigosNaOrdemECodigoInexistenteIgnorado) {
    // This validation keeps its constructor defaults and sets no load kind, unlike conferir.
    ValidacaoEmLinha v;
    // The codes are written unpadded and mixed: "1" and "14" run as 001 and 014, in the written
    // order.
    const CampoRegra criterio{"LIC_Criterio", "1|14|33|034", "C(2)", "C", "'1','2','3'"};
    // The only findings expected are 001's list finding and then 014's modality finding, in that
    // order.
    EXPECT_EQ(
        v.validar({criterio}, {{{"LIC_Criterio", "5"}, {"MLIC_Codigo", "10"}}}),
        (std::vector<std::string>{achado("LIC_Criterio", "Erro em --> mtdVerificarConteudoPermitido", 8,
                                         {"LIC_Criterio", "5", "1,2,3"}),
                                  achado("LIC_Criterio", regra("014"), 98, {"LIC_Criterio", "5", "10"})}));
}

// A conversion that fails ends the rule and the field's remaining codes for that record. The first
// failure of a rule in a file is a dialog; the next ones are findings, one per record.
TEST(Regras001a050, FalhaDeConversaoUmDialogoPorRegraEDepoisAchados) {
    // A fresh validation, so this rule's first failure in the file is the one that opens the
    // dialog.
    ValidacaoEmLinha v;
    // The seventh argument "vinte" cannot be read as a number, so 043 fails on every record before
    // comparing anything.
    const CampoRegra percentual{"CONT_ValorAditivo", "043|017", "C(20)", "C", "", "CONT_Valor", "vinte"};
    // The space in "1 0" would be a 017 finding. Its absence from the results shows that 017 never
    // ran.
    const Registro r = {{"CONT_ValorAditivo", "1 0"}, {"CONT_Valor", "1000"}};
    // Three identical records: the first one opens the dialog and the other two add findings.
    const auto achados = v.validar({percentual}, {r, r, r});
    // Only one dialog appears for all three failures.
    ASSERT_EQ(v.porta.mensagens.size(), 1u);
    // The dialog text names the routine in upper case, and a carriage return separates it from the
    // conversion error.
    EXPECT_EQ(v.porta.mensagens[0].texto,
              "Ocorreu um erro na chamada da rotina (MTDVALIDARFUNCAO043) de teste:\r"
              "'vinte' is not a valid floating point value");
    EXPECT_EQ(v.porta.mensagens[0].tipo, mtErro);
    // In the findings the carriage return becomes a space.
    const std::string texto =
        "Ocorreu um erro na chamada da rotina (MTDVALIDARFUNCAO043) de teste: "
        "'vinte' is not a valid floating point value";
    // 017 (a space in the value) never ran: the failing 043 came first on every record.
    EXPECT_EQ(achados, (std::vector<std::string>{"2|CONT_VALORADITIVO|" + regra("043") + "|" + texto,
                                                 "3|CONT_VALORADITIVO|" + regra("043") + "|" + texto}));
    // A failure clears the flag of a run without errors, even though it produced findings instead
    // of dialogs.
    EXPECT_FALSE(v.s.vgbValidacaoSemErros);

    // A unit value of zero in 027 is a division error, not a finding.
    ValidacaoEmLinha w;
    // The total is compared with quantity over unit value, as the 0,0001 case shows, so a unit
    // value of "0" fails in division. The result is a dialog and no findings.
    EXPECT_TRUE(w.validar({{"ILIQPLIC_ValorTotal", "027", "C(20)"}}, {{{"ILIQPLIC_ValorTotal", "5.00"},
                                                                       {"ILIQPLIC_Quantidade", "1"},
                                                                       {"ILIQPLIC_ValorUnitario", "0"}}})
                    .empty());
    ASSERT_EQ(w.porta.mensagens.size(), 1u);
    // Only the error's presence is checked, not the full dialog text.
    EXPECT_NE(w.porta.mensagens[0].texto.find("division by zero"), std::string::npos);
}

}  // namespace
}  // namespace nevra::teste
