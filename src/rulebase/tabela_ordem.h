#pragma once
// Orders (indexes) and the search of locate over the rows of a table.
#include <string>
#include <vector>

#include "rulebase/tabela_interno.h"

namespace nevra::interno {

struct Indice {
    std::string nome;
    std::vector<int> colunas;
    bool descendente = false;             // every column descending
    std::vector<bool> colunaDescendente;  // per column (same length as colunas, or empty)

    bool descendenteEm(size_t k) const {
        return descendente || (k < colunaDescendente.size() && colunaDescendente[k]);
    }
};

// Compares two rows by the index's columns: texts by their bytes, numbers by value, dates by
// date; a null comes first. <0, 0 or >0 (ascending order).
int compararLinhas(const Dados& d, const Indice& ix, size_t a, size_t b);

// The same with the index's directions applied: <0 when row a goes before row b.
int compararLinhasNaOrdem(const Dados& d, const Indice& ix, size_t a, size_t b);

// Stable sort of the rows by the index.
void ordenar(const Dados& d, const Indice& ix, std::vector<uint32_t>& linhas);

// Where a row goes in a view ordered by the index: after the rows with an equal key.
std::vector<uint32_t>::iterator posicaoInsercao(const Dados& d, const Indice& ix,
                                                std::vector<uint32_t>& visao, size_t linha);

// The values locate looks for, converted once to the columns' types.
class Busca {
  public:
    Busca(const Dados& d, const std::vector<int>& colunas, const std::vector<std::string>& valores,
          bool semCaixa);
    bool confere(size_t linha) const;

  private:
    struct Criterio {
        int coluna;
        TipoCampo tipo;
        std::string texto;  // upper-cased when the search ignores case
        bool vazio = false;
        bool convertido = false;
        double numero = 0;
        DataHora data;
    };
    const Dados& d_;
    std::vector<Criterio> criterios_;
    bool semCaixa_;
};

}  // namespace nevra::interno
