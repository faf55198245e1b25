#pragma once
// Process-wide number and date conventions and the date/money value types the engine shares.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nevra {

// Number settings fixed at start: decimal ",", thousands ".". The decimal check switches the
// decimal separator to "." for the rest of the process.
struct ConfiguracaoFormato {
    char separadorDecimal = ',';
    char separadorMilhar = '.';
};

ConfiguracaoFormato& formato();
void restaurarFormatoPadrao();  // back to "," and "." (process start; tests)

// A calendar date with an optional time of day. Ordered; the zero value is 30/12/1899.
struct DataHora {
    int ano = 1899, mes = 12, dia = 30;
    int hora = 0, minuto = 0, segundo = 0, milissegundo = 0;

    auto operator<=>(const DataHora&) const = default;
    bool operator==(const DataHora&) const = default;

    DataHora soData() const { return DataHora{ano, mes, dia, 0, 0, 0, 0}; }
    int64_t diasDesdeEpoca() const;  // days since 01/01/1970 (proleptic Gregorian)
    static DataHora deDias(int64_t dias);
    static DataHora agora();
};

bool anoBissexto(int ano);
int diasNoMes(int ano, int mes);
bool dataValida(int ano, int mes, int dia);

// "dd/mm/yyyy" (and optionally " hh:mm:ss") in the process format; nullopt when not a real date.
std::optional<DataHora> lerData(std::string_view texto);
std::string formatarData(const DataHora& d);      // dd/mm/yyyy
std::string formatarHora(const DataHora& d);      // hh:mm:ss
std::string formatarDataHora(const DataHora& d);  // dd/mm/yyyy hh:mm:ss

// Exact money: ten-thousandths of the unit.
struct Moeda {
    int64_t decimilesimos = 0;
    auto operator<=>(const Moeda&) const = default;
    bool operator==(const Moeda&) const = default;
    Moeda operator+(Moeda o) const { return Moeda{decimilesimos + o.decimilesimos}; }
    Moeda operator-(Moeda o) const { return Moeda{decimilesimos - o.decimilesimos}; }
    Moeda& operator+=(Moeda o) {
        decimilesimos += o.decimilesimos;
        return *this;
    }
    Moeda& operator-=(Moeda o) {
        decimilesimos -= o.decimilesimos;
        return *this;
    }
    // Product rounded to four decimals, half to even.
    Moeda operator*(Moeda o) const;
    double comoDouble() const { return static_cast<double>(decimilesimos) / 10000.0; }
};

// Reads a number written with "." (or the current decimal separator) as decimal point; exact to four
// decimals (further digits rounded half to even). nullopt when the text is not a number.
std::optional<Moeda> lerMoeda(std::string_view texto);
std::optional<int64_t> lerInteiro(std::string_view texto);  // optional sign, digits; surrounding blanks ok
std::optional<double> lerDouble(std::string_view texto);    // "." or the current decimal separator

// Pattern "#,###,##0": digits grouped by three with the thousands separator.
std::string formatarAgrupado(int64_t valor);
// Pattern "#,###,###,##0.00": grouped thousands, two decimals, current separators.
std::string formatarMoeda2(Moeda valor);
// Shortest general form of a float with the current decimal separator (60, 12,5).
std::string formatarDouble(double valor);
// A money value as text with the current decimal separator, shortest form (10,5; 3).
std::string formatarMoeda(Moeda valor);

}  // namespace nevra
