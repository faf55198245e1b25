#pragma once
// Seeded faults of the sample generator. A fault kind is named on the command line as
// "kind:parameters" and made by its factory; the generator calls its hooks while writing:
//   ajustarCampos    before a file's header is written (drop, rename or retype a field);
//   ajustarRegistro  for every record, after its values are generated (wrong or missing values);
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
#include <vector>

#include "amostra.h"

namespace nevra::amostra {

class Falha {
  public:
    virtual ~Falha() = default;
    virtual void ajustarCampos(const TabelaLeiaute& /*tabela*/, std::vector<CampoDatapacket>& /*campos*/) {}
    // `valores` follows the layout field order; nullopt leaves the attribute out.
    virtual void ajustarRegistro(const TabelaLeiaute& /*tabela*/, int64_t /*registro*/,
                                 std::vector<std::optional<std::string>>& /*valores*/,
                                 std::mt19937_64& /*gerador*/) {}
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
// "kind:parameters" -> the fault; nullptr with a reason for an unknown kind or bad parameters.
std::unique_ptr<Falha> criarFalha(const std::string& descricaoFalha, std::string& erro);

}  // namespace nevra::amostra
