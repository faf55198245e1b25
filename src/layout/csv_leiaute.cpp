// The layout CSV files.
#include "layout/csv_leiaute.h"

#include <array>

#include "base/arquivos.h"
#include "base/texto.h"

namespace nevra {

namespace fs = std::filesystem;

namespace {

// The columns of a CSV line, in order, and whether the value is cleaned.
struct ColunaCsv {
    // The print-table column read for this CSV column; the header line has its own titles, so
    // changing a name here does not change the header.
    const char* nome;
    bool limpa;
};
// The order must match the ten titles of kCabecalhoCsvLeiaute, and entry 0 must stay NOMETABELA
// because textoCsvLeiaute filters rows by the first column.
constexpr std::array<ColunaCsv, 10> kColunasCsv = {{
    {"NOMETABELA", false},
    {"ORDEMCAMPO", false},
    {"NOMECAMPO", false},
    {"CHAVE", false},
    {"OBRIGATORIEDADE", false},
    {"TIPO_LEIUATE", false},
    {"DESCCAMPO", true},
    {"ORIGEMCAMPO", true},
    {"VALORVALIDO", true},
    {"REGRA", true},
}};

// A list entry becomes a file name in the chosen folder: it must stay a plain name there.
bool nomeDeArquivoSimples(std::string_view nome) {
    if (nome.empty() || nome == "." || nome == "..") return false;
    // The length 3 is needed so the view also holds the NUL character; without it the view would
    // end at the NUL and a name containing NUL would pass.
    return nome.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

}  // namespace

std::string limparCampoCsv(std::string_view valor) {
    std::string r;
    r.reserve(valor.size());
    for (size_t i = 0; i < valor.size(); ++i) {
        const char c = valor[i];
        // CR LF becomes one blank and the LF is skipped; a CR not followed by LF adds nothing.
        // Example: "a\r\nb" gives "a b", "a\rb" gives "ab".
        if (c == '\r') {
            if (i + 1 < valor.size() && valor[i + 1] == '\n') {
                r += ' ';
                ++i;
            }
        } else if (c == '\n') {
            // A line feed alone would end the CSV line in the middle of the row.
            r += ' ';
        } else {
            // A semicolon inside a value would split it into two CSV fields.
            r += c == ';' ? ',' : c;
        }
    }
    return r;
}

std::string textoCsvLeiaute(const Tabela& cdsLeiauteImpressao, std::optional<std::string_view> tabela) {
    // The column positions are looked up once, before any line is written, and reused for every
    // row.
    std::array<int, kColunasCsv.size()> colunas{};
    for (size_t c = 0; c < kColunasCsv.size(); ++c)
        colunas[c] = cdsLeiauteImpressao.indiceCampoObrigatorio(kColunasCsv[c].nome);
    const int colTabela = colunas[0];

    std::string texto = std::string(kCabecalhoCsvLeiaute) + "\r\n";
    const int n = cdsLeiauteImpressao.quantidadeRegistros();
    for (int r = 0; r < n; ++r) {
        const LinhaTabela linha = cdsLeiauteImpressao.linhaDaVisao(r);
        // The filter compares the row's own NOMETABELA text, so it needs an exact match including
        // case and blanks.
        if (tabela && linha.comoTexto(colTabela) != *tabela) continue;
        for (size_t c = 0; c < kColunasCsv.size(); ++c) {
            if (c) texto += ';';
            const std::string valor = linha.comoTexto(colunas[c]);
            texto += kColunasCsv[c].limpa ? limparCampoCsv(valor) : valor;
        }
        texto += "\r\n";
    }
    // The whole text is built as UTF-8 and converted once at the end, header included.
    return utf8ParaCp1252(texto);
}

Resultado mtdGerarCSVLeiaute(const fs::path& pasta, std::string_view nomeArquivo,
                             const Tabela& cdsLeiauteImpressao, std::optional<std::string_view> tabela) {
    // This returns Reprovado without a message; gerarArquivosCsvLeiaute checks the same condition
    // first and supplies the text.
    if (!cdsLeiauteImpressao.ativa() || cdsLeiauteImpressao.quantidadeRegistros() == 0)
        return Resultado::reprovado();
    // The name is checked before the path is joined, so the file cannot land outside `pasta`.
    if (!nomeDeArquivoSimples(nomeArquivo))
        return Resultado::falha("nome de arquivo inválido: \"" + std::string(nomeArquivo) + "\"");
    const fs::path destino = pasta / caminhoDeTexto(nomeArquivo);
    std::string conteudo;
    // Only ErroTabela is turned into a failure here; any other exception reaches the caller.
    try {
        conteudo = textoCsvLeiaute(cdsLeiauteImpressao, tabela);
    } catch (const ErroTabela& e) {
        return Resultado::falha(e.what());
    }
    std::string erro;
    if (!gravarArquivoAtomico(destino, conteudo, &erro))
        return Resultado::falha(textoCaminho(destino) + ": " + erro);
    return Resultado::sucesso();
}

std::string nomeCsvLeiaute(std::string_view exercicio) {
    return "LEIAUTE NEVRA " + std::string(exercicio) + ".CSV";
}

std::string textoCsvGerado(std::string_view arquivo, std::string_view pasta) {
    return kCsvArquivo + std::string(arquivo) + kCsvGeradoEm + std::string(pasta) + kCsvFim;
}

std::string textoCsvsGerados(int quantidade, std::string_view pasta) {
    return std::to_string(quantidade) + kCsvArquivosGerados + std::string(pasta) + kCsvFim;
}

std::string textoErroCsv(std::string_view erro) {
    return kErroGeracaoCsv + apararTexto(erro);
}

std::string textoCsvSemLinhas(std::string_view exercicio) {
    return "Nenhum arquivo CSV foi gerado: as tabelas relacionadas não possuem campos no exercício de \"" +
           std::string(exercicio) + "\"!";
}

Resultado gerarArquivosCsvLeiaute(const Tabela& cdsLeiauteImpressao, const std::vector<std::string>& lista,
                                  const PedidoCsvLeiaute& pedido) {
    if (!cdsLeiauteImpressao.ativa() || cdsLeiauteImpressao.quantidadeRegistros() == 0)
        return Resultado::reprovado(textoCsvSemLinhas(pedido.exercicio));
    const std::string pasta = textoCaminho(pedido.pasta);
    if (!pedido.nomeArquivo.empty()) {
        // A single named file gets no table filter, so every row of the print table goes into it.
        const Resultado r = mtdGerarCSVLeiaute(pedido.pasta, pedido.nomeArquivo, cdsLeiauteImpressao);
        if (!r) return Resultado::falha(textoErroCsv(r.mensagem));
        return Resultado::sucesso(textoCsvGerado(pedido.nomeArquivo, pasta));
    }
    // Each entry becomes entry + ".CSV", holding only that table's rows. The first failure stops
    // the loop, and an entry with a slash is refused by mtdGerarCSVLeiaute's name check.
    for (const std::string& tabela : lista) {
        const Resultado r = mtdGerarCSVLeiaute(pedido.pasta, tabela + ".CSV", cdsLeiauteImpressao, tabela);
        if (!r) return Resultado::falha(textoErroCsv(r.mensagem));
    }
    // Reaching this line means every entry was written; an empty list still reports success with a
    // count of 0.
    return Resultado::sucesso(textoCsvsGerados(static_cast<int>(lista.size()), pasta));
}

}  // namespace nevra
