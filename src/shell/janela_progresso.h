#pragma once
// TfrmAuxProcessando: the shared modeless progress window of long operations (exports, copies, the
// ZIP package, updates). It cannot be closed by the user; the work that opened it closes it.
#include <QDialog>

class QLabel;
class QProgressBar;

namespace nevra::janela {

class TfrmAuxProcessando : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmAuxProcessando(QWidget* dono = nullptr);

    static constexpr int kLargura = 377;
    static constexpr int kAlturaSemBarra = 70;
    static constexpr int kAlturaComBarra = 108;

    void definirTitulo(const QString& titulo);
    // Shows the window modeless and paints it at once; the bar stays hidden until a range is set.
    void mostrar();
    void setGaugeMinMax(int aiMin, int aiMax, const QString& asTexto);
    void setGaugePos(int aiValor);
    int setIncGaugePos(int aiValor);
    // Bar to viiMax, then the window goes away.
    void fechar();

    int viiMin() const { return viiMin_; }
    int viiMax() const { return viiMax_; }
    int posicao() const;

  protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    QLabel* lblTitulo_;
    QLabel* lblSubtitulo_;
    QProgressBar* imgProcessando_;
    QProgressBar* gProgresso_;
    QLabel* lblTexto_;
    int viiMin_ = 0, viiMax_ = 0;
    bool fechando_ = false;
};

}  // namespace nevra::janela
