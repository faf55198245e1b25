// The excluded tables page.
#include "shell/pagina_tabelas_excecao.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "engine/parametros.h"
#include "sessao/sessao.h"
#include "shell/contexto_paginas.h"
#include "shell/exibicao_apoio.h"
#include "shell/montagem_apoio.h"
#include "shell/textos_janela.h"

namespace nevra::janela {

using namespace montagem;

namespace {

// Returns the rows of the selected items in ascending order, because selectedItems gives them in
// the order they were selected. For example, selecting rows 5 and then 2 gives {2, 5}. With no
// selection it returns an empty vector.
std::vector<int> linhasSelecionadas(const QListWidget* l) {
    std::vector<int> r;
    for (const QListWidgetItem* it : l->selectedItems()) r.push_back(l->row(it));
    std::sort(r.begin(), r.end());
    return r;
}

}  // namespace

// Both sub-pages are built before the connections, since the connections need the buttons and
// lists those builders create. A double click on a list runs the same move as that list's button,
// and so does Enter, through the event filter.
PaginaTabelasExcecao::PaginaTabelasExcecao(ContextoPaginas& contexto, QWidget* pai)
    : QWidget(pai), contexto_(contexto) {
    setObjectName(QStringLiteral("tbsTabelasExcecao"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(6, 6, 6, 6);
    pgcExcecao_ = nomear(new QTabWidget, "pgcTabelasExcecao");
    v->addWidget(pgcExcecao_);
    pgcExcecao_->addTab(montarTabelas(), kSubpaginaTabelas);
    pgcExcecao_->addTab(montarProcedimento(), kSubpaginaProcedimento);

    connect(btnCopia_, &QPushButton::clicked, this, &PaginaTabelasExcecao::btnCopiaClick);
    connect(btnApaga_, &QPushButton::clicked, this, &PaginaTabelasExcecao::btnApagaClick);
    connect(btnGravarLista_, &QPushButton::clicked, this, &PaginaTabelasExcecao::btnGravarListaClick);
    connect(btnCarregarLista_, &QPushButton::clicked, this, &PaginaTabelasExcecao::btnCarregarListaClick);
    // itemDoubleClicked passes the item, but the slot takes no arguments; Qt lets a slot take
    // fewer arguments than the signal, so the item is ignored and the current selection is moved.
    connect(lstTabelas_, &QListWidget::itemDoubleClicked, this, &PaginaTabelasExcecao::btnCopiaClick);
    connect(lstTabelasExcecao_, &QListWidget::itemDoubleClicked, this, &PaginaTabelasExcecao::btnApagaClick);
    // The filter catches Enter in each list; see eventFilter.
    lstTabelas_->installEventFilter(this);
    lstTabelasExcecao_->installEventFilter(this);
}

QWidget* PaginaTabelasExcecao::montarTabelas() {
    auto* tabelas = nomear(new QWidget, "tbsTabelas");
    auto* g = new QGridLayout(tabelas);
    // These captions only get their real text from the session's screen, in mostrarTela.
    lbLlstTabelasCarga_ = rotulo(kTabelasValidaveis, "lbLlstTabelasCarga");
    lblLstTabelasExcecao_ = rotulo(kTabelasExcluidas, "lblLstTabelasExcecao");
    // Bold, at the page's own font size.
    for (QLabel* l : {lbLlstTabelasCarga_, lblLstTabelasExcecao_})
        l->setFont(fonteRelativa(font(), 1.0, true));
    lstTabelas_ = nomear(new QListWidget, "lstTabelas");
    lstTabelas_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstTabelasExcecao_ = nomear(new QListWidget, "lstTabelasExcecao");
    lstTabelasExcecao_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    btnCopia_ = nomear(new QPushButton(kBtnCopia), "btnCopia");
    btnApaga_ = nomear(new QPushButton(kBtnApaga), "btnApaga");
    btnGravarLista_ = nomear(new QPushButton(kBtnGravarLista), "btnGravarLista");
    btnCarregarLista_ = nomear(new QPushButton(kBtnCarregarLista), "btnCarregarLista");
    // The move buttons and the list-file buttons sit in the middle column. The stretches at both
    // ends centre them vertically, and a fixed gap separates the two pairs.
    auto* botoes = new QVBoxLayout;
    botoes->addStretch(1);
    for (QPushButton* b : {btnCopia_, btnApaga_}) {
        b->setMinimumWidth(130);
        botoes->addWidget(b);
    }
    botoes->addSpacing(24);
    for (QPushButton* b : {btnGravarLista_, btnCarregarLista_}) {
        b->setMinimumWidth(130);
        botoes->addWidget(b);
    }
    botoes->addStretch(1);
    g->addWidget(lbLlstTabelasCarga_, 0, 0);
    g->addWidget(lblLstTabelasExcecao_, 0, 2);
    g->addWidget(lstTabelas_, 1, 0);
    g->addLayout(botoes, 1, 1);
    g->addWidget(lstTabelasExcecao_, 1, 2);
    // Only the two list columns grow, so the button column keeps its width.
    g->setColumnStretch(0, 1);
    g->setColumnStretch(2, 1);
    return tabelas;
}

// The release procedure, shown read-only: one line of text for each string procedimentoLiberacao
// returns.
QWidget* PaginaTabelasExcecao::montarProcedimento() {
    auto* procedimento = nomear(new QWidget, "tbsProcedimentoLiberacao");
    auto* vp = new QVBoxLayout(procedimento);
    auto* mmo = nomear(new QPlainTextEdit, "mmoProcedimentoLiberacao");
    mmo->setReadOnly(true);
    QStringList linhasTexto;
    for (const std::string& l : procedimentoLiberacao()) linhasTexto << QString::fromStdString(l);
    mmo->setPlainText(linhasTexto.join(QLatin1Char('\n')));
    vp->addWidget(mmo);
    return procedimento;
}

// The captions and the enabled state are refreshed on every call. The lists are synchronised with
// the session only when the change is Listas or Tudo.
void PaginaTabelasExcecao::mostrarTela(const Tela& t, Alteracao a) {
    exibicao::mostrarLegenda(lbLlstTabelasCarga_, t, Rotulo::lbLlstTabelasCarga);
    exibicao::mostrarLegenda(lblLstTabelasExcecao_, t, Rotulo::lblLstTabelasExcecao);
    atualizarHabilitacao();
    if (a == Alteracao::Listas || a == Alteracao::Tudo) mostrarListas();
}

void PaginaTabelasExcecao::atualizarHabilitacao() {
    // The casts give the initializer list a single element type.
    for (QWidget* w : {static_cast<QWidget*>(btnCopia_), static_cast<QWidget*>(btnApaga_),
                       static_cast<QWidget*>(btnGravarLista_), static_cast<QWidget*>(btnCarregarLista_),
                       static_cast<QWidget*>(lstTabelas_), static_cast<QWidget*>(lstTabelasExcecao_)})
        w->setEnabled(!contexto_.ocupado());
}

void PaginaTabelasExcecao::mostrarListas() {
    const Sessao& s = contexto_.sessao();
    exibicao::sincronizarLista(lstTabelas_, s.lstTabelas);
    exibicao::sincronizarLista(lstTabelasExcecao_, s.lstTabelasExcecao);
}

void PaginaTabelasExcecao::aoEntrar() {
    pgcExcecao_->setCurrentIndex(0);
}

// In save mode any name is accepted, and a name typed without a suffix gets .txt added; in open
// mode only an existing file can be chosen. Returns an empty QString when the dialog is cancelled
// or nothing is selected.
QString PaginaTabelasExcecao::escolherArquivoLista(QWidget* dono, const QString& titulo, const QString& pasta,
                                                   bool salvar) {
    QFileDialog dialogo(dono, titulo, pasta, kFiltroTxt);
    dialogo.setAcceptMode(salvar ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialogo.setFileMode(salvar ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialogo.setDefaultSuffix(QStringLiteral("txt"));
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return {};
    return dialogo.selectedFiles().constFirst();
}

// Enter in the lists moves the current names, as a double click does.
bool PaginaTabelasExcecao::eventFilter(QObject* alvo, QEvent* e) {
    // Only key presses in the two lists are handled; every other event and object goes to the base
    // filter.
    if (e->type() == QEvent::KeyPress && (alvo == lstTabelas_ || alvo == lstTabelasExcecao_)) {
        auto* tecla = static_cast<QKeyEvent*>(e);
        // Only a bare Enter counts, so Enter with a modifier reaches the list as usual.
        if ((tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) &&
            tecla->modifiers() == Qt::NoModifier) {
            if (alvo == lstTabelas_)
                btnCopiaClick();
            else
                btnApagaClick();
            // The key is consumed, so the list does not also act on it.
            return true;
        }
    }
    return QWidget::eventFilter(alvo, e);
}

void PaginaTabelasExcecao::btnCopiaClick() {
    // No action while the context is busy, and nothing moves without a selection.
    if (contexto_.ocupado()) return;
    const std::vector<int> sel = linhasSelecionadas(lstTabelas_);
    if (sel.empty()) return;
    // The engine gets the selected rows and the current row of the tables list, and returns a row
    // to select afterwards. A value outside the redrawn list, such as -1 or a row past the end,
    // leaves nothing selected.
    const int novo = nevra::btnCopiaClick(contexto_.sessao(), sel, lstTabelas_->currentRow());
    mostrarListas();
    // The old selection is cleared after the redraw, so only the returned row ends up selected.
    // Pressing Enter again then moves that row.
    lstTabelas_->clearSelection();
    if (novo >= 0 && novo < lstTabelas_->count()) {
        lstTabelas_->setCurrentRow(novo);
        lstTabelas_->item(novo)->setSelected(true);
    }
}

void PaginaTabelasExcecao::btnApagaClick() {
    if (contexto_.ocupado()) return;
    const std::vector<int> sel = linhasSelecionadas(lstTabelasExcecao_);
    if (sel.empty()) return;
    // The engine gets the selected rows of the excluded list; afterwards no row is selected again.
    nevra::btnApagaClick(contexto_.sessao(), sel);
    mostrarListas();
}

void PaginaTabelasExcecao::btnGravarListaClick() {
    // When validarListaVazia returns true, the save stops before any dialog opens.
    if (contexto_.ocupado() || validarListaVazia(contexto_.sessao())) return;
    const QString arquivo = contexto_.escolherArquivo(kBtnGravarLista, true);
    if (arquivo.isEmpty()) return;
    // A cancelled dialog gives an empty name, and nothing is saved.
    nevra::btnGravarListaClick(contexto_.sessao(), std::filesystem::path(arquivo.toStdString()));
}

void PaginaTabelasExcecao::btnCarregarListaClick() {
    // Unlike the save, a cancelled dialog still calls the engine, with an empty optional, and the
    // lists are redrawn in either case.
    if (contexto_.ocupado()) return;
    const QString arquivo = contexto_.escolherArquivo(kBtnCarregarLista, false);
    std::optional<std::filesystem::path> caminho;
    if (!arquivo.isEmpty()) caminho = std::filesystem::path(arquivo.toStdString());
    nevra::btnCarregarListaClick(contexto_.sessao(), caminho);
    mostrarListas();
}

}  // namespace nevra::janela
