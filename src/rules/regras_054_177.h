#pragma once
// Rule functions 054 to 177.
#include <span>

#include "sessao/contexto_regra.h"

namespace nevra {

std::span<const EntradaRegra> regras054a177();

// The CPF check of a filled value, which rule 200 runs on its field.
void regra060(const ContextoRegra& c);

}  // namespace nevra
