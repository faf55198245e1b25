// The processing page's parameter panel.
#include "shell/painel_parametros_carga.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

#include "engine/painel.h"
#include "sessao/sessao.h"
#include "shell/contexto_paginas.h"
#include "shell/exibicao_apoio.h"
#include "shell/montagem_apoio.h"
#include "shell/textos_janela.h"
#include "shell/widgets_auxiliares.h"

namespace nevra::janela {

using namespace montagem;
using exibicao::texto;

namespace {

// Fills a combo box with a selector's items (caption shown, value kept) when they differ.
void sincronizarItens(QComboBox* c, const Seletor& seletor) {
    // Compares the count first, then each caption and value in order. The combo box is cleared and
    // refilled only on a difference, so an unchanged list is left as it is. Either way, the
    // current index is then set to the selector's index, where -1 leaves no item selected.
    bool iguais = c->count() == static_cast<int>(seletor.itens.size());
    for (int i = 0; iguais && i < c->count(); ++i)
        iguais = c->itemText(i) == texto(seletor.itens[i].legenda) &&
                 c->itemData(i).toString() == texto(seletor.itens[i].valor);
    if (!iguais) {
        c->clear();
        for (const ItemSeletor& it : seletor.itens) c->addItem(texto(it.legenda), texto(it.valor));
    }
    if (c->currentIndex() != seletor.indice) c->setCurrentIndex(seletor.indice);
}

}  // namespace

// The panel starts disabled until atualizarHabilitacao enables it. edtCodUG is created outside
// this panel and only its edits are wired here. The default checks set below hold only until
// atualizarPainel copies the session's values in.
PainelParametrosCarga::PainelParametrosCarga(ContextoPaginas& contexto, QLineEdit* edtCodUG, QWidget* pai)
    : QGroupBox(QStringLiteral("Parâmetros da carga"), pai), contexto_(contexto), edtCodUG_(edtCodUG) {
    setObjectName(QStringLiteral("pnlParametros"));
    setEnabled(false);
    auto* g = new QGridLayout(this);
    g->setContentsMargins(8, 6, 8, 6);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(5);

    chkEsferaMunicipal_ = nomear(new QRadioButton(kEsferaMunicipal), "chkEsferaMunicipal");
    chkEsferaEstadual_ = nomear(new QRadioButton(kEsferaEstadual), "chkEsferaEstadual");
    chkEsferaMunicipal_->setChecked(true);
    // A QButtonGroup is exclusive by default, so checking one sphere unchecks the other.
    auto* grupoEsfera = new QButtonGroup(this);
    grupoEsfera->addButton(chkEsferaMunicipal_);
    grupoEsfera->addButton(chkEsferaEstadual_);
    chkPossuiPrevidenciaPropria_ = nomear(new QCheckBox(kPossuiPrevidencia), "chkPossuiPrevidenciaPropria");
    chkPossuiPrevidenciaPropria_->setChecked(true);
    auto* linhaEsfera = new QHBoxLayout;
    linhaEsfera->addWidget(chkEsferaMunicipal_);
    linhaEsfera->addWidget(chkEsferaEstadual_);
    linhaEsfera->addSpacing(8);
    linhaEsfera->addWidget(chkPossuiPrevidenciaPropria_);
    linhaEsfera->addStretch(1);
    g->addWidget(rotulo(QStringLiteral("Esfera:"), "lblEsfera"), 0, 0);
    g->addLayout(linhaEsfera, 0, 1, 1, 3);

    cbxTipoFiscalizado_ = nomear(new QComboBox, "cbxTipoFiscalizado");
    cbxTipoFiscalizado_->setMinimumContentsLength(16);
    cbxTipoFiscalizado_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    g->addWidget(rotulo(QStringLiteral("Fiscalizado:"), "lblFiscalizado"), 1, 0);
    g->addWidget(cbxTipoFiscalizado_, 1, 1, 1, 3);

    cbxExercicio_ = nomear(new QComboBox, "cbxExercicio");
    cbxExercicio_->setMinimumContentsLength(6);
    // ComboFechamento also signals when its drop-down list closes; ligarSinais connects that
    // signal to a handler of its own.
    cbxMesReferencia_ = nomear(new ComboFechamento, "cbxMesReferencia");
    cbxMesReferencia_->setMinimumContentsLength(12);
    cbxMesReferencia_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    g->addWidget(rotulo(QStringLiteral("Exercício:"), "lblExercicio"), 2, 0);
    g->addWidget(cbxExercicio_, 2, 1);
    g->addWidget(rotulo(QStringLiteral("Mês de referência:"), "lblMesReferencia"), 2, 2, Qt::AlignRight);
    g->addWidget(cbxMesReferencia_, 2, 3);

    montarValidacao(g);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    // Row 6 is empty and takes the spare height, keeping rows 0 to 5 at the top.
    g->setRowStretch(6, 1);
    // Runs last because it connects every widget built above and in montarValidacao.
    ligarSinais();
}

// The kind of validation with the load type, and the PDF options.
void PainelParametrosCarga::montarValidacao(QGridLayout* g) {
    chkArquivoXML_ = nomear(new QRadioButton(kSomenteXML), "chkArquivoXML");
    chkArquivoPDF_ = nomear(new QRadioButton(kSomentePDF), "chkArquivoPDF");
    chkArquivoXML_PDF_ = nomear(new QRadioButton(kXMLePDF), "chkArquivoXML_PDF");
    chkCargaNormalCompleta_ = nomear(new QRadioButton(kCargaCompleta), "chkCargaNormalCompleta");
    chkCargaNormalCompleta_->setChecked(true);
    auto* grupoTipo = new QButtonGroup(this);
    // One exclusive group for all four kinds of validation, so exactly one stays checked once any
    // is. The complete load is checked first.
    for (QRadioButton* r : {chkArquivoXML_, chkArquivoPDF_, chkArquivoXML_PDF_, chkCargaNormalCompleta_})
        grupoTipo->addButton(r);
    // The load type belongs to the complete load: both on one line.
    cbxTipoCargaCompleta_ = nomear(new QComboBox, "cbxTipoCargaCompleta");
    cbxTipoCargaCompleta_->setMinimumContentsLength(12);
    cbxTipoCargaCompleta_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbxTipoCargaCompleta_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    chkValidarPDFnaCargaCompleta_ = nomear(new QCheckBox(kValidarPDFs), "chkValidarPDFnaCargaCompleta");
    auto* linhaCompleta = new QHBoxLayout;
    linhaCompleta->addWidget(chkCargaNormalCompleta_);
    linhaCompleta->addWidget(cbxTipoCargaCompleta_, 1);
    linhaCompleta->addWidget(chkValidarPDFnaCargaCompleta_);
    g->addWidget(rotulo(QStringLiteral("Validação:"), "lblValidacao"), 3, 0);
    g->addLayout(linhaCompleta, 3, 1, 1, 3);
    auto* linhaTipo = new QHBoxLayout;
    linhaTipo->addWidget(chkArquivoXML_);
    linhaTipo->addWidget(chkArquivoPDF_);
    linhaTipo->addWidget(chkArquivoXML_PDF_);
    linhaTipo->addStretch(1);
    g->addLayout(linhaTipo, 4, 1, 1, 3);

    // With the four-character limit and the digits-only validator the text is empty or a number
    // from 0 to 9999.
    edtTamanhoPagPDF_ = nomear(new QLineEdit, "edtTamanhoPagPDF");
    edtTamanhoPagPDF_->setMaxLength(4);
    edtTamanhoPagPDF_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), edtTamanhoPagPDF_));
    edtTamanhoPagPDF_->setAlignment(Qt::AlignRight);
    edtTamanhoPagPDF_->setFixedWidth(60);
    chkValidarHASH_ = nomear(new QCheckBox(kValidarHASH), "chkValidarHASH");
    chkValidarPDF_ = nomear(new QCheckBox(kValidarPDF), "chkValidarPDF");
    auto* linhaPDF = new QHBoxLayout;
    linhaPDF->addWidget(edtTamanhoPagPDF_);
    linhaPDF->addWidget(rotulo(QStringLiteral("KB no máximo por página"), "lblTamanhoPagPDF"));
    linhaPDF->addSpacing(8);
    linhaPDF->addWidget(chkValidarHASH_);
    linhaPDF->addWidget(chkValidarPDF_);
    linhaPDF->addStretch(1);
    g->addWidget(rotulo(QStringLiteral("Página PDF:"), "lblTamanhoMaximo"), 5, 0);
    g->addLayout(linhaPDF, 5, 1, 1, 3);
}

// Every user change goes through the engine's handler.
void PainelParametrosCarga::ligarSinais() {
    Sessao* s = &contexto_.sessao();
    // toggled fires for the button being unchecked as well, so acting only on marcado gives one
    // engine call per change of sphere.
    connect(chkEsferaMunicipal_, &QRadioButton::toggled, this, [this, s](bool marcado) {
        if (marcado) alterarPainel([s] { chkEsferaClick(*s, true); });
    });
    connect(chkEsferaEstadual_, &QRadioButton::toggled, this, [this, s](bool marcado) {
        if (marcado) alterarPainel([s] { chkEsferaClick(*s, false); });
    });
    // The three combo boxes share cbxTipoCargaChange; the month combo box has handlers of its own.
    for (QComboBox* c : {cbxTipoFiscalizado_, cbxExercicio_, cbxTipoCargaCompleta_})
        connect(c, &QComboBox::currentIndexChanged, this,
                [this, s] { alterarPainel([s] { cbxTipoCargaChange(*s); }); });
    connect(cbxMesReferencia_, &QComboBox::currentIndexChanged, this,
            [this, s] { alterarPainel([s] { cbxMesReferenciaChange(*s); }); });
    connect(cbxMesReferencia_, &ComboFechamento::listaFechada, this,
            [this, s] { alterarPainel([s] { cbxMesReferenciaCloseUp(*s); }); });
    connect(chkPossuiPrevidenciaPropria_, &QCheckBox::clicked, this,
            [this, s] { alterarPainel([s] { chkPossuiPrevidenciaPropriaClick(*s); }); });
    const std::pair<QRadioButton*, TipoValidacao> tipos[] = {
        {chkArquivoXML_, TipoValidacao::SomenteXML},
        {chkArquivoPDF_, TipoValidacao::SomentePDF},
        {chkArquivoXML_PDF_, TipoValidacao::XMLePDF},
        {chkCargaNormalCompleta_, TipoValidacao::CargaCompleta}};
    for (const auto& [botao, tipo] : tipos) {
        // The element is copied into an ordinary variable so the lambdas capture t by value;
        // before C++20 a lambda cannot capture a structured binding.
        const TipoValidacao t = tipo;
        connect(botao, &QRadioButton::toggled, this, [this, s, t](bool marcado) {
            if (marcado) alterarPainel([s, t] { chkTipoValidacaoClick(*s, t); });
        });
    }
    // clicked carries the new checked state, which the handler receives directly.
    connect(chkValidarPDFnaCargaCompleta_, &QCheckBox::clicked, this, [this, s](bool marcado) {
        alterarPainel([s, marcado] { chkValidarPDFnaCargaCompletaClick(*s, marcado); });
    });
    // These widgets call no engine handler: their values are only copied into the session's panel.
    // textEdited fires for user edits only, never for setText.
    for (QLineEdit* e : {edtTamanhoPagPDF_, edtCodUG_})
        connect(e, &QLineEdit::textEdited, this, [this] { copiarPainelDosWidgets(); });
    for (QCheckBox* c : {chkValidarHASH_, chkValidarPDF_})
        connect(c, &QCheckBox::clicked, this, [this] { copiarPainelDosWidgets(); });
}

void PainelParametrosCarga::mostrarTela(const Tela& t, Alteracao a) {
    atualizarHabilitacao(t);
    if (a == Alteracao::Seletores || a == Alteracao::Tudo) atualizarPainel();
}

void PainelParametrosCarga::atualizarHabilitacao(const Tela& t) {
    // Disabling the group box also disables every child; the two calls below then govern the month
    // and the PDF option on their own.
    setEnabled(t.ativo(Controle::pnlParametros));
    cbxMesReferencia_->setEnabled(t.ativo(Controle::cbxMesReferencia));
    chkValidarPDFnaCargaCompleta_->setEnabled(t.ativo(Controle::chkValidarPDFnaCargaCompleta));
}

void PainelParametrosCarga::atualizarPainel() {
    // A counter rather than a flag, because engine handlers run from alterarPainel with it already
    // raised and can bring this method back in.
    ++atualizandoPainel_;
    const PainelParametros& p = contexto_.sessao().painel;
    {
        // The blockers stop every setChecked, setText and setCurrentIndex below from firing the
        // handlers in ligarSinais, which would write back into the session. They are released at
        // the end of the block, before the focus step.
        const QSignalBlocker b1(chkEsferaMunicipal_), b2(chkEsferaEstadual_), b3(cbxTipoFiscalizado_),
            b4(chkPossuiPrevidenciaPropria_), b5(cbxExercicio_), b6(cbxMesReferencia_),
            b7(cbxTipoCargaCompleta_), b8(chkArquivoXML_), b9(chkArquivoPDF_), b10(chkArquivoXML_PDF_),
            b11(chkCargaNormalCompleta_), b12(chkValidarPDFnaCargaCompleta_), b13(edtTamanhoPagPDF_),
            b14(edtCodUG_), b15(chkValidarHASH_), b16(chkValidarPDF_);
        (p.esferaMunicipal ? chkEsferaMunicipal_ : chkEsferaEstadual_)->setChecked(true);
        sincronizarItens(cbxTipoFiscalizado_, p.cbxTipoFiscalizado);
        chkPossuiPrevidenciaPropria_->setChecked(p.chkPossuiPrevidenciaPropria);
        sincronizarItens(cbxExercicio_, p.cbxExercicio);
        sincronizarItens(cbxMesReferencia_, p.cbxMesReferencia);
        sincronizarItens(cbxTipoCargaCompleta_, p.cbxTipoCargaCompleta);
        switch (p.tipoValidacao) {
            case TipoValidacao::SomenteXML:
                chkArquivoXML_->setChecked(true);
                break;
            case TipoValidacao::SomentePDF:
                chkArquivoPDF_->setChecked(true);
                break;
            case TipoValidacao::XMLePDF:
                chkArquivoXML_PDF_->setChecked(true);
                break;
            case TipoValidacao::CargaCompleta:
                chkCargaNormalCompleta_->setChecked(true);
                break;
        }
        chkValidarPDFnaCargaCompleta_->setChecked(p.chkValidarPDFnaCargaCompleta);
        // setText is skipped when the text is unchanged, since it moves the cursor to the end and
        // clears the undo history.
        if (edtTamanhoPagPDF_->text() != texto(p.edtTamanhoPagPDF))
            edtTamanhoPagPDF_->setText(texto(p.edtTamanhoPagPDF));
        if (edtCodUG_->text() != texto(p.edtCodUG)) edtCodUG_->setText(texto(p.edtCodUG));
        chkValidarHASH_->setChecked(p.chkValidarHASH);
        chkValidarPDF_->setChecked(p.chkValidarPDF);
    }
    // The engine's focus request ("the focus goes to the selector"), while the window is shown.
    const std::pair<const Seletor*, QComboBox*> seletores[] = {
        {&p.cbxTipoFiscalizado, cbxTipoFiscalizado_},
        {&p.cbxExercicio, cbxExercicio_},
        {&p.cbxMesReferencia, cbxMesReferencia_},
        {&p.cbxTipoCargaCompleta, cbxTipoCargaCompleta_}};
    // Gives focus to a combo box only when the engine asked for it and the combo box is enabled,
    // not focused already, and in a visible window.
    for (const auto& [seletor, combo] : seletores)
        if (seletor->temFoco && !combo->hasFocus() && combo->isEnabled() && window()->isVisible())
            combo->setFocus();
    --atualizandoPainel_;
}

void PainelParametrosCarga::copiarPainelDosWidgets() {
    PainelParametros& p = contexto_.sessao().painel;
    p.esferaMunicipal = chkEsferaMunicipal_->isChecked();
    p.chkPossuiPrevidenciaPropria = chkPossuiPrevidenciaPropria_->isChecked();
    const std::pair<Seletor*, QComboBox*> seletores[] = {{&p.cbxTipoFiscalizado, cbxTipoFiscalizado_},
                                                         {&p.cbxExercicio, cbxExercicio_},
                                                         {&p.cbxMesReferencia, cbxMesReferencia_},
                                                         {&p.cbxTipoCargaCompleta, cbxTipoCargaCompleta_}};
    // An index is copied only when the combo box holds as many items as the selector, so a combo
    // box still holding a different list writes no index. temFoco is recorded either way.
    for (const auto& [seletor, combo] : seletores) {
        if (combo->count() == static_cast<int>(seletor->itens.size()))
            seletor->indice = combo->currentIndex();
        seletor->temFoco = combo->hasFocus();
    }
    // When none of the first three is checked, the kind is taken as the complete load.
    if (chkArquivoXML_->isChecked())
        p.tipoValidacao = TipoValidacao::SomenteXML;
    else if (chkArquivoPDF_->isChecked())
        p.tipoValidacao = TipoValidacao::SomentePDF;
    else if (chkArquivoXML_PDF_->isChecked())
        p.tipoValidacao = TipoValidacao::XMLePDF;
    else
        p.tipoValidacao = TipoValidacao::CargaCompleta;
    p.chkValidarPDFnaCargaCompleta = chkValidarPDFnaCargaCompleta_->isChecked();
    p.edtTamanhoPagPDF = edtTamanhoPagPDF_->text().toStdString();
    p.edtCodUG = edtCodUG_->text().toStdString();
    // Outside maintenance mode the session's HASH and PDF values are left as they were.
    if (modoManutencao_) {
        p.chkValidarHASH = chkValidarHASH_->isChecked();
        p.chkValidarPDF = chkValidarPDF_->isChecked();
    }
}

void PainelParametrosCarga::definirModoManutencao(bool sim) {
    modoManutencao_ = sim;
    // In maintenance mode both check boxes are visible and enabled; otherwise both are hidden and
    // disabled.
    for (QCheckBox* c : {chkValidarHASH_, chkValidarPDF_}) {
        c->setVisible(sim);
        c->setEnabled(sim);
    }
}

void PainelParametrosCarga::alterarPainel(const std::function<void()>& acao) {
    // Ignores widget signals raised while atualizarPainel or an engine handler is running.
    if (atualizandoPainel_ > 0) return;
    if (contexto_.ocupado()) {
        // While work runs the change is not passed on: the widgets are reloaded from the session.
        atualizarPainel();  // the panel is disabled while work runs: undo a stray change
        return;
    }
    // The session gets the widgets' current values first, so the handler sees the user's change.
    // The counter is raised around the handler so changes it makes do not come back here. A
    // std::exception from the handler is shown as an error message. Afterwards the widgets are
    // reloaded from the session, which the handler may have changed.
    copiarPainelDosWidgets();
    ++atualizandoPainel_;
    try {
        acao();
    } catch (const std::exception& e) {
        contexto_.sessao().mtdExibirMensagem(std::string("Ocorreu um erro:\r") + e.what(), mtErro);
    }
    --atualizandoPainel_;
    atualizarPainel();
}

}  // namespace nevra::janela
