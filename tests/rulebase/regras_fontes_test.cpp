// The readable rule-base sources, their compilation into the enciphered rule files and back, and
// the reference rule base shipped in data/regras.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>

#include "base/arquivos.h"
#include "base/formato.h"
#include "base/texto.h"
#include "rulebase/cifra.h"
#include "rulebase/fontes_regras.h"

namespace nevra {
namespace {

namespace fs = std::filesystem;

// The reference sources under data/regras of the source tree, which the NEVRA_DIR_FONTES macro
// points to.
const fs::path kRegrasReferencia = fs::path(NEVRA_DIR_FONTES) / "data" / "regras";

// A schema to read the text against, the TSV text, and a fragment the failure message must
// contain. The schema is held by reference.
struct CasoFonteInvalida {
    const char* descricao;
    const EsquemaRegras& esquema;
    std::string texto;
    std::string erro;  // expected error text (a part of it)
};

TEST(FontesRegras, FonteInvalidaDaErroComArquivoLinhaEColuna) {
    // The full header of the tables schema, so data rows reach the value checks of every date and
    // integer column. "data vazia" leaves PRAZO_FINAL out of its header: an omitted column reads
    // as empty, and an empty date is refused.
    const std::string cab = "CODTABELA\tNOMETABELA\tPRAZO\tPRAZO_FINAL\tDATA_ULTIMA_ATUALIZACAO\n";
    // Dates must be written as dd/mm/yyyy and must exist, so 31/02 fails. ATIVA has width 1, so
    // "SIM" exceeds it by two characters. Only known backslash escapes are accepted, so "\D"
    // fails. U+20AC is refused because the cipher does not preserve it.
    const CasoFonteInvalida casos[] = {
        {"coluna desconhecida", esquemaValidacoes(), "CODIGO\tDESCRICAO\tCOR\n",
         "T.tsv:1: coluna desconhecida \"COR\""},
        {"coluna repetida", esquemaValidacoes(), "CODIGO\tcodigo\n", "T.tsv:1: coluna repetida \"codigo\""},
        {"quantidade de campos", esquemaValidacoes(), "# c\nCODIGO\tDESCRICAO\n001\tum\textra\n",
         "T.tsv:3: 3 campo(s), mas o cabeçalho tem 2"},
        {"data em outro formato", esquemaTabelas(), cab + "1\tLEI\t2014-01-01\t31/12/2099\t01/01/2014\n",
         "T.tsv:2: coluna PRAZO: data inválida \"2014-01-01\""},
        {"data inexistente", esquemaTabelas(), cab + "1\tLEI\t01/01/2014\t31/02/2099\t01/01/2014\n",
         "coluna PRAZO_FINAL: data inválida \"31/02/2099\""},
        {"data vazia", esquemaTabelas(), "CODTABELA\tNOMETABELA\tPRAZO\n1\tLEI\t01/01/2014\n",
         "coluna PRAZO_FINAL: data inválida \"\""},
        {"inteiro inválido", esquemaTabelas(), cab + "um\tLEI\t01/01/2014\t31/12/2099\t01/01/2014\n",
         "coluna CODTABELA: inteiro inválido \"um\""},
        {"escape desconhecido", esquemaValidacoes(), "CODIGO\tDESCRICAO\n001\tC:\\DAT\n",
         "T.tsv:2: coluna DESCRICAO: sequência de escape desconhecida \"\\D\""},
        {"caractere que a cifra perde", esquemaValidacoes(),
         "CODIGO\tDESCRICAO\n001\tcusto em \xE2\x82\xAC\n",
         "coluna DESCRICAO: caractere U+20AC não é preservado pela cifra"},
        {"texto maior que a coluna", esquemaValidacoes(), "CODIGO\tATIVA\n001\tSIM\n",
         "coluna ATIVA: valor com 3 caracteres excede a largura 1"},
        {"sem cabeçalho", esquemaValidacoes(), "# só comentário\n\n", "T.tsv: falta a linha de cabeçalho"},
    };
    for (const auto& c : casos) {
        FonteRegras f;
        const Resultado r = lerFonteTsv(c.esquema, c.texto, "T.tsv", f);
        // A Resultado converts to bool and carries ok() and mensagem; every case must fail and its
        // message must contain the expected text.
        EXPECT_FALSE(r.ok()) << c.descricao;
        EXPECT_NE(r.mensagem.find(c.erro), std::string::npos) << c.descricao << ": " << r.mensagem;
    }
}

TEST(FontesRegras, LeColunasEmQualquerOrdemComEscapesComentariosELinhasVazias) {
    const std::string texto =
        "\xEF\xBB\xBF# regras\r\n"
        "DESCRICAO\tCODIGO\r\n"
        "\r\n"
        "linha 1\\r\\nlinha 2\\tcom tab \\\\ e barra\t001\r\n"
        "# outro comentário\n"
        "Ação \"citada\"\t002";
    FonteRegras f;
    ASSERT_TRUE(lerFonteTsv(esquemaValidacoes(), texto, "VALIDACOES.tsv", f));
    ASSERT_EQ(f.linhas.size(), 2u);
    EXPECT_EQ(f.valor(0, "CODIGO"), "001");
    // Escapes are turned into the real characters, while quotes are kept as written: there is no
    // CSV-style quoting.
    EXPECT_EQ(f.valor(0, "DESCRICAO"), "linha 1\r\nlinha 2\tcom tab \\ e barra");
    EXPECT_EQ(f.valor(0, "SOLUCAO"), "");  // a column left out is empty
    EXPECT_EQ(f.valor(1, "DESCRICAO"), "Ação \"citada\"");
    EXPECT_EQ(f.linhasFonte, (std::vector<int>{4, 6}));

    // Writing the rows back to TSV and reading them again must give equal rows, so
    // escreverFonteTsv escapes every character that lerFonteTsv unescapes.
    FonteRegras volta;
    ASSERT_TRUE(lerFonteTsv(esquemaValidacoes(), escreverFonteTsv(f), "x", volta));
    EXPECT_EQ(volta.linhas, f.linhas);
}

// The attribute values of the rows of a rule file, in order (a small scan, enough for these files:
// the values are hexadecimal digits).
std::vector<std::map<std::string, std::string>> linhasDoArquivo(const std::string& xml) {
    std::vector<std::map<std::string, std::string>> r;
    // Each match of "<ROW " up to the next "/>" yields one map of name to value. The search
    // resumes at p + 1, so rows are taken in file order.
    for (size_t p = xml.find("<ROW "); p != std::string::npos; p = xml.find("<ROW ", p + 1)) {
        const size_t fim = xml.find("/>", p);
        std::map<std::string, std::string> linha;
        size_t q = p + 5;
        while (q < fim) {
            // A pair is a name, then =", then the value up to the next quote. No entities are
            // decoded, which holds only while values need no escaping. A missing pair, or one past
            // "/>", ends the row.
            const size_t igual = xml.find("=\"", q);
            if (igual == std::string::npos || igual > fim) break;
            const size_t aspas = xml.find('"', igual + 2);
            // The name is the text between the previous pair and the =", trimmed by aparar.
            linha[std::string(aparar(xml.substr(q, igual - q)))] = xml.substr(igual + 2, aspas - igual - 2);
            q = aspas + 1;
        }
        r.push_back(linha);
    }
    return r;
}

TEST(FontesRegras, ArquivoDeRegrasTemColunasCmpComValoresCifradosNaOrdemDaFonte) {
    FonteRegras f;
    ASSERT_TRUE(lerFonteTsv(esquemaValidacoes(),
                            "CODIGO\tDESCRICAO\tATIVA\n001\tprimeira <regra> & 'x'\tS\n002\t\tN\n",
                            "VALIDACOES.tsv", f));
    // The rule file is a datapacket whose columns are CMP01 to CMP05, all strings. The tests below
    // find CODIGO, DESCRICAO and ATIVA in CMP01, CMP03 and CMP05, enciphered, and decifrar gives
    // back the source text.
    const std::string xml = escreverArquivoRegras(f);
    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\"", 0), 0u);
    for (int i = 1; i <= 5; ++i) {
        char nome[8];
        // "%02d" pads to two digits, giving CMP01 to CMP05; five characters plus NUL fit in 8
        // bytes.
        std::snprintf(nome, sizeof nome, "CMP%02d", i);
        EXPECT_NE(xml.find(std::string("attrname=\"") + nome + "\" fieldtype=\"string\""), std::string::npos)
            << nome;
    }
    // The word "regra" from the description must not appear anywhere in the file.
    EXPECT_EQ(xml.find("regra"), std::string::npos);  // nothing in plain text
    const auto linhas = linhasDoArquivo(xml);
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(decifrar(linhas[0].at("CMP01")), "001");
    EXPECT_EQ(decifrar(linhas[0].at("CMP03")), "primeira <regra> & 'x'");
    EXPECT_EQ(decifrar(linhas[0].at("CMP05")), "S");
    EXPECT_EQ(decifrar(linhas[1].at("CMP01")), "002");
    // The second row has an empty DESCRICAO, so it has no CMP03 attribute at all.
    EXPECT_EQ(linhas[1].count("CMP03"), 0u);   // an empty value is left out
    // Writing the same sources twice must give byte-equal files.
    EXPECT_EQ(escreverArquivoRegras(f), xml);  // the same sources give the same file
}

TEST(FontesRegras, CompilarFonteInvalidaNomeiaArquivoELinha) {
    std::random_device rd;
    // A folder named with a random number, so parallel or repeated runs do not share it.
    const fs::path pasta = fs::temp_directory_path() / ("nevra-fontes-" + std::to_string(rd()));
    fs::create_directories(pasta);
    for (const char* nome : {"TABELAS.tsv", "CAMPOS.tsv", "VALIDACOES.tsv"})
        fs::copy_file(kRegrasReferencia / nome, pasta / nome);
    {
        std::ofstream f(pasta / "CAMPOS.tsv", std::ios::app);
        // Appends a row with 2 fields to a CAMPOS.tsv whose header has 26, so compiling must fail
        // on that file.
        f << "1\tTABELA\n";
    }
    const Resultado r = compilarRegras(pasta, pasta / "DAT");
    EXPECT_FALSE(r.ok());
    // The message must start with the failing file's name.
    EXPECT_EQ(r.mensagem.rfind("CAMPOS.tsv:", 0), 0u) << r.mensagem;
    EXPECT_NE(r.mensagem.find("campo(s), mas o cabeçalho tem 26"), std::string::npos) << r.mensagem;
    // A failed compile must not leave a partly written output file.
    EXPECT_FALSE(fs::exists(pasta / "DAT" / "NEVRA_PRE1.XML"));
    fs::remove_all(pasta);
}

// Needs the datapacket reader (Tabela::abrir): the extraction opens the compiled files.
TEST(FontesRegras, CompilarEExtrairDevolveAsMesmasRegrasDeReferencia) {
    BaseRegras original;
    ASSERT_TRUE(lerFontesRegras(kRegrasReferencia, original).ok());
    std::random_device rd;
    const fs::path pasta = fs::temp_directory_path() / ("nevra-ida-volta-" + std::to_string(rd()));
    // Round trip: compile the reference sources, extract them back to TSV, read them again, and
    // every row of the three sources must be equal.
    const Resultado c = compilarRegras(kRegrasReferencia, pasta / "DAT");
    ASSERT_TRUE(c.ok()) << c.mensagem;
    const Resultado e = extrairRegras(pasta / "DAT", pasta / "fontes");
    ASSERT_TRUE(e.ok()) << e.mensagem;
    BaseRegras volta;
    const Resultado l = lerFontesRegras(pasta / "fontes", volta);
    ASSERT_TRUE(l.ok()) << l.mensagem;
    EXPECT_EQ(volta.tabelas.linhas, original.tabelas.linhas);
    EXPECT_EQ(volta.campos.linhas, original.campos.linhas);
    EXPECT_EQ(volta.validacoes.linhas, original.validacoes.linhas);
    BaseRegras doDat;
    // carregarBaseRegras takes the folder that holds DAT/ and reads the compiled files, so its
    // field rows must also equal the sources.
    ASSERT_TRUE(carregarBaseRegras(pasta, doDat).ok());  // a program folder holding DAT/
    EXPECT_EQ(doDat.campos.linhas, original.campos.linhas);
    fs::remove_all(pasta);
}

// ---- the reference rule base

class BaseReferencia : public ::testing::Test {
  protected:
    // Read once for the whole suite in SetUpTestSuite, then shared read-only by every test of the
    // fixture.
    static BaseRegras base;
    static void SetUpTestSuite() {
        const Resultado r = lerFontesRegras(kRegrasReferencia, base);
        ASSERT_TRUE(r.ok()) << r.mensagem;
    }
    static DataHora data(const std::string& t) { return *lerData(t); }
    // The table dictionary rows in force on the date.
    static std::vector<size_t> tabelasEm(const std::string& d) {
        // A row is in force on d when PRAZO <= d <= PRAZO_FINAL, with both ends inclusive.
        std::vector<size_t> r;
        for (size_t i = 0; i < base.tabelas.linhas.size(); ++i)
            if (data(base.tabelas.valor(i, "PRAZO")) <= data(d) &&
                data(base.tabelas.valor(i, "PRAZO_FINAL")) >= data(d))
                r.push_back(i);
        return r;
    }
};
BaseRegras BaseReferencia::base;

TEST_F(BaseReferencia, CargaCtDeMarco2021DaPrefeituraTemPoucasTabelasObrigatorias) {
    std::vector<std::string> obrigatorias;
    for (size_t i : tabelasEm("01/03/2021")) {
        const auto& t = base.tabelas;
        // contem is used on the code columns, so a value that lists several codes still matches.
        // The expected names follow the row order of the tables source.
        if (contem(t.valor(i, "OBRIGATORIO_XX"), "01") &&
            contem(t.valor(i, "ANO_MES_OBRIGATORIEDADE"), "03") && contem(t.valor(i, "NATUREZACARGA"), "B") &&
            contem(t.valor(i, "USADA_NA_CARGA"), "CT"))
            obrigatorias.push_back(t.valor(i, "NOMETABELA"));
    }
    // The count bounds give a short message before the exact list is compared.
    EXPECT_GE(obrigatorias.size(), 3u);
    EXPECT_LE(obrigatorias.size(), 6u);
    EXPECT_EQ(obrigatorias, (std::vector<std::string>{"ALTERACAO_LOA", "DIVIDA_PUBLICA", "LEI",
                                                      "MOVIMENTO_CONTA_CONTABIL_KSAQZ"}));
}

TEST_F(BaseReferencia, TemAsTabelasQueAsRegrasEAsVerificacoesCruzadasLeem) {
    std::set<std::string> nomes;
    for (size_t i = 0; i < base.tabelas.linhas.size(); ++i) nomes.insert(base.tabelas.valor(i, "NOMETABELA"));
    for (const char* t : {"PESSOA",
                          "CONTRATO",
                          "DOTACAO",
                          "ORGAO_TIPO",
                          "PPA",
                          "ALTERACAO_LOA",
                          "MOVIMENTO_CONTA_CONTABIL_KSAQZ",
                          "REMUNERACAO_RESPONSAVEL",
                          "BENS_MOVEIS",
                          "BENS_IMOVEIS",
                          "CONSELHO_MUNICIPAL",
                          "CONSORCIO_MUNICIPIOS_INICIO",
                          "PROC_LICIT_ABERTURA_RETIFIC",
                          "PROCESSO_LICITATORIO_SITUACAO",
                          "PARTICIPACAO_PROC_LICIT_ITEM",
                          "CARGA_HORARIA_FUNCAO_PESSOAL",
                          "DIVIDA_PUBLICA",
                          "RESPONSAVEL_DECLARACAO_BEM",
                          "LDO_AMF_META_FISCAL",
                          "LDO_AMF_RENUNCIA_REC_AUMEN_DES",
                          "LDO_ARF_PASSIVO_RISCOS",
                          "LEI"})
        EXPECT_TRUE(nomes.count(t)) << t;
    std::set<std::string> campos;
    // Names are upper-cased, since the sources write them in mixed case (such as
    // ALTLOA_TipoAlteracao below).
    for (size_t i = 0; i < base.campos.linhas.size(); ++i)
        campos.insert(maiusculas(base.campos.valor(i, "NOMECAMPO")));
    for (const char* c : {"ALTLOA_TIPOALTERACAO",
                          "ALTLOA_TIPORECURSOS",
                          "ALTLOA_VALOR",
                          "DECR_NUMERO",
                          "LEI_NUMERO",
                          "ECKSA_CODIGO",
                          "MCC_VALORDEBITO",
                          "MCC_VALORCREDITO",
                          "TMC_CODIGO",
                          "TMF_CODIGO",
                          "TVMF_CODIGO",
                          "TRESP_CODIGO",
                          "TCMUNIC_CODIGO",
                          "CMI_CODIGOMUNICIPIO",
                          "PPA_EXERCICIO",
                          "CONT_VALOR",
                          "CONT_NATUREZA",
                          "CONT_TIPO",
                          "LAMFRRAD_TIPO",
                          "LAMFRRAD_VALOR",
                          "LAMFRRAD_DESCRICAO",
                          "LARFPR_VALOR",
                          "LARFPR_DESCRICAOPASSIVO",
                          "FN_CODIGO",
                          "ORG_TIPO",
                          "PESS_TIPOPREVIDENCIA",
                          "TDVPB_CODIGO",
                          "BEM_CODIGO",
                          "RDB_VALOR",
                          "RDB_DATAAQUISICAO",
                          "PCPLIC_VALORCOTADO",
                          "LEI_NOMEARQPDF",
                          "RCI_NOMEARQRTF"})
        EXPECT_TRUE(campos.count(c)) << c;
}

TEST_F(BaseReferencia, CamposDeCadaTabelaSaoContiguosEVigenciasCoerentes) {
    std::set<std::string> vistas;
    std::string anterior;
    for (size_t i = 0; i < base.campos.linhas.size(); ++i) {
        const std::string t = base.campos.valor(i, "NOMETABELA");
        // The field rows of each table must form one run: when the table name changes, the new
        // name must not have been seen before, or the message gives the source line that split it.
        if (t != anterior) {
            EXPECT_TRUE(vistas.insert(t).second)
                << "campos de " << t << " separados (linha " << base.campos.linhasFonte[i] << ")";
            anterior = t;
        }
        EXPECT_LE(data(base.campos.valor(i, "PRAZO")), data(base.campos.valor(i, "PRAZO_FINAL")));
    }
    for (size_t i = 0; i < base.tabelas.linhas.size(); ++i) {
        EXPECT_LE(data(base.tabelas.valor(i, "PRAZO")), data(base.tabelas.valor(i, "PRAZO_FINAL")));
        // Every table in the dictionary must have at least one field row.
        EXPECT_TRUE(vistas.count(base.tabelas.valor(i, "NOMETABELA"))) << base.tabelas.valor(i, "NOMETABELA");
    }
}

TEST_F(BaseReferencia, TiposTamanhosEMascarasCoerentes) {
    const FonteRegras& c = base.campos;
    for (size_t i = 0; i < c.linhas.size(); ++i) {
        const std::string& nome = c.valor(i, "NOMECAMPO");
        const std::string& tt = c.valor(i, "TIPO_TAMANHO");
        const std::string& tipo = c.valor(i, "TIPO");
        // TIPO_TAMANHO must read letter, '(', size, ')', such as "C(10)" or "N(15,2)". At least 4
        // characters ensures a digit. For "N(15,2)" the text between the brackets is split on ','
        // and 15 is taken.
        ASSERT_GE(tt.size(), 4u) << nome;
        const size_t abre = tt.find('('), fecha = tt.find(')');
        ASSERT_TRUE(abre == 1 && fecha == tt.size() - 1) << nome << " " << tt;
        const int tamanho = static_cast<int>(*lerInteiro(dividir(tt.substr(2, fecha - 2), ',')[0]));
        // A field declared C(n) may hold a number (TIPO N); otherwise the letters agree.
        EXPECT_TRUE(tt.substr(0, 1) == tipo || (tt[0] == 'C' && tipo == "N")) << nome;
        // For character fields, TAMANHO must repeat the size given in brackets.
        if (tt[0] == 'C') {
            EXPECT_EQ(c.valor(i, "TAMANHO"), std::to_string(tamanho)) << nome;
        }
        // MASCARA may list several masks joined by " OU ". Each one, once split out, must be no
        // longer than the declared size.
        for (const std::string& mascara : dividir(substituirTudo(c.valor(i, "MASCARA"), " OU ", "|"), '|')) {
            EXPECT_LE(comprimentoCaracteres(mascara), static_cast<size_t>(tamanho)) << nome << " " << mascara;
        }
    }
}

TEST_F(BaseReferencia, TodoCodigoDeFuncaoTemDescricao) {
    std::set<std::string> descritos;
    for (size_t i = 0; i < base.validacoes.linhas.size(); ++i)
        descritos.insert(base.validacoes.valor(i, "CODIGO"));
    // CODFUNCAO of tables and fields holds codes joined by '|'. Empty pieces, from an empty value
    // or a doubled separator, are skipped, and every other code must be a CODIGO in the
    // validations source.
    for (const FonteRegras* f : {&base.tabelas, &base.campos})
        for (size_t i = 0; i < f->linhas.size(); ++i)
            for (const std::string& codigo : dividir(f->valor(i, "CODFUNCAO"), '|'))
                if (!codigo.empty()) {
                    EXPECT_TRUE(descritos.count(codigo)) << codigo;
                }
}

TEST_F(BaseReferencia, TabelaExclusivaDaPrevidenciaEVigenciasQueMudam) {
    bool exclusiva = false;
    for (size_t i = 0; i < base.tabelas.linhas.size(); ++i)
        if (base.tabelas.valor(i, "EXCLUSIVO_PARA") == "'RPPS','RPPSe'") exclusiva = true;
    EXPECT_TRUE(exclusiva);

    const auto tabelaEmVigor = [](const std::string& nome, const std::string& d) {
        for (size_t i : tabelasEm(d))
            if (base.tabelas.valor(i, "NOMETABELA") == nome) return true;
        return false;
    };
    EXPECT_FALSE(tabelaEmVigor("LEI", "01/06/2013"));
    EXPECT_TRUE(tabelaEmVigor("LEI", "01/06/2014"));
    EXPECT_TRUE(tabelaEmVigor("REMUNERACAO_RESPONSAVEL", "31/12/2014"));
    EXPECT_FALSE(tabelaEmVigor("REMUNERACAO_RESPONSAVEL", "01/01/2015"));
    EXPECT_FALSE(tabelaEmVigor("BENS_MOVEIS", "01/06/2019"));
    EXPECT_TRUE(tabelaEmVigor("BENS_MOVEIS", "01/06/2020"));

    // The field rows in force: a field that appears in 2018 and a list of values that changes in 2022.
    const auto campoEmVigor = [](const std::string& nome,
                                 const std::string& d) -> const std::vector<std::string>* {
        // Returns the first field row with exactly that name (case-sensitive, unlike the
        // upper-cased set above) that is in force on d, or nullptr. The pointer is into the
        // suite's base, so it stays valid.
        for (size_t i = 0; i < base.campos.linhas.size(); ++i)
            if (base.campos.valor(i, "NOMECAMPO") == nome && data(base.campos.valor(i, "PRAZO")) <= data(d) &&
                data(base.campos.valor(i, "PRAZO_FINAL")) >= data(d))
                return &base.campos.linhas[i];
        return nullptr;
    };
    EXPECT_EQ(campoEmVigor("PCPLIC_Percentual", "01/06/2017"), nullptr);
    EXPECT_NE(campoEmVigor("PCPLIC_Percentual", "01/06/2018"), nullptr);
    ASSERT_NE(campoEmVigor("ALTLOA_TipoAlteracao", "01/06/2021"), nullptr);
    ASSERT_NE(campoEmVigor("ALTLOA_TipoAlteracao", "01/06/2022"), nullptr);
    // The position of CONTEUDO in the fields schema indexes the row vector. The two rows in force
    // on the two dates must differ there.
    const int conteudo = esquemaCampos().indice("CONTEUDO");
    EXPECT_NE((*campoEmVigor("ALTLOA_TipoAlteracao", "01/06/2021"))[conteudo],
              (*campoEmVigor("ALTLOA_TipoAlteracao", "01/06/2022"))[conteudo]);
}

}  // namespace
}  // namespace nevra
