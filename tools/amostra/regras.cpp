// Record fixes for the field rules that read other fields of the record or the load, so that a
// clean sample passes them. Each fix is written from the rule's own condition.
#include "regras.h"

#include <algorithm>

#include "base/texto.h"
#include "validators/datas_numeros.h"
#include "validators/listas_condicoes.h"

namespace nevra::amostra {

namespace {

// The parts of the code for rule 047 up to 2013, in the order they are joined with dots.
constexpr std::string_view kDotacaoAte2013[] = {"ORG_Codigo",  "UNOR_Codigo", "FN_Codigo",   "SFN_Codigo",
                                                "PRG_Codigo",  "PRAT_Numero", "CTEC_Codigo", "NDESP_Codigo",
                                                "MDAP_Codigo", "ELDE_Codigo", "SELDE_Codigo"};
// The parts of the code for rule 050, the same in every year.
constexpr std::string_view kDespesa[] = {"UG_Codigo",    "FN_Codigo",   "SFN_Codigo", "CTEC_Codigo",
                                         "NDESP_Codigo", "MDAP_Codigo", "ELDE_Codigo"};

// Fixes run in groups, so that a field is final before the fixes that read it: values decided by a
// condition field or the load, then the condition fields other rules fill, then values that follow
// another field, then limits and orderings, then codes composed of the final parts.
int grupo(std::string_view codigo) {
    // The group is the index of the string that lists the code; for example "043" is in group 3. A
    // code in no string gets -1, and the constructor never schedules it, since it runs groups 0 to
    // 5 only.
    static constexpr std::string_view kGrupos[] = {
        "014|015|018|019|021|023|041|048|049", "022", "010|020|030|040|042|044", "043|003", "017", "047|050"};
    for (size_t i = 0; i < std::size(kGrupos); ++i)
        if (temCodigo(std::string(kGrupos[i]), codigo)) return static_cast<int>(i);
    return -1;
}

// Both bounds are inclusive, like sortear but with 64-bit values.
int64_t sortear64(Gerador& g, int64_t de, int64_t ate) {
    return std::uniform_int_distribution<int64_t>(de, ate)(g);
}

}  // namespace

// Blank means empty after trimming.
bool branco(std::string_view s) {
    return aparar(s).empty();
}

// An exception from the validator counts as the value not being in the list.
bool naLista(std::string_view valor, std::string_view lista) {
    try {
        return mtdVerificarValorNaLista(valor, lista);
    } catch (const std::exception&) {
        return false;
    }
}

// For each rule code, the product's total field, quantity field and unit-value field. The vector
// is built once, on first use.
const std::vector<Produto>& produtos() {
    static const std::vector<Produto> p{
        {"024", "PCPLIC_ValorCotado", "PCPLIC_QuantidadeCotada", "PCPLIC_ValorUnitarioCotado"},
        {"025", "IPLIC_ValEstimado", "IPLIC_Quantidade", "IPLIC_ValorUnitarioEstimado"},
        {"027", "ILIQPLIC_ValorTotal", "ILIQPLIC_Quantidade", "ILIQPLIC_ValorUnitario"},
        {"028", "IPLA_ValorTotal", "IPLA_Quantidade", "IPLA_ValorUnitario"},
        {"029", "PLICLOTEIH_ValorTotal", "PLICLOTEIH_Quantidade", "PLICLOTEIH_ValorUnitario"},
    };
    return p;
}

const Produto* produtoDaRegra(std::string_view codigo) {
    for (const Produto& p : produtos())
        if (codigo == p.codigo) return &p;
    return nullptr;
}

// Empty text never matches, so a blank condition field selects no branch that tests membership.
bool ocorre(std::string_view lista, std::string_view texto) {
    return !texto.empty() && contem(lista, texto);
}

// Reads a quoted text list: pipes count as commas, quotes are removed, and blank items are
// dropped. For example "'A'|'B', C" gives A, B and C.
std::vector<std::string> itensDeTexto(std::string_view lista) {
    std::vector<std::string> r;
    for (const std::string& parte : dividir(substituirTudo(lista, "|", ","), ',')) {
        std::string item = substituirTudo(parte, "'", "");
        if (!aparar(item).empty()) r.emplace_back(aparar(item));
    }
    return r;
}

// Code 050 has 7 parts in any year. Code 047 has 11 parts up to 2013, 15 from 2014 to 2021 (with
// DRIDS_Codigo) and 14 from 2022. Any other code has no parts.
std::vector<std::string> camposCodigoComposto(std::string_view codigo, int ano) {
    std::vector<std::string> r;
    if (codigo == "050") return {std::begin(kDespesa), std::end(kDespesa)};
    if (codigo != "047") return r;
    r.assign(std::begin(kDotacaoAte2013), std::end(kDotacaoAte2013));
    if (ano >= 2014 && ano <= 2021) r.emplace_back("DRIDS_Codigo");
    if (ano >= 2014) {
        r.emplace_back("DRGRP_Codigo");
        r.emplace_back("DRESP_Codigo");
        r.emplace_back("DESTREC_Codigo");
    }
    return r;
}

// RBP_NumNF reads the RBP fields; every other field name reads the MOV fields.
CamposAquisicao camposAquisicao(std::string_view nomeCampo) {
    if (nomeCampo == "RBP_NumNF") return {"RBP_TipoAquisicao", "RBP_DataAquisicao"};
    return {"MOV_TipoAquisicao", "MOV_DataAquisicao"};
}

// An out-of-range index, including -1 for a field the table lacks, and an unset value both read as
// "".
std::string textoDe(const Valores& v, int i) {
    return i >= 0 && static_cast<size_t>(i) < v.size() ? v[static_cast<size_t>(i)].value_or("") : "";
}

// An empty value unsets the field, which leaves the attribute out. An out-of-range index is
// ignored, so steps whose field is absent change nothing.
void definir(Valores& v, int i, std::string valor) {
    if (i < 0 || static_cast<size_t>(i) >= v.size()) return;
    if (valor.empty())
        v[static_cast<size_t>(i)].reset();
    else
        v[static_cast<size_t>(i)] = std::move(valor);
}

// Joins the current values of the parts with '.' in part order. It returns empty when the table
// lacks any part field. A blank part gives an empty segment, as in "01..3".
std::string comporCodigo(const TabelaLeiaute& t, std::string_view codigo, int ano, const Valores& v) {
    std::string composto;
    const std::vector<std::string> partes = camposCodigoComposto(codigo, ano);
    for (size_t k = 0; k < partes.size(); ++k) {
        const int j = indiceCampo(t, partes[k]);
        if (j < 0) return {};
        if (k) composto += '.';
        composto += textoDe(v, j);
    }
    return composto;
}

// Recomputes every non-blank composite field except exceto from its current parts. A blank
// composite field stays blank. For a field with both codes, the 050 value is written last and
// wins.
void recomporCodigos(const TabelaLeiaute& t, const CargaAmostra& c, Valores& v, int exceto) {
    for (size_t i = 0; i < t.campos.size(); ++i) {
        if (static_cast<int>(i) == exceto) continue;
        for (std::string_view codigo : {"047", "050"}) {
            if (!temCodigo(t.campos[i].codFuncao, codigo) || branco(textoDe(v, static_cast<int>(i))))
                continue;
            if (std::string composto = comporCodigo(t, codigo, c.ano(), v); !composto.empty())
                definir(v, static_cast<int>(i), std::move(composto));
        }
    }
}

// Tells whether any other field's rule reads field i: through its complement, a condition field it
// names, the fixed fields of its rule, a product's quantity or unit value, or a part of a
// composite code.
bool lidoPorOutraRegra(const TabelaLeiaute& t, int i, int ano) {
    const std::string& nome = t.campos[static_cast<size_t>(i)].nome;
    std::vector<std::string> lidos;
    for (size_t j = 0; j < t.campos.size(); ++j) {
        if (static_cast<int>(j) == i) continue;
        const CampoLeiaute& f = t.campos[j];
        for (const std::string& bruto : dividir(f.codFuncao, '|')) {
            const std::string codigo(aparar(bruto));
            lidos.push_back(f.complemento);
            if (codigo == "021") lidos.push_back(f.conteudo);
            if (codigo == "040") lidos.push_back(f.conteudoOpcional);
            if (codigo == "014") lidos.emplace_back("MLIC_Codigo");
            if (codigo == "018") lidos.emplace_back("CAUC_TipoDocumento");
            if (codigo == "019") lidos.insert(lidos.end(), {"CHFPESS_FormaOcupacao", "CONC_Tipo"});
            if (codigo == "023") lidos.emplace_back("TPRAT_Codigo");
            if (codigo == "024")
                lidos.insert(lidos.end(), {"PCPLIC_TipoValor", "PCPLIC_Habilitado", "PCPLIC_Vencedor"});
            if (const Produto* p = produtoDaRegra(codigo))
                lidos.insert(lidos.end(), {p->quantidade, p->unitario});
            if (codigo == "041") {
                const CamposAquisicao aq = camposAquisicao(f.nome);
                lidos.insert(lidos.end(), {aq.tipo, aq.data});
            }
            if (codigo == "048" || codigo == "049") lidos.emplace_back("DELDE_Codigo");
            for (const std::string& parte : camposCodigoComposto(codigo, ano)) lidos.push_back(parte);
        }
    }
    return std::any_of(lidos.begin(), lidos.end(),
                       [&](const std::string& l) { return iguaisSemCaixa(l, nome); });
}

AjustesRegras::AjustesRegras(const TabelaLeiaute& t, const std::vector<PlanoCampo>& planos,
                             const CargaAmostra& c)
    : tabela_(t), planos_(planos), carga_(c) {
    // Resolves every rule step once per table. Steps are ordered by group, then by field position,
    // then by the order of the codes in the field. A named field the table lacks resolves to -1.
    for (int g = 0; g < 6; ++g) {
        for (size_t i = 0; i < t.campos.size(); ++i) {
            const CampoLeiaute& f = t.campos[i];
            for (const std::string& bruto : dividir(f.codFuncao, '|')) {
                const std::string codigo(aparar(bruto));
                if (grupo(codigo) != g) continue;
                // A step holds the code, the field it fixes, up to two fields it reads (-1 when
                // unused) and the part fields of a composite code.
                Passo p{codigo, static_cast<int>(i), -1, -1, {}};
                if (codigo == "014") {
                    p.a = indiceCampo(t, "MLIC_Codigo");
                } else if (codigo == "018") {
                    p.a = indiceCampo(t, "CAUC_TipoDocumento");
                } else if (codigo == "019") {
                    p.a = indiceCampo(t, "CHFPESS_FormaOcupacao");
                    p.b = indiceCampo(t, "CONC_Tipo");
                } else if (codigo == "021") {
                    p.a = indiceCampo(t, f.conteudo);
                } else if (codigo == "023") {
                    p.a = indiceCampo(t, "TPRAT_Codigo");
                } else if (codigo == "040") {
                    p.a = indiceCampo(t, f.complemento);
                    p.b = indiceCampo(t, f.conteudoOpcional);
                } else if (codigo == "041") {
                    const CamposAquisicao aq = camposAquisicao(f.nome);
                    p.a = indiceCampo(t, aq.tipo);
                    p.b = indiceCampo(t, aq.data);
                } else if (codigo == "048" || codigo == "049") {
                    p.a = indiceCampo(t, "DELDE_Codigo");
                } else if (codigo == "047" || codigo == "050") {
                    for (const std::string& parte : camposCodigoComposto(codigo, c.ano()))
                        p.partes.push_back(indiceCampo(t, parte));
                } else {
                    // Rules without a named field read the field given in COMPLEMENTO, if any.
                    p.a = f.complemento.empty() ? -1 : indiceCampo(t, f.complemento);
                }
                passos_.push_back(std::move(p));
            }
        }
    }
}

// Runs every step in order on one record's values. Later steps see the values that earlier steps
// wrote.
void AjustesRegras::aplicar(int64_t registro, Valores& v, Gerador& g) const {
    for (const Passo& p : passos_) aplicarPasso(p, registro, v, g);
}

// Draws a new value from the field's own plan for the same record number.
std::string AjustesRegras::novoValor(int campo, int64_t registro, Gerador& g) const {
    return gerarValor(planos_[static_cast<size_t>(campo)], carga_, registro, g);
}

void AjustesRegras::aplicarPasso(const Passo& p, int64_t registro, Valores& v, Gerador& g) const {
    const CampoLeiaute& f = tabela_.campos[static_cast<size_t>(p.campo)];
    // valor and a are captured before the step writes anything; preencher reads the current value
    // again.
    const std::string valor = textoDe(v, p.campo);
    const std::string a = textoDe(v, p.a);
    // Fills only a blank field, so a value already generated is kept.
    const auto preencher = [&] {
        if (branco(textoDe(v, p.campo))) definir(v, p.campo, novoValor(p.campo, registro, g));
    };
    // A required field is never cleared.
    const auto esvaziar = [&] {
        if (!f.requerido) definir(v, p.campo, {});
    };
    const std::string& c = p.codigo;
    if (c == "014") {
        // The judgment criterion the modality admits; none for the modalities outside the lists.
        if (p.a < 0) return;
        // Modalities without judgment get "0", common modalities get 1 to 3, and bid or offer
        // modalities get 4 to 7.
        if (ocorre(kModalidadesSemJulgamento, a))
            definir(v, p.campo, "0");
        else if (ocorre(kModalidadesComuns, a))
            definir(v, p.campo, std::to_string(sortear(g, 1, 3)));
        else if (ocorre(kModalidadesLanceOferta, a))
            definir(v, p.campo, std::to_string(sortear(g, 4, 7)));
        else
            definir(v, p.campo, {});
    } else if (c == "015") {
        // The field is kept only for the sphere named in Conteudo_Opcional; for the other sphere
        // it is cleared.
        if (carga_.esfera == f.conteudoOpcional)
            preencher();
        else
            definir(v, p.campo, {});
    } else if (c == "018") {
        // Document type "2" forces the field to "0"; any other type keeps the generated value.
        if (a == "2") definir(v, p.campo, "0");
    } else if (c == "019") {
        if (p.a < 0) return;
        if (ocorre(kOcupacaoComConcurso, a)) {
            preencher();
        } else if (ocorre(kOcupacaoSemConcurso, a)) {
            definir(v, p.campo, {});
        } else if (ocorre(kOcupacaoConcursoFacultativo, a) && iguaisSemCaixa(f.nome, "CONC_Numero")) {
            // Number and kind of the examination go together: both or neither.
            const bool ambos = sortear(g, 0, 1) == 1;
            // One draw decides for both fields, so they are both filled or both cleared.
            for (int i : {p.campo, p.b}) {
                if (i < 0) continue;
                if (!ambos)
                    definir(v, i, {});
                else if (branco(textoDe(v, i)))
                    definir(v, i, gerarValor(planos_[static_cast<size_t>(i)], carga_, registro, g));
            }
        }
    } else if (c == "021") {
        // When the condition field's value appears in Complemento, the field takes
        // Conteudo_Opcional. Otherwise it is redrawn up to 20 times to avoid that value, and then
        // falls back to "1", or to "2" when the avoided value is "1".
        if (p.a < 0 || f.complemento.empty() || f.conteudoOpcional.empty()) return;
        if (ocorre(f.complemento, a)) {
            definir(v, p.campo, f.conteudoOpcional);
        } else {
            for (int tentativa = 0; tentativa < 20 && textoDe(v, p.campo) == f.conteudoOpcional; ++tentativa)
                definir(v, p.campo, novoValor(p.campo, registro, g));
            if (textoDe(v, p.campo) == f.conteudoOpcional)
                definir(v, p.campo, f.conteudoOpcional == "1" ? "2" : "1");
        }
    } else if (c == "023") {
        // The action's number starts with its type; special operations with 0.
        if (p.a < 0 || valor.empty() || a.size() != 1 || a[0] < '0' || a[0] > '9') return;
        std::string novo = valor;
        // For example, type "3" and number "1234" give "3234", and type "9" gives "0234".
        novo[0] = a == "9" ? '0' : a[0];
        definir(v, p.campo, novo);
    } else if (c == "041") {
        if (p.a < 0) return;
        if (a == "1")
            preencher();
        else
            esvaziar();
    } else if (c == "048") {
        if (p.a < 0) return;
        // Detail code "00" clears the field under rule 048; under rule 049 it forces "99".
        if (a == "00")
            definir(v, p.campo, {});
        else
            preencher();
    } else if (c == "049") {
        if (p.a >= 0 && a == "00") definir(v, p.campo, "99");
    } else if (c == "022") {
        // This step writes the complement field p.a, not its own field, so it runs in group 1,
        // after the group 0 steps that decide this field's value.
        if (p.a >= 0 && !f.conteudo.empty() && ocorre(f.conteudo, valor)) definir(v, p.a, f.conteudoOpcional);
    } else if (c == "010") {
        // A complement outside the Conteudo_Opcional list clears the field unless it is required.
        if (p.a >= 0 && !f.conteudoOpcional.empty() && !naLista(a, f.conteudoOpcional)) esvaziar();
    } else if (c == "020") {
        // Only when the complement is in the Conteudo_Opcional list is the field filled, and then
        // forced into the Conteudo list if it is outside it.
        if (p.a < 0 || f.conteudoOpcional.empty() || !naLista(a, f.conteudoOpcional)) return;
        preencher();
        if (!f.conteudo.empty() && !naLista(textoDe(v, p.campo), f.conteudo)) {
            const auto itens = expandirLista(f.conteudo);
            if (!itens.empty())
                definir(v, p.campo,
                        itens[static_cast<size_t>(sortear(g, 0, static_cast<int>(itens.size()) - 1))]);
        }
    } else if (c == "030") {
        if (p.a < 0) return;
        // A complement listed in Conteudo_Opcional forces "00". Otherwise a value outside Conteudo
        // is replaced by a random item of Conteudo.
        if (ocorre(f.conteudoOpcional, a)) {
            definir(v, p.campo, "00");
        } else if (!naLista(valor, f.conteudo)) {
            const auto itens = expandirLista(f.conteudo);
            if (!itens.empty())
                definir(v, p.campo,
                        itens[static_cast<size_t>(sortear(g, 0, static_cast<int>(itens.size()) - 1))]);
        }
    } else if (c == "040") {
        // Filled when the complement is blank and the field named in Conteudo_Opcional has one of
        // the values of Conteudo.
        if (p.a < 0 || p.b < 0) return;
        if (branco(a) && ocorre(f.conteudo, textoDe(v, p.b)))
            preencher();
        else
            esvaziar();
    } else if (c == "042") {
        if (p.a < 0) return;
        // When the trimmed complement equals Conteudo_Opcional, the field gets a random item of
        // Conteudo read as a quoted text list; otherwise it gets "0".
        if (std::string(aparar(a)) == f.conteudoOpcional) {
            const auto itens = itensDeTexto(f.conteudo);
            if (!itens.empty())
                definir(v, p.campo,
                        itens[static_cast<size_t>(sortear(g, 0, static_cast<int>(itens.size()) - 1))]);
        } else {
            definir(v, p.campo, "0");
        }
    } else if (c == "044") {
        // Filled together with the complement (the rule asks it one way; the sample keeps both).
        if (p.a < 0) return;
        // A filled field with a blank complement gets the complement generated. A blank field with
        // a filled complement that is not required has the complement cleared.
        if (!branco(valor) && branco(a)) {
            definir(v, p.a, gerarValor(planos_[static_cast<size_t>(p.a)], carga_, registro, g));
        } else if (branco(valor) && !branco(a) && !tabela_.campos[static_cast<size_t>(p.a)].requerido) {
            definir(v, p.a, {});
        }
    } else if (c == "043") {
        // At most Conteudo_Opcional percent of the complement, kept well under the limit.
        const auto base = lerMoeda(a);
        const auto percentual = lerMoeda(f.conteudoOpcional);
        if (p.a < 0 || valor.empty() || !base || !percentual || base->decimilesimos < 0) return;
        // Reading decimilesimos as ten-thousandths, a base of 1000.00 (10,000,000) becomes 100,000
        // cents. A percentage of 10 (100,000) then gives 100,000 × 100,000 / 10000 / 100 = 10,000
        // cents, which is 10% of the base. The value is drawn from 0 to 9,000 cents.
        const int64_t limiteCentavos = base->decimilesimos / 100 * percentual->decimilesimos / 10000 / 100;
        definir(v, p.campo, centavos(sortear64(g, 0, limiteCentavos * 9 / 10)));
    } else if (c == "003") {
        if (p.a < 0 || branco(valor) || a.empty()) return;
        // A value not greater than or equal to the complement, compared according to the field's
        // type, is replaced by the complement's value.
        if (!mtdCompararMaiorOuIgual(valor, a, f.tipo)) definir(v, p.campo, a);
    } else if (c == "017") {
        // Removes all spaces from the value.
        if (contem(valor, " ")) definir(v, p.campo, substituirTudo(valor, " ", ""));
    } else if (c == "047" || c == "050") {
        // A blank composite field, or one with any part field absent from the table, is left as it
        // is.
        if (branco(valor) || std::find(p.partes.begin(), p.partes.end(), -1) != p.partes.end()) return;
        definir(v, p.campo, comporCodigo(tabela_, c, carga_.ano(), v));
    }
}

}  // namespace nevra::amostra
