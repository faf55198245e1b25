#include "shell/widgets_auxiliares.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QTimer>

namespace nevra::janela {

void RotuloClicavel::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton)
        e->accept();
    else
        QLabel::mousePressEvent(e);
}

void RotuloClicavel::mouseReleaseEvent(QMouseEvent* e) {
    QLabel::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && isEnabled() && rect().contains(e->position().toPoint()))
        emit clicado();
}

void RotuloClicavel::sublinhar(bool sim) {
    QFont f = font();
    if (f.underline() == sim) return;
    f.setUnderline(sim);
    setFont(f);
}

void RotuloClicavel::enterEvent(QEnterEvent* e) {
    QLabel::enterEvent(e);
    if (sublinharAoPassar_ && isEnabled()) sublinhar(true);
}

void RotuloClicavel::leaveEvent(QEvent* e) {
    QLabel::leaveEvent(e);
    if (sublinharAoPassar_) sublinhar(false);
}

void RotuloClicavel::changeEvent(QEvent* e) {
    QLabel::changeEvent(e);
    if (e->type() == QEvent::EnabledChange && !isEnabled() && sublinharAoPassar_) sublinhar(false);
}

void ComboFechamento::hidePopup() {
    const bool estavaAberta = view() && view()->isVisible();
    QComboBox::hidePopup();
    // The chosen item is applied after the list hides: report the closing once it is.
    if (estavaAberta) QTimer::singleShot(0, this, [this] { emit listaFechada(); });
}

}  // namespace nevra::janela
