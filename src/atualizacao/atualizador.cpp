// The update check and the installation of new rules and of a new program file.
#include "atualizacao/atualizador.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <exception>

#include "atualizacao/versao.h"
#include "base/arquivos.h"
#include "base/formato.h"
#include "base/processo.h"
#include "base/texto.h"
#include "engine/carregar_regras.h"
#include "rulebase/regras.h"

namespace nevra {

namespace {

// Section and key names of the version INI files: the rules version sits under VersaoRegra and the
// program version under VersaoApp, each read with the Versao key; the local rules file also keeps
// a Data key.
constexpr const char* kSecaoVersaoRegra = "VersaoRegra";
constexpr const char* kSecaoVersaoApp = "VersaoApp";
constexpr const char* kChaveVersao = "Versao";
constexpr const char* kChaveData = "Data";
constexpr const char* kSemAtividade = "sem atividade!";
constexpr const char* kVerificandoAtualizacoes = "verificando atualizações...";
constexpr const char* kTituloVerificando = "Verificando atualizações...";
constexpr const char* kAtualizando = "atualizando...";
constexpr const char* kTituloAtualizando = "Atualizando o NEVRA Pré-validação...";
constexpr const char* kAtualizacaoConcluida = "atualização concluída!";
constexpr const char* kErroAtualizacao = "ocorreu um erro no processo de atualização!";
constexpr const char* kErroIniLocal = "erro: não conseguiu atualizar o arquivo INI local.";
constexpr const char* kDesejaAtualizar = "Deseja atualizar agora?";
constexpr const char* kJaAtualizados = "O NEVRA Pré-validação e as regras de validação já estão atualizadas!";
constexpr const char* kRequisitos =
    "Para que as atualizações ocorram é necessário:\r"
    "a) acesso a INTERNET (protocolo HTTP);\r"
    "b) não haver bloqueio aos arquivos do NEVRA Pré-validação (por antivírus, etc.); e\r"
    "c) permissão de leitura e escrita na pasta de instalação do NEVRA Pré-validação.\r\r"
    "Em caso de dúvidas, entre em contato com o Quelvar ou baixe a última versão do NEVRA Pré-validação no "
    "nosso portal (links na barra de status do aplicativo).";
// Names the temporary folders mtdAtualizar creates; limparRestos removes every entry of the
// program folder whose name starts with it, so no other file there may use this prefix.
constexpr const char* kPrefixoPasta = ".atualizacao-";

// The error code is dropped, so a missing path and a failed removal both pass silently and the
// caller cannot tell them apart.
void removerSeExiste(const fs::path& p) {
    std::error_code ec;
    fs::remove(p, ec);
}

// Swaps two paths of the same file system in one step where the system can; otherwise by two renames.
bool trocar(const fs::path& a, const fs::path& b, std::string& erro) {
    // RENAME_EXCHANGE swaps both names in one call, so neither path is missing at any moment; when
    // the call fails, the three renames below are tried instead.
    if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0) return true;
    std::error_code ec;
    // Fallback: a is moved aside to a + ".troca", b takes a's name, then the moved copy takes b's
    // name; the first failing step stops the sequence, and its message goes to erro.
    const fs::path meio = fs::path(a).concat(".troca");
    fs::rename(a, meio, ec);
    if (!ec) fs::rename(b, a, ec);
    if (!ec) fs::rename(meio, b, ec);
    if (ec) erro = ec.message();
    return !ec;
}

}  // namespace

// Checks each dictionary's DAT file in esquemasRegras order and stops at the first problem: the
// file is found regardless of case, opened and deciphered into a scratch table, as loading does.
std::string verificarPastaRegras(const fs::path& pastaDat) {
    for (const EsquemaRegras* e : esquemasRegras()) {
        const std::string nome(e->nomeDat);
        const auto arquivo = resolverSemCaixa(pastaDat, nome);
        if (!arquivo || !fs::is_regular_file(*arquivo))
            return "as regras baixadas não trazem o arquivo " + nome;
        try {
            Tabela cripto, dicionario;
            cripto.abrir(*arquivo);
            decifrarArquivoRegras(*e, cripto, dicionario);
            // The validations dictionary may hold no rows; any other dictionary with zero rows is
            // rejected.
            if (e != &esquemaValidacoes() && dicionario.quantidadeRegistros() == 0)
                return "o arquivo de regras " + nome + " baixado está vazio";
        } catch (const std::exception& ex) {
            // Any exception from opening or deciphering becomes the reason, with its trimmed text
            // in parentheses.
            return "o arquivo de regras " + nome + " baixado não pôde ser carregado (" +
                   apararTexto(ex.what()) + ")";
        }
    }
    // An empty string means every dictionary was found and loaded.
    return {};
}

// Runs the file with "--versao" under a time limit, discarding its error output; a process that
// did not start or exited nonzero gives nullopt.
std::optional<std::string> versaoDoPrograma(const fs::path& arquivo, int segundos) {
    OpcoesComando o;
    o.tempoLimiteSegundos = segundos;
    o.descartarErro = true;
    const ResultadoComando r = executarComando({textoCaminho(arquivo), "--versao"}, o);
    if (!r.iniciado || r.codigoSaida != 0) return std::nullopt;
    const std::string versao = apararTexto(r.saida);
    if (versao.empty() || versao.find_first_not_of("0123456789.") != std::string::npos) return std::nullopt;
    return versao;
}

// What an update prepares in its temporary folder before anything is put in place.
struct Atualizador::Preparacao {
    fs::path pasta;     // the temporary folder, inside the program folder
    fs::path dat;       // the new rule folder
    fs::path log;       // the new rules change log
    fs::path programa;  // the extracted program files
    // Regular files of the extracted program archive, as text paths relative to programa; instalar
    // places each under the program folder at the same relative path.
    std::vector<std::string> arquivosPrograma;
    // Put in place so far, to be undone on a failure: (installed path, where the former one went).
    std::vector<std::pair<fs::path, fs::path>> trocados;
    // Set once the rule folder has been exchanged, so desfazer knows to exchange it back.
    bool datTrocada = false;
    // The installed rule folder, or the path it will take when none exists yet.
    fs::path datInstalada;

    // Removing the temporary folder also discards the former files parked in its "antigos"
    // subfolder and, after an exchange, the former rule folder; only the program backup, kept in
    // the program folder, survives.
    ~Preparacao() {
        std::error_code ec;
        if (!pasta.empty()) fs::remove_all(pasta, ec);
    }
};

Atualizador::Atualizador(Sessao& s, ConfiguracaoAtualizacao config)
    : s_(s), config_(std::move(config)), progresso_(*s.porta) {}

// Callers change tela_ first and then call this; with no listener set, the change is only kept in
// tela_.
void Atualizador::alterar() {
    if (aoAlterarTela) aoAlterarTela(tela_);
}

// The offer state is reset first, so a caption made clickable by aplicarOferta is withdrawn
// whenever the versions are shown again.
void Atualizador::mtdExibirVersoes() {
    const std::string versaoApp = "Versão atual do aplicativo: v" + s_.vgsVersaoPrograma;
    tela_.versaoHabilitada = false;
    tela_.versaoTag = 0;
    tela_.imgAtualizacaoAzul = false;
    // The change log is only replaced when found and readable; otherwise the former
    // historicoRegras is kept.
    if (const auto log = resolverSemCaixa(s_.vgsPastaPrograma, kArquivoVersaoRegrasLog))
        if (const auto bytes = lerArquivo(*log)) tela_.historicoRegras = textoArquivoParaUtf8(*bytes);
    // Without the local version file, s_.vgsVersaoRegras keeps its former value and the captions
    // report the file as not found.
    if (!resolverSemCaixa(s_.vgsPastaPrograma, kArquivoVersaoRegrasLocal)) {
        tela_.pnlVersaoRegras = "Regras: arquivo \"NEVRAVersaoRegrasLocal.ini\" não localizado!";
        tela_.lblVersaoSistema = "Versão atual das regras: <não localizada>\n" + versaoApp;
        alterar();
        return;
    }
    // Both values come from the same section; an empty Data value leaves the date out of the
    // status caption.
    s_.vgsVersaoRegras =
        mtdLerIni(s_.vgsPastaPrograma, kArquivoVersaoRegrasLocal, kSecaoVersaoRegra, kChaveVersao);
    vgsDataRegras_ = mtdLerIni(s_.vgsPastaPrograma, kArquivoVersaoRegrasLocal, kSecaoVersaoRegra, kChaveData);
    tela_.pnlVersaoRegras = "Regras v" + s_.vgsVersaoRegras;
    if (!vgsDataRegras_.empty()) tela_.pnlVersaoRegras += " | atualizadas em " + vgsDataRegras_;
    tela_.lblVersaoSistema = "Versão atual das regras: v" + s_.vgsVersaoRegras + "\n" + versaoApp;
    alterar();
}

// Makes the version caption clickable; the tag tells lblVersaoSistemaClick whether a program (1)
// or rules (2) update follows.
void Atualizador::aplicarOferta(const std::string& texto, int tag) {
    tela_.lblVersaoSistema = texto + "\nestá disponível. Clique aqui para baixá-la!";
    tela_.versaoHabilitada = true;
    tela_.versaoTag = tag;
    tela_.imgAtualizacaoAzul = true;
    alterar();
}

AndamentoHttps Atualizador::andamentoSimples() {
    // The byte counts are ignored; each call only lets the window process messages and asks the
    // transfer to stop once vibCancelarProcessamento is set.
    return [this](int64_t, int64_t) {
        s_.processarMensagens();
        return !s_.vibCancelarProcessamento;
    };
}

bool Atualizador::mtdConectadoInternet() {
    return hostAlcancavel(config_.https, config_.urlBase, andamentoSimples());
}

bool Atualizador::mtdBaixarArquivo(const fs::path& pasta, const std::string& nome, std::string* erro) {
    const fs::path destino = pasta / nome;
    // Any earlier file of that name is removed first, so no older copy remains under that name.
    removerSeExiste(destino);
    const Resultado r = baixarHttps(config_.https, config_.urlBase + nome, destino, andamentoSimples());
    if (!r.ok() && erro) *erro = r.mensagem;
    return r.ok();
}

std::string Atualizador::mtdBaixarIni(const fs::path& pasta, const std::string& nome,
                                      const std::string& secao, const std::string& chave) {
    // Removing the previous copy first means a failed download leaves mtdLerIni nothing stale to
    // read, so the result is "".
    removerSeExiste(pasta / nome);
    // A version file that cannot be fetched reads as an empty version.
    baixarHttps(config_.https, config_.urlBase + nome, pasta / nome, andamentoSimples(),
                {"Content-Encoding: utf-8"});
    return mtdLerIni(pasta, nome, secao, chave);
}

bool Atualizador::mtdDescompactar(const fs::path& pasta, const std::string& nome, const fs::path& destino,
                                  std::string* erro) {
    // extrairArquivoZip signals success with an empty string; config_.limites bounds what the
    // archive may extract.
    const std::string e = extrairArquivoZip(pasta / nome, destino, config_.limites);
    if (!e.empty() && erro) *erro = e;
    return e.empty();
}

// Order of steps: connectivity first, then both server INI files are fetched into the program
// folder and compared with the installed versions; a newer program is offered before newer rules,
// so when both are newer only the program is offered.
Verificacao Atualizador::verificar() {
    Verificacao v;
    s_.definirCursorEspera(true);
    s_.definirOperacao(kVerificandoAtualizacoes);
    progresso_.mostrar(kTituloVerificando);
    // Without connection the available versions keep their former values, and the result is 9 with
    // an empty message.
    if (!mtdConectadoInternet()) {
        progresso_.fechar();
        s_.definirOperacao(kSemAtividade);
        s_.definirCursorEspera(false);
        v.resultado = kSemConexao;
        return v;
    }
    const fs::path& pasta = s_.vgsPastaPrograma;
    vgsVersaoAppDisponivel_ = mtdBaixarIni(pasta, kArquivoVersaoAppFTP, kSecaoVersaoApp, kChaveVersao);
    vgsVersaoRegrasDisponivel_ =
        mtdBaixarIni(pasta, kArquivoVersaoRegrasFTP, kSecaoVersaoRegra, kChaveVersao);
    if (versaoMaisNova(s_.vgsVersaoPrograma, vgsVersaoAppDisponivel_)) {
        v.resultado = kProgramaOferecido;
        v.mensagem = "A versão " + vgsVersaoAppDisponivel_ + " do NEVRA Pré-validação está disponível!";
        aplicarOferta("A versão " + vgsVersaoAppDisponivel_ + " do NEVRA Pré-validação", kProgramaOferecido);
    } else if (versaoMaisNova(s_.vgsVersaoRegras, vgsVersaoRegrasDisponivel_)) {
        v.resultado = kRegrasOferecidas;
        v.mensagem = "A versão " + vgsVersaoRegrasDisponivel_ + " das regras de validação está disponível!";
        aplicarOferta("A versão " + vgsVersaoRegrasDisponivel_ + " das regras de validação",
                      kRegrasOferecidas);
    } else {
        v.resultado = kJaAtualizado;
        v.mensagem = kJaAtualizados;
        // Only this branch refreshes the captions from the local file; an offer replaces the
        // caption instead.
        mtdExibirVersoes();
    }
    // The fetched INI files and any program backup left from an earlier program update are removed
    // whatever the outcome.
    removerSeExiste(pasta / kArquivoVersaoAppFTP);
    removerSeExiste(pasta / kArquivoVersaoRegrasFTP);
    removerSeExiste(pasta / kArquivoProgramaBKP);
    s_.definirOperacao(kSemAtividade);
    progresso_.fechar();
    s_.definirCursorEspera(false);
    return v;
}

int Atualizador::mtdVerificarAtualizacao() {
    const Verificacao v = verificar();
    if (v.resultado == kProgramaOferecido || v.resultado == kRegrasOferecidas) {
        // On yes the update runs and shows its own dialog; its outcome is not returned, only the
        // check's result.
        if (s_.mtdExibirMensagem(v.mensagem + "\r" + kDesejaAtualizar, mtConfirmacao, mbSim | mbNao) == mrSim)
            mtdAtualizar(v.resultado == kProgramaOferecido);
    } else if (v.resultado == kJaAtualizado) {
        s_.mtdExibirMensagem(v.mensagem, mtInformacao);
    }
    return v.resultado;
}

int Atualizador::lblVerficarAtualizacaoClick() {
    // Returns -1, outside the check's results, when the local version file is missing; otherwise
    // the captions are refreshed first so the check compares against the installed rule version
    // just read.
    if (!resolverSemCaixa(s_.vgsPastaPrograma, kArquivoVersaoRegrasLocal)) {
        s_.mtdExibirMensagem(mtdMensagemArquivoAusente(s_, kArquivoVersaoRegrasLocal), mtErro);
        return -1;
    }
    mtdExibirVersoes();
    return mtdVerificarAtualizacao();
}

bool Atualizador::lblVersaoSistemaClick() {
    // A disabled caption does nothing; only the program offer can report a restart, and a rules
    // update returns false even when it succeeds.
    if (!tela_.versaoHabilitada) return false;
    if (tela_.versaoTag == kProgramaOferecido) return mtdAtualizar(true).reiniciar;
    if (tela_.versaoTag == kRegrasOferecidas) mtdAtualizar(false);
    return false;
}

void Atualizador::lblInfoAtualizacaoClick() {
    s_.mtdExibirMensagem(kRequisitos, mtInformacao);
}

// A download driving the progress window: the announced size at the start, then the bytes received.
bool Atualizador::baixarComAndamento(const fs::path& destino, const std::string& nome, std::string& erro) {
    // -1 means no total is known yet: the first callback with a positive total fixes the gauge's
    // maximum, later ones move its position; if the server never announces a size the gauge is
    // never changed.
    maximoAndamento_ = -1;
    const Resultado r =
        baixarHttps(config_.https, config_.urlBase + nome, destino, [this](int64_t recebidos, int64_t total) {
            if (total > 0 && maximoAndamento_ < 0) {
                maximoAndamento_ = total;
                // Values are capped at INT32_MAX because the gauge takes int; sizes show in units
                // of 1024 bytes, so a total of 2,621,440 bytes appears as 2560 Kb, grouped by
                // formatarAgrupado.
                progresso_.setGaugeMinMax(0, static_cast<int>(std::min<int64_t>(total, INT32_MAX)),
                                          "Baixando 1/" + formatarAgrupado(total / 1024) + " Kb");
            } else if (maximoAndamento_ > 0) {
                progresso_.setGaugeMinMax(0, static_cast<int>(std::min<int64_t>(maximoAndamento_, INT32_MAX)),
                                          "Baixando " + formatarAgrupado(recebidos / 1024) + "/" +
                                              formatarAgrupado(maximoAndamento_ / 1024) + " Kb");
                progresso_.setGaugePos(static_cast<int>(std::min<int64_t>(recebidos, INT32_MAX)));
            }
            s_.processarMensagens();
            return !s_.vibCancelarProcessamento;
        });
    if (!r.ok()) erro = r.mensagem;
    return r.ok();
}

// The rules: the archive downloaded and tested, extracted over a copy of the installed rule folder,
// and the three rule files loaded from there; then the rules change log.
bool Atualizador::prepararRegras(Preparacao& p, std::string& erro) {
    const fs::path zip = p.pasta / kArquivoRegrasZip;
    if (!baixarComAndamento(zip, kArquivoRegrasZip, erro)) return false;
    std::error_code ec;
    // The installed folder is found regardless of case; when none exists, the program folder's DAT
    // is where it will go.
    p.datInstalada = resolverSemCaixa(s_.vgsPastaPrograma, "DAT").value_or(s_.vgsPastaPrograma / "DAT");
    p.dat = p.pasta / "DAT";
    fs::create_directories(p.dat, ec);
    // The copy of the installed rules lets the archive bring only some files: anything it lacks
    // keeps its installed version.
    if (fs::is_directory(p.datInstalada))
        fs::copy(p.datInstalada, p.dat, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
    if (ec) {
        erro = "não foi possível preparar a pasta das regras (" + ec.message() + ")";
        return false;
    }
    if (!mtdDescompactar(p.pasta, kArquivoRegrasZip, p.dat, &erro)) return false;
    removerSeExiste(zip);
    // The extracted rules are loaded before anything is installed; a nonempty reason stops the
    // update.
    erro = verificarPastaRegras(p.dat);
    if (!erro.empty()) return false;
    p.log = p.pasta / kArquivoVersaoRegrasLog;
    // The change log is downloaded last, into the temporary folder, and installed together with
    // the rules.
    return baixarComAndamento(p.log, kArquivoVersaoRegrasLog, erro);
}

// The program: the archive downloaded, tested and extracted apart; it must hold the program file.
bool Atualizador::prepararPrograma(Preparacao& p, std::string& erro) {
    const fs::path zip = p.pasta / kArquivoProgramaZip;
    if (!baixarComAndamento(zip, kArquivoProgramaZip, erro)) return false;
    // Extracted into its own subfolder, so the file list built below holds only what the archive
    // brought.
    p.programa = p.pasta / "programa";
    if (!mtdDescompactar(p.pasta, kArquivoProgramaZip, p.programa, &erro)) return false;
    removerSeExiste(zip);
    for (auto it = fs::recursive_directory_iterator(p.programa); it != fs::recursive_directory_iterator();
         ++it)
        if (it->is_regular_file())
            p.arquivosPrograma.push_back(textoCaminho(fs::relative(it->path(), p.programa)));
    bool temPrograma = false;
    // Only an entry at the archive's top level counts, since its relative path must equal the
    // program name exactly.
    for (const std::string& a : p.arquivosPrograma) temPrograma = temPrograma || a == kArquivoPrograma;
    if (!temPrograma) {
        erro = std::string("o arquivo ") + kArquivoProgramaZip + " não contém " + kArquivoPrograma;
        return false;
    }
    ::chmod((p.programa / kArquivoPrograma).c_str(), 0755);
    // Running the new file with "--versao" proves it starts and answers before any installed file
    // is touched; the version it reports is not compared with the offered one.
    if (!versaoDoPrograma(p.programa / kArquivoPrograma)) {
        erro = std::string("o novo ") + kArquivoPrograma + " não pôde ser executado";
        return false;
    }
    return true;
}

// Puts everything prepared in place, each by a rename, and writes the local version file; a failure
// puts back what was already replaced.
bool Atualizador::instalar(Preparacao& p, bool programa, std::string& erro) {
    const fs::path& pasta = s_.vgsPastaPrograma;
    std::error_code ec;
    // Undoes in reverse order: the rule folder is exchanged back first, then each replaced path is
    // removed and its former file, if any, renamed back; both records are cleared so a second call
    // does nothing.
    auto desfazer = [&] {
        std::error_code e2;
        std::string ignorado;
        if (p.datTrocada) trocar(p.datInstalada, p.dat, ignorado);
        for (auto it = p.trocados.rbegin(); it != p.trocados.rend(); ++it) {
            fs::remove_all(it->first, e2);
            if (!it->second.empty()) fs::rename(it->second, it->first, e2);
        }
        p.trocados.clear();
        p.datTrocada = false;
    };
    // Replaces `instalado` by `novo`, keeping the former file at `antigo`.
    auto colocar = [&](const fs::path& novo, const fs::path& instalado, const fs::path& antigo) {
        fs::path guardado;
        // The former entry, symlinks included, is parked at antigo only when something is there;
        // otherwise guardado stays empty and undoing only removes the new one.
        if (fs::exists(fs::symlink_status(instalado))) {
            fs::create_directories(antigo.parent_path(), ec);
            fs::rename(instalado, antigo, ec);
            if (ec) return false;
            guardado = antigo;
        }
        fs::create_directories(instalado.parent_path(), ec);
        fs::rename(novo, instalado, ec);
        // Recorded before ec is checked; on failure this attempt's own entry is popped and
        // restored right here, leaving desfazer only the earlier ones.
        p.trocados.emplace_back(instalado, guardado);
        if (ec) {
            fs::remove(instalado, ec);
            if (!guardado.empty()) fs::rename(guardado, instalado, ec);
            p.trocados.pop_back();
            return false;
        }
        return true;
    };

    // Program files go first; each former file is parked under the temporary folder's "antigos",
    // except the program itself, whose former copy becomes the backup file in the program folder
    // and so outlives the temporary folder.
    if (programa) {
        removerSeExiste(pasta / kArquivoProgramaBKP);
        for (const std::string& a : p.arquivosPrograma) {
            const fs::path antigo =
                a == kArquivoPrograma ? pasta / kArquivoProgramaBKP : p.pasta / "antigos" / caminhoDeTexto(a);
            if (!colocar(p.programa / caminhoDeTexto(a), pasta / caminhoDeTexto(a), antigo)) {
                // ec still holds the error of the step that failed inside colocar.
                erro = "erro: não foi possível substituir " + a + " (" + ec.message() + ")";
                desfazer();
                return false;
            }
        }
    }
    // An existing rule folder is exchanged with the prepared one, so the former rules end up
    // inside the temporary folder; with none, the prepared folder is renamed into place and
    // nothing is kept.
    if (fs::is_directory(p.datInstalada)) {
        if (!trocar(p.datInstalada, p.dat, erro)) {
            erro = "erro: não foi possível substituir a pasta das regras (" + erro + ")";
            desfazer();
            return false;
        }
        p.datTrocada = true;
    } else {
        if (!colocar(p.dat, p.datInstalada, {})) {
            erro = "erro: não foi possível gravar a pasta das regras (" + ec.message() + ")";
            desfazer();
            return false;
        }
    }
    const fs::path logInstalado =
        resolverSemCaixa(pasta, kArquivoVersaoRegrasLog).value_or(pasta / kArquivoVersaoRegrasLog);
    if (!colocar(p.log, logInstalado, p.pasta / "antigos" / kArquivoVersaoRegrasLog)) {
        erro = "erro: não foi possível gravar " + std::string(kArquivoVersaoRegrasLog) + " (" + ec.message() +
               ")";
        desfazer();
        return false;
    }
    const fs::path ini =
        resolverSemCaixa(pasta, kArquivoVersaoRegrasLocal).value_or(pasta / kArquivoVersaoRegrasLocal);
    // The version file is written last, with the offered rules version and the current time, so it
    // changes only once every file is in place; a failure here still undoes all of them.
    if (!gravarValoresIni(
            ini, kSecaoVersaoRegra,
            {{kChaveVersao, vgsVersaoRegrasDisponivel_}, {kChaveData, formatarDataHora(s_.relogio())}})) {
        erro = kErroIniLocal;
        desfazer();
        return false;
    }
    return true;
}

// Temporary folders a stopped update left in the program folder.
void Atualizador::limparRestos() {
    std::error_code ec;
    // Errors, including an unreadable program folder, are ignored; every matching entry is removed
    // with its contents.
    for (const auto& e : fs::directory_iterator(s_.vgsPastaPrograma, ec)) {
        const std::string nome = textoCaminho(e.path().filename());
        if (nome.rfind(kPrefixoPasta, 0) == 0) fs::remove_all(e.path(), ec);
    }
}

ResultadoAtualizacao Atualizador::mtdAtualizar(bool programa) {
    ResultadoAtualizacao r;
    const fs::path& pasta = s_.vgsPastaPrograma;
    s_.definirCursorEspera(true);
    s_.definirOperacao(kAtualizando);
    progresso_.mostrar(kTituloAtualizando);
    progresso_.setGaugeMinMax(0, 100, "");
    // Cleared before any transfer, so a stop asked earlier does not cancel this update.
    s_.vibCancelarProcessamento = false;

    // Without connection nothing is prepared and r.erro stays empty, which marks the no-connection
    // case for callers.
    if (mtdConectadoInternet()) {
        limparRestos();
        Preparacao p;
        // mkdtemp replaces the six X's with a unique name and creates the folder inside the
        // program folder, keeping the later renames within one file system.
        std::string modelo = textoCaminho(pasta / (std::string(kPrefixoPasta) + "XXXXXX"));
        std::string erro;
        if (!::mkdtemp(modelo.data())) {
            erro = "não foi possível criar uma pasta temporária em " + textoCaminho(pasta);
        } else {
            p.pasta = caminhoDeTexto(modelo);
            // Rules are always prepared; the program only when asked, and only after the rules
            // passed their check.
            if (prepararRegras(p, erro) && (!programa || prepararPrograma(p, erro))) {
                if (instalar(p, programa, erro)) {
                    r.ok = true;
                    r.reiniciar = programa;
                    reinicioPendente_ = programa;
                } else {
                    r.erro = erro;
                }
                // instalar's messages already start with "erro: ", so clearing erro here keeps the
                // prefix below for preparation failures only.
                erro.clear();
            }
        }
        if (!erro.empty()) r.erro = "erro: " + erro;
    }

    removerSeExiste(pasta / kArquivoVersaoAppFTP);
    removerSeExiste(pasta / kArquivoVersaoRegrasFTP);
    // The former program file stays until the new one has started; the next start removes it.
    if (!r.reiniciar) removerSeExiste(pasta / kArquivoProgramaBKP);
    // After a rules-only update, successful or not, the captions and the loaded rules are
    // refreshed from the installed files; after a program update they are left for the restart.
    if (!programa) {
        mtdExibirVersoes();
        mtdCarregarRegras(s_);
    }
    s_.definirOperacao(r.ok ? kAtualizacaoConcluida : kErroAtualizacao);
    progresso_.fechar();
    s_.definirCursorEspera(false);

    if (r.ok && programa) {
        s_.mtdExibirMensagem(config_.reiniciaPrograma
                                 ? "O NEVRA Pré-validação foi atualizado para a versão " +
                                       vgsVersaoAppDisponivel_ + " com sucesso e será reiniciado!"
                                 : "O NEVRA Pré-validação foi atualizado para a versão " +
                                       vgsVersaoAppDisponivel_ +
                                       " com sucesso. Reinicie-o para usar a nova versão.",
                             mtInformacao);
    } else if (r.ok) {
        // s_.vgsVersaoRegras was just refreshed by mtdExibirVersoes from the version file instalar
        // wrote.
        s_.mtdExibirMensagem(
            "As regras de validação foram atualizadas para a versão " + s_.vgsVersaoRegras +
                " com sucesso!\r\rAcesse a aba \"Controle de versões\" para ver as alterações.",
            mtInformacao);
    } else {
        s_.mtdExibirMensagem("Ocorreu um erro no processo de atualização:\r" + r.erro, mtErro);
    }
    return r;
}

}  // namespace nevra
