#pragma once
// Reading an archive back for the tests: entries through libzip (names as stored, method, bytes) and
// the general-purpose flags of the central directory, which libzip does not report.
#include <zip.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/arquivos.h"

namespace nevra::teste {

struct EntradaLida {
    std::string nomeBruto;  // the stored bytes of the name
    int metodo = -1;
    uint16_t flags = 0;  // general-purpose bit flags (central directory)
    std::string conteudo;
};

inline uint32_t lerLE(const std::string& b, size_t p, int n) {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[p + i]);
    return v;
}

// Entries in archive order; empty when the archive does not open.
inline std::vector<EntradaLida> lerZip(const std::filesystem::path& arquivo) {
    std::vector<EntradaLida> r;
    int erro = 0;
    zip_t* za = zip_open(arquivo.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &erro);
    if (!za) return r;
    const zip_int64_t n = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        EntradaLida e;
        e.nomeBruto = zip_get_name(za, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
        zip_stat_t st;
        zip_stat_index(za, static_cast<zip_uint64_t>(i), 0, &st);
        e.metodo = st.comp_method;
        e.conteudo.resize(st.size);
        if (zip_file_t* f = zip_fopen_index(za, static_cast<zip_uint64_t>(i), 0)) {
            zip_fread(f, e.conteudo.data(), st.size);
            zip_fclose(f);
        }
        r.push_back(std::move(e));
    }
    zip_close(za);
    // The central directory: its offset is in the end record (no archive comment here).
    const std::string bytes = lerArquivo(arquivo).value_or("");
    if (bytes.size() < 22) return r;
    size_t p = lerLE(bytes, bytes.size() - 22 + 16, 4);
    for (auto& e : r) {
        if (p + 46 > bytes.size() || lerLE(bytes, p, 4) != 0x02014b50) break;
        e.flags = static_cast<uint16_t>(lerLE(bytes, p + 8, 2));
        p += 46 + lerLE(bytes, p + 28, 2) + lerLE(bytes, p + 30, 2) + lerLE(bytes, p + 32, 2);
    }
    return r;
}

inline std::vector<std::string> nomesZip(const std::filesystem::path& arquivo) {
    std::vector<std::string> r;
    for (const auto& e : lerZip(arquivo)) r.push_back(e.nomeBruto);
    return r;
}

}  // namespace nevra::teste
