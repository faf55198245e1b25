#pragma once
// TfrmAuxPesquisarQuickReport: asks the preview for the text to look for in the report's pages and
// whether letter case counts. Enter searches, Esc cancels; the dialog keeps its placement in the
// settings file.
#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace nevra::janela {

class TfrmAuxPesquisarQuickReport : public QDialog {
    Q_OBJECT
  public:
    // `arquivoIni`: the settings file holding the dialog's placement ("" keeps none).
    explicit TfrmAuxPesquisarQuickReport(const QString& arquivoIni, QWidget* pai = nullptr);

    // The settings section of the dialog's placement.
    static const QString kSecao;

    QString texto() const;
    bool diferenciarMaiusculas() const;

    void done(int resultado) override;

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    QString arquivoIni_;
    QLineEdit* edtTexto_;
    QCheckBox* chkCase_;
    bool posicaoRestaurada_ = false;
};

}  // namespace nevra::janela
