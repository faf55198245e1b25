#pragma once
// Storage of the in-memory table, shared by the table operations, the datapacket reader and the
// filter evaluator. Not part of the table's interface.
//
// Every value is text in one arena. A row is a start offset into the arena plus one 32-bit end
// offset per column, relative to the row start; the values of a row lie one after the other in
// column order, so a value starts where the previous column ends. The top bit of an end offset
// marks a null (its length is then zero).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>
#include <type_traits>
#include <vector>

#include "rulebase/tabela.h"

namespace nevra::interno {

// A growable block of plain values on malloc/realloc. Large blocks live in mappings of their own,
// so growing them remaps instead of copying and freeing them gives the memory back to the system.
template <class T>
class BlocoPod {
    static_assert(std::is_trivially_copyable_v<T>);

  public:
    BlocoPod() = default;
    ~BlocoPod() { std::free(p_); }
    BlocoPod(const BlocoPod&) = delete;
    BlocoPod& operator=(const BlocoPod&) = delete;
    BlocoPod(BlocoPod&& o) noexcept : p_(o.p_), n_(o.n_), cap_(o.cap_) { o.p_ = nullptr, o.n_ = o.cap_ = 0; }
    BlocoPod& operator=(BlocoPod&& o) noexcept {
        if (this != &o) {
            std::free(p_);
            p_ = o.p_, n_ = o.n_, cap_ = o.cap_;
            o.p_ = nullptr, o.n_ = o.cap_ = 0;
        }
        return *this;
    }

    T* data() { return p_; }
    const T* data() const { return p_; }
    size_t size() const { return n_; }
    size_t capacidade() const { return cap_; }
    bool empty() const { return n_ == 0; }
    T& operator[](size_t i) { return p_[i]; }
    const T& operator[](size_t i) const { return p_[i]; }

    // Capacity for at least n values (throws std::bad_alloc).
    void reservar(size_t n) {
        if (n <= cap_) return;
        void* q = std::realloc(p_, n * sizeof(T));
        if (!q) throw std::bad_alloc();
        p_ = static_cast<T*>(q);
        cap_ = n;
    }
    // Room for `mais` values beyond the size, growing geometrically.
    void garantir(size_t mais) {
        if (n_ + mais > cap_) reservar(std::max(n_ + mais, cap_ + cap_ / 2 + 64));
    }
    void redimensionar(size_t n) {
        if (n > cap_) garantir(n - n_);
        n_ = n;
    }
    void anexar(const T& v) {
        garantir(1);
        p_[n_++] = v;
    }
    void anexar(const T* v, size_t k) {
        garantir(k);
        if (k) std::memcpy(p_ + n_, v, k * sizeof(T));
        n_ += k;
    }
    // Fits the capacity to the size.
    void ajustar() {
        if (cap_ == n_) return;
        if (n_ == 0) {
            liberar();
            return;
        }
        void* q = std::realloc(p_, n_ * sizeof(T));
        if (q) p_ = static_cast<T*>(q), cap_ = n_;
    }
    void liberar() {
        std::free(p_);
        p_ = nullptr;
        n_ = cap_ = 0;
    }

  private:
    T* p_ = nullptr;
    size_t n_ = 0, cap_ = 0;
};

constexpr uint32_t kNulo = 0x80000000u;
constexpr uint32_t kMascaraFim = 0x7FFFFFFFu;

// Columns and rows of a table.
struct Dados {
    std::vector<Campo> campos;
    BlocoPod<char> arena;
    BlocoPod<uint64_t> inicioLinha;  // per row: offset of its first value in the arena
    BlocoPod<uint32_t> fins;         // per row, per column: end offset relative to the row start
    bool latin1PareceUtf8 = false;   // declared ISO-8859-1, its letters beyond ASCII all UTF-8

    size_t quantidadeLinhas() const { return inicioLinha.size(); }
    int quantidadeColunas() const { return static_cast<int>(campos.size()); }

    bool nulo(size_t linha, int coluna) const {
        return (fins[linha * campos.size() + static_cast<size_t>(coluna)] & kNulo) != 0;
    }
    std::string_view valor(size_t linha, int coluna) const {
        const uint32_t* f = fins.data() + linha * campos.size();
        const uint32_t ini = coluna == 0 ? 0 : (f[coluna - 1] & kMascaraFim);
        const uint32_t fim = f[coluna] & kMascaraFim;
        return std::string_view(arena.data() + inicioLinha[linha] + ini, fim - ini);
    }
    void liberar() {
        campos.clear();
        campos.shrink_to_fit();
        arena.liberar();
        inicioLinha.liberar();
        fins.liberar();
        latin1PareceUtf8 = false;
    }
};

// Whether a column keeps its value as text (read as stored, never converted when opened).
inline bool colunaTextual(TipoCampo t) {
    return t == TipoCampo::Texto || t == TipoCampo::TextoLargo || t == TipoCampo::Binario ||
           t == TipoCampo::Aninhado;
}
inline bool colunaInteira(TipoCampo t) {
    return t == TipoCampo::Inteiro || t == TipoCampo::InteiroPequeno || t == TipoCampo::InteiroGrande ||
           t == TipoCampo::AutoIncremento;
}
inline bool colunaNumerica(TipoCampo t) {
    return colunaInteira(t) || t == TipoCampo::Flutuante || t == TipoCampo::Moeda || t == TipoCampo::Decimal;
}
inline bool colunaData(TipoCampo t) {
    return t == TipoCampo::Data || t == TipoCampo::Hora || t == TipoCampo::DataHora;
}

}  // namespace nevra::interno
