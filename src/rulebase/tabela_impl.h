#pragma once
// The state of an in-memory table and the helpers its operations share. Not part of the table's
// interface.
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/lembranca_endereco.h"
#include "rulebase/filtro.h"
#include "rulebase/tabela.h"
#include "rulebase/tabela_interno.h"
#include "rulebase/tabela_ordem.h"

namespace nevra {

struct Tabela::Impl {
    interno::Dados d;
    bool ativa = false;
    bool definida = false;  // a working table defined in code: texts are cut to their width
    std::filesystem::path arquivo;

    // column lookup by name without regard to case: a hash table on the names with ASCII letters
    // upper-cased (open addressing, -1 = free), and the fully upper-cased names for the others
    std::vector<int> tabelaNomes;
    std::vector<std::string> nomesMaiusculos;
    // The last columns found by name, by where the name asked for lies in memory: rule functions ask
    // for the same few names, from the same texts, on every record. A hit still needs the name to be
    // the column's name byte for byte.
    LembrancaPorEndereco<int, 64> nomesAchados;

    // the view: all rows in order (identidade) or the listed rows
    bool identidade = true;
    std::vector<uint32_t> visao;
    size_t pos = 0;
    bool fimTabela = false;

    enum class Estado { Navegando, Inserindo, Editando } estado = Estado::Navegando;
    std::vector<std::string> pendente;
    std::vector<char> pendenteNulo;
    size_t linhaEditada = 0;

    std::string textoFiltro;
    std::unique_ptr<interno::Filtro> filtro;
    std::function<bool(size_t linha)> filtroRegistro;  // the caller's own test of a row
    bool filtrado = false;

    std::vector<interno::Indice> indices;
    int indiceSelecionado = -1;
    std::string nomeIndice;

    size_t tamanhoVisao() const { return identidade ? d.quantidadeLinhas() : visao.size(); }
    size_t linhaNaVisao(size_t i) const { return identidade ? i : visao[i]; }
    bool filtroAtivo() const { return filtrado && (filtro || filtroRegistro); }
    // Whether row `linha` passes the filter (expression and the caller's test both).
    bool passaFiltro(size_t linha) const {
        return (!filtro || filtro->avaliar(d, linha)) && (!filtroRegistro || filtroRegistro(linha));
    }
};

namespace interno {

// The state of a table; a moved-from table gets a fresh one.
Tabela::Impl& impl(std::unique_ptr<Tabela::Impl>& p);
// An empty closed state, for reads of a moved-from table.
const Tabela::Impl& implVazia();
// Trims the heap after large blocks were freed.
void liberarMemoria(size_t bytes);

void exigirAtiva(const Tabela::Impl& m);
void exigirColuna(const Tabela::Impl& m, int coluna);
// Before a move of the cursor: the table must be open; a pending row is posted.
void navegar(Tabela::Impl& m);
// The current row's storage index; throws when there is none.
size_t linhaAtualObrigatoria(const Tabela::Impl& m);
// Storage index of the current row, -1 when there is none.
long long linhaCorrente(const Tabela::Impl& m);
// Rebuilds the view from the filter and the selected index; the cursor goes to row `linhaAtual`
// when it is still in the view, else to the first row.
void reconstruirVisao(Tabela::Impl& m, long long linhaAtual = -1);
// Stores the pending row (appended or edited) and places it in the view.
void gravarPendente(Tabela::Impl& m);

}  // namespace interno
}  // namespace nevra
