#pragma once
// The excluded tables page: the load's tables that can be validated and those the user excludes from
// the validation, moved between the two lists and kept in list files, and the procedure for
// releasing tables.
#include <QWidget>

#include "sessao/porta_ui.h"

class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace nevra::janela {

class ContextoPaginas;

class PaginaTabelasExcecao : public QWidget {
    Q_OBJECT
  public:
    explicit PaginaTabelasExcecao(ContextoPaginas& contexto, QWidget* pai = nullptr);

    void mostrarTela(const Tela& t, Alteracao a);
    // While work runs the lists stay as the work found them.
    void atualizarHabilitacao();
    void mostrarListas();
    // The page opens on the tables.
    void aoEntrar();

    // The platform's file dialog for a list file (*.txt), starting in `pasta`: save (true) or open;
    // "" when cancelled.
    static QString escolherArquivoLista(QWidget* dono, const QString& titulo, const QString& pasta,
                                        bool salvar);

  protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;

  private:
    QWidget* montarTabelas();
    QWidget* montarProcedimento();
    void btnCopiaClick();
    void btnApagaClick();
    void btnGravarListaClick();
    void btnCarregarListaClick();

    ContextoPaginas& contexto_;
    QTabWidget* pgcExcecao_ = nullptr;
    QLabel* lbLlstTabelasCarga_ = nullptr;
    QLabel* lblLstTabelasExcecao_ = nullptr;
    QListWidget* lstTabelas_ = nullptr;
    QListWidget* lstTabelasExcecao_ = nullptr;
    QPushButton* btnCopia_ = nullptr;
    QPushButton* btnApaga_ = nullptr;
    QPushButton* btnGravarLista_ = nullptr;
    QPushButton* btnCarregarLista_ = nullptr;
};

}  // namespace nevra::janela
