#pragma once
// The system's own rule functions: each code range lives in a file of its own that exports a constant
// table of {code, function}, and this one registry joins them, sorted by code.
#include <span>

#include "sessao/contexto_regra.h"

namespace nevra {

const RegistroRegras& regrasDoSistema();

// The codes that exist, in ascending order: 001-032, 040-044, 047-050, 054, 056, 058-061, 063, 072,
// 074, 083, 086-089, 091-093, 095, 098-111, 114, 116, 122, 123, 125, 126, 128-131, 133, 135, 136,
// 139-147, 150-152, 155-161, 163-165, 167, 169-177 (field rules), 200 (a field rule) and 300-315
// (table-level rules). No other code names a rule function.
std::span<const char* const> codigosDeRegra();

}  // namespace nevra
