// Rule functions 001 to 050: delegations to the generic checks, validators, masks, positions,
// characters, conditions on other fields (from the rule base or fixed), computed totals, composed
// codes and a comparison.
#include "rules/regras_001_050.h"

#include <array>
#include <string>
#include <string_view>

#include "base/texto.h"
#include "rules/tipos_regra.h"
#include "validators/checagens.h"
#include "validators/conversao.h"
#include "validators/datas_numeros.h"
#include "validators/documentos.h"
#include "validators/listas_condicoes.h"

namespace nevra {

namespace {

using namespace regras;

std::string texto(std::string_view t) {
    return std::string(t);
}

// ---- delegating

// 001: the conditional presence check when the field has a condition field, then the value list.
void mtdValidarFuncao001(const ContextoRegra& c) {
    const EstadoCampo& e = c.campo();
    const std::string_view v = c.valor();
    bool passou = true;
    if (!e.asComplemento.empty())
        passou = mtdValidar_ConteudoCondicional(c, e.asNomeCampo, v, e.asComplemento, c.complemento(),
                                                e.asConteudoOpcional, e.asNomeArqXML, c.numLinha());
    if (passou && !v.empty() && !e.asConteudo.empty())
        mtdValidar_ConteudoValido(c, e.asNomeCampo, v, e.asConteudo, e.asNomeArqXML, c.numLinha());
}

// The generic checks that take the field's competence keywords and a size.
using ChecagemCompetencia = bool (*)(const ContextoRegra&, std::string_view, std::string_view,
                                     std::string_view, int, std::string_view, int64_t);

void delegarComTamanho(const ContextoRegra& c, ChecagemCompetencia checar, bool comTamanho = true) {
    const EstadoCampo& e = c.campo();
    if (emBranco(c.valor())) return;
    checar(c, e.asNomeCampo, c.valor(), e.asCompetencia, comTamanho ? c.tamanho() : 0, e.asNomeArqXML,
           c.numLinha());
}

void mtdValidarFuncao002(const ContextoRegra& c) {
    delegarComTamanho(c, mtdValidar_NumeroAno);
}

// 004: a competence; an integer field is a month or year taken from the value itself.
void mtdValidarFuncao004(const ContextoRegra& c) {
    const char tipo = c.campo().vgcTipo;
    if (tipo == 'C') delegarComTamanho(c, mtdValidar_Competencia);
    if (tipo == 'I') delegarComTamanho(c, mtdValidar_Competencia, false);
}

void mtdValidarFuncao005(const ContextoRegra& c) {
    delegarComTamanho(c, mtdValidar_CompetenciaData);
}

void mtdValidarFuncao012(const ContextoRegra& c) {
    delegarComTamanho(c, mtdValidar_NumeroDigitoAno);
}

// ---- validators

void mtdValidarFuncao006(const ContextoRegra& c) {
    regraValidador(c, mtdVerificarCPFouCNPJ, 6);
}

void mtdValidarFuncao007(const ContextoRegra& c) {
    regraValidador(c, mtdVerificarCEP, 38);
}

void mtdValidarFuncao008(const ContextoRegra& c) {
    if (emBranco(c.valor())) return;
    const int tamanho = c.tamanho();
    regraValidador(
        c, [tamanho](std::string_view v) { return mtdVerificarChaveNFe(v, tamanho); }, 16);
}

// 044: a filled value needs its complement filled.
void mtdValidarFuncao044(const ContextoRegra& c) {
    const EstadoCampo& e = c.campo();
    const std::string_view v = c.valor();
    if (emBranco(v)) return;
    const std::string_view complemento = c.complemento();
    if (mtdVerificarPreenchimentoConjunto(complemento, v)) return;
    c.registrar(24, {e.asNomeCampo, texto(v), e.asComplemento, texto(complemento), e.asComplemento});
}

// 048: a valid amount is filled only where the expense item is not "00".
void mtdValidarFuncao048(const ContextoRegra& c) {
    const EstadoCampo& e = c.campo();
    const std::string_view v = c.valor();
    if (emBranco(v) || !decimalDoCampo(c)) return;
    if (mtdVerificarPreenchimentoCodigo00(c.valorDe("DELDE_Codigo"), v)) return;
    c.registrar(41, {e.asNomeCampo, texto(v)});
}

// 049: a value of the list; "99" where the expense item is "00".
void mtdValidarFuncao049(const ContextoRegra& c) {
    const EstadoCampo& e = c.campo();
    const std::string_view v = c.valor();
    if (emBranco(v)) return;
    if (!mtdValidar_ConteudoValido(c, e.asNomeCampo, v, e.asConteudo, e.asNomeArqXML, c.numLinha())) return;
    if (c.valorDe("DELDE_Codigo") == "00" && v != "99") c.registrar(42, {e.asNomeCampo, texto(v)});
}

// ---- masks and positions

void mtdValidarFuncao009(const ContextoRegra& c) {
    regraMascaras(c, {"(99)9999-9999", "(999)9999-9999", "(99)99999-9999", "(999)99999-9999"}, 33);
}

void mtdValidarFuncao011(const ContextoRegra& c) {
    regraMascaraDoCampo(c);
}

// 013: the budget classification code, in the layout of the exercise.
void mtdValidarFuncao013(const ContextoRegra& c) {
    if (emBranco(c.valor())) return;
    if (c.ambiente().exercicioInteiro() >= 2022)
        regraMascaras(c, {"99.999.99.999.9999.99999.9.9.99.99.99.9.999.9999999"}, 121);
    else
        regraMascaras(
            c,
            {"99.999.99.999.9999.99999.9.9.99.99.99", "99.999.99.999.9999.99999.9.9.99.99.99.9.9.99.999999"},
            51);
}

void mtdValidarFuncao016(const ContextoRegra& c) {
    regraPosicoes(c, {2, 4, 6, 8, 11, 14});
}

void mtdValidarFuncao026(const ContextoRegra& c) {
    regraPosicoes(c, {2, 4, 6, 8, 11, 13, 15, 18, 21});
}

// ---- characters

void mtdValidarFuncao017(const ContextoRegra& c) {
    const std::string_view v = c.valor();
    if (!emBranco(v) && v.find(' ') != std::string_view::npos)
        c.registrar(110, {c.campo().asNomeCampo, texto(v)});
}

// 031: one finding for every "|" of the value.
void mtdValidarFuncao031(const ContextoRegra& c) {
    const std::string_view v = c.valor();
    for (size_t p = v.find('|'); p != std::string_view::npos; p = v.find('|', p + 1))
        registrar85(c, " não permite o uso do caractere especial \"|\"");
}

// 032: a document number "<digits>-<digit>" or "<digits>-X": one finding per character out of place,
// else the shape.
void mtdValidarFuncao032(const ContextoRegra& c) {
    const std::string_view v = c.valor();
    if (v.empty()) return;
    if (caracteres(v) <= 2) return registrar85(c, " deve conter, no mínimo, 3 caracteres");
    bool algumInvalido = false;
    for (size_t i = 0; i < v.size();) {
        const size_t inicio = i;
        const char32_t ch = proximoCodigoUtf8(v, i);
        if ((ch >= U'0' && ch <= U'9') || ch == U'-' || ch == U'X') continue;
        algumInvalido = true;
        registrar85(c, " não permite o uso do caractere \"" + texto(v.substr(inicio, i - inicio)) + "\"");
    }
    if (algumInvalido) return;
    // The next-to-last character (all are ASCII here).
    if (v[v.size() - 2] != '-')
        registrar85(c, " deve estar nos formatos \"<números>-<número>\" OU \"<números>-X\"");
}

// ---- conditions on other fields, from the rule base

// 003: not less than the complement, compared by the field's type.
void mtdValidarFuncao003(const ContextoRegra& c) {
    const EstadoCampo& e = c.campo();
    const std::string_view v = c.valor();
    if (emBranco(v)) return;
    const std::string_view complemento = c.complemento();
    if (complemento.empty()) return;
    if (!mtdCompararMaiorOuIgual(v, complemento, e.vgcTipo))
        c.registrar(10, {e.asNomeCampo, texto(v), e.asComplemento, texto(complemento)});
}

// 010: filled only when the complement is in the list Conteudo_Opcional; without a condition, a value
// of the list Conteudo.
void mtdValidarFuncao010(const ContextoRegra& c) {
    const EstadoCampo& e = c.campo();
    const std::string_view v = c.valor();
    if (!e.asComplemento.empty() && !e.asConteudoOpcional.empty()) {
        const std::string_view complemento = c.complemento();
        if (!naListaDoCampo(e, complemento, e.asConteudoOpcional) && !v.empty())
            c.registrar(20,
                        {e.asNomeCampo, texto(v), e.asComplemento, texto(complemento), e.asConteudoOpcional});
        return;
    }
    if (!e.asConteudo.empty() && !v.empty())
        mtdValidar_ConteudoValido(c, e.asNomeCampo, v, e.asConteudo, e.asNomeArqXML, c.numLinha());
}

// 020: required, and of the list Conteudo, when the complement is in the list Conteudo_Opcional.
void mtdValidarFuncao020(const ContextoRegra& c) {
    const EstadoCampo& e = c.campo();
    if (e.asComplemento.empty() || e.asConteudoOpcional.empty()) return;
    const std::string_view complemento = c.complemento();
    if (!naListaDoCampo(e, complemento, e.asConteudoOpcional)) return;
    const std::string_view v = c.valor();
    if (v.empty())
        c.registrar(112,
                    {e.asNomeCampo, texto(v), e.asComplemento, texto(complemento), e.asConteudoOpcional});
    else if (!e.asConteudo.empty())
        mtdValidar_ConteudoValido(c, e.asNomeCampo, v, e.asConteudo, e.asNomeArqXML, c.numLinha());
}

// 021: Conteudo names the condition field, Complemento its trigger values, Conteudo_Opcional the value
// required when it triggers (and refused when it does not).
void mtdValidarFuncao021(const ContextoRegra& c) {
    const EstadoCampo& e = c.campo();
    const std::string_view v = c.valor();
    if (v.empty() || e.asConteudo.empty() || e.asComplemento.empty() || e.asConteudoOpcional.empty()) return;
    const std::string_view condicao = c.valorDe(e.asConteudo);
    const bool dispara = ocorreEm(condicao, e.asComplemento);
    if (dispara == (v == e.asConteudoOpcional)) return;
    c.registrar(
        114, {e.asNomeCampo, texto(v), e.asConteudoOpcional, e.asConteudo, texto(condicao), e.asComplemento});
}

// 022: a value of Conteudo requires the complement to be Conteudo_Opcional.
void mtdValidarFuncao022(const ContextoRegra& c) {
    const EstadoCampo& e = c.campo();
    const std::string_view v = c.valor();
    if (v.empty() || e.asConteudo.empty() || e.asComplemento.empty() || e.asConteudoOpcional.empty()) return;
    const std::string_view complemento = c.complemento();
    if (ocorreEm(v, e.asConteudo) && complemento != e.asConteudoOpcional)
        c.registrar(115, {e.asNomeCampo, texto(v), e.asConteudo, e.asComplemento, texto(complemento),
                          e.asConteudoOpcional});
}

// 030: "00" when the complement occurs in Conteudo_Opcional, else a value of the list Conteudo.
void mtdValidarFuncao030(const ContextoRegra& c) {
    const EstadoCampo& e = c.campo();
    const std::string_view v = c.valor();
    if (v.empty()) return;
    const std::string_view complemento = c.complemento();
    const bool passa =
        ocorreEm(complemento, e.asConteudoOpcional) ? v == "00" : naListaDoCampo(e, v, e.asConteudo);
    if (!passa)
        c.registrar(119, {e.asNomeCampo, texto(v), e.asComplemento, texto(complemento), e.asConteudoOpcional,
                          e.asConteudo});
}

// 040: required while the complement is blank and the field named by Conteudo_Opcional holds one of
// the values of Conteudo.
void mtdValidarFuncao040(const ContextoRegra& c) {
    const EstadoCampo& e = c.campo();
    const std::string_view v = c.valor();
    if (!emBranco(c.complemento())) return;
    const std::string_view outro = c.valorDe(e.asConteudoOpcional);
    if (!ocorreEm(outro, e.asConteudo) || !v.empty()) return;
    registrar85(c, "deve ser informado quando o conteúdo do campo \"CONC_Numero\" (\"" + texto(v) +
                       "\") estiver em branco e o conteúdo do campo \"" + e.asConteudoOpcional + "(\"" +
                       texto(outro) + "\") for um dos valores " + e.asConteudo);
}

// 042: "0" unless the trimmed complement is Conteudo_Opcional; then a value occurring in Conteudo.
void mtdValidarFuncao042(const ContextoRegra& c) {
    const EstadoCampo& e = c.campo();
    const std::string_view v = c.valor();
    const std::string_view complemento = c.complemento();
    const bool passa =
        aparar(complemento) != e.asConteudoOpcional ? aparar(v) == "0" : ocorreEm(v, e.asConteudo);
    if (!passa)
        c.registrar(118, {e.asNomeCampo, texto(v), e.asComplemento, texto(complemento), e.asConteudo,
                          e.asComplemento});
}

// ---- fixed conditions

// 014: the modality of the procurement decides the range of the value.
void mtdValidarFuncao014(const ContextoRegra& c) {
    const std::string_view v = c.valor();
    const std::string_view aparado = aparar(v);
    if (aparado.empty()) return;
    const std::string_view modalidade = c.valorDe("MLIC_Codigo");
    bool passa;
    if (aparado == "0") {
        passa = ocorreEm(modalidade, "08|09|32|41|42|43|44");
    } else {
        passa = (ocorreEm(modalidade,
                          "01|02|03|04|05|06|07|10|12|13|14|15|17|19|20|21|22|23|24|25|26|27|28|29|45|46|"
                          "47|48|50|51") &&
                 aparado >= "1" && aparado <= "3") ||
                (ocorreEm(modalidade, "30|31|49") && aparado >= "4" && aparado <= "7");
    }
    if (!passa) c.registrar(98, {c.campo().asNomeCampo, texto(v), texto(modalidade)});
}

// 015: filled in the sphere of Conteudo_Opcional, empty in the others.
void mtdValidarFuncao015(const ContextoRegra& c) {
    const EstadoCampo& e = c.campo();
    const std::string_view v = c.valor();
    const std::string& esfera = e.asConteudoOpcional;
    const char* palavra = esfera == "F" ? "federal" : esfera == "E" ? "estadual" : "municipal";
    const bool achado = c.carga().vgsEsfera == esfera ? v.empty() : !v.empty();
    if (achado) c.registrar(106, {e.asNomeCampo, texto(v), palavra});
}

// 018: "0" when the document type is "2".
void mtdValidarFuncao018(const ContextoRegra& c) {
    const std::string_view v = c.valor();
    if (c.valorDe("CAUC_TipoDocumento") == "2" && v != "0")
        c.registrar(23,
                    {c.campo().asNomeCampo, texto(v), "CAUC_TipoDocumento", "2", "2", "CAUC_TipoDocumento"});
}

// 019: what the form of occupation of the position requires of the competition number and type.
void mtdValidarFuncao019(const ContextoRegra& c) {
    const std::string_view v = c.valor();
    const std::string_view forma = c.valorDe("CHFPESS_FormaOcupacao");
    const auto campoForma = [&] {
        return "o conteúdo do campo \"CHFPESS_FormaOcupacao\" (\"" + texto(forma);
    };
    if (ocorreEm(forma, "1|7") && v.empty())
        registrar85(c, "deve ser preenchido se " + campoForma() + "\") estiver presente em \"1,7\"");
    if (ocorreEm(forma, "3") && c.campo().asNomeCampo == "CONC_Numero") {
        const std::string_view tipo = c.valorDe("CONC_Tipo");
        if (v.empty() != tipo.empty())
            registrar85(c, "e \"CONC_Tipo\" (\"" + texto(tipo) + "\") poderão ou não estar preenchidos se " +
                               campoForma() + "\") for \"3\"");
    }
    if (ocorreEm(forma, "2|4|5|6|8") && !v.empty())
        registrar85(c,
                    "não deve ser preenchido se " + campoForma() + "\") estiver presente em \"2,4,5,6,8\"");
}

// 023: the first digit is 0 or 9 for action type "9".
void mtdValidarFuncao023(const ContextoRegra& c) {
    const std::string_view v = c.valor();
    if (v.empty()) return;
    const std::string_view tipo = c.valorDe("TPRAT_Codigo");
    if (tipo == "9" && !ocorreEm(primeirosCaracteres(v, 1), "0,9"))
        c.registrar(116, {c.campo().asNomeCampo, texto(v), texto(tipo)});
}

// 041: the invoice number of an acquisition of type "1" dated on or after the reference date.
void mtdValidarFuncao041(const ContextoRegra& c) {
    const EstadoCampo& e = c.campo();
    const bool rbp = e.asNomeCampo == "RBP_NumNF";
    const char* campoTipo = rbp ? "RBP_TipoAquisicao" : "MOV_TipoAquisicao";
    const char* campoData = rbp ? "RBP_DataAquisicao" : "MOV_DataAquisicao";
    const std::string_view referencia =
        e.asCompetencia.empty() ? std::string_view("01/01/2017") : e.asCompetencia;
    if (!emBranco(c.valor())) return;
    const std::string_view tipo = c.valorDe(campoTipo);
    if (tipo != "1") return;
    const std::string_view data = c.valorDe(campoData);
    if (comoData(data).soData() < comoData(referencia).soData()) return;
    registrar85(c, "deve ser preenchido se o conteúdo do campo \"" + std::string(campoTipo) + "\" (\"" +
                       texto(tipo) + "\")  for \"1\" e o conteúdo do campo \"" + campoData + "\" (\"" +
                       texto(data) + "\") for maior ou igual a \"" + texto(referencia) + "\"");
}

// ---- computed totals

// 024: the quoted value of a winning or qualified bid is its quantity times its unit value.
void mtdValidarFuncao024(const ContextoRegra& c) {
    if (c.valor().empty() || c.valorDe("PCPLIC_TipoValor") != "1") return;
    if (c.valorDe("PCPLIC_Habilitado") != "S" && c.valorDe("PCPLIC_Vencedor") != "S") return;
    regraTotalCalculado(c, {"PCPLIC_QuantidadeCotada", "PCPLIC_ValorUnitarioCotado", "PCPLIC_ValorCotado"},
                        FatorVazio::Achado, false);
}

void mtdValidarFuncao025(const ContextoRegra& c) {
    if (c.valor().empty()) return;
    regraTotalCalculado(c, {"IPLIC_Quantidade", "IPLIC_ValorUnitarioEstimado", "IPLIC_ValEstimado"},
                        FatorVazio::AmbosAchado, false);
}

// 027: the total of an item, within a tolerance that narrows as the total grows.
void mtdValidarFuncao027(const ContextoRegra& c) {
    if (c.valor().empty()) return;
    regraTotalCalculado(c, {"ILIQPLIC_Quantidade", "ILIQPLIC_ValorUnitario", "ILIQPLIC_ValorTotal"},
                        FatorVazio::Achado, true);
}

void mtdValidarFuncao028(const ContextoRegra& c) {
    if (c.valor().empty()) return;
    regraTotalCalculado(c, {"IPLA_Quantidade", "IPLA_ValorUnitario", "IPLA_ValorTotal"},
                        FatorVazio::AmbosAchado, false);
}

void mtdValidarFuncao029(const ContextoRegra& c) {
    if (c.valor().empty()) return;
    regraTotalCalculado(c, {"PLICLOTEIH_Quantidade", "PLICLOTEIH_ValorUnitario", "PLICLOTEIH_ValorTotal"},
                        FatorVazio::AmbosAchado, false);
}

// ---- comparison

// 043: at most Conteudo_Opcional percent of the complement.
void mtdValidarFuncao043(const ContextoRegra& c) {
    const EstadoCampo& e = c.campo();
    const std::string_view v = c.valor();
    if (emBranco(v)) return;
    const std::string_view complemento = c.complemento();
    const double limite = comoFloat(complemento) * (opcionalComoFloat(e) / 100);
    if (comoFloat(v) > limite)
        registrar85(c, " deve ser no máximo \"" + e.asConteudoOpcional + "%\" do valor do campo \"" +
                           e.asComplemento + "\" (\"" + texto(complemento) + "\")");
}

// ---- composed codes

constexpr std::array<const char*, 11> kDotacaoAte2013 = {
    "ORG_Codigo",  "UNOR_Codigo",  "FN_Codigo",   "SFN_Codigo",  "PRG_Codigo",  "PRAT_Numero",
    "CTEC_Codigo", "NDESP_Codigo", "MDAP_Codigo", "ELDE_Codigo", "SELDE_Codigo"};
constexpr std::array<const char*, 15> kDotacao2014a2021 = {
    "ORG_Codigo",   "UNOR_Codigo",  "FN_Codigo",    "SFN_Codigo",   "PRG_Codigo",
    "PRAT_Numero",  "CTEC_Codigo",  "NDESP_Codigo", "MDAP_Codigo",  "ELDE_Codigo",
    "SELDE_Codigo", "DRIDS_Codigo", "DRGRP_Codigo", "DRESP_Codigo", "DESTREC_Codigo"};
constexpr std::array<const char*, 14> kDotacaoDesde2022 = {
    "ORG_Codigo",   "UNOR_Codigo",  "FN_Codigo",    "SFN_Codigo",    "PRG_Codigo",
    "PRAT_Numero",  "CTEC_Codigo",  "NDESP_Codigo", "MDAP_Codigo",   "ELDE_Codigo",
    "SELDE_Codigo", "DRGRP_Codigo", "DRESP_Codigo", "DESTREC_Codigo"};

// 047: the budget allocation code, with the parts of the exercise.
void mtdValidarFuncao047(const ContextoRegra& c) {
    if (emBranco(c.valor())) return;
    const int64_t exercicio = c.ambiente().exercicioInteiro();
    if (exercicio <= 2013)
        regraCodigoComposto(c, kDotacaoAte2013, "dotação");
    else if (exercicio <= 2021)
        regraCodigoComposto(c, kDotacao2014a2021, "dotação");
    else
        regraCodigoComposto(c, kDotacaoDesde2022, "dotação");
}

// 050: the expense code.
constexpr std::array<const char*, 7> kDespesa = {"UG_Codigo",    "FN_Codigo",   "SFN_Codigo", "CTEC_Codigo",
                                                 "NDESP_Codigo", "MDAP_Codigo", "ELDE_Codigo"};
void mtdValidarFuncao050(const ContextoRegra& c) {
    regraCodigoComposto(c, kDespesa, "despesa");
}

constexpr EntradaRegra kRegras[] = {
    {"001", mtdValidarFuncao001}, {"002", mtdValidarFuncao002}, {"003", mtdValidarFuncao003},
    {"004", mtdValidarFuncao004}, {"005", mtdValidarFuncao005}, {"006", mtdValidarFuncao006},
    {"007", mtdValidarFuncao007}, {"008", mtdValidarFuncao008}, {"009", mtdValidarFuncao009},
    {"010", mtdValidarFuncao010}, {"011", mtdValidarFuncao011}, {"012", mtdValidarFuncao012},
    {"013", mtdValidarFuncao013}, {"014", mtdValidarFuncao014}, {"015", mtdValidarFuncao015},
    {"016", mtdValidarFuncao016}, {"017", mtdValidarFuncao017}, {"018", mtdValidarFuncao018},
    {"019", mtdValidarFuncao019}, {"020", mtdValidarFuncao020}, {"021", mtdValidarFuncao021},
    {"022", mtdValidarFuncao022}, {"023", mtdValidarFuncao023}, {"024", mtdValidarFuncao024},
    {"025", mtdValidarFuncao025}, {"026", mtdValidarFuncao026}, {"027", mtdValidarFuncao027},
    {"028", mtdValidarFuncao028}, {"029", mtdValidarFuncao029}, {"030", mtdValidarFuncao030},
    {"031", mtdValidarFuncao031}, {"032", mtdValidarFuncao032}, {"040", mtdValidarFuncao040},
    {"041", mtdValidarFuncao041}, {"042", mtdValidarFuncao042}, {"043", mtdValidarFuncao043},
    {"044", mtdValidarFuncao044}, {"047", mtdValidarFuncao047}, {"048", mtdValidarFuncao048},
    {"049", mtdValidarFuncao049}, {"050", mtdValidarFuncao050},
};

}  // namespace

std::span<const EntradaRegra> regras001a050() {
    return kRegras;
}

void regra001(const ContextoRegra& c) {
    mtdValidarFuncao001(c);
}
void regra005(const ContextoRegra& c) {
    mtdValidarFuncao005(c);
}
void regra017(const ContextoRegra& c) {
    mtdValidarFuncao017(c);
}

}  // namespace nevra
