#pragma once
// Step 2 of the processing page: one validation run over the selected folder.
#include <filesystem>
#include <string>
#include <vector>

#include "base/resultado.h"
#include "sessao/sessao.h"

namespace nevra {

// Name of the control file the package step writes into the folder; a run deletes it first.
inline constexpr const char* kArquivoControle = "!NEVRA_MODULO1.DAT";

// "2) Realizar a validação [F3]": deletes the leftover control file of `pasta`, disables the ZIP
// button and runs mtdRealizarValidacao over `pasta`.
Resultado btnProcessarClick(Sessao& s, const std::filesystem::path& pasta);
// One run; the result is its outcome with the text the status line shows: Ok for a green outcome,
// Reprovado for a red one (findings, or a check that stopped the run), Cancelado at the user's request.
Resultado mtdRealizarValidacao(Sessao& s, const std::filesystem::path& pasta);
// The ordered checks of a run; the verdict is left in vgbValidacaoSemErros.
void mtdValidarPasta(Sessao& s);
// Upper-cased names of the folder's files with that extension ("*" for all), in enumeration order.
void mtdListarArquivos(std::vector<std::string>& lista, const std::filesystem::path& pasta,
                       const std::string& extensao);
// "1h2min5s", "1min", "menos de 1s".
std::string mtdTempoDecorrido(int64_t segundos);
// Fills the three file lists of the selected folder and their count captions (folder selection).
void mtdSelecionarPasta(Sessao& s, const std::filesystem::path& pasta);

}  // namespace nevra
