#pragma once
// The filter dialog "Filtrando registro(s)": per field a value or a range, the match type, letter case
// and "not contains"; the criteria of every field hold together.
#include <QDialog>
#include <QMap>
#include <QStringList>
#include <vector>

#include "export/grade.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace nevra::janela {

class DialogoFiltro : public QDialog {
    Q_OBJECT
  public:
    struct CampoFiltro {
        QString campo, titulo;
    };
    // `campos` in field order; `inicial` the field first selected; `criterios` those now in force.
    DialogoFiltro(const QList<CampoFiltro>& campos, const QString& inicial,
                  const std::vector<CriterioFiltro>& criterios, QWidget* pai = nullptr);

    std::vector<CriterioFiltro> criterios() const;
    // The summary "Ver resumo" shows: one line per field with a criterion.
    QString resumo() const;

  private:
    void mostrarCampo(int linha);
    void guardarCampo();
    void ordenarLista(bool alfabetica);
    void atualizarHabilitacao();

    QList<CampoFiltro> campos_;
    QMap<QString, CriterioFiltro> criterios_;
    QString campoAtual_;
    QListWidget* lstCampos_;
    QRadioButton* rbProcurados_;
    QRadioButton* rbValor_;
    QRadioButton* rbIntervalo_;
    QLineEdit* edtValor_;
    QLineEdit* edtUltimo_;
    QComboBox* cbxTipoPesquisa_;
    QCheckBox* chkMaiusculas_;
    QCheckBox* chkNaoContem_;
};

}  // namespace nevra::janela
