#include "rulebase/leitor_codificacao.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include "base/texto.h"

#include "rulebase/tabela.h"

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace nevra::interno {

namespace {

// The position of the next byte that needs a look, from i up to (not including) fim: below 0x20 and,
// in UTF-8, above 0x7F. Plain bytes are passed over many at a time.
#if defined(__x86_64__)
__attribute__((target("avx2"))) size_t pularBytesComunsAvx2(const unsigned char* b, size_t i, size_t fim,
                                                            bool latin1) {
    const __m256i controle = _mm256_set1_epi8(0x1F);
    const __m256i limite = _mm256_set1_epi8(0x20);
    while (i + 32 <= fim) {
        const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + i));
        const __m256i m =
            latin1 ? _mm256_cmpeq_epi8(_mm256_min_epu8(x, controle), x) : _mm256_cmpgt_epi8(limite, x);
        const unsigned bits = static_cast<unsigned>(_mm256_movemask_epi8(m));
        if (bits != 0) return i + static_cast<size_t>(__builtin_ctz(bits));
        i += 32;
    }
    return i;
}
#endif

#if defined(__x86_64__)
// UTF-8: plain bytes, line feeds (counted into `quebras`), tabs, carriage returns and two-byte
// sequences (a lead from 0xC2 to 0xDF and one continuation: the accented letters of Portuguese, always
// well-formed) are passed over 32 bytes at a time. Stops at the first 32 bytes holding anything else,
// returning where the byte-by-byte check goes on: the first byte there that is not plain ASCII, or the
// lead of a sequence cut by the stop, so that the check never starts inside a sequence.
__attribute__((target("avx2"))) size_t pularUtf8Avx2(const unsigned char* b, size_t i, size_t fim,
                                                     uint32_t& quebras) {
    const __m256i acimaControle = _mm256_set1_epi8(0x1F);
    const __m256i quebra = _mm256_set1_epi8('\n'), tab = _mm256_set1_epi8('\t'),
                  retorno = _mm256_set1_epi8('\r');
    // signed bytes: 0xC2..0xDF are -62..-33, 0x80..0xBF are -128..-65
    const __m256i liderAbaixo = _mm256_set1_epi8(-63), liderAcima = _mm256_set1_epi8(-32);
    const __m256i continuacaoAcima = _mm256_set1_epi8(-64);
    uint32_t liderPendente = 0;  // the previous 32 bytes ended with a lead
    while (i + 32 <= fim) {
        const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + i));
        const __m256i simples = _mm256_cmpgt_epi8(x, acimaControle);  // 0x20..0x7F
        const __m256i q = _mm256_cmpeq_epi8(x, quebra);
        const __m256i lider =
            _mm256_and_si256(_mm256_cmpgt_epi8(x, liderAbaixo), _mm256_cmpgt_epi8(liderAcima, x));
        const __m256i continuacao = _mm256_cmpgt_epi8(continuacaoAcima, x);
        const __m256i aceito = _mm256_or_si256(
            _mm256_or_si256(simples, q),
            _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(x, tab), _mm256_cmpeq_epi8(x, retorno)),
                            _mm256_or_si256(lider, continuacao)));
        const auto mAceito = static_cast<uint32_t>(_mm256_movemask_epi8(aceito));
        const auto mLider = static_cast<uint32_t>(_mm256_movemask_epi8(lider));
        const auto mContinuacao = static_cast<uint32_t>(_mm256_movemask_epi8(continuacao));
        if (mAceito != 0xFFFFFFFFu || mContinuacao != ((mLider << 1) | liderPendente)) {
            if (liderPendente) return i - 1;
            const auto mSimples = static_cast<uint32_t>(_mm256_movemask_epi8(simples));
            return i + static_cast<size_t>(__builtin_ctz(~mSimples));
        }
        quebras += static_cast<uint32_t>(__builtin_popcount(static_cast<uint32_t>(_mm256_movemask_epi8(q))));
        liderPendente = mLider >> 31;
        i += 32;
    }
    return liderPendente ? i - 1 : i;
}
#endif

size_t pularBytesComuns(const unsigned char* b, size_t i, size_t fim, bool latin1) {
#if defined(__x86_64__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) return pularBytesComunsAvx2(b, i, fim, latin1);
#endif
#if defined(__SSE2__)
    const __m128i limite = _mm_set1_epi8(0x20);
    const __m128i controle = _mm_set1_epi8(0x1F);
    while (i + 16 <= fim) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        const __m128i m = latin1 ? _mm_cmpeq_epi8(_mm_min_epu8(x, controle), x) : _mm_cmplt_epi8(x, limite);
        const int bits = _mm_movemask_epi8(m);
        if (bits != 0) return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(bits)));
        i += 16;
    }
#endif
    return i;
}

bool espaco(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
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

// Whether the bytes at p, up to the end `resta`, are the valid beginning of a UTF-8 sequence.
bool sequenciaIncompleta(const unsigned char* p, size_t resta) {
    const unsigned char c = p[0];
    const size_t n = c >= 0xF0 ? 4 : (c >= 0xE0 ? 3 : 2);
    if (c < 0xC2 || c > 0xF4 || resta >= n) return false;
    for (size_t k = 1; k < resta; ++k)
        if ((p[k] & 0xC0) != 0x80) return false;
    return true;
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
            if (iguaisAsciiSemCaixa(valor, "UTF-8")) {
                r.latin1 = false;
            } else if (iguaisAsciiSemCaixa(valor, "ISO-8859-1")) {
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

size_t ValidadorCodificacao::validar(const char* janela, size_t base, size_t de, size_t ate, bool final) {
    const auto* b = reinterpret_cast<const unsigned char*>(janela);
    size_t i = de;
    const auto falhar = [&](const std::string& motivo) {
        posicaoErro_ = base + i;
        throw ErroTabela("linha " + std::to_string(linha(janela, base, base + i)) + ": " + motivo);
    };
    while (i < ate) {
        while (base + i >= proximoMarco_) {
            linhas_.push_back(contagem_);
            proximoMarco_ += bloco_;
        }
        const size_t marco = std::min(ate, proximoMarco_ - base);
        // ISO-8859-1 bytes are looked at as UTF-8 until one is not: a real Latin-1 letter ends that at
        // once, and the fast skip of any byte goes on from there
        const bool qualquerByte = latin1_ && !utf8Plausivel_;
#if defined(__x86_64__)
        static const bool avx2 = __builtin_cpu_supports("avx2");
        if (!latin1_ && avx2) {
            const size_t j = pularUtf8Avx2(b, i, marco, contagem_);
            // where it stopped at a byte that needs no closer look, the plain skip goes on
            i = j < marco && b[j] >= 0x20 && b[j] < 0x80 ? pularBytesComuns(b, j, marco, false) : j;
        } else {
            i = pularBytesComuns(b, i, marco, qualquerByte);
        }
#else
        i = pularBytesComuns(b, i, marco, qualquerByte);
#endif
        if (i >= marco) continue;
        const unsigned char c = b[i];
        if (c < 0x20) {
            if (c == '\n') {
                ++contagem_;
            } else if (c != '\t' && c != '\r') {
                char tmp[64];
                std::snprintf(tmp, sizeof tmp, "caractere de controle 0x%02X não permitido em XML", c);
                falhar(tmp);
            }
            ++i;
        } else if (c < 0x80 || qualquerByte) {
            ++i;
        } else if (latin1_) {
            const size_t k = sequenciaUtf8(b + i, ate - i);
            if (k == 0 && !final && sequenciaIncompleta(b + i, ate - i)) return i;
            if (k == 0) {
                utf8Plausivel_ = false;
                ++i;
            } else {
                multibyte_ = true;
                i += k;
            }
        } else {
            const size_t k = sequenciaUtf8(b + i, ate - i);
            if (k == 0) {
                if (!final && sequenciaIncompleta(b + i, ate - i)) return i;
                falhar("sequência de bytes inválida para UTF-8");
            }
            i += k;
        }
    }
    return i;
}

size_t ValidadorCodificacao::linha(const char* janela, size_t base, size_t pos) const {
    size_t k = pos / bloco_;
    if (k >= linhas_.size()) k = linhas_.size() - 1;
    size_t n = linhas_[k] + 1;
    const size_t de = std::max(k * bloco_, base);
    const char* p = janela + (de - base);
    const char* fim = janela + (std::max(pos, de) - base);
    while (p < fim) {
        const void* q = std::memchr(p, '\n', static_cast<size_t>(fim - p));
        if (!q) break;
        ++n;
        p = static_cast<const char*>(q) + 1;
    }
    return n;
}

}  // namespace nevra::interno
