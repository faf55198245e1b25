#pragma once
// The small result an operation gives its caller: how it ended and, when it did not succeed, a text
// that says why. Fronts act on it (a dialog, an exit status); findings never travel this way.
#include <string>
#include <utility>

namespace nevra {

struct Resultado {
    enum class Estado {
        Ok,         // done, and the outcome is positive (a load without findings)
        Reprovado,  // done, and the outcome is negative (a load with findings)
        Cancelado,  // stopped at the user's request
        Falha,      // could not be done (missing files, choices that make no load, an error)
    };
    Estado estado = Estado::Ok;
    std::string mensagem;

    bool ok() const { return estado == Estado::Ok; }
    explicit operator bool() const { return ok(); }

    static Resultado sucesso(std::string m = {}) { return {Estado::Ok, std::move(m)}; }
    static Resultado reprovado(std::string m = {}) { return {Estado::Reprovado, std::move(m)}; }
    static Resultado cancelado(std::string m = {}) { return {Estado::Cancelado, std::move(m)}; }
    static Resultado falha(std::string m) { return {Estado::Falha, std::move(m)}; }
};

}  // namespace nevra
