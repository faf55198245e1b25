// Reading several values of the current row at once gives what reading them one by one gives.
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

}  // namespace
}  // namespace nevra
