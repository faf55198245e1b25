#include "base/busca_texto.h"

#include <algorithm>

#include "base/texto.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define NEVRA_BUSCA_AVX2 1
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace nevra {

namespace {

char dobrar(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

bool igual(const char* d, const std::string& texto) {
    for (size_t k = 0; k < texto.size(); ++k)
        if (dobrar(d[k]) != texto[k]) return false;
    return true;
}

// Position of the rarest character of the text, other than the one at `exceto` (when there is
// another). Upper-case letters from the rarest to the commonest in Portuguese text; anything else
// (digits, blanks, quotes, "_", "=") is everywhere in a data file.
size_t maisRaro(const std::string& texto, size_t exceto) {
    constexpr std::string_view kRaras = "WYKXJZQHFBGVPLCMUTDNIRSOAE";
    size_t melhor = texto.size() == 1 || exceto == 0 ? texto.size() - 1 : 0;
    const auto posto = [&](char c) {
        const size_t k = kRaras.find(c);
        return k == std::string_view::npos ? kRaras.size() : k;
    };
    for (size_t k = 0; k < texto.size(); ++k)
        if (k != exceto && posto(texto[k]) < posto(texto[melhor])) melhor = k;
    return melhor;
}

}  // namespace

BuscaSemCaixa::BuscaSemCaixa(std::initializer_list<std::string_view> textos) {
    for (std::string_view t : textos) {
        Padrao p;
        p.texto = maiusculasAscii(t);
        if (!p.texto.empty()) {
            p.posicao1 = maisRaro(p.texto, p.texto.size());
            p.posicao2 = maisRaro(p.texto, p.posicao1);
        }
        maior_ = std::max(maior_, p.texto.size());
        padroes_.push_back(std::move(p));
    }
}

bool BuscaSemCaixa::acharPosicaoAPosicao(const char* dados, size_t n) const {
    for (const Padrao& p : padroes_)
        if (p.texto.empty()) return true;
    for (size_t i = 0; i < n; ++i)
        for (const Padrao& p : padroes_)
            if (i + p.texto.size() <= n && dobrar(dados[i + p.posicao1]) == p.texto[p.posicao1] &&
                igual(dados + i, p.texto))
                return true;
    return false;
}

#if defined(__SSE2__)

// Sixteen positions are tried at a time: a position is a candidate when the two rarest characters of
// a text match there (a letter matched in either case by setting its 0x20 bit), and only candidates
// are compared whole.
#if defined(NEVRA_BUSCA_AVX2)
constexpr size_t kMaximoAvx2 = 8;

// The same thirty-two positions at a time, where the processor has AVX2.
__attribute__((target("avx2"))) bool BuscaSemCaixa::acharAvx2(const char* dados, size_t n) const {
    struct Ancora {
        __m256i valor1, mascara1, valor2, mascara2;
    };
    // On the stack, where the vectors are aligned; the searches made here have one or two texts.
    Ancora ancoras[kMaximoAvx2];
    for (size_t k = 0; k < padroes_.size(); ++k) {
        const char c1 = padroes_[k].texto[padroes_[k].posicao1], c2 = padroes_[k].texto[padroes_[k].posicao2];
        const bool letra1 = c1 >= 'A' && c1 <= 'Z', letra2 = c2 >= 'A' && c2 <= 'Z';
        ancoras[k].valor1 = _mm256_set1_epi8(static_cast<char>(letra1 ? c1 | 0x20 : c1));
        ancoras[k].mascara1 = _mm256_set1_epi8(static_cast<char>(letra1 ? 0x20 : 0));
        ancoras[k].valor2 = _mm256_set1_epi8(static_cast<char>(letra2 ? c2 | 0x20 : c2));
        ancoras[k].mascara2 = _mm256_set1_epi8(static_cast<char>(letra2 ? 0x20 : 0));
    }
    size_t i = 0;
    for (; i + 31 + maior_ <= n; i += 32) {
        __m256i algum = _mm256_setzero_si256();
        for (size_t k = 0; k < padroes_.size(); ++k) {
            const __m256i a =
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dados + i + padroes_[k].posicao1));
            algum = _mm256_or_si256(
                algum, _mm256_cmpeq_epi8(_mm256_or_si256(a, ancoras[k].mascara1), ancoras[k].valor1));
        }
        if (_mm256_movemask_epi8(algum) == 0) continue;
        for (size_t k = 0; k < padroes_.size(); ++k) {
            const Padrao& p = padroes_[k];
            const Ancora& an = ancoras[k];
            const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dados + i + p.posicao1));
            const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dados + i + p.posicao2));
            const __m256i iguais =
                _mm256_and_si256(_mm256_cmpeq_epi8(_mm256_or_si256(a, an.mascara1), an.valor1),
                                 _mm256_cmpeq_epi8(_mm256_or_si256(b, an.mascara2), an.valor2));
            for (unsigned bits = static_cast<unsigned>(_mm256_movemask_epi8(iguais)); bits; bits &= bits - 1)
                if (igual(dados + i + static_cast<size_t>(__builtin_ctz(bits)), p.texto)) return true;
        }
    }
    return acharPosicaoAPosicao(dados + i, n - i);
}
#endif

bool BuscaSemCaixa::achar(const char* dados, size_t n) const {
    for (const Padrao& p : padroes_)
        if (p.texto.empty()) return true;
#if defined(NEVRA_BUSCA_AVX2)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2 && padroes_.size() <= kMaximoAvx2) return acharAvx2(dados, n);
#endif
    struct Ancora {
        __m128i valor1, mascara1, valor2, mascara2;
    };
    const auto ancora = [](char c, __m128i& valor, __m128i& mascara) {
        const bool letra = c >= 'A' && c <= 'Z';
        valor = _mm_set1_epi8(static_cast<char>(letra ? c | 0x20 : c));
        mascara = _mm_set1_epi8(static_cast<char>(letra ? 0x20 : 0));
    };
    std::vector<Ancora> ancoras(padroes_.size());
    for (size_t k = 0; k < padroes_.size(); ++k) {
        ancora(padroes_[k].texto[padroes_[k].posicao1], ancoras[k].valor1, ancoras[k].mascara1);
        ancora(padroes_[k].texto[padroes_[k].posicao2], ancoras[k].valor2, ancoras[k].mascara2);
    }
    size_t i = 0;
    for (; i + 15 + maior_ <= n; i += 16) {
        // Most blocks hold the rarest character of no text: one comparison per text rules them out.
        __m128i algum = _mm_setzero_si128();
        for (size_t k = 0; k < padroes_.size(); ++k) {
            const __m128i a =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(dados + i + padroes_[k].posicao1));
            algum =
                _mm_or_si128(algum, _mm_cmpeq_epi8(_mm_or_si128(a, ancoras[k].mascara1), ancoras[k].valor1));
        }
        if (_mm_movemask_epi8(algum) == 0) continue;
        for (size_t k = 0; k < padroes_.size(); ++k) {
            const Padrao& p = padroes_[k];
            const Ancora& an = ancoras[k];
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dados + i + p.posicao1));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dados + i + p.posicao2));
            const __m128i iguais = _mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(a, an.mascara1), an.valor1),
                                                 _mm_cmpeq_epi8(_mm_or_si128(b, an.mascara2), an.valor2));
            for (unsigned bits = static_cast<unsigned>(_mm_movemask_epi8(iguais)); bits; bits &= bits - 1)
                if (igual(dados + i + static_cast<size_t>(__builtin_ctz(bits)), p.texto)) return true;
        }
    }
    // The last positions, too few for a whole block.
    return acharPosicaoAPosicao(dados + i, n - i);
}

#else

bool BuscaSemCaixa::achar(const char* dados, size_t n) const {
    return acharPosicaoAPosicao(dados, n);
}

#endif

}  // namespace nevra
