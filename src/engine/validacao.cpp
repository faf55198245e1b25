/*
 * Runs one validation of a selected folder and shows its outcome on the processing page.
 * btnProcessarClick deletes a leftover control file and hands over to mtdRealizarValidacao. That
 * function resets the captions, file lists, data tables and error table, records the folder's file
 * stamps and reads the PDF page size, then calls mtdValidarPasta. mtdValidarPasta runs its checks
 * in order: files present, hash manifest, load structure, then tables and fields, and clears
 * vgbValidacaoSemErros when a step stops the run. The run ends as green, red or cancelled, and the
 * controls and refresh timer are always restored afterwards.
 */
#include "engine/validacao.h"

#include <algorithm>

#include "base/abertura.h"
#include "base/arquivos.h"
#include "base/texto.h"
#include "engine/conteudo.h"
#include "engine/estrutura.h"
#include "engine/hash.h"
#include "engine/parametros.h"
#include "sessao/erros.h"

namespace nevra {

namespace {

constexpr const char* kAguardando = "aguardando...";

bool somentePDF(const Sessao& s) {
    return s.painel.tipoValidacao == TipoValidacao::SomentePDF;
}

// Three wordings: PDF/RTF-only runs; complete loads whose vgsModoCarga is not "A"; and every other
// case, including a complete load in mode "A", which gets the per-file wording.
std::string textoResultado(const Sessao& s, bool semErros) {
    if (somentePDF(s))
        return semErros ? "O(S) ARQUIVO(S) PDFs/RTFs ATENDE(M) AO PADRÃO DEFINIDO (não gera ZIP)!"
                        : "O(S) ARQUIVO(S) PDFs/RTFs NÃO ATENDE(M) AO PADRÃO DEFINIDO!";
    if (s.painel.tipoValidacao == TipoValidacao::CargaCompleta && s.carga.vgsModoCarga != "A")
        return semErros ? "CARGA VALIDADA SEM ERROS!" : "CARGA VALIDADA COM ERROS!";
    return semErros ? "ARQUIVO(S) VALIDADO(S) SEM ERROS (não gera ZIP)!"
                    : "ARQUIVO(S) VALIDADO(S) COM ERROS!";
}

// The table is moved to its first row only when it is active, but the error grid is focused in
// either case.
void irParaPrimeiroErro(Sessao& s) {
    if (s.cdsErros.ativa()) s.cdsErros.primeiro();
    s.porta->focarGradeErros();
}

// Counts seconds from the epoch, not from midnight, so the difference of two values stays right
// across midnight: day 2 at 01:00:05 gives 2*86400 + 3600 + 5 = 176405.
int64_t segundosDoDia(const DataHora& d) {
    return d.diasDesdeEpoca() * 86400 + d.hora * 3600 + d.minuto * 60 + d.segundo;
}

// Refreshes the XML, PDF and RTF lists and their count captions, e.g. "3 arq(s) XMLs".
void listarPasta(Sessao& s, const std::filesystem::path& pasta) {
    mtdListarArquivos(s.ListaArqXML, pasta, "XML");
    mtdListarArquivos(s.ListaArqPDF, pasta, "PDF");
    mtdListarArquivos(s.ListaArqRTF, pasta, "RTF");
    s.definirTexto(Rotulo::lblQtdeXML, std::to_string(s.ListaArqXML.size()) + " arq(s) XMLs");
    s.definirTexto(Rotulo::lblQtdePDF, std::to_string(s.ListaArqPDF.size()) + " arq(s) PDFs");
    s.definirTexto(Rotulo::lblQtdeRTF, std::to_string(s.ListaArqRTF.size()) + " arq(s) RTFs");
}

// What the folder's files look like as the run starts, by their names on disk; the digests of an
// earlier run are dropped, so every run reads the files it checks.
void guardarCarimbos(Sessao& s, const std::filesystem::path& pasta) {
    s.carimbosDaExecucao.clear();
    s.resumosGuardados.clear();
    for (const std::string& nome : listarArquivos(pasta, "*"))
        s.carimbosDaExecucao[nome] = carimboArquivo(pasta / nome);
}

}  // namespace

// The list is cleared first, so a folder with no such files leaves it empty; names are stored
// upper-cased.
void mtdListarArquivos(std::vector<std::string>& lista, const std::filesystem::path& pasta,
                       const std::string& extensao) {
    lista.clear();
    for (const std::string& nome : listarArquivos(pasta, extensao)) lista.push_back(maiusculas(nome));
}

// Negative input counts as zero, and zero parts are left out: 3725 gives h=1, m=62%60=2, s=5, so
// "1h2min5s"; 3600 gives "1h"; 0 gives "menos de 1s".
std::string mtdTempoDecorrido(int64_t segundos) {
    if (segundos < 0) segundos = 0;
    const int64_t h = segundos / 3600, m = (segundos / 60) % 60, sg = segundos % 60;
    std::string r;
    if (h > 0) r += std::to_string(h) + "h";
    if (m > 0) r += std::to_string(m) + "min";
    if (sg > 0) r += std::to_string(sg) + "s";
    return r.empty() ? "menos de 1s" : r;
}

void mtdSelecionarPasta(Sessao& s, const std::filesystem::path& pasta) {
    // The hint follows the next step still open: validate if btnProcessar is enabled, else load
    // parameters, else the current operation text is kept.
    if (s.tela.ativo(Controle::btnProcessar))
        s.definirOperacao("clique em realizar validação...");
    else if (s.tela.ativo(Controle::btnCarregarParametros))
        s.definirOperacao("clique em carregar parâmetros...");
    else
        s.definirOperacao(s.tela.texto(Rotulo::lblOperacao));
    listarPasta(s, pasta);
    s.definirTexto(Rotulo::lblLocalProcessamento, textoCaminho(pasta));
    // A newly selected folder has not been validated, so no package may be made from it yet.
    s.habilitar(Controle::btnGerarZIP, false);
}

Resultado btnProcessarClick(Sessao& s, const std::filesystem::path& pasta) {
    // The control file of an earlier package is removed; one that stays (a folder the user may not
    // write to) is said to be stale, besides the finding the run gives it as a file foreign to the load.
    if (auto controle = resolverSemCaixa(pasta, kArquivoControle)) {
        std::error_code ec;
        std::filesystem::remove(*controle, ec);
        // A file that could not be deleted only produces an attention message; the run goes on.
        if (ec)
            s.mtdExibirMensagem(std::string("O arquivo \"") + kArquivoControle +
                                    "\" de um pacote anterior não pôde ser excluído da pasta selecionada (" +
                                    motivoDoSistema(ec.value()) +
                                    "); exclua-o e realize a validação novamente.",
                                mtAtencao);
    }
    s.habilitar(Controle::btnGerarZIP, false);
    return mtdRealizarValidacao(s, pasta);
}

void mtdValidarPasta(Sessao& s) {
    // Each stopping check returns through this, leaving the verdict false.
    const auto parar = [&] { s.vgbValidacaoSemErros = false; };
    if (somentePDF(s)) {
        mtdListarArquivos(s.ListaArqPDF, s.vgsPastaProcessamento, "PDF");
        mtdListarArquivos(s.ListaArqRTF, s.vgsPastaProcessamento, "RTF");
        if (s.ListaArqPDF.empty() && s.ListaArqRTF.empty()) {
            s.mtdExibirMensagem("Não há arquivos PDFs/RTFs na pasta selecionada, verifique!", mtAtencao);
            return parar();
        }
    } else {
        mtdListarArquivos(s.ListaArqXML, s.vgsPastaProcessamento, "XML");
        if (s.ListaArqXML.empty()) {
            s.mtdExibirMensagem("Não há arquivos XMLs na pasta selecionada, verifique!", mtAtencao);
            return parar();
        }
    }

    // A manifest that is there but is no plain file is reported by the manifest check itself.
    const bool temManifesto = entradaExiste(s.vgsPastaProcessamento, kArquivoHash);
    if (s.carga.vgbExigeHash && s.painel.chkValidarHASH && !temManifesto) {
        s.mtdExibirMensagem(
            "O arquivo \"HASH_ARQUIVOS_XMLS.TXT\" não foi localizado na pasta selecionada, verifique!",
            mtErro);
        return parar();
    }
    if (s.carga.vgbExigeHash && s.painel.chkValidarHASH && temManifesto) {
        bool confere = false;
        // A failure inside the hash check is shown with this heading; confere then stays false and
        // the run stops.
        armadilhaComMensagem(
            s, std::string("Ocorreu um erro na validação do arquivo \"") + kArquivoHash + "\":", [&] {
                confere = mtdValidarHASHArquivos(s, s.vgsPastaProcessamento);
            });
        if (!confere) return parar();
    }

    s.definirOperacao("validando a carga :: verificando carga válida...");
    bool estruturaValida = false;
    // vgbCargaValida is set before the structure check so that the check can clear it.
    if (!s.vibCancelarProcessamento) {
        s.vgbCargaValida = true;
        estruturaValida = mtdVerificarCargaValida(s);
    }
    // Tables and fields are read only after a valid structure, with no cancel request, and never
    // in PDF/RTF-only runs.
    if (estruturaValida && !s.vibCancelarProcessamento && s.vgbCargaValida && !somentePDF(s)) {
        s.definirBarra(s.tela.barraPartes, s.tela.barraPosicao, true);
        s.definirOperacao("validando a carga :: verificando tabelas e campos...");
        mtdValidarCarga(s);
    }
}

Resultado mtdRealizarValidacao(Sessao& s, const std::filesystem::path& pasta) {
    listarPasta(s, pasta);
    // Disables the page's controls for the run; the matching call with true at the end re-enables
    // them on every path.
    mtdEstadoControles(s, false, "PROC");

    const DataHora inicio = s.relogio();
    s.definirTexto(Rotulo::lblHoraInicio, "início " + formatarHora(inicio) + " h");
    s.definirTexto(Rotulo::lblHoraFim, kAguardando);
    s.definirTexto(Rotulo::lblTempoDecorrido, kAguardando);
    s.definirOperacao("validando a carga...");
    s.definirTexto(Rotulo::lblXML, kAguardando);
    s.definirTexto(Rotulo::lblRegistro, kAguardando);
    s.definirTexto(Rotulo::lblTituloErroProcessamento, "0 erro(s) no processamento:");
    s.definirBarra(0, 0, s.tela.barraVisivel);
    s.repintar();
    s.porta->temporizadorAtualizacao(true);

    s.vgsPastaProcessamento = pasta;
    s.definirTexto(Rotulo::lblLocalProcessamento, textoCaminho(pasta));
    // Must follow the assignment of vgsPastaProcessamento; it also drops earlier digests so this
    // run reads every file again.
    guardarCarimbos(s, pasta);

    s.ListaArqPDF.clear();
    s.ListaArqRTF.clear();
    s.ListaArquivos.clear();
    s.ListaTempCamposPDF.clear();
    s.ListaTempCamposRTF.clear();
    // Data tables of a previous run are emptied so nothing carries over.
    s.cdsXML = Tabela();
    s.cdsXMLGuardado = Tabela();

    mtdLimparErros(s);
    s.vgdDataProcessamento = s.relogio();
    const auto limite = lerInteiro(aparar(s.painel.edtTamanhoPagPDF));
    // Only an integer from 1 to 1000000 is taken; blank, non-numeric, zero, negative or larger
    // text falls back to 768. For example, " 1024 " gives 1024 and "0" gives 768.
    s.vgiTamanhoPagPDF = limite && *limite > 0 && *limite <= 1000000 ? static_cast<int>(*limite) : 768;
    s.vgiQtdeErros = 0;
    s.vgbValidacaoSemErros = true;

    mtdValidarPasta(s);
    // A data file put aside for the next pass is not kept after the run.
    s.cdsXMLGuardado = Tabela();
    s.cdsXMLGuardadoOrigem = {};

    Resultado resultado;
    // A cancel request overrides any verdict: the result is Cancelado and the elapsed-time
    // captions are left as they were.
    if (s.vibCancelarProcessamento) {
        s.vgbValidacaoSemErros = false;
        s.definirTexto(Rotulo::lblXML, "");
        s.definirTexto(Rotulo::lblRegistro, "");
        s.definirBarra(s.tela.barraPartes, s.tela.barraPosicao, false);
        constexpr const char* kCancelada = "VALIDAÇÃO CANCELADA PELO USUÁRIO!";
        s.definirOperacao(kCancelada);
        irParaPrimeiroErro(s);
        resultado = Resultado::cancelado(kCancelada);
    } else {
        s.definirTexto(Rotulo::lblXML, "");
        s.definirTexto(Rotulo::lblRegistro, "");
        const bool verde = s.vgbValidacaoSemErros;
        const std::string texto = textoResultado(s, verde);
        s.definirOperacao(texto, verde ? CorOperacao::Verde : CorOperacao::Vermelho);
        resultado = verde ? Resultado::sucesso(texto) : Resultado::reprovado(texto);
        // The ZIP button is enabled only for a green complete load; a red outcome disables it and
        // jumps to the first finding.
        if (verde) {
            if (s.painel.tipoValidacao == TipoValidacao::CargaCompleta)
                s.habilitar(Controle::btnGerarZIP, true);
        } else {
            s.habilitar(Controle::btnGerarZIP, false);
            irParaPrimeiroErro(s);
        }
        s.definirTexto(Rotulo::lblQtdeArquivo, formatarAgrupado(s.vgiQtdeArquivos) + " arquivo(s)");
        s.definirBarra(s.tela.barraPartes, s.tela.barraPosicao, false);
        const DataHora fim = s.relogio();
        s.definirTexto(Rotulo::lblHoraFim, "término " + formatarHora(fim) + " h");
        s.definirTexto(Rotulo::lblTempoDecorrido,
                       "validado em apróx. " + mtdTempoDecorrido(segundosDoDia(fim) - segundosDoDia(inicio)));
    }

    mtdEstadoControles(s, true, "PROC");
    // Stops the refresh timer and runs its action once more, so the captions show the final state.
    s.porta->temporizadorAtualizacao(false);
    s.porta->executarAcaoTemporizador();
    return resultado;
}

}  // namespace nevra
