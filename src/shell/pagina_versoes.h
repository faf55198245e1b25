#pragma once
// The versions page: the program's history, headed by the running version, and the rules' history.
#include <QWidget>

class QPlainTextEdit;
class QTabWidget;

namespace nevra::janela {

class PaginaVersoes : public QWidget {
    Q_OBJECT
  public:
    explicit PaginaVersoes(QWidget* pai = nullptr);

    // Puts the running version at the top of the program's history when the history lacks it, dated
    // by the program file.
    void incluirVersaoEmExecucao(const QString& versao, const QString& arquivoPrograma);

  private:
    QTabWidget* pgcVersao_ = nullptr;
    QPlainTextEdit* mmoVersao_ = nullptr;
    QPlainTextEdit* mmoHistoricoRegras_ = nullptr;
};

}  // namespace nevra::janela
