#pragma once
// The layout report on A4 landscape pages with 15 mm margins: on every page the header (the report's
// name, the court, the date and time, the logo, the system line) and the footer (the maker's notice,
// the page number); per table its header band, the loads band, the grey column titles and the field
// rows, which wrap and grow (a row taller than what is left of a page goes on the next one, a row
// taller than a whole page is split between pages, the column titles printed again above the rest);
// at the end the summary with the count of tables and the notes.
#include <QDateTime>
#include <array>
#include <vector>

#include "layout/relatorio_leiaute.h"
#include "relatorio/documento_relatorio.h"
#include "relatorio/pagina_relatorio.h"

namespace nevra {
struct DocumentoTabular;
}

namespace nevra::relatorio {

class DocumentoLeiaute : public DocumentoRelatorio {
  public:
    // `emissao` is the date and time the page header shows.
    DocumentoLeiaute(RelatorioLeiaute modelo, QDateTime emissao);

    QString titulo() const override;
    QPageLayout layoutPagina() const override;
    bool renderizarProxima() override;
    bool concluido() const override { return fim_; }
    int paginasProntas() const override { return static_cast<int>(paginas_.size()); }
    int andamento() const override;
    void desenharPagina(int indice, QPainter& p) const override;
    QString textoPagina(int indice) const override;
    QString exportar(FormatoExportacao formato, const QString& arquivo) override;

    const RelatorioLeiaute& modelo() const { return modelo_; }
    // The report's rows as headings and tables, for the RTF and spreadsheet exports.
    DocumentoTabular documentoTabular() const;
    // The RTF document or the spreadsheet of the report's rows.
    QString exportarTabular(FormatoExportacao formato, const QString& arquivo) const;

  private:
    enum class Etapa { CabecalhoTabela, Linhas, Resumo };
    struct Coluna {
        ColunaRelatorio coluna;
        double x = 0, largura = 0;
    };
    using LinhasCelulas = std::array<std::vector<QString>, kColunasRelatorio>;

    void desenharCabecalhoPagina(PaginaRelatorio& pg) const;
    double alturaGrupoTabela(const TabelaRelatorioLeiaute& t) const;
    double desenharCabecalhoTabela(PaginaRelatorio& pg, const TabelaRelatorioLeiaute& t, double y) const;
    double desenharTitulos(PaginaRelatorio& pg, double y) const;
    // Draws lines [de, ate) of the measured row at y; returns the new y.
    double desenharLinha(PaginaRelatorio& pg, const LinhaRelatorioLeiaute& l, int de, int ate,
                         double y) const;
    // The cells of a row broken into lines; `numero` tells the rows of the whole report apart (a row
    // split between pages is measured once).
    const LinhasCelulas& medirLinha(const LinhaRelatorioLeiaute& l, long long numero);
    static int linhasDaLinha(const LinhasCelulas& c);

    RelatorioLeiaute modelo_;
    QDateTime emissao_;
    std::vector<Coluna> colunas_;
    std::vector<PaginaRelatorio> paginas_;
    std::vector<std::vector<QString>> resumo_;  // the summary's paragraphs, wrapped
    // Where the layout goes on: table, row of the table, lines of that row already printed.
    Etapa etapa_ = Etapa::CabecalhoTabela;
    size_t tabela_ = 0, linha_ = 0, paragrafo_ = 0;
    int linhasFeitas_ = 0;
    long long linhaMedida_ = -1;
    LinhasCelulas medida_;
    long long linhasTotal_ = 0, linhasProntas_ = 0;
    bool fim_ = false;
};

}  // namespace nevra::relatorio
