// The main window's status bar.
#include "shell/barra_status_janela.h"

#include <QDesktopServices>
#include <QLabel>

#include "shell/montagem_apoio.h"
#include "shell/textos_janela.h"
#include "shell/widgets_auxiliares.h"

namespace nevra::janela {

using namespace montagem;

// Each link's click calls through this public member when the click happens, so a replacement set
// after construction (as tests do) still applies to both links.
BarraStatusJanela::BarraStatusJanela(QWidget* pai) : QStatusBar(pai) {
    setObjectName(QStringLiteral("RzStatusBar1"));
    setSizeGripEnabled(true);
    abrirEndereco = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    // The maker's notice gives way first in a narrow window: cut with an ellipsis, whole in its hint.
    auto* aviso = nomear(new RotuloElidido(kAvisoFabricante), "pnlAvisoFabricante");
    aviso->setTextFormat(Qt::PlainText);
    pnlVersaoRegras_ = rotulo(kRegrasNaoCarregadas, "pnlVersaoRegras");
    // Stretch 1 in the normal area lets the notice take the spare width and be the first to
    // shrink; the permanent widgets keep their room on the right.
    addWidget(aviso, 1);
    // Permanent widgets sit in the order they are added, so the rules' version appears to the left
    // of the two portal links.
    addPermanentWidget(pnlVersaoRegras_);
    const std::pair<const char*, std::pair<QString, QString>> links[] = {
        {"pnlURL", {kPortal, kEnderecoPortal}}, {"pnlURLNevra", {kPortalNevra, kEnderecoPortalNevra}}};
    for (const auto& [nome, link] : links) {
        auto* l = nomear(new RotuloClicavel(link.first), nome);
        l->setTextFormat(Qt::PlainText);
        l->setStyleSheet(QStringLiteral("color: #1f4e8c;"));
        l->setCursor(Qt::PointingHandCursor);
        l->setToolTip(link.second);
        l->definirSublinharAoPassar(true);
        // The URL is built once per link and captured by value, so the click handler does not
        // depend on the loop's local array.
        const QUrl endereco(link.second);
        connect(l, &RotuloClicavel::clicado, this, [this, endereco] { abrirEndereco(endereco); });
        addPermanentWidget(l);
    }
}

// Only the text changes; the label was made in the constructor, so this can be called at any time
// after it.
void BarraStatusJanela::definirVersaoRegras(const QString& texto) {
    pnlVersaoRegras_->setText(texto);
}

}  // namespace nevra::janela
