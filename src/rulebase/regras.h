#pragma once
// The rule-base loader: checks the basic files of the program folder and deciphers the three rule
// files into the table dictionary, the field dictionary and the rule descriptions of the session.
#include <string_view>

#include "engine/sessao.h"
#include "rulebase/esquema_regras.h"

namespace nevra {

inline constexpr const char* kArquivoVersaoRegrasLocal = "NEVRAVersaoRegrasLocal.ini";
inline constexpr const char* kArquivoBibliotecaPDF = "itextsharp.dll";

// Checks, in order, DAT/NEVRA_PRE1.XML, DAT/NEVRA_PRE2.XML, DAT/NEVRA_PRE3.XML, the PDF tool, its
// library and the installed rule version file; one error message per missing file. When any is
// missing the status line reports the failure and the result is false (the rules are not loaded).
bool mtdVerificarArquivosBasicos(Sessao& s);

// Loads the three rule files into cdsDicionarioTabela, cdsDicionarioCampo and cdsValidacao and
// refreshes what depends on them (layout selectors, table count, step controls, load captions).
// A rule file that does not exist is skipped and its dictionary kept. A file that fails to open or
// a value that does not convert ends the load at that row, silently, with the processing controls
// disabled; the rows loaded before it stay.
void mtdCarregarRegras(Sessao& s);

// Deciphers the staging table `cripto` (opened from a rule file) into `dicionario`, recreated
// empty with the columns of the schema. Throws on a missing CMP column or a value that does not
// convert; the rows appended before the failing one stay.
void decifrarArquivoRegras(const EsquemaRegras& esquema, Tabela& cripto, Tabela& dicionario);

}  // namespace nevra
