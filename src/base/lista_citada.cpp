/*
 * Tells whether a value is one of the quoted items of a list text. The constructor takes the bytes
 * between each two consecutive apostrophes as an item and stores each distinct item in an
 * open-addressed table keyed by its first eight bytes and its size. cita probes that table, and
 * for a value holding an apostrophe it falls back to procurar's plain search.
 */
#include "base/lista_citada.h"

#include <bit>
#include <cstring>

namespace nevra {

namespace {

// The first eight bytes of the text (fewer when it is shorter), as one number, zero-padded.
uint64_t primeirosOito(std::string_view t) {
    uint64_t k = 0;
    const size_t n = t.size() < 8 ? t.size() : 8;
    for (size_t i = 0; i < n; ++i) k |= uint64_t{static_cast<unsigned char>(t[i])} << (8 * i);
    return k;
}

}  // namespace

ListaCitada::ListaCitada(std::string_view lista) : origem_(lista), texto_(lista) {
    faixa_ = texto_.find("...") != std::string::npos;
    std::vector<std::string_view> itens;
    const char* anterior = nullptr;
    for (const char& ch : texto_) {
        if (ch != '\'') continue;
        // For '01','02' the apostrophes give the items 01, the comma between them, and 02.
        if (anterior) itens.emplace_back(anterior + 1, static_cast<size_t>(&ch - anterior - 1));
        anterior = &ch;
    }
    // The table size is a power of two, at least 8 and at least twice the item count. For 5 items,
    // 8 < 10 gives 16. The table is then at most half full, so probing always reaches a free slot.
    size_t n = 8;
    while (n < 2 * itens.size()) n *= 2;
    lugares_.assign(n, Lugar{});
    // Keeps the hash's top log2(n) bits; for n = 16 the shift is 60, giving slots 0 to 15.
    deslocamento_ = 64u - static_cast<unsigned>(std::countr_zero(n));
    for (const std::string_view item : itens) {
        const uint64_t chave = primeirosOito(item);
        for (size_t k = casa(chave, item.size());; k = (k + 1) & (n - 1)) {
            Lugar& l = lugares_[k];
            if (l.tamanho == kLivre) {
                l = {chave, static_cast<uint32_t>(item.size()),
                     static_cast<uint32_t>(item.data() - texto_.data())};
                break;
            }
            if (l.chave == chave && l.tamanho == item.size() &&
                std::string_view(texto_).substr(l.inicio, l.tamanho) == item)
                break;  // the same item again
        }
    }
}

size_t ListaCitada::casa(uint64_t chave, size_t tamanho) const {
    return static_cast<size_t>(((chave ^ tamanho) * 0x9E3779B97F4A7C15ull) >> deslocamento_);
}

bool ListaCitada::cita(std::string_view valor) const {
    const uint64_t chave = primeirosOito(valor);
    const size_t m = lugares_.size() - 1;
    for (size_t k = casa(chave, valor.size());; k = (k + 1) & m) {
        const Lugar& l = lugares_[k];
        // A free slot ends the probe: the value is not an item.
        if (l.tamanho == kLivre) break;
        // Equal keys and sizes already match the first eight bytes, so only the bytes after them
        // are compared.
        if (l.chave == chave && l.tamanho == valor.size() &&
            (valor.size() <= 8 ||
             std::memcmp(texto_.data() + l.inicio + 8, valor.data() + 8, valor.size() - 8) == 0))
            return true;
    }
    // A value with an apostrophe may still span several items ("01','02" in '01','02').
    return valor.find('\'') != std::string_view::npos && procurar(valor);
}

// The plain search of "'" + valor + "'" in the list.
bool ListaCitada::procurar(std::string_view valor) const {
    const std::string_view t = texto_;
    // Starting at 1 keeps t[p - 1] in range; a hit needs an apostrophe on each side.
    for (size_t p = t.find(valor, 1); p != std::string_view::npos; p = t.find(valor, p + 1))
        if (t[p - 1] == '\'' && p + valor.size() < t.size() && t[p + valor.size()] == '\'') return true;
    return false;
}

}  // namespace nevra
