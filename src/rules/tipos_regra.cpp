/*
 * Implements the shared readings and the rule kinds declared in tipos_regra.h: conversions of
 * texts to currency, float, integer and date that raise the conversion error on bad input, an age
 * test, and the helpers that read a rule's value from its ContextoRegra and record a numbered
 * message through it. Most kinds return early on a blank value, and each call records at most one
 * finding. The computed-total kind compares amounts in ten-thousandths of currency, using
 * rounding, truncation and a tolerance ladder kept in private helpers.
 */
#include "rules/tipos_regra.h"

#include <cmath>
#include <cstdio>

#include "base/erro.h"
#include "base/texto.h"
#include "validators/checagens.h"
#include "validators/conversao.h"
#include "validators/datas_numeros.h"
#include "validators/listas_condicoes.h"
#include "validators/nome_anexo.h"

namespace nevra::regras {

bool emBranco(std::string_view t) {
    return validadores::emBranco(t);
}

bool ocorreEm(std::string_view trecho, std::string_view lista) {
    return validadores::ocorreEm(trecho, lista);
}

bool naListaDoCampo(const EstadoCampo& e, std::string_view valor, const std::string& lista) {
    return mtdVerificarValorNaLista(valor, lista, e.listaPreparada(lista));
}

// The earlier check is reused only when the walk already checked the type, the field is numeric
// ('N') and its size and decimals equal the base rule's field; otherwise the value is parsed
// again.
bool decimalDoCampo(const ContextoRegra& c) {
    const EstadoCampo& e = c.campo();
    const EstadoCampo& base = c.campoDaRegraBase();
    if (c.tipoConferido() && e.vgcTipo == 'N' && e.vgiTamanho == base.vgiTamanho &&
        e.vgiDecimais == base.vgiDecimais)
        return true;
    return mtdVerificarDecimal(c.valor(), e.vgiTamanho, e.vgiDecimais);
}

Moeda comoMoeda(std::string_view texto) {
    // An empty text is zero before any parsing, so an empty amount never raises.
    if (texto.empty()) return Moeda{};
    if (const auto m = lerMoeda(texto)) return *m;
    lancarFlutuanteInvalido(std::string(texto));
}

double comoFloat(std::string_view texto) {
    // A parsed value that is infinite or NaN is rejected like a text that is not a number.
    if (const auto d = lerDouble(texto); d && std::isfinite(*d)) return *d;
    lancarFlutuanteInvalido(std::string(texto));
}

double opcionalComoFloat(const EstadoCampo& e) {
    // The number prepared for the walk is used when the field state has one; otherwise the
    // optional text is parsed and raises when it is not a number.
    if (const double* n = e.opcionalComoNumero(e.asConteudoOpcional)) return *n;
    return comoFloat(e.asConteudoOpcional);
}

double comoFloatOuZero(std::string_view texto) {
    return texto.empty() ? 0.0 : comoFloat(texto);
}

int64_t comoInteiro(std::string_view texto) {
    if (texto.empty()) return 0;
    if (const auto n = lerInteiro(texto)) return *n;
    lancarInteiroInvalido(std::string(texto));
}

DataHora comoData(std::string_view texto) {
    if (texto.empty()) return DataHora{};
    if (const auto d = lerData(texto)) return *d;
    lancarDataInvalida(std::string(texto));
}

bool maiorDeIdade(const DataHora& nascimento, const DataHora& momento) {
    // The time of day in seconds, so the day count below carries the fraction of a day between the
    // two moments.
    const auto segundos = [](const DataHora& d) { return d.hora * 3600.0 + d.minuto * 60.0 + d.segundo; };
    const double dias = static_cast<double>(momento.diasDesdeEpoca() - nascimento.diasDesdeEpoca()) +
                        (segundos(momento) - segundos(nascimento)) / 86400.0;
    // Example: born 01/01/2000 at 00:00 and processed 01/01/2018 at 00:00 gives 6575 days, and
    // 6575 / 365 ≈ 18.01, so adult.
    return dias / 365 >= 18;
}

size_t caracteres(std::string_view t) {
    return comprimentoCaracteres(t);
}

void registrar85(const ContextoRegra& c, std::string cauda) {
    // Message 85 takes three arguments: the field name, the value and the given tail.
    c.registrar(85, {c.campo().asNomeCampo, std::string(c.valor()), std::move(cauda)});
}

namespace {

bool algumaMascara(std::initializer_list<std::string_view> mascaras, std::string_view v) {
    // Masks are tried in list order and the first match ends the search; an empty list never
    // matches.
    int posicao = 0;
    for (std::string_view m : mascaras)
        if (mtdValidar_Mascara(m, v, posicao)) return true;
    return false;
}

// Ten-thousandths rounded to hundredths, half to even; and truncated toward zero.
int64_t arredondarCentesimos(int64_t dm) {
    // C++ division truncates toward zero and the remainder takes the dividend's sign, so the
    // remainder's magnitude is used and q moves away from zero. Example: 12345 gives 12300; 12350
    // has q = 123 (odd) and gives 12400; 12250 has q = 122 (even) and gives 12200; -12350 gives
    // -12400.
    int64_t q = dm / 100, r = dm % 100;
    const bool negativo = dm < 0;
    if (r < 0) r = -r;
    if (r > 50 || (r == 50 && q % 2 != 0)) q += negativo ? -1 : 1;
    return q * 100;
}
int64_t truncarCentesimos(int64_t dm) {
    // Example: 12399 gives 12300 and -12399 gives -12300.
    return dm / 100 * 100;
}

// The tolerance of the ladder, chosen by the total: 1.00 under 1.00, then 10 %, 5 %, 3 % and 1 % of
// the product.
Moeda tolerancia(Moeda total, Moeda produto) {
    const int64_t v = total.decimilesimos;
    // A total under 1.00 (10000 ten-thousandths) gets a fixed tolerance of 1.00.
    if (v < 10000) return Moeda{10000};
    int64_t percentual;  // in ten-thousandths of the unit
    // Totals under 10.00 get 10 %, under 50.00 5 %, under 100.00 3 %, and larger totals 1 %, each
    // as a fraction in ten-thousandths.
    if (v < 100000)
        percentual = 1000;
    else if (v < 500000)
        percentual = 500;
    else if (v < 1000000)
        percentual = 300;
    else
        percentual = 100;
    // Example: total 20.00 and product 19.20 fall in the 5 % step, so the tolerance is 0.96 and
    // any product from 19.04 to 20.96 passes.
    return produto * Moeda{percentual};
}

// The quotient total / unit value as the ladder's last test writes it: four decimals with the
// process-wide decimal separator.
std::string quocienteQuatroCasas(std::string_view total, std::string_view unitario) {
    const double dividendo = comoFloat(total);
    const double divisor = comoFloat(unitario);
    // Both texts parse as float and raise when they are not numbers; a zero unit value raises a
    // conversion error instead of dividing.
    if (divisor == 0) throw ErroConversao("Floating point division by zero");
    char b[64];
    std::snprintf(b, sizeof b, "%.4f", dividendo / divisor);
    std::string r = b;
    for (char& ch : r)
        if (ch == '.') ch = formato().separadorDecimal;
    return r;
}

}  // namespace

void regraMascaras(const ContextoRegra& c, std::initializer_list<std::string_view> mascaras, int mensagem) {
    const std::string_view v = c.valor();
    // A blank value passes without trying any mask.
    if (emBranco(v) || algumaMascara(mascaras, v)) return;
    c.registrar(mensagem, {c.campo().asNomeCampo, std::string(v)});
}

void regraMascaraDoCampo(const ContextoRegra& c) {
    const std::string_view v = c.valor();
    const EstadoCampo& e = c.campo();
    // A field with no MASCARA text passes every value.
    if (emBranco(v) || e.asMascaraCampo.empty()) return;
    int posicao = 0;
    for (const Mascara& m : e.mascaras)
        if (m.aceitaPorBytes(v) || mtdValidar_Mascara(m.texto, v, posicao)) return;
    c.registrar(49, {e.asNomeCampo, std::string(v), e.asMascaraCampo});
}

void regraPosicoes(const ContextoRegra& c, std::initializer_list<size_t> posicoes) {
    const std::string_view v = c.valor();
    if (emBranco(v)) return;
    // Plain ASCII up to the last position (positions are listed in ascending order): the position is
    // the byte.
    const size_t ultima = *(posicoes.end() - 1);
    // The fast path needs at least as many bytes as the last position and all of them below 0x80,
    // so each position is one byte.
    bool ascii = v.size() >= ultima;
    for (size_t k = 0; ascii && k < ultima; ++k) ascii = static_cast<unsigned char>(v[k]) < 0x80;
    if (ascii) {
        for (size_t p : posicoes) {
            // Example: positions {3, 6} and "12.45.7" pass because bytes 3 and 6 are both '.'; the
            // first failing position records message 9 once.
            if (v[p - 1] != '.') {
                c.registrar(9, {c.campo().asNomeCampo, std::string(v)});
                return;
            }
        }
        return;
    }
    // Otherwise one walk over the characters, the positions being in ascending order.
    size_t i = 0, posicao = 0;
    for (size_t p : posicoes) {
        char32_t ch = 0;
        // Positions are ascending, so the walk resumes from where the previous position stopped
        // instead of starting over.
        while (posicao < p && i < v.size()) {
            ch = proximoCodigoUtf8(v, i);
            ++posicao;
        }
        // A value with fewer characters than the position also fails.
        if (posicao < p || ch != U'.') {
            c.registrar(9, {c.campo().asNomeCampo, std::string(v)});
            return;
        }
    }
}

void regraTotalCalculado(const ContextoRegra& c, const Produto& p, FatorVazio vazio, bool escadaTolerancia) {
    const std::string_view qtd = c.valorDe(p.quantidade);
    const std::string_view unit = c.valorDe(p.unitario);
    const auto registrar = [&] {
        c.registrar(117, {c.campo().asNomeCampo, std::string(c.valor()), std::string(p.quantidade),
                          std::string(qtd), std::string(p.unitario), std::string(unit)});
    };
    const bool algumVazio = qtd.empty() || unit.empty();
    // With Achado either empty factor records at once; with AmbosAchado only both empty do, and a
    // single empty factor then reads as 0 below.
    if (vazio == FatorVazio::Achado ? algumVazio : (qtd.empty() && unit.empty())) return registrar();

    const Moeda produto = comoMoeda(qtd) * comoMoeda(unit);
    const Moeda total = comoMoeda(c.valorDe(p.total));
    const int64_t r = arredondarCentesimos(produto.decimilesimos);
    const int64_t t = truncarCentesimos(produto.decimilesimos);
    const int64_t v = total.decimilesimos;
    // Accepted without the ladder: the truncated product, the rounded product, or the rounded
    // product one cent either way. Example: 3 x 3.3333 = 9.9999, so t = 9.99 and r = 10.00, and
    // the totals 9.99, 10.00 and 10.01 pass.
    if (v == t || v == r - 100 || v == r + 100 || v == r) return;
    if (escadaTolerancia) {
        const Moeda g = tolerancia(total, produto);
        // The product must lie within the tolerance of the total on both sides.
        if (total - g <= produto && produto <= total + g) return;
        // The last test compares the quotient's four-decimal text with the quantity exactly as
        // written, so "2,5" would not match "2,5000".
        if (quocienteQuatroCasas(c.valorDe(p.total), unit) == qtd) return;
    }
    registrar();
}

void regraCodigoComposto(const ContextoRegra& c, std::span<const char* const> campos,
                         std::string_view substantivo) {
    const std::string_view v = c.valor();
    if (emBranco(v)) return;
    // Compared piece by piece with the value; the code is written out only for the finding.
    std::string_view resto = v;
    bool igual = true;
    for (size_t i = 0; i < campos.size(); ++i) {
        const std::string_view parte = c.valorDe(campos[i]);
        // Before each piece after the first, a '.' must be next and is consumed; the comma
        // expression only strips it once the test holds.
        if (i) igual = igual && !resto.empty() && resto.front() == '.' && (resto.remove_prefix(1), true);
        igual = igual && resto.substr(0, parte.size()) == parte && (resto.remove_prefix(parte.size()), true);
    }
    // Characters left after the last piece also fail.
    if (igual && resto.empty()) return;
    std::string codigo;
    for (size_t i = 0; i < campos.size(); ++i) {
        if (i) codigo += '.';
        codigo += c.valorDe(campos[i]);
    }
    c.registrar(13, {c.campo().asNomeCampo, std::string(v), std::string(substantivo), codigo});
}

void regraNomeAnexo(const ContextoRegra& c, std::string_view extensao, bool mesmoEmBranco) {
    const std::string_view v = c.valor();
    if (!mesmoEmBranco && emBranco(v)) return;
    const EstadoCampo& e = c.campo();
    std::string prefixo;
    // The name check also fills the prefix used below when the name is wrong.
    if (mtdVerificarNomeArquivoAnexo(c.carga(), e.asNomeCampo, v, extensao, &prefixo)) {
        // Only right names are noted for the run, with a flag that the extension is ".PDF".
        c.ambiente().anotarAnexo(v, extensao == ".PDF");
        return;
    }
    // The example name joins the prefix, the exercise, the month, "_99999" and the extension.
    c.registrar(11, {e.asNomeCampo, std::string(v),
                     prefixo + c.carga().vgsExercicio + c.carga().vgsMesReferencia + "_99999" +
                         std::string(extensao)});
}

}  // namespace nevra::regras
