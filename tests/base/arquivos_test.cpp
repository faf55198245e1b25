// File names of users' folders: listed, shown and matched as text, whatever bytes they are made of.
#include <gtest/gtest.h>

#include <fstream>

#include "base/arquivos.h"
#include "comum/pasta_temporaria.h"

namespace nevra {
namespace {

// "LEIÇÃO.XML" written by a system whose names are ISO-8859-1 bytes.
const std::string kNomeLatin1 = "LEI\xC7\xC3O.XML";

TEST(NomesDeArquivos, NomeQueNaoEUtf8ELidoComoWindows1252EAchadoDeVolta) {
    teste::PastaTemporaria pasta;
    std::ofstream(pasta.caminho() / kNomeLatin1) << "x";
    EXPECT_EQ(listarArquivos(pasta.caminho(), "XML"), std::vector<std::string>{"LEIÇÃO.XML"});
    EXPECT_EQ(resolverSemCaixa(pasta.caminho(), "leição.xml"), pasta.caminho() / kNomeLatin1);
    EXPECT_TRUE(arquivoExiste(pasta.caminho(), "LEIÇÃO.XML"));
    EXPECT_EQ(textoCaminho(pasta.caminho() / kNomeLatin1), textoCaminho(pasta.caminho()) + "/LEIÇÃO.XML");
    EXPECT_EQ(nomeExibido("\x80\x93"), "€“");
    EXPECT_EQ(nomeExibido("LEIÇÃO.XML"), "LEIÇÃO.XML");
}

}  // namespace
}  // namespace nevra
