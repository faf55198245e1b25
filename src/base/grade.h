#pragma once
// A grid of rows as a list, a spreadsheet or a report receives it: a name, the columns with their
// titles, kinds and widths, and the rows as texts. The error list and the layout rows are turned into
// one, and every writer (CSV, spreadsheets, printed reports) reads only this.
#include <string>
#include <string_view>
#include <vector>

namespace nevra {

struct ColunaGrade {
    enum class Tipo { Texto, Inteiro, Numero, Data };
    std::string nome;    // the column's name in the table it came from ("DESCRERRO")
    std::string titulo;  // the title shown ("ERRO"); empty = the name
    Tipo tipo = Tipo::Texto;
    int largura = 0;  // characters; 0 = fitted to the contents

    const std::string& tituloExibido() const { return titulo.empty() ? nome : titulo; }
};

struct Grade {
    std::string nome;  // sheet or report name
    std::vector<ColunaGrade> colunas;
    std::vector<std::vector<std::string>> linhas;  // one text per column
};

// The grid as CSV text: a line of the columns' names (or titles), then one line per row, each line
// ended by CR LF; values holding the separator, a quote or a line break are quoted, quotes doubled
// (RFC 4180). UTF-8, as the values are.
std::string textoCsv(const Grade& grade, char separador = ';', bool cabecalhoComTitulos = false);
// One CSV value, quoted when it must be.
std::string valorCsv(std::string_view valor, char separador = ';');

}  // namespace nevra
