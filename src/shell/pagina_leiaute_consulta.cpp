// The layout query sub-page.
#include "shell/pagina_leiaute_consulta.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>
#include <exception>

#include "base/texto.h"
#include "export/grade.h"
#include "layout/leiaute.h"
#include "sessao/porta_ui.h"
#include "sessao/sessao.h"
#include "shell/colunas_grade.h"
#include "shell/contexto_paginas.h"
#include "shell/delegado_grade.h"
#include "shell/modelo_tabela.h"
#include "shell/montagem_apoio.h"
#include "shell/operacoes_grade.h"
#include "shell/pagina_leiaute.h"
#include "shell/widgets_auxiliares.h"

namespace nevra::janela {

using namespace montagem;

namespace {

// The field grid: every column at least as wide as its title, the rest of the width shared in these
// proportions (the description takes most).
const QVector<ColunaJanela> kColunasLeiaute = {
    {"ORDEMCAMPO", 1, "Ordem"},
    {"NOMECAMPO", 22, "Nome do campo"},
    {"DESCCAMPO", 40, "Descrição"},
    {"ORIGEMCAMPO", 12, "Tabela origem do campo"},
    {"CHAVE", 1, "Chave?"},
    {"OBRIGATORIEDADE", 1, "Obrigatório?"},
    {"TIPO_LEIUATE", 4, "Tipo do campo"},
    {"NO_LEIAUTE", 1, "Atualizado em"},
};

// Converts to QString and turns every line end into a single LF. The "\r\n" pairs must be replaced
// before the lone CRs; in the other order "a\r\nb" would become "a\n\nb", with an empty line
// between. Traced: "a\r\nb\rc" gives "a\nb\nc".
QString paraTela(const std::string& s) {
    QString r = QString::fromStdString(s);
    r.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    r.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return r;
}

// The caption style for the numbered steps: the label's own font passed through fonteRelativa with
// factor 1.0 and the flag set, so its size stays that of the label.
QLabel* titulo(const QString& texto, const char* nome) {
    QLabel* l = rotulo(texto, nome);
    l->setFont(fonteRelativa(l->font(), 1.0, true));
    return l;
}

}  // namespace

// `consulta` is called each time a lookup is needed, never cached here, so the page sees a rule
// base loaded, reloaded or dropped later; it may return null.
ConsultaLeiautePagina::ConsultaLeiautePagina(ContextoPaginas& contexto, OpcoesLeiaute& opcoes,
                                             std::function<const ConsultaLeiaute*()> consulta, QWidget* pai)
    : QWidget(pai), contexto_(contexto), opcoes_(opcoes), consulta_(std::move(consulta)) {
    setObjectName(QStringLiteral("tbsLeiauteConsultaTabela"));
    // Every member method below relies on the widget and model pointers that montar sets; none of
    // them is checked for null.
    montar();
}

void ConsultaLeiautePagina::montar() {
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(6, 6, 6, 6);
    v->setSpacing(6);

    // Steps 1 to 3 and the table navigation.
    auto* passos = new QHBoxLayout;
    // The exercise list is filled once, before any signal is connected, so adding the first item
    // (which makes it current) reaches no handler.
    cmbLeiauteExercicio_ = nomear(new QComboBox, "cmbLeiauteExercicio");
    for (const std::string& e : exerciciosLeiaute()) cmbLeiauteExercicio_->addItem(QString::fromStdString(e));
    cmbLeiauteTabelas_ = nomear(new QComboBox, "cmbLeiauteTabelas");
    // Keeps the selector at least 26 characters wide whatever the table names are, so the layout
    // does not jump when the list is refilled.
    cmbLeiauteTabelas_->setMinimumContentsLength(26);
    cmbLeiauteTabelas_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    lblTitLeiauteQtdeTabelas_ = rotulo(QString(), "lblTitLeiauteQtdeTabelas");
    btnLeiauteCarregarCampos_ =
        nomear(new QPushButton(QStringLiteral("3) Listar campos")), "btnLeiauteCarregarCampos");
    lblLeiateTabelaAnt_ = criarLink(QStringLiteral("< tabela anterior"), "lblLeiateTabelaAnt");
    lblLeiauteTabelaProx_ = criarLink(QStringLiteral("próxima tabela >"), "lblLeiauteTabelaProx");
    passos->addWidget(titulo(QStringLiteral("1) Selecione o exercício:"), "lblLeiauteExercicio"));
    passos->addWidget(cmbLeiauteExercicio_);
    passos->addSpacing(12);
    passos->addWidget(titulo(QStringLiteral("2) Selecione a tabela (arquivo XML):"), "lblLeiauteTabelas"));
    passos->addWidget(cmbLeiauteTabelas_);
    passos->addWidget(lblTitLeiauteQtdeTabelas_);
    passos->addSpacing(12);
    passos->addWidget(btnLeiauteCarregarCampos_);
    passos->addStretch(1);
    v->addLayout(passos);

    // The table listed, its not-present mark and its links.
    auto* tabela = new QHBoxLayout;
    lblTitLeiauteTabela_ = rotulo(QString(), "lblTitLeiauteTabela");
    lblTitLeiauteTabela_->setFont(fonteRelativa(font(), 1.1, true));
    // The not-present mark stays hidden until a listing returns no rows, and is hidden again on
    // each new listing or exercise change.
    lblTitLeiauteTabelaNaoFazParteDaCarga_ = rotulo(QString(), "lblTitLeiauteTabelaNaoFazParteDaCarga");
    lblTitLeiauteTabelaNaoFazParteDaCarga_->setStyleSheet(
        QStringLiteral("QLabel { color: #b00020; font-weight: bold; border: 2px solid #b00020; "
                       "border-radius: 4px; padding: 2px 8px; }"));
    lblTitLeiauteTabelaNaoFazParteDaCarga_->hide();
    lnkLeiauteDescricaoTabela_ =
        criarLink(QStringLiteral("descrição da tabela"), "lnkLeiauteDescricaoTabela");
    lnkLeiauteImpressaoTabela_ =
        criarLink(QStringLiteral("impressão do leiaute da tabela (CTRL+P)"), "lnkLeiauteImpressaoTabela");
    lnkLeiauteImpressaoTabela_->setToolTip(QStringLiteral("A impressão respeitará a ordenação da tabela!"));
    // Both table links stay disabled until a listing returns at least one field.
    lnkLeiauteDescricaoTabela_->setEnabled(false);
    lnkLeiauteImpressaoTabela_->setEnabled(false);
    tabela->addWidget(lblTitLeiauteTabela_);
    tabela->addStretch(1);
    tabela->addWidget(lblLeiateTabelaAnt_);
    tabela->addSpacing(12);
    tabela->addWidget(lblLeiauteTabelaProx_);
    tabela->addSpacing(24);
    tabela->addWidget(lnkLeiauteDescricaoTabela_);
    tabela->addSpacing(16);
    tabela->addWidget(lnkLeiauteImpressaoTabela_);
    v->addLayout(tabela);

    // The field grid on the left, the current field's memos on the right.
    auto* divisor = new QSplitter(Qt::Horizontal);
    divisor->setChildrenCollapsible(false);
    auto* esquerda = new QWidget;
    auto* ve = new QVBoxLayout(esquerda);
    ve->setContentsMargins(0, 0, 0, 0);
    auto* topoGrade = new QHBoxLayout;
    lblTitLeiauteQtdeCampos_ = rotulo(QStringLiteral("0 campo(s)"), "lblTitLeiauteQtdeCampos");
    topoGrade->addWidget(titulo(QStringLiteral("4) Selecione o campo:"), "lblLeiauteCampo"));
    topoGrade->addWidget(lblTitLeiauteQtdeCampos_);
    topoGrade->addStretch(1);
    ve->addLayout(topoGrade);
    auto* dica =
        rotulo(QStringLiteral("(DUPLO CLIQUE na linha da tabela para abrir a TABELA DO LEIAUTE relacionada "
                              "em \"Tabela origem do campo\")"),
               "lblLeiauteDicaDuploClique");
    dica->setWordWrap(true);
    dica->setStyleSheet(QStringLiteral("color: #555;"));
    ve->addWidget(dica);
    ve->addWidget(lblTitLeiauteTabelaNaoFazParteDaCarga_, 0, Qt::AlignLeft);
    grdLeiaute_ = nomear(new QTableView, "grdLeiaute");
    ve->addWidget(grdLeiaute_, 1);
    // The model reads straight from cdsLeiaute_; after any change to that table (close, listing,
    // sort) modelo_->recarregar() must be called or the view shows stale rows.
    modelo_ = new ModeloTabela(cdsLeiaute_, kColunasLeiaute, this);
    grdLeiaute_->setModel(modelo_);
    grdLeiaute_->setItemDelegate(new DelegadoQuebraReticencias(grdLeiaute_));
    grdLeiaute_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdLeiaute_->setSelectionMode(QAbstractItemView::SingleSelection);
    grdLeiaute_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdLeiaute_->setAlternatingRowColors(true);
    QPalette paleta = grdLeiaute_->palette();
    // Alternate rows take the palette's button color instead of the style's default alternate
    // color.
    paleta.setColor(QPalette::AlternateBase, paleta.color(QPalette::Button));
    grdLeiaute_->setPalette(paleta);
    grdLeiaute_->verticalHeader()->hide();
    // Rows are one text line tall plus 6 pixels of padding.
    grdLeiaute_->verticalHeader()->setDefaultSectionSize(grdLeiaute_->fontMetrics().lineSpacing() + 6);
    // Columns can be dragged into another order; the sort on a title click asks colunas_ for the
    // fields placed to the right of the clicked one, so the visual order matters there.
    grdLeiaute_->horizontalHeader()->setSectionsMovable(true);
    grdLeiaute_->horizontalHeader()->setHighlightSections(false);
    grdLeiaute_->horizontalHeader()->setSectionsClickable(true);
    // The grid stays disabled until a listing has rows.
    grdLeiaute_->setEnabled(false);
    colunas_ = new ColunasGrade(grdLeiaute_, kColunasLeiaute, QStringLiteral("frmPrincipal.grdLeiaute"));
    mnuLeiauteNEVRA_ = nomear(new QMenu(this), "mnuLeiauteNEVRA");
    // Each pop-up action gets its object name and is connected with the page as context, so the
    // connection ends when the page is destroyed.
    const auto acao = [this](const QString& texto, const char* nome, auto funcao) {
        QAction* a = mnuLeiauteNEVRA_->addAction(texto);
        a->setObjectName(QString::fromLatin1(nome));
        connect(a, &QAction::triggered, this, funcao);
    };
    acao(QStringLiteral("Copiar dados"), "mnuCopiarDadosLeiauteNEVRA",
         [this] { mnuCopiarDadosLeiauteNEVRAClick(); });
    acao(QStringLiteral("Exportar dados para o CALC"), "mnuExportarCALCLeiauteNEVRA",
         [this] { mnuExportarLeiauteNEVRAClick(false); });
    acao(QStringLiteral("Exportar dados para o EXCEL"), "mnuExportarEXCELLeiuateNEVRA",
         [this] { mnuExportarLeiauteNEVRAClick(true); });
    grdLeiaute_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The request position is in viewport coordinates; it is mapped to global so the menu opens
    // under the pointer.
    connect(grdLeiaute_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { mnuLeiauteNEVRA_->popup(grdLeiaute_->viewport()->mapToGlobal(p)); });
    divisor->addWidget(esquerda);

    auto* direita = new QWidget;
    auto* vd = new QVBoxLayout(direita);
    vd->setContentsMargins(6, 0, 0, 0);
    lblTitLeiauteCampo_ = rotulo(QString(), "lblTitLeiauteCampo");
    lblTitLeiauteCampo_->setFont(fonteRelativa(font(), 1.05, true));
    vd->addWidget(lblTitLeiauteCampo_);
    vd->addWidget(titulo(QStringLiteral("Regras/comentários/observações do campo:"), "lblLeiauteComentario"));
    mmoLeiauteComentario_ = nomear(new QPlainTextEdit, "mmoLeiauteComentario");
    mmoLeiauteComentario_->setReadOnly(true);
    vd->addWidget(mmoLeiauteComentario_, 3);
    vd->addWidget(titulo(QStringLiteral("Valores/formatos válidos:"), "lblLeiauteRegra"));
    mmoLeiauteRegra_ = nomear(new QPlainTextEdit, "mmoLeiauteRegra");
    mmoLeiauteRegra_->setReadOnly(true);
    vd->addWidget(mmoLeiauteRegra_, 2);
    auto* dicaMemos =
        rotulo(QStringLiteral("(imprima o leiaute para mais informações)"), "lblLeiauteDicaImpressao");
    dicaMemos->setStyleSheet(QStringLiteral("color: #555;"));
    vd->addWidget(dicaMemos);
    divisor->addWidget(direita);
    // The grid and the memos share the width 3 to 1; the sizes 3000 and 1000 only set that
    // proportion for the first layout.
    divisor->setStretchFactor(0, 3);
    divisor->setStretchFactor(1, 1);
    divisor->setSizes({3000, 1000});
    v->addWidget(divisor, 1);

    // All connections are made here, after modelo_ and every widget exist; a handler connected
    // earlier could run while modelo_ is still null.
    connect(btnLeiauteCarregarCampos_, &QPushButton::clicked, this,
            &ConsultaLeiautePagina::btnLeiauteCarregarCamposClick);
    connect(cmbLeiauteExercicio_, &QComboBox::currentIndexChanged, this,
            &ConsultaLeiautePagina::cmbLeiauteExercicioChange);
    // Choosing another table only empties the listing; fields are listed by the button, Enter, the
    // table links or a double click.
    connect(cmbLeiauteTabelas_, &QComboBox::currentIndexChanged, this, &ConsultaLeiautePagina::fecharLista);
    // Every change of current row, by keyboard, click or code, refreshes the field caption and
    // both memos.
    connect(grdLeiaute_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &ConsultaLeiautePagina::cdsLeiauteAfterScroll);
    connect(grdLeiaute_, &QTableView::doubleClicked, this, &ConsultaLeiautePagina::grdLeiauteDblClick);
    connect(grdLeiaute_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &ConsultaLeiautePagina::grdLeiauteTitleButtonClick);
    connect(lnkLeiauteDescricaoTabela_, &RotuloClicavel::clicado, this,
            &ConsultaLeiautePagina::lnkLeiauteDescricaoTabelaClick);
    // The print link is handled by an optional callback; while it is empty the click does nothing.
    connect(lnkLeiauteImpressaoTabela_, &RotuloClicavel::clicado, this, [this] {
        if (lnkLeiauteImpressaoTabelaClick) lnkLeiauteImpressaoTabelaClick();
    });
    connect(lblLeiateTabelaAnt_, &RotuloClicavel::clicado, this, [this] { navegarTabela(-1); });
    connect(lblLeiauteTabelaProx_, &RotuloClicavel::clicado, this, [this] { navegarTabela(1); });
    cmbLeiauteExercicio_->installEventFilter(this);
    cmbLeiauteTabelas_->installEventFilter(this);
    grdLeiaute_->installEventFilter(this);
    // Puts the ascending mark on "Ordem" from the start, matching the initial
    // visLeiauteCampoOrdem_.
    mostrarOrdem();
}

// Enter in either selector lists the fields and is consumed, so the combo box does not also act on
// it. Esc in the grid is always consumed, but goes back to the processing page only when the error
// table is active, has at least one record and the callback is set.
bool ConsultaLeiautePagina::eventFilter(QObject* alvo, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if ((alvo == cmbLeiauteExercicio_ || alvo == cmbLeiauteTabelas_) &&
            (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)) {
            btnLeiauteCarregarCamposClick();
            return true;
        }
        if (alvo == grdLeiaute_ && tecla == Qt::Key_Escape) {
            const Tabela& erros = contexto_.sessao().cdsErros;
            if (erros.ativa() && erros.quantidadeRegistros() > 0 && voltarAoProcessamento)
                voltarAoProcessamento();
            return true;
        }
    }
    return QWidget::eventFilter(alvo, e);
}

void ConsultaLeiautePagina::preencherTabelas(const std::vector<std::string>& nomes) {
    // The names are sorted on a copy. If the selector already holds the same names in the same
    // order, nothing changes: the selection and the listed table stay. Example: {"B","A"} against
    // a selector holding A, B returns at once.
    std::vector<std::string> ordenados = nomes;
    std::sort(ordenados.begin(), ordenados.end());
    // Comparing the counts first keeps the loop's index inside `ordenados`.
    bool iguais = cmbLeiauteTabelas_->count() == static_cast<int>(ordenados.size());
    for (int i = 0; iguais && i < cmbLeiauteTabelas_->count(); ++i)
        iguais = cmbLeiauteTabelas_->itemText(i) == QString::fromStdString(ordenados[static_cast<size_t>(i)]);
    if (iguais) return;
    // Signals are blocked while the items are replaced, so fecharLista runs once, explicitly,
    // instead of once per item added.
    const QSignalBlocker b(cmbLeiauteTabelas_);
    cmbLeiauteTabelas_->clear();
    for (const std::string& n : ordenados) cmbLeiauteTabelas_->addItem(QString::fromStdString(n));
    // The first table becomes current, or none when the rule base has no tables.
    cmbLeiauteTabelas_->setCurrentIndex(cmbLeiauteTabelas_->count() > 0 ? 0 : -1);
    fecharLista();
}

void ConsultaLeiautePagina::restaurarExercicio() {
    // Blocked so that restoring neither writes the exercise back into the options nor empties the
    // listing. An exercise not in the list falls back to "2017"; if that is missing too, the index
    // -1 leaves nothing selected.
    const QSignalBlocker b(cmbLeiauteExercicio_);
    const int i = cmbLeiauteExercicio_->findText(opcoes_.cmbLeiauteExercicio);
    cmbLeiauteExercicio_->setCurrentIndex(i >= 0 ? i
                                                 : cmbLeiauteExercicio_->findText(QStringLiteral("2017")));
}

QString ConsultaLeiautePagina::exercicio() const {
    return cmbLeiauteExercicio_->currentText();
}
QString ConsultaLeiautePagina::tabela() const {
    return cmbLeiauteTabelas_->currentText();
}

int ConsultaLeiautePagina::anoAtual() const {
    // The current calendar year from the system date, passed to the layout lookups.
    return QDate::currentDate().year();
}

void ConsultaLeiautePagina::fecharLista() {
    // Empties the listing; the refresh at the end clears the memos and captions, since no row
    // remains.
    cdsLeiaute_.fechar();
    modelo_->recarregar();
    cdsLeiauteAfterScroll();
}

void ConsultaLeiautePagina::cmbLeiauteExercicioChange() {
    // The exercise is stored in the options at once so the settings file gets it, and the listing
    // is emptied because it belongs to the old exercise.
    opcoes_.cmbLeiauteExercicio = exercicio();
    fecharLista();
    lblTitLeiauteTabelaNaoFazParteDaCarga_->hide();
}

void ConsultaLeiautePagina::btnLeiauteCarregarCamposClick() {
    listarTabela(tabela());
}

// Lists the fields of `t`, also a table the selector does not offer (its not-present text then shows).
void ConsultaLeiautePagina::listarTabela(const QString& t) {
    const QString e = exercicio();
    // Without an exercise or a table a warning is shown and the current listing is left as it was.
    if (e.isEmpty() || t.isEmpty()) {
        contexto_.sessao().mtdExibirMensagem(kSemTabelaOuExercicio, mtAtencao);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    lblTitLeiauteTabela_->setText(QString::fromStdString(textoTabelaSelecionada(t.toStdString())));
    lblTitLeiauteTabelaNaoFazParteDaCarga_->hide();
    // The table gets a fresh structure on each listing. With no rule base loaded the lookup is not
    // called, `linhas` stays 0 and the not-present mark shows.
    criarTabelaLeiaute(cdsLeiaute_);
    int linhas = 0;
    try {
        if (const ConsultaLeiaute* c = consulta_())
            linhas = c->mtdMontarLeiauteTabela(t.toStdString(), e.toStdString(), cdsLeiaute_,
                                               {opcoes_.chkLeiauteImprimirOmitirRegras, anoAtual()});
    } catch (const std::exception& erro) {
        // The override cursor works as a stack, so it is restored while the error message is shown
        // and pushed again, keeping the one restore at the end balanced. `linhas` keeps 0 when the
        // lookup throws.
        QApplication::restoreOverrideCursor();
        contexto_.sessao().mtdExibirMensagem(std::string("Ocorreu um erro\r") + apararTexto(erro.what()),
                                             mtErro);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    modelo_->recarregar();
    lblTitLeiauteQtdeCampos_->setText(QString::number(linhas) + QStringLiteral(" campo(s)"));
    const bool ha = linhas > 0;
    lnkLeiauteImpressaoTabela_->setEnabled(ha);
    lnkLeiauteDescricaoTabela_->setEnabled(ha);
    grdLeiaute_->setEnabled(ha);
    if (!ha) {
        lblTitLeiauteTabelaNaoFazParteDaCarga_->setText(
            QString::fromStdString(textoTabelaAusente(t.toStdString(), e.toStdString())));
        lblTitLeiauteTabelaNaoFazParteDaCarga_->show();
    } else {
        // A new listing always starts sorted by field order, ascending, with the first field
        // current and the keyboard focus in the grid.
        visLeiauteCampoOrdem_ = "ORDEMCAMPO";
        vibLeiauteDescending_ = false;
        mostrarOrdem();
        grdLeiaute_->setCurrentIndex(modelo_->index(0, 0));
        grdLeiaute_->setFocus();
    }
    // Called again because selecting row 0 raises no row change when the current row is already 0,
    // and on an empty listing no row is selected at all.
    cdsLeiauteAfterScroll();
    // A listing made now satisfies any pending relist asked for by opcaoRegrasAlterada.
    vibNecessitaRecarregar_ = false;
    QApplication::restoreOverrideCursor();
}

void ConsultaLeiautePagina::listarCampo(const QString& exercicio, const QString& tabela,
                                        const QString& campo) {
    {
        // Signals are blocked so the change handlers do not empty the listing; the exercise is
        // therefore stored in the options here by hand. A name the selector lacks leaves its
        // selection as it was.
        const QSignalBlocker b(cmbLeiauteExercicio_);
        const int i = cmbLeiauteExercicio_->findText(exercicio);
        if (i >= 0) cmbLeiauteExercicio_->setCurrentIndex(i);
        opcoes_.cmbLeiauteExercicio = cmbLeiauteExercicio_->currentText();
    }
    {
        const QSignalBlocker b(cmbLeiauteTabelas_);
        const int i = cmbLeiauteTabelas_->findText(tabela);
        if (i >= 0) cmbLeiauteTabelas_->setCurrentIndex(i);
    }
    // Lists by the given name even when the selector does not offer it.
    listarTabela(tabela);
    if (campo.isEmpty()) return;
    for (int r = 0; r < modelo_->rowCount(); ++r) {
        // The first row whose field name matches, ignoring case, becomes current; with no match
        // the first row that listarTabela selected stays current.
        if (modelo_->valor(r, "NOMECAMPO").compare(campo, Qt::CaseInsensitive) == 0) {
            grdLeiaute_->setCurrentIndex(modelo_->index(r, 0));
            break;
        }
    }
}

void ConsultaLeiautePagina::opcaoRegrasAlterada(bool visivel) {
    // Relists at once when the sub-page is visible; otherwise it only flags the listing as stale,
    // and aoMostrar relists when the sub-page is shown.
    if (visivel)
        btnLeiauteCarregarCamposClick();
    else
        vibNecessitaRecarregar_ = true;
}

void ConsultaLeiautePagina::aoMostrar() {
    if (vibNecessitaRecarregar_) btnLeiauteCarregarCamposClick();
}

// The current field's captions and memos.
void ConsultaLeiautePagina::cdsLeiauteAfterScroll() {
    // Cleared first so no text from the previous field remains when there is no current row.
    mmoLeiauteComentario_->clear();
    mmoLeiauteRegra_->clear();
    lblTitLeiauteCampo_->clear();
    const int linha = grdLeiaute_->currentIndex().row();
    if (modelo_->rowCount() == 0 || linha < 0) return;
    lblTitLeiauteCampo_->setText(
        QString::fromStdString(textoCampoSelecionado(modelo_->valor(linha, "NOMECAMPO").toStdString())));
    // The comment gets its line ends normalized; the rule is split on CR, and each part becomes a
    // line. Example: comment "x\r\ny" and rule "r1\rr2" show as "x", "y", "r1", "r2" on four
    // lines.
    QString comentario = modelo_->valor(linha, "COMENTARIO");
    const QString regra = modelo_->valor(linha, "REGRA");
    QStringList partes;
    if (!comentario.isEmpty()) partes << paraTela(comentario.toStdString());
    if (!regra.isEmpty()) partes << regra.split(QLatin1Char('\r'));
    QString texto = partes.join(QLatin1Char('\n'));
    if (texto.isEmpty()) texto = QString::fromUtf8(kSemRegrasCampo);
    // Removed after the fallback text is chosen, so it is also taken out of that text.
    texto.remove(QStringLiteral(" (ver regra d)"));
    mmoLeiauteComentario_->setPlainText(texto);
    const QString valores = modelo_->valor(linha, "VALORVALIDO");
    mmoLeiauteRegra_->setPlainText(valores.isEmpty() ? QString::fromUtf8(kSemValoresCampo)
                                                     : paraTela(valores.toStdString()));
    // Both memos open scrolled to their first line.
    mmoLeiauteComentario_->moveCursor(QTextCursor::Start);
    mmoLeiauteRegra_->moveCursor(QTextCursor::Start);
}

void ConsultaLeiautePagina::lnkLeiauteDescricaoTabelaClick() {
    const ConsultaLeiaute* c = consulta_();
    // Nothing happens with no rule base or no table; the text is shown only when the lookup
    // returns one.
    if (!c || tabela().isEmpty()) return;
    const auto texto = c->descricaoTabela(tabela().toStdString(), exercicio().toStdString(), anoAtual());
    if (texto) contexto_.sessao().mtdExibirMensagem(*texto, mtInformacao);
}

void ConsultaLeiautePagina::navegarTabela(int passo) {
    // `passo` is -1 or +1; past either end nothing happens (there is no wrap-around). Example: at
    // index 0 with -1 the index is -1 and the click is ignored.
    const int i = cmbLeiauteTabelas_->currentIndex() + passo;
    if (i < 0 || i >= cmbLeiauteTabelas_->count()) return;
    // Setting the index empties the listing through the selector's signal; the table is then
    // listed.
    cmbLeiauteTabelas_->setCurrentIndex(i);
    btnLeiauteCarregarCamposClick();
}

void ConsultaLeiautePagina::grdLeiauteDblClick() {
    const int linha = grdLeiaute_->currentIndex().row();
    if (!cdsLeiaute_.ativa() || modelo_->rowCount() == 0 || linha < 0) return;
    const QString origem = modelo_->valor(linha, "ORIGEMCAMPO");
    // An empty origin or one containing "TI." is ignored.
    if (origem.isEmpty() || origem.contains(QStringLiteral("TI."))) return;
    // The blanks in the origin decide the case. With none it is a single table name: it is
    // selected if the selector has it and is listed in any case. With two or more a message is
    // shown. Example: "A B C" has two blanks and shows the message.
    const int brancos = mtdContarOcorrencias(" ", origem.toStdString());
    if (brancos == 0) {
        const int i = cmbLeiauteTabelas_->findText(origem);
        if (i >= 0) cmbLeiauteTabelas_->setCurrentIndex(i);
        listarTabela(origem);
    } else if (brancos > 1) {
        contexto_.sessao().mtdExibirMensagem(kMaisDeUmaTabela, mtInformacao);
    }
}

void ConsultaLeiautePagina::grdLeiauteTitleButtonClick(int coluna) {
    // `coluna` is the logical section, which indexes kColunasLeiaute because the model's columns
    // follow that vector's order, whatever their visual order.
    if (!cdsLeiaute_.ativa() || coluna < 0 || coluna >= kColunasLeiaute.size()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::string campo = kColunasLeiaute[coluna].campo;
    // ordenarPorColuna sorts cdsLeiaute_ and returns whether the result is descending; that flag
    // and the column feed the title's sort mark.
    vibLeiauteDescending_ = ordenarPorColuna(cdsLeiaute_, campo, colunas_->camposADireita(coluna));
    visLeiauteCampoOrdem_ = campo;
    mostrarOrdem();
    modelo_->recarregar();
    grdLeiaute_->setCurrentIndex(modelo_->index(0, 0));
    QApplication::restoreOverrideCursor();
}

// The sort mark on the title of the sorted column.
void ConsultaLeiautePagina::mostrarOrdem() {
    // The last column that colunaOrdenada matches gets the mark; with no match the mark is hidden.
    QHeaderView* cab = grdLeiaute_->horizontalHeader();
    int coluna = -1;
    for (int c = 0; c < kColunasLeiaute.size(); ++c)
        if (colunaOrdenada(kColunasLeiaute[c].campo, visLeiauteCampoOrdem_)) coluna = c;
    cab->setSortIndicatorShown(coluna >= 0);
    if (coluna >= 0)
        cab->setSortIndicator(coluna, vibLeiauteDescending_ ? Qt::DescendingOrder : Qt::AscendingOrder);
}

GradeDados ConsultaLeiautePagina::dadosGrade() const {
    // Bundles the grid, its table, the fields of its columns and the "frmPrincipal" name for the
    // shared copy and export routines.
    return {grdLeiaute_, &cdsLeiaute_, colunas_->campos(), QStringLiteral("frmPrincipal")};
}

void ConsultaLeiautePagina::mnuCopiarDadosLeiauteNEVRAClick() {
    copiarGrade(contexto_.sessao(), dadosGrade());
}

void ConsultaLeiautePagina::mnuExportarLeiauteNEVRAClick(bool excel) {
    // Excel gives an .xlsx file and Calc an .ods one; abrirExportacao is passed on to open the
    // exported file.
    exportarGrade(contexto_.sessao(), dadosGrade(), excel ? FormatoPlanilha::Xlsx : FormatoPlanilha::Ods,
                  abrirExportacao);
}

}  // namespace nevra::janela
