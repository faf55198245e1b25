#pragma once
// What the generic field-rule checks share: recording a finding with a catalogue message, and the
// COMPETENCIA keywords.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sessao/contexto_regra.h"

namespace nevra::checagens {

// COMPETENCIA keywords, recognised as substrings of the column's text.
inline constexpr std::string_view kMenorIgualExercicio = "<= EXERCÍCIO";
inline constexpr std::string_view kExercicioOuZero = "<= EXERCÍCIO_OU_ZERO";
inline constexpr std::string_view kMenorIgualExercAtual = "<= EXERC_ATUAL";
inline constexpr std::string_view kMaiorIgualExercicio = ">= EXERCÍCIO";
inline constexpr std::string_view kIgualExercicio = "= EXERCÍCIO";
inline constexpr std::string_view kMenorIgualMes = "<= MÊS";
inline constexpr std::string_view kMaiorIgualMes = ">= MÊS";
inline constexpr std::string_view kIgualMes = "= MÊS";
inline constexpr std::string_view kCargaEspecial = "CARGA ESPECIAL";
inline constexpr std::string_view kOutroCampo = "C.";
inline constexpr std::string_view kMenorIgualDataAtual = "<= DATA ATUAL";
inline constexpr std::string_view kDataFutura = "DATA FUTURA";
inline constexpr std::string_view kMesmoExercicio = "MESMO EXERCÍCIO";
inline constexpr std::string_view kIgualCarga = "= CARGA";
inline constexpr std::string_view kIgualDataMovimento = "= DATA MOVIMENTO";
inline constexpr std::string_view kMovimentoContabil = "MOVIMENTO CONTÁBIL";

// Records message `numero` filled with `argumentos`, at the check's label, timed by the run's clock.
void registrar(const ContextoRegra& c, int64_t numLinha, std::string_view nomeArqXML, std::string_view rotulo,
               std::string_view nomeCampo, int numero, const std::vector<std::string>& argumentos);

// The exercise of the load as a number for messages ("2015"); the text itself when it is not one.
std::string textoExercicio(const ParametrosCarga& carga, int64_t deslocamento = 0);

}  // namespace nevra::checagens
