// The main window's events: first show and the deferred start-up, keys, resize, close and the page
// change.
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QKeyEvent>
#include <QMimeData>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include "engine/carregar_regras.h"
#include "engine/painel.h"
#include "shell/ambiente.h"
#include "shell/cabecalho_janela.h"
#include "shell/janela_principal.h"
#include "shell/pagina_processamento.h"
#include "shell/pagina_tabelas_excecao.h"
#include "shell/pagina_versoes.h"
#include "shell/painel_erros.h"
#include "shell/painel_parametros_carga.h"
#include "shell/painel_pasta.h"
#include "shell/textos_janela.h"

namespace nevra::janela {

// ---- first show and deferred start-up

void TfrmPrincipal::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (!primeiroShow_) return;
    primeiroShow_ = false;
    if (windowHandle()) windowHandle()->installEventFilter(this);
    aoPrimeiroShow();
}

void TfrmPrincipal::aoPrimeiroShow() {
    cabecalho_->definirInicio(QDateTime::currentDateTime());
    s_.habilitar(Controle::tbsTabelasExcecao, false);
    s_.habilitar(Controle::tbsEnvioObrigatorio, false);
    vibResetarINI_ = VIB_RESTAURAR_CONFIGURACAO_ && !vibResetouINI_;

    // Maintainer mode shows the hash and PDF options; everyone else always runs both checks.
    const bool naLista = contaManutencao(opcoes_.usuario);
    modoManutencao_ = opcoes_.depuracao || naLista;
    const bool marcadas = !(opcoes_.depuracao && !naLista);
    processamento_->parametros()->definirModoManutencao(modoManutencao_);
    s_.painel.chkValidarHASH = marcadas;
    s_.painel.chkValidarPDF = marcadas;
    s_.seletoresAlterados();
    cabecalho_->atualizarAvisoResolucao(frameGeometry().size());
    QTimer::singleShot(0, this, &TfrmPrincipal::aposShow);
}

void TfrmPrincipal::aposShow() {
    ++ocupado_;
    s_.definirCursorEspera(true);
    s_.definirOperacao(kVerificandoInicio.toStdString());
    s_.repintar();

    if (vibResetarINI_ && QFile::exists(vgsArquivoINI_)) QFile::remove(vgsArquivoINI_);

    mtdHabilitarMesInicial(s_);
    s_.seletoresAlterados();

    const bool basicos = mtdVerificarArquivosBasicos(s_).ok();
    if (basicos) {
        mtdCarregarRegras(s_);
        s_.definirOperacao(kSemAtividade.toStdString());
    }
    // Controls that need the rule base stay down when it did not load, even with every file present.
    const bool regras = basicos && s_.regrasCarregadas;
    s_.habilitar(Controle::edtCodUG, basicos);
    cabecalho_->habilitarAtualizacoes(basicos);
    s_.habilitar(Controle::pnlParametros, regras);
    s_.habilitar(Controle::grdErro, regras);
    s_.habilitar(Controle::tbsLeiaute, regras);
    s_.habilitar(Controle::btnCarregarParametros,
                 regras && s_.painel.cbxTipoCargaCompleta.valor() != kValorSeparador);
    if (QTableView* grade = processamento_->erros()->grdErro();
        pgcProcessamento_->currentWidget() == processamento_ && grade->isEnabled())
        grade->setFocus();

    versoes_->incluirVersaoEmExecucao(vgsVersaoPrograma_, opcoes_.arquivoPrograma);
    processamento_->pasta()->posicionarArvore();
    s_.repintar();
    s_.definirCursorEspera(false);
    --ocupado_;
    atualizarHabilitacao();
    inicioConcluido_ = true;
    emit inicioTerminado();
}

// ---- a folder dropped on the window

QString TfrmPrincipal::pastaArrastada(const QMimeData* dados) {
    if (!dados || !dados->hasUrls()) return {};
    for (const QUrl& u : dados->urls())
        if (u.isLocalFile() && QDir(u.toLocalFile()).exists()) return u.toLocalFile();
    return {};
}

void TfrmPrincipal::dragEnterEvent(QDragEnterEvent* e) {
    if (!ocupado() && !pastaArrastada(e->mimeData()).isEmpty()) e->acceptProposedAction();
}

void TfrmPrincipal::dropEvent(QDropEvent* e) {
    const QString pasta = pastaArrastada(e->mimeData());
    if (ocupado() || pasta.isEmpty()) return;
    pgcProcessamento_->setCurrentWidget(processamento_);
    selecionarPasta(pasta);
    e->acceptProposedAction();
}

// ---- resize, keys, close

void TfrmPrincipal::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    cabecalho_->atualizarAvisoResolucao(frameGeometry().size());
}

bool TfrmPrincipal::eventFilter(QObject* alvo, QEvent* e) {
    // The window's own surface receives each key once, before the focused control does.
    if (e->type() == QEvent::KeyPress && alvo == windowHandle()) teclaPressionada(static_cast<QKeyEvent*>(e));
    return QMainWindow::eventFilter(alvo, e);
}

// The window sees every key before the focused control, and passes it on in every case.
bool TfrmPrincipal::teclaPressionada(QKeyEvent* e) {
    if (e->isAutoRepeat()) return false;
    QWidget* pagina = pgcProcessamento_->currentWidget();
    if (pagina == processamento_ && e->modifiers() == Qt::NoModifier &&
        processamento_->teclaDeFuncao(e->key()))
        return true;
    if (pagina == leiaute_ && e->key() == Qt::Key_P && e->modifiers() == Qt::ControlModifier) {
        leiaute_->imprimirPorAtalho();
        return true;
    }
    return false;
}

void TfrmPrincipal::closeEvent(QCloseEvent* e) {
    if (ocupado()) {
        // Closing in the middle of work would pull the session from under it: ask the work to stop.
        s_.vibCancelarProcessamento = true;
        e->ignore();
        return;
    }
    if (!fechando_) {
        fechando_ = true;
        gravarConfiguracao();
    }
    e->accept();
    QMainWindow::closeEvent(e);
}

// ---- pages

void TfrmPrincipal::pgcProcessamentoChange(int) {
    if (ocupado()) return;
    s_.definirTexto(Rotulo::lblOperacao, kSemAtividade.toStdString());
    if (pgcProcessamento_->currentWidget() == excecao_) excecao_->aoEntrar();
    if (pgcProcessamento_->currentWidget() == leiaute_) leiaute_->aoEntrar();
}

}  // namespace nevra::janela
