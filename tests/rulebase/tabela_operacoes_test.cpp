// Operations of the in-memory table on working tables defined in code.
#include <gtest/gtest.h>

#include "base/erro.h"
#include "base/formato.h"
#include "rulebase/tabela.h"

namespace nevra {
namespace {

// Each test gets a fresh open table with NOME (text, width 10), SEQ (integer) and OBS (text with
// no width). The default format is restored both before and after each test, so a format changed
// in one test does not carry into the next; the conversion test relies on the default, which shows
// decimals with a comma.
class TabelaTrabalho : public ::testing::Test {
  protected:
    void SetUp() override {
        restaurarFormatoPadrao();
        t.criar(
            {{"NOME", TipoCampo::Texto, 10}, {"SEQ", TipoCampo::Inteiro, 0}, {"OBS", TipoCampo::Texto, 0}});
    }
    void TearDown() override { restaurarFormatoPadrao(); }
    // Sets fields only between anexar and gravar, since setting a field outside an edit throws.
    // The written row is left as the current row.
    void incluir(std::string_view nome, int64_t seq) {
        t.anexar();
        t.definirTexto(0, nome);
        t.definirInteiro(1, seq);
        t.gravar();
    }
    // Reads the view from primeiro until fim, so the result follows the active filter and index.
    // Afterwards the cursor is at fim, still on the last row.
    std::vector<std::string> nomesNaVisao() {
        std::vector<std::string> r;
        for (t.primeiro(); !t.fim(); t.proximo()) r.push_back(t.comoTexto(0));
        return r;
    }
    Tabela t;
};

TEST_F(TabelaTrabalho, CriarDaUmaTabelaAbertaVaziaNoFim) {
    EXPECT_TRUE(t.ativa());
    EXPECT_TRUE(t.fim());
    EXPECT_EQ(t.quantidadeRegistros(), 0);
    EXPECT_EQ(t.numeroRegistro(), 0);
    EXPECT_EQ(t.quantidadeCampos(), 3);
    EXPECT_EQ(t.campo(2).tamanho, 20);  // no width: 20
    EXPECT_TRUE(t.arquivo().empty());
}

TEST_F(TabelaTrabalho, AnexarEGravarTornaOregistroCorrente) {
    incluir("ANA", 1);
    incluir("BIA", 2);
    EXPECT_EQ(t.quantidadeRegistros(), 2);
    // The last row written is current. OBS was never set, so it is null and reads as empty text.
    EXPECT_EQ(t.numeroRegistro(), 2);
    EXPECT_FALSE(t.fim());
    EXPECT_EQ(t.texto("nome"), "BIA");
    EXPECT_EQ(t.comoInteiro(1), 2);
    EXPECT_TRUE(t.nulo(2));
    EXPECT_EQ(t.comoTexto(2), "");
}

TEST_F(TabelaTrabalho, TextoMaiorQueALarguraEhCortadoPorCaracteres) {
    // Thirteen characters are cut to ten. The cut counts characters, not bytes, so the ten
    // two-byte accented letters are all kept.
    incluir("ÁÉÍÓÚÇÃÕÂÊXYZ", 1);
    EXPECT_EQ(t.comoTexto(0), "ÁÉÍÓÚÇÃÕÂÊ");
    t.anexar();
    t.definirTexto(2, std::string(25, 'x'));
    t.gravar();
    // OBS has no declared width, so it takes the default of 20, and 25 characters are cut to 20.
    EXPECT_EQ(t.comoTexto(2).size(), 20u);
}

TEST_F(TabelaTrabalho, EditarAlteraSoORegistroCorrente) {
    incluir("ANA", 1);
    incluir("BIA", 2);
    incluir("CAU", 3);
    // irPara takes a 1-based position in the view. A value set after editar is read back before
    // gravar, and only row 2 changes.
    t.irPara(2);
    t.editar();
    t.definirTexto(0, "BEATRIZ");
    EXPECT_EQ(t.comoTexto(0), "BEATRIZ");  // the pending value is read back
    t.gravar();
    EXPECT_EQ(nomesNaVisao(), (std::vector<std::string>{"ANA", "BEATRIZ", "CAU"}));
}

TEST_F(TabelaTrabalho, CancelarDescartaOQueFoiDefinido) {
    incluir("ANA", 1);
    t.editar();
    t.definirTexto(0, "ZZZ");
    // cancelar brings back the stored value. An anexar followed by cancelar adds no row.
    t.cancelar();
    EXPECT_EQ(t.comoTexto(0), "ANA");
    t.anexar();
    t.cancelar();
    EXPECT_EQ(t.quantidadeRegistros(), 1);
}

// Moving the cursor while an appended row is pending writes that row, so the count becomes 2
// without calling gravar.
TEST_F(TabelaTrabalho, NavegarGravaOPendente) {
    incluir("ANA", 1);
    t.anexar();
    t.definirTexto(0, "BIA");
    t.primeiro();
    EXPECT_EQ(t.quantidadeRegistros(), 2);
}

// A proximo past the last row sets fim but leaves the cursor on row 2. primeiro clears fim.
TEST_F(TabelaTrabalho, ProximoAposOUltimoMarcaFimEFicaNoUltimo) {
    incluir("ANA", 1);
    incluir("BIA", 2);
    t.primeiro();
    t.proximo();
    EXPECT_FALSE(t.fim());
    t.proximo();
    EXPECT_TRUE(t.fim());
    EXPECT_EQ(t.numeroRegistro(), 2);
    t.primeiro();
    EXPECT_FALSE(t.fim());
    EXPECT_EQ(t.numeroRegistro(), 1);
}

// Name lookup ignores case. A missing name gives -1 or nullptr, while indiceCampoObrigatorio
// throws with the name in the message.
TEST_F(TabelaTrabalho, CampoPorNomeIgnoraCaixaEFaltaDizNotFound) {
    EXPECT_EQ(t.indiceCampo("seq"), 1);
    EXPECT_EQ(t.indiceCampo("Seq"), 1);
    EXPECT_EQ(t.indiceCampo("NADA"), -1);
    EXPECT_EQ(t.encontrarCampo("NADA"), nullptr);
    ASSERT_NE(t.encontrarCampo("obs"), nullptr);
    EXPECT_EQ(t.encontrarCampo("obs")->nome, "OBS");
    try {
        t.indiceCampoObrigatorio("NADA");
        FAIL();
    } catch (const ErroTabela& e) {
        EXPECT_STREQ(e.what(), "Field 'NADA' not found");
    }
}

// Case folding also covers accented letters, but accents are not removed: DESCRICAO without the
// cedilla and tilde does not match.
TEST(Tabela, CampoComAcentoEhAchadoSemCaixa) {
    Tabela t;
    t.criar({{"Situação", TipoCampo::Texto, 5}, {"Descrição", TipoCampo::Texto, 5}});
    EXPECT_EQ(t.indiceCampo("DESCRIÇÃO"), 1);
    EXPECT_EQ(t.indiceCampo("situação"), 0);
    EXPECT_EQ(t.indiceCampo("DESCRICAO"), -1);
}

// With 300 columns every name is still found, and a name with an extra trailing character does not
// match a column whose name is its prefix.
TEST(Tabela, MuitasColunasSaoAchadasPeloNome) {
    std::vector<DefinicaoCampo> campos;
    for (int i = 0; i < 300; ++i) campos.push_back({"CONT_Campo" + std::to_string(i), TipoCampo::Texto, 5});
    Tabela t;
    t.criar(campos);
    for (int i = 0; i < 300; ++i) {
        ASSERT_EQ(t.indiceCampo("cont_campo" + std::to_string(i)), i);
        ASSERT_EQ(t.indiceCampo("CONT_CAMPO" + std::to_string(i) + "X"), -1);
    }
}

// A column with no label shows its own name.
TEST_F(TabelaTrabalho, RotuloMudaSoONomeDeExibicao) {
    t.definirRotulo(0, "Nome da pessoa");
    EXPECT_EQ(t.campo(0).nomeExibicao(), "Nome da pessoa");
    EXPECT_EQ(t.campo(0).nome, "NOME");
    EXPECT_EQ(t.campo(1).nomeExibicao(), "SEQ");
}

TEST_F(TabelaTrabalho, LerSemRegistroCorrenteFalha) {
    EXPECT_THROW(t.comoTexto(0), ErroTabela);
    EXPECT_THROW(t.editar(), ErroTabela);
}

TEST_F(TabelaTrabalho, DefinirForaDeEdicaoFalha) {
    incluir("ANA", 1);
    EXPECT_THROW(t.definirTexto(0, "X"), ErroTabela);
}

TEST_F(TabelaTrabalho, LocalizarComESemCaixa) {
    incluir("CONTRATO", 1);
    incluir("outro", 2);
    t.primeiro();
    // A search without the third argument is case-sensitive. When it fails, the cursor stays where
    // it was, here on row 1.
    EXPECT_FALSE(t.localizar("NOME", "contrato"));
    EXPECT_EQ(t.numeroRegistro(), 1);
    t.irPara(2);
    EXPECT_FALSE(t.localizar("NOME", "contrato"));
    EXPECT_EQ(t.numeroRegistro(), 2);  // cursor unchanged
    // The true argument makes the comparison ignore case, and the cursor moves to the row that
    // matches.
    EXPECT_TRUE(t.localizar("NOME", "contrato", true));
    EXPECT_EQ(t.numeroRegistro(), 1);
    EXPECT_TRUE(t.localizar("nome", "OUTRO", true));
    EXPECT_EQ(t.numeroRegistro(), 2);
}

// Column names are separated by ';' and a space after it is allowed. SEQ is compared as a number,
// so "02" matches 2. The first row matching all values wins, so {"ANA","2"} lands on row 2, not
// row 1. A value count that differs from the column count throws, and so does an unknown column.
TEST_F(TabelaTrabalho, LocalizarVariasColunasComparaNumeroPorValor) {
    incluir("ANA", 1);
    incluir("ANA", 2);
    incluir("BIA", 2);
    EXPECT_TRUE(t.localizar("NOME;SEQ", {"ANA", "2"}));
    EXPECT_EQ(t.numeroRegistro(), 2);
    EXPECT_TRUE(t.localizar("NOME; SEQ", {"BIA", "02"}));
    EXPECT_EQ(t.numeroRegistro(), 3);
    EXPECT_FALSE(t.localizar("NOME;SEQ", {"BIA", "1"}));
    EXPECT_THROW(t.localizar("NOME;SEQ", {"BIA"}), ErroTabela);
    EXPECT_THROW(t.localizar("NADA", "x"), ErroTabela);
}

// An empty search value matches a null field.
TEST_F(TabelaTrabalho, LocalizarValorVazioAchaNulo) {
    t.anexar();
    t.definirTexto(0, "ANA");
    t.gravar();
    EXPECT_TRUE(t.localizar("OBS", ""));
}

// Equal keys keep insertion order in both directions: C stays before B for SEQ 2. SEQ is ordered
// by value, so 10 comes last ascending and first descending. An empty index name returns to file
// order, and an unknown name throws.
TEST_F(TabelaTrabalho, IndiceAscendenteEDescendenteSaoEstaveis) {
    incluir("C", 2);
    incluir("A", 1);
    incluir("B", 2);
    incluir("D", 10);
    t.adicionarIndice("PorSeq", "SEQ");
    t.adicionarIndice("PorSeqDesc", "SEQ", true);
    t.selecionarIndice("PorSeq");
    EXPECT_EQ(t.indiceAtual(), "PorSeq");
    EXPECT_EQ(nomesNaVisao(), (std::vector<std::string>{"A", "C", "B", "D"}));  // 10 after 2: by value
    t.selecionarIndice("PorSeqDesc");
    EXPECT_EQ(nomesNaVisao(), (std::vector<std::string>{"D", "C", "B", "A"}));
    t.selecionarIndice("");
    EXPECT_EQ(nomesNaVisao(), (std::vector<std::string>{"C", "A", "B", "D"}));
    EXPECT_THROW(t.selecionarIndice("NADA"), ErroTabela);
}

// With an index selected, a new row is placed by its key: B(2) goes to position 2. Changing A's
// SEQ to 9 moves A to the end, and the cursor follows it to position 3.
TEST_F(TabelaTrabalho, IndiceSelecionadoPosicionaNovosRegistros) {
    incluir("C", 3);
    incluir("A", 1);
    t.adicionarIndice("PorSeq", "SEQ");
    t.selecionarIndice("PorSeq");
    incluir("B", 2);
    EXPECT_EQ(t.numeroRegistro(), 2);
    EXPECT_EQ(nomesNaVisao(), (std::vector<std::string>{"A", "B", "C"}));
    t.irPara(1);
    t.editar();
    t.definirInteiro(1, 9);
    t.gravar();
    EXPECT_EQ(t.numeroRegistro(), 3);
    EXPECT_EQ(nomesNaVisao(), (std::vector<std::string>{"B", "C", "A"}));
}

// The filter SEQ = 1 keeps A and C, and the cursor starts on A. After proximo, C is position 2
// even though it is third in the file.
TEST_F(TabelaTrabalho, NumeroDoRegistroEhAPosicaoNaVisao) {
    incluir("A", 1);
    incluir("B", 2);
    incluir("C", 1);
    t.definirFiltro("SEQ = 1");
    t.filtrar(true);
    EXPECT_EQ(t.quantidadeRegistros(), 2);
    t.proximo();
    EXPECT_EQ(t.comoTexto(0), "C");
    EXPECT_EQ(t.numeroRegistro(), 2);
    t.filtrar(false);
    EXPECT_EQ(t.quantidadeRegistros(), 3);
    EXPECT_EQ(t.numeroRegistro(), 1);  // the cursor goes to the first row of the new view
}

// A filter that matches nothing gives an empty view with fim set and record number 0. localizar
// searches only the view, so A is not found.
TEST_F(TabelaTrabalho, FiltroSemLinhasDaVisaoVazia) {
    incluir("A", 1);
    t.definirFiltro("NOME = 'Z'");
    t.filtrar(true);
    EXPECT_TRUE(t.filtrado());
    EXPECT_TRUE(t.fim());
    EXPECT_EQ(t.quantidadeRegistros(), 0);
    EXPECT_EQ(t.numeroRegistro(), 0);
    EXPECT_FALSE(t.localizar("NOME", "A"));
}

// The descending index by name, combined with the filter, gives C, B, A, with X filtered out. Z(9)
// is written but never counted in the view. D(4) sorts first in the view, so it becomes row 1 and
// the cursor is on it.
TEST_F(TabelaTrabalho, FiltroEIndiceSeCompoem) {
    incluir("C", 3);
    incluir("X", 9);
    incluir("A", 1);
    incluir("B", 2);
    t.adicionarIndice("PorNome", "NOME", true);
    t.selecionarIndice("PorNome");
    t.definirFiltro("SEQ <> 9");
    t.filtrar(true);
    EXPECT_EQ(nomesNaVisao(), (std::vector<std::string>{"C", "B", "A"}));
    incluir("Z", 9);  // does not pass the filter
    EXPECT_EQ(t.quantidadeRegistros(), 3);
    incluir("D", 4);
    EXPECT_EQ(t.comoTexto(0), "D");
    EXPECT_EQ(t.numeroRegistro(), 1);
}

// Integer text is trimmed, and a date column drops the time of day. Moeda keeps four decimal
// places: 105000 reads as 10,5. A text column given 60.0 stores "60", which also reads as an
// integer.
TEST_F(TabelaTrabalho, ConversoesDeTiposNaGravacaoENaLeitura) {
    Tabela x;
    x.criar({{"I", TipoCampo::Inteiro},
             {"F", TipoCampo::Flutuante},
             {"M", TipoCampo::Moeda},
             {"D", TipoCampo::Data},
             {"DH", TipoCampo::DataHora},
             {"T", TipoCampo::Texto, 30}});
    x.anexar();
    x.definirTexto(0, " 42 ");
    x.definirFloat(1, 12.5);
    x.definirMoeda(2, Moeda{105000});
    x.definirDataHora(3, DataHora{2024, 2, 29, 10, 11, 12, 0});
    x.definirTexto(4, "01/03/2024 08:09:10");
    x.definirFloat(5, 60);
    x.gravar();
    EXPECT_EQ(x.comoTexto(0), "42");
    EXPECT_EQ(x.comoTexto(1), "12,5");
    EXPECT_EQ(x.comoTexto(2), "10,5");
    EXPECT_EQ(x.comoMoeda(2), Moeda{105000});
    EXPECT_EQ(x.comoTexto(3), "29/02/2024");
    EXPECT_EQ(x.comoDataHora(3), (DataHora{2024, 2, 29, 0, 0, 0, 0}));
    EXPECT_EQ(x.comoTexto(4), "01/03/2024 08:09:10");
    EXPECT_EQ(x.comoTexto(5), "60");
    EXPECT_EQ(x.comoInteiro(5), 60);
    EXPECT_DOUBLE_EQ(x.comoFloat(0), 42.0);
    x.editar();
    // Non-numeric text, an impossible date and a value past 32 bits each throw ErroConversao.
    // Empty text sets the field to null.
    EXPECT_THROW(x.definirTexto(0, "abc"), ErroConversao);
    EXPECT_THROW(x.definirTexto(3, "31/02/2024"), ErroConversao);
    EXPECT_THROW(x.definirTexto(0, "3000000000"), ErroConversao);  // beyond 32 bits
    x.definirTexto(0, "");
    EXPECT_TRUE(x.nulo(0));
    x.definirTexto(5, "abc");
    x.gravar();
    // Text that is not a number or a date throws only when it is read as one. A null integer reads
    // as 0.
    EXPECT_THROW(x.comoInteiro(5), ErroConversao);
    EXPECT_THROW(x.comoDataHora(5), ErroConversao);
    EXPECT_EQ(x.comoInteiro(0), 0);  // null
}

// fechar clears the columns, rows and indices, and navigating a closed table throws. criar can
// then define it again, with no index selected.
TEST_F(TabelaTrabalho, FecharLiberaEPermiteDefinirDeNovo) {
    incluir("A", 1);
    t.adicionarIndice("PorSeq", "SEQ");
    t.fechar();
    EXPECT_FALSE(t.ativa());
    EXPECT_EQ(t.quantidadeRegistros(), 0);
    EXPECT_EQ(t.quantidadeCampos(), 0);
    EXPECT_THROW(t.primeiro(), ErroTabela);
    t.criar({{"X", TipoCampo::Texto, 5}});
    EXPECT_TRUE(t.ativa());
    EXPECT_EQ(t.quantidadeCampos(), 1);
    EXPECT_TRUE(t.indiceAtual().empty());
}

// The move carries the rows to outra. t is used again only after a new Tabela is assigned to it.
TEST_F(TabelaTrabalho, MoverTabelaLevaOConteudo) {
    incluir("A", 1);
    Tabela outra = std::move(t);
    EXPECT_EQ(outra.quantidadeRegistros(), 1);
    t = Tabela();
    EXPECT_FALSE(t.ativa());
}

}  // namespace
}  // namespace nevra
