// Placeholder until the RTF and spreadsheet writers land.
#include "export/documento_tabular.h"

namespace nevra {

std::string gravarRTF(const std::filesystem::path&, const DocumentoTabular&) {
    return "indisponível";
}

std::string gravarPlanilhaTabular(const std::filesystem::path&, const DocumentoTabular&) {
    return "indisponível";
}

}  // namespace nevra
