#pragma once
// The structure check of a run: the folder against the load (mandatory, foreign and excluded
// files), then every data file's encoding, change-log marks, name, field list, types and widths,
// records, and the attachments the records name.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "sessao/sessao.h"

namespace nevra {

// True when the run may go on to the content validation.
bool mtdVerificarCargaValida(Sessao& s);
// Opens a data file of the folder being validated into cdsXML, on its first record. False without
// a finding when the folder has no such file; false with a finding when it does not open.
bool mtdAbrirXML(Sessao& s, const std::string& nomeArquivo);
// A data file's size and modification time now; an empty path when they cannot be read.
Sessao::OrigemXML mtdCarimboArquivoXML(const std::filesystem::path& caminho);
// True when the file still has the size and modification time it had when `origem` was taken.
bool mtdArquivoXMLInalterado(const Sessao::OrigemXML& origem);
// Fills cdsCamposSQL from cdsDicionario as the caller filtered it.
void mtdMontarCamposLayout(Sessao& s);
// Why a file of the folder being validated must not be opened (not a plain file of the folder);
// nullopt when it may.
std::optional<std::string> mtdImpedimentoArquivo(const Sessao& s, const std::filesystem::path& caminho);
// The open-error finding with its reason: the file cannot be opened and must be made again.
std::string mtdTextoErroAbertura(const std::string& nomeArquivo, const std::string& motivo);
// True when the first 256 characters of the file declare the encoding UTF-8 or ISO-8859-1.
bool mtdVerificarCodificacao(Sessao& s, const std::filesystem::path& arquivo);
// True when some line of the file contains the text, both upper-cased.
bool mtdArquivoContemTexto(const std::filesystem::path& arquivo, std::string_view texto);

}  // namespace nevra
