// nevra-leiaute: the layout rows of the rule base installed in the program folder, as the layout
// query lists them, for one exercise and the chosen tables (every table of the exercise when none is
// named). Users script it to compare the layouts of two exercises.
#include <algorithm>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "base/formato.h"
#include "base/texto.h"
#include "cli/comum.h"
#include "cli/saida.h"
#include "engine/carregar_regras.h"
#include "layout/leiaute.h"
#include "sessao/sessao.h"

namespace fs = std::filesystem;
using namespace nevra;

namespace {

constexpr const char* kUso =
    "uso: nevra-leiaute --exercicio AAAA [--tabela NOME]... [--programa PASTA]\n"
    "                   [--formato texto|csv|json] [--regras-relacionadas]\n"
    "  --exercicio AAAA        exercício do leiaute (2008 a 2026)\n"
    "  --tabela NOME           tabela a listar (repetível); sem ela, todas as tabelas do exercício\n"
    "  --programa PASTA        pasta do programa com DAT/ (padrão: a pasta do executável)\n"
    "  --formato F             texto (colunas separadas por tabulação), csv (\";\") ou json\n"
    "  --regras-relacionadas   regras também dos campos que vêm de outras tabelas\n"
    "saída: 0 tudo listado; 1 alguma tabela pedida não está no leiaute do exercício;\n"
    "       2 uso incorreto ou arquivos básicos ausentes\n";

struct Opcoes {
    std::string exercicio, programa, formato = "texto";
    std::vector<std::string> tabelas;
    bool regrasRelacionadas = false, ajuda = false;
};

int falhaDeUso(const std::string& motivo) {
    std::cerr << "nevra-leiaute: " << motivo << "\n" << kUso;
    return 2;
}

bool lerOpcoes(const std::vector<std::string>& a, Opcoes& o, std::string& erro) {
    for (size_t i = 0; i < a.size(); ++i) {
        const std::string& op = a[i];
        if (op == "--ajuda" || op == "-h" || op == "--help") {
            o.ajuda = true;
            continue;
        }
        if (op == "--regras-relacionadas") {
            o.regrasRelacionadas = true;
            continue;
        }
        if (op != "--exercicio" && op != "--tabela" && op != "--programa" && op != "--formato") {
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
        else
            o.formato = v;
    }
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
    for (const std::string& t : o.tabelas) {
        if (t.empty()) {
            erro = "nome de tabela vazio em --tabela";
            return false;
        }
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
    for (size_t c = 0; c < g.colunas.size(); ++c) r += (c ? "\t" : "") + g.colunas[c].nome;
    r += "\n";
    for (const auto& linha : g.linhas) {
        for (size_t c = 0; c < linha.size(); ++c) r += (c ? "\t" : "") + valorTexto(linha[c]);
        r += "\n";
    }
    return r;
}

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
    const std::time_t agora = std::time(nullptr);
    std::tm t{};
    localtime_r(&agora, &t);
    return t.tm_year + 1900;
}

}  // namespace

int main(int argc, char** argv) {
    Opcoes o;
    std::string erro;
    if (!lerOpcoes(std::vector<std::string>(argv + 1, argv + argc), o, erro)) return falhaDeUso(erro);
    if (o.ajuda) {
        std::cout << kUso;
        return 0;
    }

    restaurarFormatoPadrao();
    cli::PortaLinhaDeComando porta;
    Sessao s(porta);
    s.usuarioLogado = cli::usuario();
    s.vgsPastaPrograma = o.programa.empty() ? cli::pastaDoExecutavel() : fs::absolute(o.programa);
    if (!mtdVerificarArquivosBasicos(s)) return 2;
    if (const Resultado regras = mtdCarregarRegras(s); !regras) {
        std::cerr << "nevra-leiaute: a base de regras de " << s.vgsPastaPrograma.string()
                  << " não pôde ser carregada (" << regras.mensagem << ")\n";
        return 2;
    }

    const ConsultaLeiaute consulta(s.cdsDicionarioTabela, s.cdsDicionarioCampo, s.cdsValidacao);
    OpcoesMontagemLeiaute montagem;
    montagem.regrasRelacionadas = o.regrasRelacionadas;
    montagem.anoAtual = anoCorrente();

    // Without names: every table of the exercise, in alphabetical order, as the print list offers them.
    std::vector<std::string> tabelas = o.tabelas;
    if (tabelas.empty()) {
        for (const std::string& t : consulta.tabelasDoExercicio(o.exercicio))
            if (consulta.temCampos(t)) tabelas.push_back(t);
        std::sort(tabelas.begin(), tabelas.end());
    }

    Tabela leiaute;
    criarTabelaLeiaute(leiaute);
    bool todas = true;
    for (const std::string& t : tabelas) {
        if (consulta.mtdMontarLeiauteTabela(t, o.exercicio, leiaute, montagem) > 0 || o.tabelas.empty())
            continue;
        todas = false;
        s.mtdExibirMensagem(textoTabelaAusente(t, o.exercicio), mtAtencao);
    }

    const Grade g = gradeLeiaute(leiaute, "LEIAUTE NEVRA " + o.exercicio);
    if (o.formato == "json")
        std::cout << saidaJson(g, o.exercicio, tabelas, porta.mensagens);
    else if (o.formato == "csv")
        std::cout << textoCsv(g);
    else
        std::cout << saidaTexto(g);
    std::cout.flush();
    return todas ? 0 : 1;
}
