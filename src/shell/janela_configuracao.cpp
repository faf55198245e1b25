// The per-user settings file of the main window: read once at creation (each key applied at once, in
// the order of the keys) and written once at close. The window keeps its placement and the fresh-start
// mark; the processing and layout pages read and write their own keys, and the error grid its column
// layout in a section of its own.
#include <QGuiApplication>
#include <QScreen>

#include "shell/arquivo_ini.h"
#include "shell/cabecalho_janela.h"
#include "shell/janela_principal.h"
#include "shell/pagina_processamento.h"
#include "shell/painel_erros.h"
#include "shell/textos_janela.h"

namespace nevra::janela {

void TfrmPrincipal::lerConfiguracao() {
    ArquivoIni ini(vgsArquivoINI_);
    ini.carregar();
    SecaoConfiguracao secao(ini, kSecaoPrincipal);

    // The window's designed placement, within the screen.
    QSize tamanho(1280, 720);
    if (const QScreen* tela = QGuiApplication::primaryScreen()) {
        const QRect area = tela->availableGeometry();
        tamanho = tamanho.boundedTo(area.size());
        resize(tamanho);
        move(area.x() + (area.width() - tamanho.width()) / 2,
             area.y() + (area.height() - tamanho.height()) / 2);
    } else {
        resize(tamanho);
    }

    processamento_->lerConfiguracao(secao);
    cabecalho_->definirVerificacaoAutomatica(false);
    leiaute_->lerConfiguracao(secao);

    s_.seletoresAlterados();
    mtdLerGravarPosicaoForm(ini, kSecaoPrincipal, *this, 'C');
    processamento_->erros()->restaurarColunas(ini);
    leiaute_->restaurarColunas(ini);
}

void TfrmPrincipal::gravarConfiguracao() {
    ArquivoIni ini(vgsArquivoINI_);
    ini.carregar();
    // The section is written afresh, keys in their order; keys this version does not know follow.
    QList<QPair<QString, QString>> outras;
    for (const QString& chave : ini.chaves(kSecaoPrincipal))
        outras.append({chave, ini.lerTexto(kSecaoPrincipal, chave, QString())});
    ini.apagarSecao(kSecaoPrincipal);

    SecaoConfiguracao secao(ini, kSecaoPrincipal);
    mtdLerGravarPosicaoForm(ini, kSecaoPrincipal, *this, 'G');
    ini.gravarTexto(kSecaoPrincipal, kChaveResetouINI + vgsVersaoPrograma_, QStringLiteral("S"));
    processamento_->gravarConfiguracao(secao);
    secao.gravar("chkVerificacaoAutomatica", cabecalho_->verificacaoAutomatica());
    leiaute_->gravarConfiguracao(secao);
    for (const auto& [chave, valor] : outras)
        if (!ini.existe(kSecaoPrincipal, chave)) ini.gravarTexto(kSecaoPrincipal, chave, valor);
    processamento_->erros()->salvarColunas(ini);
    leiaute_->salvarColunas(ini);
    // The update server's address (and an extra certificate authority for a private server) stay
    // as the user left them; written so that the file shows where updates come from.
    ini.gravarTexto(kSecaoAtualizacao, kChaveServidorAtualizacao,
                    QString::fromStdString(atualizador_->configuracao().urlBase));
    ini.gravarTexto(kSecaoAtualizacao, kChaveCertificadosAtualizacao,
                    QString::fromStdString(atualizador_->configuracao().https.arquivoCA));
    ini.gravar();
}

}  // namespace nevra::janela
