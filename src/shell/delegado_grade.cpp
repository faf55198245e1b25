/*
 * Paints a grid cell in two passes. First the style draws the cell's background, selection and
 * focus with the text removed. Then the text is drawn by hand as lines wrapped by QTextLayout at
 * the width of the text area, stacked from the top and clipped to that area. Once only one line of
 * room remains, that line takes all the remaining text and is cut with an ellipsis.
 */
#include "shell/delegado_grade.h"

#include <QApplication>
#include <QPainter>
#include <QTextLayout>

namespace nevra::janela {

void DelegadoQuebraReticencias::paint(QPainter* pintor, const QStyleOptionViewItem& opcao,
                                      const QModelIndex& indice) const {
    QStyleOptionViewItem o = opcao;
    initStyleOption(&o, indice);
    const QString texto = o.text;
    // With the text cleared, drawControl paints everything but the text, so it is not also drawn
    // unwrapped on one line.
    o.text.clear();
    const QWidget* w = o.widget;
    QStyle* estilo = w ? w->style() : QApplication::style();
    estilo->drawControl(QStyle::CE_ItemViewItem, &o, pintor, w);

    // The style's text rectangle is inset by 2 px on each side and 1 px at top and bottom.
    const QRect area = estilo->subElementRect(QStyle::SE_ItemViewItemText, &o, w).adjusted(2, 1, -2, -1);
    if (texto.isEmpty() || area.width() <= 0) return;
    const QFontMetrics fm(o.font);
    const int alturaLinha = fm.lineSpacing();
    // At least one line is drawn even in a cell shorter than a line. For example, a 40 px area
    // with 15 px line spacing fits 2 lines.
    const int linhasCabem = qMax(1, area.height() / alturaLinha);

    // Lines as the text wraps at the cell's width.
    QTextLayout layout(texto, o.font);
    QTextOption opcaoTexto;
    opcaoTexto.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(opcaoTexto);
    QStringList linhas;
    layout.beginLayout();
    for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
        l.setLineWidth(area.width());
        // With 2 lines fitting, the first line is kept as laid out. The second takes everything
        // from its start, simplified so that breaks become spaces, and elided to the width.
        if (linhas.size() == linhasCabem - 1) {
            // The last line that fits takes the rest of the text, cut with an ellipsis.
            linhas << fm.elidedText(texto.mid(l.textStart()).simplified(), Qt::ElideRight, area.width());
            break;
        }
        linhas << texto.mid(l.textStart(), l.textLength()).trimmed();
    }
    layout.endLayout();

    const QPalette::ColorGroup grupo =
        (o.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    const QPalette::ColorRole papel =
        (o.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
    pintor->save();
    pintor->setPen(o.palette.color(grupo, papel));
    pintor->setFont(o.font);
    pintor->setClipRect(area);
    // The horizontal alignment comes from the model, but the vertical alignment is always top,
    // because the lines are stacked down from the area's top.
    const Qt::Alignment alinhamento = (o.displayAlignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
    int y = area.top();
    for (const QString& linha : linhas) {
        pintor->drawText(QRect(area.left(), y, area.width(), alturaLinha), alinhamento, linha);
        y += alturaLinha;
    }
    pintor->restore();
}

}  // namespace nevra::janela
