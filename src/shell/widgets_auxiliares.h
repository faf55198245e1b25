#pragma once
// Small widgets the main window needs: a label that can be clicked and a combo box that tells when
// its list closes.
#include <QComboBox>
#include <QLabel>
#include <QScrollArea>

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

// A scroll area over a panel that fills it: the panel is laid out in the area's size, and only when
// the area is smaller than the panel's minimum does it scroll. (Word-wrapped captions would otherwise
// make the area give the panel its preferred height for the width, taller than the window.)
class AreaRolavel : public QScrollArea {
    Q_OBJECT
  public:
    explicit AreaRolavel(QWidget* painel, QWidget* pai = nullptr);
};

}  // namespace nevra::janela
