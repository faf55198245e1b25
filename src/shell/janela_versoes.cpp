// The main window's versions and updates: the version captions of the header and the status bar, the
// rules history, and the update controls, driven by the engine's update operations.
#include <QTabWidget>
#include <QTimer>

#include "atualizacao/atualizador.h"
#include "shell/arquivo_ini.h"
#include "shell/barra_status_janela.h"
#include "shell/cabecalho_janela.h"
#include "shell/janela_principal.h"
#include "shell/pagina_versoes.h"
#include "shell/textos_janela.h"

namespace nevra::janela {

void TfrmPrincipal::montarAtualizacao() {
    ConfiguracaoAtualizacao config;
    ArquivoIni ini(vgsArquivoINI_);
    ini.carregar();
    config.urlBase =
        ini.lerTexto(kSecaoAtualizacao, kChaveServidorAtualizacao, QString::fromLatin1(kUrlAtualizacaoPadrao))
            .toStdString();
    if (config.urlBase.empty()) config.urlBase = kUrlAtualizacaoPadrao;
    if (config.urlBase.back() != '/') config.urlBase += '/';
    config.https.arquivoCA =
        ini.lerTexto(kSecaoAtualizacao, kChaveCertificadosAtualizacao, QString()).toStdString();
    atualizador_ = std::make_unique<Atualizador>(s_, std::move(config));
    atualizador_->aoAlterarTela = [this](const TelaVersoes& t) {
        cabecalho_->mostrarVersoes(t);
        barra_->definirVersaoRegras(QString::fromStdString(t.pnlVersaoRegras));
        if (t.historicoRegras) versoes_->mostrarHistoricoRegras(QString::fromStdString(*t.historicoRegras));
    };
    versoes_->avisar = [this](const QString& texto) { mtdExibirMensagemClassica(texto, mtAtencao); };

    connect(cabecalho_, &CabecalhoJanela::lblVerficarAtualizacaoClick, this, [this] {
        executarAtualizacao("lblVerficarAtualizacaoClick",
                            [this] { atualizador_->lblVerficarAtualizacaoClick(); });
    });
    connect(cabecalho_, &CabecalhoJanela::lblVersaoSistemaClick, this, [this] {
        executarAtualizacao("lblVersaoSistemaClick", [this] { atualizador_->lblVersaoSistemaClick(); });
    });
    connect(cabecalho_, &CabecalhoJanela::lblInfoAtualizacaoClick, this,
            [this] { atualizador_->lblInfoAtualizacaoClick(); });
    connect(cabecalho_, &CabecalhoJanela::imgAtualizacaoCinzaClick, this, [this] {
        pgcProcessamento_->setCurrentWidget(versoes_);
        versoes_->mostrarHistoricoPrograma();
    });
}

// An update operation as long work; a new program file asks for the restart once it has ended.
void TfrmPrincipal::executarAtualizacao(const char* nome, const std::function<void()>& operacao) {
    if (ocupado()) return;
    executarOperacao(nome, operacao);
    if (atualizador_->reinicioPendente()) QTimer::singleShot(0, this, &TfrmPrincipal::reinicioSolicitado);
}

}  // namespace nevra::janela
