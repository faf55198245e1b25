// Whole-program scenarios: every folder under tests/cenarios holds the arguments of one
// nevra-validar run ("argumentos", one per line; {RAIZ} stands for the repository), the expected
// standard output ("saida.txt") and the expected exit status ("status"). Found from disk.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string ler(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream o;
    o << f.rdbuf();
    return o.str();
}

std::string substituir(std::string t, const std::string& de, const std::string& para) {
    for (size_t p = t.find(de); p != std::string::npos; p = t.find(de, p + para.size()))
        t.replace(p, de.size(), para);
    return t;
}

struct Execucao {
    std::string saida;
    int status = -1;
};

Execucao executar(const std::vector<std::string>& argumentos) {
    Execucao r;
    int canal[2];
    if (pipe(canal) != 0) return r;
    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    posix_spawn_file_actions_adddup2(&acoes, canal[1], 1);
    posix_spawn_file_actions_addopen(&acoes, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&acoes, canal[0]);
    std::vector<char*> argv;
    for (const auto& a : argumentos) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid;
    const int erro = posix_spawn(&pid, argv[0], &acoes, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&acoes);
    close(canal[1]);
    if (erro != 0) {
        close(canal[0]);
        return r;
    }
    char buf[65536];
    ssize_t n;
    while ((n = read(canal[0], buf, sizeof buf)) > 0) r.saida.append(buf, static_cast<size_t>(n));
    close(canal[0]);
    int st = 0;
    waitpid(pid, &st, 0);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

std::vector<std::string> cenarios() {
    std::vector<std::string> r;
    const fs::path base = fs::path(NEVRA_DIR_TESTES) / "cenarios";
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(base, ec))
        if (e.is_directory() && fs::exists(e.path() / "argumentos"))
            r.push_back(e.path().filename().string());
    std::sort(r.begin(), r.end());
    return r;
}

class Cenario : public ::testing::TestWithParam<std::string> {};

TEST_P(Cenario, SaidaEStatusComoEsperados) {
    const fs::path dir = fs::path(NEVRA_DIR_TESTES) / "cenarios" / GetParam();
    std::vector<std::string> argumentos{std::string(NEVRA_PASTA_PROGRAMA) + "/nevra-validar"};
    std::istringstream linhas(ler(dir / "argumentos"));
    for (std::string l; std::getline(linhas, l);) {
        if (l.empty() || l[0] == '#') continue;
        argumentos.push_back(substituir(l, "{RAIZ}", NEVRA_DIR_FONTES));
    }
    const Execucao e = executar(argumentos);
    EXPECT_EQ(e.status, std::stoi(ler(dir / "status")));
    EXPECT_EQ(e.saida, ler(dir / "saida.txt"));
}

INSTANTIATE_TEST_SUITE_P(Pastas, Cenario, ::testing::ValuesIn(cenarios()),
                         [](const ::testing::TestParamInfo<std::string>& i) {
                             std::string n;
                             for (char c : i.param)
                                 n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return n;
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Cenario);

}  // namespace
