#pragma once
// Predicates on dates, whole and decimal numbers and comparisons, and the reporting-period rules of
// the four-year plan and of the fiscal reports. True means acceptable; none records a finding.
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/formato.h"
#include "sessao/parametros_carga.h"

namespace nevra {

// A real calendar date written DD/MM/AAAA, year 1850 or later, not a rendering of the zero date.
bool mtdVerificarData(std::string_view valor);
// The date of a value that mtdVerificarData accepts; nullopt otherwise.
std::optional<DataHora> dataVerificada(std::string_view valor);

// A decimal number (digits, one optional ".", one optional leading sign) with at most `maxInteiros`
// characters before the point (the sign counts) and at most `maxDecimais` after it (no limit when
// 0). The empty value passes. Sets the process-wide decimal separator to "." every time it runs.
bool mtdVerificarDecimal(std::string_view valor, int maxInteiros, int maxDecimais);

// A >= B compared as the type letter says: 'D' dates (both must be valid), 'I' whole numbers, 'N'
// decimal numbers, 'C' text by code point. Any other letter or a conversion failure gives false.
bool mtdCompararMaiorOuIgual(std::string_view a, std::string_view b, char tipo);

// The year lies in the four-year plan period (starting 2002, 2006, ...) that holds the exercise of
// the load. Throws ErroConversao when the exercise is not a number.
bool mtdVerificarExercicioPPA(const ParametrosCarga& carga, int64_t ano);

// The report's year and period are not later than the load allows (periodicity "1" quarterly, "2"
// bimonthly). Throws ErroConversao when the reference month is needed and is not a number.
bool mtdVerificarPeriodoEncerrado(const ParametrosCarga& carga, std::string_view ano,
                                  std::string_view periodo, std::string_view periodicidade);

// A publication's exercise and period fit the exercise of the load: the last period of a year
// belongs to the next exercise's loads, the others to their own year. False on conversion failures.
bool mtdVerificarPeriodoLRF(const ParametrosCarga& carga, std::string_view exercicio, std::string_view tipo,
                            std::string_view periodicidade, std::string_view periodo);

}  // namespace nevra
