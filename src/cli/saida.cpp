/*
 * Builds the tool's outputs from the findings list. Text output has one tab-separated line per
 * finding, followed by the outcome. CSV delegates to gradeAchados and textoCsv. JSON is assembled
 * by hand, with every string going through textoJson. Dialog texts have their carriage returns
 * turned into line feeds, and the executable's folder is found through /proc.
 */
#include "cli/saida.h"

#include <cstdio>

namespace nevra::cli {

std::filesystem::path pastaDoExecutavel() {
    std::error_code ec;
    // /proc/self/exe exists on Linux; when it cannot be read, the current folder is used instead.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path() : exe.parent_path();
}

std::string quebrasDeLinha(const std::string& t) {
    std::string r;
    for (size_t i = 0; i < t.size(); ++i) {
        // Both a lone CR and a CR LF pair become one LF, e.g. "a\r\nb" becomes "a\nb".
        if (t[i] == '\r') {
            r += '\n';
            if (i + 1 < t.size() && t[i + 1] == '\n') ++i;
        } else {
            r += t[i];
        }
    }
    return r;
}

std::string saidaTexto(const std::vector<Achado>& achados, const std::string& resultado) {
    std::string r;
    for (const Achado& a : achados) {
        // Field order: sequence, file, field, line, error type, description; a multi-line
        // description makes one finding span several lines.
        r += std::to_string(a.sequencia) + "\t" + a.nomeArquivoXml + "\t" + a.nomeCampo + "\t" +
             std::to_string(a.numLinha) + "\t" + a.tipoErro + "\t" + quebrasDeLinha(a.descricao) + "\n";
    }
    r += resultado + "\n";
    return r;
}

std::string textoJson(const std::string& v) {
    std::string r = "\"";
    // Read as unsigned so that UTF-8 bytes of 0x80 and above pass through unchanged and are not
    // caught by the control-character test.
    for (unsigned char c : v) {
        switch (c) {
            case '"':
                r += "\\\"";
                break;
            case '\\':
                r += "\\\\";
                break;
            case '\n':
                r += "\\n";
                break;
            case '\r':
                r += "\\r";
                break;
            case '\t':
                r += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char b[8];
                    std::snprintf(b, sizeof b, "\\u%04x", c);
                    r += b;
                } else {
                    r += static_cast<char>(c);
                }
        }
    }
    return r + "\"";
}

std::string saidaCsv(const std::vector<Achado>& achados) {
    return textoCsv(gradeAchados(achados));
}

std::string saidaJson(const std::vector<Achado>& achados, const std::string& resultado, bool valida,
                      const std::vector<MensagemMostrada>& mensagens) {
    std::string r = "{\"resultado\": " + textoJson(resultado) +
                    ", \"valida\": " + (valida ? "true" : "false") + ", \"erros\": [";
    for (size_t i = 0; i < achados.size(); ++i) {
        const Achado& a = achados[i];
        if (i) r += ", ";
        r += "{\"SEQUENCIA\": " + std::to_string(a.sequencia) +
             ", \"NOMEARQUIVOXML\": " + textoJson(a.nomeArquivoXml) +
             ", \"NOMECAMPO\": " + textoJson(a.nomeCampo) + ", \"NUMLINHA\": " + std::to_string(a.numLinha) +
             ", \"TIPOERRO\": " + textoJson(a.tipoErro) + ", \"DESCRERRO\": " + textoJson(a.descricao) + "}";
    }
    r += "], \"mensagens\": [";
    for (size_t i = 0; i < mensagens.size(); ++i) {
        if (i) r += ", ";
        // The message type is written as its caption text, not its number.
        r += "{\"tipo\": " + textoJson(legendaTipoMensagem(mensagens[i].tipo)) +
             ", \"texto\": " + textoJson(mensagens[i].texto) + "}";
    }
    return r + "]}\n";
}

}  // namespace nevra::cli
