#pragma once
// The maker's logo drawn with a painter into any rectangle, so the window's header and the printed
// reports show the same emblem, sharp at every size (vector in a PDF).
#include <QRectF>

class QPainter;

namespace nevra::relatorio {

void desenharLogotipoFabricante(QPainter& p, const QRectF& r);

}  // namespace nevra::relatorio
