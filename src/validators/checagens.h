#pragma once
// The generic field-rule checks: each checks one field value and, when it fails, records the finding
// itself under its own label, through the recorder of the rule context it is given. They return true
// when the value is acceptable. The rule functions hand them their context, the field value and the
// rule-base columns of the field; the load parameters come from the context.
#include <cstdint>
#include <string_view>

#include "sessao/contexto_regra.h"

namespace nevra {

// Finds once the keywords of the field's COMPETENCIA that the competence checks read, for a walk of
// many records (see EstadoCampo::palavrasDaCompetencia).
void prepararCompetencia(EstadoCampo& e);

// CPF "999.999.999-99" (message 39).
bool mtdValidar_CPF(const ContextoRegra& c, std::string_view asfNomeCampo, std::string_view asfConteudoCampo,
                    std::string_view asfNomeArqXML, int64_t aifNumLinha);
// CNPJ "99.999.999/9999-99" (message 40).
bool mtdValidar_CNPJ(const ContextoRegra& c, std::string_view asfNomeCampo, std::string_view asfConteudoCampo,
                     std::string_view asfNomeArqXML, int64_t aifNumLinha);
// The value is in the value list (message 8); PFG_AtivoInativo must be empty for a unit that is not
// a pension scheme (message 120).
bool mtdValidar_ConteudoValido(const ContextoRegra& c, std::string_view asfNomeCampo,
                               std::string_view asfConteudoCampo, std::string_view asfListaConteudo,
                               std::string_view asfNomeArqXML, int64_t aifNumLinha);
// The value is filled exactly when the condition field's value is in the list (message 23).
bool mtdValidar_ConteudoCondicional(const ContextoRegra& c, std::string_view asfNomeCampo,
                                    std::string_view asfConteudoCampo, std::string_view asNomeComplemento,
                                    std::string_view asfConteudoComplemento,
                                    std::string_view asfListaConteudo, std::string_view asfNomeArqXML,
                                    int64_t aifNumLinha);
// "número/ano" (000012345/2014) of the declared size, a positive number and a year that fits the
// COMPETENCIA keywords (messages 66, 7, 32).
bool mtdValidar_NumeroAno(const ContextoRegra& c, std::string_view asfNomeCampo,
                          std::string_view asfConteudoCampo, std::string_view asfCompetencia, int aifTamanho,
                          std::string_view asfNomeArqXML, int64_t aifNumLinha);
// "999999999-9/AAAA" of the declared size (messages 28, 66, 32).
bool mtdValidar_NumeroDigitoAno(const ContextoRegra& c, std::string_view asfNomeCampo,
                                std::string_view asfConteudoCampo, std::string_view asfCompetencia,
                                int aifTamanho, std::string_view asfNomeArqXML, int64_t aifNumLinha);
// A month, a year, or a year and month against the load's competence (messages 19, 18). A size of
// 0 with the field type "I" (vgcTipo of the field) is a month.
bool mtdValidar_Competencia(const ContextoRegra& c, std::string_view asfNomeCampo,
                            std::string_view asfConteudoCampo, std::string_view asfCompetencia,
                            int aifTamanho, std::string_view asfNomeArqXML, int64_t aifNumLinha);
// A date DD/MM/AAAA against the load's competence, the processing date or another field of the
// record (messages 10, 44, 17, 46, 47, 85, 29).
bool mtdValidar_CompetenciaData(const ContextoRegra& c, std::string_view asfNomeCampo,
                                std::string_view asfConteudoCampo, std::string_view asfCompetencia,
                                int aifTamanho, std::string_view asfNomeArqXML, int64_t aifNumLinha);
// The value against a mask: "9" a digit, "A" a letter A-Z, "X" either, anything else itself. On a
// mismatch `vliPos` gets the first failing position (0 when the lengths differ); it is left
// unchanged when the value matches. Records nothing.
bool mtdValidar_Mascara(std::string_view asMascara, std::string_view asPConteudo, int& vliPos);

}  // namespace nevra
