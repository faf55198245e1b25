#pragma once
// Rule functions are looked up by name, "mtdValidarFuncao" + a three-digit code, without regard
// to case; a name that is not registered is skipped silently.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nevra {

struct Sessao;
using FuncaoRegra = void (*)(Sessao&);

struct EntradaRegra {
    const char* codigo;  // "001", "024", "311"
    FuncaoRegra funcao;
};

class RegistroRegras {
  public:
    explicit RegistroRegras(std::vector<EntradaRegra> entradas);
    // The function registered under the method name ("mtdValidarFuncao024"), or nullptr.
    FuncaoRegra procurar(std::string_view nomeMetodo) const;
    // The system's own rule functions, joined from the tables of each code range.
    static const RegistroRegras& padrao();

  private:
    struct Item {
        std::string nomeMaiusculo;
        FuncaoRegra funcao;
    };
    std::vector<Item> itens_;  // sorted by name
};

// "mtdValidarFuncao" + the code left-padded with "0" to three characters.
std::string nomeFuncaoRegra(std::string_view codigo);

// Looks the method up in the session's registry and calls it; false when the name is unknown.
bool mtdExecutaProcedure(Sessao& s, std::string_view nomeMetodo);

}  // namespace nevra
