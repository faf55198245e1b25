// A report's headings and tables as a Rich Text document and as a spreadsheet.
#include "export/documento_tabular.h"

#include <algorithm>
#include <numeric>

#include "base/arquivos.h"
#include "base/texto.h"
#include "export/planilha.h"

namespace nevra {

namespace fs = std::filesystem;

namespace {

// A4 in twips, and the 15 mm margins.
constexpr int kLadoMenorA4 = 11906;
constexpr int kLadoMaiorA4 = 16838;
constexpr int kMargem = 850;

// Colours of the colour table (index 0 is the reader's automatic colour).
constexpr int kCorPreta = 1;
constexpr int kCorVermelha = 2;
constexpr int kCorCinza = 3;
constexpr int kCorFundoTitulos = 4;

// Text in RTF: the control characters escaped, a line break as \line, every letter beyond ASCII as
// \uN with its Windows-1252 byte (or "?") for readers that do not know \u.
std::string textoRtf(std::string_view texto) {
    std::string r;
    r.reserve(texto.size() + 8);
    size_t p = 0;
    while (p < texto.size()) {
        const size_t inicio = p;
        // Reads one code point and moves p past its bytes; inicio keeps the start so the same
        // bytes can be converted to Windows-1252 below.
        const char32_t c = proximoCodigoUtf8(texto, p);
        switch (c) {
            case '\\':
            case '{':
            case '}':
                r += '\\';
                r += static_cast<char>(c);
                continue;
            case '\r':
                // A CR LF pair is consumed as one line break, not two.
                if (p < texto.size() && texto[p] == '\n') ++p;
                r += "\\line ";
                continue;
            case '\n':
                r += "\\line ";
                continue;
            case '\t':
                r += "\\tab ";
                continue;
            default:
                break;
        }
        // Other control characters are dropped from the output.
        if (c < 0x20) continue;
        if (c < 0x80) {
            r += static_cast<char>(c);
            continue;
        }
        const std::string alternativa = utf8ParaCp1252(texto.substr(inicio, p - inicio));
        const auto unidade = [&](unsigned u) {
            // RTF's \u takes a signed 16-bit number.
            r += "\\u" + std::to_string(u > 32767 ? static_cast<int>(u) - 65536 : static_cast<int>(u));
            if (alternativa.size() == 1 && alternativa != "?") {
                static const char* kHex = "0123456789abcdef";
                const auto b = static_cast<unsigned char>(alternativa[0]);
                r += "\\'";
                r += kHex[b >> 4];
                r += kHex[b & 15];
            } else {
                r += '?';
            }
        };
        if (c > 0xFFFF) {  // beyond the basic plane: the two halves of its UTF-16 form
            const char32_t v = c - 0x10000;
            unidade(0xD800 + static_cast<unsigned>(v >> 10));
            unidade(0xDC00 + static_cast<unsigned>(v & 0x3FF));
        } else {
            unidade(static_cast<unsigned>(c));
        }
    }
    return r;
}

// Red takes precedence over grey, and black is used when neither is set.
std::string corRtf(bool vermelha, bool cinza) {
    return "\\cf" + std::to_string(vermelha ? kCorVermelha : cinza ? kCorCinza : kCorPreta);
}

void paragrafo(std::string& rtf, const LinhaCabecalhoTabular& linha, int tamanho) {
    // \fs counts half-points, so a size of 24 is 12 pt; \pard\plain resets the previous
    // paragraph's formatting.
    rtf += "{\\pard\\plain\\f0\\fs" + std::to_string(tamanho) + corRtf(linha.vermelha, linha.cinza);
    if (linha.negrito) rtf += "\\b";
    rtf += ' ' + textoRtf(linha.texto) + "\\par}\n";
}

// The right edges of the columns: the page width shared by the length of each column's longest line
// (title or cell), so that short columns (order, key) stay narrow and the texts get the room.
std::vector<int> bordasColunas(const SecaoTabular& secao, int larguraPagina) {
    // Each weight is the longest line clamped to 4..60 characters. For example, with titles "Ord"
    // (weight 4) and "Texto" holding a 100-character cell (weight 60) on a 15138-twip width, the
    // edges are 15138*4/64 = 946 and 15138. Weights are at least 4, so the total is never zero
    // when there are columns.
    const size_t n = secao.titulos.size();
    std::vector<double> peso(n, 0);
    const auto medir = [](std::string_view texto) {
        size_t maior = 0;
        for (const std::string& l : linhas(texto)) maior = std::max(maior, comprimentoCaracteres(l));
        return static_cast<double>(std::clamp<size_t>(maior, 4, 60));
    };
    for (size_t c = 0; c < n; ++c) peso[c] = medir(secao.titulos[c]);
    for (const auto& linha : secao.linhas)
        for (size_t c = 0; c < n && c < linha.size(); ++c) peso[c] = std::max(peso[c], medir(linha[c].texto));
    const double total = std::accumulate(peso.begin(), peso.end(), 0.0);
    std::vector<int> bordas(n);
    double acumulado = 0;
    for (size_t c = 0; c < n; ++c) {
        acumulado += peso[c];
        bordas[c] = static_cast<int>(larguraPagina * acumulado / total);
    }
    // The last edge is set exactly to the width, so truncation cannot leave the table short of the
    // right margin.
    if (n) bordas.back() = larguraPagina;
    return bordas;
}

void linhaTabela(std::string& rtf, const std::vector<int>& bordas, const std::vector<CelulaTabular>& celulas,
                 bool titulo) {
    rtf += "\\trowd\\trgaph57\\trleft0";
    // \trhdr marks the title row as a header row that readers repeat at the top of each page the
    // table spans.
    if (titulo) rtf += "\\trhdr";
    for (int borda : bordas) {
        rtf +=
            "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brd"
            "rw10";
        if (titulo) rtf += "\\clcbpat" + std::to_string(kCorFundoTitulos);
        rtf += "\\cellx" + std::to_string(borda);
    }
    rtf += "\n";
    for (size_t c = 0; c < bordas.size(); ++c) {
        // Rows with fewer cells than columns get empty cells; cells beyond the column count are
        // ignored.
        const CelulaTabular vazia;
        const CelulaTabular& celula = c < celulas.size() ? celulas[c] : vazia;
        rtf += "\\pard\\plain\\intbl\\ql\\f0\\fs16" + corRtf(celula.vermelha, false);
        if (celula.negrito || titulo) rtf += "\\b";
        rtf += ' ' + textoRtf(celula.texto) + "\\cell\n";
    }
    rtf += "\\row\n";
}

}  // namespace

std::string gravarRTF(const fs::path& destino, const DocumentoTabular& documento) {
    const int largura = documento.paisagem ? kLadoMaiorA4 : kLadoMenorA4;
    const int altura = documento.paisagem ? kLadoMenorA4 : kLadoMaiorA4;
    const std::string l = std::to_string(largura), a = std::to_string(altura), m = std::to_string(kMargem);
    std::string rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n";
    rtf += "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\n";
    // The entries are listed in the order the kCor indexes expect: black, red, grey, and light
    // grey for the title background.
    rtf +=
        "{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;\\red128\\green128\\blue128;"
        "\\red217\\green217\\blue217;}\n";
    rtf += "{\\info{\\title " + textoRtf(documento.titulo) + "}}\n";
    // Page size and margins are given both for the document and for the section.
    rtf += "\\paperw" + l + "\\paperh" + a + "\\margl" + m + "\\margr" + m + "\\margt" + m + "\\margb" + m;
    if (documento.paisagem) rtf += "\\landscape";
    rtf += "\n\\sectd";
    if (documento.paisagem) rtf += "\\lndscpsxn";
    rtf += "\\pgwsxn" + l + "\\pghsxn" + a + "\\marglsxn" + m + "\\margrsxn" + m + "\\margtsxn" + m +
           "\\margbsxn" + m + "\n";

    // Only the first heading line is bold, at 12 pt; the following lines are 9 pt.
    for (size_t i = 0; i < documento.cabecalho.size(); ++i)
        paragrafo(rtf, {documento.cabecalho[i], i == 0, false, false}, i == 0 ? 24 : 18);

    const int larguraUtil = largura - 2 * kMargem;
    for (size_t s = 0; s < documento.secoes.size(); ++s) {
        const SecaoTabular& secao = documento.secoes[s];
        // The first table follows the document's heading on the first page.
        if (secao.novaPagina && s > 0) rtf += "\\page\n";
        // A 6 pt empty paragraph separates each section from what precedes it.
        paragrafo(rtf, {"", false, false, false}, 12);
        for (const LinhaCabecalhoTabular& linha : secao.cabecalho) paragrafo(rtf, linha, 20);
        // A section without column titles prints only its heading lines, with no table.
        if (secao.titulos.empty()) continue;
        const std::vector<int> bordas = bordasColunas(secao, larguraUtil);
        std::vector<CelulaTabular> titulos;
        // Title cells are bold and not red.
        for (const std::string& t : secao.titulos) titulos.push_back({t, false, true});
        linhaTabela(rtf, bordas, titulos, true);
        for (const auto& linha : secao.linhas) linhaTabela(rtf, bordas, linha, false);
        // A paragraph outside the table closes the last row and leaves a gap before the next
        // section.
        rtf += "\\pard\\plain\\f0\\fs16\\par\n";
    }

    // The spacer is added only when there are summary lines.
    if (!documento.resumo.empty()) paragrafo(rtf, {"", false, false, false}, 12);
    for (const LinhaCabecalhoTabular& linha : documento.resumo) paragrafo(rtf, linha, 18);
    rtf += "}\n";

    std::string erro;
    // On failure the text names the destination path; an empty string means the file was written.
    if (!gravarArquivoAtomico(destino, rtf, &erro)) return erro + ": " + textoCaminho(destino);
    return {};
}

std::string gravarPlanilhaTabular(const fs::path& destino, const DocumentoTabular& documento) {
    DadosPlanilha dados;
    // Columns come only from the first section's titles: later rows with more cells are cut to
    // fit, and shorter rows are padded with empty values.
    dados.nomeFolha = documento.titulo;
    dados.colunas.push_back({"Tabela"});
    if (!documento.secoes.empty())
        for (const std::string& t : documento.secoes.front().titulos) dados.colunas.push_back({t});
    // Every row of every section, in order, with the section it belongs to.
    std::vector<std::pair<const SecaoTabular*, const std::vector<CelulaTabular>*>> linhas;
    for (const SecaoTabular& secao : documento.secoes)
        for (const auto& linha : secao.linhas) linhas.emplace_back(&secao, &linha);
    dados.linhas = linhas.size();
    // The callback reads the local linhas and dados by reference, so it is only valid during the
    // gravarPlanilha call below.
    dados.lerLinha = [&](size_t i, std::vector<std::string>& valores) {
        const auto& [secao, celulas] = linhas[i];
        valores.assign(dados.colunas.size(), {});
        valores[0] = secao->nome;
        for (size_t c = 0; c < celulas->size() && c + 1 < valores.size(); ++c)
            valores[c + 1] = (*celulas)[c].texto;
    };
    return gravarPlanilha(destino, FormatoPlanilha::Xlsx, dados);
}

}  // namespace nevra
