#pragma once
// The error trap every checking operation runs in: an error raised inside the operation ends it and
// is handed, as its text, to the trap's treatment, which turns it into a finding or a message naming
// the operation. What the operation recorded before the error stays recorded.
#include <exception>
#include <string>
#include <utility>

namespace nevra {

// Runs `operacao`; true when it ended normally. When it raises an error, `tratar` receives the
// error's text (as the error says it, untrimmed) and the result is false.
template <class Operacao, class Tratamento>
bool armadilha(Operacao&& operacao, Tratamento&& tratar) {
    try {
        std::forward<Operacao>(operacao)();
        return true;
    } catch (const std::exception& e) {
        std::forward<Tratamento>(tratar)(std::string(e.what()));
    }
    return false;
}

// The same for an operation with a result: its result, or `seFalhar` after `tratar` saw the error.
template <class Resultado, class Operacao, class Tratamento>
Resultado armadilhaOu(Resultado seFalhar, Operacao&& operacao, Tratamento&& tratar) {
    try {
        return std::forward<Operacao>(operacao)();
    } catch (const std::exception& e) {
        std::forward<Tratamento>(tratar)(std::string(e.what()));
    }
    return seFalhar;
}

}  // namespace nevra
