#include "engine/conteudo.h"

#include <stdexcept>
#include <vector>

#include "base/erro.h"
#include "base/texto.h"
#include "engine/erros.h"
#include "engine/estrutura.h"
#include "engine/mensagens.h"
#include "engine/parametros.h"
#include "engine/tipo_tamanho.h"
#include "rules/registro.h"
#include "validators/datas_numeros.h"
#include "validators/documentos.h"

namespace nevra {

namespace {

constexpr const char* kRotuloConteudo = "Erro em --> mtdValidarConteudo";
constexpr const char* kRotuloCampo = "Erro em --> mtdValidarConteudoCampo";
constexpr const char* kRotuloCarga = "Erro em --> mtdValidarCarga";

// A row of cdsCamposSQL, read once per file instead of once per record.
struct LinhaLayout {
    std::string nomeCampo, tipoTamanho, requerido, conteudo, complemento, conteudoOpcional, competencia,
        excecao, mascaraMaiuscula, codFuncao;
    char tipo = ' ';
    int tamanho = 0, decimais = 0;
    bool tamanhoValido = true;  // "N"/"C" sizes convert; otherwise reading the row raises
    std::string erroTamanho;
    std::string argumentoTamanho;  // message 5's third text
    int64_t limiteTexto = -1;      // "C": size argument as integer; -1 when it does not convert
    bool obrigatorio = false;
    bool executarRegras = false;
    std::vector<std::string> codigos;
    std::vector<std::string> nomesMetodos;
    int coluna = -1;  // column of the data file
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

bool excecaoDaUnidade(const Sessao& s, const std::string& excecao) {
    return !s.painel.edtCodUG.empty() && contem(excecao, s.painel.edtCodUG);
}

std::vector<LinhaLayout> lerLayout(Sessao& s) {
    std::vector<LinhaLayout> linhas;
    Tabela& t = s.cdsCamposSQL;
    const int cNome = t.indiceCampoObrigatorio("NomeCampo"), cTT = t.indiceCampoObrigatorio("Tipo_Tamanho"),
              cReq = t.indiceCampoObrigatorio("Requerido"), cCont = t.indiceCampoObrigatorio("Conteudo"),
              cComp = t.indiceCampoObrigatorio("Complemento"),
              cOpc = t.indiceCampoObrigatorio("Conteudo_Opcional"), cTipo = t.indiceCampoObrigatorio("Tipo"),
              cFunc = t.indiceCampoObrigatorio("CODFUNCAO"),
              cCompet = t.indiceCampoObrigatorio("COMPETENCIA"), cExc = t.indiceCampoObrigatorio("EXCECAO"),
              cMasc = t.indiceCampoObrigatorio("MASCARA");
    for (t.primeiro(); !t.fim(); t.proximo()) {
        LinhaLayout l;
        l.nomeCampo = t.comoTexto(cNome);
        l.tipoTamanho = t.comoTexto(cTT);
        l.requerido = t.comoTexto(cReq);
        l.conteudo = t.comoTexto(cCont);
        l.complemento = t.comoTexto(cComp);
        l.conteudoOpcional = t.comoTexto(cOpc);
        const std::string tipo = t.comoTexto(cTipo);
        l.tipo = tipo.empty() ? ' ' : tipo[0];
        l.codFuncao = t.comoTexto(cFunc);
        l.competencia = t.comoTexto(cCompet);
        l.excecao = t.comoTexto(cExc);
        l.mascaraMaiuscula = maiusculas(t.comoTexto(cMasc));
        l.obrigatorio = l.requerido == "S";
        l.argumentoTamanho = mtdArgumentoTamanho(l.tipoTamanho);
        try {
            if (l.tipo == 'N' || l.tipo == 'C') l.tamanho = mtdTamanhoTipo(l.tipoTamanho);
            if (l.tipo == 'N') l.decimais = mtdDecimaisTipo(l.tipoTamanho);
        } catch (const std::exception& e) {
            l.tamanhoValido = false;
            l.erroTamanho = e.what();
        }
        if (l.tipo == 'C') {
            if (auto n = lerInteiro(l.argumentoTamanho)) l.limiteTexto = *n;
        }
        l.executarRegras = !l.codFuncao.empty() && !excecaoDaUnidade(s, l.excecao);
        if (l.executarRegras) {
            l.codigos = dividirCodigos(l.codFuncao);
            for (const std::string& c : l.codigos) l.nomesMetodos.push_back(nomeFuncaoRegra(c));
        }
        linhas.push_back(std::move(l));
    }
    return linhas;
}

void definirEstadoCampo(Sessao& s, const LinhaLayout& l) {
    s.vgsNomeCampoRegra = l.nomeCampo;
    s.vgsTipoTamanho = l.tipoTamanho;
    s.vgcTipo = l.tipo;
    s.vgiTamanho = (l.tipo == 'N' || l.tipo == 'C') ? l.tamanho : 0;
    s.vgiDecimais = l.tipo == 'N' ? l.decimais : 0;
}

void executarRegrasDoCampo(Sessao& s, const LinhaLayout& l, const std::string& arquivo, int numLinha) {
    s.vgsListaDeCodFuncao = l.codigos;
    s.asNomeArqXML = arquivo;
    s.asNomeCampo = l.nomeCampo;
    s.asRequerido = l.requerido;
    s.asConteudo = l.conteudo;
    s.asCompetencia = l.competencia;
    s.asExcecao = l.excecao;
    s.asConteudoOpcional = l.conteudoOpcional;
    s.asComplemento = l.complemento;
    s.asMascaraCampo = l.mascaraMaiuscula;
    s.asTipo = std::string(1, l.tipo);
    s.numLinha = numLinha;
    for (size_t i = 0; i < l.codigos.size(); ++i) {
        s.asCodFuncao = l.codigos[i];
        try {
            mtdExecutaProcedure(s, l.nomesMetodos[i]);
        } catch (const std::exception& e) {
            s.vgbValidacaoSemErros = false;
            s.mtdExibirMensagem("Ocorreu um erro na chamada da rotina (" + maiusculas(l.nomesMetodos[i]) +
                                    ") de teste:\r" + apararTexto(e.what()),
                                mtErro);
            return;
        }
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

bool mtdValidarConteudoCampo(Sessao& s, std::string_view nomeCampo, std::string_view valor,
                             std::string_view tipoTamanho, int64_t numLinha, char tipo) {
    const std::string arquivo = s.vgsNomeTabela + ".XML";
    switch (tipo) {
        case 'C': {
            const std::string argumento = mtdArgumentoTamanho(tipoTamanho);
            const auto limite = lerInteiro(argumento);
            if (!limite) lancarInteiroInvalido(argumento);
            if (static_cast<int64_t>(valor.size()) <= *limite ||
                static_cast<int64_t>(comprimentoCaracteres(valor)) <= *limite)
                return true;
            mtdRegistrarErro(
                s, numLinha, arquivo, kRotuloCampo, nomeCampo,
                mensagem(26, {std::string(nomeCampo), std::string(valor), std::string(tipoTamanho)}));
            return false;
        }
        case 'N':
            if (mtdVerificarDecimal(valor, s.vgiTamanho, s.vgiDecimais)) return true;
            mtdRegistrarErro(s, numLinha, arquivo, kRotuloCampo, nomeCampo,
                             mensagem(4, {std::string(nomeCampo), std::string(valor),
                                          "valor válido com até " + std::to_string(s.vgiTamanho) +
                                              " inteiros e " + std::to_string(s.vgiDecimais) + " decimais"}));
            return false;
        case 'D':
            if (mtdVerificarData(valor)) return true;
            mtdRegistrarErro(s, numLinha, arquivo, kRotuloCampo, nomeCampo,
                             mensagem(25, {std::string(nomeCampo), std::string(valor)}));
            return false;
        case 'I':
            if (mtdVerificarInteiro(valor)) return true;
            mtdRegistrarErro(s, numLinha, arquivo, kRotuloCampo, nomeCampo,
                             mensagem(21, {std::string(nomeCampo), std::string(valor)}));
            return false;
        default:
            return true;
    }
}

namespace {

// The type and size check of a filled value, decided without building any text; the finding itself
// is recorded by mtdValidarConteudoCampo, which checks the value again.
bool passaTipo(const LinhaLayout& l, std::string_view valor) {
    switch (l.tipo) {
        case 'C':
            // A size argument that is not an integer fails in mtdValidarConteudoCampo.
            return l.limiteTexto >= 0 &&
                   (static_cast<int64_t>(valor.size()) <= l.limiteTexto ||
                    static_cast<int64_t>(comprimentoCaracteres(valor)) <= l.limiteTexto);
        case 'N':
            return mtdVerificarDecimal(valor, l.tamanho, l.decimais);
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
    std::vector<LinhaLayout> layout = lerLayout(s);
    bool colunasResolvidas = false;
    std::string valorTexto;
    // The field state (vgsNomeCampoRegra ... vgiDecimais) belongs to the row being walked, but only rule
    // functions and the type finding read it; it is set just before them, and for the last row walked
    // when the walk ends (table-level rules find it), so that a field without rules costs no copies.
    const LinhaLayout* ultima = nullptr;
    // Text columns of a record are read in one call; after a rule function has run, the rest of the
    // record is read value by value, as the rule may have touched cdsXML.
    std::vector<int> colunasBrutas;
    std::vector<std::string_view> valores;
    try {
        xml.primeiro();
        int64_t registros = 0;
        while (!xml.fim() && !s.vibCancelarProcessamento) {
            if (!colunasResolvidas) {
                // A layout field the file lacks fails at the first record, as reading it would.
                for (LinhaLayout& l : layout) {
                    l.coluna = xml.indiceCampoObrigatorio(l.nomeCampo);
                    const TipoCampo t = xml.campo(l.coluna).tipo;
                    // Text and integer columns read as text are their stored text.
                    l.colunaTexto = xml.campo(l.coluna).texto() || t == TipoCampo::Inteiro ||
                                    t == TipoCampo::InteiroPequeno || t == TipoCampo::InteiroGrande ||
                                    t == TipoCampo::AutoIncremento;
                    if (l.colunaTexto) {
                        l.posicaoBruta = colunasBrutas.size();
                        colunasBrutas.push_back(l.coluna);
                    }
                }
                colunasResolvidas = true;
            }
            const int numLinha = xml.numeroRegistro();
            xml.valoresBrutos(colunasBrutas, valores);
            bool registroLido = true;
            for (const LinhaLayout& l : layout) {
                if (s.vibCancelarProcessamento) break;
                ultima = &l;
                if (!l.tamanhoValido) throw ErroConversao(l.erroTamanho);
                std::string_view valor;
                if (l.colunaTexto) {
                    valor = registroLido ? valores[l.posicaoBruta] : xml.valorBruto(l.coluna);
                } else {
                    valorTexto = xml.comoTexto(l.coluna);
                    valor = valorTexto;
                }
                const bool vazio = vazioAparado(valor);
                if (l.obrigatorio && vazio) {
                    mtdRegistrarErro(s, numLinha, arquivo, kRotuloConteudo, l.nomeCampo,
                                     mensagem(5, {l.nomeCampo, std::string(valor), l.argumentoTamanho}));
                    continue;
                }
                if (!vazio && !passaTipo(l, valor)) {
                    definirEstadoCampo(s, l);
                    if (!mtdValidarConteudoCampo(s, l.nomeCampo, valor, l.tipoTamanho, numLinha, l.tipo))
                        continue;
                }
                if (l.executarRegras) {
                    definirEstadoCampo(s, l);
                    registroLido = false;
                    executarRegrasDoCampo(s, l, arquivo, numLinha);
                }
            }
            if (s.vibCancelarProcessamento) break;
            ++registros;
            if (registros % 100 == 0) s.processarMensagens();
            xml.proximo();
        }
    } catch (...) {
        if (ultima) definirEstadoCampo(s, *ultima);
        throw;
    }
    if (ultima) definirEstadoCampo(s, *ultima);
}

void mtdValidarCarga(Sessao& s) {
    const int partes = static_cast<int>(s.ListaArqXML.size());
    s.definirBarra(partes, 0, s.tela.barraVisivel);
    s.vgiQtdeArquivos += partes;
    try {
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
        for (const std::string& arquivo : s.ListaArqXML) {
            if (s.vibCancelarProcessamento) return;
            if (!selecionarTabela(s, arquivo)) continue;
            const std::string codFuncao = s.cdsTabelaCarga.texto("CODFUNCAO");
            const bool executar =
                !codFuncao.empty() && !excecaoDaUnidade(s, s.cdsTabelaCarga.texto("EXCECAO"));
            // Only table-level rules read the file here. A table without them just needs its file to open
            // as it did in the first pass, which an unchanged file does: it is not read a third time.
            if ((executar || !lidoInalterado(lidos, arquivo)) && !mtdAbrirXML(s, arquivo)) continue;
            s.definirTexto(Rotulo::lblXML, arquivo);
            s.definirTexto(Rotulo::lblRegistro, "Verificação geral do arquivo...");
            s.avancarBarra();
            s.repintar();
            if (!executar) continue;
            s.vgsListaDeCodFuncaoTabela = dividirCodigos(codFuncao);
            const std::vector<std::string> codigos = s.vgsListaDeCodFuncaoTabela;
            for (const std::string& codigo : codigos) mtdExecutaProcedure(s, nomeFuncaoRegra(codigo));
        }
    } catch (const std::exception& e) {
        mtdRegistrarErro(s, 0, s.vgsNomeTabela + ".XML", kRotuloCarga, "", apararTexto(e.what()));
    }
}

}  // namespace nevra
