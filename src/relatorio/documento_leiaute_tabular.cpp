// The layout report as headings and tables: what the RTF document and the spreadsheet hold.
#include "export/documento_tabular.h"
#include "relatorio/documento_leiaute.h"

namespace nevra::relatorio {

// Builds the report as one section per table plus a closing summary. The title and the two header
// lines come from the model, and each section gets the table's header lines. When the content
// option is on, the section also gets the column titles and one row of cells per field row.
DocumentoTabular DocumentoLeiaute::documentoTabular() const {
    DocumentoTabular d;
    d.titulo = modelo_.titulo;
    d.cabecalho = {modelo_.nomeRelatorio, modelo_.linhaSistema};
    const std::vector<ColunaRelatorio> colunas = modelo_.colunasImpressas();
    const OpcoesImpressaoLeiaute& o = modelo_.opcoes;
    for (const TabelaRelatorioLeiaute& t : modelo_.tabelas) {
        SecaoTabular s;
        s.nome = t.nome;
        // The first section never starts a new page, even with one table per page; only the later
        // sections do.
        s.novaPagina = o.umaPorPagina && !d.secoes.empty();
        s.cabecalho.push_back({t.nome, true, false, false});
        s.cabecalho.push_back({t.textoAtualizacao, false, false, false});
        // The novelty line's last two flags are complementary: exactly one of them is set, chosen
        // by novidadeNoExercicio.
        s.cabecalho.push_back({t.novidade, true, t.novidadeNoExercicio, !t.novidadeNoExercicio});
        if (o.descricao) s.cabecalho.push_back({t.descricao, false, false, false});
        if (o.cargas) {
            s.cabecalho.push_back({t.cargaEnvio, false, false, false});
            s.cabecalho.push_back({t.tabelaFixa, true, false, false});
        }
        // Without the content option a section holds only its header lines, with no titles and no
        // rows.
        if (o.conteudo) {
            for (ColunaRelatorio c : colunas)
                s.titulos.push_back(c == ColunaRelatorio::Ordem ? "Ordem" : tituloColunaRelatorio(c));
            for (const LinhaRelatorioLeiaute& l : t.linhas) {
                std::vector<CelulaTabular> celulas;
                // Cells follow the same column list as the titles, so every row has exactly as
                // many cells as there are titles.
                for (ColunaRelatorio c : colunas)
                    celulas.push_back({l[c].texto, l[c].vermelha, l[c].negrito});
                s.linhas.push_back(std::move(celulas));
            }
        }
        d.secoes.push_back(std::move(s));
    }
    // The summary opens with the count of tables, followed by each note in order.
    d.resumo.push_back({textoTabelasListadas(static_cast<int>(modelo_.tabelas.size())), true, false, false});
    for (const std::string& nota : notasRelatorioLeiaute()) d.resumo.push_back({nota, false, false, false});
    return d;
}

QString DocumentoLeiaute::exportarTabular(FormatoExportacao formato, const QString& arquivo) const {
    const std::filesystem::path destino(arquivo.toStdString());
    const DocumentoTabular d = documentoTabular();
    // Only Rtf goes to the RTF writer; every other format, Xls included, goes to the spreadsheet
    // writer. The writer's text is passed back unchanged.
    const std::string erro =
        formato == FormatoExportacao::Rtf ? gravarRTF(destino, d) : gravarPlanilhaTabular(destino, d);
    return QString::fromStdString(erro);
}

}  // namespace nevra::relatorio
