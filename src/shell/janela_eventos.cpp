// The main window's events: first show and the deferred start-up, keys, resize, close, the folder
// tree, the step buttons, the parameter panel and the table lists.
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QTreeView>
#include <QWindow>

#include "engine/carregar_regras.h"
#include "engine/painel.h"
#include "engine/parametros.h"
#include "engine/validacao.h"
#include "shell/ambiente.h"
#include "shell/janela_principal.h"
#include "shell/janela_splash.h"
#include "shell/modelo_erros.h"
#include "shell/textos_janela.h"
#include "shell/widgets_auxiliares.h"

namespace nevra::janela {

namespace {

std::vector<int> linhasSelecionadas(const QListWidget* l) {
    std::vector<int> r;
    for (const QListWidgetItem* it : l->selectedItems()) r.push_back(l->row(it));
    std::sort(r.begin(), r.end());
    return r;
}

}  // namespace

void TfrmPrincipal::ligarSinais() {
    connect(imgBlue_, &RotuloClicavel::clicado, this, &TfrmPrincipal::lblNEVRAModulo1Click);
    connect(lblNEVRAModulo1_, &RotuloClicavel::clicado, this, &TfrmPrincipal::lblNEVRAModulo1Click);
    connect(lblTituloAgente_, &RotuloClicavel::clicado, this, &TfrmPrincipal::lblTituloAgenteClick);
    connect(pgcProcessamento_, &QTabWidget::currentChanged, this, &TfrmPrincipal::pgcProcessamentoChange);
    connect(objRzShellTreeArqs_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { objRzShellTreeArqsChange(); });

    connect(btnCarregarParametros_, &QPushButton::clicked, this, &TfrmPrincipal::btnCarregarParametrosClick);
    connect(btnProcessar_, &QPushButton::clicked, this, &TfrmPrincipal::btnProcessarClick);
    connect(btnFechar_, &QPushButton::clicked, this, &TfrmPrincipal::btnFecharClick);

    // The parameter panel: every user change goes through the engine's handler.
    connect(chkEsferaMunicipal_, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado) alterarPainel([this] { chkEsferaClick(s_, true); });
    });
    connect(chkEsferaEstadual_, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado) alterarPainel([this] { chkEsferaClick(s_, false); });
    });
    for (QComboBox* c : {cbxTipoFiscalizado_, cbxExercicio_, cbxTipoCargaCompleta_})
        connect(c, &QComboBox::currentIndexChanged, this,
                [this] { alterarPainel([this] { cbxTipoCargaChange(s_); }); });
    connect(cbxMesReferencia_, &QComboBox::currentIndexChanged, this,
            [this] { alterarPainel([this] { cbxMesReferenciaChange(s_); }); });
    connect(cbxMesReferencia_, &ComboFechamento::listaFechada, this,
            [this] { alterarPainel([this] { cbxMesReferenciaCloseUp(s_); }); });
    connect(chkPossuiPrevidenciaPropria_, &QCheckBox::clicked, this,
            [this] { alterarPainel([this] { chkPossuiPrevidenciaPropriaClick(s_); }); });
    const std::pair<QRadioButton*, TipoValidacao> tipos[] = {
        {chkArquivoXML_, TipoValidacao::SomenteXML},
        {chkArquivoPDF_, TipoValidacao::SomentePDF},
        {chkArquivoXML_PDF_, TipoValidacao::XMLePDF},
        {chkCargaNormalCompleta_, TipoValidacao::CargaCompleta}};
    for (const auto& [botao, tipo] : tipos) {
        const TipoValidacao t = tipo;
        connect(botao, &QRadioButton::toggled, this, [this, t](bool marcado) {
            if (marcado) alterarPainel([this, t] { chkTipoValidacaoClick(s_, t); });
        });
    }
    connect(chkValidarPDFnaCargaCompleta_, &QCheckBox::clicked, this, [this](bool marcado) {
        alterarPainel([this, marcado] { chkValidarPDFnaCargaCompletaClick(s_, marcado); });
    });
    for (QLineEdit* e : {edtTamanhoPagPDF_, edtCodUG_})
        connect(e, &QLineEdit::textEdited, this, [this] { copiarPainelDosWidgets(); });
    for (QCheckBox* c : {chkValidarHASH_, chkValidarPDF_})
        connect(c, &QCheckBox::clicked, this, [this] { copiarPainelDosWidgets(); });

    // The error grid.
    connect(grdErro_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { grdErroLinhaAtual(); });
    connect(chkLinha200Porcento_, &QCheckBox::clicked, this, &TfrmPrincipal::chkLinha200PorcentoClick);
    connect(grdErro_->horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        if (ajustandoColunas_) return;
        for (int c = 0; c < proporcoesColunas_.size(); ++c)
            proporcoesColunas_[c] = grdErro_->horizontalHeader()->sectionSize(c);
    });
    grdErro_->viewport()->installEventFilter(this);
    lstTabelas_->installEventFilter(this);
    lstTabelasExcecao_->installEventFilter(this);

    // The table lists.
    connect(btnCopia_, &QPushButton::clicked, this, &TfrmPrincipal::btnCopiaClick);
    connect(btnApaga_, &QPushButton::clicked, this, &TfrmPrincipal::btnApagaClick);
    connect(btnGravarLista_, &QPushButton::clicked, this, &TfrmPrincipal::btnGravarListaClick);
    connect(btnCarregarLista_, &QPushButton::clicked, this, &TfrmPrincipal::btnCarregarListaClick);
    connect(lstTabelas_, &QListWidget::itemDoubleClicked, this, &TfrmPrincipal::btnCopiaClick);
    connect(lstTabelasExcecao_, &QListWidget::itemDoubleClicked, this, &TfrmPrincipal::btnApagaClick);
}

// ---- first show and deferred start-up

void TfrmPrincipal::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (!primeiroShow_) return;
    primeiroShow_ = false;
    if (windowHandle()) windowHandle()->installEventFilter(this);
    aoPrimeiroShow();
}

void TfrmPrincipal::aoPrimeiroShow() {
    lblDataHoraInicio_->setText(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    s_.habilitar(Controle::tbsTabelasExcecao, false);
    s_.habilitar(Controle::tbsEnvioObrigatorio, false);
    vibResetarINI_ = VIB_RESTAURAR_CONFIGURACAO_ && !vibResetouINI_;

    // Maintainer mode shows the hash and PDF options; everyone else always runs both checks.
    const bool naLista = contaManutencao(opcoes_.usuario);
    modoManutencao_ = opcoes_.depuracao || naLista;
    const bool marcadas = !(opcoes_.depuracao && !naLista);
    for (QCheckBox* c : {chkValidarHASH_, chkValidarPDF_}) {
        c->setVisible(modoManutencao_);
        c->setEnabled(modoManutencao_);
    }
    s_.painel.chkValidarHASH = marcadas;
    s_.painel.chkValidarPDF = marcadas;
    s_.seletoresAlterados();
    atualizarAvisoResolucao();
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
    for (QWidget* w :
         {static_cast<QWidget*>(lblVerficarAtualizacao_), static_cast<QWidget*>(lblInfoAtualizacao_),
          static_cast<QWidget*>(chkVerificacaoAutomatica_)})
        w->setEnabled(basicos);
    s_.habilitar(Controle::pnlParametros, regras);
    s_.habilitar(Controle::grdErro, regras);
    s_.habilitar(Controle::tbsLeiaute, regras);
    s_.habilitar(Controle::btnCarregarParametros,
                 regras && s_.painel.cbxTipoCargaCompleta.valor() != kValorSeparador);
    if (pgcProcessamento_->currentWidget() == tbsProcessamento_ && grdErro_->isEnabled())
        grdErro_->setFocus();

    // The running version heads the program history.
    if (!mmoVersao_->toPlainText().contains(vgsVersaoPrograma_)) {
        const QDateTime data = QFileInfo(opcoes_.arquivoPrograma).lastModified();
        const QString cabeca =
            QStringLiteral("v") + vgsVersaoPrograma_ + QStringLiteral(" em ") +
            (data.isValid() ? data : QDateTime::currentDateTime()).toString(QStringLiteral("dd/MM/yyyy"));
        mmoVersao_->setPlainText(cabeca + QLatin1Char('\n') + kLinhaMelhorias + QStringLiteral("\n\n") +
                                 mmoVersao_->toPlainText());
    }
    posicionarArvore();
    s_.repintar();
    s_.definirCursorEspera(false);
    --ocupado_;
    atualizarHabilitacao();
    inicioConcluido_ = true;
    emit inicioTerminado();
}

// ---- resize, keys, close

void TfrmPrincipal::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    atualizarAvisoResolucao();
}

void TfrmPrincipal::moveEvent(QMoveEvent* e) {
    QMainWindow::moveEvent(e);
}

void TfrmPrincipal::atualizarAvisoResolucao() {
    const QSize externo = frameGeometry().size();
    lblResolucaoAtual_->setText(QStringLiteral("[") + QString::number(externo.width()) +
                                QStringLiteral(" x ") + QString::number(externo.height()) +
                                QStringLiteral(" píxeis]"));
    const bool pequena = externo.width() < 1280 || externo.height() < 720;
    shpResolucao_->setVisible(pequena);
    lblResolucao_->setVisible(pequena);
}

bool TfrmPrincipal::eventFilter(QObject* alvo, QEvent* e) {
    if (e->type() == QEvent::Resize && alvo == grdErro_->viewport()) {
        QTimer::singleShot(0, this, &TfrmPrincipal::ajustarColunasGrade);
    } else if (e->type() == QEvent::KeyPress && alvo == windowHandle()) {
        // The window's own surface receives each key once, before the focused control does.
        teclaPressionada(static_cast<QKeyEvent*>(e));
    } else if (e->type() == QEvent::KeyPress && (alvo == lstTabelas_ || alvo == lstTabelasExcecao_)) {
        // Enter in the lists moves the current names, as a double click does.
        auto* tecla = static_cast<QKeyEvent*>(e);
        if ((tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) &&
            tecla->modifiers() == Qt::NoModifier) {
            if (alvo == lstTabelas_)
                btnCopiaClick();
            else
                btnApagaClick();
            return true;
        }
    }
    return QMainWindow::eventFilter(alvo, e);
}

// The window sees every key before the focused control, and passes it on in every case.
bool TfrmPrincipal::teclaPressionada(QKeyEvent* e) {
    if (e->isAutoRepeat()) return false;
    QWidget* pagina = pgcProcessamento_->currentWidget();
    if (pagina == tbsProcessamento_ && e->modifiers() == Qt::NoModifier) {
        switch (e->key()) {
            case Qt::Key_F2:
                if (btnCarregarParametros_->isEnabled()) btnCarregarParametrosClick();
                return true;
            case Qt::Key_F3:
                if (btnProcessar_->isEnabled()) btnProcessarClick();
                return true;
            case Qt::Key_F5:
                if (objRzShellTreeArqs_->isEnabled()) objRzShellTreeArqsChange();
                return true;
            default:
                break;
        }
    }
    if (pagina == tbsLeiaute_ && e->key() == Qt::Key_P && e->modifiers() == Qt::ControlModifier) {
        // Printing the layout belongs to the layout pages; nothing to print while they hold no table.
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

// ---- pages and folder

void TfrmPrincipal::pgcProcessamentoChange(int) {
    if (ocupado()) return;
    s_.definirTexto(Rotulo::lblOperacao, kSemAtividade.toStdString());
    if (pgcProcessamento_->currentWidget() == tbsTabelasExcecao_) pgcExcecao_->setCurrentIndex(0);
    if (pgcProcessamento_->currentWidget() == tbsLeiaute_ && pgcLeiaute_->currentIndex() == 0)
        cmbLeiauteTabelas_->setFocus();
}

QString TfrmPrincipal::pastaSelecionada() const {
    const QModelIndex i = objRzShellTreeArqs_->currentIndex();
    return i.isValid() ? modeloPastas_->filePath(i) : QString();
}

void TfrmPrincipal::selecionarPasta(const QString& pasta) {
    const QModelIndex i = modeloPastas_->index(QDir::cleanPath(QDir(pasta).absolutePath()));
    if (!i.isValid()) return;
    if (objRzShellTreeArqs_->currentIndex() == i) {
        objRzShellTreeArqsChange();
    } else {
        objRzShellTreeArqs_->setCurrentIndex(i);
    }
    posicionarArvore();
}

void TfrmPrincipal::objRzShellTreeArqsChange() {
    if (ocupado()) return;
    const QString pasta = pastaSelecionada();
    if (pasta.isEmpty()) return;
    mtdSelecionarPasta(s_, std::filesystem::path(pasta.toStdString()));
}

// ---- the step buttons

void TfrmPrincipal::btnCarregarParametrosClick() {
    if (ocupado() || !btnCarregarParametros_->isEnabled()) return;
    copiarPainelDosWidgets();
    executarOperacao("btnCarregarParametrosClick", [this] { nevra::btnCarregarParametrosClick(s_); });
    atualizarPainel();
    atualizarListas();
}

void TfrmPrincipal::btnProcessarClick() {
    if (ocupado() || !btnProcessar_->isEnabled()) return;
    copiarPainelDosWidgets();
    const QString pasta = pastaSelecionada();
    executarOperacao("btnProcessarClick", [this, pasta] {
        nevra::btnProcessarClick(s_, std::filesystem::path(pasta.toStdString()));
    });
}

void TfrmPrincipal::btnFecharClick() {
    if (btnFechar_->text() == kFecharAplicacao) {
        close();
    } else {
        s_.vibCancelarProcessamento = true;
    }
}

void TfrmPrincipal::lblNEVRAModulo1Click() {
    if (!splash_) {
        splash_ = new TfrmSplash(vgsVersaoPrograma_);
        splash_->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    splash_->mostrarSobre(this);
}

void TfrmPrincipal::lblTituloAgenteClick() {
    for (int medida : {frameGeometry().width(), frameGeometry().height()}) {
        QMessageBox caixa(this);
        caixa.setWindowTitle(kTituloAplicacao);
        caixa.setText(QString::number(medida));
        caixa.exec();
    }
}

// ---- the parameter panel

void TfrmPrincipal::copiarPainelDosWidgets() {
    PainelParametros& p = s_.painel;
    p.esferaMunicipal = chkEsferaMunicipal_->isChecked();
    p.chkPossuiPrevidenciaPropria = chkPossuiPrevidenciaPropria_->isChecked();
    const std::pair<Seletor*, QComboBox*> seletores[] = {{&p.cbxTipoFiscalizado, cbxTipoFiscalizado_},
                                                         {&p.cbxExercicio, cbxExercicio_},
                                                         {&p.cbxMesReferencia, cbxMesReferencia_},
                                                         {&p.cbxTipoCargaCompleta, cbxTipoCargaCompleta_}};
    for (const auto& [seletor, combo] : seletores) {
        if (combo->count() == static_cast<int>(seletor->itens.size()))
            seletor->indice = combo->currentIndex();
        seletor->temFoco = combo->hasFocus();
    }
    if (chkArquivoXML_->isChecked())
        p.tipoValidacao = TipoValidacao::SomenteXML;
    else if (chkArquivoPDF_->isChecked())
        p.tipoValidacao = TipoValidacao::SomentePDF;
    else if (chkArquivoXML_PDF_->isChecked())
        p.tipoValidacao = TipoValidacao::XMLePDF;
    else
        p.tipoValidacao = TipoValidacao::CargaCompleta;
    p.chkValidarPDFnaCargaCompleta = chkValidarPDFnaCargaCompleta_->isChecked();
    p.edtTamanhoPagPDF = edtTamanhoPagPDF_->text().toStdString();
    p.edtCodUG = edtCodUG_->text().toStdString();
    if (modoManutencao_) {
        p.chkValidarHASH = chkValidarHASH_->isChecked();
        p.chkValidarPDF = chkValidarPDF_->isChecked();
    }
}

void TfrmPrincipal::alterarPainel(const std::function<void()>& acao) {
    if (atualizandoPainel_ > 0) return;
    if (ocupado()) {
        atualizarPainel();  // the panel is disabled while work runs: undo a stray change
        return;
    }
    copiarPainelDosWidgets();
    ++atualizandoPainel_;
    try {
        acao();
    } catch (const std::exception& e) {
        s_.mtdExibirMensagem(std::string("Ocorreu um erro:\r") + e.what(), mtErro);
    }
    --atualizandoPainel_;
    atualizarPainel();
}

// ---- the error grid

void TfrmPrincipal::grdErroLinhaAtual() {
    const QModelIndex i = grdErro_->currentIndex();
    edtDescErro_->setPlainText(i.isValid() ? modeloErros_->descricao(i.row()) : QString());
}

void TfrmPrincipal::chkLinha200PorcentoClick() {
    aplicarAlturaLinhas();
    grdErro_->setFocus();
}

// ---- the table lists

void TfrmPrincipal::btnCopiaClick() {
    if (ocupado()) return;
    const std::vector<int> sel = linhasSelecionadas(lstTabelas_);
    if (sel.empty()) return;
    const int novo = nevra::btnCopiaClick(s_, sel, lstTabelas_->currentRow());
    atualizarListas();
    lstTabelas_->clearSelection();
    if (novo >= 0 && novo < lstTabelas_->count()) {
        lstTabelas_->setCurrentRow(novo);
        lstTabelas_->item(novo)->setSelected(true);
    }
}

void TfrmPrincipal::btnApagaClick() {
    if (ocupado()) return;
    const std::vector<int> sel = linhasSelecionadas(lstTabelasExcecao_);
    if (sel.empty()) return;
    nevra::btnApagaClick(s_, sel);
    atualizarListas();
}

void TfrmPrincipal::btnGravarListaClick() {
    if (ocupado() || validarListaVazia(s_)) return;
    const QString arquivo = escolherArquivoLista(kBtnGravarLista, true);
    if (arquivo.isEmpty()) return;
    nevra::btnGravarListaClick(s_, std::filesystem::path(arquivo.toStdString()));
}

void TfrmPrincipal::btnCarregarListaClick() {
    if (ocupado()) return;
    const QString arquivo = escolherArquivoLista(kBtnCarregarLista, false);
    std::optional<std::filesystem::path> caminho;
    if (!arquivo.isEmpty()) caminho = std::filesystem::path(arquivo.toStdString());
    nevra::btnCarregarListaClick(s_, caminho);
    atualizarListas();
}

QString TfrmPrincipal::escolherArquivoPadrao(const QString& titulo, bool salvar) {
    QFileDialog dialogo(this, titulo, pastaSelecionada(), kFiltroTxt);
    dialogo.setAcceptMode(salvar ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialogo.setFileMode(salvar ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialogo.setDefaultSuffix(QStringLiteral("txt"));
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return {};
    return dialogo.selectedFiles().constFirst();
}

}  // namespace nevra::janela
