#pragma once
// Cell painting of the grids: the text wraps at word boundaries within the cell, and when it does
// not fit, the last line shown ends in an ellipsis; the whole text is the cell's hint.
#include <QStyledItemDelegate>

namespace nevra::janela {

class DelegadoQuebraReticencias : public QStyledItemDelegate {
    Q_OBJECT
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* pintor, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override;
};

}  // namespace nevra::janela
