// Grid operations on a large error list: 1,000,000 findings recorded as a run records them, then the
// sort by each column title (twice: ascending, then descending), a partial-text filter, the copy text
// and the export to .xlsx and .ods. Prints one line per operation with its wall time and the
// process's peak memory after it.
//   bench_grade --pasta DIR [--linhas N]
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "export/grade.h"
#include "export/planilha.h"
#include "sessao/erros.h"
#include "sessao/porta_ui.h"
#include "sessao/sessao.h"

using namespace nevra;

namespace {

// Answers every message with mrOK at once, so anything the session would show in a dialog never
// waits for input during a timing.
class PortaMuda : public PortaUI {
  public:
    int exibirMensagem(const Mensagem&) override { return mrOK; }
};

// ru_maxrss is the highest resident set the process has reached so far, in kilobytes on Linux. So
// the figure can only grow from one operation to the next.
long picoMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024;
}

// Times f alone with the steady clock. Flushing after each line lets progress show while a long
// run is still going, even when output is piped.
template <class F>
void medir(const char* nome, F&& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("%-34s %8.3f s   pico %5ld MB\n", nome, s, picoMb());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path pasta = std::filesystem::temp_directory_path();
    int linhas = 1000000;
    // Options are read in pairs. An unknown option is skipped together with the word after it, and
    // a last option without a value is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--pasta")) pasta = argv[i + 1];
        if (!std::strcmp(argv[i], "--linhas")) linhas = std::stoi(argv[i + 1]);
    }
    PortaMuda porta;
    Sessao s(porta);
    mtdLimparErros(s);
    const char* arquivos[] = {"PESSOA.XML", "EMPENHO.XML", "LIQUIDACAO.XML", "PAGAMENTO.XML", "LEI.XML"};
    const char* campos[] = {"PESS_SEXO", "EMP_VALOR", "LIQ_DATA", "PAG_CNPJ", "LEI_NUMERO", "PESS_NOME"};
    medir("gravar os achados", [&] {
        for (int i = 0; i < linhas; ++i) {
            const std::string desc = "O conteúdo do campo \"" + std::string(campos[i % 6]) + "\" (\"" +
                                     std::to_string(i % 977) +
                                     "\") não pertence ao intervalo de valores válidos";
            // Line numbers come from 1 + (i * 7919) % linhas, so they are not recorded in order;
            // for example, i = 2 gives 15839. The file name changes every three findings, cycling
            // through the five.
            mtdRegistrarErro(s, 1 + (i * 7919) % linhas, arquivos[(i / 3) % 5],
                             "Erro em --> mtdValidarFuncao001", campos[i % 6], desc);
        }
    });
    std::printf("%d achados\n", s.cdsErros.quantidadeRegistros());
    const std::vector<std::string> colunas = {"NOMEARQUIVOXML", "DESCRERRO", "NOMECAMPO", "NUMLINHA"};
    for (size_t c = 0; c < colunas.size(); ++c) {
        // The columns after c are passed along with it; for example, c = 1 (DESCRERRO) brings
        // NOMECAMPO and NUMLINHA. The same call is made twice, and the asc/desc labels count on a
        // second click on a column reversing the first.
        const std::vector<std::string> direita(colunas.begin() + static_cast<long>(c) + 1, colunas.end());
        for (const char* sentido : {"asc", "desc"})
            medir(("ordenar " + colunas[c] + " " + sentido).c_str(),
                  [&] { grdErroTitleButtonClick(s, colunas[c], direita); });
    }
    CriterioFiltro f;
    f.campo = "DESCRERRO";
    // The value is lower case while the descriptions carry PESS_NOME in upper case, so what this
    // matches depends on how aplicarFiltroErros compares case.
    f.valor = "pess_nome";
    medir("filtrar texto parcial", [&] { aplicarFiltroErros(s, {f}); });
    std::printf("  %s\n", s.tela.texto(Rotulo::lblTituloErroProcessamento).c_str());
    medir("limpar o filtro", [&] { mnuLimparFiltroClick(s); });
    // The sheet data is built once, outside any timing, so the copy and both exports measure only
    // their own work.
    const DadosPlanilha dados = dadosDaTabela(s.cdsErros, colunas, "frmPrincipal");
    size_t bytes = 0;
    medir("copiar (texto da área de transf.)", [&] { bytes = textoParaCopia(dados).size(); });
    std::printf("  %zu MB de texto\n", bytes >> 20);
    for (auto [nome, formato, ext] : {std::tuple{"exportar .xlsx", FormatoPlanilha::Xlsx, ".xlsx"},
                                      std::tuple{"exportar .ods", FormatoPlanilha::Ods, ".ods"}}) {
        const auto destino = pasta / (std::string("achados") + ext);
        std::string erro;
        medir(nome, [&] { erro = gravarPlanilha(destino, formato, dados); });
        if (!erro.empty()) {
            std::fprintf(stderr, "%s: %s\n", nome, erro.c_str());
            return 1;
        }
        std::printf("  %ju MB\n", std::filesystem::file_size(destino) >> 20);
    }
    return 0;
}
