// Record fixes and seeded faults of the field rules 054 to 177. Each fix is written from the rule's
// own condition; each fault sets the fields the rule reads so that it applies, then breaks the value.
#include "regras_054_177.h"

#include <algorithm>
#include <cstdio>

#include "base/texto.h"
#include "validators/listas_condicoes.h"
#include "valores.h"

namespace nevra::amostra {

namespace {

// Fixes run in this order, so that a field is final before the fixes that read it: bids first, then
// values decided by a condition field or the load, then the fields that follow other fields.
constexpr std::string_view kOrdem[] = {
    "108", "173", "177", "063", "086", "072", "165", "107", "126", "058", "139", "136", "144",
    "169", "160", "054", "161", "106", "111", "109", "150", "102", "142", "158", "059", "092",
    "114", "093", "122", "125", "098", "116", "100", "101", "105", "128", "131", "159", "152",
    "141", "143", "163", "172", "146", "147", "145", "074", "170", "171", "175", "157", "095"};

// The bid rules share one fix per file (values, percentages and the quantity of each bid).
bool regraDeLance(std::string_view codigo) {
    // Four rule codes share a single fix here: "083" has no slot of its own in kOrdem and is
    // reached only through this test.
    return codigo == "108" || codigo == "155" || codigo == "133" || codigo == "083";
}

// Gives the rank of a rule in kOrdem. A bid code takes the rank of "108" (0), "095" takes the last
// rank (51), and a code with no fix here, such as "056", gives -1.
int posicao(std::string_view codigo) {
    // Each bid rule is folded into "108" before the search, so the four rules sort together as one
    // fix.
    if (regraDeLance(codigo)) codigo = "108";
    for (size_t i = 0; i < std::size(kOrdem); ++i)
        if (kOrdem[i] == codigo) return static_cast<int>(i);
    // -1 makes the constructor skip the code, so only rules listed in kOrdem or the bid rules
    // produce steps.
    return -1;
}

// There are 27 abbreviations, which matches the range sortear(g, 0, 26) used by rule 074.
constexpr std::string_view kUFs[] = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO",
                                     "MA", "MG", "MS", "MT", "PA", "PB", "PE", "PI", "PR",
                                     "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};
// Modalities whose bid values the value rule of the item bids leaves alone.
constexpr std::string_view kModalidadesSemValor = "10|29|30";
// Responsibilities that need no designation act, and the rules of the retirements calculated by the
// average of the contributions.
constexpr std::string_view kResponsabilidadesSemAto[] = {"03", "10", "11"};
// These quoted lists are searched with ocorre, a plain substring test, so a bare code such as "3"
// matches "'3'". A blank code never matches, because an empty text never occurs.
constexpr std::string_view kRegrasMediaContributiva = "'1','2','3','4','5','8','9'";
// Rule 152 empties its field unless the record's subject type occurs in this list.
constexpr std::string_view kAposentadorias = "'1','2','3'";

// Both spellings of the regime type count, and any other value of tipoFiscalizado counts as not
// RPPS.
bool rpps(const CargaAmostra& c) {
    return c.tipoFiscalizado == "RPPS" || c.tipoFiscalizado == "RPPSe";
}

// A reference month of "00" or "99" selects the Conteudo list in rule 063 and zeroes the field of
// rule 126.
bool planejamentoOuInicial(const CargaAmostra& c) {
    return c.mesReferencia == "00" || c.mesReferencia == "99";
}

// The code of the unit's own sphere in the sphere fields of the layout (2 state, 3 municipal).
std::string codigoEsfera(const CargaAmostra& c) {
    // Any sphere other than "E" yields "3", so an empty or unexpected sphere is treated as
    // municipal.
    return c.esfera == "E" ? "2" : "3";
}

// Picks a uniformly drawn item. An empty list yields "", which definir treats as removing the
// value.
std::string item(const std::vector<std::string>& itens, Gerador& g) {
    return itens.empty() ? std::string()
                         : itens[static_cast<size_t>(sortear(g, 0, static_cast<int>(itens.size()) - 1))];
}

// Zero-pads to two digits, so 7 becomes "07" and 12 stays "12". Callers pass months 1 to 12.
std::string doisDigitos(int n) {
    char b[8];
    std::snprintf(b, sizeof b, "%02d", n);
    return b;
}

// A registration number of `n` characters, zero-padded on the left.
std::string matricula(int64_t registro, size_t n) {
    // The number is registro + 1, so record 0 gets "…01". With n = 5, record 41 gives "00042", and
    // record 123456 gives "123457" cut to its last five characters, "23457".
    std::string r = std::to_string(registro + 1);
    if (r.size() < n) r.insert(0, n - r.size(), '0');
    return r.substr(r.size() - n);
}

// The length Conteudo gives to a registration number (98, 99, 116).
size_t tamanhoMatricula(const CampoLeiaute& f) {
    // A Conteudo that cannot be read as an integer, or one outside 1 to 39, falls back to 10
    // characters.
    const auto n = lerInteiro(f.conteudo);
    return n && *n > 0 && *n < 40 ? static_cast<size_t>(*n) : 10;
}

// Draws 50 to 9999 hundredths, which is 0.50 to 99.99.
std::string percentual(Gerador& g) {
    return centavos(sortear(g, 50, 9999));
}

// Each address is a drawn name, a number and a drawn domain. In one draw of four (0 out of 0..3),
// a second address numbered registro + 101 is appended after "/".
std::string emails(int64_t registro, Gerador& g) {
    static constexpr std::string_view kNomes[] = {"joao", "maria", "jose", "antonio",
                                                  "ana",  "paulo", "carla"};
    static constexpr std::string_view kDominios[] = {"municipio.gov.br", "prefeitura.sc.gov.br",
                                                     "email.com.br"};
    // Every call of the lambda draws twice from g, so the second address's name and domain are
    // independent of the first.
    const auto um = [&](int64_t n) {
        return std::string(kNomes[static_cast<size_t>(sortear(g, 0, 6))]) + "." + std::to_string(n) + "@" +
               std::string(kDominios[static_cast<size_t>(sortear(g, 0, 2))]);
    };
    std::string r = um(registro + 1);
    if (sortear(g, 0, 3) == 0) r += "/" + um(registro + 101);
    return r;
}

// The first digit is 1 to 9 and never 0. It is followed by 3 to 7 more digits, then "-" and one
// check digit, so the result runs from "1000-0" to eight digits before the dash.
std::string contaBancaria(Gerador& g) {
    std::string r(1, static_cast<char>('1' + sortear(g, 0, 8)));
    const int n = sortear(g, 3, 7);
    for (int i = 0; i < n; ++i) r += static_cast<char>('0' + sortear(g, 0, 9));
    return r + "-" + static_cast<char>('0' + sortear(g, 0, 9));
}

// The last digit of the text moved on by one (a check digit that no longer matches).
std::string outroUltimoDigito(std::string v) {
    // Scans from the end and changes only the last decimal digit, wrapping 9 to 0. A text without
    // digits is returned unchanged.
    for (size_t i = v.size(); i-- > 0;)
        if (v[i] >= '0' && v[i] <= '9') {
            v[i] = static_cast<char>('0' + (v[i] - '0' + 1) % 10);
            break;
        }
    return v;
}

// A value of the list other than the ones given (the list's first item when there is none).
std::string foraDe(const std::vector<std::string>& itens, std::initializer_list<std::string_view> evitar) {
    // Returns the first item not in `evitar`. When every item is avoided, the first item is
    // returned even though it is one of the avoided values.
    for (const std::string& i : itens)
        if (std::find(evitar.begin(), evitar.end(), i) == evitar.end()) return i;
    return itens.empty() ? std::string() : itens.front();
}

// The fields of the bids by item or by lot: the prefix, the value fields and the percentage fields.
struct CamposLance {
    // Set when the table has PCPLICLOTE_TipoValor. The "PCPLICLOTE_" names are then used instead
    // of the "PCPLIC_" names.
    bool lote = false;
    // Each index is -1 when the table lacks the field. textoDe then reads "" for it.
    int tipoValor = -1, habilitado = -1, vencedor = -1, modalidade = -1;
    // These hold only the indexes of fields the table actually has, in the order of the name lists
    // below.
    std::vector<int> valores, percentuais;
};

CamposLance camposLance(const TabelaLeiaute& t) {
    CamposLance c;
    c.lote = indiceCampo(t, "PCPLICLOTE_TipoValor") >= 0;
    const std::string p = c.lote ? "PCPLICLOTE_" : "PCPLIC_";
    c.tipoValor = indiceCampo(t, p + "TipoValor");
    c.habilitado = indiceCampo(t, p + "Habilitado");
    c.vencedor = indiceCampo(t, p + "Vencedor");
    c.modalidade = indiceCampo(t, "MLIC_Codigo");
    // A bid by item carries four value fields, including the quoted quantity. A bid by lot carries
    // only two, and the two prefixes use different names for the original proposal.
    const std::vector<std::string> valores =
        c.lote ? std::vector<std::string>{"ValorCotado", "ValorPropostaOrig"}
               : std::vector<std::string>{"QuantidadeCotada", "ValorUnitarioCotado", "ValorCotado",
                                          "ValorPropostaOriginal"};
    const std::vector<std::string> percentuais =
        c.lote ? std::vector<std::string>{"Percentual", "PercPropostaOrig"}
               : std::vector<std::string>{"Percentual", "PercentualPropostaOrig"};
    for (const std::string& n : valores)
        if (const int i = indiceCampo(t, p + n); i >= 0) c.valores.push_back(i);
    for (const std::string& n : percentuais)
        if (const int i = indiceCampo(t, p + n); i >= 0) c.percentuais.push_back(i);
    return c;
}

}  // namespace

// Splits each field's codFuncao on "|" and trims every code. A field that carries several rules
// gets one step per rule.
AjustesRegras054a177::AjustesRegras054a177(const TabelaLeiaute& t, const std::vector<PlanoCampo>& planos,
                                           const CargaAmostra& c)
    : tabela_(t), planos_(planos), carga_(c) {
    // However many fields carry bid rules, one "108" step with campo -1 is added, because
    // ajustarLances resolves the bid fields by name.
    bool lances = false;
    for (size_t i = 0; i < t.campos.size(); ++i)
        for (const std::string& bruto : dividir(t.campos[i].codFuncao, '|')) {
            const std::string codigo(aparar(bruto));
            if (posicao(codigo) < 0) continue;
            if (regraDeLance(codigo)) {
                if (!lances) passos_.push_back({"108", -1});
                lances = true;
                continue;
            }
            passos_.push_back({codigo, static_cast<int>(i)});
        }
    // stable_sort orders the steps by kOrdem rank. Steps with the same code keep the order of
    // their fields in the table.
    std::stable_sort(passos_.begin(), passos_.end(),
                     [](const Passo& a, const Passo& b) { return posicao(a.codigo) < posicao(b.codigo); });
}

// The steps run in sorted order on the same record, so each fix sees the values the earlier fixes
// left.
void AjustesRegras054a177::aplicar(int64_t registro, Valores& v, Gerador& g) const {
    for (const Passo& p : passos_) aplicarPasso(p, registro, v, g);
}

// Draws a fresh value from the field's plan for this record. Index -1 gives "", so absent fields
// are never written through this path.
std::string AjustesRegras054a177::novoValor(int i, int64_t registro, Gerador& g) const {
    return i < 0 ? std::string() : gerarValor(planos_[static_cast<size_t>(i)], carga_, registro, g);
}

// Value bids ("1") carry the values and no percentage; percentage bids carry the percentages and,
// by lot, no value. A winning percentage bid by item keeps its quantity, under a modality whose
// values the value rule leaves alone.
void AjustesRegras054a177::ajustarLances(Valores& v, Gerador& g) const {
    // Field positions are looked up again on every record, not cached in the step.
    const CamposLance c = camposLance(tabela_);
    // Without a value-type field, the record's bid fields are left as drawn.
    if (c.tipoValor < 0) return;
    // For a value bid, the percentages are removed and only blank value fields are drawn again, so
    // values already present survive. The plan is drawn with record 0.
    if (textoDe(v, c.tipoValor) == "1") {
        for (int i : c.percentuais) definir(v, i, {});
        for (int i : c.valores)
            if (branco(textoDe(v, i))) definir(v, i, novoValor(i, 0, g));
        return;
    }
    // Every bid type other than "1" counts as a percentage bid, and each of its percentage fields
    // is drawn anew.
    for (int i : c.percentuais) definir(v, i, percentual(g));
    // A bid counts as winning when either flag is "S". Absent flag fields read "", so they count
    // as not set.
    const bool vencedor = textoDe(v, c.habilitado) == "S" || textoDe(v, c.vencedor) == "S";
    // Only a winning bid by item, in a table with a modality field, keeps its values. Its modality
    // is moved into kModalidadesSemValor when it is not already there.
    if (!c.lote && vencedor && c.modalidade >= 0) {
        // ocorre is a substring test, and a blank modality never occurs, so a blank modality is
        // always replaced by 10, 29 or 30.
        if (!ocorre(kModalidadesSemValor, textoDe(v, c.modalidade)))
            definir(v, c.modalidade, item({"10", "29", "30"}, g));
        for (int i : c.valores)
            if (branco(textoDe(v, i))) definir(v, i, novoValor(i, 0, g));
        return;
    }
    // Lot percentage bids, losing item bids, and winning bids without a modality field all lose
    // every value field.
    for (int i : c.valores) definir(v, i, {});
}

void AjustesRegras054a177::aplicarPasso(const Passo& p, int64_t registro, Valores& v, Gerador& g) const {
    const std::string& c = p.codigo;
    // The bid step has campo -1, so it must return before tabela_.campos is indexed below.
    if (c == "108") {
        ajustarLances(v, g);
        return;
    }
    // k is -1 when the field names no complement. complemento then reads "", which matters for
    // 093, 131 and the list tests.
    const CampoLeiaute& f = tabela_.campos[static_cast<size_t>(p.campo)];
    const int k = f.complemento.empty() ? -1 : campo(f.complemento);
    // valor and complemento are captured before the step changes anything. preencher, by contrast,
    // re-reads the current value.
    const std::string valor = textoDe(v, p.campo);
    const std::string complemento = textoDe(v, k);
    // preencher draws only when the field is blank, so a drawn value that already meets the rule
    // is kept.
    const auto preencher = [&] {
        if (branco(textoDe(v, p.campo))) definir(v, p.campo, novoValor(p.campo, registro, g));
    };
    const auto esvaziar = [&] { definir(v, p.campo, {}); };
    const auto definirValor = [&](std::string novo) { definir(v, p.campo, std::move(novo)); };
    const std::string& mes = carga_.mesReferencia;
    // Fundamento "1" forces the process flag to "S" and "2" forces it to "N". Any other fundamento
    // keeps the drawn flag, which then decides whether the field is filled.
    if (c == "173") {
        const int fundamento = campo("EMP_FundamentoCompraDireta"),
                  processo = campo("EMP_CompraDiretaProcesso");
        const std::string fd = textoDe(v, fundamento);
        if (fd == "1") definir(v, processo, "S");
        if (fd == "2") definir(v, processo, "N");
        if (fd == "1" || textoDe(v, processo) == "S")
            preencher();
        else
            esvaziar();
    } else if (c == "177") {
        // The law and the decree of a cancellation.
        if (textoDe(v, campo("TMOVRP_ModalidadeMovimento")) == "1")
            preencher();
        else
            esvaziar();
    } else if (c == "063") {
        // The admitted list is Conteudo in months "00" and "99" and Complemento otherwise. A value
        // outside the chosen list is replaced by one of its items.
        const std::string& lista = planejamentoOuInicial(carga_) ? f.conteudo : f.complemento;
        if (!naLista(valor, lista)) definirValor(item(expandirLista(lista), g));
    } else if (c == "086") {
        // Month "00" must carry "1", and other months must not. There a "1" becomes the first
        // other item of Conteudo.
        if (mes == "00")
            definirValor("1");
        else if (valor == "1")
            definirValor(foraDe(expandirLista(f.conteudo), {"1"}));
    } else if (c == "072") {
        // A nonzero amount belongs only to month "00", where zero or unreadable amounts are
        // redrawn between 1.00 and 999999.99. Every other month gets zero.
        if (mes != "00")
            definirValor("0.00");
        else if (const auto m = lerMoeda(valor); !m || m->decimilesimos == 0)
            definirValor(centavos(sortear(g, 100, 99999999)));
    } else if (c == "165") {
        // In month "00" the drawn amount is left as it is.
        if (mes != "00") definirValor("0.00");
    } else if (c == "107") {
        // Only month "99" forces "05". Other months keep the drawn value.
        if (mes == "99") definirValor("05");
    } else if (c == "126") {
        // Zero only in the months "00" and "99".
        if (planejamentoOuInicial(carga_)) definirValor("0.00");
    } else if (c == "058") {
        // The value must differ from the load's own tipoFiscalizado. It is replaced by the first
        // other value the field's plan lists.
        if (valor == carga_.tipoFiscalizado)
            definirValor(foraDe(planos_[static_cast<size_t>(p.campo)].valores, {carga_.tipoFiscalizado}));
    } else if (c == "139") {
        // Under the state sphere the drawn value stays.
        if (carga_.esfera == "M") definirValor("1");
    } else if (c == "136") {
        if (carga_.esfera == "E")
            preencher();
        else
            esvaziar();
    } else if (c == "144") {
        // Under sphere "E" the field is left as drawn, neither filled nor emptied.
        if (carga_.esfera != "E") preencher();
    } else if (c == "169") {
        // Copies the load's reference month verbatim, for example "05".
        definirValor(mes);
    } else if (c == "160") {
        // Only the two payroll fields of active and inactive staff are handled. Other fields
        // carrying rule 160 are left untouched.
        const std::string nome = maiusculas(f.nome);
        if (nome == "FPGTO_VALORPESSOALATIVO" || nome == "FPGTO_VALORPESSOALINATIVO") {
            // Outside RPPS loads these amounts are zero. Inside one they must be present.
            if (!rpps(carga_))
                definirValor("0.00");
            else
                preencher();
        }
    } else if (c == "054") {
        // When the complement equals ConteudoOpcional the field takes Conteudo, otherwise the
        // opposite answer. With Conteudo "S" the result is "S" or "N", and any Conteudo other than
        // "N" has "N" as its opposite.
        if (complemento == f.conteudoOpcional)
            definirValor(f.conteudo);
        else
            definirValor(f.conteudo == "N" ? "S" : "N");
    } else if (c == "161") {
        // This fix changes the complement, not the field: unless the field holds "28", a
        // complement outside Conteudo is redrawn from it.
        if (valor != "28" && k >= 0 && !naLista(complemento, f.conteudo))
            definir(v, k, item(expandirLista(f.conteudo), g));
    } else if (c == "106") {
        // A quarter already closed (1 to 3) or a half-year.
        const bool semestral = textoDe(v, campo("RAINV_TipoPeriodo")) == "2";
        // Half-years admit periods 1 to 2 and quarters 1 to 3.
        definirValor(std::to_string(sortear(g, 1, semestral ? 2 : 3)));
    } else if (c == "111") {
        // One to three years before the load's year.
        definirValor(std::to_string(carga_.ano() - sortear(g, 1, 3)));
    } else if (c == "109") {
        // The upper bound of the period comes from the document type: 107 gives 6; 108 and 124
        // give 2 for half-years and 3 otherwise; 109 gives 3; any other type gives 12.
        const std::string tipo = textoDe(v, campo("TDD_Codigo"));
        const int periodo = campo("DD_TipoPeriodo");
        int ate = 12;
        if (tipo == "107") {
            ate = 6;
        } else if (tipo == "108" || tipo == "124") {
            // Any period type other than "2" is set to "1", so the bound below is always 2 or 3
            // for these types.
            if (textoDe(v, periodo) != "2") definir(v, periodo, "1");
            ate = textoDe(v, periodo) == "2" ? 2 : 3;
        } else if (tipo == "109") {
            ate = 3;
        }
        definirValor(std::to_string(sortear(g, 1, ate)));
    } else if (c == "150") {
        // The last period of a year belongs to the loads of the next exercise.
        const std::string tipo = textoDe(v, campo("LRFPA_Tipo"));
        // n is 6 for type "1", otherwise 3 under periodicity "1" and 2 otherwise. With type "2"
        // and periodicity "1", the last period 3 goes to the previous year, and periods 1 or 2 go
        // to the current year.
        const int n = tipo == "1" ? 6 : textoDe(v, campo("LRFPA_Periodicidade")) == "1" ? 3 : 2;
        // The draw decides both fields together, so the year and the period written on the next
        // two lines stay consistent.
        const bool ultimo = sortear(g, 0, 1) == 1;
        definirValor(std::to_string(carga_.ano() - (ultimo ? 1 : 0)));
        definir(v, campo("LRFPA_Periodo"), std::to_string(ultimo ? n : sortear(g, 1, n - 1)));
    } else if (c == "102") {
        // Each share is drawn within what is left of 100, so the four shares always sum to 100.
        // For example, 60, 30 and 4 leave 6 for the non-governmental share.
        const int federal = sortear(g, 0, 100), estadual = sortear(g, 0, 100 - federal),
                  municipal = sortear(g, 0, 100 - federal - estadual);
        // Shares are whole percents written as amounts: 60 becomes centavos(6000), that is
        // "60.00".
        definir(v, campo("CONV_ParticFederal"), centavos(federal * 100));
        definir(v, campo("CONV_ParticEstadual"), centavos(estadual * 100));
        definir(v, campo("CONV_ParticMunicipal"), centavos(municipal * 100));
        definir(v, campo("CONV_ParticNaoGovernamental"),
                centavos((100 - federal - estadual - municipal) * 100));
    } else if (c == "142") {
        const int inicial = campo("IND_IndiceInicial");
        const auto a = lerMoeda(textoDe(v, inicial)), b = lerMoeda(valor);
        // An index equal to the initial one is raised by one unit. 1.5000 is 15000
        // ten-thousandths; adding 10000 and dividing by 100 gives 250 hundredths, "2.50".
        if (a && b && *a == *b) definirValor(centavos((a->decimilesimos + 10000) / 100));
    } else if (c == "158") {
        // A month/year text, from 01/1995 up to December of the year before the load.
        definirValor(doisDigitos(sortear(g, 1, 12)) + "/" +
                     std::to_string(sortear(g, 1995, carga_.ano() - 1)));
    } else if (c == "059") {
        // Only nationality "1" carries the document. Person type "2" gets a CNPJ and any other
        // type gets a CPF.
        if (textoDe(v, campo("CG_Nacionalidade")) != "1")
            esvaziar();
        else
            definirValor(textoDe(v, campo("CG_TipoPessoa")) == "2" ? gerarCNPJ(g) : gerarCPF(g));
    } else if (c == "092") {
        if (naLista(complemento, f.conteudo))
            preencher();
        else
            esvaziar();
    } else if (c == "114") {
        // A value of "1" or "2" is kept, and anything else becomes one of them. A complement
        // outside Conteudo empties the field.
        if (naLista(complemento, f.conteudo))
            definirValor(valor == "1" || valor == "2" ? valor : item({"1", "2"}, g));
        else
            esvaziar();
    } else if (c == "093") {
        // A complement with nothing but blanks empties the field, including when the table has no
        // complement field.
        if (branco(complemento))
            esvaziar();
        else
            preencher();
    } else if (c == "122") {
        // The two codes are read after earlier steps, and each reads "" when its field is absent.
        const std::string e = textoDe(v, campo("ELDE_Codigo")), s = textoDe(v, campo("SELDE_Codigo"));
        // Element 51 always requires the field. Elements 36 and 39 require it only for the listed
        // sub-elements.
        const bool exigido = e == "51" || (e == "36" && (s == "06" || s == "22")) ||
                             (e == "39" && (s == "05" || s == "16" || s == "21"));
        // Sub-elements "00" and "99" of elements 36 and 39 accept both a value and none, so the
        // drawn value is left alone.
        const bool livre = (e == "36" || e == "39") && (s == "00" || s == "99");
        if (exigido) {
            // Under element 51 a value of "4" is redrawn, as is a blank value.
            if (branco(valor) || (e == "51" && valor == "4")) definirValor(item({"1", "2", "3"}, g));
        } else if (!livre) {
            esvaziar();
        }
    } else if (c == "125") {
        preencher();
    } else if (c == "098") {
        // Odd records carry a registration number and even records a CPF. Record 3 with the
        // default length gives "0000000004".
        if (registro % 2 == 1)
            definirValor(matricula(registro, tamanhoMatricula(f)));
        else
            definirValor(gerarCPF(g));
    } else if (c == "116") {
        // The choice follows the complement rather than record parity.
        if (complemento == f.conteudoOpcional)
            definirValor(matricula(registro, tamanhoMatricula(f)));
        else
            definirValor(gerarCPF(g));
    } else if (c == "100") {
        // The designation act of the expense authorisers, except the responsibilities without one.
        const std::string tipo = textoDe(v, campo("TRESP_Codigo"));
        const bool semAto =
            std::find(std::begin(kResponsabilidadesSemAto), std::end(kResponsabilidadesSemAto), tipo) !=
            std::end(kResponsabilidadesSemAto);
        // The act is filled only when the person is an expense authoriser and the responsibility
        // is not 03, 10 or 11.
        if (textoDe(v, campo("RESPPA_OrdenadorDespesa")) == "S" && !semAto)
            preencher();
        else
            esvaziar();
    } else if (c == "101") {
        // This fix only fills the field. Other combinations keep whatever was drawn.
        if (textoDe(v, campo("TRESP_Codigo")) == "14" && textoDe(v, campo("RESPPA_Tipo")) == "1") preencher();
    } else if (c == "105") {
        // The number is the record index modulo 99999 passed through matricula, which adds one.
        // Record 99998 gives "99999" and record 99999 wraps to "00001".
        const std::string zeros = "00000/" + carga_.exercicio;
        // ocorre is a substring test on ConteudoOpcional, and a blank complement never occurs in
        // it.
        if (ocorre(f.conteudoOpcional, complemento))
            definirValor(zeros);
        else
            definirValor(matricula(registro % 99999, 5) + "/" + carga_.exercicio);
    } else if (c == "128") {
        const std::string aditivo = textoDe(v, campo("CONT_NumAditivo"));
        // Any addendum number not starting with the 12-character zero prefix, including a short or
        // empty one, requires the field. So does contract type "34".
        if (aditivo.substr(0, 12) != "00000000000/" || textoDe(v, campo("CONT_Tipo")) == "34")
            preencher();
        else
            esvaziar();
    } else if (c == "131") {
        // Only a readable, positive guarantee in the complement requires the field. Zero, negative
        // or unreadable amounts empty it.
        const auto garantia = lerMoeda(textoDe(v, k));
        if (garantia && garantia->decimilesimos > 0)
            preencher();
        else
            esvaziar();
    } else if (c == "159") {
        // A month number from 1 to 12, with no zero padding.
        if (naLista(complemento, f.conteudo))
            definirValor(std::to_string(sortear(g, 1, 12)));
        else
            esvaziar();
    } else if (c == "152") {
        // Subjects outside the retirement codes empty the field.
        const std::string assunto = textoDe(v, campo("PBP_AssuntoTipo"));
        if (!ocorre(kAposentadorias, assunto))
            esvaziar();
        else if (ocorre(kRegrasMediaContributiva, textoDe(v, campo("PBP_Regra"))))
            definirValor("1");
        else
            definirValor(item(expandirLista(f.conteudo), g));
    } else if (c == "141" || c == "143") {
        // Pensions: the founder's CPF and the kinship of the pensioners only.
        const std::string& gatilho = c == "141" ? f.conteudo : f.conteudoOpcional;
        // The complement is checked against Conteudo for 141 and against ConteudoOpcional for 143.
        // Both rules also need subject "12".
        if (textoDe(v, campo("PBP_AssuntoTipo")) != "12" || !naLista(complemento, gatilho))
            esvaziar();
        else if (c == "141")
            definirValor(gerarCPF(g));
        else
            definirValor(item(expandirLista(f.conteudo), g));
    } else if (c == "163") {
        // A complement in Conteudo requires a value and one in ConteudoOpcional allows either. Any
        // other complement empties the field.
        if (naLista(complemento, f.conteudo))
            preencher();
        else if (!naLista(complemento, f.conteudoOpcional))
            esvaziar();
    } else if (c == "172") {
        // This only fills, and never empties.
        if (naLista(complemento, f.conteudoOpcional)) preencher();
    } else if (c == "146" || c == "147" || c == "145") {
        // Filled only for the sphere of the unit itself.
        if (complemento != codigoEsfera(carga_))
            esvaziar();
        else if (c == "146")
            definirValor(item(expandirLista(f.conteudo), g));
        else
            preencher();
    } else if (c == "074") {
        // Only a 16-character value is changed. Its first 14 characters are kept, and the last two
        // become a drawn state abbreviation.
        if (valor.size() == 16) definirValor(valor.substr(0, 14) + std::string(kUFs[sortear(g, 0, 26)]));
    } else if (c == "170") {
        definirValor(emails(registro, g));
    } else if (c == "171") {
        // A number from 20 to 44, written without padding.
        definirValor(std::to_string(sortear(g, 20, 44)));
    } else if (c == "175") {
        definirValor(contaBancaria(g));
    } else if (c == "157") {
        // From 0.01 to 9.99.
        definirValor(centavos(sortear(g, 1, 999)));
    } else if (c == "095") {
        // Net pay: base + benefits + bonuses - discounts, the discounts at most half of the base.
        const auto ler = [&](const char* nome) {
            // Amounts are taken in hundredths (ten-thousandths divided by 100). An absent or
            // unreadable amount counts as 0.
            const auto m = lerMoeda(textoDe(v, campo(nome)));
            return m ? m->decimilesimos / 100 : 0;
        };
        const int64_t base = ler("FPS_ValorBase");
        // Discounts are drawn from 0 to half the base, capped at 1,000,000,000 hundredths so the
        // bound fits in an int.
        const int64_t descontos = sortear(g, 0, static_cast<int>(std::min<int64_t>(base / 2, 1000000000)));
        definir(v, campo("FPS_ValorDescontos"), centavos(descontos));
        // With a base of 300000, benefits of 20000, no bonuses and discounts of 50000, the net pay
        // is 270000 hundredths, "2700.00".
        definirValor(centavos(base + ler("FPS_ValorBeneficios") + ler("FPS_ValorGratificacoes") - descontos));
    }
}

// These are the rules with seeded breakings. The list includes rules that have no fix here (056,
// 060, 087 and others) and all four bid codes.
const std::vector<std::string>& codigosFalha054a177() {
    static const std::vector<std::string> kCodigos = {
        "054", "056", "058", "059", "060", "061", "063", "072", "074", "083", "086", "087", "088",
        "089", "091", "092", "093", "095", "098", "099", "100", "101", "102", "103", "104", "105",
        "106", "107", "108", "109", "110", "111", "114", "116", "122", "123", "125", "126", "128",
        "129", "130", "131", "133", "135", "136", "139", "140", "141", "142", "143", "144", "145",
        "146", "147", "150", "151", "152", "155", "156", "157", "158", "159", "160", "161", "163",
        "164", "165", "167", "169", "170", "171", "172", "173", "174", "175", "176", "177"};
    return kCodigos;
}

// Sets the fields a rule reads so that the rule applies, before estragarFalha breaks the value. A
// code not handled here leaves the record unchanged.
void prepararFalha054a177(std::string_view codigo, const TabelaLeiaute& t, int i, const CargaAmostra&,
                          Valores& v) {
    // pos returns indiceCampo's result, so a field absent from the table yields -1.
    const CampoLeiaute& f = t.campos[static_cast<size_t>(i)];
    const auto pos = [&](std::string_view nome) { return indiceCampo(t, nome); };
    const std::string cd(codigo);
    if (cd == "059" || cd == "092") {
        definir(v, pos("CG_Nacionalidade"), "1");
        definir(v, pos("CG_TipoPessoa"), "1");
    } else if (cd == "083" || cd == "108" || cd == "155" || cd == "133") {
        // 083: a value bid that is neither winning nor qualified (the value rule of the bids leaves
        // it alone); 108: a winning value bid; 155: a value bid; 133: a winning percentage bid under a
        // modality whose values the value rule leaves alone.
        const CamposLance l = camposLance(t);
        // Only 133 gets a percentage bid ("2"). The other three get value bids.
        definir(v, l.tipoValor, cd == "133" ? "2" : "1");
        // 108 and 133 are qualified and winning, while 083 and 155 are neither.
        definir(v, l.habilitado, cd == "108" || cd == "133" ? "S" : "N");
        definir(v, l.vencedor, cd == "108" || cd == "133" ? "S" : "N");
        // Modality "10" belongs to kModalidadesSemValor, so the winning percentage bid of 133
        // keeps its values. "01" does not belong to it.
        if (l.modalidade >= 0) definir(v, l.modalidade, cd == "133" ? "10" : "01");
    } else if (cd == "093") {
        definir(v, pos("CONV_PossuiContrapartida"), "S");
        // The complement is set to ConteudoOpcional while the counterpart flag says "S".
        definir(v, pos(f.complemento), f.conteudoOpcional);
    } else if (cd == "100") {
        definir(v, pos("RESPPA_OrdenadorDespesa"), "S");
        definir(v, pos("TRESP_Codigo"), "05");
    } else if (cd == "101") {
        definir(v, pos("TRESP_Codigo"), "14");
        definir(v, pos("RESPPA_Tipo"), "1");
    } else if (cd == "103") {
        definir(v, pos("INVAR_TipoOperacao"), "2");
        definir(v, pos("TINV_Codigo"), "7");
    } else if (cd == "104") {
        definir(v, pos("TINV_Codigo"), "4");
    } else if (cd == "105") {
        definir(v, pos(f.complemento), "1");
    } else if (cd == "128") {
        definir(v, pos("CONT_Tipo"), "1");
    } else if (cd == "106") {
        definir(v, pos("RAINV_TipoPeriodo"), "2");
    } else if (cd == "109") {
        definir(v, pos("TDD_Codigo"), "107");
    } else if (cd == "114") {
        definir(v, pos("CONV_PossuiContrapartida"), "S");
        definir(v, pos("CONV_Natureza"), "1");
    } else if (cd == "116") {
        definir(v, pos(f.complemento), f.conteudoOpcional);
    } else if (cd == "122") {
        definir(v, pos("ELDE_Codigo"), "51");
        definir(v, pos("SELDE_Codigo"), "00");
    } else if (cd == "123") {
        definir(v, pos("EMP_FundamentoCompraDireta"), "1");
    } else if (cd == "125" || cd == "172") {
        definir(v, pos("PD_Nacionalidade"), "1");
    } else if (cd == "140" || cd == "141" || cd == "143") {
        definir(v, pos("PBP_AssuntoTipo"), "12");
        // Person type "1" goes to 140 and "2" to 141 and 143.
        definir(v, pos("PBPESS_TipoPessoa"), cd == "140" ? "1" : "2");
    } else if (cd == "145" || cd == "146" || cd == "147") {
        definir(v, pos(f.complemento), "1");
    } else if (cd == "152") {
        definir(v, pos("PBP_AssuntoTipo"), "1");
    } else if (cd == "159") {
        definir(v, pos("PBP_AssuntoTipo"), "5");
    } else if (cd == "163") {
        definir(v, pos(f.complemento), "2");
    } else if (cd == "167") {
        definir(v, pos("PESS_NomePai"), "JOÃO DA SILVA");
    } else if (cd == "173") {
        definir(v, pos("EMP_FundamentoCompraDireta"), "2");
    } else if (cd == "177") {
        definir(v, pos("IRP_Tipo"), "2");
        definir(v, pos("TMOVRP_ModalidadeMovimento"), "1");
    }
}

// Starts from the field's current value, changes it according to the rule, and writes the result
// back to field i at the end. Some codes also change other fields first.
void estragarFalha054a177(std::string_view codigo, const TabelaLeiaute& t, int i, const CargaAmostra& c,
                          int64_t registro, Valores& v, Gerador& g) {
    const CampoLeiaute& f = t.campos[static_cast<size_t>(i)];
    const auto pos = [&](std::string_view nome) { return indiceCampo(t, nome); };
    const std::string cd(codigo);
    const std::string valor = textoDe(v, i);
    const std::string e = c.exercicio;
    std::string novo = valor;
    if (cd == "054") {
        novo = textoDe(v, pos(f.complemento)) == f.conteudoOpcional ? (f.conteudo == "N" ? "S" : "N")
                                                                    : f.conteudo;
    } else if (cd == "056") {
        const int ano = c.ano();
        // With ano 2010, (2010 - 2002) % 4 is 0, which gives 2009, the year just before the
        // four-year plan containing ano.
        novo = std::to_string(ano - (ano - 2002) % 4 - 1);  // the last year of the previous plan
    } else if (cd == "058") {
        novo = c.tipoFiscalizado;
    } else if (cd == "059" || cd == "060" || cd == "061" || cd == "099" || cd == "141" || cd == "167") {
        // A blank value is first replaced by a new CPF, so the broken number always has digits to
        // shift.
        novo = outroUltimoDigito(branco(valor) ? gerarCPF(g) : valor);
    } else if (cd == "098") {
        // The broken CPF is computed fresh from g, independent of the record's parity.
        novo = outroUltimoDigito(gerarCPF(g));  // not of the registration's length, so read as a CPF
    } else if (cd == "063") {
        const std::string& lista = planejamentoOuInicial(c) ? f.conteudo : f.complemento;
        // Takes the first candidate outside the admitted list. When all four are admitted, the
        // value stays unchanged.
        for (const char* cand : {"9", "8", "7", "X"})
            if (!naLista(cand, lista)) {
                novo = cand;
                break;
            }
    } else if (cd == "072") {
        // The opposite of the fix: zero in month "00" and a positive amount elsewhere.
        novo = c.mesReferencia == "00" ? "0.00" : "1500.00";
    } else if (cd == "074") {
        // The last two characters become "XX". A value shorter than 2 gets a whole default text.
        novo = valor.size() >= 2 ? valor.substr(0, valor.size() - 2) + "XX" : "123456789/SSP-XX";
    } else if (cd == "083") {
        novo = "0.00";
    } else if (cd == "086") {
        novo = c.mesReferencia == "00" ? "2" : "1";
    } else if (cd == "087" || cd == "088" || cd == "089" || cd == "128" || cd == "131" || cd == "145") {
        // 087, 088, 089: the name of another exercise; 128 and 145: a name where none belongs; 131: no
        // name where one belongs.
        if (cd == "131") {
            novo.clear();
        } else if (cd == "128" || cd == "145") {
            // A file name generated for a field that should stay empty.
            novo = nomeAnexo(f.nome, c, registro + 1, ".PDF");
        } else {
            const std::string ext = cd == "087" ? ".RTF" : ".PDF";
            const std::string certo = branco(valor) ? nomeAnexo(f.nome, c, registro + 1, ext) : valor;
            const std::string periodo = e + c.mesReferencia;
            // Replaces exercise-plus-month in the name with the previous year and the same month.
            // For month 05, "E05" becomes "(E-1)05".
            novo = substituirTudo(certo, periodo, std::to_string(c.ano() - 1) + c.mesReferencia);
        }
    } else if (cd == "091" || cd == "103" || cd == "104" || cd == "108" || cd == "114" || cd == "122" ||
               cd == "125" || cd == "133" || cd == "140" || cd == "144" || cd == "172" || cd == "177") {
        novo.clear();  // a value the rule requires left empty
        // The quantity of the winning percentage bid of 133 is removed as well.
        if (cd == "133") definir(v, pos("PCPLIC_QuantidadeCotada"), {});
    } else if (cd == "092" || cd == "136" || cd == "163") {
        novo = cd == "092" ? "PASSAPORTE 12345" : cd == "136" ? "123456" : "01";
    } else if (cd == "093" || cd == "151" || cd == "157") {
        // 151 takes four decimals, and 093 and 157 take two.
        novo = cd == "151" ? "0.0000" : "0.00";
    } else if (cd == "095") {
        const auto m = lerMoeda(valor);
        // The net pay is raised by 100 hundredths, so it no longer equals base + benefits +
        // bonuses - discounts.
        novo = centavos((m ? m->decimilesimos / 100 : 0) + 100);
    } else if (cd == "100" || cd == "101") {
        novo.clear();
    } else if (cd == "102") {
        const int federal = pos("CONV_ParticFederal");
        const auto m = lerMoeda(textoDe(v, federal));
        // The federal share gains 0.50, so the four shares sum to 100.50. Field i itself is
        // written back unchanged.
        definir(v, federal, centavos((m ? m->decimilesimos / 100 : 0) + 50));
    } else if (cd == "105") {
        novo = "00001/" + e;
    } else if (cd == "106") {
        // After the preparation sets half-year type "2", period 3 exceeds the admitted range of 1
        // to 2.
        novo = "3";
    } else if (cd == "107") {
        // Each month gets the value the fix would not give it.
        novo = c.mesReferencia == "99" ? "01" : "05";
    } else if (cd == "109") {
        // Above the bound of 6 that document type 107, set by the preparation, admits.
        novo = "9";
    } else if (cd == "110") {
        novo = "0.00";
    } else if (cd == "111" || cd == "150") {
        // The year after the load's year, which neither fix 111 nor fix 150 ever produces.
        novo = std::to_string(c.ano() + 1);
    } else if (cd == "116") {
        // One character shorter than the registration length that Conteudo gives.
        novo = matricula(registro, tamanhoMatricula(f) - 1);
    } else if (cd == "123") {
        // Replaces the first character with "1". An empty value gets a default number with the
        // exercise.
        novo = valor.empty() ? "100000001/" + e : "1" + valor.substr(1);
    } else if (cd == "126") {
        novo = "150.00";
    } else if (cd == "129") {
        novo = "AB12";
    } else if (cd == "130") {
        // The last character becomes "A". A value shorter than 2 becomes just "A".
        novo = valor.size() >= 2 ? valor.substr(0, valor.size() - 1) + "A" : "A";
    } else if (cd == "135") {
        definir(v, pos("CONT_Natureza"), "1");
        definir(v, pos("CONT_Tipo"), "2");
        // The contract nature and type are set before the amount is zeroed.
        novo = "0.00";
    } else if (cd == "139") {
        novo = "2";
    } else if (cd == "142") {
        novo = textoDe(v, pos("IND_IndiceInicial"));
    } else if (cd == "143") {
        novo = "99";
    } else if (cd == "146") {
        novo = item(expandirLista(f.conteudo), g);
    } else if (cd == "147") {
        novo = "01/01/" + e;
    } else if (cd == "152") {
        definir(v, pos("PBP_Regra"), "1");
        // Rule "1" is an average-contribution rule, which fix 152 answers with "1", so "2"
        // contradicts it.
        novo = "2";
    } else if (cd == "155") {
        novo = "10.00";
    } else if (cd == "156") {
        novo = "-5.00";
    } else if (cd == "158") {
        novo = "06/1994";
    } else if (cd == "159") {
        novo = "1";
    } else if (cd == "160") {
        const std::string nome = maiusculas(f.nome);
        const bool ativoInativo = nome == "FPGTO_VALORPESSOALATIVO" || nome == "FPGTO_VALORPESSOALINATIVO";
        // Other fields of rule 160 get a negative amount. The active and inactive fields get none
        // under RPPS and a positive amount elsewhere.
        novo = !ativoInativo ? "-10.00" : rpps(c) ? "" : "10.00";
    } else if (cd == "161") {
        // A value of "28" is moved off, and the complement is always set to "4".
        if (valor == "28") novo = "05";
        definir(v, pos(f.complemento), "4");
    } else if (cd == "164") {
        novo = "SEM INFORMAÇÃO";
    } else if (cd == "165") {
        novo = "100.00";
    } else if (cd == "169") {
        const auto m = lerInteiro(c.mesReferencia);
        // The month is moved one step ahead, and "12" moves back to "11". "00" or an unreadable
        // month gives "01".
        novo = doisDigitos(m && *m == 12 ? 11 : static_cast<int>(m.value_or(0)) + 1);
    } else if (cd == "170") {
        novo = "joao.silva@municipio.gov.br/ maria";
    } else if (cd == "171") {
        novo = "00";
    } else if (cd == "173") {
        novo = "000000001/" + e;
    } else if (cd == "174") {
        novo = "223.105";
    } else if (cd == "175") {
        novo = "012345-6";
    } else if (cd == "176") {
        novo = "123";
    }
    // An empty result removes the field's value, which is how the clearing codes above take
    // effect.
    definir(v, i, novo);
}

}  // namespace nevra::amostra
