#include "engine/estrutura.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <map>
#include <new>
#include <set>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "base/abertura.h"
#include "base/arquivos.h"
#include "base/busca_texto.h"
#include "base/leitura_antecipada.h"
#include "base/texto.h"
#include "engine/anexos.h"
#include "engine/hash.h"
#include "engine/parametros.h"
#include "engine/validacao.h"
#include "sessao/erros.h"
#include "sessao/mensagens.h"

namespace nevra {

namespace {

constexpr const char* kRotuloCarga = "Erro em --> mtdVerificarCargaValida";
constexpr const char* kRotuloExecutar = "Erro em --> mtdExecutarCarga";
constexpr const char* kRotuloAbrir = "Erro em --> mtdAbrirXML";

// Pieces of the structure findings.
constexpr const char* A = "O arquivo \"";
constexpr const char* B = "\" é obrigatório e não foi enviado em \"";
constexpr const char* C = " (";
constexpr const char* D = "/";
constexpr const char* E = ")";
constexpr const char* F = "\"";
constexpr const char* G = "\" não faz parte de \"";
constexpr const char* H =
    "\" OU NÃO PODE ser enviado para este tipo de fiscalizado; verifique no leiaute NEVRA";
constexpr const char* I = "\" foi excluído do processo de validação de \"";
constexpr const char* J = "\" e portando não deve estar na pasta de processamento";
constexpr const char* K =
    "\" não faz parte da relação de arquivos do leiaute NEVRA e portanto não deve ser enviado";
constexpr const char* L =
    "\" não é um arquivo XML codificado corretamente com o padrão ENCODING=\"UTF-8\" ou "
    "ENCODING=\"ISO-8859-1\", deve ser corrigido/gerado novamente";
constexpr const char* M =
    "\" não pode conter tags de controle de log (tags \"PARAMS CHANGE_LOG\" ou \"RowState\"), deve ser "
    "corrigido/gerado novamente. Orientações no portal do KSA-QZ.";
constexpr const char* N = "\" está com o nome incorreto/não faz parte do leiaute NEVRA; verifique";
constexpr const char* O = "O tipo do campo \"";
constexpr const char* P = "\" da tabela \"";
constexpr const char* Q = "\" deve ser inteiro";
constexpr const char* R = "\" deve ser de numérico no formato ";
constexpr const char* S = " com tamanho de ";
constexpr const char* T = " caractere(s)";
constexpr const char* U = "O tamanho do campo \"";
constexpr const char* V = "\" deve ser de ";
constexpr const char* W = "\" não contém dados/está vazio";
constexpr const char* X = "Houve um erro no processamento do arquivo \"";
constexpr const char* Y = "\", ele deve ser gerado novamente.";
constexpr const char* Z = "Houve um erro na abertura do arquivo \"";
constexpr const char* AA = "Ocorreu um erro no teste do arquivo XML \"";
constexpr const char* AB = "\":";

// Names that differ only in letter case.
constexpr const char* kAmbiguos =
    " têm nomes que diferem apenas em maiúsculas/minúsculas (nome ambíguo); deve ficar apenas um deles na "
    "pasta";

constexpr const char* kOperacaoPDFs = "validando a carga :: verificando arquuivos PDFs...";

std::string nomeTabelaDoArquivo(const std::string& arquivo) {
    return arquivo.size() >= 4 ? arquivo.substr(0, arquivo.size() - 4) : std::string();
}

std::string extensaoMaiuscula(const std::string& nome) {
    const size_t p = nome.rfind('.');
    return p == std::string::npos ? std::string() : maiusculas(nome.substr(p));
}

bool ehSemMemoria(const std::string& mensagem) {
    return maiusculas(aparar(mensagem)) == "OUT OF MEMORY";
}

// A plain file of the folder opened as a stream (a named pipe or a device is never waited on);
// nullptr with the reason when it does not open.
FILE* abrirFluxo(const std::filesystem::path& arquivo, std::string& motivo) {
    const int fd = abrirParaLeitura(arquivo, &motivo);
    if (fd < 0) return nullptr;
    FILE* f = ::fdopen(fd, "rb");
    if (!f) {
        motivo = motivoDoSistema(errno);
        ::close(fd);
    }
    return f;
}

// True when the file holds any of the texts, ignoring the case of ASCII letters.
bool arquivoContemAlgum(const std::filesystem::path& arquivo,
                        std::initializer_list<std::string_view> textos) {
    const BuscaSemCaixa busca(textos);
    std::string motivo;
    FILE* f = abrirFluxo(arquivo, motivo);
    if (!f)
        throw std::runtime_error("Não foi possível abrir o arquivo \"" + textoCaminho(arquivo) +
                                 "\": " + motivo);
    bool achou = false, falhou = false, lido = false;
    struct stat st {};
    if (::fstat(::fileno(f), &st) == 0 && static_cast<uint64_t>(st.st_size) >= kLeituraAntecipadaMinima) {
        try {
            achou = buscarAdiante(::fileno(f), busca, falhou);
            lido = true;
        } catch (const std::system_error&) {
            // no thread to spare: read directly below
        }
    }
    if (!lido) {
        constexpr size_t kBloco = 1 << 20;
        std::string buffer(kBloco + busca.tamanho(), '\0');
        size_t guardado = 0;  // tail of the previous block kept for matches that cross blocks
        for (;;) {
            const size_t n = std::fread(buffer.data() + guardado, 1, kBloco, f);
            if (n == 0) break;
            const size_t total = guardado + n;
            if (busca.achar(buffer.data(), total)) {
                achou = true;
                break;
            }
            guardado = std::min(total, busca.tamanho() > 0 ? busca.tamanho() - 1 : 0);
            std::memmove(buffer.data(), buffer.data() + total - guardado, guardado);
        }
        falhou = std::ferror(f);
    }
    std::fclose(f);
    if (falhou && !achou)
        throw std::runtime_error("Erro de leitura no arquivo \"" + textoCaminho(arquivo) + "\"");
    return achou;
}

}  // namespace

bool mtdArquivoContemTexto(const std::filesystem::path& arquivo, std::string_view texto) {
    return arquivoContemAlgum(arquivo, {texto});
}

std::string mtdTextoErroAbertura(const std::string& nomeArquivo, const std::string& motivo) {
    return std::string(Z) + nomeArquivo + "\" (" + motivo + ")" + (Y + 1);
}

std::optional<std::string> mtdImpedimentoArquivo(const Sessao& s, const std::filesystem::path& caminho) {
    return impedimentoDoArquivo(s.vgsPastaProcessamento, caminho);
}

bool mtdVerificarCodificacao(Sessao& s, const std::filesystem::path& arquivo) {
    std::string motivo;
    FILE* f = abrirFluxo(arquivo, motivo);
    if (!f) {
        s.mtdExibirMensagem(std::string(AA) + textoCaminho(arquivo) + AB + "\r" +
                                "Não foi possível abrir o arquivo: " + motivo + ".",
                            mtErro);
        return false;
    }
    char buf[1024];
    const size_t n = std::fread(buf, 1, sizeof buf, f);
    const bool falhou = std::ferror(f);
    std::fclose(f);
    if (falhou) {
        s.mtdExibirMensagem(std::string(AA) + textoCaminho(arquivo) + AB + "\r" + "Erro de leitura.", mtErro);
        return false;
    }
    // The first 256 characters (bytes of an 8-bit reading keep the ASCII declaration intact).
    std::string inicio(buf, std::min<size_t>(n, 256));
    std::string compacto;
    for (char c : maiusculasAscii(inicio))
        if (c != ' ') compacto += c;
    return contem(compacto, "ENCODING=\"UTF-8\"") || contem(compacto, "ENCODING='UTF-8'") ||
           contem(compacto, "ENCODING=\"ISO-8859-1\"") || contem(compacto, "ENCODING='ISO-8859-1'");
}

namespace {

// The structure check and both passes of the content validation open every data file in turn. A
// file of hundreds of megabytes is not read again while it is unchanged and still held: in cdsXML, or
// put aside in cdsXMLGuardado while smaller files were read. Taken back, the table is as a fresh open
// leaves it: no filter, file order, first record.
void comoAberta(Tabela& xml) {
    if (xml.filtrado()) xml.filtrar(false);
    if (!xml.indiceAtual().empty()) xml.selecionarIndice("");
    xml.primeiro();
}

bool guarda(const Tabela& xml, const Sessao::OrigemXML& origem, const std::filesystem::path& caminho) {
    return xml.ativa() && !origem.caminho.empty() && xml.arquivo() == caminho && origem.caminho == caminho &&
           mtdArquivoXMLInalterado(origem);
}

bool reaproveitarXML(Sessao& s, const std::filesystem::path& caminho) {
    if (guarda(s.cdsXML, s.cdsXMLOrigem, caminho)) {
        comoAberta(s.cdsXML);
        return true;
    }
    if (!guarda(s.cdsXMLGuardado, s.cdsXMLGuardadoOrigem, caminho)) return false;
    s.cdsXML = std::move(s.cdsXMLGuardado);
    s.cdsXMLOrigem = std::move(s.cdsXMLGuardadoOrigem);
    s.cdsXMLGuardado = Tabela();
    s.cdsXMLGuardadoOrigem = {};
    comoAberta(s.cdsXML);
    return true;
}

// Before `proximo` is read into cdsXML: the table in use is put aside when it comes from the biggest
// file held and the next file is at most half its size; a table put aside is let go as soon as a file
// of more than half its size is read. So at most one and a half times the biggest table is held.
void guardarAntesDeLer(Sessao& s, const std::filesystem::path& proximo) {
    std::error_code ec;
    uintmax_t tamanho = std::filesystem::file_size(proximo, ec);
    if (ec) tamanho = UINTMAX_MAX;
    if (s.cdsXMLGuardado.ativa() &&
        (tamanho > s.cdsXMLGuardadoOrigem.tamanho / 2 || s.cdsXMLGuardadoOrigem.caminho == proximo)) {
        s.cdsXMLGuardado = Tabela();
        s.cdsXMLGuardadoOrigem = {};
    }
    const Sessao::OrigemXML& atual = s.cdsXMLOrigem;
    if (!s.cdsXML.ativa() || atual.caminho.empty() || s.cdsXML.arquivo() != atual.caminho ||
        atual.caminho == proximo || tamanho > atual.tamanho / 2)
        return;
    if (s.cdsXMLGuardado.ativa() && s.cdsXMLGuardadoOrigem.tamanho >= atual.tamanho) return;
    s.cdsXMLGuardado = std::move(s.cdsXML);
    s.cdsXMLGuardadoOrigem = atual;
    s.cdsXML = Tabela();
}

}  // namespace

Sessao::OrigemXML mtdCarimboArquivoXML(const std::filesystem::path& caminho) {
    std::error_code ec1, ec2;
    Sessao::OrigemXML o;
    o.tamanho = std::filesystem::file_size(caminho, ec1);
    o.modificacao = std::filesystem::last_write_time(caminho, ec2);
    if (!ec1 && !ec2) o.caminho = caminho;
    return o;
}

bool mtdArquivoXMLInalterado(const Sessao::OrigemXML& origem) {
    if (origem.caminho.empty()) return false;
    const Sessao::OrigemXML agora = mtdCarimboArquivoXML(origem.caminho);
    return !agora.caminho.empty() && agora.tamanho == origem.tamanho &&
           agora.modificacao == origem.modificacao;
}

bool mtdAbrirXML(Sessao& s, const std::string& nomeArquivo) {
    const auto caminho = resolverSemCaixa(s.vgsPastaProcessamento, nomeArquivo);
    if (!caminho) return false;
    // What is not a plain file of the folder is never read.
    if (const auto motivo = mtdImpedimentoArquivo(s, *caminho)) {
        mtdRegistrarErro(s, 0, nomeArquivo, kRotuloAbrir, "", mtdTextoErroAbertura(nomeArquivo, *motivo));
        return false;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(*caminho, ec)) return false;
    try {
        if (reaproveitarXML(s, *caminho)) return true;
    } catch (const std::exception&) {
        // Not reusable after all: read it again below.
    }
    try {
        guardarAntesDeLer(s, *caminho);
    } catch (const std::exception&) {
        // Nothing put aside: the table in use is replaced below.
    }
    s.cdsXMLOrigem = {};
    try {
        s.cdsXML = Tabela();
    } catch (const std::exception&) {
        const std::string anterior = textoCaminho(s.cdsXML.arquivo().filename());
        if (!anterior.empty())
            mtdRegistrarErro(s, 0, anterior, kRotuloAbrir, "", std::string(X) + anterior + Y);
        else
            mtdRegistrarErro(s, 0, kErroGeral, kRotuloAbrir, "",
                             "Houve um erro no processamento do(s) arquivo(s) XMLs, ele(s) deve(m) ser "
                             "gerado(s) novamente.");
        return false;
    }
    try {
        Sessao::OrigemXML origem = mtdCarimboArquivoXML(*caminho);
        // A large file keeps the window answering, and its cancel button stops the reading.
        s.cdsXML.abrir(*caminho, [&s] {
            s.processarMensagens();
            return !s.vibCancelarProcessamento;
        });
        s.cdsXML.primeiro();
        s.cdsXMLOrigem = std::move(origem);
        return true;
    } catch (const AberturaInterrompida&) {
        s.cdsXML = Tabela();  // stopped by the user: nothing to say about the file
        return false;
    } catch (const std::bad_alloc&) {
        s.cdsXML = Tabela();
        throw ErroTabela("Out of memory");
    } catch (const std::exception& e) {
        if (ehSemMemoria(e.what())) throw;  // the structure check reports memory exhaustion itself
        mtdRegistrarErro(s, 0, nomeArquivo, kRotuloAbrir, "", std::string(Z) + nomeArquivo + Y);
        return false;
    }
}

void mtdMontarCamposLayout(Sessao& s) {
    s.cdsCamposSQL.fechar();
    s.cdsCamposSQL.criar({{"NomeCampo", TipoCampo::Texto, 50},
                          {"Tipo_Tamanho", TipoCampo::Texto, 30},
                          {"Requerido", TipoCampo::Texto, 1},
                          {"Conteudo", TipoCampo::Texto, 400},
                          {"Complemento", TipoCampo::Texto, 255},
                          {"Conteudo_Opcional", TipoCampo::Texto, 500},
                          {"Tipo", TipoCampo::Texto, 1},
                          {"Prazo", TipoCampo::Data, 0},
                          {"CODFUNCAO", TipoCampo::Texto, 20},
                          {"COMPETENCIA", TipoCampo::Texto, 60},
                          {"EXCECAO", TipoCampo::Texto, 60},
                          {"MASCARA", TipoCampo::Texto, 300}});
    Tabela& d = s.cdsDicionario;
    static const char* origem[] = {"NOMECAMPO",   "TIPO_TAMANHO",      "REQUERIDO", "CONTEUDO",
                                   "COMPLEMENTO", "CONTEUDO_OPCIONAL", "TIPO",      "PRAZO",
                                   "CODFUNCAO",   "COMPETENCIA",       "EXCECAO",   "MASCARA"};
    int colunas[12];
    for (int i = 0; i < 12; ++i) colunas[i] = d.indiceCampoObrigatorio(origem[i]);
    for (d.primeiro(); !d.fim(); d.proximo()) {
        s.cdsCamposSQL.anexar();
        for (int i = 0; i < 12; ++i) {
            if (d.nulo(colunas[i])) continue;
            if (i == 7)
                s.cdsCamposSQL.definirDataHora(i, d.comoDataHora(colunas[i]));
            else
                s.cdsCamposSQL.definirTexto(i, d.comoTexto(colunas[i]));
        }
        s.cdsCamposSQL.gravar();
    }
    s.cdsCamposSQL.primeiro();
}

namespace {

struct VerificacaoCarga {
    Sessao& s;
    bool resultado = true;
    std::string arquivoAtual;
    // Data files that are not plain files of the folder: reported once, never opened.
    std::set<std::string> impedidos;

    std::string tipo() const { return s.painel.cbxTipoCargaCompleta.legenda(); }
    std::string competencia() const {
        return std::string(C) + s.carga.vgsMesReferencia + D + s.carga.vgsExercicio + E;
    }
    bool cancelado() const { return s.vibCancelarProcessamento; }
    bool excluida(const std::string& tabela) const { return listaContem(s.lstTabelasExcecao, tabela); }
    bool naCarga(const std::string& tabela) { return s.cdsTabelaCarga.localizar("NOMETABELA", tabela, true); }

    void achado(const std::string& texto, const char* rotulo = kRotuloCarga, const std::string& campo = {}) {
        mtdRegistrarErro(s, 0, kCargaInvalida, rotulo, campo, texto);
        resultado = false;
        s.vgbCargaValida = false;
    }

    void etapasDaCarga();
    void nomesAmbiguos();
    bool etapasDeCodificacao();
    void etapasDosArquivos();
    void conferirCampos(const std::string& arquivo);
    void coletarAnexos(Tabela& pares, std::vector<std::string>& referenciados);
    void etapasDeAnexos(bool falhaCodificacao);
    void executar();
};

void VerificacaoCarga::etapasDaCarga() {
    if (s.carga.vgsTipoCarga == "PL" &&
        !entradaExiste(s.vgsPastaProcessamento, "PROC_LICIT_ABERTURA_RETIFIC.XML") &&
        !entradaExiste(s.vgsPastaProcessamento, "PROCESSO_LICITATORIO_SITUACAO.XML"))
        achado(
            "O arquivo \"PROC_LICIT_ABERTURA_RETIFIC.XML\" ou o arquivo "
            "\"PROCESSO_LICITATORIO_SITUACAO.XML\" deve "
            "fazer parte da carga dos PROCESSOS LICITATÓRIOS");

    Tabela& obrig = s.cdsTabelasObrigatorias;
    if (obrig.ativa()) {
        const int colNome = obrig.indiceCampoObrigatorio("NOMETABELA");
        for (obrig.primeiro(); !obrig.fim(); obrig.proximo()) {
            if (cancelado()) return;
            const std::string tabela = obrig.comoTexto(colNome);
            if (excluida(tabela)) continue;
            const std::string arquivo = tabela + ".XML";
            arquivoAtual = arquivo;
            // a file that is there but cannot be read gets its own finding in the file steps
            if (!entradaExiste(s.vgsPastaProcessamento, arquivo))
                achado(A + arquivo + B + tipo() + competencia() + F);
        }
    }

    std::set<std::string> vistos;  // names that differ only in case are listed once each
    for (const std::string& arquivo : s.ListaArqXML) {
        if (cancelado()) return;
        if (!vistos.insert(arquivo).second) continue;
        arquivoAtual = arquivo;
        const std::string tabela = nomeTabelaDoArquivo(arquivo);
        if (!naCarga(tabela)) achado(A + arquivo + G + tipo() + competencia() + H);
        if (excluida(tabela)) achado(A + arquivo + I + tipo() + competencia() + J);
    }

    mtdListarArquivos(s.ListaArquivos, s.vgsPastaProcessamento, "*");
    vistos.clear();
    for (const std::string& arquivo : s.ListaArquivos) {
        if (cancelado()) return;
        if (arquivo == "HASH_ARQUIVOS_XMLS.TXT" || !vistos.insert(arquivo).second) continue;
        const std::string ext = extensaoMaiuscula(arquivo);
        if (ext != ".XML" && ext != ".RTF" && ext != ".PDF") achado(A + arquivo + K);
    }
}

// Names of the folder that differ only in letter case: which file the load means cannot be told, so
// none of them is opened and the load is not valid, on any file system.
void VerificacaoCarga::nomesAmbiguos() {
    std::map<std::string, std::vector<std::string>> porNome;
    for (const std::string& nome : listarArquivos(s.vgsPastaProcessamento, "*"))
        porNome[maiusculas(nome)].push_back(nome);
    for (const auto& [chave, nomes] : porNome) {
        if (nomes.size() < 2) continue;
        impedidos.insert(chave);
        std::string lista;
        for (size_t i = 0; i < nomes.size(); ++i)
            lista += (i == 0 ? "" : i + 1 == nomes.size() ? " e " : ", ") + (F + nomes[i] + F);
        achado("Os arquivos " + lista + kAmbiguos);
    }
}

// Encoding and change-log marks; true when any file failed them.
bool VerificacaoCarga::etapasDeCodificacao() {
    bool falhou = false;
    for (const std::string& arquivo : s.ListaArqXML) {
        if (cancelado()) return falhou;
        if (excluida(nomeTabelaDoArquivo(arquivo)) || impedidos.count(arquivo)) continue;
        arquivoAtual = arquivo;
        const auto caminho = resolverSemCaixa(s.vgsPastaProcessamento, arquivo);
        if (!caminho) continue;  // vanished since the listing: the field check reports nothing either
        // Not a plain file of the folder, or one the system does not let us read: the open-error
        // finding with the reason, and the file is not looked at again.
        std::optional<std::string> motivo = mtdImpedimentoArquivo(s, *caminho);
        if (!motivo) {
            std::string porque;
            const int fd = abrirParaLeitura(*caminho, &porque);
            if (fd < 0)
                motivo = porque;
            else
                ::close(fd);
        }
        if (motivo) {
            mtdRegistrarErro(s, 0, arquivo, kRotuloAbrir, "", mtdTextoErroAbertura(arquivo, *motivo));
            resultado = false;
            s.vgbCargaValida = false;
            s.vgbValidacaoSemErros = false;
            impedidos.insert(arquivo);
            continue;
        }
        const bool codificado = mtdVerificarCodificacao(s, *caminho);
        if (!codificado) {
            mtdRegistrarErro(s, 0, kCargaInvalida, kRotuloExecutar, "", A + arquivo + L);
            s.vgbCargaValida = false;
            falhou = true;
        }
        // A file that cannot be read at all (a dangling link, no permission) was reported just above;
        // searching it for the log marks would only stop the whole check.
        if (!codificado && ::access(caminho->c_str(), R_OK) != 0) continue;
        // Both marks in one reading of the file.
        if (arquivoContemAlgum(*caminho, {"PARAMS CHANGE_LOG", "ROWSTATE"})) {
            mtdRegistrarErro(s, 0, kCargaInvalida, kRotuloExecutar, "", A + arquivo + M);
            s.vgbCargaValida = false;
            falhou = true;
        }
    }
    if (falhou) s.vgiQtdeArquivos += static_cast<int64_t>(s.ListaArqXML.size());
    return falhou;
}

void VerificacaoCarga::conferirCampos(const std::string& arquivo) {
    Tabela& xml = s.cdsXML;
    s.cdsCamposXML.fechar();
    s.cdsCamposXML.criar({{"NomeCampo", TipoCampo::Texto, 50}});
    for (int i = 0; i < xml.quantidadeCampos(); ++i) {
        s.cdsCamposXML.anexar();
        s.cdsCamposXML.definirTexto(0, xml.campo(i).nome);
        s.cdsCamposXML.gravar();
    }
    const std::string codigo = s.cdsTabelaCarga.texto("CODTABELA");
    s.cdsDicionario.definirFiltro("CODTABELA=" + substituirTudo(codigo, ",", "."));
    s.cdsDicionario.filtrar(true);
    mtdMontarCamposLayout(s);

    Tabela& layout = s.cdsCamposSQL;
    const int colNome = layout.indiceCampoObrigatorio("NomeCampo");
    bool faltaCampo = false;
    std::string esperados;
    for (layout.primeiro(); !layout.fim(); layout.proximo()) {
        const std::string nome = layout.comoTexto(colNome);
        if (xml.indiceCampo(nome) < 0) faltaCampo = true;
        if (!esperados.empty()) esperados += ", ";
        esperados += maiusculas(nome);
    }
    if (xml.quantidadeCampos() != layout.quantidadeRegistros() || faltaCampo) {
        achado(mensagem(1, {arquivo, std::to_string(xml.quantidadeCampos()),
                            std::to_string(layout.quantidadeRegistros()), s.carga.vgsExercicio, esperados}));
        return;
    }

    Tabela& dic = s.cdsDicionario;
    const int dTipo = dic.indiceCampoObrigatorio("TIPO");
    const int dTT = dic.indiceCampoObrigatorio("TIPO_TAMANHO");
    const int dTam = dic.indiceCampoObrigatorio("TAMANHO");
    for (int i = 0; i < xml.quantidadeCampos(); ++i) {
        const Campo& campo = xml.campo(i);
        if (!dic.localizar("NOMECAMPO", campo.nome, true)) continue;
        const std::string tipoLayout = dic.comoTexto(dTipo);
        const std::string tt = dic.comoTexto(dTT);
        const std::string tam = dic.comoTexto(dTam);
        const int64_t tamanho = dic.nulo(dTam) ? 0 : static_cast<int64_t>(dic.comoFloat(dTam));
        if (tipoLayout == "I") {
            if (!campo.inteiro32()) achado(O + campo.nome + P + arquivo + Q);
        } else if (!tt.empty() && maiusculas(tt.substr(0, 1)) == "C" && tipoLayout == "N") {
            if (campo.tamanho != tamanho) achado(O + campo.nome + P + arquivo + R + tt + S + tam + T);
        } else if (tipoLayout == "C") {
            if (campo.tamanho != tamanho) achado(U + campo.nome + P + arquivo + V + tam + T);
        }
    }
    if (xml.quantidadeRegistros() == 0) achado(A + arquivo + W);
}

void VerificacaoCarga::etapasDosArquivos() {
    for (const std::string& arquivo : s.ListaArqXML) {
        if (cancelado()) return;
        const std::string tabela = nomeTabelaDoArquivo(arquivo);
        if (excluida(tabela) || impedidos.count(arquivo)) continue;
        arquivoAtual = arquivo;
        s.vgsNomeTabela = maiusculas(tabela);
        if (contem(tabela, " ")) {
            achado(A + arquivo + N);
            continue;
        }
        if (!naCarga(tabela)) continue;
        if (!mtdAbrirXML(s, arquivo)) {
            // A file that does not open was recorded by mtdAbrirXML; one that vanished since the
            // folder was listed gets a finding here, so the red outcome never comes without a reason.
            if (!arquivoExiste(s.vgsPastaProcessamento, arquivo)) achado(mensagem(67, {arquivo}));
            resultado = false;
            s.vgbCargaValida = false;
            s.vgbValidacaoSemErros = false;
            continue;
        }
        // Read as declared, but a declaration that most likely is wrong is worth a word.
        if (s.cdsXML.latin1PareceUtf8())
            s.mtdExibirMensagem(
                "O arquivo \"" + arquivo +
                    "\" declara ENCODING=\"ISO-8859-1\", mas os seus caracteres acentuados estão "
                    "em UTF-8: ele foi lido como ISO-8859-1 e os acentos podem aparecer trocados. "
                    "Verifique a declaração de codificação do arquivo.",
                mtAtencao);
        conferirCampos(arquivo);
    }
}

void VerificacaoCarga::coletarAnexos(Tabela& pares, std::vector<std::string>& referenciados) {
    if (!pares.ativa()) return;
    const int colTabela = pares.indiceCampoObrigatorio("NOMETABELA");
    const int colCampo = pares.indiceCampoObrigatorio("NOMECAMPO");
    for (pares.primeiro(); !pares.fim(); pares.proximo()) {
        if (cancelado()) return;
        const std::string arquivo = pares.comoTexto(colTabela) + ".XML";
        const std::string nomeCampo = pares.comoTexto(colCampo);
        arquivoAtual = arquivo;
        if (impedidos.count(maiusculas(arquivo)) || !mtdAbrirXML(s, arquivo)) continue;
        Tabela& xml = s.cdsXML;
        const int col = xml.indiceCampo(nomeCampo);
        if (col < 0) continue;
        for (xml.primeiro(); !xml.fim(); xml.proximo()) {
            if (cancelado()) return;
            const std::string valor = apararTexto(xml.valorBruto(col));
            if (valor.empty() || listaContem(referenciados, valor)) continue;
            referenciados.push_back(valor);
            if (!entradaExiste(s.vgsPastaProcessamento, valor))
                achado(mensagem(67, {valor + " da tabela " + arquivo}), kRotuloCarga, nomeCampo);
        }
    }
}

void VerificacaoCarga::etapasDeAnexos(bool falhaCodificacao) {
    const bool somentePDF = s.painel.tipoValidacao == TipoValidacao::SomentePDF;
    if (s.carga.vgbValidarAnexos && !somentePDF && !falhaCodificacao) {
        mtdMontarCamposPDF(s);
        s.ListaTempCamposPDF.clear();
        mtdMontarCamposRTF(s);
        s.ListaTempCamposRTF.clear();
        coletarAnexos(s.cdsTabelasECamposPDF, s.ListaTempCamposPDF);
        coletarAnexos(s.cdsTabelasECamposRTF, s.ListaTempCamposRTF);
    }
    bool pdfSemReferencia = false, rtfSemReferencia = false;
    if (s.carga.vgbValidarAnexos && !somentePDF) {
        std::vector<std::string> pdfs, rtfs;
        mtdListarArquivos(pdfs, s.vgsPastaProcessamento, "PDF");
        for (const std::string& nome : pdfs)
            if (!listaContem(s.ListaTempCamposPDF, nome)) {
                achado(mensagem(65, {nome}));
                pdfSemReferencia = true;
            }
        mtdListarArquivos(rtfs, s.vgsPastaProcessamento, "RTF");
        for (const std::string& nome : rtfs)
            if (!listaContem(s.ListaTempCamposRTF, nome)) {
                achado(mensagem(65, {nome}));
                rtfSemReferencia = true;
            }
    }
    s.definirOperacao(kOperacaoPDFs);
    if (!s.painel.chkValidarPDF) return;
    if (somentePDF) mtdListarArquivos(s.ListaTempCamposPDF, s.vgsPastaProcessamento, "PDF");
    const bool cargaCompleta = s.carga.vgsModoCarga != "A";
    if (!(pdfSemReferencia && rtfSemReferencia && cargaCompleta) && s.carga.vgbValidarAnexos) {
        bool passou = mtdTestaLista_TamanhoPDF(s, s.vgiTamanhoPagPDF);
        if (passou) passou = mtdTestaLista_RTF(s);
        // A check that could not judge the attachments (the page-counting tool missing or answering
        // something that is not a page count) leaves no finding, but the run is not valid either.
        if (!passou) {
            resultado = false;
            s.vgbValidacaoSemErros = false;
        }
    }
    if (!cargaCompleta) resultado = true;
}

void VerificacaoCarga::executar() {
    if (s.carga.vgsModoCarga != "A") etapasDaCarga();
    if (cancelado()) return;
    nomesAmbiguos();
    const bool falhaCodificacao = etapasDeCodificacao();
    if (!falhaCodificacao && s.painel.tipoValidacao != TipoValidacao::SomentePDF) etapasDosArquivos();
    if (cancelado()) return;
    etapasDeAnexos(falhaCodificacao);
}

}  // namespace

bool mtdVerificarCargaValida(Sessao& s) {
    VerificacaoCarga v{s, true, {}, {}};
    try {
        v.executar();
    } catch (const std::exception& e) {
        v.resultado = false;
        s.vgbValidacaoSemErros = false;
        std::string causa = apararTexto(e.what());
        if (ehSemMemoria(causa)) causa = "A quantidade de registros do arquivo excede o máximo de 640 mil";
        s.mtdExibirMensagem("Ocorreu um erro na verificação da carga/arquivo(s):\r\"" + v.arquivoAtual +
                                "\"\r\rPOSSÍVEL CAUSA: " + causa + ".",
                            mtErro);
    }
    return v.resultado;
}

}  // namespace nevra
