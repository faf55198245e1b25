#pragma once
// The load parameters: what "1) Carregar parâmetros" makes of the panel's choices, read by the
// checks and the rule functions as plain values.
#include <string>

namespace nevra {

struct ParametrosCarga {
    std::string vgsTipoFiscalizado;  // audited-unit type code ("01" ... "29", "RPPS", "RPPSe")
    std::string vgsExercicio;        // four digits
    // "01".."12"; for loads without a month the load type value ("00", "99", "13", "20".."24")
    std::string vgsMesReferencia;
    std::string vgsDataCompetencia;  // dd/mm/yyyy
    std::string vgsEsfera;           // "M" municipal, "E" state
    bool vgbFiscalizadoRPPS = false;
    std::string vgsNaturezaCarga;  // load-kind letter
    std::string vgsTipoCarga;      // load type value of a complete load
    std::string vgsModoCarga;      // "A" partial; "N", "T" or "E" for a complete load
    bool vgbExigeHash = false;
    bool vgbValidarAnexos = false;
};

}  // namespace nevra
