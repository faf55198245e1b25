// Drawing items of a laid-out page.
#include "relatorio/pagina_relatorio.h"

#include <QPainter>
#include <QPen>
#include <array>

#include "relatorio/logotipo_desenho.h"

namespace nevra::relatorio {

const QFont& fonteRelatorio(Fonte f) {
    // Built once, on the first call, in the order of the Fonte enum, which the index at the end
    // relies on. The pixel size is the point size in tenths, so 6.5 pt becomes 65 and 9.5 pt
    // becomes 95.
    static const std::array<QFont, 7> fontes = [] {
        const auto fonte = [](double pontos, bool negrito) {
            QFont q(QStringLiteral("DejaVu Sans"));
            q.setStyleHint(QFont::SansSerif);
            q.setHintingPreference(QFont::PreferNoHinting);
            q.setPixelSize(static_cast<int>(pontos * kUnidadesPorPonto));
            q.setBold(negrito);
            return q;
        };
        return std::array<QFont, 7>{fonte(6.5, false), fonte(6.5, true), fonte(12, true), fonte(8, false),
                                    fonte(9.5, true),  fonte(6, false),  fonte(6, true)};
    }();
    return fontes[static_cast<size_t>(f)];
}

void PaginaRelatorio::texto(QPointF baseline, const QString& s, Fonte f, const QColor& cor) {
    // An empty string adds neither an item nor a line to the search text.
    if (s.isEmpty()) return;
    ItemPagina i;
    i.tipo = ItemPagina::Tipo::Texto;
    i.ponto = baseline;
    i.texto = s;
    i.fonte = f;
    i.cor = cor;
    itens_.push_back(std::move(i));
    // Each text run is followed by a newline, so the search text has one run per line.
    texto_ += s;
    texto_ += QLatin1Char('\n');
}

void PaginaRelatorio::caixa(const QRectF& r, const QColor& fundo) {
    ItemPagina i;
    i.tipo = ItemPagina::Tipo::Caixa;
    i.caixa = r;
    i.cor = fundo;
    itens_.push_back(std::move(i));
}

void PaginaRelatorio::traco(const QLineF& l, const QColor& cor) {
    ItemPagina i;
    i.tipo = ItemPagina::Tipo::Traco;
    i.traco = l;
    i.cor = cor;
    itens_.push_back(std::move(i));
}

void PaginaRelatorio::logotipo(const QRectF& r) {
    ItemPagina i;
    i.tipo = ItemPagina::Tipo::Logotipo;
    i.caixa = r;
    itens_.push_back(std::move(i));
}

// Items are stored in points, while fonts are sized in tenths of a point. The painter is scaled
// down by 10 and every coordinate is scaled up by 10, so text keeps its font's size. For example,
// (20, 30) is drawn at (200, 300) and lands on (20, 30). save and restore leave the caller's
// painter as it was.
void PaginaRelatorio::desenhar(QPainter& p) const {
    const double k = kUnidadesPorPonto;
    const auto escalar = [k](const QRectF& r) {
        return QRectF(r.x() * k, r.y() * k, r.width() * k, r.height() * k);
    };
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(1 / k, 1 / k);
    for (const ItemPagina& i : itens_) {
        switch (i.tipo) {
            case ItemPagina::Tipo::Texto:
                p.setFont(fonteRelatorio(i.fonte));
                p.setPen(i.cor);
                p.drawText(i.ponto * k, i.texto);
                break;
            case ItemPagina::Tipo::Caixa:
                p.fillRect(escalar(i.caixa), i.cor);
                break;
            case ItemPagina::Tipo::Traco:
                // A pen width of 5 units, after the 1/10 scale, is half a point.
                p.setPen(QPen(i.cor, 0.5 * k));
                p.drawLine(QLineF(i.traco.p1() * k, i.traco.p2() * k));
                break;
            case ItemPagina::Tipo::Logotipo:
                // The logo gets the rectangle in the same tenth-point units as every other item.
                desenharLogotipoFabricante(p, escalar(i.caixa));
                break;
        }
    }
    p.restore();
}

QString PaginaRelatorio::textoCompleto() const {
    return texto_;
}

}  // namespace nevra::relatorio
