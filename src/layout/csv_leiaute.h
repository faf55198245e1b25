#pragma once
// The layout as semicolon-separated text: the rows of the print table written one file for all the
// tables of the print list or one file per table, and the texts the user is told afterwards.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/resultado.h"
#include "rulebase/tabela.h"

namespace nevra {

// The first line of every layout CSV file.
inline constexpr const char* kCabecalhoCsvLeiaute =
    "NOMETABELA;ORDEM;NOMECAMPO;CHAVE;OBRIGATORIO;TIPO;DESCRICAO;TABELAORIGEM;FORMATO;REGRAS";

// The texts of the success and error dialogs.
inline constexpr const char* kCsvArquivo = "Arquivo \"";                                       // C1
inline constexpr const char* kCsvGeradoEm = "\" gerado com sucesso em \"";                     // C2
inline constexpr const char* kCsvFim = "\"!";                                                  // C3
inline constexpr const char* kCsvArquivosGerados = " arquivo(s) gerado(s) com sucesso em \"";  // C4
inline constexpr const char* kErroGeracaoCsv = "Ocorreu um erro na geração dos arquivos:\r";

// A value of the description, origin, format and rule columns as a CSV field: a line break (CR LF,
// or a lone LF) becomes one blank, a remaining CR is dropped and ";" becomes ",".
std::string limparCampoCsv(std::string_view valor);

// The file's bytes (Windows-1252, CR LF endings): the header and one line per row of the print table
// in its present order, or only the rows of table `tabela` when given. Reads the rows without moving
// the table's cursor.
std::string textoCsvLeiaute(const Tabela& cdsLeiauteImpressao,
                            std::optional<std::string_view> tabela = std::nullopt);

// mtdGerarCSVLeiaute: writes `nomeArquivo` in `pasta` from the print table (only the rows of
// `tabela` when given), built beside it and renamed into place. Nothing is written when the print
// table has no rows: the result is then Reprovado. A failure carries the file and the system's reason.
Resultado mtdGerarCSVLeiaute(const std::filesystem::path& pasta, std::string_view nomeArquivo,
                             const Tabela& cdsLeiauteImpressao,
                             std::optional<std::string_view> tabela = std::nullopt);

// The name offered for the single file: "LEIAUTE NEVRA " + exercise + ".CSV".
std::string nomeCsvLeiaute(std::string_view exercicio);
// C1 + file + C2 + folder + C3.
std::string textoCsvGerado(std::string_view arquivo, std::string_view pasta);
// count + C4 + folder + C3.
std::string textoCsvsGerados(int quantidade, std::string_view pasta);
// The error dialog's text: the heading and the error, trimmed.
std::string textoErroCsv(std::string_view erro);
// Nothing to export: none of the listed tables has field rows in the exercise.
std::string textoCsvSemLinhas(std::string_view exercicio);

// Where the export goes: a folder and, for a single file, its name; without a name, one file per
// entry of the print list, named entry + ".CSV".
struct PedidoCsvLeiaute {
    std::filesystem::path pasta;
    std::string nomeArquivo;
    std::string exercicio;  // the print exercise, named when there is nothing to write
};

// Writes the CSV file(s) of the print list from the print table already built for it and gives the
// text to show: Ok with the success text, Falha with the error text (the files written before the
// error stay), Reprovado when the print table has no rows and nothing was written.
Resultado gerarArquivosCsvLeiaute(const Tabela& cdsLeiauteImpressao, const std::vector<std::string>& lista,
                                  const PedidoCsvLeiaute& pedido);

}  // namespace nevra
