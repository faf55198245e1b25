// The datapacket reader on any bytes: read whole from memory, then as a file through a small window
// that moves forward (the path large files take). Either way it opens or says why; every value of a
// table that opened can be read.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "rulebase/leitor_xml.h"
#include "rulebase/tabela.h"

namespace {

void percorrer(nevra::Tabela& t) {
    for (t.primeiro(); !t.fim(); t.proximo())
        for (int c = 0; c < t.quantidadeCampos(); ++c)
            if (!t.nulo(c)) (void)t.comoTexto(c);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    const std::string_view documento(reinterpret_cast<const char*>(dados), tamanho);
    try {
        nevra::Tabela t;
        t.abrirDeTexto(documento);
        percorrer(t);
    } catch (const nevra::ErroTabela&) {
    }

    static const int fd = ::memfd_create("datapacket", 0);
    if (fd < 0 || ::ftruncate(fd, 0) != 0 || ::pwrite(fd, dados, tamanho, 0) != static_cast<ssize_t>(tamanho))
        return 0;
    nevra::interno::parametrosJanela() = {64, 16, 8, 5};
    try {
        nevra::Tabela t;
        t.abrir("/proc/self/fd/" + std::to_string(fd), [] { return true; });
        percorrer(t);
    } catch (const nevra::ErroTabela&) {
    }
    return 0;
}
