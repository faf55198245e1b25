/*
 * Decides whether a code belongs to a value list, and whether a field must be filled or empty
 * given other fields. A list of quoted items is searched for the value between apostrophes. A
 * numeric range, with optional quoted extras, is tested by parsing the value and rebuilding its
 * padded form. A prepared ListaCitada can answer the quoted case instead of the text scan. The
 * presence rules combine that list test, or a plain substring test, with emBranco, so spaces or
 * control characters alone count as empty there. The bid and sphere rules test only for the empty
 * text.
 */
#include "validators/listas_condicoes.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <exception>
#include <initializer_list>
#include <string>

#include "base/erro.h"
#include "base/texto.h"
#include "validators/conversao.h"

namespace nevra {

using validadores::emBranco;
using validadores::ocorreEm;

namespace {

// Exact equality with one of the options, with no trimming or case folding.
bool umDe(std::string_view v, std::initializer_list<std::string_view> opcoes) {
    return std::find(opcoes.begin(), opcoes.end(), v) != opcoes.end();
}

// The value as one item of the range first..last: n in decimal, left-padded with "0" to `largura`
// when padding applies. Tested without writing the item out, so neither a wide range nor a long
// value costs anything.
bool itemDaFaixa(std::string_view valor, int64_t primeiro, int64_t ultimo, size_t largura) {
    if (valor.empty()) return false;
    int64_t n = 0;
    // from_chars must consume the whole value; it takes a leading "-" but no "+" or blanks, so
    // "+5" and " 5" fail.
    const auto r = std::from_chars(valor.data(), valor.data() + valor.size(), n);
    if (r.ec != std::errc() || r.ptr != valor.data() + valor.size()) return false;
    if (n < primeiro || n > ultimo) return false;
    char digitos[24];
    const auto fim = std::to_chars(digitos, digitos + sizeof digitos, n).ptr;
    const std::string_view item(digitos, static_cast<size_t>(fim - digitos));
    // Rebuilding the number gives its canonical form, so without padding "007" or "-0" does not
    // equal "7" or "0" and fails.
    if (item.size() >= largura) return item == valor;
    const size_t zeros = largura - item.size();
    // For the range 001...120 (width 3), "012" gives item "12" after one zero and matches; "12"
    // and "0012" fail on length.
    return valor.size() == largura && valor.find_first_not_of('0') >= zeros && valor.substr(zeros) == item;
}

// "'" + valor + "'" occurs in the text.
bool itemCitado(std::string_view valor, std::string_view texto) {
    // The empty value matches only an empty quoted item.
    if (valor.empty()) return texto.find("''") != std::string_view::npos;
    // Each occurrence of the value's last character is a candidate end (codes share their leading
    // zeros more than their last digit); a candidate must stand between quotes before its other
    // characters are compared.
    const char* inicio = texto.data();
    const char* fim = inicio + texto.size();
    const size_t n = valor.size();
    const char ultimo = valor[n - 1];
    // q starts n characters in, so the candidate's first character always has a byte before it for
    // the opening quote.
    for (const char* q = inicio + n; q < fim; ++q) {  // q: the last character of the candidate
        q = static_cast<const char*>(std::memchr(q, ultimo, static_cast<size_t>(fim - q)));
        if (!q) return false;
        const size_t p = static_cast<size_t>(q - inicio) + 1 - n;  // the candidate's first character
        // Both quotes are checked before any bytes are compared. memchr already matched the last
        // character, so only the first n-1 remain.
        if (inicio[p - 1] != '\'' || q + 1 >= fim || q[1] != '\'') continue;
        // codes are short: compared in place rather than through a call
        size_t k = 0;
        while (k + 1 < n && inicio[p + k] == valor[k]) ++k;
        // For "02" in "'01','02'", memchr finds '2' at index 7, so p is 6, the quotes stand at 5
        // and 8, and "0" matches.
        if (k + 1 >= n) return true;
    }
    return false;
}

// The list holds "..." (a range).
bool temReticencias(std::string_view lista) {
    const char* p = lista.data();
    const char* const fim = p + lista.size();
    while (fim - p >= 3) {
        // Searching only to fim - 2 keeps p[1] and p[2] inside the list.
        p = static_cast<const char*>(std::memchr(p, '.', static_cast<size_t>(fim - p - 2)));
        if (!p) return false;
        if (p[1] == '.' && p[2] == '.') return true;
        ++p;
    }
    return false;
}

}  // namespace

bool mtdVerificarValorNaLista(std::string_view valor, std::string_view lista, const ListaCitada* preparada) {
    if (preparada) {
        // A prepared list answers the quoted case, but a range is still read from the lista text,
        // so both must describe the same list.
        if (!preparada->faixa()) return preparada->cita(valor);
    } else if (!temReticencias(lista)) {
        return itemCitado(valor, lista);
    }

    std::string_view faixa = lista, extra;
    // Only the first "|" splits the list: the text before it is the range and the rest are quoted
    // extras.
    if (const size_t barra = lista.find('|'); barra != std::string_view::npos) {
        extra = lista.substr(barra + 1);
        faixa = lista.substr(0, barra);
    }
    const size_t reticencias = faixa.find("...");
    // A "..." that appears only after "|" leaves the range part without one, which raises the
    // conversion error with an empty text.
    if (reticencias == std::string_view::npos) lancarInteiroInvalido("");
    const std::string_view primeiro = faixa.substr(0, reticencias);
    const std::string_view ultimo = faixa.substr(reticencias + 3);
    const int64_t de = validadores::converterInteiro(primeiro);
    const int64_t ate = validadores::converterInteiro(ultimo);
    // Padding follows the first bound only: "01...12" gives width 2, while "1...12" gives none.
    const size_t largura = !primeiro.empty() && primeiro[0] == '0' ? primeiro.size() : 0;

    if (itemDaFaixa(valor, de, ate, largura)) return true;
    // For "01...12|'99'", "05" falls in the range, and "99" fails the range but is found among the
    // extras.
    return !extra.empty() && itemCitado(valor, extra);
}

bool mtdVerificarPreenchimentoConjunto(std::string_view a, std::string_view b) {
    return emBranco(a) == emBranco(b);
}

bool mtdVerificarPreenchimentoCodigo00(std::string_view codigo, std::string_view valor) {
    return (codigo == "00") == emBranco(valor);
}

bool mtdVerificarPreenchimentoCondicional(std::string_view valor, std::string_view codigo,
                                          std::string_view lista, const ListaCitada* preparada) {
    const bool naLista = mtdVerificarValorNaLista(codigo, lista, preparada);
    // A code in the list needs the value filled, and any other code needs it blank; a range list
    // can throw while the code is tested.
    return naLista != emBranco(valor);
}

bool mtdVerificarPreenchimentoDuasListas(std::string_view valor, std::string_view codigo,
                                         std::string_view obrigatoria, std::string_view opcional) {
    const bool r = mtdVerificarValorNaLista(codigo, obrigatoria);
    const bool o = mtdVerificarValorNaLista(codigo, opcional);
    // A code in the required list with a blank value passes only if the code is also in the
    // optional list.
    if (r && !emBranco(valor)) return true;
    if (o) return true;
    return !r && !o && emBranco(valor);
}

bool mtdVerificarPositivoSalvoLista(std::string_view valor, std::string_view codigo, std::string_view lista) {
    // The value is read only when the code is absent, so a listed code never throws. The test is a
    // substring search on the raw list text.
    if (ocorreEm(codigo, lista)) return true;
    return validadores::converterMoeda(valor) > Moeda{};
}

bool mtdVerificarNaoPositivoNaLista(std::string_view codigo, std::string_view lista, Moeda valor) {
    return valor <= Moeda{} && ocorreEm(codigo, lista);
}

bool mtdVerificarValorCotado(std::string_view valor, std::string_view tipoValor, std::string_view habilitado,
                             std::string_view vencedor) {
    const bool vencedora = vencedor == "S" || habilitado == "S";
    // An empty value short-circuits to false before any conversion, so only a non-empty non-number
    // throws; non-winning bids of type "1" fall through to true.
    if (tipoValor == "1" && vencedora) return !valor.empty() && validadores::converterDecimal(valor) > 0;
    if (tipoValor != "1") return valor.empty();
    return true;
}

bool mtdVerificarPercentualCotado(std::string_view valor, std::string_view tipoValor,
                                  std::string_view habilitado, std::string_view vencedor,
                                  std::string_view nomeArquivo) {
    // File names are compared exactly, and any other file passes.
    if (nomeArquivo != "PARTICIPACAO_PROC_LICIT_ITEM.XML" &&
        nomeArquivo != "PARTICIPACAO_PROC_LICIT_LOTE.XML")
        return true;
    const bool vencedora = vencedor == "S" || habilitado == "S";
    if (tipoValor != "1" && vencedora) return !valor.empty();
    if (tipoValor == "1") return valor.empty();
    // A non-winning bid of a type other than "1" accepts either a filled or an empty value.
    return true;
}

bool mtdVerificarObrigatorioVencedor(std::string_view valor, std::string_view habilitado,
                                     std::string_view vencedor) {
    return !(valor.empty() && (vencedor == "S" || habilitado == "S"));
}

bool mtdVerificarPorEsfera(const ParametrosCarga& carga, std::string_view valor) {
    // Any sphere other than "E" or "M" fails, whatever the value.
    if (carga.vgsEsfera == "E") return !valor.empty();
    if (carga.vgsEsfera == "M") return valor.empty();
    return false;
}

bool mtdVerificarTextoSemInformacao(std::string_view a, std::string_view b) {
    const std::string m = maiusculas(a);
    // The whole upper-cased text must equal one of the forms, so longer texts that merely contain
    // one of them still pass.
    if (umDe(m, {"NÃO EXISTENTE", "NAO EXISTENTE", "INEXISTENTE", "SEM INFORMAÇÃO", "SEM INFORMACAO"}))
        return !b.empty();
    return true;
}

}  // namespace nevra
