#pragma once
// Record content validation: every record and field of every data file of the load (required,
// type and size, then the field's rule functions), then the table-level rule functions once per file.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/sessao.h"

namespace nevra {

void mtdValidarCarga(Sessao& s);
// Walks the records of cdsXML against the rows of cdsCamposSQL; `arquivo` is table name + ".XML".
void mtdValidarConteudo(Sessao& s, const std::string& arquivo);
// True when the value passes the check of its type; records one finding when it does not.
bool mtdValidarConteudoCampo(Sessao& s, std::string_view nomeCampo, std::string_view valor,
                             std::string_view tipoTamanho, int64_t numLinha, char tipo);

}  // namespace nevra
