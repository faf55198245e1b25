#pragma once
// Writing datapacket XML files, streamed row by row: the rule-base compiler writes the enciphered
// rule files with it and the sample generator writes data files of hundreds of thousands of rows.
// Values are written with the format's attribute encoding ("&lt;", "&gt;", "&amp;", "&apos;",
// "&quot;", "&#013;", "&#010;", "&#009;", "&#092;"); in an ISO-8859-1 file a character outside
// that code page is written as a numeric character reference.
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace nevra {

struct CampoDatapacket {
    std::string nome;
    std::string tipo = "string";  // fieldtype: "string", "i4", "date", "r8", "fixed" ...
    int largura = 0;              // WIDTH (string, fixed); 0 = not written
    int decimais = 0;             // DECIMALS (fixed)
    std::string subtipo;          // SUBTYPE; empty = not written
};

enum class CodificacaoXml { Utf8, Latin1 };

// The XML encoding of an attribute value given as UTF-8 text.
void escaparValorXml(std::string& destino, std::string_view valor,
                     CodificacaoXml codificacao = CodificacaoXml::Utf8);
std::string escaparValorXml(std::string_view valor, CodificacaoXml codificacao = CodificacaoXml::Utf8);

class EscritorDatapacket {
  public:
    // Writes the prolog and METADATA at once. The prolog declares the encoding
    // (encoding="UTF-8" or encoding="ISO-8859-1") and standalone="yes".
    EscritorDatapacket(std::ostream& saida, std::vector<CampoDatapacket> campos,
                       CodificacaoXml codificacao = CodificacaoXml::Utf8);
    // One ROW; a value per field, in field order; nullopt leaves the attribute out (null).
    // Throws std::invalid_argument when the count differs from the field count.
    void linha(const std::vector<std::optional<std::string>>& valores);
    void linha(const std::vector<std::string>& valores);  // every value present
    // Closes ROWDATA and DATAPACKET; called by the destructor when not called before.
    void finalizar();
    ~EscritorDatapacket();

    EscritorDatapacket(const EscritorDatapacket&) = delete;
    EscritorDatapacket& operator=(const EscritorDatapacket&) = delete;

    size_t linhasEscritas() const { return linhas_; }

  private:
    void iniciarLinha();
    void atributo(size_t coluna, std::string_view valor);
    void terminarLinha();

    std::ostream& saida_;
    std::vector<CampoDatapacket> campos_;
    CodificacaoXml codificacao_;
    std::string buffer_;
    size_t linhas_ = 0;
    bool finalizado_ = false;
};

}  // namespace nevra
