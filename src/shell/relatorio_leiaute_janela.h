#pragma once
// The layout report on the layout page: Ctrl+P on the query prints the listed table, "Imprimir o
// leiaute (CTRL+P)" prints the print list of the print exercise; both are shown in the report preview.
#include <QString>
#include <functional>

#include "layout/relatorio_leiaute.h"

namespace nevra::relatorio {
class DocumentoRelatorio;
}

namespace nevra::janela {

class PaginaLeiaute;
struct OpcoesLeiaute;

// The print options of the panel "Imprimir:" as the report reads them.
OpcoesImpressaoLeiaute opcoesImpressao(const OpcoesLeiaute& o);

struct AmbienteRelatorioLeiaute {
    // The settings file where the preview keeps its placement.
    std::function<QString()> arquivoIni;
    // Shows a report modally (the preview; tests look at the report instead).
    std::function<void(relatorio::DocumentoRelatorio&)> mostrar;
};

// Attaches the two printings to the page's plug-in points.
void instalarRelatorioLeiaute(PaginaLeiaute& pagina, AmbienteRelatorioLeiaute ambiente);

}  // namespace nevra::janela
