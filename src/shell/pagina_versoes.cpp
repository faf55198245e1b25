// The versions page and the find over its histories.
#include "shell/pagina_versoes.h"

#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextCursor>
#include <QVBoxLayout>

#include "shell/montagem_apoio.h"
#include "shell/textos_janela.h"

namespace nevra::janela {

using namespace montagem;

namespace {

// These pieces make up the find's two messages: kNaoHaMais + text + kNoTexto, or kOTexto + text +
// kNaoEncontrado.
const QString kPesquisar = QStringLiteral("Pesquisar...");
const QString kNaoHaMais = QStringLiteral("Não há mais ocorrências de \"");
const QString kNoTexto = QStringLiteral("\" no texto.");
const QString kOTexto = QStringLiteral("O texto \"");
const QString kNaoEncontrado = QStringLiteral("\" não foi encontrado!");
// This text stays in the rules history until mostrarHistoricoRegras replaces it.
const QString kRegrasSemLog = QStringLiteral("Arquivo \"NEVRAVersaoRegrasLog.txt\" não encontrado!");

// A history memo with its "Pesquisar..." button under it, on a sub-page of its own.
QWidget* subpagina(QPlainTextEdit* memo, const char* nomePagina, const char* nomeBotao, QPushButton*& botao) {
    // `botao` is an out-parameter so that the constructor can connect the button it creates here.
    auto* pagina = nomear(new QWidget, nomePagina);
    auto* v = new QVBoxLayout(pagina);
    v->setContentsMargins(6, 6, 6, 6);
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    v->addWidget(memo, 1);
    auto* rodape = new QHBoxLayout;
    rodape->addStretch(1);
    botao = nomear(new QPushButton(kPesquisar), nomeBotao);
    botao->setMinimumWidth(110);
    rodape->addWidget(botao);
    v->addLayout(rodape);
    return pagina;
}

}  // namespace

// Sub-page 0 is the program history, which mostrarHistoricoPrograma brings forward, and sub-page 1
// is the rules history.
PaginaVersoes::PaginaVersoes(QWidget* pai) : QWidget(pai) {
    setObjectName(QStringLiteral("tbsVersao"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(6, 6, 6, 6);
    pgcVersao_ = nomear(new QTabWidget, "pgcVersao");
    v->addWidget(pgcVersao_);
    QPushButton* btnApp = nullptr;
    QPushButton* btnRegras = nullptr;
    mmoVersao_ = nomear(new QPlainTextEdit, "mmoVersao");
    mmoVersao_->setPlainText(quebras(kHistoricoPrograma));
    pgcVersao_->addTab(subpagina(mmoVersao_, "tbsHistoricoAPP", "btnHistoricoAPP", btnApp),
                       kSubpaginaHistoricoAPP);
    mmoHistoricoRegras_ = nomear(new QPlainTextEdit, "mmoHistoricoRegras");
    mmoHistoricoRegras_->setPlainText(kRegrasSemLog);
    pgcVersao_->addTab(subpagina(mmoHistoricoRegras_, "tbsHistoricoRegras", "btnHistoricoRegras", btnRegras),
                       kSubpaginaHistoricoRegras);
    connect(btnApp, &QPushButton::clicked, this, &PaginaVersoes::btnHistoricoAPPClick);
    connect(btnRegras, &QPushButton::clicked, this, &PaginaVersoes::btnHistoricoRegrasClick);

    // The find: only the text to find, searching downwards.
    objFindDialog_ = nomear(new QDialog(this), "objFindDialog");
    // The dialog is a child of the page, so the page owns it, but as a QDialog it opens in a
    // window of its own.
    objFindDialog_->setWindowTitle(QStringLiteral("Localizar"));
    auto* d = new QVBoxLayout(objFindDialog_);
    auto* linha = new QHBoxLayout;
    auto* rotuloPesquisa = new QLabel(QStringLiteral("Locali&zar:"));
    edtPesquisa_ = nomear(new QLineEdit, "edtPesquisa");
    edtPesquisa_->setMinimumWidth(240);
    rotuloPesquisa->setBuddy(edtPesquisa_);
    linha->addWidget(rotuloPesquisa);
    linha->addWidget(edtPesquisa_, 1);
    d->addLayout(linha);
    auto* botoes = new QDialogButtonBox;
    auto* proxima =
        nomear(botoes->addButton(QStringLiteral("&Localizar próxima"), QDialogButtonBox::AcceptRole),
               "btnLocalizarProxima");
    // As the default button, it runs find next when Enter is pressed in the text field.
    proxima->setDefault(true);
    botoes->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    d->addWidget(botoes);
    // Only the button's clicked signal runs the find. The box's accepted signal is not connected,
    // so the dialog stays open for more finds, and an empty text does nothing.
    connect(proxima, &QPushButton::clicked, this, [this] {
        if (!edtPesquisa_->text().isEmpty()) pesquisar(edtPesquisa_->text());
    });
    // Cancel only hides the dialog, so it opens again with the last text, which abrirPesquisa
    // selects.
    connect(botoes, &QDialogButtonBox::rejected, objFindDialog_, &QDialog::hide);
}

void PaginaVersoes::incluirVersaoEmExecucao(const QString& versao, const QString& arquivoPrograma) {
    // Any occurrence of the version text anywhere in the history counts as present, so the heading
    // is added at most once.
    if (mmoVersao_->toPlainText().contains(versao)) return;
    // The date comes from the program file's last modification. If that date is invalid, for
    // example because the file cannot be found, today's date is used, in dd/MM/yyyy format.
    const QDateTime data = QFileInfo(arquivoPrograma).lastModified();
    const QString cabeca =
        QStringLiteral("v") + versao + QStringLiteral(" em ") +
        (data.isValid() ? data : QDateTime::currentDateTime()).toString(QStringLiteral("dd/MM/yyyy"));
    mmoVersao_->setPlainText(cabeca + QLatin1Char('\n') + kLinhaMelhorias + QStringLiteral("\n\n") +
                             mmoVersao_->toPlainText());
}

// After quebras, bare carriage returns become line feeds. The memo is set only when the text
// differs, so an unchanged log keeps its cursor and scroll position.
void PaginaVersoes::mostrarHistoricoRegras(const QString& texto) {
    QString t = quebras(texto);
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (t != mmoHistoricoRegras_->toPlainText()) mmoHistoricoRegras_->setPlainText(t);
}

void PaginaVersoes::mostrarHistoricoPrograma() {
    pgcVersao_->setCurrentIndex(0);
}

void PaginaVersoes::btnHistoricoAPPClick() {
    abrirPesquisa(mmoVersao_);
}

void PaginaVersoes::btnHistoricoRegrasClick() {
    abrirPesquisa(mmoHistoricoRegras_);
}

void PaginaVersoes::abrirPesquisa(QPlainTextEdit* alvo) {
    // FSelPos_ is reset so that each opening searches the chosen history from its start.
    alvo_ = alvo;
    FSelPos_ = 0;
    objFindDialog_->show();
    objFindDialog_->raise();
    objFindDialog_->activateWindow();
    edtPesquisa_->setFocus();
    edtPesquisa_->selectAll();
}

bool PaginaVersoes::pesquisar(const QString& texto) {
    if (!alvo_ || texto.isEmpty()) return false;
    // Both sides are upper-cased, which makes the find ignore case.
    const QString procurado = texto.toUpper();
    const QString conteudo = alvo_->toPlainText().toUpper();
    // FSelPos_ - 1 is the 0-based start of the last match; adding the length of the searched text
    // resumes the search just past that match. For example, a 3-letter match at index 10 stores
    // 11, and the next search starts at 11 - 1 + 3 = 13.
    const qsizetype inicio = FSelPos_ == 0 ? 0 : FSelPos_ - 1 + procurado.size();
    // When the start lies past the end of the text, the search is treated as no match.
    const qsizetype achado = inicio <= conteudo.size() ? conteudo.indexOf(procurado, inicio) : -1;
    if (achado >= 0) {
        FSelPos_ = static_cast<int>(achado) + 1;
        QTextCursor c = alvo_->textCursor();
        c.setPosition(static_cast<int>(achado));
        c.setPosition(static_cast<int>(achado + procurado.size()), QTextCursor::KeepAnchor);
        alvo_->setTextCursor(c);
        alvo_->setFocus();
        return true;
    }
    // A match earlier in this find gives the "no more occurrences" message, otherwise the "not
    // found" one. In both cases FSelPos_ returns to 0, so the next find starts again from the top.
    const bool haviaAnterior = FSelPos_ != 0;
    FSelPos_ = 0;
    // When the window has not set avisar, no message is shown.
    if (avisar) avisar(haviaAnterior ? kNaoHaMais + texto + kNoTexto : kOTexto + texto + kNaoEncontrado);
    return false;
}

}  // namespace nevra::janela
