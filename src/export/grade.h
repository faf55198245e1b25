#pragma once
// What the user does to a grid's rows besides exporting them: sort by a column title and filter by
// criteria per field. Both work on the grid's in-memory table (its view), shared by the error grid and
// the layout grid.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nevra {

class Tabela;
struct Sessao;

// Sorts `tabela` by the clicked column `campo`, followed by the columns to its right in the grid's
// present order (`camposADireita`). The order is descending when the table is at this moment in the
// ascending order this operation made for the same column, else ascending; descending applies to the
// clicked column only. Moves to the first row and returns the direction (true: descending). A closed
// table, an empty or unknown field, or any failure leaves the order as it was and returns false.
bool ordenarPorColuna(Tabela& tabela, std::string_view campo, const std::vector<std::string>& camposADireita);

// The sort mark of a column: true when `campo` is the sorted column.
inline bool colunaOrdenada(std::string_view campo, std::string_view campoOrdem) {
    return !campoOrdem.empty() && campo == campoOrdem;
}

// A number as the grids show it: "." or "," as the decimal separator, no grouping, blanks around.
std::optional<double> lerNumeroGrade(std::string_view texto);

// One criterion of the filter dialog, on one field.
struct CriterioFiltro {
    enum class Modo { Valor, Intervalo };
    enum class Pesquisa { Exata, Iniciando, Parcial };
    std::string campo;
    Modo modo = Modo::Valor;
    std::string valor;   // "Primeiro valor:" in a range
    std::string ultimo;  // "Último valor:"
    Pesquisa pesquisa = Pesquisa::Parcial;
    bool maiusculas = false;  // "Maiúsculas": letter case counts
    bool naoContem = false;   // "&Não contém": keep the rows that do not match
};

// Keeps the rows of `tabela` that meet every criterion (none: every row). Numbers and dates compare
// by value in a range; texts compare as texts, ignoring letter case unless "Maiúsculas".
void filtrarTabela(Tabela& tabela, const std::vector<CriterioFiltro>& criterios);

// The error grid's operations on the session: the sort by a title (visCampoOrdem, vibDescending) and
// the filter and its clearing, which rewrite the count line.
void grdErroTitleButtonClick(Sessao& s, std::string_view campo,
                             const std::vector<std::string>& camposADireita);
void aplicarFiltroErros(Sessao& s, const std::vector<CriterioFiltro>& criterios);
void mnuLimparFiltroClick(Sessao& s);

}  // namespace nevra
