// The main window's creation and composition, and its side of the engine's port: dialogs, the
// message pump, the progress window, and the page model handed to the header and the pages.
#include "shell/janela_principal.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "atualizacao/atualizador.h"
#include "engine/painel.h"
#include "sessao/erros.h"
#include "shell/arquivo_ini.h"
#include "shell/barra_status_janela.h"
#include "shell/cabecalho_janela.h"
#include "shell/dialogos.h"
#include "shell/janela_preview.h"
#include "shell/janela_progresso.h"
#include "shell/montagem_apoio.h"
#include "shell/pagina_obrigatorias.h"
#include "shell/pagina_processamento.h"
#include "shell/pagina_tabelas_excecao.h"
#include "shell/pagina_versoes.h"
#include "shell/painel_erros.h"
#include "shell/painel_pasta.h"
#include "shell/relatorio_leiaute_janela.h"
#include "shell/textos_janela.h"
#include "shell/widgets_auxiliares.h"

namespace nevra::janela {

using namespace montagem;

namespace {

void definirTextoSeDiferente(Tela& t, Rotulo r, const char* texto) {
    std::string& atual = t.textos[static_cast<size_t>(r)];
    if (atual.empty()) atual = texto;
}

}  // namespace

TfrmPrincipal::TfrmPrincipal(OpcoesJanela opcoes, QWidget* pai)
    : QMainWindow(pai), opcoes_(std::move(opcoes)), s_(*this) {
    setObjectName(kSecaoPrincipal);
    vgsVersaoPrograma_ = opcoes_.versao;
    s_.vgsVersaoPrograma = vgsVersaoPrograma_.toStdString();
    vgsPastaPrograma_ = pastaDoPrograma(opcoes_.arquivoPrograma);
    vgsArquivoINI_ = mtdArquivoINI(opcoes_.pastaDados, opcoes_.arquivoPrograma, opcoes_.usuario);
    s_.vgsPastaPrograma = std::filesystem::path(vgsPastaPrograma_.toStdString());
    s_.usuarioLogado = opcoes_.usuario.toStdString();
    escolherArquivoLista = [this](const QString& titulo, bool salvar) {
        return PaginaTabelasExcecao::escolherArquivoLista(this, titulo, pastaSelecionada(), salvar);
    };
    escolherArquivoPacote = [this](const PedidoArquivo& pedido) {
        return dialogoSalvar(this, pedido, pastaSelecionada());
    };
    escolhasCsvLeiaute = janela::escolhasCsvLeiaute(this);

    // Designed captions of the pages, until the engine writes them.
    Tela& t = s_.tela;
    definirTextoSeDiferente(t, Rotulo::lblTituloErroProcessamento, "0 erro(s) no processamento:");
    definirTextoSeDiferente(t, Rotulo::lblQtdeXML, "0 arq(s) XMLs");
    definirTextoSeDiferente(t, Rotulo::lblQtdePDF, "0 arq(s) PDFs");
    definirTextoSeDiferente(t, Rotulo::lblQtdeRTF, "0 arq(s) RTFs");
    definirTextoSeDiferente(t, Rotulo::lblHoraInicio, "aguardando...");
    definirTextoSeDiferente(t, Rotulo::lblHoraFim, "aguardando...");
    definirTextoSeDiferente(t, Rotulo::lblTempoDecorrido, "aguardando...");
    definirTextoSeDiferente(t, Rotulo::lbLlstTabelasCarga, "Tabelas que poderão ser validadas:");
    definirTextoSeDiferente(t, Rotulo::lblLstTabelasExcecao,
                            "Tabelas que deverão ser excluídas da validação:");
    definirTextoSeDiferente(t, Rotulo::lblTabelasObrigatorias, "Tabela(s) de envio obrigatório:");

    setWindowTitle(kPrefixoLegenda + vgsVersaoPrograma_);
    montarJanela();
    setAcceptDrops(true);

    tmrAtualizaAPP_ = new QTimer(this);
    tmrAtualizaAPP_->setObjectName(QStringLiteral("tmrAtualizaAPP"));
    tmrAtualizaAPP_->setInterval(1000);
    connect(tmrAtualizaAPP_, &QTimer::timeout, this, [] { QCoreApplication::processEvents(); });

    // The designed state of the parameter panel and an empty error list.
    inicializarPainel(s_, "2017");
    mtdLimparErros(s_);
    s_.tempoLimitePDFTools = 5;
    s_.vgiQtdeArquivos = 0;
    s_.carga.vgbValidarAnexos = false;
    s_.vibDescending = false;
    s_.vibCancelarProcessamento = false;
    s_.vgsArquivoPDFTools = "KSAQZ.PDFTools.exe";
    s_.visCampoOrdem = "NOMEARQUIVOXML";
    cabecalho_->definirUsuario(opcoes_.usuario);

    // The settings file of a version that asks for a fresh start is deleted once, at start-up.
    VIB_RESTAURAR_CONFIGURACAO_ = vgsVersaoPrograma_ == kVersaoRestauracao;
    {
        ArquivoIni ini(vgsArquivoINI_);
        ini.carregar();
        vibResetouINI_ = ini.lerTexto(kSecaoPrincipal, kChaveResetouINI + vgsVersaoPrograma_, QString()) ==
                         QStringLiteral("S");
    }
    ligarSinais();
    lerConfiguracao();
    mtdDescreverCarga(s_);
    montarAtualizacao();

    // The previous program file a self-update leaves behind.
    if (const QString antigo = vgsPastaPrograma_ + kArquivoProgramaAntigo; QFile::exists(antigo))
        QFile::remove(antigo);
    atualizador_->mtdExibirVersoes();

    telaAlterada(s_.tela, Alteracao::Tudo);
}

TfrmPrincipal::~TfrmPrincipal() {
    atualizador_.reset();
    if (cursorEsperaAplicado_) QApplication::restoreOverrideCursor();
    if (progresso_) delete progresso_.data();
    // The pages show the session's tables (the error grid's model reads the error list): they go
    // before the session, which is destroyed right after this body.
    montada_ = false;
    delete centralWidget();
    cabecalho_ = nullptr;
    pgcProcessamento_ = nullptr;
    processamento_ = nullptr;
    excecao_ = nullptr;
    obrigatorias_ = nullptr;
    leiaute_ = nullptr;
    versoes_ = nullptr;
}

// The header over the five pages, and the status bar. The header and the pages are built apart and
// only then placed, so their controls join the window's Tab order in the order they are laid out.
void TfrmPrincipal::montarJanela() {
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("pnlPrincipal"));
    auto* v = new QVBoxLayout(central);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    cabecalho_ = new CabecalhoJanela(vgsVersaoPrograma_);
    v->addWidget(cabecalho_);

    pgcProcessamento_ = nomear(new QTabWidget, "pgcProcessamento");
    pgcProcessamento_->setDocumentMode(false);
    processamento_ = new PaginaProcessamento(*this, cabecalho_->edtCodUG());
    excecao_ = new PaginaTabelasExcecao(*this);
    obrigatorias_ = new PaginaObrigatorias(*this);
    leiaute_ = new PaginaLeiaute(*this);
    versoes_ = new PaginaVersoes;
    pgcProcessamento_->addTab(processamento_,
                              kPaginaProcessamento + vgsVersaoPrograma_ + QStringLiteral("   "));
    pgcProcessamento_->addTab(excecao_, kPaginaExcecao);
    pgcProcessamento_->addTab(obrigatorias_, kPaginaObrigatorias);
    pgcProcessamento_->addTab(leiaute_, kPaginaLeiaute);
    pgcProcessamento_->addTab(versoes_, kPaginaVersao);
    auto* margemPaginas = new QWidget;
    auto* mp = new QVBoxLayout(margemPaginas);
    mp->setContentsMargins(6, 6, 6, 4);
    mp->addWidget(pgcProcessamento_);
    v->addWidget(margemPaginas, 1);
    // The header and the pages fill the window; in a window smaller than they can be laid out in (a
    // small screen at a large scaling) they scroll instead of pushing the window's edges off screen.
    setCentralWidget(nomear(new AreaRolavel(central), "sbxPrincipal"));
    barra_ = new BarraStatusJanela;
    setStatusBar(barra_);
    montada_ = true;
}

void TfrmPrincipal::ligarSinais() {
    connect(pgcProcessamento_, &QTabWidget::currentChanged, this, &TfrmPrincipal::pgcProcessamentoChange);
    connect(processamento_, &PaginaProcessamento::cargaParametrosTerminada, this, [this] {
        excecao_->mostrarListas();
        obrigatorias_->mostrarListas();
        leiaute_->mostrarListas();
    });
    connect(processamento_, &PaginaProcessamento::fecharSolicitado, this, &QWidget::close);
    // From a finding of a data file to its field in the layout of the load's exercise.
    processamento_->erros()->irParaLeiaute = [this](const QString& arquivo, const QString& campo) {
        pgcProcessamento_->setCurrentWidget(leiaute_);
        leiaute_->verificarCampo(QString::fromStdString(s_.painel.cbxExercicio.valor()), arquivo, campo);
    };
    leiaute_->voltarAoProcessamento = [this] { pgcProcessamento_->setCurrentWidget(processamento_); };
    instalarRelatorioLeiaute(*leiaute_, {[this] { return vgsArquivoINI_; },
                                         [this](relatorio::DocumentoRelatorio& doc) {
                                             mostrarPreviewRelatorio(this, doc, vgsArquivoINI_);
                                         }});
    leiaute_->relatorio.gerarCSV = [this](PaginaLeiaute& pagina) {
        executarOperacao("btnGerarCSVClick", [&] { btnGerarCSVClick(pagina, s_, escolhasCsvLeiaute); });
    };
}

OpcoesLeiaute& TfrmPrincipal::opcoesLeiaute() {
    return leiaute_->opcoes();
}

void TfrmPrincipal::definirSplash(TfrmSplash* splash) {
    cabecalho_->definirSplash(splash);
}

void TfrmPrincipal::trazerParaFrente() {
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
}

int TfrmPrincipal::mtdExibirMensagemClassica(const QString& mensagem, int tipo, unsigned botoes,
                                             const QString& cabecalho, const QString& legenda,
                                             int botaoPadrao) {
    if (cursorEsperaAplicado_) QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int r =
        janela::mtdExibirMensagemClassica(this, mensagem, tipo, botoes, cabecalho, legenda, botaoPadrao);
    if (cursorEsperaAplicado_) QApplication::restoreOverrideCursor();
    return r;
}

QString TfrmPrincipal::pastaSelecionada() const {
    return processamento_->pasta()->pastaSelecionada();
}

void TfrmPrincipal::selecionarPasta(const QString& pasta) {
    processamento_->pasta()->selecionarPasta(pasta);
}

// ---- the engine's port

int TfrmPrincipal::exibirMensagem(const Mensagem& m) {
    // The dialog is answered with the normal pointer, also in the middle of long work.
    if (cursorEsperaAplicado_) QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int r = mtdExibirMensagem(isVisible() ? this : nullptr, windowTitle(), m);
    if (cursorEsperaAplicado_) QApplication::restoreOverrideCursor();
    return r;
}

// Letting events through costs far more than recording a finding, so during an operation it happens
// at most every few hundredths of a second: often enough for the cancel button and a live window.
void TfrmPrincipal::processarMensagens() {
    constexpr qint64 kIntervaloMs = 40;
    if (ocupado_ > 0 && ultimosEventos_.isValid() && ultimosEventos_.elapsed() < kIntervaloMs) return;
    mostrarGradePendente();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    ultimosEventos_.start();
}

void TfrmPrincipal::mostrarGradePendente() {
    if (!gradePendente_) return;
    gradePendente_ = false;
    processamento_->mostrarTela(s_.tela, Alteracao::Erros);
}

void TfrmPrincipal::telaAlterada(const Tela& t, Alteracao a) {
    if (!montada_) return;  // still being built
    if (a == Alteracao::Erros && ocupado_ > 0) {
        gradePendente_ = true;
        return;
    }
    gradePendente_ = false;  // every change below shows the grid's page too
    processamento_->mostrarTela(t, a);
    excecao_->mostrarTela(t, a);
    obrigatorias_->mostrarTela(t, a);
    leiaute_->mostrarTela(t, a);
    cabecalho_->mostrarTela(t);
    atualizarAbas();
    atualizarCursor();
}

void TfrmPrincipal::focarGradeErros() {
    mostrarGradePendente();
    processamento_->erros()->focar();
}

void TfrmPrincipal::focarControle(Controle c) {
    if (c == Controle::edtCodUG) cabecalho_->edtCodUG()->setFocus();
}

std::optional<std::filesystem::path> TfrmPrincipal::escolherArquivoSalvar(const PedidoArquivo& pedido) {
    const QString escolhido = escolherArquivoPacote(pedido);
    if (escolhido.isEmpty()) return std::nullopt;
    return std::filesystem::path(escolhido.toStdString());
}

void TfrmPrincipal::temporizadorAtualizacao(bool ligado) {
    if (ligado)
        tmrAtualizaAPP_->start();
    else
        tmrAtualizaAPP_->stop();
}

void TfrmPrincipal::executarAcaoTemporizador() {
    QCoreApplication::processEvents();
}

void TfrmPrincipal::progressoMostrar(const std::string& titulo) {
    if (!progresso_) progresso_ = new TfrmAuxProcessando(this);
    progresso_->definirTitulo(QString::fromStdString(titulo));
    progresso_->mostrar();
}

void TfrmPrincipal::progressoFaixa(int min, int max, const std::string& texto) {
    if (progresso_) progresso_->setGaugeMinMax(min, max, QString::fromStdString(texto));
}

void TfrmPrincipal::progressoPosicao(int posicao) {
    if (progresso_) progresso_->setGaugePos(posicao);
}

void TfrmPrincipal::progressoFechar() {
    if (progresso_) progresso_->fechar();
    progresso_ = nullptr;
}

// ---- showing the session

void TfrmPrincipal::atualizarHabilitacao() {
    const Tela& t = s_.tela;
    processamento_->atualizarHabilitacao(t);
    cabecalho_->atualizarHabilitacao(t);
    excecao_->atualizarHabilitacao();
    atualizarAbas();
}

// The three pages the engine switches are tabs: their state goes to the page control.
void TfrmPrincipal::atualizarAbas() {
    const Tela& t = s_.tela;
    const std::pair<Controle, QWidget*> paginas[] = {{Controle::tbsLeiaute, leiaute_},
                                                     {Controle::tbsTabelasExcecao, excecao_},
                                                     {Controle::tbsEnvioObrigatorio, obrigatorias_}};
    for (const auto& [controle, pagina] : paginas) {
        pgcProcessamento_->setTabEnabled(pgcProcessamento_->indexOf(pagina), t.ativo(controle));
        pagina->setEnabled(t.ativo(controle));
    }
}

void TfrmPrincipal::atualizarCursor() {
    const bool espera = s_.tela.cursorEspera;
    if (espera == cursorEsperaAplicado_) return;
    if (espera)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
    cursorEsperaAplicado_ = espera;
}

void TfrmPrincipal::executarOperacao(const char* nome, const std::function<void()>& operacao) {
    ++ocupado_;
    ultimosEventos_.invalidate();  // the operation's first chance to let events through is taken
    atualizarHabilitacao();
    try {
        operacao();
    } catch (const std::exception& e) {
        s_.mtdExibirMensagem(std::string("Ocorreu um erro em ") + nome + ":\r" + e.what(), mtErro);
    }
    --ocupado_;
    mostrarGradePendente();
    atualizarHabilitacao();
}

QString TfrmPrincipal::escolherArquivo(const QString& titulo, bool salvar) {
    return escolherArquivoLista(titulo, salvar);
}

}  // namespace nevra::janela
