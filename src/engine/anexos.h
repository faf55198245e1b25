#pragma once
// PDF and RTF attachments: which (table, field) pairs name them in this load, and the checks of
// the named files (RTF signature and size; PDF size per page counted by the page-counting tool).
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/sessao.h"

namespace nevra {

void mtdMontarCamposPDF(Sessao& s);  // fills cdsTabelasECamposPDF (NOMETABELA, NOMECAMPO), on its first row
void mtdMontarCamposRTF(Sessao& s);  // fills cdsTabelasECamposRTF
// True when every existing file of ListaTempCamposPDF passed.
bool mtdTestaLista_TamanhoPDF(Sessao& s, int limiteKb);
// True when every existing file of ListaTempCamposRTF passed.
bool mtdTestaLista_RTF(Sessao& s);
bool mtdVerificarCabecalhoRTF(const std::filesystem::path& arquivo);
int64_t mtdTamanhoArquivo(const std::filesystem::path& arquivo);  // -1 when there is no such file

}  // namespace nevra
