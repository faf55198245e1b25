/*
 * Every text is an inline QString constant, so all files that include this header share one object
 * per name. They are grouped by where the window shows them: header, pages, parameter panel,
 * footer, status, error grid, exclusion page and status bar. Multi-line texts carry their own line
 * breaks, mostly \r\n, and spaces at the end of a caption are part of its text.
 */
#pragma once
// The window's own texts, each written once.
#include <QString>

namespace nevra::janela {

inline const QString kTituloAplicacao = QStringLiteral("NEVRA Pré-validação");
// Ends in "v" with no space, so whatever is appended reads straight after it.
inline const QString kPrefixoLegenda = QStringLiteral("NEVRA Pré-validação :: v");
inline const QString kNomePrograma = QStringLiteral("prjNEVRA_ZADARIVERUVO");
// The same name as kNomePrograma with "_BKP" and an ".exe" extension added.
inline const QString kArquivoProgramaAntigo = QStringLiteral("prjNEVRA_ZADARIVERUVO_BKP.exe");
// Named after the main window, like the sections the secondary windows use for their placement.
inline const QString kSecaoPrincipal = QStringLiteral("frmPrincipal");
// The key is the string's spelling, which is not the constant's name, and only the string is
// matched in a settings file.
inline const QString kChaveResetouINI = QStringLiteral("RessetouINI");
inline const QString kVersaoRestauracao = QStringLiteral("2.0.0.0");
// The section that holds the two keys below.
inline const QString kSecaoAtualizacao = QStringLiteral("Atualizacao");
inline const QString kChaveServidorAtualizacao = QStringLiteral("ServidorAtualizacao");
inline const QString kChaveCertificadosAtualizacao = QStringLiteral("CertificadosAtualizacao");

// Header.
inline const QString kSubtitulo = QStringLiteral("Pré-validação \r\ndo leiaute NEVRA\r\nde 1º estágio");
inline const QString kDepartamento = QStringLiteral("Diretoria de Tecnologia da Informação | 2026");
inline const QString kSiglaTribunal = QStringLiteral("QUELVAR");
inline const QString kNomeTribunal = QStringLiteral("Tribunal de Contas Quelvar");
inline const QString kEmExecucaoDesde = QStringLiteral("em execução desde");
inline const QString kUsuarioLogado = QStringLiteral("usuário logado");
// A placeholder in angle brackets, not a user name.
inline const QString kUsuarioIndisponivel = QStringLiteral("<não disponível>");
// Its \r\n splits the prompt into two lines.
inline const QString kPromptCodUG =
    QStringLiteral("Informe o código KSA-QZ do fiscalizado\r\npara a geração do nome do arquivo ZIP:");
// The window size here is only words in the text, and nothing here reads it as a number.
inline const QString kAvisoResolucao = QStringLiteral(
    "o tamanho mínimo, aconselhável, da janela do NEVRA Pré-validação é de 1.280 x 720 pixeis");
inline const QString kVerificarAtualizacao = QStringLiteral("Verificar atualizações!");
inline const QString kInfoAtualizacao = QStringLiteral("(?)");
inline const QString kAtualizarAutomaticamente = QStringLiteral("Atualizar automaticamente");

// Pages.
inline const QString kPaginaProcessamento = QStringLiteral("Processamento | v");
inline const QString kPaginaExcecao = QStringLiteral("Tabela(s) excluída(s) da validação");
inline const QString kPaginaObrigatorias = QStringLiteral("Tabela(s) de envio obrigatório");
// This title and the ones below end with spaces that belong to the caption, so trimming them
// changes each tab's text.
inline const QString kPaginaLeiaute = QStringLiteral("Leiaute NEVRA ");
inline const QString kPaginaVersao = QStringLiteral("Controle de versões   ");
inline const QString kSubpaginaTabelas = QStringLiteral("Tabelas   ");
inline const QString kSubpaginaProcedimento = QStringLiteral("Procedimento para liberação das tabelas   ");
inline const QString kSubpaginaConsultaLeiaute = QStringLiteral("Consulta ao leiaute das tabelas   ");
inline const QString kSubpaginaImpressaoLeiaute = QStringLiteral("Impressão do leiaute NEVRA   ");
inline const QString kSubpaginaHistoricoAPP = QStringLiteral("Histórico do aplicativo   ");
inline const QString kSubpaginaHistoricoRegras = QStringLiteral("Histórico das regras   ");

// Parameter panel.
inline const QString kEsferaMunicipal = QStringLiteral("Esfera Municipal");
inline const QString kEsferaEstadual = QStringLiteral("Esfera Estadual");
inline const QString kPossuiPrevidencia = QStringLiteral("Possui Previdência própria?");
inline const QString kSomenteXML = QStringLiteral("SOMENTE XMLs");
inline const QString kSomentePDF = QStringLiteral("SOMENTE PDFs/RTFs");
inline const QString kXMLePDF = QStringLiteral("XMLs e PDFs/RTFs");
inline const QString kCargaCompleta = QStringLiteral("CARGA COMPLETA");
// Not the same caption as kValidarPDF, because this one names RTFs as well.
inline const QString kValidarPDFs = QStringLiteral("Validar PDFs/RTFs");
// These two are the maintainer's hash and PDF options of the parameter panel.
inline const QString kValidarHASH = QStringLiteral("Validar HASH");
inline const QString kValidarPDF = QStringLiteral("Validar PDFs");

// Footer and steps.
inline const QString kBtnCarregarParametros = QStringLiteral("1) Carregar parâmetros [F2]");
// The step number and the bracketed key are part of each caption's text.
inline const QString kBtnProcessar = QStringLiteral("2) Realizar a validação [F3]");
inline const QString kBtnGerarZIP = QStringLiteral("3) Gerar o arquivo ZIP [F4]");
inline const QString kFecharAplicacao = QStringLiteral("Fechar a aplicação");
inline const QString kCancelarValidacao = QStringLiteral("Cancelar a validação");
inline const QString kOperacaoSituacao = QStringLiteral("operação|situação:");

// Status texts.
inline const QString kSemAtividade = QStringLiteral("sem atividade!");
inline const QString kVerificandoInicio = QStringLiteral("verificando informações iniciais...");
// Written in capitals, unlike the other status texts.
inline const QString kFalhaArquivosBasicos =
    QStringLiteral("FALHA NO CARREGAMENTO DO(S) ARQUIVO(S) BÁSICOS DO NEVRA PRÉ-VALIDAÇÃO!");
inline const QString kCliqueRealizarValidacao = QStringLiteral("clique em realizar validação...");
inline const QString kCliqueCarregarParametros = QStringLiteral("clique em carregar parâmetros...");

// Error grid.
inline const QString kTitErro = QStringLiteral("Erro:");
// The percent sign is literal text.
inline const QString kLinha200 = QStringLiteral("Linha 200%");

// Exclusion page.
inline const QString kTabelasValidaveis = QStringLiteral("Tabelas que poderão ser validadas:");
inline const QString kTabelasExcluidas = QStringLiteral("Tabelas que deverão ser excluídas da validação:");
inline const QString kBtnCopia = QStringLiteral("Inserir (–>)");
// The arrows are drawn with a dash and an angle bracket, and this caption ends with a space.
inline const QString kBtnApaga = QStringLiteral("(<–) retirar ");
inline const QString kBtnGravarLista = QStringLiteral("Gravar lista");
inline const QString kBtnCarregarLista = QStringLiteral("Carregar lista");
// In the filter form the file dialogs take: a description followed by the pattern in parentheses.
inline const QString kFiltroTxt = QStringLiteral("Arquivos txt (*.txt)");

// Status bar and splash.
inline const QString kAvisoFabricante =
    QStringLiteral("© 2026 Quelvar | Diretoria de Tecnologia da Informação. Todos os direitos reservados.");
// A placeholder in angle brackets, like kUsuarioIndisponivel.
inline const QString kRegrasNaoCarregadas = QStringLiteral("Regras <versão não carregada>");
// These two captions are followed by two address constants in the same order.
inline const QString kPortal = QStringLiteral("Portal do Quelvar");
inline const QString kPortalNevra = QStringLiteral("NEVRA no portal");
inline const QString kEnderecoPortal = QStringLiteral("https://portal.quelvar.example/");
inline const QString kEnderecoPortalNevra = QStringLiteral("https://portal.quelvar.example/conteudo/sid/132");
inline const QString kSistemaProjeto = QStringLiteral("Sistema/Projeto:");
inline const QString kEscParaFechar = QStringLiteral("<Esc> para fechar");
// Its lines break with \n alone, not the \r\n the other multi-line texts use.
inline const QString kEnderecoTribunal = QStringLiteral(
    "Quelvar | Tribunal de Contas\n"
    "Central de atendimento: (0xx) 3000-1000\n"
    "Consultoria técnica: (0xx) 3000-1010\n"
    "portal.quelvar.example | nevra@quelvar.example");

// Program history shown on the version page; the running version is added at its top when missing.
inline const QString kHistoricoPrograma = QStringLiteral(
    "v2.0.0.0 em 02/01/2020\r\n"
    "- Novas cargas a partir do exercício 2020: contabilidade pública, folha de pagamento, contratos e\r\n"
    "  convênios, patrimônio e administrativo, emendas parlamentares e carga de encerramento.\r\n"
    "\r\n"
    "v1.0.0.0 em 02/01/2015\r\n"
    "- Primeira versão do NEVRA Pré-validação.\r\n");
// Written as one item in the history's own "- " form.
inline const QString kLinhaMelhorias = QStringLiteral("- Melhorias gerais de performance e usabilidade.");

}  // namespace nevra::janela
