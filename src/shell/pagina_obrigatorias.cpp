// The mandatory tables page.
#include "shell/pagina_obrigatorias.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "sessao/sessao.h"
#include "shell/contexto_paginas.h"
#include "shell/exibicao_apoio.h"
#include "shell/montagem_apoio.h"

namespace nevra::janela {

using namespace montagem;

// Builds a bold caption over the list; the caption text is set later by mostrarTela, not here.
PaginaObrigatorias::PaginaObrigatorias(ContextoPaginas& contexto, QWidget* pai)
    : QWidget(pai), contexto_(contexto) {
    setObjectName(QStringLiteral("tbsEnvioObrigatorio"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(12, 10, 12, 10);
    lblTabelasObrigatorias_ = rotulo(QString(), "lblTabelasObrigatorias");
    lblTabelasObrigatorias_->setFont(fonteRelativa(font(), 1.0, true));
    lstTabelasObrigatorias_ = nomear(new QListWidget, "lstTabelasObrigatorias");
    v->addWidget(lblTabelasObrigatorias_);
    // Stretch factor 1 gives the list all the spare height, while the caption keeps its natural
    // size.
    v->addWidget(lstTabelasObrigatorias_, 1);
}

// The caption is refreshed on every call, but the list only on Listas or Tudo, so other changes
// leave its entries and selection as they are.
void PaginaObrigatorias::mostrarTela(const Tela& t, Alteracao a) {
    exibicao::mostrarLegenda(lblTabelasObrigatorias_, t, Rotulo::lblTabelasObrigatorias);
    if (a == Alteracao::Listas || a == Alteracao::Tudo) mostrarListas();
}

void PaginaObrigatorias::mostrarListas() {
    // Copies the session's mandatory table list into the widget.
    exibicao::sincronizarLista(lstTabelasObrigatorias_, contexto_.sessao().lstTabelasObrigatorias);
}

}  // namespace nevra::janela
