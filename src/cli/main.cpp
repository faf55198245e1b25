// nevra-validar: the command-line twin of the desktop program. It turns its options into the
// same parameter-panel choices, loads the parameters, runs the validation and prints the findings
// and the outcome the window would show.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "base/formato.h"
#include "base/texto.h"
#include "cli/opcoes.h"
#include "cli/saida.h"
#include "engine/carregar_regras.h"
#include "engine/painel.h"
#include "engine/parametros.h"
#include "engine/validacao.h"
#include "export/planilha.h"
#include "package/pacote.h"
#include "sessao/erros.h"
#include "sessao/sessao.h"

namespace fs = std::filesystem;
using namespace nevra;

namespace {

// Dialogs go to standard error and are kept for the JSON output; the package's save dialog answers
// with the --zip path (in a folder: the proposed name inside it).
class PortaLinhaDeComando : public PortaUI {
  public:
    // Every dialog shown during the run, in the order shown, so the JSON output can list them
    // after the findings.
    std::vector<cli::MensagemMostrada> mensagens;
    // Empty until main sets it just before the ZIP step; escolherArquivoSalvar reads it as given.
    fs::path destinoZip;
    std::optional<fs::path> escolherArquivoSalvar(const PedidoArquivo& pedido) override {
        std::error_code ec;
        // A folder gets the dialog's proposed name inside it; main only allows a folder when
        // --codigo-ksa is given.
        if (fs::is_directory(destinoZip, ec)) return destinoZip / pedido.nomeInicial;
        fs::path escolhido = destinoZip;
        // A name without an extension gets the requested one, e.g. "pacote" with extensao "zip"
        // becomes "pacote.zip"; a name that already has any extension is kept as is.
        if (!escolhido.has_extension()) escolhido += "." + pedido.extensao;
        return escolhido;
    }
    int exibirMensagem(const Mensagem& m) override {
        mensagens.push_back({m.tipo, m.texto});
        std::string titulo = m.legenda.empty() ? legendaTipoMensagem(m.tipo) : m.legenda;
        std::cerr << "[" << titulo << "] " << cli::quebrasDeLinha(m.texto) << "\n";
        // No one can answer at a terminal, so a confirmation always gets No and every other dialog
        // gets OK.
        return m.tipo == mtConfirmacao ? mrNao : mrOK;
    }
};

// USER first, then LOGNAME when USER is unset or empty, upper-cased; the result is empty when
// neither is set.
std::string usuario() {
    const char* u = std::getenv("USER");
    if (!u || !*u) u = std::getenv("LOGNAME");
    return u ? maiusculas(u) : std::string();
}

// Usage failures print the reason and the usage text to standard error and exit with 2, the same
// code as a setup failure.
int falhaDeUso(const std::string& motivo) {
    std::cerr << "nevra-validar: " << motivo << "\n" << cli::textoUso();
    return 2;
}

// lerOpcoes admits only "completa" besides these three, so that is the value that falls through to
// the complete load.
TipoValidacao tipoValidacao(const std::string& v) {
    if (v == "xml") return TipoValidacao::SomenteXML;
    if (v == "pdf") return TipoValidacao::SomentePDF;
    if (v == "xml-pdf") return TipoValidacao::XMLePDF;
    return TipoValidacao::CargaCompleta;
}

// Lists a selector's choices for error messages: each item's value, or its caption when the value
// is empty, skipping the "--" placeholder item.
std::string valoresDe(const Seletor& s) {
    std::string r;
    for (const auto& it : s.itens) {
        const std::string v = it.valor.empty() ? it.legenda : it.valor;
        if (v == "--") continue;
        if (!r.empty()) r += ", ";
        r += v;
    }
    return r;
}

}  // namespace

// Exit codes: 0 when the outcome is valid, 1 when validation or packaging failed, 2 for bad usage
// or when the program could not be set up.
int main(int argc, char** argv) {
    std::string erro;
    const auto opcoes = cli::lerOpcoes(std::vector<std::string>(argv + 1, argv + argc), erro);
    if (!opcoes) return falhaDeUso(erro);
    if (opcoes->ajuda) {
        std::cout << cli::textoUso();
        return 0;
    }
    const cli::Opcoes& o = *opcoes;

    std::error_code ec;
    // When --zip is a folder, the package's file name is built from the KSA code, so without a
    // code there is no name to write.
    if (!o.zip.empty() && aparar(o.codigoKsa).empty() && fs::is_directory(o.zip, ec))
        return falhaDeUso("--zip " + o.zip + " é uma pasta: informe --codigo-ksa para o nome do pacote");
    fs::path planilha;
    if (!o.planilha.empty()) {
        // Made absolute first so that a bare name like "achados.xlsx" has the current folder as
        // its parent; a relative bare name would have an empty parent and fail the check below.
        planilha = fs::absolute(o.planilha, ec);
        const fs::path pastaPlanilha = planilha.parent_path();
        if (fs::is_directory(planilha, ec)) return falhaDeUso("--planilha " + o.planilha + " é uma pasta");
        // Checked up front, before any validation work, because writing the spreadsheet needs
        // write and search permission on its folder.
        if (!fs::is_directory(pastaPlanilha, ec) || ::access(pastaPlanilha.c_str(), W_OK | X_OK) != 0)
            return falhaDeUso("a pasta da planilha \"" + pastaPlanilha.string() +
                              "\" não existe ou não pode ser gravada");
    }
    const fs::path pasta = fs::absolute(o.pasta, ec);
    if (ec || !fs::is_directory(pasta, ec))
        return falhaDeUso("a pasta \"" + o.pasta + "\" não existe ou não é uma pasta");
    if (::access(pasta.c_str(), R_OK | X_OK) != 0)
        return falhaDeUso("a pasta \"" + o.pasta + "\" não pode ser lida");

    restaurarFormatoPadrao();
    PortaLinhaDeComando porta;
    Sessao s(porta);
    s.usuarioLogado = usuario();
    s.vgsPastaPrograma = o.programa.empty() ? cli::pastaDoExecutavel() : fs::absolute(o.programa);

    // The panel as the window would hold it for these choices.
    inicializarPainel(s, o.exercicio);
    // The exercise must be one of the selector's values that inicializarPainel filled; the range
    // in the message is the text shown to the user.
    if (!s.painel.cbxExercicio.selecionarValor(o.exercicio))
        return falhaDeUso("exercício inválido: " + o.exercicio + " (de 2010 a 2026)");
    s.carga.vgsExercicio = o.exercicio;
    // The load kinds depend on the exercise and the fiscalized kinds on the sphere, so both lists
    // are filled here, before the --fiscalizado and --carga values are looked up in them.
    mtdPreencherTiposCarga(s, o.exercicio);
    chkEsferaClick(s, o.esfera == "M");
    if (!s.painel.cbxTipoFiscalizado.selecionarValor(o.fiscalizado))
        return falhaDeUso("tipo de fiscalizado inválido para a esfera " + o.esfera + ": " + o.fiscalizado +
                          " (valores: " + valoresDe(s.painel.cbxTipoFiscalizado) + ")");
    // "--" is a placeholder item in the list, so it is refused even if the selector would accept
    // it.
    if (o.carga == "--" || !s.painel.cbxTipoCargaCompleta.selecionarValor(o.carga))
        return falhaDeUso("tipo de carga inválido para " + o.exercicio + ": " + o.carga +
                          " (valores: " + valoresDe(s.painel.cbxTipoCargaCompleta) + ")");
    cbxTipoCargaChange(s);
    if (cargaTemMes(o.carga)) {
        if (o.mes.empty()) return falhaDeUso("o tipo de carga " + o.carga + " exige --mes");
        // A one-digit month is zero-padded to match the selector's values, e.g. "3" becomes "03".
        if (!s.painel.cbxMesReferencia.selecionarValor(o.mes.size() == 1 ? "0" + o.mes : o.mes))
            return falhaDeUso("mês inválido: " + o.mes + " (01 a 12)");
    } else {
        // An index of -1 leaves no month selected for load kinds that have no month.
        s.painel.cbxMesReferencia.indice = -1;
    }
    chkTipoValidacaoClick(s, tipoValidacao(o.validacao));
    // --anexos only matters for a complete validation; for the other kinds it is ignored.
    if (o.validacao == "completa" && o.anexos) chkValidarPDFnaCargaCompletaClick(s, true);
    s.painel.chkPossuiPrevidenciaPropria = !o.semPrevidencia;
    s.painel.edtCodUG = o.codigoKsa;
    // Passed as text: when --pagina-pdf is not given, this is the field's default, which includes
    // a leading blank.
    s.painel.edtTamanhoPagPDF = o.paginaPdf;

    // Basic files and rule base, as at the window's start-up.
    if (!mtdVerificarArquivosBasicos(s)) return 2;
    if (const Resultado regras = mtdCarregarRegras(s); !regras) {
        std::cerr << "nevra-validar: a base de regras de " << s.vgsPastaPrograma.string()
                  << " não pôde ser carregada (" << regras.mensagem << ")\n";
        return 2;
    }
    mtdLimparErros(s);

    // The exclusion list is loaded only after the parameters, and only when the parameters loaded.
    if (!btnCarregarParametrosClick(s)) return 2;
    if (!o.excluir.empty()) {
        if (!fs::is_regular_file(o.excluir, ec))
            return falhaDeUso("lista de exclusão não encontrada: " + o.excluir);
        btnCarregarListaClick(s, fs::path(o.excluir));
    }

    const Resultado validacao = btnProcessarClick(s, pasta);
    // The data files are no longer needed: free them before the findings are printed.
    s.cdsXML = Tabela();
    s.cdsXMLGuardado = Tabela();

    // The package of a green complete load, as the ZIP step makes it (its dialogs on standard error).
    Resultado pacote = validacao;
    if (!o.zip.empty() && validacao.ok()) {
        porta.destinoZip = fs::absolute(o.zip, ec);
        pacote = btnGerarZIPClick(s);
    }

    // The findings as the window's spreadsheet export writes them: the grid's columns, in recording order.
    if (!planilha.empty()) {
        // Only these four columns of cdsErros are written, in this order.
        const DadosPlanilha dados = dadosDaTabela(
            s.cdsErros, {"NOMEARQUIVOXML", "DESCRERRO", "NOMECAMPO", "NUMLINHA"}, "frmPrincipal");
        // The dereference relies on lerOpcoes, which already refused spreadsheet names whose
        // format is unknown.
        if (const std::string erro = gravarPlanilha(planilha, *formatoPlanilhaPorNome(planilha), dados);
            !erro.empty()) {
            std::cerr << "nevra-validar: a planilha " << planilha.string() << " não pôde ser gravada ("
                      << erro << ")\n";
            return 2;
        }
    }

    const std::vector<Achado> achados = lerAchados(s);
    // A rejected package's message replaces the validation's, because the package step runs only
    // after a passing validation.
    const std::string& resultado =
        pacote.estado == Resultado::Estado::Reprovado ? pacote.mensagem : validacao.mensagem;
    const bool valida = pacote.ok();
    if (o.formato == "json") {
        std::cout << cli::saidaJson(achados, resultado, valida, porta.mensagens);
    } else if (o.formato == "csv") {
        std::cout << cli::saidaCsv(achados);
        // In CSV mode, standard output holds only the grid, so the outcome line goes to standard
        // error.
        std::cerr << resultado << "\n";
    } else {
        std::cout << cli::saidaTexto(achados, resultado);
    }
    std::cout.flush();
    return valida ? 0 : 1;
}
