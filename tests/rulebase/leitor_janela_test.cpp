// A file is read through a window that moves forward: whatever the window's size, the table and the
// error texts are those of the document read at once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "rulebase/leitor_xml.h"
#include "rulebase/tabela.h"

namespace nevra {
namespace {

// Rows whose markup and values cross any small window's end in every way: references, line breaks
// in values, values longer than the window, comments and blanks between rows, nulls, typed values.
std::string documentoVariado(bool latin1, int linhas) {
    std::string d = latin1 ? "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>\r\n"
                           : "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
    d += "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
         "<FIELD attrname=\"CONT_Numero\" fieldtype=\"string\" WIDTH=\"20\"/>"
         "<FIELD attrname=\"CONT_Quantidade\" fieldtype=\"i4\"/>"
         "<FIELD attrname=\"CONT_Descricao\" fieldtype=\"string\" WIDTH=\"600\"/>"
         "<FIELD attrname=\"CONT_Data\" fieldtype=\"date\"/>"
         "</FIELDS><PARAMS LCID=\"1046\"/></METADATA><ROWDATA>\r\n";
    const std::string acento = latin1 ? "\xC7\xC3" : "ÇÃ";
    for (int i = 0; i < linhas; ++i) {
        d += "<ROW CONT_Numero=\"" + std::to_string(i) + "/" + acento + "\"";
        if (i % 7) d += " CONT_Quantidade=\"" + std::to_string(i * 13) + "\"";
        d += " CONT_Descricao=\"";
        for (int k = 0; k < i % 40; ++k) d += "texto &amp; " + acento + " &#233;&#x1F600;\r\n";
        d += "\"";
        if (i % 3 == 0) d += " CONT_Data=\"2024" + std::string(i % 2 ? "0131" : "0229") + "\"";
        d += i % 5 ? "/>\r\n" : "  />  <!-- comentário --> <?instrucao x?>\n";
    }
    d += "</ROWDATA></DATAPACKET>\r\n";
    return d;
}

std::vector<std::string> conteudo(Tabela& t) {
    std::vector<std::string> r;
    for (t.primeiro(); !t.fim(); t.proximo())
        for (int c = 0; c < t.quantidadeCampos(); ++c) r.push_back(t.nulo(c) ? "<nulo>" : t.comoTexto(c));
    return r;
}

class LeitorJanela : public ::testing::Test {
  protected:
    void SetUp() override {
        arquivo = std::filesystem::temp_directory_path() / ("janela_" + std::to_string(::getpid()) + ".xml");
    }
    void TearDown() override {
        interno::parametrosJanela() = interno::ParametrosJanela{};
        std::filesystem::remove(arquivo);
    }
    void gravar(const std::string& d) {
        std::ofstream f(arquivo, std::ios::binary);
        f << d;
    }
    static std::string erro(const std::function<void()>& f) {
        try {
            f();
        } catch (const ErroTabela& e) {
            return e.what();
        }
        return "(sem erro)";
    }
    std::filesystem::path arquivo;
    // The last ones read the file ahead on another thread, in blocks smaller and larger than the
    // window's pieces.
    const std::vector<interno::ParametrosJanela> janelas = {
        {64, 16, 8, 5},       {100, 32, 40, 64},        {4096, 1024, 512, 300},         {},
        {64, 16, 8, 5, 0, 7}, {100, 32, 40, 64, 0, 50}, {4096, 1024, 512, 300, 0, 3000}};
};

TEST_F(LeitorJanela, QualquerJanelaDaOMesmoConteudoQueODocumentoInteiro) {
    for (bool latin1 : {false, true}) {
        const std::string d = documentoVariado(latin1, 120);
        Tabela inteiro;
        inteiro.abrirDeTexto(d);
        const auto esperado = conteudo(inteiro);
        ASSERT_EQ(inteiro.quantidadeRegistros(), 120);
        gravar(d);
        for (const auto& p : janelas) {
            interno::parametrosJanela() = p;
            Tabela t;
            t.abrir(arquivo);
            EXPECT_EQ(conteudo(t), esperado) << "janela " << p.janela << (latin1 ? " ISO-8859-1" : " UTF-8");
        }
    }
}

TEST_F(LeitorJanela, ErrosDizemAMesmaLinhaQualquerQueSejaAJanela) {
    const std::string d = documentoVariado(false, 60);
    const std::vector<std::string> defeitos = {
        // a duplicated attribute in the last row, a bad byte, a truncated file, a bad reference
        std::string(d).insert(d.rfind("<ROW") + 5, "CONT_Data=\"20240101\" CONT_Data=\"20240101\" "),
        std::string(d).insert(d.rfind("<ROW") + 5, "CONT_Numero=\"\xFF\" "),
        d.substr(0, d.size() - 40),
        std::string(d).insert(d.rfind("<ROW") + 5, "CONT_Numero=\"&#0;\" "),
    };
    for (const std::string& doc : defeitos) {
        const std::string esperado = erro([&] { Tabela().abrirDeTexto(doc); });
        ASSERT_EQ(esperado.rfind("linha ", 0), 0u) << esperado;
        gravar(doc);
        for (const auto& p : janelas) {
            interno::parametrosJanela() = p;
            EXPECT_EQ(erro([&] { Tabela().abrir(arquivo); }), esperado) << "janela " << p.janela;
        }
    }
}

// A header of 100,000 fields and a row that fills them all open whole, through a large window and a
// small one; one more field whose name differs only in letter case is refused; the observer is asked
// along the way, and its "no" stops the open without a word on the file.
TEST_F(LeitorJanela, CabecalhoDeCemMilCamposAbreEPodeSerInterrompido) {
    constexpr int kCampos = 100000;
    std::string campos, linha;
    for (int i = 0; i < kCampos; ++i) {
        const std::string nome = "Campo" + std::to_string(i) + "Ç";
        campos += "<FIELD attrname=\"" + nome + "\" fieldtype=\"string\" WIDTH=\"9\"/>";
        // every tenth written in another letter case in the row
        linha += " " + (i % 10 ? nome : "CAMPO" + std::to_string(i) + "ç") + "=\"" + std::to_string(i) + "\"";
    }
    const auto documento = [&](const std::string& mais) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>" +
               campos + mais + "</FIELDS></METADATA><ROWDATA><ROW" + linha + "/></ROWDATA></DATAPACKET>";
    };
    gravar(documento(""));
    for (const auto& p : {interno::ParametrosJanela{4096, 1024, 512, 300}, interno::ParametrosJanela{}}) {
        interno::parametrosJanela() = p;
        int perguntas = 0;
        Tabela t;
        t.abrir(arquivo, [&] { return ++perguntas > 0; });
        ASSERT_EQ(t.quantidadeCampos(), kCampos);
        ASSERT_EQ(t.quantidadeRegistros(), 1);
        EXPECT_EQ(t.comoTexto(0), "0");
        EXPECT_EQ(t.comoTexto(kCampos - 1), std::to_string(kCampos - 1));
        EXPECT_EQ(t.comoTexto(t.indiceCampo("CAMPO99990ç")), "99990");
        EXPECT_GT(perguntas, 10);

        Tabela parada;
        EXPECT_THROW(parada.abrir(arquivo, [] { return false; }), AberturaInterrompida);
        EXPECT_FALSE(parada.ativa());
    }
    gravar(documento("<FIELD attrname=\"campo77777ç\" fieldtype=\"i4\"/>"));
    const std::string e = erro([&] { Tabela().abrir(arquivo); });
    EXPECT_NE(e.find("campo \"campo77777ç\" declarado mais de uma vez"), std::string::npos) << e;
}

// A document declared ISO-8859-1 is read as declared; whether all of its letters beyond ASCII were
// valid UTF-8 (a declaration most likely wrong) is told after the open, whatever the window.
TEST_F(LeitorJanela, DeclaracaoIso88591ComLetrasEmUtf8) {
    const auto documento = [](const std::string& valor, const char* codificacao) {
        std::string d =
            std::string("<?xml version=\"1.0\" encoding=\"") + codificacao +
            "\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
            "<FIELD attrname=\"A\" fieldtype=\"string\" WIDTH=\"9\"/></FIELDS></METADATA><ROWDATA>";
        for (int i = 0; i < 40; ++i) d += "<ROW A=\"" + valor + "\"/>";
        return d + "</ROWDATA></DATAPACKET>";
    };
    const struct {
        std::string valor;
        const char* codificacao;
        bool pareceUtf8;
    } casos[] = {
        {"A\xC3\x87\xC3\x83O", "ISO-8859-1", true},  // "AÇÃO" in UTF-8 bytes
        {"A\xC7\xC3O", "ISO-8859-1", false},         // "AÇÃO" in ISO-8859-1
        {"ACAO", "ISO-8859-1", false},
        {"A\xC3\x87\xC3\x83O", "UTF-8", false},
    };
    for (const auto& c : casos) {
        gravar(documento(c.valor, c.codificacao));
        for (const auto& p : janelas) {
            interno::parametrosJanela() = p;
            Tabela t;
            t.abrir(arquivo);
            EXPECT_EQ(t.latin1PareceUtf8(), c.pareceUtf8) << c.codificacao << " janela " << p.janela;
            if (c.pareceUtf8) {
                EXPECT_EQ(t.comoTexto(0), "AÃ\u0087Ã\u0083O");  // read as declared
            }
        }
    }
}

}  // namespace
}  // namespace nevra
