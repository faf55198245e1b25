// Reading datapacket documents into the in-memory table.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <sys/resource.h>
#include <unistd.h>

#include "base/erro.h"
#include "base/formato.h"
#include "base/texto.h"
#include "rulebase/tabela.h"

namespace nevra {
namespace {

std::string datapacket(std::string_view fields, std::string_view rows, std::string_view prologo = "") {
    // The default prologue declares no encoding; tests that need a specific one pass their own.
    std::string s(prologo.empty() ? "<?xml version=\"1.0\" standalone=\"yes\"?>" : prologo);
    s += "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>";
    s += fields;
    s += "</FIELDS><PARAMS/></METADATA><ROWDATA>";
    s += rows;
    s += "</ROWDATA></DATAPACKET>";
    return s;
}

class LeitorDatapacket : public ::testing::Test {
  protected:
    // Both before and after, because TiposDoArquivo changes the process-wide decimal separator
    // through formato(), which would otherwise carry into later tests.
    void SetUp() override { restaurarFormatoPadrao(); }
    void TearDown() override { restaurarFormatoPadrao(); }
    Tabela t;
};

TEST_F(LeitorDatapacket, ColunasELinhasNaOrdemDoArquivo) {
    t.abrirDeTexto(datapacket(
        R"(<FIELD attrname="CONT_Numero" fieldtype="string" WIDTH="5"/><FIELD attrname="CONT_Valor" fieldtype="string" WIDTH="16"/>)",
        R"(<ROW CONT_Numero="001" CONT_Valor="10.50"/><ROW CONT_Numero="0020000000" CONT_Valor="3"/>)"));
    ASSERT_EQ(t.quantidadeCampos(), 2);
    EXPECT_EQ(t.campo(0).nome, "CONT_Numero");
    EXPECT_EQ(t.campo(0).tipo, TipoCampo::Texto);
    EXPECT_EQ(t.campo(0).tamanho, 5);
    EXPECT_EQ(t.campo(0).tipoXml, "string");
    EXPECT_EQ(t.quantidadeRegistros(), 2);
    EXPECT_EQ(t.numeroRegistro(), 1);
    // Column lookup by name ignores case.
    EXPECT_EQ(t.texto("cont_numero"), "001");
    EXPECT_EQ(t.texto("CONT_VALOR"), "10.50");  // a text column keeps the text exactly
    t.proximo();
    // This value is ten characters in a column of WIDTH 5 and is kept whole.
    EXPECT_EQ(t.comoTexto(0), "0020000000");  // values of a file are never cut to WIDTH
    t.proximo();
    EXPECT_TRUE(t.fim());
}

TEST_F(LeitorDatapacket, AtributoAusenteEhNuloEVazioEhTextoVazio) {
    t.abrirDeTexto(datapacket(
        R"(<FIELD attrname="A" fieldtype="string" WIDTH="5"/><FIELD attrname="B" fieldtype="string" WIDTH="5"/><FIELD attrname="N" fieldtype="i4"/>)",
        R"(<ROW A="x"/><ROW A="" B="y" N=""/>)"));
    // On the first row B is absent: nulo is true and comoTexto gives "".
    EXPECT_TRUE(t.nulo(1));
    EXPECT_EQ(t.comoTexto(1), "");
    EXPECT_TRUE(t.nulo(2));
    t.proximo();
    // A="" on a text column is an empty value, not a null; on the i4 column N the same "" is a
    // null.
    EXPECT_FALSE(t.nulo(0));
    EXPECT_EQ(t.comoTexto(0), "");
    EXPECT_TRUE(t.nulo(2));  // an empty value of a typed column is a null
    t.definirFiltro("B is null");
    t.filtrar(true);
    // Only the first row has B absent; the second has "y".
    EXPECT_EQ(t.quantidadeRegistros(), 1);
}

TEST_F(LeitorDatapacket, EntidadesEReferenciasDeCaractere) {
    t.abrirDeTexto(datapacket(
        R"(<FIELD attrname="T" fieldtype="string" WIDTH="200"/>)",
        R"(<ROW T="&lt;a&gt; &amp; &apos;b&apos; &quot;c&quot;&#013;&#010;&#009;&#092;&#x41;&#xe9;&#233;&#x1F600;"/>)"
        R"(<ROW T='aspas "duplas"'/>)"
        "<ROW T=\"linha1\r\nlinha2\tfim\"/>"));
    // Character references such as &#013; and &#010; keep their control characters; decimal and
    // hexadecimal forms give the same letter, and a code above the basic plane becomes four UTF-8
    // bytes.
    EXPECT_EQ(t.comoTexto(0), "<a> & 'b' \"c\"\r\n\t\\Aéé\xF0\x9F\x98\x80");
    t.proximo();
    EXPECT_EQ(t.comoTexto(0), "aspas \"duplas\"");
    t.proximo();
    // Raw CR, LF and tab in an attribute become blanks, as XML normalises attribute values, unlike
    // the references above.
    EXPECT_EQ(t.comoTexto(0), "linha1 linha2 fim");  // literal line breaks and tabs become blanks
}

TEST_F(LeitorDatapacket, Iso88591EhDecodificadoParaUtf8) {
    std::string doc = datapacket(R"(<FIELD attrname="NOME" fieldtype="string" WIDTH="20"/>)",
                                 "<ROW NOME=\"JOS\xC9 CONCEI\xC7\xC3O &#233;\"/>",
                                 "<?xml version=\"1.0\" encoding=\"iso-8859-1\" standalone=\"yes\"?>");
    t.abrirDeTexto(doc);
    EXPECT_EQ(t.comoTexto(0), "JOSÉ CONCEIÇÃO é");
    // 16 characters: 4 + 1 + 9 + 1 + 1; the character reference gives the same letter as the
    // ISO-8859-1 byte.
    EXPECT_EQ(comprimentoCaracteres(t.comoTexto(0)), 16u);
    // column names with accented letters, spelt in ISO-8859-1 in FIELD and in ROW
    t.abrirDeTexto(datapacket("<FIELD attrname=\"SITUA\xC7\xC3O\" fieldtype=\"string\" WIDTH=\"5\"/>",
                              "<ROW SITUA\xC7\xC3O=\"A\"/>",
                              "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
    EXPECT_EQ(t.campo(0).nome, "SITUAÇÃO");
    // The decoded accented name is found when spelt in lowercase.
    EXPECT_EQ(t.texto("situação"), "A");
    try {
        // A ROW attribute with no matching FIELD is an error, and the message gives the name
        // already decoded.
        t.abrirDeTexto(datapacket("<FIELD attrname=\"A\" fieldtype=\"string\" WIDTH=\"5\"/>",
                                  "<ROW \xC9=\"A\"/>", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
        FAIL();
    } catch (const ErroTabela& e) {
        EXPECT_NE(std::string(e.what()).find("atributo \"É\" não é um campo"), std::string::npos) << e.what();
    }
}

TEST_F(LeitorDatapacket, Utf8DeclaradoOuSemDeclaracao) {
    // A byte-order mark before the declaration is skipped.
    t.abrirDeTexto(datapacket(R"(<FIELD attrname="N" fieldtype="string" WIDTH="9"/>)", "<ROW N=\"AÇÃO\"/>",
                              "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    EXPECT_EQ(t.comoTexto(0), "AÇÃO");
    // With only a comment before the root and no declaration, the bytes are read as UTF-8.
    t.abrirDeTexto(
        std::string("<!-- sem declaração --><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                    "<FIELD attrname=\"N\" fieldtype=\"string\" WIDTH=\"9\"/></FIELDS></METADATA>"
                    "<ROWDATA><ROW N=\"AÇÃO\"/></ROWDATA></DATAPACKET>"));
    EXPECT_EQ(t.comoTexto(0), "AÇÃO");
}

struct CasoTipo {
    const char* fieldtype;
    const char* extra;
    const char* valor;
    TipoCampo tipo;
    const char* comVirgula;
    const char* comPonto;
};

class TiposDoArquivo : public LeitorDatapacket, public ::testing::WithParamInterface<CasoTipo> {};

TEST_P(TiposDoArquivo, LidoComoTextoNoFormatoDoProcesso) {
    const CasoTipo& c = GetParam();
    const std::string field =
        std::string(R"(<FIELD attrname="V" fieldtype=")") + c.fieldtype + "\" " + c.extra + "/>";
    // The value is read with the default format, whose decimal separator is a comma.
    t.abrirDeTexto(datapacket(field, std::string("<ROW V=\"") + c.valor + "\"/>"));
    EXPECT_EQ(t.campo(0).tipo, c.tipo);
    EXPECT_EQ(t.comoTexto(0), c.comVirgula);
    // This setting changes the text of values already read, so comoTexto formats on each call.
    formato().separadorDecimal = '.';
    EXPECT_EQ(t.comoTexto(0), c.comPonto);
}

// Examples: r8 "12.5" gives "12,5" and then "12.5"; Money "1234.5600" loses its trailing zeros;
// "+0042" becomes "42"; times drop the milliseconds; SQLdateTimeOffset drops the offset; a string
// column keeps "12.5" as written.
INSTANTIATE_TEST_SUITE_P(
    Casos, TiposDoArquivo,
    ::testing::Values(
        CasoTipo{"string", R"(WIDTH="10")", "12.5", TipoCampo::Texto, "12.5", "12.5"},
        CasoTipo{"string.uni", R"(WIDTH="20")", "ação", TipoCampo::TextoLargo, "ação", "ação"},
        CasoTipo{"i1", "", "-12", TipoCampo::InteiroPequeno, "-12", "-12"},
        CasoTipo{"ui1", "", "255", TipoCampo::InteiroPequeno, "255", "255"},
        CasoTipo{"i2", "", "-32768", TipoCampo::InteiroPequeno, "-32768", "-32768"},
        CasoTipo{"ui2", "", "65535", TipoCampo::InteiroPequeno, "65535", "65535"},
        CasoTipo{"i4", "", "+0042", TipoCampo::Inteiro, "42", "42"},
        CasoTipo{"i4", R"(SUBTYPE="Autoinc")", "7", TipoCampo::AutoIncremento, "7", "7"},
        CasoTipo{"ui4", "", "4294967295", TipoCampo::InteiroGrande, "4294967295", "4294967295"},
        CasoTipo{"i8", "", "-9223372036854775808", TipoCampo::InteiroGrande, "-9223372036854775808",
                 "-9223372036854775808"},
        CasoTipo{"r8", "", "60", TipoCampo::Flutuante, "60", "60"},
        CasoTipo{"r8", "", "12.5", TipoCampo::Flutuante, "12,5", "12.5"},
        CasoTipo{"r4", "", "1.5E2", TipoCampo::Flutuante, "150", "150"},
        CasoTipo{"r10", "", "-0.25", TipoCampo::Flutuante, "-0,25", "-0.25"},
        CasoTipo{"r8", R"(SUBTYPE="Money")", "1234.5600", TipoCampo::Moeda, "1234,56", "1234.56"},
        CasoTipo{"fixed", R"(WIDTH="12" DECIMALS="6")", "0012.125000", TipoCampo::Decimal, "12,125",
                 "12.125"},
        CasoTipo{"fixedFMT", R"(WIDTH="8" DECIMALS="2")", "-3.00", TipoCampo::Decimal, "-3", "-3"},
        CasoTipo{"boolean", "", "TRUE", TipoCampo::Booleano, "True", "True"},
        CasoTipo{"boolean", "", "FALSE", TipoCampo::Booleano, "False", "False"},
        CasoTipo{"date", "", "20240229", TipoCampo::Data, "29/02/2024", "29/02/2024"},
        CasoTipo{"time", "", "13:45:30500", TipoCampo::Hora, "13:45:30", "13:45:30"},
        CasoTipo{"dateTime", "", "20231231T23:59:59999", TipoCampo::DataHora, "31/12/2023 23:59:59",
                 "31/12/2023 23:59:59"},
        CasoTipo{"SQLdateTime", "", "20230102T03:04:05000", TipoCampo::DataHora, "02/01/2023 03:04:05",
                 "02/01/2023 03:04:05"},
        CasoTipo{"SQLdateTimeOffset", "", "20230102T03:04:05000-03:00", TipoCampo::DataHora,
                 "02/01/2023 03:04:05", "02/01/2023 03:04:05"},
        CasoTipo{"bin.hex", R"(SUBTYPE="Text")", "QUJD", TipoCampo::Binario, "QUJD", "QUJD"}));

TEST_F(LeitorDatapacket, SoI4EhInteiro32) {
    t.abrirDeTexto(datapacket(
        R"(<FIELD attrname="A" fieldtype="i4"/><FIELD attrname="B" fieldtype="i2"/><FIELD attrname="C" fieldtype="i8"/><FIELD attrname="D" fieldtype="i4" SUBTYPE="Autoinc"/><FIELD attrname="E" fieldtype="string" WIDTH="60"/>)",
        ""));
    // Only i4, with or without the Autoinc subtype, counts as 32-bit; i2 and i8 do not.
    EXPECT_TRUE(t.campo(0).inteiro32());
    EXPECT_FALSE(t.campo(1).inteiro32());
    EXPECT_FALSE(t.campo(2).inteiro32());
    EXPECT_TRUE(t.campo(3).inteiro32());
    EXPECT_FALSE(t.campo(4).inteiro32());
    EXPECT_TRUE(t.campo(4).texto());
    EXPECT_EQ(t.campo(4).tamanho, 60);
    // An empty ROWDATA gives an open table that is already at its end, with no records.
    EXPECT_TRUE(t.fim());
    EXPECT_EQ(t.quantidadeRegistros(), 0);
}

TEST_F(LeitorDatapacket, LeiturasTipadas) {
    t.abrirDeTexto(datapacket(
        R"(<FIELD attrname="M" fieldtype="r8" SUBTYPE="Money"/><FIELD attrname="D" fieldtype="dateTime"/><FIELD attrname="B" fieldtype="boolean"/><FIELD attrname="S" fieldtype="string" WIDTH="10"/>)",
        R"(<ROW M="0.1" D="20240115T10:20:30450+01:00" B="TRUE" S="12,5"/>)"));
    // Moeda counts ten-thousandths: 0.1 is 1000.
    EXPECT_EQ(t.comoMoeda(0), Moeda{1000});
    // The +01:00 offset is dropped, not applied: the hour stays 10 and the 450 ms are kept.
    EXPECT_EQ(t.comoDataHora(1), (DataHora{2024, 1, 15, 10, 20, 30, 450}));
    EXPECT_TRUE(t.comoBooleano(2));
    // A text column is read as money with the comma as separator: 12,5 × 10000 = 125000; it is not
    // an integer, so comoInteiro throws.
    EXPECT_EQ(t.comoMoeda(3), Moeda{125000});
    EXPECT_DOUBLE_EQ(t.comoFloat(3), 12.5);
    EXPECT_THROW(t.comoInteiro(3), ErroConversao);
}

TEST_F(LeitorDatapacket, AtributosForaDeOrdemEControlesDeLog) {
    t.abrirDeTexto(datapacket(
        R"(<FIELD attrname="A" fieldtype="string" WIDTH="5"/><FIELD attrname="B" fieldtype="string" WIDTH="5"/><FIELD attrname="C" fieldtype="i4"/>)",
        R"(<ROW RowState="4" C="3" A="a"   B = 'b' /><!-- comentário --><?pi x?><ROW B="bb"></ROW>)"));
    EXPECT_EQ(t.comoTexto(0), "a");
    EXPECT_EQ(t.comoTexto(1), "b");
    EXPECT_EQ(t.comoTexto(2), "3");
    t.proximo();
    EXPECT_TRUE(t.nulo(0));
    EXPECT_EQ(t.comoTexto(1), "bb");
    EXPECT_TRUE(t.nulo(2));
}

TEST_F(LeitorDatapacket, AbrirArquivoEFecharDeixaReabrir) {
    // The process id in the name keeps test processes running at the same time from sharing one
    // file.
    const auto arq =
        std::filesystem::temp_directory_path() / ("tabela_teste_" + std::to_string(::getpid()) + ".xml");
    {
        // The stream is closed at the end of this block, so the file is complete before it is
        // opened.
        std::ofstream f(arq, std::ios::binary);
        f << datapacket(R"(<FIELD attrname="A" fieldtype="string" WIDTH="5"/>)",
                        "<ROW A=\"1\"/>\n<ROW A=\"2\"/>\n");
    }
    t.abrir(arq);
    EXPECT_EQ(t.arquivo(), arq);
    EXPECT_EQ(t.quantidadeRegistros(), 2);
    t.fechar();
    EXPECT_FALSE(t.ativa());
    // After fechar the same table can open the file again.
    t.abrir(arq);
    EXPECT_EQ(t.quantidadeRegistros(), 2);
    std::filesystem::remove(arq);
    try {
        t.abrir(arq);
        FAIL();
    } catch (const ErroTabela& e) {
        // A missing file is reported as not found and leaves the table inactive.
        EXPECT_NE(std::string(e.what()).find("não encontrado"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(t.ativa());
}

#if !defined(__SANITIZE_ADDRESS__)
// Opens the document with the address space limited to what is in use plus half its size; ends the
// process with 0 when the open fails with "Out of memory".
[[noreturn]] void abrirComMemoriaCurta(const std::string& doc) {
    // The first field of /proc/self/statm is the program's total size in pages; multiplied by the
    // page size it gives the bytes in use, and half the document's size is allowed on top.
    long paginas = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld", &paginas) != 1) paginas = 0;
        std::fclose(f);
    }
    const rlim_t limite =
        static_cast<rlim_t>(paginas) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + doc.size() / 2;
    struct rlimit r {};
    r.rlim_cur = r.rlim_max = limite;
    // The limit holds only in the child process EXPECT_EXIT runs, so the rest of the tests keep
    // their memory.
    setrlimit(RLIMIT_AS, &r);
    Tabela t;
    try {
        t.abrirDeTexto(doc);
    } catch (const ErroTabela& e) {
        // Exit 0 only for the exact message "Out of memory", 2 for any other table error and 1 if
        // the open succeeds.
        std::exit(std::string(e.what()) == "Out of memory" ? 0 : 2);
    }
    std::exit(1);
}

// A document too large for the memory left gives the error the structure check recognises.
TEST(LeitorDatapacketMemoria, FaltaDeMemoriaDizOutOfMemory) {
    std::string linhas;
    // About 39 bytes per row, so 200000 rows make roughly 8 MB, and the limit above leaves only
    // about half that much for parsing.
    for (int i = 0; i < 200000; ++i)
        linhas += "<ROW A=\"valor numero " + std::to_string(i) + " do campo\"/>\n";
    const std::string doc = datapacket(R"(<FIELD attrname="A" fieldtype="string" WIDTH="60"/>)", linhas);
    EXPECT_EXIT(abrirComMemoriaCurta(doc), ::testing::ExitedWithCode(0), "");
}
#endif

}  // namespace
}  // namespace nevra
