#pragma once
// The name an attached PDF or RTF file must have: the prefix of the field that names it, the
// exercise and month of the load, "_", a sequence number and the extension.
#include <string>
#include <string_view>

#include "sessao/parametros_carga.h"

namespace nevra {

// True when `valor` (in any letter case) is the attachment name expected for the field `nomeCampo`
// in this load, `extensao` being ".PDF" or ".RTF". The prefix it derived goes to `vgsPrefixoArquivo`
// when given (the callers build the example of their message from it).
bool mtdVerificarNomeArquivoAnexo(const ParametrosCarga& carga, std::string_view nomeCampo,
                                  std::string_view valor, std::string_view extensao,
                                  std::string* vgsPrefixoArquivo = nullptr);

}  // namespace nevra
