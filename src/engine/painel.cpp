// The parameter panel of the processing page: its lists as the window is designed, the captions
// that describe the chosen load, and the handlers of its changes, which keep month, load type and
// the step buttons consistent.
#include "engine/painel.h"

#include <cstdio>
#include <string>

#include "base/formato.h"
#include "base/texto.h"

namespace nevra {

namespace {

const char* const kCliqueCarregar = "clique em carregar parâmetros...";
const char* const kSemAtividade = "sem atividade!";
// Shown by cbxMesReferenciaCloseUp when a monthly load closes the month list without a month from
// "01" to "12".
const char* const kMesInvalidoMensal =
    "Este não é um mês de referência válido para as cargas mensais, se necessário altere o tipo das cargas "
    "completas!";

}  // namespace

// ---- operations of the panel

void habilitarMes(Sessao& s, bool sim) {
    // The model flag and the page control are always changed together, so the panel model and the
    // page cannot disagree on whether the month selector is enabled.
    s.painel.cbxMesReferencia.habilitado = sim;
    s.habilitar(Controle::cbxMesReferencia, sim);
}

std::string textoOperacaoOcioso(const Sessao& s) {
    // This reads the page's enabled state, not the panel model, so the button must be enabled or
    // disabled before this text is taken; mtdResetarParametros keeps that order.
    return s.tela.ativo(Controle::btnCarregarParametros) ? kCliqueCarregar : kSemAtividade;
}

void inicializarPainel(Sessao& s, const std::string& exercicio) {
    // The exercise selector is filled and selected before vgsExercicio is taken from it, and the
    // load types are filled last, from that exercise. Month index -1 means no month, so the
    // competence caption shows only the exercise.
    PainelParametros& p = s.painel;
    p.esferaMunicipal = true;
    p.cbxTipoFiscalizado.itens = tiposFiscalizadoProjeto();
    p.cbxTipoFiscalizado.indice = 0;
    p.chkPossuiPrevidenciaPropria = true;
    p.cbxExercicio.itens = exerciciosDisponiveis();
    p.cbxExercicio.selecionarValor(exercicio);
    p.cbxMesReferencia.itens = mesesReferencia();
    p.cbxMesReferencia.indice = -1;
    p.tipoValidacao = TipoValidacao::CargaCompleta;
    p.chkValidarPDFnaCargaCompleta = false;
    p.chkValidarPDFnaCargaCompletaHabilitado = true;
    s.habilitar(Controle::chkValidarPDFnaCargaCompleta, true);
    habilitarMes(s, true);
    s.carga.vgbValidarAnexos = false;
    // The exercise in force follows the selector's text, and the load types follow the exercise.
    s.carga.vgsExercicio = p.cbxExercicio.legenda();
    mtdPreencherTiposCarga(s, s.carga.vgsExercicio);
}

void mtdPreencherTiposCarga(Sessao& s, const std::string& exercicio) {
    Seletor& c = s.painel.cbxTipoCargaCompleta;
    c.itens.clear();
    c.indice = -1;
    // The comparison is between strings, which works for four-digit years: "2019" and "2018" take
    // the older list, while "2020" and later take the newer one.
    if (exercicio <= "2019")
        c.itens = tiposCargaAte2019();
    else
        c.itens = tiposCargaDesde2020();
    // The list is cleared with no selection before it is refilled, and then the first item is
    // selected.
    c.indice = 0;
    s.seletoresAlterados();
}

void mtdPreencherTiposFiscalizado(Sessao& s, const std::string& esfera) {
    Seletor& c = s.painel.cbxTipoFiscalizado;
    c.itens.clear();
    c.indice = -1;
    // Any sphere other than "M" or "E" leaves the unit list empty with no selection. Otherwise the
    // default unit, "01" or "12", is selected.
    if (esfera == "M") {
        c.itens = tiposFiscalizadoMunicipal();
        c.selecionarValor("01");
    } else if (esfera == "E") {
        c.itens = tiposFiscalizadoEstadual();
        c.selecionarValor("12");
    }
    s.seletoresAlterados();
}

std::string mtdDataCompetencia(const Sessao& s) {
    return dataCompetencia(s.carga.vgsMesReferencia, s.carga.vgsExercicio);
}

void mtdVerificarExigeHash(Sessao& s) {
    s.carga.vgbExigeHash = exigeHash(s.carga.vgsExercicio, s.carga.vgsTipoCarga, s.carga.vgsMesReferencia,
                                     s.painel.tipoValidacao == TipoValidacao::CargaCompleta);
}

void mtdDescreverCarga(Sessao& s) {
    const PainelParametros& p = s.painel;
    // Double spaces in the unit caption become "|", and the sphere comes from esferaMunicipal.
    s.definirTexto(Rotulo::lblTipoFiscalizado,
                   substituirTudo(p.cbxTipoFiscalizado.legenda(), "  ", "|") +
                       (p.esferaMunicipal ? " (esfera MUNICIPAL)" : " (esfera ESTADUAL)"));

    const std::string exercicio = p.cbxExercicio.valor();
    if (p.cbxMesReferencia.indice < 0) {
        s.definirTexto(Rotulo::lblCompetencia, exercicio);
    } else {
        // When a month is chosen, the caption is the exercise, "/", and two pieces cut from the
        // month's caption.
        const std::string mes = p.cbxMesReferencia.legenda();
        s.definirTexto(Rotulo::lblCompetencia,
                       exercicio + "/" + copiarCaracteres(mes, 1, 2) + " (" + copiarCaracteres(mes, 5) + ")");
    }

    std::string validacao;
    if (p.tipoValidacao == TipoValidacao::CargaCompleta) {
        // A separator selected as a complete load contributes no load caption; only the PDF/RTF
        // part is shown.
        if (p.cbxTipoCargaCompleta.valor() != kValorSeparador)
            validacao = p.cbxTipoCargaCompleta.legenda() + " ";
    } else {
        validacao = std::string(legendaTipoValidacao(p.tipoValidacao)) + " ";
    }
    validacao += s.carga.vgbValidarAnexos ? "(validar PDF/RTF)" : "(não validar PDF/RTF)";
    s.definirTexto(Rotulo::lblTipoValidacao, validacao);
}

void mtdResetarParametros(Sessao& s, bool manterZip) {
    s.tela.corOperacao = CorOperacao::Normal;
    // With manterZip set, the ZIP button keeps its state; every other step control is reset.
    if (!manterZip) s.habilitar(Controle::btnGerarZIP, false);
    // Step 1 is enabled unless a separator is selected, and step 2 with both tabs is disabled, so
    // a changed choice must be loaded again before processing.
    s.habilitar(Controle::btnCarregarParametros, s.painel.cbxTipoCargaCompleta.valor() != kValorSeparador);
    s.definirOperacao(textoOperacaoOcioso(s));
    s.habilitar(Controle::btnProcessar, false);
    s.habilitar(Controle::tbsTabelasExcecao, false);
    s.habilitar(Controle::tbsEnvioObrigatorio, false);
}

void mtdAjustarMes(Sessao& s) {
    Seletor& mes = s.painel.cbxMesReferencia;
    // A load that takes no month leaves the month cleared and disabled.
    if (!cargaTemMes(s.painel.cbxTipoCargaCompleta.valor())) {
        mes.indice = -1;
        habilitarMes(s, false);
    } else if (!mes.temFoco) {
        const DataHora agora = s.relogio();
        char codigo[8];
        // Example: a clock month of 3 is formatted as "03" and selected.
        std::snprintf(codigo, sizeof codigo, "%02d", agora.mes);
        mes.selecionarValor(codigo);
        habilitarMes(s, true);
    }
    s.seletoresAlterados();
}

void mtdHabilitarMesInicial(Sessao& s) {
    habilitarMes(s, s.carga.vgsModoCarga == "A" || cargaTemMes(s.painel.cbxTipoCargaCompleta.valor()));
}

// ---- change handlers

void cbxTipoCargaChange(Sessao& s) {
    PainelParametros& p = s.painel;
    // Example: moving from "2019" to "2020" refills the list, while moving from "2021" to "2022"
    // keeps it.
    const std::string exercicio = p.cbxExercicio.valor();
    // The two load-type lists change hands between 2019 and 2020; the list is refilled only when
    // the exercise moves to or from 2020.
    if (exercicio != s.carga.vgsExercicio && (exercicio == "2020" || s.carga.vgsExercicio == "2020"))
        mtdPreencherTiposCarga(s, exercicio);
    s.carga.vgsExercicio = exercicio;

    Seletor& carga = p.cbxTipoCargaCompleta;
    if (carga.valor() == kValorSeparador) {
        // A separator line is not a load: the load just above it is taken instead.
        if (carga.indice > 0) --carga.indice;
        s.seletoresAlterados();
    }
    // The month follows the load type actually selected (also after a separator was replaced, so
    // that a load that takes a month never stays with the month cleared and disabled).
    if (carga.valor() != kValorSeparador) mtdAjustarMes(s);

    mtdResetarParametros(s);
    mtdDescreverCarga(s);
}

void cbxMesReferenciaChange(Sessao& s) {
    mtdResetarParametros(s);
    mtdDescreverCarga(s);
}

void cbxMesReferenciaCloseUp(Sessao& s) {
    const std::string carga = s.painel.cbxTipoCargaCompleta.valor();
    const std::string mes = s.painel.cbxMesReferencia.valor();
    // The empty check comes first, because an empty value would occur in any text under a
    // substring test. Only the listed monthly loads are checked.
    if (carga.empty() || !contem("MS|CT|FP|CC|PA", carga)) return;
    // Two-digit codes compare as strings: "01" to "12" pass, while an empty value or "13" falls
    // through and January is forced.
    if (mes >= "01" && mes <= "12") return;
    s.mtdExibirMensagem(kMesInvalidoMensal, mtAtencao);
    s.painel.cbxMesReferencia.selecionarValor("01");
    s.seletoresAlterados();
    // January is now the chosen month: the same as the user choosing it.
    cbxMesReferenciaChange(s);
}

void chkEsferaClick(Sessao& s, bool municipal) {
    s.painel.esferaMunicipal = municipal;
    s.definirOperacao(textoOperacaoOcioso(s));
    // The full load-type rule runs first; the unit list of the new sphere is then refilled and
    // described again, so the caption shows the unit selected in the new list.
    cbxTipoCargaChange(s);
    mtdPreencherTiposFiscalizado(s, s.painel.esferaMunicipal ? "M" : "E");
    mtdDescreverCarga(s);
}

void chkPossuiPrevidenciaPropriaClick(Sessao& s) {
    // Only the step controls are reset; the ZIP button keeps its state.
    mtdResetarParametros(s, true);
}

void chkTipoValidacaoClick(Sessao& s, TipoValidacao tipo) {
    PainelParametros& p = s.painel;
    p.tipoValidacao = tipo;
    const bool completa = tipo == TipoValidacao::CargaCompleta;
    // The PDF option is always unchecked, and it stays enabled only for a complete load.
    p.chkValidarPDFnaCargaCompleta = false;
    p.chkValidarPDFnaCargaCompletaHabilitado = completa;
    s.habilitar(Controle::chkValidarPDFnaCargaCompleta, completa);

    // Attachments are validated for XML with PDF and for PDF only, whatever the option was before.
    s.carga.vgbValidarAnexos = tipo == TipoValidacao::XMLePDF || tipo == TipoValidacao::SomentePDF;

    // For PDF only, the step buttons and tabs keep their state.
    if (tipo != TipoValidacao::SomentePDF) {
        s.habilitar(Controle::btnCarregarParametros, p.cbxTipoCargaCompleta.valor() != kValorSeparador);
        s.habilitar(Controle::btnProcessar, false);
        s.habilitar(Controle::tbsTabelasExcecao, false);
        s.habilitar(Controle::tbsEnvioObrigatorio, false);
    }
    s.definirTexto(Rotulo::lblOperacao, textoOperacaoOcioso(s));
    s.seletoresAlterados();
    mtdDescreverCarga(s);
    s.habilitar(Controle::btnGerarZIP, false);
}

void chkValidarPDFnaCargaCompletaClick(Sessao& s, bool marcado) {
    s.painel.chkValidarPDFnaCargaCompleta = marcado;
    s.habilitar(Controle::btnGerarZIP, false);
    // The check reaches vgbValidarAnexos only while the option is enabled, that is, for a complete
    // load.
    if (s.painel.chkValidarPDFnaCargaCompletaHabilitado) s.carga.vgbValidarAnexos = marcado;
    mtdDescreverCarga(s);
}

}  // namespace nevra
