// The layout printing sub-page.
#include "shell/pagina_leiaute_impressao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "base/arquivos.h"
#include "base/texto.h"
#include "sessao/porta_ui.h"
#include "sessao/sessao.h"
#include "shell/contexto_paginas.h"
#include "shell/montagem_apoio.h"
#include "shell/pagina_leiaute.h"
#include "shell/widgets_auxiliares.h"

namespace nevra::janela {

using namespace montagem;

namespace {

// Tooltip text of the "(?)" label next to the CSV button.
const QString kDicaCSV = QStringLiteral(
    "CSV (Comma-Separated Values) é um formato\nsimples de arquivo texto para as trocas de dados.\nCada "
    "linha em um "
    "CSV representa uma linha em\numa planilha. Nos arquivos CSVs do NEVRA os\ndados são separados por ponto "
    "e "
    "vírgula (';').");

// Caption style for the section headings: the label's own font passed through fonteRelativa with
// factor 1.0 and the flag set.
QLabel* negrito(const QString& texto, const char* nome) {
    QLabel* l = rotulo(texto, nome);
    l->setFont(fonteRelativa(l->font(), 1.0, true));
    return l;
}

std::vector<std::string> selecionados(const QListWidget* l) {
    // The texts of the selected items in row order, not in the order they were clicked.
    std::vector<std::string> r;
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->isSelected()) r.push_back(l->item(i)->text().toStdString());
    return r;
}

void mostrarLista(QListWidget* l, const std::vector<std::string>& nomes) {
    // The list is rebuilt with its signals blocked; clear() also drops the selection and the
    // current row, so callers restore them afterwards.
    const QSignalBlocker b(l);
    l->clear();
    for (const std::string& n : nomes) l->addItem(QString::fromStdString(n));
}

// After a selection moved out of a list: the entry now at the first moved position (or the last).
void selecionarVizinha(QListWidget* l, int posicao) {
    // The position is clamped to the rows left. Example: 3 rows left and position 5 selects row 2;
    // an empty list gets no selection.
    if (l->count() == 0) return;
    const int i = qBound(0, posicao, l->count() - 1);
    l->setCurrentRow(i);
}

int primeiraSelecionada(const QListWidget* l) {
    // The first selected row, or 0 when nothing is selected.
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->isSelected()) return i;
    return 0;
}

}  // namespace

// ---------------------------------------------------------------- the dragged list

void ListaArrastavel::mousePressEvent(QMouseEvent* e) {
    // The base class updates the selection first; then the row under a left-button press is kept
    // as the dragged row, and any other press sets it to -1.
    QListWidget::mousePressEvent(e);
    arrastada_ = e->button() == Qt::LeftButton ? row(itemAt(e->position().toPoint())) : -1;
}

void ListaArrastavel::mouseMoveEvent(QMouseEvent* e) {
    // Without a drag in progress the base behavior stays, such as extending the selection while
    // moving.
    if (arrastada_ < 0 || !(e->buttons() & Qt::LeftButton)) {
        QListWidget::mouseMoveEvent(e);
        return;
    }
    // While dragging, each entry into another row emits a swap and the dragged row follows the
    // pointer. Moving over three rows emits three swaps, one step at a time, and the base class is
    // not called, so the selection does not grow.
    const int sobre = row(itemAt(e->position().toPoint()));
    if (sobre >= 0 && sobre != arrastada_) {
        emit trocar(arrastada_, sobre);
        arrastada_ = sobre;
    }
}

void ListaArrastavel::mouseReleaseEvent(QMouseEvent* e) {
    // Releasing in the empty space below the last item emits a move to count(), one past the end,
    // so the entry is sent to the end of the list.
    if (arrastada_ >= 0 && e->button() == Qt::LeftButton && !itemAt(e->position().toPoint()) && count() > 0 &&
        e->position().y() > visualItemRect(item(count() - 1)).bottom())
        emit trocar(arrastada_, count());
    // Reset on every release, so the next move without a press does not drag.
    arrastada_ = -1;
    QListWidget::mouseReleaseEvent(e);
}

// ---------------------------------------------------------------- the sub-page

ImpressaoLeiautePagina::ImpressaoLeiautePagina(ContextoPaginas& contexto, OpcoesLeiaute& opcoes, QWidget* pai)
    : QWidget(pai), contexto_(contexto), opcoes_(opcoes) {
    setObjectName(QStringLiteral("tbsLeiauteImpressao"));
    montar();
    // Fills both lists and sets what is enabled before the sub-page is first shown.
    atualizar();
}

void ImpressaoLeiautePagina::montar() {
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(6, 6, 6, 6);
    h->setSpacing(10);

    // The tables that can be printed.
    auto* esquerda = new QVBoxLayout;
    auto* exercicio = new QHBoxLayout;
    cmbLeiauteExercicioImpressao_ = nomear(new QComboBox, "cmbLeiauteExercicioImpressao");
    for (const std::string& e : exerciciosLeiaute())
        cmbLeiauteExercicioImpressao_->addItem(QString::fromStdString(e));
    btnLeiauteListasTabelas_ =
        nomear(new QPushButton(QStringLiteral("2) Listar tabelas")), "btnLeiauteListasTabelas");
    esquerda->addWidget(negrito(QStringLiteral("1) Selecione o exercício:"), "lblLeiauteExercicioImpressao"));
    exercicio->addWidget(cmbLeiauteExercicioImpressao_);
    exercicio->addWidget(btnLeiauteListasTabelas_);
    exercicio->addStretch(1);
    esquerda->addLayout(exercicio);
    lblLeiauteTitTabela_ = rotulo(QString(), "lblLeiauteTitTabela");
    lblLeiauteTitTabela_->setWordWrap(true);
    esquerda->addWidget(lblLeiauteTitTabela_);
    lstLeiauteTabelas_ = nomear(new QListWidget, "lstLeiauteTabelas");
    // Both lists allow extended selection; insert and remove act on every selected entry.
    lstLeiauteTabelas_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    esquerda->addWidget(lstLeiauteTabelas_, 1);
    h->addLayout(esquerda, 3);

    // The insertion panel goes between the two lists; montarInsercao also creates cmbLeiauteCampo_
    // and edtLeiautePalavra_, which the event filter below needs.
    h->addWidget(montarInsercao(), 3);

    // The tables that will be printed, in print order.
    auto* direita = new QVBoxLayout;
    lblLeiauteTitTabelaImpressao_ = rotulo(QString(), "lblLeiauteTitTabelaImpressao");
    lblLeiauteTitTabelaImpressao_->setWordWrap(true);
    direita->addWidget(lblLeiauteTitTabelaImpressao_);
    lstLeiauteTabelasImpressao_ = nomear(new ListaArrastavel, "lstLeiauteTabelasImpressao");
    lstLeiauteTabelasImpressao_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    direita->addWidget(lstLeiauteTabelasImpressao_, 1);
    auto* dica = rotulo(QStringLiteral("(arraste as tabelas para mudar a ordem de impressão)"),
                        "lblLeiauteDicaArraste");
    dica->setStyleSheet(QStringLiteral("color: #555;"));
    dica->setWordWrap(true);
    direita->addWidget(dica);
    auto* arquivo = new QHBoxLayout;
    auto* gravar = criarLink(QStringLiteral("GRAVAR a lista de tabelas"), "lblLeiauteGravarTabelas");
    auto* carregar = criarLink(QStringLiteral("CARREGAR a lista de tabelas"), "lblLeiauteCarregarTabelas");
    arquivo->addWidget(gravar);
    arquivo->addStretch(1);
    arquivo->addWidget(carregar);
    direita->addLayout(arquivo);
    h->addLayout(direita, 3);

    h->addWidget(montarOpcoes(), 3);

    mmuLeiauteImpressao_ = nomear(new QMenu(this), "mmuLeiauteImpressao");
    QAction* ordenar = mmuLeiauteImpressao_->addAction(QStringLiteral("Ordenar a lista de tabelas"));
    ordenar->setObjectName(QStringLiteral("mnuOrdenarlistadetabelas"));
    QAction* limpar = mmuLeiauteImpressao_->addAction(QStringLiteral("Limpar a relação de tabelas"));
    limpar->setObjectName(QStringLiteral("mnuLimpararelaodetabelas"));
    lstLeiauteTabelasImpressao_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lstLeiauteTabelasImpressao_, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        mmuLeiauteImpressao_->popup(lstLeiauteTabelasImpressao_->viewport()->mapToGlobal(p));
    });
    // Sorting and clearing change only the chosen list; atualizar then redraws both lists and the
    // enabled states.
    connect(ordenar, &QAction::triggered, this, [this] {
        listas_.ordenar();
        atualizar();
    });
    connect(limpar, &QAction::triggered, this, [this] {
        listas_.retirarTodas();
        atualizar();
    });

    // Connected only now, after every panel has been built.
    connect(btnLeiauteListasTabelas_, &QPushButton::clicked, this,
            &ImpressaoLeiautePagina::btnLeiauteListasTabelasClick);
    connect(cmbLeiauteExercicioImpressao_, &QComboBox::currentIndexChanged, this,
            &ImpressaoLeiautePagina::cmbLeiauteExercicioImpressaoChange);
    connect(lstLeiauteTabelas_, &QListWidget::itemDoubleClicked, this,
            &ImpressaoLeiautePagina::inserirSelecao);
    connect(lstLeiauteTabelasImpressao_, &QListWidget::itemDoubleClicked, this,
            &ImpressaoLeiautePagina::retirarSelecao);
    // `para` may be count() after a drop below the last item, so the new current row is clamped.
    // Example: 5 entries and `para` 5 select row 4.
    connect(lstLeiauteTabelasImpressao_, &ListaArrastavel::trocar, this, [this](int de, int para) {
        listas_.arrastar(de, para);
        atualizar();
        lstLeiauteTabelasImpressao_->setCurrentRow(qMin(para, lstLeiauteTabelasImpressao_->count() - 1));
    });
    connect(gravar, &RotuloClicavel::clicado, this, &ImpressaoLeiautePagina::lblLeiauteGravarTabelasClick);
    connect(carregar, &RotuloClicavel::clicado, this,
            &ImpressaoLeiautePagina::lblLeiauteCarregarTabelasClick);
    // The save and load links are enabled or disabled with the insertion controls, not with the
    // chosen list.
    comEsquerda_.push_back(gravar);
    comEsquerda_.push_back(carregar);
    // Keyboard shortcuts on these five widgets are handled in eventFilter.
    for (QWidget* w :
         {static_cast<QWidget*>(cmbLeiauteExercicioImpressao_), static_cast<QWidget*>(lstLeiauteTabelas_),
          static_cast<QWidget*>(lstLeiauteTabelasImpressao_), static_cast<QWidget*>(cmbLeiauteCampo_),
          static_cast<QWidget*>(edtLeiautePalavra_)})
        w->installEventFilter(this);
}

QWidget* ImpressaoLeiautePagina::montarInsercao() {
    auto* painel = nomear(new QWidget, "pnlLeiauteInsercao");
    auto* v = new QVBoxLayout(painel);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(3);
    v->addWidget(negrito(QStringLiteral("INSERIR (->):"), "lblLeiauteInserir"));
    // Each insertion link runs its action, redraws through atualizar and, when the available list
    // has rows but no current one, makes its first row current. It also joins comEsquerda_, so it
    // is enabled only when insertion is possible.
    const auto link = [this](const char* texto, const char* nome, auto acao) {
        RotuloClicavel* l = criarLink(QString::fromUtf8(texto), nome);
        connect(l, &RotuloClicavel::clicado, this, [this, acao] {
            acao();
            atualizar();
            if (lstLeiauteTabelas_->currentRow() < 0 && lstLeiauteTabelas_->count() > 0)
                lstLeiauteTabelas_->setCurrentRow(0);
        });
        comEsquerda_.push_back(l);
        return l;
    };
    // Every insertion passes the "clear before" checkbox state, so the chosen list can be emptied
    // before the new tables are added.
    v->addWidget(link("TODAS", "lnkLeiauteInserirTodas", [this] { listas_.inserirTodas(limparAntes()); }));
    v->addWidget(
        link("só a(s) SELECIONADA(S) [Ins]", "lnkLeiauteInserirSelecao", [this] { inserirSelecao(); }));
    v->addWidget(link("tabelas FIXAS", "lnkLeiauteInserirTabelasFixas",
                      [this] { listas_.inserirFixas(limparAntes()); }));
    QLabel* doExercicio =
        link("as tabelas incluídas/alteradas no exercício selecionado", "lnkLeiauteInserirDoExercicio",
             [this] { listas_.inserirDoExercicio(limparAntes()); });
    doExercicio->setWordWrap(true);
    v->addWidget(doExercicio);

    v->addWidget(negrito(QStringLiteral("... relacionadas à carga:"), "lblLeiauteInserirCarga"));
    auto* cargas = new QGridLayout;
    cargas->setHorizontalSpacing(12);
    cargas->setVerticalSpacing(3);
    int i = 0;
    // The load links are laid out down columns of eight: link i goes to row i % 8 and column i /
    // 8, so the tenth link (i = 9) is at row 1, column 1.
    for (const LinkCarga& c : linksCarga()) {
        RotuloClicavel* l = criarLink(QString::fromUtf8(c.legenda), c.controle);
        // The code is copied into the lambda's own string, so the lambda does not depend on the
        // loop's reference after the loop ends.
        const std::string codigo = c.codigo;
        connect(l, &RotuloClicavel::clicado, this, [this, codigo] {
            listas_.inserirPorCarga(codigo, limparAntes());
            atualizar();
            lstLeiauteTabelas_->setCurrentRow(0);
        });
        // Each link is kept with its load entry; atualizar enables them one by one through
        // linkHabilitado, apart from the other insertion controls.
        linksCarga_.emplace_back(l, c);
        cargas->addWidget(l, i % 8, i / 8);
        ++i;
    }
    v->addLayout(cargas);

    v->addWidget(negrito(QStringLiteral("... que contenham o campo:"), "lblLeiauteInserirCampo"));
    auto* campo = new QHBoxLayout;
    cmbLeiauteCampo_ = nomear(new QComboBox, "cmbLeiauteCampo");
    cmbLeiauteCampo_->setMinimumContentsLength(16);
    cmbLeiauteCampo_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    campo->addWidget(cmbLeiauteCampo_, 1);
    campo->addWidget(link("inserir", "lnkLeiauteInserirComCampo", [this] { inserirComCampo(); }));
    v->addLayout(campo);
    chkLeiauteCamposSoChaves_ =
        nomear(new QCheckBox(QStringLiteral("somente campos chave")), "chkLeiauteCamposSoChaves");
    // Starts with key fields only; `clicked` fires only for user clicks, so restoring options does
    // not rebuild the field list.
    chkLeiauteCamposSoChaves_->setChecked(true);
    connect(chkLeiauteCamposSoChaves_, &QCheckBox::clicked, this,
            &ImpressaoLeiautePagina::chkLeiauteCamposSoChavesClick);
    v->addWidget(chkLeiauteCamposSoChaves_);
    comEsquerda_.push_back(cmbLeiauteCampo_);
    comEsquerda_.push_back(chkLeiauteCamposSoChaves_);

    v->addWidget(negrito(QStringLiteral("... que contenham a palavra:"), "lblLeiauteInserirPalavra"));
    auto* palavra = new QHBoxLayout;
    edtLeiautePalavra_ = nomear(new QLineEdit, "edtLeiautePalavra");
    // Turns the typed word into upper case. textEdited is not emitted for setText, so this does
    // not call itself; the cursor position is put back because setText moves it to the end.
    connect(edtLeiautePalavra_, &QLineEdit::textEdited, this, [this](const QString& t) {
        const QString m = t.toUpper();
        if (m != t) {
            const int p = edtLeiautePalavra_->cursorPosition();
            edtLeiautePalavra_->setText(m);
            edtLeiautePalavra_->setCursorPosition(p);
        }
    });
    palavra->addWidget(edtLeiautePalavra_, 1);
    palavra->addWidget(link("inserir", "lnkLeiauteInserirComPalavra", [this] {
        listas_.inserirComPalavra(edtLeiautePalavra_->text().toStdString(), limparAntes());
    }));
    v->addLayout(palavra);
    comEsquerda_.push_back(edtLeiautePalavra_);

    chkLeiauteLimparAntes_ =
        nomear(new QCheckBox(QStringLiteral("limpar a relação de \ntabelas antes de inserir")),
               "chkLeiauteLimparAntes");
    // The option follows the checkbox at once, so it is saved even if nothing is inserted.
    connect(chkLeiauteLimparAntes_, &QCheckBox::toggled, this,
            [this](bool sim) { opcoes_.chkLeiauteLimparAntes = sim; });
    v->addWidget(chkLeiauteLimparAntes_);

    v->addSpacing(6);
    v->addWidget(negrito(QStringLiteral("RETIRAR (<-):"), "lblLeiauteRetirar"));
    // Removal links are enabled only while the chosen list has entries; each action runs atualizar
    // itself.
    const auto retirar = [this](const char* texto, const char* nome, auto acao) {
        RotuloClicavel* l = criarLink(QString::fromUtf8(texto), nome);
        connect(l, &RotuloClicavel::clicado, this, acao);
        comDireita_.push_back(l);
        return l;
    };
    v->addWidget(retirar("TODAS", "lnkLeiauteRetirarTodas", [this] {
        listas_.retirarTodas();
        atualizar();
    }));
    v->addWidget(
        retirar("só a(s) SELECIONADA(S) [Del]", "lnkLeiauteRetirarSelecao", [this] { retirarSelecao(); }));
    v->addStretch(1);
    return painel;
}

QWidget* ImpressaoLeiautePagina::montarOpcoes() {
    auto* painel = nomear(new QWidget, "pnlLeiauteOpcoesImpressao");
    auto* v = new QVBoxLayout(painel);
    v->setContentsMargins(0, 0, 0, 0);
    auto* grupo = nomear(new QGroupBox(QStringLiteral("Imprimir:")), "grpLeiauteImprimir");
    auto* g = new QVBoxLayout(grupo);
    g->setSpacing(2);
    // Each print option pairs a checkbox with a pointer to its member of OpcoesLeiaute; the same
    // pointer writes the option on toggle and reads it in restaurarOpcoes.
    const auto opcao = [&](const char* texto, const char* nome, bool OpcoesLeiaute::*membro) {
        auto* c = nomear(new QCheckBox(QString::fromUtf8(texto)), nome);
        opcoesImpressao_.emplace_back(c, membro);
        g->addWidget(c);
        return c;
    };
    g->addWidget(negrito(QStringLiteral("das tabelas:"), "lblLeiauteImprimirTabelas"));
    opcao("descrição", "chkLeiauteImprimirDescricaoTabela",
          &OpcoesLeiaute::chkLeiauteImprimirDescricaoTabela);
    opcao("cargas de envio", "chkLeiauteImprimirCargaTabela", &OpcoesLeiaute::chkLeiauteImprimirCargaTabela);
    g->addWidget(negrito(QStringLiteral("dos campos:"), "lblLeiauteImprimirCampos"));
    opcao("valor/formato válido", "chkLeiauteImprimirValorValidoCampo",
          &OpcoesLeiaute::chkLeiauteImprimirValorValidoCampo);
    opcao("regras/comentários/observações", "chkLeiauteImprimirObservacaoCampo",
          &OpcoesLeiaute::chkLeiauteImprimirObservacaoCampo);
    opcao("tabela origem da info.", "chkLeiauteImprimirTabelaOrigem",
          &OpcoesLeiaute::chkLeiauteImprimirTabelaOrigem);
    opcao("conteúdo", "chkLeiauteImprimirOmitirCampos", &OpcoesLeiaute::chkLeiauteImprimirOmitirCampos);
    g->addWidget(negrito(QStringLiteral("gerais:"), "lblLeiauteImprimirGerais"));
    // This option also triggers an optional callback, on user clicks only. The toggle handler has
    // already stored the new value when the callback runs, because Qt emits toggled before
    // clicked.
    QCheckBox* regras = opcao("regras das tabelas relacionadas", "chkLeiauteImprimirOmitirRegras",
                              &OpcoesLeiaute::chkLeiauteImprimirOmitirRegras);
    opcao("uma tabela por pág.", "chkLeiauteImprimirUmaPorPagina",
          &OpcoesLeiaute::chkLeiauteImprimirUmaPorPagina);
    for (auto& [caixa, membro] : opcoesImpressao_) {
        bool OpcoesLeiaute::*m = membro;
        connect(caixa, &QCheckBox::toggled, this, [this, m](bool sim) { opcoes_.*m = sim; });
    }
    connect(regras, &QCheckBox::clicked, this, [this] {
        if (chkLeiauteImprimirOmitirRegrasClick) chkLeiauteImprimirOmitirRegrasClick();
    });
    v->addWidget(grupo);

    v->addWidget(negrito(QStringLiteral("Subtítulo do leiaute (opcional):"), "lblLeiauteSubtitulo"));
    edtLeiauteSubtitulo_ = nomear(new QLineEdit, "edtLeiauteSubtitulo");
    // The subtitle is limited to 64 characters.
    edtLeiauteSubtitulo_->setMaxLength(64);
    v->addWidget(edtLeiauteSubtitulo_);
    btnLeiauteImprimirLeiaute_ =
        nomear(new QPushButton(QStringLiteral("Imprimir o leiaute (CTRL+P)")), "btnLeiauteImprimirLeiaute");
    btnGerarCSV_ = nomear(new QPushButton(QStringLiteral("Gerar arquivo(s) CSV")), "btnGerarCSV");
    chkGeraCSVUnico_ = nomear(new QCheckBox(QStringLiteral("gerar um único arq. CSV")), "chkGeraCSVUnico");
    connect(chkGeraCSVUnico_, &QCheckBox::toggled, this, [this](bool sim) { opcoes_.chkGeraCSVUnico = sim; });
    imgCSV_ = rotulo(QStringLiteral("(?)"), "imgCSV");
    imgCSV_->setToolTip(kDicaCSV);
    imgCSV_->setStyleSheet(
        QStringLiteral("QLabel { color: #1f5fbf; font-weight: bold; } QLabel:disabled { color: #9aa0a8; }"));
    v->addWidget(btnLeiauteImprimirLeiaute_);
    auto* csv = new QHBoxLayout;
    csv->addWidget(btnGerarCSV_);
    csv->addWidget(imgCSV_);
    csv->addStretch(1);
    v->addLayout(csv);
    v->addWidget(chkGeraCSVUnico_);
    v->addStretch(1);
    // Printing, CSV export and their options are enabled only while the chosen list has entries.
    comDireita_.insert(comDireita_.end(),
                       {btnLeiauteImprimirLeiaute_, btnGerarCSV_, chkGeraCSVUnico_, imgCSV_});
    // Printing and CSV export are optional callbacks; while they are empty, the buttons do
    // nothing.
    connect(btnLeiauteImprimirLeiaute_, &QPushButton::clicked, this, [this] {
        if (btnLeiauteImprimirLeiauteClick) btnLeiauteImprimirLeiauteClick();
    });
    connect(btnGerarCSV_, &QPushButton::clicked, this, [this] {
        if (btnGerarCSVClick) btnGerarCSVClick();
    });
    return painel;
}

bool ImpressaoLeiautePagina::eventFilter(QObject* alvo, QEvent* e) {
    // Enter or Insert in the available list inserts the selection; Enter or Delete in the chosen
    // list removes it. Enter in the field or word box inserts only while that box is enabled;
    // Enter on the exercise lists the tables. Each handled key is consumed.
    if (e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
        if (alvo == lstLeiauteTabelas_ && (enter || tecla == Qt::Key_Insert)) {
            inserirSelecao();
            return true;
        }
        if (alvo == lstLeiauteTabelasImpressao_ && (enter || tecla == Qt::Key_Delete)) {
            retirarSelecao();
            return true;
        }
        if (alvo == cmbLeiauteCampo_ && enter && cmbLeiauteCampo_->isEnabled()) {
            inserirComCampo();
            return true;
        }
        if (alvo == edtLeiautePalavra_ && enter && edtLeiautePalavra_->isEnabled()) {
            listas_.inserirComPalavra(edtLeiautePalavra_->text().toStdString(), limparAntes());
            atualizar();
            return true;
        }
        if (alvo == cmbLeiauteExercicioImpressao_ && enter) {
            btnLeiauteListasTabelasClick();
            return true;
        }
    }
    return QWidget::eventFilter(alvo, e);
}

void ImpressaoLeiautePagina::regrasCarregadas(const ConsultaLeiaute* consulta, bool mudou) {
    // The lookup is always stored and passed on. Only when it changed are the exercise, the field
    // names and both lists refreshed; otherwise the current lists stay.
    consulta_ = consulta;
    listas_.definirConsulta(consulta);
    if (!mudou) return;
    listas_.definirExercicio(cmbLeiauteExercicioImpressao_->currentText().toStdString());
    chkLeiauteCamposSoChavesClick();
    atualizar();
}

void ImpressaoLeiautePagina::restaurarOpcoes() {
    {
        // Blocked so restoring does not write back into the options or reset the lists twice. An
        // exercise not in the list falls back to "2017".
        const QSignalBlocker b(cmbLeiauteExercicioImpressao_);
        const int i = cmbLeiauteExercicioImpressao_->findText(opcoes_.cmbLeiauteExercicioImpressao);
        cmbLeiauteExercicioImpressao_->setCurrentIndex(
            i >= 0 ? i : cmbLeiauteExercicioImpressao_->findText(QStringLiteral("2017")));
    }
    listas_.definirExercicio(cmbLeiauteExercicioImpressao_->currentText().toStdString());
    chkLeiauteLimparAntes_->setChecked(opcoes_.chkLeiauteLimparAntes);
    chkGeraCSVUnico_->setChecked(opcoes_.chkGeraCSVUnico);
    // setChecked emits toggled, which writes the same value back into the options; it does not
    // emit clicked, so the rules callback is not called.
    for (auto& [caixa, membro] : opcoesImpressao_) caixa->setChecked(opcoes_.*membro);
    atualizar();
}

QString ImpressaoLeiautePagina::subtitulo() const {
    return edtLeiauteSubtitulo_->text();
}

bool ImpressaoLeiautePagina::limparAntes() const {
    // Read from the checkbox each time, not from the options.
    return chkLeiauteLimparAntes_->isChecked();
}

void ImpressaoLeiautePagina::atualizar() {
    // Both lists are rebuilt from listas_, which holds the state; their selections are lost here,
    // so callers reselect afterwards.
    mostrarLista(lstLeiauteTabelas_, listas_.disponiveis());
    mostrarLista(lstLeiauteTabelasImpressao_, listas_.escolhidas());
    lblLeiauteTitTabela_->setText(QString::fromStdString(listas_.tituloDisponiveis()));
    lblLeiauteTitTabelaImpressao_->setText(QString::fromStdString(listas_.tituloEscolhidas()));
    // The insertion controls and the load links depend on the "clear before" state, since clearing
    // first can make an insertion possible again.
    const bool esquerda = listas_.insercaoPossivel(limparAntes());
    for (QWidget* w : comEsquerda_) w->setEnabled(esquerda);
    for (auto& [link, carga] : linksCarga_) link->setEnabled(listas_.linkHabilitado(carga, limparAntes()));
    const bool direita = !listas_.escolhidas().empty();
    for (QWidget* w : comDireita_) w->setEnabled(direita);
}

void ImpressaoLeiautePagina::btnLeiauteListasTabelasClick() {
    // The exercise is set before the listing so the tables are those of the selected exercise.
    listas_.definirExercicio(cmbLeiauteExercicioImpressao_->currentText().toStdString());
    listas_.listarTabelas();
    atualizar();
}

void ImpressaoLeiautePagina::cmbLeiauteExercicioImpressaoChange() {
    // Only stores the exercise and redraws; the available tables are listed again only by the
    // button or Enter.
    opcoes_.cmbLeiauteExercicioImpressao = cmbLeiauteExercicioImpressao_->currentText();
    listas_.definirExercicio(opcoes_.cmbLeiauteExercicioImpressao.toStdString());
    atualizar();
}

void ImpressaoLeiautePagina::inserirSelecao() {
    // Nothing happens when no table is available. The first selected row is taken before the
    // rebuild, and the entry now at that position becomes current. Example: rows 2 and 3 of 6
    // inserted leave 4, and row 2, formerly row 4, becomes current.
    if (listas_.disponiveis().empty()) return;
    const int posicao = primeiraSelecionada(lstLeiauteTabelas_);
    listas_.inserirSelecao(selecionados(lstLeiauteTabelas_), limparAntes());
    atualizar();
    selecionarVizinha(lstLeiauteTabelas_, posicao);
}

void ImpressaoLeiautePagina::retirarSelecao() {
    // Mirrors the insertion: the chosen list's first selected position is kept and its new
    // occupant becomes current.
    if (listas_.escolhidas().empty()) return;
    const int posicao = primeiraSelecionada(lstLeiauteTabelasImpressao_);
    listas_.retirarSelecao(selecionados(lstLeiauteTabelasImpressao_));
    atualizar();
    selecionarVizinha(lstLeiauteTabelasImpressao_, posicao);
}

void ImpressaoLeiautePagina::inserirComCampo() {
    const std::string campo = cmbLeiauteCampo_->currentText().toStdString();
    // A false result means no table with that field was inserted; the message names the exercise.
    // The lists are redrawn and the first available row selected in either case.
    if (!listas_.inserirComCampo(campo, limparAntes()))
        contexto_.sessao().mtdExibirMensagem(textoSemTabelaComCampo(listas_.exercicio()), mtInformacao);
    atualizar();
    lstLeiauteTabelas_->setCurrentRow(0);
}

void ImpressaoLeiautePagina::chkLeiauteCamposSoChavesClick() {
    // The combo is cleared even with no rule base; its signals are blocked while it is refilled,
    // and the first name becomes current.
    const QSignalBlocker b(cmbLeiauteCampo_);
    cmbLeiauteCampo_->clear();
    if (!consulta_) return;
    for (const std::string& n : consulta_->nomesCampos(chkLeiauteCamposSoChaves_->isChecked()))
        cmbLeiauteCampo_->addItem(QString::fromStdString(n));
    cmbLeiauteCampo_->setCurrentIndex(cmbLeiauteCampo_->count() > 0 ? 0 : -1);
}

void ImpressaoLeiautePagina::lblLeiauteGravarTabelasClick() {
    // Saving an empty list only shows a warning.
    if (listas_.escolhidas().empty()) {
        contexto_.sessao().mtdExibirMensagem(kListaVaziaParaGravar, mtAtencao);
        return;
    }
    // With no file chooser set, or a cancelled choice, the path is empty and nothing is written.
    const QString arquivo =
        escolherArquivo ? escolherArquivo(QStringLiteral("GRAVAR a lista de tabelas"), true) : QString();
    if (arquivo.isEmpty()) return;
    std::string erro;
    // The chosen names are written as text through an atomic write; on failure the trimmed error
    // text is shown.
    if (!gravarArquivoAtomico(caminhoDeTexto(arquivo.toStdString()), textoListaNomes(listas_.escolhidas()),
                              &erro))
        contexto_.sessao().mtdExibirMensagem("Ocorreu um erro interno:\r" + apararTexto(erro), mtErro);
}

void ImpressaoLeiautePagina::lblLeiauteCarregarTabelasClick() {
    const QString arquivo =
        escolherArquivo ? escolherArquivo(QStringLiteral("CARREGAR a lista de tabelas"), false) : QString();
    if (arquivo.isEmpty()) return;
    std::string erro;
    // A file that cannot be read shows the error and leaves the lists unchanged.
    const auto bytes = lerArquivo(caminhoDeTexto(arquivo.toStdString()), &erro);
    if (!bytes) {
        contexto_.sessao().mtdExibirMensagem("Ocorreu um erro interno:\r" + apararTexto(erro), mtErro);
        return;
    }
    // The selected exercise is set first, because the loaded names are checked against it.
    listas_.definirExercicio(cmbLeiauteExercicioImpressao_->currentText().toStdString());
    // The names that carregar returns are reported in a single message once the lists have been
    // redrawn.
    const std::vector<std::string> ausentes = listas_.carregar(nomesDaLista(*bytes));
    atualizar();
    if (!ausentes.empty())
        contexto_.sessao().mtdExibirMensagem(textoTabelasNaoExigidas(listas_.exercicio(), ausentes),
                                             mtInformacao);
}

}  // namespace nevra::janela
