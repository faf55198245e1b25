#pragma once
// The printed layout: the print table built from the print list, and the report's content as data
// (the tables, their header texts, the field rows with their change marks, the summary's notes).
// Painting it on pages belongs to the report engine; everything a printed value says is decided
// here, so the preview, the PDF written from the command line and the other exports agree.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "layout/leiaute.h"

namespace nevra {

// The options of the panel "Imprimir:" as the report reads them.
struct OpcoesImpressaoLeiaute {
    bool descricao = true;      // "descrição" (chkLeiauteImprimirDescricaoTabela)
    bool cargas = true;         // "cargas de envio" (chkLeiauteImprimirCargaTabela)
    bool valorValido = true;    // "valor/formato válido" (chkLeiauteImprimirValorValidoCampo)
    bool observacao = true;     // "regras/comentários/observações" (chkLeiauteImprimirObservacaoCampo)
    bool tabelaOrigem = false;  // "tabela origem da info." (chkLeiauteImprimirTabelaOrigem)
    bool conteudo = false;      // "conteúdo" (chkLeiauteImprimirOmitirCampos): titles and field rows
    bool regrasRelacionadas = false;  // "regras das tabelas relacionadas" (chkLeiauteImprimirOmitirRegras)
    bool umaPorPagina = false;        // "uma tabela por pág." (chkLeiauteImprimirUmaPorPagina)
};

// Rebuilds `cdsLeiauteImpressao` (columns of the print destination) with the rows of every table of
// `lista`, in list order, that has field rows and is in force in `exercicio`.
void montarTabelaImpressao(const ConsultaLeiaute& consulta, std::string_view exercicio,
                           const std::vector<std::string>& lista, const OpcoesMontagemLeiaute& opcoes,
                           Tabela& cdsLeiauteImpressao);

// The columns of a printed field row, left to right. Ordem and Campo share the title "Campo".
enum class ColunaRelatorio { Ordem, Campo, Descricao, Chave, Tipo, Origem, ValorValido, Regras, Obrigatorio };
inline constexpr int kColunasRelatorio = 9;

struct CelulaRelatorio {
    std::string texto;
    bool vermelha = false;  // changed in the print exercise
    bool negrito = false;
};

struct LinhaRelatorioLeiaute {
    std::array<CelulaRelatorio, kColunasRelatorio> celulas;
    const CelulaRelatorio& operator[](ColunaRelatorio c) const { return celulas[static_cast<int>(c)]; }
    CelulaRelatorio& operator[](ColunaRelatorio c) { return celulas[static_cast<int>(c)]; }
};

struct TabelaRelatorioLeiaute {
    std::string nome;
    std::string textoAtualizacao;      // "... incluída/alterada em 2019"
    std::string novidade;              // "[ NOVIDADE para 2021 ]" or "[ sem alteração para 2021 ]"
    bool novidadeNoExercicio = false;  // the tag is red (else grey)
    std::string descricao;             // DESCTABELA
    std::string cargaEnvio;            // CARGAENVIO
    std::string tabelaFixa;            // "Tabela fixa: " + TABELA_FIXA
    std::vector<LinhaRelatorioLeiaute> linhas;
};

struct RelatorioLeiaute {
    std::string exercicio;
    std::string titulo;         // "NEVRA Pré-validação - leiaute NEVRA " + E
    std::string nomeRelatorio;  // "Leiaute NEVRA " + E + subtitle part
    std::string linhaSistema;   // "NEVRA Pré-validação v..." + " | Regras v..."
    OpcoesImpressaoLeiaute opcoes;
    std::vector<TabelaRelatorioLeiaute> tabelas;

    // The table-header band's height in report units, by "descrição" and "cargas de envio".
    int alturaCabecalhoTabela() const;
    // The field-row columns printed under the options, left to right.
    std::vector<ColunaRelatorio> colunasImpressas() const;
};

// The report's content from layout rows (the columns of definicaoLeiaute, any destination), in the
// table's present order, grouped on NOMETABELA as they come. `subtitulo` is the subtitle part
// (" | " + text, or empty).
RelatorioLeiaute montarRelatorioLeiaute(const Tabela& linhas, std::string_view exercicio,
                                        std::string_view subtitulo, const OpcoesImpressaoLeiaute& opcoes,
                                        std::string_view versaoPrograma, std::string_view versaoRegras);

// The column title of a field-row column ("Campo" for Ordem and Campo).
const char* tituloColunaRelatorio(ColunaRelatorio c);
// The lines of the summary's notes, in order (line 8 is empty).
const std::vector<std::string>& notasRelatorioLeiaute();
// ":: listadas " + n + " tabelas"
std::string textoTabelasListadas(int quantidade);
// The subtitle part: " | " + text when the text is not empty.
std::string parteSubtitulo(std::string_view subtitulo);
// "NEVRA Pré-validação v" + program + " | Regras v" + rules.
std::string linhaSistemaRelatorio(std::string_view versaoPrograma, std::string_view versaoRegras);
// "NEVRA Pré-validação - leiaute NEVRA " + E: the title the preview and the exports present.
std::string tituloRelatorioLeiaute(std::string_view exercicio);

inline constexpr const char* kSemExercicioOuListaImpressao =
    "É necessário informar o EXERCÍCIO e selecionar a(s) TABELA(S) para impressão do leiaute, verifique!";

}  // namespace nevra
