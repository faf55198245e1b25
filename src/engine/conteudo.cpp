#include "engine/conteudo.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "base/armadilha.h"
#include "base/erro.h"
#include "base/texto.h"
#include "engine/estrutura.h"
#include "engine/parametros.h"
#include "rulebase/tipo_tamanho.h"
#include "rules/registro.h"
#include "sessao/erros.h"
#include "sessao/mensagens.h"
#include "validators/checagens.h"
#include "validators/datas_numeros.h"
#include "validators/documentos.h"

namespace nevra {

namespace {

constexpr const char* kRotuloConteudo = "Erro em --> mtdValidarConteudo";
constexpr const char* kRotuloCampo = "Erro em --> mtdValidarConteudoCampo";
constexpr const char* kRotuloCarga = "Erro em --> mtdValidarCarga";

// A rule function named by a layout row or a table row, found once when the row is read.
struct RegraResolvida {
    std::string codigo;           // as the rule base writes it
    std::string rotulo;           // "Erro em --> mtdValidarFuncao024"
    std::string metodoMaiusculo;  // "MTDVALIDARFUNCAO024", for the failure message
    const EntradaRegra* entrada = nullptr;
};

// A row of cdsCamposSQL, read once per file instead of once per record: the field-check state its
// rule functions read, the type and size it is checked against, and its rule functions.
struct LinhaLayout {
    EstadoCampo estado;
    bool tamanhoValido = true;  // "N"/"C" sizes convert; otherwise reading the row raises
    std::string erroTamanho;
    std::string argumentoTamanho;  // message 5's third text
    int64_t limiteTexto = -1;      // "C": size argument as integer; -1 when it does not convert
    bool obrigatorio = false;
    std::vector<RegraResolvida> regras;  // the field's rule functions that exist, in CODFUNCAO order
    int coluna = -1;                     // column of the data file
    bool colunaTexto = true;
    size_t posicaoBruta = 0;  // text columns: place of the value among those read at once
};

std::vector<std::string> dividirCodigos(const std::string& codFuncao) {
    std::vector<std::string> lista;
    if (codFuncao.find('|') != std::string::npos)
        mtdDividirTexto(codFuncao, '|', lista);
    else
        lista.push_back(codFuncao);
    return lista;
}

// The rule functions of a CODFUNCAO list that exist with the kind asked (field or table); the other
// codes are skipped, as a name that is not found is.
std::vector<RegraResolvida> resolverRegras(const RegistroRegras& registro, const std::string& codFuncao,
                                           bool deTabela) {
    std::vector<RegraResolvida> r;
    for (const std::string& codigo : dividirCodigos(codFuncao)) {
        const std::string nome = nomeFuncaoRegra(codigo);
        const EntradaRegra* e = registro.procurar(nome);
        if (!e || !(deTabela ? e->tabela != nullptr : e->campo != nullptr)) continue;
        r.push_back({codigo, "Erro em --> " + nome, maiusculas(nome), e});
    }
    return r;
}

const RegistroRegras& registroDaSessao(const Sessao& s) {
    return s.registroRegras ? *s.registroRegras : regrasDoSistema();
}

bool excecaoDaUnidade(const Sessao& s, const std::string& excecao) {
    return !s.painel.edtCodUG.empty() && contem(excecao, s.painel.edtCodUG);
}

std::vector<LinhaLayout> lerLayout(Sessao& s, const std::string& arquivo) {
    std::vector<LinhaLayout> linhas;
    const RegistroRegras& registro = registroDaSessao(s);
    const Tabela& t = s.cdsCamposSQL;
    const int cNome = t.indiceCampoObrigatorio("NomeCampo"), cTT = t.indiceCampoObrigatorio("Tipo_Tamanho"),
              cReq = t.indiceCampoObrigatorio("Requerido"), cCont = t.indiceCampoObrigatorio("Conteudo"),
              cComp = t.indiceCampoObrigatorio("Complemento"),
              cOpc = t.indiceCampoObrigatorio("Conteudo_Opcional"), cTipo = t.indiceCampoObrigatorio("Tipo"),
              cFunc = t.indiceCampoObrigatorio("CODFUNCAO"),
              cCompet = t.indiceCampoObrigatorio("COMPETENCIA"), cExc = t.indiceCampoObrigatorio("EXCECAO"),
              cMasc = t.indiceCampoObrigatorio("MASCARA");
    for (int i = 0; i < t.quantidadeRegistros(); ++i) {
        const LinhaTabela linha = t.linhaDaVisao(i);
        LinhaLayout l;
        EstadoCampo& e = l.estado;
        e.asNomeArqXML = arquivo;
        e.asNomeCampo = linha.comoTexto(cNome);
        e.vgsNomeCampoRegra = e.asNomeCampo;
        e.vgsTipoTamanho = linha.comoTexto(cTT);
        e.asRequerido = linha.comoTexto(cReq);
        e.asConteudo = linha.comoTexto(cCont);
        e.asComplemento = linha.comoTexto(cComp);
        e.asConteudoOpcional = linha.comoTexto(cOpc);
        const std::string tipo = linha.comoTexto(cTipo);
        e.vgcTipo = tipo.empty() ? ' ' : tipo[0];
        e.asTipo = std::string(1, e.vgcTipo);
        e.asCompetencia = linha.comoTexto(cCompet);
        e.asExcecao = linha.comoTexto(cExc);
        e.asMascaraCampo = maiusculas(linha.comoTexto(cMasc));
        for (std::string& m : dividirMascaras(e.asMascaraCampo)) e.mascaras.emplace_back(std::move(m));
        l.obrigatorio = e.asRequerido == "S";
        l.argumentoTamanho = mtdArgumentoTamanho(e.vgsTipoTamanho);
        e.argumentoTamanho = l.argumentoTamanho;
        e.argumentoTamanhoInteiro = argumentoInteiro(e.argumentoTamanho);
        try {
            if (e.vgcTipo == 'N' || e.vgcTipo == 'C') e.vgiTamanho = mtdTamanhoTipo(e.vgsTipoTamanho);
            if (e.vgcTipo == 'N') e.vgiDecimais = mtdDecimaisTipo(e.vgsTipoTamanho);
        } catch (const std::exception& ex) {
            l.tamanhoValido = false;
            l.erroTamanho = ex.what();
        }
        if (e.vgcTipo == 'C') {
            if (auto n = lerInteiro(l.argumentoTamanho)) l.limiteTexto = *n;
        }
        const std::string codFuncao = linha.comoTexto(cFunc);
        if (!codFuncao.empty() && !excecaoDaUnidade(s, e.asExcecao))
            l.regras = resolverRegras(registro, codFuncao, false);
        linhas.push_back(std::move(l));
    }
    return linhas;
}

// Rules whose failure was already shown in this data file.
using RegrasQueFalharam = std::vector<const EntradaRegra*>;

// Runs the field's rule functions on the current record, in order. A rule that fails ends the field's
// rules for this record and the walk goes on. The first failure of a rule in a data file is shown in a
// dialog; its further failures in the same file are recorded as findings, so that a faulty rule on a big
// file does not stop the user at every record.
void executarRegrasDoCampo(Sessao& s, const LinhaLayout& l, ContextoRegra& contexto,
                           RegrasQueFalharam& jaMostradas) {
    for (const RegraResolvida& r : l.regras) {
        contexto.definirRegra(r.codigo, r.rotulo);
        const bool concluida = armadilha(
            [&] { r.entrada->campo(contexto); },
            [&](const std::string& erro) {
                s.vgbValidacaoSemErros = false;
                const std::string texto =
                    "Ocorreu um erro na chamada da rotina (" + r.metodoMaiusculo + ") de teste:";
                if (std::find(jaMostradas.begin(), jaMostradas.end(), r.entrada) == jaMostradas.end()) {
                    jaMostradas.push_back(r.entrada);
                    s.mtdExibirMensagem(texto + "\r" + apararTexto(erro), mtErro);
                } else {
                    mtdRegistrarErro(s, contexto.numLinha(), l.estado.asNomeArqXML, r.rotulo,
                                     l.estado.asNomeCampo, texto + " " + apararTexto(erro));
                }
            });
        if (!concluida) return;
    }
}

// Selects the file's row in cdsTabelaCarga, as both passes do; false when the file is not validated.
bool selecionarTabela(Sessao& s, const std::string& arquivo) {
    s.vgsNomeTabela = maiusculas(arquivo.size() >= 4 ? arquivo.substr(0, arquivo.size() - 4) : std::string());
    if (!s.cdsTabelaCarga.localizar("NOMETABELA", s.vgsNomeTabela, true)) return false;
    return !listaContem(s.lstTabelasExcecao, s.vgsNomeTabela);
}

// The files the first pass opened, with their size and modification time when they were read.
using ArquivosLidos = std::vector<std::pair<std::string, Sessao::OrigemXML>>;

bool lidoInalterado(const ArquivosLidos& lidos, const std::string& arquivo) {
    for (const auto& [nome, origem] : lidos)
        if (nome == arquivo) return mtdArquivoXMLInalterado(origem);
    return false;
}

}  // namespace

bool mtdValidarConteudoCampo(Sessao& s, const EstadoCampo& campo, std::string_view valor, int64_t numLinha) {
    const std::string arquivo = s.vgsNomeTabela + ".XML";
    const std::string& nomeCampo = campo.vgsNomeCampoRegra;
    const std::string& tipoTamanho = campo.vgsTipoTamanho;
    switch (campo.vgcTipo) {
        case 'C': {
            const std::string argumento = mtdArgumentoTamanho(tipoTamanho);
            const auto limite = lerInteiro(argumento);
            if (!limite) lancarInteiroInvalido(argumento);
            if (static_cast<int64_t>(valor.size()) <= *limite ||
                static_cast<int64_t>(comprimentoCaracteres(valor)) <= *limite)
                return true;
            mtdRegistrarErro(s, numLinha, arquivo, kRotuloCampo, nomeCampo,
                             mensagem(26, {nomeCampo, std::string(valor), tipoTamanho}));
            return false;
        }
        case 'N':
            if (mtdVerificarDecimal(valor, campo.vgiTamanho, campo.vgiDecimais)) return true;
            mtdRegistrarErro(
                s, numLinha, arquivo, kRotuloCampo, nomeCampo,
                mensagem(4, {nomeCampo, std::string(valor),
                             "valor válido com até " + std::to_string(campo.vgiTamanho) + " inteiros e " +
                                 std::to_string(campo.vgiDecimais) + " decimais"}));
            return false;
        case 'D':
            if (mtdVerificarData(valor)) return true;
            mtdRegistrarErro(s, numLinha, arquivo, kRotuloCampo, nomeCampo,
                             mensagem(25, {nomeCampo, std::string(valor)}));
            return false;
        case 'I':
            if (mtdVerificarInteiro(valor)) return true;
            mtdRegistrarErro(s, numLinha, arquivo, kRotuloCampo, nomeCampo,
                             mensagem(21, {nomeCampo, std::string(valor)}));
            return false;
        default:
            return true;
    }
}

namespace {

// The type and size check of a filled value, decided without building any text; the finding itself
// is recorded by mtdValidarConteudoCampo, which checks the value again.
bool passaTipo(const LinhaLayout& l, std::string_view valor) {
    switch (l.estado.vgcTipo) {
        case 'C':
            // A size argument that is not an integer fails in mtdValidarConteudoCampo.
            return l.limiteTexto >= 0 &&
                   (static_cast<int64_t>(valor.size()) <= l.limiteTexto ||
                    static_cast<int64_t>(comprimentoCaracteres(valor)) <= l.limiteTexto);
        case 'N':
            return mtdVerificarDecimal(valor, l.estado.vgiTamanho, l.estado.vgiDecimais);
        case 'D':
            return mtdVerificarData(valor);
        case 'I':
            return mtdVerificarInteiro(valor);
        default:
            return true;
    }
}

bool vazioAparado(std::string_view valor) {
    return valor.empty() || (static_cast<unsigned char>(valor.front()) <= ' ' && aparar(valor).empty());
}

}  // namespace

void mtdValidarConteudo(Sessao& s, const std::string& arquivo) {
    Tabela& xml = s.cdsXML;
    std::vector<LinhaLayout> layout = lerLayout(s, arquivo);
    // The rules read the same field arguments record after record (value lists, a percentage, the
    // competence keywords): read once, where the layout now stays.
    for (LinhaLayout& l : layout) {
        if (l.regras.empty()) continue;
        prepararArgumentos(l.estado);
        prepararCompetencia(l.estado);
    }
    const AmbienteChecagem ambiente = s.ambienteChecagem();
    bool colunasResolvidas = false;
    std::string valorTexto;
    // The state of the last row walked stays in the session when the walk ends.
    const LinhaLayout* ultima = nullptr;
    // Text columns of a record are read in one call. Rule functions read the record through a
    // read-only context, so the values read stay those of the record for the whole walk of it.
    std::vector<int> colunasBrutas;
    std::vector<int> posicaoDaColuna;  // per column of the file: its place among colunasBrutas, or -1
    std::vector<std::string_view> valores;
    RegrasQueFalharam regrasQueFalharam;
    ContextoRegra contexto(ambiente);
    try {
        xml.primeiro();
        int64_t registros = 0;
        while (!xml.fim() && !s.vibCancelarProcessamento) {
            if (!colunasResolvidas) {
                // A layout field the file lacks fails at the first record, as reading it would.
                for (LinhaLayout& l : layout) {
                    l.coluna = xml.indiceCampoObrigatorio(l.estado.asNomeCampo);
                    const TipoCampo t = xml.campo(l.coluna).tipo;
                    // Text and integer columns read as text are their stored text.
                    l.colunaTexto = xml.campo(l.coluna).texto() || t == TipoCampo::Inteiro ||
                                    t == TipoCampo::InteiroPequeno || t == TipoCampo::InteiroGrande ||
                                    t == TipoCampo::AutoIncremento;
                    if (l.colunaTexto) {
                        l.posicaoBruta = colunasBrutas.size();
                        colunasBrutas.push_back(l.coluna);
                        posicaoDaColuna.resize(static_cast<size_t>(xml.quantidadeCampos()), -1);
                        int& p = posicaoDaColuna[static_cast<size_t>(l.coluna)];
                        if (p < 0) p = static_cast<int>(l.posicaoBruta);
                    }
                    // The complement field many rules read, found once for the file.
                    if (!l.regras.empty() && !l.estado.asComplemento.empty())
                        l.estado.colunaComplemento = xml.indiceCampo(l.estado.asComplemento);
                }
                colunasResolvidas = true;
                contexto.definirValoresDoRegistro(&valores, &posicaoDaColuna);
            }
            const int numLinha = xml.numeroRegistro();
            xml.valoresBrutos(colunasBrutas, valores);
            contexto.posicionarRegistro(xml.linhaCorrente(), numLinha);
            for (const LinhaLayout& l : layout) {
                if (s.vibCancelarProcessamento) break;
                ultima = &l;
                if (!l.tamanhoValido) throw ErroConversao(l.erroTamanho);
                std::string_view valor;
                if (l.colunaTexto) {
                    valor = valores[l.posicaoBruta];
                } else {
                    valorTexto = xml.comoTexto(l.coluna);
                    valor = valorTexto;
                }
                const bool vazio = vazioAparado(valor);
                if (l.obrigatorio && vazio) {
                    mtdRegistrarErro(
                        s, numLinha, arquivo, kRotuloConteudo, l.estado.asNomeCampo,
                        mensagem(5, {l.estado.asNomeCampo, std::string(valor), l.argumentoTamanho}));
                    continue;
                }
                if (!vazio && !passaTipo(l, valor) && !mtdValidarConteudoCampo(s, l.estado, valor, numLinha))
                    continue;
                if (!l.regras.empty()) {
                    contexto.posicionarCampo(l.estado, valor, !vazio);
                    executarRegrasDoCampo(s, l, contexto, regrasQueFalharam);
                }
            }
            if (s.vibCancelarProcessamento) break;
            ++registros;
            if (registros % 100 == 0) s.processarMensagens();
            xml.proximo();
        }
    } catch (...) {
        if (ultima) s.campo = ultima->estado;
        throw;
    }
    if (ultima) s.campo = ultima->estado;
}

void mtdValidarCarga(Sessao& s) {
    const int partes = static_cast<int>(s.ListaArqXML.size());
    s.definirBarra(partes, 0, s.tela.barraVisivel);
    s.vgiQtdeArquivos += partes;
    armadilha(
        [&] {
            ArquivosLidos lidos;
            for (const std::string& arquivo : s.ListaArqXML) {
                if (s.vibCancelarProcessamento) return;
                if (!selecionarTabela(s, arquivo) || !mtdAbrirXML(s, arquivo)) continue;
                lidos.emplace_back(arquivo, s.cdsXMLOrigem);
                s.definirTexto(Rotulo::lblXML, arquivo);
                s.definirTexto(Rotulo::lblRegistro, formatarAgrupado(s.cdsXML.quantidadeRegistros()));
                s.avancarBarra();
                s.repintar();
                s.cdsDicionario.definirFiltro("CODTABELA=" +
                                              substituirTudo(s.cdsTabelaCarga.texto("CODTABELA"), ",", "."));
                s.cdsDicionario.filtrar(true);
                mtdMontarCamposLayout(s);
                mtdValidarConteudo(s, s.vgsNomeTabela + ".XML");
            }
            if (s.vibCancelarProcessamento) return;
            s.definirBarra(partes, 0, s.tela.barraVisivel);
            const AmbienteChecagem ambiente = s.ambienteChecagem();
            for (const std::string& arquivo : s.ListaArqXML) {
                if (s.vibCancelarProcessamento) return;
                if (!selecionarTabela(s, arquivo)) continue;
                const std::string codFuncao = s.cdsTabelaCarga.texto("CODFUNCAO");
                const bool executar =
                    !codFuncao.empty() && !excecaoDaUnidade(s, s.cdsTabelaCarga.texto("EXCECAO"));
                // Only table-level rules read the file here. A table without them just needs its file to
                // open as it did in the first pass, which an unchanged file does: it is not read a third
                // time.
                if ((executar || !lidoInalterado(lidos, arquivo)) && !mtdAbrirXML(s, arquivo)) continue;
                s.definirTexto(Rotulo::lblXML, arquivo);
                s.definirTexto(Rotulo::lblRegistro, "Verificação geral do arquivo...");
                s.avancarBarra();
                s.repintar();
                if (!executar) continue;
                ContextoTabela contexto(ambiente, s.cdsXML, s.vgsPastaProcessamento,
                                        s.vibCancelarProcessamento,
                                        [&s](const std::string& nome) { return mtdAbrirXML(s, nome); });
                for (const RegraResolvida& r : resolverRegras(registroDaSessao(s), codFuncao, true)) {
                    contexto.definirRegra(r.codigo, r.rotulo);
                    r.entrada->tabela(contexto);
                }
            }
        },
        [&](const std::string& erro) {
            mtdRegistrarErro(s, 0, s.vgsNomeTabela + ".XML", kRotuloCarga, "", apararTexto(erro));
        });
}

}  // namespace nevra
