// The print table: the layout rows of every table of the print list, in list order.
#include "layout/relatorio_leiaute.h"

namespace nevra {

void montarTabelaImpressao(const ConsultaLeiaute& consulta, std::string_view exercicio,
                           const std::vector<std::string>& lista, const OpcoesMontagemLeiaute& opcoes,
                           Tabela& cdsLeiauteImpressao) {
    criarTabelaLeiaute(cdsLeiauteImpressao, DestinoLeiaute::Impressao);
    for (const std::string& tabela : lista) {
        // A table without field rows, or not in force in the exercise, prints nothing.
        if (!consulta.temCampos(tabela) || !consulta.mtdTabelaNoExercicio(tabela, exercicio).existe())
            continue;
        consulta.mtdMontarLeiauteTabela(tabela, exercicio, cdsLeiauteImpressao, opcoes);
    }
}

}  // namespace nevra
