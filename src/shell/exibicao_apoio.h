#pragma once
// Small helpers for showing the engine's page model in the window's controls (internal to the
// window's sources).
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QString>
#include <string>
#include <vector>

#include "sessao/porta_ui.h"

namespace nevra::janela::exibicao {

// The hourglass while work is prepared; `liberar` gives the normal pointer back before a dialog or a
// window the user works in.
class CursorEspera {
  public:
    CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { liberar(); }
    CursorEspera(const CursorEspera&) = delete;
    CursorEspera& operator=(const CursorEspera&) = delete;
    void liberar() {
        if (ativo_) QApplication::restoreOverrideCursor();
        ativo_ = false;
    }

  private:
    bool ativo_ = true;
};

inline QString texto(const std::string& s) {
    return QString::fromStdString(s);
}

// The caption the engine wrote for that label.
inline void mostrarLegenda(QLabel* l, const Tela& t, Rotulo r) {
    l->setText(texto(t.texto(r)));
}

// Fills a list with the names when they differ from what it shows (keeping selection otherwise).
inline void sincronizarLista(QListWidget* l, const std::vector<std::string>& nomes) {
    bool iguais = l->count() == static_cast<int>(nomes.size());
    for (int i = 0; iguais && i < l->count(); ++i) iguais = l->item(i)->text() == texto(nomes[i]);
    if (iguais) return;
    l->clear();
    for (const std::string& n : nomes) l->addItem(texto(n));
}

}  // namespace nevra::janela::exibicao
