#pragma once
// The processing page's folder panel: the folder tree where the user picks the load's folder, the
// folder's path and its counts of XML, PDF and RTF files.
#include <QGroupBox>

#include "sessao/porta_ui.h"

class QFileSystemModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

namespace nevra::janela {

class ContextoPaginas;

class PainelPasta : public QGroupBox {
    Q_OBJECT
  public:
    explicit PainelPasta(ContextoPaginas& contexto, QWidget* pai = nullptr);

    void mostrarTela(const Tela& t);
    // While work runs the folder stays as the work found it.
    void atualizarHabilitacao();

    // The folder selected in the tree ("" when none).
    QString pastaSelecionada() const;
    // Selects a folder in the tree, as the user would.
    void selecionarPasta(const QString& pasta);
    // Reads the selected folder again (F5), while the tree takes input.
    void reler();
    // Scrolls the tree to the selected folder (or the user's home folder) once it is read.
    void posicionarArvore();

    // Opens the folder typed or pasted in the path field; false (and a hint) when there is none.
    bool abrirCaminhoDigitado();
    // "Procurar…": the system's folder dialog.
    void procurarPasta();

  private:
    void objRzShellTreeArqsChange();

    ContextoPaginas& contexto_;
    QTreeView* objRzShellTreeArqs_ = nullptr;
    QLineEdit* edtCaminhoPasta_ = nullptr;
    QPushButton* btnProcurarPasta_ = nullptr;
    QFileSystemModel* modeloPastas_ = nullptr;
    QLabel* lblLocalProcessamento_ = nullptr;
    QLabel* lblQtdeXML_ = nullptr;
    QLabel* lblQtdePDF_ = nullptr;
    QLabel* lblQtdeRTF_ = nullptr;
};

}  // namespace nevra::janela
