#pragma once
// TfrmPrincipal: the main window. It shows the engine's session through its header and its pages
// (processing, excluded tables, mandatory tables, layout, versions) and is the engine's port to the
// user: it shows its dialogs, lets pending window messages run during long work, and drives the
// shared progress window. The engine's state lives in the session; the window keeps only what is its
// own (placement, the settings file, start-up, the keys it sees before its controls).
#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>

class QMimeData;
#include <QString>
#include <functional>
#include <memory>

#include "sessao/porta_ui.h"
#include "sessao/sessao.h"
#include "shell/ambiente.h"
#include "shell/contexto_paginas.h"
#include "shell/csv_leiaute_janela.h"
#include "shell/pagina_leiaute.h"

class QTabWidget;
class QTimer;

namespace nevra {
class Atualizador;
}

namespace nevra::janela {

class BarraStatusJanela;
class CabecalhoJanela;
class PaginaObrigatorias;
class PaginaProcessamento;
class PaginaTabelasExcecao;
class PaginaVersoes;
class TfrmAuxProcessando;
class TfrmSplash;

class TfrmPrincipal : public QMainWindow, public PortaUI, public ContextoPaginas {
    Q_OBJECT
  public:
    explicit TfrmPrincipal(OpcoesJanela opcoes, QWidget* pai = nullptr);
    ~TfrmPrincipal() override;

    Sessao& sessao() override { return s_; }
    const OpcoesJanela& opcoes() const { return opcoes_; }
    const QString& vgsArquivoINI() const { return vgsArquivoINI_; }
    const QString& vgsPastaPrograma() const { return vgsPastaPrograma_; }
    OpcoesLeiaute& opcoesLeiaute();
    bool modoManutencao() const { return modoManutencao_; }
    // True once the deferred start-up (basic files, rule base, step states) has finished.
    bool inicioConcluido() const { return inicioConcluido_; }
    // True while a parameter load or a validation run is working.
    bool ocupado() const override { return ocupado_ > 0; }

    // The versions and the self-update of the header (its server comes from the settings file).
    Atualizador& atualizador() { return *atualizador_; }

    // The splash window that doubles as the about box (kept alive, hidden, after start-up).
    void definirSplash(TfrmSplash* splash);
    // Brings the window to the front (asked by a second instance).
    void trazerParaFrente();

    // The folder selected in the folder tree ("" when none).
    QString pastaSelecionada() const;
    // Selects a folder in the folder tree, as the user would.
    void selecionarPasta(const QString& pasta);
    // The folder a drag carries (the first local folder among its addresses), "" when none.
    static QString pastaArrastada(const QMimeData* dados);

    // The classic dialog presentation, centred on this window.
    int mtdExibirMensagemClassica(const QString& mensagem, int tipo, unsigned botoes = mbOK,
                                  const QString& cabecalho = {}, const QString& legenda = {},
                                  int botaoPadrao = 0);

    // How the exclusion-list commands ask for a file: title, save (true) or open; "" = cancelled.
    // Replaced in tests; the default shows the platform's file dialog.
    std::function<QString(const QString& titulo, bool salvar)> escolherArquivoLista;
    // How the package step asks where to save: "" = cancelled. Replaced in tests; the default shows
    // the platform's save dialog, which asks before overwriting.
    std::function<QString(const PedidoArquivo& pedido)> escolherArquivoPacote;
    // Where the layout CSV export writes: the single file or the folder. Replaced in tests; the
    // default shows the platform's dialogs.
    EscolhasCsvLeiaute escolhasCsvLeiaute;

    // ---- the engine's port
    int exibirMensagem(const Mensagem& m) override;
    void processarMensagens() override;
    void telaAlterada(const Tela& tela, Alteracao alteracao) override;
    void focarGradeErros() override;
    void focarControle(Controle c) override;
    std::optional<std::filesystem::path> escolherArquivoSalvar(const PedidoArquivo& pedido) override;
    void temporizadorAtualizacao(bool ligado) override;
    void executarAcaoTemporizador() override;
    void progressoMostrar(const std::string& titulo) override;
    void progressoFaixa(int min, int max, const std::string& texto) override;
    void progressoPosicao(int posicao) override;
    void progressoFechar() override;

  signals:
    void inicioTerminado();
    // A new program file was installed: the program is to start it and end.
    void reinicioSolicitado();

  protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    // A folder dropped on the window becomes the load's folder.
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

  private:
    // ---- composition (janela_principal.cpp)
    void montarJanela();
    void ligarSinais();
    // The enabled states again (the busy mark changed).
    void atualizarHabilitacao();
    void atualizarAbas();
    void atualizarCursor();
    void executarOperacao(const char* nome, const std::function<void()>& operacao) override;
    QString escolherArquivo(const QString& titulo, bool salvar) override;

    // ---- settings file (janela_configuracao.cpp)
    void lerConfiguracao();
    void gravarConfiguracao();

    // ---- start-up and events (janela_eventos.cpp)
    void aoPrimeiroShow();
    void aposShow();
    bool teclaPressionada(QKeyEvent* e);
    void pgcProcessamentoChange(int indice);

    // ---- versions and updates (janela_versoes.cpp)
    void montarAtualizacao();
    void executarAtualizacao(const char* nome, const std::function<void()>& operacao);

    OpcoesJanela opcoes_;
    Sessao s_;
    QString vgsVersaoPrograma_;
    QString vgsPastaPrograma_;
    QString vgsArquivoINI_;
    bool vibResetouINI_ = false;
    bool VIB_RESTAURAR_CONFIGURACAO_ = false;
    bool vibResetarINI_ = false;
    bool modoManutencao_ = false;
    bool primeiroShow_ = true;
    bool inicioConcluido_ = false;
    bool fechando_ = false;
    bool montada_ = false;
    int ocupado_ = 0;
    // While an operation runs, findings reach the grid in batches: the list's change is only marked,
    // and the grid catches up when events are next let through (at most every few hundredths of a
    // second) or when the operation ends.
    bool gradePendente_ = false;
    QElapsedTimer ultimosEventos_;
    void mostrarGradePendente();
    bool cursorEsperaAplicado_ = false;
    QPointer<TfrmAuxProcessando> progresso_;
    QTimer* tmrAtualizaAPP_ = nullptr;
    std::unique_ptr<Atualizador> atualizador_;
    BarraStatusJanela* barra_ = nullptr;

    CabecalhoJanela* cabecalho_ = nullptr;
    QTabWidget* pgcProcessamento_ = nullptr;
    PaginaProcessamento* processamento_ = nullptr;
    PaginaTabelasExcecao* excecao_ = nullptr;
    PaginaObrigatorias* obrigatorias_ = nullptr;
    PaginaLeiaute* leiaute_ = nullptr;
    PaginaVersoes* versoes_ = nullptr;
};

}  // namespace nevra::janela
