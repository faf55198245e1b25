#pragma once
// Answers the modal dialogs a test provokes, as a user would, and keeps what each one showed:
// title, text, informative text, button captions and the focused button.
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <deque>

namespace nevra::teste {

struct DialogoVisto {
    QString titulo, texto, informativo, foco;
    QStringList botoes;
    int icone = 0;
    int botaoFoco = 0;  // QMessageBox::StandardButton of the focused button (0 for none or a custom one)
};

class RespondedorDialogos : public QObject {
    Q_OBJECT
  public:
    RespondedorDialogos();
    // Captions of the buttons to press, in order ("#Yes", "#No", "#Ok", "#Cancel" name a standard
    // button whatever its translated caption); with none left the default button is pressed (or the
    // dialog is closed when it has none).
    std::deque<QString> respostas;
    QList<DialogoVisto> vistos;
    QStringList textos() const;

  private:
    void verificar();
    QTimer timer_;
};

}  // namespace nevra::teste
