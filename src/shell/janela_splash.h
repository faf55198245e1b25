#pragma once
// TfrmSplash: the borderless window shown while the program starts, kept hidden afterwards and shown
// again, modally, as the about box. It can be dragged from any point; Esc closes it.
#include <QDialog>
#include <QPoint>

class QLabel;

namespace nevra::janela {

class TfrmSplash : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmSplash(const QString& versao, QWidget* dono = nullptr);

    static constexpr int kLargura = 360;
    static constexpr int kAltura = 325;

    // Start-up: modeless, centred on the screen.
    void mostrarAbertura();
    // About box: modal, centred on `janela`, with the "<Esc> para fechar" hint.
    void mostrarSobre(QWidget* janela);

  protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

  private:
    QLabel* lblDica_;
    bool arrastando_ = false;
    QPoint deslocamento_;
};

}  // namespace nevra::janela
