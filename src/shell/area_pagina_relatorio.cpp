// The preview's page area.
#include "shell/area_pagina_relatorio.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace nevra::janela {

using relatorio::DocumentoRelatorio;

QString textoExcecao(const std::exception& e) {
    const QString t = QString::fromUtf8(e.what());
    // An exception with an empty what() shows the generic generation error instead of a blank
    // message.
    return t.isEmpty() ? kErroGeracao : t;
}

QSizeF papelEmPontos(const DocumentoRelatorio& doc) {
    return doc.layoutPagina().fullRectPoints().size();
}

// Paints the page in `destino` (pixels) at `escala` pixels per point.
void pintarPagina(const DocumentoRelatorio& doc, int indice, QPainter& p, const QRectF& destino) {
    // save/restore hands the caller's painter back unchanged after the translate, clip and scale
    // below.
    p.save();
    p.translate(destino.topLeft());
    p.setClipRect(QRectF(QPointF(0, 0), destino.size()));
    const QSizeF papel = papelEmPontos(doc);
    // Each axis is scaled separately from points to destination pixels; for example, a
    // 595-point-wide paper in a 1190-pixel-wide rectangle is drawn at 2 pixels per point.
    p.scale(destino.width() / papel.width(), destino.height() / papel.height());
    doc.desenharPagina(indice, p);
    p.restore();
}

// ---- qrpPreview ----

AreaPaginaRelatorio::AreaPaginaRelatorio(QWidget* pai) : QAbstractScrollArea(pai) {
    setObjectName(QStringLiteral("qrpPreview"));
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::NoFrame);
    viewport()->setAutoFillBackground(true);
    QPalette fundo = viewport()->palette();
    fundo.setColor(QPalette::Window, QColor(0x8a, 0x8f, 0x98));
    viewport()->setPalette(fundo);
    horizontalScrollBar()->setSingleStep(kPassoRolagem);
    verticalScrollBar()->setSingleStep(kPassoRolagem);
}

QSizeF AreaPaginaRelatorio::papelEmPontos() const {
    // Without a document, the paper defaults to 595 x 842 points, so sizes and zooms can still be
    // computed before the first report.
    return doc_ ? nevra::janela::papelEmPontos(*doc_) : QSizeF(595, 842);
}

QSize AreaPaginaRelatorio::tamanhoPapel(int zoom) const {
    // Pixels per point are the logical DPI over 72, times the zoom percent; at 96 DPI and 100%, a
    // 595-point page becomes qRound(595 × 1.333) = 793 pixels wide.
    const double fator = logicalDpiX() / 72.0 * zoom / 100.0;
    const QSizeF papel = papelEmPontos();
    return QSize(qRound(papel.width() * fator), qRound(papel.height() * fator));
}

int AreaPaginaRelatorio::zoomAjustado(bool soLargura) const {
    // This is the viewport without scroll bars, less the blank margin on both sides of the paper.
    const QSize area = maximumViewportSize() - QSize(2 * kMargem, 2 * kMargem);
    const QSize papel100 = tamanhoPapel(100);
    // Rounding down keeps the page from overflowing by a fraction of a pixel.
    auto zoomPara = [&](int largura) { return int(std::floor(100.0 * largura / papel100.width())); };
    int zoom = zoomPara(area.width());
    if (soLargura) {
        // Taller than the area: the vertical scroll bar takes its share of the width.
        if (tamanhoPapel(zoom).height() > area.height())
            zoom = zoomPara(area.width() - verticalScrollBar()->sizeHint().width());
    } else {
        // For the whole page, the smaller of the width and height zooms wins, so both dimensions
        // fit.
        zoom = std::min(zoom, int(std::floor(100.0 * area.height() / papel100.height())));
    }
    // The result always falls between kZoomMinimo and kZoomMaximo, even for a tiny area or paper.
    return std::clamp(zoom, kZoomMinimo, kZoomMaximo);
}

void AreaPaginaRelatorio::mostrar(const DocumentoRelatorio* doc, int indice, int zoom) {
    doc_ = doc;
    indice_ = indice;
    zoom_ = zoom;
    atualizarBarras();
    viewport()->update();
}

void AreaPaginaRelatorio::redesenhar() {
    // Invalidating the cached index makes the next paintEvent draw the page into a fresh pixmap.
    indiceCache_ = -1;
    viewport()->update();
}

void AreaPaginaRelatorio::atualizarBarras() {
    // The scroll range is how far paper plus margins exceed the viewport; it is zero on an axis
    // where everything fits.
    const QSize conteudo = tamanhoPapel(zoom_) + QSize(2 * kMargem, 2 * kMargem);
    const QSize vista = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, conteudo.width() - vista.width()));
    horizontalScrollBar()->setPageStep(vista.width());
    verticalScrollBar()->setRange(0, std::max(0, conteudo.height() - vista.height()));
    verticalScrollBar()->setPageStep(vista.height());
}

void AreaPaginaRelatorio::paintEvent(QPaintEvent*) {
    // Nothing is painted until mostrar gives a document and a page index of 0 or more.
    if (!doc_ || indice_ < 0) return;
    const QSize papel = tamanhoPapel(zoom_);
    const QSize vista = viewport()->size();
    const QSize conteudo = papel + QSize(2 * kMargem, 2 * kMargem);
    // Centred while smaller than the area, else where the scroll bars say.
    const int x = conteudo.width() < vista.width() ? (vista.width() - conteudo.width()) / 2
                                                   : -horizontalScrollBar()->value();
    const int y = conteudo.height() < vista.height() ? (vista.height() - conteudo.height()) / 2
                                                     : -verticalScrollBar()->value();
    const QRect folha(QPoint(x + kMargem, y + kMargem), papel);

    const qreal dpr = viewport()->devicePixelRatioF();
    // The page pixmap is rebuilt only when the page, the zoom or the screen's device pixel ratio
    // changes; scrolling reuses it.
    if (cache_.isNull() || indiceCache_ != indice_ || zoomCache_ != zoom_ ||
        cache_.devicePixelRatio() != dpr) {
        // The pixmap is sized in device pixels and tagged with the ratio, so it stays sharp on
        // high-density screens.
        QPixmap imagem(papel * dpr);
        imagem.setDevicePixelRatio(dpr);
        imagem.fill(Qt::white);
        QPainter p(&imagem);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        try {
            pintarPagina(*doc_, indice_, p, QRectF(QPointF(0, 0), QSizeF(papel)));
        } catch (const std::exception& e) {
            p.end();
            const QString erro = textoExcecao(e);
            // Clearing doc_ makes later paints return early instead of throwing again; the queued
            // signal lets handlers run outside the paint event.
            doc_ = nullptr;
            QTimer::singleShot(0, this, [this, erro] { emit falhou(erro); });
            return;
        }
        p.end();
        cache_ = imagem;
        indiceCache_ = indice_;
        zoomCache_ = zoom_;
    }
    QPainter p(viewport());
    // The shadow is a translucent copy of the sheet offset 4 pixels down and right, drawn before
    // the page covers most of it.
    p.fillRect(folha.translated(4, 4), QColor(0, 0, 0, 90));
    p.drawPixmap(folha.topLeft(), cache_);
    p.setPen(QColor(0x50, 0x50, 0x50));
    // Shrinking by one pixel keeps the outline on the sheet's last row and column instead of just
    // outside it.
    p.drawRect(folha.adjusted(0, 0, -1, -1));
}

void AreaPaginaRelatorio::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    atualizarBarras();
    emit redimensionada();
}

void AreaPaginaRelatorio::wheelEvent(QWheelEvent* e) {
    // The angle delta is subtracted directly, so one standard wheel notch (120) scrolls 120 units
    // up or down.
    verticalScrollBar()->setValue(verticalScrollBar()->value() - e->angleDelta().y());
    e->accept();
}

void AreaPaginaRelatorio::mousePressEvent(QMouseEvent* e) {
    setFocus(Qt::MouseFocusReason);
    emit clicada();
    QAbstractScrollArea::mousePressEvent(e);
}

void AreaPaginaRelatorio::scrollContentsBy(int, int) {
    // paintEvent reads the scroll bar values itself, so a repaint is all scrolling needs.
    viewport()->update();
}

}  // namespace nevra::janela
