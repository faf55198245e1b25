#pragma once
// The submission package: after a complete load validated without findings, the folder is packed
// into one ZIP file with the control file "!NEVRA_MODULO1.DAT" first, whose lines describe the load
// and carry the digest of every data file, each line enciphered with the field cipher.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/resultado.h"
#include "sessao/sessao.h"

namespace nevra {

inline constexpr const char* kModificadosAposValidacao =
    "Arquivo(s) foi(ram) modificado(s) após a validação da carga...";
inline constexpr const char* kErroGeracaoZip = "Ocorreu um erro na geração do arquivo ZIP:";
inline constexpr const char* kTituloGerandoZip = "Gerando arquivo ZIP...";

// "3) Gerar o arquivo ZIP [F4]": re-checks the manifest and the files of the run, checks the unit
// code, asks where to save, writes the control file and the archive and reports the outcome in a
// dialog. Ok when the archive was written; Reprovado when a file changed after the validation;
// Cancelado when the save dialog was cancelled; Falha otherwise (the dialog says why).
Resultado btnGerarZIPClick(Sessao& s);

// Proposed archive name for the unit code: code, load type, exercise and (for monthly loads) month,
// then ".ZIP"; only ".ZIP" for the load types without a name of their own.
std::string mtdNomeArquivoZIP(const Sessao& s, std::string_view codigo);

// Writes the enciphered control file into `pasta`. On failure shows the error dialog and gives false.
bool mtdGerarArquivoControle(Sessao& s, const std::filesystem::path& pasta);

// What the control file says, as plain values.
struct DadosControle {
    std::string versaoPrograma, versaoRegras;
    bool esferaMunicipal = true;
    bool previdenciaPropria = true;
    std::string tipoFiscalizado;
    std::string tipoCarga, exercicio, mes;
    bool anexos = false;
    std::string tamanhoPagina;                                  // the page-limit field's text, as typed
    std::vector<std::pair<std::string, std::string>> arquivos;  // data file name and its digest
    size_t quantidadePDF = 0, quantidadeRTF = 0;                // attachments packed
};
// The plain lines of the control file, in order.
std::vector<std::string> linhasControle(const DadosControle& d);
// The CARGA_ value: "03/2015 MS", "99/2015 99", "/2015 XX" for a type without a period of its own.
std::string textoCargaControle(std::string_view tipoCarga, std::string_view exercicio, std::string_view mes);

// The names, as the run listed them, of the files the archive takes after the control file: data
// files not excluded, then (when attachments are packed) the PDFs and the RTFs.
std::vector<std::string> arquivosDoPacote(const Sessao& s);

// Where the archive is written: the chosen path with its file name upper-cased (never the folder's).
std::filesystem::path caminhoDoPacote(const std::filesystem::path& escolhido);

}  // namespace nevra
