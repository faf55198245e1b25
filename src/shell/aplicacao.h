#pragma once
// Process start of the desktop program: format settings, application title and look, the one
// instance per desktop, the splash window and the main window.
class QApplication;

namespace nevra::janela {

// Fixes the number and date conventions, the application title, the style and the translations of
// the platform's standard texts. Tests call it too, so they see the program's look.
void prepararAplicacao(QApplication& app);
// The whole start: returns the process exit code (0 also when another instance was asked to show).
int executarPrograma(QApplication& app);

}  // namespace nevra::janela
