#pragma once
// Rule functions 001 to 050.
#include <span>

#include "sessao/contexto_regra.h"

namespace nevra {

std::span<const EntradaRegra> regras001a050();

// The rules of this range that rules of other ranges run on their own field.
void regra001(const ContextoRegra& c);
void regra005(const ContextoRegra& c);
void regra017(const ContextoRegra& c);

}  // namespace nevra
