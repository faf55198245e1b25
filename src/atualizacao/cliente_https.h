#pragma once
// The update server's HTTPS client (libcurl over OpenSSL): certificates verified against the
// system's store (plus an optional extra authority bundle), limits on the connection and on the whole
// transfer, redirects followed only to the same host over HTTPS, the body streamed into a temporary
// file of the destination folder that takes the destination's name only once complete.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/resultado.h"

namespace nevra {

struct ConfiguracaoHttps {
    std::string arquivoCA;       // extra certificate authorities (PEM); "" = the system's store only
    long segundosConexao = 10;   // to connect
    long segundosAlcance = 5;    // the reachability check
    long segundosTotal = 900;    // the whole transfer
    long segundosSemDados = 30;  // a transfer that receives nothing for this long is dropped
    int maximoRedirecionamentos = 5;
};

// Progress of one transfer: bytes received and the size the server announced (0 when unknown).
// Returning false cancels the transfer.
using AndamentoHttps = std::function<bool(int64_t recebidos, int64_t total)>;

// GET `url` into `destino`. On success the file holds the whole body; on any failure (connection,
// certificate, HTTP status, refused redirect, time limit, cancel) `destino` is left as it was and the
// result carries the reason (Cancelado when the progress callback asked to stop).
Resultado baixarHttps(const ConfiguracaoHttps& config, const std::string& url,
                      const std::filesystem::path& destino, const AndamentoHttps& andamento = {},
                      const std::vector<std::string>& cabecalhos = {});

// True when a connection to the host and port of `url` opens within the reachability limit (no data
// is sent): the quick check that a network path to the update server exists. `andamento` is called
// while it waits (a window lets its messages run there).
bool hostAlcancavel(const ConfiguracaoHttps& config, const std::string& url,
                    const AndamentoHttps& andamento = {});

// True when `destino` may be followed from `origem`: HTTPS, the same host and the same port.
bool redirecionamentoPermitido(const std::string& origem, const std::string& destino);

}  // namespace nevra
