// Opening files users bring: what is not a plain file is refused at once, with its reason.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <functional>

#include "base/abertura.h"
#include "base/arquivos.h"
#include "comum/pasta_temporaria.h"

namespace nevra {
namespace {

namespace fs = std::filesystem;

// Makes a Unix-domain socket file at the path by binding a fresh socket, then closes the
// descriptor: the socket file stays on disk for the test to open. The strict ASSERT_LT keeps room
// for the terminating NUL that strcpy writes into sun_path.
void criarSocket(const fs::path& caminho) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un endereco{};
    endereco.sun_family = AF_UNIX;
    ASSERT_LT(caminho.string().size(), sizeof endereco.sun_path);
    std::strcpy(endereco.sun_path, caminho.c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco), 0);
    ::close(fd);
}

// One kind of entry the opening must refuse: criar builds it at the given path, and motivo is the
// exact reason text expected from the opener and from both readers.
struct CasoAbertura {
    const char* nome;
    std::function<void(const fs::path&)> criar;
    const char* motivo;
};

// The FIFO has no writer, so an open that waited for one would hang the test. The symlink shows
// the link is followed and its target's type reported. Ausente creates nothing.
const CasoAbertura kCasos[] = {
    {"PipeSemEscritor", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
     "não é um arquivo comum: FIFO"},
    {"Socket", criarSocket, "não é um arquivo comum: socket"},
    {"LinkParaDispositivo", [](const fs::path& p) { fs::create_symlink("/dev/null", p); },
     "não é um arquivo comum: dispositivo"},
    {"Pasta", [](const fs::path& p) { fs::create_directory(p); }, "não é um arquivo comum: pasta"},
    {"Ausente", [](const fs::path&) {}, "arquivo não encontrado"},
};

// Lets googletest show a failing case by its name.
void PrintTo(const CasoAbertura& c, std::ostream* o) {
    *o << c.nome;
}

class AberturaRecusada : public ::testing::TestWithParam<CasoAbertura> {};

TEST_P(AberturaRecusada, NaoEsperaEDizOMotivo) {
    teste::PastaTemporaria pasta;
    // Each case runs in a fresh temporary folder, so the same file name never meets a leftover
    // from another case.
    const fs::path caminho = pasta / "ARQUIVO.XML";
    GetParam().criar(caminho);
    std::string motivo;
    EXPECT_EQ(abrirParaLeitura(caminho, &motivo), -1);
    EXPECT_EQ(motivo, GetParam().motivo);
    // The readers built on it refuse it the same way.
    std::string erro;
    EXPECT_FALSE(lerArquivo(caminho, &erro));
    EXPECT_EQ(erro, GetParam().motivo);
    EXPECT_FALSE(md5Arquivo(caminho, &erro));
    EXPECT_EQ(erro, GetParam().motivo);
}

INSTANTIATE_TEST_SUITE_P(Casos, AberturaRecusada, ::testing::ValuesIn(kCasos),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST(Abertura, ArquivoComumAbreEImpedimentoDaEntradaEOTipo) {
    teste::PastaTemporaria pasta;
    // The temporary stream is flushed and closed at the end of the statement, so the byte is on
    // disk before the file is opened.
    std::ofstream(pasta / "LEI.XML") << "x";
    const int fd = abrirParaLeitura(pasta / "LEI.XML");
    ASSERT_GE(fd, 0);
    char c = 0;
    EXPECT_EQ(::read(fd, &c, 1), 1);
    ::close(fd);
    // A plain file has no impediment (nullopt), while a FIFO gets the same reason text that
    // abrirParaLeitura gives.
    EXPECT_EQ(impedimentoDoArquivo(pasta.caminho(), pasta / "LEI.XML"), std::nullopt);
    ASSERT_EQ(::mkfifo((pasta / "PPA.XML").c_str(), 0644), 0);
    EXPECT_EQ(impedimentoDoArquivo(pasta.caminho(), pasta / "PPA.XML"), "não é um arquivo comum: FIFO");
}

}  // namespace
}  // namespace nevra
