/*
 * Creates a uniquely named folder under the system temporary directory with mkdtemp and throws if
 * it cannot; the destructor removes it and everything inside.
 */
#pragma once
// A temporary folder of a test, removed with everything in it when the test ends.
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace nevra::teste {

class PastaTemporaria {
  public:
    explicit PastaTemporaria(std::string_view prefixo = "nevra-teste") {
        std::string modelo =
            (std::filesystem::temp_directory_path() / (std::string(prefixo) + "-XXXXXX")).string();
        if (!::mkdtemp(modelo.data())) throw std::runtime_error("mkdtemp");
        caminho_ = modelo;
    }
    // Removal errors are ignored so the destructor never throws.
    ~PastaTemporaria() {
        std::error_code ec;
        std::filesystem::remove_all(caminho_, ec);
    }
    // Copying is deleted so that only one object owns the folder and removes it.
    PastaTemporaria(const PastaTemporaria&) = delete;
    PastaTemporaria& operator=(const PastaTemporaria&) = delete;
    const std::filesystem::path& caminho() const { return caminho_; }
    std::filesystem::path operator/(std::string_view nome) const { return caminho_ / std::string(nome); }

  private:
    std::filesystem::path caminho_;
};

}  // namespace nevra::teste
