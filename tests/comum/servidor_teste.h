#pragma once
// The tests' update server: tests/atualizacao/servidor_https.py started on 127.0.0.1 with a
// throw-away certificate authority, serving a folder the test fills. It stops when this object goes
// (its standard input closes) and, should the test die, by itself after ten minutes.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>

#include "comum/pasta_temporaria.h"

extern char** environ;

namespace nevra::teste {

class ServidorTeste {
  public:
    ServidorTeste() : raiz_("nevra-servidor"), certificados_("nevra-ca") {
        int tubo[2];
        if (::pipe2(tubo, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t acoes;
        posix_spawn_file_actions_init(&acoes);
        posix_spawn_file_actions_adddup2(&acoes, tubo[0], 0);
        posix_spawn_file_actions_addclose(&acoes, tubo[1]);
        const std::string script = std::string(NEVRA_DIR_FONTES) + "/tests/atualizacao/servidor_https.py";
        const std::string raiz = raiz_.caminho().string(), pasta = certificados_.caminho().string();
        const char* argv[] = {NEVRA_PYTHON, script.c_str(), raiz.c_str(), pasta.c_str(), nullptr};
        const int r = posix_spawn(&pid_, NEVRA_PYTHON, &acoes, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&acoes);
        ::close(tubo[0]);
        entrada_ = tubo[1];
        if (r != 0) throw std::runtime_error("o servidor de teste não iniciou");
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!std::filesystem::exists(certificados_ / "porta")) {
            if (std::chrono::steady_clock::now() > limite)
                throw std::runtime_error("o servidor de teste não respondeu");
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        std::ifstream(certificados_ / "porta") >> porta_;
    }
    ~ServidorTeste() {
        ::close(entrada_);
        int estado = 0;
        for (int i = 0; i < 100 && ::waitpid(pid_, &estado, WNOHANG) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (::waitpid(pid_, &estado, WNOHANG) == 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &estado, 0);
        }
    }
    ServidorTeste(const ServidorTeste&) = delete;
    ServidorTeste& operator=(const ServidorTeste&) = delete;

    int porta() const { return porta_; }
    // The authority that signed the server's certificate.
    std::filesystem::path ca() const { return certificados_ / "ca.pem"; }
    // The folder served as https://127.0.0.1:port/.
    const std::filesystem::path& raiz() const { return raiz_.caminho(); }
    // The update folder of a scenario, on disk and as the address the program is given.
    std::filesystem::path pasta(const std::string& cenario) const {
        const auto p = raiz_.caminho() / cenario / "uploads" / "NEVRA_ZADARIVERUVO";
        std::filesystem::create_directories(p);
        return p;
    }
    std::string url(const std::string& cenario) const {
        return "https://127.0.0.1:" + std::to_string(porta_) + "/" + cenario + "/uploads/NEVRA_ZADARIVERUVO/";
    }

  private:
    PastaTemporaria raiz_, certificados_;
    pid_t pid_ = -1;
    int entrada_ = -1;
    int porta_ = 0;
};

}  // namespace nevra::teste
