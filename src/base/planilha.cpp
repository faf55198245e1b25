/*
 * Writes a grid as a one-sheet .xlsx workbook through libxlsxwriter. `escrever` builds the whole
 * workbook at a given path: a sheet name made valid, the column titles in row 0, the data from row
 * 1 with typed cells, and column widths from what it measured along the way.
 * `escreverPlanilhaXlsx` points it at a temporary name in the destination's folder and renames the
 * result over the destination only when writing succeeded.
 */
#include "base/planilha.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <random>
#include <system_error>
#include <vector>

#include "base/formato.h"
#include "base/texto.h"

namespace nevra {

namespace fs = std::filesystem;

// Counts UTF-8 characters, not bytes, so a 35-character name keeps its first 30 while a name of
// exactly 30 stays whole.
std::string nomePlanilha(std::string_view nome) {
    return comprimentoCaracteres(nome) >= 31 ? std::string(primeirosCaracteres(nome, 30)) : std::string(nome);
}

namespace {

// Characters a worksheet name may not hold.
std::string nomeValido(std::string_view nome) {
    // Each forbidden character is ASCII, and no byte of a multibyte UTF-8 character is, so only
    // those bytes become '_' and accented letters survive; an empty name becomes "Planilha1".
    std::string r = nomePlanilha(nome);
    for (char& c : r)
        if (std::string_view("[]:*?/\\").find(c) != std::string_view::npos) c = '_';
    return r.empty() ? std::string("Planilha1") : r;
}

// Returns false with `erro` set when the workbook cannot be created or when closing it fails,
// which is when libxlsxwriter writes the file.
bool escrever(const Grade& g, const std::string& caminho, std::string& erro) {
    lxw_workbook* livro = workbook_new(caminho.c_str());
    if (!livro) {
        erro = "não foi possível criar " + caminho;
        return false;
    }
    lxw_worksheet* folha = workbook_add_worksheet(livro, nomeValido(g.nome).c_str());
    lxw_format* formatoData = workbook_add_format(livro);
    format_set_num_format(formatoData, "dd/mm/yyyy");
    // Widths start at 4 and grow to the widest line (in characters) seen in the column, each line
    // capped at 80; a cell "ab\nlonger text" makes it at least 11, set later as 13.
    std::vector<size_t> larguras(g.colunas.size(), 4);
    const auto medir = [&](size_t c, const std::string& v) {
        size_t maior = 0;
        for (const std::string& l : linhas(v)) maior = std::max(maior, comprimentoCaracteres(l));
        larguras[c] = std::max(larguras[c], std::min<size_t>(maior, 80));
    };
    for (size_t c = 0; c < g.colunas.size(); ++c) {
        worksheet_write_string(folha, 0, static_cast<lxw_col_t>(c), g.colunas[c].tituloExibido().c_str(),
                               nullptr);
        medir(c, g.colunas[c].tituloExibido());
    }
    for (size_t r = 0; r < g.linhas.size(); ++r) {
        const auto linha = static_cast<lxw_row_t>(r + 1);
        // A row shorter than the columns leaves its remaining cells empty, and cells beyond the
        // last column are ignored.
        for (size_t c = 0; c < g.colunas.size() && c < g.linhas[r].size(); ++c) {
            const std::string& v = g.linhas[r][c];
            const auto coluna = static_cast<lxw_col_t>(c);
            medir(c, v);
            const ColunaGrade::Tipo tipo = g.colunas[c].tipo;
            // A value that `lerDouble` or `lerData` rejects falls through and is written as text,
            // as is every empty value.
            if (!v.empty() && (tipo == ColunaGrade::Tipo::Inteiro || tipo == ColunaGrade::Tipo::Numero)) {
                if (const std::optional<double> n = lerDouble(v)) {
                    worksheet_write_number(folha, linha, coluna, *n, nullptr);
                    continue;
                }
            }
            if (!v.empty() && tipo == ColunaGrade::Tipo::Data) {
                if (const std::optional<DataHora> d = lerData(v)) {
                    // Only the date is kept; the time of day is written as midnight.
                    lxw_datetime dt{d->ano, d->mes, d->dia, 0, 0, 0};
                    worksheet_write_datetime(folha, linha, coluna, &dt, formatoData);
                    continue;
                }
            }
            worksheet_write_string(folha, linha, coluna, v.c_str(), nullptr);
        }
    }
    for (size_t c = 0; c < larguras.size(); ++c)
        worksheet_set_column(folha, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                             static_cast<double>(larguras[c] + 2), nullptr);
    const lxw_error e = workbook_close(livro);
    if (e != LXW_NO_ERROR) {
        erro = lxw_strerror(e);
        return false;
    }
    return true;
}

}  // namespace

bool escreverPlanilhaXlsx(const Grade& grade, const fs::path& destino, std::string* erro) {
    std::string motivo;
    // The temporary file sits in the destination's own folder so that the rename stays on one file
    // system.
    std::random_device aleatorio;
    const fs::path temporario = destino.parent_path() / (destino.filename().string() + ".tmp" +
                                                         std::to_string(aleatorio() % 1000000));
    bool ok = escrever(grade, temporario.string(), motivo);
    std::error_code ec;
    if (ok) {
        // The destination is replaced only by a complete file; on any failure the temporary file
        // is removed, the destination is left as it was, and the reason goes to `erro` when one
        // was given.
        fs::rename(temporario, destino, ec);
        if (ec) {
            ok = false;
            motivo = ec.message();
        }
    }
    if (!ok) {
        fs::remove(temporario, ec);
        if (erro) *erro = motivo;
    }
    return ok;
}

}  // namespace nevra
