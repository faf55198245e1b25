// nevra-validar --zip on copies of the sample loads: bad usage writes nothing (exit 2), a red run
// writes neither file (exit 1), a green complete load gives the archive and the control file, read
// back with nevra-regras decifrar and libzip.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/arquivos.h"
#include "base/processo.h"
#include "comum/pasta_temporaria.h"
#include "package/leitura_zip.h"

namespace nevra::teste {
namespace {

namespace fs = std::filesystem;

// The control file the package step writes into the load folder.
constexpr const char* kControle = "!NEVRA_MODULO1.DAT";

// A copy of a sample load, so the control file the package writes stays out of the repository.
fs::path copiarCarga(const PastaTemporaria& t, const std::string& exemplo) {
    // The copy goes into the temporary folder, which must not hold "carga" yet.
    const fs::path destino = t / "carga";
    fs::copy(fs::path(NEVRA_DIR_FONTES) / "examples" / exemplo, destino, fs::copy_options::recursive);
    return destino;
}

ResultadoComando validar(const fs::path& carga, std::vector<std::string> extras) {
    std::vector<std::string> a{std::string(NEVRA_PASTA_PROGRAMA) + "/nevra-validar",
                               "--pasta",
                               carga.string(),
                               "--exercicio",
                               "2021",
                               "--carga",
                               "CT",
                               "--mes",
                               "03"};
    // The extra options follow the fixed run parameters of the monthly sample.
    a.insert(a.end(), extras.begin(), extras.end());
    OpcoesComando o;
    o.tempoLimiteSegundos = 120;
    // Without descartarErro, standard error reaches r.saida, where the usage messages are looked
    // for.
    return executarComando(a, o);  // standard error joined
}

// Splits the decoded output at each '\n'; text after the last newline is dropped, and standard
// error is discarded.
std::vector<std::string> decifrar(const fs::path& arquivo) {
    OpcoesComando o;
    o.descartarErro = true;
    const auto r = executarComando({NEVRA_REGRAS, "decifrar", arquivo.string()}, o);
    std::vector<std::string> linhas;
    size_t inicio = 0;
    for (size_t p; (p = r.saida.find('\n', inicio)) != std::string::npos; inicio = p + 1)
        linhas.push_back(r.saida.substr(inicio, p - inicio));
    return linhas;
}

TEST(PacoteLinhaDeComando, UsoErradoNaoGravaNada) {
    struct Caso {
        const char* nome;
        std::vector<std::string> extras;
        const char* texto;  // expected on standard error
    };
    PastaTemporaria t;
    const fs::path carga = copiarCarga(t, "carga-mensal-2021");
    const std::string zip = (t / "saida.zip").string();
    // " 12345 " is trimmed to "12345", five characters instead of seven. When --zip names a
    // folder, the archive name comes from the code, so --codigo-ksa is required.
    const Caso casos[] = {
        {"outra validação", {"--validacao", "xml", "--zip", zip}, "--zip"},
        {"código curto",
         {"--codigo-ksa", " 12345 ", "--zip", zip},
         "O código KSA informado (\"12345\") deve conter 7 caracteres, verifique!"},
        {"pasta sem código", {"--zip", t.caminho().string()}, "--codigo-ksa"},
    };
    for (const Caso& c : casos) {
        const auto r = validar(carga, c.extras);
        EXPECT_EQ(r.codigoSaida, 2) << c.nome;
        EXPECT_NE(r.saida.find(c.texto), std::string::npos) << c.nome << ": " << r.saida;
        // Bad usage must leave both the control file and the archive unwritten; the archive is
        // looked for in capitals, as the program writes it.
        EXPECT_FALSE(fs::exists(carga / kControle)) << c.nome;
        EXPECT_FALSE(fs::exists(t / "SAIDA.ZIP")) << c.nome;
    }
}

// A load with structural faults gives status 1 and writes neither file.
TEST(PacoteLinhaDeComando, CargaComErrosNaoGravaControleNemPacote) {
    PastaTemporaria t;
    const fs::path carga = copiarCarga(t, "carga-falhas-estrutura");
    const auto r = validar(carga, {"--codigo-ksa", "1234567", "--zip", (t / "saida.zip").string()});
    EXPECT_EQ(r.codigoSaida, 1) << r.saida;
    EXPECT_FALSE(fs::exists(carga / kControle));
    EXPECT_FALSE(fs::exists(t / "SAIDA.ZIP"));
}

TEST(PacoteLinhaDeComando, CargaVerdeGeraOPacoteNaPastaComONomeProposto) {
    PastaTemporaria t;
    const fs::path carga = copiarCarga(t, "carga-mensal-2021");
    const auto r =
        validar(carga, {"--codigo-ksa", "1234567", "--zip", t.caminho().string(), "--formato", "json"});
    ASSERT_EQ(r.codigoSaida, 0) << r.saida;
    // The proposed name joins the KSA code, the load type, the year and the month: 1234567 + CT +
    // 2021 + 03.
    const fs::path pacote = t / "1234567CT202103.ZIP";
    // In JSON the line break inside the message is written as the escape backslash-r.
    EXPECT_NE(r.saida.find("Arquivo ZIP gerado com sucesso:\\r" + pacote.string()), std::string::npos)
        << r.saida;

    const auto linhas = decifrar(carga / kControle);
    const std::vector<std::string> xmls = listarArquivos(carga, "XML");
    // The control file holds 11 fixed lines, then one line per XML of the load.
    ASSERT_EQ(linhas.size(), 11 + xmls.size());
    EXPECT_EQ(linhas[2], "ESFERA = M");
    EXPECT_EQ(linhas[5], "CARGA_ = 03/2021 CT");
    // The default TMNPDF value keeps a leading blank.
    EXPECT_EQ(linhas[7], "TMNPDF =  768");  // the field's default keeps its leading blank
    EXPECT_EQ(linhas[8], "QTDXML = " + std::to_string(xmls.size()));
    std::vector<std::string> nomes{kControle};
    for (size_t i = 0; i < xmls.size(); ++i) {
        // Each XML line is the file name, a semicolon and the MD5 of the file.
        EXPECT_EQ(linhas[11 + i], xmls[i] + ";" + *md5Arquivo(carga / xmls[i]));
        nomes.push_back(xmls[i]);
    }
    // The archive holds the control file first, then the XMLs in listarArquivos order.
    EXPECT_EQ(nomesZip(pacote), nomes);
}

TEST(PacoteLinhaDeComando, ArquivoComNomeEscolhidoEmMaiusculasEPaginaInformada) {
    PastaTemporaria t;
    const fs::path carga = copiarCarga(t, "carga-mensal-2021");
    fs::create_directory(t / "Saída");
    // A chosen name without an extension, inside a folder with a non-ASCII name.
    const auto r = validar(carga, {"--zip", (t / "Saída" / "pacote").string(), "--pagina-pdf", "500"});
    ASSERT_EQ(r.codigoSaida, 0) << r.saida;
    // The chosen name is written in capitals with .ZIP added.
    EXPECT_TRUE(fs::exists(t / "Saída" / "PACOTE.ZIP"));
    // An informed page value is written without the default's leading blank.
    EXPECT_EQ(decifrar(carga / kControle).at(7), "TMNPDF = 500");
}

// With the attachments validated, the package carries the PDFs the records name (gathered by the
// attachment-name rules during the run), after the data files, and the control file counts them.
TEST(PacoteLinhaDeComando, AnexosCitadosPelosRegistrosVaoNoPacote) {
    PastaTemporaria t;
    const fs::path carga = copiarCarga(t, "carga-mensal-2021");
    const auto r = validar(carga, {"--anexos", "--zip", (t / "pacote.zip").string()});
    ASSERT_EQ(r.codigoSaida, 0) << r.saida;
    const std::vector<std::string> pdfs = listarArquivos(carga, "PDF");
    ASSERT_FALSE(pdfs.empty());
    const std::vector<std::string> nomes = nomesZip(t / "PACOTE.ZIP");
    ASSERT_GE(nomes.size(), pdfs.size());
    // The PDFs must be the last entries of the archive, in listarArquivos order.
    EXPECT_EQ(std::vector<std::string>(nomes.end() - static_cast<std::ptrdiff_t>(pdfs.size()), nomes.end()),
              pdfs);
    const auto linhas = decifrar(carga / kControle);
    EXPECT_EQ(linhas.at(9), "QTDPDF = " + std::to_string(pdfs.size()));
}

TEST(PacoteLinhaDeComando, DecifrarArquivoIlegivelSaiComDois) {
    PastaTemporaria t;
    // A control file that cannot be read makes nevra-regras decifrar exit with 2.
    EXPECT_EQ(executarComando({NEVRA_REGRAS, "decifrar", (t / "nao-existe.DAT").string()}, {}).codigoSaida,
              2);
}

}  // namespace
}  // namespace nevra::teste
