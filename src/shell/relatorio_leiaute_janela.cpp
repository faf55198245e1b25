// Printing the layout: the rows of the query or of the print list copied into the report, which the
// preview shows and discards when it closes.
#include "shell/relatorio_leiaute_janela.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>

#include "relatorio/documento_leiaute.h"
#include "sessao/sessao.h"
#include "shell/exibicao_apoio.h"
#include "shell/pagina_leiaute.h"
#include "shell/pagina_leiaute_consulta.h"
#include "shell/pagina_leiaute_impressao.h"

namespace nevra::janela {

namespace {

// mtdImprimirLeiaute: the report gets its own copy of the rows (its content), the titles and the
// options; the preview shows it and the report is discarded afterwards.
void mtdImprimirLeiaute(const Sessao& s, const OpcoesLeiaute& opcoes, const std::string& exercicio,
                        const std::string& subtitulo, const Tabela& origem,
                        const AmbienteRelatorioLeiaute& ambiente, exibicao::CursorEspera& cursor) {
    relatorio::DocumentoLeiaute doc(
        montarRelatorioLeiaute(origem, exercicio, subtitulo, opcoesImpressao(opcoes), s.vgsVersaoPrograma,
                               s.vgsVersaoRegras),
        QDateTime::currentDateTime());
    cursor.liberar();
    ambiente.mostrar(doc);
}

OpcoesMontagemLeiaute montagem(const OpcoesLeiaute& o) {
    return {o.chkLeiauteImprimirOmitirRegras, QDate::currentDate().year()};
}

void imprimirTabelaConsultada(PaginaLeiaute& pagina, const AmbienteRelatorioLeiaute& ambiente) {
    ConsultaLeiautePagina& consulta = *pagina.consulta();
    Sessao& s = pagina.sessao();
    exibicao::CursorEspera cursor;
    const std::string exercicio = consulta.exercicio().toStdString();
    // The list on screen belongs to another table (or none is listed): list the selector's table first.
    const Tabela& campos = consulta.cdsLeiaute();
    const bool outra = !campos.ativa() || campos.quantidadeRegistros() == 0 ||
                       campos.linhaDaVisao(0).comoTexto(campos.indiceCampoObrigatorio("NOMETABELA")) !=
                           consulta.tabela().toStdString();
    if (outra) consulta.btnLeiauteCarregarCamposClick();
    if (!campos.ativa() || campos.quantidadeRegistros() == 0) return;
    // The rows are read without moving the grid's cursor, in the order the grid shows them.
    mtdImprimirLeiaute(s, pagina.opcoes(), exercicio, "", campos, ambiente, cursor);
}

void imprimirListaImpressao(PaginaLeiaute& pagina, const AmbienteRelatorioLeiaute& ambiente) {
    ImpressaoLeiautePagina& impressao = *pagina.impressao();
    Sessao& s = pagina.sessao();
    const ListasImpressao& listas = impressao.listas();
    if (listas.exercicio().empty() || listas.escolhidas().empty()) {
        s.mtdExibirMensagem(kSemExercicioOuListaImpressao, mtAtencao);
        return;
    }
    const std::string exercicio = listas.exercicio();
    exibicao::CursorEspera cursor;
    Tabela cdsLeiauteImpressao;
    if (const ConsultaLeiaute* c = pagina.consultaLeiaute())
        montarTabelaImpressao(*c, exercicio, listas.escolhidas(), montagem(pagina.opcoes()),
                              cdsLeiauteImpressao);
    else
        criarTabelaLeiaute(cdsLeiauteImpressao, DestinoLeiaute::Impressao);
    mtdImprimirLeiaute(s, pagina.opcoes(), exercicio, parteSubtitulo(impressao.subtitulo().toStdString()),
                       cdsLeiauteImpressao, ambiente, cursor);
}

}  // namespace

OpcoesImpressaoLeiaute opcoesImpressao(const OpcoesLeiaute& o) {
    OpcoesImpressaoLeiaute r;
    r.descricao = o.chkLeiauteImprimirDescricaoTabela;
    r.cargas = o.chkLeiauteImprimirCargaTabela;
    r.valorValido = o.chkLeiauteImprimirValorValidoCampo;
    r.observacao = o.chkLeiauteImprimirObservacaoCampo;
    r.tabelaOrigem = o.chkLeiauteImprimirTabelaOrigem;
    r.conteudo = o.chkLeiauteImprimirOmitirCampos;
    r.regrasRelacionadas = o.chkLeiauteImprimirOmitirRegras;
    r.umaPorPagina = o.chkLeiauteImprimirUmaPorPagina;
    return r;
}

void instalarRelatorioLeiaute(PaginaLeiaute& pagina, AmbienteRelatorioLeiaute ambiente) {
    pagina.relatorio.imprimirTabelaConsultada = [ambiente](PaginaLeiaute& p) {
        imprimirTabelaConsultada(p, ambiente);
    };
    pagina.relatorio.imprimirListaImpressao = [ambiente](PaginaLeiaute& p) {
        imprimirListaImpressao(p, ambiente);
    };
}

}  // namespace nevra::janela
