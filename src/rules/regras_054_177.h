#pragma once
// Rule functions 054 to 177.
#include <span>

#include "sessao/contexto_regra.h"

namespace nevra {

std::span<const EntradaRegra> regras054a177();

}  // namespace nevra
