#pragma once
// The engine session: every process-wide value, working table and work list that the validation
// road reads and writes, the model of the processing page, and the port to the front end.
// Operations are free functions over a `Sessao&`, grouped by subject in their own headers; checks
// and rule functions never see the session, only the plain values and contexts made from it.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/armadilha.h"
#include "base/arquivos.h"
#include "base/formato.h"
#include "base/texto.h"
#include "rulebase/catalogo_carga.h"
#include "rulebase/tabela.h"
#include "sessao/contexto_regra.h"
#include "sessao/parametros_carga.h"
#include "sessao/porta_ui.h"

namespace nevra {

struct Sessao;

// A combo box of the parameter panel as the engine sees it.
struct Seletor {
    std::vector<ItemSeletor> itens;
    int indice = -1;  // selected item, -1 for none
    bool habilitado = true;
    bool temFoco = false;

    // The selected item's caption ("" when none is selected).
    std::string legenda() const {
        return indice >= 0 && indice < static_cast<int>(itens.size()) ? itens[indice].legenda : std::string();
    }
    // The selector's value: the item's value, else the caption.
    std::string valor() const {
        if (indice >= 0 && indice < static_cast<int>(itens.size()) && !itens[indice].valor.empty())
            return itens[indice].valor;
        return legenda();
    }
    // Selects the item carrying that value; none when the list has no such item.
    bool selecionarValor(const std::string& v);
};

// The choices of the processing page's parameter panel.
struct PainelParametros {
    bool esferaMunicipal = true;  // chkEsferaMunicipal / chkEsferaEstadual
    Seletor cbxTipoFiscalizado;
    bool chkPossuiPrevidenciaPropria = true;
    Seletor cbxExercicio;
    Seletor cbxMesReferencia;
    Seletor cbxTipoCargaCompleta;
    TipoValidacao tipoValidacao = TipoValidacao::CargaCompleta;
    bool chkValidarPDFnaCargaCompleta = false;
    bool chkValidarPDFnaCargaCompletaHabilitado = true;
    bool chkValidarHASH = true;            // hidden and checked outside maintainer mode
    bool chkValidarPDF = true;             // hidden and checked outside maintainer mode
    std::string edtCodUG;                  // the unit's court code (as typed)
    std::string edtTamanhoPagPDF = "768";  // PDF page limit in kilobytes
};

// Findings of the checks go to the session's error list (mtdRegistrarErro).
class RegistradorSessao final : public Registrador {
  public:
    explicit RegistradorSessao(Sessao& s) : s_(s) {}
    void registrar(int64_t numLinha, std::string_view nomeArquivo, std::string_view rotulo,
                   const DataHora& momento, std::string_view nomeCampo, std::string_view descricao) override;

  private:
    Sessao& s_;
};

struct Sessao {
    explicit Sessao(PortaUI& porta);
    Sessao(const Sessao&) = delete;
    Sessao& operator=(const Sessao&) = delete;

    PortaUI* porta;
    Tela tela;
    PainelParametros painel;

    // Injectable clock: tests fix "now".
    std::function<DataHora()> relogio = &DataHora::agora;
    // Logged-on user, upper-cased (messages and settings file name).
    std::string usuarioLogado;

    // ---- program installation
    std::filesystem::path vgsPastaPrograma;  // the program folder
    std::string vgsArquivoPDFTools = "KSAQZ.PDFTools.exe";
    int tempoLimitePDFTools = 5;  // seconds

    // ---- versions the package control file carries
    std::string vgsVersaoPrograma = NEVRA_VERSAO;  // four dot-separated numbers
    std::string vgsVersaoRegras;                   // the rule base in use ([VersaoRegra] Versao)

    // ---- rule base
    Tabela cdsDicionarioTabela, cdsDicionarioCampo, cdsValidacao;
    Tabela cdsTabelaCripto, cdsCampoCripto, cdsValidacaoCripto;   // staging: the last file read
    std::vector<std::string> cmbLeiauteTabelas, cmbLeiauteCampo;  // layout query selectors
    bool regrasCarregadas = false;

    // ---- load parameters
    ParametrosCarga carga;

    // ---- tables of the load
    Tabela cdsDicionario, cdsTabelaCarga, cdsTabelasObrigatorias;
    std::vector<std::string> lstTabelas, lstTabelasExcecao, lstTabelasObrigatorias;

    // ---- run state
    std::filesystem::path vgsPastaProcessamento;
    std::vector<std::string> ListaArqXML, ListaArqPDF, ListaArqRTF;
    std::vector<std::string> ListaArquivos, ListaArqXMLRecNo, ListaTempCamposPDF, ListaTempCamposRTF;
    Tabela cdsXML, cdsCamposSQL, cdsCamposXML, cdsTabelasECamposPDF, cdsTabelasECamposRTF;
    // The data file cdsXML was read from, with its size and modification time before it was read:
    // opening the same unchanged file again reuses the table instead of reading it once more.
    struct OrigemXML {
        std::filesystem::path caminho;
        uintmax_t tamanho = 0;
        std::filesystem::file_time_type modificacao{};
    } cdsXMLOrigem;
    // A bigger data file put aside, with its origin, while files of at most half its size are read, so
    // that the next pass takes it back instead of reading it again; emptied when a run ends.
    Tabela cdsXMLGuardado;
    OrigemXML cdsXMLGuardadoOrigem;
    // What the last run saw of the folder, for the package step: the stamp of every file when the
    // run started, by its name on disk (a file whose stamp changed since is not packed), and the
    // digests computed since then, by path, with the stamp the file had while it was read (an
    // unchanged file is not read again for its digest).
    struct ResumoGuardado {
        CarimboArquivo carimbo;
        std::string resumo;
    };
    std::map<std::string, CarimboArquivo> carimbosDaExecucao;
    std::map<std::string, ResumoGuardado> resumosGuardados;
    int vgiTamanhoPagPDF = 768;
    bool vgbCargaValida = true;
    int64_t vgiQtdeArquivos = 0;
    DataHora vgdDataProcessamento;
    std::string vgsNomeTabela;
    bool vibCancelarProcessamento = false;

    // ---- error list
    Tabela cdsErros;
    int64_t vgiQtdeErros = 0;
    bool vgbValidacaoSemErros = true;
    std::string visCampoOrdem = "NOMEARQUIVOXML";
    bool vibDescending = false;

    // ---- rule functions
    // The field-check state of the last field row walked (a data file's walk leaves it here).
    EstadoCampo campo;
    // Rule functions looked up by name; null means the system's own registry.
    const RegistroRegras* registroRegras = nullptr;
    // Where the checks record their findings: the error list.
    RegistradorSessao registrador{*this};
    // What the checks of a run read: the load parameters, the panel's choices they need, the moment
    // the run started, the clock, and this session's error list as the recorder.
    AmbienteChecagem ambienteChecagem();

    // ---- page model helpers (each tells the port what changed)
    void definirTexto(Rotulo r, std::string texto);
    void definirOperacao(std::string texto, CorOperacao cor = CorOperacao::Normal);
    void habilitar(Controle c, bool sim);
    void definirBarra(int partes, int posicao, bool visivel);
    void avancarBarra();
    void definirAnimacao(bool visivel);
    void definirMenuGrade(bool ativo);
    void definirCursorEspera(bool espera);
    void listasAlteradas();
    void seletoresAlterados();
    void processarMensagens() { porta->processarMensagens(); }
    void repintar() { porta->processarMensagens(); }

    // Shows a dialog through the port (mtdExibirMensagem).
    int mtdExibirMensagem(const std::string& texto, int tipo, unsigned botoes = mbOK, int botaoPadrao = 0,
                          const std::string& legenda = {}, const std::string& cabecalho = {});
};

// The error trap of an operation that reports its failure as a dialog: runs `operacao`; an error it
// raises ends it and shows the error dialog `prefixo`, a line break and the error's text, trimmed.
// True when the operation ended normally.
template <class Operacao>
bool armadilhaComMensagem(Sessao& s, std::string_view prefixo, Operacao&& operacao) {
    return armadilha(std::forward<Operacao>(operacao), [&](const std::string& erro) {
        s.mtdExibirMensagem(std::string(prefixo) + "\r" + apararTexto(erro), mtErro);
    });
}

// The shared progress window TfrmAuxProcessando: state kept here, shown by the port.
class JanelaProgresso {
  public:
    explicit JanelaProgresso(PortaUI& porta) : porta_(porta) {}
    void mostrar(const std::string& titulo);
    void setGaugeMinMax(int aiMin, int aiMax, const std::string& asTexto);
    void setGaugePos(int aiValor);
    int setIncGaugePos(int aiValor);
    void fechar();  // bar to viiMax, then closed

    const std::string& titulo() const { return titulo_; }
    int posicao() const { return posicao_; }
    int viiMin() const { return min_; }
    int viiMax() const { return max_; }
    int altura() const { return altura_; }
    bool barraVisivel() const { return barraVisivel_; }
    bool aberta() const { return aberta_; }

  private:
    PortaUI& porta_;
    std::string titulo_ = "Aplicando diretivas de segurança.";
    std::string texto_ = "<texto>";
    int min_ = 0, max_ = 0, posicao_ = 0, altura_ = 70;
    bool barraVisivel_ = false, aberta_ = false;
};

}  // namespace nevra
