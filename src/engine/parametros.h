#pragma once
// Step 1 of the processing page: the load parameters, the dictionary and table lists of the load,
// and the list of tables excluded from validation.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sessao.h"

namespace nevra {

// "1) Carregar parâmetros [F2]".
void btnCarregarParametrosClick(Sessao& s);
void mtdMontarDicionarioCarga(Sessao& s);
// Running ("PROC") and parameter-loading ("CARR") states of the page; ligado = false when work starts.
void mtdEstadoControles(Sessao& s, bool ligado, std::string_view modo);

// Membership in the table lists, without regard to case.
bool listaContem(const std::vector<std::string>& lista, std::string_view nome);
// Recomputes the captions of the two lists of the exclusion page.
void atualizarLegendasListas(Sessao& s);

// Exclusion list commands. `selecionados` are indexes into the source list; the insert returns the
// index the selection moves to.
int btnCopiaClick(Sessao& s, const std::vector<int>& selecionados, int atual);
void btnApagaClick(Sessao& s, const std::vector<int>& selecionados);
// Save: false with the attention message when the list is empty; the file gets one name per line.
bool btnGravarListaClick(Sessao& s, const std::optional<std::filesystem::path>& arquivo);
// Load: the exclusion list becomes the file's lines; nullopt when no file was chosen.
void btnCarregarListaClick(Sessao& s, const std::optional<std::filesystem::path>& arquivo);
bool validarListaVazia(Sessao& s);  // shows the attention message when the exclusion list is empty

// The fixed text of the "Procedimento para liberação das tabelas" sub-page, one line each.
const std::vector<std::string>& procedimentoLiberacao();

}  // namespace nevra
