#pragma once
// A report's content as headings and tables, for the exports that keep text and cells rather than
// page images: a Rich Text document (word processors) and a spreadsheet (one sheet, the report's rows).
// Texts are UTF-8. Both files are built beside the destination and renamed into place when complete.
#include <filesystem>
#include <string>
#include <vector>

namespace nevra {

struct CelulaTabular {
    std::string texto;
    bool vermelha = false;
    bool negrito = false;
};

struct LinhaCabecalhoTabular {
    std::string texto;
    bool negrito = false;
    bool vermelha = false;
    bool cinza = false;
};

// One table of the report: heading lines above it, then its column titles and rows.
struct SecaoTabular {
    std::string nome;  // the table's name (the spreadsheet's first column)
    std::vector<LinhaCabecalhoTabular> cabecalho;
    std::vector<std::string> titulos;
    std::vector<std::vector<CelulaTabular>> linhas;  // each as many cells as titulos
    bool novaPagina = false;                         // starts on a new page (RTF)
};

struct DocumentoTabular {
    std::string titulo;                  // document title
    std::vector<std::string> cabecalho;  // lines on top of the document
    std::vector<SecaoTabular> secoes;
    std::vector<LinhaCabecalhoTabular> resumo;  // lines after the last table
    bool paisagem = true;                       // A4 landscape (RTF)
};

// Rich Text: headings as paragraphs, each section's rows as a table with a bold title row, letters
// beyond ASCII as \u escapes, red and grey as colours. Returns "" on success, else the failure's text.
std::string gravarRTF(const std::filesystem::path& destino, const DocumentoTabular& documento);

// The spreadsheet (.xlsx): one sheet named after the title, a header row "Tabela" + the first
// section's titles, then every section's rows with the section's name in the first column.
// Returns "" on success, else the failure's text.
std::string gravarPlanilhaTabular(const std::filesystem::path& destino, const DocumentoTabular& documento);

}  // namespace nevra
