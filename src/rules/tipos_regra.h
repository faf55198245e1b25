#pragma once
// The kinds of rule function, each written once: a rule of a kind is its arguments (fields, lists,
// masks, message) handed to the helper of its kind. Every helper reads the value and the field state
// from the rule's context and records through it, under the rule's label.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "base/formato.h"
#include "sessao/contexto_regra.h"

namespace nevra::regras {

// ---- readings shared by the kinds

// Blank: empty or made only of spaces and control characters.
bool emBranco(std::string_view t);
// "Occurs in": plain substring test; the empty text never occurs.
bool ocorreEm(std::string_view trecho, std::string_view lista);
// The value is an item of one of the field's own lists (Conteudo or Conteudo_Opcional), read through
// the list taken apart for the walk when there is one.
bool naListaDoCampo(const EstadoCampo& e, std::string_view valor, const std::string& lista);
// The field's value is a decimal number of the field's size and decimals: known without reading it
// again when the walk checked it against the same state.
bool decimalDoCampo(const ContextoRegra& c);
// A text read as currency (exact, four decimals): an empty text reads as 0; a text that is not a
// number raises the conversion error.
Moeda comoMoeda(std::string_view texto);
// A text read as float; a text that is not a number raises the conversion error.
double comoFloat(std::string_view texto);
// The field's own Conteudo_Opcional read as float, as comoFloat reads it (taken from the walk's
// preparation when there is one).
double opcionalComoFloat(const EstadoCampo& e);
// A value read as float where an empty value reads as 0 (a null field); other texts as comoFloat.
double comoFloatOuZero(std::string_view texto);
// A text read as a whole number: an empty text reads as 0; a text that is not one raises the
// conversion error.
int64_t comoInteiro(std::string_view texto);
// A text read as a date (dd/mm/yyyy): an empty text is the zero date; an invalid date raises.
DataHora comoData(std::string_view texto);
// Born at `nascimento`, 18 or more at `momento`: the days between them (with the fraction of the day)
// divided by 365, as the rules count an age.
bool maiorDeIdade(const DataHora& nascimento, const DataHora& momento);
// Number of characters (UTF-8) of a text.
size_t caracteres(std::string_view t);

// Message 85 of the rule: (field, value, tail).
void registrar85(const ContextoRegra& c, std::string cauda);

// ---- kinds

// Validator: when the value is not blank and `valido` says no, message `mensagem` with (field, value).
template <class Valido>
void regraValidador(const ContextoRegra& c, Valido&& valido, int mensagem) {
    const std::string_view v = c.valor();
    if (emBranco(v) || valido(v)) return;
    c.registrar(mensagem, {c.campo().asNomeCampo, std::string(v)});
}

// Masks: when the value is not blank, the masks are tried in order; none matching records
// `mensagem` with (field, value).
void regraMascaras(const ContextoRegra& c, std::initializer_list<std::string_view> mascaras, int mensagem);
// The masks of the MASCARA column, separated by " OU "; none matching records message 49 with
// (field, value, MASCARA).
void regraMascaraDoCampo(const ContextoRegra& c);

// Positions: when the value is not blank, every listed position (1 = first character) must hold
// "."; otherwise message 9 with (field, value), once.
void regraPosicoes(const ContextoRegra& c, std::initializer_list<size_t> posicoes);

// Computed total: `quantidade` x `unitario` (currency, four decimals, half to even) against the
// value of `total`. How an empty factor is taken, and whether a mismatch goes on to the tolerance
// ladder, depend on the rule.
struct Produto {
    std::string_view quantidade;
    std::string_view unitario;
    std::string_view total;
};
enum class FatorVazio {
    Achado,       // either factor empty: the finding at once
    AmbosAchado,  // both empty: the finding at once; only one: it reads as 0
};
void regraTotalCalculado(const ContextoRegra& c, const Produto& p, FatorVazio vazio, bool escadaTolerancia);

// Composed code: when the value is not blank, the texts of `campos` joined with "." must equal the
// value; otherwise message 13 with (field, value, `substantivo`, the code built).
void regraCodigoComposto(const ContextoRegra& c, std::span<const char* const> campos,
                         std::string_view substantivo);

// Attachment name: the value (when `mesmoEmBranco` or not blank) must be the attachment name the
// field's prefix, the exercise, the month and a sequence give, with `extensao` (".PDF", ".RTF"); a
// right name joins the run's list of attachment names, a wrong one records message 11 with an example.
void regraNomeAnexo(const ContextoRegra& c, std::string_view extensao, bool mesmoEmBranco);

}  // namespace nevra::regras
