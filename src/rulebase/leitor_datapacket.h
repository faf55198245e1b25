#pragma once
// Strict reader of datapacket XML documents: DATAPACKET with METADATA/FIELDS (the columns) and
// ROWDATA (one ROW per record, one attribute per column that has a value).
//
// The document must be well-formed XML 1.0 in UTF-8 or ISO-8859-1 (declared, case-insensitive; no
// declaration means UTF-8); ISO-8859-1 text is decoded to UTF-8. Any fault (bytes invalid for the
// encoding, malformed markup, a duplicated attribute, an unknown column, a value that does not
// convert to its column type, a truncated document) fails the whole read with ErroTabela, whose
// message names the line. An attribute present with an empty value is an empty text (a null for
// typed columns); an absent attribute is a null.
#include <filesystem>
#include <string_view>

#include "rulebase/tabela.h"
#include "rulebase/tabela_interno.h"

namespace nevra::interno {

// Reads a document held in memory. `dados` receives the columns and rows (replacing its content).
void lerDatapacket(std::string_view documento, Dados& dados);

// Reads a file through a window that moves forward (the file is never held whole in memory).
// `continuar`, when given, is asked now and then whether to go on (false: AberturaInterrompida).
void lerArquivoDatapacket(const std::filesystem::path& arquivo, Dados& dados,
                          const ContinuarAbertura& continuar = {});

}  // namespace nevra::interno
