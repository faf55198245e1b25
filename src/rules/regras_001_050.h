#pragma once
// Rule functions 001 to 050.
#include <span>

#include "sessao/contexto_regra.h"

namespace nevra {

std::span<const EntradaRegra> regras001a050();

}  // namespace nevra
