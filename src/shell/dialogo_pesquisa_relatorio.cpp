/*
 * Builds the report preview's search dialog: a labelled text box, a case-sensitivity check box,
 * and Pesquisar and Cancelar buttons. Its placement is restored from the settings file the first
 * time it is shown, and stored whenever it closes while visible. Callers read texto and
 * diferenciarMaiusculas after exec returns.
 */
#include "shell/dialogo_pesquisa_relatorio.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/montagem_apoio.h"
#include "shell/posicao_janela.h"

namespace nevra::janela {

using montagem::nomear;

const QString TfrmAuxPesquisarQuickReport::kSecao = QStringLiteral("frmAuxPesquisarQuickReport");

TfrmAuxPesquisarQuickReport::TfrmAuxPesquisarQuickReport(const QString& arquivoIni, QWidget* pai)
    : QDialog(pai), arquivoIni_(arquivoIni) {
    setObjectName(kSecao);
    setWindowTitle(QStringLiteral("Visualizando... :: Pesquisar texto"));
    setModal(true);

    auto* rotulo = montagem::rotulo(QStringLiteral("Texto a pesquisar:"), "lblTexto");
    edtTexto_ = nomear(new QLineEdit, "edtTexto");
    rotulo->setBuddy(edtTexto_);
    chkCase_ = nomear(new QCheckBox(QStringLiteral("Diferenciar maiúsculas e minúsculas")), "chkCase");

    auto* botoes = new QDialogButtonBox;
    auto* pesquisar =
        nomear(botoes->addButton(QStringLiteral("&Pesquisar"), QDialogButtonBox::AcceptRole), "btnPesquisar");
    nomear(botoes->addButton(QStringLiteral("&Cancelar"), QDialogButtonBox::RejectRole), "btnCancelar");
    // Pesquisar is the default button, so Enter accepts the dialog.
    pesquisar->setDefault(true);
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* v = new QVBoxLayout(this);
    v->addWidget(rotulo);
    v->addWidget(edtTexto_);
    v->addWidget(chkCase_);
    v->addStretch(1);
    v->addWidget(botoes);
    edtTexto_->setMinimumWidth(320);
    edtTexto_->setFocus();
}

QString TfrmAuxPesquisarQuickReport::texto() const {
    return edtTexto_->text();
}

bool TfrmAuxPesquisarQuickReport::diferenciarMaiusculas() const {
    return chkCase_->isChecked();
}

void TfrmAuxPesquisarQuickReport::showEvent(QShowEvent* e) {
    // The placement is restored once per dialog object, on the first show, so later shows keep
    // wherever the dialog is.
    if (!posicaoRestaurada_) {
        posicaoRestaurada_ = true;
        restaurarPosicaoJanela(arquivoIni_, kSecao, *this);
    }
    QDialog::showEvent(e);
}

void TfrmAuxPesquisarQuickReport::done(int resultado) {
    // The placement is stored only while the dialog is visible, so closing a dialog that was never
    // shown does not overwrite the saved placement.
    if (isVisible()) gravarPosicaoJanela(arquivoIni_, kSecao, *this);
    QDialog::done(resultado);
}

}  // namespace nevra::janela
