#pragma once
// Record content validation: every record and field of every data file of the load (required,
// type and size, then the field's rule functions), then the table-level rule functions once per file.
// Rule functions are found once per layout row and table row, and are called with a read-only context.
#include <cstdint>
#include <string>
#include <string_view>

#include "sessao/sessao.h"

namespace nevra {

void mtdValidarCarga(Sessao& s);
// Walks the records of cdsXML against the rows of cdsCamposSQL; `arquivo` is table name + ".XML".
void mtdValidarConteudo(Sessao& s, const std::string& arquivo);
// True when the value passes the check of the field's type and size; records one finding when it does not.
bool mtdValidarConteudoCampo(Sessao& s, const EstadoCampo& campo, std::string_view valor, int64_t numLinha);

}  // namespace nevra
