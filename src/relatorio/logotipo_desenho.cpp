/*
 * Draws the maker's emblem inside the largest square centred in the given rectangle. It paints a
 * rounded square, then three bars under a triangle resting on a base bar, all sized as fractions
 * of the square's side.
 */
#include "relatorio/logotipo_desenho.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace nevra::relatorio {

void desenharLogotipoFabricante(QPainter& g, const QRectF& r) {
    const double lado = std::min(r.width(), r.height());
    g.save();
    g.translate(r.x() + (r.width() - lado) / 2, r.y() + (r.height() - lado) / 2);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0x1f, 0x4e, 0x8c));
    g.drawRoundedRect(QRectF(0, 0, lado, lado), lado * 0.18, lado * 0.18);
    g.setBrush(QColor(0xf2, 0xb7, 0x05));
    const double m = lado * 0.22;
    QPainterPath coluna;
    for (int i = 0; i < 3; ++i) {
        // With a side of 100: m is 22, each of the three slots is 18.67 wide, bar i starts at 25 +
        // 18.67·i, is 10.67 wide and spans y 38 to 74.
        const double x = m + i * (lado - 2 * m) / 3.0 + lado * 0.03;
        coluna.addRect(QRectF(x, lado * 0.38, (lado - 2 * m) / 3.0 - lado * 0.08, lado * 0.36));
    }
    g.drawPath(coluna);
    QPolygonF frontao;
    frontao << QPointF(lado * 0.5, lado * 0.14) << QPointF(lado - m + lado * 0.04, lado * 0.34)
            << QPointF(m - lado * 0.04, lado * 0.34);
    g.drawPolygon(frontao);
    g.drawRect(QRectF(m - lado * 0.04, lado * 0.76, lado - 2 * m + lado * 0.08, lado * 0.07));
    g.restore();
}

}  // namespace nevra::relatorio
