#pragma once
// A session with the parameters of a load of exercise 2015, month 03, a fixed clock, and rule
// contexts over the record of its data file, for the tests of the checks and rule functions. Findings
// go to the session's error list (read them back with lerAchados).
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "comum/datapacket.h"
#include "comum/porta_gravadora.h"
#include "sessao/contexto_regra.h"
#include "sessao/erros.h"
#include "sessao/sessao.h"

namespace nevra::teste {

class SessaoCarga {
  public:
    PortaGravadora porta;
    Sessao s{porta};
    // The field-check state the contexts carry (vgcTipo, asNomeCampo, ...).
    EstadoCampo campo;

    SessaoCarga() {
        mtdLimparErros(s);
        s.carga.vgsExercicio = "2015";
        s.carga.vgsMesReferencia = "03";
        s.carga.vgsEsfera = "M";
        s.relogio = [] { return DataHora{2024, 6, 15, 10, 0, 0, 0}; };
        s.vgdDataProcessamento = DataHora{2015, 4, 10, 9, 30, 0, 0};
        s.painel.cbxTipoCargaCompleta.itens = {{"CARGA MENSAL", "MS"}};
        s.painel.cbxTipoCargaCompleta.indice = 0;
    }
    SessaoCarga(const SessaoCarga&) = delete;
    SessaoCarga& operator=(const SessaoCarga&) = delete;

    // cdsXML becomes a data file of one record holding these text fields.
    void registro(const std::vector<std::pair<std::string, std::string>>& campos) {
        s.cdsXML.abrirDeTexto(registroXml(campos));
    }
    // A context over the current record of cdsXML, with the session's parameters as they are now.
    const ContextoRegra& contexto(std::string_view valor = {}, int numLinha = 1) {
        ambiente_ = s.ambienteChecagem();
        contexto_.emplace(ambiente_, campo, s.cdsXML.linhaCorrente(), valor, numLinha);
        return *contexto_;
    }

  private:
    AmbienteChecagem ambiente_;
    std::optional<ContextoRegra> contexto_;
};

}  // namespace nevra::teste
