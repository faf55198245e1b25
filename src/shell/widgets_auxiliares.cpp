/*
 * A left press and release inside RotuloClicavel become its clicado signal, and criarLink dresses
 * one as a link. ComboFechamento signals after its list hides. RotuloElidido draws its cut text
 * and keeps its hint in step while painting. AreaRolavel puts the panel in a holder without a
 * layout, whose minimum is the panel's own.
 */
#include "shell/widgets_auxiliares.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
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
    // Only a release over the label while it is enabled counts, so dragging off before letting go
    // cancels the click.
    if (e->button() == Qt::LeftButton && isEnabled() && rect().contains(e->position().toPoint()))
        emit clicado();
}

RotuloClicavel* criarLink(const QString& texto, const char* nome) {
    auto* l = new RotuloClicavel(texto);
    l->setObjectName(QString::fromLatin1(nome));
    // Plain text, so markup in the caption is shown as typed.
    l->setTextFormat(Qt::PlainText);
    l->setCursor(Qt::PointingHandCursor);
    l->setStyleSheet(
        QStringLiteral("QLabel { color: #1f5fbf; text-decoration: underline; }"
                       "QLabel:disabled { color: #9aa0a8; }"));
    return l;
}

void RotuloClicavel::sublinhar(bool sim) {
    QFont f = font();
    // When the underline is unchanged there is no setFont, and so no font change event.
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
    // A label disabled under the pointer loses its underline now, not at the next leave.
    if (e->type() == QEvent::EnabledChange && !isEnabled() && sublinharAoPassar_) sublinhar(false);
}

void ComboFechamento::hidePopup() {
    // Read before hiding, so that only a list that was open reports its closing.
    const bool estavaAberta = view() && view()->isVisible();
    QComboBox::hidePopup();
    // The chosen item is applied after the list hides: report the closing once it is.
    if (estavaAberta) QTimer::singleShot(0, this, [this] { emit listaFechada(); });
}

QSize RotuloElidido::minimumSizeHint() const {
    // Four wide letters set the least width it asks for, whatever its text.
    return QSize(fontMetrics().horizontalAdvance(QStringLiteral("MMMM")), QLabel::minimumSizeHint().height());
}

void RotuloElidido::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect area = contentsRect();
    const QString inteiro = text();
    const QString mostrado = fontMetrics().elidedText(inteiro, Qt::ElideRight, area.width());
    const QString dica = mostrado == inteiro ? QString() : inteiro;
    // The hint is empty when the whole text fits, and it is set only when it differs.
    if (toolTip() != dica) setToolTip(dica);
    style()->drawItemText(&p, area, static_cast<int>(alignment()), palette(), isEnabled(), mostrado,
                          foregroundRole());
}

namespace {

// Holds the panel at its own size, without a layout: the scroll area then sizes it by its minimum,
// never by a height for its width.
class SuportePainel : public QWidget {
  public:
    explicit SuportePainel(QWidget* painel) : painel_(painel) { painel_->setParent(this); }
    QSize sizeHint() const override { return painel_->sizeHint(); }
    QSize minimumSizeHint() const override {
        return painel_->minimumSizeHint().expandedTo(painel_->minimumSize());
    }

  protected:
    // The panel fills the holder, which the scroll area sizes from the viewport and the minimum.
    void resizeEvent(QResizeEvent*) override { painel_->setGeometry(rect()); }
    bool event(QEvent* e) override {
        // The panel's needs changed: the scroll area reads them again.
        if (e->type() == QEvent::LayoutRequest) updateGeometry();
        return QWidget::event(e);
    }

  private:
    QWidget* painel_;
};

}  // namespace

AreaRolavel::AreaRolavel(QWidget* painel, QWidget* pai) : QScrollArea(pai) {
    setFrameShape(QFrame::NoFrame);
    // Resizable, so the holder takes the viewport's size whenever that is above its minimum.
    setWidgetResizable(true);
    setFocusPolicy(Qt::NoFocus);
    setWidget(new SuportePainel(painel));
}

}  // namespace nevra::janela
