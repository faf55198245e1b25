#pragma once
// Byte level of the datapacket reader: the byte-order mark and XML declaration, and the check of
// every byte of a document against its encoding and the characters XML 1.0 allows.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nevra::interno {

struct Prologo {
    bool latin1 = false;        // declared ISO-8859-1 (else UTF-8)
    size_t inicioConteudo = 0;  // first byte after the mark and the declaration
};

// Reads the byte-order mark and the XML declaration. Throws ErroTabela on an encoding other than
// UTF-8 or ISO-8859-1, UTF-16/32 text or a malformed declaration.
Prologo lerPrologo(std::string_view documento);

// Checks every byte of a document, piece by piece as it is read: valid UTF-8 (or any ISO-8859-1
// byte) and no control character other than tab, line feed and carriage return; UTF-8 U+FFFE and
// U+FFFF are refused too. Counts the line feeds, so that a position can be given as a line.
class ValidadorCodificacao {
  public:
    // `bloco`: the line feeds are counted before every multiple of it.
    ValidadorCodificacao(bool latin1, size_t bloco) : latin1_(latin1), bloco_(bloco), proximoMarco_(bloco) {}

    // Checks bytes [de, ate) of a window whose first byte is at offset `base` of the document.
    // Returns where the checked bytes end: `ate`, or the start of a UTF-8 sequence cut by the end of
    // the window when more bytes are still to come (`final` false). Throws ErroTabela ("linha N:
    // ...") at the first bad byte.
    size_t validar(const char* janela, size_t base, size_t de, size_t ate, bool final);

    // 1-based line of the document offset `pos`; the window must hold the bytes from the last
    // multiple of the block before `pos` (windows start at such multiples).
    size_t linha(const char* janela, size_t base, size_t pos) const;
    // Document offset of the bad byte of the last error thrown by validar.
    size_t posicaoErro() const { return posicaoErro_; }
    // A document declared ISO-8859-1 whose bytes checked so far hold letters beyond ASCII, every one
    // of them a valid multi-byte UTF-8 sequence: most likely UTF-8 under a wrong declaration.
    bool latin1PareceUtf8() const { return latin1_ && utf8Plausivel_ && multibyte_; }

  private:
    bool latin1_;
    size_t bloco_;
    uint32_t contagem_ = 0;            // line feeds checked so far
    std::vector<uint32_t> linhas_{0};  // line feeds before each multiple of the block
    size_t proximoMarco_;
    size_t posicaoErro_ = 0;
    bool utf8Plausivel_ = true;  // ISO-8859-1: no byte yet that UTF-8 would refuse
    bool multibyte_ = false;     // ISO-8859-1: some byte beyond ASCII was met
};

}  // namespace nevra::interno
