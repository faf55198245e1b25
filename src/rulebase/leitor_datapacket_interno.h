#pragma once
// The datapacket reader proper: the structure (DATAPACKET, METADATA, FIELDS, ROWDATA) and the rows.
// Not part of the table's interface.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "rulebase/leitor_xml.h"
#include "rulebase/tabela_interno.h"

namespace nevra::interno {

class LeitorDatapacket : public LeitorXml {
  public:
    LeitorDatapacket(std::string_view documento, Dados& dados) : LeitorXml(documento), d_(dados) {}
    LeitorDatapacket(int fd, std::string nome, uint64_t tamanho, Dados& dados)
        : LeitorXml(fd, std::move(nome), tamanho), d_(dados) {}

    void ler();

  private:
    Dados& d_;

    // columns for the rows
    std::vector<std::string> nomes_;
    // the names again, each padded with zeros to a multiple of 16 bytes, for compares by blocks
    std::vector<char> nomesBlocos_;
    std::vector<size_t> inicioBloco_;
    std::vector<char> textual_;
    std::unordered_map<std::string_view, int> porNome_;
    std::unordered_map<std::string, int> porNomeSemCaixa_;  // by the upper-cased name
    std::vector<uint32_t> marca_;
    std::vector<size_t> iniValor_, fimValor_;
    uint32_t geracao_ = 0;
    std::string tmp_;

    // Runs a piece of reading; when it runs into the end of the window, moves the window on and
    // runs it again from where it started.
    template <class F>
    void comRecarga(F f) {
        for (unsigned tentativa = 0;; ++tentativa) {
            const char* ini = p_;
            try {
                f();
                return;
            } catch (const PrecisaMais&) {
                p_ = ini;
                recarregar(ini, tentativa);
                p_ = ini;
            }
        }
    }

    // Bytes of the table's storage already faulted in ahead of its filling.
    size_t arenaPreparada_ = 0, finsPreparados_ = 0;
    // Has the memory the next rows will fill faulted in ahead, on the reading thread.
    void prepararAdiante();

    bool lerCabecalho();
    void lerMetadata();
    void lerFields();
    void prepararColunas();
    template <bool Latin1>
    void lerLinhas();
    template <bool Latin1>
    void lerLinha();
    template <bool Latin1>
    void valorNaArena(char aspa);
    int colunaDoAtributo(std::string_view nome) const;
    // Whether the document at p_ holds the name of column c followed by the end of a name.
    bool nomeConfere(size_t c) const {
        const size_t n = nomes_[c].size();
        if (static_cast<size_t>(fim_ - p_) <= n) return false;
#if defined(__SSE2__)
        if (static_cast<size_t>(fim_ - p_) >= n + 16) {
            const char* q = nomesBlocos_.data() + inicioBloco_[c];
            size_t k = 0;
            for (; k + 16 <= n; k += 16) {
                const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p_ + k));
                const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + k));
                if (_mm_movemask_epi8(_mm_cmpeq_epi8(x, y)) != 0xFFFF) return false;
            }
            if (k < n) {
                const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p_ + k));
                const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + k));
                const unsigned falta = (1u << (n - k)) - 1;
                if ((static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, y))) & falta) != falta)
                    return false;
            }
            return fimDeNome(p_[n]);
        }
#endif
        return std::memcmp(p_, nomes_[c].data(), n) == 0 && fimDeNome(p_[n]);
    }
};

}  // namespace nevra::interno
