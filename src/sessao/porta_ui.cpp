/*
 * Looks up display strings for the dialog and page types declared in the header. A dialog kind
 * maps to its caption, and a caption or control enum value maps to the name of the control it
 * stands for. The name tables are indexed directly by the enum value, so each table must list its
 * names in the same order as its enum declaration.
 */
#include "sessao/porta_ui.h"

namespace nevra {

// Covers the four declared kinds; any other integer, for example 4 or -1, gets the empty caption.
const char* legendaTipoMensagem(int tipo) {
    switch (tipo) {
        case mtAtencao:
            return "Atenção";
        case mtErro:
            return "Erro";
        case mtInformacao:
            return "Informação";
        case mtConfirmacao:
            return "Confirmação";
        default:
            return "";
    }
}

const char* nomeRotulo(Rotulo r) {
    // Must stay in the declaration order of Rotulo: lbLlstTabelasCarga at index 16 must map to
    // Rotulo::lbLlstTabelasCarga.
    static const char* nomes[] = {"lblOperacao",
                                  "lblXML",
                                  "lblRegistro",
                                  "lblHoraInicio",
                                  "lblHoraFim",
                                  "lblTempoDecorrido",
                                  "lblTituloErroProcessamento",
                                  "lblQtdeArquivo",
                                  "lblQtdeXML",
                                  "lblQtdePDF",
                                  "lblQtdeRTF",
                                  "lblLocalProcessamento",
                                  "lblTipoFiscalizado",
                                  "lblCompetencia",
                                  "lblTipoValidacao",
                                  "lblTabelasObrigatorias",
                                  "lbLlstTabelasCarga",
                                  "lblLstTabelasExcecao",
                                  "lblTitLeiauteQtdeTabelas",
                                  "btnFechar"};
    // This check compares only the number of names with Quantidade, not their order.
    static_assert(sizeof nomes / sizeof nomes[0] == static_cast<size_t>(Rotulo::Quantidade));
    // The argument must be a declared value below Rotulo::Quantidade.
    return nomes[static_cast<size_t>(r)];
}

const char* nomeControle(Controle c) {
    static const char* nomes[] = {"btnCarregarParametros",
                                  "btnProcessar",
                                  "btnGerarZIP",
                                  "btnFechar",
                                  "pnlParametros",
                                  "grdErro",
                                  "tbsLeiaute",
                                  "tbsTabelasExcecao",
                                  "tbsEnvioObrigatorio",
                                  "cbxMesReferencia",
                                  "chkValidarPDFnaCargaCompleta",
                                  "edtCodUG"};
    // As with the captions, only the count is checked; an added Controle needs its name added at
    // the same position.
    static_assert(sizeof nomes / sizeof nomes[0] == static_cast<size_t>(Controle::Quantidade));
    return nomes[static_cast<size_t>(c)];
}

}  // namespace nevra
