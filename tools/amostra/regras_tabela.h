#pragma once
// The table-level rules 300 to 315 that a table's row of the rule base names: what the records of a
// clean sample carry so that the table passes them (the accounting movement's group totals, transfer
// accounts and movement types; the plan's years; every fiscal target with every kind of value; the
// codes the officials' pay, the councils and the consortium must list), and the records written
// after those asked for when something the rules require is still missing once the records, with
// their seeded faults, are written.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "amostra.h"
#include "regras.h"
#include "valores.h"

namespace nevra::amostra {

// The transfer accounts a monthly load of the unit must carry ("" when the rule asks none): granted
// by the executive, received by the council and the foundations (the unit type tested as the rule
// tests it, by occurrence in a text of codes).
std::string contaTransferenciaConcedida(const CargaAmostra& c);
std::string contaTransferenciaRecebida(const CargaAmostra& c);
// The total account of a group of the accounting movement: the digit and ten zeros.
std::string contaGrupo(int grupo);

// Something the file must carry: a record with these values (or, when `outroQueOPrimeiro`, a record
// whose field differs from the first record's). `id` names it for the faults that leave it out on
// purpose: "CAMPO=VALOR", fields joined by "|", or "CAMPO<>" for a value other than the first.
struct Exigencia {
    std::string id;
    std::vector<std::pair<int, std::string>> valores;
    bool outroQueOPrimeiro = false;
    int especial = -1;  // the movement's special record written for it
    bool atendida = false;
};

std::string idExigencia(std::string_view campo, std::string_view valor);

class RegrasTabela {
  public:
    // Draws the amounts of the movement's special records from the table's generator, as the first
    // thing the table draws.
    RegrasTabela(const TabelaLeiaute& t, const CargaAmostra& c, Gerador& g);

    // Record r of the `total` asked for, before the record fixes: the movement's special accounts
    // first, then accounts drawn at random; the movement type of the load.
    void aplicar(int64_t r, int64_t total, Valores& v, Gerador& g) const;
    // Requirements a seeded fault leaves out on purpose (by id).
    void dispensar(const std::vector<std::string>& ids);
    // The record as written, after its faults: the requirements it meets.
    void observar(const Valores& v);
    // The requirements no record met, in order: one more record each.
    std::vector<const Exigencia*> pendentes() const;
    // The values of the record written for requirement `e` (after its values are drawn, before the
    // record fixes).
    void completar(const Exigencia& e, Valores& v, Gerador& g) const;

  private:
    struct Especial {
        std::string conta;
        int64_t debito, credito;  // cents
    };
    std::string contaAleatoria(Gerador& g) const;
    void exigir(std::vector<std::pair<std::string_view, std::string>> valores, int especial = -1);

    const TabelaLeiaute& tabela_;
    // The accounting movement (rule 311).
    bool movimento_ = false, encerramento_ = false;
    int conta_ = -1, tipo_ = -1, debito_ = -1, credito_ = -1;
    std::string tipoPadrao_;
    std::vector<Especial> especiais_;
    std::vector<Exigencia> exigencias_;
    std::string primeiro_;  // the first record's value of a "CAMPO<>" requirement
    bool viuPrimeiro_ = false;
};

}  // namespace nevra::amostra
