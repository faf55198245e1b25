// The main window's status bar.
#include "shell/barra_status_janela.h"

#include <QLabel>

#include "shell/montagem_apoio.h"
#include "shell/textos_janela.h"

namespace nevra::janela {

using namespace montagem;

BarraStatusJanela::BarraStatusJanela(QWidget* pai) : QStatusBar(pai) {
    setObjectName(QStringLiteral("RzStatusBar1"));
    setSizeGripEnabled(true);
    auto* aviso = rotulo(kAvisoFabricante, "pnlAvisoFabricante");
    auto* pnlVersaoRegras = rotulo(kRegrasNaoCarregadas, "pnlVersaoRegras");
    auto* pnlURL = nomear(new QLabel, "pnlURL");
    auto* pnlURLNevra = nomear(new QLabel, "pnlURLNevra");
    pnlURL->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(kEnderecoPortal, kPortal));
    pnlURLNevra->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(kEnderecoPortalNevra, kPortalNevra));
    for (QLabel* l : {pnlURL, pnlURLNevra}) {
        l->setTextFormat(Qt::RichText);
        l->setOpenExternalLinks(true);
    }
    addWidget(aviso, 1);
    addPermanentWidget(pnlVersaoRegras);
    addPermanentWidget(pnlURL);
    addPermanentWidget(pnlURLNevra);
}

}  // namespace nevra::janela
