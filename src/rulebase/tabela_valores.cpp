/*
 * Converts values of typed columns between three forms: the canonical text a table stores, the
 * text of a datapacket file or of a caller, and typed C++ values. canonicoDoArquivo checks file
 * text strictly, while canonicoDoTexto also accepts display forms and the current decimal
 * separator. Both end in the same writers: std::to_string for integers, canonicoMoeda,
 * canonicoDataHora and decimalNormalizado. The typed reads (inteiroDe, floatDe, moedaDe,
 * dataHoraDe, booleanoDe) expect canonical text, convert across column types and end in a
 * conversion error carrying the display text when the value does not fit. Date text in both
 * directions goes through dataCanonica and horaCanonica.
 */
#include "rulebase/tabela_valores.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "base/erro.h"
#include "base/texto.h"
#include "rulebase/tabela_interno.h"

namespace nevra::interno {

namespace {

constexpr int64_t kDiasAteEpoca = 25569;  // days from 30/12/1899 to 01/01/1970

bool digito(char c) {
    return c >= '0' && c <= '9';
}

// Reads exactly n decimal digits starting at pos, leaving out untouched on failure. For "2024",
// pos 0 and n 4 it gives 2024.
bool lerDigitos(std::string_view t, size_t pos, size_t n, int& out) {
    if (pos + n > t.size()) return false;
    int v = 0;
    for (size_t i = pos; i < pos + n; ++i) {
        if (!digito(t[i])) return false;
        v = v * 10 + (t[i] - '0');
    }
    out = v;
    return true;
}

// TRUE or FALSE in any case, stored in upper case.
bool booleanoCanonico(std::string_view t, std::string& saida) {
    if (iguaisAsciiSemCaixa(t, "TRUE"))
        saida = "TRUE";
    else if (iguaisAsciiSemCaixa(t, "FALSE"))
        saida = "FALSE";
    else
        return false;
    return true;
}

// Optional sign and decimal digits; false on anything else or on overflow.
bool inteiroEstrito(std::string_view t, int64_t& v) {
    size_t i = 0;
    bool negativo = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) negativo = t[i++] == '-';
    if (i == t.size()) return false;
    // The magnitude is gathered unsigned so the overflow test before each step stays exact, and
    // the sign is applied at the end. A negative magnitude may be one more than the int64 maximum,
    // so "-9223372036854775808" is accepted: 0 - a wraps in unsigned arithmetic and the cast
    // yields the int64 minimum.
    uint64_t a = 0;
    for (; i < t.size(); ++i) {
        if (!digito(t[i])) return false;
        const uint64_t d = static_cast<uint64_t>(t[i] - '0');
        if (a > (std::numeric_limits<uint64_t>::max() - d) / 10) return false;
        a = a * 10 + d;
    }
    if (negativo) {
        if (a > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) + 1) return false;
        v = static_cast<int64_t>(0 - a);
    } else {
        if (a > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return false;
        v = static_cast<int64_t>(a);
    }
    return true;
}

// A number as datapacket files write it: sign, digits, "." and decimals, optional exponent.
bool formaNumerica(std::string_view t, bool aceitaExpoente, char separador) {
    size_t i = 0;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
    bool digitos = false;
    while (i < t.size() && digito(t[i])) ++i, digitos = true;
    if (i < t.size() && (t[i] == '.' || t[i] == separador)) {
        ++i;
        while (i < t.size() && digito(t[i])) ++i, digitos = true;
    }
    // At least one digit is needed on either side of the point, so ".5" and "5." pass while "."
    // and "-" do not.
    if (!digitos) return false;
    // When aceitaExpoente is false an "e" is left unread and the final length test rejects it. An
    // exponent needs a digit after its optional sign, so "1e" and "1e+" fail.
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E') && aceitaExpoente) {
        ++i;
        if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
        if (i == t.size() || !digito(t[i])) return false;
        while (i < t.size() && digito(t[i])) ++i;
    }
    return i == t.size();
}

bool doubleDe(std::string_view t, double& v) {
    // from_chars does not take a leading "+", so it is dropped first. The whole text must be
    // consumed, and out-of-range results, infinities and NaN are refused.
    if (!t.empty() && t[0] == '+') t.remove_prefix(1);
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    return r.ec == std::errc() && r.ptr == t.data() + t.size() && std::isfinite(v);
}

// A decimal number in its shortest exact form: no sign on zero, no leading zeros, no trailing
// decimal zeros, "." as decimal point.
std::string decimalNormalizado(std::string_view t) {
    bool negativo = false;
    size_t i = 0;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) negativo = t[i++] == '-';
    std::string inteiro, fracao;
    for (; i < t.size() && digito(t[i]); ++i) inteiro += t[i];
    // Whatever follows the integer digits is skipped as the decimal point. Trace: "-007.500" gives
    // "007" and "500", then "7" and "5", and the result is "-7.5". "-0.00" comes out as "0"
    // because the sign is kept only for a non-zero value.
    if (i < t.size()) ++i;  // the decimal point
    for (; i < t.size(); ++i) fracao += t[i];
    const size_t nz = inteiro.find_first_not_of('0');
    inteiro = nz == std::string::npos ? "0" : inteiro.substr(nz);
    while (!fracao.empty() && fracao.back() == '0') fracao.pop_back();
    std::string r;
    if (negativo && (inteiro != "0" || !fracao.empty())) r += '-';
    r += inteiro;
    if (!fracao.empty()) r += '.' + fracao;
    return r;
}

std::string textoDaData(std::string_view c) {
    // yyyymmdd -> dd/mm/yyyy
    std::string r;
    r.reserve(10);
    r.append(c.substr(6, 2)).append("/").append(c.substr(4, 2)).append("/").append(c.substr(0, 4));
    return r;
}

// hh:mm:sssss -> hh:mm:ss
std::string textoDaHora(std::string_view c) {
    // The six characters "hh:mm:" are kept, and the first two digits of the five-digit
    // milliseconds field give the seconds, so "08:05:30250" becomes "08:05:30".
    std::string r(c.substr(0, 6));
    r.append(c.substr(6, 2));
    return r;
}

// "hh:mm:sssss" or "hh:mm:ss" from position p; fills the time of d.
bool horaCanonica(std::string_view t, DataHora& d, size_t& p) {
    if (!lerDigitos(t, p, 2, d.hora) || p + 2 >= t.size() || t[p + 2] != ':' ||
        !lerDigitos(t, p + 3, 2, d.minuto) || p + 5 >= t.size() || t[p + 5] != ':')
        return false;
    int ms = 0;
    size_t n = 0;
    while (p + 6 + n < t.size() && digito(t[p + 6 + n]) && n < 6) ++n;
    if (n == 5) {
        lerDigitos(t, p + 6, 5, ms);
        d.segundo = ms / 1000;
        d.milissegundo = ms % 1000;
    } else if (n == 2) {
        lerDigitos(t, p + 6, 2, d.segundo);
        d.milissegundo = 0;
    } else {
        return false;
    }
    p += 6 + n;
    // p has already moved past the seconds. With five digits, ms / 1000 can reach 99, which the
    // seconds test rejects.
    return d.hora < 24 && d.minuto < 60 && d.segundo < 60;
}

[[noreturn]] void lancarBooleanoInvalido(std::string_view t) {
    throw ErroConversao("'" + std::string(t) + "' is not a valid boolean value");
}

}  // namespace

LimitesInteiro limitesInteiro(const Campo& c) {
    // Read for every integer value of a file: compared as views, which the compiler does in place.
    const std::string_view x = c.tipoXml;
    if (x == "i1") return {-128, 127};
    if (x == "ui1") return {0, 255};
    if (x == "i2") return {-32768, 32767};
    if (x == "ui2") return {0, 65535};
    if (x == "ui4") return {0, 4294967295LL};
    if (x == "i8") return {std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()};
    if (x.empty() && c.tipo == TipoCampo::InteiroPequeno) return {-32768, 32767};
    if (x.empty() && c.tipo == TipoCampo::InteiroGrande)
        return {std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()};
    // Any other fieldtype text, and an empty one on a type other than the small or large integers,
    // gets the 32-bit signed range.
    return {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
}

bool dataCanonica(TipoCampo t, std::string_view c, DataHora& d) {
    d = DataHora{};
    size_t p = 0;
    if (t == TipoCampo::Hora) {
        // A time column gets the fixed date 30/12/1899 and must end right after its time.
        d = DataHora{1899, 12, 30, 0, 0, 0, 0};
        return horaCanonica(c, d, p) && p == c.size();
    }
    // A date needs yyyymmdd naming a real calendar day. The time is zeroed, so a date-only value
    // carries midnight.
    if (c.size() < 8 || !lerDigitos(c, 0, 4, d.ano) || !lerDigitos(c, 4, 2, d.mes) ||
        !lerDigitos(c, 6, 2, d.dia) || !dataValida(d.ano, d.mes, d.dia))
        return false;
    d.hora = d.minuto = d.segundo = d.milissegundo = 0;
    if (c.size() == 8) return true;
    if (t != TipoCampo::DataHora || c[8] != 'T') return false;
    p = 9;
    if (!horaCanonica(c, d, p)) return false;
    if (p == c.size()) return true;
    // time-zone offset: +hh:mm or -hh:mm
    int oh = 0, om = 0;
    // The offset must end the text and is checked only for its range. It does not shift the time
    // held in d.
    return p + 6 == c.size() && (c[p] == '+' || c[p] == '-') && lerDigitos(c, p + 1, 2, oh) &&
           c[p + 3] == ':' && lerDigitos(c, p + 4, 2, om) && oh <= 23 && om <= 59;
}

std::string canonicoDataHora(TipoCampo t, const DataHora& d) {
    char b[40];
    if (t == TipoCampo::Data) {
        std::snprintf(b, sizeof b, "%04d%02d%02d", d.ano, d.mes, d.dia);
    } else if (t == TipoCampo::Hora) {
        std::snprintf(b, sizeof b, "%02d:%02d:%05d", d.hora, d.minuto, d.segundo * 1000 + d.milissegundo);
    } else {
        std::snprintf(b, sizeof b, "%04d%02d%02dT%02d:%02d:%05d", d.ano, d.mes, d.dia, d.hora, d.minuto,
                      d.segundo * 1000 + d.milissegundo);
    }
    return b;
}

std::string canonicoInteiro(int64_t v) {
    return std::to_string(v);
}

std::string canonicoFloat(double v) {
    char b[64];
    const auto r = std::to_chars(b, b + sizeof b, v);
    return std::string(b, r.ptr);
}

std::string canonicoMoeda(Moeda v) {
    const int64_t c = v.decimilesimos;
    const bool negativo = c < 0;
    const uint64_t a = negativo ? 0 - static_cast<uint64_t>(c) : static_cast<uint64_t>(c);
    std::string r = std::to_string(a / 10000);
    // Whole units are a / 10000. The remainder is written as four digits with trailing zeros
    // removed: 10500 gives "1.05", -12345 gives "-1.2345" and 20000 gives "2".
    if (const uint64_t f = a % 10000) {
        char b[8];
        std::snprintf(b, sizeof b, "%04u", static_cast<unsigned>(f));
        std::string fs = b;
        while (fs.back() == '0') fs.pop_back();
        r += '.' + fs;
    }
    return negativo ? "-" + r : r;
}

bool canonicoDoArquivo(const Campo& c, std::string_view t, std::string& saida) {
    switch (c.tipo) {
        case TipoCampo::Texto:
        case TipoCampo::TextoLargo:
        case TipoCampo::Binario:
        case TipoCampo::Aninhado:
            saida.assign(t);
            return true;
        case TipoCampo::Inteiro:
        case TipoCampo::InteiroPequeno:
        case TipoCampo::InteiroGrande:
        case TipoCampo::AutoIncremento: {
            int64_t v;
            if (!inteiroEstrito(t, v)) return false;
            const LimitesInteiro l = limitesInteiro(c);
            if (v < l.minimo || v > l.maximo) return false;
            saida = std::to_string(v);
            return true;
        }
        case TipoCampo::Flutuante: {
            double v;
            // A float keeps its text as written, minus a leading "+". t cannot be empty here,
            // because formaNumerica needs a digit.
            if (!formaNumerica(t, true, '.') || !doubleDe(t, v)) return false;
            saida.assign(t[0] == '+' ? t.substr(1) : t);
            return true;
        }
        case TipoCampo::Moeda: {
            if (!formaNumerica(t, true, '.')) return false;
            // Without an exponent the amount is read by lerMoeda. With one, it is read as a double
            // bounded by 9e14, so that v * 10000 stays within int64, and rounded to
            // ten-thousandths.
            if (t.find_first_of("eE") == std::string_view::npos) {
                const auto m = lerMoeda(t);
                if (!m) return false;
                saida = canonicoMoeda(*m);
                return true;
            }
            double v;
            if (!doubleDe(t, v) || std::fabs(v) > 9e14) return false;
            saida = canonicoMoeda(Moeda{std::llround(v * 10000.0)});
            return true;
        }
        case TipoCampo::Decimal:
            if (!formaNumerica(t, false, '.')) return false;
            saida = decimalNormalizado(t);
            return true;
        case TipoCampo::Booleano:
            return booleanoCanonico(t, saida);
        case TipoCampo::Data:
        case TipoCampo::Hora:
        case TipoCampo::DataHora: {
            DataHora d;
            if (!dataCanonica(c.tipo, t, d)) return false;
            // canonicoDataHora drops the offset that dataCanonica accepted. The test below finds
            // it by its sign six characters from the end, and the size test keeps date-only text
            // out.
            saida = canonicoDataHora(c.tipo, d);
            // keep the time-zone offset of a date-time as written
            if (c.tipo == TipoCampo::DataHora && t.size() > 15 &&
                (t[t.size() - 6] == '+' || t[t.size() - 6] == '-'))
                saida.append(t.substr(t.size() - 6));
            return true;
        }
    }
    return false;
}

bool canonicoDoTexto(const Campo& c, std::string_view texto, std::string& saida) {
    // Typed values are parsed from the trimmed text, while text-like columns keep what the caller
    // wrote, spaces included.
    const std::string_view t = aparar(texto);
    switch (c.tipo) {
        case TipoCampo::Texto:
        case TipoCampo::TextoLargo:
        case TipoCampo::Binario:
        case TipoCampo::Aninhado:
            saida.assign(texto);
            return true;
        case TipoCampo::Inteiro:
        case TipoCampo::InteiroPequeno:
        case TipoCampo::InteiroGrande:
        case TipoCampo::AutoIncremento: {
            const auto v = lerInteiro(t);
            if (!v) return false;
            const LimitesInteiro l = limitesInteiro(c);
            if (*v < l.minimo || *v > l.maximo) return false;
            saida = std::to_string(*v);
            return true;
        }
        case TipoCampo::Flutuante: {
            const auto v = lerDouble(t);
            if (!v || !std::isfinite(*v)) return false;
            // Unlike a file value, a caller's float is rewritten by canonicoFloat, which uses the
            // shortest text std::to_chars gives that reads back to the same double.
            saida = canonicoFloat(*v);
            return true;
        }
        case TipoCampo::Moeda: {
            const auto m = lerMoeda(t);
            if (!m) return false;
            saida = canonicoMoeda(*m);
            return true;
        }
        case TipoCampo::Decimal: {
            // The current separator is accepted and then changed to "." before normalising. With
            // "," as separator, "0012,50" becomes "12.5".
            if (!formaNumerica(t, false, formato().separadorDecimal)) return false;
            std::string s(t);
            for (char& ch : s)
                if (ch == formato().separadorDecimal) ch = '.';
            saida = decimalNormalizado(s);
            return true;
        }
        case TipoCampo::Booleano:
            return booleanoCanonico(t, saida);
        case TipoCampo::Hora: {
            DataHora d{1899, 12, 30, 0, 0, 0, 0};
            size_t p = 0;
            if (!horaCanonica(t, d, p) || p != t.size()) return false;
            saida = canonicoDataHora(c.tipo, d);
            return true;
        }
        case TipoCampo::Data:
        case TipoCampo::DataHora: {
            DataHora d;
            if (!dataDeTexto(t, d)) return false;
            saida = canonicoDataHora(c.tipo, c.tipo == TipoCampo::Data ? d.soData() : d);
            return true;
        }
    }
    return false;
}

std::string textoExibicao(const Campo& c, std::string_view v) {
    switch (c.tipo) {
        case TipoCampo::Flutuante: {
            double d = 0;
            doubleDe(v, d);
            return formatarDouble(d);
        }
        case TipoCampo::Moeda:
        case TipoCampo::Decimal: {
            std::string r(v);
            for (char& ch : r)
                if (ch == '.') ch = formato().separadorDecimal;
            return r;
        }
        case TipoCampo::Booleano:
            return v == "TRUE" ? "True" : "False";
        case TipoCampo::Data:
            return v.size() >= 8 ? textoDaData(v) : std::string(v);
        case TipoCampo::Hora:
            return v.size() >= 8 ? textoDaHora(v) : std::string(v);
        case TipoCampo::DataHora:
            // A canonical date-time with a time has 20 characters, and its time starts at index 9.
            // So "20240315T08:05:30250" shows as "15/03/2024 08:05:30", while a date-only value
            // shows midnight.
            if (v.size() >= 20) return textoDaData(v) + " " + textoDaHora(v.substr(9));
            return v.size() >= 8 ? textoDaData(v) + " 00:00:00" : std::string(v);
        default:
            return std::string(v);
    }
}

int64_t inteiroDe(const Campo& c, std::string_view v) {
    if (colunaInteira(c.tipo)) {
        int64_t r = 0;
        if (inteiroEstrito(v, r)) return r;
    } else if (c.tipo == TipoCampo::Flutuante || c.tipo == TipoCampo::Moeda || c.tipo == TipoCampo::Decimal) {
        const double d = floatDe(c, v);
        // nearbyint rounds in the current rounding mode (ties to even by default, so 2.5 gives 2).
        // The 9.2e18 bound keeps the cast inside int64.
        if (std::fabs(d) < 9.2e18) return static_cast<int64_t>(std::nearbyint(d));
    } else if (c.tipo == TipoCampo::Booleano) {
        return v == "TRUE" ? 1 : 0;
    } else if (colunaTextual(c.tipo)) {
        if (const auto r = lerInteiro(v)) return *r;
    }
    lancarInteiroInvalido(textoExibicao(c, v));
}

double floatDe(const Campo& c, std::string_view v) {
    double d = 0;
    if (colunaNumerica(c.tipo)) {
        if (doubleDe(v, d)) return d;
    } else if (colunaData(c.tipo)) {
        DataHora h;
        // A date becomes kDiasAteEpoca plus the day count, with the time added as a fraction of a
        // day; for example, 12:00 adds 43200000 / 86400000 = 0.5.
        if (dataCanonica(c.tipo, v, h))
            return static_cast<double>(h.diasDesdeEpoca() + kDiasAteEpoca) +
                   (h.hora * 3600000.0 + h.minuto * 60000.0 + h.segundo * 1000.0 + h.milissegundo) /
                       86400000.0;
    } else if (c.tipo == TipoCampo::Booleano) {
        return v == "TRUE" ? 1 : 0;
    } else if (colunaTextual(c.tipo)) {
        if (const auto r = lerDouble(v); r && std::isfinite(*r)) return *r;
    }
    lancarFlutuanteInvalido(textoExibicao(c, v));
}

Moeda moedaDe(const Campo& c, std::string_view v) {
    if (colunaInteira(c.tipo)) {
        return Moeda{inteiroDe(c, v) * 10000};
    } else if (colunaNumerica(c.tipo) || colunaTextual(c.tipo)) {
        if (const auto m = lerMoeda(v)) return *m;
        double d = 0;
        // When lerMoeda fails, only a float column falls back to a double. That double is bounded
        // by 9e14 so the scaled value fits int64, then rounded to ten-thousandths.
        if (c.tipo == TipoCampo::Flutuante && doubleDe(v, d) && std::fabs(d) < 9e14)
            return Moeda{std::llround(d * 10000.0)};
    } else if (c.tipo == TipoCampo::Booleano) {
        return Moeda{v == "TRUE" ? 10000 : 0};
    }
    lancarFlutuanteInvalido(textoExibicao(c, v));
}

DataHora dataHoraDe(const Campo& c, std::string_view v) {
    DataHora d;
    if (colunaData(c.tipo)) {
        if (dataCanonica(c.tipo, v, d)) return d;
    } else if (colunaTextual(c.tipo)) {
        if (dataDeTexto(v, d)) return d;
    } else if (c.tipo == TipoCampo::Flutuante || c.tipo == TipoCampo::Decimal || c.tipo == TipoCampo::Moeda) {
        double f = 0;
        if (doubleDe(v, f) && std::fabs(f) < 3e6) {
            // floor puts a negative value on the earlier day with a positive fraction: -0.25 gives
            // day -1 at 18:00.
            const double dias = std::floor(f);
            d = DataHora::deDias(static_cast<int64_t>(dias) - kDiasAteEpoca);
            int64_t ms = std::llround((f - dias) * 86400000.0);
            // Rounding a fraction just below 1 can reach 86400000 ms, a whole day. It is held at
            // the last millisecond so the date does not change.
            if (ms >= 86400000) ms = 86399999;
            d.hora = static_cast<int>(ms / 3600000);
            d.minuto = static_cast<int>(ms / 60000 % 60);
            d.segundo = static_cast<int>(ms / 1000 % 60);
            d.milissegundo = static_cast<int>(ms % 1000);
            return d;
        }
    }
    lancarDataInvalida(textoExibicao(c, v));
}

bool booleanoDe(const Campo& c, std::string_view v) {
    if (c.tipo == TipoCampo::Booleano) return v == "TRUE";
    // An integer column is true for any non-zero value. Text columns take TRUE or FALSE in any
    // case after trimming, and other types end in the error.
    if (colunaInteira(c.tipo)) return inteiroDe(c, v) != 0;
    if (colunaTextual(c.tipo)) {
        const std::string_view t = aparar(v);
        if (iguaisAsciiSemCaixa(t, "TRUE")) return true;
        if (iguaisAsciiSemCaixa(t, "FALSE")) return false;
    }
    lancarBooleanoInvalido(textoExibicao(c, v));
}

bool numeroDeTexto(std::string_view texto, double& v) {
    const auto r = lerDouble(texto);
    if (!r || !std::isfinite(*r)) return false;
    v = *r;
    return true;
}

bool dataDeTexto(std::string_view texto, DataHora& d) {
    const std::string_view t = aparar(texto);
    // The display form read by lerData is tried first. The canonical date-time form, which also
    // takes a plain yyyymmdd, is the fallback.
    if (const auto r = lerData(t)) {
        d = *r;
        return true;
    }
    return dataCanonica(TipoCampo::DataHora, t, d);
}

}  // namespace nevra::interno
