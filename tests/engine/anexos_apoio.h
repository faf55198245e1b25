#pragma once
// Helpers of the attachment and child-process tests: a temporary folder, hand-written PDF files of N
// pages (padded to an exact size with a hole, so big files cost no disk), sparse files, and a stand-in
// page-counting tool written as a shell script.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "comum/pasta_temporaria.h"

namespace nevra::teste {

namespace fs = std::filesystem;

// Writes `cabeca`, then a hole up to `tamanhoTotal` bytes less `cauda`, then `cauda`. The hole reads
// as zero bytes and takes no room on disk.
inline void gravarEsparso(const fs::path& arquivo, std::string_view cabeca, int64_t tamanhoTotal,
                          std::string_view cauda = {}) {
    const int fd = ::open(arquivo.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw std::runtime_error("open " + arquivo.string());
    bool ok = ::write(fd, cabeca.data(), cabeca.size()) == static_cast<ssize_t>(cabeca.size());
    const int64_t inicioCauda = tamanhoTotal - static_cast<int64_t>(cauda.size());
    if (!cauda.empty())
        ok =
            ok && ::pwrite(fd, cauda.data(), cauda.size(), inicioCauda) == static_cast<ssize_t>(cauda.size());
    ok = ok && ::ftruncate(fd, tamanhoTotal) == 0;
    ::close(fd);
    if (!ok) throw std::runtime_error("gravação de " + arquivo.string());
}

inline void gravarTexto(const fs::path& arquivo, std::string_view conteudo) {
    gravarEsparso(arquivo, conteudo, static_cast<int64_t>(conteudo.size()));
}

// A well-formed PDF of `paginas` empty pages with a correct cross-reference table. When
// `tamanhoTotal` is above the natural size, an unreferenced stream whose body is a hole pads the file
// to exactly that many bytes. `deslocarXref` shifts every offset of the table (a damaged but
// repairable file).
inline void gravarPdf(const fs::path& arquivo, int paginas, int64_t tamanhoTotal = 0, int deslocarXref = 0) {
    std::string corpo = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    std::vector<int64_t> posicoes;
    auto objeto = [&](const std::string& texto) {
        posicoes.push_back(static_cast<int64_t>(corpo.size()));
        corpo += std::to_string(posicoes.size()) + " 0 obj\n" + texto + "\nendobj\n";
    };
    objeto("<< /Type /Catalog /Pages 2 0 R >>");
    std::string filhos;
    for (int i = 0; i < paginas; ++i) filhos += std::to_string(3 + i) + " 0 R ";
    objeto("<< /Type /Pages /Kids [ " + filhos + "] /Count " + std::to_string(paginas) + " >>");
    for (int i = 0; i < paginas; ++i) objeto("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] >>");

    // The table and trailer once the padding object (if any) is placed.
    auto fim = [&](const std::vector<int64_t>& pos, int64_t inicioXref) {
        std::string t = "xref\n0 " + std::to_string(pos.size() + 1) + "\n0000000000 65535 f \n";
        char linha[32];
        for (int64_t p : pos) {
            std::snprintf(linha, sizeof linha, "%010lld 00000 n \n",
                          static_cast<long long>(p + deslocarXref));
            t += linha;
        }
        return t + "trailer\n<< /Size " + std::to_string(pos.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
               std::to_string(inicioXref) + "\n%%EOF\n";
    };

    const std::string semEnchimento = corpo + fim(posicoes, static_cast<int64_t>(corpo.size()));
    if (tamanhoTotal <= static_cast<int64_t>(semEnchimento.size())) {
        gravarTexto(arquivo, semEnchimento);
        return;
    }
    // Padding object: header, L hole bytes, tail. Its length changes the digits around it, so the
    // length is found by a few rounds of adjustment.
    const int64_t posEnchimento = static_cast<int64_t>(corpo.size());
    auto pos = posicoes;
    pos.push_back(posEnchimento);
    const std::string numero = std::to_string(pos.size());
    const std::string caudaObjeto = "\nendstream\nendobj\n";
    int64_t l = tamanhoTotal - static_cast<int64_t>(semEnchimento.size());
    for (int rodada = 0; rodada < 20; ++rodada) {
        const std::string cab = numero + " 0 obj\n<< /Length " + std::to_string(l) + " >>\nstream\n";
        const int64_t inicioXref =
            posEnchimento + static_cast<int64_t>(cab.size()) + l + static_cast<int64_t>(caudaObjeto.size());
        const std::string cauda = caudaObjeto + fim(pos, inicioXref);
        const int64_t total =
            inicioXref - static_cast<int64_t>(caudaObjeto.size()) + static_cast<int64_t>(cauda.size());
        if (total == tamanhoTotal) {
            gravarEsparso(arquivo, corpo + cab, tamanhoTotal, cauda);
            return;
        }
        l += tamanhoTotal - total;
    }
    throw std::runtime_error("tamanho de PDF inalcançável");
}

// A stand-in for the page-counting tool in `pasta`: a script under the tool's name that runs `corpo`
// (shell commands), and an empty library file beside it.
inline void criarFerramentaFalsa(const fs::path& pasta, const std::string& corpo) {
    const fs::path ferramenta = pasta / "KSAQZ.PDFTools.exe";
    gravarTexto(ferramenta, "#!/bin/sh\n" + corpo + "\n");
    fs::permissions(ferramenta, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    gravarTexto(pasta / "itextsharp.dll", "");
}

// The real tool, built into the program folder.
inline fs::path pastaProgramaReal() {
    return fs::path(NEVRA_PASTA_PROGRAMA);
}
inline bool ferramentaRealDisponivel() {
    return fs::exists(pastaProgramaReal() / "KSAQZ.PDFTools.exe") &&
           fs::exists(pastaProgramaReal() / "itextsharp.dll");
}

}  // namespace nevra::teste
