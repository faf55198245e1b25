#pragma once
// The vocabulary of loads and the rules that tie the parameter panel's selectors together: load
// types (lists up to 2019 and from 2020), audited-unit types of both spheres, months, exercises,
// the codes derived from a load type, the competence date, whether the hash manifest is required,
// the captions describing the chosen load, and the change handlers of the panel.
#include <string>
#include <string_view>
#include <vector>

#include "engine/sessao.h"

namespace nevra {

// ---- fixed lists (captions exact, values as the system uses them)
const std::vector<ItemSeletor>& tiposCargaAte2019();
const std::vector<ItemSeletor>& tiposCargaDesde2020();
const std::vector<ItemSeletor>& tiposFiscalizadoMunicipal();
const std::vector<ItemSeletor>& tiposFiscalizadoEstadual();
const std::vector<ItemSeletor>& tiposFiscalizadoProjeto();  // the window's design-time list
const std::vector<ItemSeletor>& mesesReferencia();          // "01  JANEIRO" ... values "01".."12"
const std::vector<ItemSeletor>& exerciciosDisponiveis();    // "2010".."2026"

// ---- codes derived from a load type value
std::string naturezaCarga(std::string_view tipoCarga);  // load-kind letter: "B", "O", "T", "I", "E"
bool cargaTemMes(std::string_view tipoCarga);           // false for 00, 13, 99 and "20".."24"
// The separator lines of the load-type lists carry this value.
inline constexpr const char* kValorSeparador = "--";
// Captions of the kinds of validation.
const char* legendaTipoValidacao(TipoValidacao tipo);
// Validation mode: "A" without a complete load, else "T", "E" or "N" by load type.
std::string modoCarga(std::string_view tipoCarga, bool cargaCompleta);

// ---- operations of the panel
// Sets up the panel as the window is designed (design-time unit list, exercises, months, the
// load-type list of the exercise, "CARGA COMPLETA").
void inicializarPainel(Sessao& s, const std::string& exercicio = "2017");
void mtdPreencherTiposCarga(Sessao& s, const std::string& exercicio);
void mtdPreencherTiposFiscalizado(Sessao& s, const std::string& esfera);
std::string mtdDataCompetencia(const Sessao& s);  // from vgsMesReferencia and vgsExercicio
// The competence date text of a reference "month" (a month or a load type value) and an exercise.
std::string dataCompetencia(std::string_view mesReferencia, std::string_view exercicio);
void mtdVerificarExigeHash(Sessao& s);
void mtdDescreverCarga(Sessao& s);
// After any change of a load choice: the loaded parameters no longer hold.
void mtdResetarParametros(Sessao& s, bool manterZip = false);
// Applies the month rule of the load type (cleared and disabled, or current month and enabled).
void mtdAjustarMes(Sessao& s);
// The month selector's enabled state when the window is first shown: enabled for a partial
// validation (mode "A"), otherwise enabled exactly when the load type takes a month. The selection
// is left as the settings restored it.
void mtdHabilitarMesInicial(Sessao& s);
// Enables or disables the month selector in the panel model and on the page.
void habilitarMes(Sessao& s, bool sim);
// Status text for an idle page: "clique em carregar parâmetros..." while the parameter button is
// enabled, else "sem atividade!".
std::string textoOperacaoOcioso(const Sessao& s);

// ---- change handlers (the panel's selectors already hold the new choice when these run)
void cbxTipoCargaChange(Sessao& s);  // one rule for unit type, exercise and load type
void cbxMesReferenciaChange(Sessao& s);
void cbxMesReferenciaCloseUp(Sessao& s);  // the month list closed
void chkEsferaClick(Sessao& s, bool municipal);
void chkPossuiPrevidenciaPropriaClick(Sessao& s);
void chkTipoValidacaoClick(Sessao& s, TipoValidacao tipo);
void chkValidarPDFnaCargaCompletaClick(Sessao& s, bool marcado);

}  // namespace nevra
