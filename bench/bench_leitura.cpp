// Benchmark of opening a big data file and reading every value of every row as text.
//
//   bench_leitura [--linhas N] [--colunas N] [--pasta DIR] [--repeticoes N] [--manter]
//       generates a data file in UTF-8 and the same in ISO-8859-1, then for each one measures, each
//       in a child process of its own: `xmllint --stream --noout FILE` and the table (open, walk all
//       rows reading every column as text, close). Prints a table; deletes the files unless --manter.
//   bench_leitura gerar FILE LINHAS COLUNAS utf8|latin1
//   bench_leitura ler FILE          (one measured read; prints its figures as key=value)
#include <sys/resource.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/processo.h"
#include "rulebase/tabela.h"

namespace fs = std::filesystem;
using nevra::Tabela;

namespace {

// ------------------------------------------------------------------ generator

struct Aleatorio {
    // State of a 64-bit xorshift generator. It must start non-zero, since every shift and xor of
    // zero stays zero.
    uint64_t s;
    uint64_t proximo() {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return s;
    }
    // Reduces a draw to 0..n-1 by remainder. n must be positive; the slight bias when n does not
    // divide 2^64 does not affect the benchmark.
    int ate(int n) { return static_cast<int>(proximo() % static_cast<uint64_t>(n)); }
};

// A Latin-1 letter written in the file's encoding.
void letraAcentuada(std::string& o, unsigned char c, bool latin1) {
    // Latin-1 keeps the byte as it is. UTF-8 splits it into two bytes: the top two bits go into
    // 0xC0 and the low six into 0x80, so 0xC0 becomes 0xC3 0x80. This two-byte form holds for any
    // byte from 0x80 up.
    if (latin1) {
        o += static_cast<char>(c);
    } else {
        o += static_cast<char>(0xC0 | (c >> 6));
        o += static_cast<char>(0x80 | (c & 0x3F));
    }
}

const char* const kPalavras[] = {"JOSE",  "MARIA",       "SILVA",   "SANTOS",   "OLIVEIRA",  "PREFEITURA",
                                 "FUNDO", "MUNICIPAL",   "SAUDE",   "EDUCACAO", "OBRAS",     "SERVICOS",
                                 "LTDA",  "CONSTRUTORA", "PEREIRA", "COSTA",    "AQUISICAO", "MATERIAL"};
// Fourteen entries, matching the r.ate(14) that indexes them. kPalavras likewise has eighteen
// entries for r.ate(18), so adding to either table means changing that count.
const unsigned char kAcentos[] = {0xC1, 0xC9, 0xCD, 0xD3, 0xDA, 0xC7, 0xC3,
                                  0xD5, 0xC2, 0xCA, 0xE1, 0xE7, 0xE3, 0xE9};

// Each word may get an accented letter (one draw in 4) or an already escaped entity (one in 40, 60
// or 80). Reading then has both encoding conversion and entity unescaping to do, while the
// attribute stays well-formed.
void texto(std::string& o, Aleatorio& r, int palavras, bool latin1) {
    for (int i = 0; i < palavras; ++i) {
        if (i) o += ' ';
        o += kPalavras[r.ate(18)];
        if (r.ate(4) == 0) letraAcentuada(o, kAcentos[r.ate(14)], latin1);
        if (r.ate(40) == 0) o += "&amp;";
        if (r.ate(60) == 0) o += "&quot;X&quot;";
        if (r.ate(80) == 0) o += "&#013;&#010;";
    }
}

void digitos(std::string& o, Aleatorio& r, int n) {
    for (int i = 0; i < n; ++i) o += static_cast<char>('0' + r.ate(10));
}

// The name prefix follows c % 8, like valor's switch, and is followed by the index padded to two
// digits. For example, c = 10 gives "CONT_Data10"; indices from 100 up print three digits.
std::string nomeColuna(int c) {
    static const char* const kPrefixos[] = {"CONT_Codigo", "CONT_Data", "CONT_Valor",     "CONT_Numero",
                                            "CONT_Nome",   "CONT_Tipo", "CONT_Documento", "CONT_Descricao"};
    char b[40];
    std::snprintf(b, sizeof b, "%s%02d", kPrefixos[c % 8], c);
    return b;
}

// Values by c % 8: 0 and 5 are 1 to 4 digits; 1 is a date with day 1..28, month 1..12 and year
// 2000..2024; 2 is a decimal such as 1234567.89; 3 is 8 to 17 digits; 6 is 11 or 14 digits; 4 and
// 7 are words of text.
void valor(std::string& o, Aleatorio& r, int c, bool latin1) {
    switch (c % 8) {
        case 0:
        case 5:
            digitos(o, r, 1 + r.ate(4));
            break;
        case 1: {
            char b[40];
            std::snprintf(b, sizeof b, "%02d/%02d/%04d", 1 + r.ate(28), 1 + r.ate(12), 2000 + r.ate(25));
            o += b;
            break;
        }
        case 2:
            digitos(o, r, 1 + r.ate(7));
            o += '.';
            digitos(o, r, 2);
            break;
        case 3:
            digitos(o, r, 8 + r.ate(10));
            break;
        case 4:
            texto(o, r, 1 + r.ate(3), latin1);
            break;
        case 6:
            digitos(o, r, r.ate(2) ? 11 : 14);
            break;
        case 7:
            texto(o, r, 1 + r.ate(8), latin1);
            break;
    }
}

// Writes the XML declaration, then a METADATA list declaring every column as a string of width 60,
// then one ROW element per line with one attribute per present column. The generator gets the same
// seed on each call and the encoding never changes the draws. So the UTF-8 and Latin-1 files hold
// the same rows and differ only in the bytes of accented letters.
void gerar(const fs::path& arquivo, long linhas, int colunas, bool latin1) {
    FILE* f = std::fopen(arquivo.c_str(), "wb");
    if (!f) {
        std::perror(arquivo.c_str());
        std::exit(2);
    }
    std::string o;
    // The buffer is written out once it passes 1 MiB, so reserving 2 MiB leaves room for the row
    // that crosses that threshold without reallocating.
    o.reserve(2 << 20);
    o += latin1 ? "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>\n"
                : "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
    o += "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>";
    for (int c = 0; c < colunas; ++c)
        o += "<FIELD attrname=\"" + nomeColuna(c) + "\" fieldtype=\"string\" WIDTH=\"60\"/>";
    o += "</FIELDS><PARAMS/></METADATA><ROWDATA>\n";
    std::vector<std::string> nomes;
    for (int c = 0; c < colunas; ++c) nomes.push_back(nomeColuna(c));
    Aleatorio r{0x9E3779B97F4A7C15ULL};
    for (long l = 0; l < linhas; ++l) {
        o += "<ROW";
        for (int c = 0; c < colunas; ++c) {
            if (r.ate(50) == 0) continue;  // a null now and then
            o += ' ';
            o += nomes[static_cast<size_t>(c)];
            o += "=\"";
            valor(o, r, c, latin1);
            o += '"';
        }
        o += "/>\n";
        if (o.size() > (1 << 20)) {
            std::fwrite(o.data(), 1, o.size(), f);
            o.clear();
        }
    }
    o += "</ROWDATA></DATAPACKET>\n";
    std::fwrite(o.data(), 1, o.size(), f);
    std::fclose(f);
}

// ------------------------------------------------------------------ measuring

double agora() {
    // Seconds on the steady clock; only the difference between two calls means anything.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The second number in /proc/self/statm is the count of resident pages. Times the page size in KB,
// 25,000 pages × 4 gives 100,000 KB. Returns -1 when the file cannot be opened.
long rssAtualKb() {
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return -1;
    long paginas = 0, residentes = 0;
    if (std::fscanf(f, "%ld %ld", &paginas, &residentes) != 2) residentes = -1;
    std::fclose(f);
    return residentes * (sysconf(_SC_PAGESIZE) / 1024);
}

// Runs in the child. Opening is timed separately from the walk over every row and column, and the
// resident set is taken before opening, while open and after closing. An exception from abrir
// returns 1, which the parent counts as a failure.
int ler(const char* arquivo) {
    const long antes = rssAtualKb();
    const double t0 = agora();
    Tabela t;
    try {
        t.abrir(arquivo);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "erro: %s\n", e.what());
        return 1;
    }
    const double t1 = agora();
    const int n = t.quantidadeCampos();
    std::vector<char> textual(static_cast<size_t>(n));
    // Text columns are read through valorBruto and the others are converted with comoTexto; the
    // choice is made once per column, not once per value. The byte and value totals are printed,
    // so every read feeds the output.
    for (int c = 0; c < n; ++c) textual[static_cast<size_t>(c)] = t.campo(c).texto();
    uint64_t bytes = 0, valores = 0;
    for (t.primeiro(); !t.fim(); t.proximo()) {
        for (int c = 0; c < n; ++c) {
            if (textual[static_cast<size_t>(c)])
                bytes += t.valorBruto(c).size();
            else
                bytes += t.comoTexto(c).size();
            ++valores;
        }
    }
    const double t2 = agora();
    // Taken before fechar, while the rows are still loaded.
    const int registros = t.quantidadeRegistros();
    const long aberto = rssAtualKb();
    t.fechar();
    const long fechado = rssAtualKb();
    // One line of key=value pairs, which the parent reads back with campo.
    std::printf(
        "abrir=%.3f percorrer=%.3f registros=%d valores=%llu bytes=%llu rss_antes_kb=%ld rss_aberto_kb=%ld "
        "rss_fechado_kb=%ld\n",
        t1 - t0, t2 - t1, registros, static_cast<unsigned long long>(valores),
        static_cast<unsigned long long>(bytes), antes, aberto, fechado);
    return 0;
}

struct Medida {
    double segundos = 0;
    double cpu = 0;  // user + system time of the child
    long picoKb = 0;
    std::string saida;
    int status = 0;
};

// Runs argv in a child process; wall time, CPU time and peak resident set of that child.
Medida executar(const std::vector<std::string>& argv) {
    nevra::OpcoesComando o;
    o.descartarErro = true;
    o.saidaBruta = true;
    const double t0 = agora();
    const nevra::ResultadoComando r = nevra::executarComando(argv, o);
    Medida m;
    m.segundos = agora() - t0;
    m.cpu = r.cpuSegundos;
    m.picoKb = r.picoKb;
    m.saida = r.saida;
    m.status = r.iniciado ? r.codigoSaida : 127;
    return m;
}

// Finds the first "chave=" in the child's line and parses the number after it; returns -1 when the
// key is absent.
double campo(const std::string& saida, const char* chave) {
    const size_t p = saida.find(std::string(chave) + "=");
    return p == std::string::npos ? -1 : std::atof(saida.c_str() + p + std::strlen(chave) + 1);
}

}  // namespace

int main(int argc, char** argv) {
    // The child modes are matched first, each with an exact argument count. The parent later runs
    // this same executable as "ler" in a child process.
    if (argc >= 2 && std::strcmp(argv[1], "ler") == 0 && argc == 3) return ler(argv[2]);
    if (argc >= 2 && std::strcmp(argv[1], "gerar") == 0 && argc == 6) {
        gerar(argv[2], std::atol(argv[3]), std::atoi(argv[4]), std::strcmp(argv[5], "latin1") == 0);
        return 0;
    }
    long linhas = 640000;
    int colunas = 40, repeticoes = 2;
    bool manter = false;
    fs::path pasta = fs::temp_directory_path();
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--linhas" && i + 1 < argc) {
            linhas = std::atol(argv[++i]);
        } else if (a == "--colunas" && i + 1 < argc) {
            colunas = std::atoi(argv[++i]);
        } else if (a == "--pasta" && i + 1 < argc) {
            pasta = argv[++i];
        } else if (a == "--repeticoes" && i + 1 < argc) {
            repeticoes = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--manter") {
            manter = true;
        } else {
            std::fprintf(stderr,
                         "uso: %s [--linhas N] [--colunas N] [--pasta DIR] [--repeticoes N] [--manter]\n",
                         argv[0]);
            return 2;
        }
    }
    // /proc/self/exe resolves to this running binary, so the child runs the same build.
    const std::string eu = fs::canonical("/proc/self/exe").string();
    struct Caso {
        const char* nome;
        bool latin1;
        fs::path arquivo;
        // Times and CPU start at 1e9 so that the first run replaces them and later runs keep the
        // minimum. Peaks start at 0 and keep the maximum.
        double xmllint = 1e9, tabela = 1e9, abrir = 0, percorrer = 0, cpuXmllint = 1e9, cpuTabela = 1e9;
        long picoXmllint = 0, picoTabela = 0, rssAberto = 0, rssFechado = 0, registros = 0;
        uintmax_t tamanho = 0;
    };
    // casos[0] is UTF-8 and casos[1] is Latin-1; the Latin-1 ratios below index them in that
    // order.
    std::vector<Caso> casos = {{"UTF-8", false, pasta / "bench_leitura_utf8.xml"},
                               {"ISO-8859-1", true, pasta / "bench_leitura_latin1.xml"}};
    for (Caso& c : casos) {
        const double t0 = agora();
        gerar(c.arquivo, linhas, colunas, c.latin1);
        c.tamanho = fs::file_size(c.arquivo);
        std::fprintf(stderr, "gerado %s: %.1f MB em %.1f s\n", c.arquivo.c_str(),
                     static_cast<double>(c.tamanho) / 1e6, agora() - t0);
    }
    int falhas = 0;
    // Each repetition runs xmllint and then the table on each encoding in turn, every measure in
    // its own child.
    for (int r = 0; r < repeticoes; ++r) {
        for (Caso& c : casos) {
            const Medida x = executar({"xmllint", "--stream", "--noout", c.arquivo.string()});
            if (x.status != 0) std::fprintf(stderr, "xmllint terminou com estado %d\n", x.status), ++falhas;
            const Medida t = executar({eu, "ler", c.arquivo.string()});
            if (t.status != 0) std::fprintf(stderr, "leitura terminou com estado %d\n", t.status), ++falhas;
            std::fprintf(stderr, "[%d] %s: xmllint %.2f s (cpu %.2f), tabela %.2f s (cpu %.2f): %s", r + 1,
                         c.nome, x.segundos, x.cpu, t.segundos, t.cpu, t.saida.c_str());
            c.cpuXmllint = std::min(c.cpuXmllint, x.cpu);
            c.cpuTabela = std::min(c.cpuTabela, t.cpu);
            c.picoXmllint = std::max(c.picoXmllint, x.picoKb);
            c.picoTabela = std::max(c.picoTabela, t.picoKb);
            c.xmllint = std::min(c.xmllint, x.segundos);
            // The open, walk, RSS and record figures come from the fastest table run only, so they
            // describe the same run as c.tabela.
            if (t.segundos < c.tabela) {
                c.tabela = t.segundos;
                c.abrir = campo(t.saida, "abrir");
                c.percorrer = campo(t.saida, "percorrer");
                c.rssAberto = static_cast<long>(campo(t.saida, "rss_aberto_kb"));
                c.rssFechado = static_cast<long>(campo(t.saida, "rss_fechado_kb"));
                c.registros = static_cast<long>(campo(t.saida, "registros"));
            }
        }
    }
    // The files are removed before the table is printed, whether or not any run failed.
    if (!manter)
        for (const Caso& c : casos) fs::remove(c.arquivo);

    std::printf(
        "\n%ld registros x %d colunas de texto; melhor de %d execuções; cada medida num processo filho\n\n",
        linhas, colunas, repeticoes);
    std::printf(
        "| Codificação | Arquivo (MB) | xmllint --stream: tempo (s) / CPU (s) | Tabela: tempo (s) / CPU (s) "
        "| "
        "Razão tempo / CPU | Pico xmllint (MB) | Pico tabela (MB) | Pico / arquivo | "
        "RSS aberto -> após fechar (MB) |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|\n");
    for (const Caso& c : casos) {
        // MB here means MiB (1,048,576 bytes), while the generation log above divides by 1e6.
        const double mb = static_cast<double>(c.tamanho) / 1048576.0;
        std::printf(
            "| %s | %.0f | %.2f / %.2f | %.2f / %.2f (abrir %.2f + percorrer %.2f) | %.2f / %.2f | %.0f | "
            "%.0f | "
            "%.2f | %.0f -> %.0f |\n",
            c.nome, mb, c.xmllint, c.cpuXmllint, c.tabela, c.cpuTabela, c.abrir, c.percorrer,
            c.tabela / c.xmllint, c.cpuTabela / c.cpuXmllint, c.picoXmllint / 1024.0, c.picoTabela / 1024.0,
            (c.picoTabela / 1024.0) / mb, c.rssAberto / 1024.0, c.rssFechado / 1024.0);
    }
    const double razaoLatin1 = casos[1].tabela / casos[0].tabela;
    const double razaoLatin1Cpu = casos[1].cpuTabela / casos[0].cpuTabela;
    std::printf("\nISO-8859-1 / UTF-8 (tabela): tempo %.2f, CPU %.2f\n", razaoLatin1, razaoLatin1Cpu);
    bool ok = falhas == 0;
    for (const Caso& c : casos) {
        const double mb = static_cast<double>(c.tamanho) / 1048576.0;
        // The targets apply per encoding: every generated row was read, the table time is at most
        // half of xmllint's, and peak memory is at most 1.5 × the file size. For example, a 200
        // MiB file allows a 300 MiB peak.
        ok = ok && c.registros == linhas && c.tabela <= 0.5 * c.xmllint && c.picoTabela / 1024.0 <= 1.5 * mb;
    }
    // the two encodings are compared by CPU time: their difference is small next to the noise
    // that other processes put on the wall time of a shared machine
    ok = ok && razaoLatin1Cpu <= 1.2;
    std::printf(
        "Metas (tempo <= 0,5 x xmllint; pico <= 1,5 x arquivo; ISO-8859-1 <= 1,2 x UTF-8 em CPU): %s\n",
        ok ? "atingidas" : "NÃO atingidas");
    return ok ? 0 : 1;
}
