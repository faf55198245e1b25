// The desktop program: one main window over the validation engine.
#include <QApplication>

#include "shell/aplicacao.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return nevra::janela::executarPrograma(app);
}
