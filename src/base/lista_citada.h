#pragma once
// A value list of the rule base ('01','02','03') taken apart once, for a field whose list is checked
// record after record. A value without apostrophes is cited in the list ("'" + value + "'" occurs in
// it) exactly when it is the text between two consecutive apostrophes of the list, since the
// apostrophes around it have none between them. Those texts go into a small hash table, so a value is
// looked up there instead of being searched for in the list text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nevra {

class ListaCitada {
  public:
    explicit ListaCitada(std::string_view lista);
    ListaCitada(const ListaCitada&) = delete;
    ListaCitada& operator=(const ListaCitada&) = delete;

    // Whether this was made from the text at exactly that place in memory (and of that size).
    bool feitaDe(std::string_view lista) const {
        return lista.data() == origem_.data() && lista.size() == origem_.size();
    }
    // The list holds "..." (a range with its own reading); `cita` still answers for the plain text.
    bool faixa() const { return faixa_; }
    // Whether "'" + valor + "'" occurs in the list.
    bool cita(std::string_view valor) const;

  private:
    // A place of the hash table: an item by its first eight bytes (zero-padded), its size and where it
    // starts in the text; a free place has the size kLivre.
    struct Lugar {
        uint64_t chave = 0;
        uint32_t tamanho = kLivre;
        uint32_t inicio = 0;
    };
    static constexpr uint32_t kLivre = UINT32_MAX;

    std::string_view origem_;
    std::string texto_;
    bool faixa_ = false;
    std::vector<Lugar> lugares_;
    unsigned deslocamento_ = 0;  // 64 minus the bits of a place's number

    size_t casa(uint64_t chave, size_t tamanho) const;
    bool procurar(std::string_view valor) const;
};

}  // namespace nevra
