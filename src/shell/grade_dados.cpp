// What the data grids share.
#include "shell/grade_dados.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QStandardPaths>
#include <QTableView>
#include <QTimer>
#include <QUrl>
#include <exception>

#include "base/planilha.h"
#include "rulebase/tabela.h"
#include "shell/arquivo_ini.h"

namespace nevra::janela {

namespace {

// Separates field, width and title in a column key. `restaurarColunas` reads only the first two
// parts, so a title that itself contains ";;" does not disturb the field or the width.
const QString kSeparadorColuna = QStringLiteral(";;");
// The name of the table index that title clicks create. `ordenarPorColuna` compares the table's
// current index with it to know whether the present order came from a click.
constexpr const char* kIndiceTitulo = "ordemTitulo";
const QString kSemDadosCopia = QStringLiteral("Sem dados para cópia!");
const QString kSemDadosExportacao = QStringLiteral("Sem dados para exportação!");

// Restores the wait cursor on every way out.
struct CursorEspera {
    // Unlike the window's other hourglass helper, this one cannot be released early; the cursor
    // comes back only when the scope ends.
    CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QApplication::restoreOverrideCursor(); }
};

// The progress window while the grid is read, closed on every way out.
struct Progresso {
    // Each callback is called only when set, so a grid without a progress window still copies and
    // exports.
    Progresso(const GradeDados& g, const QString& titulo) : g_(g) {
        if (g_.progressoMostrar) g_.progressoMostrar(titulo);
    }
    ~Progresso() {
        if (g_.progressoFechar) g_.progressoFechar();
    }
    const GradeDados& g_;
};

}  // namespace

// Walks the header in visual order and skips hidden sections. The logical indices it records make
// every row's cells follow the same order as the columns. Without a model the result has only the
// name. A column keeps the default kind when the header has no valid `PapelTipoColuna`. Cells are
// the model's display text, not raw values.
Grade gradeDaVisao(const QTableView* grade, std::string nome) {
    Grade g;
    g.nome = std::move(nome);
    const QAbstractItemModel* m = grade->model();
    if (!m) return g;
    const QHeaderView* cab = grade->horizontalHeader();
    QVector<int> logicas;
    for (int visual = 0; visual < cab->count(); ++visual) {
        const int logico = cab->logicalIndex(visual);
        if (cab->isSectionHidden(logico)) continue;
        logicas.append(logico);
        ColunaGrade c;
        c.nome = m->headerData(logico, Qt::Horizontal, PapelCampoColuna).toString().toStdString();
        c.titulo = m->headerData(logico, Qt::Horizontal, Qt::DisplayRole).toString().toStdString();
        const QVariant tipo = m->headerData(logico, Qt::Horizontal, PapelTipoColuna);
        if (tipo.isValid()) c.tipo = static_cast<ColunaGrade::Tipo>(tipo.toInt());
        g.colunas.push_back(std::move(c));
    }
    g.linhas.reserve(static_cast<size_t>(m->rowCount()));
    for (int r = 0; r < m->rowCount(); ++r) {
        std::vector<std::string> linha;
        linha.reserve(static_cast<size_t>(logicas.size()));
        for (int c : logicas)
            linha.push_back(m->data(m->index(r, c), Qt::DisplayRole).toString().toStdString());
        g.linhas.push_back(std::move(linha));
    }
    return g;
}

// The object is a child of the grid, so it goes away with it. Designed widths are in characters: a
// width of 10 with an average character of 7 px starts at 70 px. The same numbers seed the
// proportions.
GradeDados::GradeDados(QTableView* grade, QVector<ColunaJanela> colunas, QString secaoIni)
    : QObject(grade), grade_(grade), colunas_(std::move(colunas)), secaoIni_(std::move(secaoIni)) {
    const int largura = grade_->fontMetrics().averageCharWidth();
    for (int c = 0; c < colunas_.size(); ++c) {
        grade_->setColumnWidth(c, colunas_[c].largura * largura);
        proporcoes_.append(colunas_[c].largura);
    }
    // The horizontal scroll bar is off because `ajustarColunas` fits the columns to the viewport
    // instead.
    grade_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grade_->horizontalHeader()->setStretchLastSection(false);
    // A width the user drags becomes the column's proportion (the header also resizes its sections
    // itself when the model is reset: those sizes are not the user's).
    connect(grade_->horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        // `ajustando_` filters this object's own resizes, and a resize with no mouse button down
        // is not a drag. On a drag every column's proportion becomes its pixel size. Only the
        // ratios matter, since `ajustarColunas` divides by their total.
        if (ajustando_ || QGuiApplication::mouseButtons() == Qt::NoButton) return;
        for (int c = 0; c < proporcoes_.size(); ++c)
            proporcoes_[c] = grade_->horizontalHeader()->sectionSize(c);
    });
    // Only the model present at construction is watched. The fit is deferred one event-loop turn,
    // so it runs after the header's own resizing on reset.
    if (grade_->model())
        connect(grade_->model(), &QAbstractItemModel::modelReset, this,
                [this] { QTimer::singleShot(0, this, &GradeDados::ajustarColunas); });
    // Viewport resizes are likewise refitted on the next event-loop turn.
    grade_->viewport()->installEventFilter(this);
    temDados = [this] { return grade_->model() && grade_->model()->rowCount() > 0; };
    destinoPlanilha = [](const QString& nome) {
        // The path is returned even if the subfolder could not be created.
        QDir pasta(QStandardPaths::writableLocation(QStandardPaths::TempLocation));
        pasta.mkpath(QStringLiteral("nevra-planilhas"));
        return pasta.filePath(QStringLiteral("nevra-planilhas/") + nome);
    };
    abrirPlanilha = [](const QString& caminho) { QDesktopServices::openUrl(QUrl::fromLocalFile(caminho)); };
}

bool GradeDados::eventFilter(QObject* alvo, QEvent* e) {
    if (e->type() == QEvent::Resize && alvo == grade_->viewport())
        QTimer::singleShot(0, this, &GradeDados::ajustarColunas);
    return QObject::eventFilter(alvo, e);
}

// Columns keep their proportions when the grid changes width; each keeps at least the width of its
// title (with room for the sort mark), and what is left is shared by the proportions.
void GradeDados::ajustarColunas() {
    // The `ajustando_` check also stops re-entry through the `sectionResized` connection while
    // this method resizes sections.
    if (ajustando_ || proporcoes_.isEmpty()) return;
    const int disponivel = grade_->viewport()->width();
    if (disponivel <= 0) return;
    double total = 0;
    for (double p : proporcoes_) total += p;
    if (total <= 0) return;
    QHeaderView* cab = grade_->horizontalHeader();
    const QFontMetrics fm(cab->font());
    QVector<int> minimos(colunas_.size());
    int somaMinimos = 0;
    for (int c = 0; c < colunas_.size(); ++c) {
        // The 26 px beyond the title's width leaves room for the sort mark.
        minimos[c] = fm.horizontalAdvance(QString::fromUtf8(colunas_[c].titulo)) + 26;
        somaMinimos += minimos[c];
    }
    // When the titles alone are wider than the viewport, `sobra` is 0 and every column but the
    // last gets just its minimum.
    const int sobra = qMax(0, disponivel - somaMinimos);
    ajustando_ = true;
    int usado = 0;
    for (int visual = 0; visual < cab->count(); ++visual) {
        const int logico = cab->logicalIndex(visual);
        // The last visual column takes whatever is left, at least its minimum, which absorbs
        // rounding. For example, with 600 px, minimums 100 and 120 and proportions 10 and 30,
        // `sobra` is 380. The first column gets 100+380·10/40 = 195 and the last gets max(120,
        // 405) = 405.
        const int largura = visual == cab->count() - 1
                                ? qMax(minimos[logico], disponivel - usado)
                                : minimos[logico] + static_cast<int>(sobra * proporcoes_[logico] / total);
        cab->resizeSection(logico, largura);
        usado += largura;
    }
    ajustando_ = false;
}

// Column layout in the settings file: one key per column, in display order, "field;;width;;title"
// with the width in characters.
void GradeDados::restaurarColunas(const ArquivoIni& ini) {
    // An empty or missing section leaves the designed layout.
    const QStringList chaves = ini.chaves(secaoIni_);
    if (chaves.isEmpty()) return;
    QHeaderView* cab = grade_->horizontalHeader();
    int posicao = 0;
    // Keys are taken in the order `ini.chaves` gives. Each one is matched to a column by field,
    // ignoring case. Matched columns move to successive positions, and columns the file does not
    // name end up after them.
    for (const QString& chave : chaves) {
        const QStringList partes = ini.lerTexto(secaoIni_, chave, QString()).split(kSeparadorColuna);
        if (partes.isEmpty()) continue;
        int logico = -1;
        for (int c = 0; c < colunas_.size(); ++c)
            if (partes[0].compare(QString::fromLatin1(colunas_[c].campo), Qt::CaseInsensitive) == 0)
                logico = c;
        if (logico < 0 || posicao >= cab->count()) continue;
        cab->moveSection(cab->visualIndex(logico), posicao++);
        bool ok = false;
        const int largura = partes.value(1).toInt(&ok);
        // A width from 1 to 999 becomes the column's proportion, not its pixel size. Pixels follow
        // at the next `ajustarColunas`.
        if (ok && largura > 0 && largura < 1000) proporcoes_[logico] = largura;
    }
}

void GradeDados::salvarColunas(ArquivoIni& ini) const {
    // The section is cleared first, so keys from a layout with more columns do not linger.
    ini.apagarSecao(secaoIni_);
    const QHeaderView* cab = grade_->horizontalHeader();
    const int caractere = qMax(1, grade_->fontMetrics().averageCharWidth());
    for (int visual = 0; visual < cab->count(); ++visual) {
        const int logico = cab->logicalIndex(visual);
        // Pixels are converted to characters rounded to nearest, with a minimum of 1: 75 px with a
        // 7 px character gives (75+3)/7 = 10. `caractere` is at least 1, so the division cannot be
        // by zero.
        const int largura = qMax(1, (cab->sectionSize(logico) + caractere / 2) / caractere);
        ini.gravarTexto(secaoIni_, QStringLiteral("Coluna%1").arg(visual + 1),
                        QString::fromLatin1(colunas_[logico].campo) + kSeparadorColuna +
                            QString::number(largura) + kSeparadorColuna +
                            QString::fromUtf8(colunas_[logico].titulo));
    }
}

bool GradeDados::ordenarPorColuna(Tabela& tabela, int coluna) {
    // The hourglass is set before the checks, so a rejected call also ends through its destructor.
    const CursorEspera cursor;
    if (!tabela.ativa() || coluna < 0 || coluna >= colunas_.size()) return false;
    const std::string campo = colunas_[coluna].campo;
    // Descending happens only when the last order came from a click on this grid, the table still
    // uses this index, the field is the same and that order was ascending. Clicks on one column
    // therefore alternate, and anything else starts ascending.
    const bool descendente =
        ordenadaAqui_ && tabela.indiceAtual() == kIndiceTitulo && campoOrdem_ == campo && !descendente_;
    // The clicked field, then the fields of the columns to its right as the grid shows them now.
    std::string chaves = campo;
    const QHeaderView* cab = grade_->horizontalHeader();
    // With visual order A B C D, a click on B gives the keys "B;C;D".
    for (int visual = cab->visualIndex(coluna) + 1; visual < cab->count(); ++visual)
        chaves += ";" + std::string(colunas_[cab->logicalIndex(visual)].campo);
    try {
        tabela.adicionarIndice(kIndiceTitulo, chaves,
                               descendente ? std::string_view(campo) : std::string_view());
        tabela.selecionarIndice(kIndiceTitulo);
        tabela.primeiro();
    } catch (const std::exception&) {
        // On a failure the mark, `campoOrdem_` and `ordenadaAqui_` keep their previous values.
        return false;
    }
    mostrarMarca(campo, descendente);
    ordenadaAqui_ = true;
    return descendente;
}

void GradeDados::marcarOrdem(const std::string& campo, bool descendente) {
    mostrarMarca(campo, descendente);
    // Clearing `ordenadaAqui_` makes the next click on that column start ascending, even when the
    // field is the same.
    ordenadaAqui_ = false;
}

void GradeDados::mostrarMarca(const std::string& campo, bool descendente) {
    campoOrdem_ = campo;
    descendente_ = descendente;
    QHeaderView* cab = grade_->horizontalHeader();
    int coluna = -1;
    // If several columns share the field, the last one found gets the mark. `campoOrdem_` is kept
    // even when no column matches.
    for (int c = 0; c < colunas_.size(); ++c)
        if (campo == colunas_[c].campo) coluna = c;
    // The mark is hidden when the field matches no column or when the titles cannot be clicked.
    cab->setSortIndicatorShown(coluna >= 0 && cab->sectionsClickable());
    if (coluna >= 0) cab->setSortIndicator(coluna, descendente ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void GradeDados::adicionarAcoesDados(QMenu* menu, const NomesMenu& nomes, bool atalhoCopia) {
    QAction* copiar = menu->addAction(QStringLiteral("Copiar dados"));
    copiar->setObjectName(QString::fromLatin1(nomes.copiar));
    if (atalhoCopia) {
        // `Qt::WidgetShortcut` makes Ctrl+C fire only while a widget holding the action has focus.
        // `anexarMenu` adds the action to the grid for this.
        copiar->setShortcut(QKeySequence::Copy);
        copiar->setShortcutContext(Qt::WidgetShortcut);
    }
    connect(copiar, &QAction::triggered, this, &GradeDados::copiarDados);
    QAction* calc = menu->addAction(QStringLiteral("Exportar dados para o CALC"));
    calc->setObjectName(QString::fromLatin1(nomes.calc));
    connect(calc, &QAction::triggered, this, [this] { exportarDados(Planilha::Calc); });
    QAction* excel = menu->addAction(QStringLiteral("Exportar dados para o EXCEL"));
    excel->setObjectName(QString::fromLatin1(nomes.excel));
    connect(excel, &QAction::triggered, this, [this] { exportarDados(Planilha::Excel); });
}

void GradeDados::anexarMenu(QMenu* menu, bool anexado) {
    // Returns when the requested state already holds. A call to detach a menu that is not the
    // attached one does nothing.
    if (anexado == (menuAnexado_ == menu)) return;
    if (anexado) {
        menuAnexado_ = menu;
        grade_->setContextMenuPolicy(Qt::CustomContextMenu);
        // The actions are added to the grid so their shortcuts work there. The request position is
        // mapped from viewport coordinates so the menu opens under the pointer.
        grade_->addActions(menu->actions());
        connect(grade_, &QWidget::customContextMenuRequested, menu,
                [this, menu](const QPoint& p) { menu->popup(grade_->viewport()->mapToGlobal(p)); });
    } else {
        for (QAction* a : menu->actions()) grade_->removeAction(a);
        // Removes only the pop-up connections that have this menu as receiver.
        disconnect(grade_, &QWidget::customContextMenuRequested, menu, nullptr);
        grade_->setContextMenuPolicy(Qt::NoContextMenu);
        menuAnexado_ = nullptr;
    }
}

void GradeDados::copiarDados() {
    if (!temDados()) {
        if (mensagem) mensagem(kSemDadosCopia, 0);
        return;
    }
    // Destructors run in reverse order: the cursor is restored first, then the progress window
    // closes.
    const Progresso progresso(*this, QStringLiteral("Copiando dados..."));
    const CursorEspera cursor;
    const Grade g = gradeDaVisao(grade_, nomePlanilha.toStdString());
    QApplication::clipboard()->setText(QString::fromStdString(textoTabulado(g)));
}

void GradeDados::exportarDados(Planilha p) {
    if (!temDados()) {
        if (mensagem) mensagem(kSemDadosExportacao, 0);
        return;
    }
    // The name joins the sheet name, the kind, a timestamp and ".xlsx". Both kinds write the same
    // xlsx format; the kind changes only the name and the progress title.
    const QString nome = QString::fromStdString(nevra::nomePlanilha(nomePlanilha.toStdString())) +
                         (p == Planilha::Calc ? QStringLiteral("-CALC-") : QStringLiteral("-EXCEL-")) +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss")) +
                         QStringLiteral(".xlsx");
    const QString destino = destinoPlanilha(nome);
    // An empty destination ends the export without a message.
    if (destino.isEmpty()) return;
    std::string erro;
    bool ok = false;
    {
        const Progresso progresso(*this, p == Planilha::Calc
                                             ? QStringLiteral("Exportando dados para o CALC...")
                                             : QStringLiteral("Exportando dados para o EXCEL..."));
        const CursorEspera cursor;
        ok = escreverPlanilhaXlsx(gradeDaVisao(grade_, nomePlanilha.toStdString()), destino.toStdString(),
                                  &erro);
    }
    if (!ok) {
        // Kind 1 is shown as "Erro", and the writer's error text follows after a carriage return.
        if (mensagem) mensagem(QStringLiteral("Ocorreu um erro\r") + QString::fromStdString(erro), 1);
        return;
    }
    abrirPlanilha(destino);
}

}  // namespace nevra::janela
