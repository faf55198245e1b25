// Rule functions 054 to 177: the planning, budget, payroll, procurement, contract, investment,
// pension-benefit and fiscal-report rules. Most are a validator, a delegation to the generic checks
// or a condition on fixed fields of the record; the attachment-name rules gather the names of the
// PDF and RTF files the records refer to, and three rules choose their value list by the sphere.
#include "rules/regras_054_177.h"

#include <span>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/texto.h"
#include "rules/regras_001_050.h"
#include "rules/tipos_regra.h"
#include "sessao/mensagens.h"
#include "validators/checagens.h"
#include "validators/datas_numeros.h"
#include "validators/documentos.h"
#include "validators/listas_condicoes.h"
#include "validators/textos.h"

namespace nevra {

namespace {

using namespace regras;

std::string texto(std::string_view t) {
    return std::string(t);
}

bool cargaPlanejamentoOuInicial(const ContextoRegra& c) {
    const std::string& mes = c.carga().vgsMesReferencia;
    return mes == "00" || mes == "99";
}

// The conditional presence check of the field against a value list, with the field's complement.
bool condicional(const ContextoRegra& c, std::string_view lista) {
    const EstadoCampo& e = c.campo();
    return mtdValidar_ConteudoCondicional(c, e.asNomeCampo, c.valor(), e.asComplemento, c.complemento(),
                                          lista, e.asNomeArqXML, c.numLinha());
}
bool valido(const ContextoRegra& c, std::string_view lista) {
    const EstadoCampo& e = c.campo();
    return mtdValidar_ConteudoValido(c, e.asNomeCampo, c.valor(), lista, e.asNomeArqXML, c.numLinha());
}
bool cpf(const ContextoRegra& c) {
    const EstadoCampo& e = c.campo();
    return mtdValidar_CPF(c, e.asNomeCampo, c.valor(), e.asNomeArqXML, c.numLinha());
}
bool cnpj(const ContextoRegra& c) {
    const EstadoCampo& e = c.campo();
    return mtdValidar_CNPJ(c, e.asNomeCampo, c.valor(), e.asNomeArqXML, c.numLinha());
}

// Message `numero` with (field, value).
void campoValor(const ContextoRegra& c, int numero) {
    c.registrar(numero, {c.campo().asNomeCampo, texto(c.valor())});
}

// A finding whose text is not a catalogue message, under the rule's label.
void registrarTexto(const ContextoRegra& c, std::string_view nomeCampo, std::string_view descricao) {
    c.registrarComo(c.rotulo(), c.campo().asNomeArqXML, c.numLinha(), nomeCampo, descricao);
}

// Message 5 (the field is required) with the size argument, as the type check words it.
void obrigatorio(const ContextoRegra& c) {
    const EstadoCampo& e = c.campo();
    c.registrar(5, {e.vgsNomeCampoRegra, texto(c.valor()), e.argumentoTamanho});
}

// Characters p..p+n-1 (1 = first) of a text; shorter where the text ends.
std::string_view trecho(std::string_view t, size_t p, size_t n) {
    const std::string_view antes = primeirosCaracteres(t, p - 1);
    return primeirosCaracteres(t.substr(antes.size()), n);
}

void mtdValidarFuncao088(const ContextoRegra& c);
void mtdValidarFuncao089(const ContextoRegra& c);
void mtdValidarFuncao156(const ContextoRegra& c);

// Runs another rule of the range, which reports under its own label.
constexpr std::string_view kRotulo001 = "Erro em --> mtdValidarFuncao001";
constexpr std::string_view kRotulo005 = "Erro em --> mtdValidarFuncao005";
constexpr std::string_view kRotulo017 = "Erro em --> mtdValidarFuncao017";
constexpr std::string_view kRotulo088 = "Erro em --> mtdValidarFuncao088";
constexpr std::string_view kRotulo089 = "Erro em --> mtdValidarFuncao089";
constexpr std::string_view kRotulo156 = "Erro em --> mtdValidarFuncao156";

// ---- validators

void mtdValidarFuncao074(const ContextoRegra& c) {
    if (!emBranco(c.valor()) && !mtdVerificarRG(aparar(c.valor()))) campoValor(c, 2);
}

// 083: a positive number, unless the modality of the procurement is one of Conteudo_Opcional.
void mtdValidarFuncao083(const ContextoRegra& c) {
    const std::string_view v = c.valor();
    if (emBranco(v)) return;
    if (!mtdVerificarPositivoSalvoLista(v, c.valorDe("MLIC_Codigo"), c.campo().asConteudoOpcional))
        campoValor(c, 66);
}

// 093: not zero or negative where the complement is one of Conteudo_Opcional.
void mtdValidarFuncao093(const ContextoRegra& c) {
    const EstadoCampo& e = c.campo();
    const std::string_view v = c.valor();
    if (emBranco(v) || !decimalDoCampo(c)) return;
    const std::string_view complemento = c.complemento();
    if (mtdVerificarNaoPositivoNaLista(complemento, e.asConteudoOpcional, comoMoeda(v)))
        c.registrar(69, {e.asNomeCampo, texto(v), e.asComplemento, texto(complemento), e.asConteudoOpcional});
}

// 098: a document number of the length the rule base gives has no spaces; any other is a CPF.
void mtdValidarFuncao098(const ContextoRegra& c) {
    const std::string_view v = c.valor();
    if (emBranco(v)) return;
    const int64_t comprimento = comoInteiro(c.campoDaRegraBase().asConteudo);
    if (static_cast<int64_t>(caracteres(v)) == comprimento)
        return c.executarRegra("017", kRotulo017, regra017);
    if (!mtdVerificarCPF(v)) campoValor(c, 111);
}

// 099: a value of any other length than the rule base's is a CPF or a CNPJ.
void mtdValidarFuncao099(const ContextoRegra& c) {
    const std::string_view v = c.valor();
    if (emBranco(v)) return;
    if (static_cast<int64_t>(caracteres(v)) == comoInteiro(c.campoDaRegraBase().asConteudo)) return;
    if (!mtdVerificarCPFouCNPJ(v)) campoValor(c, 6);
}

void mtdValidarFuncao110(const ContextoRegra& c) {
    const std::string_view v = c.valor();
    if (decimalDoCampo(c) && !(comoMoeda(v) > Moeda{})) campoValor(c, 53);
}

void mtdValidarFuncao111(const ContextoRegra& c) {
    const EstadoCampo& e = c.campo();
    const std::string_view complemento = c.complemento();
    if (!mtdVerificarPeriodoEncerrado(c.carga(), c.valor(), complemento, "1"))
        c.registrar(77, {e.asNomeCampo, texto(c.valor()), e.asComplemento, texto(complemento)});
}

// 116: a CPF, unless the complement is Conteudo_Opcional; then a text of the length of Conteudo.
void mtdValidarFuncao116(const ContextoRegra& c) {
    const EstadoCampo& base = c.campoDaRegraBase();
    if (c.complemento() != base.asConteudoOpcional) {
        cpf(c);
        return;
    }
    const size_t comprimento = caracteres(c.valor());
    if (static_cast<int64_t>(comprimento) != comoInteiro(base.asConteudo))
        c.registrar(34, {c.campo().asNomeCampo, std::to_string(comprimento), base.asConteudo});
}

// 122: the expense element and sub-element allow the value; both tests record on their own.
void mtdValidarFuncao122(const ContextoRegra& c) {
    const std::string_view v = c.valor();
    const auto registrar = [&] {
        c.registrar(82, {c.campo().asNomeCampo, texto(v), texto(c.valorDe("elde_codigo")),
                         texto(c.valorDe("selde_codigo"))});
    };
    if (!mtdVerificarELDE(c.registro(), v)) registrar();
    if (!mtdVerificarELDE51(c.registro(), v)) registrar();
}

void mtdValidarFuncao129(const ContextoRegra& c) {
    if (!c.valor().empty() && !mtdVerificarCodigoLetraNumero(c.valor())) campoValor(c, 30);
}

void mtdValidarFuncao130(const ContextoRegra& c) {
    if (!mtdVerificarInteiro(c.valor())) campoValor(c, 88);
}

// 133: the quantity of a winning or qualified bid is filled.
void mtdValidarFuncao133(const ContextoRegra& c) {
    const std::string_view habilitado = c.valorDe("PCPLIC_Habilitado");
    const std::string_view vencedor = c.valorDe("PCPLIC_Vencedor");
    if (!mtdVerificarObrigatorioVencedor(c.valorDe("PCPLIC_QuantidadeCotada"), habilitado, vencedor))
        c.registrar(91, {c.campo().asNomeCampo, texto(c.valor()), texto(vencedor), texto(habilitado)});
}

void mtdValidarFuncao135(const ContextoRegra& c) {
    if (!mtdVerificarValorContrato(c.registro()))
        c.registrar(92, {texto(c.valorDe("CONT_Natureza")), texto(c.valorDe("CONT_Tipo")),
                         texto(c.valorDe("CONT_Valor"))});
}

void mtdValidarFuncao136(const ContextoRegra& c) {
    if (!emBranco(c.valor()) && !mtdVerificarPorEsfera(c.carga(), c.valor())) campoValor(c, 93);
}

void mtdValidarFuncao150(const ContextoRegra& c) {
    const std::string_view exercicio = c.valorDe("LRFPA_Exercicio"), tipo = c.valorDe("LRFPA_Tipo"),
                           periodicidade = c.valorDe("LRFPA_Periodicidade"),
                           periodo = c.valorDe("LRFPA_Periodo");
    if (!mtdVerificarPeriodoLRF(c.carga(), exercicio, tipo, periodicidade, periodo))
        c.registrar(100, {texto(exercicio), texto(tipo), texto(periodicidade), texto(periodo)});
}

// 151: a whole number of at least 1, or a decimal number greater than zero, by the field's type.
void mtdValidarFuncao151(const ContextoRegra& c) {
    const EstadoCampo& e = c.campo();
    const std::string_view v = c.valor();
    if (emBranco(v)) return;
    bool achado = false;
    if (e.vgcTipo == 'I' || e.vgcTipo == 'C')
        achado = !mtdVerificarInteiro(v) || comoInteiro(v) < 1;
    else if (e.vgcTipo == 'N')
        achado = !decimalDoCampo(c) || !(comoFloat(v) > 0);
    if (achado) campoValor(c, 101);
}

void mtdValidarFuncao163(const ContextoRegra& c) {
    const EstadoCampo& e = c.campo();
    const std::string_view v = c.valor();
    if (emBranco(v)) return;
    if (!mtdVerificarPreenchimentoDuasListas(v, c.complemento(), e.asConteudo, e.asConteudoOpcional))
        campoValor(c, 43);
}

// 170: every address of the value, separated by "/", is an e-mail address.
void mtdValidarFuncao170(const ContextoRegra& c) {
    std::string_view v = c.valor();
    if (emBranco(v)) return;
    for (;;) {
        const size_t barra = v.find('/');
        const std::string_view parte = v.substr(0, barra);
        if (!mtdVerificarEmail(aparar(parte))) c.registrar(22, {c.campo().asNomeCampo, texto(parte)});
        if (barra == std::string_view::npos) return;
        v.remove_prefix(barra + 1);
    }
}

// 171: digits only, and not zero.
void mtdValidarFuncao171(const ContextoRegra& c) {
    const std::string_view v = c.valor();
    if (emBranco(v)) return;
    if (!mtdVerificarDigitos(v))
        campoValor(c, 88);
    else if (aparar(v) == "0" || v == "00")
        campoValor(c, 66);
}

void mtdValidarFuncao175(const ContextoRegra& c) {
    regraValidador(c, mtdVerificarContaBancaria, 56);
}

void mtdValidarFuncao176(const ContextoRegra& c) {
    regraValidador(c, mtdVerificarAgencia, 81);
}

// ---- delegating

// 059: the document of a Brazilian person: a CPF or a CNPJ by the type of person.
void mtdValidarFuncao059(const ContextoRegra& c) {
    if (c.valorDe("cg_Nacionalidade") != "1") return;
    const std::string_view tipo = c.valorDe("cg_TipoPessoa");
    if (tipo == "1")
        cpf(c);
    else if (tipo == "2")
        cnpj(c);
}

void mtdValidarFuncao060(const ContextoRegra& c) {
    if (!emBranco(c.valor())) cpf(c);
}

void mtdValidarFuncao061(const ContextoRegra& c) {
    if (!emBranco(c.valor())) cnpj(c);
}

// 063: the value list of the planning and initial loads is Conteudo, that of the others Complemento.
void mtdValidarFuncao063(const ContextoRegra& c) {
    if (emBranco(c.valor())) return;
    valido(c, cargaPlanejamentoOuInicial(c) ? c.campo().asConteudo : c.campo().asComplemento);
}

void mtdValidarFuncao092(const ContextoRegra& c) {
    if (!emBranco(c.valor())) condicional(c, c.campo().asConteudo);
}

// 123: a "number/year" whose number starts with "00".
void mtdValidarFuncao123(const ContextoRegra& c) {
    const EstadoCampo& e = c.campo();
    const std::string_view v = c.valor();
    if (v.empty()) return;
    mtdValidar_NumeroAno(c, e.asNomeCampo, v, e.asCompetencia, c.tamanho(), e.asNomeArqXML, c.numLinha());
    if (primeirosCaracteres(v, 2) != "00") campoValor(c, 83);
}

// 141: for a death pension, filled as the complement requires, and then a CPF.
void mtdValidarFuncao141(const ContextoRegra& c) {
    if (c.valorDe("PBP_AssuntoTipo") != "12") return;
    if (condicional(c, c.campo().asConteudo) && !c.valor().empty()) cpf(c);
}

// 143: for a death pension, filled as the complement requires, and then a value of Conteudo.
void mtdValidarFuncao143(const ContextoRegra& c) {
    if (c.valorDe("PBP_AssuntoTipo") != "12") return;
    if (condicional(c, c.campo().asConteudoOpcional) && !c.valor().empty()) valido(c, c.campo().asConteudo);
}

// 145 to 147: the trigger value of the condition is the sphere's own ("3" municipal, "2" state); the
// rewritten list stays for the later rules of the field.
std::string_view listaDaEsfera(const ContextoRegra& c) {
    return c.carga().vgsEsfera == "E" ? "'2'" : "'3'";
}

void mtdValidarFuncao145(const ContextoRegra& c) {
    const std::string& esfera = c.carga().vgsEsfera;
    if (esfera == "M" || esfera == "E") c.alterarCampo().asConteudoOpcional = listaDaEsfera(c);
    condicional(c, c.campo().asConteudoOpcional);
    if (maiusculas(c.campo().asNomeCampo) != "LEI_NOMEARQPDF") return;
    const std::string_view origem = c.valorDe("LEI_EsferaOrigem");
    if ((esfera == "M" && origem == "3") || (esfera == "E" && origem == "2"))
        c.executarRegra("089", kRotulo089, mtdValidarFuncao089);
}

void mtdValidarFuncao146(const ContextoRegra& c) {
    c.alterarCampo().asConteudoOpcional = listaDaEsfera(c);
    if (condicional(c, c.campo().asConteudoOpcional) && !c.valor().empty()) valido(c, c.campo().asConteudo);
}

void mtdValidarFuncao147(const ContextoRegra& c) {
    c.alterarCampo().asConteudo = listaDaEsfera(c);
    if (condicional(c, c.campo().asConteudo)) c.executarRegra("005", kRotulo005, regra005);
}

// 159: with the benefit file in the load, a retirement or pension is filled as the complement
// requires; without it, this file's value must stay empty.
void mtdValidarFuncao159(const ContextoRegra& c) {
    const EstadoCampo& e = c.campo();
    if (c.ambiente().arquivoNaPasta("PROC_BENEFICIO_PREVIDENCIARIO.XML")) {
        const int64_t assunto = comoInteiro(c.valorDe("PBP_AssuntoTipo"));
        if (assunto >= 1 && assunto <= 3) {
            condicional(c, e.asConteudo);
            return;
        }
    }
    if (c.valor().empty() || e.asNomeArqXML != "PROC_BENEFICIO_PREVIDENCIARIO.XML") return;
    c.registrar(84, {e.asNomeCampo, texto(c.valor()), "PBP_AssuntoTipo/" + e.asComplemento,
                     texto(c.valorDe("PBP_AssuntoTipo")) + "/" + texto(c.complemento())});
}

// 167: the father's CPF, unless the father is not on record.
void mtdValidarFuncao167(const ContextoRegra& c) {
    const std::string pai = maiusculas(c.valorDe("PESS_NomePai"));
    if (pai != "NAO CONSTA" && pai != "NÃO CONSTA" && !c.valor().empty()) cpf(c);
}

// ---- attachment names

void mtdValidarFuncao087(const ContextoRegra& c) {
    regraNomeAnexo(c, ".RTF", false);
}

void mtdValidarFuncao088(const ContextoRegra& c) {
    regraNomeAnexo(c, ".PDF", false);
}

void mtdValidarFuncao089(const ContextoRegra& c) {
    regraNomeAnexo(c, ".PDF", true);
}

// 128: the grounds PDF of an amendment (number not "00000000000/") or of contract type 34, and only then.
void mtdValidarFuncao128(const ContextoRegra& c) {
    const std::string_view aditivo = c.valorDe("CONT_NumAditivo"), tipo = c.valorDe("CONT_Tipo"),
                           arquivo = c.valorDe("CONT_NomeArqPDFFundamento");
    const bool exigido = primeirosCaracteres(aditivo, 12) != "00000000000/" || tipo == "34";
    if (exigido && !arquivo.empty()) return c.executarRegra("089", kRotulo089, mtdValidarFuncao089);
    if (exigido == arquivo.empty())
        c.registrar(122, {"CONT_NomeArqPDFFundamento", texto(arquivo), "CONT_NumAditivo", texto(aditivo),
                          "CONT_Tipo", texto(tipo)});
}

// 131: a PDF is required when the complement is an amount greater than zero.
void mtdValidarFuncao131(const ContextoRegra& c) {
    const EstadoCampo& e = c.campo();
    const std::string_view complemento = c.complemento();
    if (complemento.empty() || !(comoMoeda(complemento) > Moeda{}) || !c.valor().empty())
        return c.executarRegra("088", kRotulo088, mtdValidarFuncao088);
    c.registrar(89, {e.asNomeCampo, texto(c.valor()), e.asComplemento, texto(complemento)});
}

// ---- sums

// 095: the net pay is base + benefits + bonuses - deductions, exactly; a reading that fails is a
// mismatch.
void mtdValidarFuncao095(const ContextoRegra& c) {
    const EstadoCampo& e = c.campo();
    const std::string_view v = c.valor();
    if (emBranco(v)) return;
    const size_t sublinhado = e.asNomeCampo.find('_');
    const std::string prefixo =
        sublinhado == std::string::npos ? std::string() : maiusculas(e.asNomeCampo.substr(0, sublinhado + 1));
    const std::string nomes[] = {prefixo + "ValorBase", prefixo + "ValorBeneficios",
                                 prefixo + "ValorGratificacoes", prefixo + "ValorDescontos"};
    const auto textoDe = [&](const std::string& nome) {
        return c.registro().indiceCampo(nome) >= 0 ? texto(c.valorDe(nome)) : std::string();
    };
    bool confere = false;
    try {
        const Moeda liquido = comoMoeda(c.valorDe(nomes[0])) + comoMoeda(c.valorDe(nomes[1])) +
                              comoMoeda(c.valorDe(nomes[2])) - comoMoeda(c.valorDe(nomes[3]));
        confere = liquido == comoMoeda(v);
    } catch (const std::exception&) {
        confere = false;
    }
    if (!confere)
        c.registrar(76, {e.asNomeCampo, texto(v), nomes[0], textoDe(nomes[0]), nomes[1], textoDe(nomes[1]),
                         nomes[2], textoDe(nomes[2]), nomes[3], textoDe(nomes[3])});
}

// 102: the shares of an agreement add up to 100; a reading that fails makes the sum 0.
void mtdValidarFuncao102(const ContextoRegra& c) {
    Moeda soma;
    try {
        for (const char* campo : {"CONV_ParticFederal", "CONV_ParticEstadual", "CONV_ParticMunicipal",
                                  "CONV_ParticNaoGovernamental"})
            soma += comoMoeda(c.valorDe(campo));
    } catch (const std::exception&) {
        soma = Moeda{};
    }
    if (soma != Moeda{1000000})
        c.registrar(73, {texto(c.valorDe("CONV_Numero")), texto(c.valorDe("CONV_NumAditivo")),
                         formatarDouble(soma.comoDouble())});
}

// ---- conditions on other fields, from the rule base

// 054: the value is Conteudo exactly when the complement is Conteudo_Opcional.
void mtdValidarFuncao054(const ContextoRegra& c) {
    const EstadoCampo& e = c.campo();
    const std::string_view v = c.valor();
    if (emBranco(v)) return;
    const std::string_view complemento = c.complemento();
    const bool igual = maiusculas(v) == e.asConteudo;
    if ((complemento == e.asConteudoOpcional) != igual)
        c.registrar(27, {e.asNomeCampo, texto(v), e.asComplemento, texto(complemento)});
}

// 105: "00000/<exercise>" exactly when the complement occurs in Conteudo_Opcional.
void mtdValidarFuncao105(const ContextoRegra& c) {
    const EstadoCampo& e = c.campo();
    const std::string_view v = c.valor();
    const std::string& exercicio = c.carga().vgsExercicio;
    const std::string zeros = "00000/" + exercicio;
    const std::string_view complemento = c.complemento();
    const bool dispara = ocorreEm(complemento, e.asConteudoOpcional);
    if (v != zeros && dispara)
        c.registrar(64, {e.asNomeCampo, texto(v), zeros, e.asComplemento, texto(complemento), "for"});
    else if (v == zeros && !dispara)
        c.registrar(64, {e.asNomeCampo, texto(v), "99999/" + exercicio, e.asComplemento, texto(complemento),
                         "for diferente de"});
}

// 114: filled as the complement requires, unless the nature of the agreement requires otherwise.
void mtdValidarFuncao114(const ContextoRegra& c) {
    const EstadoCampo& e = c.campo();
    const std::string_view v = c.valor();
    const std::string_view complemento = c.complemento();
    const std::string_view natureza = c.valorDe("CONV_Natureza");
    if (!mtdVerificarPreenchimentoCondicional(v, complemento, e.asConteudo) &&
        mtdVerificarPreenchimentoCondicional(v, natureza, e.asConteudoOpcional))
        c.registrar(78, {e.asNomeCampo, texto(v), e.asComplemento, texto(complemento), "CONV_Natureza",
                         texto(natureza)});
}

// 125: a name that is not a no-information text, and the CPF of an adult (the complement is the
// birth date), where the field named by Conteudo_Opcional is not Conteudo.
void mtdValidarFuncao125(const ContextoRegra& c) {
    const EstadoCampo& e = c.campo();
    if (c.valorDe(e.asConteudoOpcional) == e.asConteudo) return;
    const std::string_view v = c.valor();
    const std::string_view complemento = c.complemento();
    if (!mtdVerificarTextoSemInformacao(complemento, v))
        c.registrar(84, {e.asNomeCampo, texto(v), e.asComplemento, texto(complemento)});
    if (complemento.empty()) return;
    const auto nascimento = dataVerificada(complemento);
    if (!nascimento) return;
    if (!maiorDeIdade(*nascimento, c.ambiente().vgdDataProcessamento)) return;
    if (emBranco(v) || !mtdVerificarCPF(v)) c.registrar(87, {e.asNomeCampo, texto(v), texto(complemento)});
}

// 161: the complement is one of Conteudo, unless the value is "28".
void mtdValidarFuncao161(const ContextoRegra& c) {
    const EstadoCampo& e = c.campo();
    const std::string_view v = c.valor();
    const std::string_view complemento = c.complemento();
    if (v == "28" || naListaDoCampo(e, complemento, e.asConteudo)) return;
    c.registrarComo("Erro em --> mtdValidarFuncao161a", e.asNomeArqXML, c.numLinha(), e.asNomeCampo,
                    mensagem(23, {e.asNomeCampo, texto(v), e.asComplemento, texto(complemento),
                                  mtdSubstituirTexto(e.asConteudo, "'", ""), e.asComplemento}));
}

// 172: required when the complement is one of Conteudo_Opcional.
void mtdValidarFuncao172(const ContextoRegra& c) {
    const EstadoCampo& e = c.campo();
    if (!c.valor().empty()) return;
    if (naListaDoCampo(e, c.complemento(), e.asConteudoOpcional))
        c.registrar(31, {e.asNomeCampo, texto(c.valor()), e.asComplemento,
                         mtdSubstituirTexto(e.asConteudoOpcional, "'", "")});
}

// ---- fixed conditions

// 056: a year of the four-year plan, in the planning and initial loads.
void mtdValidarFuncao056(const ContextoRegra& c) {
    const std::string_view v = c.valor();
    if (emBranco(v) || !cargaPlanejamentoOuInicial(c)) return;
    if (!mtdVerificarExercicioPPA(c.carga(), comoInteiro(v))) campoValor(c, 14);
}

// 058: the unit's own type is not a value of the field.
void mtdValidarFuncao058(const ContextoRegra& c) {
    const std::string_view v = c.valor();
    if (!emBranco(v) && v == c.carga().vgsTipoFiscalizado)
        c.registrar(45, {texto(v), texto(c.complemento())});
}

// 072: an amount only in the planning load, and there not zero.
void mtdValidarFuncao072(const ContextoRegra& c) {
    const std::string_view v = c.valor();
    if (emBranco(v)) return;
    const bool zero = comoMoeda(v) == Moeda{};
    const bool planejamento = c.carga().vgsMesReferencia == "00";
    if (!planejamento && !zero) campoValor(c, 52);
    if (planejamento && zero) campoValor(c, 53);
}

// 086: "1" in the planning load and only there.
void mtdValidarFuncao086(const ContextoRegra& c) {
    const std::string_view v = c.valor();
    if (emBranco(v)) return;
    const std::string& mes = c.carga().vgsMesReferencia;
    if ((mes == "00") == (v == "1")) return;
    c.registrar(68, {c.campo().asNomeCampo, texto(v), c.ambiente().legendaTipoCarga + " (" + mes + ")"});
}

// 091: required unless the unit is of type 09 or 10.
void mtdValidarFuncao091(const ContextoRegra& c) {
    const std::string& tipo = c.carga().vgsTipoFiscalizado;
    if (c.valor().empty() && tipo != "09" && tipo != "10") obrigatorio(c);
}

// 100: the PDF of a person in charge, by whether the person authorises expenses, the kind of
// responsibility and (until 2015) the type of person.
void mtdValidarFuncao100(const ContextoRegra& c) {
    const std::string_view v = c.valor();
    const std::string_view ordenador = c.valorDe("RESPPA_OrdenadorDespesa"),
                           tipoResp = c.valorDe("TRESP_Codigo"), tipo = c.valorDe("RESPPA_Tipo");
    const bool ate2015 = c.carga().vgsExercicio <= "2015";
    const bool semPDF = tipoResp == "03" || tipoResp == "10" || tipoResp == "11";
    const bool passa = v.empty() ? ordenador == "N" || (ordenador == "S" && semPDF)
                                 : (ordenador == "S" && !semPDF) ||
                                       (ate2015 && tipoResp == "18" && (tipo == "1" || tipo == "2"));
    if (passa) return;
    if (ate2015)
        c.registrar(72, {texto(v), "RESPPA_OrdenadorDespesa", texto(ordenador), "TRESP_Codigo",
                         texto(tipoResp), "TRESP_Codigo", texto(tipoResp), "RESPPA_Tipo", texto(tipo)});
    else
        c.registrar(94,
                    {texto(v), "RESPPA_OrdenadorDespesa", texto(ordenador), "TRESP_Codigo", texto(tipoResp)});
}

// 101: the PDF of a person in charge of responsibility 14 and type 1.
void mtdValidarFuncao101(const ContextoRegra& c) {
    if (!c.valor().empty()) return;
    const std::string_view tipoResp = c.valorDe("TRESP_Codigo"), tipo = c.valorDe("RESPPA_Tipo");
    if (tipoResp == "14" && tipo == "1")
        c.registrar(71, {texto(c.valor()), "TRESP_Codigo", texto(tipoResp), "RESPPA_Tipo", texto(tipo)});
}

// 103: an investment amount greater than zero (zero allowed for operation 1 outside the initial
// load); required for the operations that move amounts, unless the investment type is 4 or 20.
void mtdValidarFuncao103(const ContextoRegra& c) {
    const EstadoCampo& e = c.campo();
    const std::string_view v = c.valor();
    const std::string_view operacao = c.valorDe("INVAR_TipoOperacao");
    if (!emBranco(v)) {
        if (!decimalDoCampo(c)) return;
        const Moeda valor = comoMoeda(v);
        if (valor == Moeda{} && operacao == "1" && c.carga().vgsMesReferencia != "99") return;
        if (!(valor > Moeda{})) campoValor(c, 101);
        return;
    }
    const bool movimenta = operacao == "1" || operacao == "2" || operacao == "3" || operacao == "8" ||
                           operacao == "9" || operacao == "10";
    if (!movimenta) return;
    const std::string_view tipo = c.valorDe("TINV_Codigo");
    if (tipo != "4" && tipo != "20")
        c.registrar(70, {e.asNomeCampo, "INVAR_TipoOperacao", texto(operacao), "TINV_Codigo", texto(tipo)});
}

// 104: required for operation 4 or investment type 4.
void mtdValidarFuncao104(const ContextoRegra& c) {
    if (!c.valor().empty()) return;
    const std::string_view operacao = c.valorDe("INVAR_TipoOperacao"), tipo = c.valorDe("TINV_Codigo");
    if (operacao == "4" || tipo == "4")
        c.registrar(
            74, {c.campo().asNomeCampo, "INVAR_TipoOperacao", texto(operacao), "TINV_Codigo", texto(tipo)});
}

// 106: the reference period fits the kind of period (quarters 1-4, semesters 1-2).
void mtdValidarFuncao106(const ContextoRegra& c) {
    const std::string_view tipo = c.valorDe("RAINV_TipoPeriodo"),
                           periodo = c.valorDe("RAINV_PeriodoReferencia");
    const bool passa = (tipo == "1" && periodo >= "1" && periodo <= "4") ||
                       (tipo == "2" && periodo >= "1" && periodo <= "2");
    if (!passa) c.registrar(59, {c.campo().asNomeCampo, texto(c.valor()), "RAINV_TipoPeriodo", texto(tipo)});
}

// 107: the kind of material movement of the initial load is the opening stock "05".
void mtdValidarFuncao107(const ContextoRegra& c) {
    const std::string_view v = c.valor();
    if (emBranco(v)) return;
    if (c.carga().vgsMesReferencia != "99") return c.executarRegra("001", kRotulo001, regra001);
    if (v != "05")
        registrarTexto(
            c, c.campo().asNomeCampo,
            "O conteúdo do campo \"MVMAT_TIPO\", para a Carga Inicial, deve ser apenas igual a \"05\" "
            "(Estoque Inicial) (\"" +
                texto(v) + "\")");
}

// The bid fields of the item and lot participation files, as the messages name them.
struct CampoLance {
    std::string_view maiusculo, nome;
    bool opcional;  // checked only when the data file has it
};
// The value type, qualification and victory of the current record's bid, of an item or a lot.
struct SituacaoLance {
    std::string_view tipoValor, habilitado, vencedor;
};
SituacaoLance situacaoLance(const ContextoRegra& c, bool item) {
    if (item)
        return {c.valorDe("PCPLIC_TipoValor"), c.valorDe("PCPLIC_Habilitado"), c.valorDe("PCPLIC_Vencedor")};
    return {c.valorDe("PCPLICLOTE_TipoValor"), c.valorDe("PCPLICLOTE_Habilitado"),
            c.valorDe("PCPLICLOTE_Vencedor")};
}

const CampoLance* campoLance(std::string_view nome, std::span<const CampoLance> campos) {
    for (const CampoLance& l : campos)
        if (l.maiusculo == nome) return &l;
    return nullptr;
}

// 108: the bid values of a winning or qualified bid, by its value type.
void mtdValidarFuncao108(const ContextoRegra& c) {
    const EstadoCampo& e = c.campo();
    const std::string_view v = c.valor();
    const std::string nome = maiusculas(e.asNomeCampo);
    static constexpr CampoLance kItem[] = {
        {"PCPLIC_VALORCOTADO", "PCPLIC_ValorCotado", false},
        {"PCPLIC_VALORPROPOSTAORIGINAL", "PCPLIC_ValorPropostaOriginal", false},
        {"PCPLIC_VALORUNITARIOCOTADO", "PCPLIC_ValorUnitarioCotado", false},
        {"PCPLIC_QUANTIDADECOTADA", "PCPLIC_QuantidadeCotada", false}};
    static constexpr CampoLance kLote[] = {
        {"PCPLICLOTE_VALORCOTADO", "PCPLICLOTE_ValorCotado", false},
        {"PCPLICLOTE_VALORPROPOSTAORIG", "PCPLICLOTE_ValorPropostaOrig", true}};
    const bool item = e.asNomeArqXML == "PARTICIPACAO_PROC_LICIT_ITEM.XML";
    const bool lote = e.asNomeArqXML == "PARTICIPACAO_PROC_LICIT_LOTE.XML";
    if (!item && !lote) return;
    if (item && ocorreEm(c.valorDe("MLIC_Codigo"), "10|29|30")) return;
    const CampoLance* l =
        campoLance(nome, item ? std::span<const CampoLance>(kItem) : std::span<const CampoLance>(kLote));
    if (!l || (l->opcional && c.registro().indiceCampo(l->nome) < 0)) return;
    const auto [tipoValor, habilitado, vencedor] = situacaoLance(c, item);
    if (!mtdVerificarValorCotado(v, tipoValor, habilitado, vencedor))
        c.registrar(item ? 90 : 75,
                    {texto(l->nome), texto(v), texto(tipoValor), texto(vencedor), texto(habilitado)});
}

// 109: the month of competence fits the kind of report and of period.
void mtdValidarFuncao109(const ContextoRegra& c) {
    const std::string_view codigo = c.valorDe("TDD_Codigo");
    const bool c107 = codigo == "107", c108 = codigo == "108" || codigo == "124", c109 = codigo == "109";
    if (!c107 && !c108 && !c109) return;
    const int64_t mes = comoInteiro(c.valorDe("DD_MesCompetencia"));
    const int64_t periodo = comoInteiro(c.valorDe("DD_TipoPeriodo"));
    const bool passa = (c107 && mes >= 1 && mes <= 6) || (c108 && periodo == 1 && mes >= 1 && mes <= 3) ||
                       (c108 && periodo == 2 && mes >= 1 && mes <= 2) || (c109 && mes >= 1 && mes <= 3);
    if (!passa) campoValor(c, 58);
}

// 126: no previous balance in the planning and initial loads.
void mtdValidarFuncao126(const ContextoRegra& c) {
    if (!cargaPlanejamentoOuInicial(c)) return;
    const std::string_view saldo = c.valorDe("MCC_ValorSaldoAnterior");
    if (comoMoeda(saldo) != Moeda{})
        c.registrar(86, {"MCC_ValorSaldoAnterior", texto(saldo), c.ambiente().legendaTipoCarga,
                         texto(c.valorDe("ECKSA_Codigo"))});
}

// 139: a value of Conteudo; "1" in the municipal sphere.
void mtdValidarFuncao139(const ContextoRegra& c) {
    const std::string_view v = c.valor();
    if (emBranco(v)) return;
    if (valido(c, c.campo().asConteudo) && c.carga().vgsEsfera == "M" && v != "1") campoValor(c, 96);
}

// 140: a death pension to a natural person names the beneficiary's registration.
void mtdValidarFuncao140(const ContextoRegra& c) {
    if (c.valorDe("PESS_MatriculaBeneficiario").empty() && c.valorDe("PBPESS_TipoPessoa") == "1" &&
        c.valorDe("PBP_AssuntoTipo") == "12")
        c.registrar(97, {});
}

// 142: the desired index differs from the initial one.
void mtdValidarFuncao142(const ContextoRegra& c) {
    if (emBranco(c.valor())) return;
    const std::string_view inicial = c.valorDe("IND_IndiceInicial"),
                           desejado = c.valorDe("IND_IndiceDesejado");
    if (comoFloat(desejado) == comoFloat(inicial))
        c.registrar(55, {"IND_IndiceInicial", texto(inicial), "IND_IndiceDesejado", texto(desejado)});
}

// 144: required outside the state sphere.
void mtdValidarFuncao144(const ContextoRegra& c) {
    if (c.carga().vgsEsfera != "E" && c.valor().empty()) obrigatorio(c);
}

// 152: retirements of the listed rules are calculated by form 1.
void mtdValidarFuncao152(const ContextoRegra& c) {
    if (emBranco(c.valor()) || !valido(c, c.campo().asConteudo)) return;
    const std::string_view assunto = c.valorDe("PBP_AssuntoTipo"), regra = c.valorDe("PBP_Regra"),
                           forma = c.valorDe("PBP_FormaCalculo");
    if (ocorreEm(assunto, "'1','2','3'") && ocorreEm(regra, "'1','2','3','4','5','8','9'") && forma != "1")
        c.registrar(102, {"PBP_FormaCalculo", texto(forma), "PBP_AssuntoTipo", texto(assunto), "PBP_Regra",
                          texto(regra)});
}

// 155: a percentage of 0 to 999.99, then filled or empty by the bid's value type.
void mtdValidarFuncao155(const ContextoRegra& c) {
    c.executarRegra("156", kRotulo156, mtdValidarFuncao156);
    const EstadoCampo& e = c.campo();
    const bool item = e.asNomeArqXML == "PARTICIPACAO_PROC_LICIT_ITEM.XML";
    const bool lote = e.asNomeArqXML == "PARTICIPACAO_PROC_LICIT_LOTE.XML";
    if (!item && !lote) return;
    static constexpr CampoLance kItem[] = {
        {"PCPLIC_PERCENTUAL", "PCPLIC_Percentual", false},
        {"PCPLIC_PERCENTUALPROPOSTAORIG", "PCPLIC_PercentualPropostaOrig", false}};
    static constexpr CampoLance kLote[] = {
        {"PCPLICLOTE_PERCENTUAL", "PCPLICLOTE_Percentual", false},
        {"PCPLICLOTE_PERCPROPOSTAORIG", "PCPLICLOTE_PercPropostaOrig", true}};
    const CampoLance* l = campoLance(maiusculas(e.asNomeCampo), item ? std::span<const CampoLance>(kItem)
                                                                     : std::span<const CampoLance>(kLote));
    if (!l || (l->opcional && c.registro().indiceCampo(l->nome) < 0)) return;
    const auto [tipoValor, habilitado, vencedor] = situacaoLance(c, item);
    const std::string_view v = c.valor();
    if (!mtdVerificarPercentualCotado(v, tipoValor, habilitado, vencedor, e.asNomeArqXML))
        c.registrar(item ? 103 : 105,
                    {e.asNomeCampo, texto(v), texto(tipoValor), texto(vencedor), texto(habilitado)});
}

// 156 and 157: a percentage up to 999.99, from 0 or above 0.
void percentual(const ContextoRegra& c, bool zeroAceito, int mensagem) {
    const std::string_view v = c.valor();
    if (emBranco(v) || !decimalDoCampo(c)) return;
    const double p = comoFloat(v);
    if ((zeroAceito ? p < 0 : p <= 0) || p > 999.99) campoValor(c, mensagem);
}

void mtdValidarFuncao156(const ContextoRegra& c) {
    percentual(c, true, 104);
}

void mtdValidarFuncao157(const ContextoRegra& c) {
    percentual(c, false, 113);
}

// 158: the competence of a contribution is July 1994 or later.
void mtdValidarFuncao158(const ContextoRegra& c) {
    constexpr std::string_view kArquivo = "PROC_BENEF_MEDIA_CONTRIBUTIVA.XML";
    if (c.campo().asNomeArqXML != kArquivo || c.registro().indiceCampo("PBMC_Competencia") < 0) return;
    const std::string_view competencia = c.valorDe("PBMC_Competencia");
    const std::string_view mes = primeirosCaracteres(competencia, 2), ano = trecho(competencia, 4, 4);
    if (ano < "1994" || (ano == "1994" && mes < "07"))
        c.registrarComo(c.rotulo(), kArquivo, c.numLinha(), "PBMC_Competencia",
                        "A competência informada (\"" + texto(competencia) +
                            "\") deverá ser igual ou posterior a 07/1994");
}

// 160: the payroll totals: the staff totals only for a pension-scheme unit (zero for the others),
// and no total below zero.
void mtdValidarFuncao160(const ContextoRegra& c) {
    const EstadoCampo& e = c.campo();
    const std::string_view v = c.valor();
    const std::string nome = maiusculas(e.asNomeCampo);
    if (nome == "FPGTO_VALORPESSOALATIVO" || nome == "FPGTO_VALORPESSOALINATIVO") {
        if (c.carga().vgbFiscalizadoRPPS) {
            if (emBranco(v)) return campoValor(c, 107);
        } else if (emBranco(v) || comoFloat(v) != 0) {
            return campoValor(c, 120);
        }
    }
    if (emBranco(v)) return;
    if (e.vgcTipo == 'N' && decimalDoCampo(c) && comoFloat(v) < 0) campoValor(c, 107);
    if ((e.vgcTipo == 'I' || e.vgcTipo == 'C') && mtdVerificarInteiro(v) && comoInteiro(v) < 0)
        campoValor(c, 107);
}

// Whether the value can hold "SEM INFORMAÇÃO" or "NÃO USAR" once folded. "R", "M", "S" and the space are
// never what folding an accented letter gives, and upper-casing gives them only from "r", "m" and "s": so
// "SEM INFORMACAO" needs "rm" (in any case) in the value, and "NAO USAR" a space, a "u" (perhaps
// accented) and an "s". Most values have neither and are not folded at all.
bool podeTerTextoDeMarcacao(std::string_view v) {
    const auto letra = [&](size_t i, char minuscula) { return (v[i] | 0x20) == minuscula; };
    size_t i = 0;
#if defined(__SSE2__)
    // Sixteen places at a time while the four bytes a place needs are all in the value.
    const auto em = [&](size_t k) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(v.data() + k)); };
    const auto igual = [](__m128i x, char c) { return _mm_cmpeq_epi8(x, _mm_set1_epi8(c)); };
    const __m128i caixa = _mm_set1_epi8(0x20);
    for (; i + 19 <= v.size(); i += 16) {
        const __m128i a = em(i), b = em(i + 1), c = em(i + 2), d = em(i + 3);
        const __m128i bMinuscula = _mm_or_si128(b, caixa), cMinuscula = _mm_or_si128(c, caixa);
        const __m128i rm = _mm_and_si128(igual(_mm_or_si128(a, caixa), 'r'), igual(bMinuscula, 'm'));
        const __m128i us = _mm_and_si128(igual(bMinuscula, 'u'), igual(cMinuscula, 's'));
        const __m128i uAcentuado =
            _mm_and_si128(_mm_and_si128(igual(b, '\xC3'),
                                        _mm_or_si128(igual(cMinuscula, '\xBA'), igual(cMinuscula, '\xBC'))),
                          igual(_mm_or_si128(d, caixa), 's'));
        const __m128i achado = _mm_or_si128(rm, _mm_and_si128(igual(a, ' '), _mm_or_si128(us, uAcentuado)));
        if (_mm_movemask_epi8(achado)) return true;
    }
#endif
    for (; i + 1 < v.size(); ++i) {
        if (letra(i, 'r')) {
            if (letra(i + 1, 'm')) return true;
        } else if (v[i] == ' ') {
            if (i + 2 < v.size() && letra(i + 1, 'u') && letra(i + 2, 's')) return true;
            // Ú, Ü, ú, ü
            if (i + 3 < v.size() && v[i + 1] == '\xC3' &&
                (v[i + 2] == '\x9A' || v[i + 2] == '\x9C' || v[i + 2] == '\xBA' || v[i + 2] == '\xBC') &&
                letra(i + 3, 's'))
                return true;
        }
    }
    return false;
}

// 164: no placeholder text ("SEM INFORMAÇÃO", "NÃO USAR") in any accent or letter case.
void mtdValidarFuncao164(const ContextoRegra& c) {
    // The folded text in upper case: plain ASCII (most values once their accents are folded) is
    // upper-cased in the folding pass, other letters go through the full upper-casing.
    // The buffer keeps its room from one record to the next.
    if (!podeTerTextoDeMarcacao(c.valor())) return;
    thread_local std::string dobrado;
    if (!mtdRemoverAcentosMaiusculas(c.valor(), dobrado)) dobrado = maiusculas(dobrado);
    if (contem(dobrado, "SEM INFORMACAO") || contem(dobrado, "NAO USAR")) campoValor(c, 15);
}

// 165: zero in every load but the planning one.
void mtdValidarFuncao165(const ContextoRegra& c) {
    const EstadoCampo& e = c.campo();
    if (c.carga().vgsMesReferencia == "00" || e.vgcTipo != 'N') return;
    const std::string_view v = c.valor();
    if (decimalDoCampo(c) && comoFloatOuZero(v) != 0) campoValor(c, 99);
}

// 169: the month of the load.
void mtdValidarFuncao169(const ContextoRegra& c) {
    const std::string_view v = c.valor();
    if (emBranco(v)) return;
    if (comoInteiro(v) != c.ambiente().mesInteiro())
        c.registrar(12, {c.campo().asNomeCampo, texto(v), c.carga().vgsMesReferencia});
}

// 173: filled for a direct purchase on grounds 1 or with a process, empty on grounds 2 or without one.
void mtdValidarFuncao173(const ContextoRegra& c) {
    const std::string_view fundamento = c.valorDe("EMP_FundamentoCompraDireta"),
                           processo = c.valorDe("EMP_CompraDiretaProcesso");
    const bool exigido = fundamento == "1" || processo == "S";
    const bool vedado = fundamento == "2" || processo == "N";
    const bool vazio = c.valor().empty();
    if ((exigido && vazio) || (vedado && !vazio)) campoValor(c, 37);
}

// 174: an occupation code "9999.99" (or "1", "2").
void mtdValidarFuncao174(const ContextoRegra& c) {
    const std::string_view v = c.valor();
    if (emBranco(v) || v == "1" || v == "2") return;
    const bool passa = v.size() >= 7 && v.find('.') == 4 && mtdVerificarDigitos(v.substr(0, 4)) &&
                       mtdVerificarDigitos(v.substr(5, 2));
    if (!passa) campoValor(c, 57);
}

// 177: since 2016 a price-registration entry of type 2 with movement modality 1 fills the field.
void mtdValidarFuncao177(const ContextoRegra& c) {
    if (c.ambiente().exercicioInteiro() <= 2015) return;
    const std::string_view tipo = c.valorDe("IRP_Tipo"), modalidade = c.valorDe("TMOVRP_ModalidadeMovimento");
    if (tipo == "2" && modalidade == "1" && c.valor().empty())
        c.registrar(95, {"IRP_Tipo = " + texto(tipo), "TMOVRP_ModalidadeMovimento = " + texto(modalidade)});
}

constexpr EntradaRegra kRegras[] = {
    {"054", mtdValidarFuncao054}, {"056", mtdValidarFuncao056}, {"058", mtdValidarFuncao058},
    {"059", mtdValidarFuncao059}, {"060", mtdValidarFuncao060}, {"061", mtdValidarFuncao061},
    {"063", mtdValidarFuncao063}, {"072", mtdValidarFuncao072}, {"074", mtdValidarFuncao074},
    {"083", mtdValidarFuncao083}, {"086", mtdValidarFuncao086}, {"087", mtdValidarFuncao087},
    {"088", mtdValidarFuncao088}, {"089", mtdValidarFuncao089}, {"091", mtdValidarFuncao091},
    {"092", mtdValidarFuncao092}, {"093", mtdValidarFuncao093}, {"095", mtdValidarFuncao095},
    {"098", mtdValidarFuncao098}, {"099", mtdValidarFuncao099}, {"100", mtdValidarFuncao100},
    {"101", mtdValidarFuncao101}, {"102", mtdValidarFuncao102}, {"103", mtdValidarFuncao103},
    {"104", mtdValidarFuncao104}, {"105", mtdValidarFuncao105}, {"106", mtdValidarFuncao106},
    {"107", mtdValidarFuncao107}, {"108", mtdValidarFuncao108}, {"109", mtdValidarFuncao109},
    {"110", mtdValidarFuncao110}, {"111", mtdValidarFuncao111}, {"114", mtdValidarFuncao114},
    {"116", mtdValidarFuncao116}, {"122", mtdValidarFuncao122}, {"123", mtdValidarFuncao123},
    {"125", mtdValidarFuncao125}, {"126", mtdValidarFuncao126}, {"128", mtdValidarFuncao128},
    {"129", mtdValidarFuncao129}, {"130", mtdValidarFuncao130}, {"131", mtdValidarFuncao131},
    {"133", mtdValidarFuncao133}, {"135", mtdValidarFuncao135}, {"136", mtdValidarFuncao136},
    {"139", mtdValidarFuncao139}, {"140", mtdValidarFuncao140}, {"141", mtdValidarFuncao141},
    {"142", mtdValidarFuncao142}, {"143", mtdValidarFuncao143}, {"144", mtdValidarFuncao144},
    {"145", mtdValidarFuncao145}, {"146", mtdValidarFuncao146}, {"147", mtdValidarFuncao147},
    {"150", mtdValidarFuncao150}, {"151", mtdValidarFuncao151}, {"152", mtdValidarFuncao152},
    {"155", mtdValidarFuncao155}, {"156", mtdValidarFuncao156}, {"157", mtdValidarFuncao157},
    {"158", mtdValidarFuncao158}, {"159", mtdValidarFuncao159}, {"160", mtdValidarFuncao160},
    {"161", mtdValidarFuncao161}, {"163", mtdValidarFuncao163}, {"164", mtdValidarFuncao164},
    {"165", mtdValidarFuncao165}, {"167", mtdValidarFuncao167}, {"169", mtdValidarFuncao169},
    {"170", mtdValidarFuncao170}, {"171", mtdValidarFuncao171}, {"172", mtdValidarFuncao172},
    {"173", mtdValidarFuncao173}, {"174", mtdValidarFuncao174}, {"175", mtdValidarFuncao175},
    {"176", mtdValidarFuncao176}, {"177", mtdValidarFuncao177},
};

}  // namespace

std::span<const EntradaRegra> regras054a177() {
    return kRegras;
}

void regra060(const ContextoRegra& c) {
    mtdValidarFuncao060(c);
}

}  // namespace nevra
