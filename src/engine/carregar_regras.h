#pragma once
// The rule base of the program folder: checks the basic files and deciphers the three rule files
// into the table dictionary, the field dictionary and the rule descriptions of the session.
#include "base/resultado.h"
#include "sessao/sessao.h"

namespace nevra {

// Checks, in order, DAT/NEVRA_PRE1.XML, DAT/NEVRA_PRE2.XML, DAT/NEVRA_PRE3.XML, the PDF tool, its
// library and the installed rule version file; one error message per missing file. When any is
// missing the status line reports the failure, which is also the result's message (the rules are not
// loaded).
Resultado mtdVerificarArquivosBasicos(Sessao& s);

// The error text of a missing file of the program folder: "ATENÇÃO " + user + "," + line break +
// "não foi encontrado o arquivo \"" + program folder + name + "\"." + two line breaks + the request to
// reinstall.
std::string mtdMensagemArquivoAusente(const Sessao& s, std::string_view nome);

// Loads the three rule files into cdsDicionarioTabela, cdsDicionarioCampo and cdsValidacao and
// refreshes what depends on them (layout selectors, table count, step controls, load captions).
// A rule file that does not exist is skipped and its dictionary kept. A file that fails to open or
// a value that does not convert ends the load at that row, silently, with the processing controls
// disabled; the rows loaded before it stay, and the result is a failure carrying the error's text.
Resultado mtdCarregarRegras(Sessao& s);

}  // namespace nevra
