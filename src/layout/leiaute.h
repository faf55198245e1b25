#pragma once
// The layout of a table as users read it: one layout row per field of the table in force in an
// exercise, with the texts derived from the rule base (SIM/NÃO, valid values and formats, the
// numbered rule texts, the loads in which the table is sent). The layout query, the printed report,
// the CSV export and nevra-leiaute all take their rows from mtdMontarLeiauteTabela.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/grade.h"
#include "rulebase/tabela.h"

namespace nevra {

// The columns of a layout row, in this order (cdsLeiaute); the print table cdsLeiauteImpressao has
// the same columns with a few other widths.
enum class DestinoLeiaute { Consulta, Impressao };
std::vector<DefinicaoCampo> definicaoLeiaute(DestinoLeiaute destino = DestinoLeiaute::Consulta);
// An empty layout table, open for appending; the columns with a title carry it as their label.
void criarTabelaLeiaute(Tabela& tabela, DestinoLeiaute destino = DestinoLeiaute::Consulta);
// The title a layout column shows ("Nome do campo"); empty for the columns without one.
std::string tituloColunaLeiaute(std::string_view coluna, DestinoLeiaute destino = DestinoLeiaute::Consulta);
// Every row of a layout table in its present order, every column (texts as read: dates dd/mm/yyyy).
Grade gradeLeiaute(const Tabela& leiaute, std::string nome);

struct OpcoesMontagemLeiaute {
    // "regras das tabelas relacionadas": rule texts also for fields that refer to other tables.
    bool regrasRelacionadas = false;
    // The current calendar year ("podia" / "pode" in the loads text).
    int anoAtual = 0;
};

// The three dictionaries of the rule base, read without moving their cursors, with what the layout
// looks up in them found once: each table's first field row and its table rows, and the rule
// descriptions by code. Built again when the rule base is loaded again.
class ConsultaLeiaute {
  public:
    ConsultaLeiaute(const Tabela& cdsDicionarioTabela, const Tabela& cdsDicionarioCampo,
                    const Tabela& cdsValidacao);

    // Appends one layout row per field row of `tabela` in force in `exercicio` (four digits) to
    // `destino` (open, with the columns of definicaoLeiaute); ORDEMCAMPO counts from 1. Leaves the
    // target on its first row. Returns the number of rows appended.
    int mtdMontarLeiauteTabela(std::string_view tabela, std::string_view exercicio, Tabela& destino,
                               const OpcoesMontagemLeiaute& opcoes) const;

    // The table-dictionary row of `tabela` in force in `exercicio`; an empty row when there is none.
    LinhaTabela mtdTabelaNoExercicio(std::string_view tabela, std::string_view exercicio) const;
    // True when the field dictionary has at least one row of the table.
    bool temCampos(std::string_view tabela) const;

    // The rule text of a field: one numbered entry per code of CODFUNCAO, joined by "\r".
    struct CampoRegras {
        std::string codFuncao, nomeCampo, descCampo, conteudo, competencia, complemento, conteudoOpcional,
            valorValido, mascara;
    };
    std::string mtdMontarRegrasCampo(const CampoRegras& campo) const;

    // The table description dialog's text; nothing when the table has no row in force in the exercise.
    std::optional<std::string> descricaoTabela(std::string_view tabela, std::string_view exercicio,
                                               int anoAtual) const;

    // Table names with a table-dictionary row in force in the exercise, each once, in dictionary order.
    std::vector<std::string> tabelasDoExercicio(std::string_view exercicio) const;
    // Tables that have a field row named exactly `nomeCampo` in force in the exercise, each once, in
    // dictionary order.
    std::vector<std::string> tabelasComCampo(std::string_view nomeCampo, std::string_view exercicio) const;
    // Distinct field names, alphabetical; only key fields when `soChaves`.
    std::vector<std::string> nomesCampos(bool soChaves) const;

    const Tabela& dicionarioTabela() const { return tabelas_; }
    const Tabela& dicionarioCampo() const { return campos_; }

  private:
    const Tabela& tabelas_;
    const Tabela& campos_;
    const Tabela& validacoes_;
    std::unordered_map<std::string, int> primeiroCampo_;              // table -> first field row
    std::unordered_map<std::string, std::vector<int>> linhasTabela_;  // table -> its table rows
    std::unordered_map<std::string, int> validacao_;                  // code -> first rule row
};

// The year of a four-digit exercise text; nothing when it is not a number.
std::optional<int> anoExercicio(std::string_view exercicio);
// True when a dictionary row with that PRAZO and PRAZO_FINAL is in force in the exercise year: the
// year of PRAZO at most, the year of PRAZO_FINAL at least the exercise.
bool linhaNoExercicio(const LinhaTabela& linha, int colPrazo, int colPrazoFinal, int ano);

// The loads in which a table is sent, from its USADA_NA_CARGA list.
std::string mtdCargasDaTabela(std::string_view exercicio, std::string_view usadaNaCarga, int anoAtual);
// The audience of a table, from its EXCLUSIVO_PARA list; empty when none of the codes is known.
std::string mtdPublicoDaTabela(std::string_view exclusivoPara);
// Non-overlapping, case-sensitive occurrences of `padrao` in `texto`; 0 when either is empty.
int mtdContarOcorrencias(std::string_view padrao, std::string_view texto);

// The exercises of the layout selectors, "2026" down to "2008".
std::vector<std::string> exerciciosLeiaute();

// Texts of the layout query.
std::string textoTabelaSelecionada(std::string_view tabela);                          // T1 + table + T2
std::string textoCampoSelecionado(std::string_view campo);                            // F1 + field + F2
std::string textoTabelaAusente(std::string_view tabela, std::string_view exercicio);  // N1 ... N3
inline constexpr const char* kSemTabelaOuExercicio =
    "É necessário informar o EXERCÍCIO e a TABELA para listar os campos, verifique!";
inline constexpr const char* kSemRegrasCampo =
    "Não há regras, comentários ou observações para o campo neste estágio, porém verifique a sua "
    "OBRIGATORIEDADE para o preenchimento!";
inline constexpr const char* kSemValoresCampo =
    "Não há valores ou formatos válidos FIXOS para o campo neste estágio, porém verifique as "
    "OBESERVAÇÕES, os COMENTÁRIOS, as REGRAS, o TIPO DO CAMPO e a TABELA ORIGEM DO CAMPO para o "
    "preenchimento!";
inline constexpr const char* kMaisDeUmaTabela =
    "Não foi possível executar essa operação, pois existe mais de uma tabela relacionada!";

}  // namespace nevra
