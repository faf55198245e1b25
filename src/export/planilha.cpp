/*
 * Exports a grid's rows to a spreadsheet file as .xlsx or .ods, and also builds the grid's
 * tab-separated copy text. gravarPlanilha reads every row twice through DadosPlanilha::lerLinha.
 * The first pass, larguras, fits the column widths and estimates the output size. The second pass,
 * gravarXlsx or gravarOds, classifies each value with classificar and writes it as a number,
 * currency, date or text cell. Progress is reported as two halves, and the file is built under a
 * partial name and renamed onto the destination only after it is complete and synced.
 */
#include "export/planilha.h"

#include "export/grade.h"

#include <libxml/xmlwriter.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "base/arquivos.h"
#include "base/formato.h"
#include "base/texto.h"
#include "package/arquivo_zip.h"
#include "rulebase/tabela.h"

namespace nevra {

namespace fs = std::filesystem;

namespace {

// Caps the fitted width, so a 200-character value still gets a column of 80 + 2 = 82 characters.
constexpr std::size_t kLarguraMaxima = 80;  // characters; longer texts wrap in the spreadsheet
constexpr const char* kFormatoMoeda = "\"R$\" #,##0.00";
constexpr const char* kFormatoData = "dd/mm/yyyy";
constexpr const char* kFormatoDataHora = "dd/mm/yyyy hh:mm:ss";

// What one value becomes in the sheet.
struct Celula {
    // Texto means the value is written as the text it is; numero and data matter only for the
    // other kinds.
    enum class Tipo { Texto, Numero, Moeda, Data, DataHora } tipo = Tipo::Texto;
    double numero = 0;
    DataHora data;
};

// A money text as grids show it: "R$ 1.234,56", "-R$ 0,50", "1.234,56 R$".
std::optional<double> lerNumeroComMoeda(std::string_view texto) {
    // Drops every "R$", dot and space and turns commas into dots: "R$ 1.234,56" becomes "1234.56"
    // and "-R$ 0,50" becomes "-0.50". This is why dots are taken as grouping here, unlike in
    // lerNumeroGrade.
    std::string limpo;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        const char c = texto[i];
        if (c == 'R' && i + 1 < texto.size() && texto[i + 1] == '$') {
            ++i;
            continue;
        }
        if (c == '.' || c == ' ') continue;
        limpo += c == ',' ? '.' : c;
    }
    return lerDouble(limpo);
}

// True for an empty text too, since find_first_not_of then finds nothing.
bool soBrancos(std::string_view v) {
    return v.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// Decides a value's cell kind from its column kind; a value that does not parse keeps the default
// Texto, so it is written as the text it is.
Celula classificar(TipoColunaPlanilha tipo, std::string_view valor) {
    Celula c;
    if (tipo == TipoColunaPlanilha::Texto || soBrancos(valor)) return c;  // empty numbers, dates: texts
    switch (tipo) {
        case TipoColunaPlanilha::Texto:
            break;
        case TipoColunaPlanilha::Inteiro:
        case TipoColunaPlanilha::Decimal: {
            // Money is recognised by the text itself, not by the field type, so any Inteiro or
            // Decimal column value containing "R$" gets the currency format.
            const bool moeda =
                valor.find("R$") != std::string_view::npos || valor.find("r$") != std::string_view::npos;
            std::optional<double> n;
            if (moeda)
                n = lerNumeroComMoeda(valor);
            else if (tipo == TipoColunaPlanilha::Inteiro) {
                // An Inteiro column accepts only integers; a value like "1,5" fails here and stays
                // a text cell.
                if (auto i = lerInteiro(valor)) n = static_cast<double>(*i);
            } else
                n = lerNumeroGrade(valor);
            if (n) {
                c.tipo = moeda ? Celula::Tipo::Moeda : Celula::Tipo::Numero;
                c.numero = *n;
            }
            break;
        }
        case TipoColunaPlanilha::Data:
        case TipoColunaPlanilha::DataHora:
            if (auto d = lerData(apararTexto(valor))) {
                c.data = *d;
                // A Data column whose value carries a nonzero time is promoted to DataHora, so the
                // time is not hidden by the date-only format.
                const bool comHora = d->hora || d->minuto || d->segundo;
                c.tipo = tipo == TipoColunaPlanilha::DataHora || comHora ? Celula::Tipo::DataHora
                                                                         : Celula::Tipo::Data;
            }
            break;
    }
    return c;
}

// Column widths in characters, fitted to the titles and the values (capped), read in one pass, which
// also bounds the size of the sheet's text.
std::vector<double> larguras(const DadosPlanilha& d, const AndamentoPlanilha& andamento, bool& cancelado,
                             std::uintmax_t& bytes) {
    // Starts at 4 characters, so a column titled "Id" with short values is still 4 + 2 = 6 wide.
    std::vector<std::size_t> maiores(d.colunas.size(), 4);
    for (std::size_t c = 0; c < d.colunas.size(); ++c)
        maiores[c] = std::max(maiores[c], comprimentoCaracteres(d.colunas[c].titulo));
    std::vector<std::string> valores;
    for (std::size_t r = 0; r < d.linhas; ++r) {
        valores.assign(d.colunas.size(), {});
        d.lerLinha(r, valores);
        for (std::size_t c = 0; c < d.colunas.size() && c < valores.size(); ++c) {
            // Adds 64 bytes of overhead per cell to the byte count. The total only decides whether
            // ZIP64 is used, so overestimating is harmless.
            bytes += valores[c].size() + 64;     // markup of a cell, generously
            // Character count never exceeds byte count, so comprimentoCaracteres runs only when
            // the byte length could beat the current maximum.
            if (valores[c].size() > maiores[c])  // bytes bound characters from above
                maiores[c] = std::max(maiores[c], comprimentoCaracteres(valores[c]));
        }
        // Checks every 4096 rows (r & 0xFFF == 0). This pass reports the first half of the
        // progress: with 10000 rows, row 4096 reports 2048 of 10000.
        if (andamento && (r & 0xFFF) == 0 && !andamento(r / 2, d.linhas)) {
            cancelado = true;
            return {};
        }
    }
    std::vector<double> r;
    // Each width gets 2 characters of padding after the cap, e.g. a longest value of 10 characters
    // gives 12.
    for (std::size_t m : maiores) r.push_back(static_cast<double>(std::min(m, kLarguraMaxima)) + 2);
    return r;
}

// ---- Office Open XML

std::string gravarXlsx(const fs::path& temp, const DadosPlanilha& d, const std::vector<double>& largura,
                       bool grande, const AndamentoPlanilha& andamento) {
    // libxlsxwriter's constant-memory temporary files go in the destination's folder, or the
    // current folder when the path has none.
    const std::string pastaTemp = temp.parent_path().empty() ? "." : temp.parent_path().string();
    lxw_workbook_options opcoes{};
    opcoes.constant_memory = LXW_TRUE;
    opcoes.tmpdir = const_cast<char*>(pastaTemp.c_str());
    // ZIP64 records only when the sheet may pass the classic format's 4 GB limits.
    opcoes.use_zip64 = grande ? LXW_TRUE : LXW_FALSE;
    lxw_workbook* livro = workbook_new_opt(temp.c_str(), &opcoes);
    if (!livro) return "não foi possível criar " + temp.string();
    // Uses the same sanitised name as the .ods path, so an invalid character cannot make
    // workbook_add_worksheet fail for that reason.
    const std::string nome = nomeFolhaPlanilha(d.nomeFolha);
    lxw_worksheet* folha = workbook_add_worksheet(livro, nome.c_str());
    lxw_format* moeda = workbook_add_format(livro);
    format_set_num_format(moeda, kFormatoMoeda);
    lxw_format* data = workbook_add_format(livro);
    format_set_num_format(data, kFormatoData);
    lxw_format* dataHora = workbook_add_format(livro);
    format_set_num_format(dataHora, kFormatoDataHora);
    lxw_format* titulo = workbook_add_format(livro);
    format_set_bold(titulo);
    // Checked only after the formats are added. Either way the workbook must be closed before
    // returning, to release what it holds.
    if (!folha) {
        workbook_close(livro);
        return "nome de planilha inválido: " + nome;
    }
    for (std::size_t c = 0; c < d.colunas.size(); ++c) {
        // Widths come from larguras, which returns one per column, so indexing by c stays in
        // range.
        worksheet_set_column(folha, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), largura[c],
                             nullptr);
        worksheet_write_string(folha, 0, static_cast<lxw_col_t>(c), d.colunas[c].titulo.c_str(), titulo);
    }
    std::vector<std::string> valores;
    for (std::size_t r = 0; r < d.linhas; ++r) {
        valores.assign(d.colunas.size(), {});
        d.lerLinha(r, valores);
        // Data starts at sheet row 1 because row 0 holds the titles.
        const auto linha = static_cast<lxw_row_t>(r + 1);
        for (std::size_t c = 0; c < d.colunas.size(); ++c) {
            const auto col = static_cast<lxw_col_t>(c);
            // A row reader that returns fewer values than columns leaves the missing cells as
            // empty text.
            const std::string& v = c < valores.size() ? valores[c] : std::string();
            const Celula cel = classificar(d.colunas[c].tipo, v);
            lxw_error e = LXW_NO_ERROR;
            switch (cel.tipo) {
                case Celula::Tipo::Numero:
                    e = worksheet_write_number(folha, linha, col, cel.numero, nullptr);
                    break;
                case Celula::Tipo::Moeda:
                    e = worksheet_write_number(folha, linha, col, cel.numero, moeda);
                    break;
                case Celula::Tipo::Data:
                case Celula::Tipo::DataHora: {
                    lxw_datetime dt{cel.data.ano,  cel.data.mes,    cel.data.dia,
                                    cel.data.hora, cel.data.minuto, static_cast<double>(cel.data.segundo)};
                    e = worksheet_write_datetime(folha, linha, col, &dt,
                                                 cel.tipo == Celula::Tipo::Data ? data : dataHora);
                    break;
                }
                case Celula::Tipo::Texto:
                    // An empty value writes nothing, leaving a blank cell rather than an empty
                    // string cell.
                    e = v.empty() ? LXW_NO_ERROR
                                  : worksheet_write_string(folha, linha, col, v.c_str(), nullptr);
                    break;
            }
            // A value the cell kind refuses goes in as the text it is.
            if (e != LXW_NO_ERROR && cel.tipo != Celula::Tipo::Texto)
                e = worksheet_write_string(folha, linha, col, v.c_str(), nullptr);
            if (e != LXW_NO_ERROR) {
                workbook_close(livro);
                // Reports r + 2 as the row: one for the title row and one for counting from 1,
                // matching what the spreadsheet shows.
                return std::string(lxw_strerror(e)) + " (linha " + std::to_string(r + 2) + ")";
            }
        }
        // This pass reports the second half: with 10000 rows, row 4096 reports (10000 + 4096) / 2
        // = 7048.
        if (andamento && (r & 0xFFF) == 0 && !andamento((d.linhas + r) / 2, d.linhas)) {
            workbook_close(livro);
            return "cancelado";
        }
    }
    // With constant memory on, workbook_close assembles and writes the file, so its error is the
    // final result of the export.
    if (const lxw_error e = workbook_close(livro); e != LXW_NO_ERROR) return lxw_strerror(e);
    return {};
}

// ---- OpenDocument

using Escritor = std::unique_ptr<xmlTextWriter, decltype(&xmlFreeTextWriter)>;

// libxml2 takes UTF-8 as xmlChar pointers, so this only reinterprets the bytes.
const xmlChar* X(const char* s) {
    return reinterpret_cast<const xmlChar*>(s);
}

void atributo(xmlTextWriterPtr w, const char* nome, const std::string& valor) {
    xmlTextWriterWriteAttribute(w, X(nome), X(valor.c_str()));
}

// Uses 15 significant digits, so 0.1 is written as "0.1" rather than as a long binary expansion.
std::string numeroOds(double n) {
    char b[64];
    std::snprintf(b, sizeof b, "%.15g", n);
    return b;
}

// Produces the ISO form office:date-value expects: YYYY-MM-DD, with THH:MM:SS appended when the
// time is kept.
std::string dataOds(const DataHora& d, bool comHora) {
    char b[40];
    if (comHora)
        std::snprintf(b, sizeof b, "%04d-%02d-%02dT%02d:%02d:%02d", d.ano, d.mes, d.dia, d.hora, d.minuto,
                      d.segundo);
    else
        std::snprintf(b, sizeof b, "%04d-%02d-%02d", d.ano, d.mes, d.dia);
    return b;
}

// The number styles of the content: currency in reais with two decimals, date, date and time.
void estilosAutomaticos(xmlTextWriterPtr w, const std::vector<double>& largura) {
    xmlTextWriterStartElement(w, X("office:automatic-styles"));
    for (std::size_t c = 0; c < largura.size(); ++c) {
        xmlTextWriterStartElement(w, X("style:style"));
        // Column styles are named co1 … coN, and gravarConteudoOds refers to them by the same
        // numbering.
        atributo(w, "style:name", "co" + std::to_string(c + 1));
        atributo(w, "style:family", "table-column");
        xmlTextWriterStartElement(w, X("style:table-column-properties"));
        atributo(w, "fo:break-before", "auto");
        char cm[32];
        // Turns characters into centimetres at 0.2 cm each plus 0.2 cm: width 12 gives "2.600cm"
        // and 82 gives "16.600cm".
        std::snprintf(cm, sizeof cm, "%.3fcm", 0.2 * largura[c] + 0.2);
        atributo(w, "style:column-width", cm);
        xmlTextWriterEndElement(w);
        xmlTextWriterEndElement(w);
    }

    xmlTextWriterStartElement(w, X("number:currency-style"));
    atributo(w, "style:name", "N_MOEDA");
    xmlTextWriterStartElement(w, X("number:currency-symbol"));
    atributo(w, "number:language", "pt");
    atributo(w, "number:country", "BR");
    xmlTextWriterWriteString(w, X("R$"));
    xmlTextWriterEndElement(w);
    // The literal space separates the "R$" symbol from the number, with two fixed decimals and
    // digit grouping.
    xmlTextWriterWriteElement(w, X("number:text"), X(" "));
    xmlTextWriterStartElement(w, X("number:number"));
    atributo(w, "number:decimal-places", "2");
    atributo(w, "number:min-decimal-places", "2");
    atributo(w, "number:min-integer-digits", "1");
    atributo(w, "number:grouping", "true");
    xmlTextWriterEndElement(w);
    xmlTextWriterEndElement(w);

    const auto estiloData = [&](const char* nome, bool comHora) {
        xmlTextWriterStartElement(w, X("number:date-style"));
        atributo(w, "style:name", nome);
        const auto parte = [&](const char* elemento) {
            xmlTextWriterStartElement(w, X(elemento));
            atributo(w, "number:style", "long");
            xmlTextWriterEndElement(w);
        };
        parte("number:day");
        xmlTextWriterWriteElement(w, X("number:text"), X("/"));
        parte("number:month");
        xmlTextWriterWriteElement(w, X("number:text"), X("/"));
        xmlTextWriterStartElement(w, X("number:year"));
        atributo(w, "number:style", "long");
        xmlTextWriterEndElement(w);
        if (comHora) {
            xmlTextWriterWriteElement(w, X("number:text"), X(" "));
            parte("number:hours");
            xmlTextWriterWriteElement(w, X("number:text"), X(":"));
            parte("number:minutes");
            xmlTextWriterWriteElement(w, X("number:text"), X(":"));
            parte("number:seconds");
        }
        xmlTextWriterEndElement(w);
    };
    estiloData("N_DATA", false);
    estiloData("N_DATAHORA", true);

    // The cell styles tie each number style to a cell. celula names ce_moeda, ce_data and
    // ce_datahora, and the title row uses ce_titulo.
    const std::pair<const char*, const char*> celulas[] = {
        {"ce_moeda", "N_MOEDA"}, {"ce_data", "N_DATA"}, {"ce_datahora", "N_DATAHORA"}};
    for (const auto& [nome, numero] : celulas) {
        xmlTextWriterStartElement(w, X("style:style"));
        atributo(w, "style:name", nome);
        atributo(w, "style:family", "table-cell");
        // "Default" is the parent cell style defined in kEstilosOds, written to styles.xml.
        atributo(w, "style:parent-style-name", "Default");
        atributo(w, "style:data-style-name", numero);
        xmlTextWriterEndElement(w);
    }
    xmlTextWriterStartElement(w, X("style:style"));
    atributo(w, "style:name", "ce_titulo");
    atributo(w, "style:family", "table-cell");
    atributo(w, "style:parent-style-name", "Default");
    xmlTextWriterStartElement(w, X("style:text-properties"));
    atributo(w, "fo:font-weight", "bold");
    xmlTextWriterEndElement(w);
    xmlTextWriterEndElement(w);
    xmlTextWriterEndElement(w);  // office:automatic-styles
}

// An empty value gets no office:value-type and no paragraph, so the cell stays blank.
void celulaTexto(xmlTextWriterPtr w, const std::string& v, const char* estilo = nullptr) {
    xmlTextWriterStartElement(w, X("table:table-cell"));
    if (estilo) atributo(w, "table:style-name", estilo);
    if (!v.empty()) {
        atributo(w, "office:value-type", "string");
        xmlTextWriterWriteElement(w, X("text:p"), X(v.c_str()));
    }
    xmlTextWriterEndElement(w);
}

void celula(xmlTextWriterPtr w, const Celula& c, const std::string& v) {
    // Text cells go through celulaTexto without a style.
    if (c.tipo == Celula::Tipo::Texto) return celulaTexto(w, v);
    xmlTextWriterStartElement(w, X("table:table-cell"));
    switch (c.tipo) {
        case Celula::Tipo::Numero:
            atributo(w, "office:value-type", "float");
            atributo(w, "office:value", numeroOds(c.numero));
            break;
        case Celula::Tipo::Moeda:
            atributo(w, "table:style-name", "ce_moeda");
            atributo(w, "office:value-type", "currency");
            atributo(w, "office:currency", "BRL");
            atributo(w, "office:value", numeroOds(c.numero));
            break;
        default: {
            const bool comHora = c.tipo == Celula::Tipo::DataHora;
            atributo(w, "table:style-name", comHora ? "ce_datahora" : "ce_data");
            atributo(w, "office:value-type", "date");
            atributo(w, "office:date-value", dataOds(c.data, comHora));
            break;
        }
    }
    // The paragraph repeats the grid's own text as the cell's displayed value, next to the typed
    // office:value.
    xmlTextWriterWriteElement(w, X("text:p"), X(v.c_str()));
    xmlTextWriterEndElement(w);
}

// content.xml, streamed to `arquivo` row by row.
std::string gravarConteudoOds(const fs::path& arquivo, const DadosPlanilha& d,
                              const std::vector<double>& largura, const AndamentoPlanilha& andamento) {
    // The unique_ptr frees the writer on every return path, including cancellation and write
    // failures.
    Escritor w(xmlNewTextWriterFilename(arquivo.c_str(), 0), &xmlFreeTextWriter);
    if (!w) return "não foi possível criar " + arquivo.string();
    xmlTextWriterPtr e = w.get();
    xmlTextWriterStartDocument(e, "1.0", "UTF-8", nullptr);
    xmlTextWriterStartElement(e, X("office:document-content"));
    const std::pair<const char*, const char*> espacos[] = {
        {"xmlns:office", "urn:oasis:names:tc:opendocument:xmlns:office:1.0"},
        {"xmlns:style", "urn:oasis:names:tc:opendocument:xmlns:style:1.0"},
        {"xmlns:text", "urn:oasis:names:tc:opendocument:xmlns:text:1.0"},
        {"xmlns:table", "urn:oasis:names:tc:opendocument:xmlns:table:1.0"},
        {"xmlns:number", "urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0"},
        {"xmlns:fo", "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"},
    };
    // Declares all six namespace prefixes on the root, so every element and attribute below can
    // use them.
    for (const auto& [nome, uri] : espacos) atributo(e, nome, uri);
    atributo(e, "office:version", "1.2");
    estilosAutomaticos(e, largura);
    xmlTextWriterStartElement(e, X("office:body"));
    xmlTextWriterStartElement(e, X("office:spreadsheet"));
    xmlTextWriterStartElement(e, X("table:table"));
    // Uses the same sheet-name rules as the .xlsx path.
    atributo(e, "table:name", nomeFolhaPlanilha(d.nomeFolha));
    for (std::size_t c = 0; c < d.colunas.size(); ++c) {
        xmlTextWriterStartElement(e, X("table:table-column"));
        atributo(e, "table:style-name", "co" + std::to_string(c + 1));
        xmlTextWriterEndElement(e);
    }
    xmlTextWriterStartElement(e, X("table:table-row"));
    for (const ColunaPlanilha& c : d.colunas) celulaTexto(e, c.titulo, "ce_titulo");
    xmlTextWriterEndElement(e);
    std::vector<std::string> valores;
    for (std::size_t r = 0; r < d.linhas; ++r) {
        valores.assign(d.colunas.size(), {});
        d.lerLinha(r, valores);
        xmlTextWriterStartElement(e, X("table:table-row"));
        for (std::size_t c = 0; c < d.colunas.size(); ++c) {
            const std::string& v = c < valores.size() ? valores[c] : std::string();
            celula(e, classificar(d.colunas[c].tipo, v), v);
        }
        // Write failures are checked once per row, when the row element is closed.
        if (xmlTextWriterEndElement(e) < 0) return "falha ao gravar " + arquivo.string();
        if (andamento && (r & 0xFFF) == 0 && !andamento((d.linhas + r) / 2, d.linhas)) return "cancelado";
    }
    xmlTextWriterEndDocument(e);  // closes every open element
    if (xmlTextWriterFlush(e) < 0) return "falha ao gravar " + arquivo.string();
    return {};
}

// The manifest lists the two XML parts that gravarOds adds to the archive beside itself and
// mimetype.
const char* kManifestoOds =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
    "manifest:version=\"1.2\">\n"
    " <manifest:file-entry manifest:full-path=\"/\" manifest:version=\"1.2\" "
    "manifest:media-type=\"application/vnd.oasis.opendocument.spreadsheet\"/>\n"
    " <manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>\n"
    " <manifest:file-entry manifest:full-path=\"styles.xml\" manifest:media-type=\"text/xml\"/>\n"
    "</manifest:manifest>\n";

// Defines only the "Default" cell style that the automatic styles in content.xml inherit from.
const char* kEstilosOds =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<office:document-styles xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
    "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" office:version=\"1.2\">"
    "<office:styles><style:style style:name=\"Default\" style:family=\"table-cell\"/></office:styles>"
    "</office:document-styles>\n";

std::string gravarOds(const fs::path& temp, const DadosPlanilha& d, const std::vector<double>& largura,
                      const AndamentoPlanilha& andamento) {
    // content.xml is streamed to a sibling file, temp + ".content". Limpeza deletes it on every
    // return once the archive is written or the export fails.
    fs::path conteudo = temp;
    conteudo += ".content";
    struct Limpeza {
        fs::path p;
        ~Limpeza() {
            std::error_code ec;
            fs::remove(p, ec);
        }
    } limpeza{conteudo};
    if (std::string erro = gravarConteudoOds(conteudo, d, largura, andamento); !erro.empty()) return erro;
    // mimetype must be the first entry, and it is stored uncompressed.
    std::vector<EntradaZip> entradas(4);
    entradas[0].nome = "mimetype";
    entradas[0].conteudo = "application/vnd.oasis.opendocument.spreadsheet";
    entradas[0].armazenar = true;  // readers recognise the type by these first bytes
    entradas[1].nome = "META-INF/manifest.xml";
    entradas[1].conteudo = kManifestoOds;
    entradas[2].nome = "styles.xml";
    entradas[2].conteudo = kEstilosOds;
    entradas[3].nome = "content.xml";
    // content.xml is taken from the streamed file instead of being held in memory like the small
    // fixed parts.
    entradas[3].arquivo = conteudo;
    return gravarArquivoZip(temp, entradas);
}

}  // namespace

std::optional<FormatoPlanilha> formatoPlanilhaPorNome(const fs::path& arquivo) {
    // Uppercasing the extension makes "x.ods", "x.ODS" and "x.Ods" all match.
    const std::string ext = maiusculasAscii(arquivo.extension().string());
    if (ext == ".XLSX") return FormatoPlanilha::Xlsx;
    if (ext == ".ODS") return FormatoPlanilha::Ods;
    return std::nullopt;
}

namespace {
// A Moeda field maps to Decimal; whether a cell gets the currency format depends only on "R$"
// appearing in its text.
TipoColunaPlanilha tipoDaColuna(TipoCampo t) {
    switch (t) {
        case TipoCampo::Inteiro:
        case TipoCampo::InteiroPequeno:
        case TipoCampo::InteiroGrande:
        case TipoCampo::AutoIncremento:
            return TipoColunaPlanilha::Inteiro;
        case TipoCampo::Flutuante:
        case TipoCampo::Moeda:
        case TipoCampo::Decimal:
            return TipoColunaPlanilha::Decimal;
        case TipoCampo::Data:
            return TipoColunaPlanilha::Data;
        case TipoCampo::DataHora:
            return TipoColunaPlanilha::DataHora;
        default:
            return TipoColunaPlanilha::Texto;
    }
}
}  // namespace

DadosPlanilha dadosDaTabela(const Tabela& tabela, const std::vector<std::string>& campos,
                            std::string nomeFolha) {
    DadosPlanilha d;
    d.nomeFolha = std::move(nomeFolha);
    // An inactive table yields no columns, no rows and no lerLinha, which gravarPlanilha accepts
    // as an empty sheet.
    if (!tabela.ativa()) return d;
    std::vector<int> indices;
    for (const std::string& nome : campos) {
        const int i = tabela.indiceCampo(nome);
        // Field names the table does not know are skipped, so columns and indices stay paired.
        if (i < 0) continue;
        indices.push_back(i);
        d.colunas.push_back({tabela.campo(i).nomeExibicao(), tipoDaColuna(tabela.campo(i).tipo)});
    }
    d.linhas = static_cast<std::size_t>(tabela.quantidadeRegistros());
    // The lambda captures the table by reference and indices by copy, so the field list may go
    // away but the table must remain.
    d.lerLinha = [&tabela, indices](std::size_t r, std::vector<std::string>& valores) {
        const LinhaTabela linha = tabela.linhaDaVisao(static_cast<int>(r));
        valores.resize(indices.size());
        for (std::size_t c = 0; c < indices.size(); ++c)
            valores[c] = linha.nulo(indices[c]) ? std::string() : linha.comoTexto(indices[c]);
    };
    return d;
}

std::string textoParaCopia(const DadosPlanilha& dados) {
    std::string t;
    for (const ColunaPlanilha& c : dados.colunas) (t += c.titulo) += '\t';
    t += "\r\n";
    std::vector<std::string> valores;
    for (std::size_t r = 0; r < dados.linhas; ++r) {
        valores.assign(dados.colunas.size(), {});
        dados.lerLinha(r, valores);
        // Each value is appended as it is followed by a tab, so a value holding a tab or line
        // break shifts the pasted layout.
        for (const std::string& v : valores) (t += v) += '\t';
        t += "\r\n";
    }
    return t;
}

std::string nomeFolhaPlanilha(std::string_view nome) {
    // Counts characters, not bytes, so a multi-byte UTF-8 name is cut between characters. 31 or
    // more becomes the first 30.
    std::string r(comprimentoCaracteres(nome) >= 31 ? primeirosCaracteres(nome, 30) : nome);
    for (char& c : r)
        if (std::strchr("[]:*?/\\", c) && c != '\0') c = '_';
    return r.empty() ? "Planilha1" : r;
}

std::string gravarPlanilha(const fs::path& destino, FormatoPlanilha formato, const DadosPlanilha& dados,
                           const AndamentoPlanilha& andamento) {
    // Rows with no reader cannot be written, but zero rows with no reader still produce a sheet
    // with only the title row.
    if (!dados.lerLinha && dados.linhas > 0) return "sem dados";
    std::error_code ec;
    if (fs::is_directory(destino, ec)) return "o destino é uma pasta: " + destino.string();
    // Rejects a destination whose parent folder is missing before any work is done; a bare file
    // name has an empty parent and is allowed.
    if (const fs::path pasta = destino.parent_path(); !pasta.empty() && !fs::is_directory(pasta, ec))
        return "pasta inexistente: " + pasta.string();
    bool cancelado = false;
    std::uintmax_t bytes = 0;
    // The width pass runs first and also sizes the output, so cancelling there leaves no file at
    // all.
    const std::vector<double> largura = larguras(dados, andamento, cancelado, bytes);
    if (cancelado) return "cancelado";
    // The sheet is written under a partial name beside the destination, so an existing file stays
    // intact until the final rename.
    const fs::path temp = caminhoParcial(destino);
    // Every failure after this point removes the partial file before returning its message.
    const auto desistir = [&](std::string erro) {
        fs::remove(temp, ec);
        return erro;
    };
    std::string erro = formato == FormatoPlanilha::Xlsx
                           ? gravarXlsx(temp, dados, largura, bytes > (3ull << 30), andamento)
                           : gravarOds(temp, dados, largura, andamento);
    if (!erro.empty()) return desistir(erro);
    // The partial file is synced before the rename, so the destination name only ever points at
    // complete contents.
    if (std::string e = sincronizarArquivo(temp); !e.empty()) return desistir(e + ": " + temp.string());
    if (std::rename(temp.c_str(), destino.c_str()) != 0)
        return desistir(std::string(std::strerror(errno)) + ": " + destino.string());
    return {};
}

}  // namespace nevra
