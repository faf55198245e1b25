#pragma once
// Errors that travel through the engine's error traps. Their message is what a trap shows or
// records, so the texts follow the platform's wording ("... is not a valid integer value").
#include <stdexcept>
#include <string>

namespace nevra {

class ErroConversao : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// "'abc' is not a valid integer value"
[[noreturn]] void lancarInteiroInvalido(const std::string& texto);
[[noreturn]] void lancarFlutuanteInvalido(const std::string& texto);
[[noreturn]] void lancarDataInvalida(const std::string& texto);

}  // namespace nevra
