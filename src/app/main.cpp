// The desktop program: one main window over the validation engine. "--versao" prints the program's
// version and ends, without a window (the self-update runs a new program file that way before it
// keeps it).
#include <QApplication>
#include <cstdio>
#include <cstring>

#include "shell/aplicacao.h"

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--versao") == 0) {
        std::printf("%s\n", NEVRA_VERSAO);
        return 0;
    }
    QApplication app(argc, argv);
    return nevra::janela::executarPrograma(app);
}
