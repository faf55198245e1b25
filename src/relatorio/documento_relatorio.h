#pragma once
// A report as the preview, the printer and the exports see it: a title, the paper (A4, an
// orientation), and pages that are laid out one at a time, so the first page can be shown while the
// rest is still being rendered. A page is painted in points (1/72 inch) from the paper's top-left
// corner, and carries its text for searching.
#include <QPageLayout>
#include <QString>

class QPainter;

namespace nevra::relatorio {

// The preview's exports; Qrp is the report engine's own format, which has no equivalent here.
enum class FormatoExportacao { Pdf, Xls, Rtf, Wmf, Qrp };

class DocumentoRelatorio {
  public:
    virtual ~DocumentoRelatorio() = default;

    // The title the preview's caption and the proposed export names use.
    virtual QString titulo() const = 0;
    // A4, 15 mm margins, the report's orientation.
    virtual QPageLayout layoutPagina() const = 0;

    // Lays out the next page; false when every page is laid out (then `concluido()`).
    virtual bool renderizarProxima() = 0;
    virtual bool concluido() const = 0;
    // Pages laid out so far (all of them once `concluido()`).
    virtual int paginasProntas() const = 0;
    // Rendering progress, 0 to 100.
    virtual int andamento() const = 0;

    // Paints page `indice` (0-based, < paginasProntas()) with `p` already scaled so that one unit is
    // one point on the paper, origin at the paper's top-left corner.
    virtual void desenharPagina(int indice, QPainter& p) const = 0;
    // The text printed on page `indice`, for the search.
    virtual QString textoPagina(int indice) const = 0;

    // The first and last page to print (1-based); both 0 print every page.
    virtual int primeiraPaginaImpressao() const { return 0; }
    virtual int ultimaPaginaImpressao() const { return 0; }

    // Writes the whole report (rendering what is left first) to `arquivo` in `formato`. Returns "" on
    // success, else the failure's text. Pdf and Wmf (one SVG image per page) are written from the
    // pages; Xls and Rtf from the report's rows; Qrp is refused.
    virtual QString exportar(FormatoExportacao formato, const QString& arquivo) = 0;
};

}  // namespace nevra::relatorio
