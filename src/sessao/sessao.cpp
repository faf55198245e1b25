/*
 * Holds the session's model of the processing page and reports each change to the port with the
 * kind of change, so a window refreshes only that part. The session also builds the checking
 * environment from its load and panel state, and routes dialogs through the port. JanelaProgresso
 * keeps the shared progress window's state and mirrors each change to the port.
 */
#include "sessao/sessao.h"

namespace nevra {

// The first item whose key matches wins. An item's key is its value, or its caption when the value
// is empty, so {"", "Janeiro"} matches "Janeiro".
bool Seletor::selecionarValor(const std::string& v) {
    for (size_t i = 0; i < itens.size(); ++i) {
        const auto& it = itens[i];
        if ((it.valor.empty() ? it.legenda : it.valor) == v) {
            indice = static_cast<int>(i);
            return true;
        }
    }
    // On no match the selection is cleared, not kept.
    indice = -1;
    return false;
}

Sessao::Sessao(PortaUI& p) : porta(&p) {
    // Writes the model directly without calling telaAlterada; the port sees these texts only with
    // a later notification.
    tela.textos[static_cast<size_t>(Rotulo::lblOperacao)] = "carregando...";
    tela.textos[static_cast<size_t>(Rotulo::btnFechar)] = "Fechar a aplicação";
    tela.textos[static_cast<size_t>(Rotulo::lblQtdeArquivo)] = "0 arquivo(s)";
    tela.habilitado[static_cast<size_t>(Controle::btnFechar)] = true;
    tela.habilitado[static_cast<size_t>(Controle::cbxMesReferencia)] = true;
}

void Sessao::definirTexto(Rotulo r, std::string texto) {
    tela.textos[static_cast<size_t>(r)] = std::move(texto);
    porta->telaAlterada(tela, Alteracao::Texto);
}

void Sessao::definirOperacao(std::string texto, CorOperacao cor) {
    // The colour is set before the text so that the single Texto notification already carries it;
    // no Cor notification is sent.
    tela.corOperacao = cor;
    definirTexto(Rotulo::lblOperacao, std::move(texto));
}

void Sessao::habilitar(Controle c, bool sim) {
    tela.habilitado[static_cast<size_t>(c)] = sim;
    porta->telaAlterada(tela, Alteracao::Habilitacao);
}

void Sessao::definirBarra(int partes, int posicao, bool visivel) {
    tela.barraPartes = partes;
    tela.barraPosicao = posicao;
    tela.barraVisivel = visivel;
    porta->telaAlterada(tela, Alteracao::Barra);
}

void Sessao::avancarBarra() {
    // Not capped at barraPartes.
    ++tela.barraPosicao;
    porta->telaAlterada(tela, Alteracao::Barra);
}

void Sessao::definirAnimacao(bool visivel) {
    tela.animacaoVisivel = visivel;
    porta->telaAlterada(tela, Alteracao::Animacao);
}

void Sessao::definirMenuGrade(bool ativo) {
    tela.menuGradeAtivo = ativo;
    // Reported as a Habilitacao change, so a window must refresh the grid menu along with the
    // controls.
    porta->telaAlterada(tela, Alteracao::Habilitacao);
}

void Sessao::definirCursorEspera(bool espera) {
    tela.cursorEspera = espera;
    porta->telaAlterada(tela, Alteracao::Cursor);
}

void Sessao::listasAlteradas() {
    porta->telaAlterada(tela, Alteracao::Listas);
}
void Sessao::seletoresAlterados() {
    porta->telaAlterada(tela, Alteracao::Seletores);
}

AmbienteChecagem Sessao::ambienteChecagem() {
    AmbienteChecagem a;
    a.carga = carga;
    a.legendaTipoCarga = painel.cbxTipoCargaCompleta.legenda();
    a.edtCodUG = painel.edtCodUG;
    a.chkPossuiPrevidenciaPropria = painel.chkPossuiPrevidenciaPropria;
    a.vgdDataProcessamento = vgdDataProcessamento;
    a.relogio = relogio;
    // The logger and the PDF/RTF lists are pointers to this session's members, so the environment
    // must not outlive the session.
    a.registrador = &registrador;
    a.vgsPastaProcessamento = vgsPastaProcessamento;
    a.ListaArqPDF = &ListaArqPDF;
    a.ListaArqRTF = &ListaArqRTF;
    // Runs last, after every field has been filled in.
    a.lerNumerosDaCarga();
    return a;
}

int Sessao::mtdExibirMensagem(const std::string& texto, int tipo, unsigned botoes, int botaoPadrao,
                              const std::string& legenda, const std::string& cabecalho) {
    Mensagem m{texto, tipo, botoes, botaoPadrao, legenda, cabecalho};
    // Returns whatever the port answers; PortaSilenciosa always gives mrOK.
    return porta->exibirMensagem(m);
}

void JanelaProgresso::mostrar(const std::string& titulo) {
    titulo_ = titulo;
    aberta_ = true;
    // The window's height without the bar; setGaugeMinMax raises it to 108 when the bar appears.
    altura_ = 70;
    porta_.progressoMostrar(titulo_);
    // Lets the window paint before the caller's long work begins.
    porta_.processarMensagens();
}

void JanelaProgresso::setGaugeMinMax(int aiMin, int aiMax, const std::string& asTexto) {
    min_ = aiMin;
    max_ = aiMax;
    texto_ = asTexto;
    barraVisivel_ = true;
    altura_ = 108;
    porta_.progressoFaixa(aiMin, aiMax, asTexto);
}

void JanelaProgresso::setGaugePos(int aiValor) {
    posicao_ = aiValor;
    porta_.progressoPosicao(posicao_);
}

int JanelaProgresso::setIncGaugePos(int aiValor) {
    posicao_ += aiValor;
    porta_.progressoPosicao(posicao_);
    // Returns the new position: at 3, an increment of 2 yields 5.
    return posicao_;
}

void JanelaProgresso::fechar() {
    // Moves the bar to its maximum before closing, so the last state shown is full.
    posicao_ = max_;
    porta_.progressoPosicao(posicao_);
    aberta_ = false;
    porta_.progressoFechar();
}

}  // namespace nevra
