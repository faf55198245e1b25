#pragma once
// Program folders and update-server folders for the update tests: an installed program folder with the
// reference rule base, and the files a server offers (version files, rule and program archives,
// damaged and hostile archives), written with libzip so that each fault is exactly the one named.
#include <sys/stat.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "rulebase/fontes_regras.h"

namespace nevra::teste {

namespace fs = std::filesystem;

inline void escreverArquivo(const fs::path& p, const std::string& conteudo) {
    fs::create_directories(p.parent_path());
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f << conteudo;
    if (!f) throw std::runtime_error("não gravou " + p.string());
}

inline std::string lerTudo(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Every file under a folder, by relative path, with its bytes: compared before and after an update.
inline std::map<std::string, std::string> fotografar(const fs::path& pasta) {
    std::map<std::string, std::string> r;
    for (const auto& e : fs::recursive_directory_iterator(pasta))
        if (e.is_regular_file()) r[fs::relative(e.path(), pasta).string()] = lerTudo(e.path());
    return r;
}

// A fake program file: a script that answers "--versao" with `versao` (or fails when it is empty).
inline std::string programaFalso(const std::string& versao) {
    return versao.empty() ? "#!/bin/sh\nexit 3\n" : "#!/bin/sh\necho " + versao + "\n";
}

// An installed program folder: the rule base, its version file and log, and a program file.
inline void instalarPrograma(const fs::path& pasta, const std::string& versaoRegras = "2026.12.1",
                             const std::string& versaoPrograma = "2.1.0.0") {
    const fs::path origem = NEVRA_PASTA_PROGRAMA;
    fs::create_directories(pasta / "DAT");
    for (const char* n : {"NEVRA_PRE1.XML", "NEVRA_PRE2.XML", "NEVRA_PRE3.XML"})
        fs::copy_file(origem / "DAT" / n, pasta / "DAT" / n, fs::copy_options::overwrite_existing);
    escreverArquivo(pasta / "NEVRAVersaoRegrasLocal.ini",
                    "[VersaoRegra]\r\nVersao=" + versaoRegras + "\r\nData=12/12/2026 12:00:00\r\n");
    escreverArquivo(pasta / "NEVRAVersaoRegrasLog.txt", "Regras v" + versaoRegras + "\r\n- instaladas.\r\n");
    escreverArquivo(pasta / "prjNEVRA_ZADARIVERUVO.exe", programaFalso(versaoPrograma));
    fs::permissions(pasta / "prjNEVRA_ZADARIVERUVO.exe", fs::perms::owner_all | fs::perms::group_exec);
}

struct EntradaTeste {
    std::string nome;
    std::string conteudo;
    unsigned modoUnix = 0;  // stored as Unix attributes when not 0 (S_IFLNK | 0777 makes a link)
    bool guardar = false;   // stored without compression
};

inline void zipar(const fs::path& destino, const std::vector<EntradaTeste>& entradas) {
    fs::create_directories(destino.parent_path());
    int erro = 0;
    zip_t* z = zip_open(destino.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    if (!z) throw std::runtime_error("zip_open");
    for (const auto& e : entradas) {
        zip_source_t* src = zip_source_buffer(z, e.conteudo.data(), e.conteudo.size(), 0);
        const zip_int64_t i = zip_file_add(z, e.nome.c_str(), src, ZIP_FL_ENC_UTF_8);
        if (i < 0) throw std::runtime_error(std::string("zip_file_add: ") + zip_strerror(z));
        if (e.guardar) zip_set_file_compression(z, static_cast<zip_uint64_t>(i), ZIP_CM_STORE, 0);
        if (e.modoUnix)
            zip_file_set_external_attributes(z, static_cast<zip_uint64_t>(i), 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(e.modoUnix) << 16);
    }
    if (zip_close(z) != 0) throw std::runtime_error("zip_close");
}

// The reference rule base with one more table ("TABELA_NOVA_ATUALIZACAO"): rules that differ from the
// installed ones, so a test can tell that the new rules are in force.
inline std::vector<EntradaTeste> regrasNovas() {
    BaseRegras base;
    const Resultado r = lerFontesRegras(fs::path(NEVRA_DIR_FONTES) / "data" / "regras", base);
    if (!r.ok()) throw std::runtime_error(r.mensagem);
    auto& linhas = base.tabelas.linhas;
    std::vector<std::string> nova = linhas.front();
    nova[static_cast<size_t>(esquemaTabelas().indice("NOMETABELA"))] = "TABELA_NOVA_ATUALIZACAO";
    linhas.push_back(nova);
    base.tabelas.linhasFonte.push_back(0);
    std::vector<EntradaTeste> e;
    for (const EsquemaRegras* esq : esquemasRegras())
        e.push_back({std::string(esq->nomeDat), escreverArquivoRegras(base.porEsquema(*esq))});
    return e;
}

inline std::string iniVersao(const std::string& secao, const std::string& versao) {
    return "[" + secao + "]\r\nVersao=" + versao + "\r\n";
}

// A server folder offering program `versaoApp` and rules `versaoRegras` (a version left empty leaves
// its file out), the new rules and their log.
inline void oferecer(const fs::path& pasta, const std::string& versaoApp, const std::string& versaoRegras) {
    if (!versaoApp.empty())
        escreverArquivo(pasta / "NEVRAVersaoAppFTP.ini", iniVersao("VersaoApp", versaoApp));
    if (!versaoRegras.empty())
        escreverArquivo(pasta / "NEVRAVersaoRegrasFTP.ini", iniVersao("VersaoRegra", versaoRegras));
    zipar(pasta / "NEVRA_PRE.ZIP", regrasNovas());
    escreverArquivo(pasta / "NEVRAVersaoRegrasLog.txt",
                    "Regras v" + versaoRegras + "\r\n- TABELA_NOVA_ATUALIZACAO.\r\n");
}

}  // namespace nevra::teste
