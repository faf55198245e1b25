// The load of a sample and the layout of its tables, read from the rule base as the engine reads
// it: competence date, tables in force, mandatory tables of the load, fields in force in layout order.
#include <set>

#include "amostra.h"
#include "base/texto.h"
#include "rulebase/catalogo_carga.h"
#include "rulebase/tipo_tamanho.h"
#include "rulebase/vigencia.h"

namespace nevra::amostra {

namespace {

// True only when the text has exactly n characters and every one is an ASCII digit; for example
// "2024" with n = 4 passes, while "24" or "20a4" fails.
bool somenteDigitos(std::string_view t, size_t n) {
    return t.size() == n && t.find_first_not_of("0123456789") == std::string_view::npos;
}

// Row i of the source is in force at d according to its PRAZO and PRAZO_FINAL columns, which
// vigenciaDeTextos turns into a validity period.
bool emVigor(const FonteRegras& f, size_t i, const DataHora& d) {
    return vigenciaDeTextos(f.valor(i, "PRAZO"), f.valor(i, "PRAZO_FINAL")).emVigor(d);
}

// TIPO_TAMANHO "N(15,2)": the numbers inside the parentheses, read as the engine reads them; 0 for
// a number that does not convert.
void lerTipoTamanho(const std::string& tt, int& inteiros, int& decimais) {
    // Both outputs are reset first, so a number that fails to convert leaves 0 and not the
    // caller's old value. Each number is read in its own try, so a bad decimal part does not
    // discard a good integer part.
    inteiros = decimais = 0;
    try {
        inteiros = mtdTamanhoTipo(tt);
    } catch (const std::exception&) {
    }
    try {
        decimais = mtdDecimaisTipo(tt);
    } catch (const std::exception&) {
    }
}

// Builds one table's layout from its row in the tables source: name, numeric code (0 when
// CODTABELA does not parse) and table-level rule codes. It then takes every row of the fields
// source that belongs to the table and is in force at d, in the order of the source's rows.
TabelaLeiaute montarTabela(const BaseRegras& base, size_t linhaTabela, const DataHora& d) {
    const FonteRegras& t = base.tabelas;
    const FonteRegras& c = base.campos;
    TabelaLeiaute r;
    r.nome = t.valor(linhaTabela, "NOMETABELA");
    r.codigo = static_cast<int>(lerInteiro(t.valor(linhaTabela, "CODTABELA")).value_or(0));
    r.codFuncao = t.valor(linhaTabela, "CODFUNCAO");
    const std::string codigo = t.valor(linhaTabela, "CODTABELA");
    for (size_t i = 0; i < c.linhas.size(); ++i) {
        // The codes are compared as parsed integers, so "05" in one source matches "5" in the
        // other.
        if (lerInteiro(c.valor(i, "CODTABELA")) != lerInteiro(codigo) || !emVigor(c, i, d)) continue;
        CampoLeiaute f;
        f.nome = c.valor(i, "NOMECAMPO");
        f.tipoTamanho = c.valor(i, "TIPO_TAMANHO");
        const std::string tipo = c.valor(i, "TIPO");
        // A blank TIPO is taken as 'C'. Only the first character of the column is kept.
        f.tipo = tipo.empty() ? 'C' : tipo[0];
        f.tamanho = static_cast<int>(lerInteiro(c.valor(i, "TAMANHO")).value_or(0));
        lerTipoTamanho(f.tipoTamanho, f.inteiros, f.decimais);
        // Only an exact "S" makes the field required.
        f.requerido = c.valor(i, "REQUERIDO") == "S";
        f.conteudo = c.valor(i, "CONTEUDO");
        f.complemento = c.valor(i, "COMPLEMENTO");
        f.conteudoOpcional = c.valor(i, "CONTEUDO_OPCIONAL");
        f.codFuncao = c.valor(i, "CODFUNCAO");
        f.competencia = c.valor(i, "COMPETENCIA");
        // The mask is stored upper-cased, so later comparisons against fixed masks see one casing.
        f.mascara = maiusculas(c.valor(i, "MASCARA"));
        r.campos.push_back(std::move(f));
    }
    return r;
}

}  // namespace

// Copies the options into the load and resolves exercise, reference month and competence date. On
// failure it sets erro and returns nullopt, so the caller must check the result before using it.
std::optional<CargaAmostra> montarCarga(const OpcoesAmostra& o, std::string& erro) {
    CargaAmostra c;
    c.tipoCarga = o.tipoCarga;
    c.tipoFiscalizado = o.tipoFiscalizado;
    c.esfera = o.esfera;
    c.exercicio = o.exercicio;
    std::string mes = o.mes;
    if (!o.competencia.empty()) {
        const auto d = lerData(o.competencia);
        // The length check pins the dd/mm/aaaa positions read below. For example "15/03/2023"
        // gives exercise "2023" and, when --mes was not given, month "03". The competence date
        // always replaces --exercicio.
        if (!d || o.competencia.size() != 10) {
            erro = "data de competência inválida \"" + o.competencia + "\" (use dd/mm/aaaa)";
            return std::nullopt;
        }
        c.exercicio = o.competencia.substr(6, 4);
        if (mes.empty()) mes = o.competencia.substr(3, 2);
    }
    // The exercise must be four digits whether it came from --exercicio or from the competence
    // date.
    if (!somenteDigitos(c.exercicio, 4)) {
        erro = "informe o exercício com quatro dígitos (--exercicio AAAA)";
        return std::nullopt;
    }
    if (!c.tipoCarga.empty()) {
        // An empty nature from naturezaCarga marks a load type it does not know.
        if (naturezaCarga(c.tipoCarga).empty()) {
            erro = "tipo de carga desconhecido \"" + c.tipoCarga + "\"";
            return std::nullopt;
        }
        // For a load type that cargaTemMes rejects, the type code itself becomes the reference
        // month and replaces any --mes.
        if (!cargaTemMes(c.tipoCarga)) mes = c.tipoCarga;
    }
    if (mes.empty()) mes = "01";
    // Comparing strings works as a numeric range here only because both sides are two digits. A
    // month outside 01–12 is accepted only when it came from a load type without a month.
    const bool mesValido = somenteDigitos(mes, 2) && mes >= "01" && mes <= "12";
    if (!mesValido && (c.tipoCarga.empty() || cargaTemMes(c.tipoCarga))) {
        erro = "mês de referência inválido \"" + mes + "\" (01 a 12)";
        return std::nullopt;
    }
    c.mesReferencia = mes;
    // The competence date of the load, as the engine computes it.
    const int ano = c.ano();
    // Maps the reference month to the first day of a month in the load's year. "00", "13" and "99"
    // map to January; "20" to "24" map to December; any other month maps to its own number, for
    // example "03" to 1 March.
    if (mes == "00" || mes == "13" || mes == "99")
        c.competencia = DataHora{ano, 1, 1, 0, 0, 0, 0};
    else if (mes >= "20" && mes <= "24")
        c.competencia = DataHora{ano, 12, 1, 0, 0, 0, 0};
    else
        c.competencia = DataHora{ano, std::atoi(mes.c_str()), 1, 0, 0, 0, 0};
    return c;
}

// Picks tables in three steps: tables named with --tabela, then those of the load type, then
// builds each one with montarTabela at the load's competence date. Duplicates are dropped by
// upper-cased name, and the first-chosen order is kept. Any failure sets erro and returns an empty
// vector.
std::vector<TabelaLeiaute> selecionarTabelas(const BaseRegras& base, const CargaAmostra& carga,
                                             const OpcoesAmostra& o, std::string& erro) {
    const FonteRegras& t = base.tabelas;
    const DataHora& d = carga.competencia;
    std::vector<size_t> escolhidas;
    std::set<std::string> nomes;
    // set::insert reports second == true only for a new name, so a table named twice, or named and
    // also required by the load, is added once.
    const auto escolher = [&](size_t i) {
        if (nomes.insert(maiusculas(t.valor(i, "NOMETABELA"))).second) escolhidas.push_back(i);
    };

    for (const std::string& nome : o.tabelas) {
        bool achou = false;
        // Only the first row that is in force and has the name (case-insensitive) is taken; achou
        // ends the scan.
        for (size_t i = 0; i < t.linhas.size() && !achou; ++i)
            if (iguaisSemCaixa(t.valor(i, "NOMETABELA"), nome) && emVigor(t, i, d)) {
                escolher(i);
                achou = true;
            }
        // One name that is unknown, or not in force at the date, aborts the whole selection.
        if (!achou) {
            erro = "a tabela \"" + nome + "\" não está no leiaute em vigor em " + formatarData(d);
            return {};
        }
    }

    if (!carga.tipoCarga.empty()) {
        const std::string natureza = naturezaCarga(carga.tipoCarga);
        const std::string modo = modoCarga(carga.tipoCarga, true);
        // The count before the load's tables is kept to tell whether the load added any.
        const size_t antes = escolhidas.size();
        for (size_t i = 0; i < t.linhas.size(); ++i) {
            if (!emVigor(t, i, d) || !contem(t.valor(i, "USADA_NA_CARGA"), carga.tipoCarga)) continue;
            // With --todas, every in-force table used by the load is chosen, except tables whose
            // EXCLUSIVO_PARA names other unit types. A blank EXCLUSIVO_PARA admits any unit type.
            if (o.todasDaCarga) {
                const std::string& exclusivo = t.valor(i, "EXCLUSIVO_PARA");
                if (exclusivo.empty() || contem(exclusivo, carga.tipoFiscalizado)) escolher(i);
                continue;
            }
            // Without --todas, a table is chosen only when all four conditions hold: required for
            // the unit type, required in the reference month, of the load's nature, and with a
            // load mode found in "N|E".
            if (contem(t.valor(i, "OBRIGATORIO_XX"), carga.tipoFiscalizado) &&
                contem(t.valor(i, "ANO_MES_OBRIGATORIEDADE"), carga.mesReferencia) &&
                contem(t.valor(i, "NATUREZACARGA"), natureza) && contem("N|E", modo))
                escolher(i);
        }
        // This is an error only when no table was named. Named tables make a load that adds
        // nothing acceptable.
        if (escolhidas.size() == antes && o.tabelas.empty()) {
            erro = std::string("a carga \"") + carga.tipoCarga + "\" de " + formatarData(d) +
                   " do fiscalizado \"" + carga.tipoFiscalizado + "\" não tem tabelas " +
                   (o.todasDaCarga ? "" : "obrigatórias ") + "no leiaute; informe as tabelas com --tabela" +
                   (o.todasDaCarga ? "" : " ou use --todas");
            return {};
        }
    }
    if (escolhidas.empty()) {
        erro = "informe uma carga (--carga) ou ao menos uma tabela (--tabela)";
        return {};
    }

    std::vector<TabelaLeiaute> r;
    for (size_t i : escolhidas) {
        r.push_back(montarTabela(base, i, d));
        // A table with no field in force at the date aborts the selection, because its data file
        // would be empty.
        if (r.back().campos.empty()) {
            erro = "a tabela \"" + r.back().nome + "\" não tem campos em vigor em " + formatarData(d);
            return {};
        }
    }
    return r;
}

}  // namespace nevra::amostra
