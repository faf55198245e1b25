/*
 * Shared pieces of the command-line tools: a dialog port that writes to standard error, the
 * executable's folder and the upper-cased user name.
 */
#include "cli/comum.h"

#include <cstdlib>
#include <iostream>

#include "base/processo.h"
#include "base/texto.h"

namespace nevra::cli {

namespace fs = std::filesystem;

int PortaLinhaDeComando::exibirMensagem(const Mensagem& m) {
    mensagens.push_back({m.tipo, m.texto});
    // The message's own legend wins; without one, the legend of its type is used.
    std::string titulo = m.legenda.empty() ? legendaTipoMensagem(m.tipo) : m.legenda;
    std::cerr << "[" << titulo << "] " << quebrasDeLinha(m.texto) << "\n";
    return m.tipo == mtConfirmacao ? mrNao : mrOK;
}

fs::path pastaDoExecutavel() {
    std::error_code ec;
    // Reads the Linux /proc/self/exe link. When it cannot be read, the current folder is used
    // instead.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : exe.parent_path();
}

std::string usuario() {
    return maiusculas(nomeDoUsuario());
}

}  // namespace nevra::cli
