// The main window's creation and its side of the engine's port: dialogs, the message pump, and
// showing the page model, the parameter panel, the table lists and the error list.
#include "shell/janela_principal.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QTreeView>

#include "engine/painel.h"
#include "sessao/erros.h"
#include "shell/ambiente.h"
#include "shell/arquivo_ini.h"
#include "shell/dialogos.h"
#include "shell/janela_progresso.h"
#include "shell/janela_splash.h"
#include "shell/modelo_erros.h"
#include "shell/textos_janela.h"
#include "shell/widgets_auxiliares.h"

namespace nevra::janela {

namespace {

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

void definirTextoSeDiferente(Tela& t, Rotulo r, const char* texto) {
    std::string& atual = t.textos[static_cast<size_t>(r)];
    if (atual.empty()) atual = texto;
}

// Fills a combo box with a selector's items (caption shown, value kept) when they differ.
void sincronizarItens(QComboBox* c, const Seletor& seletor) {
    bool iguais = c->count() == static_cast<int>(seletor.itens.size());
    for (int i = 0; iguais && i < c->count(); ++i)
        iguais = c->itemText(i) == q(seletor.itens[i].legenda) &&
                 c->itemData(i).toString() == q(seletor.itens[i].valor);
    if (!iguais) {
        c->clear();
        for (const ItemSeletor& it : seletor.itens) c->addItem(q(it.legenda), q(it.valor));
    }
    if (c->currentIndex() != seletor.indice) c->setCurrentIndex(seletor.indice);
}

void sincronizarLista(QListWidget* l, const std::vector<std::string>& nomes) {
    bool iguais = l->count() == static_cast<int>(nomes.size());
    for (int i = 0; iguais && i < l->count(); ++i) iguais = l->item(i)->text() == q(nomes[i]);
    if (iguais) return;
    l->clear();
    for (const std::string& n : nomes) l->addItem(q(n));
}

}  // namespace

OpcoesJanela OpcoesJanela::doAmbiente() {
    OpcoesJanela o;
    o.arquivoPrograma = QCoreApplication::applicationFilePath();
    o.pastaDados = mtdPastaEspecial();
    o.usuario = mtdUsuarioLogado();
    o.versao = mtdVersaoPrograma();
    o.depuracao = mtdEmDepuracao();
    return o;
}

TfrmPrincipal::TfrmPrincipal(OpcoesJanela opcoes, QWidget* pai)
    : QMainWindow(pai), opcoes_(std::move(opcoes)), s_(*this) {
    setObjectName(kSecaoPrincipal);
    vgsVersaoPrograma_ = opcoes_.versao;
    vgsPastaPrograma_ = pastaDoPrograma(opcoes_.arquivoPrograma);
    vgsArquivoINI_ = mtdArquivoINI(opcoes_.pastaDados, opcoes_.arquivoPrograma, opcoes_.usuario);
    s_.vgsPastaPrograma = std::filesystem::path(vgsPastaPrograma_.toStdString());
    s_.usuarioLogado = opcoes_.usuario.toStdString();
    escolherArquivoLista = [this](const QString& titulo, bool salvar) {
        return escolherArquivoPadrao(titulo, salvar);
    };

    // Designed captions of the page, until the engine writes them.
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
    rotulos_ = {lblOperacao_,
                lblXML_,
                lblRegistro_,
                lblHoraInicio_,
                lblHoraFim_,
                lblTempoDecorrido_,
                lblTituloErroProcessamento_,
                lblQtdeArquivo_,
                lblQtdeXML_,
                lblQtdePDF_,
                lblQtdeRTF_,
                lblLocalProcessamento_,
                lblTipoFiscalizado_,
                lblCompetencia_,
                lblTipoValidacao_,
                lblTabelasObrigatorias_,
                lbLlstTabelasCarga_,
                lblLstTabelasExcecao_,
                lblTitLeiauteQtdeTabelas_,
                nullptr /* btnFechar: a button */};
    // The three pages are tabs: their state is applied to the page control.
    controles_ = {btnCarregarParametros_,
                  btnProcessar_,
                  btnGerarZIP_,
                  btnFechar_,
                  pnlParametros_,
                  grdErro_,
                  nullptr,
                  nullptr,
                  nullptr,
                  cbxMesReferencia_,
                  chkValidarPDFnaCargaCompleta_,
                  edtCodUG_};
    Q_ASSERT(rotulos_.size() == static_cast<int>(Rotulo::Quantidade));
    Q_ASSERT(controles_.size() == static_cast<int>(Controle::Quantidade));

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
    lblUsuarioLogado_->setText(opcoes_.usuario.isEmpty() ? kUsuarioIndisponivel : opcoes_.usuario);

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

    // The previous program file a self-update leaves behind.
    if (const QString antigo = vgsPastaPrograma_ + kArquivoProgramaAntigo; QFile::exists(antigo))
        QFile::remove(antigo);

    telaAlterada(s_.tela, Alteracao::Tudo);
}

TfrmPrincipal::~TfrmPrincipal() {
    if (cursorEsperaAplicado_) QApplication::restoreOverrideCursor();
    if (progresso_) delete progresso_.data();
}

void TfrmPrincipal::definirSplash(TfrmSplash* splash) {
    splash_ = splash;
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

// ---- the engine's port

int TfrmPrincipal::exibirMensagem(const Mensagem& m) {
    // The dialog is answered with the normal pointer, also in the middle of long work.
    if (cursorEsperaAplicado_) QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int r = mtdExibirMensagem(isVisible() ? this : nullptr, windowTitle(), m);
    if (cursorEsperaAplicado_) QApplication::restoreOverrideCursor();
    return r;
}

void TfrmPrincipal::processarMensagens() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void TfrmPrincipal::telaAlterada(const Tela&, Alteracao a) {
    if (rotulos_.isEmpty()) return;  // still being built
    atualizarTextos();
    atualizarHabilitacao();
    atualizarBarra();
    atualizarCursor();
    if (a == Alteracao::Seletores || a == Alteracao::Tudo) atualizarPainel();
    if (a == Alteracao::Listas || a == Alteracao::Tudo) atualizarListas();
    if (a == Alteracao::Erros || a == Alteracao::Tudo) atualizarGrade();
}

void TfrmPrincipal::focarGradeErros() {
    atualizarGrade();
    if (!grdErro_->isEnabled()) return;
    grdErro_->setFocus();
    if (modeloErros_->rowCount() > 0) {
        const int linha = qBound(0, s_.cdsErros.ativa() ? s_.cdsErros.numeroRegistro() - 1 : 0,
                                 modeloErros_->rowCount() - 1);
        grdErro_->setCurrentIndex(modeloErros_->index(linha, 0));
    }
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
    progresso_->definirTitulo(q(titulo));
    progresso_->mostrar();
}

void TfrmPrincipal::progressoFaixa(int min, int max, const std::string& texto) {
    if (progresso_) progresso_->setGaugeMinMax(min, max, q(texto));
}

void TfrmPrincipal::progressoPosicao(int posicao) {
    if (progresso_) progresso_->setGaugePos(posicao);
}

void TfrmPrincipal::progressoFechar() {
    if (progresso_) progresso_->fechar();
    progresso_ = nullptr;
}

// ---- showing the session

void TfrmPrincipal::atualizarTextos() {
    const Tela& t = s_.tela;
    for (int i = 0; i < rotulos_.size(); ++i) {
        QLabel* l = rotulos_[i];
        if (!l) continue;
        const QString texto = q(t.textos[i]);
        if (l == lblLocalProcessamento_) {
            // Long paths are shortened in the middle; the whole path is the hint.
            l->setToolTip(texto);
            l->setProperty("caminho", texto);
            const int largura = qMax(60, l->parentWidget()->contentsRect().width() - 12);
            l->setText(l->fontMetrics().elidedText(texto, Qt::ElideMiddle, largura));
        } else {
            l->setText(texto);
        }
    }
    btnFechar_->setText(q(t.texto(Rotulo::btnFechar)));

    static const char* const cores[] = {"", "color: #0a7d1e;", "color: #c8102e;"};
    const QString estilo = QString::fromLatin1(cores[static_cast<int>(t.corOperacao)]);
    if (lblOperacao_->styleSheet() != estilo) lblOperacao_->setStyleSheet(estilo);
}

void TfrmPrincipal::atualizarHabilitacao() {
    const Tela& t = s_.tela;
    for (int i = 0; i < controles_.size(); ++i)
        if (controles_[i]) controles_[i]->setEnabled(t.habilitado[i]);
    const int paginas[][2] = {
        {static_cast<int>(Controle::tbsLeiaute), pgcProcessamento_->indexOf(tbsLeiaute_)},
        {static_cast<int>(Controle::tbsTabelasExcecao), pgcProcessamento_->indexOf(tbsTabelasExcecao_)},
        {static_cast<int>(Controle::tbsEnvioObrigatorio), pgcProcessamento_->indexOf(tbsEnvioObrigatorio_)}};
    for (const auto& p : paginas) {
        pgcProcessamento_->setTabEnabled(p[1], t.habilitado[p[0]]);
        pgcProcessamento_->widget(p[1])->setEnabled(t.habilitado[p[0]]);
    }
    // While work runs the folder and the table lists stay as the work found them.
    objRzShellTreeArqs_->setEnabled(!ocupado());
    for (QWidget* w : {static_cast<QWidget*>(btnCopia_), static_cast<QWidget*>(btnApaga_),
                       static_cast<QWidget*>(btnGravarLista_), static_cast<QWidget*>(btnCarregarLista_),
                       static_cast<QWidget*>(lstTabelas_), static_cast<QWidget*>(lstTabelasExcecao_)})
        w->setEnabled(!ocupado());
}

void TfrmPrincipal::atualizarBarra() {
    const Tela& t = s_.tela;
    const int partes = qMax(1, t.barraPartes);
    if (barraProgresso_->maximum() != partes) barraProgresso_->setRange(0, partes);
    barraProgresso_->setValue(qBound(0, t.barraPosicao, partes));
    barraProgresso_->setVisible(t.barraVisivel);
    imgProcessando_->setVisible(t.animacaoVisivel);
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

void TfrmPrincipal::atualizarPainel() {
    ++atualizandoPainel_;
    const PainelParametros& p = s_.painel;
    {
        const QSignalBlocker b1(chkEsferaMunicipal_), b2(chkEsferaEstadual_), b3(cbxTipoFiscalizado_),
            b4(chkPossuiPrevidenciaPropria_), b5(cbxExercicio_), b6(cbxMesReferencia_),
            b7(cbxTipoCargaCompleta_), b8(chkArquivoXML_), b9(chkArquivoPDF_), b10(chkArquivoXML_PDF_),
            b11(chkCargaNormalCompleta_), b12(chkValidarPDFnaCargaCompleta_), b13(edtTamanhoPagPDF_),
            b14(edtCodUG_), b15(chkValidarHASH_), b16(chkValidarPDF_);
        (p.esferaMunicipal ? chkEsferaMunicipal_ : chkEsferaEstadual_)->setChecked(true);
        sincronizarItens(cbxTipoFiscalizado_, p.cbxTipoFiscalizado);
        chkPossuiPrevidenciaPropria_->setChecked(p.chkPossuiPrevidenciaPropria);
        sincronizarItens(cbxExercicio_, p.cbxExercicio);
        sincronizarItens(cbxMesReferencia_, p.cbxMesReferencia);
        sincronizarItens(cbxTipoCargaCompleta_, p.cbxTipoCargaCompleta);
        switch (p.tipoValidacao) {
            case TipoValidacao::SomenteXML:
                chkArquivoXML_->setChecked(true);
                break;
            case TipoValidacao::SomentePDF:
                chkArquivoPDF_->setChecked(true);
                break;
            case TipoValidacao::XMLePDF:
                chkArquivoXML_PDF_->setChecked(true);
                break;
            case TipoValidacao::CargaCompleta:
                chkCargaNormalCompleta_->setChecked(true);
                break;
        }
        chkValidarPDFnaCargaCompleta_->setChecked(p.chkValidarPDFnaCargaCompleta);
        if (edtTamanhoPagPDF_->text() != q(p.edtTamanhoPagPDF))
            edtTamanhoPagPDF_->setText(q(p.edtTamanhoPagPDF));
        if (edtCodUG_->text() != q(p.edtCodUG)) edtCodUG_->setText(q(p.edtCodUG));
        chkValidarHASH_->setChecked(p.chkValidarHASH);
        chkValidarPDF_->setChecked(p.chkValidarPDF);
    }
    // The engine's focus request ("the focus goes to the selector").
    const std::pair<const Seletor*, QComboBox*> seletores[] = {
        {&p.cbxTipoFiscalizado, cbxTipoFiscalizado_},
        {&p.cbxExercicio, cbxExercicio_},
        {&p.cbxMesReferencia, cbxMesReferencia_},
        {&p.cbxTipoCargaCompleta, cbxTipoCargaCompleta_}};
    for (const auto& [seletor, combo] : seletores)
        if (seletor->temFoco && !combo->hasFocus() && combo->isEnabled() && isVisible()) combo->setFocus();
    --atualizandoPainel_;
}

void TfrmPrincipal::atualizarListas() {
    sincronizarLista(lstTabelas_, s_.lstTabelas);
    sincronizarLista(lstTabelasExcecao_, s_.lstTabelasExcecao);
    sincronizarLista(lstTabelasObrigatorias_, s_.lstTabelasObrigatorias);
    const QString atual = cmbLeiauteTabelas_->currentText();
    bool iguais = cmbLeiauteTabelas_->count() == static_cast<int>(s_.cmbLeiauteTabelas.size());
    for (int i = 0; iguais && i < cmbLeiauteTabelas_->count(); ++i)
        iguais = cmbLeiauteTabelas_->itemText(i) == q(s_.cmbLeiauteTabelas[i]);
    if (!iguais) {
        const QSignalBlocker b(cmbLeiauteTabelas_);
        cmbLeiauteTabelas_->clear();
        for (const std::string& n : s_.cmbLeiauteTabelas) cmbLeiauteTabelas_->addItem(q(n));
        const int i = cmbLeiauteTabelas_->findText(atual);
        cmbLeiauteTabelas_->setCurrentIndex(i >= 0 ? i : (cmbLeiauteTabelas_->count() > 0 ? 0 : -1));
    }
}

void TfrmPrincipal::atualizarGrade() {
    const int antes = modeloErros_->rowCount();
    modeloErros_->atualizar();
    if (modeloErros_->rowCount() != antes) {
        aplicarAlturaLinhas();
        if (modeloErros_->rowCount() > antes && antes > 0) grdErro_->scrollToBottom();
        if (!grdErro_->currentIndex().isValid()) grdErroLinhaAtual();
    }
    if (modeloErros_->rowCount() == 0) edtDescErro_->clear();
}

void TfrmPrincipal::aplicarAlturaLinhas() {
    const int normal = grdErro_->fontMetrics().lineSpacing() + 6;
    grdErro_->verticalHeader()->setMinimumSectionSize(normal);
    grdErro_->verticalHeader()->setDefaultSectionSize(chkLinha200Porcento_->isChecked() ? normal * 2
                                                                                        : normal);
}

// Columns keep their proportions when the grid changes width.
void TfrmPrincipal::ajustarColunasGrade() {
    if (ajustandoColunas_ || proporcoesColunas_.isEmpty()) return;
    const int disponivel = grdErro_->viewport()->width();
    if (disponivel <= 0) return;
    double total = 0;
    for (double p : proporcoesColunas_) total += p;
    if (total <= 0) return;
    ajustandoColunas_ = true;
    int usado = 0;
    QHeaderView* cab = grdErro_->horizontalHeader();
    for (int visual = 0; visual < cab->count(); ++visual) {
        const int logico = cab->logicalIndex(visual);
        const int largura = visual == cab->count() - 1
                                ? disponivel - usado
                                : static_cast<int>(disponivel * proporcoesColunas_[logico] / total);
        cab->resizeSection(logico, qMax(30, largura));
        usado += largura;
    }
    ajustandoColunas_ = false;
}

void TfrmPrincipal::executarOperacao(const char* nome, const std::function<void()>& operacao) {
    ++ocupado_;
    atualizarHabilitacao();
    try {
        operacao();
    } catch (const std::exception& e) {
        s_.mtdExibirMensagem(std::string("Ocorreu um erro em ") + nome + ":\r" + e.what(), mtErro);
    }
    --ocupado_;
    atualizarHabilitacao();
}

}  // namespace nevra::janela
