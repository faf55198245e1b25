// The processing page: its layout, the footer and the step buttons.
#include "shell/pagina_processamento.h"

#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/painel.h"
#include "engine/parametros.h"
#include "engine/validacao.h"
#include "package/pacote.h"
#include "sessao/sessao.h"
#include "shell/arquivo_ini.h"
#include "shell/contexto_paginas.h"
#include "shell/exibicao_apoio.h"
#include "shell/montagem_apoio.h"
#include "shell/painel_andamento.h"
#include "shell/painel_erros.h"
#include "shell/painel_parametros_carga.h"
#include "shell/painel_pasta.h"
#include "shell/textos_janela.h"

namespace nevra::janela {

using namespace montagem;

namespace {

// Turns a QString read from the settings into the std::string that the session's panel fields
// hold.
std::string s(const QString& v) {
    return v.toStdString();
}

// The kind of validation in the settings file.
TipoValidacao tipoDoCodigo(int codigo) {
    // Codes 1 to 3 map to the partial validations. A 0, or any other number such as 7 from an
    // edited file, falls back to CargaCompleta.
    switch (codigo) {
        case 1:
            return TipoValidacao::SomenteXML;
        case 2:
            return TipoValidacao::SomentePDF;
        case 3:
            return TipoValidacao::XMLePDF;
        default:
            return TipoValidacao::CargaCompleta;
    }
}

// Inverse of tipoDoCodigo, so a kind written by gravarConfiguracao reads back unchanged. The
// return after the switch covers a value outside the four listed enumerators.
int codigoDoTipo(TipoValidacao t) {
    switch (t) {
        case TipoValidacao::SomenteXML:
            return 1;
        case TipoValidacao::SomentePDF:
            return 2;
        case TipoValidacao::XMLePDF:
            return 3;
        case TipoValidacao::CargaCompleta:
            return 0;
    }
    return 0;
}

}  // namespace

// edtCodUG is handed to the load parameters panel. The step buttons exist only once montarRodape
// has run, so the connections must come after it.
PaginaProcessamento::PaginaProcessamento(ContextoPaginas& contexto, QLineEdit* edtCodUG, QWidget* pai)
    : QWidget(pai), contexto_(contexto) {
    setObjectName(QStringLiteral("tbsProcessamento"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(6, 6, 6, 6);
    v->setSpacing(6);

    // The panels are built apart and then placed, keeping the Tab order of the layout.
    auto* topo = new QHBoxLayout;
    topo->setSpacing(6);
    // Placed left to right as folder, parameters and progress. Only the parameters panel stretches
    // horizontally, and the error panel below takes the spare height.
    pasta_ = new PainelPasta(contexto);
    parametros_ = new PainelParametrosCarga(contexto, edtCodUG);
    andamento_ = new PainelAndamento;
    topo->addWidget(pasta_, 0);
    topo->addWidget(parametros_, 1);
    topo->addWidget(andamento_, 0);
    v->addLayout(topo, 0);
    erros_ = new PainelErros(contexto);
    v->addWidget(erros_, 1);
    v->addWidget(montarRodape(), 0);

    connect(btnCarregarParametros_, &QPushButton::clicked, this,
            &PaginaProcessamento::btnCarregarParametrosClick);
    connect(btnProcessar_, &QPushButton::clicked, this, &PaginaProcessamento::btnProcessarClick);
    connect(btnGerarZIP_, &QPushButton::clicked, this, &PaginaProcessamento::btnGerarZIPClick);
    connect(btnFechar_, &QPushButton::clicked, this, &PaginaProcessamento::btnFecharClick);
}

QWidget* PaginaProcessamento::montarRodape() {
    auto* pnl = nomear(new QFrame, "pnlRodape");
    pnl->setStyleSheet(QStringLiteral("#pnlRodape { border-top: 1px solid #c9d2e0; }"));
    auto* h = new QHBoxLayout(pnl);
    h->setContentsMargins(0, 6, 0, 0);
    h->setSpacing(8);
    auto* lblTitOperacao = rotulo(kOperacaoSituacao, "lblTituloOperacao");
    lblOperacao_ = rotulo(QString(), "lblOperacao");
    lblOperacao_->setFont(fonteRelativa(font(), 1.1, true));
    // An Ignored horizontal policy with a minimum of 120 pixels stops a long operation text from
    // widening the footer and pushing the buttons aside.
    lblOperacao_->setMinimumWidth(120);
    lblOperacao_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    h->addWidget(lblTitOperacao);
    h->addWidget(lblOperacao_, 1);
    btnCarregarParametros_ = botaoEtapa(kBtnCarregarParametros, "btnCarregarParametros");
    btnProcessar_ = botaoEtapa(kBtnProcessar, "btnProcessar");
    btnGerarZIP_ = botaoEtapa(kBtnGerarZIP, "btnGerarZIP");
    h->addWidget(btnCarregarParametros_);
    h->addWidget(btnProcessar_);
    h->addWidget(btnGerarZIP_);
    h->addSpacing(12);
    btnFechar_ = nomear(new QPushButton(kFecharAplicacao), "btnFechar");
    btnFechar_->setMinimumHeight(34);
    btnFechar_->setMinimumWidth(150);
    h->addWidget(btnFechar_);
    return pnl;
}

void PaginaProcessamento::mostrarTela(const Tela& t, Alteracao a) {
    exibicao::mostrarLegenda(lblOperacao_, t, Rotulo::lblOperacao);
    andamento_->mostrarTela(t);
    pasta_->mostrarTela(t);
    btnFechar_->setText(exibicao::texto(t.texto(Rotulo::btnFechar)));
    // corOperacao picks an entry: 0 keeps the default color, 1 is green and 2 is red. The style is
    // set only when it differs from the current one, which avoids restyling the label on every
    // refresh.
    static const char* const cores[] = {"", "color: #0a7d1e;", "color: #c8102e;"};
    const QString estilo = QString::fromLatin1(cores[static_cast<int>(t.corOperacao)]);
    if (lblOperacao_->styleSheet() != estilo) lblOperacao_->setStyleSheet(estilo);

    // Enabled states are settled before the parameters and error panels show their own content.
    atualizarHabilitacao(t);
    parametros_->mostrarTela(t, a);
    erros_->mostrarTela(t, a);
}

void PaginaProcessamento::atualizarHabilitacao(const Tela& t) {
    const std::pair<QPushButton*, Controle> botoes[] = {
        {btnCarregarParametros_, Controle::btnCarregarParametros},
        {btnProcessar_, Controle::btnProcessar},
        {btnGerarZIP_, Controle::btnGerarZIP},
        {btnFechar_, Controle::btnFechar}};
    // Each button is enabled exactly when the screen marks its control active.
    for (const auto& [botao, controle] : botoes) botao->setEnabled(t.ativo(controle));
    parametros_->atualizarHabilitacao(t);
    erros_->atualizarHabilitacao(t);
    pasta_->atualizarHabilitacao();
}

void PaginaProcessamento::lerConfiguracao(SecaoConfiguracao& c) {
    const QString pasta = c.lerTexto("objRzShellTreeArqs", QString());
    // A saved folder is selected only if it still exists; otherwise the folder panel keeps its
    // current choice.
    if (!pasta.isEmpty() && QDir(pasta).exists()) pasta_->selecionarPasta(pasta);

    Sessao& sessao = contexto_.sessao();
    PainelParametros& p = sessao.painel;
    // gravarConfiguracao writes 1 for municipal and 2 otherwise. Only a stored 2 switches the
    // sphere, so a missing key (0) leaves it as it is.
    if (c.lerInt("CNF_ESFERA", 0) == 2) chkEsferaClick(sessao, false);
    // The flag is cleared and its click handler is run only when false was stored; the default is
    // true.
    if (!c.lerBool("chkPossuiPrevidenciaPropria", true)) {
        p.chkPossuiPrevidenciaPropria = false;
        chkPossuiPrevidenciaPropriaClick(sessao);
    }
    p.cbxTipoFiscalizado.selecionarValor(s(c.lerTexto("cbxTipoFiscalizado", QStringLiteral("01"))));
    p.cbxExercicio.selecionarValor(s(c.lerTexto("cbxExercicio", QStringLiteral("2017"))));
    // The exercise must be selected and copied to vgsExercicio before mtdPreencherTiposCarga fills
    // the load types for it. cbxTipoCargaCompleta is therefore selected only after that fill.
    sessao.carga.vgsExercicio = p.cbxExercicio.legenda();
    mtdPreencherTiposCarga(sessao, sessao.carga.vgsExercicio);
    p.cbxMesReferencia.selecionarValor(s(c.lerTexto("cbxMesReferencia", QStringLiteral("01"))));
    // Only a partial kind goes through chkTipoValidacaoClick; a stored complete kind leaves the
    // session's kind untouched.
    if (const TipoValidacao tipo = tipoDoCodigo(c.lerInt("CNF_TIPOVALIDACAO", 0));
        tipo != TipoValidacao::CargaCompleta)
        chkTipoValidacaoClick(sessao, tipo);
    p.cbxTipoCargaCompleta.selecionarValor(s(c.lerTexto("cbxTipoCargaCompleta", QStringLiteral("MS"))));
    if (c.lerBool("chkValidarPDFnaCargaCompleta", false)) chkValidarPDFnaCargaCompletaClick(sessao, true);
    erros_->definirLinhaDupla(c.lerBool("chkLinha200Porcento", false));
    // Values are cut to 4 and 7 characters; for example, a stored code of "123456789" becomes
    // "1234567".
    p.edtTamanhoPagPDF = s(c.lerTexto("edtTamanhoPagPDF", QStringLiteral("768")).left(4));
    p.edtCodUG = s(c.lerTexto("edtCodUG", QString()).left(7));
}

void PaginaProcessamento::gravarConfiguracao(SecaoConfiguracao& c) {
    // Pulls the current widget values into the panel first, so the saved settings match what is on
    // screen.
    parametros_->copiarPainelDosWidgets();
    const PainelParametros& p = contexto_.sessao().painel;
    c.gravar("objRzShellTreeArqs", pasta_->pastaSelecionada());
    c.gravar("CNF_ESFERA", p.esferaMunicipal ? 1 : 2);
    c.gravar("chkPossuiPrevidenciaPropria", p.chkPossuiPrevidenciaPropria);
    c.gravar("cbxTipoFiscalizado", QString::fromStdString(p.cbxTipoFiscalizado.valor()));
    c.gravar("cbxExercicio", QString::fromStdString(p.cbxExercicio.valor()));
    c.gravar("cbxMesReferencia", QString::fromStdString(p.cbxMesReferencia.valor()));
    c.gravar("CNF_TIPOVALIDACAO", codigoDoTipo(p.tipoValidacao));
    c.gravar("cbxTipoCargaCompleta", QString::fromStdString(p.cbxTipoCargaCompleta.valor()));
    c.gravar("chkValidarPDFnaCargaCompleta", p.chkValidarPDFnaCargaCompleta);
    c.gravar("chkLinha200Porcento", erros_->linhaDupla());
    c.gravar("edtTamanhoPagPDF", QString::fromStdString(p.edtTamanhoPagPDF));
    c.gravar("edtCodUG", QString::fromStdString(p.edtCodUG));
}

// F2 to F4 run their step only while its button is enabled, and F5 rereads the folder. These keys
// count as handled even when the button is disabled, while any other key returns false.
bool PaginaProcessamento::teclaDeFuncao(int tecla) {
    switch (tecla) {
        case Qt::Key_F2:
            if (btnCarregarParametros_->isEnabled()) btnCarregarParametrosClick();
            return true;
        case Qt::Key_F3:
            if (btnProcessar_->isEnabled()) btnProcessarClick();
            return true;
        case Qt::Key_F4:
            if (btnGerarZIP_->isEnabled()) btnGerarZIPClick();
            return true;
        case Qt::Key_F5:
            pasta_->reler();
            return true;
        default:
            return false;
    }
}

void PaginaProcessamento::btnCarregarParametrosClick() {
    // Returns when an operation is already running or the button is disabled, since the F2 path
    // and a direct call can arrive in either state.
    if (contexto_.ocupado() || !btnCarregarParametros_->isEnabled()) return;
    parametros_->copiarPainelDosWidgets();
    Sessao* s = &contexto_.sessao();
    // The lambda captures a pointer to the session, not a copy, so the step works on the live
    // session through executarOperacao.
    contexto_.executarOperacao("btnCarregarParametrosClick", [s] { nevra::btnCarregarParametrosClick(*s); });
    // Refreshes the widgets from the panel as the step left it, then signals that the parameters
    // load finished.
    parametros_->atualizarPainel();
    emit cargaParametrosTerminada();
}

void PaginaProcessamento::btnProcessarClick() {
    if (contexto_.ocupado() || !btnProcessar_->isEnabled()) return;
    parametros_->copiarPainelDosWidgets();
    // The folder is read at click time and captured by value in the lambda.
    const std::filesystem::path pasta(pasta_->pastaSelecionada().toStdString());
    Sessao* s = &contexto_.sessao();
    contexto_.executarOperacao("btnProcessarClick", [s, pasta] { nevra::btnProcessarClick(*s, pasta); });
}

void PaginaProcessamento::btnGerarZIPClick() {
    if (contexto_.ocupado() || !btnGerarZIP_->isEnabled()) return;
    parametros_->copiarPainelDosWidgets();
    Sessao* s = &contexto_.sessao();
    contexto_.executarOperacao("btnGerarZIPClick", [s] { nevra::btnGerarZIPClick(*s); });
    // The unit code as the step left it (trimmed).
    parametros_->atualizarPainel();
}

// The close button also serves as cancel: with the text kFecharAplicacao it asks to close the
// window, and with any other text it sets the session's vibCancelarProcessamento flag instead.
void PaginaProcessamento::btnFecharClick() {
    if (btnFechar_->text() == kFecharAplicacao)
        emit fecharSolicitado();
    else
        contexto_.sessao().vibCancelarProcessamento = true;
}

}  // namespace nevra::janela
