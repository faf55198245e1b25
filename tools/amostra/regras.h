#pragma once
// The field rules whose outcome depends on other fields of the record or on the load: after a
// record's values are drawn, these fixes make it pass every rule its table's fields carry (values
// filled or left empty by a condition field, totals and limits, codes composed of other fields).
// The seeded faults of the rules (falhas_regras.cpp) share the same knowledge.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "amostra.h"
#include "planos.h"

namespace nevra::amostra {

using Valores = std::vector<std::optional<std::string>>;

// A computed total: quantity x unit value in the total field that the rule checks.
struct Produto {
    const char* codigo;
    const char* total;
    const char* quantidade;
    const char* unitario;
};
const std::vector<Produto>& produtos();
const Produto* produtoDaRegra(std::string_view codigo);

// Modalities of procurement by the judgment criterion they admit: "0" (none), "1" to "3", "4" to "7".
inline constexpr std::string_view kModalidadesSemJulgamento = "08|09|32|41|42|43|44";
inline constexpr std::string_view kModalidadesComuns =
    "01|02|03|04|05|06|07|10|12|13|14|15|17|19|20|21|22|23|24|25|26|27|28|29|45|46|47|48|50|51";
inline constexpr std::string_view kModalidadesLanceOferta = "30|31|49";
// Forms of occupation: with a public examination, with it optional, without it.
inline constexpr std::string_view kOcupacaoComConcurso = "1|7";
inline constexpr std::string_view kOcupacaoConcursoFacultativo = "3";
inline constexpr std::string_view kOcupacaoSemConcurso = "2|4|5|6|8";
// The reference date of the purchase invoices when the field does not give one.
inline constexpr std::string_view kDataReferenciaNF = "01/01/2017";

// Blank: nothing but spaces and control characters.
bool branco(std::string_view s);
// The value is an item of the value list (a list that cannot be read holds nothing).
bool naLista(std::string_view valor, std::string_view lista);
// The text occurs in the list (plain substring test); an empty text never occurs.
bool ocorre(std::string_view lista, std::string_view texto);
// The items of a text list: separated by "|" or ",", apostrophes and blanks removed.
std::vector<std::string> itensDeTexto(std::string_view lista);
// The fields a composed code (047: budget allocation by exercise; 050: expenditure) joins with ".".
std::vector<std::string> camposCodigoComposto(std::string_view codigo, int ano);
// The pair of fields rule 041 reads for a field: its acquisition type and date.
struct CamposAquisicao {
    const char* tipo;
    const char* data;
};
CamposAquisicao camposAquisicao(std::string_view nomeCampo);

// Another rule of the table reads field i (as its complement, condition or part, or by its fixed
// name), so changing it may make that rule fail too.
bool lidoPorOutraRegra(const TabelaLeiaute& t, int i, int ano);
// Texts of a record: the value of field i ("" when absent or i < 0) and setting it (empty removes).
std::string textoDe(const Valores& v, int i);
void definir(Valores& v, int i, std::string valor);

// The code a composed-code rule (047, 050) builds from the record; empty when a part is missing.
std::string comporCodigo(const TabelaLeiaute& t, std::string_view codigo, int ano, const Valores& v);
// The composed codes of the record (047, 050) built again from their parts, except field `exceto`.
void recomporCodigos(const TabelaLeiaute& t, const CargaAmostra& c, Valores& v, int exceto = -1);

class AjustesRegras {
  public:
    AjustesRegras(const TabelaLeiaute& t, const std::vector<PlanoCampo>& planos, const CargaAmostra& c);
    void aplicar(int64_t registro, Valores& v, Gerador& g) const;

  private:
    // One fix: the rule, the field it runs on and the other fields it reads, resolved once per file.
    struct Passo {
        std::string codigo;
        int campo = -1;
        int a = -1, b = -1;
        std::vector<int> partes;  // composed codes
    };
    void aplicarPasso(const Passo& p, int64_t registro, Valores& v, Gerador& g) const;
    std::string novoValor(int campo, int64_t registro, Gerador& g) const;

    const TabelaLeiaute& tabela_;
    const std::vector<PlanoCampo>& planos_;
    const CargaAmostra& carga_;
    std::vector<Passo> passos_;
};

}  // namespace nevra::amostra
