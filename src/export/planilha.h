#pragma once
// Export of a grid's rows to a spreadsheet file the user opens in any spreadsheet program: Office Open
// XML (.xlsx, through libxlsxwriter in its constant-memory mode) or OpenDocument (.ods, its content
// streamed by libxml2's writer into a ZIP archive). One sheet: a header row with the column titles,
// then one row per grid row. Numbers become numeric cells (a money text, one with "R$", gets a
// currency format), dates become date cells with a date format, everything else text; a value that
// does not read as its column's kind is written as the text it is. Column widths fit their contents.
// The file is built beside the destination and renamed into place only when complete.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nevra {

class Tabela;

enum class FormatoPlanilha { Xlsx, Ods };

// The format a file name asks for, by its extension (any letter case); none for anything else.
std::optional<FormatoPlanilha> formatoPlanilhaPorNome(const std::filesystem::path& arquivo);

// The kind of a column's values, as its field is typed.
enum class TipoColunaPlanilha { Texto, Inteiro, Decimal, Data, DataHora };

struct ColunaPlanilha {
    std::string titulo;
    TipoColunaPlanilha tipo = TipoColunaPlanilha::Texto;
};

struct DadosPlanilha {
    // The sheet's name as the caller gives it; cut to its first 30 characters when longer.
    std::string nomeFolha;
    std::vector<ColunaPlanilha> colunas;
    std::size_t linhas = 0;
    // Fills `valores` (one text per column, as the grid shows it) with row `linha` (0-based). Called
    // twice per row, in order: once to fit the widths and once to write.
    std::function<void(std::size_t linha, std::vector<std::string>& valores)> lerLinha;
};

// Rows written so far out of the total; returning false stops the export (nothing is left behind).
using AndamentoPlanilha = std::function<bool(std::size_t feitas, std::size_t total)>;

// The sheet name a spreadsheet accepts: its first 30 characters when it has 31 or more, with the
// characters no sheet name may hold ([ ] : * ? / \) replaced by "_"; "Planilha1" when empty.
std::string nomeFolhaPlanilha(std::string_view nome);

// The rows of `tabela` as its view shows them (order and filter applied, read without moving its
// cursor), in the columns `campos` (field names, in the grid's present column order), titled with the
// fields' labels and typed by the fields' types. The table must outlive the returned rows.
DadosPlanilha dadosDaTabela(const Tabela& tabela, const std::vector<std::string>& campos,
                            std::string nomeFolha);

// The grid copied as text: a line with every column title, then a line per row, each value followed by
// a tab (every line ends with one), lines ended by CR LF; values neither quoted nor escaped.
std::string textoParaCopia(const DadosPlanilha& dados);

// Writes `dados` to `destino` in `formato`. Returns "" on success, else the failure's text
// ("cancelado" when `andamento` stopped it).
std::string gravarPlanilha(const std::filesystem::path& destino, FormatoPlanilha formato,
                           const DadosPlanilha& dados, const AndamentoPlanilha& andamento = {});

}  // namespace nevra
