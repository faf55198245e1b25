#pragma once
// TfrmPrincipal: the main window. It shows the engine's session (the processing page model, the
// parameter panel, the table lists and the error list) and is the engine's port to the user: it
// shows its dialogs, lets pending window messages run during long work, and drives the shared
// progress window. The engine's state lives in the session; the window keeps only what is its own
// (placement, grid layout, options of pages that are not the engine's).
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "sessao/porta_ui.h"
#include "sessao/sessao.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QTimer;
class QTreeView;

namespace nevra::janela {

class ArquivoIni;
class ComboFechamento;
class ModeloErros;
class RotuloClicavel;
class TfrmAuxProcessando;
class TfrmSplash;

// Where the window finds its surroundings; tests point these at temporary folders.
struct OpcoesJanela {
    QString arquivoPrograma;  // full path of the program file (its folder is the program folder)
    QString pastaDados;       // per-user application-data folder (the settings file goes there)
    QString usuario;          // logged-on user, upper-cased
    QString versao;           // program version, four numbers
    bool depuracao = false;   // a debugger is attached
    static OpcoesJanela doAmbiente();
};

// Options of the layout pages kept in the settings file.
struct OpcoesLeiaute {
    QString cmbLeiauteExercicio = QStringLiteral("2017");
    QString cmbLeiauteExercicioImpressao = QStringLiteral("2017");
    bool chkLeiauteImprimirDescricaoTabela = true;
    bool chkLeiauteImprimirCargaTabela = true;
    bool chkLeiauteImprimirValorValidoCampo = true;
    bool chkLeiauteImprimirObservacaoCampo = true;
    bool chkLeiauteImprimirOmitirRegras = false;
    bool chkLeiauteImprimirOmitirCampos = false;
    bool chkLeiauteImprimirUmaPorPagina = false;
    bool chkLeiauteImprimirTabelaOrigem = false;
    bool chkLeiauteLimparAntes = false;
    bool chkGeraCSVUnico = false;
    QString RzSelectFolderDialog;
    int RzSelectFolderDialogHeight = 600;
    int RzSelectFolderDialogWidth = 800;
};

class TfrmPrincipal : public QMainWindow, public PortaUI {
    Q_OBJECT
  public:
    explicit TfrmPrincipal(OpcoesJanela opcoes, QWidget* pai = nullptr);
    ~TfrmPrincipal() override;

    Sessao& sessao() { return s_; }
    const OpcoesJanela& opcoes() const { return opcoes_; }
    const QString& vgsArquivoINI() const { return vgsArquivoINI_; }
    const QString& vgsPastaPrograma() const { return vgsPastaPrograma_; }
    OpcoesLeiaute& opcoesLeiaute() { return opcoesLeiaute_; }
    bool modoManutencao() const { return modoManutencao_; }
    // True once the deferred start-up (basic files, rule base, step states) has finished.
    bool inicioConcluido() const { return inicioConcluido_; }
    // True while a parameter load or a validation run is working.
    bool ocupado() const { return ocupado_ > 0; }

    // The splash window that doubles as the about box (kept alive, hidden, after start-up).
    void definirSplash(TfrmSplash* splash);
    // Brings the window to the front (asked by a second instance).
    void trazerParaFrente();

    // The folder selected in the folder tree ("" when none).
    QString pastaSelecionada() const;
    // Selects a folder in the folder tree, as the user would.
    void selecionarPasta(const QString& pasta);

    // The classic dialog presentation, centred on this window.
    int mtdExibirMensagemClassica(const QString& mensagem, int tipo, unsigned botoes = mbOK,
                                  const QString& cabecalho = {}, const QString& legenda = {},
                                  int botaoPadrao = 0);

    // How the exclusion-list commands ask for a file: title, save (true) or open; "" = cancelled.
    // Replaced in tests; the default shows the platform's file dialog.
    std::function<QString(const QString& titulo, bool salvar)> escolherArquivoLista;

    // ---- the engine's port
    int exibirMensagem(const Mensagem& m) override;
    void processarMensagens() override;
    void telaAlterada(const Tela& tela, Alteracao alteracao) override;
    void focarGradeErros() override;
    void temporizadorAtualizacao(bool ligado) override;
    void executarAcaoTemporizador() override;
    void progressoMostrar(const std::string& titulo) override;
    void progressoFaixa(int min, int max, const std::string& texto) override;
    void progressoPosicao(int posicao) override;
    void progressoFechar() override;

  signals:
    void inicioTerminado();

  protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

  private:
    // ---- building (janela_montagem.cpp)
    void montarJanela();
    QWidget* montarCabecalho();
    QWidget* montarPaginaProcessamento();
    QWidget* montarPainelParametros();
    QWidget* montarPainelPasta();
    QWidget* montarPainelAndamento();
    QWidget* montarPainelGrade();
    QWidget* montarRodape();
    QWidget* montarPaginaExcecao();
    QWidget* montarPaginaObrigatorias();
    QWidget* montarPaginaLeiaute();
    QWidget* montarPaginaVersao();
    void montarBarraStatus();
    void posicionarArvore();
    void ligarSinais();

    // ---- settings file (janela_configuracao.cpp)
    void lerConfiguracao();
    void gravarConfiguracao();
    void restaurarColunasGrade(const ArquivoIni& ini);
    void salvarColunasGrade(ArquivoIni& ini) const;

    // ---- start-up and events (janela_eventos.cpp)
    void aoPrimeiroShow();
    void aposShow();
    void atualizarAvisoResolucao();
    bool teclaPressionada(QKeyEvent* e);
    void pgcProcessamentoChange(int indice);
    void objRzShellTreeArqsChange();
    void btnCarregarParametrosClick();
    void btnProcessarClick();
    void btnFecharClick();
    void lblNEVRAModulo1Click();
    void lblTituloAgenteClick();
    void btnCopiaClick();
    void btnApagaClick();
    void btnGravarListaClick();
    void btnCarregarListaClick();
    void chkLinha200PorcentoClick();
    void grdErroLinhaAtual();
    // A user change of the parameter panel: widgets to the session, the engine's handler, and the
    // session back to the widgets.
    void alterarPainel(const std::function<void()>& acao);
    void copiarPainelDosWidgets();
    QString escolherArquivoPadrao(const QString& titulo, bool salvar);

    // ---- showing the session (janela_principal.cpp)
    void atualizarTextos();
    void atualizarHabilitacao();
    void atualizarBarra();
    void atualizarCursor();
    void atualizarPainel();
    void atualizarListas();
    void atualizarGrade();
    void aplicarAlturaLinhas();
    void ajustarColunasGrade();

    // An engine operation started by the user: marks the window busy (so a nested message pump
    // cannot start a second one or close the window) and reports an unexpected failure.
    void executarOperacao(const char* nome, const std::function<void()>& operacao);

    OpcoesJanela opcoes_;
    Sessao s_;
    OpcoesLeiaute opcoesLeiaute_;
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
    int ocupado_ = 0;
    int atualizandoPainel_ = 0;
    bool cursorEsperaAplicado_ = false;
    bool ajustandoColunas_ = false;
    QList<double> proporcoesColunas_;
    QVector<QLabel*> rotulos_;     // by Rotulo: the captions the engine writes
    QVector<QWidget*> controles_;  // by Controle: the controls whose enabled state it sets
    QPointer<TfrmSplash> splash_;
    QPointer<TfrmAuxProcessando> progresso_;
    QTimer* tmrAtualizaAPP_ = nullptr;

    // header
    RotuloClicavel* lblNEVRAModulo1_ = nullptr;
    RotuloClicavel* imgBlue_ = nullptr;
    RotuloClicavel* lblTituloAgente_ = nullptr;
    QLabel* lblDataHoraInicio_ = nullptr;
    QLabel* lblUsuarioLogado_ = nullptr;
    QLabel* lblQtdeArquivo_ = nullptr;
    QLineEdit* edtCodUG_ = nullptr;
    QFrame* shpResolucao_ = nullptr;
    QLabel* lblResolucao_ = nullptr;
    QLabel* lblResolucaoAtual_ = nullptr;
    QLabel* lblVersaoSistema_ = nullptr;
    QLabel* lblVerficarAtualizacao_ = nullptr;
    QLabel* lblInfoAtualizacao_ = nullptr;
    QLabel* imgAtualizacaoAzul_ = nullptr;
    QLabel* imgAtualizacaoCinza_ = nullptr;
    QCheckBox* chkVerificacaoAutomatica_ = nullptr;

    // pages
    QTabWidget* pgcProcessamento_ = nullptr;
    QWidget* tbsProcessamento_ = nullptr;
    QWidget* tbsTabelasExcecao_ = nullptr;
    QWidget* tbsEnvioObrigatorio_ = nullptr;
    QWidget* tbsLeiaute_ = nullptr;
    QWidget* tbsVersao_ = nullptr;
    QTabWidget* pgcExcecao_ = nullptr;
    QTabWidget* pgcLeiaute_ = nullptr;
    QTabWidget* pgcVersao_ = nullptr;

    // processing page: folder
    QTreeView* objRzShellTreeArqs_ = nullptr;
    QFileSystemModel* modeloPastas_ = nullptr;
    QLabel* lblQtdeXML_ = nullptr;
    QLabel* lblQtdePDF_ = nullptr;
    QLabel* lblQtdeRTF_ = nullptr;
    QLabel* lblLocalProcessamento_ = nullptr;

    // processing page: parameters
    QGroupBox* pnlParametros_ = nullptr;
    QRadioButton* chkEsferaMunicipal_ = nullptr;
    QRadioButton* chkEsferaEstadual_ = nullptr;
    QComboBox* cbxTipoFiscalizado_ = nullptr;
    QCheckBox* chkPossuiPrevidenciaPropria_ = nullptr;
    QComboBox* cbxExercicio_ = nullptr;
    ComboFechamento* cbxMesReferencia_ = nullptr;
    QComboBox* cbxTipoCargaCompleta_ = nullptr;
    QRadioButton* chkArquivoXML_ = nullptr;
    QRadioButton* chkArquivoPDF_ = nullptr;
    QRadioButton* chkArquivoXML_PDF_ = nullptr;
    QRadioButton* chkCargaNormalCompleta_ = nullptr;
    QCheckBox* chkValidarPDFnaCargaCompleta_ = nullptr;
    QLineEdit* edtTamanhoPagPDF_ = nullptr;
    QCheckBox* chkValidarHASH_ = nullptr;
    QCheckBox* chkValidarPDF_ = nullptr;
    QLabel* lblTipoFiscalizado_ = nullptr;
    QLabel* lblCompetencia_ = nullptr;
    QLabel* lblTipoValidacao_ = nullptr;

    // processing page: progress
    QLabel* lblXML_ = nullptr;
    QLabel* lblRegistro_ = nullptr;
    QLabel* lblHoraInicio_ = nullptr;
    QLabel* lblHoraFim_ = nullptr;
    QLabel* lblTempoDecorrido_ = nullptr;
    QProgressBar* barraProgresso_ = nullptr;
    QProgressBar* imgProcessando_ = nullptr;

    // processing page: error grid
    QLabel* lblTituloErroProcessamento_ = nullptr;
    QTableView* grdErro_ = nullptr;
    ModeloErros* modeloErros_ = nullptr;
    QPlainTextEdit* edtDescErro_ = nullptr;
    QCheckBox* chkLinha200Porcento_ = nullptr;

    // footer
    QLabel* lblOperacao_ = nullptr;
    QPushButton* btnCarregarParametros_ = nullptr;
    QPushButton* btnProcessar_ = nullptr;
    QPushButton* btnGerarZIP_ = nullptr;
    QPushButton* btnFechar_ = nullptr;

    // exclusion and mandatory pages
    QListWidget* lstTabelas_ = nullptr;
    QListWidget* lstTabelasExcecao_ = nullptr;
    QLabel* lbLlstTabelasCarga_ = nullptr;
    QLabel* lblLstTabelasExcecao_ = nullptr;
    QPushButton* btnCopia_ = nullptr;
    QPushButton* btnApaga_ = nullptr;
    QPushButton* btnGravarLista_ = nullptr;
    QPushButton* btnCarregarLista_ = nullptr;
    QListWidget* lstTabelasObrigatorias_ = nullptr;
    QLabel* lblTabelasObrigatorias_ = nullptr;

    // layout and version pages
    QComboBox* cmbLeiauteTabelas_ = nullptr;
    QLabel* lblTitLeiauteQtdeTabelas_ = nullptr;
    QTableView* grdLeiaute_ = nullptr;
    QPlainTextEdit* mmoVersao_ = nullptr;
    QPlainTextEdit* mmoHistoricoRegras_ = nullptr;

    // status bar
    QLabel* pnlVersaoRegras_ = nullptr;
    QLabel* pnlURL_ = nullptr;
    QLabel* pnlURLNevra_ = nullptr;
};

}  // namespace nevra::janela
