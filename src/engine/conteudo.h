#pragma once
// Record content validation: every record and field of every data file of the load, then the
// table-level rule functions once per file.
#include <string>

#include "engine/sessao.h"

namespace nevra {

void mtdValidarCarga(Sessao& s);

}  // namespace nevra
