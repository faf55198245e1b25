// The processing page's error panel.
#include "shell/painel_erros.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "rulebase/tabela.h"
#include "sessao/sessao.h"
#include "shell/arquivo_ini.h"
#include "shell/colunas_grade.h"
#include "shell/contexto_paginas.h"
#include "shell/delegado_grade.h"
#include "shell/dialogo_filtro.h"
#include "shell/exibicao_apoio.h"
#include "shell/modelo_erros.h"
#include "shell/montagem_apoio.h"
#include "shell/operacoes_grade.h"
#include "shell/textos_janela.h"

namespace nevra::janela {

using namespace montagem;

namespace {

// Column layout in the settings file: one key per column, in display order, "field;;width;;title"
// with the width in characters.
const QString kSecaoColunasErro = QStringLiteral("frmPrincipal.grdErro");

// Width in characters of the record-number column at first.
constexpr int kLarguraColunaLinha = 12;

}  // namespace

// Builds the title row, the grid with its model and column handler, and the description box, then
// wires the signals and the menu. cdsErros_ is bound once to the session's error table and every
// later read goes through it. The grid must exist before montarMenu runs, because each menu action
// is also added to the grid.
PainelErros::PainelErros(ContextoPaginas& contexto, QWidget* pai)
    : QWidget(pai), contexto_(contexto), cdsErros_(contexto.sessao().cdsErros) {
    setObjectName(QStringLiteral("pnlGrid"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);
    auto* titulo = new QHBoxLayout;
    lblTituloErroProcessamento_ = rotulo(QString(), "lblTituloErroProcessamento");
    lblTituloErroProcessamento_->setFont(fonteRelativa(font(), 1.05, true));
    chkLinha200Porcento_ = nomear(new QCheckBox(kLinha200), "chkLinha200Porcento");
    titulo->addWidget(lblTituloErroProcessamento_);
    titulo->addStretch(1);
    titulo->addWidget(chkLinha200Porcento_);
    v->addLayout(titulo);

    grdErro_ = nomear(new QTableView, "grdErro");
    v->addWidget(grdErro_, 5);
    // The model comes after the grid among the panel's children, so the grid that reads it is
    // destroyed first.
    modeloErros_ = new ModeloErros(cdsErros_, this);
    grdErro_->setModel(modeloErros_);
    grdErro_->setItemDelegate(new DelegadoQuebraReticencias(grdErro_));
    grdErro_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdErro_->setSelectionMode(QAbstractItemView::SingleSelection);
    grdErro_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdErro_->setWordWrap(true);
    grdErro_->setTextElideMode(Qt::ElideRight);
    grdErro_->setAlternatingRowColors(true);
    QPalette paleta = grdErro_->palette();
    paleta.setColor(QPalette::AlternateBase, paleta.color(QPalette::Button));
    grdErro_->setPalette(paleta);
    grdErro_->verticalHeader()->hide();
    grdErro_->horizontalHeader()->setSectionsMovable(true);
    grdErro_->horizontalHeader()->setHighlightSections(false);
    grdErro_->horizontalHeader()->setSectionsClickable(true);
    grdErro_->horizontalHeader()->setSortIndicatorShown(true);
    grdErro_->setSortingEnabled(false);  // the list sorts itself, by the title click's own rules
    grdErro_->horizontalHeader()->setStretchLastSection(false);
    grdErro_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The grid starts disabled; atualizarHabilitacao turns it on from the screen state passed in
    // by mostrarTela.
    grdErro_->setEnabled(false);
    // The error text takes the spare width, so findings can be told apart at a glance. The record
    // number needs a dozen characters, not its designed 62, which would take a third of the grid.
    QVector<ColunaJanela> colunas;
    // Every column keeps its designed width except NUMLINHA, which gets kLarguraColunaLinha (12)
    // characters.
    for (const auto& c : ModeloErros::colunas())
        colunas.append(
            {c.campo, qstrcmp(c.campo, "NUMLINHA") == 0 ? kLarguraColunaLinha : c.largura, c.titulo});
    // Keeps the column layout under the kSecaoColunasErro section; restaurarColunas and
    // salvarColunas only forward to it.
    colunas_ = new ColunasGrade(grdErro_, colunas, kSecaoColunasErro, "DESCRERRO");

    auto* desc = new QHBoxLayout;
    auto* lblTitErro = rotulo(kTitErro, "lblTitErro");
    lblTitErro->setFont(fonteRelativa(font(), 1.0, true));
    edtDescErro_ = nomear(new QPlainTextEdit, "edtDescErro");
    edtDescErro_->setReadOnly(true);
    // At least two lines; with height to spare it grows with the grid, so a long finding reads whole.
    edtDescErro_->setMinimumHeight(46);
    // Capped at 160 pixels so a very long finding scrolls inside the box instead of taking height
    // from the grid.
    edtDescErro_->setMaximumHeight(160);
    edtDescErro_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    desc->addWidget(lblTitErro, 0, Qt::AlignTop);
    desc->addWidget(edtDescErro_, 1);
    // Stretch 1 against the grid's 5: spare height is shared five to one until the box reaches its
    // maximum.
    v->addLayout(desc, 1);

    // Connected after setModel, because setModel gives the view a new selection model and a
    // connection made earlier would be left on the old one.
    connect(grdErro_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { grdErroLinhaAtual(); });
    // Sorting in the view is off, so a title click reaches only this handler, which asks the
    // session to reorder the list.
    connect(grdErro_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &PainelErros::grdErroTitleButtonClick);
    // Goes through the menu handler so a double-click obeys the same visible, enabled and ".XML"
    // checks as the menu item.
    connect(grdErro_, &QTableView::doubleClicked, this, [this] { mnuVericarCampoLeiauteClick(); });
    // Lets eventFilter take Enter and Return on the grid before the view handles them.
    grdErro_->installEventFilter(this);
    montarMenu();
    connect(chkLinha200Porcento_, &QCheckBox::clicked, this, &PainelErros::chkLinha200PorcentoClick);
}

void PainelErros::mostrarTela(const Tela& t, Alteracao a) {
    exibicao::mostrarLegenda(lblTituloErroProcessamento_, t, Rotulo::lblTituloErroProcessamento);
    atualizarHabilitacao(t);
    if (a == Alteracao::Erros || a == Alteracao::Tudo) {
        // A list rebuilt for a new run starts without a filter.
        if (cdsErros_.ativa() && cdsErros_.quantidadeRegistros() == 0 && !cdsErros_.filtrado())
            criterios_.clear();
        atualizarGrade();
        mostrarOrdem();
    }
    // Runs last so the menu's state reflects the grid and table just refreshed.
    atualizarMenu();
}

void PainelErros::atualizarHabilitacao(const Tela& t) {
    grdErro_->setEnabled(t.ativo(Controle::grdErro));
    atualizarMenu();
}

// ---- the pop-up menu

void PainelErros::montarMenu() {
    mnuPrincipal_ = new QMenu(this);
    mnuPrincipal_->setObjectName(QStringLiteral("mnuPrincipal"));
    // Each action goes into the menu, onto the grid and into acoesMenu_. With
    // WidgetWithChildrenShortcut its shortcut fires only while focus is in the grid. acoesMenu_
    // lets atualizarMenu switch every action on or off at once.
    const auto acao = [this](const char* nome, const QString& legenda, const QKeySequence& atalho = {}) {
        auto* a = new QAction(legenda, this);
        a->setObjectName(QString::fromLatin1(nome));
        a->setShortcut(atalho);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        mnuPrincipal_->addAction(a);
        grdErro_->addAction(a);  // the shortcuts work in the grid
        acoesMenu_.append(a);
        return a;
    };
    acao("mnuRecarregar", QStringLiteral("Atualizar informações"), QKeySequence(Qt::Key_F5))
        ->setVisible(false);
    acao("mnuVisualizarRegistro", QStringLiteral("Visualizar registro"))->setVisible(false);
    mnuPrincipal_->addSeparator()->setVisible(false);
    connect(acao("mnuFiltrar", QStringLiteral("Filtrar registro(s)"), QKeySequence(Qt::Key_F6)),
            &QAction::triggered, this, &PainelErros::mnuFiltrarClick);
    connect(acao("mnuLimparFiltro", QStringLiteral("Limpar filtro de registro(s)")), &QAction::triggered,
            this, &PainelErros::mnuLimparFiltroClick);
    mnuPrincipal_->addSeparator();
    connect(acao("mnuCopiarDados", QStringLiteral("Copiar dados"), QKeySequence(Qt::CTRL | Qt::Key_C)),
            &QAction::triggered, this, &PainelErros::mnuCopiarDadosClick);
    connect(acao("mnuExportarCalc", QStringLiteral("Exportar dados para o CALC")), &QAction::triggered, this,
            [this] { mnuExportarClick(FormatoPlanilha::Ods); });
    connect(acao("mnuExportarExcel", QStringLiteral("Exportar dados para o EXCEL")), &QAction::triggered,
            this, [this] { mnuExportarClick(FormatoPlanilha::Xlsx); });
    mnuPrincipal_->addSeparator();
    // Kept as a member because mnuVericarCampoLeiauteClick checks this action's visibility and
    // enabled state before acting.
    mnuVericarCampoLeiaute_ =
        acao("mnuVericarCampoLeiaute",
             QStringLiteral("Verificar o campo no leiaute (DUPLO CLIQUE ou ENTER no erro)"));
    connect(mnuVericarCampoLeiaute_, &QAction::triggered, this, &PainelErros::mnuVericarCampoLeiauteClick);
    // Requests arrive only while atualizarMenu has set the policy to CustomContextMenu. The point
    // comes in viewport coordinates, hence the mapping from the viewport.
    connect(grdErro_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { mnuPrincipal_->popup(grdErro_->viewport()->mapToGlobal(p)); });
    atualizarMenu();
}

void PainelErros::atualizarMenu() {
    // mostrarTela and atualizarHabilitacao can call this before montarMenu has created the menu.
    if (!mnuPrincipal_) return;
    const bool ligado = !contexto_.ocupado() && cdsErros_.ativa() && cdsErros_.quantidadeLinhasGravadas() > 0;
    // With NoContextMenu, a right-click on the grid asks for no menu at all.
    grdErro_->setContextMenuPolicy(ligado ? Qt::CustomContextMenu : Qt::NoContextMenu);
    for (QAction* a : acoesMenu_) a->setEnabled(ligado);
}

// Finds the first model column whose field colunaOrdenada matches the session's order field. It
// shows the indicator there, descending when vibDescending is set. If no column matches, the
// indicator is hidden.
void PainelErros::mostrarOrdem() {
    const Sessao& s = contexto_.sessao();
    const auto& colunas = ModeloErros::colunas();
    QHeaderView* cab = grdErro_->horizontalHeader();
    for (int c = 0; c < colunas.size(); ++c) {
        if (!colunaOrdenada(colunas[c].campo, s.visCampoOrdem)) continue;
        cab->setSortIndicatorShown(true);
        // setSortIndicator takes a logical index, so the arrow stays on the right column after the
        // user moves columns.
        cab->setSortIndicator(c, s.vibDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
        return;
    }
    cab->setSortIndicatorShown(false);
}

// Full reload after a sort or filter: row heights are set again and the first row becomes current
// and is scrolled into view. Then the description follows the current row and is cleared when
// there is none. Finally the sort arrow is redrawn and focus returns to the grid.
void PainelErros::recarregarGrade() {
    modeloErros_->recarregar();
    aplicarAlturaLinhas();
    if (modeloErros_->rowCount() > 0) {
        grdErro_->setCurrentIndex(modeloErros_->index(0, 0));
        grdErro_->scrollToTop();
    }
    grdErroLinhaAtual();
    mostrarOrdem();
    grdErro_->setFocus();
}

// Bundles the grid, the table and the field names in model column order for the copy and export
// helpers.
GradeDados PainelErros::dadosGrade() const {
    GradeDados g;
    g.grade = grdErro_;
    g.tabela = &cdsErros_;
    for (const auto& c : ModeloErros::colunas()) g.campos << QString::fromLatin1(c.campo);
    return g;
}

// Ignored while work runs or the table is inactive, and for a column index outside the model's
// columns.
void PainelErros::grdErroTitleButtonClick(int colunaLogica) {
    if (contexto_.ocupado() || !cdsErros_.ativa()) return;
    const auto& colunas = ModeloErros::colunas();
    if (colunaLogica < 0 || colunaLogica >= colunas.size()) return;
    // The keys: the clicked column, then those to its right in the present column order.
    std::vector<std::string> aDireita;
    const QHeaderView* cab = grdErro_->horizontalHeader();
    // Walks visual positions and maps each back with logicalIndex. Example: with the visual order
    // A B C D and a click on B, aDireita is C, D.
    for (int visual = cab->visualIndex(colunaLogica) + 1; visual < cab->count(); ++visual)
        aDireita.push_back(colunas[cab->logicalIndex(visual)].campo);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    nevra::grdErroTitleButtonClick(contexto_.sessao(), colunas[colunaLogica].campo, aDireita);
    recarregarGrade();
    QApplication::restoreOverrideCursor();
}

void PainelErros::mnuFiltrarClick() {
    Sessao& s = contexto_.sessao();
    // With no criteria and no data there is nothing to filter. With criteria present the dialog
    // still opens on an empty list, so a filter that matched nothing can be changed.
    if (criterios_.empty() && (!cdsErros_.ativa() || cdsErros_.quantidadeRegistros() == 0)) {
        s.mtdExibirMensagem("Sem dados para filtragem!", mtAtencao);
        return;
    }
    QList<DialogoFiltro::CampoFiltro> campos;
    for (const char* c : {"DESCRERRO", "NOMEARQUIVOXML", "NOMECAMPO", "NUMLINHA"}) {
        const int i = cdsErros_.indiceCampo(c);
        // The table's display name is shown when the field exists; otherwise (indiceCampo < 0) the
        // raw field name stands in.
        campos.append(
            {QString::fromLatin1(c),
             i < 0 ? QString::fromLatin1(c) : QString::fromStdString(cdsErros_.campo(i).nomeExibicao())});
    }
    DialogoFiltro dialogo(campos, QStringLiteral("NOMEARQUIVOXML"), criterios_, window());
    // On cancel the criteria, the list and the grid stay as they were.
    if (dialogo.exec() == QDialog::Accepted) {
        criterios_ = dialogo.criterios();
        aplicarFiltroErros(s, criterios_);
        recarregarGrade();
    }
    grdErro_->setFocus();
}

void PainelErros::mnuLimparFiltroClick() {
    // Clears the local criteria before the session drops its filter, so a later mnuFiltrarClick
    // starts empty.
    criterios_.clear();
    nevra::mnuLimparFiltroClick(contexto_.sessao());
    recarregarGrade();
}

void PainelErros::mnuCopiarDadosClick() {
    const int linha = grdErro_->currentIndex().row();
    copiarGrade(contexto_.sessao(), dadosGrade());
    // Sets the row that was current before the copy back as current; nothing is set when no row
    // was current (-1).
    if (linha >= 0) grdErro_->setCurrentIndex(modeloErros_->index(linha, 0));
}

void PainelErros::mnuExportarClick(FormatoPlanilha formato) {
    exportarGrade(contexto_.sessao(), dadosGrade(), formato, abrirExportacao);
}

void PainelErros::mnuVericarCampoLeiauteClick() {
    // Returns at once unless the layout action is visible and enabled and a row is current.
    if (!mnuVericarCampoLeiaute_->isVisible() || !mnuVericarCampoLeiaute_->isEnabled()) return;
    const QModelIndex i = grdErro_->currentIndex();
    if (!i.isValid()) return;
    const QString arquivo = modeloErros_->arquivo(i.row());
    // The test is case-sensitive: only file names holding ".XML" in capitals pass.
    if (!arquivo.contains(QStringLiteral(".XML"))) return;  // PDF, RTF and general findings have no field
    // Does nothing when the holding window has not set irParaLeiaute.
    if (irParaLeiaute) irParaLeiaute(arquivo, modeloErros_->campo(i.row()));
}

// Incremental refresh while a run adds findings. Row heights are reapplied only when the count
// changed. The grid scrolls to the bottom only when rows were added to a list that already had
// some: going from 0 to 5 rows does not scroll, going from 5 to 8 does.
void PainelErros::atualizarGrade() {
    const int antes = modeloErros_->rowCount();
    modeloErros_->atualizar();
    if (modeloErros_->rowCount() != antes) {
        aplicarAlturaLinhas();
        if (modeloErros_->rowCount() > antes && antes > 0) grdErro_->scrollToBottom();
        // Fills the description when the new rows left no current row.
        if (!grdErro_->currentIndex().isValid()) grdErroLinhaAtual();
    }
    // An empty list also empties the description box.
    if (modeloErros_->rowCount() == 0) edtDescErro_->clear();
}

void PainelErros::focar() {
    atualizarGrade();
    if (grdErro_->isEnabled()) grdErro_->setFocus();
    if (modeloErros_->rowCount() > 0) {
        const int linha =
            qBound(0, cdsErros_.ativa() ? cdsErros_.numeroRegistro() - 1 : 0, modeloErros_->rowCount() - 1);
        const QModelIndex i = modeloErros_->index(linha, 0);
        grdErro_->setCurrentIndex(i);
        grdErro_->scrollTo(i);  // the current row in sight, also after the grid followed a run's last rows
    }
}

bool PainelErros::linhaDupla() const {
    return chkLinha200Porcento_->isChecked();
}

void PainelErros::definirLinhaDupla(bool sim) {
    chkLinha200Porcento_->setChecked(sim);
}

// An invalid current index (empty list or no selection) clears the box.
void PainelErros::grdErroLinhaAtual() {
    const QModelIndex i = grdErro_->currentIndex();
    edtDescErro_->setPlainText(i.isValid() ? modeloErros_->descricao(i.row()) : QString());
}

void PainelErros::chkLinha200PorcentoClick() {
    aplicarAlturaLinhas();
    grdErro_->setFocus();
}

void PainelErros::aplicarAlturaLinhas() {
    // One text line plus 6 pixels; doubled when the check box is on. Example: a line spacing of 16
    // gives rows of 22, or 44. The minimum section size keeps rows from shrinking below one line.
    const int normal = grdErro_->fontMetrics().lineSpacing() + 6;
    grdErro_->verticalHeader()->setMinimumSectionSize(normal);
    grdErro_->verticalHeader()->setDefaultSectionSize(chkLinha200Porcento_->isChecked() ? normal * 2
                                                                                        : normal);
}

bool PainelErros::eventFilter(QObject* alvo, QEvent* e) {
    if (alvo == grdErro_ && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        // Returns true so the view does not also act on Enter; any other key or object goes on to
        // the base filter.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            mnuVericarCampoLeiauteClick();
            return true;
        }
    }
    return QWidget::eventFilter(alvo, e);
}

void PainelErros::restaurarColunas(const ArquivoIni& ini) {
    colunas_->restaurarColunas(ini);
}

void PainelErros::salvarColunas(ArquivoIni& ini) const {
    colunas_->salvarColunas(ini);
}

}  // namespace nevra::janela
