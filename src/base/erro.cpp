/*
 * Raises ErroConversao with the message a trap shows for text that failed to convert, quoting the
 * text as given.
 */
#include "base/erro.h"

namespace nevra {

void lancarInteiroInvalido(const std::string& t) {
    throw ErroConversao("'" + t + "' is not a valid integer value");
}
void lancarFlutuanteInvalido(const std::string& t) {
    throw ErroConversao("'" + t + "' is not a valid floating point value");
}
void lancarDataInvalida(const std::string& t) {
    throw ErroConversao("'" + t + "' is not a valid date");
}

}  // namespace nevra
