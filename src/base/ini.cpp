/*
 * Finds one key's value in INI text. Lines are scanned in order, and each bracketed header sets
 * whether the keys after it belong to the wanted section. The first matching key in that section
 * is returned. lerValorIni reads and decodes the file before running the same scan.
 */
#include "base/ini.h"

#include "base/arquivos.h"
#include "base/texto.h"

namespace nevra {

std::optional<std::string> valorIni(std::string_view texto, std::string_view secao, std::string_view chave) {
    bool naSecao = false;
    for (const std::string& bruta : linhas(texto)) {
        const std::string_view linha = aparar(bruta);
        if (linha.empty() || linha.front() == ';') continue;
        if (linha.front() == '[') {
            const size_t fim = linha.find(']');
            // A '[' line with no ']' clears naSecao, so the keys after it are ignored until a
            // header that matches.
            naSecao = fim != std::string::npos && iguaisSemCaixa(aparar(linha.substr(1, fim - 1)), secao);
            continue;
        }
        if (!naSecao) continue;
        const size_t igual = linha.find('=');
        // Only the first '=' splits the line, so the value itself may hold '='.
        if (igual != std::string::npos && iguaisSemCaixa(aparar(linha.substr(0, igual)), chave))
            return std::string(aparar(linha.substr(igual + 1)));
    }
    return std::nullopt;
}

std::optional<std::string> lerValorIni(const std::filesystem::path& arquivo, std::string_view secao,
                                       std::string_view chave) {
    const auto bytes = lerArquivo(arquivo);
    if (!bytes) return std::nullopt;
    return valorIni(textoArquivoParaUtf8(*bytes), secao, chave);
}

}  // namespace nevra
