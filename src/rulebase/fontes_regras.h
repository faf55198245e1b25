#pragma once
// The readable sources of the rule base and their conversion to and from the enciphered rule
// files.
//
// Sources: TABELAS.tsv, CAMPOS.tsv and VALIDACOES.tsv, UTF-8, tab-separated, one record per line,
// the first line a header naming the dictionary columns in any order (a column left out is empty
// in every row). Inside a value \r, \n, \t and \\ stand for carriage return, line feed, tab and
// backslash. Empty lines and lines starting with # are skipped. Dates are dd/mm/yyyy.
//
// Rule files: NEVRA_PRE1.XML, NEVRA_PRE2.XML, NEVRA_PRE3.XML, datapackets whose string columns
// CMP01, CMP02 ... hold the enciphered values in the dictionary's column order, rows in source order.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/resultado.h"
#include "rulebase/esquema_regras.h"
#include "rulebase/tabela.h"

namespace nevra {

// The plain rows of one dictionary: every row holds one value per schema column, in schema order.
struct FonteRegras {
    const EsquemaRegras* esquema = nullptr;
    std::vector<std::vector<std::string>> linhas;
    std::vector<int> linhasFonte;  // source line of each row (1-based; 0 when not from a source)

    // Value of the named column in row i ("" when the schema has no such column).
    const std::string& valor(size_t linha, std::string_view coluna) const;
};

struct BaseRegras {
    FonteRegras tabelas, campos, validacoes;
    BaseRegras();
    FonteRegras& porEsquema(const EsquemaRegras& e);
    const FonteRegras& porEsquema(const EsquemaRegras& e) const;
};

// The outcome of a conversion: ok, or the reason (file, line and column named).
// Reads one source text. Checks the header (unknown or repeated column), the field count of every
// line, escapes, character range (only codes the cipher keeps: 1 to 254), text widths, integers
// and dates (dd/mm/yyyy, required in the date columns).
Resultado lerFonteTsv(const EsquemaRegras& esquema, std::string_view texto, std::string_view nomeArquivo,
                      FonteRegras& saida);
// The source text of a dictionary: header in schema order, one line per row, values escaped.
std::string escreverFonteTsv(const FonteRegras& fonte);

// The enciphered rule file of a dictionary. Seeds come from a generator seeded with `semente`, so
// the same sources always give the same files.
std::string escreverArquivoRegras(const FonteRegras& fonte, uint32_t semente = 20260101u);
// Deciphers an opened rule file (staging table) into plain rows, without conversions.
Resultado lerArquivoRegras(const EsquemaRegras& esquema, Tabela& cripto, FonteRegras& saida);

// Reads the three sources of a folder (file names matched without regard to case).
Resultado lerFontesRegras(const std::filesystem::path& pasta, BaseRegras& base);
// Reads the three rule files of a DAT folder.
Resultado lerArquivosRegras(const std::filesystem::path& pastaDat, BaseRegras& base);
// Either: a folder of sources (TABELAS.tsv ...), a DAT folder (NEVRA_PRE1.XML ...) or a program
// folder holding DAT/.
Resultado carregarBaseRegras(const std::filesystem::path& pasta, BaseRegras& base);

// nevra-regras compilar FONTES DESTINO / extrair DAT FONTES. The destination folder is created
// when missing; files are written atomically.
Resultado compilarRegras(const std::filesystem::path& fontes, const std::filesystem::path& destino);
Resultado extrairRegras(const std::filesystem::path& dat, const std::filesystem::path& fontes);

}  // namespace nevra
