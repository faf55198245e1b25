#include "rules/registro.h"

#include <algorithm>

#include "base/texto.h"
#include "engine/sessao.h"
#include "engine/tipo_tamanho.h"

namespace nevra {

RegistroRegras::RegistroRegras(std::vector<EntradaRegra> entradas) {
    for (const EntradaRegra& e : entradas)
        itens_.push_back({maiusculasAscii(nomeFuncaoRegra(e.codigo)), e.funcao});
    std::stable_sort(itens_.begin(), itens_.end(),
                     [](const Item& a, const Item& b) { return a.nomeMaiusculo < b.nomeMaiusculo; });
}

FuncaoRegra RegistroRegras::procurar(std::string_view nomeMetodo) const {
    const std::string chave = maiusculas(nomeMetodo);
    const auto it = std::lower_bound(itens_.begin(), itens_.end(), chave,
                                     [](const Item& a, const std::string& k) { return a.nomeMaiusculo < k; });
    return it != itens_.end() && it->nomeMaiusculo == chave ? it->funcao : nullptr;
}

const RegistroRegras& RegistroRegras::padrao() {
    // Each code range contributes its own table here as the rule functions are written.
    static const RegistroRegras registro{std::vector<EntradaRegra>{}};
    return registro;
}

std::string nomeFuncaoRegra(std::string_view codigo) {
    return "mtdValidarFuncao" + mtdCompletarEsquerda(codigo, '0', 3);
}

bool mtdExecutaProcedure(Sessao& s, std::string_view nomeMetodo) {
    const RegistroRegras& r = s.registroRegras ? *s.registroRegras : RegistroRegras::padrao();
    const FuncaoRegra f = r.procurar(nomeMetodo);
    if (!f) return false;
    f(s);
    return true;
}

}  // namespace nevra
