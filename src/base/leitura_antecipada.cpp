#include "base/leitura_antecipada.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "base/busca_texto.h"

namespace nevra {

LeituraAntecipada::LeituraAntecipada(int fd, size_t tamanhoBloco, size_t folga, size_t blocos)
    : fd_(fd),
      tamanhoBloco_(std::max<size_t>(tamanhoBloco, 1)),
      folga_(folga),
      blocos_(std::max<size_t>(blocos, 3)) {
    for (Bloco& b : blocos_) b.memoria.reset(new char[folga_ + tamanhoBloco_]);
    leitor_ = std::thread([this] { executar(); });
}

LeituraAntecipada::~LeituraAntecipada() {
    {
        const std::lock_guard<std::mutex> l(m_);
        parar_ = true;
    }
    mudou_.notify_all();
    leitor_.join();
}

// The reading thread: fills the blocks in turn, each one once the caller has given it back, until the
// file ends, a reading fails or the caller goes away.
void LeituraAntecipada::executar() {
    for (size_t k = 0;; k = (k + 1) % blocos_.size()) {
        {
            std::unique_lock<std::mutex> l(m_);
            mudou_.wait(l, [this] { return parar_ || prontos_ < blocos_.size(); });
            if (parar_) return;
        }
        // The block is this thread's alone until it is counted among the ready ones.
        Pedaco& p = blocos_[k].pedaco;
        p = {blocos_[k].memoria.get() + folga_, 0, false, 0};
        while (p.tamanho < tamanhoBloco_) {
            const ssize_t n = ::read(fd_, p.dados + p.tamanho, tamanhoBloco_ - p.tamanho);
            if (n < 0) {
                if (errno == EINTR) continue;
                p.erro = errno;
                break;
            }
            if (n == 0) {
                p.fim = true;
                break;
            }
            p.tamanho += static_cast<size_t>(n);
        }
        const bool ultimo = p.fim || p.erro != 0;
        {
            const std::lock_guard<std::mutex> l(m_);
            ++prontos_;
        }
        mudou_.notify_all();
        if (ultimo) return;
    }
}

LeituraAntecipada::Pedaco LeituraAntecipada::tomar() {
    if (acabou_) {
        const size_t ultimo = (proximo_ + blocos_.size() - 1) % blocos_.size();
        return blocos_[ultimo].pedaco;
    }
    {
        std::unique_lock<std::mutex> l(m_);
        mudou_.wait(l, [this] { return prontos_ > tomados_; });
    }
    const Pedaco p = blocos_[proximo_].pedaco;
    proximo_ = (proximo_ + 1) % blocos_.size();
    ++tomados_;
    acabou_ = p.fim || p.erro != 0;
    return p;
}

void LeituraAntecipada::devolver() {
    if (tomados_ == 0) return;
    // The block that ends the file stays: it is handed out again.
    if (acabou_ && tomados_ == 1) return;
    --tomados_;
    {
        const std::lock_guard<std::mutex> l(m_);
        --prontos_;
    }
    mudou_.notify_all();
}

bool buscarAdiante(int fd, const BuscaSemCaixa& busca, bool& falhou, size_t tamanhoBloco) {
    const size_t guardar = busca.tamanho() > 0 ? busca.tamanho() - 1 : 0;
    LeituraAntecipada leitura(fd, tamanhoBloco, guardar);
    const char* anterior = nullptr;  // the end of the previous block, which is still held
    size_t guardado = 0;
    for (;;) {
        const LeituraAntecipada::Pedaco b = leitura.tomar();
        char* inicio = b.dados - guardado;
        if (guardado) std::memcpy(inicio, anterior, guardado);
        if (anterior) leitura.devolver();
        const size_t total = guardado + b.tamanho;
        if (b.tamanho > 0 && busca.achar(inicio, total)) return true;
        if (b.erro != 0) {
            falhou = true;
            return false;
        }
        if (b.fim) return false;
        guardado = std::min(total, guardar);
        anterior = inicio + total - guardado;
    }
}

}  // namespace nevra
