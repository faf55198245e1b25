// The lists of tables to print.
#include "layout/listas_impressao.h"

#include <algorithm>
#include <set>

#include "base/texto.h"

namespace nevra {

// The list is built on first call and the same vector is returned by reference afterwards; its
// order is the order the links are offered in, and only the five entries flagged true depend on
// the exercise year in linkHabilitado.
const std::vector<LinkCarga>& linksCarga() {
    static const std::vector<LinkCarga> links = {
        {"lnkLeiauteInserirOrcamento", "Peças do Planejamento", "00", false},
        {"lnkLeiauteInserirCargaInicial", "Carga inicial", "99", false},
        {"lnkLeiauteInserirContabilidadePublica", "Contabilidade Pública", "CT", true},
        {"lnkLeiauteInserirFolhaPagamento", "Folha de Pagamento", "FP", true},
        {"lnkLeiauteInserirContratoConvenio", "Contratos e Convênios", "CC", true},
        {"lnkLeiauteInserirPatrimonioAdministrativo", "Patrimônio e Adm.", "PA", true},
        {"lnkLeiauteInserirEncerramento", "Encerramento", "13", true},
        {"lnkLeiauteInserirBP", "Benefícios Previdenciários", "BP", false},
        {"lnkLeiauteInserirCP", "Concursos Públicos", "CP", false},
        {"lnkLeiauteInserirPL", "Processos Licitatórios", "PL", false},
        {"lnkLeiauteInserirEP", "Emendas Parlamentares", "EP", false},
        {"lnkLeiauteInserirContasGoverno", "Contas de Governo", "20", false},
        {"lnkLeiauteInserirPPA", "Especial do PPA", "21", false},
        {"lnkLeiauteInserirLDO", "da LDO", "22", false},
        {"lnkLeiauteInserirLOA", "da LOA", "23", false},
        {"lnkLeiauteInserirDecreto", "Decretos Legislativos", "24", false},
    };
    return links;
}

// Both lists are only emptied here; the left list stays empty until listarTabelas is called for
// the new exercise, and ordenadas_ keeps its value.
void ListasImpressao::definirExercicio(std::string exercicio) {
    exercicio_ = std::move(exercicio);
    disponiveis_.clear();
    escolhidas_.clear();
}

// With no consultation both lists end empty. The sort is what keeps disponiveis_ alphabetical,
// which moverParaDisponiveis needs for binary_search and upper_bound.
void ListasImpressao::listarTabelas() {
    disponiveis_.clear();
    escolhidas_.clear();
    if (!consulta_) return;
    // Each table once, even when two of its rows are in force in the same exercise.
    disponiveis_ = consulta_->tabelasDoExercicio(exercicio_);
    std::sort(disponiveis_.begin(), disponiveis_.end());
}

// Clearing first returns every chosen table to the left list, so it can be picked again. The mode
// is set only when the chosen list is empty: after ordenar() or a drag, an insertion that does not
// clear keeps appending.
void ListasImpressao::prepararInsercao(bool limparAntes, Estado estado) {
    if (limparAntes && !escolhidas_.empty()) retirarTodas();
    if (escolhidas_.empty()) ordenadas_ = estado == Estado::Ordenada;
}

// The name leaves the left list even when it is already chosen, so a duplicate is never left
// behind there. In sorted mode upper_bound keeps the chosen list alphabetical; otherwise the name
// goes last.
void ListasImpressao::moverParaEscolhidas(const std::string& nome) {
    const auto d = std::find(disponiveis_.begin(), disponiveis_.end(), nome);
    if (d != disponiveis_.end()) disponiveis_.erase(d);
    if (std::find(escolhidas_.begin(), escolhidas_.end(), nome) != escolhidas_.end()) return;
    if (ordenadas_)
        escolhidas_.insert(std::upper_bound(escolhidas_.begin(), escolhidas_.end(), nome), nome);
    else
        escolhidas_.push_back(nome);
}

// Only chosen names move back, and a name already on the left is not added twice. Both
// sorted-range calls rely on disponiveis_ staying alphabetical.
void ListasImpressao::moverParaDisponiveis(const std::string& nome) {
    const auto e = std::find(escolhidas_.begin(), escolhidas_.end(), nome);
    if (e == escolhidas_.end()) return;
    escolhidas_.erase(e);
    if (!std::binary_search(disponiveis_.begin(), disponiveis_.end(), nome))
        disponiveis_.insert(std::upper_bound(disponiveis_.begin(), disponiveis_.end(), nome), nome);
}

// The candidates are copied because moverParaEscolhidas erases from disponiveis_ while the loop
// runs. They are tested in the left list's alphabetical order, and this includes tables the
// clearing step has just put back.
template <class Criterio>
void ListasImpressao::inserirOnde(bool limparAntes, Criterio criterio) {
    prepararInsercao(limparAntes, Estado::Ordenada);
    const std::vector<std::string> candidatas = disponiveis_;
    for (const std::string& nome : candidatas)
        if (criterio(nome)) moverParaEscolhidas(nome);
}

void ListasImpressao::inserirTodas(bool limparAntes) {
    inserirOnde(limparAntes, [](const std::string&) { return true; });
}

// Names not on the left list are never tested, so they are ignored.
void ListasImpressao::inserirSelecao(const std::vector<std::string>& nomes, bool limparAntes) {
    const std::set<std::string> escolha(nomes.begin(), nomes.end());
    inserirOnde(limparAntes, [&](const std::string& n) { return escolha.count(n) > 0; });
}

namespace {

// The text of a column of the table's row in force, or "" when there is none.
std::string colunaDaTabela(const LinhaTabela& l, std::string_view coluna) {
    if (!l.existe()) return {};
    // A column the row lacks gives -1 here, and so an empty text, which fails every criterion
    // below.
    const int i = l.indiceCampo(coluna);
    return i < 0 ? std::string() : l.comoTexto(i);
}

}  // namespace

void ListasImpressao::inserirPorCarga(std::string_view codigo, bool limparAntes) {
    if (!consulta_) return;
    // A table counts only when the field dictionary has rows for it and it has a table row in
    // force in the print exercise; its USADA_NA_CARGA text is then checked with contem against the
    // load code.
    inserirOnde(limparAntes, [&](const std::string& n) {
        if (!consulta_->temCampos(n)) return false;
        const LinhaTabela l = consulta_->mtdTabelaNoExercicio(n, exercicio_);
        return l.existe() && contem(colunaDaTabela(l, "USADA_NA_CARGA"), codigo);
    });
}

void ListasImpressao::inserirFixas(bool limparAntes) {
    if (!consulta_) return;
    inserirOnde(limparAntes, [&](const std::string& n) {
        if (!consulta_->temCampos(n)) return false;
        const LinhaTabela l = consulta_->mtdTabelaNoExercicio(n, exercicio_);
        // Only the exact text "S" counts as fixed.
        return l.existe() && colunaDaTabela(l, "TABELA_FIXA") == "S";
    });
}

void ListasImpressao::inserirDoExercicio(bool limparAntes) {
    if (!consulta_) return;
    inserirOnde(limparAntes, [&](const std::string& n) {
        if (!consulta_->temCampos(n)) return false;
        const LinhaTabela l = consulta_->mtdTabelaNoExercicio(n, exercicio_);
        // Exact text comparison: an EXERCICIO_ATUALIZACAO of "2024" matches only the exercise
        // "2024".
        return l.existe() && colunaDaTabela(l, "EXERCICIO_ATUALIZACAO") == exercicio_;
    });
}

// This does not go through inserirOnde: the tables come straight from the dictionary, and a name
// that is not on the left list is still added. When nothing is found it returns before
// prepararInsercao, so the chosen list is not cleared.
bool ListasImpressao::inserirComCampo(std::string_view nomeCampo, bool limparAntes) {
    if (!consulta_) return false;
    const std::vector<std::string> tabelas = consulta_->tabelasComCampo(nomeCampo, exercicio_);
    if (tabelas.empty()) return false;
    prepararInsercao(limparAntes, Estado::Ordenada);
    for (const std::string& t : tabelas) moverParaEscolhidas(t);
    return true;
}

void ListasImpressao::inserirComPalavra(std::string_view palavra, bool limparAntes) {
    // An empty word returns before prepararInsercao, so even the requested clearing does not
    // happen.
    if (palavra.empty()) return;
    inserirOnde(limparAntes, [&](const std::string& n) { return contem(n, palavra); });
}

void ListasImpressao::retirarTodas() {
    // The list is copied because moverParaDisponiveis erases from escolhidas_ while the loop runs.
    const std::vector<std::string> todas = escolhidas_;
    for (const std::string& n : todas) moverParaDisponiveis(n);
}

void ListasImpressao::retirarSelecao(const std::vector<std::string>& nomes) {
    for (const std::string& n : nomes) moverParaDisponiveis(n);
}

// Turning the mode off makes later insertions append after the sorted entries, until the list is
// emptied and prepararInsercao sets the mode again.
void ListasImpressao::ordenar() {
    std::sort(escolhidas_.begin(), escolhidas_.end());
    ordenadas_ = false;
}

void ListasImpressao::arrastar(int de, int para) {
    const int n = static_cast<int>(escolhidas_.size());
    // Out-of-range or equal positions do nothing. Any real drag ends sorted mode.
    if (de < 0 || de >= n || para < 0 || de == para) return;
    ordenadas_ = false;
    // Moves the entry to the end: dragging position 0 of [A,B,C] past the end gives [B,C,A].
    if (para >= n) {
        std::string nome = escolhidas_[static_cast<size_t>(de)];
        escolhidas_.erase(escolhidas_.begin() + de);
        escolhidas_.push_back(std::move(nome));
        return;
    }
    // Both entries swap places and the ones between do not shift: arrastar(0,2) on [A,B,C] gives
    // [C,B,A].
    std::swap(escolhidas_[static_cast<size_t>(de)], escolhidas_[static_cast<size_t>(para)]);
}

std::vector<std::string> ListasImpressao::carregar(const std::vector<std::string>& linhasArquivo) {
    listarTabelas();
    // The chosen list was just emptied, so this always turns sorted mode off and the file order is
    // kept.
    prepararInsercao(false, Estado::NaOrdemDoArquivo);
    std::vector<std::string> lidas;
    for (const std::string& linha : linhasArquivo) {
        std::string nome = apararTexto(linha);
        // A name met again adds nothing (it would otherwise be taken for one the exercise lacks).
        if (!nome.empty() && std::find(lidas.begin(), lidas.end(), nome) == lidas.end())
            lidas.push_back(std::move(nome));
    }
    // Walking the names from the last one fills ausentes last file line first. For example, a file
    // with B, X, A, B and a left list [A,B,C] gives ausentes [X], chosen [B,A] and left [C].
    std::vector<std::string> ausentes;
    for (auto it = lidas.rbegin(); it != lidas.rend(); ++it) {
        const auto d = std::find(disponiveis_.begin(), disponiveis_.end(), *it);
        if (d != disponiveis_.end())
            disponiveis_.erase(d);
        else
            ausentes.push_back(*it);
    }
    // The names that were found are then appended in file order. With no consultation loaded,
    // every name counts as absent.
    for (const std::string& nome : lidas)
        if (std::find(ausentes.begin(), ausentes.end(), nome) == ausentes.end()) escolhidas_.push_back(nome);
    return ausentes;
}

std::string ListasImpressao::tituloDisponiveis() const {
    return std::to_string(disponiveis_.size()) + " tabela(s) do leiaute de " + exercicio_ +
           " que poderá/poderão ser impressa(s):";
}

std::string ListasImpressao::tituloEscolhidas() const {
    return std::to_string(escolhidas_.size()) + " tabela(s) que será/serão impressa(s):";
}

bool ListasImpressao::insercaoPossivel(bool limparAntes) const {
    return !disponiveis_.empty() || (limparAntes && !escolhidas_.empty());
}

// This is a text comparison, which orders four-digit years correctly ("2019" < "2020"); an empty
// exercise counts as before 2020.
bool ListasImpressao::linkHabilitado(const LinkCarga& link, bool limparAntes) const {
    if (!insercaoPossivel(limparAntes)) return false;
    return !link.aPartirDe2020 || exercicio_ >= std::string_view("2020");
}

std::string textoSemTabelaComCampo(std::string_view exercicio) {
    return "Não há tabela com este campo no leiaute de \"" + std::string(exercicio) + "\"!";
}

std::string textoTabelasNaoExigidas(std::string_view exercicio, const std::vector<std::string>& nomes) {
    // Exactly one name takes the singular header; zero or several take the plural.
    std::string r = nomes.size() == 1 ? "A tabela abaixo não é exigida para \""
                                      : "As tabelas abaixo não são exigidas para \"";
    r += exercicio;
    r += "\":\r";
    // The header already ends with "\r" and each name is preceded by another, which leaves an
    // empty line between the header and the names.
    for (const std::string& n : nomes) r += "\r" + n;
    return r;
}

}  // namespace nevra
