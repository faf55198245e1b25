#pragma once
// Step 1 of the processing page: the load parameters, the dictionary and table lists of the load,
// and the list of tables excluded from validation.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/resultado.h"
#include "sessao/sessao.h"

namespace nevra {

// "1) Carregar parâmetros [F2]". Choices that cannot make a load (no unit, load type or exercise, a
// separator line, or a load that takes a month without one) end it with an attention message and a
// focus request (Seletor::temFoco) on the selector to correct; the result is then a failure with
// that message, as it is when the rule base in memory cannot make the load.
Resultado btnCarregarParametrosClick(Sessao& s);
void mtdMontarDicionarioCarga(Sessao& s);
// Columns of the load dictionary cdsDicionario and of the tables of the load cdsTabelaCarga.
const std::vector<DefinicaoCampo>& definicaoDicionarioCarga();
const std::vector<DefinicaoCampo>& definicaoTabelaCarga();
// Running ("PROC") and parameter-loading ("CARR") states of the page; ligado = false when work starts.
void mtdEstadoControles(Sessao& s, bool ligado, std::string_view modo);

// Membership in the table lists, without regard to case.
bool listaContem(const std::vector<std::string>& lista, std::string_view nome);
// Recomputes the captions of the two lists of the exclusion page.
void atualizarLegendasListas(Sessao& s);

// Exclusion list commands. `selecionados` are indexes into the source list, moved from the last to
// the first; the insert returns the index the selection moves to (the item that followed the current
// one, else the last item; -1 when the list is left empty).
int btnCopiaClick(Sessao& s, const std::vector<int>& selecionados, int atual);
void btnApagaClick(Sessao& s, const std::vector<int>& selecionados);
// Save: false with the attention message when the list is empty, or when no file was chosen; the
// file gets one name per line, Windows-1252, CR LF after each, written atomically.
bool btnGravarListaClick(Sessao& s, const std::optional<std::filesystem::path>& arquivo);
// Load: the exclusion list becomes the file's non-blank lines, trimmed (UTF-8 when valid, else
// Windows-1252); those names leave lstTabelas, names the load does not offer stay excluded, and
// tables of the load that the old list excluded are offered again. nullopt: no file was chosen.
// A file that is not such a list (see nomesDaListaExclusao) leaves the list as it was, after an error
// message naming the file and the reason; false then, and when the file cannot be read.
bool btnCarregarListaClick(Sessao& s, const std::optional<std::filesystem::path>& arquivo);
// The table names of an exclusion list's bytes: its non-blank lines, trimmed (UTF-8 when valid, else
// Windows-1252). nullopt with the reason when the bytes are no list of names: a NUL or another
// control character (other than tab, form feed and line breaks), or a line longer than `maiorNome`
// characters.
std::optional<std::vector<std::string>> nomesDaListaExclusao(std::string_view bytes, size_t maiorNome,
                                                             std::string& motivo);
// The longest table name of the rule base (a generous bound when no rule base is loaded).
size_t maiorNomeDeTabela(const Sessao& s);
// True, after the attention message, when the exclusion list is empty (nothing to save).
bool validarListaVazia(Sessao& s);

// The fixed text of the "Procedimento para liberação das tabelas" sub-page, one line each.
const std::vector<std::string>& procedimentoLiberacao();

}  // namespace nevra
