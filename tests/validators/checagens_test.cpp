// The generic field-rule checks: what they accept and the one finding they record otherwise.
#include "validators/checagens.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "base/erro.h"
#include "comum/sessao_carga.h"
#include "sessao/contexto_regra.h"
#include "sessao/mensagens.h"
#include "validators/checagens_comum.h"

namespace nevra {
namespace {

// One case: load month, COMPETENCIA, value, declared size; the message expected (0 = accepted)
// and its arguments after the field name and the value.
struct Caso {
    std::string mes, competencia, valor;
    // The declared size goes to the check and becomes the first extra argument of messages 7, 28
    // and 32.
    int tamanho;
    // Message number; 0 means the value must pass with no finding.
    int mensagem;
    std::vector<std::string> resto;
};

using Checagem = std::function<bool(const ContextoRegra&, std::string_view, std::string_view,
                                    std::string_view, int, std::string_view, int64_t)>;

// Combines gtest's fixture with the session fixture, so the checks run against a fresh session s
// in each test.
class Checagens : public ::testing::Test, public teste::SessaoCarga {
  protected:
    // Restores the default format after each test, whatever the test changed.
    void TearDown() override { restaurarFormatoPadrao(); }

    // Runs every case on a fresh error list and checks the result and the finding.
    void conferir(const Checagem& checar, std::string_view rotulo, std::string_view campo,
                  const std::vector<Caso>& casos) {
        for (const auto& c : casos) {
            // Labels any failure with the month, competence and value of the case.
            SCOPED_TRACE("mes " + c.mes + " [" + c.competencia + "] " + c.valor);
            // Each case starts on an empty error list, so a finding from the previous case can't
            // be counted.
            mtdLimparErros(s);
            s.carga.vgsMesReferencia = c.mes;
            const bool passou =
                checar(contexto(), campo, c.valor, c.competencia, c.tamanho, "CONTRATO.XML", 4);
            conferirAchado(passou, rotulo, campo, c.valor, c.mensagem, c.resto);
        }
    }

    void conferirAchado(bool passou, std::string_view rotulo, std::string_view campo,
                        const std::string& valor, int numero, const std::vector<std::string>& resto) {
        // Reads the findings recorded in the session since the errors were last cleared.
        const auto achados = lerAchados(s);
        if (numero == 0) {
            EXPECT_TRUE(passou);
            EXPECT_TRUE(achados.empty());
            return;
        }
        EXPECT_FALSE(passou);
        // ASSERT returns from this helper, so achados[0] is never read when the count is wrong.
        ASSERT_EQ(achados.size(), 1u);
        // Every message takes the field name and the value first, then the case's own arguments.
        std::vector<std::string> argumentos = {std::string(campo), valor};
        argumentos.insert(argumentos.end(), resto.begin(), resto.end());
        EXPECT_EQ(achados[0].descricao, mensagem(numero, argumentos));
        EXPECT_EQ(achados[0].tipoErro, rotulo);
        EXPECT_EQ(achados[0].numLinha, 4);
        EXPECT_EQ(achados[0].nomeArquivoXml, "CONTRATO.XML");
    }
};

// Ends of message 32 for each comparison with the load's exercise, which is 2015 in this fixture.
const std::string kMenor = "deve ser menor ou igual ao exercício da carga (\"2015\") e maior que 1850";
const std::string kMaior = "deve ser maior ou igual ao exercício da carga (\"2015\")";
const std::string kIgual = "deve ser igual ao exercício da carga (\"2015\")";

TEST_F(Checagens, NumeroAnoRegistraMensagens66_7E32) {
    // Value and size must fit the nine-digit number, a slash and a four-digit year. A zero number
    // gives 66, a year outside the keyword's limits gives 32, and a malformed value gives 7. "<=
    // EXERC_ATUAL" compares with the clock's year, 2024 in the message.
    conferir(mtdValidar_NumeroAno, "Erro em --> mtdValidar_NumeroAno", "CONT_NumeroProcesso",
             {
                 {"03", "<= EXERCÍCIO", "000000012/2014", 14, 0, {}},
                 {"03", "<= EXERCÍCIO", "000000000/2014", 14, 66, {}},
                 {"03", "<= EXERCÍCIO", "000000012/2016", 14, 32, {"14", "2016", kMenor}},
                 {"03", "<= EXERCÍCIO", "000000012/1849", 14, 32, {"14", "1849", kMenor}},
                 {"03", "<= EXERCÍCIO_OU_ZERO", "000000000/2014", 14, 0, {}},
                 {"03", "", "000000012/2016", 14, 0, {}},  // no keyword: the layout decides
                 {"03", "", "00000012/2014", 14, 7, {"14"}},
                 {"03", "", "0000000122014", 14, 7, {"14"}},
                 {"03", "", "00000001A/2014", 14, 7, {"14"}},
                 {"99", ">= EXERCÍCIO", "000000012/2016", 14, 32, {"14", "2016", kMaior}},
                 {"99", "", "000000012/2016", 14, 7, {"14"}},
                 {"03", ">= EXERCÍCIO", "000000012/2015", 14, 0, {}},
                 {"03", ">= EXERCÍCIO", "000000012/2014", 14, 32, {"14", "2014", kMaior}},
                 {"03", "= EXERCÍCIO", "000000012/2014", 14, 32, {"14", "2014", kIgual}},
                 {"03", "<= EXERC_ATUAL", "000000012/2024", 14, 0, {}},
                 {"03",
                  "<= EXERC_ATUAL",
                  "000000012/2025",
                  14,
                  32,
                  {"14", "2025", "deve ser menor ou igual ao exercício atual (\"2024\") e maior que 1850"}},
                 // A COMPETENCIA text without a year keyword still reports a malformed value.
                 {"03", "CARGA ESPECIAL", "12/2014", 14, 7, {"14"}},
             });
}

TEST_F(Checagens, NumeroAnoAceitaNumeroZeroEmAditivosMasMantemARegraDoAno) {
    // A zero number passes for these amendment and approval fields, but the year is still checked,
    // so 2016 gives 32.
    conferir(mtdValidar_NumeroAno, "Erro em --> mtdValidar_NumeroAno", "CONTADIT_NumAditivo",
             {
                 {"03", "<= EXERCÍCIO", "000000000/2014", 14, 0, {}},
                 {"03", "<= EXERCÍCIO", "000000000/2016", 14, 32, {"14", "2016", kMenor}},
             });
    conferir(mtdValidar_NumeroAno, "Erro em --> mtdValidar_NumeroAno", "TPARES_NumAprovacao",
             {{"03", "", "000000000/2014", 14, 0, {}}});
}

TEST_F(Checagens, NumeroDigitoAnoRegistraMensagens28_66E32) {
    // Unlike mtdValidar_NumeroAno, a check digit after a hyphen is required. Its absence, a
    // letter, a misplaced hyphen or a size other than 16 (17 is reported) gives 28.
    conferir(mtdValidar_NumeroDigitoAno, "Erro em --> mtdValidar_NumeroDigitoAno", "PROT_Numero",
             {
                 {"03", "<= EXERCÍCIO", "000012345/2014", 16, 28, {"16"}},
                 {"03", "<= EXERCÍCIO", "000012345-6/2014", 16, 0, {}},
                 {"03", "<= EXERCÍCIO", "000000000-6/2014", 16, 66, {}},
                 {"03", "<= EXERCÍCIO", "000012345-6/2016", 16, 32, {"16", "2016", kMenor}},
                 {"03", "= EXERCÍCIO", "000012345-6/2014", 16, 32, {"16", "2014", kIgual}},
                 {"99", ">= EXERCÍCIO", "000012345-6/2016", 16, 32, {"16", "2016", kMaior}},
                 {"03", "<= EXERC_ATUAL", "000012345-6/2099", 16, 0, {}},  // not a keyword here
                 {"03", "", "00001234X-6/2014", 16, 28, {"16"}},
                 {"03", "", "000012345-6/2014", 17, 28, {"17"}},
                 {"03", "", "0000-2345/6/2014", 16, 28, {"16"}},
             });
}

TEST_F(Checagens, CompetenciaMesAnoEAnoMes) {
    const std::string carga = "CARGA MENSAL (03/2015)";
    // Size 2 compares the month with the load's 03 under the keyword's operator; under "CARGA
    // ESPECIAL" a mismatch gives 18 with the load month. Size 4 compares the year, and size 7
    // takes year/month or month/year. Everything else gives 19 naming the load.
    conferir(mtdValidar_Competencia, "Erro em --> mtdValidar_Competencia", "FOLHA_Mes",
             {
                 {"03", "", "03", 2, 0, {}},
                 {"03", "", "02", 2, 19, {carga}},
                 {"03", "<= MÊS", "02", 2, 0, {}},
                 {"03", "<= MÊS", "04", 2, 19, {carga}},
                 {"03", ">= MÊS", "04", 2, 0, {}},
                 {"03", "= MÊS", "02", 2, 19, {carga}},
                 {"03", "", "3", 2, 19, {carga}},
                 {"22", "CARGA ESPECIAL", "22", 2, 0, {}},
                 {"22", "CARGA ESPECIAL", "21", 2, 18, {"22"}},
                 {"99", "CARGA ESPECIAL", "98", 2, 18, {"99"}},
                 {"13", "CARGA ESPECIAL", "07", 2, 0, {}},
                 {"13", "CARGA ESPECIAL", "14", 2, 18, {"13"}},
                 {"03", "", "2014", 4, 0, {}},
                 {"03", "<= EXERCÍCIO", "2014", 4, 0, {}},
                 {"03", "<= EXERCÍCIO", "2016", 4, 19, {carga}},
                 {"03", "<= EXERCÍCIO", "1849", 4, 19, {carga}},
                 {"03", ">= EXERCÍCIO", "2014", 4, 19, {carga}},
                 {"03", "= EXERCÍCIO", "2015", 4, 0, {}},
                 {"99", "", "2016", 4, 19, {"CARGA MENSAL (99/2015)"}},
                 {"03", "= EXERCÍCIO", "2015/02", 7, 0, {}},
                 {"03", "= EXERCÍCIO", "2015/04", 7, 19, {carga}},
                 {"03", "= EXERCÍCIO", "2016/01", 7, 0, {}},
                 {"03", "= EXERCÍCIO", "02/2015", 7, 0, {}},
                 {"03", "<= EXERCÍCIO", "2015/13", 7, 19, {carga}},
                 {"03", "", "2015/13", 7, 0, {}},
                 {"03", "", "2015-02", 7, 19, {carga}},
                 {"03", "", "2015", 5, 19, {carga}},
                 {"MS", "<= MÊS", "02", 2, 19, {"CARGA MENSAL (MS/2015)"}},  // month not a number
             });
}

TEST_F(Checagens, CompetenciaDeCampoInteiroComparaOMes) {
    // The fixture's field description is switched to type 'I' for this test; with size 0, "03"
    // passes and "3" gives 19.
    SessaoCarga::campo.vgcTipo = 'I';
    conferir(mtdValidar_Competencia, "Erro em --> mtdValidar_Competencia", "FOLHA_Mes",
             {{"03", "", "03", 0, 0, {}}, {"03", "", "3", 0, 19, {"CARGA MENSAL (03/2015)"}}});
}

TEST_F(Checagens, CompetenciaDataPorPalavraChave) {
    const std::string menor = "deve ser uma data menor ou igual a da competência da carga enviada (03/2015)";
    const std::string maior = "deve ser uma data maior ou igual a da competência da carga enviada (03/2015)";
    // Invalid dates give 29. "<= DATA ATUAL" is bounded by the processing date 10/04/2015. "DATA
    // FUTURA" starts at the load month's first day, or at 01/01/2015 for month 99. "= DATA
    // MOVIMENTO" takes one date per month: 31/12/2014 for 99, 01/01/2015 for 00, each month's last
    // day otherwise. An unknown keyword accepts any date.
    conferir(mtdValidar_CompetenciaData, "Erro em --> mtdValidar_CompetenciaData", "CONT_Data",
             {
                 {"03", "", "15/03/2015", 10, 0, {}},
                 {"03", "", "31/02/2015", 10, 29, {"CARGA MENSAL (03/2015)"}},
                 {"03", "<= DATA ATUAL", "10/04/2015", 10, 0, {}},
                 {"03", "<= DATA ATUAL", "11/04/2015", 10, 44, {"10/04/2015"}},
                 {"03", "DATA FUTURA", "01/03/2015", 10, 0, {}},
                 {"03", "DATA FUTURA", "28/02/2015", 10, 17, {"01/03/2015"}},
                 {"99", "DATA FUTURA", "31/12/2014", 10, 17, {"01/01/2015"}},
                 {"03", "DATA FUTURA", "2015-03-01", 10, 17, {""}},
                 {"03", "<= EXERCÍCIO", "31/03/2015", 10, 0, {}},
                 {"03", "<= EXERCÍCIO", "31/12/2014", 10, 0, {}},
                 {"03", "<= EXERCÍCIO", "01/04/2015", 10, 85, {menor}},
                 {"03", ">= EXERCÍCIO", "01/01/2015", 10, 0, {}},
                 {"03", ">= EXERCÍCIO", "31/12/2014", 10, 85, {maior}},
                 {"03", "MESMO EXERCÍCIO", "31/12/2015", 10, 0, {}},
                 {"03", "MESMO EXERCÍCIO", "31/12/2014", 10, 29, {"CARGA MENSAL (03/2015)"}},
                 {"03", "= CARGA", "15/03/2015", 10, 0, {}},
                 {"03", "= CARGA", "15/04/2015", 10, 29, {"CARGA MENSAL (03/2015)"}},
                 {"99", "= DATA MOVIMENTO", "31/12/2014", 10, 0, {}},
                 {"99", "= DATA MOVIMENTO", "30/12/2014", 10, 47, {"2014"}},
                 {"00", "= DATA MOVIMENTO", "01/01/2015", 10, 0, {}},
                 {"00", "= DATA MOVIMENTO", "02/01/2015", 10, 46, {"2015"}},
                 {"13", "= DATA MOVIMENTO", "31/12/2015", 10, 0, {}},
                 {"03", "= DATA MOVIMENTO", "31/03/2015", 10, 0, {}},
                 {"99", "MOVIMENTO CONTÁBIL", "01/01/2015", 10, 0, {}},
                 {"99", "MOVIMENTO CONTÁBIL", "31/12/2014", 10, 46, {"2015"}},
                 {"03", "MOVIMENTO CONTÁBIL", "01/02/2015", 10, 29, {"CARGA MENSAL (03/2015)"}},
                 {"03", "OUTRA REGRA", "01/02/2001", 10, 0, {}},
             });
}

TEST_F(Checagens, CompetenciaDataComparaComOutroCampoDoRegistro) {
    // A competence "C.<field>" names a field of the current record, so its value comes from this
    // record.
    registro({{"DATA_INICIO", "10/03/2015"}});
    conferir(mtdValidar_CompetenciaData, "Erro em --> mtdValidar_CompetenciaData", "DATA_FIM",
             {
                 {"03", "C.DATA_INICIO", "10/03/2015", 10, 0, {}},
                 {"03", "C.DATA_INICIO", "09/03/2015", 10, 10, {"DATA_INICIO", "10/03/2015"}},
                 {"03", "C.DATA_INICIO", "09/13/2015", 10, 29, {"CARGA MENSAL (03/2015)"}},
             });
}

TEST_F(Checagens, CPFECNPJRegistramMensagens39E40) {
    // Both pass in their punctuated forms; the bare CPF digits below fail with 39.
    EXPECT_TRUE(mtdValidar_CPF(contexto(), "PESS_CPF", "123.456.789-09", "CONTRATO.XML", 4));
    EXPECT_TRUE(mtdValidar_CNPJ(contexto(), "PJ_CNPJ", "11.222.333/0001-81", "CONTRATO.XML", 4));
    EXPECT_TRUE(lerAchados(s).empty());
    EXPECT_FALSE(mtdValidar_CPF(contexto(), "PESS_CPF", "12345678909", "CONTRATO.XML", 4));
    conferirAchado(false, "Erro em --> mtdValidar_CPF", "PESS_CPF", "12345678909", 39, {});
    mtdLimparErros(s);
    // A wrong check digit gives 40; the finding also carries the field name.
    EXPECT_FALSE(mtdValidar_CNPJ(contexto(), "PJ_CNPJ", "11.222.333/0001-80", "CONTRATO.XML", 4));
    const auto achados = lerAchados(s);
    ASSERT_EQ(achados.size(), 1u);
    EXPECT_EQ(achados[0].tipoErro, "Erro em --> mtdValidar_CNPJ");
    EXPECT_EQ(achados[0].descricao, mensagem(40, {"PJ_CNPJ", "11.222.333/0001-80"}));
    EXPECT_EQ(achados[0].nomeCampo, "PJ_CNPJ");
}

TEST_F(Checagens, ConteudoValidoRegistraMensagem8ComAListaSemApostrofos) {
    EXPECT_TRUE(mtdValidar_ConteudoValido(contexto(), "CONT_Tipo", "02", "'01','02'", "CONTRATO.XML", 4));
    // The list compares whole texts, so "2" is not "02". The message lists the items without
    // apostrophes, under the label of mtdVerificarConteudoPermitido.
    EXPECT_FALSE(mtdValidar_ConteudoValido(contexto(), "CONT_Tipo", "2", "'01','02'", "CONTRATO.XML", 4));
    conferirAchado(false, "Erro em --> mtdVerificarConteudoPermitido", "CONT_Tipo", "2", 8, {"01,02"});
    // A list that is not in the quoted form throws.
    EXPECT_THROW(mtdValidar_ConteudoValido(contexto(), "CONT_Tipo", "2", "x...9", "CONTRATO.XML", 4),
                 ErroConversao);
}

TEST_F(Checagens, AtivoInativoSoEPreenchidoPorRegimeProprio) {
    // Without RPPS the field must stay empty and a value gives 120. With RPPS it must hold a
    // listed value, and empty fails under the list check's label.
    s.carga.vgbFiscalizadoRPPS = false;
    EXPECT_TRUE(mtdValidar_ConteudoValido(contexto(), "PFG_AtivoInativo", "", "'1','2'", "CONTRATO.XML", 4));
    EXPECT_FALSE(
        mtdValidar_ConteudoValido(contexto(), "PFG_AtivoInativo", "1", "'1','2'", "CONTRATO.XML", 4));
    conferirAchado(false, "Erro em --> mtdValidar_ConteudoCondicional", "PFG_AtivoInativo", "1", 120, {});
    mtdLimparErros(s);
    s.carga.vgbFiscalizadoRPPS = true;
    EXPECT_TRUE(mtdValidar_ConteudoValido(contexto(), "PFG_AtivoInativo", "1", "'1','2'", "CONTRATO.XML", 4));
    EXPECT_FALSE(mtdValidar_ConteudoValido(contexto(), "PFG_AtivoInativo", "", "'1','2'", "CONTRATO.XML", 4));
    EXPECT_EQ(lerAchados(s).at(0).tipoErro, "Erro em --> mtdVerificarConteudoPermitido");
}

TEST_F(Checagens, ConteudoCondicionalRegistraMensagem23) {
    const auto checar = [&](std::string_view valor, std::string_view complemento) {
        return mtdValidar_ConteudoCondicional(contexto(), "CONT_Motivo", valor, "CONT_Situacao", complemento,
                                              "'1','2'", "CONTRATO.XML", 4);
    };
    // The value is required when the other field is in the list; a lone space passes with "3".
    EXPECT_TRUE(checar("texto", "2"));
    EXPECT_TRUE(checar(" ", "3"));
    EXPECT_TRUE(lerAchados(s).empty());
    // Empty with "2" gives 23 with the other field, its value, the list without apostrophes and
    // the field again.
    EXPECT_FALSE(checar("", "2"));
    conferirAchado(false, "Erro em --> mtdValidar_ConteudoCondicional", "CONT_Motivo", "", 23,
                   {"CONT_Situacao", "2", "1,2", "CONT_Situacao"});
    mtdLimparErros(s);
    // Text with a value outside the list also fails, with exactly one finding.
    EXPECT_FALSE(checar("texto", "3"));
    EXPECT_EQ(lerAchados(s).size(), 1u);
}

TEST(Mascara, ComparaPosicaoAPosicao) {
    struct Caso {
        std::string mascara, valor;
        bool esperado;
        int posicao;
    };
    // "9" takes a digit, "A" an uppercase letter, "X" a letter or a digit, and anything else
    // itself. Position 0 means the lengths differ; otherwise it is the 1-based place of the first
    // mismatch, so "(1A)" fails at 3. Non-ASCII characters count as one place each.
    for (const auto& c : std::vector<Caso>{{"(99)9999-9999", "(12)3456-7890", true, -1},
                                           {"(99)9999-9999", "(12)34567890", false, 0},
                                           {"(99)9999-9999", "(1A)3456-7890", false, 3},
                                           {"AX9", "BZ1", true, -1},
                                           {"AX9", "B71", true, -1},
                                           {"AX9", "1Z1", false, 1},
                                           {"AX9", "Bz1", false, 2},
                                           {"AX9", "BZÁ", false, 3},
                                           {"9.9", "1,1", false, 2},
                                           // characters outside ASCII: positions count characters
                                           {"AÇ9", "BÇ1", true, -1},
                                           {"AÇ9", "BÇA", false, 3},
                                           {"A-9", "BÇ1", false, 2},
                                           {"99", "1é", false, 2},
                                           {"ÇÇ9", "ÇÇ", false, 0},
                                           {"", "", true, -1}}) {
        // Starts at -1, the expected value on success, so success cases hold whether the check
        // writes it or leaves it.
        int posicao = -1;
        EXPECT_EQ(mtdValidar_Mascara(c.mascara, c.valor, posicao), c.esperado) << c.mascara << " " << c.valor;
        EXPECT_EQ(posicao, c.posicao) << c.mascara << " " << c.valor;
    }
}

// The keywords of a competence found once for a field answer as the search for each in the text: every
// keyword alone, the ones that hold others ("<= EXERCÍCIO_OU_ZERO" holds "<= EXERCÍCIO"), several in one
// text, and only for the field's own text.
TEST(Competencia, PalavrasAchadasUmaVezComoABuscaNoTexto) {
    // Empty text, a field reference, two keywords together and unrelated text, followed by each
    // keyword's own text.
    std::vector<std::string> textos = {"", "C.IPLIC_Data", "<= EXERCÍCIO E CARGA ESPECIAL", "nada"};
    for (const checagens::Palavra& p : checagens::kPalavras) textos.emplace_back(p.texto);
    for (const std::string& texto : textos) {
        EstadoCampo e;
        e.asCompetencia = texto;
        prepararCompetencia(e);
        // Passing the same string object that was prepared returns its keyword bits.
        const uint32_t* palavras = e.palavrasDaCompetencia(e.asCompetencia);
        ASSERT_EQ(palavras != nullptr, !texto.empty()) << texto;
        const std::string copia = texto;
        // A copy with equal content gets null, so the lookup answers only for the object it was
        // prepared for.
        EXPECT_EQ(e.palavrasDaCompetencia(copia), nullptr);
        if (!palavras) continue;
        for (const checagens::Palavra& p : checagens::kPalavras)
            EXPECT_EQ(((*palavras >> p.bit) & 1u) != 0, contem(texto, p.texto)) << texto << " / " << p.texto;
    }
}

// The quick test of a field's mask by bytes, eight at a time: it accepts a value exactly when every
// byte is in its place's range, and what it accepts the check by characters accepts too. Masks of
// every size around the eight-byte steps, with literal bytes (accented ones among them) and values
// off by one byte at each place.
TEST(Mascara, TesteRapidoPorBytesConcordaComAChecagem) {
    // A fixed seed makes every run draw the same masks and values.
    std::mt19937 sorteio(1213);
    // If the source is UTF-8, Ç takes two bytes. The draw below picks it as a whole, while the
    // repeated 9s and As weight the masks towards digits and letters.
    const std::string simbolos = "99999AAA.-/()Ç";
    for (int rodada = 0; rodada < 300; ++rodada) {
        std::string texto;
        // Draws a target of 1 to 19 bytes and appends symbols until it is reached; a final Ç can
        // pass it by one byte.
        for (size_t n = 1 + sorteio() % 19; texto.size() < n;) {
            const size_t k = sorteio() % (simbolos.size() - 1);
            texto += k == simbolos.size() - 2 ? std::string("Ç") : std::string(1, simbolos[k]);
        }
        const Mascara mascara(texto);
        // A value that fits, byte by byte.
        std::string valor;
        // Builds a matching value byte by byte: a random digit for '9', a random uppercase letter
        // for 'A', the same byte for anything else, including each byte of Ç.
        for (const char m : texto)
            valor += m == '9'   ? static_cast<char>('0' + sorteio() % 10)
                     : m == 'A' ? static_cast<char>('A' + sorteio() % 26)
                                : m;
        int posicao = 0;
        EXPECT_TRUE(mascara.aceitaPorBytes(valor)) << texto << " " << valor;
        EXPECT_TRUE(mtdValidar_Mascara(texto, valor, posicao)) << texto << " " << valor;
        // The same value with one byte changed at each place, to each side of its range and beyond.
        for (size_t i = 0; i < valor.size(); ++i)
            for (const int passo : {-1, 1, 10, 26, 128}) {
                std::string outro = valor;
                // The cast wraps the changed byte into 0..255, so a step of 128 can land below or
                // above its range.
                outro[i] = static_cast<char>(static_cast<unsigned char>(outro[i]) + passo);
                const unsigned char b = static_cast<unsigned char>(outro[i]);
                const char m = texto[i];
                // Expected result for the changed byte: it fits when it stays in its place's range
                // or, for a literal, equals it exactly.
                const bool cabe = m == '9'   ? (b >= '0' && b <= '9')
                                  : m == 'A' ? (b >= 'A' && b <= 'Z')
                                             : b == static_cast<unsigned char>(m);
                EXPECT_EQ(mascara.aceitaPorBytes(outro), cabe) << texto << " " << i << " " << passo;
                // The agreement is checked one way only: whatever the quick test accepts, the
                // character check must accept too.
                if (mascara.aceitaPorBytes(outro)) {
                    EXPECT_TRUE(mtdValidar_Mascara(texto, outro, posicao));
                }
            }
        // One byte too many is rejected, so the lengths must match.
        EXPECT_FALSE(mascara.aceitaPorBytes(valor + "9"));
    }
    EXPECT_FALSE(Mascara("AX9").aceitaPorBytes("BZ1"));  // no quick test with "X": the check decides
}

}  // namespace
}  // namespace nevra
