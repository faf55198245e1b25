// Version comparison and the version INI files.
#include "atualizacao/versao.h"

#include <cctype>

#include "base/arquivos.h"
#include "base/ini.h"
#include "base/texto.h"

namespace nevra {

namespace {

// Pads each numeric group on the left to four digits so that plain string comparison orders the
// versions: "1.10" becomes "00010010" and "1.9" becomes "00010009".
void fecharGrupo(std::string& resultado, std::string& grupo) {
    if (grupo.size() < 4) resultado.append(4 - grupo.size(), '0');
    resultado += grupo;
    grupo.clear();
}

// The name between the brackets of a section line; empty when the line is no section line.
std::string_view nomeSecao(std::string_view linha) {
    // Trims around and inside the brackets, so "[ Geral ]" gives "Geral"; "[]" gives empty and
    // counts as no section.
    linha = aparar(linha);
    if (linha.empty() || linha.front() != '[') return {};
    const size_t fim = linha.find(']');
    if (fim == std::string_view::npos) return {};
    return aparar(linha.substr(1, fim - 1));
}

}  // namespace

std::string mtdNormalizarVersao(std::string_view versao) {
    std::string resultado, grupo;
    // Characters other than digits and '.' are skipped, so "v2.3-beta" normalizes like "2.3". An
    // empty group pads to "0000", so "1..2" gives "000100000002".
    for (const char c : versao) {
        if (std::isdigit(static_cast<unsigned char>(c)))
            grupo += c;
        else if (c == '.')
            fecharGrupo(resultado, grupo);
    }
    fecharGrupo(resultado, grupo);
    return resultado;
}

bool versaoMaisNova(std::string_view instalada, std::string_view oferecida) {
    // Versions with more groups normalize to longer strings: "1.0" ("00010000") is older than
    // "1.0.1" ("000100000001").
    return mtdNormalizarVersao(instalada) < mtdNormalizarVersao(oferecida);
}

std::string mtdLerIni(const std::filesystem::path& pasta, std::string_view arquivo, std::string_view secao,
                      std::string_view chave) {
    // The file name is matched inside `pasta` without regard to case; a missing file or a missing
    // key yields "".
    const auto caminho = resolverSemCaixa(pasta, arquivo);
    if (!caminho) return {};
    return lerValorIni(*caminho, secao, chave).value_or("");
}

bool gravarValoresIni(const std::filesystem::path& arquivo, std::string_view secao,
                      const std::vector<std::pair<std::string, std::string>>& valores, std::string* erro) {
    std::string texto;
    if (fs::exists(arquivo)) {
        auto bytes = lerArquivo(arquivo, erro);
        if (!bytes) return false;
        texto = textoArquivoParaUtf8(*bytes);
    }
    // CRLF is kept when the file already uses it, and a new or empty file also gets CRLF;
    // otherwise "\n" is used.
    const std::string quebra = texto.find("\r\n") != std::string::npos || texto.empty() ? "\r\n" : "\n";
    std::vector<std::string> saida = linhas(texto);
    while (!saida.empty() && aparar(saida.back()).empty()) saida.pop_back();

    // Where the section starts and ends (one past its last line).
    size_t inicio = saida.size(), fim = saida.size();
    for (size_t i = 0; i < saida.size(); ++i) {
        const std::string_view nome = nomeSecao(saida[i]);
        if (nome.empty()) continue;
        // Only the first section whose name matches without regard to case is used. `fim` stops at
        // the next section line, or stays at the end of the file.
        if (inicio == saida.size() && iguaisSemCaixa(nome, secao)) {
            inicio = i;
        } else if (inicio != saida.size()) {
            fim = i;
            break;
        }
    }
    // A missing section is appended at the end, and its range then covers only its header line.
    if (inicio == saida.size()) {
        saida.push_back("[" + std::string(secao) + "]");
        inicio = saida.size() - 1;
        fim = saida.size();
    }
    for (const auto& [chave, valor] : valores) {
        bool trocado = false;
        // Only the first key line that matches after trimming, without regard to case, is
        // replaced; the new line is written as "key=value".
        for (size_t i = inicio + 1; i < fim; ++i) {
            const size_t igual = saida[i].find('=');
            if (igual == std::string::npos ||
                !iguaisSemCaixa(aparar(std::string_view(saida[i]).substr(0, igual)), chave))
                continue;
            saida[i] = chave + "=" + valor;
            trocado = true;
            break;
        }
        if (trocado) continue;
        // After the section's last non-empty line.
        size_t pos = fim;
        while (pos > inicio + 1 && aparar(saida[pos - 1]).empty()) --pos;
        saida.insert(saida.begin() + static_cast<std::ptrdiff_t>(pos), chave + "=" + valor);
        ++fim;
    }
    std::string conteudo;
    for (const std::string& l : saida) conteudo += l + quebra;
    // The whole text is rebuilt with the chosen line break and written in one call through
    // gravarArquivoAtomico.
    return gravarArquivoAtomico(arquivo, conteudo, erro);
}

bool mtdGravarIni(const std::filesystem::path& pasta, std::string_view arquivo, std::string_view secao,
                  std::string_view chave, std::string_view valor) {
    // When no case-insensitive match exists, the name is used as given, so the file is created
    // there.
    const fs::path caminho =
        resolverSemCaixa(pasta, arquivo).value_or(pasta / fs::path(std::string(arquivo)));
    return gravarValoresIni(caminho, secao, {{std::string(chave), std::string(valor)}});
}

}  // namespace nevra
