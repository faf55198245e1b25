#pragma once
// The parameter panel of the processing page as the engine drives it: its lists as the window is
// designed, the captions describing the chosen load, and the change handlers that tie unit type,
// exercise, month, load type and kind of validation together.
#include <string>

#include "rulebase/catalogo_carga.h"
#include "sessao/sessao.h"

namespace nevra {

// Sets up the panel as the window is designed (design-time unit list, exercises, months, the
// load-type list of the exercise, "CARGA COMPLETA").
void inicializarPainel(Sessao& s, const std::string& exercicio = "2017");
void mtdPreencherTiposCarga(Sessao& s, const std::string& exercicio);
void mtdPreencherTiposFiscalizado(Sessao& s, const std::string& esfera);
std::string mtdDataCompetencia(const Sessao& s);  // from vgsMesReferencia and vgsExercicio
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
