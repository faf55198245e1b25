#pragma once
// Options of nevra-validar.
#include <optional>
#include <string>
#include <vector>

namespace nevra::cli {

struct Opcoes {
    std::string pasta, exercicio, carga, mes;
    std::string esfera = "M";
    std::string fiscalizado = "01";
    std::string validacao = "completa";
    bool anexos = false;
    bool semPrevidencia = false;
    std::string codigoKsa;
    std::string excluir;
    // The page-limit field's text: as given, else the window field's own default with its blank.
    std::string paginaPdf = " 768";
    std::string programa;
    std::string formato = "texto";
    std::string zip;       // archive to write after a green complete load (or a folder to put it in)
    std::string planilha;  // spreadsheet (.xlsx or .ods) the findings are also written to
    bool ajuda = false;
};

// Parses the command line; on bad usage returns nullopt with the reason in `erro`.
std::optional<Opcoes> lerOpcoes(const std::vector<std::string>& argumentos, std::string& erro);
const char* textoUso();

}  // namespace nevra::cli
