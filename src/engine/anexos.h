#pragma once
// PDF and RTF attachments: which (table, field) pairs name them in this load, and the checks of
// the named files (RTF signature and size; PDF size per page counted by the page-counting tool).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/processo.h"
#include "sessao/sessao.h"

namespace nevra {

void mtdMontarCamposPDF(Sessao& s);  // fills cdsTabelasECamposPDF (NOMETABELA, NOMECAMPO), on its first row
void mtdMontarCamposRTF(Sessao& s);  // fills cdsTabelasECamposRTF
// The names of the lists are looked up in vgsPastaProcessamento without regard to case; a name that
// would leave that folder (absolute, or with a ".." step) is treated as a missing file.
//
// True when every existing file of ListaTempCamposPDF passed. Runs the page-counting tool
// (vgsPastaPrograma / vgsArquivoPDFTools, with "itextsharp.dll" beside it) once per file, with the
// folder as the tool's working folder; false at once, without findings, when either file is missing.
bool mtdTestaLista_TamanhoPDF(Sessao& s, int limiteKb);
// True when every existing file of ListaTempCamposRTF passed.
bool mtdTestaLista_RTF(Sessao& s);
// True when the first line of the file (up to CR or LF), upper-cased, contains "{\RTF1\".
bool mtdVerificarCabecalhoRTF(const std::filesystem::path& arquivo);
// Runs a program as executarComando does; a failure inside shows the error dialog "Ocorreu um erro na
// execução de comandos:", a line break and the failure's text (the result then has an empty output
// and iniciado false).
ResultadoComando mtdExecutarComando(Sessao& s, const std::vector<std::string>& argumentos,
                                    const OpcoesComando& opcoes = {});
int64_t mtdTamanhoArquivo(const std::filesystem::path& arquivo);  // -1 when there is no such file

}  // namespace nevra
