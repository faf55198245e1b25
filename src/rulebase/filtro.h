#pragma once
// Filter expressions of the in-memory table, compiled once and evaluated per row.
//
// Forms: a column compared with "=" or "<>" to a number ("CODTABELA=12") or to a text between
// single quotes ("COL = 'x'", two quotes inside stand for one); "COL is null" and "COL is not
// null"; "not", parentheses, "and" and "or" ("and" binds tighter). Keywords and column names are
// matched without regard to case; blanks are insignificant.
//
// Comparison: a quoted text with a text column compares the texts (case-sensitive); a number with
// a text column converts the column's text to a number (a text that is not a number is simply not
// equal); number columns compare by value, date columns by date. A null reads as an empty text, so
// both "COL is null" and "COL = ''" hold for a null and for an empty text; "<>" is the negation
// of "=".
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rulebase/tabela_interno.h"

namespace nevra::interno {

// Value of column `coluna` of the row being evaluated; false when it is null.
using LeitorValor = std::function<bool(int coluna, std::string_view& valor)>;

class Filtro {
  public:
    // Compiles `expressao` for the columns; `indice` finds a column by name (-1 when none).
    // Throws ErroTabela on a malformed expression or an unknown column.
    static std::unique_ptr<Filtro> compilar(std::string_view expressao, const std::vector<Campo>& campos,
                                            const std::function<int(std::string_view)>& indice);

    bool avaliar(const Dados& dados, size_t linha) const;
    bool avaliar(const LeitorValor& valor) const;

    struct No;

    ~Filtro();

  private:
    Filtro();
    std::vector<No> nos_;
    int raiz_ = -1;

    template <class Ler>
    bool avaliarNo(int i, const Ler& ler) const;
    friend class CompiladorFiltro;
};

}  // namespace nevra::interno
