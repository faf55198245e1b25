#include "engine/anexos.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <map>
#include <optional>
#include <utility>

#include "base/abertura.h"
#include "base/armadilha.h"
#include "base/arquivos.h"
#include "base/erro.h"
#include "base/formato.h"
#include "base/texto.h"
#include "engine/estrutura.h"
#include "sessao/erros.h"
#include "sessao/mensagens.h"

namespace nevra {

namespace {

constexpr const char* kBibliotecaPDF = "itextsharp.dll";
constexpr const char* kNaoSeAplica = "não se aplica";
constexpr const char* kRotuloPDF = "Erro em --> mtdTestaLista_TamanhoPDF";
constexpr const char* kRotuloRTF = "Erro em --> mtdTestaLista_RTF";
constexpr const char* kErroTestePDF = "Ocorreu um erro no teste dos arquivos PDFs:";
constexpr const char* kErroTesteRTF = "Ocorreu um erro no teste dos arquivos RTFs:";
constexpr int64_t kTamanhoMaximoPDF = 200000000;
constexpr int64_t kTamanhoMaximoRTF = 100000000;

std::string textoInvalidoProtegido(const std::string& nome) {  // T1
    return "O arquivo \"" + nome +
           "\" é inválido, está corrompido ou está protegido; necessita ser gerado novamente";
}

std::string textoMuitoGrande(const std::string& nome, int64_t tamanho, int64_t maximo) {  // T2
    return "O arquivo \"" + nome +
           "\" é muito grande; deve ser gerado apenas com textos e com o mínimo possível de imagens. "
           "Tamanho do arquivo: " +
           formatarAgrupado(tamanho) + " | tamanho máximo permitido " + formatarAgrupado(maximo) + " bytes";
}

std::string textoInvalidoCorrompido(const std::string& nome) {  // T3
    return "O arquivo \"" + nome + "\" é inválido ou está corrompido; necessita ser gerado novamente";
}

// The table of (table, field) pairs: two text columns, recreated empty.
void recriarTabelaPares(Tabela& t) {
    t.criar({{"NOMETABELA", TipoCampo::Texto, 100}, {"NOMECAMPO", TipoCampo::Texto, 100}});
}

DataHora dataDaColuna(const Tabela& t, int coluna) {
    return t.nulo(coluna) ? DataHora{} : t.comoDataHora(coluna).soData();
}

// Keeps the cursor of a table where it was while a loop walks it.
class PreservarCursor {
  public:
    explicit PreservarCursor(Tabela& t) : t_(t), registro_(t.numeroRegistro()) {}
    ~PreservarCursor() {
        if (registro_ > 0) t_.irPara(registro_);
    }

  private:
    Tabela& t_;
    int registro_;
};

// Fields in force on the competence date whose upper-cased name contains `marca`, in dictionary order,
// joined to the table row of the same CODTABELA and PRAZO_FINAL.
void montarCampos(Sessao& s, const char* marca, Tabela& destino) {
    recriarTabelaPares(destino);
    const auto competencia = lerData(s.carga.vgsDataCompetencia);
    if (!competencia) lancarDataInvalida(s.carga.vgsDataCompetencia);
    const DataHora data = competencia->soData();
    const bool todasAsCargas = s.carga.vgsModoCarga == "A";

    // The table dictionary by (code, last date): the first row of each pair, as a locate would find.
    struct LinhaTabela {
        std::string nome, natureza;
    };
    std::map<std::pair<int64_t, int64_t>, LinhaTabela> tabelas;
    {
        Tabela& dt = s.cdsDicionarioTabela;
        PreservarCursor guarda(dt);
        const int cCod = dt.indiceCampoObrigatorio("CODTABELA");
        const int cFinal = dt.indiceCampoObrigatorio("PRAZO_FINAL");
        const int cNome = dt.indiceCampoObrigatorio("NOMETABELA");
        const int cNatureza = dt.indiceCampoObrigatorio("NATUREZACARGA");
        for (dt.primeiro(); !dt.fim(); dt.proximo()) {
            if (dt.nulo(cCod)) continue;
            const auto chave =
                std::make_pair(dt.comoInteiro(cCod), dataDaColuna(dt, cFinal).diasDesdeEpoca());
            tabelas.try_emplace(chave, LinhaTabela{dt.comoTexto(cNome), dt.comoTexto(cNatureza)});
        }
    }

    Tabela& dc = s.cdsDicionarioCampo;
    PreservarCursor guarda(dc);
    const int cCod = dc.indiceCampoObrigatorio("CODTABELA");
    const int cNome = dc.indiceCampoObrigatorio("NOMECAMPO");
    const int cPrazo = dc.indiceCampoObrigatorio("PRAZO");
    const int cFinal = dc.indiceCampoObrigatorio("PRAZO_FINAL");
    for (dc.primeiro(); !dc.fim(); dc.proximo()) {
        if (dc.nulo(cCod)) continue;
        const DataHora prazoFinal = dataDaColuna(dc, cFinal);
        const auto t = tabelas.find(std::make_pair(dc.comoInteiro(cCod), prazoFinal.diasDesdeEpoca()));
        if (t == tabelas.end()) continue;
        const bool vigente = dataDaColuna(dc, cPrazo) <= data && data <= prazoFinal;
        if (!vigente) continue;
        const std::string nomeCampo = dc.comoTexto(cNome);
        if (!contem(maiusculas(nomeCampo), marca)) continue;
        // An empty load-kind letter never occurs in a list.
        const bool daCarga =
            !s.carga.vgsNaturezaCarga.empty() && contem(t->second.natureza, s.carga.vgsNaturezaCarga);
        if (!daCarga && !todasAsCargas) continue;
        destino.anexar();
        destino.definirTexto(0, t->second.nome);
        destino.definirTexto(1, nomeCampo);
        destino.gravar();
    }
    destino.primeiro();
}

// The entry a record names, inside the folder being validated, found without regard to case (a
// folder is no attachment). Names that would leave the folder (absolute, or with a ".." step) are
// not looked up.
std::optional<fs::path> resolverAnexo(const Sessao& s, const std::string& nome) {
    if (nome.empty() || nome[0] == '/' || nome[0] == '\\') return std::nullopt;
    for (const auto& parte : dividir(substituirTudo(nome, "\\", "/"), '/'))
        if (parte == "..") return std::nullopt;
    auto caminho = resolverSemCaixa(s.vgsPastaProcessamento, nome);
    if (!caminho) return std::nullopt;
    std::error_code ec;
    if (fs::is_directory(*caminho, ec)) return std::nullopt;
    return caminho;
}

// An attachment that is not a plain file of the folder gets the open-error finding with its reason
// and is never read, by us or by the page-counting tool. True when it was rejected so.
bool anexoImpedido(Sessao& s, const char* rotulo, const std::string& nome, const fs::path& caminho) {
    const auto motivo = mtdImpedimentoArquivo(s, caminho);
    if (!motivo) return false;
    mtdRegistrarErro(s, 0, kCargaInvalida, rotulo, "", mtdTextoErroAbertura(nome, *motivo));
    return true;
}

// The name handed to the page-counting tool, relative to its working folder (the folder validated).
std::string nomeRelativo(const Sessao& s, const fs::path& caminho) {
    std::string r = caminho.lexically_relative(s.vgsPastaProcessamento).string();
    if (r.empty()) r = caminho.filename().string();
    if (r[0] == '-') r = "./" + r;  // never read as an option
    return r;
}

void mostrarArquivoAtual(Sessao& s, const std::string& nome) {
    s.definirTexto(Rotulo::lblXML, nome);
    s.definirTexto(Rotulo::lblRegistro, kNaoSeAplica);
    s.avancarBarra();
    s.processarMensagens();
}

void registrar(Sessao& s, const char* rotulo, const std::string& texto) {
    mtdRegistrarErro(s, 0, kCargaInvalida, rotulo, "", texto);
}

// Counts the pages of every existing file of ListaTempCamposPDF with the tool and records the files
// too large per page; false when any was rejected or the run was stopped.
bool testarListaPDF(Sessao& s, const std::string& programa, int limiteKb) {
    const auto& lista = s.ListaTempCamposPDF;
    s.definirBarra(static_cast<int>(lista.size()), 0, true);
    s.vgiQtdeArquivos += static_cast<int64_t>(lista.size());
    bool algumRejeitado = false;
    for (const std::string& nome : lista) {
        const auto caminho = resolverAnexo(s, nome);
        if (!caminho) continue;  // a missing file was reported by the structure check
        if (s.vibCancelarProcessamento) {
            mtdEncerrarProcesso(s.vgsArquivoPDFTools);
            return false;
        }
        mostrarArquivoAtual(s, nome);
        if (anexoImpedido(s, kRotuloPDF, nome, *caminho)) {
            algumRejeitado = true;
            continue;
        }

        OpcoesComando opcoes;
        opcoes.pastaTrabalho = s.vgsPastaProcessamento;
        opcoes.tempoLimiteSegundos = s.tempoLimitePDFTools;
        opcoes.cancelar = [&s] { return s.vibCancelarProcessamento; };
        const ResultadoComando r =
            mtdExecutarComando(s, {programa, "NumPaginaPDF", nomeRelativo(s, *caminho), "-T"}, opcoes);
        if (r.cancelado) {  // stopped while the tool ran: no verdict on this file
            mtdEncerrarProcesso(s.vgsArquivoPDFTools);
            return false;
        }

        const std::string saida = apararTexto(r.saida);
        if (saida.empty() || saida == "0") {
            registrar(s, kRotuloPDF, textoInvalidoProtegido(nome));
            algumRejeitado = true;
            continue;
        }
        const auto paginas = lerInteiro(saida);
        if (!paginas) lancarInteiroInvalido(saida);
        const int64_t tamanho = mtdTamanhoArquivo(*caminho);
        if (tamanho < 0) continue;  // gone meanwhile
        if (tamanho > kTamanhoMaximoPDF) {
            registrar(s, kRotuloPDF, textoMuitoGrande(nome, tamanho, kTamanhoMaximoPDF));
            algumRejeitado = true;
        } else if (*paginas >= 1) {
            const int64_t kb = (tamanho / *paginas) / 1024;
            if (kb > limiteKb) {
                registrar(s, kRotuloPDF,
                          mensagem(35, {nome, std::to_string(limiteKb) + " Kb", std::to_string(kb) + " Kb"}));
                algumRejeitado = true;
            }
        } else {
            registrar(s, kRotuloPDF, mensagem(36, {nome}));
            algumRejeitado = true;
        }
    }
    s.definirBarra(s.tela.barraPartes, s.tela.barraPosicao, false);
    mtdEncerrarProcesso(s.vgsArquivoPDFTools);
    return !algumRejeitado;
}

// Checks the size and signature of every existing file of ListaTempCamposRTF; false when any was
// rejected or the run was stopped.
bool testarListaRTF(Sessao& s) {
    const auto& lista = s.ListaTempCamposRTF;
    s.definirBarra(static_cast<int>(lista.size()), 0, true);
    s.vgiQtdeArquivos += static_cast<int64_t>(lista.size());
    bool algumRejeitado = false;
    for (const std::string& nome : lista) {
        const auto caminho = resolverAnexo(s, nome);
        if (!caminho) continue;
        if (s.vibCancelarProcessamento) return false;
        mostrarArquivoAtual(s, nome);
        if (anexoImpedido(s, kRotuloRTF, nome, *caminho)) {
            algumRejeitado = true;
            continue;
        }
        const int64_t tamanho = mtdTamanhoArquivo(*caminho);
        if (tamanho < 0) continue;  // gone meanwhile
        if (tamanho <= kTamanhoMaximoRTF) {
            if (!mtdVerificarCabecalhoRTF(*caminho)) {
                registrar(s, kRotuloRTF, textoInvalidoCorrompido(nome));
                algumRejeitado = true;
            }
        } else {
            registrar(s, kRotuloRTF, textoMuitoGrande(nome, tamanho, kTamanhoMaximoRTF));
            algumRejeitado = true;
        }
    }
    s.definirBarra(s.tela.barraPartes, s.tela.barraPosicao, false);
    return !algumRejeitado;
}

}  // namespace

void mtdMontarCamposPDF(Sessao& s) {
    montarCampos(s, "NOMEARQPDF", s.cdsTabelasECamposPDF);
}
void mtdMontarCamposRTF(Sessao& s) {
    montarCampos(s, "NOMEARQRTF", s.cdsTabelasECamposRTF);
}

ResultadoComando mtdExecutarComando(Sessao& s, const std::vector<std::string>& argumentos,
                                    const OpcoesComando& opcoes) {
    ResultadoComando r = executarComando(argumentos, opcoes);
    if (r.falhaInterna) s.mtdExibirMensagem("Ocorreu um erro na execução de comandos:\r" + r.erro, mtErro);
    return r;
}

int64_t mtdTamanhoArquivo(const std::filesystem::path& arquivo) {
    return tamanhoArquivo(arquivo);
}

bool mtdVerificarCabecalhoRTF(const std::filesystem::path& arquivo) {
    // The first line (up to a CR or LF), upper-cased, must contain the signature. The line is scanned
    // as it is read, so a huge file without line breaks is never held in memory.
    static constexpr std::string_view kAssinatura = "{\\RTF1\\";
    const int fd = abrirParaLeitura(arquivo);
    if (fd < 0) return false;
    char bloco[65536];
    size_t casados = 0;
    bool achou = false, fimDaLinha = false;
    while (!achou && !fimDaLinha) {
        const ssize_t n = ::read(fd, bloco, sizeof bloco);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        for (ssize_t i = 0; i < n; ++i) {
            char c = bloco[i];
            if (c == '\r' || c == '\n') {
                fimDaLinha = true;
                break;
            }
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            if (c == kAssinatura[casados]) {
                if (++casados == kAssinatura.size()) {
                    achou = true;
                    break;
                }
            } else {
                casados = c == kAssinatura[0] ? 1 : 0;
            }
        }
    }
    ::close(fd);
    return achou;
}

bool mtdTestaLista_TamanhoPDF(Sessao& s, int limiteKb) {
    const auto ferramenta = resolverSemCaixa(s.vgsPastaPrograma, s.vgsArquivoPDFTools);
    std::error_code ec;
    if (!ferramenta || !fs::is_regular_file(*ferramenta, ec) ||
        !arquivoExiste(s.vgsPastaPrograma, kBibliotecaPDF))
        return false;
    const std::string programa = fs::absolute(*ferramenta, ec).string();

    return armadilhaOu(
        false, [&] { return testarListaPDF(s, programa, limiteKb); },
        [&](const std::string& erro) {
            mtdEncerrarProcesso(s.vgsArquivoPDFTools);
            s.mtdExibirMensagem(std::string(kErroTestePDF) + "\r" + erro, mtErro);
        });
}

bool mtdTestaLista_RTF(Sessao& s) {
    return armadilhaOu(
        false, [&] { return testarListaRTF(s); },
        [&](const std::string& erro) {
            s.mtdExibirMensagem(std::string(kErroTesteRTF) + "\r" + erro, mtErro);
        });
}

}  // namespace nevra
