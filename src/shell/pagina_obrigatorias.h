#pragma once
// The mandatory tables page: the tables the loaded load must send.
#include <QWidget>

#include "sessao/porta_ui.h"

class QLabel;
class QListWidget;

namespace nevra::janela {

class ContextoPaginas;

class PaginaObrigatorias : public QWidget {
    Q_OBJECT
  public:
    explicit PaginaObrigatorias(ContextoPaginas& contexto, QWidget* pai = nullptr);

    void mostrarTela(const Tela& t, Alteracao a);
    void mostrarListas();

  private:
    ContextoPaginas& contexto_;
    QLabel* lblTabelasObrigatorias_ = nullptr;
    QListWidget* lstTabelasObrigatorias_ = nullptr;
};

}  // namespace nevra::janela
