// The checks that read the COMPETENCIA keywords: "número/ano" texts, protocol numbers with a check
// digit, competences (month, year, year and month) and dates against the load.
#include <optional>
#include <string>

#include "base/erro.h"
#include "base/texto.h"
#include "validators/checagens.h"
#include "validators/checagens_comum.h"
#include "validators/conversao.h"
#include "validators/datas_numeros.h"
#include "validators/documentos.h"

namespace nevra {

namespace checagens {

// Each of the 16 keywords is looked for as a substring, so one text can set several bits. For
// example, "<= EXERCÍCIO" also contains "= EXERCÍCIO" and sets bits 0 and 4, and "<=
// EXERCÍCIO_OU_ZERO" sets bits 0, 1 and 4. Readers of these bits therefore test the longer
// keywords first.
uint32_t palavrasDe(std::string_view competencia) {
    uint32_t palavras = 0;
    for (const Palavra& p : kPalavras)
        if (nevra::contem(competencia, p.texto)) palavras |= 1u << p.bit;
    return palavras;
}

}  // namespace checagens

using namespace checagens;

// The read text is cleared before the early return, so an empty COMPETENCIA leaves no text from an
// earlier field. The bits are stored before the text they belong to is recorded.
void prepararCompetencia(EstadoCampo& e) {
    e.preparados.competenciaLida = {};
    if (e.asCompetencia.empty()) return;
    e.preparados.palavrasCompetencia = palavrasDe(e.asCompetencia);
    e.preparados.competenciaLida = e.asCompetencia;
}

using validadores::converterInteiro;

namespace {

// The year keywords of the "número/ano" checks, in the order they are tried.
enum class ChaveAno { Nenhuma, MenorIgual, ExercAtual, MaiorIgual, Igual };

// The order matters because "= EXERCÍCIO" is a substring of both "<= EXERCÍCIO" and ">=
// EXERCÍCIO", so the equality test must come last. "<= EXERCÍCIO_OU_ZERO" is taken as MenorIgual.
// When `aceitaExercAtual` is false, "<= EXERC_ATUAL" alone gives Nenhuma.
ChaveAno chaveAno(const Competencia& competencia, bool aceitaExercAtual) {
    if (contem(competencia, kMenorIgualExercicio)) return ChaveAno::MenorIgual;
    if (aceitaExercAtual && contem(competencia, kMenorIgualExercAtual)) return ChaveAno::ExercAtual;
    if (contem(competencia, kMaiorIgualExercicio)) return ChaveAno::MaiorIgual;
    if (contem(competencia, kIgualExercicio)) return ChaveAno::Igual;
    return ChaveAno::Nenhuma;
}

// The year rule shared by both "número/ano" checks. `formatoOk` is the layout test; the year `ano`
// is 0 when the layout failed, which no year rule accepts.
bool regraAno(const ContextoRegra& c, ChaveAno chave, bool formatoOk, int64_t ano) {
    // The load's exercise is read only on the branches that compare against it. On the Nenhuma
    // path it is never read.
    const auto e = [&] { return c.ambiente().exercicioInteiro(); };
    // Reference month "99" overrides every keyword. With exercise 2015, "000012345/2016" fails
    // even under ">= EXERCÍCIO".
    if (std::string_view(c.carga().vgsMesReferencia) == "99") return formatoOk && ano >= 1850 && ano <= e();
    switch (chave) {
        case ChaveAno::MenorIgual:
            return formatoOk && ano >= 1850 && ano <= e();
        case ChaveAno::ExercAtual:
            // The upper bound here is the year of the run's clock, not the load's exercise.
            return formatoOk && ano >= 1850 && ano <= c.ambiente().relogio().ano;
        case ChaveAno::MaiorIgual:
            return formatoOk && ano >= e();
        case ChaveAno::Igual:
            return formatoOk && ano == e();
        case ChaveAno::Nenhuma:
            break;
    }
    // When there is no year keyword, only the layout decides.
    return formatoOk;
}

// The tail of message 32 for a year keyword.
std::string caudaAno(const ContextoRegra& c, ChaveAno chave) {
    // The exercise text is built once for every branch. Callers ask for a tail only when the key
    // is not Nenhuma, which is the case that returns an empty text.
    const std::string e = textoExercicio(c.carga());
    switch (chave) {
        case ChaveAno::MenorIgual:
            return "deve ser menor ou igual ao exercício da carga (\"" + e + "\") e maior que 1850";
        case ChaveAno::ExercAtual:
            return "deve ser menor ou igual ao exercício atual (\"" +
                   std::to_string(c.ambiente().relogio().ano) + "\") e maior que 1850";
        case ChaveAno::MaiorIgual:
            return "deve ser maior ou igual ao exercício da carga (\"" + e + "\")";
        case ChaveAno::Igual:
            return "deve ser igual ao exercício da carga (\"" + e + "\")";
        case ChaveAno::Nenhuma:
            break;
    }
    return {};
}

// 1-based character position of the first occurrence of an ASCII character; 0 when absent.
size_t posicao(std::string_view t, char c) {
    // The byte offset is turned into a character count of the prefix. In "ação/2014", the slash is
    // at byte offset 6, the prefix has 4 characters, and the result is 5.
    const size_t p = t.find(c);
    return p == std::string_view::npos ? 0 : comprimentoCaracteres(t.substr(0, p)) + 1;
}

std::string texto(std::string_view t) {
    return std::string(t);
}

}  // namespace

bool mtdValidar_NumeroAno(const ContextoRegra& c, std::string_view asfNomeCampo,
                          std::string_view asfConteudoCampo, std::string_view asfCompetencia, int aifTamanho,
                          std::string_view asfNomeArqXML, int64_t aifNumLinha) {
    static constexpr std::string_view kRotulo = "Erro em --> mtdValidar_NumeroAno";
    const std::string_view valor = asfConteudoCampo;
    // Only the first slash splits the value. A value without a slash keeps formatoOk false and ano
    // 0, so it can only fail.
    const size_t barra = valor.find('/');
    std::string_view numeroTxt, anoTxt;
    bool formatoOk = false;
    int64_t numero = 0, ano = 0;
    if (barra != std::string_view::npos) {
        numeroTxt = valor.substr(0, barra);
        anoTxt = valor.substr(barra + 1);
        // Digits and one "/": every byte is a character.
        const auto n = validadores::digitosComoNumero(numeroTxt), a = validadores::digitosComoNumero(anoTxt);
        if (n && a && valor.size() == static_cast<size_t>(aifTamanho)) {
            formatoOk = true;
            numero = *n;
            ano = *a;
        }
    }

    // The number must be positive, except for amendment and approval numbers and "or zero" fields.
    const auto aceitaZero = [&] {
        // The name is upper-cased so that the name fragments match in any case. The "or zero"
        // keyword is looked for in the raw COMPETENCIA text. This lambda runs only for a
        // well-formed zero number.
        const std::string nomeMaiusculo = maiusculas(asfNomeCampo);
        return contem(nomeMaiusculo, "_NUMADITIVO") || contem(nomeMaiusculo, "INVAR_NUMAPR") ||
               contem(nomeMaiusculo, "TPARES_NUMAPR") || contem(asfCompetencia, kExercicioOuZero);
    };
    // Message 66 is raised only for a well-formed value whose number is 0. A malformed value goes
    // on to the year rule, which rejects it because formatoOk is false.
    if (formatoOk && numero == 0 && !aceitaZero()) {
        registrar(c, aifNumLinha, asfNomeArqXML, kRotulo, asfNomeCampo, 66,
                  {texto(asfNomeCampo), texto(valor)});
        return false;
    }

    // An empty COMPETENCIA skips building a Competencia. Here "<= EXERC_ATUAL" is accepted as a
    // year key.
    const ChaveAno chave =
        asfCompetencia.empty() ? ChaveAno::Nenhuma : chaveAno(Competencia(c, asfCompetencia), true);
    // With exercise 2015 and "<= EXERCÍCIO", "000012345/2014" of size 14 passes, while
    // "000012345/1849" fails with message 32.
    if (regraAno(c, chave, formatoOk, ano)) return true;

    // Without a year keyword the finding is the layout message, so that no failing value goes unreported.
    if (chave == ChaveAno::Nenhuma)
        registrar(c, aifNumLinha, asfNomeArqXML, kRotulo, asfNomeCampo, 7,
                  {texto(asfNomeCampo), texto(valor), std::to_string(aifTamanho)});
    else
        registrar(c, aifNumLinha, asfNomeArqXML, kRotulo, asfNomeCampo, 32,
                  {texto(asfNomeCampo), texto(valor), std::to_string(aifTamanho), texto(anoTxt),
                   caudaAno(c, chave)});
    return false;
}

bool mtdValidar_NumeroDigitoAno(const ContextoRegra& c, std::string_view asfNomeCampo,
                                std::string_view asfConteudoCampo, std::string_view asfCompetencia,
                                int aifTamanho, std::string_view asfNomeArqXML, int64_t aifNumLinha) {
    static constexpr std::string_view kRotulo = "Erro em --> mtdValidar_NumeroDigitoAno";
    const std::string_view valor = asfConteudoCampo;
    // The layout arguments are built once, because message 28 can be raised on two paths.
    const std::vector<std::string> argumentosLeiaute = {texto(asfNomeCampo), texto(valor),
                                                        std::to_string(aifTamanho)};
    // The first dash must be the 10th character and the first slash the 12th, as in
    // "123456789-0/2014". An earlier dash or slash, or a missing one, fails here.
    if (posicao(valor, '-') != 10 || posicao(valor, '/') != 12) {
        registrar(c, aifNumLinha, asfNomeArqXML, kRotulo, asfNomeCampo, 28, argumentosLeiaute);
        return false;
    }
    // The dash and the slash are at their places, so the first 12 characters are ASCII up to them.
    const std::string numeroTxt = copiarCaracteres(valor, 1, 9);
    // Positions are 1-based characters: the check digit is character 11 and the year is characters
    // 13 to 16.
    const std::string digitoTxt = copiarCaracteres(valor, 11, 1);
    const std::string anoTxt = copiarCaracteres(valor, 13, 4);
    // The size is compared in characters because text after position 12 may hold non-ASCII
    // characters.
    bool formatoOk = mtdVerificarDigitos(numeroTxt) && mtdVerificarDigitos(digitoTxt) &&
                     mtdVerificarDigitos(anoTxt) &&
                     comprimentoCaracteres(valor) == static_cast<size_t>(aifTamanho);
    // converterInteiro is called only when every part has been verified as digits.
    const int64_t numero = formatoOk ? converterInteiro(numeroTxt) : 0;
    const int64_t ano = formatoOk ? converterInteiro(anoTxt) : 0;

    // Unlike the "número/ano" check, no field name or keyword lets a zero number through here.
    if (formatoOk && numero == 0) {
        registrar(c, aifNumLinha, asfNomeArqXML, kRotulo, asfNomeCampo, 66,
                  {texto(asfNomeCampo), texto(valor)});
        return false;
    }

    // "<= EXERC_ATUAL" is not a year key for this check (aceitaExercAtual is false).
    const ChaveAno chave =
        asfCompetencia.empty() ? ChaveAno::Nenhuma : chaveAno(Competencia(c, asfCompetencia), false);
    if (regraAno(c, chave, formatoOk, ano)) return true;

    // The check digit itself is not verified. Without a year keyword the finding is the layout message.
    if (chave == ChaveAno::Nenhuma)
        registrar(c, aifNumLinha, asfNomeArqXML, kRotulo, asfNomeCampo, 28, argumentosLeiaute);
    else
        registrar(
            c, aifNumLinha, asfNomeArqXML, kRotulo, asfNomeCampo, 32,
            {texto(asfNomeCampo), texto(valor), std::to_string(aifTamanho), anoTxt, caudaAno(c, chave)});
    return false;
}

namespace {

// The competence rule by declared size; conversion failures raise ErroConversao (a failing value).
bool regraCompetencia(const ContextoRegra& c, std::string_view valor, const Competencia& competencia,
                      int tamanho) {
    // The reference month is compared as text, for example "03", "13" or "99", not as a number.
    const std::string& mes = c.carga().vgsMesReferencia;
    const auto e = [&] { return c.ambiente().exercicioInteiro(); };
    const auto m = [&] { return c.ambiente().mesInteiro(); };

    // Parse: MM, AAAA, MM/AAAA or AAAA/MM.
    const size_t barra = posicao(valor, '/');
    int64_t av = 0, mv = 0;
    // A slash at position 3 or 5 gives two parts that must both be digits. The size-7 branch below
    // reads its year and month again on its own.
    if (barra != 0) {
        std::string parte1, parte2;
        if (barra == 3) {
            parte1 = copiarCaracteres(valor, 1, 2);
            parte2 = copiarCaracteres(valor, 4, 4);
        } else if (barra == 5) {
            parte1 = copiarCaracteres(valor, 1, 4);
            parte2 = copiarCaracteres(valor, 6, 2);
        }
        if (!mtdVerificarDigitos(parte1) || !mtdVerificarDigitos(parte2)) return false;
        av = converterInteiro(parte1);
        mv = converterInteiro(parte2);
    } else {
        // Without a slash the whole value must be digits before any conversion happens.
        if (!mtdVerificarDigitos(valor)) return false;
        if (tamanho == 2) mv = converterInteiro(valor);
        if (tamanho == 4) av = converterInteiro(valor);
        // An integer field checked without a size: the month (or the year) is the value itself.
        if (tamanho != 2 && tamanho != 4 && c.campo().vgcTipo == 'I') mv = av = converterInteiro(valor);
    }

    // With exercise 2015 and ">= EXERCÍCIO", "2016" passes and "2014" fails. An empty COMPETENCIA
    // accepts any digit year.
    if (tamanho == 4) {  // a year
        if (mes == "99") return av >= 1850 && av <= e();
        if (competencia.empty()) return true;
        if (contem(competencia, kMenorIgualExercicio)) return av >= 1850 && av <= e();
        if (contem(competencia, kMaiorIgualExercicio)) return av >= e();
        if (contem(competencia, kIgualExercicio)) return av == e();
        return true;
    }
    // An exact text match with the reference month passes before any keyword is read. With no
    // keywords, any other month fails.
    if (tamanho == 2 || c.campo().vgcTipo == 'I') {  // a month
        if (valor == mes) return true;
        if (competencia.empty()) return false;
        // "<= MÊS" and ">= MÊS" both contain "= MÊS", so they are tested before the equality.
        if (contem(competencia, kMenorIgualMes)) return mv <= m();
        if (contem(competencia, kMaiorIgualMes)) return mv >= m();
        if (contem(competencia, kIgualMes)) return mv == m();
        // The two-character comparison picks months "20" to "24" in text order. For reference
        // month "13", the value "07" passes and "13" fails.
        if (contem(competencia, kCargaEspecial)) {
            if (mes >= "20" && mes <= "24") return mv == m();
            if (mes == "99") return mv == 99;
            const int64_t v = converterInteiro(valor);
            return v >= 1 && v <= 12;
        }
        return false;
    }
    // Size 7 accepts "2015/06" (slash at 5) or "06/2015" (slash at 3). Any other slash place
    // fails.
    if (tamanho == 7) {  // AAAA/MM or MM/AAAA
        std::string anoTxt, mesTxt;
        if (barra == 5) {
            anoTxt = copiarCaracteres(valor, 1, 4);
            mesTxt = copiarCaracteres(valor, 6, 2);
        } else if (barra == 3) {
            mesTxt = copiarCaracteres(valor, 1, 2);
            anoTxt = copiarCaracteres(valor, 4, 4);
        } else {
            return false;
        }
        if (!mtdVerificarDigitos(anoTxt) || !mtdVerificarDigitos(mesTxt)) return false;
        if (competencia.empty()) return true;
        const int64_t y = converterInteiro(anoTxt), mo = converterInteiro(mesTxt);
        if (contem(competencia, kMenorIgualExercicio)) return y >= 1850 && y <= e() && mo >= 1 && mo <= 12;
        if (contem(competencia, kMaiorIgualExercicio)) return y >= e() && mo >= 1 && mo <= 12;
        // With exercise 2015 and month 06, "2015/06" passes and "2015/07" fails.
        if (contem(competencia, kIgualExercicio)) return y >= e() && mo >= 1 && mo <= m();
        return true;
    }
    // Other sizes fail, except for an integer field, which the month branch has already taken.
    return false;
}

}  // namespace

bool mtdValidar_Competencia(const ContextoRegra& c, std::string_view asfNomeCampo,
                            std::string_view asfConteudoCampo, std::string_view asfCompetencia,
                            int aifTamanho, std::string_view asfNomeArqXML, int64_t aifNumLinha) {
    static constexpr std::string_view kRotulo = "Erro em --> mtdValidar_Competencia";
    bool passa = false;
    // The Competencia is built inside the try as well. A conversion failure counts as a failing
    // value instead of leaving the check.
    try {
        passa = regraCompetencia(c, asfConteudoCampo, Competencia(c, asfCompetencia), aifTamanho);
    } catch (const ErroConversao&) {
        passa = false;
    }
    if (passa) return true;
    // The message is chosen by the raw text. Message 18 names the reference month; message 19
    // names the load-type legend followed by, for example, " (03/2015)".
    if (contem(asfCompetencia, kCargaEspecial))
        registrar(c, aifNumLinha, asfNomeArqXML, kRotulo, asfNomeCampo, 18,
                  {texto(asfNomeCampo), texto(asfConteudoCampo), c.carga().vgsMesReferencia});
    else
        registrar(c, aifNumLinha, asfNomeArqXML, kRotulo, asfNomeCampo, 19,
                  {texto(asfNomeCampo), texto(asfConteudoCampo),
                   c.ambiente().legendaTipoCarga + " (" + c.carga().vgsMesReferencia + "/" +
                       c.carga().vgsExercicio + ")"});
    return false;
}

namespace {

// The date rule of the first COMPETENCIA keyword found. `limite` receives the limit date text of
// "DATA FUTURA". Conversion failures raise ErroConversao (a failing value).
bool regraData(const ContextoRegra& c, std::string_view valor, const DataHora& d,
               const Competencia& competencia, std::string& limite) {
    const std::string& mes = c.carga().vgsMesReferencia;
    const auto e = [&] { return c.ambiente().exercicioInteiro(); };
    const auto m = [&] { return c.ambiente().mesInteiro(); };
    const auto daCarga = [&] { return d.ano == e() && d.mes == m(); };
    const auto ex = [&] { return std::to_string(e()); };

    // Only the first keyword found decides, in this order. The value is compared with the
    // processing date.
    if (contem(competencia, kMenorIgualDataAtual)) return d <= c.ambiente().vgdDataProcessamento;
    if (contem(competencia, kDataFutura)) {
        // For reference month "03" and exercise 2015 the limit is "01/03/2015"; for "00" or "99"
        // it is "01/01/2015". `limite` is filled before it is read, so message 17 can show it even
        // when it does not read as a date.
        limite = (mes == "00" || mes == "99") ? "01/01/" + ex() : "01/" + mes + "/" + ex();
        const auto l = lerData(limite);
        if (!l) lancarDataInvalida(limite);
        return d >= *l;
    }
    if (contem(competencia, kMenorIgualExercicio))
        return (d.ano >= 1850 && d.ano < e()) || (d.ano == e() && d.mes <= m());
    if (contem(competencia, kMaiorIgualExercicio)) return d.ano >= e();
    if (contem(competencia, kMesmoExercicio)) return d.ano == e();
    if (contem(competencia, kIgualCarga)) return daCarga();
    // For months "00", "99" and "13" the value is compared as text. With exercise 2015 they need
    // "01/01/2015", "31/12/2014" and "31/12/2015", so "1/1/2015" fails.
    if (contem(competencia, kIgualDataMovimento)) {
        if (mes == "00") return valor == "01/01/" + ex();
        if (mes == "99") return valor == "31/12/" + std::to_string(e() - 1);
        if (mes == "13") return valor == "31/12/" + ex();
        return daCarga();
    }
    if (contem(competencia, kMovimentoContabil)) {
        if (mes == "00" || mes == "99") return valor == "01/01/" + ex();
        return daCarga();
    }
    // A COMPETENCIA with none of these keywords accepts any valid date.
    return true;
}

}  // namespace

bool mtdValidar_CompetenciaData(const ContextoRegra& c, std::string_view asfNomeCampo,
                                std::string_view asfConteudoCampo, std::string_view asfCompetencia,
                                int /*aifTamanho*/, std::string_view asfNomeArqXML, int64_t aifNumLinha) {
    static constexpr std::string_view kRotulo = "Erro em --> mtdValidar_CompetenciaData";
    const std::string_view valor = asfConteudoCampo;
    const Competencia comp(c, asfCompetencia);
    // An unreadable date leaves passa false. It then gets the message of its keyword below, or 29
    // when no keyword matches.
    const std::optional<DataHora> data = dataVerificada(valor);
    std::string limite;
    bool passa = false;
    if (data && comp.empty()) {
        passa = true;
    } else if (data && contem(comp, kOutroCampo)) {
        // "C.CAMPO": on or after the date in field CAMPO of the same record.
        const std::string outroCampo = copiarCaracteres(comp.texto(), 3);
        // The other field's name is the COMPETENCIA text from character 3 onward, so
        // "C.DATAINICIO" reads DATAINICIO of the same record. Any text containing "C." takes this
        // path before the other keywords are tried.
        const std::string outroValor = c.texto(outroCampo);
        // The comparison is made as dates ('D'). This branch records its own message 10 and
        // returns, because its arguments differ from the rest.
        if (mtdCompararMaiorOuIgual(valor, outroValor, 'D')) return true;
        registrar(c, aifNumLinha, asfNomeArqXML, kRotulo, asfNomeCampo, 10,
                  {texto(asfNomeCampo), texto(valor), outroCampo, outroValor});
        return false;
    } else if (data) {
        try {
            passa = regraData(c, valor, *data, comp, limite);
        } catch (const ErroConversao&) {
            passa = false;
        }
    }
    if (passa) return true;

    // Exactly one message, the first that applies.
    const std::string& mes = c.carga().vgsMesReferencia;
    // This is, for example, " (03/2015)". When the exercise is not a number, its text is used as
    // it stands.
    const std::string competenciaCarga = " (" + mes + "/" + textoExercicio(c.carga()) + ")";
    const auto registrar85 = [&](int numero, std::string terceiro) {
        registrar(c, aifNumLinha, asfNomeArqXML, kRotulo, asfNomeCampo, numero,
                  {texto(asfNomeCampo), texto(valor), std::move(terceiro)});
    };
    // The message order follows regraData's keyword order, so a date gets the message of the rule
    // that rejected it. For "= DATA MOVIMENTO" with month "99" and exercise 2015, message 47 shows
    // "2014".
    if (contem(comp, kMenorIgualDataAtual))
        registrar85(44, formatarData(c.ambiente().vgdDataProcessamento));
    else if (contem(comp, kDataFutura))
        registrar85(17, limite);
    else if ((contem(comp, kIgualDataMovimento) && mes == "00") ||
             (contem(comp, kMovimentoContabil) && (mes == "00" || mes == "99")))
        registrar85(46, textoExercicio(c.carga()));
    else if (contem(comp, kIgualDataMovimento) && mes == "99")
        registrar85(47, textoExercicio(c.carga(), -1));
    else if (contem(comp, kMenorIgualExercicio))
        registrar85(85,
                    "deve ser uma data menor ou igual a da competência da carga enviada" + competenciaCarga);
    else if (!contem(comp, kMaiorIgualExercicio))
        registrar85(29, c.ambiente().legendaTipoCarga + competenciaCarga);
    else
        registrar85(85,
                    "deve ser uma data maior ou igual a da competência da carga enviada" + competenciaCarga);
    return false;
}

}  // namespace nevra
