#include "base/leitura_antecipada.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "base/busca_texto.h"

namespace nevra {

namespace {

// Faults in the whole pages of the range for writing, without changing what they hold. A range that
// is no longer mapped, or a system without this request, only fails the call.
void fazerPresente(char* inicio, size_t tamanho) {
#if defined(MADV_POPULATE_WRITE)
    const auto pagina = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
    const uintptr_t de = (reinterpret_cast<uintptr_t>(inicio) + pagina - 1) & ~(pagina - 1);
    const uintptr_t ate = (reinterpret_cast<uintptr_t>(inicio) + tamanho) & ~(pagina - 1);
    if (ate > de) ::madvise(reinterpret_cast<void*>(de), ate - de, MADV_POPULATE_WRITE);
#else
    (void)inicio;
    (void)tamanho;
#endif
}

}  // namespace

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

// Waits until `pronto` holds, faulting in meanwhile the ranges the caller asks for; false when the
// caller goes away.
template <class Condicao>
bool LeituraAntecipada::esperar(Condicao pronto) {
    for (;;) {
        std::unique_lock<std::mutex> l(m_);
        mudou_.wait(l, [&] { return parar_ || pronto() || !preparar_.empty(); });
        if (parar_) return false;
        if (preparar_.empty()) return true;
        const std::vector<std::pair<char*, size_t>> faixas = std::move(preparar_);
        preparar_.clear();
        l.unlock();
        for (const auto& [inicio, tamanho] : faixas) fazerPresente(inicio, tamanho);
    }
}

// The reading thread: fills the blocks in turn, each one once the caller has given it back, until the
// file ends, a reading fails or the caller goes away; then it stays for the pages asked for.
void LeituraAntecipada::executar() {
    for (size_t k = 0;; k = (k + 1) % blocos_.size()) {
        if (!esperar([this] { return prontos_ < blocos_.size(); })) return;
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
        if (ultimo) break;
    }
    esperar([] { return false; });
}

void LeituraAntecipada::preparar(void* inicio, size_t tamanho) {
    {
        const std::lock_guard<std::mutex> l(m_);
        preparar_.emplace_back(static_cast<char*>(inicio), tamanho);
    }
    mudou_.notify_all();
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
