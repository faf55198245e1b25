// The manifest check on any manifest text, in a folder holding two data files: every line either
// matches, or gets its finding; nothing outside the folder is ever named or read.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/hash.h"
#include "sessao/erros.h"
#include "sessao/sessao.h"

namespace fs = std::filesystem;

namespace {
// Dialogs go nowhere.
class PortaMuda : public nevra::PortaUI {
  public:
    int exibirMensagem(const nevra::Mensagem&) override { return nevra::mrOK; }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    static const fs::path pasta = [] {
        const fs::path p = fs::temp_directory_path() / ("nevra-fuzz-manifesto-" + std::to_string(::getpid()));
        fs::create_directories(p);
        std::ofstream(p / "LEI.XML") << "<?xml version=\"1.0\"?><DATAPACKET/>";
        std::ofstream(p / "PPA.XML") << "";
        return p;
    }();
    static PortaMuda porta;
    static nevra::Sessao s(porta);
    {
        std::ofstream m(pasta / "HASH_ARQUIVOS_XMLS.TXT", std::ios::binary | std::ios::trunc);
        m.write(reinterpret_cast<const char*>(dados), static_cast<std::streamsize>(tamanho));
    }
    nevra::mtdLimparErros(s);
    try {
        (void)nevra::mtdValidarHASHArquivos(s, pasta);
    } catch (const std::runtime_error&) {
    }
    return 0;
}
