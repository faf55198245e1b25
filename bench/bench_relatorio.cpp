// Benchmark of the layout report: every table of an exercise printed with every option on (the
// largest report a user can ask for), measured from the print table to the first page laid out (what
// the preview waits for before it shows a page), to every page laid out, and to the PDF written.
//
//   bench_relatorio PROGRAMA [--repeticoes N] [--pdf PASTA]
//       PROGRAMA is a program folder with DAT/ (the reference rule base of the build); the exercise
//       with the most layout rows is printed. The same then runs on a generated rule base of the
//       size of a real one (700 tables, 2026). --pdf keeps the PDFs in PASTA to look at. Prints the
//       figures (best of N); exits 0 when every target is met: first page under 0.5 s, the whole
//       report as PDF under 5 s.
#include <unistd.h>
#include <QDateTime>
#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base_leiaute_gerada.h"
#include "engine/carregar_regras.h"
#include "layout/relatorio_leiaute.h"
#include "relatorio/documento_leiaute.h"
#include "relatorio/pintura.h"
#include "sessao/porta_ui.h"
#include "sessao/sessao.h"

using namespace nevra;
namespace fs = std::filesystem;

namespace {

using Relogio = std::chrono::steady_clock;

double ms(Relogio::time_point a, Relogio::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

struct Medidas {
    std::string exercicio;
    int tabelas = 0, linhas = 0, paginas = 0;
    double montagem = 1e18, primeira = 1e18, todas = 1e18, pdf = 1e18;
};

Medidas medir(const Tabela& tabelas, const Tabela& campos, const Tabela& validacoes, int repeticoes,
              const fs::path& pastaPdf, const std::string& nomePdf) {
    const ConsultaLeiaute consulta(tabelas, campos, validacoes);
    const OpcoesMontagemLeiaute montagem{true, 2026};
    OpcoesImpressaoLeiaute opcoes;
    opcoes.conteudo = opcoes.tabelaOrigem = opcoes.regrasRelacionadas = true;

    // The exercise with the most layout rows.
    Medidas m;
    Tabela impressao;
    for (const std::string& e : exerciciosLeiaute()) {
        const std::vector<std::string> lista = consulta.tabelasDoExercicio(e);
        montarTabelaImpressao(consulta, e, lista, montagem, impressao);
        if (impressao.quantidadeRegistros() > m.linhas)
            m.linhas = impressao.quantidadeRegistros(), m.exercicio = e,
            m.tabelas = static_cast<int>(lista.size());
    }
    const std::vector<std::string> lista = consulta.tabelasDoExercicio(m.exercicio);
    const fs::path temp =
        fs::temp_directory_path() / ("bench_relatorio_" + std::to_string(::getpid()) + ".pdf");
    for (int r = 0; r < repeticoes; ++r) {
        const auto t0 = Relogio::now();
        montarTabelaImpressao(consulta, m.exercicio, lista, montagem, impressao);
        const auto t1 = Relogio::now();
        relatorio::DocumentoLeiaute doc(
            montarRelatorioLeiaute(impressao, m.exercicio, "", opcoes, "1.0.0.0", "1"),
            QDateTime::currentDateTime());
        doc.renderizarProxima();
        const auto t2 = Relogio::now();
        while (doc.renderizarProxima()) {
        }
        const auto t3 = Relogio::now();
        const fs::path destino = pastaPdf.empty() ? temp : pastaPdf / nomePdf;
        if (!relatorio::gravarPDF(doc, QString::fromStdString(destino.string())).isEmpty()) std::exit(2);
        const auto t4 = Relogio::now();
        m.montagem = std::min(m.montagem, ms(t0, t1));
        m.primeira = std::min(m.primeira, ms(t0, t2));
        m.todas = std::min(m.todas, ms(t0, t3));
        m.pdf = std::min(m.pdf, ms(t0, t4));
        m.paginas = doc.paginasProntas();
    }
    std::error_code ec;
    fs::remove(temp, ec);
    return m;
}

bool relatar(const char* base, const Medidas& m) {
    std::printf("%s: exercício %s, %d tabelas, %d linhas, %d páginas\n", base, m.exercicio.c_str(), m.tabelas,
                m.linhas, m.paginas);
    std::printf("  tabela de impressão montada: %.0f ms\n", m.montagem);
    std::printf("  primeira página pronta:      %.0f ms\n", m.primeira);
    std::printf("  todas as páginas prontas:    %.0f ms\n", m.todas);
    std::printf("  PDF gravado:                 %.0f ms\n", m.pdf);
    const bool ok = m.primeira < 500 && m.pdf < 5000;
    std::printf("  metas (primeira página < 500 ms, PDF < 5000 ms): %s\n",
                ok ? "atingidas" : "NÃO atingidas");
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "uso: bench_relatorio PROGRAMA [--repeticoes N] [--pdf PASTA]\n");
        return 2;
    }
    int repeticoes = 3;
    fs::path pastaPdf;
    for (int i = 2; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--repeticoes") repeticoes = std::max(1, std::atoi(argv[i + 1]));
        if (std::string(argv[i]) == "--pdf") pastaPdf = argv[i + 1];
    }
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    PortaSilenciosa porta;
    Sessao s(porta);
    s.vgsPastaPrograma = argv[1];
    if (!mtdCarregarRegras(s)) {
        std::fprintf(stderr, "a base de regras de %s não carregou\n", argv[1]);
        return 2;
    }
    bool ok = relatar("base de referência", medir(s.cdsDicionarioTabela, s.cdsDicionarioCampo, s.cdsValidacao,
                                                  repeticoes, pastaPdf, "referencia.pdf"));
    Tabela tabelas, campos, validacoes;
    bench::gerar(tabelas, campos, validacoes);
    ok = relatar("base do tamanho real",
                 medir(tabelas, campos, validacoes, repeticoes, pastaPdf, "real.pdf")) &&
         ok;
    return ok ? 0 : 1;
}
