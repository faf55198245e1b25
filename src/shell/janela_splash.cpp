/*
 * Implements a frameless dialog showing the program name, the version, a logo, the maker's notice
 * and an address, with a painted background. It serves two uses: mostrarAbertura shows it without
 * modality, centred on the primary screen and without the Esc hint; mostrarSobre shows it as a
 * modal dialog centred on a given window, with the hint visible, and blocks until it is closed.
 * Because it has no title bar, the mouse handlers let the user drag it with the left button.
 */
#include "shell/janela_splash.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

#include "shell/logotipo.h"
#include "shell/textos_janela.h"

namespace nevra::janela {

TfrmSplash::TfrmSplash(const QString& versao, QWidget* dono)
    : QDialog(dono, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(kTituloAplicacao);
    setFixedSize(kLargura, kAltura);

    auto* lblSistemaProjeto = new QLabel(kSistemaProjeto, this);
    lblSistemaProjeto->setObjectName(QStringLiteral("lblSistemaProjeto"));
    auto* lblSistema = new QLabel(kTituloAplicacao, this);
    lblSistema->setObjectName(QStringLiteral("lblNEVRAModulo1"));
    QFont grande = lblSistema->font();
    grande.setPointSizeF(grande.pointSizeF() * 1.7);
    grande.setBold(true);
    lblSistema->setFont(grande);
    lblSistema->setStyleSheet(QStringLiteral("color: #1f4e8c;"));
    // An empty version gives an empty label rather than a lone "v"; for example, "3.1" is shown as
    // "v3.1".
    auto* lblVersao = new QLabel(versao.isEmpty() ? QString() : QStringLiteral("v") + versao, this);
    lblVersao->setObjectName(QStringLiteral("lblVersaoSistema"));

    auto* imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setPixmap(logotipoFabricante(64));
    auto* lblAviso = new QLabel(kAvisoFabricante, this);
    lblAviso->setObjectName(QStringLiteral("lblAvisoFabricante"));
    lblAviso->setWordWrap(true);
    QFont pequena = lblAviso->font();
    pequena.setPointSizeF(pequena.pointSizeF() * 0.85);
    lblAviso->setFont(pequena);
    auto* lblEndereco = new QLabel(kEnderecoTribunal, this);
    lblEndereco->setObjectName(QStringLiteral("lblEnderecoTribunal"));
    lblEndereco->setFont(pequena);
    // Plain text format keeps the address from being read as rich text.
    lblEndereco->setTextFormat(Qt::PlainText);

    lblDica_ = new QLabel(kEscParaFechar, this);
    lblDica_->setObjectName(QStringLiteral("lblEscParaFechar"));
    lblDica_->setFont(pequena);
    lblDica_->setAlignment(Qt::AlignRight);
    lblDica_->hide();

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(18, 16, 18, 10);
    v->setSpacing(4);
    v->addWidget(lblSistemaProjeto);
    v->addWidget(lblSistema);
    v->addWidget(lblVersao);
    v->addSpacing(8);
    v->addWidget(imgLogo, 0, Qt::AlignHCenter);
    v->addSpacing(6);
    v->addWidget(lblAviso);
    v->addStretch(1);
    v->addWidget(lblEndereco);
    v->addWidget(lblDica_);
}

void TfrmSplash::mostrarAbertura() {
    lblDica_->hide();
    if (const QScreen* tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
    show();
    raise();
}

void TfrmSplash::mostrarSobre(QWidget* janela) {
    lblDica_->show();
    // The dialog is centred on the window's frame, which includes its borders; with a null window
    // it keeps its current position.
    if (janela) move(janela->frameGeometry().center() - rect().center());
    setModal(true);
    // Made before the main window, it would stay beneath it: bring it up first.
    show();
    raise();
    activateWindow();
    // exec blocks until the dialog is closed; on a QDialog, Esc rejects and closes it, which is
    // what the hint shown above refers to. Afterwards modality and the hint are reset for the next
    // mostrarAbertura.
    exec();
    setModal(false);
    lblDica_->hide();
}

void TfrmSplash::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        arrastando_ = true;
        // The offset is stored between the cursor and the window's top-left corner. With a click
        // 30 pixels right of and 20 below the corner, every later move puts the corner at the
        // cursor minus (30, 20), so the window does not jump.
        deslocamento_ = e->globalPosition().toPoint() - frameGeometry().topLeft();
    }
    QDialog::mousePressEvent(e);
}

void TfrmSplash::mouseMoveEvent(QMouseEvent* e) {
    // The window moves only while the drag started by a left press is still held down.
    if (arrastando_ && (e->buttons() & Qt::LeftButton)) move(e->globalPosition().toPoint() - deslocamento_);
    QDialog::mouseMoveEvent(e);
}

void TfrmSplash::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) arrastando_ = false;
    QDialog::mouseReleaseEvent(e);
}

void TfrmSplash::paintEvent(QPaintEvent* e) {
    QPainter g(this);
    g.fillRect(rect(), QColor(0xfb, 0xfb, 0xfd));
    g.fillRect(QRect(0, 0, width(), 6), QColor(0x1f, 0x4e, 0x8c));
    g.setPen(QColor(0xb0, 0xb8, 0xc8));
    g.drawRect(rect().adjusted(0, 0, -1, -1));
    // The background, the 6-pixel top stripe and the one-pixel border are painted first; the
    // labels are child widgets and are drawn over them.
    QDialog::paintEvent(e);
}

}  // namespace nevra::janela
