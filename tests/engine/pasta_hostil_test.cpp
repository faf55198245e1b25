// Hostile folders: entries that stand where a file is expected but are not plain files. The run
// never waits on them, never reads them, names the reason and never ends green.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <fcntl.h>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <thread>

#include "comum/achados.h"
#include "comum/carga_teste.h"
#include "engine/hash.h"

namespace nevra::teste {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

enum class Entrada { Fifo, Socket };

void criarEntrada(const fs::path& caminho, Entrada tipo) {
    if (tipo == Entrada::Fifo) {
        ASSERT_EQ(::mkfifo(caminho.c_str(), 0644), 0) << std::strerror(errno);
        return;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un endereco{};
    endereco.sun_family = AF_UNIX;
    ASSERT_LT(caminho.string().size(), sizeof endereco.sun_path);
    std::strcpy(endereco.sun_path, caminho.c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco), 0) << std::strerror(errno);
    ::close(fd);
}

// While a run goes on, every named pipe of the folder is opened for writing and closed again after a
// few seconds, so that a check that waits on one ends (and the test fails) instead of hanging.
class VigiaDePipes {
  public:
    explicit VigiaDePipes(fs::path pasta) : pasta_(std::move(pasta)), fio_([this] { vigiar(); }) {}
    ~VigiaDePipes() {
        fim_ = true;
        fio_.join();
    }
    bool precisou() const { return precisou_; }

  private:
    fs::path pasta_;
    std::atomic<bool> fim_{false}, precisou_{false};
    std::thread fio_;
    void vigiar() {
        const auto inicio = std::chrono::steady_clock::now();
        while (!fim_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (std::chrono::steady_clock::now() - inicio < std::chrono::seconds(5)) continue;
            std::error_code ec;
            for (const auto& e : fs::directory_iterator(pasta_, ec)) {
                if (!e.is_fifo(ec)) continue;
                const int fd = ::open(e.path().c_str(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {  // someone was waiting to read it
                    precisou_ = true;
                    ::close(fd);
                }
            }
        }
    }
};

std::string erroAbertura(const std::string& nome, const std::string& motivo) {
    return "Houve um erro na abertura do arquivo \"" + nome + "\" (" + motivo +
           "), ele deve ser gerado novamente.";
}

struct CasoEntrada {
    const char* nome;
    TipoValidacao tipo;
    Entrada entrada;
    // The entry's name, given the first mandatory table; the manifest lists it when `noManifesto`.
    std::function<std::string(const std::string&)> arquivo;
    bool noManifesto;
    const char* motivo;
    const char* rotulo;
    bool arquivoNoAchado;  // the finding names the file (else "CARGA INVÁLIDA")
    bool unico;            // the only finding of the run
    const char* resultado;
};

void PrintTo(const CasoEntrada& c, std::ostream* o) {
    *o << c.nome;
}

const auto kForaDaCarga = [](const std::string&) { return std::string("PPA.XML"); };
const auto kObrigatoria = [](const std::string& t) { return t + ".XML"; };

const CasoEntrada kCasosEntrada[] = {
    {"PipeForaDaCarga", TipoValidacao::CargaCompleta, Entrada::Fifo, kForaDaCarga, false,
     "não é um arquivo comum: FIFO", "Erro em --> mtdAbrirXML", true, false, "CARGA VALIDADA COM ERROS!"},
    {"PipeNoLugarDaObrigatoria", TipoValidacao::CargaCompleta, Entrada::Fifo, kObrigatoria, false,
     "não é um arquivo comum: FIFO", "Erro em --> mtdAbrirXML", true, true, "CARGA VALIDADA COM ERROS!"},
    {"SocketNoLugarDaObrigatoria", TipoValidacao::CargaCompleta, Entrada::Socket, kObrigatoria, false,
     "não é um arquivo comum: socket", "Erro em --> mtdAbrirXML", true, true, "CARGA VALIDADA COM ERROS!"},
    {"PipeSomenteXml", TipoValidacao::SomenteXML, Entrada::Fifo, kObrigatoria, false,
     "não é um arquivo comum: FIFO", "Erro em --> mtdAbrirXML", true, true,
     "ARQUIVO(S) VALIDADO(S) COM ERROS!"},
    {"PipeListadoNoManifesto", TipoValidacao::CargaCompleta, Entrada::Fifo, kForaDaCarga, true,
     "não é um arquivo comum: FIFO", "Erro em --> mtdValidarHASHArquivos", true, true,
     "CARGA VALIDADA COM ERROS!"},
    {"ManifestoQueEPipe", TipoValidacao::CargaCompleta, Entrada::Fifo,
     [](const std::string&) { return std::string(kArquivoHash); }, false, "não é um arquivo comum: FIFO",
     "Erro em --> mtdValidarHASHArquivos", true, true, "CARGA VALIDADA COM ERROS!"},
    {"PdfQueEPipeSomentePdf", TipoValidacao::SomentePDF, Entrada::Fifo,
     [](const std::string&) { return std::string("LEI_202103_00001.PDF"); }, false,
     "não é um arquivo comum: FIFO", "Erro em --> mtdTestaLista_TamanhoPDF", false, true,
     "O(S) ARQUIVO(S) PDFs/RTFs NÃO ATENDE(M) AO PADRÃO DEFINIDO!"},
};

class EntradaQueNaoEArquivo : public ::testing::TestWithParam<CasoEntrada> {};

TEST_P(EntradaQueNaoEArquivo, NuncaEsperaNemLeEDaOErroDeAberturaComOMotivo) {
    const CasoEntrada& caso = GetParam();
    CargaTeste c{"2021", "CT", "03", caso.tipo};
    const std::string tabela = c.obrigatorias().empty() ? "LEI" : c.obrigatorias()[0];
    if (caso.tipo != TipoValidacao::SomentePDF) c.escreverObrigatorias();
    const std::string nome = caso.arquivo(tabela);
    fs::remove(c.pasta / nome);
    if (nome != kArquivoHash) c.escreverManifesto();
    criarEntrada(c.pasta / nome, caso.entrada);
    if (caso.noManifesto) {
        std::ofstream(c.pasta / kArquivoHash, std::ios::app)
            << nome << ";0123456789ABCDEF0123456789ABCDEF\r\n";
    }

    std::vector<Achado> achados;
    bool precisou = false;
    {
        VigiaDePipes vigia(c.pasta);
        achados = c.validar();
        precisou = vigia.precisou();
    }
    EXPECT_FALSE(precisou) << "a validação esperou por um pipe";
    const auto esperado = EsperaAchado::texto(erroAbertura(nome, caso.motivo))
                              .rotulo(caso.rotulo)
                              .arquivo(caso.arquivoNoAchado ? nome : kCargaInvalida)
                              .linha(0);
    if (caso.unico)
        EXPECT_THAT(achados, ElementsAre(EhAchado(esperado)));
    else
        EXPECT_THAT(achados, Contains(EhAchado(esperado)));
    EXPECT_EQ(c.resultado(), caso.resultado);
    EXPECT_FALSE(c.s.vgbValidacaoSemErros);
}

INSTANTIATE_TEST_SUITE_P(Casos, EntradaQueNaoEArquivo, ::testing::ValuesIn(kCasosEntrada),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
}  // namespace nevra::teste
