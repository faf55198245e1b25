/*
 * Step 1 of the processing page and the exclusion list of its load. The button handler checks the
 * panel's choices, copies them into the load parameters of the session, and then rebuilds the
 * working tables from the rule base in memory for the competence date: the fields in force, the
 * tables that must be sent and the tables that may be validated. mtdEstadoControles switches the
 * page between idle, loading and processing. The list handlers move table names between lstTabelas
 * and lstTabelasExcecao, and save or load the exclusion list as a text file. The load parameters
 * must be set before the tables are built, because the building code reads them.
 */
#include "engine/parametros.h"

#include <algorithm>
#include <exception>

#include "base/arquivos.h"
#include "base/formato.h"
#include "base/resultado.h"
#include "base/texto.h"
#include "engine/painel.h"
#include "rulebase/vigencia.h"
#include "sessao/erros.h"

namespace nevra {

namespace {

const char* const kSemAtividade = "sem atividade!";
const char* const kAguardando = "aguardando...";
// Caption of the close button while the page is idle; kCancelarValidacao replaces it while
// processing runs, in the "PROC" mode of mtdEstadoControles.
const char* const kFecharAplicacao = "Fechar a aplicação";
const char* const kCancelarValidacao = "Cancelar a validação";

// Loads whose month is the month of the selector; every other complete load takes the load type
// value as its "month".
bool cargaComMes(std::string_view t) {
    // The codes must match exactly; this is not the substring test that the rule-base filters use.
    for (std::string_view v : {"BP", "CP", "PL", "MS", "CT", "FP", "CC", "PA", "EP"})
        if (t == v) return true;
    return false;
}

// The reference "month" of the load as the parameters take it: the selected month, else the load
// type value; for a complete load without a month always the load type value.
std::string mesReferenciaDaCarga(const PainelParametros& p) {
    const std::string carga = p.cbxTipoCargaCompleta.valor();
    // Example: for a complete load whose code is not in cargaComMes, the load code itself is
    // returned, even if a month is still selected. For any other load, the selected month is
    // returned, or the load code when no month is selected (index -1).
    if (p.tipoValidacao == TipoValidacao::CargaCompleta && !cargaComMes(carga)) return carga;
    return p.cbxMesReferencia.indice >= 0 ? p.cbxMesReferencia.valor() : carga;
}

// The engine's focus request: the front end moves the input focus to the selector marked here.
void focar(Sessao& s, Seletor& alvo) {
    PainelParametros& p = s.painel;
    // Exactly one of the four selectors ends up with temFoco set; all the others are cleared.
    for (Seletor* c : {&p.cbxTipoFiscalizado, &p.cbxExercicio, &p.cbxMesReferencia, &p.cbxTipoCargaCompleta})
        c->temFoco = c == &alvo;
    s.seletoresAlterados();
}

bool vigenteEm(const Tabela& t, ColunasVigencia v, const DataHora& d) {
    // The current row of t is tested against d, using the vigency columns resolved once by
    // ColunasVigencia::de.
    return vigenciaDaLinha(t.linhaCorrente(), v).emVigor(d);
}

// Copies a row's columns into the current (appended) row of a working table, converting to the
// destination column's type.
struct Copia {
    // Column indexes in the source and destination tables; tipo is the type of the destination
    // column, and it decides the conversion.
    int origem, destino;
    TipoCampo tipo;
};

std::vector<Copia> planejarCopia(const Tabela& origem, const Tabela& destino) {
    std::vector<Copia> r;
    // One entry per destination column, in destination order. Each one is looked up by name in the
    // source with indiceCampoObrigatorio, so the source must have a column of every destination
    // name.
    for (int i = 0; i < destino.quantidadeCampos(); ++i) {
        const Campo& c = destino.campo(i);
        r.push_back({origem.indiceCampoObrigatorio(c.nome), i, c.tipo});
    }
    return r;
}

void copiarLinha(const Tabela& origem, Tabela& destino, const std::vector<Copia>& plano) {
    // A row is appended first and recorded by gravar at the end, so every column is set inside a
    // single appended row. A null source value stays null; floats and dates or date-times are
    // converted; every other type is copied as text.
    destino.anexar();
    for (const Copia& c : plano) {
        if (origem.nulo(c.origem)) {
            destino.definirNulo(c.destino);
            continue;
        }
        switch (c.tipo) {
            case TipoCampo::Flutuante:
                destino.definirFloat(c.destino, origem.comoFloat(c.origem));
                break;
            case TipoCampo::DataHora:
            case TipoCampo::Data:
                destino.definirDataHora(c.destino, origem.comoDataHora(c.origem));
                break;
            default:
                destino.definirTexto(c.destino, origem.comoTexto(c.origem));
                break;
        }
    }
    destino.gravar();
}

void recriar(Tabela& t, const std::vector<DefinicaoCampo>& campos) {
    // The table is closed before it is created, so every earlier row and layout is dropped and the
    // table starts empty with the given columns.
    t.fechar();
    t.criar(campos);
}

}  // namespace

// ---- the state of the page while work runs

void mtdEstadoControles(Sessao& s, bool ligado, std::string_view modo) {
    // In "PROC", ligado false starts processing: the grid menu, step 2 and the panel are disabled,
    // and the close button becomes the cancel button. ligado true restores them, and the grid menu
    // comes back only when the error table is active and has rows. In "CARR", the grid menu is
    // always turned off. Any other mode only repaints.
    if (modo == "PROC") {
        if (!ligado) {
            s.definirMenuGrade(false);
            s.habilitar(Controle::btnProcessar, false);
            s.habilitar(Controle::pnlParametros, false);
            s.definirAnimacao(true);
            s.definirTexto(Rotulo::btnFechar, kCancelarValidacao);
            s.vibCancelarProcessamento = false;
        } else {
            s.definirMenuGrade(s.cdsErros.ativa() && s.cdsErros.quantidadeRegistros() > 0);
            s.habilitar(Controle::btnProcessar, true);
            s.habilitar(Controle::pnlParametros, true);
            s.definirAnimacao(false);
            s.definirTexto(Rotulo::btnFechar, kFecharAplicacao);
            s.vibCancelarProcessamento = true;
            // Step 2 is available again, so step 1 stays down until a choice changes.
            s.habilitar(Controle::btnCarregarParametros, false);
        }
    } else if (modo == "CARR") {
        s.definirMenuGrade(false);
        if (!ligado) {
            // Step 1 is disabled here, and the "CARR" on branch does not enable it again. After a
            // successful load it stays disabled until mtdResetarParametros or the error path
            // enables it.
            s.habilitar(Controle::btnCarregarParametros, false);
            s.habilitar(Controle::btnFechar, false);
            s.habilitar(Controle::pnlParametros, false);
            s.vibCancelarProcessamento = false;
        } else {
            s.habilitar(Controle::btnFechar, true);
            s.habilitar(Controle::pnlParametros, true);
            s.vibCancelarProcessamento = true;
        }
    }
    s.repintar();
}

// ---- step 1

Resultado btnCarregarParametrosClick(Sessao& s) {
    PainelParametros& p = s.painel;
    s.habilitar(Controle::btnGerarZIP, false);

    struct Verificacao {
        bool falhou;
        const char* texto;
        Seletor* seletor;
    };
    // Every check is evaluated when the array is built, but only the first failing one, in array
    // order, is reported and focused.
    const Verificacao verificacoes[] = {
        {p.cbxTipoFiscalizado.legenda().empty(), "Selecione o tipo de fiscalizado para validação!",
         &p.cbxTipoFiscalizado},
        {p.cbxTipoCargaCompleta.legenda().empty(), "Selecione o tipo de carga para validação!",
         &p.cbxTipoCargaCompleta},
        {p.cbxExercicio.legenda().empty(), "Selecione o exercício para validação!", &p.cbxExercicio},
        {p.cbxTipoCargaCompleta.valor() == kValorSeparador, "Selecione um tipo de carga completa válida!",
         &p.cbxTipoCargaCompleta},
    };
    for (const auto& v : verificacoes) {
        if (!v.falhou) continue;
        s.mtdExibirMensagem(v.texto, mtAtencao);
        focar(s, *v.seletor);
        return Resultado::falha(v.texto);
    }
    // A load that takes a month cannot be loaded without one: its competence date would not be a
    // date and no row of the rule base would hold on it.
    if (!lerData(dataCompetencia(mesReferenciaDaCarga(p), p.cbxExercicio.valor()))) {
        constexpr const char* kSelecioneMes = "Selecione o mês de referência para validação!";
        s.mtdExibirMensagem(kSelecioneMes, mtAtencao);
        // The month selector may have been disabled by the load type, so it is enabled before the
        // focus moves there and the user can choose a month.
        habilitarMes(s, true);
        focar(s, p.cbxMesReferencia);
        return Resultado::falha(kSelecioneMes);
    }

    // The wait cursor is set only after every early return, so the returns above need not reset
    // it. Both paths below clear it at the end.
    s.definirCursorEspera(true);
    // A blank PDF page size falls back to "768".
    if (aparar(p.edtTamanhoPagPDF).empty()) p.edtTamanhoPagPDF = "768";

    // The page enters the loading state before the try block; the success path and the catch block
    // each return it to the on state.
    mtdEstadoControles(s, false, "CARR");
    Resultado resultado;
    try {
        mtdLimparErros(s);
        s.definirOperacao("carregando informações da parametrização...", CorOperacao::Normal);
        s.definirTexto(Rotulo::lblXML, "");
        s.definirTexto(Rotulo::lblRegistro, "");
        s.definirTexto(Rotulo::lblHoraInicio, kAguardando);
        s.definirTexto(Rotulo::lblHoraFim, kAguardando);
        s.definirTexto(Rotulo::lblTempoDecorrido, kAguardando);
        s.definirTexto(Rotulo::lblTituloErroProcessamento, "0 erro(s) no processamento:");
        s.definirBarra(s.tela.barraPartes, 0, s.tela.barraVisivel);
        mtdDescreverCarga(s);
        s.porta->temporizadorAtualizacao(true);

        // The load parameters, in this order.
        const std::string carga = p.cbxTipoCargaCompleta.valor();
        const bool completa = p.tipoValidacao == TipoValidacao::CargaCompleta;
        s.carga.vgsTipoFiscalizado = p.cbxTipoFiscalizado.valor();
        s.carga.vgsExercicio = p.cbxExercicio.valor();
        // The month of a complete load without a month is its load type, and the competence date
        // is taken from that (so a month left selected on a disabled selector does not move it).
        s.carga.vgsMesReferencia = mesReferenciaDaCarga(p);
        s.carga.vgsDataCompetencia = mtdDataCompetencia(s);
        s.carga.vgbFiscalizadoRPPS =
            s.carga.vgsTipoFiscalizado == "RPPS" || s.carga.vgsTipoFiscalizado == "RPPSe";
        s.carga.vgsEsfera = p.esferaMunicipal ? "M" : "E";
        s.carga.vgsNaturezaCarga = naturezaCarga(carga);
        if (completa) {
            s.carga.vgsTipoCarga = carga;
            s.carga.vgsModoCarga = modoCarga(carga, true);
        } else {
            // For a partial validation, only the mode is set; vgsTipoCarga keeps whatever value it
            // already had.
            s.carga.vgsModoCarga = "A";
        }

        mtdMontarDicionarioCarga(s);
        mtdVerificarExigeHash(s);

        s.definirOperacao(kSemAtividade);
        s.habilitar(Controle::btnProcessar, true);
        mtdEstadoControles(s, true, "CARR");
        s.porta->temporizadorAtualizacao(false);
        s.habilitar(Controle::tbsTabelasExcecao, true);
        s.habilitar(Controle::tbsEnvioObrigatorio, true);
        s.porta->executarAcaoTemporizador();
    } catch (const std::exception& e) {
        // The rule base in memory did not have the expected shape: the page must not stay in the
        // loading state (the close button would stay disabled), and step 2 must not run on a
        // half-built load.
        mtdEstadoControles(s, true, "CARR");
        s.porta->temporizadorAtualizacao(false);
        s.habilitar(Controle::btnProcessar, false);
        s.habilitar(Controle::btnCarregarParametros, true);
        s.definirOperacao(kSemAtividade);
        const std::string texto = "Ocorreu um erro interno:\r" + apararTexto(e.what());
        s.mtdExibirMensagem(texto, mtErro);
        resultado = Resultado::falha(texto);
    }
    s.definirCursorEspera(false);
    return resultado;
}

// ---- the dictionary and the tables of the load

const std::vector<DefinicaoCampo>& definicaoDicionarioCarga() {
    // Layout of the dictionary of the load, built once. planejarCopia finds each of these names in
    // cdsDicionarioCampo, so the names must exist there. The size is 0 for float and date-time
    // columns.
    static const std::vector<DefinicaoCampo> d{
        {"CODTABELA", TipoCampo::Flutuante, 0},  {"NOMECAMPO", TipoCampo::Texto, 40},
        {"TIPO_TAMANHO", TipoCampo::Texto, 20},  {"REQUERIDO", TipoCampo::Texto, 1},
        {"CONTEUDO", TipoCampo::Texto, 4000},    {"COMPLEMENTO", TipoCampo::Texto, 4000},
        {"CHAVE", TipoCampo::Texto, 1},          {"CONTEUDO_OPCIONAL", TipoCampo::Texto, 4000},
        {"TIPO", TipoCampo::Texto, 1},           {"PRAZO", TipoCampo::DataHora, 0},
        {"TAMANHO", TipoCampo::Flutuante, 0},    {"CODFUNCAO", TipoCampo::Texto, 20},
        {"COMPETENCIA", TipoCampo::Texto, 60},   {"EXCECAO", TipoCampo::Texto, 60},
        {"VIGENCIA", TipoCampo::Texto, 60},      {"MASCARA", TipoCampo::Texto, 300},
        {"PRAZO_FINAL", TipoCampo::DataHora, 0},
    };
    return d;
}

const std::vector<DefinicaoCampo>& definicaoTabelaCarga() {
    // Layout of the table of the load; its names are also looked up in cdsDicionarioTabela by
    // planejarCopia.
    static const std::vector<DefinicaoCampo> d{
        {"CODTABELA", TipoCampo::Flutuante, 0}, {"NOMETABELA", TipoCampo::Texto, 40},
        {"PRAZO", TipoCampo::DataHora, 0},      {"CODFUNCAO", TipoCampo::Texto, 20},
        {"EXCECAO", TipoCampo::Texto, 60},
    };
    return d;
}

void mtdMontarDicionarioCarga(Sessao& s) {
    PainelParametros& p = s.painel;
    // When only PDFs are validated, the tables, lists and captions are left exactly as they were.
    if (p.tipoValidacao == TipoValidacao::SomentePDF) return;

    const std::optional<DataHora> lida = lerData(s.carga.vgsDataCompetencia);
    const bool temData = lida.has_value();
    // The time part is dropped, so vigency is tested against the date alone. Without a valid date,
    // every table is still recreated empty and both lists are cleared, so the captions show 0.
    const DataHora d = temData ? lida->soData() : DataHora{};
    const std::string carga = p.cbxTipoCargaCompleta.valor();
    const std::string fiscalizado = p.cbxTipoFiscalizado.valor();

    // 1. The fields in force on the competence date.
    recriar(s.cdsDicionario, definicaoDicionarioCarga());
    Tabela& campos = s.cdsDicionarioCampo;
    // When the source table is not active, the dictionary stays empty.
    if (temData && campos.ativa()) {
        const auto plano = planejarCopia(campos, s.cdsDicionario);
        const ColunasVigencia v = ColunasVigencia::de(campos);
        for (campos.primeiro(); !campos.fim(); campos.proximo())
            if (vigenteEm(campos, v, d)) copiarLinha(campos, s.cdsDicionario, plano);
    }

    // 2. The mandatory tables: only complete loads of modes N and E have them.
    s.lstTabelasObrigatorias.clear();
    recriar(s.cdsTabelasObrigatorias, {
                                          {"CODTABELA", TipoCampo::Flutuante, 0},
                                          {"NATUREZACARGA", TipoCampo::Texto, 10},
                                          {"NOMETABELA", TipoCampo::Texto, 40},
                                          {"PRAZO", TipoCampo::DataHora, 0},
                                          {"PRAZO_FINAL", TipoCampo::DataHora, 0},
                                          {"OBRIGATORIO_XX", TipoCampo::Texto, 100},
                                          {"ANO_MES_OBRIGATORIEDADE", TipoCampo::Texto, 100},
                                          {"NATUREZA_TABELA", TipoCampo::Texto, 1},
                                          {"TIPO_TABELA", TipoCampo::Texto, 1},
                                          {"CODFUNCAO", TipoCampo::Texto, 20},
                                      });
    // 3. The tables that may be validated in this load.
    s.lstTabelas.clear();
    s.lstTabelasExcecao.clear();
    recriar(s.cdsTabelaCarga, definicaoTabelaCarga());

    Tabela& tabelas = s.cdsDicionarioTabela;
    if (temData && tabelas.ativa()) {
        const auto planoObrig = planejarCopia(tabelas, s.cdsTabelasObrigatorias);
        const auto planoCarga = planejarCopia(tabelas, s.cdsTabelaCarga);
        const ColunasVigencia v = ColunasVigencia::de(tabelas);
        const int cNome = tabelas.indiceCampoObrigatorio("NOMETABELA");
        const int cObrigatorio = tabelas.indiceCampoObrigatorio("OBRIGATORIO_XX");
        const int cAnoMes = tabelas.indiceCampoObrigatorio("ANO_MES_OBRIGATORIEDADE");
        const int cNatureza = tabelas.indiceCampoObrigatorio("NATUREZACARGA");
        const int cUsada = tabelas.indiceCampoObrigatorio("USADA_NA_CARGA");
        const int cExclusivo = tabelas.indiceCampoObrigatorio("EXCLUSIVO_PARA");
        // Example: mode "N" or "E" passes; mode "A" never gets mandatory tables.
        const bool modoComObrigatorias = contem("N|E", s.carga.vgsModoCarga);

        // Each "occurs in" below is a plain substring test on the codes of the rule base.
        for (tabelas.primeiro(); !tabelas.fim(); tabelas.proximo()) {
            if (!vigenteEm(tabelas, v, d)) continue;
            // usada holds when the load code occurs in USADA_NA_CARGA; both lists below require
            // it.
            const bool usada = contem(tabelas.comoTexto(cUsada), carga);
            // A table is mandatory only when the unit type, the reference month and the nature of
            // the load all occur in their columns, the table is used by the load, and the mode
            // allows mandatory tables.
            if (contem(tabelas.comoTexto(cObrigatorio), s.carga.vgsTipoFiscalizado) &&
                contem(tabelas.comoTexto(cAnoMes), s.carga.vgsMesReferencia) &&
                contem(tabelas.comoTexto(cNatureza), s.carga.vgsNaturezaCarga) && usada &&
                modoComObrigatorias) {
                s.lstTabelasObrigatorias.push_back(tabelas.comoTexto(cNome));
                copiarLinha(tabelas, s.cdsTabelasObrigatorias, planoObrig);
            }
            if (usada) {
                const std::string exclusivo = tabelas.comoTexto(cExclusivo);
                // A blank EXCLUSIVO_PARA means any unit type; otherwise it must contain the
                // selected unit type. A mandatory table that passes this test is listed in both
                // lists.
                if (aparar(exclusivo).empty() || contem(exclusivo, fiscalizado)) {
                    s.lstTabelas.push_back(tabelas.comoTexto(cNome));
                    copiarLinha(tabelas, s.cdsTabelaCarga, planoCarga);
                }
            }
        }
    }
    // The count is written only after both passes, so it covers every table in force.
    s.definirTexto(Rotulo::lblTabelasObrigatorias,
                   formatarAgrupado(static_cast<int64_t>(s.lstTabelasObrigatorias.size())) +
                       " tabela(s) de envio obrigatório para a carga carregada:");
    atualizarLegendasListas(s);
}

// ---- the exclusion list

bool listaContem(const std::vector<std::string>& lista, std::string_view nome) {
    // Names match without regard to case.
    return std::any_of(lista.begin(), lista.end(),
                       [&](const std::string& n) { return iguaisSemCaixa(n, nome); });
}

void atualizarLegendasListas(Sessao& s) {
    s.definirTexto(Rotulo::lbLlstTabelasCarga, formatarAgrupado(static_cast<int64_t>(s.lstTabelas.size())) +
                                                   " tabela(s) que poderá/poderão ser validada(s):");
    s.definirTexto(Rotulo::lblLstTabelasExcecao,
                   formatarAgrupado(static_cast<int64_t>(s.lstTabelasExcecao.size())) +
                       " tabela(s) que deverá/deverão ser excluída(s) da validação:");
    s.listasAlteradas();
}

namespace {

// Valid indexes of a list, each once, from the last to the first.
std::vector<int> indicesDecrescentes(const std::vector<int>& selecionados, size_t tamanho) {
    // Example: selected {3, 1, 3, 7} with size 5. The 7 is dropped, sorting gives [3, 3, 1], and
    // unique leaves [3, 1].
    std::vector<int> r;
    for (int i : selecionados)
        if (i >= 0 && static_cast<size_t>(i) < tamanho) r.push_back(i);
    std::sort(r.begin(), r.end(), std::greater<int>());
    r.erase(std::unique(r.begin(), r.end()), r.end());
    return r;
}

// Moves the selected names of `origem`, from the last to the first, to the end of `destino`.
void moverSelecionados(std::vector<std::string>& origem, std::vector<std::string>& destino,
                       const std::vector<int>& indices) {
    // Erasing from the highest index down keeps the lower indexes valid. The moved names reach
    // destino in reverse order: from [a, b, c, d] with [3, 1], destino receives d and then b.
    for (int i : indices) {
        destino.push_back(std::move(origem[static_cast<size_t>(i)]));
        origem.erase(origem.begin() + i);
    }
}

}  // namespace

int btnCopiaClick(Sessao& s, const std::vector<int>& selecionados, int atual) {
    const auto indices = indicesDecrescentes(selecionados, s.lstTabelas.size());
    // The selection moves to the item that followed the current one (the first one that stays),
    // else to the last item left.
    int novo = -1;
    // Example: lstTabelas [a, b, c, d, e], selected {1, 2}, atual 2. j starts at 3, which stays;
    // two selected indexes lie below it, so novo = 1, which is d in [a, d, e].
    for (int j = std::max(atual + 1, 0); j < static_cast<int>(s.lstTabelas.size()); ++j) {
        if (std::find(indices.begin(), indices.end(), j) != indices.end()) continue;
        novo =
            j - static_cast<int>(std::count_if(indices.begin(), indices.end(), [j](int i) { return i < j; }));
        break;
    }
    moverSelecionados(s.lstTabelas, s.lstTabelasExcecao, indices);
    // When no item after the current one stays, the last remaining index is used; an emptied list
    // gives -1.
    if (novo < 0) novo = static_cast<int>(s.lstTabelas.size()) - 1;
    atualizarLegendasListas(s);
    return novo;
}

void btnApagaClick(Sessao& s, const std::vector<int>& selecionados) {
    // The names go back to the end of lstTabelas, not to their former positions.
    moverSelecionados(s.lstTabelasExcecao, s.lstTabelas,
                      indicesDecrescentes(selecionados, s.lstTabelasExcecao.size()));
    atualizarLegendasListas(s);
}

bool validarListaVazia(Sessao& s) {
    // The result is true when the list is empty, after the warning has been shown; the caller must
    // not save in that case.
    if (!s.lstTabelasExcecao.empty()) return false;
    s.mtdExibirMensagem("Não há dados na lista de tabelas excluídas da validação para gravação, verifique!",
                        mtAtencao);
    return true;
}

bool btnGravarListaClick(Sessao& s, const std::optional<std::filesystem::path>& arquivo) {
    // Returns false for an empty list, for no path, or for a failed write. The file is written
    // through gravarArquivoAtomico.
    if (validarListaVazia(s) || !arquivo) return false;
    std::string erro;
    if (!gravarArquivoAtomico(*arquivo, textoListaNomes(s.lstTabelasExcecao), &erro)) {
        s.mtdExibirMensagem("Ocorreu um erro interno:\r" + apararTexto(erro), mtErro);
        return false;
    }
    return true;
}

std::optional<std::vector<std::string>> nomesDaListaExclusao(std::string_view bytes, size_t maiorNome,
                                                             std::string& motivo) {
    for (const unsigned char c : bytes) {
        // Any byte below 0x20 except tab, line feed, carriage return and form feed rejects the
        // whole file before it is decoded.
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f') {
            motivo = "não é um arquivo de texto (contém o byte de controle " + std::to_string(c) + ")";
            return std::nullopt;
        }
    }
    std::vector<std::string> nomes;
    size_t numero = 0;
    for (const auto& linha : linhas(textoArquivoParaUtf8(bytes))) {
        // Lines are counted from 1, blank lines included, so the message points to the line as it
        // appears in the file.
        ++numero;
        const std::string_view nome = aparar(linha);
        if (nome.empty()) continue;
        size_t caracteres = 0;
        // Characters are counted as code points by skipping UTF-8 continuation bytes. Example:
        // "AÇÃO" is 6 bytes and counts as 4.
        for (const unsigned char c : nome) caracteres += (c & 0xC0) != 0x80;
        if (caracteres > maiorNome) {
            motivo = "a linha " + std::to_string(numero) + " tem " + std::to_string(caracteres) +
                     " caracteres, mais que qualquer nome de tabela (" + std::to_string(maiorNome) + ")";
            return std::nullopt;
        }
        // Duplicate names are kept as they appear.
        nomes.emplace_back(nome);
    }
    return nomes;
}

size_t maiorNomeDeTabela(const Sessao& s) {
    const Tabela& tabelas = s.cdsDicionarioTabela;
    // The limit is 255 when the rule-base table is not active or has no NOMETABELA column.
    const int cNome = tabelas.ativa() ? tabelas.indiceCampo("NOMETABELA") : -1;
    if (cNome < 0) return 255;
    size_t maior = 0;
    // Otherwise, the limit is the longest recorded name measured in bytes. With no recorded rows
    // it is 0, and then any non-blank line rejects the file.
    for (int i = 0; i < tabelas.quantidadeLinhasGravadas(); ++i)
        maior = std::max(maior, tabelas.linhaGravada(i).comoTexto(cNome).size());
    return maior;
}

bool btnCarregarListaClick(Sessao& s, const std::optional<std::filesystem::path>& arquivo) {
    bool carregada = false;
    if (arquivo) {
        std::string erro;
        const auto bytes = lerArquivo(*arquivo, &erro);
        std::optional<std::vector<std::string>> lidos;
        if (!bytes) {
            s.mtdExibirMensagem("Ocorreu um erro interno:\r" + apararTexto(erro), mtErro);
        } else if (lidos = nomesDaListaExclusao(*bytes, maiorNomeDeTabela(s), erro); !lidos) {
            s.mtdExibirMensagem("O arquivo \"" + textoCaminho(arquivo->filename()) +
                                    "\" não é uma lista de tabelas: " + erro + ".",
                                mtErro);
        } else {
            carregada = true;
            std::vector<std::string> nomes = std::move(*lidos);
            // Tables of the load that the new list no longer excludes go back to the tables that
            // may be validated, so no table of the load disappears from both lists.
            Tabela& carga = s.cdsTabelaCarga;
            if (carga.ativa()) {
                const int cNome = carga.indiceCampo("NOMETABELA");
                for (const auto& antigo : s.lstTabelasExcecao) {
                    // A former name returns only if the new list does not exclude it, it is not
                    // already offered, and a row of the table of the load has that name regardless
                    // of case. Without a NOMETABELA column, nothing returns.
                    if (listaContem(nomes, antigo) || listaContem(s.lstTabelas, antigo) || cNome < 0)
                        continue;
                    for (carga.primeiro(); !carga.fim(); carga.proximo()) {
                        if (iguaisSemCaixa(carga.comoTexto(cNome), antigo)) {
                            s.lstTabelas.push_back(antigo);
                            break;
                        }
                    }
                }
            }
            s.lstTabelasExcecao = std::move(nomes);
            // A name the load does not offer stays in the exclusion list all the same.
            std::erase_if(s.lstTabelas,
                          [&](const std::string& n) { return listaContem(s.lstTabelasExcecao, n); });
        }
    }
    // The captions are refreshed on every path, even when no file was chosen or the file was
    // rejected; the result is true only when the list was replaced.
    atualizarLegendasListas(s);
    return carregada;
}

const std::vector<std::string>& procedimentoLiberacao() {
    // Fixed text, one entry per line; the empty entries are blank lines.
    static const std::vector<std::string> texto{
        R"~(1. Solicitar o pedido de liberação da(s) tabela(s), via protocolo virtual, para o relator, justificando a não)~",
        R"~(existência de dados, relacionando qual(is) tabela(s) e a qual carga pertence(m).)~",
        R"~(2. Aguardar a liberação.)~",
        R"~(3. Incluir a(s) tabela(s) que não será(ão) enviada(s) na relação de exceções.)~",
        R"~(4. Validar a carga como completa.)~",
        R"~(5. Remeter a carga sem a(s) tabela(s) liberada(s).)~",
        R"~()~",
        R"~(Vale ressaltar que a liberação de tabelas depende da análise prévia do Quelvar.)~",
        R"~()~",
        R"~(Orientações:)~",
        R"~(a) destina-se à dispensa do envio de tabelas obrigatórias, diante da não ocorrência – na UG – de atos/fatos dos)~",
        R"~(quais decorram as informações exigidas no leiaute;)~",
        R"~(b) os requerimentos deverão especificar, obrigatoriamente, a motivação técnica da liberação e o período de )~",
        R"~(abrangência: se carga específica ou se para todo o exercício. Neste último caso, apenas quando for obrigatório o)~",
        R"~(envio mês a mês da tabela; e)~",
        R"~(c) no caso de carga específica e imediata (licitações, concursos ou benefícios previdenciários) deverá conter o)~",
        R"~(nº processo/ano e a modalidade.)~",
    };
    return texto;
}

}  // namespace nevra
