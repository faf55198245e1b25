// The archive writer: entry order, code page 850 names without the UTF-8 flag, fastest deflate,
// contents read back, and failures that leave no partial archive behind.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <random>

#include "base/texto.h"
#include "comum/pasta_temporaria.h"
#include "package/arquivo_zip.h"
#include "package/leitura_zip.h"

namespace nevra::teste {
namespace {

namespace fs = std::filesystem;

void escrever(const fs::path& p, const std::string& conteudo) {
    ASSERT_TRUE(gravarArquivoAtomico(p, conteudo));
}

// The names of a folder, to see that no temporary file was left behind.
std::vector<std::string> conteudoPasta(const fs::path& pasta) {
    std::vector<std::string> r;
    for (const auto& e : fs::directory_iterator(pasta)) r.push_back(e.path().filename().string());
    std::sort(r.begin(), r.end());
    return r;
}

TEST(ArquivoZip, EntradasEmOrdemComNomesEmCp850SemUtf8EDeflateRapido) {
    PastaTemporaria pasta;
    const std::string xml(100000, 'x');
    escrever(pasta / "DADOS.XML", xml);
    escrever(pasta / "AÇÃO.PDF", "%PDF-1.4 anexo");
    const fs::path destino = pasta / "PACOTE.ZIP";
    std::vector<double> andamento;
    const std::string erro = gravarArquivoZip(destino,
                                              {{"!NEVRA_MODULO1.DAT", {}, "controle\r\n"},
                                               {"DADOS.XML", pasta / "DADOS.XML", {}},
                                               {"AÇÃO.PDF", pasta / "AÇÃO.PDF", {}}},
                                              [&](double f) { andamento.push_back(f); });
    ASSERT_EQ(erro, "");
    const auto entradas = lerZip(destino);
    ASSERT_EQ(entradas.size(), 3u);
    EXPECT_EQ(entradas[0].nomeBruto, "!NEVRA_MODULO1.DAT");
    EXPECT_EQ(entradas[1].nomeBruto, "DADOS.XML");
    EXPECT_EQ(entradas[2].nomeBruto, "A\x80\xC7O.PDF");  // Ç and Ã in code page 850
    EXPECT_EQ(entradas[0].conteudo, "controle\r\n");
    EXPECT_EQ(entradas[1].conteudo, xml);
    EXPECT_EQ(entradas[2].conteudo, "%PDF-1.4 anexo");
    for (const auto& e : entradas) {
        EXPECT_EQ(e.metodo, ZIP_CM_DEFLATE) << e.nomeBruto;
        EXPECT_EQ(e.flags & 0x0800, 0) << "UTF-8 flag on " << e.nomeBruto;
        EXPECT_EQ(e.flags & 0x0006, 0x0004) << "not the fastest deflate on " << e.nomeBruto;
    }
    ASSERT_FALSE(andamento.empty());
    EXPECT_DOUBLE_EQ(andamento.back(), 1.0);
    EXPECT_EQ(conteudoPasta(pasta.caminho()),
              (std::vector<std::string>{"AÇÃO.PDF", "DADOS.XML", "PACOTE.ZIP"}));
}

// Each failure leaves the destination as it was (absent, or the earlier archive intact) and no
// temporary file in the folder.
TEST(ArquivoZip, FalhaNaoDeixaArquivoParcialNemSubstituiOAnterior) {
    struct Caso {
        const char* nome;
        bool anterior;         // an earlier archive at the destination
        bool origemAusente;    // an entry's file is gone
        bool conferenciaNega;  // the last look objects
    };
    const Caso casos[] = {
        {"origem ausente", false, true, false},
        {"origem ausente sobre um pacote anterior", true, true, false},
        {"conferência recusa", true, false, true},
    };
    for (const Caso& c : casos) {
        PastaTemporaria pasta;
        escrever(pasta / "DADOS.XML", "<x/>");
        const fs::path destino = pasta / "PACOTE.ZIP";
        if (c.anterior) escrever(destino, "pacote anterior");
        const auto antes = conteudoPasta(pasta.caminho());
        const std::string erro = gravarArquivoZip(
            destino, {{"DADOS.XML", pasta / (c.origemAusente ? "SUMIU.XML" : "DADOS.XML"), {}}}, {},
            [&] { return std::string(c.conferenciaNega ? "alterado" : ""); });
        EXPECT_NE(erro, "") << c.nome;
        EXPECT_EQ(conteudoPasta(pasta.caminho()), antes) << c.nome;
        if (c.anterior) {
            EXPECT_EQ(lerArquivo(destino).value_or(""), "pacote anterior") << c.nome;
        }
    }
    // A destination folder that does not exist.
    PastaTemporaria pasta;
    EXPECT_NE(gravarArquivoZip(pasta / "NAO" / "EXISTE.ZIP", {{"A.DAT", {}, "a"}}), "");
    EXPECT_TRUE(conteudoPasta(pasta.caminho()).empty());
}

// A disk that fills up mid-archive (a file-size limit in a child process): the write fails and
// nothing is left at the destination.
TEST(ArquivoZip, DiscoCheioNoMeioDoArquivoNaoDeixaNada) {
    PastaTemporaria pasta;
    std::string aleatorio(2 << 20, '\0');
    std::mt19937 g(7);
    for (char& ch : aleatorio) ch = static_cast<char>(g());
    escrever(pasta / "GRANDE.XML", aleatorio);
    const fs::path destino = pasta / "PACOTE.ZIP";
    const pid_t filho = ::fork();
    ASSERT_GE(filho, 0);
    if (filho == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limite{256 << 10, 256 << 10};
        ::setrlimit(RLIMIT_FSIZE, &limite);
        const std::string erro = gravarArquivoZip(destino, {{"GRANDE.XML", pasta / "GRANDE.XML", {}}});
        ::_exit(erro.empty() ? 1 : 0);
    }
    int status = 0;
    ::waitpid(filho, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write did not report the failure";
    EXPECT_EQ(conteudoPasta(pasta.caminho()), std::vector<std::string>{"GRANDE.XML"});
}

}  // namespace
}  // namespace nevra::teste
