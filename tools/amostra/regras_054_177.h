#pragma once
// The field rules 054 to 177 (planning and budget, payroll and servants, procurement bids, contracts
// and agreements, investments, fiscal publications and pension benefits): the record fixes that make
// a clean sample pass them, and the seeded fault of each. Most of them read other fields of the
// record by fixed names, the load (month, sphere, unit type) or the rule-base columns of the field.
#include <string>
#include <string_view>
#include <vector>

#include "amostra.h"
#include "planos.h"
#include "regras.h"

namespace nevra::amostra {

class AjustesRegras054a177 {
  public:
    AjustesRegras054a177(const TabelaLeiaute& t, const std::vector<PlanoCampo>& planos,
                         const CargaAmostra& c);
    void aplicar(int64_t registro, Valores& v, Gerador& g) const;

  private:
    struct Passo {
        std::string codigo;
        int campo = -1;
    };
    void aplicarPasso(const Passo& p, int64_t registro, Valores& v, Gerador& g) const;
    void ajustarLances(Valores& v, Gerador& g) const;
    int campo(std::string_view nome) const { return indiceCampo(tabela_, nome); }
    std::string novoValor(int campo, int64_t registro, Gerador& g) const;

    const TabelaLeiaute& tabela_;
    const std::vector<PlanoCampo>& planos_;
    const CargaAmostra& carga_;
    std::vector<Passo> passos_;
};

// The codes of this range that have a seeded fault, ascending.
const std::vector<std::string>& codigosFalha054a177();
// Before the record fixes run: the fields the rule reads set so that it applies to the record.
void prepararFalha054a177(std::string_view codigo, const TabelaLeiaute& t, int campo,
                          const CargaAmostra& carga, Valores& v);
// After them: the value of field `campo` (and, for a rule that reads a total or a pair, the field it
// reads) made one that the rule rejects while the other rules of the record keep passing.
void estragarFalha054a177(std::string_view codigo, const TabelaLeiaute& t, int campo, const CargaAmostra& c,
                          int64_t registro, Valores& v, Gerador& g);

}  // namespace nevra::amostra
