/*
 * Turns a Grade into CSV text: textoCsv writes a header line, then each row, and sends every cell
 * through valorCsv, which quotes a cell only when it holds the separator, a quote, CR or LF.
 */
#include "base/grade.h"

namespace nevra {

std::string valorCsv(std::string_view v, char separador) {
    // The final '\0' ends the set in find_first_of's C-string form.
    const char especiais[] = {separador, '"', '\r', '\n', '\0'};
    if (v.find_first_of(especiais) == std::string_view::npos) return std::string(v);
    std::string r = "\"";
    for (char c : v) {
        // Each quote is doubled, so a"b comes out as "a""b".
        if (c == '"') r += '"';
        r += c;
    }
    return r + "\"";
}

std::string textoCsv(const Grade& grade, char separador, bool cabecalhoComTitulos) {
    std::string r;
    for (size_t c = 0; c < grade.colunas.size(); ++c) {
        if (c) r += separador;
        const ColunaGrade& coluna = grade.colunas[c];
        r += valorCsv(cabecalhoComTitulos ? coluna.tituloExibido() : coluna.nome, separador);
    }
    r += "\r\n";
    for (const auto& linha : grade.linhas) {
        for (size_t c = 0; c < linha.size(); ++c) {
            if (c) r += separador;
            r += valorCsv(linha[c], separador);
        }
        r += "\r\n";
    }
    return r;
}

}  // namespace nevra
