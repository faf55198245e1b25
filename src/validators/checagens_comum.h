#pragma once
// What the generic field-rule checks share: recording a finding with a catalogue message, and the
// COMPETENCIA keywords.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/texto.h"
#include "sessao/contexto_regra.h"

namespace nevra::checagens {

// COMPETENCIA keywords, recognised as substrings of the column's text. Each has its bit in the set of
// keywords a text holds (palavrasDe), which a field prepared for a record walk has found once.
struct Palavra {
    std::string_view texto;
    unsigned bit;
};
inline constexpr Palavra kMenorIgualExercicio{"<= EXERCÍCIO", 0};
inline constexpr Palavra kExercicioOuZero{"<= EXERCÍCIO_OU_ZERO", 1};
inline constexpr Palavra kMenorIgualExercAtual{"<= EXERC_ATUAL", 2};
inline constexpr Palavra kMaiorIgualExercicio{">= EXERCÍCIO", 3};
inline constexpr Palavra kIgualExercicio{"= EXERCÍCIO", 4};
inline constexpr Palavra kMenorIgualMes{"<= MÊS", 5};
inline constexpr Palavra kMaiorIgualMes{">= MÊS", 6};
inline constexpr Palavra kIgualMes{"= MÊS", 7};
inline constexpr Palavra kCargaEspecial{"CARGA ESPECIAL", 8};
inline constexpr Palavra kOutroCampo{"C.", 9};
inline constexpr Palavra kMenorIgualDataAtual{"<= DATA ATUAL", 10};
inline constexpr Palavra kDataFutura{"DATA FUTURA", 11};
inline constexpr Palavra kMesmoExercicio{"MESMO EXERCÍCIO", 12};
inline constexpr Palavra kIgualCarga{"= CARGA", 13};
inline constexpr Palavra kIgualDataMovimento{"= DATA MOVIMENTO", 14};
inline constexpr Palavra kMovimentoContabil{"MOVIMENTO CONTÁBIL", 15};
inline constexpr std::array<Palavra, 16> kPalavras = {
    kMenorIgualExercicio, kExercicioOuZero, kMenorIgualExercAtual, kMaiorIgualExercicio,
    kIgualExercicio,      kMenorIgualMes,   kMaiorIgualMes,        kIgualMes,
    kCargaEspecial,       kOutroCampo,      kMenorIgualDataAtual,  kDataFutura,
    kMesmoExercicio,      kIgualCarga,      kIgualDataMovimento,   kMovimentoContabil};

// The keywords the competence text holds, one bit each.
uint32_t palavrasDe(std::string_view competencia);

// A competence text, with its keywords when the field was prepared for the walk (else each is looked
// for in the text when asked).
class Competencia {
  public:
    Competencia(const ContextoRegra& c, std::string_view texto)
        : texto_(texto), palavras_(c.palavrasDaCompetencia(texto)) {}
    std::string_view texto() const { return texto_; }
    bool empty() const { return texto_.empty(); }
    bool tem(const Palavra& p) const {
        return palavras_ ? ((*palavras_ >> p.bit) & 1u) != 0 : contem(texto_, p.texto);
    }

  private:
    std::string_view texto_;
    const uint32_t* palavras_;
};
inline bool contem(const Competencia& competencia, const Palavra& p) {
    return competencia.tem(p);
}
inline bool contem(std::string_view texto, const Palavra& p) {
    return nevra::contem(texto, p.texto);
}

// Records message `numero` filled with `argumentos`, at the check's label, timed by the run's clock.
void registrar(const ContextoRegra& c, int64_t numLinha, std::string_view nomeArqXML, std::string_view rotulo,
               std::string_view nomeCampo, int numero, const std::vector<std::string>& argumentos);

// The exercise of the load as a number for messages ("2015"); the text itself when it is not one.
std::string textoExercicio(const ParametrosCarga& carga, int64_t deslocamento = 0);

}  // namespace nevra::checagens
