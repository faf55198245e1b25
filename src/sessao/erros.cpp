#include "sessao/erros.h"

#include <string.h>

#include <algorithm>
#include <exception>

#include "base/texto.h"

namespace nevra {

namespace {

// Columns of cdsErros, in this order (the hot path writes them by position).
enum ColunaErro : int { cNomeArquivo = 0, cDescricao, cNomeCampo, cNumLinha, cTipoErro, cSequencia };

constexpr size_t kTamanhoDescricao = 1024;
constexpr size_t kTamanhoNomeCampo = 50;
constexpr size_t kTamanhoRotulo = 80;

// Texts of internal failures of the platform: they say nothing about the user's data and are never
// shown as findings. They are searched in the upper-cased description; as they are ASCII but for one
// letter, ASCII upper-casing plus both cases of that letter find exactly what locale upper-casing
// would, without decoding every description of a run.
constexpr std::string_view kFalhasInternas[] = {"INVALID POINTER OPERATION",
                                                "FALHA CATASTRÓFICA",
                                                "FALHA CATASTRóFICA",
                                                "ORA-",
                                                "NOT FOUND",
                                                "OUT OF MEMORY",
                                                "ACCESS VIOLATION"};

bool falhaInterna(std::string_view descricao) {
    thread_local std::string maiuscula;
    maiuscula.assign(descricao);
    for (char& c : maiuscula)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // memmem skips by pairs of bytes; find() would stop at every "O", "N" or "A" of the text.
    for (auto t : kFalhasInternas)
        if (::memmem(maiuscula.data(), maiuscula.size(), t.data(), t.size())) return true;
    return false;
}

// Upper-cased file and field names: ASCII ones (nearly all) without decoding.
std::string maiusculasNome(std::string_view nome) {
    for (char c : nome)
        if (static_cast<unsigned char>(c) >= 0x80) return maiusculas(nome);
    return maiusculasAscii(nome);
}

// Pattern "#,###,##0" of the count caption; the thousands separator is "." whatever the decimal
// separator has become during the run.
std::string agruparMilhares(int64_t valor) {
    const uint64_t absoluto = valor < 0 ? 0 - static_cast<uint64_t>(valor) : static_cast<uint64_t>(valor);
    const std::string digitos = std::to_string(absoluto);
    std::string r;
    r.reserve(digitos.size() + digitos.size() / 3 + 1);
    if (valor < 0) r += '-';
    const size_t n = digitos.size();
    for (size_t i = 0; i < n; ++i) {
        r += digitos[i];
        const size_t resto = n - 1 - i;
        if (resto > 0 && resto % 3 == 0) r += '.';
    }
    return r;
}

// The description as stored: whole up to 1024 characters, else its first 1021 and "...".
std::string_view cortarDescricao(std::string_view d, std::string& cortada) {
    // Most descriptions are far shorter than the limit in bytes already.
    if (d.size() <= kTamanhoDescricao || comprimentoCaracteres(d) <= kTamanhoDescricao) return d;
    cortada.assign(primeirosCaracteres(d, kTamanhoDescricao - 3));
    cortada += "...";
    return cortada;
}

}  // namespace

std::string textoContagemErros(int64_t quantidade, bool filtroAplicado) {
    return agruparMilhares(quantidade) +
           (filtroAplicado ? " erro(s) no processamento (filtro aplicado):" : " erro(s) no processamento:");
}

void mtdLimparErros(Sessao& s) {
    armadilhaComMensagem(s, "Ocorreu um erro interno:", [&] {
        s.cdsErros.fechar();
        s.cdsErros.criar({
            {"NOMEARQUIVOXML", TipoCampo::Texto, 50},
            {"DESCRERRO", TipoCampo::Texto, static_cast<int>(kTamanhoDescricao)},
            {"NOMECAMPO", TipoCampo::Texto, static_cast<int>(kTamanhoNomeCampo)},
            {"NUMLINHA", TipoCampo::Inteiro, 0},
            {"TIPOERRO", TipoCampo::Texto, static_cast<int>(kTamanhoRotulo)},
            {"SEQUENCIA", TipoCampo::Inteiro, 0},
        });
        // One index, primary and unique, on the order of recording. Rows are appended in that order,
        // so the list is not reordered by it while a run records.
        s.cdsErros.adicionarIndice("iNOMEARQUIVOXML", "SEQUENCIA");
        s.cdsErros.definirRotulo(cNomeArquivo, "ARQUIVO");
        s.cdsErros.definirRotulo(cDescricao, "ERRO");
        s.cdsErros.definirRotulo(cNomeCampo, "CAMPO");
        s.cdsErros.definirRotulo(cNumLinha, "LINHA");
        s.visCampoOrdem = "NOMEARQUIVOXML";
        s.vibDescending = false;
        s.porta->telaAlterada(s.tela, Alteracao::Erros);
        s.repintar();
    });
}

void mtdRegistrarErro(Sessao& s, int64_t numLinha, std::string_view nomeArquivo, std::string_view rotulo,
                      const DataHora& /*momento: not stored*/, std::string_view nomeCampo,
                      std::string_view descricao) {
    s.vgbValidacaoSemErros = false;
    armadilhaComMensagem(s, "Ocorreu um erro na geração dos erros de validação:", [&] {
        if (falhaInterna(descricao)) return;
        if (!s.cdsErros.ativa()) mtdLimparErros(s);

        ++s.vgiQtdeErros;
        Tabela& t = s.cdsErros;
        t.anexar();
        t.definirTexto(cNomeArquivo, maiusculasNome(nomeArquivo));
        t.definirTexto(cNomeCampo, maiusculasNome(primeirosCaracteres(nomeCampo, kTamanhoNomeCampo)));
        t.definirInteiro(cNumLinha, numLinha);
        t.definirTexto(cTipoErro, primeirosCaracteres(rotulo, kTamanhoRotulo));
        t.definirInteiro(cSequencia, s.vgiQtdeErros);
        std::string cortada;
        t.definirTexto(cDescricao, cortarDescricao(descricao, cortada));
        t.gravar();

        // The count line goes with the list's change: one notice per finding, which a front end may
        // show later in a batch (a notice of its own would redraw the window for every finding).
        s.tela.textos[static_cast<size_t>(Rotulo::lblTituloErroProcessamento)] =
            textoContagemErros(s.vgiQtdeErros, false);
        s.porta->telaAlterada(s.tela, Alteracao::Erros);
        s.repintar();
    });
}

void mtdRegistrarErro(Sessao& s, int64_t numLinha, std::string_view nomeArquivo, std::string_view rotulo,
                      std::string_view nomeCampo, std::string_view descricao) {
    mtdRegistrarErro(s, numLinha, nomeArquivo, rotulo, s.relogio(), nomeCampo, descricao);
}

void RegistradorSessao::registrar(int64_t numLinha, std::string_view nomeArquivo, std::string_view rotulo,
                                  const DataHora& momento, std::string_view nomeCampo,
                                  std::string_view descricao) {
    mtdRegistrarErro(s_, numLinha, nomeArquivo, rotulo, momento, nomeCampo, descricao);
}

std::vector<Achado> lerAchados(const Sessao& s) {
    std::vector<Achado> r;
    const Tabela& t = s.cdsErros;
    if (!t.ativa()) return r;
    // Every row in the order it was recorded, whatever filter or order the grid has put on the list.
    const int n = t.quantidadeLinhasGravadas();
    r.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const LinhaTabela l = t.linhaGravada(i);
        Achado a;
        a.sequencia = l.comoInteiro(cSequencia);
        a.nomeArquivoXml = l.comoTexto(cNomeArquivo);
        a.nomeCampo = l.comoTexto(cNomeCampo);
        a.numLinha = l.comoInteiro(cNumLinha);
        a.tipoErro = l.comoTexto(cTipoErro);
        a.descricao = l.comoTexto(cDescricao);
        r.push_back(std::move(a));
    }
    // Rows are recorded in SEQUENCIA order; sorted only should that ever not hold.
    const auto porSequencia = [](const Achado& a, const Achado& b) { return a.sequencia < b.sequencia; };
    if (!std::is_sorted(r.begin(), r.end(), porSequencia)) std::stable_sort(r.begin(), r.end(), porSequencia);
    return r;
}

Grade gradeAchados(const std::vector<Achado>& achados) {
    using T = ColunaGrade::Tipo;
    Grade g;
    g.nome = "Erros";
    g.colunas = {{"SEQUENCIA", "SEQUENCIA", T::Inteiro, 0}, {"NOMEARQUIVOXML", "ARQUIVO", T::Texto, 0},
                 {"NOMECAMPO", "CAMPO", T::Texto, 0},       {"NUMLINHA", "LINHA", T::Inteiro, 0},
                 {"TIPOERRO", "TIPOERRO", T::Texto, 0},     {"DESCRERRO", "ERRO", T::Texto, 0}};
    g.linhas.reserve(achados.size());
    for (const Achado& a : achados)
        g.linhas.push_back({std::to_string(a.sequencia), a.nomeArquivoXml, a.nomeCampo,
                            std::to_string(a.numLinha), a.tipoErro, a.descricao});
    return g;
}

}  // namespace nevra
