#pragma once
// The main window's status bar: the maker's notice, the rules' version and the links to the portal
// (underlined while the pointer is over them; a click opens the page in the user's browser).
#include <QStatusBar>
#include <QUrl>
#include <functional>

class QLabel;

namespace nevra::janela {

class BarraStatusJanela : public QStatusBar {
    Q_OBJECT
  public:
    explicit BarraStatusJanela(QWidget* pai = nullptr);

    void definirVersaoRegras(const QString& texto);
    // How a link is opened; the default hands it to the desktop's browser (tests replace it).
    std::function<void(const QUrl&)> abrirEndereco;

  private:
    QLabel* pnlVersaoRegras_ = nullptr;
};

}  // namespace nevra::janela
