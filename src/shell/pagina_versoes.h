#pragma once
// The versions page: the program's history, headed by the running version, and the rules' history,
// each with a "Pesquisar..." button that opens the find over its text.
#include <QWidget>
#include <functional>

class QDialog;
class QLineEdit;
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
    // The rules change log, as the program folder holds it.
    void mostrarHistoricoRegras(const QString& texto);
    // Brings the program-history sub-page forward.
    void mostrarHistoricoPrograma();

    // How the find's "not found" messages are shown (a classic kind-0 dialog); set by the window.
    std::function<void(const QString&)> avisar;

    // The "Pesquisar..." buttons: the find over that history, from its start.
    void btnHistoricoAPPClick();
    void btnHistoricoRegrasClick();
    // One "find next" of the text in the history the find was opened over; true when found (the
    // match is selected in the history, which takes the focus).
    bool pesquisar(const QString& texto);
    QDialog* objFindDialog() const { return objFindDialog_; }

  private:
    void abrirPesquisa(QPlainTextEdit* alvo);

    QTabWidget* pgcVersao_ = nullptr;
    QPlainTextEdit* mmoVersao_ = nullptr;
    QPlainTextEdit* mmoHistoricoRegras_ = nullptr;
    QDialog* objFindDialog_ = nullptr;
    QLineEdit* edtPesquisa_ = nullptr;
    QPlainTextEdit* alvo_ = nullptr;
    int FSelPos_ = 0;  // 1-based position of the last match in the whole text; 0 for none
};

}  // namespace nevra::janela
