// Documents the datapacket reader must refuse with a clear error (and without crashing).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include "comum/pasta_temporaria.h"
#include "rulebase/tabela.h"

namespace nevra {
namespace {

const char* const kCabecalho = "<?xml version=\"1.0\" standalone=\"yes\"?>\n";
// Declares field A (string, width 5) and field N (i4). A row attribute with any other name is
// refused as not being a field, which is what "AtributoDesconhecido" relies on.
const char* const kInicio =
    "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"string\" WIDTH=\"5\"/>"
    "<FIELD attrname=\"N\" fieldtype=\"i4\"/></FIELDS></METADATA><ROWDATA>\n";
// The closing tags end without a newline, so text appended after comLinhas (a second root,
// trailing text) stays on the document's last line.
const char* const kFim = "</ROWDATA></DATAPACKET>";
// A column wide enough for long texts.
const std::string kInicioLongo =
    "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"string\" WIDTH=\"900\"/>"
    "</FIELDS></METADATA><ROWDATA>\n";

// Concatenates n copies of s, and an n of zero or less gives an empty string. Here it builds
// 100,000 unclosed "<a>" tags under one ROW.
std::string repetir(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

// Puts the given row text between the declaration, the two-field opening and the closing tags. An
// empty argument gives a valid document with no rows, which the root-level cases then spoil by
// appending text.
std::string comLinhas(const std::string& linhas) {
    return std::string(kCabecalho) + kInicio + linhas + kFim;
}

// One case: the name used in test output, the whole document as bytes (it may hold NUL or invalid
// UTF-8), and a fragment the error message must contain.
struct EntradaInvalida {
    const char* nome;
    std::string documento;
    const char* trecho;  // expected part of the message
};

// Lets gtest print a parameter by its name alone, so failure output never writes out a document's
// raw bytes.
std::ostream& operator<<(std::ostream& o, const EntradaInvalida& e) {
    return o << e.nome;
}

class EntradasInvalidas : public ::testing::TestWithParam<EntradaInvalida> {};

// Each case must throw ErroTabela, so reaching FAIL means the document was accepted. An exception
// of any other type is not caught here and fails the test as well.
TEST_P(EntradasInvalidas, FalhamComErroClaro) {
    const EntradaInvalida& c = GetParam();
    Tabela t;
    try {
        t.abrirDeTexto(c.documento);
        FAIL() << "aceitou: " << c.nome;
    } catch (const ErroTabela& e) {
        // The check is a substring search, so the reader may put context such as "linha N: "
        // before the expected fragment.
        EXPECT_NE(std::string(e.what()).find(c.trecho), std::string::npos) << e.what();
    }
    // A refused open must leave the table inactive and with no fields, so nothing read before the
    // error, such as the metadata, stays behind.
    EXPECT_FALSE(t.ativa());
    EXPECT_EQ(t.quantidadeCampos(), 0);
}

// The 100,000 nested tags of "AninhamentoProfundo" must be refused by a depth limit with its own
// message. "Utf16" passes an explicit length of 6, so its embedded NUL bytes stay in the string.
// "InteiroForaDaFaixa" is one past the largest 32-bit signed value.
INSTANTIATE_TEST_SUITE_P(
    Casos, EntradasInvalidas,
    ::testing::Values(
        EntradaInvalida{"Vazio", "", "documento vazio"},
        EntradaInvalida{"NaoEhXml", "isto não é XML", "texto fora do elemento raiz"},
        EntradaInvalida{"RaizErrada", std::string(kCabecalho) + "<TABELA/>", "não é um datapacket"},
        EntradaInvalida{"SemMetadata", std::string(kCabecalho) + "<DATAPACKET><ROWDATA/></DATAPACKET>",
                        "METADATA esperado"},
        EntradaInvalida{"SemRowdata",
                        std::string(kCabecalho) + "<DATAPACKET><METADATA><FIELDS/></METADATA></DATAPACKET>",
                        "ROWDATA esperado"},
        EntradaInvalida{"Truncado", std::string(kCabecalho) + kInicio + "<ROW A=\"1\"/>\n<ROW A=\"2",
                        "linha 4: fim inesperado"},
        EntradaInvalida{"TruncadoNoFimDoRowdata", std::string(kCabecalho) + kInicio + "<ROW A=\"1\"/>\n",
                        "truncado"},
        EntradaInvalida{"ValorQueNaoConverte", comLinhas("<ROW A=\"1\"/>\n<ROW N=\"12a\"/>"),
                        "linha 4: valor \"12a\" inválido para o campo \"N\" do tipo i4"},
        EntradaInvalida{"InteiroForaDaFaixa", comLinhas("<ROW N=\"2147483648\"/>"),
                        "inválido para o campo \"N\""},
        EntradaInvalida{"AtributoDuplicado", comLinhas("\n\n<ROW A=\"1\" A=\"2\"/>"),
                        "linha 5: atributo duplicado \"A\" em ROW"},
        EntradaInvalida{"RowStateDuplicado", comLinhas("<ROW RowState=\"4\" RowState=\"4\"/>"),
                        "atributo duplicado \"RowState\""},
        EntradaInvalida{"AtributoDesconhecido", comLinhas("<ROW X=\"1\"/>"), "\"X\" não é um campo"},
        EntradaInvalida{"ReferenciaAoCaractereZero", comLinhas("<ROW A=\"a&#0;b\"/>"),
                        "não permitido em XML"},
        EntradaInvalida{"ReferenciaAlemDeUnicode", comLinhas("<ROW A=\"&#x110000;\"/>"),
                        "não permitido em XML"},
        EntradaInvalida{"ReferenciaEnorme", comLinhas("<ROW A=\"&#99999999999999999999;\"/>"),
                        "não permitido em XML"},
        EntradaInvalida{"ReferenciaAUmSubstituto", comLinhas("<ROW A=\"&#xD800;\"/>"),
                        "não permitido em XML"},
        EntradaInvalida{"EntidadeDesconhecida", comLinhas("<ROW A=\"&nbsp;\"/>"), "entidade desconhecida"},
        EntradaInvalida{"EComercialSolto", comLinhas("<ROW A=\"a & b\"/>"), "\"&\" sem \";\""},
        EntradaInvalida{"MenorNoValor", comLinhas("<ROW A=\"a<b\"/>"), "\"<\" dentro do valor"},
        EntradaInvalida{"DuasRaizes", comLinhas("") + "<DATAPACKET/>", "mais de um elemento raiz"},
        EntradaInvalida{"TextoAposARaiz", comLinhas("") + "lixo", "texto fora do elemento raiz"},
        EntradaInvalida{"FimNaoCorresponde", std::string(kCabecalho) + kInicio + "</ROWDATAX></DATAPACKET>",
                        "não corresponde"},
        EntradaInvalida{"ComentarioNaoTerminado", comLinhas("<!-- aberto"), "comentário não terminado"},
        EntradaInvalida{"HifenDuploNoComentario", comLinhas("<!-- a -- b -->"),
                        "\"--\" dentro de comentário"},
        EntradaInvalida{"CodificacaoDesconhecida",
                        std::string("<?xml version=\"1.0\" encoding=\"windows-1252\"?>") + kInicio + kFim,
                        "codificação \"windows-1252\" não suportada"},
        EntradaInvalida{"Utf8Invalido", comLinhas("<ROW A=\"JOS\xC9\"/>"),
                        "linha 3: sequência de bytes inválida"},
        EntradaInvalida{"Utf8Sobrelongo", comLinhas("<ROW A=\"\xC0\xAF\"/>"), "inválida para UTF-8"},
        EntradaInvalida{"Utf8Truncado", comLinhas("<ROW A=\"\xE2\x82\"/>"), "inválida para UTF-8"},
        EntradaInvalida{"CaractereDeControle", comLinhas("<ROW A=\"a\x01\"/>"), "caractere de controle 0x01"},
        EntradaInvalida{"Utf16", std::string("\xFF\xFE<\0?\0", 6), "UTF-16"},
        EntradaInvalida{"Doctype", std::string(kCabecalho) + "<!DOCTYPE x []>" + kInicio + kFim, "DOCTYPE"},
        EntradaInvalida{"DeclaracaoForaDoInicio", std::string("\n") + kCabecalho + kInicio + kFim,
                        "declaração XML fora do início"},
        EntradaInvalida{"TipoDeCampoDesconhecido",
                        std::string(kCabecalho) +
                            "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"xyz\"/></FIELDS>"
                            "</METADATA><ROWDATA/></DATAPACKET>",
                        "tipo \"xyz\" desconhecido"},
        EntradaInvalida{
            "CampoDuplicado",
            std::string(kCabecalho) +
                "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"i4\"/>"
                "<FIELD attrname=\"a\" fieldtype=\"i4\"/></FIELDS></METADATA><ROWDATA/></DATAPACKET>",
            "declarado mais de uma vez"},
        EntradaInvalida{"SemEspacoEntreAtributos", comLinhas("<ROW A=\"1\"N=\"2\"/>"), "espaço esperado"},
        EntradaInvalida{"ValorSemAspas", comLinhas("<ROW A=1/>"), "valor entre aspas"},
        EntradaInvalida{"ElementoEstranhoNoRowdata", comLinhas("<LINHA A=\"1\"/>"),
                        "elemento inesperado <LINHA>"},
        EntradaInvalida{"TextoNoRowdata", comLinhas("abc"), "texto inesperado dentro de <ROWDATA>"},
        EntradaInvalida{
            "DataInvalida",
            std::string(kCabecalho) +
                "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"D\" fieldtype=\"date\"/></FIELDS>"
                "</METADATA><ROWDATA><ROW D=\"20230229\"/></ROWDATA></DATAPACKET>",
            "inválido para o campo \"D\" do tipo date"},
        EntradaInvalida{
            "DataHoraComFusoMalFormado",
            std::string(kCabecalho) +
                "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"D\" fieldtype=\"dateTime\"/></FIELDS>"
                "</METADATA><ROWDATA><ROW D=\"20230228T10:00:00000+3\"/></ROWDATA></DATAPACKET>",
            "inválido para o campo \"D\""},
        EntradaInvalida{
            "BooleanoInvalido",
            std::string(kCabecalho) +
                "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"B\" fieldtype=\"boolean\"/></FIELDS>"
                "</METADATA><ROWDATA><ROW B=\"SIM\"/></ROWDATA></DATAPACKET>",
            "inválido para o campo \"B\""},
        EntradaInvalida{"NumeroInvalido",
                        std::string(kCabecalho) +
                            "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"R\" fieldtype=\"r8\"/></FIELDS>"
                            "</METADATA><ROWDATA><ROW R=\"1,5\"/></ROWDATA></DATAPACKET>",
                        "inválido para o campo \"R\""},
        EntradaInvalida{"AninhamentoProfundo", comLinhas("<ROW>" + repetir("<a>", 100000)),
                        "profundidade excessiva"}));

// Random damage to a valid document (bytes changed, removed or repeated, the document cut short)
// gives either a table or an ErroTabela: never a crash, a hang or another exception.
TEST(EntradasDanificadas, NuncaDerrubamALeitura) {
    // A valid document that uses what the damage can hit: entity and numeric references, a
    // single-quoted value, a comment between rows, an empty ROW, a dateTime with an offset, and a
    // PARAMS element.
    const std::string base =
        std::string(kCabecalho) +
        "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
        "<FIELD attrname=\"A\" fieldtype=\"string\" WIDTH=\"5\"/>"
        "<FIELD attrname=\"N\" fieldtype=\"i4\"/><FIELD attrname=\"D\" fieldtype=\"dateTime\"/>"
        "</FIELDS><PARAMS/></METADATA><ROWDATA>\n"
        "<ROW A=\"a&amp;&#233;ção\" N=\"-12\" D=\"20240229T10:11:12000-03:00\"/>\n"
        "<!-- c --><ROW N='7' A=\"x&#x41;\"/>\n<ROW/>\n" +
        kFim;
    // The fixed seed makes the same 3000 damaged documents on every run, so any failure
    // reproduces.
    std::mt19937 gerador(20240229);
    // Replacement bytes are markup characters, a space, a newline, a letter, a digit, a NUL and
    // two bytes above 0x7F, so a changed byte is likely to break syntax or encoding.
    const char trocas[] = {'<', '>', '"',  '\'', '&', '#',  ';',    '/',
                           '=', ' ', '\n', 'A',  '0', '\0', '\xC3', '\xFF'};
    int aceitos = 0, recusados = 0;
    for (int i = 0; i < 3000; ++i) {
        std::string d = base;
        // Each document gets 1 to 3 damages.
        const int danos = 1 + static_cast<int>(gerador() % 3);
        // The empty check matters because an earlier truncation at position 0 leaves nothing, and
        // gerador() % d.size() would then divide by zero.
        for (int k = 0; k < danos && !d.empty(); ++k) {
            const size_t pos = gerador() % d.size();
            switch (gerador() % 4) {
                case 0:
                    // Replaces one byte with one drawn from trocas.
                    d[pos] = trocas[gerador() % sizeof trocas];
                    break;
                case 1:
                    // Removes 1 to 8 bytes; erase stops at the end of the string.
                    d.erase(pos, 1 + gerador() % 8);
                    break;
                case 2:
                    // Repeats 1 to 8 bytes in place; substr is clipped at the end, so near the end
                    // fewer bytes are copied.
                    d.insert(pos, d.substr(pos, 1 + gerador() % 8));
                    break;
                default:
                    // Cuts the document at pos.
                    d.resize(pos);
                    break;
            }
        }
        Tabela t;
        try {
            t.abrirDeTexto(d);
            // An accepted document is also read through, converting every field of every row, so a
            // value that parses but fails on conversion shows up here.
            for (t.primeiro(); !t.fim(); t.proximo())
                for (int c = 0; c < t.quantidadeCampos(); ++c) t.comoTexto(c);
            ++aceitos;
        } catch (const ErroTabela& e) {
            // rfind with position 0 tests for a prefix: every refusal of a damaged document must
            // name a line.
            EXPECT_EQ(std::string(e.what()).rfind("linha ", 0), 0u) << e.what();
            ++recusados;
        }
    }
    // Most damaged documents (over 2000 of 3000) must be refused, yet some (over 10) must still
    // open, for instance when only a value's letter changed.
    EXPECT_GT(recusados, 2000);
    EXPECT_GT(aceitos, 10);
}

// Long values of accented letters and line breaks are checked many bytes at a time: a bad byte at any
// place among them is found there, with its line, and without it the values read as written.
TEST(EntradasInvalidas, ByteRuimEmQualquerLugarDeUmTextoLongoAcentuado) {
    std::string texto;
    // Six long lines full of multi-byte letters and '\n', then a line with a multi-byte symbol and
    // CRLF, so bad bytes can be placed in many positions relative to multi-byte runs and line
    // ends.
    for (int i = 0; i < 6; ++i) texto += "Educação básica e saúde pública no município de São João\n";
    texto += "ÁREA Ô €\r\n";
    // the places between characters (never inside a sequence)
    std::vector<size_t> lugares;
    // A position counts as a place only if its byte is not a continuation byte (bits 10xxxxxx,
    // which & 0xC0 == 0x80 tests), plus the end. Inserting there never splits an existing
    // sequence, so the inserted bytes are the document's only fault.
    for (size_t i = 0; i <= texto.size(); ++i)
        if (i == texto.size() || (static_cast<unsigned char>(texto[i]) & 0xC0) != 0x80) lugares.push_back(i);
    // Uses kInicioLongo, whose column is wide enough that the long value is never refused for its
    // width.
    const auto documento = [](const std::string& valor) {
        return std::string(kCabecalho) + kInicioLongo + "<ROW A=\"" + valor + "\"/>" + kFim;
    };
    {
        Tabela t;
        t.abrirDeTexto(documento(texto));
        t.primeiro();
        // Line breaks inside an attribute value read back as spaces, as XML attribute
        // normalization gives, and a CRLF pair becomes one space. The search resumes at p, which
        // now holds that space.
        std::string esperado = texto;
        for (size_t p = esperado.find("\r\n"); p != std::string::npos; p = esperado.find("\r\n", p))
            esperado.replace(p, 2, " ");
        for (char& c : esperado)
            if (c == '\n') c = ' ';
        EXPECT_EQ(t.comoTexto(0), esperado);
    }
    // Each bad insertion paired with the exact message it must produce: three are refused as
    // invalid UTF-8 and one as a control character.
    const std::pair<std::string, std::string> ruins[] = {
        {"\xC9", "sequência de bytes inválida para UTF-8"},
        {"\x80", "sequência de bytes inválida para UTF-8"},
        {"\xEF\xBF\xBF", "sequência de bytes inválida para UTF-8"},
        {"\x01", "caractere de controle 0x01 não permitido em XML"},
    };
    for (const auto& [ruim, motivo] : ruins) {
        for (size_t lugar : lugares) {
            const std::string d = documento(texto.substr(0, lugar) + ruim + texto.substr(lugar));
            // find returns where the value's prefix followed by the bad bytes starts, and adding
            // lugar gives the bad byte's own offset in the whole document.
            const size_t posicao = d.find(texto.substr(0, lugar) + ruim) + lugar;
            const auto linha = 1 + std::count(d.begin(), d.begin() + static_cast<ptrdiff_t>(posicao), '\n');
            Tabela t;
            try {
                t.abrirDeTexto(d);
                ADD_FAILURE() << "aceitou o byte ruim no lugar " << lugar;
            } catch (const ErroTabela& e) {
                // The whole message must match, line included, for every place and every bad
                // insertion.
                EXPECT_EQ(std::string(e.what()), "linha " + std::to_string(linha) + ": " + motivo) << lugar;
            }
        }
    }
}

}  // namespace
}  // namespace nevra

namespace nevra {
namespace {

// A named pipe where a data file is expected: refused at the open, never waited on.
TEST(EntradasQueNaoSaoArquivos, PipeERecusadoSemEsperar) {
    teste::PastaTemporaria pasta;
    const auto pipe = pasta / "LEI.XML";
    // Creates a FIFO inside the temporary folder, and the test stops if the filesystem refuses to.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    Tabela t;
    try {
        // Opening a FIFO for reading blocks until a writer appears, and nothing writes here. The
        // reader must refuse it by its file type, with a message that ends in "FIFO".
        t.abrir(pipe);
        ADD_FAILURE() << "abriu um pipe";
    } catch (const ErroTabela& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Não foi possível abrir o arquivo " + pipe.string() + ": não é um arquivo comum: FIFO");
    }
}

}  // namespace
}  // namespace nevra
