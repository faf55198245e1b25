#pragma once
// "Gerar arquivo(s) CSV" of the layout printing sub-page: asks where to write (one file for the whole
// print list, or a folder for one file per table), builds the print table of the print list again and
// writes the CSV files, then tells the user how it went.
#include <QSize>
#include <QString>
#include <functional>

#include "sessao/porta_ui.h"

class QWidget;

namespace nevra {
struct Sessao;
}

namespace nevra::janela {

class PaginaLeiaute;

// How the export asks the user where to write; tests answer them without dialogs.
struct EscolhasCsvLeiaute {
    // The save dialog of the single file (filter, extension and proposed name in `pedido`; it asks
    // before overwriting), opening in `pasta`: the chosen path, "" when cancelled.
    std::function<QString(const PedidoArquivo& pedido, const QString& pasta)> arquivo;
    // The folder dialog "Escolher local...", opening at `pasta` with `tamanho`, which it updates to the
    // size the user left it: the chosen folder, "" when cancelled.
    std::function<QString(const QString& pasta, QSize& tamanho)> pasta;
};

// The dialogs themselves, owned by `dono`.
EscolhasCsvLeiaute escolhasCsvLeiaute(QWidget* dono);

// btnGerarCSVClick: the print exercise and print list of the page's printing sub-page, "gerar um
// único arq. CSV" and "regras das tabelas relacionadas" from its options; the dialogs through `s`.
void btnGerarCSVClick(PaginaLeiaute& pagina, Sessao& s, const EscolhasCsvLeiaute& escolhas);

}  // namespace nevra::janela
