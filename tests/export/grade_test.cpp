// Sorting by a column title and filtering the error grid's rows, on the error list itself.
#include "export/grade.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comum/porta_gravadora.h"
#include "rulebase/tabela.h"
#include "sessao/erros.h"
#include "sessao/sessao.h"

namespace nevra {
namespace {

const std::vector<std::string> kColunas = {"NOMEARQUIVOXML", "DESCRERRO", "NOMECAMPO", "NUMLINHA"};

// The columns to the right of `campo` in the grid's designed order.
std::vector<std::string> aDireita(const std::string& campo) {
    std::vector<std::string> r;
    bool depois = false;
    for (const std::string& c : kColunas) {
        if (depois) r.push_back(c);
        if (c == campo) depois = true;
    }
    return r;
}

class Grade : public ::testing::Test {
  protected:
    Grade() : s(porta) { mtdLimparErros(s); }
    void erro(const char* arquivo, const char* campo, int linha, const char* descricao = "d") {
        mtdRegistrarErro(s, linha, arquivo, "r", campo, descricao);
    }
    // The view as "ARQUIVO/CAMPO/LINHA" texts, first to last.
    std::vector<std::string> visao() {
        std::vector<std::string> r;
        for (int i = 0; i < s.cdsErros.quantidadeRegistros(); ++i) {
            const LinhaTabela l = s.cdsErros.linhaDaVisao(i);
            r.push_back(l.texto("NOMEARQUIVOXML") + "/" + l.texto("NOMECAMPO") + "/" + l.texto("NUMLINHA"));
        }
        return r;
    }
    void clicar(const std::string& campo) { grdErroTitleButtonClick(s, campo, aDireita(campo)); }

    teste::PortaGravadora porta;
    Sessao s;
};

TEST_F(Grade, CliquesNoTituloAlternamADirecaoSoNaColunaClicada) {
    erro("A.XML", "X", 2);
    erro("B.XML", "X", 1);
    erro("A.XML", "X", 1);
    clicar("NOMEARQUIVOXML");
    EXPECT_FALSE(s.vibDescending);
    EXPECT_EQ(visao(), (std::vector<std::string>{"A.XML/X/1", "A.XML/X/2", "B.XML/X/1"}));
    clicar("NOMEARQUIVOXML");
    EXPECT_TRUE(s.vibDescending);
    // Descending on the file only: the lines stay ascending within a file.
    EXPECT_EQ(visao(), (std::vector<std::string>{"B.XML/X/1", "A.XML/X/1", "A.XML/X/2"}));
    clicar("NOMEARQUIVOXML");
    EXPECT_FALSE(s.vibDescending);
    EXPECT_EQ(visao().front(), "A.XML/X/1");
    clicar("NOMEARQUIVOXML");
    EXPECT_TRUE(s.vibDescending);
    // Another column starts ascending.
    clicar("NUMLINHA");
    EXPECT_FALSE(s.vibDescending);
    EXPECT_EQ(s.visCampoOrdem, "NUMLINHA");
    EXPECT_EQ(s.cdsErros.numeroRegistro(), 1);
}

TEST_F(Grade, ChavesSaoAColunaClicadaEAsADireita) {
    erro("B.XML", "Y", 1);
    erro("A.XML", "Y", 3);
    erro("C.XML", "X", 2);
    erro("A.XML", "Y", 2);
    clicar("NOMECAMPO");  // NOMECAMPO, then NUMLINHA; the file plays no part
    EXPECT_EQ(visao(), (std::vector<std::string>{"C.XML/X/2", "B.XML/Y/1", "A.XML/Y/2", "A.XML/Y/3"}));
    clicar("NUMLINHA");  // the last column: by itself, stable for equal lines
    EXPECT_EQ(visao(), (std::vector<std::string>{"B.XML/Y/1", "C.XML/X/2", "A.XML/Y/2", "A.XML/Y/3"}));
    // A closed list or an unknown field changes nothing and reports ascending.
    EXPECT_FALSE(ordenarPorColuna(s.cdsErros, "NAOEXISTE", {}));
    Tabela fechada;
    EXPECT_FALSE(ordenarPorColuna(fechada, "NOMEARQUIVOXML", {}));
}

TEST_F(Grade, FiltroContaAsLinhasVisiveisEMarcaALegenda) {
    for (int i = 1; i <= 5000; ++i) erro(i <= 1234 ? "PESSOA.XML" : "LEI.XML", "C", i);
    CriterioFiltro c;
    c.campo = "NOMEARQUIVOXML";
    c.valor = "pessoa";
    aplicarFiltroErros(s, {c});
    EXPECT_EQ(s.cdsErros.quantidadeRegistros(), 1234);
    EXPECT_EQ(s.tela.texto(Rotulo::lblTituloErroProcessamento),
              "1.234 erro(s) no processamento (filtro aplicado):");
    mnuLimparFiltroClick(s);
    EXPECT_EQ(s.cdsErros.quantidadeRegistros(), 5000);
    EXPECT_EQ(s.tela.texto(Rotulo::lblTituloErroProcessamento), "5.000 erro(s) no processamento:");
}

TEST_F(Grade, CriteriosDeValorEIntervalo) {
    erro("PESSOA.XML", "NOME", 5, "Valor Inválido");
    erro("LEI.XML", "NUMERO", 40, "valor ausente");
    erro("PPA.XML", "ANO", 300, "outro");
    using M = CriterioFiltro::Modo;
    using P = CriterioFiltro::Pesquisa;
    struct Caso {
        const char* nome;
        CriterioFiltro c;
        std::vector<std::string> arquivos;
    };
    const Caso casos[] = {
        {"parcial sem caixa", {"DESCRERRO", M::Valor, "VALOR", "", P::Parcial}, {"PESSOA.XML", "LEI.XML"}},
        {"parcial com caixa", {"DESCRERRO", M::Valor, "Valor", "", P::Parcial, true}, {"PESSOA.XML"}},
        {"iniciando", {"NOMEARQUIVOXML", M::Valor, "p", "", P::Iniciando}, {"PESSOA.XML", "PPA.XML"}},
        {"exata", {"NOMEARQUIVOXML", M::Valor, "ppa.xml", "", P::Exata}, {"PPA.XML"}},
        {"exata é inteira", {"NOMEARQUIVOXML", M::Valor, "ppa.xm", "", P::Exata}, {}},
        {"não contém", {"DESCRERRO", M::Valor, "valor", "", P::Parcial, false, true}, {"PPA.XML"}},
        // Numbers in a range by value, not as texts ("40" > "300" as texts).
        {"intervalo numérico", {"NUMLINHA", M::Intervalo, "10", "299"}, {"LEI.XML"}},
        {"intervalo aberto", {"NUMLINHA", M::Intervalo, "", "40"}, {"PESSOA.XML", "LEI.XML"}},
        {"intervalo de texto", {"NOMECAMPO", M::Intervalo, "b", "numero"}, {"PESSOA.XML", "LEI.XML"}},
    };
    for (const Caso& c : casos) {
        filtrarTabela(s.cdsErros, {c.c});
        std::vector<std::string> arquivos;
        for (const std::string& v : visao()) arquivos.push_back(v.substr(0, v.find('/')));
        EXPECT_EQ(arquivos, c.arquivos) << c.nome;
    }
    // Criteria on several fields must all hold.
    filtrarTabela(s.cdsErros, {casos[0].c, {"NUMLINHA", M::Intervalo, "6", ""}});
    EXPECT_EQ(s.cdsErros.quantidadeRegistros(), 1);
}

}  // namespace
}  // namespace nevra
