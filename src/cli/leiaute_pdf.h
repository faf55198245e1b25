#pragma once
// nevra-leiaute --pdf: the layout report written as the window's preview exports it.
#include <filesystem>
#include <string>

#include "layout/relatorio_leiaute.h"

namespace nevra::cli {

// True when this build carries the report engine (a build without the desktop program has none).
bool relatorioDisponivel();

// Lays out the report of `cdsLeiauteImpressao` and writes it to `destino` as PDF. Returns "" on
// success, else the failure's text.
std::string gravarPdfLeiaute(const Tabela& cdsLeiauteImpressao, const std::string& exercicio,
                             const std::string& subtitulo, const OpcoesImpressaoLeiaute& opcoes,
                             const std::string& versaoPrograma, const std::string& versaoRegras,
                             const std::filesystem::path& destino);

}  // namespace nevra::cli
