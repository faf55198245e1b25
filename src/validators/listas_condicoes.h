#pragma once
// Value lists with ranges, and the conditional-presence rules in which one field must be filled or
// empty depending on others. True means acceptable; none records a finding.
#include <string_view>

#include "base/formato.h"
#include "base/lista_citada.h"
#include "rulebase/tabela.h"
#include "sessao/parametros_carga.h"

namespace nevra {

// The value is an item of the list: items wrapped in apostrophes and separated by commas
// ('01','02'), or a range "first...last" (items zero-padded to the width of first when first
// begins with "0"), optionally followed by "|" and further quoted items (1...3|'9').
// Throws ErroConversao when a range bound is not a whole number. `preparada`, when given, is the same
// list taken apart (see ListaCitada).
bool mtdVerificarValorNaLista(std::string_view valor, std::string_view lista,
                              const ListaCitada* preparada = nullptr);

// Both blank or both not blank.
bool mtdVerificarPreenchimentoConjunto(std::string_view a, std::string_view b);
// Code "00" and value blank, or another code and value not blank.
bool mtdVerificarPreenchimentoCodigo00(std::string_view codigo, std::string_view valor);
// The value is not blank exactly when the code is in the value list.
bool mtdVerificarPreenchimentoCondicional(std::string_view valor, std::string_view codigo,
                                          std::string_view lista, const ListaCitada* preparada = nullptr);
// Code in the required list: value not blank; in the optional list: anything; otherwise blank.
bool mtdVerificarPreenchimentoDuasListas(std::string_view valor, std::string_view codigo,
                                         std::string_view obrigatoria, std::string_view opcional);
// The code occurs in the list text, or the value is an amount greater than 0. Throws ErroConversao
// when the value has to be read and is not a number.
bool mtdVerificarPositivoSalvoLista(std::string_view valor, std::string_view codigo, std::string_view lista);
// (A finding for the caller) the amount is 0 or less and the code occurs in the list text.
bool mtdVerificarNaoPositivoNaLista(std::string_view codigo, std::string_view lista, Moeda valor);
// Bid value: a winning ("S") bid of value type "1" needs a value greater than 0; other value types
// need it empty. Throws ErroConversao when a value that must be positive is not a number.
bool mtdVerificarValorCotado(std::string_view valor, std::string_view tipoValor, std::string_view habilitado,
                             std::string_view vencedor);
// Bid percentage, only for the item and lot participation files: a winning bid of a value type
// other than "1" needs it filled; value type "1" needs it empty.
bool mtdVerificarPercentualCotado(std::string_view valor, std::string_view tipoValor,
                                  std::string_view habilitado, std::string_view vencedor,
                                  std::string_view nomeArquivo);
// False only when the value is empty and the bid is a winner or qualified ("S").
bool mtdVerificarObrigatorioVencedor(std::string_view valor, std::string_view habilitado,
                                     std::string_view vencedor);
// Filled in the state sphere, empty in the municipal sphere.
bool mtdVerificarPorEsfera(const ParametrosCarga& carga, std::string_view valor);
// Filled, empty or either according to ELDE_Codigo and SELDE_Codigo of the record. False when the
// record cannot be read.
bool mtdVerificarELDE(const LinhaTabela& registro, std::string_view valor);
// Not the value "4" while ELDE_Codigo of the record is "51". False when it cannot be read.
bool mtdVerificarELDE51(const LinhaTabela& registro, std::string_view valor);
// A is not a no-information text ("INEXISTENTE", "SEM INFORMAÇÃO", ...), or B is not empty.
bool mtdVerificarTextoSemInformacao(std::string_view a, std::string_view b);
// CONT_Valor of the record is greater than 0 where CONT_Natureza and CONT_Tipo require a value.
// False when the record cannot be read.
bool mtdVerificarValorContrato(const LinhaTabela& registro);

}  // namespace nevra
