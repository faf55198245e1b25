#pragma once
// How the values of a field are made: a strategy chosen once per data file from the field's rule
// codes, type, value list and mask, then one value per record.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "amostra.h"
#include "valores.h"

namespace nevra::amostra {

enum class Estrategia {
    NumeroAno,
    NumeroDigitoAno,
    Competencia,
    Data,
    CPF,
    CNPJ,
    CPFouCNPJ,
    CEP,
    ChaveNFe,
    DigitoVerificador,
    Dotacao,
    Mascara,
    ExercicioPPA,
    Anexo,
    Lista,
    Ciclo,
    Texto,
    Numero,
    Inteiro,
    Vazio
};

struct PlanoCampo {
    const CampoLeiaute* campo = nullptr;
    Estrategia estrategia = Estrategia::Texto;
    std::vector<std::string> valores;  // list items or the cycle
    std::string extensao;              // attachments
    int64_t sequenciaInicial = 0;      // attachments: after those of the table's earlier attachment fields
    bool aditivo = false;              // "_NUMADITIVO" numbers may be zero
    bool nascimento = false;           // a birth date: an adult's
};

// The field's CODFUNCAO names the code (codes separated by "|").
bool temCodigo(const std::string& codigos, std::string_view codigo);
// Position of a field in the table's layout (case-insensitive), -1 when absent.
int indiceCampo(const TabelaLeiaute& t, std::string_view nome);

// Values a table-level rule of the table rejects (for the unit types it applies to), and values a
// table-level rule requires to be present (written in turn, record after record).
struct Restricoes {
    std::map<std::string, std::set<std::string>> proibidos;  // upper-cased field name -> values
    std::map<std::string, std::vector<std::string>> ciclos;
};

Restricoes restricoesDaTabela(const TabelaLeiaute& t, const CargaAmostra& c);
PlanoCampo planejar(const CampoLeiaute& f, const Restricoes& r);
// One value of the field for record `r` (0-based); empty means the attribute is left out.
std::string gerarValor(const PlanoCampo& p, const CargaAmostra& c, int64_t r, Gerador& g);

}  // namespace nevra::amostra
