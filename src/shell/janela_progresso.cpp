/*
 * Implements a small window that stays on top and shows a bold title, a subtitle and a busy
 * animation, plus an optional measured bar with a text line. The caller sets the title and calls
 * mostrar; setGaugeMinMax then shows the bar and text and raises the height from 70 to 108 pixels,
 * and setGaugePos or setIncGaugePos move the bar. fechar is the only way out: it fills the bar,
 * sets fechando_ so closeEvent accepts, hides the window and schedules its deletion.
 */
#include "shell/janela_progresso.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

namespace nevra::janela {

TfrmAuxProcessando::TfrmAuxProcessando(QWidget* dono)
    : QDialog(dono, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmAuxProcessando"));
    setWindowTitle(QStringLiteral("Processando..."));
    setModal(false);
    setCursor(Qt::WaitCursor);

    lblTitulo_ = new QLabel(QStringLiteral("Aplicando diretivas de segurança."), this);
    lblTitulo_->setObjectName(QStringLiteral("lblTitulo"));
    QFont negrito = lblTitulo_->font();
    negrito.setBold(true);
    lblTitulo_->setFont(negrito);
    lblSubtitulo_ = new QLabel(QStringLiteral("Por favor, aguarde um momento."), this);
    lblSubtitulo_->setObjectName(QStringLiteral("lblSubtitulo"));

    // The looping animation: a bar without a range moves back and forth on its own.
    imgProcessando_ = new QProgressBar(this);
    imgProcessando_->setObjectName(QStringLiteral("imgProcessando"));
    imgProcessando_->setRange(0, 0);
    imgProcessando_->setTextVisible(false);
    imgProcessando_->setFixedSize(56, 14);

    gProgresso_ = new QProgressBar(this);
    gProgresso_->setObjectName(QStringLiteral("gProgresso"));
    gProgresso_->setTextVisible(false);
    gProgresso_->setFixedHeight(14);
    gProgresso_->hide();
    lblTexto_ = new QLabel(QStringLiteral("<texto>"), this);
    lblTexto_->setObjectName(QStringLiteral("lblTexto"));
    lblTexto_->setTextFormat(Qt::PlainText);
    lblTexto_->hide();

    auto* grade = new QGridLayout(this);
    grade->setContentsMargins(10, 8, 10, 8);
    grade->setVerticalSpacing(4);
    grade->addWidget(lblTitulo_, 0, 0);
    grade->addWidget(imgProcessando_, 0, 1, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
    grade->addWidget(lblSubtitulo_, 1, 0);
    grade->addWidget(gProgresso_, 2, 0, 1, 2);
    grade->addWidget(lblTexto_, 3, 0, 1, 2);
    grade->setColumnStretch(0, 1);
    setFixedSize(kLargura, kAlturaSemBarra);
}

void TfrmAuxProcessando::definirTitulo(const QString& titulo) {
    lblTitulo_->setText(titulo);
}

void TfrmAuxProcessando::mostrar() {
    setFixedSize(kLargura, kAlturaSemBarra);
    // The window is centred on the available area of its own screen, and is left in place if it
    // has no screen.
    if (const QScreen* tela = screen()) move(tela->availableGeometry().center() - rect().center());
    show();
    raise();
    // repaint paints at once, without waiting for the event loop, which long work may keep busy.
    repaint();
}

void TfrmAuxProcessando::setGaugeMinMax(int aiMin, int aiMax, const QString& asTexto) {
    viiMin_ = aiMin;
    viiMax_ = aiMax;
    gProgresso_->setRange(aiMin, aiMax);
    gProgresso_->show();
    lblTexto_->setText(asTexto);
    lblTexto_->show();
    setFixedSize(kLargura, kAlturaComBarra);
}

void TfrmAuxProcessando::setGaugePos(int aiValor) {
    gProgresso_->setValue(aiValor);
}

int TfrmAuxProcessando::setIncGaugePos(int aiValor) {
    // QProgressBar ignores a value outside its range. For example, with a range of 0 to 10 at 9,
    // adding 5 leaves the bar at 9, and 9 is returned.
    gProgresso_->setValue(gProgresso_->value() + aiValor);
    return gProgresso_->value();
}

int TfrmAuxProcessando::posicao() const {
    return gProgresso_->value();
}

void TfrmAuxProcessando::fechar() {
    gProgresso_->setValue(viiMax_);
    fechando_ = true;
    hide();
    // The object is freed once control returns to the event loop, so a QPointer to it becomes null
    // only after that.
    deleteLater();
}

void TfrmAuxProcessando::closeEvent(QCloseEvent* e) {
    // This stops a system close such as Alt+F4, because fechando_ is set only by fechar.
    if (fechando_)
        e->accept();
    else
        e->ignore();  // only the work that opened it may close it
}

void TfrmAuxProcessando::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) return;  // Esc would close a dialog
    QDialog::keyPressEvent(e);
}

}  // namespace nevra::janela
