// nevra-regras: compiles the readable rule base into the enciphered rule files of the program
// folder, and extracts the readable sources back from them.
//
//   nevra-regras compilar FONTES DESTINO   FONTES/{TABELAS,CAMPOS,VALIDACOES}.tsv ->
//   DESTINO/NEVRA_PRE{1,2,3}.XML nevra-regras extrair DAT FONTES        DAT/NEVRA_PRE{1,2,3}.XML ->
//   FONTES/{TABELAS,CAMPOS,VALIDACOES}.tsv
//
// Exit status: 0 on success, 1 on bad sources or files, 2 on bad usage.
#include <cstdio>
#include <string>

#include "rulebase/fontes_regras.h"

namespace {

constexpr const char* kUso =
    "uso: nevra-regras compilar FONTES DESTINO\n"
    "     nevra-regras extrair DAT FONTES\n"
    "\n"
    "compilar  lê TABELAS.tsv, CAMPOS.tsv e VALIDACOES.tsv de FONTES e grava NEVRA_PRE1.XML,\n"
    "          NEVRA_PRE2.XML e NEVRA_PRE3.XML (valores cifrados) em DESTINO\n"
    "extrair   decifra NEVRA_PRE1.XML, NEVRA_PRE2.XML e NEVRA_PRE3.XML de DAT e grava as fontes em FONTES\n";

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::fputs(kUso, stdout);
        return 0;
    }
    if (argc != 4) {
        std::fputs(kUso, stderr);
        return 2;
    }
    const std::string comando = argv[1];
    nevra::Resultado r;
    if (comando == "compilar")
        r = nevra::compilarRegras(argv[2], argv[3]);
    else if (comando == "extrair")
        r = nevra::extrairRegras(argv[2], argv[3]);
    else {
        std::fprintf(stderr, "nevra-regras: comando desconhecido \"%s\"\n\n%s", comando.c_str(), kUso);
        return 2;
    }
    if (!r) {
        std::fprintf(stderr, "nevra-regras: %s\n", r.mensagem.c_str());
        return 1;
    }
    return 0;
}
