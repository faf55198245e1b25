#pragma once
// The two lists of the layout printing: the tables of the print exercise that can be printed (kept in
// alphabetical order) and the tables that will be printed (in print order). Moving a table always
// takes it out of one list and puts it in the other, so a table is never in both. The report and the
// CSV export read the chosen list.
#include <string>
#include <string_view>
#include <vector>

#include "layout/leiaute.h"

namespace nevra {

// The insertion links by load: the control, its caption, the code looked for in USADA_NA_CARGA, and
// whether the link needs an exercise from 2020 on.
struct LinkCarga {
    const char* controle;
    const char* legenda;
    const char* codigo;
    bool aPartirDe2020;
};
const std::vector<LinkCarga>& linksCarga();

class ListasImpressao {
  public:
    // The rule base's consultation (null while no rule base is loaded: the lists stay empty).
    void definirConsulta(const ConsultaLeiaute* consulta) { consulta_ = consulta; }

    const std::string& exercicio() const { return exercicio_; }
    // A new print exercise empties both lists.
    void definirExercicio(std::string exercicio);
    // "2) Listar tabelas": both lists emptied, the tables of the exercise on the left.
    void listarTabelas();

    const std::vector<std::string>& disponiveis() const { return disponiveis_; }
    const std::vector<std::string>& escolhidas() const { return escolhidas_; }
    // Whether the chosen list keeps itself in alphabetical order.
    bool escolhidasOrdenadas() const { return ordenadas_; }

    // Insertions; `limparAntes` is "limpar a relação de tabelas antes de inserir".
    void inserirTodas(bool limparAntes);
    void inserirSelecao(const std::vector<std::string>& nomes, bool limparAntes);
    void inserirPorCarga(std::string_view codigo, bool limparAntes);
    void inserirFixas(bool limparAntes);
    void inserirDoExercicio(bool limparAntes);
    // False when no field row of that name is in force in the exercise (nothing moves).
    bool inserirComCampo(std::string_view nomeCampo, bool limparAntes);
    void inserirComPalavra(std::string_view palavra, bool limparAntes);

    void retirarTodas();
    void retirarSelecao(const std::vector<std::string>& nomes);
    // Sorts the chosen list once; later insertions append.
    void ordenar();
    // Dragging: the entry at `de` swaps places with the one at `para`; a `para` past the end moves it
    // to the end.
    void arrastar(int de, int para);
    // Reads a saved list (one name a line, in file order) for the print exercise: the tables the
    // exercise does not have are dropped and returned, the last file line first.
    std::vector<std::string> carregar(const std::vector<std::string>& linhasArquivo);

    // Captions of the two lists.
    std::string tituloDisponiveis() const;
    std::string tituloEscolhidas() const;
    // Whether an insertion can move anything: the left list has entries, or the chosen list has and
    // will be emptied first.
    bool insercaoPossivel(bool limparAntes) const;
    // Whether a load link is enabled: an insertion is possible, and the exercise is 2020 or later for
    // the links that need it.
    bool linkHabilitado(const LinkCarga& link, bool limparAntes) const;

  private:
    enum class Estado { Ordenada, NaOrdemDoArquivo };
    // The shared step before an insertion.
    void prepararInsercao(bool limparAntes, Estado estado);
    void moverParaEscolhidas(const std::string& nome);
    void moverParaDisponiveis(const std::string& nome);
    // Moves the left entries that pass `criterio` (a predicate on the table's row in force).
    template <class Criterio>
    void inserirOnde(bool limparAntes, Criterio criterio);

    const ConsultaLeiaute* consulta_ = nullptr;
    std::string exercicio_;
    std::vector<std::string> disponiveis_, escolhidas_;
    bool ordenadas_ = true;
};

// Texts of the print lists.
inline constexpr const char* kListaVaziaParaGravar =
    "Não há dados na lista de tabelas que será/serão impressas para gravação, verifique!";
std::string textoSemTabelaComCampo(std::string_view exercicio);  // M1 + exercise + M2
std::string textoTabelasNaoExigidas(std::string_view exercicio, const std::vector<std::string>& nomes);

}  // namespace nevra
