// Pages on printers, PDF documents, SVG images and images.
#include "relatorio/pintura.h"

#include <QDir>
#include <QFileInfo>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "base/arquivos.h"

namespace nevra::relatorio {

namespace fs = std::filesystem;

namespace {

void renderizarTudo(DocumentoRelatorio& doc) {
    // Calls renderizarProxima until it returns false, that is, until every page is laid out.
    while (doc.renderizarProxima()) {
    }
}

fs::path caminho(const QString& arquivo) {
    return fs::path(arquivo.toStdString());
}

// Moves the complete temporary file into place; on failure removes it and says why.
QString concluirArquivo(const fs::path& temp, const fs::path& destino) {
    // An empty text from the sync means success; the rename is tried only then.
    std::string erro = sincronizarArquivo(temp);
    std::error_code ec;
    if (erro.empty()) {
        fs::rename(temp, destino, ec);
        if (!ec) return {};
        erro = ec.message();
    }
    // Failure to remove the temporary file is ignored; the message returned is the sync or rename
    // error.
    fs::remove(temp, ec);
    return QString::fromStdString(erro);
}

// The file could not be created or written: the temporary file goes, the message names the file.
QString semPermissao(const fs::path& temp, const fs::path& destino) {
    std::error_code ec;
    fs::remove(temp, ec);
    return QStringLiteral("Não foi possível gravar o arquivo \"%1\".")
        .arg(QString::fromStdString(textoCaminho(destino)));
}

}  // namespace

// The range is 1-based and clamped to the pages laid out. For example, with 5 pages, primeira 7
// and ultima 2 become 5 and 5. A document with no pages returns "" without opening a painter.
QString pintarPaginas(DocumentoRelatorio& doc, QPagedPaintDevice& destino, int primeira, int ultima) {
    renderizarTudo(doc);
    const int total = doc.paginasProntas();
    if (total == 0) return {};
    if (primeira == 0 && ultima == 0) {
        primeira = 1;
        ultima = total;
    }
    primeira = std::clamp(primeira, 1, total);
    ultima = std::clamp(ultima, primeira, total);
    // The report's paper and orientation; the device keeps its margins, and the painting is moved
    // back by them so the report's own 15 mm fall where they belong on the sheet.
    destino.setPageSize(doc.layoutPagina().pageSize());
    destino.setPageOrientation(doc.layoutPagina().orientation());
    QPainter p;
    if (!p.begin(&destino)) return QStringLiteral("Não foi possível iniciar a impressão.");
    // Converts points to the device's logical pixels; at 600 dpi a point is 8.33 pixels.
    const double escalaX = destino.logicalDpiX() / 72.0, escalaY = destino.logicalDpiY() / 72.0;
    const QPoint origem = destino.pageLayout().paintRectPixels(destino.logicalDpiX()).topLeft();
    for (int i = primeira; i <= ultima; ++i) {
        // A new page is requested only between pages. If that fails, the painter is ended before
        // the error is returned.
        if (i > primeira && !destino.newPage()) {
            p.end();
            return QStringLiteral("Não foi possível iniciar uma nova página.");
        }
        p.save();
        // The translation comes before the scale, so the offset is in device pixels, not points.
        p.translate(-origem);
        p.scale(escalaX, escalaY);
        doc.desenharPagina(i - 1, p);
        p.restore();
    }
    // The painting fails as a whole if the painter cannot end cleanly.
    return p.end() ? QString() : QStringLiteral("Não foi possível concluir a impressão.");
}

QString gravarPDF(DocumentoRelatorio& doc, const QString& arquivo) {
    renderizarTudo(doc);
    const fs::path destino = caminho(arquivo), temp = caminhoParcial(destino);
    QString erro;
    {
        QPdfWriter pdf(QString::fromStdString(temp.string()));
        pdf.setTitle(doc.titulo());
        pdf.setCreator(QStringLiteral("NEVRA Pré-validação"));
        pdf.setResolution(600);
        QPageLayout layout = doc.layoutPagina();
        // With zero margins, the device's paint rectangle starts at the paper's corner, so
        // pintarPaginas moves the painting by nothing.
        layout.setMinimumMargins(QMarginsF());
        layout.setMargins(QMarginsF());
        pdf.setPageLayout(layout);
        erro = pintarPaginas(doc, pdf);
    }
    // If no temporary file exists after the writer is gone, the file could not be created.
    if (!fs::exists(temp)) return semPermissao(temp, destino);
    // A painting failure discards the temporary file and returns the painting's own message.
    if (!erro.isEmpty()) {
        std::error_code ec;
        fs::remove(temp, ec);
        return erro;
    }
    return concluirArquivo(temp, destino);
}

// Writes one file per page. Page 1 uses the given name; later pages insert "-N" before the suffix,
// so rel.svg is followed by rel-2.svg and rel-3.svg. Each page goes through a temporary file. The
// loop stops at the first failure and keeps the pages already written.
QString gravarSVG(DocumentoRelatorio& doc, const QString& arquivo) {
    renderizarTudo(doc);
    const QSizeF papel = doc.layoutPagina().fullRect(QPageLayout::Point).size();
    const QFileInfo info(arquivo);
    for (int i = 0; i < doc.paginasProntas(); ++i) {
        const QString nome = i == 0 ? arquivo
                                    : info.dir().filePath(info.completeBaseName() +
                                                          QStringLiteral("-%1.").arg(i + 1) + info.suffix());
        const fs::path destino = caminho(nome), temp = caminhoParcial(destino);
        {
            QSvgGenerator svg;
            svg.setFileName(QString::fromStdString(temp.string()));
            svg.setTitle(doc.titulo());
            svg.setDescription(QStringLiteral("Página %1").arg(i + 1));
            // At 72 dpi, with the size and view box in points, one unit is one point, which is
            // what desenharPagina expects.
            svg.setResolution(72);
            svg.setSize(papel.toSize());
            svg.setViewBox(QRectF(QPointF(0, 0), papel));
            QPainter p;
            if (!p.begin(&svg)) return semPermissao(temp, destino);
            // SVG has no page background, so the paper is filled white before the page is painted.
            p.fillRect(QRectF(QPointF(0, 0), papel), Qt::white);
            doc.desenharPagina(i, p);
            p.end();
        }
        if (!fs::exists(temp)) return semPermissao(temp, destino);
        const QString erro = concluirArquivo(temp, destino);
        if (!erro.isEmpty()) return erro;
    }
    return {};
}

// Does not render pages first, so indice must already be laid out. The image is the paper's size
// in points times dpi/72; at 144 dpi each point becomes two pixels.
QImage imagemPagina(const DocumentoRelatorio& doc, int indice, double dpi) {
    const QSizeF papel = doc.layoutPagina().fullRect(QPageLayout::Point).size();
    const double escala = dpi / 72.0;
    QImage img((papel * escala).toSize(), QImage::Format_RGB32);
    // The resolution is stored in dots per metre, dpi / 0.0254, so 300 dpi gives 11811.
    img.setDotsPerMeterX(static_cast<int>(dpi / 0.0254));
    img.setDotsPerMeterY(static_cast<int>(dpi / 0.0254));
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(escala, escala);
    doc.desenharPagina(indice, p);
    return img;
}

}  // namespace nevra::relatorio
