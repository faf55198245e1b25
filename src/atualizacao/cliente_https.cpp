// HTTPS downloads with libcurl.
#include "atualizacao/cliente_https.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>

#include "base/arquivos.h"
#include "base/texto.h"

namespace nevra {

namespace {

// curl_global_init runs once per process because of the once_flag, however many threads get here;
// baixarHttps and hostAlcancavel both call this before creating any easy handle.
void iniciarCurl() {
    static std::once_flag uma;
    std::call_once(uma, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// These deleters let unique_ptr free the easy handle, the parsed URL and the header list with
// libcurl's own functions on every return path.
struct LiberaCurl {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct LiberaUrl {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
struct LiberaLista {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
using Curl = std::unique_ptr<CURL, LiberaCurl>;
using Url = std::unique_ptr<CURLU, LiberaUrl>;

struct PartesUrl {
    std::string esquema, host, porta;
};

bool partesUrl(const std::string& texto, PartesUrl& p) {
    Url u(curl_url());
    if (!u || curl_url_set(u.get(), CURLUPART_URL, texto.c_str(), 0) != CURLUE_OK) return false;
    auto parte = [&](CURLUPart qual, std::string& saida, unsigned flags) {
        char* v = nullptr;
        // curl_url_get allocates the returned string, so it is copied into `saida` and then
        // released with curl_free.
        if (curl_url_get(u.get(), qual, &v, flags) != CURLUE_OK || !v) return false;
        saida = v;
        curl_free(v);
        return true;
    };
    // Because && short-circuits, a missing scheme leaves host and port unread.
    return parte(CURLUPART_SCHEME, p.esquema, 0) && parte(CURLUPART_HOST, p.host, 0) &&
           parte(CURLUPART_PORT, p.porta, CURLU_DEFAULT_PORT);
}

// What a transfer writes into and reports to.
struct Transferencia {
    // Opened by baixarHttps before each attempt; escrever writes every received block here.
    std::FILE* arquivo = nullptr;
    // Points at the caller's callback, which may be an empty std::function; informar checks for
    // that.
    const AndamentoHttps* andamento = nullptr;
    // Set by informar when the callback returns false, so baixarHttps can tell a cancel from other
    // aborts.
    bool cancelado = false;
    // Set on a short fwrite, so a disk failure is reported as such rather than as libcurl's
    // generic write error.
    bool falhaEscrita = false;
};

// libcurl write callback. Any return other than `total` makes libcurl abort with a write error, so
// a short fwrite flags falhaEscrita and returns 0.
size_t escrever(char* dados, size_t tamanho, size_t n, void* usuario) {
    auto* t = static_cast<Transferencia*>(usuario);
    const size_t total = tamanho * n;
    if (std::fwrite(dados, 1, total, t->arquivo) != total) {
        t->falhaEscrita = true;
        return 0;
    }
    return total;
}

// libcurl progress callback. It passes the download total first and the bytes downloaded second;
// the upload pair is ignored. A nonzero return aborts the transfer, and `cancelado` records the
// reason.
int informar(void* usuario, curl_off_t total, curl_off_t agora, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transferencia*>(usuario);
    if (t->andamento && *t->andamento && !(*t->andamento)(agora, total)) {
        t->cancelado = true;
        return 1;
    }
    return 0;
}

// `erro` must be a CURL_ERROR_SIZE buffer that lives at least until perform returns, because
// libcurl writes into it during the transfer.
void configurar(CURL* c, const ConfiguracaoHttps& config, char* erro) {
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, erro);
    // Tells libcurl not to use signals for its timeouts.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // Only https is allowed, so an http URL fails with CURLE_UNSUPPORTED_PROTOCOL, which textoErro
    // words for the user.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
    // libcurl does not follow redirects itself; baixarHttps follows each one only after
    // redirecionamentoPermitido accepts it.
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, config.segundosConexao);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, config.segundosTotal);
    // A limit of 1 byte per second: a transfer below that rate for segundosSemDados seconds is
    // aborted as a timeout.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, config.segundosSemDados);
    // Turns HTTP 400 and above into CURLE_HTTP_RETURNED_ERROR instead of saving the error page as
    // the body.
    curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(c, CURLOPT_USERAGENT, "NEVRA-Pre-validacao/" NEVRA_VERSAO);
    if (!config.arquivoCA.empty()) {
        // The extra bundle is added to the system's store, which stays in use as a folder of
        // hashed certificates.
        char* pastaSistema = nullptr;
        // Reads libcurl's built-in CA folder; when none is built in, the common system folder is
        // used instead.
        curl_easy_getinfo(c, CURLINFO_CAPATH, &pastaSistema);
        const std::string pasta = pastaSistema && *pastaSistema ? pastaSistema : "/etc/ssl/certs";
        // libcurl copies string options, so the local `pasta` may go out of scope after this call.
        curl_easy_setopt(c, CURLOPT_CAPATH, pasta.c_str());
        curl_easy_setopt(c, CURLOPT_CAINFO, config.arquivoCA.c_str());
    }
}

// The failure in the user's words, with the client's own detail after it.
std::string textoErro(CURLcode codigo, const char* erro) {
    // Prefers the text libcurl wrote into the error buffer over the generic description of the
    // code. Trailing newlines are stripped so the detail fits inside the parentheses.
    std::string detalhe = erro && *erro ? erro : curl_easy_strerror(codigo);
    while (!detalhe.empty() && (detalhe.back() == '\n' || detalhe.back() == '\r')) detalhe.pop_back();
    const char* causa = nullptr;
    switch (codigo) {
        case CURLE_COULDNT_RESOLVE_HOST:
            causa = "servidor de atualização não encontrado";
            break;
        case CURLE_COULDNT_CONNECT:
            causa = "não foi possível conectar ao servidor de atualização";
            break;
        case CURLE_OPERATION_TIMEDOUT:
            causa = "tempo limite da transferência esgotado";
            break;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
            causa = "certificado do servidor de atualização não reconhecido";
            break;
        case CURLE_SSL_CONNECT_ERROR:
            causa = "falha na conexão segura com o servidor de atualização";
            break;
        case CURLE_HTTP_RETURNED_ERROR:
            causa = "o servidor de atualização respondeu com erro";
            break;
        case CURLE_UNSUPPORTED_PROTOCOL:
            causa = "endereço recusado: só HTTPS é aceito";
            break;
        default:
            break;
    }
    // For example, a DNS failure gives "servidor de atualização não encontrado (…detail…)"; codes
    // without a case return only the detail.
    return causa ? std::string(causa) + " (" + detalhe + ")" : detalhe;
}

// A new empty file beside `destino`, for the body being received.
std::optional<fs::path> criarTemporario(const fs::path& destino, std::string& erro) {
    // For destino "/x/p.zip" the template is "/x/.p.zip.baixando-XXXXXX". Keeping it in the same
    // folder lets the final rename replace destino without crossing filesystems.
    std::string modelo =
        textoCaminho(destino.parent_path() / ("." + textoCaminho(destino.filename()) + ".baixando-XXXXXX"));
    // mkstemp replaces the X's inside the buffer, which is why `modelo` is a mutable string.
    const int fd = ::mkstemp(modelo.data());
    if (fd < 0) {
        erro = "não foi possível criar o arquivo temporário em " + textoCaminho(destino.parent_path());
        return std::nullopt;
    }
    ::close(fd);
    // Only the name is kept; the descriptor was closed and the file is reopened with fopen on
    // every attempt.
    return caminhoDeTexto(modelo);
}

}  // namespace

bool redirecionamentoPermitido(const std::string& origem, const std::string& destino) {
    PartesUrl a, b;
    if (!partesUrl(origem, a) || !partesUrl(destino, b)) return false;
    return iguaisAsciiSemCaixa(b.esquema, "https") && iguaisAsciiSemCaixa(a.host, b.host) &&
           a.porta == b.porta;
}

Resultado baixarHttps(const ConfiguracaoHttps& config, const std::string& url, const fs::path& destino,
                      const AndamentoHttps& andamento, const std::vector<std::string>& cabecalhos) {
    iniciarCurl();
    std::string erroTemp;
    // From here on every failing return goes through descartar, which deletes the temporary, so
    // destino is touched only by the final rename.
    const auto temporario = criarTemporario(destino, erroTemp);
    if (!temporario) return Resultado::falha(erroTemp);
    std::error_code ec;
    auto descartar = [&](Resultado r) {
        fs::remove(*temporario, ec);
        return r;
    };

    std::unique_ptr<curl_slist, LiberaLista> lista;
    // Ownership is released into the append and the returned head is adopted again, so the list
    // stays owned between appends.
    for (const std::string& c : cabecalhos) lista.reset(curl_slist_append(lista.release(), c.c_str()));

    std::string atual = url;
    // Each hop uses a fresh easy handle and reopens the temporary with "wb", which truncates any
    // body received with an earlier redirect response.
    for (int salto = 0;; ++salto) {
        Curl c(curl_easy_init());
        if (!c) return descartar(Resultado::falha("não foi possível iniciar o cliente HTTPS"));
        // Zeroed so textoErro falls back to the code's description when libcurl wrote no message.
        char erro[CURL_ERROR_SIZE] = {};
        configurar(c.get(), config, erro);
        curl_easy_setopt(c.get(), CURLOPT_URL, atual.c_str());
        if (lista) curl_easy_setopt(c.get(), CURLOPT_HTTPHEADER, lista.get());

        Transferencia t;
        // The callback is referenced, not copied; it outlives the whole call.
        t.andamento = &andamento;
        t.arquivo = std::fopen(textoCaminho(*temporario).c_str(), "wb");
        if (!t.arquivo)
            return descartar(Resultado::falha("não foi possível gravar " + textoCaminho(*temporario)));
        curl_easy_setopt(c.get(), CURLOPT_WRITEFUNCTION, &escrever);
        curl_easy_setopt(c.get(), CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(c.get(), CURLOPT_XFERINFOFUNCTION, &informar);
        curl_easy_setopt(c.get(), CURLOPT_XFERINFODATA, &t);
        curl_easy_setopt(c.get(), CURLOPT_NOPROGRESS, 0L);

        const CURLcode codigo = curl_easy_perform(c.get());
        // Flush and fsync before closing so a failed disk write shows up now. fclose runs in every
        // case to release the FILE, even when flushing failed.
        bool gravado = std::fflush(t.arquivo) == 0 && ::fsync(::fileno(t.arquivo)) == 0;
        gravado = std::fclose(t.arquivo) == 0 && gravado;
        // These flags are checked before `codigo` because a cancel or a write failure also makes
        // perform return an error, and the flags give the real cause.
        if (t.cancelado) return descartar(Resultado::cancelado("transferência cancelada"));
        if (t.falhaEscrita)
            return descartar(Resultado::falha("não foi possível gravar " + textoCaminho(destino)));
        if (codigo != CURLE_OK) return descartar(Resultado::falha(textoErro(codigo, erro)));
        if (!gravado) return descartar(Resultado::falha("não foi possível gravar " + textoCaminho(destino)));

        long status = 0;
        curl_easy_getinfo(c.get(), CURLINFO_RESPONSE_CODE, &status);
        // Reached only with CURLE_OK. A 3xx is not an error under FAILONERROR, and libcurl reports
        // the Location target through CURLINFO_REDIRECT_URL without following it.
        if (status >= 300 && status < 400) {
            char* proximo = nullptr;
            curl_easy_getinfo(c.get(), CURLINFO_REDIRECT_URL, &proximo);
            const std::string alvo = proximo ? proximo : "";
            if (alvo.empty())
                return descartar(
                    Resultado::falha("redirecionamento sem destino (HTTP " + std::to_string(status) + ")"));
            if (!redirecionamentoPermitido(atual, alvo))
                return descartar(Resultado::falha("redirecionamento recusado para " + alvo));
            // `salto` counts the hops already taken. With a maximum of 5, responses 0 to 4 may
            // redirect; a sixth redirecting response fails, so at most five redirects are
            // followed.
            if (salto >= config.maximoRedirecionamentos)
                return descartar(Resultado::falha("redirecionamentos demais"));
            atual = alvo;
            continue;
        }
        // Other success codes, such as 204 or 206, are refused as well.
        if (status != 200)
            return descartar(Resultado::falha("resposta HTTP " + std::to_string(status) + " inesperada"));
        // rename replaces destino in one step on the same filesystem; if it fails, descartar
        // removes the temporary.
        fs::rename(*temporario, destino, ec);
        if (ec)
            return descartar(
                Resultado::falha("não foi possível gravar " + textoCaminho(destino) + ": " + ec.message()));
        return Resultado::sucesso();
    }
}

bool hostAlcancavel(const ConfiguracaoHttps& config, const std::string& url,
                    const AndamentoHttps& andamento) {
    iniciarCurl();
    PartesUrl p;
    // Parsed first only to get the port with its default filled in, so the rebuilt URL still
    // targets 443 after its scheme changes.
    if (!partesUrl(url, p)) return false;
    // Only the connection is opened: a plain TCP connection to the server's host and port.
    Url u(curl_url());
    if (!u || curl_url_set(u.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return false;
    // Switching to http while keeping that explicit port makes libcurl open a plain TCP connection
    // to the same host and port, without a TLS handshake.
    curl_url_set(u.get(), CURLUPART_SCHEME, "http", 0);
    curl_url_set(u.get(), CURLUPART_PORT, p.porta.c_str(), 0);
    char* texto = nullptr;
    if (curl_url_get(u.get(), CURLUPART_URL, &texto, 0) != CURLUE_OK || !texto) return false;
    const std::string alvo = texto;
    curl_free(texto);
    Curl c(curl_easy_init());
    if (!c) return false;
    curl_easy_setopt(c.get(), CURLOPT_URL, alvo.c_str());
    curl_easy_setopt(c.get(), CURLOPT_NOSIGNAL, 1L);
    // With CONNECT_ONLY, perform returns once connected and sends no request.
    curl_easy_setopt(c.get(), CURLOPT_CONNECT_ONLY, 1L);
    curl_easy_setopt(c.get(), CURLOPT_CONNECTTIMEOUT, config.segundosAlcance);
    // No file is set because no data is received. The callback can still end the wait by returning
    // false, which makes perform fail and this function return false.
    Transferencia t;
    t.andamento = &andamento;
    curl_easy_setopt(c.get(), CURLOPT_XFERINFOFUNCTION, &informar);
    curl_easy_setopt(c.get(), CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(c.get(), CURLOPT_NOPROGRESS, 0L);
    return curl_easy_perform(c.get()) == CURLE_OK;
}

}  // namespace nevra
