/*
 * Builds the filter dialog by hand and keeps each field's criterion in a map keyed by field, while
 * the editors on the right show only the current field. Before the selection moves, "Procurado" is
 * toggled, the summary is asked for or OK is pressed, guardarCampo saves the editors into the map
 * under campoAtual_. mostrarCampo then loads the newly selected field. ordenarLista rebuilds the
 * list with its signals blocked, so rebuilding neither saves nor loads. criterios and resumo read
 * the map in the order of `campos_`.
 */
#include "shell/dialogo_filtro.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace nevra::janela {

namespace {

// A value criterion counts only when it has a first value. A range counts when either end is
// filled, so a range with only one end is still kept.
bool temCriterio(const CriterioFiltro& c) {
    return c.modo == CriterioFiltro::Modo::Valor ? !c.valor.empty() : !c.valor.empty() || !c.ultimo.empty();
}

// Sets the object name and returns the same widget, so a widget can be created, named and stored
// in one expression.
template <class W>
W* nomeado(W* w, const char* nome) {
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

}  // namespace

DialogoFiltro::DialogoFiltro(const QList<CampoFiltro>& campos, const QString& inicial,
                             const std::vector<CriterioFiltro>& criterios, QWidget* pai)
    : QDialog(pai), campos_(campos) {
    setObjectName(QStringLiteral("fltErro"));
    setWindowTitle(QStringLiteral("Filtrando registro(s)"));
    // The criteria in force are indexed by field. If a field appears twice, the later criterion
    // replaces the earlier one.
    for (const CriterioFiltro& c : criterios) criterios_.insert(QString::fromStdString(c.campo), c);

    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(new QLabel(QStringLiteral("Campo(s):")));
    lstCampos_ = nomeado(new QListWidget, "lstCampos");
    esquerda->addWidget(lstCampos_, 1);
    auto* ordem = new QGroupBox(QStringLiteral("Ordem dos campos"));
    auto* ordemL = new QHBoxLayout(ordem);
    auto* rbAlfabetica = nomeado(new QRadioButton(QStringLiteral("Alfabética")), "rbAlfabetica");
    auto* rbNormal = nomeado(new QRadioButton(QStringLiteral("Normal")), "rbNormal");
    rbNormal->setChecked(true);
    ordemL->addWidget(rbAlfabetica);
    ordemL->addWidget(rbNormal);
    esquerda->addWidget(ordem);
    // Every field, or only those with a criterion ("Procurado").
    auto* mostrar = new QHBoxLayout;
    auto* rbTodos = nomeado(new QRadioButton(QStringLiteral("Todos")), "rbTodos");
    rbProcurados_ = nomeado(new QRadioButton(QStringLiteral("&Procurado")), "rbProcurado");
    auto* grupoMostrar = new QButtonGroup(this);
    grupoMostrar->addButton(rbTodos);
    grupoMostrar->addButton(rbProcurados_);
    rbTodos->setChecked(true);
    mostrar->addWidget(rbTodos);
    mostrar->addWidget(rbProcurados_);
    esquerda->addLayout(mostrar);

    auto* filtrar = new QGroupBox(QStringLiteral("Filtrar:"));
    auto* form = new QFormLayout(filtrar);
    // Neither mode button is checked here; mostrarCampo checks one for every field it shows.
    rbValor_ = nomeado(new QRadioButton(QStringLiteral("Por &valor")), "rbPorValor");
    rbIntervalo_ = nomeado(new QRadioButton(QStringLiteral("Por &intervalo")), "rbPorIntervalo");
    auto* modos = new QHBoxLayout;
    modos->addWidget(rbValor_);
    modos->addWidget(rbIntervalo_);
    form->addRow(modos);
    edtValor_ = nomeado(new QLineEdit, "edtPrimeiroValor");
    edtUltimo_ = nomeado(new QLineEdit, "edtUltimoValor");
    form->addRow(QStringLiteral("Primeiro valor:"), edtValor_);
    form->addRow(QStringLiteral("Último valor:"), edtUltimo_);
    cbxTipoPesquisa_ = nomeado(new QComboBox, "cbxTipoPesquisa");
    // The combo's index order must match CriterioFiltro::Pesquisa and the `tipos` table in resumo,
    // because the index is cast to and from the enum directly.
    cbxTipoPesquisa_->addItems({QStringLiteral("Pesquisa exata"), QStringLiteral("Iniciando com o texto"),
                                QStringLiteral("Pesquisa parcial")});
    form->addRow(QStringLiteral("Tipo da pesquisa:"), cbxTipoPesquisa_);
    chkMaiusculas_ = nomeado(new QCheckBox(QStringLiteral("Maiúsculas")), "chkMaiusculas");
    chkNaoContem_ = nomeado(new QCheckBox(QStringLiteral("&Não contém")), "chkNaoContem");
    auto* opcoes = new QHBoxLayout;
    opcoes->addWidget(chkMaiusculas_);
    opcoes->addWidget(chkNaoContem_);
    form->addRow(opcoes);

    auto* botoes = new QDialogButtonBox;
    auto* resumoB =
        nomeado(botoes->addButton(QStringLiteral("Ver &resumo"), QDialogButtonBox::ActionRole), "btnResumo");
    auto* novaProcura = nomeado(
        botoes->addButton(QStringLiteral("&Nova procura"), QDialogButtonBox::ResetRole), "btnNovaProcura");
    auto* limpar =
        nomeado(botoes->addButton(QStringLiteral("&Limpar"), QDialogButtonBox::ResetRole), "btnLimpar");
    auto* ok = nomeado(botoes->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole), "btnOK");
    nomeado(botoes->addButton(QStringLiteral("&Cancelar"), QDialogButtonBox::RejectRole), "btnCancelar");
    ok->setDefault(true);

    auto* corpo = new QHBoxLayout;
    corpo->addLayout(esquerda, 1);
    corpo->addWidget(filtrar, 2);
    auto* v = new QVBoxLayout(this);
    v->addLayout(corpo, 1);
    v->addWidget(botoes);

    // OK saves the current field's editors before accepting; otherwise its last edits would not
    // reach criterios().
    connect(botoes, &QDialogButtonBox::accepted, this, [this] {
        guardarCampo();
        accept();
    });
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // "Limpar" clears the chosen field's criterion, "Nova procura" every field's.
    connect(limpar, &QPushButton::clicked, this, [this] {
        // After the field's criterion is removed, the same row is reloaded, so the editors show a
        // default criterion.
        criterios_.remove(campoAtual_);
        mostrarCampo(lstCampos_->currentRow());
    });
    connect(novaProcura, &QPushButton::clicked, this, [this, rbTodos] {
        criterios_.clear();
        mostrarCampo(lstCampos_->currentRow());  // empty editors first: nothing is kept on the way
        // If "Procurado" was on, this fires its toggled handler. That handler saves the now-empty
        // editors, which keeps nothing, and rebuilds the full list.
        rbTodos->setChecked(true);
    });
    // This runs on both check and uncheck. Saving first makes a criterion just typed count when
    // only "Procurado" fields are listed. If the rebuild drops the current field, row 0 is
    // selected through currentRowChanged. An empty list leaves the row at -1, and mostrarCampo(-1)
    // clears the current field.
    connect(rbProcurados_, &QRadioButton::toggled, this, [this, rbAlfabetica] {
        guardarCampo();
        ordenarLista(rbAlfabetica->isChecked());
        if (lstCampos_->currentRow() < 0 && lstCampos_->count() > 0)
            lstCampos_->setCurrentRow(0);
        else
            mostrarCampo(lstCampos_->currentRow());
    });
    connect(resumoB, &QPushButton::clicked, this, [this] {
        guardarCampo();
        const QString r = resumo();
        QMessageBox::information(
            this, windowTitle(),
            r.isEmpty() ? QStringLiteral("Nenhum critério de busca foi selecionado!") : r);
    });
    // Reordering reselects the current field by its key with signals blocked, so the editors are
    // left as they are.
    connect(rbAlfabetica, &QRadioButton::toggled, this, [this](bool sim) { ordenarLista(sim); });
    // toggled fires both when rbValor_ is checked and when it is unchecked, so the enabling
    // follows either mode button.
    connect(rbValor_, &QRadioButton::toggled, this, [this] { atualizarHabilitacao(); });
    // campoAtual_ still names the previous field here, so guardarCampo saves that field before
    // mostrarCampo switches to the new row.
    connect(lstCampos_, &QListWidget::currentRowChanged, this, [this](int linha) {
        guardarCampo();
        mostrarCampo(linha);
    });

    // The selection starts in field order on `inicial`, or on row 0 if it is not found. The first
    // selection's guardarCampo does nothing, because no field is current yet.
    ordenarLista(false);
    for (int i = 0; i < lstCampos_->count(); ++i)
        if (lstCampos_->item(i)->data(Qt::UserRole).toString() == inicial) lstCampos_->setCurrentRow(i);
    if (lstCampos_->currentRow() < 0) lstCampos_->setCurrentRow(0);
    resize(560, 300);
}

void DialogoFiltro::ordenarLista(bool alfabetica) {
    // If the rebuilt list no longer holds this field, no item is current, while campoAtual_ still
    // names the field.
    const QString atual = campoAtual_;
    QList<CampoFiltro> lista = campos_;
    if (alfabetica)
        std::stable_sort(lista.begin(), lista.end(),
                         [](const CampoFiltro& a, const CampoFiltro& b) { return a.titulo < b.titulo; });
    if (rbProcurados_->isChecked())
        lista.erase(std::remove_if(lista.begin(), lista.end(),
                                   [this](const CampoFiltro& c) { return !criterios_.contains(c.campo); }),
                    lista.end());
    const QSignalBlocker bloqueio(lstCampos_);
    lstCampos_->clear();
    for (const CampoFiltro& c : lista) {
        auto* item = new QListWidgetItem(c.titulo, lstCampos_);
        item->setData(Qt::UserRole, c.campo);
        if (c.campo == atual) lstCampos_->setCurrentItem(item);
    }
}

void DialogoFiltro::guardarCampo() {
    // With no current field, for example an empty list, there is nothing to save.
    if (campoAtual_.isEmpty()) return;
    CriterioFiltro c;
    c.campo = campoAtual_.toStdString();
    c.modo = rbIntervalo_->isChecked() ? CriterioFiltro::Modo::Intervalo : CriterioFiltro::Modo::Valor;
    c.valor = edtValor_->text().toStdString();
    // In value mode the last value is dropped, so switching to value and back loses it. In range
    // mode the match type is still read from the disabled combo.
    c.ultimo = c.modo == CriterioFiltro::Modo::Intervalo ? edtUltimo_->text().toStdString() : std::string();
    c.pesquisa = static_cast<CriterioFiltro::Pesquisa>(cbxTipoPesquisa_->currentIndex());
    c.maiusculas = chkMaiusculas_->isChecked();
    c.naoContem = chkNaoContem_->isChecked();
    // A field whose editors hold no value loses its criterion, and with it its place in the
    // "Procurado" list.
    if (temCriterio(c))
        criterios_.insert(campoAtual_, c);
    else
        criterios_.remove(campoAtual_);
}

void DialogoFiltro::mostrarCampo(int linha) {
    // A row of -1 clears the current field, and the editors show a default criterion.
    campoAtual_ = linha >= 0 ? lstCampos_->item(linha)->data(Qt::UserRole).toString() : QString();
    CriterioFiltro c;
    if (criterios_.contains(campoAtual_)) c = criterios_.value(campoAtual_);
    (c.modo == CriterioFiltro::Modo::Intervalo ? rbIntervalo_ : rbValor_)->setChecked(true);
    edtValor_->setText(QString::fromStdString(c.valor));
    edtUltimo_->setText(QString::fromStdString(c.ultimo));
    cbxTipoPesquisa_->setCurrentIndex(static_cast<int>(c.pesquisa));
    chkMaiusculas_->setChecked(c.maiusculas);
    chkNaoContem_->setChecked(c.naoContem);
    atualizarHabilitacao();
}

void DialogoFiltro::atualizarHabilitacao() {
    const bool intervalo = rbIntervalo_->isChecked();
    edtUltimo_->setEnabled(intervalo);
    // A range enables the last value and disables the match type; value mode does the opposite.
    cbxTipoPesquisa_->setEnabled(!intervalo);
}

std::vector<CriterioFiltro> DialogoFiltro::criterios() const {
    std::vector<CriterioFiltro> r;
    // Follows `campos_`, not the map, whose iteration order is by key.
    for (const CampoFiltro& c : campos_)  // in field order
        if (criterios_.contains(c.campo)) r.push_back(criterios_.value(c.campo));
    return r;
}

QString DialogoFiltro::resumo() const {
    // Indexed by the Pesquisa value cast to int, in the same order as the combo.
    static const char* tipos[] = {"Pesquisa exata", "Iniciando com o texto", "Pesquisa parcial"};
    QStringList linhas;
    for (const CampoFiltro& campo : campos_) {
        if (!criterios_.contains(campo.campo)) continue;
        const CriterioFiltro& c = criterios_[campo.campo];
        QString l = campo.titulo + QStringLiteral(": ");
        // For example, range "A" to "M" gives `Título: de "A" a "M"`, and value "X" with partial
        // search gives `Título: "X" (Pesquisa parcial)`. The case and not-contains flags are
        // appended after either form.
        if (c.modo == CriterioFiltro::Modo::Intervalo)
            l += QStringLiteral("de \"%1\" a \"%2\"")
                     .arg(QString::fromStdString(c.valor), QString::fromStdString(c.ultimo));
        else
            l += QStringLiteral("\"%1\" (%2)")
                     .arg(QString::fromStdString(c.valor),
                          QString::fromUtf8(tipos[static_cast<int>(c.pesquisa)]));
        if (c.maiusculas) l += QStringLiteral(", Maiúsculas");
        if (c.naoContem) l += QStringLiteral(", Não contém");
        linhas << l;
    }
    // Returns "" when no field has a criterion; the "Ver resumo" handler then shows its "Nenhum
    // critério" message instead.
    return linhas.join(QLatin1Char('\n'));
}

}  // namespace nevra::janela
