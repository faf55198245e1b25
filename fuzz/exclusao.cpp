// The exclusion list on any bytes: a list of names no longer than the bound, or a reason.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/parametros.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    std::string motivo;
    const auto nomes = nevra::nomesDaListaExclusao(
        std::string_view(reinterpret_cast<const char*>(dados), tamanho), 40, motivo);
    if (nomes) {
        for (const std::string& n : *nomes)
            if (n.empty() || n.size() > 4 * 40) __builtin_trap();
    } else if (motivo.empty()) {
        __builtin_trap();
    }
    return 0;
}
