#pragma once
// What the command-line tools share: the port that writes dialogs to standard error, the program
// folder of the running executable and the logged-on user.
#include <filesystem>
#include <string>
#include <vector>

#include "cli/saida.h"
#include "sessao/porta_ui.h"

namespace nevra::cli {

// Dialogs go to standard error and are kept for the JSON output; confirmations answer No.
class PortaLinhaDeComando : public PortaUI {
  public:
    std::vector<MensagemMostrada> mensagens;
    int exibirMensagem(const Mensagem& m) override;
};

std::filesystem::path pastaDoExecutavel();
// The logged-on user's name, upper-cased ("" when unknown).
std::string usuario();

}  // namespace nevra::cli
