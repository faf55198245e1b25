#pragma once
// The rule files of the program folder: their names and the deciphering of one of them into its
// dictionary.
#include "rulebase/esquema_regras.h"
#include "rulebase/tabela.h"

namespace nevra {

inline constexpr const char* kArquivoVersaoRegrasLocal = "NEVRAVersaoRegrasLocal.ini";
inline constexpr const char* kArquivoBibliotecaPDF = "itextsharp.dll";

// Deciphers the staging table `cripto` (opened from a rule file) into `dicionario`, recreated
// empty with the columns of the schema. Throws on a missing CMP column or a value that does not
// convert; the rows appended before the failing one stay.
void decifrarArquivoRegras(const EsquemaRegras& esquema, Tabela& cripto, Tabela& dicionario);

}  // namespace nevra
