/*
 * Provides the fixed selector lists for loads (load types, audited-unit types, months, exercises)
 * and the rules that turn a load-type value into derived codes, a competence date and the hash
 * requirement. Each list is a function-local static built on the first call and returned by
 * reference, so every caller shares one copy and owns none of it. The derived-code functions
 * classify a value by exact matches against fixed code sets plus the text range "20".."24" for
 * special loads. A value outside every set, such as the separator value "--", falls through to
 * each function's default.
 */
#include "rulebase/catalogo_carga.h"

#include <cstdio>
#include <initializer_list>
#include <string>

#include "base/formato.h"
#include "base/texto.h"

namespace nevra {

namespace {

// Text ranges of load-type values: the special loads "20" to "24" (a comparison of texts).
bool cargaEspecial(std::string_view v) {
    // Plain text ordering: "20" and "24" are inside, "25" is not, and "2" is not because a prefix
    // sorts before the longer text. Longer texts such as "215" also fall inside.
    return v >= "20" && v <= "24";
}

// Linear scan with exact, case-sensitive equality; an empty list gives false.
bool umDe(std::string_view v, std::initializer_list<std::string_view> valores) {
    for (auto x : valores)
        if (v == x) return true;
    return false;
}

}  // namespace

// ---- fixed lists

const std::vector<ItemSeletor>& tiposCargaAte2019() {
    // The separator rows carry the value "--" (kValorSeparador). A value such as "MS" appears only
    // in this list, while "13" and the area codes CT, FP, CC, PA and EP appear only in the list
    // from 2020.
    static const std::vector<ItemSeletor> lista{
        {R"~(PEÇAS DO PLANEJAMENTO/ORÇAMENTO)~", "00"},
        {R"~(CARGA INICIAL)~", "99"},
        {R"~(CARGA MENSAL)~", "MS"},
        {R"~(–––––––––––––––––––––––––––)~", "--"},
        {R"~(BENEFÍCIOS PREVIDENCIÁRIOS)~", "BP"},
        {R"~(CONCURSOS PÚBLICOS)~", "CP"},
        {R"~(PROCESSOS LICITATÓRIOS)~", "PL"},
        {R"~(–––––––––––––––––––)~", "--"},
        {R"~(CONTAS DE GOVERNO)~", "20"},
        {R"~(DECRETOS LEGISLATIVOS)~", "24"},
        {R"~(ESPECIAL DO PPA)~", "21"},
        {R"~(ESPECIAL DA LDO)~", "22"},
        {R"~(ESPECIAL DA LOA)~", "23"},
    };
    return lista;
}

const std::vector<ItemSeletor>& tiposCargaDesde2020() {
    static const std::vector<ItemSeletor> lista{
        {R"~(PEÇAS DO PLANEJAMENTO/ORÇAMENTO)~", "00"},
        {R"~(CARGA INICIAL)~", "99"},
        {R"~(CARGA DE ENCERRAMENTO)~", "13"},
        {R"~(–––--------––––––––––)~", "--"},
        {R"~(CONTABILIDADE PÚBLICA)~", "CT"},
        {R"~(FOLHA DE PAGAMENTO)~", "FP"},
        {R"~(CONTRATOS E CONVÊNIOS)~", "CC"},
        {R"~(PATRIMÔNIO E ADMINISTRATIVO)~", "PA"},
        {R"~(–––––––––––––––––––––––––––)~", "--"},
        {R"~(BENEFÍCIOS PREVIDENCIÁRIOS)~", "BP"},
        {R"~(CONCURSOS PÚBLICOS)~", "CP"},
        {R"~(PROCESSOS LICITATÓRIOS)~", "PL"},
        {R"~(EMENDAS PARLAMENTARES)~", "EP"},
        {R"~(–––––––––––––––––––)~", "--"},
        {R"~(CONTAS DE GOVERNO)~", "20"},
        {R"~(DECRETOS LEGISLATIVOS)~", "24"},
        {R"~(ESPECIAL DO PPA)~", "21"},
        {R"~(ESPECIAL DA LDO)~", "22"},
        {R"~(ESPECIAL DA LOA)~", "23"},
    };
    return lista;
}

// Captions start with the two-digit code. The RPPS entry's value is "RPPS" here but "RPPSe" in the
// state list, so the value alone tells the two spheres apart.
const std::vector<ItemSeletor>& tiposFiscalizadoMunicipal() {
    static const std::vector<ItemSeletor> lista{
        {R"~(01  PREFEITURA MUNICIPAL)~", "01"},
        {R"~(02  CÂMARA MUNICIPAL)~", "02"},
        {R"~(03  FUNDO MUNICIPAL)~", "03"},
        {R"~(04  FUNDAÇÃO MUNICIPAL)~", "04"},
        {R"~(05  FUNDO CONTÁBIL MUNICIPAL)~", "05"},
        {R"~(06  AUTARQUIA MUNICIPAL)~", "06"},
        {R"~(07  SOCIEDADE DE ECONOMIA MISTA MUNICIPAL)~", "07"},
        {R"~(08  EMPRESA PÚBLICA MUNICIPAL)~", "08"},
        {R"~(09  ASSOCIAÇÃO MUNICIPAL)~", "09"},
        {R"~(10  CONSÓRCIO MUNICIPAL)~", "10"},
        {R"~(11  AGÊNCIA REGULADORA MUNICIPAL)~", "11"},
        {R"~(19  UNIDADE ORÇAMENTÁRIA MUNICIPAL)~", "19"},
        {R"~(99  RPPS)~", "RPPS"},
    };
    return lista;
}

const std::vector<ItemSeletor>& tiposFiscalizadoEstadual() {
    static const std::vector<ItemSeletor> lista{
        {R"~(12  TRIBUNAL DE JUSTIÇA)~", "12"},
        {R"~(14  PROCURADORIA GERAL DE JUSTIÇA)~", "14"},
        {R"~(15  SECRETARIA DE ESTADO)~", "15"},
        {R"~(16  ASSEMBLÉIA LEGISLATIVA)~", "16"},
        {R"~(17  GOVERNO DO ESTADO)~", "17"},
        {R"~(20  FUNDO ESTADUAL)~", "20"},
        {R"~(21  FUNDAÇÃO ESTADUAL)~", "21"},
        {R"~(22  FUNDO CONTÁBIL ESTADUAL)~", "22"},
        {R"~(23  AUTARQUIA ESTADUAL)~", "23"},
        {R"~(24  SOCIEDADE DE ECONOMIA MISTA ESTADUAL)~", "24"},
        {R"~(25  EMPRESA PÚBLICA ESTADUAL)~", "25"},
        {R"~(26  ASSOCIAÇÃO ESTADUAL)~", "26"},
        {R"~(27  CONSÓRCIO ESTADUAL)~", "27"},
        {R"~(28  AGÊNCIA REGULADORA ESTADUAL)~", "28"},
        {R"~(29  UNIDADE ORÇAMENTÁRIA ESTADUAL)~", "29"},
        {R"~(99  RPPS)~", "RPPSe"},
    };
    return lista;
}

const std::vector<ItemSeletor>& tiposFiscalizadoProjeto() {
    static const std::vector<ItemSeletor> lista{
        {"01  PREFEITURA MUNICIPAL", "01"},
        {"02  CÂMARA MUNICIPAL", "02"},
        {"03  FUNDO", "03"},
        {"04  FUNDAÇÃO", "04"},
        {"05  FUNDO CONTABIL", "05"},
        {"06  AUTARQUIA", "06"},
        {"07  SOCIEDADE DE ECONOMIA MISTA", "07"},
        {"08  EMPRESA PÚBLICA", "08"},
        {"09  ASSOCIAÇÃO", "09"},
        {"10  CONSÓRCIO", "10"},
        {"11  AGÊNCIA REGULADORA", "11"},
        {"99  RPPS", "RPPS"},
    };
    return lista;
}

const std::vector<ItemSeletor>& mesesReferencia() {
    static const std::vector<ItemSeletor> lista{
        {"01  JANEIRO", "01"},  {"02  FEVEREIRO", "02"}, {"03  MARÇO", "03"},    {"04  ABRIL", "04"},
        {"05  MAIO", "05"},     {"06  JUNHO", "06"},     {"07  JULHO", "07"},    {"08  AGOSTO", "08"},
        {"09  SETEMBRO", "09"}, {"10  OUTUBRO", "10"},   {"11  NOVEMBRO", "11"}, {"12  DEZEMBRO", "12"},
    };
    return lista;
}

const std::vector<ItemSeletor>& exerciciosDisponiveis() {
    // Built once by an immediately invoked lambda: 17 items, 2010 through 2026, with caption and
    // value the same year text.
    static const std::vector<ItemSeletor> lista = [] {
        std::vector<ItemSeletor> r;
        for (int ano = 2010; ano <= 2026; ++ano) r.push_back({std::to_string(ano), std::to_string(ano)});
        return r;
    }();
    return lista;
}

const char* legendaTipoValidacao(TipoValidacao tipo) {
    switch (tipo) {
        case TipoValidacao::SomenteXML:
            return "SOMENTE XMLs";
        case TipoValidacao::SomentePDF:
            return "SOMENTE PDFs/RTFs";
        case TipoValidacao::XMLePDF:
            return "XMLs e PDFs/RTFs";
        case TipoValidacao::CargaCompleta:
            return "CARGA COMPLETA";
    }
    // Reached only for a value outside the four enumerators, since each named case returns.
    return "";
}

// ---- codes derived from a load type value

std::string naturezaCarga(std::string_view t) {
    // Checked one by one: "MS" gives "B", "00" "O", "13" "T", "99" "I", "20".."24" "E", and the
    // area codes "B". Anything else, the separator "--" included, gives "".
    if (t == "MS") return "B";
    if (t == "00") return "O";
    if (t == "13") return "T";
    if (t == "99") return "I";
    if (cargaEspecial(t)) return "E";
    if (umDe(t, {"BP", "CP", "PL", "EP", "CT", "FP", "CC", "PA"})) return "B";
    return "";
}

bool cargaTemMes(std::string_view t) {
    // "MS" and "CT" have a month (true); "00", "13", "99" and "22" do not. The separator "--" also
    // yields true.
    return !(umDe(t, {"00", "13", "99"}) || cargaEspecial(t));
}

std::string modoCarga(std::string_view t, bool cargaCompleta) {
    // Without a complete load the type is ignored. With one, "21" gives "E", "BP" gives "T", and
    // "CT" or "MS" give "N".
    if (!cargaCompleta) return "A";
    if (cargaEspecial(t)) return "E";
    if (umDe(t, {"BP", "CP", "PL", "EP"})) return "T";
    return "N";
}

std::string dataCompetencia(std::string_view mes, std::string_view exercicio) {
    // The reference may be a load type: "13" with "2021" gives "01/01/2021", "23" gives
    // "01/12/2021", and a month "05" gives "01/05/2021".
    if (umDe(mes, {"00", "13", "99"})) return "01/01/" + std::string(exercicio);
    if (cargaEspecial(mes)) return "01/12/" + std::string(exercicio);
    return "01/" + std::string(mes) + "/" + std::string(exercicio);
}

bool exigeHash(std::string_view exercicio, std::string_view tipoCarga, std::string_view mesReferencia,
               bool cargaCompleta) {
    if (!cargaCompleta) return false;
    // Only 2015 looks at the type and month. "BP" with month "02" gives false and with "03" true;
    // the month bounds are text comparisons of two-digit values.
    if (exercicio == "2015")
        return umDe(tipoCarga, {"99", "MS", "20", "21", "24"}) ||
               (umDe(tipoCarga, {"BP", "CP", "PL"}) && mesReferencia >= "03" && mesReferencia <= "12");
    // Text comparison of the exercise: "2016" and "2026" give true, "2014" false, which matches
    // numeric order for four-digit years.
    return exercicio >= "2016";
}

}  // namespace nevra
