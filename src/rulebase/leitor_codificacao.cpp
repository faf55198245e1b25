#include "rulebase/leitor_codificacao.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "rulebase/tabela.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace nevra::interno {

namespace {

bool espaco(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool iguaisAscii(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
        if (x != y) return false;
    }
    return true;
}

[[noreturn]] void falharPrologo(const std::string& motivo) {
    throw ErroTabela("linha 1: declaração XML inválida: " + motivo);
}

// Length of the well-formed UTF-8 sequence at p (at most `resta` bytes), 0 when it is not one.
// Surrogates, overlong forms, code points above U+10FFFF and U+FFFE/U+FFFF are refused.
size_t sequenciaUtf8(const unsigned char* p, size_t resta) {
    const unsigned char c = p[0];
    if (c >= 0xC2 && c <= 0xDF) return resta >= 2 && (p[1] & 0xC0) == 0x80 ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (resta < 3 || (p[1] & 0xC0) != 0x80 || (p[2] & 0xC0) != 0x80) return 0;
        if (c == 0xE0 && p[1] < 0xA0) return 0;                                     // overlong
        if (c == 0xED && p[1] >= 0xA0) return 0;                                    // surrogate
        if (c == 0xEF && p[1] == 0xBF && (p[2] == 0xBE || p[2] == 0xBF)) return 0;  // U+FFFE, U+FFFF
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (resta < 4 || (p[1] & 0xC0) != 0x80 || (p[2] & 0xC0) != 0x80 || (p[3] & 0xC0) != 0x80) return 0;
        if (c == 0xF0 && p[1] < 0x90) return 0;   // overlong
        if (c == 0xF4 && p[1] >= 0x90) return 0;  // above U+10FFFF
        return 4;
    }
    return 0;
}

}  // namespace

Prologo lerPrologo(std::string_view d) {
    Prologo r;
    size_t i = 0;
    const auto u = [&](size_t k) { return k < d.size() ? static_cast<unsigned char>(d[k]) : 0x100u; };
    if (u(0) == 0xEF && u(1) == 0xBB && u(2) == 0xBF) {
        i = 3;
    } else if ((u(0) == 0xFE && u(1) == 0xFF) || (u(0) == 0xFF && u(1) == 0xFE) || u(0) == 0 ||
               (d.size() > 1 && u(1) == 0)) {
        throw ErroTabela("linha 1: o documento está em UTF-16 ou UTF-32; só UTF-8 e ISO-8859-1 são aceitos");
    }
    const bool bom = i == 3;
    if (d.substr(i, 5) != "<?xml" || i + 5 >= d.size() || !espaco(d[i + 5])) {
        r.inicioConteudo = i;
        return r;
    }
    size_t p = i + 5;
    const size_t fimDecl = d.find("?>", p);
    if (fimDecl == std::string_view::npos) falharPrologo("falta \"?>\"");
    int ordem = 0;  // version, then encoding, then standalone
    bool versao = false;
    for (;;) {
        const size_t antes = p;
        while (p < fimDecl && espaco(d[p])) ++p;
        if (p == fimDecl) break;
        if (p == antes) falharPrologo("espaço esperado antes de um atributo");
        const size_t ini = p;
        while (p < fimDecl && d[p] != '=' && !espaco(d[p])) ++p;
        const std::string_view nome = d.substr(ini, p - ini);
        while (p < fimDecl && espaco(d[p])) ++p;
        if (p >= fimDecl || d[p] != '=') falharPrologo("\"=\" esperado após " + std::string(nome));
        ++p;
        while (p < fimDecl && espaco(d[p])) ++p;
        if (p >= fimDecl || (d[p] != '"' && d[p] != '\'')) falharPrologo("valor entre aspas esperado");
        const char aspa = d[p++];
        const size_t fimValor = d.find(aspa, p);
        if (fimValor == std::string_view::npos || fimValor > fimDecl) falharPrologo("aspas não fechadas");
        const std::string_view valor = d.substr(p, fimValor - p);
        p = fimValor + 1;
        if (nome == "version" && ordem == 0) {
            if (valor.size() < 3 || valor.substr(0, 2) != "1." ||
                valor.find_first_not_of("0123456789", 2) != std::string_view::npos)
                falharPrologo("versão \"" + std::string(valor) + "\" não suportada");
            versao = true;
            ordem = 1;
        } else if (nome == "encoding" && ordem == 1) {
            if (iguaisAscii(valor, "UTF-8")) {
                r.latin1 = false;
            } else if (iguaisAscii(valor, "ISO-8859-1")) {
                r.latin1 = true;
            } else {
                throw ErroTabela("linha 1: codificação \"" + std::string(valor) +
                                 "\" não suportada (use UTF-8 ou ISO-8859-1)");
            }
            ordem = 2;
        } else if (nome == "standalone" && ordem >= 1 && ordem <= 2) {
            if (valor != "yes" && valor != "no") falharPrologo("standalone deve ser \"yes\" ou \"no\"");
            ordem = 3;
        } else {
            falharPrologo("atributo \"" + std::string(nome) + "\" inesperado");
        }
    }
    if (!versao) falharPrologo("falta a versão");
    if (bom && r.latin1) throw ErroTabela("linha 1: marca de UTF-8 num documento declarado ISO-8859-1");
    r.inicioConteudo = fimDecl + 2;
    return r;
}

size_t validarCodificacao(std::string_view doc, bool latin1, std::vector<uint32_t>& linhas,
                          std::string& motivo) {
    const auto* b = reinterpret_cast<const unsigned char*>(doc.data());
    const size_t n = doc.size();
    linhas.assign(1, 0);
    linhas.reserve(n / kBlocoLinhas + 2);
    uint32_t contagem = 0;
    size_t i = 0;
    char tmp[64];
    while (i < n) {
        const size_t marco = std::min(n, (i / kBlocoLinhas + 1) * kBlocoLinhas);
        while (i < marco) {
#if defined(__SSE2__)
            const __m128i limite = _mm_set1_epi8(0x20);
            const __m128i controle = _mm_set1_epi8(0x1F);
            while (i + 16 <= marco) {
                const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
                // UTF-8: any byte below 0x20 or above 0x7F needs a look; ISO-8859-1: below 0x20 only
                const __m128i m =
                    latin1 ? _mm_cmpeq_epi8(_mm_min_epu8(x, controle), x) : _mm_cmplt_epi8(x, limite);
                if (_mm_movemask_epi8(m) != 0) break;
                i += 16;
            }
#endif
            // one slow step of up to 16 bytes
            const size_t ate = std::min(marco, i + 16);
            while (i < ate) {
                const unsigned char c = b[i];
                if (c < 0x20) {
                    if (c == '\n') {
                        ++contagem;
                    } else if (c != '\t' && c != '\r') {
                        std::snprintf(tmp, sizeof tmp, "caractere de controle 0x%02X não permitido em XML",
                                      c);
                        motivo = tmp;
                        return i;
                    }
                    ++i;
                } else if (c < 0x80 || latin1) {
                    ++i;
                } else {
                    const size_t k = sequenciaUtf8(b + i, n - i);
                    if (k == 0) {
                        motivo = "sequência de bytes inválida para UTF-8";
                        return i;
                    }
                    i += k;
                }
            }
        }
        if (i >= marco && marco < n) {
            // a multi-byte sequence may have stepped over the mark: only continuation bytes, no line feed
            while (linhas.size() <= i / kBlocoLinhas) linhas.push_back(contagem);
        }
    }
    return std::string_view::npos;
}

size_t linhaDe(std::string_view doc, const std::vector<uint32_t>& linhas, size_t pos) {
    pos = std::min(pos, doc.size());
    size_t k = pos / kBlocoLinhas;
    if (k >= linhas.size()) k = linhas.empty() ? 0 : linhas.size() - 1;
    size_t linha = (linhas.empty() ? 0 : linhas[k]) + 1;
    const char* p = doc.data() + k * kBlocoLinhas;
    const char* fim = doc.data() + pos;
    while (p < fim) {
        const void* q = std::memchr(p, '\n', static_cast<size_t>(fim - p));
        if (!q) break;
        ++linha;
        p = static_cast<const char*>(q) + 1;
    }
    return linha;
}

}  // namespace nevra::interno
