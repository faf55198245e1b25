// The processing page's error panel.
#include "shell/painel_erros.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableView>
#include <QVBoxLayout>

#include "rulebase/tabela.h"
#include "shell/arquivo_ini.h"
#include "shell/delegado_grade.h"
#include "shell/exibicao_apoio.h"
#include "shell/grade_dados.h"
#include "shell/modelo_erros.h"
#include "shell/montagem_apoio.h"
#include "shell/textos_janela.h"

namespace nevra::janela {

using namespace montagem;

PainelErros::PainelErros(Tabela& cdsErros, QWidget* pai) : QWidget(pai), cdsErros_(cdsErros) {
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
    v->addWidget(grdErro_, 1);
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
    grdErro_->horizontalHeader()->setSectionsClickable(false);
    grdErro_->setEnabled(false);
    grade_ = new GradeDados(grdErro_, ModeloErros::colunas(), QStringLiteral("frmPrincipal.grdErro"));
    // The grid's pop-up menu: the data actions shared with the layout grid, and the way to the layout.
    mnuPrincipal_ = nomear(new QMenu(this), "mnuPrincipal");
    grade_->adicionarAcoesDados(mnuPrincipal_, {"mnuCopiarDados", "mnuExportarCalc", "mnuExportarExcel"},
                                true);
    mnuPrincipal_->addSeparator();
    QAction* verificar = mnuPrincipal_->addAction(
        QStringLiteral("Verificar o campo no leiaute (DUPLO CLIQUE ou ENTER no erro)"));
    verificar->setObjectName(QStringLiteral("mnuVericarCampoLeiaute"));
    connect(verificar, &QAction::triggered, this, &PainelErros::mnuVericarCampoLeiauteClick);
    connect(grdErro_, &QTableView::doubleClicked, this, &PainelErros::mnuVericarCampoLeiauteClick);
    grdErro_->installEventFilter(this);

    auto* desc = new QHBoxLayout;
    auto* lblTitErro = rotulo(kTitErro, "lblTitErro");
    lblTitErro->setFont(fonteRelativa(font(), 1.0, true));
    edtDescErro_ = nomear(new QPlainTextEdit, "edtDescErro");
    edtDescErro_->setReadOnly(true);
    edtDescErro_->setFixedHeight(46);
    edtDescErro_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    desc->addWidget(lblTitErro, 0, Qt::AlignTop);
    desc->addWidget(edtDescErro_, 1);
    v->addLayout(desc);

    connect(grdErro_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { grdErroLinhaAtual(); });
    connect(chkLinha200Porcento_, &QCheckBox::clicked, this, &PainelErros::chkLinha200PorcentoClick);
}

void PainelErros::mostrarTela(const Tela& t, Alteracao a) {
    exibicao::mostrarLegenda(lblTituloErroProcessamento_, t, Rotulo::lblTituloErroProcessamento);
    atualizarHabilitacao(t);
    if (a == Alteracao::Erros || a == Alteracao::Tudo) atualizarGrade();
}

void PainelErros::atualizarHabilitacao(const Tela& t) {
    grdErro_->setEnabled(t.ativo(Controle::grdErro));
    grade_->anexarMenu(mnuPrincipal_, t.menuGradeAtivo);
}

void PainelErros::mnuVericarCampoLeiauteClick() {
    const QModelIndex i = grdErro_->currentIndex();
    if (!i.isValid() || grdErro_->contextMenuPolicy() != Qt::CustomContextMenu) return;
    emit verificarCampoNoLeiaute(modeloErros_->arquivo(i.row()), modeloErros_->campo(i.row()));
}

void PainelErros::atualizarGrade() {
    const int antes = modeloErros_->rowCount();
    modeloErros_->atualizar();
    if (modeloErros_->rowCount() != antes) {
        aplicarAlturaLinhas();
        if (modeloErros_->rowCount() > antes && antes > 0) grdErro_->scrollToBottom();
        if (!grdErro_->currentIndex().isValid()) grdErroLinhaAtual();
    }
    if (modeloErros_->rowCount() == 0) edtDescErro_->clear();
}

void PainelErros::focar() {
    atualizarGrade();
    if (!grdErro_->isEnabled()) return;
    grdErro_->setFocus();
    if (modeloErros_->rowCount() > 0) {
        const int linha =
            qBound(0, cdsErros_.ativa() ? cdsErros_.numeroRegistro() - 1 : 0, modeloErros_->rowCount() - 1);
        grdErro_->setCurrentIndex(modeloErros_->index(linha, 0));
    }
}

bool PainelErros::linhaDupla() const {
    return chkLinha200Porcento_->isChecked();
}

void PainelErros::definirLinhaDupla(bool sim) {
    chkLinha200Porcento_->setChecked(sim);
}

void PainelErros::grdErroLinhaAtual() {
    const QModelIndex i = grdErro_->currentIndex();
    edtDescErro_->setPlainText(i.isValid() ? modeloErros_->descricao(i.row()) : QString());
}

void PainelErros::chkLinha200PorcentoClick() {
    aplicarAlturaLinhas();
    grdErro_->setFocus();
}

void PainelErros::aplicarAlturaLinhas() {
    const int normal = grdErro_->fontMetrics().lineSpacing() + 6;
    grdErro_->verticalHeader()->setMinimumSectionSize(normal);
    grdErro_->verticalHeader()->setDefaultSectionSize(chkLinha200Porcento_->isChecked() ? normal * 2
                                                                                        : normal);
}

bool PainelErros::eventFilter(QObject* alvo, QEvent* e) {
    if (alvo == grdErro_ && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            mnuVericarCampoLeiauteClick();
            return true;
        }
    }
    return QWidget::eventFilter(alvo, e);
}

void PainelErros::restaurarColunas(const ArquivoIni& ini) {
    grade_->restaurarColunas(ini);
}

void PainelErros::salvarColunas(ArquivoIni& ini) const {
    grade_->salvarColunas(ini);
}

}  // namespace nevra::janela
