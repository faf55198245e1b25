/*
 * Draws square pixmaps of side `lado` on a transparent canvas: the maker's logo through the report
 * module's drawing routine, the system emblem as a filled circle with a white check stroke, and
 * the update icon as an open arc with an arrowhead. Every coordinate and pen width is a fraction
 * of `lado`, so each picture scales to any requested size.
 */
#include "shell/logotipo.h"

#include <QPainter>

#include "relatorio/logotipo_desenho.h"

namespace nevra::janela {

namespace {

// Each picture starts fully transparent, so whatever the painter leaves untouched, such as the
// corners outside the emblem's circle, shows the background.
QPixmap tela(int lado) {
    QPixmap p(lado, lado);
    p.fill(Qt::transparent);
    return p;
}

}  // namespace

QPixmap logotipoFabricante(int lado) {
    QPixmap p = tela(lado);
    QPainter g(&p);
    relatorio::desenharLogotipoFabricante(g, QRectF(0, 0, lado, lado));
    return p;
}

QPixmap emblemaSistema(int lado) {
    QPixmap p = tela(lado);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0x1f, 0x6f, 0xc5));
    g.drawEllipse(QRectF(0, 0, lado, lado));
    // The stroke width scales with the side: at lado 32 the pen is about 3.5 px wide.
    QPen traco(Qt::white, lado * 0.11, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    g.setPen(traco);
    QPolygonF visto;
    visto << QPointF(lado * 0.27, lado * 0.52) << QPointF(lado * 0.44, lado * 0.69)
          << QPointF(lado * 0.74, lado * 0.33);
    g.drawPolyline(visto);
    return p;
}

QPixmap iconeAtualizacao(int lado, bool disponivel) {
    QPixmap p = tela(lado);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QColor cor = disponivel ? QColor(0x1f, 0x6f, 0xc5) : QColor(0x9a, 0x9a, 0x9a);
    g.setPen(QPen(cor, lado * 0.12, Qt::SolidLine, Qt::RoundCap));
    const QRectF arco(lado * 0.15, lado * 0.15, lado * 0.7, lado * 0.7);
    // Qt angles are in sixteenths of a degree. The arc starts at 60° and sweeps 270°
    // counter-clockwise, which leaves a 90° gap at the upper right, where the arrowhead is drawn.
    g.drawArc(arco, 60 * 16, 270 * 16);
    g.setPen(Qt::NoPen);
    g.setBrush(cor);
    QPolygonF ponta;
    ponta << QPointF(lado * 0.62, lado * 0.02) << QPointF(lado * 0.95, lado * 0.2)
          << QPointF(lado * 0.6, lado * 0.36);
    g.drawPolygon(ponta);
    return p;
}

}  // namespace nevra::janela
