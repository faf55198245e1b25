// nevra-leiaute: the layout rows of the rule base installed in the program folder, as the layout
// query lists them, for one exercise and the chosen tables (every table of the exercise when none is
// named). Users script it to compare the layouts of two exercises, and export the layout as the
// window's CSV files: one file for all the tables, or one file per table.
#include <algorithm>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "base/arquivos.h"
#include "base/formato.h"
#include "base/texto.h"
#include "cli/comum.h"
#include "cli/leiaute_pdf.h"
#include "cli/saida.h"
#include "engine/carregar_regras.h"
#include "layout/csv_leiaute.h"
#include "layout/leiaute.h"
#include "layout/relatorio_leiaute.h"
#include "sessao/sessao.h"

namespace fs = std::filesystem;
using namespace nevra;

namespace {

// Printed after usage errors and for --ajuda, -h or --help. The year range here and in lerOpcoes's
// message is fixed text; the check itself uses exerciciosLeiaute().
constexpr const char* kUso =
    "uso: nevra-leiaute --exercicio AAAA [--tabela NOME]... [--programa PASTA]\n"
    "                   [--formato texto|csv|json] [--csv ARQ | --csv-pasta PASTA | --pdf ARQ]\n"
    "                   [opções de impressão]\n"
    "  --exercicio AAAA        exercício do leiaute (2008 a 2026)\n"
    "  --tabela NOME           tabela a listar (repetível); sem ela, todas as tabelas do exercício\n"
    "  --programa PASTA        pasta do programa com DAT/ (padrão: a pasta do executável)\n"
    "  --formato F             texto (colunas separadas por tabulação), csv (\";\") ou json\n"
    "  --csv ARQ               grava o leiaute das tabelas em um único arquivo CSV\n"
    "  --csv-pasta PASTA       grava um arquivo CSV por tabela (TABELA.CSV) na pasta\n"
    "  --pdf ARQ               grava o relatório do leiaute das tabelas em PDF (A4 paisagem)\n"
    "opções de impressão:\n"
    "  --regras-relacionadas   regras também dos campos que vêm de outras tabelas\n"
    "  --sem-descricao         sem a descrição das tabelas\n"
    "  --sem-cargas            sem as cargas de envio das tabelas\n"
    "  --sem-valor-valido      sem o valor/formato válido dos campos\n"
    "  --sem-observacao        sem as regras/comentários/observações dos campos\n"
    "  --tabela-origem         com a tabela origem da informação dos campos\n"
    "  --conteudo              com os títulos das colunas e os campos\n"
    "  --uma-por-pagina        uma tabela por página\n"
    "  --subtitulo TEXTO       subtítulo do relatório\n"
    "saída: 0 tudo listado ou gravado; 1 alguma tabela pedida não está no leiaute do exercício;\n"
    "       2 uso incorreto, arquivos básicos ausentes ou arquivo que não pôde ser gravado\n";

struct Opcoes {
    std::string exercicio, programa, formato = "texto";
    std::vector<std::string> tabelas;
    std::string csv, csvPasta;  // the CSV export: one file, or one file per table in a folder
    std::string pdf;            // the layout report as PDF
    // Filled by the flags in kOpcoesImpressao. The PDF takes all of it, while the listing and CSV
    // take only regrasRelacionadas, through OpcoesMontagemLeiaute.
    OpcoesImpressaoLeiaute impressao;
    std::string subtitulo;
    // Set by --ajuda, -h or --help anywhere on the line; the other arguments are still parsed
    // first.
    bool ajuda = false;
};

// The print options given without a value, and what each one sets.
struct OpcaoImpressao {
    const char* nome;
    // A pointer to one bool field of OpcoesImpressaoLeiaute, so a single loop can set any of them.
    bool OpcoesImpressaoLeiaute::*membro;
    bool valor;
};
// The "--sem-" flags write false into their field and the others write true. A flag given twice
// just writes the same value again.
constexpr OpcaoImpressao kOpcoesImpressao[] = {
    {"--regras-relacionadas", &OpcoesImpressaoLeiaute::regrasRelacionadas, true},
    {"--sem-descricao", &OpcoesImpressaoLeiaute::descricao, false},
    {"--sem-cargas", &OpcoesImpressaoLeiaute::cargas, false},
    {"--sem-valor-valido", &OpcoesImpressaoLeiaute::valorValido, false},
    {"--sem-observacao", &OpcoesImpressaoLeiaute::observacao, false},
    {"--tabela-origem", &OpcoesImpressaoLeiaute::tabelaOrigem, true},
    {"--conteudo", &OpcoesImpressaoLeiaute::conteudo, true},
    {"--uma-por-pagina", &OpcoesImpressaoLeiaute::umaPorPagina, true},
};

// Returns true after setting the field when op is a print flag. On false, impressao is untouched
// and the caller tries the options that take a value.
bool opcaoImpressao(const std::string& op, OpcoesImpressaoLeiaute& impressao) {
    for (const OpcaoImpressao& o : kOpcoesImpressao) {
        if (op != o.nome) continue;
        impressao.*o.membro = o.valor;
        return true;
    }
    return false;
}

int falhaDeUso(const std::string& motivo) {
    std::cerr << "nevra-leiaute: " << motivo << "\n" << kUso;
    return 2;
}

// Reads every argument before any check, so help is honoured wherever it stands, but an unknown
// option or a missing value still fails first. At the first problem it fills erro and returns
// false.
bool lerOpcoes(const std::vector<std::string>& a, Opcoes& o, std::string& erro) {
    for (size_t i = 0; i < a.size(); ++i) {
        const std::string& op = a[i];
        if (op == "--ajuda" || op == "-h" || op == "--help") {
            o.ajuda = true;
            continue;
        }
        if (opcaoImpressao(op, o.impressao)) continue;
        // Every option that gets past this test takes the next argument as its value.
        if (op != "--exercicio" && op != "--tabela" && op != "--programa" && op != "--formato" &&
            op != "--csv" && op != "--csv-pasta" && op != "--pdf" && op != "--subtitulo") {
            erro = "opção desconhecida: " + op;
            return false;
        }
        if (i + 1 >= a.size()) {
            erro = "falta o valor de " + op;
            return false;
        }
        const std::string& v = a[++i];
        if (op == "--exercicio")
            o.exercicio = v;
        else if (op == "--tabela")
            o.tabelas.push_back(maiusculasAscii(apararTexto(v)));
        else if (op == "--programa")
            o.programa = v;
        else if (op == "--csv")
            o.csv = v;
        else if (op == "--csv-pasta")
            o.csvPasta = v;
        else if (op == "--pdf")
            o.pdf = v;
        else if (op == "--subtitulo")
            o.subtitulo = v;
        else
            o.formato = v;
    }
    // When help is asked for, none of the checks below apply.
    if (o.ajuda) return true;
    if (o.exercicio.empty()) {
        erro = "informe --exercicio";
        return false;
    }
    const std::vector<std::string> exercicios = exerciciosLeiaute();
    if (std::find(exercicios.begin(), exercicios.end(), o.exercicio) == exercicios.end()) {
        erro = "exercício inválido: " + o.exercicio + " (de 2008 a 2026)";
        return false;
    }
    if (o.formato != "texto" && o.formato != "csv" && o.formato != "json") {
        erro = "formato inválido: " + o.formato + " (texto, csv ou json)";
        return false;
    }
    // Rejects a name that is blank after trimming, e.g. --tabela " ".
    for (const std::string& t : o.tabelas) {
        if (t.empty()) {
            erro = "nome de tabela vazio em --tabela";
            return false;
        }
    }
    // Each non-empty destination adds 1 to the sum, so any two of the three make 2 and fail.
    if (!o.csv.empty() + !o.csvPasta.empty() + !o.pdf.empty() > 1) {
        erro = "use só um de --csv, --csv-pasta e --pdf";
        return false;
    }
    // A path ending in a separator, such as "saida/", has an empty file name. The message tells
    // that case apart from a build without the report.
    if (!o.pdf.empty() && (fs::path(o.pdf).filename().empty() || !cli::relatorioDisponivel())) {
        erro = cli::relatorioDisponivel() ? "falta o nome do arquivo em --pdf: " + o.pdf
                                          : "--pdf não está disponível nesta construção (sem o relatório)";
        return false;
    }
    // --csv-pasta gets no such check, because pastaAbsoluta drops a trailing separator.
    if (!o.csv.empty() && fs::path(o.csv).filename().empty()) {
        erro = "falta o nome do arquivo em --csv: " + o.csv;
        return false;
    }
    return true;
}

// A value on one line of the text output: line breaks, tabs and backslashes written as \r, \n, \t, \\.
std::string valorTexto(const std::string& v) {
    std::string r;
    for (char c : v) {
        switch (c) {
            case '\r':
                r += "\\r";
                break;
            case '\n':
                r += "\\n";
                break;
            case '\t':
                r += "\\t";
                break;
            case '\\':
                r += "\\\\";
                break;
            default:
                r += c;
        }
    }
    return r;
}

std::string saidaTexto(const Grade& g) {
    std::string r;
    // Writes the column names first, then one line per row. Cells are escaped; column names are
    // not.
    for (size_t c = 0; c < g.colunas.size(); ++c) r += (c ? "\t" : "") + g.colunas[c].nome;
    r += "\n";
    for (const auto& linha : g.linhas) {
        for (size_t c = 0; c < linha.size(); ++c) r += (c ? "\t" : "") + valorTexto(linha[c]);
        r += "\n";
    }
    return r;
}

// Writes one object per row, keyed by column name. Integer columns go out bare when they have a
// value (12, not "12"), and an empty one becomes "" so the JSON stays valid. Message types are
// written as their legends.
std::string saidaJson(const Grade& g, const std::string& exercicio, const std::vector<std::string>& tabelas,
                      const std::vector<cli::MensagemMostrada>& mensagens) {
    std::string r = "{\"exercicio\": " + cli::textoJson(exercicio) + ", \"tabelas\": [";
    for (size_t i = 0; i < tabelas.size(); ++i) r += (i ? ", " : "") + cli::textoJson(tabelas[i]);
    r += "], \"linhas\": [";
    for (size_t l = 0; l < g.linhas.size(); ++l) {
        r += l ? ",\n  {" : "\n  {";
        for (size_t c = 0; c < g.colunas.size(); ++c) {
            const std::string& v = g.linhas[l][c];
            r += (c ? ", " : "") + cli::textoJson(g.colunas[c].nome) + ": ";
            r += g.colunas[c].tipo == ColunaGrade::Tipo::Inteiro && !v.empty() ? v : cli::textoJson(v);
        }
        r += "}";
    }
    r += "], \"mensagens\": [";
    for (size_t i = 0; i < mensagens.size(); ++i) {
        r += (i ? ", " : "") + std::string("{\"tipo\": ") +
             cli::textoJson(legendaTipoMensagem(mensagens[i].tipo)) +
             ", \"texto\": " + cli::textoJson(mensagens[i].texto) + "}";
    }
    return r + "]}\n";
}

int anoCorrente() {
    // localtime_r fills a local std::tm without localtime's shared buffer. tm_year counts from
    // 1900, hence the addition.
    const std::time_t agora = std::time(nullptr);
    std::tm t{};
    localtime_r(&agora, &t);
    return t.tm_year + 1900;
}

// A folder as the user means it: absolute, without "." or ".." steps or a trailing separator.
fs::path pastaAbsoluta(const fs::path& p) {
    // For example, "out/" run from /w becomes /w/out/, whose file name is empty, so its parent
    // /w/out is kept. The root also has no file name and is kept as it is.
    fs::path r = fs::absolute(p).lexically_normal();
    if (!r.has_filename() && r != r.root_path()) r = r.parent_path();
    return r;
}

// --csv and --csv-pasta: the print table of the tables, written as the window's CSV export writes it.
int exportarCsv(Sessao& s, const ConsultaLeiaute& consulta, const OpcoesMontagemLeiaute& montagem,
                const Opcoes& o, const std::vector<std::string>& tabelas) {
    Tabela cdsLeiauteImpressao;
    // Builds the same print table the PDF uses; named tables are checked against it rather than
    // against the listing.
    montarTabelaImpressao(consulta, o.exercicio, tabelas, montagem, cdsLeiauteImpressao);
    std::set<std::string> comLinhas;
    // Collects the names of the tables that got at least one row, read from the NOMETABELA column
    // of each row in the view.
    const int colTabela = cdsLeiauteImpressao.indiceCampoObrigatorio("NOMETABELA");
    for (int r = 0; r < cdsLeiauteImpressao.quantidadeRegistros(); ++r)
        comLinhas.insert(cdsLeiauteImpressao.linhaDaVisao(r).comoTexto(colTabela));
    bool todas = true;
    // Only the tables the user named are checked, so a run without --tabela never warns here.
    for (const std::string& t : o.tabelas) {
        if (comLinhas.count(t)) continue;
        todas = false;
        s.mtdExibirMensagem(textoTabelaAusente(t, o.exercicio), mtAtencao);
    }

    PedidoCsvLeiaute pedido;
    pedido.exercicio = o.exercicio;
    // --csv is split into folder and file name; --csv-pasta gives only the folder, and each file
    // is named after its table.
    if (!o.csv.empty()) {
        const fs::path arquivo = fs::absolute(caminhoDeTexto(o.csv)).lexically_normal();
        pedido.pasta = arquivo.parent_path();
        pedido.nomeArquivo = textoCaminho(arquivo.filename());
    } else {
        pedido.pasta = pastaAbsoluta(caminhoDeTexto(o.csvPasta));
    }
    const Resultado r = gerarArquivosCsvLeiaute(cdsLeiauteImpressao, tabelas, pedido);
    // A writing failure gives 2. Any other result that tests false is a warning and gives 1. On
    // success the message goes to standard output, and a missing named table still makes the
    // status 1.
    if (r.estado == Resultado::Estado::Falha) {
        s.mtdExibirMensagem(r.mensagem, mtErro);
        return 2;
    }
    if (!r) {
        s.mtdExibirMensagem(r.mensagem, mtAtencao);
        return 1;
    }
    std::cout << r.mensagem << "\n";
    return todas ? 0 : 1;
}

// --pdf: the print table of the tables, as the window's report prints it, written as PDF.
int exportarPdf(Sessao& s, const ConsultaLeiaute& consulta, const OpcoesMontagemLeiaute& montagem,
                const Opcoes& o, const std::vector<std::string>& tabelas) {
    Tabela cdsLeiauteImpressao;
    montarTabelaImpressao(consulta, o.exercicio, tabelas, montagem, cdsLeiauteImpressao);
    // Made absolute so the messages name the full folder.
    const fs::path destino = fs::absolute(caminhoDeTexto(o.pdf)).lexically_normal();
    const std::string erro = cli::gravarPdfLeiaute(cdsLeiauteImpressao, o.exercicio, o.subtitulo, o.impressao,
                                                   s.vgsVersaoPrograma, s.vgsVersaoRegras, destino);
    // An empty string from gravarPdfLeiaute means the file was written. The PDF path does not
    // check for missing tables, so it exits only 0 or 2.
    if (!erro.empty()) {
        s.mtdExibirMensagem("O arquivo \"" + textoCaminho(destino) + "\" não pôde ser gravado: " + erro,
                            mtErro);
        return 2;
    }
    std::cout << "Arquivo \"" << textoCaminho(destino.filename()) << "\" gerado em \""
              << textoCaminho(destino.parent_path()) << "\" com sucesso!\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Opcoes o;
    std::string erro;
    // Usage errors exit 2 before any file is read.
    if (!lerOpcoes(std::vector<std::string>(argv + 1, argv + argc), o, erro)) return falhaDeUso(erro);
    if (o.ajuda) {
        std::cout << kUso;
        return 0;
    }

    restaurarFormatoPadrao();
    cli::PortaLinhaDeComando porta;
    Sessao s(porta);
    s.usuarioLogado = cli::usuario();
    // A relative --programa is resolved from the current folder. The basic files check and the
    // rule load must both succeed, else the tool exits 2.
    s.vgsPastaPrograma = o.programa.empty() ? cli::pastaDoExecutavel() : fs::absolute(o.programa);
    if (!mtdVerificarArquivosBasicos(s)) return 2;
    if (const Resultado regras = mtdCarregarRegras(s); !regras) {
        std::cerr << "nevra-leiaute: a base de regras de " << s.vgsPastaPrograma.string()
                  << " não pôde ser carregada (" << regras.mensagem << ")\n";
        return 2;
    }

    // Built from the dictionary and validation tables that mtdCarregarRegras filled, so it must
    // come after the load.
    const ConsultaLeiaute consulta(s.cdsDicionarioTabela, s.cdsDicionarioCampo, s.cdsValidacao);
    OpcoesMontagemLeiaute montagem;
    montagem.regrasRelacionadas = o.impressao.regrasRelacionadas;
    // Passes the current local year to the layout assembly.
    montagem.anoAtual = anoCorrente();

    // Without names: every table of the exercise, in alphabetical order, as the print list offers them.
    std::vector<std::string> tabelas = o.tabelas;
    // Keeps only the tables that have fields, sorted by name, as the print list offers them.
    if (tabelas.empty()) {
        for (const std::string& t : consulta.tabelasDoExercicio(o.exercicio))
            if (consulta.temCampos(t)) tabelas.push_back(t);
        std::sort(tabelas.begin(), tabelas.end());
    }
    // An export replaces the listing, and --formato is then ignored.
    if (!o.csv.empty() || !o.csvPasta.empty()) return exportarCsv(s, consulta, montagem, o, tabelas);
    if (!o.pdf.empty()) return exportarPdf(s, consulta, montagem, o, tabelas);

    Tabela leiaute;
    criarTabelaLeiaute(leiaute);
    bool todas = true;
    for (const std::string& t : tabelas) {
        // Appends the table's rows to leiaute and returns how many were added. Zero rows for a
        // named table means it is not in the exercise's layout, which gives a warning and exit 1.
        // With no names given, every table comes from the exercise itself, so no warning is shown.
        if (consulta.mtdMontarLeiauteTabela(t, o.exercicio, leiaute, montagem) > 0 || o.tabelas.empty())
            continue;
        todas = false;
        s.mtdExibirMensagem(textoTabelaAusente(t, o.exercicio), mtAtencao);
    }

    // The rows of all the tables become one grid titled "LEIAUTE NEVRA " followed by the exercise.
    const Grade g = gradeLeiaute(leiaute, "LEIAUTE NEVRA " + o.exercicio);
    if (o.formato == "json")
        std::cout << saidaJson(g, o.exercicio, tabelas, porta.mensagens);
    else if (o.formato == "csv")
        std::cout << textoCsv(g);
    else
        std::cout << saidaTexto(g);
    std::cout.flush();
    // Returns 1 when any named table had no rows, after printing what was found.
    return todas ? 0 : 1;
}
