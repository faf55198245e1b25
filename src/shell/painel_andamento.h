#pragma once
// The processing page's progress panel: the load selected (fiscalized unit, period, kind of
// validation), the file and record being validated, start, end and elapsed time, and the progress
// bar with the working animation.
#include <QGroupBox>

#include "sessao/porta_ui.h"

class QLabel;
class QProgressBar;

namespace nevra::janela {

class PainelAndamento : public QGroupBox {
    Q_OBJECT
  public:
    explicit PainelAndamento(QWidget* pai = nullptr);

    void mostrarTela(const Tela& t);

  protected:
    bool event(QEvent* e) override;

  private:
    // At least the height its wrapped captions need at its present width, so nothing overlaps.
    void ajustarAltura();

    QLabel* lblTipoFiscalizado_ = nullptr;
    QLabel* lblCompetencia_ = nullptr;
    QLabel* lblTipoValidacao_ = nullptr;
    QLabel* lblXML_ = nullptr;
    QLabel* lblRegistro_ = nullptr;
    QLabel* lblHoraInicio_ = nullptr;
    QLabel* lblHoraFim_ = nullptr;
    QLabel* lblTempoDecorrido_ = nullptr;
    QProgressBar* barraProgresso_ = nullptr;
    QProgressBar* imgProcessando_ = nullptr;
};

}  // namespace nevra::janela
