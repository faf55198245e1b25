// Versions and self-update against the tests' HTTPS server: the check and its offers, the rules-only
// update that puts the new rules in force, the program update with its backup, and every bad server
// answer ending in the update's error with the installed program and rules unchanged.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "atualizacao/atualizador.h"
#include "atualizacao/extracao_zip.h"
#include "atualizacao/versao.h"
#include "base/formato.h"
#include "comum/cenario_atualizacao.h"
#include "comum/pasta_temporaria.h"
#include "comum/porta_gravadora.h"
#include "comum/servidor_teste.h"
#include "engine/carregar_regras.h"
#include "sessao/sessao.h"

namespace nevra {
namespace {

using teste::EntradaTeste;
using teste::escreverArquivo;
using teste::fotografar;
using teste::lerTudo;
using teste::PastaTemporaria;
using teste::ServidorTeste;
using teste::zipar;

constexpr const char* kPrefixoErro = "Ocorreu um erro no processo de atualização:\rerro: ";

// Each dot-separated group is left-padded to four digits and then joined. A leading "v" is
// dropped, an empty version becomes "0000", and a group longer than four digits stays whole, so
// "12345.1" gives "12345" + "0001".
TEST(Versoes, NormalizaGruposDeQuatroAlgarismos) {
    const struct {
        const char* versao;
        const char* normalizada;
    } casos[] = {
        {"2.11.9.0", "0002001100090000"},
        {"2.9.10.0", "0002000900100000"},
        {"2.10.0.0", "0002001000000000"},
        {"v2.1", "00020001"},
        {"", "0000"},
        {"12345.1", "123450001"},
        {"2026.12.1", "202600120001"},
    };
    // The streamed input names the failing case in the test output.
    for (const auto& c : casos) EXPECT_EQ(mtdNormalizarVersao(c.versao), c.normalizada) << c.versao;
    EXPECT_TRUE(versaoMaisNova("2.9.10.0", "2.10.0.0"));  // a plain text comparison would say otherwise
    EXPECT_FALSE(versaoMaisNova("2026.12.1", ""));        // a missing offer is never newer
    // Equal versions are not newer, so an offer of the installed version triggers nothing.
    EXPECT_FALSE(versaoMaisNova("2.1.0.0", "2.1.0.0"));
}

// Writing to an existing INI must change only the requested keys in the named section. The section
// name is matched regardless of case ("versaoregra" finds [VersaoRegra]). An existing key is
// replaced in place, a new key goes at the end of that section before its blank line, and the
// comment line, the other sections' keys, the line order and the CRLF endings stay as they were.
TEST(Versoes, GravaIniTrocandoSoAsChavesPedidas) {
    PastaTemporaria pasta;
    const auto ini = pasta / "NEVRAVersaoRegrasLocal.ini";
    escreverArquivo(ini,
                    "; "
                    "instalação\r\n[Outra]\r\nVersao=9\r\n[VersaoRegra]\r\nVersao=1.0\r\nExtra=x\r\n\r\n[Fim]"
                    "\r\nA=1\r\n");
    // Versao=9 under [Outra] must survive, which shows the replacement is limited to the target
    // section.
    ASSERT_TRUE(gravarValoresIni(ini, "versaoregra", {{"Versao", "2.0"}, {"Data", "13/12/2026 08:00:00"}}));
    EXPECT_EQ(lerTudo(ini),
              "; instalação\r\n[Outra]\r\nVersao=9\r\n[VersaoRegra]\r\nVersao=2.0\r\nExtra=x\r\n"
              "Data=13/12/2026 08:00:00\r\n\r\n[Fim]\r\nA=1\r\n");
    // The file name is given in lower case and still finds the file written with mixed case.
    EXPECT_EQ(mtdLerIni(pasta.caminho(), "nevraversaoregraslocal.ini", "VersaoRegra", "Data"),
              "13/12/2026 08:00:00");
    // A missing file reads as an empty string, not as an error.
    EXPECT_EQ(mtdLerIni(pasta.caminho(), "AUSENTE.ini", "VersaoRegra", "Versao"), "");
    // Writing to a file that does not exist creates it with just the section header and the key.
    ASSERT_TRUE(mtdGravarIni(pasta.caminho(), "novo.ini", "S", "K", "V"));
    EXPECT_EQ(lerTudo(pasta / "novo.ini"), "[S]\r\nK=V\r\n");
    // Exactly the two INI files remain, so neither write left a temporary or backup file beside
    // them.
    EXPECT_EQ(std::distance(fs::directory_iterator(pasta.caminho()), fs::directory_iterator()), 2);
}

// A sound archive with one entry spoiled after it was written: a byte of its stored data changed.
std::string zipDanificado() {
    PastaTemporaria t;
    // The entry is 4003 bytes of content. The spoiled byte below falls well inside it, not in its
    // final "fim".
    zipar(t / "a.zip", {{"NEVRA_PRE1.XML", std::string(4000, 'A') + "fim", 0, true}});
    std::string bytes = lerTudo(t / "a.zip");
    // The ZIP local header is a fixed 30 bytes and the name "NEVRA_PRE1.XML" is 14, so the data
    // starts at offset 44. Byte 144 is its 101st byte. XOR with 0x55 changes that byte, and the
    // archive's stored check no longer matches the data.
    bytes[30 + 14 + 100] ^= 0x55;  // inside the stored data, after the local header and the name
    return bytes;
}

// Every case must be refused twice: by the check-only call and by extraction. Both errors must
// contain the case's phrase, and nothing may appear in the destination or beside the temporary
// folder.
TEST(Extracao, RecusaArquivosInsegurosSemGravarNada) {
    LimitesExtracao pequenos;
    // With a 1000-byte total, the two 600-byte entries below fit one by one but reach 1200
    // together, which exceeds the limit.
    pequenos.totalMaximo = 1000;
    const struct {
        const char* caso;
        std::vector<EntradaTeste> entradas;
        std::string bruto;  // used instead of `entradas` when not empty
        // Left empty ({}) in most cases, which uses the default limits.
        LimitesExtracao limites;
        // A substring the error must contain, not the whole message.
        const char* trecho;
    } casos[] = {
        {"nome com ..", {{"ok.txt", "a"}, {"../fora.txt", "b"}}, {}, {}, "sai da pasta de destino"},
        {"nome com .. no meio", {{"DAT/../../fora.txt", "b"}}, {}, {}, "sai da pasta de destino"},
        {"nome absoluto", {{"/tmp/fora.txt", "b"}}, {}, {}, "sai da pasta de destino"},
        {"barra invertida", {{"..\\fora.txt", "b"}}, {}, {}, "sai da pasta de destino"},
        {"link",
         {{"ok.txt", "a"}, {"link", "/etc/passwd", S_IFLNK | 0777}},
         {},
         {},
         "links e arquivos especiais"},
        {"bomba", {{"zeros.bin", std::string(50u << 20, '\0')}}, {}, {}, "taxa de compressão"},
        {"total acima do limite",
         {{"a.txt", std::string(600, 'a'), 0, true}, {"b.txt", std::string(600, 'b'), 0, true}},
         {},
         pequenos,
         "excede o limite"},
        {"crc errado", {}, zipDanificado(), {}, "entrada corrompida"},
        {"não é zip", {}, "isto não é um arquivo compactado", {}, "arquivo compactado inválido"},
    };
    // In the "bomba" case, 50u << 20 is 52,428,800 zero bytes. They compress to a tiny archive, so
    // the ratio check refuses it, not the total size.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        PastaTemporaria t;
        if (c.bruto.empty())
            zipar(t / "x.zip", c.entradas);
        else
            escreverArquivo(t / "x.zip", c.bruto);
        // testarArquivoZip only inspects the archive. It is tested separately because the update
        // may call it before extracting anything.
        EXPECT_NE(testarArquivoZip(t / "x.zip", c.limites).erro.find(c.trecho), std::string::npos);
        const std::string erro = extrairArquivoZip(t / "x.zip", t / "destino", c.limites);
        EXPECT_NE(erro.find(c.trecho), std::string::npos) << erro;
        EXPECT_FALSE(fs::exists(t / "destino")) << "nada é gravado de um arquivo recusado";
        // This is where "../fora.txt", resolved from the temporary folder, would have landed.
        EXPECT_FALSE(fs::exists(t.caminho().parent_path() / "fora.txt"));
    }
}

// Extraction merges into an existing destination. Listed files are overwritten, unlisted ones are
// kept, directory entries create folders, and only an entry whose mode carries the execute bit
// (0755) gets owner_exec.
TEST(Extracao, ExtraiSubstituindoEGuardandoPermissaoDeExecucao) {
    PastaTemporaria t;
    zipar(t / "x.zip", {{"pasta/", ""}, {"pasta/a.txt", "novo"}, {"prog", "#!/bin/sh\n", S_IFREG | 0755}});
    escreverArquivo(t / "destino" / "pasta" / "a.txt", "antigo");
    // fica.txt is not in the archive. If it survives, the destination folder was not emptied or
    // replaced.
    escreverArquivo(t / "destino" / "fica.txt", "fica");
    ASSERT_EQ(extrairArquivoZip(t / "x.zip", t / "destino"), "");
    EXPECT_EQ(lerTudo(t / "destino" / "pasta" / "a.txt"), "novo");
    EXPECT_EQ(lerTudo(t / "destino" / "fica.txt"), "fica");
    EXPECT_NE(fs::status(t / "destino" / "prog").permissions() & fs::perms::owner_exec, fs::perms::none);
    // a.txt had no mode in the archive, so it must come out without the execute bit.
    EXPECT_EQ(fs::status(t / "destino" / "pasta" / "a.txt").permissions() & fs::perms::owner_exec,
              fs::perms::none);
}

// One HTTPS server is shared by the whole suite. Each test gets a freshly installed program folder
// and a session with a fixed user and clock.
class Atualizacao : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { servidor_ = std::make_unique<ServidorTeste>(); }
    static void TearDownTestSuite() { servidor_.reset(); }

    void SetUp() override {
        restaurarFormatoPadrao();
        // The installed rules are version 2026.12.1, dated 12/12/2026 12:00:00, as the assertions
        // on pnlVersaoRegras and vgsVersaoRegras expect.
        teste::instalarPrograma(programa.caminho());
        s.vgsPastaPrograma = programa.caminho();
        s.vgsVersaoPrograma = "2.1.0.0";
        s.usuarioLogado = "MARIA";
        s.relogio = [] { return DataHora{2026, 12, 13, 8, 30, 0}; };
        // The installed rules are loaded before each test, so temTabela can later show whether an
        // update reloaded them.
        ASSERT_TRUE(mtdCarregarRegras(s).ok());
    }

    // The update operations pointed at a scenario of the server.
    Atualizador& atualizador(const std::string& cenario, bool confiar = true) {
        ConfiguracaoAtualizacao c;
        c.urlBase = servidor_->url(cenario);
        // Without the server's CA the certificate is unknown, which is the
        // "certificado-desconhecido" case.
        if (confiar) c.https.arquivoCA = servidor_->ca().string();
        c.https.segundosTotal = 20;
        // This replaces any previous Atualizador. The returned reference stays valid only until
        // the next call, and `at` keeps ownership.
        at = std::make_unique<Atualizador>(s, c);
        // Fills the screen fields (pnlVersaoRegras, lblVersaoSistema) from the installed versions
        // before any check runs.
        at->mtdExibirVersoes();
        return *at;
    }
    fs::path cenario(const std::string& nome) { return servidor_->pasta(nome); }
    // TABELA_NOVA_ATUALIZACAO exists only in the offered new rules, so its presence shows the new
    // rules are loaded in the session.
    bool temTabela(const std::string& nome) const {
        return std::find(s.cmbLeiauteTabelas.begin(), s.cmbLeiauteTabelas.end(), nome) !=
               s.cmbLeiauteTabelas.end();
    }

    static std::unique_ptr<ServidorTeste> servidor_;
    PastaTemporaria programa{"nevra-programa"};
    // porta must be declared before s. Members are built in declaration order and s takes porta in
    // its constructor.
    teste::PortaGravadora porta;
    Sessao s{porta};
    std::unique_ptr<Atualizador> at;
};

std::unique_ptr<ServidorTeste> Atualizacao::servidor_;

TEST_F(Atualizacao, OfereceProgramaPelaVersaoNormalizada) {
    teste::oferecer(cenario("programa"), "2.10.0.0", "2026.12.2");
    s.vgsVersaoPrograma = "2.9.10.0";
    Atualizador& a = atualizador("programa");
    EXPECT_EQ(a.mtdVerificarAtualizacao(), kProgramaOferecido);
    EXPECT_EQ(a.tela().versaoTag, 1);
    EXPECT_TRUE(a.tela().versaoHabilitada);
    EXPECT_TRUE(a.tela().imgAtualizacaoAzul);
    EXPECT_EQ(a.tela().lblVersaoSistema,
              "A versão 2.10.0.0 do NEVRA Pré-validação\nestá disponível. Clique aqui para baixá-la!");
    // Exactly one dialog: the confirmation. Declining it produces no further message.
    ASSERT_EQ(porta.mensagens.size(), 1u);
    EXPECT_EQ(porta.mensagens[0].texto,
              "A versão 2.10.0.0 do NEVRA Pré-validação está disponível!\rDeseja atualizar agora?");
    EXPECT_EQ(porta.mensagens[0].tipo, mtConfirmacao);
    // The answer was no: nothing installed, the downloaded version files gone.
    EXPECT_EQ(lerTudo(programa / "prjNEVRA_ZADARIVERUVO.exe"), teste::programaFalso("2.1.0.0"));
    EXPECT_FALSE(fs::exists(programa / "NEVRAVersaoAppFTP.ini"));
    EXPECT_FALSE(fs::exists(programa / "NEVRAVersaoRegrasFTP.ini"));
    // Progress entries are recorded as "mostrar:" plus text when shown, and "faixa:" and "fechar"
    // in later steps.
    EXPECT_EQ(porta.progresso.front(), "mostrar:Verificando atualizações...");
    EXPECT_EQ(porta.operacoes.back(), "sem atividade!");
}

TEST_F(Atualizacao, RegrasOferecidasAtualizamSoAsRegrasEValemSemReiniciar) {
    const fs::path p = cenario("regras");
    teste::oferecer(p, "2.1.0.0", "2026.12.2");
    // The archive is reached through a redirect on the same host, which is followed.
    fs::rename(p / "NEVRA_PRE.ZIP", p / "NEVRA_PRE_REAL.ZIP");
    // The contents of this file name the redirect target, a different path on the same host and
    // port.
    escreverArquivo(p / "NEVRA_PRE.ZIP.redirecionar", servidor_->url("regras") + "NEVRA_PRE_REAL.ZIP");
    Atualizador& a = atualizador("regras");
    EXPECT_FALSE(temTabela("TABELA_NOVA_ATUALIZACAO"));
    EXPECT_EQ(a.tela().pnlVersaoRegras, "Regras v2026.12.1 | atualizadas em 12/12/2026 12:00:00");

    // verificar() returns a structure whose resultado matches what mtdVerificarAtualizacao
    // returns.
    EXPECT_EQ(a.verificar().resultado, kRegrasOferecidas);
    EXPECT_EQ(a.tela().versaoTag, 2);
    EXPECT_EQ(a.tela().lblVersaoSistema,
              "A versão 2026.12.2 das regras de validação\nestá disponível. Clique aqui para baixá-la!");
    EXPECT_FALSE(a.lblVersaoSistemaClick());

    EXPECT_TRUE(temTabela("TABELA_NOVA_ATUALIZACAO")) << "the rule base was loaded again";
    EXPECT_EQ(s.vgsVersaoRegras, "2026.12.2");
    // The recorded date comes from the session clock set in SetUp, not from the server.
    EXPECT_EQ(mtdLerIni(programa.caminho(), "NEVRAVersaoRegrasLocal.ini", "VersaoRegra", "Data"),
              "13/12/2026 08:30:00");
    EXPECT_EQ(a.tela().pnlVersaoRegras, "Regras v2026.12.2 | atualizadas em 13/12/2026 08:30:00");
    // The history shown on screen is the server's log file copied as is.
    EXPECT_EQ(*a.tela().historicoRegras, lerTudo(p / "NEVRAVersaoRegrasLog.txt"));
    EXPECT_EQ(lerTudo(programa / "prjNEVRA_ZADARIVERUVO.exe"), teste::programaFalso("2.1.0.0"));
    ASSERT_FALSE(porta.mensagens.empty());
    EXPECT_EQ(porta.mensagens.back().texto,
              "As regras de validação foram atualizadas para a versão 2026.12.2 com sucesso!\r\r"
              "Acesse a aba \"Controle de versões\" para ver as alterações.");
    EXPECT_EQ(porta.operacoes.back(), "atualização concluída!");
    // Only the installed files remain: no archive, no temporary folder.
    for (const auto& e : fs::directory_iterator(programa.caminho()))
        EXPECT_TRUE(e.path().filename().string()[0] != '.' && e.path().extension() != ".ZIP") << e.path();
}

TEST_F(Atualizacao, AmbasAtualizadasOuOfertaAusente) {
    // "atual" offers exactly the installed versions, while "sem-ini-regras" offers no rules
    // version at all. Both must end as already up to date.
    teste::oferecer(cenario("atual"), "2.1.0.0", "2026.12.1");
    teste::oferecer(cenario("sem-ini-regras"), "2.1.0.0", "");
    for (const char* c : {"atual", "sem-ini-regras"}) {
        SCOPED_TRACE(c);
        // Messages are cleared so each pass counts only its own dialog.
        porta.mensagens.clear();
        EXPECT_EQ(atualizador(c).lblVerficarAtualizacaoClick(), kJaAtualizado);
        ASSERT_EQ(porta.mensagens.size(), 1u);
        EXPECT_EQ(porta.mensagens[0].texto,
                  "O NEVRA Pré-validação e as regras de validação já estão atualizadas!");
        EXPECT_EQ(porta.mensagens[0].tipo, mtInformacao);
        // Tag 0 means no offer, and the label falls back to listing the installed versions.
        EXPECT_EQ(at->tela().versaoTag, 0);
        EXPECT_EQ(at->tela().lblVersaoSistema,
                  "Versão atual das regras: v2026.12.1\nVersão atual do aplicativo: v2.1.0.0");
    }
}

TEST_F(Atualizacao, SemConexaoRetornaNoveSemDialogo) {
    ConfiguracaoAtualizacao c;
    // Nothing listens on port 1 of the loopback address, so the connection is refused.
    // segundosConexao bounds the wait should it hang.
    c.urlBase = "https://127.0.0.1:1/uploads/NEVRA_ZADARIVERUVO/";
    c.https.segundosConexao = 3;
    Atualizador a(s, c);
    EXPECT_EQ(a.mtdVerificarAtualizacao(), kSemConexao);
    // A failed connection during a check is reported only through the result, never through a
    // dialog.
    EXPECT_TRUE(porta.mensagens.empty());
    const auto antes = fotografar(programa.caminho());
    const ResultadoAtualizacao r = a.mtdAtualizar(false);
    EXPECT_FALSE(r.ok);
    // The failure still shows the error message, but with nothing after the prefix's line break.
    EXPECT_EQ(porta.mensagens.back().texto, "Ocorreu um erro no processo de atualização:\r");
    EXPECT_EQ(porta.operacoes.back(), "ocorreu um erro no processo de atualização!");
    // fotografar captures the folder's files, and the update must leave them exactly as they were.
    EXPECT_EQ(fotografar(programa.caminho()), antes);
}

// Without the local version file, the rules version shows as not found and a check asks for
// reinstallation, addressed to the logged-in user from SetUp.
TEST_F(Atualizacao, FaltaDoIniLocalPedeReinstalacao) {
    fs::remove(programa / "NEVRAVersaoRegrasLocal.ini");
    Atualizador& a = atualizador("qualquer");
    EXPECT_EQ(a.tela().pnlVersaoRegras, "Regras: arquivo \"NEVRAVersaoRegrasLocal.ini\" não localizado!");
    EXPECT_EQ(a.tela().lblVersaoSistema,
              "Versão atual das regras: <não localizada>\nVersão atual do aplicativo: v2.1.0.0");
    a.lblVerficarAtualizacaoClick();
    ASSERT_EQ(porta.mensagens.size(), 1u);
    EXPECT_EQ(porta.mensagens[0].texto,
              "ATENÇÃO MARIA,\rnão foi encontrado o arquivo \"" + programa.caminho().string() +
                  "/NEVRAVersaoRegrasLocal.ini\".\r\rPor favor, reinstale o NEVRA Pré-validação.");
}

TEST_F(Atualizacao, RespostasRuinsTerminamEmErroSemTocarNoInstalado) {
    // Starts from the valid new rules and appends only the case's extra entries, so the extra
    // entry alone makes the archive bad.
    auto regrasCom = [](std::vector<EntradaTeste> extra) {
        auto e = teste::regrasNovas();
        e.insert(e.end(), extra.begin(), extra.end());
        return e;
    };
    const struct {
        const char* nome;
        std::function<void(const fs::path&)> preparar;
        const char* trecho;
        bool confiar = true;
        // Lowered to 2 only by the "lento" case, so that download must run out of time.
        long segundosTotal = 20;
    } casos[] = {
        {"danificado", [](const fs::path& p) { escreverArquivo(p / "NEVRA_PRE.ZIP", zipDanificado()); },
         "entrada corrompida"},
        {"nao-zip", [](const fs::path& p) { escreverArquivo(p / "NEVRA_PRE.ZIP", "<html>erro</html>"); },
         "arquivo compactado inválido"},
        {"bomba",
         [&](const fs::path& p) {
             zipar(p / "NEVRA_PRE.ZIP", regrasCom({{"zeros.bin", std::string(50u << 20, '\0')}}));
         },
         "taxa de compressão"},
        {"travessia",
         [&](const fs::path& p) {
             zipar(p / "NEVRA_PRE.ZIP", regrasCom({{"../../fora.txt", "x"}}));
         },
         "sai da pasta de destino"},
        {"link",
         [&](const fs::path& p) {
             zipar(p / "NEVRA_PRE.ZIP", regrasCom({{"l", "/etc/passwd", S_IFLNK | 0777}}));
         },
         "links e arquivos especiais"},
        {"regras-ilegiveis",
         [](const fs::path& p) {
             zipar(p / "NEVRA_PRE.ZIP", {{"NEVRA_PRE2.XML", "<?xml version=\"1.0\"?><DATAPACKET>"}});
         },
         "NEVRA_PRE2.XML baixado não pôde ser carregado"},
        {"para-http",
         [](const fs::path& p) {
             fs::remove(p / "NEVRA_PRE.ZIP");
             // Refused because the scheme is plain http, even though the host matches.
             escreverArquivo(p / "NEVRA_PRE.ZIP.redirecionar", "http://127.0.0.1:{porta}/x/NEVRA_PRE.ZIP");
         },
         "redirecionamento recusado para http://"},
        {"outro-host",
         [](const fs::path& p) {
             fs::remove(p / "NEVRA_PRE.ZIP");
             escreverArquivo(p / "NEVRA_PRE.ZIP.redirecionar", "https://localhost:{porta}/x/NEVRA_PRE.ZIP");
         },
         "redirecionamento recusado para https://localhost"},
        {"ausente", [](const fs::path& p) { fs::remove(p / "NEVRA_PRE.ZIP"); }, "respondeu com erro"},
        {"log-ausente", [](const fs::path& p) { fs::remove(p / "NEVRAVersaoRegrasLog.txt"); },
         "respondeu com erro"},
        {"lento", [](const fs::path& p) { fs::rename(p / "NEVRA_PRE.ZIP", p / "NEVRA_PRE.ZIP.lento"); },
         "tempo limite", true, 2},
        {"certificado-desconhecido", [](const fs::path&) {},
         "certificado do servidor de atualização não reconhecido", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case gets its own "ruim-" scenario folder, so one case's spoiled files never reach
        // another.
        const fs::path p = cenario(std::string("ruim-") + c.nome);
        teste::oferecer(p, "2.1.0.0", "2026.12.2");
        c.preparar(p);
        Atualizador& a = atualizador(std::string("ruim-") + c.nome, c.confiar);
        // The timeout is changed after construction through definirConfiguracao, because
        // atualizador() always sets 20 seconds.
        ConfiguracaoAtualizacao conf = a.configuracao();
        conf.https.segundosTotal = c.segundosTotal;
        a.definirConfiguracao(conf);
        // The snapshot is taken after mtdExibirVersoes has run, so only the update itself is
        // judged.
        const auto antes = fotografar(programa.caminho());
        porta.mensagens.clear();
        const ResultadoAtualizacao r = a.mtdAtualizar(false);
        EXPECT_FALSE(r.ok);
        ASSERT_EQ(porta.mensagens.size(), 1u);
        EXPECT_EQ(porta.mensagens[0].tipo, mtErro);
        EXPECT_EQ(porta.mensagens[0].texto.rfind(kPrefixoErro, 0), 0u) << porta.mensagens[0].texto;
        EXPECT_NE(porta.mensagens[0].texto.find(c.trecho), std::string::npos) << porta.mensagens[0].texto;
        EXPECT_EQ(fotografar(programa.caminho()), antes) << "installed files compared byte for byte";
        // The rules in memory and the session's version must also be unchanged, not just the
        // files.
        EXPECT_FALSE(temTabela("TABELA_NOVA_ATUALIZACAO"));
        EXPECT_EQ(s.vgsVersaoRegras, "2026.12.1");
    }
}

TEST_F(Atualizacao, ProgramaNovoEntraEOAnteriorFicaComoBKP) {
    const fs::path p = cenario("programa-novo");
    teste::oferecer(p, "2.2.0.0", "2026.12.2");
    // The executable carries mode 0755 so it can be run after installation. LEIAME.txt shows that
    // other entries are installed too.
    zipar(p / "NEVRA_ZADARIVERUVO.ZIP",
          {{"prjNEVRA_ZADARIVERUVO.exe", teste::programaFalso("2.2.0.0"), S_IFREG | 0755},
           {"LEIAME.txt", "novidades"}});
    Atualizador& a = atualizador("programa-novo");
    ASSERT_EQ(a.verificar().resultado, kProgramaOferecido);
    EXPECT_TRUE(a.lblVersaoSistemaClick()) << "the program restarts";
    EXPECT_EQ(lerTudo(programa / "prjNEVRA_ZADARIVERUVO.exe"), teste::programaFalso("2.2.0.0"));
    EXPECT_EQ(versaoDoPrograma(programa / "prjNEVRA_ZADARIVERUVO.exe"), "2.2.0.0");
    // The previous program is kept under the _BKP name rather than deleted.
    EXPECT_EQ(lerTudo(programa / "prjNEVRA_ZADARIVERUVO_BKP.exe"), teste::programaFalso("2.1.0.0"));
    EXPECT_EQ(lerTudo(programa / "LEIAME.txt"), "novidades");
    // A program update also installs the offered rules version.
    EXPECT_EQ(mtdLerIni(programa.caminho(), "NEVRAVersaoRegrasLocal.ini", "VersaoRegra", "Versao"),
              "2026.12.2");
    EXPECT_EQ(porta.mensagens.back().texto,
              "O NEVRA Pré-validação foi atualizado para a versão 2.2.0.0 com sucesso e será reiniciado!");
}

// Each bad archive must be refused with the installed folder byte-identical, which means no _BKP
// copy and no partial program. It must also produce exactly one message containing the case's
// phrase.
TEST_F(Atualizacao, ProgramaRuimDeixaTudoComoEstava) {
    const struct {
        const char* nome;
        std::vector<EntradaTeste> entradas;
        const char* trecho;
    } casos[] = {
        {"sem-programa", {{"LEIAME.txt", "x"}}, "não contém prjNEVRA_ZADARIVERUVO.exe"},
        {"nao-executa",
         {{"prjNEVRA_ZADARIVERUVO.exe", teste::programaFalso(""), S_IFREG | 0755}},
         "não pôde ser executado"},
        {"travessia", {{"prjNEVRA_ZADARIVERUVO.exe", "x"}, {"../fora", "x"}}, "sai da pasta de destino"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const fs::path p = cenario(std::string("programa-") + c.nome);
        teste::oferecer(p, "2.2.0.0", "2026.12.2");
        zipar(p / "NEVRA_ZADARIVERUVO.ZIP", c.entradas);
        Atualizador& a = atualizador(std::string("programa-") + c.nome);
        ASSERT_EQ(a.verificar().resultado, kProgramaOferecido);
        const auto antes = fotografar(programa.caminho());
        porta.mensagens.clear();
        EXPECT_FALSE(a.lblVersaoSistemaClick());
        // fotografar compares the whole folder, so a backup left behind would also fail this
        // check.
        EXPECT_EQ(fotografar(programa.caminho()), antes);
        ASSERT_EQ(porta.mensagens.size(), 1u);
        EXPECT_NE(porta.mensagens[0].texto.find(c.trecho), std::string::npos) << porta.mensagens[0].texto;
    }
}

TEST_F(Atualizacao, AndamentoDoDownloadEmKb) {
    const fs::path p = cenario("andamento");
    teste::oferecer(p, "2.1.0.0", "2026.12.2");
    // 2,097,152 bytes is 2048 Kb. The progress text writes it with a dot as thousands separator
    // ("2.048"), and the range stays in bytes (0-2097152).
    escreverArquivo(p / "NEVRAVersaoRegrasLog.txt", std::string(2097152, 'x'));
    Atualizador& a = atualizador("andamento");
    ASSERT_EQ(a.verificar().resultado, kRegrasOferecidas);
    // Cleared so front() is the update's first progress entry, not the check's.
    porta.progresso.clear();
    ASSERT_TRUE(a.mtdAtualizar(false).ok);
    const auto& v = porta.progresso;
    EXPECT_EQ(v.front(), "mostrar:Atualizando o NEVRA Pré-validação...");
    // The first step reported after downloading 1 Kb, then the completed count, both taken from
    // the log download.
    EXPECT_NE(std::find(v.begin(), v.end(), "faixa:0-2097152:Baixando 1/2.048 Kb"), v.end());
    EXPECT_NE(std::find(v.begin(), v.end(), "faixa:0-2097152:Baixando 2.048/2.048 Kb"), v.end());
    EXPECT_EQ(v.back(), "fechar");
}

}  // namespace
}  // namespace nevra
