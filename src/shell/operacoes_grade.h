#pragma once
// Copy and export of a grid's rows, shared by the error grid and the layout grid: the rows of the
// grid's table as the grid orders and filters them, in the grid's present column order. The copy goes
// to the clipboard as text; the export writes a spreadsheet (.xlsx for "EXCEL", .ods for "CALC")
// into the user's documents folder and opens it with the desktop's application for that type.
#include <QString>
#include <QStringList>
#include <functional>

#include "export/planilha.h"

class QTableView;
class QWidget;

namespace nevra {
class Tabela;
struct Sessao;
}  // namespace nevra

namespace nevra::janela {

// The grid to act on: its view, its table and the field shown in each of the model's columns.
struct GradeDados {
    QTableView* grade = nullptr;
    const Tabela* tabela = nullptr;
    QStringList campos;  // by logical column
    QString nomeFolha = QStringLiteral("frmPrincipal");
};

// The grid's rows as spreadsheet data: visible columns in their present order.
DadosPlanilha dadosDaGrade(const GradeDados& g);

// "Copiar dados": "Sem dados para cópia!" on an empty grid.
void copiarGrade(Sessao& s, const GradeDados& g);

// "Exportar dados para o EXCEL" / "CALC": "Sem dados para exportação!" on an empty grid. Returns the
// file written ("" when nothing was). `abrir` opens a file with the desktop's application (replaced
// by tests); when it cannot, the user is told where the file is.
QString exportarGrade(Sessao& s, const GradeDados& g, FormatoPlanilha formato,
                      const std::function<bool(const QString&)>& abrir = {});

// Where exports go: the user's documents folder (the home folder when there is none).
QString pastaExportacao();

}  // namespace nevra::janela
