#pragma once
// Putting a report's pages on a device: a printer or the PDF writer (page after page), SVG images
// (one per page) and a page image for the clipboard. Files are written beside the destination and
// renamed into place when complete.
#include <QImage>
#include <QString>

#include "relatorio/documento_relatorio.h"

class QPagedPaintDevice;

namespace nevra::relatorio {

// Renders what is left, then paints pages `primeira` to `ultima` (1-based, clamped to the report;
// both 0: every page) on `destino` (a printer, the PDF writer), on the report's paper in the report's
// orientation. Returns "" or the failure's text.
QString pintarPaginas(DocumentoRelatorio& doc, QPagedPaintDevice& destino, int primeira = 0, int ultima = 0);

// The whole report as a PDF document (text kept as text, so it can be selected and searched).
QString gravarPDF(DocumentoRelatorio& doc, const QString& arquivo);

// Each page as an SVG image: page 1 in `arquivo`, page k in the same name with "-k" before the
// extension. Returns "" or the failure's text.
QString gravarSVG(DocumentoRelatorio& doc, const QString& arquivo);

// Page `indice` (0-based, laid out already) as an image at `dpi` dots per inch on white paper.
QImage imagemPagina(const DocumentoRelatorio& doc, int indice, double dpi);

}  // namespace nevra::relatorio
