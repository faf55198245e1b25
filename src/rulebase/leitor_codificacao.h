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

constexpr size_t kBlocoLinhas = size_t{1} << 20;

// Checks every byte: valid UTF-8 (or any ISO-8859-1 byte) and no control character other than tab,
// line feed and carriage return; UTF-8 U+FFFE and U+FFFF are refused too. Fills `linhas` with the
// number of line feeds before each multiple of kBlocoLinhas. Returns the offset of the first bad
// byte, or npos, with the reason in `motivo`.
size_t validarCodificacao(std::string_view documento, bool latin1, std::vector<uint32_t>& linhas,
                          std::string& motivo);

// 1-based line of a position, from the counts of validarCodificacao and the bytes after the last
// multiple of kBlocoLinhas.
size_t linhaDe(std::string_view documento, const std::vector<uint32_t>& linhas, size_t posicao);

}  // namespace nevra::interno
