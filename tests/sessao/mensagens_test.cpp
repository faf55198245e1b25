// Formatting findings from the catalogue.
#include <gtest/gtest.h>

#include "sessao/mensagens.h"

namespace nevra {
namespace {

TEST(Mensagens, PreencheOsMarcadoresDaEsquerdaParaADireita) {
    EXPECT_EQ(mensagem(67, {"ANEXO_01.PDF"}),
              "O arquivo \"ANEXO_01.PDF\" não foi encontrado no local de processamento");
    EXPECT_EQ(mensagem(85, {"CONT_Valor", "-1", "não pode ser negativo"}),
              "O conteúdo do campo \"CONT_Valor\" (\"-1\") não pode ser negativo");
    EXPECT_EQ(mensagem(86, {"EMP_Valor", "5", "MS", "12"}),
              "O conteúdo do campo \"EMP_Valor\" (\"5\") deve ser igual a zero na carga \"MS\" para "
              "\"ECKSA_Codigo=12");
}

TEST(Mensagens, TextoDoArgumentoNaoEhReinterpretado) {
    // An argument holding "%s" or "%d" goes in as it is, and the text around it is untouched.
    EXPECT_EQ(formatarTexto("a %s b %s c %d", {"%s", "x"}), "a %s b x c %d");
    // Missing arguments leave the remaining markers; extra ones are ignored.
    EXPECT_EQ(formatarTexto("%s e %s", {"1"}), "1 e %s");
    EXPECT_EQ(formatarTexto("%s", {"1", "2"}), "1");
}

TEST(Mensagens, Mensagem98UsaBarrasVerticaisSimples) {
    const std::string t = mensagem(98, {"C", "5", "30"});
    EXPECT_NE(t.find("em \"30|31\" OU"), std::string::npos);
    EXPECT_EQ(t.find('\\'), std::string::npos);
}

TEST(Mensagens, ForaDoCatalogoEhVazio) {
    EXPECT_EQ(mensagemCatalogo(0), "");
    EXPECT_EQ(mensagemCatalogo(123), "");
    EXPECT_EQ(mensagemCatalogo(-1), "");
    EXPECT_FALSE(mensagemCatalogo(122).empty());
}

}  // namespace
}  // namespace nevra
