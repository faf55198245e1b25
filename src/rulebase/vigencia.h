#pragma once
// When a row of the rule base is in force: from its PRAZO to its PRAZO_FINAL, both days included.
// An empty (or unreadable) date reads as the zero date, so an empty PRAZO has always started and an
// empty PRAZO_FINAL has already ended. The load dictionary, the tables of a load, the layout pages and
// the sample-load generator all ask this one question.
#include <string_view>

#include "base/formato.h"
#include "rulebase/tabela.h"

namespace nevra {

struct Vigencia {
    DataHora prazo, prazoFinal;  // dates only
    bool emVigor(const DataHora& data) const {
        const DataHora d = data.soData();
        return !(prazo > d) && !(prazoFinal < d);
    }
};

// The columns PRAZO and PRAZO_FINAL of a dictionary table; throws ErroTabela when one is missing.
struct ColunasVigencia {
    int prazo = -1, prazoFinal = -1;
    static ColunasVigencia de(const Tabela& t);
};

// From a row of a dictionary table.
Vigencia vigenciaDaLinha(const LinhaTabela& linha, ColunasVigencia colunas);
// From the texts of the readable sources (dd/mm/yyyy).
Vigencia vigenciaDeTextos(std::string_view prazo, std::string_view prazoFinal);

}  // namespace nevra
