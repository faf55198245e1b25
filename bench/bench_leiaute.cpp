// Benchmark of the layout rows: listing the fields of the largest table, switching from one table to
// the next, and the rows of every table of an exercise (what printing the whole layout builds).
//
//   bench_leiaute PROGRAMA [--repeticoes N]
//       PROGRAMA is a program folder with DAT/ (the reference rule base of the build). The same
//       measures then run on a generated rule base of the size of a real one (700 tables with 30
//       fields on average, every table and field with two validity periods, the largest table with
//       160 fields, 140 rule descriptions). Prints the figures; exits 0 when every target is met:
//       listing the largest table and each switch under 50 ms, every table of an exercise under 1 s.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base_leiaute_gerada.h"
#include "engine/carregar_regras.h"
#include "layout/leiaute.h"
#include "rulebase/esquema_regras.h"
#include "sessao/sessao.h"

using namespace nevra;

namespace {

using Relogio = std::chrono::steady_clock;

double ms(Relogio::time_point a, Relogio::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

struct Medidas {
    double construcao = 0;   // the lookups, once per rule-base load
    double maiorTabela = 0;  // best of N listings of the largest table
    double trocaPior = 0;    // the slowest of the switches through every table
    double trocaMedia = 0;
    double exercicioPior = 0;  // the slowest exercise: rows of all its tables
    std::string nomeMaior, exercicioMaisLento;
    int camposMaior = 0, linhasExercicio = 0, tabelas = 0;
};

Medidas medir(const Tabela& tabelas, const Tabela& campos, const Tabela& validacoes, int repeticoes) {
    Medidas m;
    const OpcoesMontagemLeiaute opcoes{false, 2026};
    auto t0 = Relogio::now();
    const ConsultaLeiaute consulta(tabelas, campos, validacoes);
    m.construcao = ms(t0, Relogio::now());

    std::vector<std::string> nomes;
    const int nome = tabelas.indiceCampoObrigatorio("NOMETABELA");
    for (int i = 0; i < tabelas.quantidadeLinhasGravadas(); ++i) {
        std::string n = tabelas.linhaGravada(i).comoTexto(nome);
        if (std::find(nomes.begin(), nomes.end(), n) == nomes.end()) nomes.push_back(std::move(n));
    }
    std::sort(nomes.begin(), nomes.end());
    m.tabelas = static_cast<int>(nomes.size());

    // The largest table of the latest exercise.
    const std::string exercicio = "2026";
    Tabela leiaute;
    for (const std::string& n : nomes) {
        criarTabelaLeiaute(leiaute);
        const int c = consulta.mtdMontarLeiauteTabela(n, exercicio, leiaute, opcoes);
        if (c > m.camposMaior) m.camposMaior = c, m.nomeMaior = n;
    }
    m.maiorTabela = 1e9;
    for (int r = 0; r < repeticoes; ++r) {
        t0 = Relogio::now();
        criarTabelaLeiaute(leiaute);
        consulta.mtdMontarLeiauteTabela(m.nomeMaior, exercicio, leiaute, opcoes);
        m.maiorTabela = std::min(m.maiorTabela, ms(t0, Relogio::now()));
    }

    // "próxima tabela >" through the whole selector: each switch lists the next table afresh.
    double soma = 0;
    for (const std::string& n : nomes) {
        t0 = Relogio::now();
        criarTabelaLeiaute(leiaute);
        consulta.mtdMontarLeiauteTabela(n, exercicio, leiaute, opcoes);
        const double d = ms(t0, Relogio::now());
        soma += d;
        m.trocaPior = std::max(m.trocaPior, d);
    }
    m.trocaMedia = nomes.empty() ? 0 : soma / static_cast<double>(nomes.size());

    // Every table of each exercise into one print table, as printing the whole layout does.
    for (const std::string& e : exerciciosLeiaute()) {
        double melhor = 1e9;
        int linhas = 0;
        for (int r = 0; r < repeticoes; ++r) {
            t0 = Relogio::now();
            Tabela impressao;
            criarTabelaLeiaute(impressao, DestinoLeiaute::Impressao);
            std::vector<std::string> doExercicio = consulta.tabelasDoExercicio(e);
            std::sort(doExercicio.begin(), doExercicio.end());
            linhas = 0;
            for (const std::string& n : doExercicio)
                if (consulta.temCampos(n)) linhas += consulta.mtdMontarLeiauteTabela(n, e, impressao, opcoes);
            melhor = std::min(melhor, ms(t0, Relogio::now()));
        }
        if (melhor > m.exercicioPior)
            m.exercicioPior = melhor, m.exercicioMaisLento = e, m.linhasExercicio = linhas;
    }
    return m;
}

bool relatar(const char* base, const Medidas& m) {
    std::printf("%s: %d tabelas; consulta montada em %.2f ms\n", base, m.tabelas, m.construcao);
    std::printf("  maior tabela (%s, %d campos em 2026): %.2f ms (melhor de várias)\n", m.nomeMaior.c_str(),
                m.camposMaior, m.maiorTabela);
    std::printf("  troca de tabela (todas, uma após a outra): média %.3f ms, pior %.2f ms\n", m.trocaMedia,
                m.trocaPior);
    std::printf("  todas as tabelas de um exercício (pior: %s, %d linhas): %.1f ms\n",
                m.exercicioMaisLento.c_str(), m.linhasExercicio, m.exercicioPior);
    const bool ok = m.maiorTabela < 50 && m.trocaPior < 50 && m.exercicioPior < 1000;
    std::printf("  metas (< 50 ms, < 50 ms, < 1000 ms): %s\n", ok ? "atingidas" : "NÃO atingidas");
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "uso: bench_leiaute PROGRAMA [--repeticoes N]\n");
        return 2;
    }
    int repeticoes = 5;
    for (int i = 2; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--repeticoes") repeticoes = std::max(1, std::atoi(argv[i + 1]));

    PortaSilenciosa porta;
    Sessao s(porta);
    s.vgsPastaPrograma = argv[1];
    if (!mtdCarregarRegras(s)) {
        std::fprintf(stderr, "a base de regras de %s não carregou\n", argv[1]);
        return 2;
    }
    bool ok = relatar("base de referência",
                      medir(s.cdsDicionarioTabela, s.cdsDicionarioCampo, s.cdsValidacao, repeticoes));

    Tabela tabelas, campos, validacoes;
    const auto t0 = Relogio::now();
    bench::gerar(tabelas, campos, validacoes);
    std::printf("\nbase gerada: %d linhas de tabelas, %d de campos (gerada em %.0f ms)\n",
                tabelas.quantidadeLinhasGravadas(), campos.quantidadeLinhasGravadas(),
                ms(t0, Relogio::now()));
    ok = relatar("base do tamanho real", medir(tabelas, campos, validacoes, repeticoes)) && ok;
    return ok ? 0 : 1;
}
