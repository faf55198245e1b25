#pragma once
// The program's versions and its self-update: the installed and offered versions of the program and
// of the rules, the check against the update server, and the installation of new rules (and, on
// request, of a new program file) from ZIP archives fetched over HTTPS.
//
// Nothing is half-installed: the archives are downloaded, tested and extracted into temporary
// folders of the program folder first, the new rule files are loaded with the rule-base loader there,
// and only then are the program file, the rule folder, the rules change log and the local version
// file put in place, each by a rename; a failure at any step puts back what was already replaced.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "atualizacao/cliente_https.h"
#include "atualizacao/extracao_zip.h"
#include "sessao/sessao.h"

namespace nevra {

inline constexpr const char* kArquivoVersaoRegrasLog = "NEVRAVersaoRegrasLog.txt";
inline constexpr const char* kArquivoVersaoAppFTP = "NEVRAVersaoAppFTP.ini";
inline constexpr const char* kArquivoVersaoRegrasFTP = "NEVRAVersaoRegrasFTP.ini";
inline constexpr const char* kArquivoRegrasZip = "NEVRA_PRE.ZIP";
inline constexpr const char* kArquivoProgramaZip = "NEVRA_ZADARIVERUVO.ZIP";
inline constexpr const char* kArquivoPrograma = "prjNEVRA_ZADARIVERUVO.exe";
inline constexpr const char* kArquivoProgramaBKP = "prjNEVRA_ZADARIVERUVO_BKP.exe";
inline constexpr const char* kUrlAtualizacaoPadrao =
    "https://portal.quelvar.example/uploads/NEVRA_ZADARIVERUVO/";

struct ConfiguracaoAtualizacao {
    std::string urlBase = kUrlAtualizacaoPadrao;  // the server's folder; file names are appended
    ConfiguracaoHttps https;
    LimitesExtracao limites;
    // The window restarts after a program update; the command line only says a restart is needed.
    bool reiniciaPrograma = true;
};

// What the header and the status bar show about versions.
struct TelaVersoes {
    std::string lblVersaoSistema;  // two lines, joined by "\n"
    bool versaoHabilitada = false;
    int versaoTag = 0;                // 0 nothing offered, 1 program, 2 rules
    bool imgAtualizacaoAzul = false;  // the grey image shows otherwise
    std::string pnlVersaoRegras = "Regras <versão não carregada>";
    std::optional<std::string> historicoRegras;  // the rules change log, when the file exists
};

enum ResultadoVerificacao : int {
    kJaAtualizado = 0,
    kProgramaOferecido = 1,
    kRegrasOferecidas = 2,
    kSemConexao = 9
};

struct Verificacao {
    int resultado = kJaAtualizado;
    std::string mensagem;  // M: what is offered, or that both are current ("" without connection)
};

struct ResultadoAtualizacao {
    bool ok = false;
    bool reiniciar = false;  // a new program file was installed
    std::string erro;        // E: "" when the cause was no connection
};

class Atualizador {
  public:
    Atualizador(Sessao& s, ConfiguracaoAtualizacao config);

    const ConfiguracaoAtualizacao& configuracao() const { return config_; }
    void definirConfiguracao(ConfiguracaoAtualizacao config) { config_ = std::move(config); }

    // Told whenever the version captions change.
    std::function<void(const TelaVersoes&)> aoAlterarTela;
    const TelaVersoes& tela() const { return tela_; }

    // A new program file was installed and the program is to be started again.
    bool reinicioPendente() const { return reinicioPendente_; }

    const std::string& vgsDataRegras() const { return vgsDataRegras_; }
    const std::string& vgsVersaoAppDisponivel() const { return vgsVersaoAppDisponivel_; }
    const std::string& vgsVersaoRegrasDisponivel() const { return vgsVersaoRegrasDisponivel_; }

    // Refreshes the installed rule version and date and the version captions.
    void mtdExibirVersoes();
    // The check with its dialogs: the offer and "Deseja atualizar agora?" (then the update on yes), or
    // that both are current. Returns 0, 1, 2 or 9.
    int mtdVerificarAtualizacao();
    // The check alone (progress window, captions, no dialog).
    Verificacao verificar();
    // Downloads and installs the rules, and the program too when asked, then shows the outcome.
    ResultadoAtualizacao mtdAtualizar(bool programa);
    // The click on "Verificar atualizações!": the check when the local version file exists, otherwise
    // the error that asks for a reinstallation.
    int lblVerficarAtualizacaoClick();
    // The click on the version caption: the update the caption's tag offers. True when the program
    // must restart.
    bool lblVersaoSistemaClick();
    // The requirements text of "(?)".
    void lblInfoAtualizacaoClick();

    bool mtdConectadoInternet();
    // GET base URL + name into folder/name; false on any failure (its text in `erro`).
    bool mtdBaixarArquivo(const std::filesystem::path& pasta, const std::string& nome,
                          std::string* erro = nullptr);
    // The value of a key of a version file fetched from the server; "" when the download fails or the
    // file or key is missing.
    std::string mtdBaixarIni(const std::filesystem::path& pasta, const std::string& nome,
                             const std::string& secao, const std::string& chave);
    // Tests the archive folder/name and extracts it into `destino`; false (its text in `erro`) when
    // it is no valid archive, fails its test, or holds an unsafe entry.
    bool mtdDescompactar(const std::filesystem::path& pasta, const std::string& nome,
                         const std::filesystem::path& destino, std::string* erro = nullptr);

  private:
    struct Preparacao;
    void alterar();
    void aplicarOferta(const std::string& texto, int tag);
    bool prepararRegras(Preparacao& p, std::string& erro);
    bool prepararPrograma(Preparacao& p, std::string& erro);
    bool instalar(Preparacao& p, bool programa, std::string& erro);
    bool baixarComAndamento(const std::filesystem::path& destino, const std::string& nome, std::string& erro);
    void limparRestos();
    // Lets the window's messages run during a transfer; false once a stop was asked.
    AndamentoHttps andamentoSimples();

    Sessao& s_;
    ConfiguracaoAtualizacao config_;
    TelaVersoes tela_;
    std::string vgsDataRegras_, vgsVersaoAppDisponivel_, vgsVersaoRegrasDisponivel_;
    JanelaProgresso progresso_;
    int64_t maximoAndamento_ = 0;
    bool reinicioPendente_ = false;
};

// The version a program file reports when run with "--versao" (four numbers joined by "."); nullopt
// when it does not start, fails, or says something else within the time limit.
std::optional<std::string> versaoDoPrograma(const std::filesystem::path& arquivo, int segundos = 20);

// The rule files of a DAT folder loaded as the program loads them: "" when all three are present and
// load, else the reason.
std::string verificarPastaRegras(const std::filesystem::path& pastaDat);

}  // namespace nevra
