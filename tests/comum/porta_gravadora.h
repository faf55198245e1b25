#pragma once
// Recording fake of the engine's port: keeps every dialog shown and every caption written, and
// answers dialogs from a queue (OK when the queue is empty), so tests assert what a user saw.
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sessao/porta_ui.h"

namespace nevra::teste {

class PortaGravadora : public PortaUI {
  public:
    std::vector<Mensagem> mensagens;
    std::deque<int> respostas;
    std::vector<std::string> operacoes;  // successive texts of lblOperacao
    int bombeamentos = 0;                // times pending messages were let run
    int focosGrade = 0;
    int temporizadorLigado = 0, temporizadorDesligado = 0, acoesTemporizador = 0;
    std::vector<std::string> progresso;  // progress-window events
    // Called on every message pump (tests use it to press "cancel" mid-run).
    std::function<void()> aoProcessar;
    std::vector<Controle> focos;                // controls given the focus
    std::vector<PedidoArquivo> pedidosArquivo;  // save dialogs shown
    // The save dialog's answer: nothing = cancelled.
    std::optional<std::filesystem::path> arquivoEscolhido;

    int exibirMensagem(const Mensagem& m) override {
        mensagens.push_back(m);
        if (respostas.empty()) return m.tipo == mtConfirmacao ? mrNao : mrOK;
        const int r = respostas.front();
        respostas.pop_front();
        return r;
    }
    void processarMensagens() override {
        ++bombeamentos;
        if (aoProcessar) aoProcessar();
    }
    void telaAlterada(const Tela& t, Alteracao a) override {
        if (a == Alteracao::Texto) {
            const std::string& op = t.texto(Rotulo::lblOperacao);
            if (operacoes.empty() || operacoes.back() != op) operacoes.push_back(op);
        }
    }
    void focarGradeErros() override { ++focosGrade; }
    void focarControle(Controle c) override { focos.push_back(c); }
    std::optional<std::filesystem::path> escolherArquivoSalvar(const PedidoArquivo& p) override {
        pedidosArquivo.push_back(p);
        return arquivoEscolhido;
    }
    void temporizadorAtualizacao(bool ligado) override {
        ++(ligado ? temporizadorLigado : temporizadorDesligado);
    }
    void executarAcaoTemporizador() override { ++acoesTemporizador; }
    void progressoMostrar(const std::string& t) override { progresso.push_back("mostrar:" + t); }
    void progressoFaixa(int a, int b, const std::string& t) override {
        progresso.push_back("faixa:" + std::to_string(a) + "-" + std::to_string(b) + ":" + t);
    }
    void progressoPosicao(int p) override { progresso.push_back("pos:" + std::to_string(p)); }
    void progressoFechar() override { progresso.push_back("fechar"); }

    std::vector<std::string> textos() const {
        std::vector<std::string> r;
        for (const auto& m : mensagens) r.push_back(m.texto);
        return r;
    }
};

}  // namespace nevra::teste
