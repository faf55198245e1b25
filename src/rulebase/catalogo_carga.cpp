#include "rulebase/catalogo_carga.h"

#include <cstdio>
#include <initializer_list>
#include <string>

#include "base/formato.h"
#include "base/texto.h"

namespace nevra {

namespace {

// Text ranges of load-type values: the special loads "20" to "24" (a comparison of texts).
bool cargaEspecial(std::string_view v) {
    return v >= "20" && v <= "24";
}

bool umDe(std::string_view v, std::initializer_list<std::string_view> valores) {
    for (auto x : valores)
        if (v == x) return true;
    return false;
}

const char* const kCliqueCarregar = "clique em carregar parâmetros...";
const char* const kSemAtividade = "sem atividade!";
const char* const kMesInvalidoMensal =
    "Este não é um mês de referência válido para as cargas mensais, se necessário altere o tipo das cargas "
    "completas!";

}  // namespace

// ---- fixed lists

const std::vector<ItemSeletor>& tiposCargaAte2019() {
    static const std::vector<ItemSeletor> lista{
        {R"~(PEÇAS DO PLANEJAMENTO/ORÇAMENTO)~", "00"},
        {R"~(CARGA INICIAL)~", "99"},
        {R"~(CARGA MENSAL)~", "MS"},
        {R"~(–––––––––––––––––––––––––––)~", "--"},
        {R"~(BENEFÍCIOS PREVIDENCIÁRIOS)~", "BP"},
        {R"~(CONCURSOS PÚBLICOS)~", "CP"},
        {R"~(PROCESSOS LICITATÓRIOS)~", "PL"},
        {R"~(–––––––––––––––––––)~", "--"},
        {R"~(CONTAS DE GOVERNO)~", "20"},
        {R"~(DECRETOS LEGISLATIVOS)~", "24"},
        {R"~(ESPECIAL DO PPA)~", "21"},
        {R"~(ESPECIAL DA LDO)~", "22"},
        {R"~(ESPECIAL DA LOA)~", "23"},
    };
    return lista;
}

const std::vector<ItemSeletor>& tiposCargaDesde2020() {
    static const std::vector<ItemSeletor> lista{
        {R"~(PEÇAS DO PLANEJAMENTO/ORÇAMENTO)~", "00"},
        {R"~(CARGA INICIAL)~", "99"},
        {R"~(CARGA DE ENCERRAMENTO)~", "13"},
        {R"~(–––--------––––––––––)~", "--"},
        {R"~(CONTABILIDADE PÚBLICA)~", "CT"},
        {R"~(FOLHA DE PAGAMENTO)~", "FP"},
        {R"~(CONTRATOS E CONVÊNIOS)~", "CC"},
        {R"~(PATRIMÔNIO E ADMINISTRATIVO)~", "PA"},
        {R"~(–––––––––––––––––––––––––––)~", "--"},
        {R"~(BENEFÍCIOS PREVIDENCIÁRIOS)~", "BP"},
        {R"~(CONCURSOS PÚBLICOS)~", "CP"},
        {R"~(PROCESSOS LICITATÓRIOS)~", "PL"},
        {R"~(EMENDAS PARLAMENTARES)~", "EP"},
        {R"~(–––––––––––––––––––)~", "--"},
        {R"~(CONTAS DE GOVERNO)~", "20"},
        {R"~(DECRETOS LEGISLATIVOS)~", "24"},
        {R"~(ESPECIAL DO PPA)~", "21"},
        {R"~(ESPECIAL DA LDO)~", "22"},
        {R"~(ESPECIAL DA LOA)~", "23"},
    };
    return lista;
}

const std::vector<ItemSeletor>& tiposFiscalizadoMunicipal() {
    static const std::vector<ItemSeletor> lista{
        {R"~(01  PREFEITURA MUNICIPAL)~", "01"},
        {R"~(02  CÂMARA MUNICIPAL)~", "02"},
        {R"~(03  FUNDO MUNICIPAL)~", "03"},
        {R"~(04  FUNDAÇÃO MUNICIPAL)~", "04"},
        {R"~(05  FUNDO CONTÁBIL MUNICIPAL)~", "05"},
        {R"~(06  AUTARQUIA MUNICIPAL)~", "06"},
        {R"~(07  SOCIEDADE DE ECONOMIA MISTA MUNICIPAL)~", "07"},
        {R"~(08  EMPRESA PÚBLICA MUNICIPAL)~", "08"},
        {R"~(09  ASSOCIAÇÃO MUNICIPAL)~", "09"},
        {R"~(10  CONSÓRCIO MUNICIPAL)~", "10"},
        {R"~(11  AGÊNCIA REGULADORA MUNICIPAL)~", "11"},
        {R"~(19  UNIDADE ORÇAMENTÁRIA MUNICIPAL)~", "19"},
        {R"~(99  RPPS)~", "RPPS"},
    };
    return lista;
}

const std::vector<ItemSeletor>& tiposFiscalizadoEstadual() {
    static const std::vector<ItemSeletor> lista{
        {R"~(12  TRIBUNAL DE JUSTIÇA)~", "12"},
        {R"~(14  PROCURADORIA GERAL DE JUSTIÇA)~", "14"},
        {R"~(15  SECRETARIA DE ESTADO)~", "15"},
        {R"~(16  ASSEMBLÉIA LEGISLATIVA)~", "16"},
        {R"~(17  GOVERNO DO ESTADO)~", "17"},
        {R"~(20  FUNDO ESTADUAL)~", "20"},
        {R"~(21  FUNDAÇÃO ESTADUAL)~", "21"},
        {R"~(22  FUNDO CONTÁBIL ESTADUAL)~", "22"},
        {R"~(23  AUTARQUIA ESTADUAL)~", "23"},
        {R"~(24  SOCIEDADE DE ECONOMIA MISTA ESTADUAL)~", "24"},
        {R"~(25  EMPRESA PÚBLICA ESTADUAL)~", "25"},
        {R"~(26  ASSOCIAÇÃO ESTADUAL)~", "26"},
        {R"~(27  CONSÓRCIO ESTADUAL)~", "27"},
        {R"~(28  AGÊNCIA REGULADORA ESTADUAL)~", "28"},
        {R"~(29  UNIDADE ORÇAMENTÁRIA ESTADUAL)~", "29"},
        {R"~(99  RPPS)~", "RPPSe"},
    };
    return lista;
}

const std::vector<ItemSeletor>& tiposFiscalizadoProjeto() {
    static const std::vector<ItemSeletor> lista{
        {"01  PREFEITURA MUNICIPAL", "01"},
        {"02  CÂMARA MUNICIPAL", "02"},
        {"03  FUNDO", "03"},
        {"04  FUNDAÇÃO", "04"},
        {"05  FUNDO CONTABIL", "05"},
        {"06  AUTARQUIA", "06"},
        {"07  SOCIEDADE DE ECONOMIA MISTA", "07"},
        {"08  EMPRESA PÚBLICA", "08"},
        {"09  ASSOCIAÇÃO", "09"},
        {"10  CONSÓRCIO", "10"},
        {"11  AGÊNCIA REGULADORA", "11"},
        {"99  RPPS", "RPPS"},
    };
    return lista;
}

const std::vector<ItemSeletor>& mesesReferencia() {
    static const std::vector<ItemSeletor> lista{
        {"01  JANEIRO", "01"},  {"02  FEVEREIRO", "02"}, {"03  MARÇO", "03"},    {"04  ABRIL", "04"},
        {"05  MAIO", "05"},     {"06  JUNHO", "06"},     {"07  JULHO", "07"},    {"08  AGOSTO", "08"},
        {"09  SETEMBRO", "09"}, {"10  OUTUBRO", "10"},   {"11  NOVEMBRO", "11"}, {"12  DEZEMBRO", "12"},
    };
    return lista;
}

const std::vector<ItemSeletor>& exerciciosDisponiveis() {
    static const std::vector<ItemSeletor> lista = [] {
        std::vector<ItemSeletor> r;
        for (int ano = 2010; ano <= 2026; ++ano) r.push_back({std::to_string(ano), std::to_string(ano)});
        return r;
    }();
    return lista;
}

const char* legendaTipoValidacao(TipoValidacao tipo) {
    switch (tipo) {
        case TipoValidacao::SomenteXML:
            return "SOMENTE XMLs";
        case TipoValidacao::SomentePDF:
            return "SOMENTE PDFs/RTFs";
        case TipoValidacao::XMLePDF:
            return "XMLs e PDFs/RTFs";
        case TipoValidacao::CargaCompleta:
            return "CARGA COMPLETA";
    }
    return "";
}

// ---- codes derived from a load type value

std::string naturezaCarga(std::string_view t) {
    if (t == "MS") return "B";
    if (t == "00") return "O";
    if (t == "13") return "T";
    if (t == "99") return "I";
    if (cargaEspecial(t)) return "E";
    if (umDe(t, {"BP", "CP", "PL", "EP", "CT", "FP", "CC", "PA"})) return "B";
    return "";
}

bool cargaTemMes(std::string_view t) {
    return !(umDe(t, {"00", "13", "99"}) || cargaEspecial(t));
}

std::string modoCarga(std::string_view t, bool cargaCompleta) {
    if (!cargaCompleta) return "A";
    if (cargaEspecial(t)) return "E";
    if (umDe(t, {"BP", "CP", "PL", "EP"})) return "T";
    return "N";
}

// ---- operations of the panel

void habilitarMes(Sessao& s, bool sim) {
    s.painel.cbxMesReferencia.habilitado = sim;
    s.habilitar(Controle::cbxMesReferencia, sim);
}

std::string textoOperacaoOcioso(const Sessao& s) {
    return s.tela.ativo(Controle::btnCarregarParametros) ? kCliqueCarregar : kSemAtividade;
}

void inicializarPainel(Sessao& s, const std::string& exercicio) {
    PainelParametros& p = s.painel;
    p.esferaMunicipal = true;
    p.cbxTipoFiscalizado.itens = tiposFiscalizadoProjeto();
    p.cbxTipoFiscalizado.indice = 0;
    p.chkPossuiPrevidenciaPropria = true;
    p.cbxExercicio.itens = exerciciosDisponiveis();
    p.cbxExercicio.selecionarValor(exercicio);
    p.cbxMesReferencia.itens = mesesReferencia();
    p.cbxMesReferencia.indice = -1;
    p.tipoValidacao = TipoValidacao::CargaCompleta;
    p.chkValidarPDFnaCargaCompleta = false;
    p.chkValidarPDFnaCargaCompletaHabilitado = true;
    s.habilitar(Controle::chkValidarPDFnaCargaCompleta, true);
    habilitarMes(s, true);
    s.vgbValidarAnexos = false;
    // The exercise in force follows the selector's text, and the load types follow the exercise.
    s.vgsExercicio = p.cbxExercicio.legenda();
    mtdPreencherTiposCarga(s, s.vgsExercicio);
}

void mtdPreencherTiposCarga(Sessao& s, const std::string& exercicio) {
    Seletor& c = s.painel.cbxTipoCargaCompleta;
    c.itens.clear();
    c.indice = -1;
    if (exercicio <= "2019")
        c.itens = tiposCargaAte2019();
    else
        c.itens = tiposCargaDesde2020();
    c.indice = 0;
    s.seletoresAlterados();
}

void mtdPreencherTiposFiscalizado(Sessao& s, const std::string& esfera) {
    Seletor& c = s.painel.cbxTipoFiscalizado;
    c.itens.clear();
    c.indice = -1;
    if (esfera == "M") {
        c.itens = tiposFiscalizadoMunicipal();
        c.selecionarValor("01");
    } else if (esfera == "E") {
        c.itens = tiposFiscalizadoEstadual();
        c.selecionarValor("12");
    }
    s.seletoresAlterados();
}

std::string dataCompetencia(std::string_view mes, std::string_view exercicio) {
    if (umDe(mes, {"00", "13", "99"})) return "01/01/" + std::string(exercicio);
    if (cargaEspecial(mes)) return "01/12/" + std::string(exercicio);
    return "01/" + std::string(mes) + "/" + std::string(exercicio);
}

std::string mtdDataCompetencia(const Sessao& s) {
    return dataCompetencia(s.vgsMesReferencia, s.vgsExercicio);
}

void mtdVerificarExigeHash(Sessao& s) {
    s.vgbExigeHash = false;
    if (s.painel.tipoValidacao != TipoValidacao::CargaCompleta) return;
    const std::string& ex = s.vgsExercicio;
    const std::string& tipo = s.vgsTipoCarga;
    if (ex == "2015") {
        const std::string& mes = s.vgsMesReferencia;
        s.vgbExigeHash = umDe(tipo, {"99", "MS", "20", "21", "24"}) ||
                         (umDe(tipo, {"BP", "CP", "PL"}) && mes >= "03" && mes <= "12");
    } else if (ex >= "2016") {
        s.vgbExigeHash = true;
    }
}

void mtdDescreverCarga(Sessao& s) {
    const PainelParametros& p = s.painel;
    s.definirTexto(Rotulo::lblTipoFiscalizado,
                   substituirTudo(p.cbxTipoFiscalizado.legenda(), "  ", "|") +
                       (p.esferaMunicipal ? " (esfera MUNICIPAL)" : " (esfera ESTADUAL)"));

    const std::string exercicio = p.cbxExercicio.valor();
    if (p.cbxMesReferencia.indice < 0) {
        s.definirTexto(Rotulo::lblCompetencia, exercicio);
    } else {
        const std::string mes = p.cbxMesReferencia.legenda();
        s.definirTexto(Rotulo::lblCompetencia,
                       exercicio + "/" + copiarCaracteres(mes, 1, 2) + " (" + copiarCaracteres(mes, 5) + ")");
    }

    std::string validacao;
    if (p.tipoValidacao == TipoValidacao::CargaCompleta) {
        if (p.cbxTipoCargaCompleta.valor() != kValorSeparador)
            validacao = p.cbxTipoCargaCompleta.legenda() + " ";
    } else {
        validacao = std::string(legendaTipoValidacao(p.tipoValidacao)) + " ";
    }
    validacao += s.vgbValidarAnexos ? "(validar PDF/RTF)" : "(não validar PDF/RTF)";
    s.definirTexto(Rotulo::lblTipoValidacao, validacao);
}

void mtdResetarParametros(Sessao& s, bool manterZip) {
    s.tela.corOperacao = CorOperacao::Normal;
    if (!manterZip) s.habilitar(Controle::btnGerarZIP, false);
    s.habilitar(Controle::btnCarregarParametros, s.painel.cbxTipoCargaCompleta.valor() != kValorSeparador);
    s.definirOperacao(textoOperacaoOcioso(s));
    s.habilitar(Controle::btnProcessar, false);
    s.habilitar(Controle::tbsTabelasExcecao, false);
    s.habilitar(Controle::tbsEnvioObrigatorio, false);
}

void mtdAjustarMes(Sessao& s) {
    Seletor& mes = s.painel.cbxMesReferencia;
    if (!cargaTemMes(s.painel.cbxTipoCargaCompleta.valor())) {
        mes.indice = -1;
        habilitarMes(s, false);
    } else if (!mes.temFoco) {
        const DataHora agora = s.relogio();
        char codigo[8];
        std::snprintf(codigo, sizeof codigo, "%02d", agora.mes);
        mes.selecionarValor(codigo);
        habilitarMes(s, true);
    }
    s.seletoresAlterados();
}

void mtdHabilitarMesInicial(Sessao& s) {
    habilitarMes(s, s.vgsModoCarga == "A" || cargaTemMes(s.painel.cbxTipoCargaCompleta.valor()));
}

// ---- change handlers

void cbxTipoCargaChange(Sessao& s) {
    PainelParametros& p = s.painel;
    const std::string exercicio = p.cbxExercicio.valor();
    // The two load-type lists change hands between 2019 and 2020; the list is refilled only when
    // the exercise moves to or from 2020.
    if (exercicio != s.vgsExercicio && (exercicio == "2020" || s.vgsExercicio == "2020"))
        mtdPreencherTiposCarga(s, exercicio);
    s.vgsExercicio = exercicio;

    Seletor& carga = p.cbxTipoCargaCompleta;
    if (carga.valor() == kValorSeparador) {
        // A separator line is not a load: the load just above it is taken instead.
        if (carga.indice > 0) --carga.indice;
        s.seletoresAlterados();
    }
    // The month follows the load type actually selected (also after a separator was replaced, so
    // that a load that takes a month never stays with the month cleared and disabled).
    if (carga.valor() != kValorSeparador) mtdAjustarMes(s);

    mtdResetarParametros(s);
    mtdDescreverCarga(s);
}

void cbxMesReferenciaChange(Sessao& s) {
    mtdResetarParametros(s);
    mtdDescreverCarga(s);
}

void cbxMesReferenciaCloseUp(Sessao& s) {
    const std::string carga = s.painel.cbxTipoCargaCompleta.valor();
    const std::string mes = s.painel.cbxMesReferencia.valor();
    if (carga.empty() || !contem("MS|CT|FP|CC|PA", carga)) return;
    if (mes >= "01" && mes <= "12") return;
    s.mtdExibirMensagem(kMesInvalidoMensal, mtAtencao);
    s.painel.cbxMesReferencia.selecionarValor("01");
    s.seletoresAlterados();
    // January is now the chosen month: the same as the user choosing it.
    cbxMesReferenciaChange(s);
}

void chkEsferaClick(Sessao& s, bool municipal) {
    s.painel.esferaMunicipal = municipal;
    s.definirOperacao(textoOperacaoOcioso(s));
    cbxTipoCargaChange(s);
    mtdPreencherTiposFiscalizado(s, s.painel.esferaMunicipal ? "M" : "E");
    mtdDescreverCarga(s);
}

void chkPossuiPrevidenciaPropriaClick(Sessao& s) {
    mtdResetarParametros(s, true);
}

void chkTipoValidacaoClick(Sessao& s, TipoValidacao tipo) {
    PainelParametros& p = s.painel;
    p.tipoValidacao = tipo;
    const bool completa = tipo == TipoValidacao::CargaCompleta;
    p.chkValidarPDFnaCargaCompleta = false;
    p.chkValidarPDFnaCargaCompletaHabilitado = completa;
    s.habilitar(Controle::chkValidarPDFnaCargaCompleta, completa);

    s.vgbValidarAnexos = tipo == TipoValidacao::XMLePDF || tipo == TipoValidacao::SomentePDF;

    if (tipo != TipoValidacao::SomentePDF) {
        s.habilitar(Controle::btnCarregarParametros, p.cbxTipoCargaCompleta.valor() != kValorSeparador);
        s.habilitar(Controle::btnProcessar, false);
        s.habilitar(Controle::tbsTabelasExcecao, false);
        s.habilitar(Controle::tbsEnvioObrigatorio, false);
    }
    s.definirTexto(Rotulo::lblOperacao, textoOperacaoOcioso(s));
    s.seletoresAlterados();
    mtdDescreverCarga(s);
    s.habilitar(Controle::btnGerarZIP, false);
}

void chkValidarPDFnaCargaCompletaClick(Sessao& s, bool marcado) {
    s.painel.chkValidarPDFnaCargaCompleta = marcado;
    s.habilitar(Controle::btnGerarZIP, false);
    if (s.painel.chkValidarPDFnaCargaCompletaHabilitado) s.vgbValidarAnexos = marcado;
    mtdDescreverCarga(s);
}

}  // namespace nevra
