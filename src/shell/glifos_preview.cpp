// The preview tool bar's glyphs.
#include "shell/glifos_preview.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace nevra::janela {

// Paints the glyph on a fresh 64×64 transparent pixmap with antialiasing, so every coordinate
// below lies in that 64-unit square; each call draws the icon anew.
QIcon icone(Glifo g) {
    constexpr int kLado = 64;
    QPixmap px(kLado, kLado);
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    // `tinta` is for outlines and the magnifier, and `destaque` for filled marks and arrows.
    const QColor tinta(0x34, 0x49, 0x5e), destaque(0x1f, 0x6f, 0xc5);
    // This is the default pen for outlines. `seta` switches pens and then puts this one back, so
    // shapes drawn after an arrow keep the dark outline.
    QPen pena(tinta, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pena);
    // Draws a filled triangle 22 wide, from y 14 to y 50 with its point at y 32. `x` is its left
    // edge, and `direita` puts the point on the right. `fillPath` uses no pen, so the triangle has
    // no outline.
    auto triangulo = [&](double x, bool direita) {
        QPainterPath c;
        if (direita) {
            c.moveTo(x, 14);
            c.lineTo(x + 22, 32);
            c.lineTo(x, 50);
        } else {
            c.moveTo(x + 22, 14);
            c.lineTo(x, 32);
            c.lineTo(x + 22, 50);
        }
        c.closeSubpath();
        p.fillPath(c, destaque);
    };
    // A white sheet outlined with the current pen. The brush is cleared afterwards so that later
    // ellipses and rectangles stay hollow.
    auto folha = [&](const QRectF& r) {
        p.setBrush(Qt::white);
        p.drawRect(r);
        p.setBrush(Qt::NoBrush);
    };
    // Draws a line from a to b plus two head strokes. `d` is the unit direction and `n` is its
    // perpendicular; each stroke ends 9 back along `d` and 8 to one side. For a (32,32) and b
    // (32,12), d is (0,-1) and n is (1,0), so the strokes end at (40,21) and (24,21).
    auto seta = [&](QPointF a, QPointF b) {
        p.setPen(QPen(destaque, 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(a, b);
        const QPointF d = (b - a) / std::hypot(b.x() - a.x(), b.y() - a.y());
        const QPointF n(-d.y(), d.x());
        p.drawLine(b, b - d * 9 + n * 8);
        p.drawLine(b, b - d * 9 - n * 8);
        p.setPen(pena);
    };
    switch (g) {
        case Glifo::AjustarPagina:
            folha(QRectF(14, 6, 36, 52));
            seta({32, 32}, {32, 12});
            seta({32, 32}, {32, 52});
            break;
        case Glifo::AjustarLargura:
            folha(QRectF(6, 14, 52, 36));
            seta({32, 32}, {11, 32});
            seta({32, 32}, {53, 32});
            break;
        // A bar from x 12 to 18, then a left-pointing triangle from x 22 to 44.
        case Glifo::Primeira:
            p.fillRect(QRectF(12, 14, 6, 36), destaque);
            triangulo(22, false);
            break;
        case Glifo::Anterior:
            triangulo(20, false);
            break;
        case Glifo::Proxima:
            triangulo(22, true);
            break;
        // A right-pointing triangle from x 20 to 42, then a bar from x 46 to 52, mirroring
        // `Primeira`.
        case Glifo::Ultima:
            triangulo(20, true);
            p.fillRect(QRectF(46, 14, 6, 36), destaque);
            break;
        case Glifo::Pesquisar:
            p.drawEllipse(QRectF(8, 8, 32, 32));
            p.setPen(QPen(tinta, 8, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(37, 37), QPointF(56, 56));
            break;
        case Glifo::Copiar:
            folha(QRectF(6, 6, 32, 40));
            folha(QRectF(24, 18, 32, 40));
            break;
        // Both printer glyphs share the same drawing. The lower sheet is drawn after the dark body
        // so it covers the body's bottom edge.
        case Glifo::Imprimir:
        case Glifo::ConfImpressora:
            folha(QRectF(18, 6, 28, 18));
            p.setBrush(tinta);
            p.drawRoundedRect(QRectF(6, 24, 52, 22), 4, 4);
            p.setBrush(Qt::NoBrush);
            folha(QRectF(18, 38, 28, 20));
            // Only `ConfImpressora` adds a ring with a filled dot over the lower right corner.
            if (g == Glifo::ConfImpressora) {
                p.setPen(QPen(destaque, 4));
                p.setBrush(Qt::white);
                p.drawEllipse(QRectF(40, 40, 20, 20));
                p.setBrush(destaque);
                p.drawEllipse(QRectF(46, 46, 8, 8));
            }
            break;
        case Glifo::GerarArquivo:
            p.setBrush(destaque);
            p.drawRoundedRect(QRectF(8, 8, 48, 48), 5, 5);
            p.fillRect(QRectF(18, 10, 26, 16), Qt::white);
            p.fillRect(QRectF(16, 36, 32, 18), QColor(0xe6, 0xe8, 0xec));
            break;
        case Glifo::Fechar:
            // The wider 8-pixel pen is also used for the magnifier's handle.
            p.setPen(QPen(QColor(0xc0, 0x39, 0x2b), 8, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(16, 16), QPointF(48, 48));
            p.drawLine(QPointF(48, 16), QPointF(16, 48));
            break;
    }
    return QIcon(px);
}

}  // namespace nevra::janela
