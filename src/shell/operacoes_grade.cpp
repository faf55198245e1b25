/*
 * Implements copying and exporting a grid. dadosDaGrade walks the header in visual order, keeps
 * the visible sections, maps each logical index to its field name, and passes the table with those
 * fields to dadosDaTabela. copiarGrade and exportarGrade both refuse an empty or closed table and
 * run the conversion inside an Andamento scope, which shows progress, sets the wait cursor and
 * stops the grid's repaints. Failures are reported through the session. exportarGrade names the
 * file after the sheet and the current time and reports progress as a percentage.
 */
#include "shell/operacoes_grade.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QHeaderView>
#include <QStandardPaths>
#include <QTableView>
#include <QUrl>

#include "rulebase/tabela.h"
#include "sessao/porta_ui.h"
#include "sessao/sessao.h"

namespace nevra::janela {

namespace {

// No table, a closed table or zero records all count as empty.
bool gradeVazia(const GradeDados& g) {
    return !g.tabela || !g.tabela->ativa() || g.tabela->quantidadeRegistros() == 0;
}

// The progress window and the hourglass for the time of a copy or an export; the grid keeps its row.
class Andamento {
  public:
    // Used as a scoped local: the destructor undoes each step in reverse order, also when the work
    // throws.
    Andamento(Sessao& s, const std::string& titulo, QTableView* grade) : s_(s), grade_(grade) {
        s_.porta->progressoMostrar(titulo);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Repaints of the grid stay off while the work runs and come back on in the destructor.
        if (grade_) grade_->setUpdatesEnabled(false);
    }
    ~Andamento() {
        if (grade_) grade_->setUpdatesEnabled(true);
        QApplication::restoreOverrideCursor();
        s_.porta->progressoFechar();
    }

  private:
    Sessao& s_;
    QTableView* grade_;
};

}  // namespace

DadosPlanilha dadosDaGrade(const GradeDados& g) {
    std::vector<std::string> campos;
    if (g.grade) {
        const QHeaderView* cab = g.grade->horizontalHeader();
        for (int visual = 0; visual < cab->count(); ++visual) {
            // Visual and logical positions differ once the user drags columns, and campos is
            // indexed by logical column.
            const int logico = cab->logicalIndex(visual);
            // Hidden columns, and columns beyond the field list, are left out.
            if (cab->isSectionHidden(logico) || logico >= g.campos.size()) continue;
            campos.push_back(g.campos[logico].toStdString());
        }
    } else {
        // Without a view, every field is used in the order given.
        for (const QString& c : g.campos) campos.push_back(c.toStdString());
    }
    // With no table, a static empty one is passed so that dadosDaTabela always receives a
    // reference.
    static const Tabela vazia;
    return dadosDaTabela(g.tabela ? *g.tabela : vazia, campos, g.nomeFolha.toStdString());
}

void copiarGrade(Sessao& s, const GradeDados& g) {
    if (gradeVazia(g)) {
        s.mtdExibirMensagem("Sem dados para cópia!", mtAtencao);
        return;
    }
    QString texto;
    {
        Andamento a(s, "Copiando dados...", g.grade);
        texto = QString::fromStdString(textoParaCopia(dadosDaGrade(g)));
    }
    QApplication::clipboard()->setText(texto);
}

QString pastaExportacao() {
    QString pasta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // If there is no documents folder, or it cannot be created, the home folder is used.
    if (pasta.isEmpty() || !QDir().mkpath(pasta)) pasta = QDir::homePath();
    return pasta;
}

QString exportarGrade(Sessao& s, const GradeDados& g, FormatoPlanilha formato,
                      const std::function<bool(const QString&)>& abrir) {
    if (gradeVazia(g)) {
        s.mtdExibirMensagem("Sem dados para exportação!", mtAtencao);
        return {};
    }
    const bool excel = formato == FormatoPlanilha::Xlsx;
    // The time stamp yyyyMMdd_HHmmss gives each export its own file unless two exports of the same
    // sheet happen within one second.
    const QString nome =
        QStringLiteral("%1_%2.%3")
            .arg(g.nomeFolha, QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss")),
                 excel ? QStringLiteral("xlsx") : QStringLiteral("ods"));
    const QString arquivo = QDir(pastaExportacao()).filePath(nome);
    std::string erro;
    {
        Andamento a(s, excel ? "Exportando dados para o EXCEL..." : "Exportando dados para o CALC...",
                    g.grade);
        const DadosPlanilha dados = dadosDaGrade(g);
        // Progress runs from 0 to 100. The callback turns units done into a percentage (250 of
        // 1000 gives 25), and a zero total shows 100. Returning true lets the write go on.
        s.porta->progressoFaixa(0, 100, "");
        erro = gravarPlanilha(
            arquivo.toStdString(), formato, dados, [&s](std::size_t feitas, std::size_t total) {
                s.porta->progressoPosicao(total ? static_cast<int>(feitas * 100 / total) : 100);
                return true;
            });
    }
    if (!erro.empty()) {
        // Any non-empty error string from gravarPlanilha counts as failure. It is shown after the
        // progress window has closed, and nothing is returned.
        s.mtdExibirMensagem("Não foi possível exportar os dados:\r" + erro, mtErro);
        return {};
    }
    const auto abrirArquivo =
        abrir ? abrir : [](const QString& f) { return QDesktopServices::openUrl(QUrl::fromLocalFile(f)); };
    // A failed open is not treated as a failure: the file was written, so the user is told its
    // path and the path is still returned.
    if (!abrirArquivo(arquivo))
        s.mtdExibirMensagem("Os dados foram exportados para o arquivo:\r" + arquivo.toStdString() +
                                "\rNenhum aplicativo de planilhas foi encontrado para abri-lo.",
                            mtInformacao);
    return arquivo;
}

}  // namespace nevra::janela
