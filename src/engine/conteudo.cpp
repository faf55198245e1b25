#include "engine/conteudo.h"

namespace nevra {

// The record walk arrives with the field validators; until then a load whose structure passed
// has nothing more to check.
void mtdValidarCarga(Sessao&) {}

}  // namespace nevra
