// The processing page's error panel.
#include "shell/painel_erros.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "rulebase/tabela.h"
#include "shell/arquivo_ini.h"
#include "shell/delegado_grade.h"
#include "shell/exibicao_apoio.h"
#include "shell/modelo_erros.h"
#include "shell/montagem_apoio.h"
#include "shell/textos_janela.h"

namespace nevra::janela {

using namespace montagem;

namespace {

// Column layout in the settings file: one key per column, in display order, "field;;width;;title"
// with the width in characters.
const QString kSecaoColunasErro = QStringLiteral("frmPrincipal.grdErro");
const QString kSeparadorColuna = QStringLiteral(";;");

}  // namespace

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
    grdErro_->horizontalHeader()->setStretchLastSection(false);
    grdErro_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grdErro_->setEnabled(false);
    const int largura = grdErro_->fontMetrics().averageCharWidth();
    for (int c = 0; c < ModeloErros::colunas().size(); ++c) {
        grdErro_->setColumnWidth(c, ModeloErros::colunas()[c].largura * largura);
        proporcoesColunas_.append(ModeloErros::colunas()[c].largura);
    }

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
    // A width the user drags becomes the column's proportion.
    connect(grdErro_->horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        if (ajustandoColunas_) return;
        for (int c = 0; c < proporcoesColunas_.size(); ++c)
            proporcoesColunas_[c] = grdErro_->horizontalHeader()->sectionSize(c);
    });
    grdErro_->viewport()->installEventFilter(this);
}

void PainelErros::mostrarTela(const Tela& t, Alteracao a) {
    exibicao::mostrarLegenda(lblTituloErroProcessamento_, t, Rotulo::lblTituloErroProcessamento);
    atualizarHabilitacao(t);
    if (a == Alteracao::Erros || a == Alteracao::Tudo) atualizarGrade();
}

void PainelErros::atualizarHabilitacao(const Tela& t) {
    grdErro_->setEnabled(t.ativo(Controle::grdErro));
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
    if (e->type() == QEvent::Resize && alvo == grdErro_->viewport())
        QTimer::singleShot(0, this, &PainelErros::ajustarColunasGrade);
    return QWidget::eventFilter(alvo, e);
}

// Columns keep their proportions when the grid changes width.
void PainelErros::ajustarColunasGrade() {
    if (ajustandoColunas_ || proporcoesColunas_.isEmpty()) return;
    const int disponivel = grdErro_->viewport()->width();
    if (disponivel <= 0) return;
    double total = 0;
    for (double p : proporcoesColunas_) total += p;
    if (total <= 0) return;
    ajustandoColunas_ = true;
    int usado = 0;
    QHeaderView* cab = grdErro_->horizontalHeader();
    for (int visual = 0; visual < cab->count(); ++visual) {
        const int logico = cab->logicalIndex(visual);
        const int largura = visual == cab->count() - 1
                                ? disponivel - usado
                                : static_cast<int>(disponivel * proporcoesColunas_[logico] / total);
        cab->resizeSection(logico, qMax(30, largura));
        usado += largura;
    }
    ajustandoColunas_ = false;
}

void PainelErros::restaurarColunas(const ArquivoIni& ini) {
    const QStringList chaves = ini.chaves(kSecaoColunasErro);
    if (chaves.isEmpty()) return;
    QHeaderView* cab = grdErro_->horizontalHeader();
    const auto& colunas = ModeloErros::colunas();
    int posicao = 0;
    for (const QString& chave : chaves) {
        const QStringList partes = ini.lerTexto(kSecaoColunasErro, chave, QString()).split(kSeparadorColuna);
        if (partes.isEmpty()) continue;
        int logico = -1;
        for (int c = 0; c < colunas.size(); ++c)
            if (partes[0].compare(QString::fromLatin1(colunas[c].campo), Qt::CaseInsensitive) == 0)
                logico = c;
        if (logico < 0 || posicao >= cab->count()) continue;
        cab->moveSection(cab->visualIndex(logico), posicao++);
        bool ok = false;
        const int largura = partes.value(1).toInt(&ok);
        if (ok && largura > 0 && largura < 1000) proporcoesColunas_[logico] = largura;
    }
}

void PainelErros::salvarColunas(ArquivoIni& ini) const {
    ini.apagarSecao(kSecaoColunasErro);
    const QHeaderView* cab = grdErro_->horizontalHeader();
    const int caractere = qMax(1, grdErro_->fontMetrics().averageCharWidth());
    const auto& colunas = ModeloErros::colunas();
    for (int visual = 0; visual < cab->count(); ++visual) {
        const int logico = cab->logicalIndex(visual);
        const int largura = qMax(1, (cab->sectionSize(logico) + caractere / 2) / caractere);
        ini.gravarTexto(kSecaoColunasErro, QStringLiteral("Coluna%1").arg(visual + 1),
                        QString::fromLatin1(colunas[logico].campo) + kSeparadorColuna +
                            QString::number(largura) + kSeparadorColuna +
                            QString::fromUtf8(colunas[logico].titulo));
    }
}

}  // namespace nevra::janela
