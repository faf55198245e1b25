// The columns of a data grid.
#include "shell/colunas_grade.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QTableView>
#include <QTimer>

#include "shell/arquivo_ini.h"

namespace nevra::janela {

namespace {
const QString kSeparadorColuna = QStringLiteral(";;");
}  // namespace

ColunasGrade::ColunasGrade(QTableView* grade, QVector<ColunaJanela> colunas, QString secaoIni,
                           const char* elastica)
    : QObject(grade), grade_(grade), colunas_(std::move(colunas)), secaoIni_(std::move(secaoIni)) {
    const int caractere = grade_->fontMetrics().averageCharWidth();
    for (int c = 0; c < colunas_.size(); ++c) {
        grade_->setColumnWidth(c, colunas_[c].largura * caractere);
        larguras_.append(colunas_[c].largura * caractere);
        if (elastica && qstrcmp(colunas_[c].campo, elastica) == 0) elastica_ = c;
    }
    grade_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grade_->horizontalHeader()->setStretchLastSection(false);
    // A width the user drags becomes the column's own (the header also resizes its sections itself
    // when the model is reset: those sizes are not the user's). With a column taking the spare width,
    // that column gives or takes what the dragged one takes or gives.
    connect(grade_->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int logico, int, int nova) {
                if (ajustando_ || QGuiApplication::mouseButtons() == Qt::NoButton) return;
                if (elastica_ < 0) {
                    for (int c = 0; c < larguras_.size(); ++c)
                        larguras_[c] = grade_->horizontalHeader()->sectionSize(c);
                    return;
                }
                if (logico < 0 || logico >= larguras_.size()) return;
                larguras_[logico] = nova;
                if (logico != elastica_) QTimer::singleShot(0, this, &ColunasGrade::ajustarColunas);
            });
    if (grade_->model())
        connect(grade_->model(), &QAbstractItemModel::modelReset, this,
                [this] { QTimer::singleShot(0, this, &ColunasGrade::ajustarColunas); });
    grade_->viewport()->installEventFilter(this);
}

bool ColunasGrade::eventFilter(QObject* alvo, QEvent* e) {
    if (e->type() == QEvent::Resize && alvo == grade_->viewport())
        QTimer::singleShot(0, this, &ColunasGrade::ajustarColunas);
    return QObject::eventFilter(alvo, e);
}

// Fits the columns to the grid's width. With room for every column's width, a column that takes the
// spare width gets what the others leave; otherwise each column keeps at least the width of its title
// (with room for the sort mark) and the rest is shared in the columns' proportions, the last one
// taking what rounding leaves.
void ColunasGrade::ajustarColunas() {
    if (ajustando_ || larguras_.isEmpty()) return;
    const int disponivel = grade_->viewport()->width();
    if (disponivel <= 0) return;
    double total = 0;
    for (int l : larguras_) total += l;
    if (total <= 0) return;
    QHeaderView* cab = grade_->horizontalHeader();
    ajustando_ = true;
    if (elastica_ >= 0 && disponivel >= total) {
        for (int c = 0; c < larguras_.size(); ++c)
            cab->resizeSection(
                c, c == elastica_ ? disponivel - static_cast<int>(total) + larguras_[c] : larguras_[c]);
        ajustando_ = false;
        return;
    }
    const QFontMetrics fm(cab->font());
    QVector<int> minimos(colunas_.size());
    int somaMinimos = 0;
    for (int c = 0; c < colunas_.size(); ++c) {
        minimos[c] = fm.horizontalAdvance(QString::fromUtf8(colunas_[c].titulo)) + 26;
        somaMinimos += minimos[c];
    }
    const int sobra = qMax(0, disponivel - somaMinimos);
    int usado = 0;
    for (int visual = 0; visual < cab->count(); ++visual) {
        const int logico = cab->logicalIndex(visual);
        const int largura = visual == cab->count() - 1
                                ? qMax(minimos[logico], disponivel - usado)
                                : minimos[logico] + static_cast<int>(sobra * larguras_[logico] / total);
        cab->resizeSection(logico, largura);
        usado += largura;
    }
    ajustando_ = false;
}

// Column layout in the settings file: one key per column, in display order, "field;;width;;title"
// with the width in characters.
void ColunasGrade::restaurarColunas(const ArquivoIni& ini) {
    const QStringList chaves = ini.chaves(secaoIni_);
    if (chaves.isEmpty()) return;
    QHeaderView* cab = grade_->horizontalHeader();
    const int caractere = qMax(1, grade_->fontMetrics().averageCharWidth());
    int posicao = 0;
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
        if (ok && largura > 0 && largura < 1000) larguras_[logico] = largura * caractere;
    }
    ajustarColunas();
}

void ColunasGrade::salvarColunas(ArquivoIni& ini) const {
    ini.apagarSecao(secaoIni_);
    const QHeaderView* cab = grade_->horizontalHeader();
    const int caractere = qMax(1, grade_->fontMetrics().averageCharWidth());
    for (int visual = 0; visual < cab->count(); ++visual) {
        const int logico = cab->logicalIndex(visual);
        // The column's own width (designed, restored or dragged), not what this window's width gave it.
        const int largura = qMax(1, (larguras_[logico] + caractere / 2) / caractere);
        ini.gravarTexto(secaoIni_, QStringLiteral("Coluna%1").arg(visual + 1),
                        QString::fromLatin1(colunas_[logico].campo) + kSeparadorColuna +
                            QString::number(largura) + kSeparadorColuna +
                            QString::fromUtf8(colunas_[logico].titulo));
    }
}

QStringList ColunasGrade::campos() const {
    QStringList r;
    for (const ColunaJanela& c : colunas_) r << QString::fromLatin1(c.campo);
    return r;
}

std::vector<std::string> ColunasGrade::camposADireita(int coluna) const {
    std::vector<std::string> r;
    const QHeaderView* cab = grade_->horizontalHeader();
    for (int visual = cab->visualIndex(coluna) + 1; visual < cab->count(); ++visual) {
        const int logico = cab->logicalIndex(visual);
        if (logico >= 0 && logico < colunas_.size()) r.emplace_back(colunas_[logico].campo);
    }
    return r;
}

}  // namespace nevra::janela
