#pragma once
// Shared set-up of the validator tests that need a session: a load of exercise 2015, month 03,
// a fixed clock, and one-record data files written inline.
#include <string>
#include <utility>
#include <vector>

#include "comum/porta_gravadora.h"
#include "engine/erros.h"
#include "engine/sessao.h"

namespace nevra::teste {

// A datapacket with one record holding the given text fields.
inline std::string registroXml(const std::vector<std::pair<std::string, std::string>>& campos) {
    std::string fields, row;
    for (const auto& [nome, valor] : campos) {
        fields += "<FIELD attrname=\"" + nome + "\" fieldtype=\"string\" WIDTH=\"40\"/>";
        row += " " + nome + "=\"" + valor + "\"";
    }
    return "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>" +
           fields + "</FIELDS></METADATA><ROWDATA><ROW" + row + "/></ROWDATA></DATAPACKET>";
}

class SessaoCarga {
  public:
    PortaGravadora porta;
    Sessao s{porta};

    SessaoCarga() {
        mtdLimparErros(s);
        s.vgsExercicio = "2015";
        s.vgsMesReferencia = "03";
        s.vgsEsfera = "M";
        s.relogio = [] { return DataHora{2024, 6, 15, 10, 0, 0, 0}; };
        s.vgdDataProcessamento = DataHora{2015, 4, 10, 9, 30, 0, 0};
        s.painel.cbxTipoCargaCompleta.itens = {{"CARGA MENSAL", "MS"}};
        s.painel.cbxTipoCargaCompleta.indice = 0;
    }
    void registro(const std::vector<std::pair<std::string, std::string>>& campos) {
        s.cdsXML.abrirDeTexto(registroXml(campos));
    }
};

}  // namespace nevra::teste
