// The versions page.
#include "shell/pagina_versoes.h"

#include <QDateTime>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include "shell/montagem_apoio.h"
#include "shell/textos_janela.h"

namespace nevra::janela {

using namespace montagem;

PaginaVersoes::PaginaVersoes(QWidget* pai) : QWidget(pai) {
    setObjectName(QStringLiteral("tbsVersao"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(6, 6, 6, 6);
    pgcVersao_ = nomear(new QTabWidget, "pgcVersao");
    v->addWidget(pgcVersao_);
    mmoVersao_ = nomear(new QPlainTextEdit, "mmoVersao");
    mmoVersao_->setReadOnly(true);
    mmoVersao_->setPlainText(quebras(kHistoricoPrograma));
    auto* app = nomear(new QWidget, "tbsHistoricoAPP");
    (new QVBoxLayout(app))->addWidget(mmoVersao_);
    pgcVersao_->addTab(app, kSubpaginaHistoricoAPP);
    mmoHistoricoRegras_ = nomear(new QPlainTextEdit, "mmoHistoricoRegras");
    mmoHistoricoRegras_->setReadOnly(true);
    auto* regras = nomear(new QWidget, "tbsHistoricoRegras");
    (new QVBoxLayout(regras))->addWidget(mmoHistoricoRegras_);
    pgcVersao_->addTab(regras, kSubpaginaHistoricoRegras);
}

void PaginaVersoes::incluirVersaoEmExecucao(const QString& versao, const QString& arquivoPrograma) {
    if (mmoVersao_->toPlainText().contains(versao)) return;
    const QDateTime data = QFileInfo(arquivoPrograma).lastModified();
    const QString cabeca =
        QStringLiteral("v") + versao + QStringLiteral(" em ") +
        (data.isValid() ? data : QDateTime::currentDateTime()).toString(QStringLiteral("dd/MM/yyyy"));
    mmoVersao_->setPlainText(cabeca + QLatin1Char('\n') + kLinhaMelhorias + QStringLiteral("\n\n") +
                             mmoVersao_->toPlainText());
}

}  // namespace nevra::janela
