/*
 * Reads and writes the dates, money and numbers of the users' data. The parsers trim blanks and
 * return nullopt on anything malformed; the formatters use the decimal and thousands separators of
 * the single process-wide ConfiguracaoFormato. Money (Moeda) is an integer count of
 * ten-thousandths: multiplying and reading round half to even at the fourth decimal, while display
 * to two decimals rounds half away from zero. Common short inputs take fast paths whose digit
 * limits rule out overflow, and longer ones fall back to a full reading.
 */
#include "base/formato.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace nevra {

// One configuration serves the whole process and is made on first use; each parse and format reads
// the separators from it at call time, so a change applies to every later call.
ConfiguracaoFormato& formato() {
    static ConfiguracaoFormato f;
    return f;
}

void restaurarFormatoPadrao() {
    // Assigns a default-constructed configuration, undoing any change to the separators.
    formato() = ConfiguracaoFormato{};
}

bool anoBissexto(int ano) {
    // Gregorian rule: 2024 and 2000 are leap years, 1900 is not.
    return (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0;
}

int diasNoMes(int ano, int mes) {
    static const int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Returns 0 for a month outside 1..12, so no day is valid in it.
    if (mes < 1 || mes > 12) return 0;
    return mes == 2 && anoBissexto(ano) ? 29 : dias[mes - 1];
}

bool dataValida(int ano, int mes, int dia) {
    // Year 0, which a four-digit field could spell, is refused.
    return ano >= 1 && ano <= 9999 && mes >= 1 && mes <= 12 && dia >= 1 && dia <= diasNoMes(ano, mes);
}

// Days from civil (Howard Hinnant's algorithm).
int64_t DataHora::diasDesdeEpoca() const {
    // Counts years from March, so February's leap day falls at the end of the year. 1 January 1970
    // becomes month 10 of 1969 (mp 10, doy 306); with era 4 and yoe 369, doe is 135080, and 584388
    // + 135080 - 719468 gives 0.
    int64_t y = ano - (mes <= 2 ? 1 : 0);
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t mp = (mes + 9) % 12;
    const int64_t doy = (153 * mp + 2) / 5 + dia - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// Inverse of diasDesdeEpoca, returning only the date. 0 gives era 4, doe 135080, yoe 369, doy 306,
// mp 10, day 1, month 1, and year 1969 + 1 = 1970. The time fields stay as a new DataHora holds
// them.
DataHora DataHora::deDias(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = yoe + era * 400;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp < 10 ? mp + 3 : mp - 9;
    DataHora r;
    r.ano = static_cast<int>(y + (m <= 2 ? 1 : 0));
    r.mes = static_cast<int>(m);
    r.dia = static_cast<int>(d);
    return r;
}

DataHora DataHora::agora() {
    using namespace std::chrono;
    const auto t = system_clock::now();
    const std::time_t tt = system_clock::to_time_t(t);
    std::tm tm{};
    localtime_r(&tt, &tm);
    DataHora d;
    d.ano = tm.tm_year + 1900;
    d.mes = tm.tm_mon + 1;
    d.dia = tm.tm_mday;
    d.hora = tm.tm_hour;
    d.minuto = tm.tm_min;
    d.segundo = tm.tm_sec;
    // The milliseconds come from the same clock reading as the seconds, so all the fields describe
    // one moment.
    d.milissegundo = static_cast<int>(duration_cast<milliseconds>(t.time_since_epoch()).count() % 1000);
    return d;
}

namespace {
// Reads exactly n decimal digits from pos, with no sign or blank allowed; on false, out is left
// untouched.
bool lerDigitos(std::string_view t, size_t pos, size_t n, int& out) {
    if (pos + n > t.size()) return false;
    int v = 0;
    for (size_t i = pos; i < pos + n; ++i) {
        if (t[i] < '0' || t[i] > '9') return false;
        v = v * 10 + (t[i] - '0');
    }
    out = v;
    return true;
}
}  // namespace

std::optional<DataHora> lerData(std::string_view t) {
    while (!t.empty() && static_cast<unsigned char>(t.front()) <= ' ') t.remove_prefix(1);
    while (!t.empty() && static_cast<unsigned char>(t.back()) <= ' ') t.remove_suffix(1);
    DataHora d;
    // Accepts only dd/mm/yyyy, optionally followed by " hh:mm:ss". "5/3/2024" is refused by the
    // slash positions, and "31/02/2024" fails dataValida.
    if (t.size() < 10 || t[2] != '/' || t[5] != '/') return std::nullopt;
    if (!lerDigitos(t, 0, 2, d.dia) || !lerDigitos(t, 3, 2, d.mes) || !lerDigitos(t, 6, 4, d.ano))
        return std::nullopt;
    if (!dataValida(d.ano, d.mes, d.dia)) return std::nullopt;
    // A date alone keeps the time fields of a new DataHora.
    if (t.size() == 10) return d;
    // Any other length is refused, so "05/03/2024 7:00:00", with 18 characters, does not read.
    if (t.size() != 19 || t[10] != ' ' || t[13] != ':' || t[16] != ':') return std::nullopt;
    if (!lerDigitos(t, 11, 2, d.hora) || !lerDigitos(t, 14, 2, d.minuto) || !lerDigitos(t, 17, 2, d.segundo))
        return std::nullopt;
    if (d.hora > 23 || d.minuto > 59 || d.segundo > 59) return std::nullopt;
    return d;
}

std::string formatarData(const DataHora& d) {
    char b[16];
    // Fixed widths with zero padding: day 5, month 3 and year 2024 give "05/03/2024".
    std::snprintf(b, sizeof b, "%02d/%02d/%04d", d.dia, d.mes, d.ano);
    return b;
}

std::string formatarHora(const DataHora& d) {
    char b[16];
    std::snprintf(b, sizeof b, "%02d:%02d:%02d", d.hora, d.minuto, d.segundo);
    return b;
}

std::string formatarDataHora(const DataHora& d) {
    return formatarData(d) + " " + formatarHora(d);
}

Moeda Moeda::operator*(Moeda o) const {
    // Products that fit in 64 bits (amounts of everyday size) are divided there; 128-bit division is slow.
    int64_t p64 = 0;
    // Both factors carry four decimals, so the product carries eight; dividing by 10000 brings it
    // back to four, rounding half to even. 3 × 5000 (0.0003 × 0.5) gives 15000: q is 1 and r is
    // 5000, and since q is odd it becomes 2. 1 × 5000 gives q 0, which stays 0.
    if (!__builtin_mul_overflow(decimilesimos, o.decimilesimos, &p64)) {
        int64_t q = p64 / 10000, r = p64 % 10000;
        // Division truncates toward zero, so the remainder's magnitude decides the rounding, and
        // the step goes away from zero for a negative product.
        if (r < 0) r = -r;
        if (r > 5000 || (r == 5000 && (q % 2 != 0))) q += p64 < 0 ? -1 : 1;
        return Moeda{q};
    }
    // The same rounding on a 128-bit product, used when the 64-bit product overflows.
    const __int128 p = static_cast<__int128>(decimilesimos) * o.decimilesimos;
    __int128 q = p / 10000;
    __int128 r = p % 10000;
    if (r < 0) r = -r;
    const bool negativo = p < 0;
    if (r > 5000 || (r == 5000 && (q % 2 != 0))) q += negativo ? -1 : 1;
    return Moeda{static_cast<int64_t>(q)};
}

std::optional<Moeda> lerMoeda(std::string_view t) {
    while (!t.empty() && static_cast<unsigned char>(t.front()) <= ' ') t.remove_prefix(1);
    while (!t.empty() && static_cast<unsigned char>(t.back()) <= ' ') t.remove_suffix(1);
    if (t.empty()) return std::nullopt;
    bool negativo = false;
    size_t i = 0;
    if (t[0] == '-' || t[0] == '+') {
        negativo = t[0] == '-';
        ++i;
    }
    // Both "." and the configured separator are taken as the decimal point.
    const char sep = formato().separadorDecimal;
    // Most amounts have a few integer digits and at most four decimals: read them in 64 bits.
    {
        const char* p = t.data() + i;
        const char* const fim = t.data() + t.size();
        const char* const inicio = p;
        uint64_t v = 0;
        while (p < fim && static_cast<unsigned>(*p - '0') < 10u)
            v = v * 10 + static_cast<unsigned>(*p++ - '0');
        const ptrdiff_t inteiros = p - inicio;
        ptrdiff_t casas = -1;
        if (p < fim && (*p == '.' || *p == sep)) {
            const char* const inicioCasas = ++p;
            while (p < fim && static_cast<unsigned>(*p - '0') < 10u)
                v = v * 10 + static_cast<unsigned>(*p++ - '0');
            casas = p - inicioCasas;
        }
        // The fast path needs the whole text consumed, at most 14 integer and 4 decimal digits (18
        // in all, below the int64 limit) and at least one digit. With separator ",", "12,5" gives
        // v 125 and casas 1, scaled three times to 125000. casas stays -1 without a separator,
        // which passes the test.
        if (p == fim && inteiros <= 14 && casas <= 4 && (inteiros > 0 || casas > 0)) {
            for (ptrdiff_t k = casas < 0 ? 0 : casas; k < 4; ++k) v *= 10;
            const auto m = static_cast<int64_t>(v);
            return Moeda{negativo ? -m : m};
        }
    }
    __int128 inteiro = 0;
    int64_t frac = 0;
    int casas = 0;
    bool digito = false, ponto = false;
    int extra = -1;  // first digit beyond the fourth decimal
    bool alemNaoZero = false;
    // The slow path, for longer texts: any character other than a digit or the first separator
    // refuses the whole text.
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (c >= '0' && c <= '9') {
            digito = true;
            if (!ponto) {
                inteiro = inteiro * 10 + (c - '0');
                // An integer part beyond 2^100 is refused before the 128-bit value can overflow;
                // results beyond the int64 range are refused at the end.
                if (inteiro > (static_cast<__int128>(1) << 100)) return std::nullopt;
            } else if (casas < 4) {
                frac = frac * 10 + (c - '0');
                ++casas;
            } else if (extra < 0) {
                extra = c - '0';
            } else if (c != '0') {
                alemNaoZero = true;
            }
        } else if ((c == '.' || c == sep) && !ponto) {
            ponto = true;
        } else {
            return std::nullopt;
        }
    }
    if (!digito) return std::nullopt;
    while (casas < 4) {
        frac *= 10;
        ++casas;
    }
    __int128 v = inteiro * 10000 + frac;
    // Rounds half to even at the fourth decimal. "0.00015" gives v 1 with extra 5 and no later
    // non-zero digit, and v is odd, so it becomes 2. "0.00005" stays 0, and "0.000051" rounds up
    // through alemNaoZero.
    if (extra > 5 || (extra == 5 && (alemNaoZero || (v % 2 != 0)))) v += 1;
    if (v > INT64_MAX) return std::nullopt;
    return Moeda{negativo ? -static_cast<int64_t>(v) : static_cast<int64_t>(v)};
}

std::optional<int64_t> lerInteiro(std::string_view t) {
    while (!t.empty() && static_cast<unsigned char>(t.front()) <= ' ') t.remove_prefix(1);
    while (!t.empty() && static_cast<unsigned char>(t.back()) <= ' ') t.remove_suffix(1);
    // A leading "+" is dropped because from_chars does not accept it.
    if (!t.empty() && t[0] == '+') t.remove_prefix(1);
    if (t.empty()) return std::nullopt;
    // Up to 18 digits (with a minus sign or not) cannot overflow: read them in one tight pass.
    {
        const bool negativo = t[0] == '-';
        const size_t inicio = negativo ? 1 : 0;
        // 18 digits stay below 9.22e18, so this loop cannot overflow. A non-digit leaves i short
        // of the end, and the text falls through to from_chars, which refuses it too.
        if (t.size() > inicio && t.size() - inicio <= 18) {
            int64_t n = 0;
            size_t i = inicio;
            for (; i < t.size() && static_cast<unsigned>(t[i] - '0') < 10u; ++i) n = n * 10 + (t[i] - '0');
            if (i == t.size()) return negativo ? -n : n;
        }
    }
    int64_t v = 0;
    // from_chars refuses values beyond the int64 range and any trailing character.
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return std::nullopt;
    return v;
}

std::optional<double> lerDouble(std::string_view t) {
    while (!t.empty() && static_cast<unsigned char>(t.front()) <= ' ') t.remove_prefix(1);
    while (!t.empty() && static_cast<unsigned char>(t.back()) <= ' ') t.remove_suffix(1);
    if (!t.empty() && t[0] == '+') t.remove_prefix(1);
    if (t.empty()) return std::nullopt;
    const char sep = formato().separadorDecimal;
    // A plain decimal of at most 15 digits: its digits as an integer divided by a power of ten, both
    // exact, which is the correctly rounded value the full reading gives.
    {
        static constexpr double kPotencias[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        const bool negativo = t[0] == '-';
        const char* p = t.data() + (negativo ? 1 : 0);
        const char* const fim = t.data() + t.size();
        const char* const inicio = p;
        uint64_t n = 0;
        while (p < fim && static_cast<unsigned>(*p - '0') < 10u)
            n = n * 10 + static_cast<unsigned>(*p++ - '0');
        ptrdiff_t digitos = p - inicio, casas = 0;
        if (p < fim && (*p == '.' || *p == sep)) {
            const char* const inicioCasas = ++p;
            while (p < fim && static_cast<unsigned>(*p - '0') < 10u)
                n = n * 10 + static_cast<unsigned>(*p++ - '0');
            casas = p - inicioCasas;
            digitos += casas;
        }
        // n holds at most 15 digits, below 2^53, and powers of ten up to 1e15 are exact doubles,
        // so the single division is correctly rounded. "2,5" with separator "," gives n 25 and
        // casas 1, so 2.5.
        if (p == fim && digitos > 0 && digitos <= 15) {
            double v = static_cast<double>(n);
            if (casas > 0) v /= kPotencias[casas];
            return negativo ? -v : v;
        }
    }
    // The text is read in place; only a decimal separator other than "." needs a copy to change it.
    bool trocar = false;
    for (char c : t) {
        if (c == sep && sep != '.') trocar = true;
        // Exponents, hexadecimal, NaN and infinity spellings are refused before from_chars, which
        // would accept some of them.
        if (c == 'e' || c == 'E' || c == 'x' || c == 'X' || c == 'n' || c == 'N' || c == 'i' || c == 'I')
            return std::nullopt;
    }
    std::string copia;
    // Only the configured separator is changed; a "." already in the text is still read as the
    // point.
    if (trocar) {
        copia.assign(t);
        for (char& c : copia)
            if (c == sep) c = '.';
        t = copia;
    }
    double v = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return std::nullopt;
    return v;
}

std::string formatarAgrupado(int64_t valor) {
    const bool negativo = valor < 0;
    // The magnitude is taken in unsigned arithmetic so that the most negative int64 is negated
    // without overflow.
    uint64_t v = negativo ? 0 - static_cast<uint64_t>(valor) : static_cast<uint64_t>(valor);
    std::string digitos = std::to_string(v);
    std::string r;
    const int n = static_cast<int>(digitos.size());
    for (int i = 0; i < n; ++i) {
        r += digitos[i];
        const int resto = n - 1 - i;
        // A separator goes after each digit that has a multiple of three digits to its right:
        // 1234567 gives 1, separator, 234, separator, 567.
        if (resto > 0 && resto % 3 == 0) r += formato().separadorMilhar;
    }
    return negativo ? "-" + r : r;
}

std::string formatarMoeda2(Moeda valor) {
    // round to two decimals, half away from zero (display rounding)
    int64_t c = valor.decimilesimos;
    const bool negativo = c < 0;
    uint64_t a = negativo ? 0 - static_cast<uint64_t>(c) : static_cast<uint64_t>(c);
    // Converts ten-thousandths to hundredths, rounding half away from zero on the magnitude:
    // -12345 (-1.2345) gives 123, shown as 1, separator, 23 with a minus sign.
    a = (a + 50) / 100;
    std::string r = formatarAgrupado(static_cast<int64_t>(a / 100));
    char b[8];
    std::snprintf(b, sizeof b, "%02d", static_cast<int>(a % 100));
    r += formato().separadorDecimal;
    r += b;
    // No minus sign when the value rounds to zero: -49 (-0.0049) is shown as 0, separator, 00.
    return (negativo && a != 0) ? "-" + r : r;
}

std::string formatarDouble(double valor) {
    // NaN is the only value that is unequal to itself.
    if (std::isnan(valor) || std::isinf(valor)) return valor != valor ? "NAN" : (valor > 0 ? "INF" : "-INF");
    char b[64];
    // Shortest general form: 15 significant digits, no trailing zeros.
    std::snprintf(b, sizeof b, "%.15g", valor);
    std::string s = b;
    // Exponent forms from %g, such as 1e+20, are kept; only the point is replaced by the
    // separator.
    for (char& c : s)
        if (c == '.') c = formato().separadorDecimal;
    return s;
}

std::string formatarMoeda(Moeda valor) {
    int64_t c = valor.decimilesimos;
    const bool negativo = c < 0;
    uint64_t a = negativo ? 0 - static_cast<uint64_t>(c) : static_cast<uint64_t>(c);
    std::string r = std::to_string(a / 10000);
    uint64_t f = a % 10000;
    // Shows up to four decimals with trailing zeros removed and no thousands separator: 125000
    // gives 12, separator, 5, and a whole amount shows no separator.
    if (f) {
        char b[8];
        std::snprintf(b, sizeof b, "%04d", static_cast<int>(f));
        std::string fs = b;
        while (!fs.empty() && fs.back() == '0') fs.pop_back();
        r += formato().separadorDecimal;
        r += fs;
    }
    return negativo ? "-" + r : r;
}

}  // namespace nevra
