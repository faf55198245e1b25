// The processing page's progress panel.
#include "shell/painel_andamento.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include "shell/exibicao_apoio.h"
#include "shell/montagem_apoio.h"

namespace nevra::janela {

using namespace montagem;

// All captions start empty and get their text in mostrarTela.
PainelAndamento::PainelAndamento(QWidget* pai)
    : QGroupBox(QStringLiteral("Carga selecionada e andamento"), pai) {
    setObjectName(QStringLiteral("pnlAndamento"));
    // Its designed width where the window has room, narrower on a small screen.
    setMinimumWidth(190);
    setMaximumWidth(290);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(8, 6, 8, 6);
    v->setSpacing(3);
    // The captions take the window's font, not a group box title's.
    const QFont negrito = fonteRelativa(QApplication::font(), 1.0, true);
    lblTipoFiscalizado_ = rotulo(QString(), "lblTipoFiscalizado");
    lblCompetencia_ = rotulo(QString(), "lblCompetencia");
    lblTipoValidacao_ = rotulo(QString(), "lblTipoValidacao");
    for (QLabel* l : {lblTipoFiscalizado_, lblCompetencia_, lblTipoValidacao_}) {
        l->setFont(negrito);
        // One colour sets the three load captions apart from the run details below the line.
        l->setStyleSheet(QStringLiteral("color: #1f4e8c;"));
        l->setWordWrap(true);
        v->addWidget(l);
    }
    auto* linha = new QFrame;
    linha->setFrameShape(QFrame::HLine);
    linha->setStyleSheet(QStringLiteral("color: #c9d2e0;"));
    v->addWidget(linha);
    lblXML_ = rotulo(QString(), "lblXML");
    lblRegistro_ = rotulo(QString(), "lblRegistro");
    lblHoraInicio_ = rotulo(QString(), "lblHoraInicio");
    lblHoraFim_ = rotulo(QString(), "lblHoraFim");
    lblTempoDecorrido_ = rotulo(QString(), "lblTempoDecorrido");
    for (QLabel* l : {lblXML_, lblRegistro_}) {
        // Without word wrap, a label normally refuses to shrink below its text's width. A minimum
        // width of 10 lets long file and record names be cut, rather than pushing against the
        // panel's maximum width.
        l->setMinimumWidth(10);
        v->addWidget(l);
    }
    // The times break onto more lines in a narrow panel instead of being cut.
    for (QLabel* l : {lblHoraInicio_, lblHoraFim_, lblTempoDecorrido_}) l->setWordWrap(true);
    auto* horas = new QHBoxLayout;
    horas->addWidget(lblHoraInicio_, 1);
    horas->addWidget(lblHoraFim_, 1, Qt::AlignRight);
    v->addLayout(horas);
    v->addWidget(lblTempoDecorrido_);
    auto* barras = new QHBoxLayout;
    barraProgresso_ = nomear(new QProgressBar, "pgbProgresso");
    // The range 0..1 is a placeholder until mostrarTela sets the number of parts.
    barraProgresso_->setRange(0, 1);
    barraProgresso_->setValue(0);
    barraProgresso_->setFormat(QStringLiteral("%p%"));
    // The bar's room is kept while it is hidden, so the captions do not move when a run starts.
    QSizePolicy politica = barraProgresso_->sizePolicy();
    politica.setRetainSizeWhenHidden(true);
    barraProgresso_->setSizePolicy(politica);
    barraProgresso_->setVisible(false);
    imgProcessando_ = nomear(new QProgressBar, "imgProcessando");
    // In Qt, a range of 0..0 makes a progress bar show the busy animation instead of a value.
    imgProcessando_->setRange(0, 0);
    imgProcessando_->setTextVisible(false);
    imgProcessando_->setFixedSize(48, 12);
    imgProcessando_->setVisible(false);
    barras->addWidget(barraProgresso_, 1);
    barras->addWidget(imgProcessando_);
    v->addLayout(barras);
    v->addStretch(1);
}

bool PainelAndamento::event(QEvent* e) {
    // The base class handles the event first, so after a resize width() already returns the new
    // value.
    const bool r = QGroupBox::event(e);
    if (e->type() == QEvent::Resize || e->type() == QEvent::LayoutRequest) ajustarAltura();
    return r;
}

void PainelAndamento::ajustarAltura() {
    // heightForWidth returns -1 when the layout has no height-for-width, so the check for a
    // positive value keeps the old minimum in that case. The minimum is set only when it actually
    // changes.
    const int altura = heightForWidth(width());
    if (altura > 0 && altura != minimumHeight()) setMinimumHeight(altura);
}

void PainelAndamento::mostrarTela(const Tela& t) {
    // Each label is paired with its caption key in the screen state.
    const std::pair<QLabel*, Rotulo> legendas[] = {{lblXML_, Rotulo::lblXML},
                                                   {lblRegistro_, Rotulo::lblRegistro},
                                                   {lblHoraInicio_, Rotulo::lblHoraInicio},
                                                   {lblHoraFim_, Rotulo::lblHoraFim},
                                                   {lblTempoDecorrido_, Rotulo::lblTempoDecorrido},
                                                   {lblTipoFiscalizado_, Rotulo::lblTipoFiscalizado},
                                                   {lblCompetencia_, Rotulo::lblCompetencia},
                                                   {lblTipoValidacao_, Rotulo::lblTipoValidacao}};
    for (const auto& [l, r] : legendas) exibicao::mostrarLegenda(l, t, r);

    // At least one part, because a range of 0..0 would turn the value bar into the busy animation.
    const int partes = qMax(1, t.barraPartes);
    if (barraProgresso_->maximum() != partes) barraProgresso_->setRange(0, partes);
    // The position is clamped to the range. For example, with 4 parts a position of 7 shows 4,
    // which is 100%, and a negative position shows 0.
    barraProgresso_->setValue(qBound(0, t.barraPosicao, partes));
    barraProgresso_->setVisible(t.barraVisivel);
    imgProcessando_->setVisible(t.animacaoVisivel);
}

}  // namespace nevra::janela
