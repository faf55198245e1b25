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

#include "base/texto.h"
#include "comum/achados.h"
#include "comum/carga_teste.h"
#include "comum/pasta_temporaria.h"
#include "engine/anexos_apoio.h"
#include "engine/hash.h"

namespace nevra::teste {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

// What stands where a file is expected. `fora` is a folder outside the one validated.
using Criar = std::function<void(const fs::path& caminho, const fs::path& fora)>;

void criarPipe(const fs::path& caminho, const fs::path&) {
    fs::remove(caminho);
    ASSERT_EQ(::mkfifo(caminho.c_str(), 0644), 0) << std::strerror(errno);
}

void criarSocket(const fs::path& caminho, const fs::path&) {
    fs::remove(caminho);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un endereco{};
    endereco.sun_family = AF_UNIX;
    ASSERT_LT(caminho.string().size(), sizeof endereco.sun_path);
    std::strcpy(endereco.sun_path, caminho.c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco), 0) << std::strerror(errno);
    ::close(fd);
}

// A link to a copy of what the file held (or an empty file), moved out of the folder.
void criarLinkParaFora(const fs::path& caminho, const fs::path& fora) {
    const fs::path alvo = fora / caminho.filename();
    if (fs::exists(caminho))
        fs::rename(caminho, alvo);
    else
        escreverArquivo(alvo, "");
    fs::create_symlink(alvo, caminho);
}

void criarLinkParaSistema(const fs::path& caminho, const fs::path&) {
    fs::remove(caminho);
    fs::create_symlink("/etc/passwd", caminho);
}

void criarLinkQuebrado(const fs::path& caminho, const fs::path&) {
    fs::remove(caminho);
    fs::create_symlink("nao-existe.xml", caminho);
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
    Criar criar;
    // The entry's name, given the first mandatory table.
    std::function<std::string(const std::string&)> arquivo;
    // The manifest is written after the entry was made, so it lists the entry with the digest of what
    // it leads to (else it lists only the plain files); `noManifesto` adds a line naming the entry.
    bool manifestoDepois, noManifesto;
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
const auto kManifesto = [](const std::string&) { return std::string(kArquivoHash); };
const auto kPdf = [](const std::string&) { return std::string("LEI_202103_00001.PDF"); };

constexpr const char* kFifo = "não é um arquivo comum: FIFO";
constexpr const char* kParaFora = "link para fora da pasta";
constexpr const char* kAbrir = "Erro em --> mtdAbrirXML";
constexpr const char* kHash = "Erro em --> mtdValidarHASHArquivos";
constexpr const char* kPdfRotulo = "Erro em --> mtdTestaLista_TamanhoPDF";
constexpr const char* kCargaComErros = "CARGA VALIDADA COM ERROS!";
constexpr const char* kArquivosComErros = "ARQUIVO(S) VALIDADO(S) COM ERROS!";
constexpr const char* kPdfsComErros = "O(S) ARQUIVO(S) PDFs/RTFs NÃO ATENDE(M) AO PADRÃO DEFINIDO!";
constexpr auto kCompleta = TipoValidacao::CargaCompleta;
constexpr auto kXml = TipoValidacao::SomenteXML;
constexpr auto kSomentePdf = TipoValidacao::SomentePDF;

const CasoEntrada kCasosEntrada[] = {
    {"PipeForaDaCarga", kCompleta, criarPipe, kForaDaCarga, false, false, kFifo, kAbrir, true, false,
     kCargaComErros},
    {"PipeNoLugarDaObrigatoriaListada", kCompleta, criarPipe, kObrigatoria, false, false, kFifo, kHash, true,
     true, kCargaComErros},
    {"SocketNoLugarDaObrigatoriaListada", kCompleta, criarSocket, kObrigatoria, false, false,
     "não é um arquivo comum: socket", kHash, true, true, kCargaComErros},
    {"PipeSomenteXml", kXml, criarPipe, kObrigatoria, false, false, kFifo, kAbrir, true, true,
     kArquivosComErros},
    {"PipeListadoNoManifesto", kCompleta, criarPipe, kForaDaCarga, false, true, kFifo, kHash, true, true,
     kCargaComErros},
    {"ManifestoQueEPipe", kCompleta, criarPipe, kManifesto, false, false, kFifo, kHash, true, true,
     kCargaComErros},
    {"PdfQueEPipeSomentePdf", kSomentePdf, criarPipe, kPdf, false, false, kFifo, kPdfRotulo, false, true,
     kPdfsComErros},
    {"LinkParaForaListadoNoManifesto", kCompleta, criarLinkParaFora, kObrigatoria, true, false, kParaFora,
     kHash, true, true, kCargaComErros},
    {"LinkParaForaSomenteXml", kXml, criarLinkParaFora, kObrigatoria, false, false, kParaFora, kAbrir, true,
     true, kArquivosComErros},
    {"LinkParaArquivoDoSistema", kXml, criarLinkParaSistema, kForaDaCarga, false, false, kParaFora, kAbrir,
     true, true, kArquivosComErros},
    {"LinkQuebrado", kXml, criarLinkQuebrado, kObrigatoria, false, false, "link quebrado", kAbrir, true, true,
     kArquivosComErros},
    {"ManifestoLinkParaFora", kCompleta, criarLinkParaFora, kManifesto, false, false, kParaFora, kHash, true,
     true, kCargaComErros},
    {"PdfLinkParaForaSomentePdf", kSomentePdf, criarLinkParaFora, kPdf, false, false, kParaFora, kPdfRotulo,
     false, true, kPdfsComErros},
};

class EntradaQueNaoEArquivo : public ::testing::TestWithParam<CasoEntrada> {};

TEST_P(EntradaQueNaoEArquivo, NuncaEsperaNemLeEDaOErroDeAberturaComOMotivo) {
    const CasoEntrada& caso = GetParam();
    CargaTeste c{"2021", "CT", "03", caso.tipo};
    const std::string tabela = c.obrigatorias().empty() ? "LEI" : c.obrigatorias()[0];
    if (caso.tipo != TipoValidacao::SomentePDF) c.escreverObrigatorias();
    const std::string nome = caso.arquivo(tabela);
    PastaTemporaria fora("nevra-fora");
    if (nome == kArquivoHash) c.escreverManifesto();  // moved out by a link, or replaced
    if (nome == kPdf("")) gravarTexto(c.pasta / nome, "%PDF-1.4\n");
    if (nome != kArquivoHash && !caso.manifestoDepois) c.escreverManifesto();
    caso.criar(c.pasta / nome, fora.caminho());
    if (nome != kArquivoHash && caso.manifestoDepois) c.escreverManifesto();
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

// Names that differ only in letter case: which file is meant cannot be told, so the structure check
// names them all, opens none of them, and the load is not valid.
struct CasoCaixa {
    const char* nome;
    TipoValidacao tipo;
    std::vector<std::string> nomes;  // "T" stands for the first mandatory table
    const char* lista;               // the names as the finding lists them
    const char* resultado;
};

void PrintTo(const CasoCaixa& c, std::ostream* o) {
    *o << c.nome;
}

const CasoCaixa kCasosCaixa[] = {
    {"DadosComCopiaDanificada", kCompleta, {"T.XML", "t.xml"}, "\"T.XML\" e \"t.xml\"", kCargaComErros},
    {"TresNomesSomenteXml",
     kXml,
     {"T.XML", "T.xml", "t.xml"},
     "\"T.XML\", \"T.xml\" e \"t.xml\"",
     kArquivosComErros},
    {"PdfsSomentePdf", kSomentePdf, {"A.PDF", "a.pdf"}, "\"A.PDF\" e \"a.pdf\"", kPdfsComErros},
};

class NomesQueDiferemSoNaCaixa : public ::testing::TestWithParam<CasoCaixa> {};

TEST_P(NomesQueDiferemSoNaCaixa, SaoAmbiguosENenhumEAberto) {
    const CasoCaixa& caso = GetParam();
    CargaTeste c{"2021", "CT", "03", caso.tipo};
    const std::string tabela = c.obrigatorias().empty() ? "LEI" : c.obrigatorias()[0];
    const auto trocar = [&](std::string t) {
        for (const char* de : {"T.", "t."})
            if (t.rfind(de, 0) == 0) t = (de[0] == 'T' ? tabela : minusculas(tabela)) + t.substr(1);
        return t;
    };
    if (caso.tipo == kCompleta) c.escreverObrigatorias();
    bool primeiro = true;
    for (const std::string& n : caso.nomes) {
        const std::string nome = trocar(n);
        if (contem(maiusculas(nome), ".PDF"))
            gravarPdf(c.pasta / nome, 1);
        else if (primeiro)  // the first one valid, the others damaged
            c.escrever(nome, c.arquivoValido(tabela, 2));
        else
            c.escrever(nome, "<danificado");
        primeiro = false;
    }
    c.escreverManifesto();

    const auto achados = c.validar();
    std::string lista = caso.lista;
    lista = substituirTudo(substituirTudo(lista, "\"T.", "\"" + tabela + "."), "\"t.",
                           "\"" + minusculas(tabela) + ".");
    EXPECT_THAT(
        achados,
        ElementsAre(EhAchado(EsperaAchado::texto("Os arquivos " + lista +
                                                 " têm nomes que diferem apenas em maiúsculas/minúsculas "
                                                 "(nome ambíguo); deve ficar apenas um deles na pasta")
                                 .arquivo(kCargaInvalida)
                                 .rotulo("Erro em --> mtdVerificarCargaValida")
                                 .linha(0))));
    EXPECT_EQ(c.resultado(), caso.resultado);
}

INSTANTIATE_TEST_SUITE_P(Casos, NomesQueDiferemSoNaCaixa, ::testing::ValuesIn(kCasosCaixa),
                         [](const auto& info) { return std::string(info.param.nome); });

// A name that is not UTF-8 (ISO-8859-1 bytes) is shown read as Windows-1252.
TEST(NomeQueNaoEUtf8, ApareceDecodificadoNosAchados) {
    CargaTeste c{"2021", "CT", "03"};
    c.escreverObrigatorias();
    c.escreverManifesto();
    escreverArquivo(c.pasta / "PPA\xC7\xC3O.XML", c.arquivoValido(c.obrigatorias().at(0), 1));
    const auto achados = c.validar();
    EXPECT_THAT(achados,
                Contains(EhAchado(EsperaAchado::texto(
                    "O arquivo \"PPAÇÃO.XML\" não faz parte de \"CONTABILIDADE PÚBLICA (03/2021)\" OU "
                    "NÃO PODE ser enviado para este tipo de fiscalizado; verifique no leiaute NEVRA"))));
    for (const Achado& a : achados) EXPECT_TRUE(utf8Valido(a.descricao) && utf8Valido(a.nomeArquivoXml));
}

// A link that stays inside the folder (here into a sub-folder), in a folder itself reached through a
// link, leads to a file of the load like any other.
TEST(LinkDentroDaPasta, ValidaOArquivoParaOndeLeva) {
    CargaTeste c{"2021", "CT", "03"};
    c.escreverObrigatorias();
    const std::string arquivo = c.obrigatorias().at(0) + ".XML";
    fs::create_directory(c.pasta / "originais");
    fs::rename(c.pasta / arquivo, c.pasta / "originais" / arquivo);
    fs::create_symlink(fs::path("originais") / arquivo, c.pasta / arquivo);
    c.escreverManifesto();
    PastaTemporaria outra("nevra-link");
    fs::create_directory_symlink(c.pasta, outra / "carga");

    btnProcessarClick(c.s, outra / "carga");
    EXPECT_THAT(lerAchados(c.s), ::testing::IsEmpty());
    EXPECT_EQ(c.resultado(), "CARGA VALIDADA SEM ERROS!");
}

// A file declared ISO-8859-1 whose accented letters are UTF-8 is read as declared, with a warning
// that the declaration looks wrong; a real ISO-8859-1 file gets none.
TEST(DeclaracaoIso88591, ComLetrasEmUtf8GanhaUmAviso) {
    for (const bool latin1DeVerdade : {false, true}) {
        CargaTeste c{"2021", "CT", "03"};
        c.escreverObrigatorias();
        const std::string tabela = c.obrigatorias().at(0);
        std::string x = c.arquivoValido(tabela, 2, [](auto& campos, auto& linhas) {
            for (const auto& campo : campos)
                if (campo.tipo == "C" && campo.tamanho >= 4) {
                    for (auto& l : linhas) l[campo.nome] = "AÇÃO";
                    break;
                }
        });
        x.replace(x.find("UTF-8"), 5, "ISO-8859-1");
        if (latin1DeVerdade) {  // every letter of U+0080 to U+00FF as its one ISO-8859-1 byte
            std::string l;
            for (size_t i = 0; i < x.size(); ++i) {
                const auto b = static_cast<unsigned char>(x[i]);
                if ((b == 0xC2 || b == 0xC3) && i + 1 < x.size())
                    l += static_cast<char>(((b & 0x03) << 6) | (static_cast<unsigned char>(x[++i]) & 0x3F));
                else
                    l += x[i];
            }
            x = l;
        }
        c.escrever(tabela + ".XML", x);
        c.escreverManifesto();
        c.validar();
        const auto textos = c.porta.textos();
        const bool avisou = std::any_of(textos.begin(), textos.end(), [&](const std::string& t) {
            return t.rfind("O arquivo \"" + tabela + ".XML\" declara ENCODING=\"ISO-8859-1\", mas", 0) == 0;
        });
        EXPECT_EQ(avisou, !latin1DeVerdade) << ::testing::PrintToString(textos);
    }
}

// A control file of an earlier package that cannot be removed is said to be stale (here a folder of
// that name that is not empty, which even the superuser cannot remove as a file).
TEST(ArquivoDeControleAntigo, QueNaoSaiDaPastaEDito) {
    CargaTeste c{"2021", "CT", "03"};
    c.escreverObrigatorias();
    c.escreverManifesto();
    fs::create_directory(c.pasta / "!NEVRA_MODULO1.DAT");
    escreverArquivo(c.pasta / "!NEVRA_MODULO1.DAT" / "x", "x");
    c.validar();
    const auto textos = c.porta.textos();
    EXPECT_THAT(textos, Contains(::testing::StartsWith(
                            "O arquivo \"!NEVRA_MODULO1.DAT\" de um pacote anterior não pôde ser excluído")));
}

// A data file the system will not let us read, in a run of the XML files only: the open-error finding
// with the system's reason (the superuser reads every file, so the case needs another account).
TEST(ArquivoSemPermissao, DaOErroDeAberturaComOMotivo) {
    if (::geteuid() == 0) GTEST_SKIP() << "o superusuário lê qualquer arquivo";
    CargaTeste c{"2021", "CT", "03", TipoValidacao::SomenteXML};
    escreverArquivo(c.pasta / "LEI.XML", c.arquivoValido("LEI", 1));
    fs::permissions(c.pasta / "LEI.XML", fs::perms::none);
    c.validar();
    EXPECT_THAT(c.textos(), ElementsAre(erroAbertura("LEI.XML", "permissão negada")));
    EXPECT_EQ(c.resultado(), kArquivosComErros);
}

}  // namespace
}  // namespace nevra::teste
