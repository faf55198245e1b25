/*
 * Shows the application's message boxes and its save dialog with Qt widgets. mtdExibirMensagem
 * takes a Mensagem with its own heading, caption and button flags. mtdExibirMensagemClassica takes
 * the same parts as loose arguments plus a default-button index. Both show plain text with line
 * breaks turned to LF and map the clicked button to an mr code. Without a QApplication both return
 * mrNenhum and show nothing. dialogoSalvar converts a "label|pattern" filter to Qt's form and
 * returns the chosen path, or "".
 */
#include "shell/dialogos.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace nevra::janela {

namespace {

QMessageBox::Icon iconeDoTipo(int tipo) {
    switch (tipo) {
        case mtAtencao:
            return QMessageBox::Warning;
        case mtErro:
            return QMessageBox::Critical;
        case mtInformacao:
            return QMessageBox::Information;
        case mtConfirmacao:
            return QMessageBox::Question;
        default:
            // Any unknown type gets no icon.
            return QMessageBox::NoIcon;
    }
}

QString cortar(const QString& s) {
    // Keeps the first kLimiteTextoTarefa characters. This happens before the line-break
    // conversion, so a CR LF counts as two characters.
    return s.size() > kLimiteTextoTarefa ? s.left(kLimiteTextoTarefa) : s;
}

// Messages break lines with CR (and sometimes CR LF); a dialog breaks them on LF.
QString quebrasDeLinha(QString s) {
    // CR LF is replaced first, so it becomes one LF rather than two.
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

// Texts reach the dialog as plain text: a message quoting "<" or "&" is shown as written.
void prepararCaixa(QMessageBox& caixa) {
    caixa.setTextFormat(Qt::PlainText);
    // ApplicationModal blocks every window of the application, not only the owner.
    caixa.setWindowModality(Qt::ApplicationModal);
}

}  // namespace

int mtdExibirMensagem(QWidget* dono, const QString& legendaPrincipal, const Mensagem& m) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return mrNenhum;
    const QString legendaTipo = m.legenda.empty() ? QString::fromUtf8(legendaTipoMensagem(m.tipo))
                                                  : QString::fromStdString(m.legenda);
    QMessageBox caixa(dono);
    prepararCaixa(caixa);
    // The title is "legendaPrincipal | caption". The Mensagem's own caption replaces the default
    // caption for its type.
    caixa.setWindowTitle(cortar(legendaPrincipal + QStringLiteral(" | ") + legendaTipo));
    caixa.setIcon(iconeDoTipo(m.tipo));
    const QString cabecalho = quebrasDeLinha(cortar(QString::fromStdString(m.cabecalho)));
    const QString mensagem = quebrasDeLinha(cortar(QString::fromStdString(m.texto)));
    // With a heading, the heading is the main text and the message is the informative text;
    // without one, the message stands alone.
    if (cabecalho.isEmpty()) {
        caixa.setText(mensagem);
    } else {
        caixa.setText(cabecalho);
        caixa.setInformativeText(mensagem);
    }
    // Yes, no, OK and cancel; abort is not offered here. The first button is the default.
    QMessageBox::StandardButtons botoes;
    if (m.botoes & mbSim) botoes |= QMessageBox::Yes;
    if (m.botoes & mbNao) botoes |= QMessageBox::No;
    if (m.botoes & mbOK) botoes |= QMessageBox::Ok;
    if (m.botoes & mbCancelar) botoes |= QMessageBox::Cancel;
    // If no button is requested, OK is shown alone.
    if (!botoes) botoes = QMessageBox::Ok;
    caixa.setStandardButtons(botoes);
    // The default is the first shown button in the order Yes, No, OK, Cancel; for example,
    // mbNao|mbCancelar makes No the default.
    for (QMessageBox::StandardButton b :
         {QMessageBox::Yes, QMessageBox::No, QMessageBox::Ok, QMessageBox::Cancel}) {
        if (botoes & b) {
            caixa.setDefaultButton(b);
            break;
        }
    }
    caixa.exec();
    QAbstractButton* clicado = caixa.clickedButton();
    if (!clicado) return mrAbortar;  // the window's close button
    switch (caixa.standardButton(clicado)) {
        case QMessageBox::Ok:
            return mrOK;
        case QMessageBox::Cancel:
            return mrCancelar;
        case QMessageBox::Retry:
            return mrRepetir;
        case QMessageBox::Yes:
            return mrSim;
        case QMessageBox::No:
            return mrNao;
        default:
            return mrOK;
    }
}

int mtdExibirMensagemClassica(QWidget* dono, const QString& mensagem, int tipo, unsigned botoes,
                              const QString& cabecalho, const QString& legenda, int botaoPadrao) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return mrNenhum;
    QMessageBox caixa(dono);
    prepararCaixa(caixa);
    caixa.setWindowTitle(legenda.isEmpty() ? QString::fromUtf8(legendaTipoMensagem(tipo)) : legenda);
    caixa.setIcon(iconeDoTipo(tipo));
    // The heading and the message are joined by a blank line into one text. This form does not cut
    // the texts.
    caixa.setText(
        quebrasDeLinha(cabecalho.isEmpty() ? mensagem : cabecalho + QStringLiteral("\n\n") + mensagem));
    if (!botoes) botoes = mbOK;
    struct Botao {
        unsigned bit;
        QMessageBox::StandardButton padrao;
        const char* legenda;
        int resultado;
    };
    // The order is fixed, and `criados` runs in parallel with this table. OK keeps Qt's own
    // caption; the other buttons get the captions given here.
    static const Botao tabela[] = {
        {mbSim, QMessageBox::Yes, "&Sim", mrSim},
        {mbNao, QMessageBox::No, "&Não", mrNao},
        {mbOK, QMessageBox::Ok, nullptr, mrOK},
        {mbCancelar, QMessageBox::Cancel, "&Cancelar", mrCancelar},
        {mbAbortar, QMessageBox::Abort, "&Abortar", mrAbortar},
    };
    QPushButton* criados[5] = {};
    for (int i = 0; i < 5; ++i) {
        if (!(botoes & tabela[i].bit)) continue;
        criados[i] = caixa.addButton(tabela[i].padrao);
        if (tabela[i].legenda) criados[i]->setText(QString::fromUtf8(tabela[i].legenda));
    }
    // Default index: 0 yes, 1 no, 2 cancel, 3 abort.
    static const int indicePadrao[] = {0, 1, 3, 4};
    // botaoPadrao 0 selects Sim, 1 Não, 2 Cancelar and 3 Abortar; OK cannot be made the default.
    // An index outside 0 to 3, or a button that is not shown, leaves Qt's own default.
    if (botaoPadrao >= 0 && botaoPadrao < 4 && criados[indicePadrao[botaoPadrao]]) {
        QPushButton* b = criados[indicePadrao[botaoPadrao]];
        caixa.setDefaultButton(b);
        b->setFocus();
    }
    caixa.exec();
    QAbstractButton* clicado = caixa.clickedButton();
    for (int i = 0; i < 5; ++i)
        if (criados[i] && criados[i] == clicado) return tabela[i].resultado;
    // Closing the box without clicking one of the created buttons returns mrCancelar here, whereas
    // mtdExibirMensagem returns mrAbortar in that case.
    return mrCancelar;
}

QString dialogoSalvar(QWidget* dono, const PedidoArquivo& pedido, const QString& pasta) {
    // "Arquivos ZIP|*.ZIP" becomes "Arquivos ZIP (*.ZIP *.zip)": names on this system keep their case.
    const QString filtro = QString::fromStdString(pedido.filtro);
    // Only the first '|' splits the filter; a filter without '|' is passed to Qt unchanged.
    const qsizetype barra = filtro.indexOf(QLatin1Char('|'));
    QString filtroQt = filtro;
    if (barra >= 0) {
        const QString padrao = filtro.mid(barra + 1);
        QString padroes = padrao;
        // For example, "*.CSV" becomes "(*.CSV *.csv)". A pattern that is already lower case is
        // not repeated.
        if (padrao.toLower() != padrao) padroes += QLatin1Char(' ') + padrao.toLower();
        filtroQt = filtro.left(barra) + QStringLiteral(" (") + padroes + QLatin1Char(')');
    }
    const QString inicial = QString::fromStdString(pedido.nomeInicial);
    const QFileInfo info(inicial);
    QFileDialog dialogo(dono, QString::fromStdString(pedido.titulo),
                        info.isAbsolute() ? info.absolutePath() : pasta, filtroQt);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setFileMode(QFileDialog::AnyFile);
    // Qt appends the default suffix when the user types a name without an extension.
    dialogo.setDefaultSuffix(QString::fromStdString(pedido.extensao));
    dialogo.selectFile(info.isAbsolute() ? info.fileName() : inicial);
    // Cancelling, or accepting with nothing selected, returns an empty QString.
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return {};
    return dialogo.selectedFiles().constFirst();
}

}  // namespace nevra::janela
