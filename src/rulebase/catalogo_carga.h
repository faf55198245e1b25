#pragma once
// The vocabulary of loads: load types (lists up to 2019 and from 2020), audited-unit types of both
// spheres, months, exercises, the kinds of validation, the codes derived from a load type, the
// competence date and whether a load must carry the hash manifest.
#include <string>
#include <string_view>
#include <vector>

namespace nevra {

// One item of a selector list: caption and value ("the item's value, else the caption").
struct ItemSeletor {
    std::string legenda;
    std::string valor;
};

enum class TipoValidacao { SomenteXML = 1, SomentePDF = 2, XMLePDF = 3, CargaCompleta = 0 };

// ---- fixed lists (captions exact, values as the system uses them)
const std::vector<ItemSeletor>& tiposCargaAte2019();
const std::vector<ItemSeletor>& tiposCargaDesde2020();
const std::vector<ItemSeletor>& tiposFiscalizadoMunicipal();
const std::vector<ItemSeletor>& tiposFiscalizadoEstadual();
const std::vector<ItemSeletor>& tiposFiscalizadoProjeto();  // the window's design-time list
const std::vector<ItemSeletor>& mesesReferencia();          // "01  JANEIRO" ... values "01".."12"
const std::vector<ItemSeletor>& exerciciosDisponiveis();    // "2010".."2026"

// ---- codes derived from a load type value
std::string naturezaCarga(std::string_view tipoCarga);  // load-kind letter: "B", "O", "T", "I", "E"
bool cargaTemMes(std::string_view tipoCarga);           // false for 00, 13, 99 and "20".."24"
// The separator lines of the load-type lists carry this value.
inline constexpr const char* kValorSeparador = "--";
// Captions of the kinds of validation.
const char* legendaTipoValidacao(TipoValidacao tipo);
// Validation mode: "A" without a complete load, else "T", "E" or "N" by load type.
std::string modoCarga(std::string_view tipoCarga, bool cargaCompleta);
// The competence date text of a reference "month" (a month or a load type value) and an exercise.
std::string dataCompetencia(std::string_view mesReferencia, std::string_view exercicio);
// Whether a load must carry the hash manifest: complete loads from 2016 on; in 2015 only the load
// types 99, MS, 20, 21, 24, and BP, CP, PL from month 03.
bool exigeHash(std::string_view exercicio, std::string_view tipoCarga, std::string_view mesReferencia,
               bool cargaCompleta);

}  // namespace nevra
