// The layout page.
#include "shell/pagina_leiaute.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <array>

#include "sessao/sessao.h"
#include "shell/arquivo_ini.h"
#include "shell/colunas_grade.h"
#include "shell/contexto_paginas.h"
#include "shell/exibicao_apoio.h"
#include "shell/montagem_apoio.h"
#include "shell/pagina_leiaute_consulta.h"
#include "shell/pagina_leiaute_impressao.h"
#include "shell/textos_janela.h"
#include "shell/widgets_auxiliares.h"

namespace nevra::janela {

using namespace montagem;

PaginaLeiaute::PaginaLeiaute(ContextoPaginas& contexto, QWidget* pai) : QWidget(pai), contexto_(contexto) {
    setObjectName(QStringLiteral("tbsLeiaute"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(6, 6, 6, 6);
    pgcLeiaute_ = nomear(new QTabWidget, "pgcLeiaute");
    v->addWidget(pgcLeiaute_);
    // The consult sub-page gets a getter rather than the lookup itself, because mostrarListas
    // replaces consultaLeiaute_ each time the lists change. Both sub-pages share opcoes_.
    consulta_ = new ConsultaLeiautePagina(contexto_, opcoes_, [this] { return consultaLeiaute_.get(); });
    pgcLeiaute_->addTab(consulta_, kSubpaginaConsultaLeiaute);
    impressao_ = new ImpressaoLeiautePagina(contexto_, opcoes_);
    // Four columns of lists and options: in a window narrower or lower than they need, the sub-page
    // scrolls instead of widening the whole window.
    pgcLeiaute_->addTab(nomear(new AreaRolavel(impressao_), "sbxLeiauteImpressao"),
                        kSubpaginaImpressaoLeiaute);

    // Each callback checks its hook first, so a click is ignored while that relatorio or
    // voltarAoProcessamento hook is unset.
    consulta_->lnkLeiauteImpressaoTabelaClick = [this] {
        if (relatorio.imprimirTabelaConsultada) relatorio.imprimirTabelaConsultada(*this);
    };
    consulta_->voltarAoProcessamento = [this] {
        if (voltarAoProcessamento) voltarAoProcessamento();
    };
    impressao_->btnLeiauteImprimirLeiauteClick = [this] {
        if (relatorio.imprimirListaImpressao) relatorio.imprimirListaImpressao(*this);
    };
    impressao_->btnGerarCSVClick = [this] {
        if (relatorio.gerarCSV) relatorio.gerarCSV(*this);
    };
    // Changing the omit-rules option refreshes the consult sub-page and tells it whether it is the
    // one shown now.
    impressao_->chkLeiauteImprimirOmitirRegrasClick = [this] {
        consulta_->opcaoRegrasAlterada(pgcLeiaute_->currentWidget() == consulta_);
    };
    // File dialogs go through the shared context.
    impressao_->escolherArquivo = [this](const QString& titulo, bool salvar) {
        return contexto_.escolherArquivo(titulo, salvar);
    };
    connect(pgcLeiaute_, &QTabWidget::currentChanged, this, &PaginaLeiaute::pgcLeiauteChange);
}

PaginaLeiaute::~PaginaLeiaute() = default;

Sessao& PaginaLeiaute::sessao() {
    return contexto_.sessao();
}

// Reads every option into opcoes_ with its default: both cmbLeiauteExercicio values "2017", the
// four print-detail boxes on, the remaining boxes off, and the folder dialog 800 by 600.
void PaginaLeiaute::lerConfiguracao(SecaoConfiguracao& c) {
    OpcoesLeiaute& l = opcoes_;
    l.cmbLeiauteExercicio = c.lerTexto("cmbLeiauteExercicio", QStringLiteral("2017"));
    l.cmbLeiauteExercicioImpressao = c.lerTexto("cmbLeiauteExercicioImpressao", QStringLiteral("2017"));
    l.chkLeiauteImprimirDescricaoTabela = c.lerBool("chkLeiauteImprimirDescricaoTabela", true);
    l.chkLeiauteImprimirCargaTabela = c.lerBool("chkLeiauteImprimirCargaTabela", true);
    l.chkLeiauteImprimirValorValidoCampo = c.lerBool("chkLeiauteImprimirValorValidoCampo", true);
    l.chkLeiauteImprimirObservacaoCampo = c.lerBool("chkLeiauteImprimirObservacaoCampo", true);
    l.chkLeiauteImprimirOmitirRegras = c.lerBool("chkLeiauteImprimirOmitirRegras", false);
    l.chkLeiauteImprimirOmitirCampos = c.lerBool("chkLeiauteImprimirOmitirCampos", false);
    l.chkLeiauteImprimirUmaPorPagina = c.lerBool("chkLeiauteImprimirUmaPorPagina", false);
    l.chkLeiauteImprimirTabelaOrigem = c.lerBool("chkLeiauteImprimirTabelaOrigem", false);
    l.chkLeiauteLimparAntes = c.lerBool("chkLeiauteLimparAntes", false);
    l.chkGeraCSVUnico = c.lerBool("chkGeraCSVUnico", false);
    l.RzSelectFolderDialog = c.lerTexto("RzSelectFolderDialog", QString());
    l.RzSelectFolderDialogHeight = c.lerInt("RzSelectFolderDialogHeight", 600);
    l.RzSelectFolderDialogWidth = c.lerInt("RzSelectFolderDialogWidth", 800);
    // The sub-pages restore their controls only after opcoes_ has been filled in completely.
    consulta_->restaurarExercicio();
    impressao_->restaurarOpcoes();
}

void PaginaLeiaute::restaurarColunas(const ArquivoIni& ini) {
    // Only the consult sub-page's grid has saved columns.
    consulta_->colunas()->restaurarColunas(ini);
}

void PaginaLeiaute::salvarColunas(ArquivoIni& ini) const {
    consulta_->colunas()->salvarColunas(ini);
}

// Writes the same keys that lerConfiguracao reads. Adding an option means adding it to both.
void PaginaLeiaute::gravarConfiguracao(SecaoConfiguracao& c) const {
    const OpcoesLeiaute& l = opcoes_;
    c.gravar("cmbLeiauteExercicio", l.cmbLeiauteExercicio);
    c.gravar("cmbLeiauteExercicioImpressao", l.cmbLeiauteExercicioImpressao);
    c.gravar("chkLeiauteImprimirDescricaoTabela", l.chkLeiauteImprimirDescricaoTabela);
    c.gravar("chkLeiauteImprimirCargaTabela", l.chkLeiauteImprimirCargaTabela);
    c.gravar("chkLeiauteImprimirValorValidoCampo", l.chkLeiauteImprimirValorValidoCampo);
    c.gravar("chkLeiauteImprimirObservacaoCampo", l.chkLeiauteImprimirObservacaoCampo);
    c.gravar("chkLeiauteImprimirOmitirRegras", l.chkLeiauteImprimirOmitirRegras);
    c.gravar("chkLeiauteImprimirOmitirCampos", l.chkLeiauteImprimirOmitirCampos);
    c.gravar("chkLeiauteImprimirUmaPorPagina", l.chkLeiauteImprimirUmaPorPagina);
    c.gravar("chkLeiauteImprimirTabelaOrigem", l.chkLeiauteImprimirTabelaOrigem);
    c.gravar("chkLeiauteLimparAntes", l.chkLeiauteLimparAntes);
    c.gravar("chkGeraCSVUnico", l.chkGeraCSVUnico);
    c.gravar("RzSelectFolderDialog", l.RzSelectFolderDialog);
    c.gravar("RzSelectFolderDialogHeight", l.RzSelectFolderDialogHeight);
    c.gravar("RzSelectFolderDialogWidth", l.RzSelectFolderDialogWidth);
}

void PaginaLeiaute::mostrarTela(const Tela& t, Alteracao a) {
    // The table-count caption is refreshed on every change; the lists only when the change
    // concerns lists or everything.
    exibicao::mostrarLegenda(consulta_->lblTitLeiauteQtdeTabelas_, t, Rotulo::lblTitLeiauteQtdeTabelas);
    if (a == Alteracao::Listas || a == Alteracao::Tudo) mostrarListas();
}

void PaginaLeiaute::mostrarListas() {
    const Sessao& s = contexto_.sessao();
    // The lookups are rebuilt (one pass over the dictionaries); the print lists are emptied only when
    // the rule base itself changed.
    const auto linhas = [](const Tabela& t) { return t.ativa() ? t.quantidadeLinhasGravadas() : -1; };
    // Signature of the rule base: the written-row counts of the three dictionaries, with -1 for a
    // closed one. For example, {120, 3400, -1} after {120, 3400, 900} means the validation list
    // closed, so mudou is true.
    const std::array<int, 3> assinatura = {linhas(s.cdsDicionarioTabela), linhas(s.cdsDicionarioCampo),
                                           linhas(s.cdsValidacao)};
    // A change in either the signature or the table list counts as a new rule base. Both are
    // stored for the next call.
    const bool mudou = assinatura != assinaturaRegras_ || s.cmbLeiauteTabelas != tabelasRegras_;
    assinaturaRegras_ = assinatura;
    tabelasRegras_ = s.cmbLeiauteTabelas;
    // The old lookup is destroyed before any new one is built. It stays null when either
    // dictionary is closed, and the sub-pages then receive null.
    consultaLeiaute_.reset();
    if (s.cdsDicionarioTabela.ativa() && s.cdsDicionarioCampo.ativa())
        consultaLeiaute_ =
            std::make_unique<ConsultaLeiaute>(s.cdsDicionarioTabela, s.cdsDicionarioCampo, s.cdsValidacao);
    // mudou tells the print sub-page whether to empty its lists.
    impressao_->regrasCarregadas(consultaLeiaute_.get(), mudou);
    consulta_->preencherTabelas(s.cmbLeiauteTabelas);
}

void PaginaLeiaute::aoEntrar() {
    // Focus goes to the table combo only when the consult sub-page is showing.
    if (pgcLeiaute_->currentWidget() == consulta_) consulta_->cmbLeiauteTabelas_->setFocus();
}

void PaginaLeiaute::pgcLeiauteChange() {
    // Switching to the consult sub-page refreshes it through aoMostrar.
    if (pgcLeiaute_->currentWidget() == consulta_) consulta_->aoMostrar();
}

void PaginaLeiaute::imprimirPorAtalho() {
    // The shortcut acts as a click on the current sub-page's print control, and only while that
    // control is enabled.
    if (pgcLeiaute_->currentWidget() == consulta_) {
        if (consulta_->lnkLeiauteImpressaoTabela_->isEnabled()) consulta_->lnkLeiauteImpressaoTabelaClick();
    } else if (impressao_->btnLeiauteImprimirLeiaute_->isEnabled()) {
        impressao_->btnLeiauteImprimirLeiauteClick();
    }
}

void PaginaLeiaute::verificarCampo(const QString& exercicio, const QString& arquivo, const QString& campo) {
    // Switches to the consult sub-page before listing the field.
    pgcLeiaute_->setCurrentWidget(consulta_);
    QString tabela = arquivo;
    // Only the last extension is dropped to get the table name: "ABC.xml" becomes "ABC", "a.b.xml"
    // becomes "a.b", and a name with no dot stays whole.
    const int ponto = tabela.lastIndexOf(QLatin1Char('.'));
    if (ponto >= 0) tabela.truncate(ponto);
    consulta_->listarCampo(exercicio, tabela, campo);
}

}  // namespace nevra::janela
