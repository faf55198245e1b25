#pragma once
// Rule function 200 and the table-level rule functions 300 to 315.
#include <span>

#include "sessao/contexto_regra.h"

namespace nevra {

std::span<const EntradaRegra> regras200a315();

}  // namespace nevra
