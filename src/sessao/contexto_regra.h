#pragma once
// The contract of the rule functions, as types. A rule function attached to a field is called once per
// record with a read-only context: the field-check state of its field (fixed for the whole data file),
// the current record read without moving the table, the load parameters, and a recorder preset with
// the rule's label. A table-level rule gets a context over the whole data file, which may also open
// another data file of the folder. Neither ever sees the whole session.
#include <cstdint>
#include <filesystem>
#include <forward_list>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "base/formato.h"
#include "base/lembranca_endereco.h"
#include "base/lista_citada.h"
#include "rulebase/tabela.h"
#include "sessao/parametros_carga.h"

namespace nevra {

// Where findings go: the error list of the session (or what a test puts in its place). The
// arguments are those of mtdRegistrarErro.
class Registrador {
  public:
    virtual ~Registrador() = default;
    virtual void registrar(int64_t numLinha, std::string_view nomeArquivo, std::string_view rotulo,
                           const DataHora& momento, std::string_view nomeCampo,
                           std::string_view descricao) = 0;
};

// The field-check state of one field row of the layout, set before its rule functions run. It is
// fixed for a data file: the rule-base columns of the field and its declared type and size.
// A mask of MASCARA, with its bytes read for a quick test of a value of the same size in bytes: a
// "9" accepts the digits, an "A" the capital letters, any other byte only itself. A mask with "X"
// (a digit or a letter) has no quick test.
struct Mascara {
    std::string texto;
    std::string menor, acima;  // per byte: the lowest byte accepted, and how many above it are too

    explicit Mascara(std::string mascara);
    // The value has the mask's size in bytes and every byte is accepted: then the value matches the
    // mask. False decides nothing; the check by characters does.
    bool aceitaPorBytes(std::string_view valor) const;
};

struct EstadoCampo {
    std::string asNomeArqXML;  // the data file name in upper case ("CONTRATO.XML")
    std::string asNomeCampo;   // the field as the rule base spells it
    std::string asRequerido, asConteudo, asConteudoOpcional, asComplemento, asCompetencia, asExcecao;
    std::string asMascaraCampo;     // MASCARA in upper case
    std::vector<Mascara> mascaras;  // the masks of MASCARA (see dividirMascaras)
    int colunaComplemento = -1;     // column of the data file named by Complemento, -1 when unknown
    std::string asTipo;             // the type letter as text
    std::string vgsNomeCampoRegra;  // the field name, as the type and size checks name it
    std::string vgsTipoTamanho;     // "N(15,2)", "C(60)"
    std::string argumentoTamanho;   // the text between its parentheses, trimmed ("15,2", "60")
    std::optional<int> argumentoTamanhoInteiro;  // the same as an integer, when it is one
    char vgcTipo = ' ';                          // "C" text, "N" number, "I" integer, "D" date
    int vgiTamanho = 0;                          // size (or total digits) of "N" and "C"; 0 for other types
    int vgiDecimais = 0;                         // digits after the point of "N"; 0 otherwise

    // The field's arguments read once for a record walk: Conteudo and Conteudo_Opcional as value lists
    // and Conteudo_Opcional as a number (prepararArgumentos), the keywords of COMPETENCIA (the
    // competence checks' prepararCompetencia). They belong to this very state: a copy of it, or the
    // state a rule rewrites for a record, starts without them and reads its texts again. Whoever
    // changes the texts of this state afterwards prepares them again.
    struct ArgumentosPreparados {
        std::shared_ptr<const ListaCitada> conteudo, opcional;
        std::string_view opcionalLido;  // where the text read as a number lay, empty when not read
        double opcionalNumero = 0;
        std::string_view competenciaLida;  // where COMPETENCIA lay when its keywords were found
        uint32_t palavrasCompetencia = 0;  // its keywords, one bit each (the checks of competences)
        ArgumentosPreparados() = default;
        ArgumentosPreparados(const ArgumentosPreparados&) {}
        ArgumentosPreparados& operator=(const ArgumentosPreparados&) {
            conteudo.reset();
            opcional.reset();
            opcionalLido = {};
            competenciaLida = {};
            return *this;
        }
    } preparados;
    // The prepared form of `lista` when it is this state's own Conteudo or Conteudo_Opcional text, in
    // place; null otherwise (the list is then read from its text).
    const ListaCitada* listaPreparada(std::string_view lista) const {
        if (preparados.conteudo && preparados.conteudo->feitaDe(lista)) return preparados.conteudo.get();
        if (preparados.opcional && preparados.opcional->feitaDe(lista)) return preparados.opcional.get();
        return nullptr;
    }
    // The keywords found in COMPETENCIA, when `texto` is this state's own text, in place, and they were
    // found; null otherwise.
    const uint32_t* palavrasDaCompetencia(std::string_view texto) const {
        if (preparados.competenciaLida.data() == nullptr ||
            texto.data() != preparados.competenciaLida.data() ||
            texto.size() != preparados.competenciaLida.size())
            return nullptr;
        return &preparados.palavrasCompetencia;
    }
    // Conteudo_Opcional read as a (finite) number, when `texto` is this state's own text, in place, and
    // it reads as one; null otherwise.
    const double* opcionalComoNumero(std::string_view texto) const {
        if (preparados.opcionalLido.empty() || texto.data() != preparados.opcionalLido.data() ||
            texto.size() != preparados.opcionalLido.size())
            return nullptr;
        return &preparados.opcionalNumero;
    }
};

// Takes apart the value lists of the state (Conteudo and Conteudo_Opcional) and reads Conteudo_Opcional
// as a number, for a walk of many records (see EstadoCampo::preparados).
void prepararArgumentos(EstadoCampo& e);

// The size argument as an integer, when it is one (within the 32-bit range).
std::optional<int> argumentoInteiro(std::string_view argumento);

// The masks of a MASCARA text: the pieces between each " OU "; a piece that still holds "OU " loses
// its first three characters.
std::vector<std::string> dividirMascaras(std::string_view mascara);

// What every check of a run reads besides the value itself: the load parameters, the choices of the
// panel that checks read, the moment the run started, the clock and where findings go. One per run.
struct AmbienteChecagem {
    ParametrosCarga carga;
    std::string legendaTipoCarga;  // caption of the chosen load type ("CARGA MENSAL")
    std::string edtCodUG;          // the unit's court code as typed
    bool chkPossuiPrevidenciaPropria = true;
    DataHora vgdDataProcessamento;                         // the moment the run started
    std::function<DataHora()> relogio = &DataHora::agora;  // "now"
    Registrador* registrador = nullptr;
    std::optional<int64_t> exercicioNumero, mesNumero;
    // The folder being validated.
    std::filesystem::path vgsPastaProcessamento;
    // The session's lists of the PDF and RTF attachment names that the records refer to, which the
    // attachment-name rules fill during the run (none when null).
    std::vector<std::string>* ListaArqPDF = nullptr;
    std::vector<std::string>* ListaArqRTF = nullptr;

    // The exercise and the reference month as integers (read once per run); a text that is not an
    // integer raises the conversion error naming it, as converting it where it is used would.
    int64_t exercicioInteiro() const;
    int64_t mesInteiro() const;
    // Reads them from the load parameters; the session does it when it makes the environment.
    void lerNumerosDaCarga();

    // Records one finding at the current time.
    void registrar(int64_t numLinha, std::string_view nomeArquivo, std::string_view rotulo,
                   std::string_view nomeCampo, std::string_view descricao) const;

    // Adds an attachment name to the PDF (or RTF) list unless the list already holds that exact text.
    void anotarAnexo(std::string_view nome, bool pdf) const;
    // A plain file of that name (in any letter case) is in the folder being validated; each name is
    // looked up once per environment, not once per record.
    bool arquivoNaPasta(std::string_view nome) const;

  private:
    mutable std::unordered_set<std::string> anexosPDF_, anexosRTF_;  // what the lists hold
    mutable bool anexosLidos_ = false;
    mutable std::vector<std::pair<std::string, bool>> arquivosVistos_;
};

// "Erro em --> mtdValidarFuncao" + the code left-padded with "0" to three characters.
std::string rotuloFuncaoRegra(std::string_view codigo);

class ContextoRegra;
using FuncaoRegraCampo = void (*)(const ContextoRegra&);

// What a rule function attached to a field reads, and how it reports.
class ContextoRegra {
  public:
    ContextoRegra(const AmbienteChecagem& ambiente, const EstadoCampo& campo, LinhaTabela registro,
                  std::string_view valor, int numLinha)
        : ambiente_(ambiente) {
        posicionar(campo, registro, valor, numLinha);
    }
    // A context for a walk, positioned on each field of each record in turn.
    explicit ContextoRegra(const AmbienteChecagem& ambiente) : ambiente_(ambiente) {}
    void posicionar(const EstadoCampo& campo, LinhaTabela registro, std::string_view valor, int numLinha) {
        posicionarRegistro(registro, numLinha);
        posicionarCampo(campo, valor);
    }
    // The same in two steps, as the record walk goes: each record, then each of its fields.
    void posicionarRegistro(LinhaTabela registro, int numLinha) {
        registro_ = registro;
        numLinha_ = numLinha;
        if (!convertidos_.empty()) convertidos_.clear();
    }
    // `tipoConferido`: the value is filled and passed the field's type and size check in the walk.
    void posicionarCampo(const EstadoCampo& campo, std::string_view valor, bool tipoConferido = false) {
        campo_ = &campo;
        original_ = &campo;
        valor_ = valor;
        tipoConferido_ = tipoConferido;
    }

    // The record walk reads the text columns of each record at once: `valores` holds them for the
    // current record and `posicoes` gives, per column of the file, its place there (-1 for a column
    // not read). Other fields and the complement are then taken from there instead of the table.
    void definirValoresDoRegistro(const std::vector<std::string_view>* valores,
                                  const std::vector<int>* posicoes) {
        valores_ = valores;
        posicoes_ = posicoes;
        colunasPorNome_.esquecer();
    }

    const AmbienteChecagem& ambiente() const { return ambiente_; }
    const ParametrosCarga& carga() const { return ambiente_.carga; }
    const EstadoCampo& campo() const { return *campo_; }
    // The field's state as the rule base gives it, whatever a rule rewrote for this record.
    const EstadoCampo& campoDaRegraBase() const { return *original_; }
    // The field's state that the following rules of this field read for this record: the rules that
    // choose their value list by the sphere rewrite Conteudo or Conteudo_Opcional here. The next field
    // (or record) starts again from the rule base's state.
    EstadoCampo& alterarCampo() const;
    // The keywords found beforehand in a competence text of the field being checked (see
    // EstadoCampo::palavrasDaCompetencia).
    const uint32_t* palavrasDaCompetencia(std::string_view texto) const {
        return campo_ ? campo_->palavrasDaCompetencia(texto) : nullptr;
    }
    // The prepared form of a list of the field being checked (see EstadoCampo::listaPreparada).
    const ListaCitada* listaPreparada(std::string_view lista) const {
        return campo_ ? campo_->listaPreparada(lista) : nullptr;
    }
    // The current record of the data file.
    const LinhaTabela& registro() const { return registro_; }
    // The value of the field being checked, as stored (not trimmed).
    std::string_view valor() const { return valor_; }
    // The walk found the value filled and of the field's type and size (as the rule base gives them),
    // before the field's rules ran.
    bool tipoConferido() const { return tipoConferido_; }
    // The text of another field of the current record; throws ErroTabela when the file has no such field.
    std::string texto(std::string_view nomeCampo) const { return registro_.texto(nomeCampo); }
    // The same without a copy: a view of the stored text (valid while the context is); a field whose
    // text is converted (a typed date or number column) is converted once into the context.
    std::string_view valorDe(std::string_view nomeCampo) const;
    // The complement value: the text of the field named by Complemento.
    std::string_view complemento() const;
    // The size argument as an integer; a text that is not one raises the conversion error.
    int tamanho() const;
    // The record number of the current record (first record = 1).
    int numLinha() const { return numLinha_; }
    // The code of the rule being run ("024") and its label ("Erro em --> mtdValidarFuncao024").
    std::string_view asCodFuncao() const { return codigo_; }
    std::string_view rotulo() const { return rotulo_; }

    // Records message `numero` of the catalogue with its arguments, under the rule's label, at the
    // current record and field of the data file.
    void registrar(int numero, const std::vector<std::string>& argumentos) const;
    // The same naming another field.
    void registrarNoCampo(std::string_view nomeCampo, int numero,
                          const std::vector<std::string>& argumentos) const;
    // Records as another operation does (the generic checks, under their own labels).
    void registrarComo(std::string_view rotulo, std::string_view nomeArquivo, int64_t numLinha,
                       std::string_view nomeCampo, std::string_view descricao) const;

    // The record walk sets the rule before each call; the texts must outlive the context's use.
    void definirRegra(std::string_view codigo, std::string_view rotulo) {
        codigo_ = codigo;
        rotulo_ = rotulo;
    }
    // Runs another rule function on the same field and record, as a rule may; the called rule reports
    // under its own label (`rotulo`, a text that outlives the call).
    void executarRegra(std::string_view codigo, std::string_view rotulo, FuncaoRegraCampo funcao) const;

  private:
    const AmbienteChecagem& ambiente_;
    mutable const EstadoCampo* campo_ = nullptr;
    const EstadoCampo* original_ = nullptr;
    mutable EstadoCampo alterado_;  // the rewritten state; its buffers are reused record after record
    LinhaTabela registro_;
    std::string_view valor_;
    bool tipoConferido_ = false;
    int numLinha_ = 0;
    mutable std::string_view codigo_, rotulo_;
    mutable std::forward_list<std::string> convertidos_;  // texts of typed columns read by valorDe
    const std::vector<std::string_view>* valores_ = nullptr;
    const std::vector<int>* posicoes_ = nullptr;
    // During a walk (one table whose columns stay put), the columns other fields were found in, by
    // the address of the name the rule gave, without the table's lookup (two calls away): rules name
    // the same fields record after record. A hit still compares the name with the column's own, so a
    // name text reused for another field is looked up again.
    struct ColunaAchada {
        int coluna = -1;
        const std::string* nome = nullptr;  // the column's name in the table
    };
    LembrancaPorEndereco<ColunaAchada, 16> colunasPorNome_;
    int colunaDe(std::string_view nomeCampo) const;

    // The walk's value of the column for the current record, or null when the walk did not read it.
    const std::string_view* valorLido(int coluna) const {
        if (!posicoes_ || coluna < 0 || static_cast<size_t>(coluna) >= posicoes_->size()) return nullptr;
        const int p = (*posicoes_)[static_cast<size_t>(coluna)];
        return p < 0 ? nullptr : &(*valores_)[static_cast<size_t>(p)];
    }
};

// What a table-level rule reads: the whole data file, the folder and the load, and how it reports.
class ContextoTabela {
  public:
    // Opens another data file of the folder in place of the current one (true when it opened; a file
    // that does not open is a finding of the opening itself).
    using AbrirXML = std::function<bool(const std::string& nomeArquivo)>;

    ContextoTabela(const AmbienteChecagem& ambiente, Tabela& cdsXML, std::filesystem::path pasta,
                   const bool& cancelar, AbrirXML abrirXML)
        : ambiente_(ambiente),
          cdsXML_(cdsXML),
          pasta_(std::move(pasta)),
          cancelar_(cancelar),
          abrirXML_(std::move(abrirXML)) {}

    const AmbienteChecagem& ambiente() const { return ambiente_; }
    const ParametrosCarga& carga() const { return ambiente_.carga; }
    // The data file of the table, on its first record; the rule may filter and walk it.
    Tabela& cdsXML() const { return cdsXML_; }
    // The folder being validated.
    const std::filesystem::path& pasta() const { return pasta_; }
    // The user asked to stop the run.
    bool cancelado() const { return cancelar_; }
    bool mtdAbrirXML(const std::string& nomeArquivo) const { return abrirXML_ && abrirXML_(nomeArquivo); }
    std::string_view asCodFuncao() const { return codigo_; }
    std::string_view rotulo() const { return rotulo_; }

    // Records a finding of this rule: fixed file, field, line and text.
    void registrar(std::string_view nomeArquivo, std::string_view nomeCampo, int64_t numLinha,
                   std::string_view descricao) const;
    // The same under another label (the file checks the rule calls report under their own).
    void registrarComo(std::string_view rotulo, std::string_view nomeArquivo, std::string_view nomeCampo,
                       int64_t numLinha, std::string_view descricao) const;

    void definirRegra(std::string_view codigo, std::string_view rotulo) {
        codigo_ = codigo;
        rotulo_ = rotulo;
    }

  private:
    const AmbienteChecagem& ambiente_;
    Tabela& cdsXML_;
    std::filesystem::path pasta_;
    const bool& cancelar_;
    AbrirXML abrirXML_;
    std::string_view codigo_, rotulo_;
};

using FuncaoRegra = FuncaoRegraCampo;
using FuncaoRegraTabela = void (*)(ContextoTabela&);

// One rule function: its code and the function of its kind (the other is null).
struct EntradaRegra {
    const char* codigo;  // "001", "024", "311"
    FuncaoRegra campo = nullptr;
    FuncaoRegraTabela tabela = nullptr;
};

// The rule functions by code. The rule base names them by code; the engine builds the method name
// "mtdValidarFuncao" + three-digit code and looks it up without regard to case, and a name that is
// not registered is skipped silently. Lookups are made once per layout row, when the layout is read.
class RegistroRegras {
  public:
    explicit RegistroRegras(std::vector<EntradaRegra> entradas);
    // The entry registered under the method name ("mtdValidarFuncao024"), or nullptr.
    const EntradaRegra* procurar(std::string_view nomeMetodo) const;
    // Every entry, sorted by code.
    const std::vector<EntradaRegra>& entradas() const { return entradas_; }

  private:
    std::vector<EntradaRegra> entradas_;  // sorted by code
    std::vector<std::string> nomes_;      // upper-cased method names, in the same order
};

// "mtdValidarFuncao" + the code left-padded with "0" to three characters.
std::string nomeFuncaoRegra(std::string_view codigo);

}  // namespace nevra
