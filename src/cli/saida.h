#pragma once
// Output formats of nevra-validar: text, CSV (RFC 4180, ";") and JSON.
#include <filesystem>
#include <string>
#include <vector>

#include "sessao/erros.h"
#include "sessao/porta_ui.h"

namespace nevra::cli {

struct MensagemMostrada {
    int tipo;
    std::string texto;
};

std::string saidaTexto(const std::vector<Achado>& achados, const std::string& resultado);
std::string saidaCsv(const std::vector<Achado>& achados);
std::string saidaJson(const std::vector<Achado>& achados, const std::string& resultado, bool valida,
                      const std::vector<MensagemMostrada>& mensagens);
// The folder of the running executable (the default program folder of the command-line tools).
std::filesystem::path pastaDoExecutavel();
// A JSON string literal of a UTF-8 text.
std::string textoJson(const std::string& v);
// Dialog texts use carriage returns as line breaks; a terminal wants line feeds.
std::string quebrasDeLinha(const std::string& texto);

}  // namespace nevra::cli
