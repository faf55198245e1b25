#pragma once
// The main window's status bar: the maker's notice, the rules' version and the links to the portal.
#include <QStatusBar>

namespace nevra::janela {

class BarraStatusJanela : public QStatusBar {
    Q_OBJECT
  public:
    explicit BarraStatusJanela(QWidget* pai = nullptr);
};

}  // namespace nevra::janela
