// The rule base of the program folder: the basic files it needs, and the three rule files
// deciphered into the dictionaries of the session, with what depends on them on the page.
#include "engine/carregar_regras.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "base/arquivos.h"
#include "base/ini.h"
#include "base/texto.h"
#include "engine/painel.h"
#include "rulebase/regras.h"

namespace nevra {

namespace {

constexpr const char* kCarregandoInformacoes = "carregando informações iniciais...";
constexpr const char* kFalhaArquivosBasicos =
    "FALHA NO CARREGAMENTO DO(S) ARQUIVO(S) BÁSICOS DO NEVRA PRÉ-VALIDAÇÃO!";
constexpr const char* kIntroArquivoDados = "não foi encontrado o arquivo de dados \"";
constexpr const char* kIntroArquivoPDF = "não foi encontrado o arquivo de validação dos PDFs \"";
constexpr const char* kIntroArquivo = "não foi encontrado o arquivo \"";
constexpr const char* kReinstale = "Por favor, reinstale o NEVRA Pré-validação.";

// The program folder as shown in messages: its path ending with the separator.
std::string textoPastaPrograma(const Sessao& s) {
    // The path is given a trailing '/' only when it lacks one, so "/opt/nevra" becomes
    // "/opt/nevra/" and "/opt/nevra/" stays as it is; an empty path gives "/".
    std::string p = textoCaminho(s.vgsPastaPrograma);
    if (p.empty() || p.back() != '/') p += '/';
    return p;
}

// The introduction ends with an opening quote, and the quote after the name closes it; the line
// breaks are CR characters.
std::string mensagemArquivoAusente(const Sessao& s, std::string_view introducao, std::string_view nome) {
    std::string m = "ATENÇÃO ";
    m += s.usuarioLogado;
    m += ",\r";
    m += introducao;
    m += textoPastaPrograma(s);
    m += nome;
    m += "\".\r\r";
    m += kReinstale;
    return m;
}

// Each name once, in the order met.
void anexarUnico(std::vector<std::string>& lista, std::string nome) {
    // This is a linear search, so each name keeps the place of its first appearance.
    if (std::find(lista.begin(), lista.end(), nome) == lista.end()) lista.push_back(std::move(nome));
}

// Turns off the same four controls that a successful load turns on.
void desabilitarControles(Sessao& s) {
    s.habilitar(Controle::btnCarregarParametros, false);
    s.habilitar(Controle::pnlParametros, false);
    s.habilitar(Controle::grdErro, false);
    s.habilitar(Controle::tbsLeiaute, false);
}

}  // namespace

std::string mtdMensagemArquivoAusente(const Sessao& s, std::string_view nome) {
    return mensagemArquivoAusente(s, kIntroArquivo, nome);
}

Resultado mtdVerificarArquivosBasicos(Sessao& s) {
    struct Basico {
        const char* introducao;
        std::string nome;
    };
    const std::vector<Basico> basicos{
        {kIntroArquivoDados, std::string(esquemaTabelas().arquivoRegras)},
        {kIntroArquivoDados, std::string(esquemaCampos().arquivoRegras)},
        {kIntroArquivoDados, std::string(esquemaValidacoes().arquivoRegras)},
        {kIntroArquivoPDF, s.vgsArquivoPDFTools},
        {kIntroArquivoPDF, kArquivoBibliotecaPDF},
        {kIntroArquivo, kArquivoVersaoRegrasLocal},
    };
    // The loop does not stop at the first missing file, so every missing file gets its own error
    // message before the single failure result.
    bool todos = true;
    for (const auto& b : basicos) {
        if (arquivoExiste(s.vgsPastaPrograma, b.nome)) continue;
        todos = false;
        s.mtdExibirMensagem(mensagemArquivoAusente(s, b.introducao, b.nome), mtErro);
    }
    if (todos) return Resultado::sucesso();
    s.definirTexto(Rotulo::lblOperacao, kFalhaArquivosBasicos);
    return Resultado::falha(kFalhaArquivosBasicos);
}

Resultado mtdCarregarRegras(Sessao& s) {
    s.definirCursorEspera(true);
    // The version of the rule base in use, as the program folder's version file records it.
    s.vgsVersaoRegras.clear();
    if (const auto arquivo = resolverSemCaixa(s.vgsPastaPrograma, kArquivoVersaoRegrasLocal))
        s.vgsVersaoRegras = lerValorIni(*arquivo, "VersaoRegra", "Versao").value_or("");
    s.definirTexto(Rotulo::lblOperacao, kCarregandoInformacoes);
    // Repaints so the status text shows before deciphering blocks the window.
    s.repintar();
    // Returned unchanged when no std::exception escapes the try block.
    Resultado resultado;
    try {
        struct Passo {
            const EsquemaRegras& esquema;
            Tabela& cripto;
            Tabela& dicionario;
        };
        // Index i pairs with existe[i]: 0 is the table file, 1 the field file and 2 the validation
        // file; only the first two feed the selectors below.
        const Passo passos[] = {
            {esquemaTabelas(), s.cdsTabelaCripto, s.cdsDicionarioTabela},
            {esquemaCampos(), s.cdsCampoCripto, s.cdsDicionarioCampo},
            {esquemaValidacoes(), s.cdsValidacaoCripto, s.cdsValidacao},
        };
        bool existe[3] = {false, false, false};
        for (size_t i = 0; i < 3; ++i) {
            const auto arquivo = resolverSemCaixa(s.vgsPastaPrograma, passos[i].esquema.arquivoRegras);
            // A missing or non-regular file is skipped, and its dictionary keeps its previous
            // rows.
            if (!arquivo || !fs::is_regular_file(*arquivo)) continue;
            existe[i] = true;
            // Closing before opening means the cipher table holds only the file just opened.
            passos[i].cripto.fechar();
            passos[i].cripto.abrir(*arquivo);
            decifrarArquivoRegras(passos[i].esquema, passos[i].cripto, passos[i].dicionario);
        }

        if (existe[0]) {
            s.cmbLeiauteTabelas.clear();
            Tabela& t = s.cdsDicionarioTabela;
            const int coluna = t.indiceCampoObrigatorio("NOMETABELA");
            // For example, rows naming A, B and A give the list A, B, and the caption below reads
            // " | 2 tabela(s)".
            for (t.primeiro(); !t.fim(); t.proximo()) anexarUnico(s.cmbLeiauteTabelas, t.comoTexto(coluna));
            // Rewound so that later readers of the dictionary start at its first row.
            t.primeiro();
            s.definirTexto(Rotulo::lblTitLeiauteQtdeTabelas,
                           " | " + std::to_string(s.cmbLeiauteTabelas.size()) + " tabela(s)");
        }
        if (existe[1]) {
            s.cmbLeiauteCampo.clear();
            Tabela& t = s.cdsDicionarioCampo;
            const int chave = t.indiceCampoObrigatorio("CHAVE");
            const int nome = t.indiceCampoObrigatorio("NOMECAMPO");
            // Only rows whose CHAVE is exactly "S" supply names to the field selector.
            for (t.primeiro(); !t.fim(); t.proximo())
                if (t.comoTexto(chave) == "S") anexarUnico(s.cmbLeiauteCampo, t.comoTexto(nome));
            t.primeiro();
        }
        s.listasAlteradas();

        // The load-parameters button is enabled only when the load-type selector's value is not
        // "--".
        s.habilitar(Controle::btnCarregarParametros, s.painel.cbxTipoCargaCompleta.valor() != "--");
        s.habilitar(Controle::pnlParametros, true);
        s.habilitar(Controle::grdErro, true);
        s.habilitar(Controle::tbsLeiaute, true);
        s.porta->focarGradeErros();
        // Set only after every step above has completed without an exception.
        s.regrasCarregadas = true;
    } catch (const std::exception& e) {
        // A rule file that is not a datapacket, a missing CMP column or a value that does not
        // convert: the load stops here without a message; the user sees the disabled controls.
        desabilitarControles(s);
        // The caught exception is not rethrown, so the cursor reset and the load captions below
        // run after a failure too.
        s.regrasCarregadas = false;
        resultado = Resultado::falha(apararTexto(e.what()));
    }
    // Runs on both paths, so the load captions match whatever the dictionaries now hold.
    mtdDescreverCarga(s);
    s.definirCursorEspera(false);
    return resultado;
}

}  // namespace nevra
