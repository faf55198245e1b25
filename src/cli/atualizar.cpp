// nevra-atualizar: versions and updates of a program folder from the command line, for administrators
// who keep many desktops current. It runs the window's own update operations, without dialogs:
//   nevra-atualizar [--programa PASTA] [--servidor URL] [--ca ARQ.pem] [--formato texto|json]
//                   (--verificar | --regras | --tudo)
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "atualizacao/atualizador.h"
#include "atualizacao/versao.h"
#include "base/formato.h"
#include "base/ini.h"
#include "base/texto.h"
#include "cli/comum.h"
#include "cli/saida.h"
#include "rulebase/regras.h"
#include "sessao/sessao.h"

namespace fs = std::filesystem;
using namespace nevra;

namespace {

// Printed after every usage error and for --ajuda, -h or --help. The numbers under --verificar are
// what the "resultado" line or JSON field shows, not the exit status, which stays 0 for
// --verificar.
constexpr const char* kUso =
    "uso: nevra-atualizar [--programa PASTA] [--servidor URL] [--ca ARQ.pem] [--formato texto|json]\n"
    "                     (--verificar | --regras | --tudo)\n"
    "  --verificar  consulta as versões oferecidas (resultado 0 atualizado, 1 programa, 2 regras,\n"
    "               9 sem conexão)\n"
    "  --regras     atualiza as regras de validação\n"
    "  --tudo       atualiza as regras e o programa (reinício necessário depois)\n";

// Set only by aoInterromper and read in processarMensagens. A volatile std::sig_atomic_t is the
// type a signal handler may portably write.
volatile std::sig_atomic_t gInterrompido = 0;

// Does nothing but raise the flag, since little else is allowed inside a signal handler; main
// installs it for both SIGINT and SIGTERM.
void aoInterromper(int) {
    gInterrompido = 1;
}

// Dialogs are kept for the output: failures go to standard error at once; confirmations say no.
class PortaAtualizacao : public PortaUI {
  public:
    // Set by main right after the session is built. Until then an interruption is noted but not
    // passed on.
    Sessao* sessao = nullptr;
    // Every message, of every kind, kept in order for the "mensagens" array of the JSON output.
    std::vector<cli::MensagemMostrada> mensagens;
    // False with --formato json, so standard output carries nothing but the final JSON object;
    // errors still go to standard error at once.
    bool texto = true;
    int exibirMensagem(const Mensagem& m) override {
        mensagens.push_back({m.tipo, m.texto});
        if (m.tipo == mtErro)
            std::cerr << "nevra-atualizar: " << cli::quebrasDeLinha(m.texto) << "\n";
        else if (texto)
            std::cout << cli::quebrasDeLinha(m.texto) << "\n";
        // Confirmations answer No, so no question asked by the update operations is accepted
        // without a person. Every other kind answers OK.
        return m.tipo == mtConfirmacao ? mrNao : mrOK;
    }
    void processarMensagens() override {
        // Turns a caught SIGINT or SIGTERM into the session's cancel flag. This happens only when
        // the session calls this method, so cancelling waits for that call.
        if (gInterrompido && sessao) sessao->vibCancelarProcessamento = true;
    }
};

// Holds the action flag itself ("--verificar", "--regras" or "--tudo"), which stays empty until
// one is given.
struct Opcoes {
    std::string programa, servidor, ca, formato = "texto", acao;
};

// Exit status 2 marks a usage error, apart from the 0 and 1 returned at the end of main.
int falhaDeUso(const std::string& motivo) {
    std::cerr << "nevra-atualizar: " << motivo << "\n" << kUso;
    return 2;
}

// The desktop program's per-user settings file, where the window keeps the update server's address.
fs::path arquivoConfiguracao() {
    fs::path dados;
    // XDG_DATA_HOME wins when set and non-empty, else HOME plus .local/share. With neither, the
    // folder stays empty and the file name is taken relative to the current folder.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        dados = xdg;
    else if (const char* casa = std::getenv("HOME"); casa && *casa)
        dados = fs::path(casa) / ".local/share";
    // For example, HOME=/h with XDG_DATA_HOME unset and user ADM gives
    // /h/.local/share/prjNEVRA_ZADARIVERUVO_ADM.ini; the user part is always upper-cased.
    return dados / ("prjNEVRA_ZADARIVERUVO_" + cli::usuario() + ".ini");
}

std::string json(const std::string& v) {
    return cli::textoJson(v);
}

}  // namespace

int main(int argc, char** argv) {
    Opcoes o;
    const std::vector<std::string> args(argv + 1, argv + argc);
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the current option's value and moves i past it. It returns
        // false when the option is last, e.g. a trailing "--servidor".
        auto valor = [&](std::string& destino) {
            if (i + 1 >= args.size()) return false;
            destino = args[++i];
            return true;
        };
        if (a == "--programa" || a == "--servidor" || a == "--ca" || a == "--formato") {
            // Binds a reference to the field this option fills, so a repeated option keeps its
            // last value.
            std::string& destino = a == "--programa"   ? o.programa
                                   : a == "--servidor" ? o.servidor
                                   : a == "--ca"       ? o.ca
                                                       : o.formato;
            if (!valor(destino)) return falhaDeUso(a + " exige um valor");
        } else if (a == "--verificar" || a == "--regras" || a == "--tudo") {
            // A second action flag is a usage error, even when it repeats the same action.
            if (!o.acao.empty()) return falhaDeUso("escolha só uma entre --verificar, --regras e --tudo");
            o.acao = a;
        } else if (a == "--ajuda" || a == "-h" || a == "--help") {
            // Help stops parsing at once, ignores the arguments after it and exits 0.
            std::cout << kUso;
            return 0;
        } else {
            return falhaDeUso("opção desconhecida: " + a);
        }
    }
    // The action and the format are checked only after all arguments are read, so their order on
    // the line does not matter.
    if (o.acao.empty()) return falhaDeUso("informe --verificar, --regras ou --tudo");
    if (o.formato != "texto" && o.formato != "json") return falhaDeUso("formato inválido: " + o.formato);
    std::error_code ec;
    // Without --programa, the folder of this executable is used. An error from fs::absolute or
    // from is_directory leads to the same usage failure.
    const fs::path pasta = o.programa.empty() ? cli::pastaDoExecutavel() : fs::absolute(o.programa, ec);
    if (ec || !fs::is_directory(pasta, ec))
        return falhaDeUso("a pasta do programa \"" + o.programa + "\" não existe ou não é uma pasta");
    if (!o.ca.empty() && !fs::is_regular_file(o.ca, ec))
        return falhaDeUso("o arquivo de certificados \"" + o.ca + "\" não existe");

    ConfiguracaoAtualizacao config;
    config.reiniciaPrograma = false;
    const fs::path ini = arquivoConfiguracao();
    // The window's settings file is read first, and --servidor and --ca then override it; empty
    // values in the file are ignored.
    if (auto url = lerValorIni(ini, "Atualizacao", "ServidorAtualizacao"); url && !url->empty())
        config.urlBase = *url;
    if (auto ca = lerValorIni(ini, "Atualizacao", "CertificadosAtualizacao"); ca && !ca->empty())
        config.https.arquivoCA = *ca;
    if (!o.servidor.empty()) config.urlBase = o.servidor;
    if (!o.ca.empty()) config.https.arquivoCA = fs::absolute(o.ca).string();
    if (!iguaisAsciiSemCaixa(config.urlBase.substr(0, 8), "https://"))
        return falhaDeUso("o servidor de atualização precisa ser um endereço https://: " + config.urlBase);
    if (config.urlBase.back() != '/') config.urlBase += '/';

    restaurarFormatoPadrao();
    std::signal(SIGINT, aoInterromper);
    std::signal(SIGTERM, aoInterromper);
    PortaAtualizacao porta;
    porta.texto = o.formato == "texto";
    // porta is declared before s, so it is destroyed after the session that holds it.
    Sessao s(porta);
    porta.sessao = &s;
    s.usuarioLogado = cli::usuario();
    s.vgsPastaPrograma = pasta;
    // Reads the version from the program file in the folder; when it cannot be read, the version
    // this tool was built with is used.
    s.vgsVersaoPrograma = versaoDoPrograma(pasta / kArquivoPrograma).value_or(NEVRA_VERSAO);
    Atualizador at(s, config);

    // The file is looked up without case. When the local rules-version file is missing, the
    // window's own handler reports it through porta and the tool exits 2 without asking the
    // server.
    if (!resolverSemCaixa(pasta, kArquivoVersaoRegrasLocal)) {
        at.lblVerficarAtualizacaoClick();  // the window's error: the local version file is missing
        return 2;
    }
    at.mtdExibirVersoes();
    const Verificacao v = at.verificar();

    bool ok = true;
    bool reiniciar = false;
    std::string situacao;
    // --verificar only reports. situacao is the numeric result code, ok stays true and nothing is
    // installed.
    if (o.acao == "--verificar") {
        situacao = std::to_string(v.resultado);
        if (!v.mensagem.empty()) s.mtdExibirMensagem(v.mensagem, mtInformacao);
    } else if (v.resultado == kSemConexao) {
        ok = false;
        s.mtdExibirMensagem(
            "Ocorreu um erro no processo de atualização:\rsem conexão com o servidor de atualização " +
                config.urlBase,
            mtErro);
    } else {
        // The program is updated only with --tudo and only when the server offers it. Otherwise
        // the rules alone are updated, and only when the offered rules version is newer than the
        // installed one.
        const bool programa = o.acao == "--tudo" && v.resultado == kProgramaOferecido;
        if (programa || versaoMaisNova(s.vgsVersaoRegras, at.vgsVersaoRegrasDisponivel())) {
            const ResultadoAtualizacao r = at.mtdAtualizar(programa);
            ok = r.ok;
            reiniciar = r.reiniciar;
        } else {
            s.mtdExibirMensagem(o.acao == "--tudo"
                                    ? "O NEVRA Pré-validação e as regras de validação já estão atualizadas!"
                                    : "As regras de validação já estão atualizadas!",
                                mtInformacao);
        }
    }
    // For the update actions, a failure gives "falha", a success that needs a restart gives
    // "reiniciar", and any other success gives "atualizado".
    if (o.acao != "--verificar") situacao = !ok ? "falha" : reiniciar ? "reiniciar" : "atualizado";
    // What is installed now.
    if (reiniciar) {
        // After an update that needs a restart, the versions are shown again and the program
        // version is re-read; the old one is kept when the file cannot be read.
        at.mtdExibirVersoes();
        s.vgsVersaoPrograma = versaoDoPrograma(pasta / kArquivoPrograma).value_or(s.vgsVersaoPrograma);
    }
    const std::string instaladas = s.vgsVersaoRegras;

    const std::string programaOferecido = at.vgsVersaoAppDisponivel();
    const std::string regrasOferecidas = at.vgsVersaoRegrasDisponivel();
    if (o.formato == "json") {
        // For --verificar the result is a bare number (e.g. "resultado": 2); for the other actions
        // it is a quoted word (e.g. "resultado": "falha").
        std::string r = "{\"resultado\": " + (o.acao == "--verificar" ? situacao : json(situacao)) +
                        ", \"programa\": {\"instalada\": " + json(s.vgsVersaoPrograma) +
                        ", \"oferecida\": " + json(programaOferecido) +
                        "}, \"regras\": {\"instalada\": " + json(instaladas) +
                        ", \"oferecida\": " + json(regrasOferecidas) + "}, \"mensagens\": [";
        for (size_t i = 0; i < porta.mensagens.size(); ++i) {
            if (i) r += ", ";
            // Message types are written as their numbers, not as legends.
            r += "{\"tipo\": " + std::to_string(porta.mensagens[i].tipo) +
                 ", \"texto\": " + json(porta.mensagens[i].texto) + "}";
        }
        std::cout << r << "]}\n";
    } else {
        std::cout << "programa: instalada " << s.vgsVersaoPrograma << ", oferecida " << programaOferecido
                  << "\n"
                  << "regras: instalada " << instaladas << ", oferecida " << regrasOferecidas << "\n"
                  << "resultado: " << situacao << "\n";
        if (reiniciar) std::cout << "É necessário reiniciar o NEVRA Pré-validação para usar a nova versão.\n";
    }
    // Returns 0 on success and 1 on a failed update; --verificar always reaches 0 here.
    return ok ? 0 : 1;
}
