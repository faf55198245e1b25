#pragma once
// Answers remembered by where a text lies in memory. A caller that asks about the same few texts, from
// the same places, again and again (the literal field names of the rule functions, record after
// record) finds the answer in one slot instead of looking it up again. The slot is chosen by the
// text's address and size, multiplied so that texts stored side by side land far apart. The text at
// an address may have changed since: the caller confirms a hit against what the answer is about.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/texto.h"

namespace nevra {

template <class Resposta, size_t Lugares>
class LembrancaPorEndereco {
    static_assert(std::has_single_bit(Lugares) && Lugares >= 2, "a power of two of slots");

  public:
    struct Lugar {
        const char* dados = nullptr;
        size_t tamanho = 0;
        Resposta resposta{};
        // Whether the slot holds an answer given for a text at this address and of this size.
        bool guarda(std::string_view texto) const {
            return dados != nullptr && dados == texto.data() && tamanho == texto.size();
        }
    };

    // The slot of `texto`: read its answer there (after `guarda` and the caller's confirmation), or
    // put one there. The addresses change from run to run, and two texts whose home slots coincide
    // would take each other's place at every call: the next few slots are tried too, and the one that
    // holds the text, else the first free one, else the home slot is given.
    Lugar& lugar(std::string_view texto) const {
        const uint64_t chave =
            (static_cast<uint64_t>(reinterpret_cast<uintptr_t>(texto.data())) ^ texto.size()) *
            0x9E3779B97F4A7C15ull;
        const size_t casa = static_cast<size_t>(chave >> (64 - std::countr_zero(Lugares)));
        for (size_t i = 0, k = casa; i < kTentativas; ++i, k = (k + 1) & (Lugares - 1)) {
            Lugar& l = lugares_[k];
            if (l.dados == nullptr || l.guarda(texto)) return l;
        }
        return lugares_[casa];
    }
    void esquecer() { lugares_.fill({}); }

    // The confirmation of a hit: the text is the same, byte for byte, as the one the answer is about.
    // Names are short: compared eight bytes at a time in place, without a call.
    static bool mesmoTexto(std::string_view a, std::string_view b) {
        const size_t n = a.size();
        if (n != b.size()) return false;
        if (n < 8) {
            for (size_t i = 0; i < n; ++i)
                if (a[i] != b[i]) return false;
            return true;
        }
        for (size_t i = 0; i + 8 <= n; i += 8)
            if (oitoBytes(a.data() + i) != oitoBytes(b.data() + i)) return false;
        return oitoBytes(a.data() + n - 8) == oitoBytes(b.data() + n - 8);
    }

  private:
    static constexpr size_t kTentativas = Lugares < 4 ? Lugares : 4;
    mutable std::array<Lugar, Lugares> lugares_{};
};

}  // namespace nevra
