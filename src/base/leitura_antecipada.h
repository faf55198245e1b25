#pragma once
// Reading a large file ahead of its consumer. A thread of its own reads the file, from its current
// offset to its end, into a few blocks while the caller works on the blocks before: the copy out of
// the system's file cache, slow for a file of hundreds of megabytes, happens on the other processor.
// The caller works on the blocks where they are; each block has room before its bytes, where the
// caller may put the end of the previous block to see the two as one piece.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace nevra {

class BuscaSemCaixa;

// Files of at least this size are worth reading ahead (the blocks take about 40 MB; a smaller file is
// read in a fraction of a second anyway).
constexpr uint64_t kLeituraAntecipadaMinima = uint64_t{128} << 20;

class LeituraAntecipada {
  public:
    struct Pedaco {
        char* dados = nullptr;  // the block's bytes; `folga` bytes before them are the caller's too
        size_t tamanho = 0;
        bool fim = false;  // the file ends with these bytes
        int erro = 0;      // errno of a failed reading (after these bytes)
    };

    // Starts reading `fd` (left open; the caller closes it after this object is gone) into `blocos`
    // blocks of `tamanhoBloco` bytes, each with `folga` bytes of room before it. Throws
    // std::system_error when the thread cannot start.
    LeituraAntecipada(int fd, size_t tamanhoBloco, size_t folga, size_t blocos = 4);
    // Stops the reading thread and waits for it.
    ~LeituraAntecipada();
    LeituraAntecipada(const LeituraAntecipada&) = delete;
    LeituraAntecipada& operator=(const LeituraAntecipada&) = delete;

    size_t folga() const { return folga_; }
    // The next block of the file, waiting for it when it is not read yet. After the block that ends the
    // file (or fails), the same block again. The caller holds at most blocos - 1 blocks at a time.
    Pedaco tomar();
    // Gives back the oldest block taken, whose bytes the caller no longer uses.
    void devolver();
    // Asks the thread to fault in, between its readings, the memory pages of [inicio, inicio + tamanho),
    // memory the caller is about to fill: the system then clears them on the other processor. Only
    // the pages are made present; their contents are never touched, so a range the caller has moved
    // or freed in the meantime costs nothing but the work.
    void preparar(void* inicio, size_t tamanho);

  private:
    struct Bloco {
        std::unique_ptr<char[]> memoria;  // folga + tamanhoBloco bytes
        Pedaco pedaco;
    };

    int fd_;
    size_t tamanhoBloco_, folga_;
    std::vector<Bloco> blocos_;
    std::mutex m_;
    std::condition_variable mudou_;
    size_t prontos_ = 0;                              // blocks read and not given back (under m_)
    bool parar_ = false;                              // under m_
    size_t proximo_ = 0;                              // the next block to take
    size_t tomados_ = 0;                              // blocks taken and not given back
    bool acabou_ = false;                             // the block that ends the file was taken
    std::vector<std::pair<char*, size_t>> preparar_;  // ranges to fault in (under m_)
    std::thread leitor_;

    void executar();
    template <class Condicao>
    bool esperar(Condicao pronto);
};

// Whether the rest of the file `fd` holds any of the texts of `busca`, searched in the blocks read
// ahead, each with the end of the previous one in front of it, so that a match across two blocks is
// found. A failed reading sets `falhou` (and the answer is then for the bytes read before it).
bool buscarAdiante(int fd, const BuscaSemCaixa& busca, bool& falhou, size_t tamanhoBloco = size_t{4} << 20);

}  // namespace nevra
