#pragma once
// Small widgets the main window needs: a label that can be clicked and a combo box that tells when
// its list closes.
#include <QComboBox>
#include <QLabel>

namespace nevra::janela {

class RotuloClicavel : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;
    // Underlined while the pointer is over it and it is enabled (a link-like caption).
    void definirSublinharAoPassar(bool sim) { sublinharAoPassar_ = sim; }

  signals:
    void clicado();

  protected:
    // A label lets presses through to its parent; this one keeps them, so the release comes here.
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void changeEvent(QEvent* e) override;

  private:
    void sublinhar(bool sim);
    bool sublinharAoPassar_ = false;
};

// A one-line caption that never pushes its neighbours: when it does not fit it shows its text cut
// with an ellipsis and the whole text as its hint; text() stays the whole text.
class RotuloElidido : public QLabel {
    Q_OBJECT
  public:
    using QLabel::QLabel;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* e) override;
};

// A clickable label shown as a link: underlined, blue while enabled, grey while not.
RotuloClicavel* criarLink(const QString& texto, const char* nome);

class ComboFechamento : public QComboBox {
    Q_OBJECT
  public:
    using QComboBox::QComboBox;
    void hidePopup() override;

  signals:
    void listaFechada();
};

}  // namespace nevra::janela
