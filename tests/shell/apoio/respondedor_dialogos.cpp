/*
 * Polls for the application's active modal widget and answers it as a user would. A message box is
 * recorded in vistos, and then a button is clicked: the one named at the front of respostas, or
 * else the box's default button. Any other dialog is recorded by its title and rejected. Answers
 * are consumed in the order the dialogs appear, so a test queues respostas before the action that
 * opens them.
 */
#include "apoio/respondedor_dialogos.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QHash>
#include <QMessageBox>
#include <QPushButton>

namespace nevra::teste {

RespondedorDialogos::RespondedorDialogos() {
    // The timer also fires inside the nested event loop a modal dialog's exec runs, so the dialog
    // is handled while it is still open.
    timer_.setInterval(5);
    connect(&timer_, &QTimer::timeout, this, &RespondedorDialogos::verificar);
    timer_.start();
}

QStringList RespondedorDialogos::textos() const {
    QStringList r;
    // For each dialog this gives the informative text when it is set, and otherwise the main text.
    for (const DialogoVisto& d : vistos) r << (d.informativo.isEmpty() ? d.texto : d.informativo);
    return r;
}

void RespondedorDialogos::verificar() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    if (auto* caixa = qobject_cast<QMessageBox*>(modal)) {
        // A box that is not yet shown is left alone, and a later tick catches it.
        if (!caixa->isVisible()) return;
        DialogoVisto d;
        d.titulo = caixa->windowTitle();
        d.texto = caixa->text();
        d.informativo = caixa->informativeText();
        d.icone = caixa->icon();
        for (QAbstractButton* b : caixa->buttons()) d.botoes << b->text();
        // The dialog's own focus child: set as soon as the dialog gives it the focus, whether or not
        // the platform has activated the dialog's window yet (it may not have, on a busy machine).
        if (auto* f = qobject_cast<QAbstractButton*>(caixa->focusWidget())) {
            d.foco = f->text();
            d.botaoFoco = caixa->standardButton(f);
        }
        vistos.append(d);
        QAbstractButton* alvo = caixa->defaultButton();
        if (!respostas.empty()) {
            const QString r = respostas.front();
            respostas.pop_front();
            static const QHash<QString, QMessageBox::StandardButton> padroes = {
                {QStringLiteral("#Yes"), QMessageBox::Yes},
                {QStringLiteral("#No"), QMessageBox::No},
                {QStringLiteral("#Ok"), QMessageBox::Ok},
                {QStringLiteral("#Cancel"), QMessageBox::Cancel}};
            // The last matching button wins. For example, "#No" matches the button whose
            // standardButton is QMessageBox::No, whatever its caption. An answer that matches no
            // button is still consumed, and the default button is pressed instead.
            for (QAbstractButton* b : caixa->buttons())
                if (b->text() == r || (padroes.contains(r) && caixa->standardButton(b) == padroes.value(r)))
                    alvo = b;
        }
        if (alvo)
            alvo->click();
        else
            caixa->close();
        // The return matters because QMessageBox is itself a QDialog and would otherwise also be
        // recorded and rejected below.
        return;
    }
    if (auto* dialogo = qobject_cast<QDialog*>(modal)) {
        // Only the title is known here; icone and botaoFoco stay 0.
        vistos.append({dialogo->windowTitle(), QString(), QString(), QString(), {}, 0});
        dialogo->reject();
    }
}

}  // namespace nevra::teste
