// The layout page.
#include "shell/pagina_leiaute.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "sessao/sessao.h"
#include "shell/arquivo_ini.h"
#include "shell/contexto_paginas.h"
#include "shell/exibicao_apoio.h"
#include "shell/montagem_apoio.h"
#include "shell/textos_janela.h"

namespace nevra::janela {

using namespace montagem;

PaginaLeiaute::PaginaLeiaute(ContextoPaginas& contexto, QWidget* pai) : QWidget(pai), contexto_(contexto) {
    setObjectName(QStringLiteral("tbsLeiaute"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(6, 6, 6, 6);
    pgcLeiaute_ = nomear(new QTabWidget, "pgcLeiaute");
    v->addWidget(pgcLeiaute_);

    auto* consulta = nomear(new QWidget, "tbsLeiauteConsultaTabela");
    auto* vc = new QVBoxLayout(consulta);
    auto* linha = new QHBoxLayout;
    cmbLeiauteTabelas_ = nomear(new QComboBox, "cmbLeiauteTabelas");
    cmbLeiauteTabelas_->setMinimumContentsLength(40);
    lblTitLeiauteQtdeTabelas_ = rotulo(QString(), "lblTitLeiauteQtdeTabelas");
    linha->addWidget(rotulo(QStringLiteral("Tabela:"), "lblLeiauteTabela"));
    linha->addWidget(cmbLeiauteTabelas_);
    linha->addWidget(lblTitLeiauteQtdeTabelas_);
    linha->addStretch(1);
    vc->addLayout(linha);
    grdLeiaute_ = nomear(new QTableView, "grdLeiaute");
    grdLeiaute_->verticalHeader()->hide();
    vc->addWidget(grdLeiaute_, 1);
    pgcLeiaute_->addTab(consulta, kSubpaginaConsultaLeiaute);

    auto* impressao = nomear(new QWidget, "tbsLeiauteImpressao");
    auto* vi = new QVBoxLayout(impressao);
    vi->addStretch(1);
    pgcLeiaute_->addTab(impressao, kSubpaginaImpressaoLeiaute);
}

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
}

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
    exibicao::mostrarLegenda(lblTitLeiauteQtdeTabelas_, t, Rotulo::lblTitLeiauteQtdeTabelas);
    if (a == Alteracao::Listas || a == Alteracao::Tudo) mostrarListas();
}

// The rule base's tables, keeping the one selected when it is still there.
void PaginaLeiaute::mostrarListas() {
    const std::vector<std::string>& nomes = contexto_.sessao().cmbLeiauteTabelas;
    const QString atual = cmbLeiauteTabelas_->currentText();
    bool iguais = cmbLeiauteTabelas_->count() == static_cast<int>(nomes.size());
    for (int i = 0; iguais && i < cmbLeiauteTabelas_->count(); ++i)
        iguais = cmbLeiauteTabelas_->itemText(i) == exibicao::texto(nomes[i]);
    if (iguais) return;
    const QSignalBlocker b(cmbLeiauteTabelas_);
    cmbLeiauteTabelas_->clear();
    for (const std::string& n : nomes) cmbLeiauteTabelas_->addItem(exibicao::texto(n));
    const int i = cmbLeiauteTabelas_->findText(atual);
    cmbLeiauteTabelas_->setCurrentIndex(i >= 0 ? i : (cmbLeiauteTabelas_->count() > 0 ? 0 : -1));
}

void PaginaLeiaute::aoEntrar() {
    if (pgcLeiaute_->currentIndex() == 0) cmbLeiauteTabelas_->setFocus();
}

}  // namespace nevra::janela
