#pragma once
// The error list cdsErros and the single operation through which every check records a finding.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "base/formato.h"
#include "base/grade.h"
#include "sessao/sessao.h"

namespace nevra {

// Pseudo file names.
inline constexpr const char* kCargaInvalida = "CARGA INVÁLIDA";
inline constexpr const char* kErroGeral = "ERRO GERAL";

// Recreates cdsErros empty (columns NOMEARQUIVOXML, DESCRERRO, NOMECAMPO, NUMLINHA, TIPOERRO,
// SEQUENCIA; headings; index "iNOMEARQUIVOXML" on SEQUENCIA), resets the grid's sort state.
void mtdLimparErros(Sessao& s);

// Appends one finding (arguments in this order: record number, file name, label, moment, field
// name, description). Internal-failure texts are not recorded but still mark the run as failed.
void mtdRegistrarErro(Sessao& s, int64_t numLinha, std::string_view nomeArquivo, std::string_view rotulo,
                      const DataHora& momento, std::string_view nomeCampo, std::string_view descricao);
// The same with the current time as the moment.
void mtdRegistrarErro(Sessao& s, int64_t numLinha, std::string_view nomeArquivo, std::string_view rotulo,
                      std::string_view nomeCampo, std::string_view descricao);

// The count line over the grid: "1.234 erro(s) no processamento:", or with " (filtro aplicado)" before
// the colon while a filter is set; the count grouped by "." in threes.
std::string textoContagemErros(int64_t quantidade, bool filtroAplicado);

// One recorded finding, read back from cdsErros (tests, command-line output).
struct Achado {
    int64_t sequencia = 0;
    std::string nomeArquivoXml, nomeCampo;
    int64_t numLinha = 0;
    std::string tipoErro, descricao;
};
std::vector<Achado> lerAchados(const Sessao& s);  // in SEQUENCIA order, cursor and grid untouched
// The findings as a grid of the error list's columns (SEQUENCIA, NOMEARQUIVOXML, NOMECAMPO, NUMLINHA,
// TIPOERRO, DESCRERRO), for the lists and spreadsheets they are exported to.
Grade gradeAchados(const std::vector<Achado>& achados);

}  // namespace nevra
