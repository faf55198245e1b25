#pragma once
// What a page of the main window asks of the window around it: the engine session, whether work is
// running, running an engine operation the user started, and asking for a file.
#include <QString>
#include <functional>

namespace nevra {
struct Sessao;
}

namespace nevra::janela {

class ContextoPaginas {
  public:
    virtual Sessao& sessao() = 0;
    // True while a parameter load or a validation run is working; the pages then leave the session
    // as the work found it.
    virtual bool ocupado() const = 0;
    // Runs an engine operation the user started, with the window marked busy (so a nested message
    // pump cannot start a second one or close the window); an unexpected failure is reported.
    virtual void executarOperacao(const char* nome, const std::function<void()>& operacao) = 0;
    // Asks the user for a table-list file: title, save (true) or open; "" when cancelled.
    virtual QString escolherArquivo(const QString& titulo, bool salvar) = 0;

  protected:
    ~ContextoPaginas() = default;
};

}  // namespace nevra::janela
