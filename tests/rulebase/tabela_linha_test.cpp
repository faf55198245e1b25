// Rows read without moving the cursor read as the table reads on that row; reading several values of
// the current row at once gives what reading them one by one gives.
#include <gtest/gtest.h>

#include "rulebase/tabela.h"

namespace nevra {
namespace {

constexpr const char* kTresLinhas =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
    "<FIELD attrname=\"A\" fieldtype=\"string\" WIDTH=\"5\"/><FIELD attrname=\"N\" fieldtype=\"i4\"/>"
    "<FIELD attrname=\"B\" fieldtype=\"string\" WIDTH=\"5\"/></FIELDS></METADATA><ROWDATA>"
    "<ROW A=\"um\" N=\"1\" B=\"x\"/><ROW N=\"2\" B=\"\"/><ROW A=\"tr&amp;s\" N=\"-3\"/>"
    "</ROWDATA></DATAPACKET>";

std::vector<std::string> umAUm(const Tabela& t, const std::vector<int>& colunas) {
    std::vector<std::string> r;
    for (int c : colunas) r.emplace_back(t.valorBruto(c));
    return r;
}
std::vector<std::string> deUmaVez(const Tabela& t, const std::vector<int>& colunas) {
    std::vector<std::string_view> v{"lixo"};
    t.valoresBrutos(colunas, v);
    return {v.begin(), v.end()};
}

TEST(TabelaLinha, ValoresDeUmaVezIguaisAosLidosUmAUmComFiltroENulos) {
    Tabela t;
    t.abrirDeTexto(kTresLinhas);
    const std::vector<int> colunas{2, 0, 1, 0};
    for (bool filtro : {false, true}) {
        if (filtro) {
            t.definirFiltro("N <> 2");
            t.filtrar(true);
        }
        for (t.primeiro(); !t.fim(); t.proximo()) EXPECT_EQ(deUmaVez(t, colunas), umAUm(t, colunas));
    }
    t.primeiro();
    EXPECT_EQ(deUmaVez(t, {0, 1, 2}), (std::vector<std::string>{"um", "1", "x"}));

    // Stored rows in file order, whatever the filter (row 2 is filtered out) and the cursor.
    std::vector<std::string_view> v;
    for (int i = 0; i < t.quantidadeLinhasGravadas(); ++i) {
        t.valoresBrutosGravados(i, colunas, v);
        const LinhaTabela l = t.linhaGravada(i);
        for (size_t k = 0; k < colunas.size(); ++k) EXPECT_EQ(v[k], l.valorBruto(colunas[k])) << i;
    }
    EXPECT_EQ(t.numeroRegistro(), 1);
    EXPECT_THROW(t.valoresBrutosGravados(3, colunas, v), ErroTabela);
    EXPECT_THROW(t.valoresBrutosGravados(0, {5}, v), ErroTabela);
    EXPECT_THROW(t.valoresBrutosGravados(0, {0, -1}, v), ErroTabela);
}

TEST(TabelaLinha, LinhaPendenteEColunaOuLinhaInexistente) {
    Tabela t;
    t.criar({{"A", TipoCampo::Texto, 5}, {"B", TipoCampo::Texto, 5}});
    EXPECT_THROW(deUmaVez(t, {0}), ErroTabela);  // no current row
    EXPECT_TRUE(deUmaVez(t, {}).empty());
    t.anexar();
    t.definirTexto(1, "novo");
    EXPECT_EQ(deUmaVez(t, {0, 1}), (std::vector<std::string>{"", "novo"}));
    t.gravar();
    EXPECT_EQ(deUmaVez(t, {1}), std::vector<std::string>{"novo"});
    EXPECT_THROW(deUmaVez(t, {0, 2}), ErroTabela);
    EXPECT_THROW(deUmaVez(t, {-1}), ErroTabela);
}

// Any row of the view, the current row, and every row in file order, read while the cursor stays put.
TEST(TabelaLinha, LinhasLidasSemMoverOCursor) {
    Tabela t;
    t.abrirDeTexto(kTresLinhas);
    t.definirFiltro("N <> 1");
    t.filtrar(true);
    t.adicionarIndice("porN", "N");
    t.selecionarIndice("porN");  // view: N = -3, then N = 2
    t.irPara(2);
    ASSERT_EQ(t.quantidadeRegistros(), 2);
    EXPECT_EQ(t.linhaDaVisao(0).comoInteiro(1), -3);
    EXPECT_EQ(t.linhaDaVisao(0).texto("a"), "tr&s");
    EXPECT_EQ(t.linhaDaVisao(1).comoTexto(1), "2");
    EXPECT_TRUE(t.linhaDaVisao(1).nulo("A"));
    EXPECT_EQ(t.linhaCorrente().comoInteiro(1), 2);
    EXPECT_EQ(t.numeroRegistro(), 2);  // untouched
    // Every row in file order, whatever filter and index the view has.
    ASSERT_EQ(t.quantidadeLinhasGravadas(), 3);
    std::vector<int64_t> ns;
    for (int i = 0; i < 3; ++i) ns.push_back(t.linhaGravada(i).comoInteiro(1));
    EXPECT_EQ(ns, (std::vector<int64_t>{1, 2, -3}));
    EXPECT_THROW(t.linhaDaVisao(2), ErroTabela);
    EXPECT_THROW(t.linhaGravada(-1), ErroTabela);
    EXPECT_THROW(t.linhaDaVisao(0).texto("Z"), ErroTabela);
}

TEST(TabelaLinha, LinhaCorrenteSemRegistroOuTabelaFechadaFalhaComoATabela) {
    Tabela t;
    EXPECT_FALSE(t.linhaCorrente().existe());
    EXPECT_THROW(t.linhaCorrente().comoTexto(0), ErroTabela);
    t.criar({{"A", TipoCampo::Texto, 5}});
    try {
        t.linhaCorrente().comoTexto(0);
        FAIL();
    } catch (const ErroTabela& e) {
        EXPECT_STREQ(e.what(), "Nenhum registro corrente");
    }
    t.anexar();
    t.definirTexto(0, "novo");
    EXPECT_EQ(t.linhaCorrente().comoTexto(0), "novo");  // the pending row
    t.gravar();
    t.fechar();
    EXPECT_THROW(t.comoTexto(0), ErroTabela);
    EXPECT_EQ(LinhaTabela().indiceCampo("A"), -1);
    EXPECT_THROW(LinhaTabela().nulo(0), ErroTabela);
}

}  // namespace
}  // namespace nevra
