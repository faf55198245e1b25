// nevra-amostra: writes a sample load (data files, optionally attachments and the hash manifest)
// that follows the rule base for a competence date. Exit status: 0 written, 1 failure, 2 bad usage.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "amostra.h"
#include "base/arquivos.h"
#include "base/texto.h"
#include "falhas.h"

namespace {

// The same text goes to stdout for --help and to stderr after a usage error.
constexpr const char* kUso =
    "uso: nevra-amostra --regras PASTA --saida PASTA --exercicio AAAA [--mes MM | --competencia DD/MM/AAAA]\n"
    "                   (--carga TIPO [--todas] | --tabela NOME ...) [opções]\n"
    "\n"
    "  --regras PASTA        fontes das regras (TABELAS.tsv ...), pasta DAT ou pasta do programa\n"
    "  --saida PASTA         pasta onde gravar a carga (criada se não existir)\n"
    "  --exercicio AAAA      exercício da carga\n"
    "  --mes MM              mês de referência (cargas com mês; 01 quando omitido sem carga)\n"
    "  --competencia DATA    exercício e mês a partir de uma data DD/MM/AAAA\n"
    "  --carga TIPO          tipo de carga (00, 99, 13, MS, CT, FP, CC, PA, BP, CP, PL, EP, 20 a 24):\n"
    "                        grava as tabelas obrigatórias da carga\n"
    "  --todas               com --carga: todas as tabelas que a carga pode conter\n"
    "  --tabela NOME         tabela a gravar (repetível; aceita lista separada por vírgulas)\n"
    "  --fiscalizado COD     tipo de fiscalizado (padrão 01)\n"
    "  --esfera M|E          esfera (padrão M)\n"
    "  --registros N         registros por arquivo (padrão 10)\n"
    "  --registros-tabela NOME=N  registros do arquivo da tabela NOME (repetível)\n"
    "  --semente N           semente do gerador (padrão 1); a mesma semente gera os mesmos arquivos\n"
    "  --codificacao C       utf-8 (padrão) ou iso-8859-1\n"
    "  --hash                grava HASH_ARQUIVOS_XMLS.TXT\n"
    "  --anexos              grava os PDFs e RTFs citados nos registros\n"
    "  --falha FALHA         falha semeada TIPO:PARÂMETROS (repetível; veja --listar-falhas)\n"
    "  --listar-falhas       lista os tipos de falha semeada\n";

// Prints the error and the usage text on stderr and returns 2, the exit status for bad usage.
int uso(const std::string& erro) {
    std::fprintf(stderr, "nevra-amostra: %s\n\n%s", erro.c_str(), kUso);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace nevra;
    amostra::OpcoesAmostra o;
    // Copies the arguments without the program name.
    std::vector<std::string> args(argv + 1, argv + argc);
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the current option's value and advances i past it. It returns
        // false, consuming nothing, when the option is the last argument.
        const auto valor = [&](std::string& destino) {
            if (i + 1 >= args.size()) return false;
            destino = args[++i];
            return true;
        };
        std::string v;
        // Options without a value are tested before valor is called, so they never consume the
        // next argument. Every branch after the valor test has its value in v.
        if (a == "--help" || a == "-h") {
            std::fputs(kUso, stdout);
            return 0;
        } else if (a == "--listar-falhas") {
            for (const auto& t : amostra::tiposFalha()) std::printf("%-18s %s\n", t.nome, t.uso);
            return 0;
        } else if (a == "--todas") {
            o.todasDaCarga = true;
        } else if (a == "--hash") {
            o.hash = true;
        } else if (a == "--anexos") {
            o.anexos = true;
        } else if (!valor(v)) {
            // A last argument starting with "--" is reported as an option missing its value, and
            // anything else as an unknown argument. An unknown "--x" that is not last takes the
            // next argument as its value and then reaches the final else branch.
            return uso(a.rfind("--", 0) == 0 ? "falta o valor de " + a
                                             : "argumento desconhecido \"" + a + "\"");
        } else if (a == "--regras") {
            o.regras = caminhoDeTexto(v);
        } else if (a == "--saida") {
            o.saida = caminhoDeTexto(v);
        } else if (a == "--exercicio") {
            o.exercicio = v;
        } else if (a == "--mes") {
            o.mes = v;
        } else if (a == "--competencia") {
            o.competencia = v;
        } else if (a == "--carga") {
            o.tipoCarga = v;
        } else if (a == "--tabela") {
            // Repeatable and cumulative. For example, "A, B,,C" adds "A", "B" and "C": blank items
            // are skipped and each item is trimmed.
            for (const std::string& t : dividir(v, ','))
                if (!aparar(t).empty()) o.tabelas.emplace_back(aparar(t));
        } else if (a == "--fiscalizado") {
            o.tipoFiscalizado = v;
        } else if (a == "--esfera") {
            // The sphere is checked case-sensitively, so "m" is rejected.
            if (v != "M" && v != "E") return uso("esfera inválida \"" + v + "\" (M ou E)");
            o.esfera = v;
        } else if (a == "--registros" || a == "--semente") {
            const auto n = lerInteiro(v);
            // Rejects a value that is not an integer or is negative. The seed is stored as an
            // unsigned 64-bit number.
            if (!n || *n < 0) return uso("número inválido em " + a + ": \"" + v + "\"");
            if (a == "--registros")
                o.registros = *n;
            else
                o.semente = static_cast<uint64_t>(*n);
        } else if (a == "--registros-tabela") {
            // Without '=', n stays nullopt and the value is rejected. Otherwise the trimmed,
            // upper-cased name is the key, so "Bens=3" stores BENS → 3, and a later entry for the
            // same name overwrites an earlier one.
            const size_t igual = v.find('=');
            const auto n = igual == std::string::npos ? std::nullopt : lerInteiro(v.substr(igual + 1));
            if (!n || *n < 0 || aparar(v.substr(0, igual)).empty())
                return uso("use --registros-tabela NOME=N: \"" + v + "\"");
            o.registrosPorTabela[maiusculas(aparar(v.substr(0, igual)))] = *n;
        } else if (a == "--codificacao") {
            // The encoding name is matched case-insensitively, so "utf-8" and "UTF-8" both select
            // UTF-8.
            const std::string c = maiusculasAscii(v);
            if (c == "UTF-8")
                o.codificacao = CodificacaoXml::Utf8;
            else if (c == "ISO-8859-1")
                o.codificacao = CodificacaoXml::Latin1;
            else
                return uso("codificação inválida \"" + v + "\" (utf-8 ou iso-8859-1)");
        } else if (a == "--falha") {
            o.falhas.push_back(v);
        } else {
            return uso("opção desconhecida \"" + a + "\"");
        }
    }
    // Only the presence of these options is checked, after all arguments are read, so their order
    // on the command line does not matter.
    if (o.regras.empty()) return uso("informe --regras");
    if (o.saida.empty()) return uso("informe --saida");
    if (o.exercicio.empty() && o.competencia.empty()) return uso("informe --exercicio ou --competencia");

    const amostra::ResultadoAmostra r = amostra::gerarAmostra(o);
    // Warnings are printed before the outcome is checked, so they also appear when generation
    // fails.
    for (const std::string& aviso : r.avisos)
        std::fprintf(stderr, "nevra-amostra: aviso: %s\n", aviso.c_str());
    // A result that tests false is a failure, reported with its message and exit status 1.
    if (!r) {
        std::fprintf(stderr, "nevra-amostra: %s\n", r.erro.c_str());
        return 1;
    }
    // On success, each written file's name goes to stdout, one per line.
    for (const std::string& nome : r.arquivos) std::printf("%s\n", nome.c_str());
    return 0;
}
