#pragma once
// The engine's port to whatever shows it: the desktop window, the command line, or the recording
// fake of the tests. The engine owns the model of what the processing page shows (`Tela`); the port
// is told when it changes and is asked to show dialogs, to let pending window messages run and to
// drive the shared progress window.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace nevra {

// Dialog kinds and their captions.
enum TipoMensagem : int { mtAtencao = 0, mtErro = 1, mtInformacao = 2, mtConfirmacao = 3 };
const char* legendaTipoMensagem(int tipo);  // "Atenção", "Erro", "Informação", "Confirmação"; "" otherwise

// Button set (bit flags) and the default-button index (0 yes, 1 no, 2 cancel, 3 abort).
enum BotaoMensagem : unsigned {
    mbSim = 1u << 0,
    mbNao = 1u << 1,
    mbOK = 1u << 2,
    mbCancelar = 1u << 3,
    mbAbortar = 1u << 4,
};
// Result codes: 0 when no dialog could be shown.
enum ResultadoMensagem : int {
    mrNenhum = 0,
    mrOK = 1,
    mrCancelar = 2,
    mrAbortar = 3,
    mrRepetir = 4,
    mrSim = 6,
    mrNao = 7
};

struct Mensagem {
    std::string texto;
    int tipo = mtAtencao;
    unsigned botoes = mbOK;
    int botaoPadrao = 0;
    std::string legenda;    // caption; empty = the kind's caption
    std::string cabecalho;  // heading; may be empty
};

// Captions the engine writes.
enum class Rotulo : int {
    lblOperacao,
    lblXML,
    lblRegistro,
    lblHoraInicio,
    lblHoraFim,
    lblTempoDecorrido,
    lblTituloErroProcessamento,
    lblQtdeArquivo,
    lblQtdeXML,
    lblQtdePDF,
    lblQtdeRTF,
    lblLocalProcessamento,
    lblTipoFiscalizado,
    lblCompetencia,
    lblTipoValidacao,
    lblTabelasObrigatorias,
    lbLlstTabelasCarga,
    lblLstTabelasExcecao,
    lblTitLeiauteQtdeTabelas,
    btnFechar,  // the caption of the close/cancel button
    Quantidade
};
const char* nomeRotulo(Rotulo r);

// Controls whose enabled state the engine sets.
enum class Controle : int {
    btnCarregarParametros,
    btnProcessar,
    btnGerarZIP,
    btnFechar,
    pnlParametros,
    grdErro,
    tbsLeiaute,
    tbsTabelasExcecao,
    tbsEnvioObrigatorio,
    cbxMesReferencia,
    chkValidarPDFnaCargaCompleta,
    edtCodUG,
    Quantidade
};
const char* nomeControle(Controle c);

enum class CorOperacao { Normal, Verde, Vermelho };

// What the processing page shows, as the engine wrote it.
struct Tela {
    std::array<std::string, static_cast<size_t>(Rotulo::Quantidade)> textos{};
    std::array<bool, static_cast<size_t>(Controle::Quantidade)> habilitado{};
    CorOperacao corOperacao = CorOperacao::Normal;
    int barraPartes = 0;
    int barraPosicao = 0;
    bool barraVisivel = false;
    bool animacaoVisivel = false;  // imgProcessando
    bool menuGradeAtivo = false;   // the error grid's context menu
    bool cursorEspera = false;

    const std::string& texto(Rotulo r) const { return textos[static_cast<size_t>(r)]; }
    bool ativo(Controle c) const { return habilitado[static_cast<size_t>(c)]; }
};

// What changed, so a window can refresh only that.
enum class Alteracao { Texto, Habilitacao, Cor, Barra, Animacao, Cursor, Listas, Seletores, Erros, Tudo };

// What a save-file dialog shows: its title, the filter ("Arquivos ZIP|*.ZIP": caption, bar, pattern),
// the extension added to a name typed without one, and the name it proposes.
struct PedidoArquivo {
    std::string titulo;
    std::string filtro;
    std::string extensao;
    std::string nomeInicial;
};

class PortaUI {
  public:
    virtual ~PortaUI() = default;
    // Shows a modal dialog and returns the result code of the button pressed.
    virtual int exibirMensagem(const Mensagem& m) = 0;
    // Lets pending window messages run (where a window sees its cancel button).
    virtual void processarMensagens() {}
    // The engine changed the page model.
    virtual void telaAlterada(const Tela&, Alteracao) {}
    // Focus requests ("the grid gets the focus").
    virtual void focarGradeErros() {}
    virtual void focarControle(Controle) {}
    // A save-file dialog that asks before overwriting: the chosen path, or nothing when cancelled.
    virtual std::optional<std::filesystem::path> escolherArquivoSalvar(const PedidoArquivo&) {
        return std::nullopt;
    }
    // The update-check timer of the version header, switched on for long work and fired once after.
    virtual void temporizadorAtualizacao(bool /*ligado*/) {}
    virtual void executarAcaoTemporizador() {}

    // The shared progress window (one at a time).
    virtual void progressoMostrar(const std::string& /*titulo*/) {}
    virtual void progressoFaixa(int /*min*/, int /*max*/, const std::string& /*texto*/) {}
    virtual void progressoPosicao(int /*posicao*/) {}
    virtual void progressoFechar() {}
};

// A port that shows nothing and answers every dialog with OK (or the default for confirmations).
class PortaSilenciosa : public PortaUI {
  public:
    int exibirMensagem(const Mensagem&) override { return mrOK; }
};

}  // namespace nevra
