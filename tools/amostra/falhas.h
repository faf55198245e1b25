#pragma once
// Seeded faults of the sample generator. A fault kind is named on the command line as
// "kind:parameters" and made by its factory; the generator calls its hooks while writing:
//   preparar         once, with the tables about to be written (find the fault's target in them);
//   ajustarCampos    before a file's header is written (drop, rename or retype a field);
//   prepararRegistro for every record, after its values are drawn and before the record fixes run
//                    (set the fields a rule reads so that the rule applies to the record);
//   ajustarRegistro  for every record, after its values are generated (wrong or missing values);
//   exigenciasDispensadas  before a file is written: what the table-level rules require that the
//                    fault leaves out on purpose (regras_tabela.h), so that no record is added for it;
//   aoTerminar       once all files are written (remove, add or alter files of the folder);
//   aposManifesto    after the hash manifest is written (files changed after it was made).
// New kinds are added to the table in falhas.cpp.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "amostra.h"

namespace nevra::amostra {

class Falha {
  public:
    virtual ~Falha() = default;
    // False with a reason when the fault cannot be seeded in these tables.
    virtual bool preparar(const std::vector<TabelaLeiaute>& /*tabelas*/, const CargaAmostra& /*carga*/,
                          std::string& /*erro*/) {
        return true;
    }
    virtual void ajustarCampos(const TabelaLeiaute& /*tabela*/, std::vector<CampoDatapacket>& /*campos*/) {}
    // `valores` follows the layout field order; nullopt leaves the attribute out.
    virtual void prepararRegistro(const TabelaLeiaute& /*tabela*/, int64_t /*registro*/,
                                  std::vector<std::optional<std::string>>& /*valores*/,
                                  std::mt19937_64& /*gerador*/) {}
    virtual void ajustarRegistro(const TabelaLeiaute& /*tabela*/, int64_t /*registro*/,
                                 std::vector<std::optional<std::string>>& /*valores*/,
                                 std::mt19937_64& /*gerador*/) {}
    // Ids of the requirements of the table-level rules (Exigencia::id) this fault breaks on purpose.
    virtual std::vector<std::string> exigenciasDispensadas(const TabelaLeiaute& /*tabela*/) const {
        return {};
    }
    // Before the hash manifest is written (it lists the data files of `arquivos`).
    virtual void aoTerminar(const std::filesystem::path& /*pasta*/, std::vector<std::string>& /*arquivos*/) {}
    // After the hash manifest is written (only when one is written).
    virtual void aposManifesto(const std::filesystem::path& /*pasta*/,
                               std::vector<std::string>& /*arquivos*/) {}
};

struct TipoFalha {
    const char* nome;
    const char* uso;  // parameters and effect, for --listar-falhas
    // Builds the fault from its parameters; nullptr with a reason when they are wrong.
    std::function<std::unique_ptr<Falha>(const std::string& parametros, std::string& erro)> criar;
};

const std::vector<TipoFalha>& tiposFalha();

// "TABELA.CAMPO@N": table, field and 1-based record (1 when "@N" is left out).
struct Alvo {
    std::string tabela, campo;
    int64_t registro = 1;
};
// "TABELA.CAMPO[@N | /N]": one record (@N, 1 when left out) or every Nth record (/N: records N, 2N,
// 3N ...; /1 is every record), for the faults that spoil many records of a big load at once.
struct AlvoRepetido {
    Alvo alvo;
    int64_t cada = 0;  // 0: only alvo.registro
    bool atinge(int64_t registro) const {
        return cada > 0 ? (registro + 1) % cada == 0 : registro + 1 == alvo.registro;
    }
};
bool lerAlvoRepetido(std::string_view texto, AlvoRepetido& a, std::string& erro);
// "@N" or "/N" alone (or nothing): the records of a fault whose field is found otherwise.
bool lerRegistros(std::string_view texto, AlvoRepetido& a, std::string& erro);

// The fault of a rule function: "NNN[@N|/N]" or "NNN=TABELA.CAMPO[@N|/N]" (falhas_regras.cpp).
std::unique_ptr<Falha> criarFalhaRegra(const std::string& parametros, std::string& erro);
// The rule codes that have a seeded fault, ascending.
const std::vector<std::string>& codigosComFalhaRegra();
// The fault of a table-level rule 300-315 (falhas_tabela.cpp). The target names the table that
// carries the rule and, for a rule that checks several things, by its field the aspect spoiled (305:
// LAMFRRAD_Tipo; 311: TMC_CODIGO, ECKSA_CODIGO, MCC_VALORDEBITO, MCC_VALORCREDITO); its records are
// those spoiled where the rule looks at single records. The others change every record that carries
// what they leave out, or the first record, the only one 305 and 306 read.
std::unique_ptr<Falha> criarFalhaRegraTabela(const std::string& codigo, const AlvoRepetido& alvo);
const std::vector<std::string>& codigosFalhaTabela();
// "kind:parameters" -> the fault; nullptr with a reason for an unknown kind or bad parameters.
std::unique_ptr<Falha> criarFalha(const std::string& descricaoFalha, std::string& erro);

// Removes the file `nome` (in any letter case) from the folder and from the list of files written.
void removerArquivo(const std::filesystem::path& pasta, std::vector<std::string>& arquivos,
                    std::string_view nome);

}  // namespace nevra::amostra
