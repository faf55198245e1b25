// nevra-regras: compiles the readable rule base into the enciphered rule files of the program
// folder, extracts the readable sources back from them, and prints the plain lines of an
// enciphered text file (support staff read a package's control file with it).
//
//   nevra-regras compilar FONTES DESTINO   FONTES/{TABELAS,CAMPOS,VALIDACOES}.tsv ->
//                                          DESTINO/NEVRA_PRE{1,2,3}.XML
//   nevra-regras extrair DAT FONTES        DAT/NEVRA_PRE{1,2,3}.XML -> FONTES/{TABELAS,CAMPOS,VALIDACOES}.tsv
//   nevra-regras decifrar ARQUIVO          plain lines, UTF-8, on standard output
//
// Exit status: 0 on success, 1 on bad sources or files, 2 on bad usage or an unreadable file to
// decipher.
#include <cstdio>
#include <string>

#include "base/arquivos.h"
#include "rulebase/cifra.h"
#include "rulebase/fontes_regras.h"

namespace {

constexpr const char* kUso =
    "uso: nevra-regras compilar FONTES DESTINO\n"
    "     nevra-regras extrair DAT FONTES\n"
    "     nevra-regras decifrar ARQUIVO\n"
    "\n"
    "compilar  lê TABELAS.tsv, CAMPOS.tsv e VALIDACOES.tsv de FONTES e grava NEVRA_PRE1.XML,\n"
    "          NEVRA_PRE2.XML e NEVRA_PRE3.XML (valores cifrados) em DESTINO\n"
    "extrair   decifra NEVRA_PRE1.XML, NEVRA_PRE2.XML e NEVRA_PRE3.XML de DAT e grava as fontes em FONTES\n"
    "decifrar  mostra as linhas decifradas de um arquivo texto cifrado (como o arquivo de controle\n"
    "          !NEVRA_MODULO1.DAT de um pacote), uma por linha\n";

int decifrarArquivo(const char* arquivo) {
    std::string erro;
    const auto bytes = nevra::lerArquivo(arquivo, &erro);
    if (!bytes) {
        std::fprintf(stderr, "nevra-regras: não foi possível ler \"%s\": %s\n", arquivo, erro.c_str());
        return 2;
    }
    for (const std::string& linha : nevra::decifrarLinhas(*bytes)) std::printf("%s\n", linha.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::fputs(kUso, stdout);
        return 0;
    }
    if (argc == 3 && std::string(argv[1]) == "decifrar") return decifrarArquivo(argv[2]);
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
