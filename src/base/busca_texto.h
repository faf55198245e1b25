#pragma once
// Case-insensitive search for one or more ASCII texts in a block of bytes: the change-log marks of
// the data files are looked for this way over files of hundreds of megabytes.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace nevra {

class BuscaSemCaixa {
  public:
    BuscaSemCaixa(std::initializer_list<std::string_view> textos);
    // Length of the longest text: a caller that feeds a stream in blocks keeps that many bytes less
    // one from the end of a block, so that a match across two blocks is still found.
    size_t tamanho() const { return maior_; }
    // True when any of the texts occurs in the bytes, ASCII letters matched in either case. An empty
    // text occurs everywhere.
    bool achar(const char* dados, size_t n) const;
    // The same, one position at a time: what `achar` does where no vector instructions are available
    // (and the reference it is checked against).
    bool acharPosicaoAPosicao(const char* dados, size_t n) const;

  private:
    bool acharAvx2(const char* dados, size_t n) const;
    struct Padrao {
        std::string texto;                  // upper-cased
        size_t posicao1 = 0, posicao2 = 0;  // the two rarest characters of the text
    };
    std::vector<Padrao> padroes_;
    size_t maior_ = 0;
};

}  // namespace nevra
