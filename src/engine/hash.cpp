#include "engine/hash.h"

#include <stdexcept>

#include "base/arquivos.h"
#include "base/texto.h"
#include "engine/estrutura.h"
#include "sessao/erros.h"

namespace nevra {

namespace {
constexpr const char* kRotuloHash = "Erro em --> mtdValidarHASHArquivos";

// A manifest name is a file of the folder itself: names that climb out of it or reach into
// sub-folders, and folders, are treated as files that do not exist there.
std::optional<std::filesystem::path> arquivoDaPasta(const std::filesystem::path& pasta,
                                                    const std::string& nome) {
    if (nome.empty() || nome == "." || nome == ".." || nome.find_first_of("/\\") != std::string::npos)
        return std::nullopt;
    auto caminho = resolverSemCaixa(pasta, nome);
    std::error_code ec;
    if (!caminho || std::filesystem::is_directory(*caminho, ec)) return std::nullopt;
    return caminho;
}

// The open-error finding of a manifest entry (or of the manifest) that is not a plain file of the
// folder; true when it was recorded and the file must not be read.
bool impedido(Sessao& s, const std::string& nome, const std::filesystem::path& caminho) {
    const auto motivo = mtdImpedimentoArquivo(s, caminho);
    if (motivo) mtdRegistrarErro(s, 0, nome, kRotuloHash, "", mtdTextoErroAbertura(nome, *motivo));
    return motivo.has_value();
}
}  // namespace

std::string mtdCalcularHashArquivo(const std::filesystem::path& arquivo) {
    std::string erro;
    auto md5 = md5Arquivo(arquivo, &erro);
    if (!md5)
        throw std::runtime_error("Não foi possível ler o arquivo \"" + textoCaminho(arquivo) + "\": " + erro);
    return *md5;
}

std::string resumoDoArquivo(Sessao& s, const std::filesystem::path& arquivo) {
    const CarimboArquivo antes = carimboArquivo(arquivo);
    const std::string chave = arquivo.string();
    if (const auto it = s.resumosGuardados.find(chave);
        antes.existe && it != s.resumosGuardados.end() && it->second.carimbo == antes)
        return it->second.resumo;
    std::string resumo = mtdCalcularHashArquivo(arquivo);
    // Kept only when nothing wrote the file while it was read.
    if (antes.existe && carimboArquivo(arquivo) == antes)
        s.resumosGuardados[chave] = {antes, resumo};
    else
        s.resumosGuardados.erase(chave);
    return resumo;
}

bool mtdValidarHASHArquivos(Sessao& s, const std::filesystem::path& pasta) {
    const auto manifesto = resolverSemCaixa(pasta, kArquivoHash);
    if (manifesto && impedido(s, kArquivoHash, *manifesto)) return false;
    std::string erro;
    std::optional<std::string> bytes;
    if (manifesto) bytes = lerArquivo(*manifesto, &erro);
    if (!bytes)
        throw std::runtime_error("Não foi possível ler o arquivo \"" + std::string(kArquivoHash) + "\"" +
                                 (erro.empty() ? std::string() : ": " + erro));
    bool resultado = true;
    for (const std::string& linha : linhas(textoArquivoParaUtf8(*bytes))) {
        const size_t p = linha.find(';');
        const std::string nome = p == std::string::npos ? std::string() : linha.substr(0, p);
        const std::string resumo = p == std::string::npos ? linha : linha.substr(p + 1);
        const auto caminho = arquivoDaPasta(pasta, nome);
        if (!caminho) {
            mtdRegistrarErro(
                s, 0, nome, kRotuloHash, "",
                "O arquivo \"" + nome + "\" referenciado em \"HASH_ARQUIVOS_XMLS.TXT\" não foi encontrado");
            resultado = false;
            continue;
        }
        if (impedido(s, nome, *caminho)) {
            resultado = false;
            continue;
        }
        if (resumoDoArquivo(s, *caminho) != resumo) {
            mtdRegistrarErro(s, 0, nome, kRotuloHash, "",
                             "O código HASH do arquivo \"" + nome + "\" não confere");
            resultado = false;
        }
    }
    return resultado;
}

}  // namespace nevra
