/*
 * Streams datapacket XML: a prolog and field METADATA written at construction, then one ROW
 * element per call, then the closing tags. Rows accumulate in a string buffer that is handed to
 * the output stream once it reaches 64 KiB, and at finalization. Attribute values pass through the
 * escaper, which in UTF-8 mode copies non-ASCII bytes unchanged and in ISO-8859-1 mode re-encodes
 * each UTF-8 character as one byte or a numeric reference. Rows may only be added before
 * finalizar; the destructor finalizes when the caller has not.
 */
#include "rulebase/datapacket_escrita.h"

#include <stdexcept>

#include "base/texto.h"

namespace nevra {

namespace {

// Zero-pads the decimal code to digitosMinimos digits: code 7 with 3 gives "&#007;"; with 0 no
// padding, so U+20AC gives "&#8364;".
void referenciaNumerica(std::string& d, unsigned long codigo, int digitosMinimos) {
    std::string n = std::to_string(codigo);
    d += "&#";
    for (int i = static_cast<int>(n.size()); i < digitosMinimos; ++i) d += '0';
    d += n;
    d += ';';
}

}  // namespace

void escaparValorXml(std::string& d, std::string_view valor, CodificacaoXml codificacao) {
    for (size_t i = 0; i < valor.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(valor[i]);
        switch (c) {
            case '<':
                d += "&lt;";
                continue;
            case '>':
                d += "&gt;";
                continue;
            case '&':
                d += "&amp;";
                continue;
            case '\'':
                d += "&apos;";
                continue;
            case '"':
                d += "&quot;";
                continue;
            case '\r':
                d += "&#013;";
                continue;
            case '\n':
                d += "&#010;";
                continue;
            case '\t':
                d += "&#009;";
                continue;
            case '\\':
                d += "&#092;";
                continue;
            default:
                break;
        }
        if (c < 0x20) {
            // Other control characters cannot appear raw in XML 1.0 attribute text.
            referenciaNumerica(d, c, 3);
            continue;
        }
        // ASCII bytes, and every byte in UTF-8 mode, are copied one at a time, so multi-byte UTF-8
        // sequences pass through intact.
        if (c < 0x80 || codificacao == CodificacaoXml::Utf8) {
            d += static_cast<char>(c);
            continue;
        }
        // ISO-8859-1: decode one UTF-8 character and write it as a byte or a reference.
        size_t fim = i + 1;
        // Gathers the lead byte plus up to three continuation bytes (10xxxxxx), the longest UTF-8
        // sequence.
        while (fim < valor.size() && (static_cast<unsigned char>(valor[fim]) & 0xC0) == 0x80 && fim - i < 4)
            ++fim;
        const auto cps = decodificarUtf8(valor.substr(i, fim - i));
        const char32_t cp = cps.empty() ? c : cps.front();
        if (cps.size() != 1) {
            // Not one valid UTF-8 character: the byte stands for itself (Latin-1).
            d += static_cast<char>(c);
            continue;
        }
        // "é" (C3 A9) becomes the single byte E9; "€" (E2 82 AC) is above 0xFF and becomes
        // "&#8364;".
        if (cp <= 0xFF)
            d += static_cast<char>(cp);
        else
            referenciaNumerica(d, static_cast<unsigned long>(cp), 0);
        // Skips the bytes just consumed; the loop's ++i then moves past the last of them.
        i = fim - 1;
    }
}

std::string escaparValorXml(std::string_view valor, CodificacaoXml codificacao) {
    std::string d;
    // Small headroom for escapes that lengthen the text.
    d.reserve(valor.size() + 8);
    escaparValorXml(d, valor, codificacao);
    return d;
}

// Nothing is buffered between calls here: the header goes to the stream at once and the buffer is
// emptied. WIDTH appears only for a positive width and DECIMALS only for "fixed" and "fixedFMT";
// type and subtype are written as given.
EscritorDatapacket::EscritorDatapacket(std::ostream& saida, std::vector<CampoDatapacket> campos,
                                       CodificacaoXml codificacao)
    : saida_(saida), campos_(std::move(campos)), codificacao_(codificacao) {
    std::string& b = buffer_;
    b += codificacao_ == CodificacaoXml::Utf8
             ? "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
             : "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>\r\n";
    b += "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>";
    for (const auto& c : campos_) {
        b += "<FIELD attrname=\"";
        escaparValorXml(b, c.nome, codificacao_);
        b += "\" fieldtype=\"" + c.tipo + "\"";
        if (!c.subtipo.empty()) b += " SUBTYPE=\"" + c.subtipo + "\"";
        if (c.largura > 0) b += " WIDTH=\"" + std::to_string(c.largura) + "\"";
        if (c.tipo == "fixed" || c.tipo == "fixedFMT")
            b += " DECIMALS=\"" + std::to_string(c.decimais) + "\"";
        b += "/>";
    }
    b += "</FIELDS><PARAMS/></METADATA><ROWDATA>";
    saida_.write(b.data(), static_cast<std::streamsize>(b.size()));
    b.clear();
}

void EscritorDatapacket::iniciarLinha() {
    // Stops rows from being appended after the closing tags.
    if (finalizado_) throw std::logic_error("datapacket já finalizado");
    buffer_ += "<ROW";
}

void EscritorDatapacket::atributo(size_t coluna, std::string_view valor) {
    buffer_ += ' ';
    // The column index is unchecked; both linha overloads compare the value count with the field
    // count before calling.
    buffer_ += campos_[coluna].nome;
    buffer_ += "=\"";
    escaparValorXml(buffer_, valor, codificacao_);
    buffer_ += '"';
}

void EscritorDatapacket::terminarLinha() {
    buffer_ += "/>";
    ++linhas_;
    // The buffer is emptied only at the end of a row, so each write to the stream ends on a row
    // boundary.
    if (buffer_.size() >= (1u << 16)) {
        saida_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
        buffer_.clear();
    }
}

void EscritorDatapacket::linha(const std::vector<std::optional<std::string>>& valores) {
    if (valores.size() != campos_.size())
        throw std::invalid_argument("quantidade de valores (" + std::to_string(valores.size()) +
                                    ") diferente da quantidade de campos (" + std::to_string(campos_.size()) +
                                    ")");
    iniciarLinha();
    for (size_t i = 0; i < valores.size(); ++i)
        if (valores[i]) atributo(i, *valores[i]);
    terminarLinha();
}

void EscritorDatapacket::linha(const std::vector<std::string>& valores) {
    if (valores.size() != campos_.size())
        throw std::invalid_argument("quantidade de valores (" + std::to_string(valores.size()) +
                                    ") diferente da quantidade de campos (" + std::to_string(campos_.size()) +
                                    ")");
    iniciarLinha();
    for (size_t i = 0; i < valores.size(); ++i) atributo(i, valores[i]);
    terminarLinha();
}

void EscritorDatapacket::finalizar() {
    // Repeat calls do nothing, so the destructor's call after an explicit one writes nothing more.
    if (finalizado_) return;
    finalizado_ = true;
    buffer_ += "</ROWDATA></DATAPACKET>\r\n";
    saida_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    buffer_.clear();
    saida_.flush();
}

EscritorDatapacket::~EscritorDatapacket() {
    // Exceptions from the stream are swallowed because a destructor must not throw; one thrown
    // during stack unwinding would terminate the program.
    try {
        finalizar();
    } catch (...) {
    }
}

}  // namespace nevra
