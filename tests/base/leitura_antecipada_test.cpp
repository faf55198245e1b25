// A file read ahead on another thread comes out whole and in order, whatever the sizes of the blocks;
// a search over the blocks finds a text that crosses two of them; a failed reading is reported.
#include "base/leitura_antecipada.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/arquivos.h"
#include "base/busca_texto.h"

namespace nevra {
namespace {

class LeituraAntecipadaTeste : public ::testing::Test {
  protected:
    void SetUp() override {
        arquivo =
            std::filesystem::temp_directory_path() / ("antecipada_" + std::to_string(::getpid()) + ".bin");
    }
    void TearDown() override { std::filesystem::remove(arquivo); }
    int abrir(const std::string& conteudo) {
        {
            std::ofstream f(arquivo, std::ios::binary | std::ios::trunc);
            f << conteudo;
        }
        const int fd = ::open(arquivo.c_str(), O_RDONLY);
        EXPECT_GE(fd, 0);
        return fd;
    }
    std::filesystem::path arquivo;
};

std::string conteudoDe(size_t n) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + (i * 7 + i / 13) % 26);
    return s;
}

TEST_F(LeituraAntecipadaTeste, BlocosTrazemOArquivoInteiroEmOrdem) {
    // file size, block size: empty, smaller than a block, an exact multiple, one byte beyond.
    const std::pair<size_t, size_t> casos[] = {{0, 8}, {5, 8}, {64, 8}, {65, 8}, {100000, 4096}, {3, 1}};
    for (const auto& [tamanho, bloco] : casos) {
        SCOPED_TRACE(std::to_string(tamanho) + " / " + std::to_string(bloco));
        const std::string esperado = conteudoDe(tamanho);
        const int fd = abrir(esperado);
        std::string lido;
        {
            LeituraAntecipada l(fd, bloco, 4);
            for (;;) {
                const auto p = l.tomar();
                ASSERT_EQ(p.erro, 0);
                // the room before the block is the caller's
                std::memset(p.dados - 4, '#', 4);
                lido.append(p.dados, p.tamanho);
                l.devolver();
                if (p.fim) break;
            }
            // after the end, the last block again
            EXPECT_TRUE(l.tomar().fim);
        }
        ::close(fd);
        EXPECT_EQ(lido, esperado);
    }
}

TEST_F(LeituraAntecipadaTeste, ParaNoMeioSemEsperarOFim) {
    const int fd = abrir(conteudoDe(1 << 20));
    {
        LeituraAntecipada l(fd, 1024, 0, 3);
        const auto p = l.tomar();
        EXPECT_EQ(p.tamanho, 1024u);
        // gone while the thread waits for a block to be given back
    }
    ::close(fd);
}

TEST_F(LeituraAntecipadaTeste, BuscaAchaTextoQueAtravessaDoisBlocos) {
    const BuscaSemCaixa busca({"PARAMS CHANGE_LOG", "ROWSTATE"});
    const std::string base = conteudoDe(200);
    // the text at every offset around the first blocks' ends, in another letter case
    for (size_t pos = 0; pos + 8 <= 60; ++pos) {
        std::string d = base;
        d.replace(pos, 8, "rowState");
        const int fd = abrir(d);
        bool falhou = false;
        EXPECT_TRUE(buscarAdiante(fd, busca, falhou, 16)) << pos;
        EXPECT_FALSE(falhou);
        ::close(fd);
    }
    const int fd = abrir(base + "ROWSTAT");
    bool falhou = false;
    EXPECT_FALSE(buscarAdiante(fd, busca, falhou, 16));
    ::close(fd);
}

TEST_F(LeituraAntecipadaTeste, Md5DeArquivoGrandeLidoAdianteIgualAoDoConteudo) {
    // a pattern of a prime length repeated: every block differs from its neighbours
    const std::string padrao = conteudoDe(251);
    std::string conteudo;
    conteudo.reserve(static_cast<size_t>(kLeituraAntecipadaMinima) + 12345);
    while (conteudo.size() + padrao.size() <= conteudo.capacity()) conteudo += padrao;
    ::close(abrir(conteudo));
    EXPECT_EQ(md5Arquivo(arquivo), md5Texto(conteudo));
}

TEST_F(LeituraAntecipadaTeste, LeituraQueFalhaEhInformada) {
    // reading a folder fails (EISDIR)
    const int fd = ::open(std::filesystem::temp_directory_path().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    {
        LeituraAntecipada l(fd, 64, 0);
        const auto p = l.tomar();
        EXPECT_EQ(p.erro, EISDIR);
        EXPECT_EQ(l.tomar().erro, EISDIR);
    }
    bool falhou = false;
    EXPECT_FALSE(buscarAdiante(fd, BuscaSemCaixa({"X"}), falhou, 64));
    EXPECT_TRUE(falhou);
    ::close(fd);
}

}  // namespace
}  // namespace nevra
