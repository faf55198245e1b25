/*
 * Compares, sorts and searches table rows by the columns of an index, reading values straight from
 * Dados. Numeric columns compare as doubles parsed from their stored text, and every other column
 * compares as bytes; nulls come before any non-null value. ordenar and posicaoInsercao follow the
 * same per-column ascending or descending order as compararLinhasNaOrdem, so a view sorted by one
 * can take insertions from the other. Busca converts the sought values once when it is built, and
 * confere then tests rows against them.
 */
#include "rulebase/tabela_ordem.h"

#include <algorithm>
#include <charconv>

#include "base/texto.h"
#include "rulebase/tabela_valores.h"

namespace nevra::interno {

namespace {

// A leading '+' is dropped because from_chars rejects it; the whole text must parse, so "12x"
// fails and x keeps the value the caller set.
bool numero(std::string_view v, double& x) {
    if (!v.empty() && v[0] == '+') v.remove_prefix(1);
    const auto r = std::from_chars(v.data(), v.data() + v.size(), x);
    return r.ec == std::errc() && r.ptr == v.data() + v.size();
}

int compararColuna(const Dados& d, int col, size_t a, size_t b) {
    const bool na = d.nulo(a, col), nb = d.nulo(b, col);
    const TipoCampo t = d.campos[static_cast<size_t>(col)].tipo;
    if (colunaNumerica(t)) {
        // Nulls sort before any number, and two nulls are equal.
        if (na || nb) return na == nb ? 0 : (na ? -1 : 1);
        double x = 0, y = 0;
        // Unparsable text counts as 0, because x starts at 0 and the result of numero is ignored.
        numero(d.valor(a, col), x);
        numero(d.valor(b, col), y);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // texts, dates (canonical yyyymmdd... orders as text) and booleans (FALSE < TRUE)
    const std::string_view x = na ? std::string_view() : d.valor(a, col);
    const std::string_view y = nb ? std::string_view() : d.valor(b, col);
    const int c = x.compare(y);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Equal-length ASCII texts are compared by upper-casing letters in place, so "abc" against "ABC"
// matches without allocating; a byte with its top bit set, or a length difference, falls back to
// maiusculas.
bool iguaisSemCaixaRapido(std::string_view a, std::string_view b) {
    if (a.size() == b.size()) {
        size_t i = 0;
        for (; i < a.size(); ++i) {
            const unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
            if ((x | y) & 0x80) break;
            const unsigned char ux = (x >= 'a' && x <= 'z') ? x - 32 : x;
            const unsigned char uy = (y >= 'a' && y <= 'z') ? y - 32 : y;
            if (ux != uy) return false;
        }
        if (i == a.size()) return true;
    }
    return maiusculas(a) == b;  // b is already upper-cased
}

}  // namespace

// Ignores the descending flags; compararLinhasNaOrdem applies them.
int compararLinhas(const Dados& d, const Indice& ix, size_t a, size_t b) {
    for (int col : ix.colunas)
        if (const int c = compararColuna(d, col, a, b)) return c;
    return 0;
}

int compararLinhasNaOrdem(const Dados& d, const Indice& ix, size_t a, size_t b) {
    for (size_t k = 0; k < ix.colunas.size(); ++k)
        if (const int c = compararColuna(d, ix.colunas[k], a, b)) return ix.descendenteEm(k) ? -c : c;
    return 0;
}

void ordenar(const Dados& d, const Indice& ix, std::vector<uint32_t>& linhas) {
    // numbers are converted once per row
    std::vector<std::vector<double>> chaves(ix.colunas.size());
    for (size_t k = 0; k < ix.colunas.size(); ++k) {
        const int col = ix.colunas[k];
        if (!colunaNumerica(d.campos[static_cast<size_t>(col)].tipo)) continue;
        chaves[k].assign(d.quantidadeLinhas(), 0);
        for (uint32_t l : linhas) {
            double x = 0;
            if (!d.nulo(l, col)) numero(d.valor(l, col), x);
            chaves[k][l] = x;
        }
    }
    const auto cmp = [&](uint32_t a, uint32_t b) {
        for (size_t k = 0; k < ix.colunas.size(); ++k) {
            const int col = ix.colunas[k];
            int c;
            if (!chaves[k].empty()) {
                const bool na = d.nulo(a, col), nb = d.nulo(b, col);
                if (na || nb)
                    c = na == nb ? 0 : (na ? -1 : 1);
                else
                    c = chaves[k][a] < chaves[k][b] ? -1 : (chaves[k][a] > chaves[k][b] ? 1 : 0);
            } else {
                c = compararColuna(d, col, a, b);
            }
            // For a descending column a precedes b when c is positive.
            if (c) return ix.descendenteEm(k) ? c > 0 : c < 0;
        }
        return false;
    };
    // stable_sort keeps rows with equal keys in their order in linhas.
    std::stable_sort(linhas.begin(), linhas.end(), cmp);
}

std::vector<uint32_t>::iterator posicaoInsercao(const Dados& d, const Indice& ix,
                                                std::vector<uint32_t>& visao, size_t linha) {
    // upper_bound places the new row after every row equal to it; visao must already be in this
    // order.
    return std::upper_bound(visao.begin(), visao.end(), static_cast<uint32_t>(linha),
                            [&](uint32_t a, uint32_t b) { return compararLinhasNaOrdem(d, ix, a, b) < 0; });
}

Busca::Busca(const Dados& d, const std::vector<int>& colunas, const std::vector<std::string>& valores,
             bool semCaixa)
    : d_(d), semCaixa_(semCaixa) {
    for (size_t i = 0; i < colunas.size(); ++i) {
        Criterio c;
        c.coluna = colunas[i];
        c.tipo = d.campos[static_cast<size_t>(c.coluna)].tipo;
        const std::string& v = valores[i];
        // An empty sought value matches a null or an empty text.
        c.vazio = v.empty();
        if (colunaTextual(c.tipo)) {
            // Upper-cased once here, which iguaisSemCaixaRapido expects of its second argument.
            c.texto = semCaixa ? maiusculas(v) : v;
        } else if (colunaNumerica(c.tipo)) {
            c.convertido = numeroDeTexto(v, c.numero);
        } else if (colunaData(c.tipo)) {
            c.convertido = dataDeTexto(v, c.data);
        } else {
            // Remaining types are trimmed and ASCII upper-cased, then compared byte for byte with
            // the stored value.
            c.texto = maiusculasAscii(aparar(v));
        }
        criterios_.push_back(std::move(c));
    }
}

bool Busca::confere(size_t linha) const {
    for (const Criterio& c : criterios_) {
        const bool nulo = d_.nulo(linha, c.coluna);
        const std::string_view v = nulo ? std::string_view() : d_.valor(linha, c.coluna);
        if (c.vazio) {  // an empty value finds a null or an empty text
            if (!v.empty()) return false;
            continue;
        }
        if (v.empty()) return false;
        if (colunaTextual(c.tipo)) {
            if (semCaixa_ ? !iguaisSemCaixaRapido(v, c.texto) : v != c.texto) return false;
        } else if (colunaNumerica(c.tipo)) {
            double x;
            // A sought value that failed to convert never matches.
            if (!c.convertido || !numero(v, x) || x != c.numero) return false;
        } else if (colunaData(c.tipo)) {
            DataHora h;
            if (!c.convertido || !dataCanonica(c.tipo, v, h)) return false;
            // Data columns compare only the date part; time columns compare the whole value.
            if (c.tipo == TipoCampo::Data ? h.soData() != c.data.soData() : h != c.data) return false;
        } else if (v != c.texto) {
            return false;
        }
    }
    return true;
}

}  // namespace nevra::interno
