// The system's registry of rule functions: only codes that exist, each once, of the right kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "rules/registro.h"

namespace nevra {
namespace {

TEST(RegrasDoSistema, SoCodigosQueExistemUmaVezEDoTipoCerto) {
    const auto codigos = codigosDeRegra();
    ASSERT_EQ(codigos.size(), 135u);
    EXPECT_TRUE(std::is_sorted(codigos.begin(), codigos.end(),
                               [](const char* a, const char* b) { return std::string(a) < std::string(b); }));
    const std::set<std::string> existem(codigos.begin(), codigos.end());
    EXPECT_EQ(existem.size(), 135u);

    std::set<std::string> registrados;
    for (const EntradaRegra& e : regrasDoSistema().entradas()) {
        const std::string codigo = e.codigo;
        EXPECT_TRUE(existem.count(codigo)) << codigo << " não é um código de regra";
        EXPECT_TRUE(registrados.insert(codigo).second) << codigo << " registrado duas vezes";
        // 001 to 200 are field rules, 300 to 315 table-level rules: each has exactly its kind.
        const bool deTabela = codigo >= "300";
        EXPECT_EQ(e.tabela != nullptr, deTabela) << codigo;
        EXPECT_EQ(e.campo != nullptr, !deTabela) << codigo;
        EXPECT_EQ(regrasDoSistema().procurar(nomeFuncaoRegra(codigo)), &e) << codigo;
    }
    // Every code that exists is built.
    EXPECT_EQ(registrados, existem);
}

}  // namespace
}  // namespace nevra
