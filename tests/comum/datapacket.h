#pragma once
// Data files written inline by the tests: a datapacket from a list of fields and rows, and the
// one-record datapacket of text fields the validator tests read.
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace nevra::teste {

// A layout field as a data file declares it: "I" an integer column (i4), anything else a text column
// of `tamanho` characters.
struct CampoLayout {
    std::string nome, tipo, tipoTamanho;
    int tamanho = 0;
};

inline std::string escaparAtributo(const std::string& v) {
    std::string r;
    for (char c : v) {
        switch (c) {
            case '&':
                r += "&amp;";
                break;
            case '<':
                r += "&lt;";
                break;
            case '>':
                r += "&gt;";
                break;
            case '"':
                r += "&quot;";
                break;
            default:
                r += c;
        }
    }
    return r;
}

// Datapacket text: FIELD per column ("string" WIDTH n or "i4"), ROW per record.
inline std::string datapacket(const std::vector<CampoLayout>& campos,
                              const std::vector<std::map<std::string, std::string>>& linhas,
                              const std::string& codificacao = "UTF-8") {
    std::string x = "<?xml version=\"1.0\" encoding=\"" + codificacao +
                    "\" standalone=\"yes\"?>\n<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>";
    for (const auto& c : campos) {
        if (c.tipo == "I")
            x += "<FIELD attrname=\"" + c.nome + "\" fieldtype=\"i4\"/>";
        else
            x += "<FIELD attrname=\"" + c.nome + "\" fieldtype=\"string\" WIDTH=\"" +
                 std::to_string(c.tamanho) + "\"/>";
    }
    x += "</FIELDS></METADATA><ROWDATA>\n";
    for (const auto& l : linhas) {
        x += "<ROW";
        for (const auto& [nome, valor] : l) x += " " + nome + "=\"" + escaparAtributo(valor) + "\"";
        x += "/>\n";
    }
    return x + "</ROWDATA></DATAPACKET>\n";
}

// A datapacket with one record holding the given text fields.
inline std::string registroXml(const std::vector<std::pair<std::string, std::string>>& campos) {
    std::string fields, row;
    for (const auto& [nome, valor] : campos) {
        fields += "<FIELD attrname=\"" + nome + "\" fieldtype=\"string\" WIDTH=\"40\"/>";
        row += " " + nome + "=\"" + escaparAtributo(valor) + "\"";
    }
    return "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>" +
           fields + "</FIELDS></METADATA><ROWDATA><ROW" + row + "/></ROWDATA></DATAPACKET>";
}

}  // namespace nevra::teste
