#pragma once
// A laid-out report page as a list of drawing items in points from the paper's top-left corner: text
// runs on a baseline, filled boxes, rules and the maker's logo. Replaying the list paints the page on
// any device (screen, printer, PDF, SVG) the same way; the page keeps its text for searching.
#include <QColor>
#include <QFont>
#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <vector>

class QPainter;

namespace nevra::relatorio {

// The report's fonts, by role.
enum class Fonte { Normal, Negrito, Titulo, Subtitulo, NomeTabela, Pequena, PequenaNegrito };

// A font of the report at the layout's scale (sizes in tenths of a point, no hinting), so that what
// is measured while laying out is what every device paints.
const QFont& fonteRelatorio(Fonte f);
// Layout coordinates are tenths of a point: measures from fonteRelatorio come in these units.
inline constexpr double kUnidadesPorPonto = 10.0;

struct ItemPagina {
    enum class Tipo { Texto, Caixa, Traco, Logotipo };
    Tipo tipo = Tipo::Texto;
    QPointF ponto;  // Texto: start of the baseline
    QRectF caixa;   // Caixa, Logotipo
    QLineF traco;   // Traco
    QString texto;
    Fonte fonte = Fonte::Normal;
    QColor cor;  // text, fill or rule colour
};

class PaginaRelatorio {
  public:
    // Coordinates in points.
    void texto(QPointF baseline, const QString& s, Fonte f, const QColor& cor = Qt::black);
    void caixa(const QRectF& r, const QColor& fundo);
    void traco(const QLineF& l, const QColor& cor);
    void logotipo(const QRectF& r);
    void desenhar(QPainter& p) const;
    // Every text of the page, one item a line, in drawing order.
    QString textoCompleto() const;

  private:
    std::vector<ItemPagina> itens_;
    QString texto_;
};

}  // namespace nevra::relatorio
