#pragma once
// The name an attached PDF or RTF file must have: the prefix of the field that names it, the
// exercise and month of the load, "_", a sequence number and the extension.
#include <string_view>

#include "engine/sessao.h"

namespace nevra {

// True when `valor` (in any letter case) is the attachment name expected for the field `nomeCampo`
// in this load, `extensao` being ".PDF" or ".RTF". Stores the prefix it derived in
// s.vgsPrefixoArquivo (the callers build the example of their message from it).
bool mtdVerificarNomeArquivoAnexo(Sessao& s, std::string_view nomeCampo, std::string_view valor,
                                  std::string_view extensao);

}  // namespace nevra
