// The layout rows of a table in an exercise and their derived texts.
#include "layout/leiaute.h"

#include <algorithm>
#include <array>
#include <set>
#include <utility>

#include "base/formato.h"
#include "base/texto.h"

namespace nevra {

namespace {

constexpr const char* kNaoDefinida = "Não definida!";
constexpr const char* kEnvioExclusivo = "*ENVIO exclusivo para: ";
constexpr const char* kVerRegraOrigem = "(ver regra do campo na tabela origem)";
// Put in for empty placeholders; the phrases removed in mtdMontarRegrasCampo are the ones this
// replacement produces.
constexpr const char* kNaoSeAplica = "NÃO SE APLICA";
constexpr const char* kFuncaoValidacao = "Função de validação = ";
constexpr const char* kSemDescricaoTabela = "Sem descrição para a tabela!";
constexpr const char* kRegraRESPPA =
    "O conteúdo do campo deverá estar preenchido com um valor MAIOR ou IGUAL ao conteúdo do campo "
    "\"RESPPA_Data\"";

// Codes whose fields show no fixed valid contents (their values come from elsewhere).
constexpr std::array<std::string_view, 20> kCodigosSemConteudo = {
    "21", "22",  "42",  "54",  "59",  "63",  "87",  "88",  "92",  "98",
    "99", "107", "108", "116", "128", "131", "133", "135", "145", "155"};

// Anything but "S", including an empty or null value, reads as "NÃO".
std::string simNao(std::string_view v) {
    return v == "S" ? "SIM" : "NÃO";
}

// Empty or unknown codes show "---".
std::string obrigatoriedade(std::string_view v) {
    if (v == "S") return "SIM";
    if (v == "N") return "NÃO";
    if (v == "C") return "COND";
    return "---";
}

// A column's text ("" for a null), or "" when the table has no such column.
std::string texto(const LinhaTabela& l, int coluna) {
    return coluna < 0 ? std::string() : l.comoTexto(coluna);
}

// A missing column or a null date gives the year of a default DataHora, so linhaNoExercicio
// compares that year instead of skipping the row.
int anoData(const LinhaTabela& l, int coluna) {
    return coluna < 0 || l.nulo(coluna) ? DataHora{}.ano : l.comoDataHora(coluna).ano;
}

// Column positions of the field dictionary, found once per listing.
struct ColunasCampo {
    // Only NOMETABELA, NOMECAMPO, PRAZO and PRAZO_FINAL are required; the other positions may be
    // negative and are read through texto(), which gives "".
    int nomeTabela, nomeCampo, descCampo, mascara, chave, requerido, obrigatoriedade, tipoTamanho, codFuncao,
        anoAtualizacao, competencia, complemento, conteudo, valorValido, conteudoOpcional, origemCampo,
        comentario, alteracao, prazo, prazoFinal;
    explicit ColunasCampo(const Tabela& t)
        : nomeTabela(t.indiceCampoObrigatorio("NOMETABELA")),
          nomeCampo(t.indiceCampoObrigatorio("NOMECAMPO")),
          descCampo(t.indiceCampo("DESCCAMPO")),
          mascara(t.indiceCampo("MASCARA")),
          chave(t.indiceCampo("CHAVE")),
          requerido(t.indiceCampo("REQUERIDO")),
          obrigatoriedade(t.indiceCampo("OBRIGATORIEDADE")),
          tipoTamanho(t.indiceCampo("TIPO_TAMANHO")),
          codFuncao(t.indiceCampo("CODFUNCAO")),
          anoAtualizacao(t.indiceCampo("ANO_ATUALIZACAO")),
          competencia(t.indiceCampo("COMPETENCIA")),
          complemento(t.indiceCampo("COMPLEMENTO")),
          conteudo(t.indiceCampo("CONTEUDO")),
          valorValido(t.indiceCampo("VALORVALIDO")),
          conteudoOpcional(t.indiceCampo("CONTEUDO_OPCIONAL")),
          origemCampo(t.indiceCampo("ORIGEMCAMPO")),
          comentario(t.indiceCampo("COMENTARIO")),
          alteracao(t.indiceCampo("ALTERACAO")),
          prazo(t.indiceCampoObrigatorio("PRAZO")),
          prazoFinal(t.indiceCampoObrigatorio("PRAZO_FINAL")) {}
};

// The quoted items of a list, split at "," and sorted as text.
std::vector<std::string> itensOrdenados(std::string_view lista) {
    // Items are trimmed but keep their quotes, so callers compare with quoted codes such as
    // "'RPPS'". Duplicates stay. Example: "'02', '01'" gives "'01'", "'02'".
    std::vector<std::string> itens;
    if (lista.empty()) return itens;
    for (std::string& i : dividir(lista, ',')) itens.push_back(apararTexto(i));
    std::sort(itens.begin(), itens.end());
    return itens;
}

}  // namespace

// ---------------------------------------------------------------- layout table

std::vector<DefinicaoCampo> definicaoLeiaute(DestinoLeiaute destino) {
    // The print destination widens CONTEUDO_VALIDO, COMPLEMENTO and CONTEUDO_OPCIONAL to 4000 and
    // narrows VALORVALIDO to 300 and REGRA to 2000.
    const bool impressao = destino == DestinoLeiaute::Impressao;
    return {
        {"NOMETABELA", TipoCampo::Texto, 40},
        {"NO_LEIAUTE", TipoCampo::Inteiro, 0},
        {"NOMECAMPO", TipoCampo::Texto, 40},
        {"DESCCAMPO", TipoCampo::Texto, 200},
        {"CHAVE", TipoCampo::Texto, 3},
        {"OBRIGATORIO", TipoCampo::Texto, 3},
        {"TIPO_LEIUATE", TipoCampo::Texto, 20},
        {"FUNCAO", TipoCampo::Texto, 20},
        {"CONTEUDO_VALIDO", TipoCampo::Texto, impressao ? 4000 : 400},
        {"COMPLEMENTO", TipoCampo::Texto, impressao ? 4000 : 400},
        {"CONTEUDO_OPCIONAL", TipoCampo::Texto, impressao ? 4000 : 400},
        {"COMPETENCIA", TipoCampo::Texto, 100},
        {"COMENTARIO", TipoCampo::Texto, 4000},
        {"ORDEMCAMPO", TipoCampo::Inteiro, 0},
        {"ORIGEMCAMPO", TipoCampo::Texto, 200},
        {"DESCTABELA", TipoCampo::Texto, 4000},
        {"NOMEDESCCAMPO", TipoCampo::Texto, 300},
        {"VALORVALIDO", TipoCampo::Texto, impressao ? 300 : 500},
        {"CARGAENVIO", TipoCampo::Texto, 400},
        {"REGRA", TipoCampo::Texto, impressao ? 2000 : 4000},
        {"COMENTARIO_REGRA", TipoCampo::Texto, 6500},
        {"DATA_ULTIMA_ATUALIZACAO", TipoCampo::Data, 0},
        {"OBRIGATORIEDADE", TipoCampo::Texto, 7},
        {"EXERCICIO_ATUALIZACAO", TipoCampo::Texto, 4},
        {"TABELA_FIXA", TipoCampo::Texto, 3},
        {"MASCARA", TipoCampo::Texto, 300},
        {"ALTERACAO", TipoCampo::Texto, 20},
        {"ANO_ALTERACAO", TipoCampo::Texto, 4},
    };
}

void criarTabelaLeiaute(Tabela& tabela, DestinoLeiaute destino) {
    // The table is closed first so it can be created again with this destination's columns and
    // sizes.
    tabela.fechar();
    tabela.criar(definicaoLeiaute(destino));
    // The titles the grid, the copy and the exports show.
    for (int c = 0; c < tabela.quantidadeCampos(); ++c) {
        std::string titulo = tituloColunaLeiaute(tabela.campo(c).nome, destino);
        // Columns with no entry in the title list keep the label the table gives them.
        if (!titulo.empty()) tabela.definirRotulo(c, std::move(titulo));
    }
}

std::string tituloColunaLeiaute(std::string_view coluna, DestinoLeiaute destino) {
    static const std::pair<std::string_view, std::string_view> titulos[] = {
        {"NO_LEIAUTE", "Atualizado em"},
        {"NOMECAMPO", "Nome do campo"},
        {"DESCCAMPO", "Descrição"},
        {"CHAVE", "Chave?"},
        {"OBRIGATORIO", "Obrigatório?"},
        {"TIPO_LEIUATE", "Tipo do campo"},
        {"ORDEMCAMPO", "Ordem"},
        {"ORIGEMCAMPO", "Tabela origem do campo"},
        {"OBRIGATORIEDADE", "Obrigatório?"}};
    // Checked before the list because the list holds the other title for NO_LEIAUTE.
    if (coluna == "NO_LEIAUTE" && destino == DestinoLeiaute::Impressao) return "Existe desde";
    for (const auto& [nome, titulo] : titulos)
        if (nome == coluna) return std::string(titulo);
    return {};
}

Grade gradeLeiaute(const Tabela& leiaute, std::string nome) {
    using T = ColunaGrade::Tipo;
    Grade g;
    g.nome = std::move(nome);
    // An inactive table gives a grid with only its name, with no columns or rows.
    if (!leiaute.ativa()) return g;
    for (int c = 0; c < leiaute.quantidadeCampos(); ++c) {
        const Campo& campo = leiaute.campo(c);
        const T tipo = campo.tipo == TipoCampo::Inteiro ? T::Inteiro
                       : campo.tipo == TipoCampo::Data  ? T::Data
                                                        : T::Texto;
        // The title is looked up with the default destination, so the grid uses the list's titles.
        // Every column gets width 0.
        g.colunas.push_back({campo.nome, tituloColunaLeiaute(campo.nome), tipo, 0});
    }
    g.linhas.reserve(static_cast<size_t>(leiaute.quantidadeRegistros()));
    // Rows are taken in the table's present view order, with every value as text.
    for (int r = 0; r < leiaute.quantidadeRegistros(); ++r) {
        const LinhaTabela l = leiaute.linhaDaVisao(r);
        std::vector<std::string> valores;
        valores.reserve(g.colunas.size());
        for (int c = 0; c < leiaute.quantidadeCampos(); ++c) valores.push_back(l.comoTexto(c));
        g.linhas.push_back(std::move(valores));
    }
    return g;
}

// ---------------------------------------------------------------- exercises and texts

std::optional<int> anoExercicio(std::string_view exercicio) {
    // Only one to four digits after trimming are accepted, so the parse below cannot fail.
    // Example: " 2024 " gives 2024; "20241" and "24a" give nullopt.
    const std::string_view e = aparar(exercicio);
    if (e.empty() || e.size() > 4 ||
        !std::all_of(e.begin(), e.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return static_cast<int>(*lerInteiro(e));
}

bool linhaNoExercicio(const LinhaTabela& linha, int colPrazo, int colPrazoFinal, int ano) {
    // Both ends are inclusive. Example: PRAZO in 2015, PRAZO_FINAL in 2020 and year 2020 gives
    // true; year 2021 gives false.
    return anoData(linha, colPrazo) <= ano && anoData(linha, colPrazoFinal) >= ano;
}

std::string mtdCargasDaTabela(std::string_view exercicio, std::string_view usadaNaCarga, int anoAtual) {
    const std::optional<int> ano = anoExercicio(exercicio);
    std::string r = "Em ";
    r += exercicio;
    // Past tense is used only when the exercise is valid and the current year is later. An invalid
    // exercise always reads "pode".
    r += ano && anoAtual > *ano ? " podia" : " pode";
    r += " ser enviada na(s) carga(s):";
    // Exercises compared as text, as the selectors hold them.
    const bool de2020 = exercicio >= std::string_view("2020");
    const bool de2026 = exercicio >= std::string_view("2026");
    struct Carga {
        std::string_view codigo, linha;
        bool vale;
    };
    // Each code is listed once; `vale` decides whether a listed code appears for this exercise.
    const Carga cargas[] = {
        {"'00'", "(X) Peças de planejamento", true},
        {"'99'", "(X) Inicial", true},
        {"'MS'", "(X) Mensal", !de2020},
        {"'CT'", "(X) Contabilidade Pública", de2020},
        {"'CC'", "(X) Contratos e Convênios", de2020},
        {"'13'", "(X) Encerramento", de2020},
        {"'FP'", "(X) Folha de Pagamento", de2020},
        {"'PA'", "(X) Patrimônio e Administrativo", de2020},
        {"'EP'", "(X) Emenda Parlamentar", de2026},
        {"'BP'", "(X) Benefícios Previdenciários", true},
        {"'CP'", "(X) Concursos Públicos", true},
        {"'PL'", "(X) Processos Licitatórios", true},
        {"'20'", "(X) Contas de Governo", true},
        {"'24'", "(X) Decretos Legislativos", true},
        {"'21'", "(X) Especial do PPA", true},
        {"'22'", "(X) Especial da LDO", true},
        {"'23'", "(X) Especial da LOA", true},
    };
    // Lines follow the sorted order of the items, not the order of this table. Unknown codes add
    // nothing, and a known code that does not apply also adds nothing. Every line is preceded by a
    // CR, so the heading ends up on its own line.
    for (const std::string& item : itensOrdenados(usadaNaCarga)) {
        for (const Carga& c : cargas) {
            if (c.codigo != item) continue;
            if (c.vale) {
                r += '\r';
                r += c.linha;
            }
            break;
        }
    }
    return r;
}

std::string mtdPublicoDaTabela(std::string_view exclusivoPara) {
    std::string r;
    for (const std::string& item : itensOrdenados(exclusivoPara)) {
        // Only these four quoted codes are shown; others are ignored, and repeated items repeat.
        if (item == "'RPPS'")
            r += "Previdências Municipais, ";
        else if (item == "'RPPSe'")
            r += "Previdências Estaduais, ";
        else if (item == "'01'")
            r += "Prefeituras, ";
        else if (item == "'02'")
            r += "Câmaras, ";
    }
    // Removes the trailing ", " after the last audience; with no match the result stays "".
    if (r.size() >= 2) r.resize(r.size() - 2);
    return r;
}

// Matches are counted without overlap, because each search resumes after the previous match.
// Example: "aa" in "aaa" gives 1.
int mtdContarOcorrencias(std::string_view padrao, std::string_view texto) {
    if (padrao.empty() || texto.empty()) return 0;
    int n = 0;
    for (size_t p = texto.find(padrao); p != std::string_view::npos;
         p = texto.find(padrao, p + padrao.size()))
        ++n;
    return n;
}

std::vector<std::string> exerciciosLeiaute() {
    std::vector<std::string> r;
    // Newest first, from 2026 down to 2008: 19 entries.
    for (int ano = 2026; ano >= 2008; --ano) r.push_back(std::to_string(ano));
    return r;
}

std::string textoTabelaSelecionada(std::string_view tabela) {
    return "...tabela \"" + std::string(tabela) + "\" selecionada";
}
std::string textoCampoSelecionado(std::string_view campo) {
    return "\"" + std::string(campo) + "\" selecionado:";
}
std::string textoTabelaAusente(std::string_view tabela, std::string_view exercicio) {
    return "A tabela \"" + std::string(tabela) + "\" não está presente no leiaute do exercício de \"" +
           std::string(exercicio) + "\"!";
}

// ---------------------------------------------------------------- the consultation

ConsultaLeiaute::ConsultaLeiaute(const Tabela& cdsDicionarioTabela, const Tabela& cdsDicionarioCampo,
                                 const Tabela& cdsValidacao)
    : tabelas_(cdsDicionarioTabela), campos_(cdsDicionarioCampo), validacoes_(cdsValidacao) {
    // The maps are built only here and hold saved-row indices. primeiroCampo_ keeps the first
    // field row of each table because try_emplace ignores later duplicates. linhasTabela_ keeps
    // every row of a table in saved order. validacao_ keeps the first row of each code.
    if (campos_.ativa()) {
        const int nome = campos_.indiceCampoObrigatorio("NOMETABELA");
        for (int i = 0; i < campos_.quantidadeLinhasGravadas(); ++i)
            primeiroCampo_.try_emplace(campos_.linhaGravada(i).comoTexto(nome), i);
    }
    if (tabelas_.ativa()) {
        const int nome = tabelas_.indiceCampoObrigatorio("NOMETABELA");
        for (int i = 0; i < tabelas_.quantidadeLinhasGravadas(); ++i)
            linhasTabela_[tabelas_.linhaGravada(i).comoTexto(nome)].push_back(i);
    }
    if (validacoes_.ativa()) {
        const int codigo = validacoes_.indiceCampoObrigatorio("CODIGO");
        for (int i = 0; i < validacoes_.quantidadeLinhasGravadas(); ++i)
            validacao_.try_emplace(validacoes_.linhaGravada(i).comoTexto(codigo), i);
    }
}

// Gives the first saved row of the table whose period contains the year, or an empty row when the
// exercise is not a valid year or the table is unknown.
LinhaTabela ConsultaLeiaute::mtdTabelaNoExercicio(std::string_view tabela, std::string_view exercicio) const {
    const std::optional<int> ano = anoExercicio(exercicio);
    const auto it = linhasTabela_.find(std::string(tabela));
    if (!ano || it == linhasTabela_.end()) return {};
    const int prazo = tabelas_.indiceCampoObrigatorio("PRAZO");
    const int prazoFinal = tabelas_.indiceCampoObrigatorio("PRAZO_FINAL");
    for (int i : it->second) {
        const LinhaTabela l = tabelas_.linhaGravada(i);
        if (linhaNoExercicio(l, prazo, prazoFinal, *ano)) return l;
    }
    return {};
}

bool ConsultaLeiaute::temCampos(std::string_view tabela) const {
    // This only checks that some field row names the table; it does not check any exercise.
    return primeiroCampo_.count(std::string(tabela)) > 0;
}

std::string ConsultaLeiaute::mtdMontarRegrasCampo(const CampoRegras& c) const {
    // With no function codes there are no rules at all.
    if (c.codFuncao.empty()) return {};
    // A missing validation table or DESCRICAO column makes every rule the generic "Função de
    // validação = code" text.
    const int descricao = validacoes_.ativa() ? validacoes_.indiceCampo("DESCRICAO") : -1;
    // Spaces the quoted list items. Example: "'A','B'" becomes "'A', 'B'".
    const std::string conteudo = substituirTudo(c.conteudo, "','", "', '");
    const std::string opcional = substituirTudo(c.conteudoOpcional, "','", "', '");
    // The mask falls back to the field's VALORVALIDO when MASCARA is empty.
    const std::string mascara = !c.mascara.empty() ? c.mascara : c.valorValido;
    const std::string descCampo = maiusculas(c.descCampo);
    std::string r;
    int n = 0;
    // Rules are numbered from 1 in the order of the '|'-separated codes, and each rule after the
    // first starts on a new line. Example: "5|12" gives "REGRA 1: ...\rREGRA 2: ...". A described
    // rule ends with a blank; the generic one does not.
    for (const std::string& codigo : dividir(c.codFuncao, '|')) {
        ++n;
        if (n > 1) r += '\r';
        r += "REGRA " + std::to_string(n) + ": ";
        const auto it = validacao_.find(codigo);
        if (it == validacao_.end() || descricao < 0) {
            r += kFuncaoValidacao + codigo;
            continue;
        }
        // Code 5 for a field whose competence is C.RESPPA_Data uses a fixed text instead of the
        // stored description.
        std::string t = c.competencia == "C.RESPPA_Data" && codigo == "5"
                            ? std::string(kRegraRESPPA)
                            : validacoes_.linhaGravada(it->second).comoTexto(descricao);
        t = substituirTudo(t, "$NOMECAMPO", c.nomeCampo);
        // When the description or mask is empty, its placeholder is left in the text as it is.
        if (!c.descCampo.empty()) t = substituirTudo(t, "$DESCCAMPO", descCampo);
        t = substituirTudo(t, "$COMPETENCIA", c.competencia.empty() ? kNaoSeAplica : c.competencia);
        if (!mascara.empty()) t = substituirTudo(t, "$MASCARA", mascara);
        t = substituirTudo(t, "$COMPLEMENTO", c.complemento.empty() ? kNaoSeAplica : c.complemento);
        t = substituirTudo(t, "$CONTEUDO_VALIDO", c.conteudo.empty() ? kNaoSeAplica : conteudo);
        t = substituirTudo(t, "$CONTEUDO_OPCIONAL", c.conteudoOpcional.empty() ? kNaoSeAplica : opcional);
        // The order matters: the removals below match phrases that only exist after "NÃO SE
        // APLICA" has replaced empty placeholders, so they must run last.
        t = substituirTudo(t, "= CARGA", "COMPETÊNCIA DA CARGA");
        if (!c.conteudoOpcional.empty())
            t = substituirTudo(t, "esfera de governo \"'E'\"", "esfera de governo \"ESTADUAL\"");
        t = substituirTudo(t, ", quando o conteúdo do campo \"NÃO SE APLICA\" for \"NÃO SE APLICA\"", "");
        t = substituirTudo(t, "com \"NÃO SE APLICA\", ", "");
        t = substituirTudo(t, "EXERCÍCIO_OU_ZERO", "EXERCÍCIO ou ZERO");
        r += t;
        r += ' ';
    }
    return r;
}

int ConsultaLeiaute::mtdMontarLeiauteTabela(std::string_view tabela, std::string_view exercicio,
                                            Tabela& destino, const OpcoesMontagemLeiaute& opcoes) const {
    const auto primeiro = primeiroCampo_.find(std::string(tabela));
    const std::optional<int> ano = anoExercicio(exercicio);
    // An unknown table or an invalid exercise writes nothing and gives 0; an active destination is
    // still moved to its first row.
    if (primeiro == primeiroCampo_.end() || !ano) {
        if (destino.ativa()) destino.primeiro();
        return 0;
    }
    // The field-dictionary columns are located on every call; a missing required one stops here,
    // before any row is added.
    const ColunasCampo cc(campos_);

    // What comes from the table row in force: the same for every field.
    const LinhaTabela linhaTabela = mtdTabelaNoExercicio(tabela, exercicio);
    std::string descTabela = kNaoDefinida, exercicioAtualizacao, tabelaFixa, cargaEnvio;
    std::optional<DataHora> dataAtualizacao;
    // With no table row in force, every field row shows "Não definida!" as the table description,
    // has empty load, fixed and update texts, and has no date.
    if (linhaTabela.existe()) {
        descTabela = texto(linhaTabela, linhaTabela.indiceCampo("DESCTABELA"));
        const std::string publico =
            mtdPublicoDaTabela(texto(linhaTabela, linhaTabela.indiceCampo("EXCLUSIVO_PARA")));
        if (!publico.empty()) descTabela += "\r" + std::string(kEnvioExclusivo) + publico;
        const int data = linhaTabela.indiceCampo("DATA_ULTIMA_ATUALIZACAO");
        if (data >= 0 && !linhaTabela.nulo(data)) dataAtualizacao = linhaTabela.comoDataHora(data);
        exercicioAtualizacao = texto(linhaTabela, linhaTabela.indiceCampo("EXERCICIO_ATUALIZACAO"));
        tabelaFixa = simNao(texto(linhaTabela, linhaTabela.indiceCampo("TABELA_FIXA")));
        cargaEnvio = mtdCargasDaTabela(
            exercicio, texto(linhaTabela, linhaTabela.indiceCampo("USADA_NA_CARGA")), opcoes.anoAtual);
    }

    struct ColunasDestino {
        int nomeTabela, noLeiaute, nomeCampo, descCampo, chave, obrigatorio, tipo, funcao, conteudoValido,
            complemento, conteudoOpcional, competencia, comentario, ordem, origem, descTabela, nomeDesc,
            valorValido, cargaEnvio, regra, comentarioRegra, dataAtualizacao, obrigatoriedade,
            exercicioAtualizacao, tabelaFixa, mascara, alteracao, anoAlteracao;
    };
    // Every destination column is required, so the destination must have the columns of
    // definicaoLeiaute, as criarTabelaLeiaute creates them.
    const ColunasDestino d{destino.indiceCampoObrigatorio("NOMETABELA"),
                           destino.indiceCampoObrigatorio("NO_LEIAUTE"),
                           destino.indiceCampoObrigatorio("NOMECAMPO"),
                           destino.indiceCampoObrigatorio("DESCCAMPO"),
                           destino.indiceCampoObrigatorio("CHAVE"),
                           destino.indiceCampoObrigatorio("OBRIGATORIO"),
                           destino.indiceCampoObrigatorio("TIPO_LEIUATE"),
                           destino.indiceCampoObrigatorio("FUNCAO"),
                           destino.indiceCampoObrigatorio("CONTEUDO_VALIDO"),
                           destino.indiceCampoObrigatorio("COMPLEMENTO"),
                           destino.indiceCampoObrigatorio("CONTEUDO_OPCIONAL"),
                           destino.indiceCampoObrigatorio("COMPETENCIA"),
                           destino.indiceCampoObrigatorio("COMENTARIO"),
                           destino.indiceCampoObrigatorio("ORDEMCAMPO"),
                           destino.indiceCampoObrigatorio("ORIGEMCAMPO"),
                           destino.indiceCampoObrigatorio("DESCTABELA"),
                           destino.indiceCampoObrigatorio("NOMEDESCCAMPO"),
                           destino.indiceCampoObrigatorio("VALORVALIDO"),
                           destino.indiceCampoObrigatorio("CARGAENVIO"),
                           destino.indiceCampoObrigatorio("REGRA"),
                           destino.indiceCampoObrigatorio("COMENTARIO_REGRA"),
                           destino.indiceCampoObrigatorio("DATA_ULTIMA_ATUALIZACAO"),
                           destino.indiceCampoObrigatorio("OBRIGATORIEDADE"),
                           destino.indiceCampoObrigatorio("EXERCICIO_ATUALIZACAO"),
                           destino.indiceCampoObrigatorio("TABELA_FIXA"),
                           destino.indiceCampoObrigatorio("MASCARA"),
                           destino.indiceCampoObrigatorio("ALTERACAO"),
                           destino.indiceCampoObrigatorio("ANO_ALTERACAO")};

    const std::string nomeTabela(tabela);
    int ordem = 0;
    // The scan starts at the table's first field row and stops at the first row of another table.
    // It relies on a table's field rows being saved together; rows outside the exercise are
    // skipped but do not stop the scan.
    for (int i = primeiro->second; i < campos_.quantidadeLinhasGravadas(); ++i) {
        const LinhaTabela c = campos_.linhaGravada(i);
        if (c.comoTexto(cc.nomeTabela) != nomeTabela) break;
        if (!linhaNoExercicio(c, cc.prazo, cc.prazoFinal, *ano)) continue;

        const std::string nomeCampo = texto(c, cc.nomeCampo), descCampo = texto(c, cc.descCampo);
        const std::string codFuncao = texto(c, cc.codFuncao), conteudo = texto(c, cc.conteudo);
        const std::string valorValidoCampo = texto(c, cc.valorValido), origem = texto(c, cc.origemCampo);
        const std::string comentario = texto(c, cc.comentario), obrig = texto(c, cc.obrigatoriedade);
        const std::string anoAtualizacao = texto(c, cc.anoAtualizacao);

        // Valid contents: function codes are matched as parts of the CODFUNCAO text.
        std::string conteudoValido, valorValido;
        // This is a substring test, so any code text containing "30" takes this branch. Example:
        // conteudo "'A','B'" gives "00, 'A','B'" in both columns.
        if (contem(codFuncao, "30")) {
            conteudoValido = valorValido = "00, " + conteudo;
        } else if (std::none_of(kCodigosSemConteudo.begin(), kCodigosSemConteudo.end(),
                                [&](std::string_view k) { return contem(codFuncao, k); })) {
            conteudoValido = conteudo;
            if (!valorValidoCampo.empty())
                valorValido = valorValidoCampo;
            else if (!conteudo.empty())
                valorValido = substituirTudo(substituirTudo(conteudo, "'", ""), ",", ", ");
        }

        // Rules: built for the field's own checks; a field that takes its value from another table
        // points there instead, unless the rules of related tables are asked for.
        std::string regra;
        // Rules are built for all fields when related rules are asked for. Otherwise they are
        // built for an origin containing "TI.", for a conditional field with an origin, or for a
        // field with no origin that has codes.
        const bool montar = opcoes.regrasRelacionadas || (!origem.empty() && contem(origem, "TI.")) ||
                            (!origem.empty() && obrig == "C") || (origem.empty() && !codFuncao.empty());
        if (montar) {
            regra = mtdMontarRegrasCampo({codFuncao, nomeCampo, descCampo, conteudo, texto(c, cc.competencia),
                                          texto(c, cc.complemento), texto(c, cc.conteudoOpcional),
                                          valorValidoCampo, texto(c, cc.mascara)});
        } else {
            // Skipped fields point to the origin only when they have no comment of their own, and
            // they lose the valid value shown.
            if (!origem.empty() && comentario.empty()) regra = kVerRegraOrigem;
            valorValido.clear();
        }
        // The comment and the rule are joined by a CR; when there is no comment, the rule stands
        // alone.
        std::string comentarioRegra = comentario;
        if (!comentario.empty() && !regra.empty())
            comentarioRegra += "\r" + regra;
        else if (comentario.empty())
            comentarioRegra = regra;

        // Each field in force adds one new row, committed by gravar() at the end.
        destino.anexar();
        destino.definirTexto(d.nomeTabela, nomeTabela);
        destino.definirTexto(d.descTabela, descTabela);
        if (dataAtualizacao) destino.definirDataHora(d.dataAtualizacao, *dataAtualizacao);
        destino.definirTexto(d.exercicioAtualizacao, exercicioAtualizacao);
        destino.definirTexto(d.tabelaFixa, tabelaFixa);
        destino.definirTexto(d.anoAlteracao, anoAtualizacao);
        destino.definirTexto(d.cargaEnvio, cargaEnvio);
        destino.definirTexto(d.nomeCampo, nomeCampo);
        destino.definirTexto(d.descCampo, descCampo);
        destino.definirTexto(d.mascara, texto(c, cc.mascara));
        destino.definirTexto(d.nomeDesc, nomeCampo + " | " + descCampo);
        destino.definirTexto(d.chave, simNao(texto(c, cc.chave)));
        destino.definirTexto(d.obrigatorio, simNao(texto(c, cc.requerido)));
        destino.definirTexto(d.obrigatoriedade, obrigatoriedade(obrig));
        destino.definirTexto(d.tipo, texto(c, cc.tipoTamanho));
        destino.definirTexto(d.funcao, codFuncao);
        // NO_LEIAUTE is set only when the field's update year reads as an integer; otherwise it is
        // left unset.
        if (const std::optional<int64_t> n = lerInteiro(anoAtualizacao))
            destino.definirInteiro(d.noLeiaute, *n);
        destino.definirTexto(d.competencia, texto(c, cc.competencia));
        destino.definirTexto(d.complemento, texto(c, cc.complemento));
        destino.definirTexto(d.conteudoValido, conteudoValido);
        destino.definirTexto(d.valorValido, valorValido);
        destino.definirTexto(d.conteudoOpcional, texto(c, cc.conteudoOpcional));
        // The field order counts written rows from 1, so the final value is also the count this
        // method returns.
        destino.definirInteiro(d.ordem, ++ordem);
        destino.definirTexto(d.origem, origem);
        destino.definirTexto(d.comentario, comentario);
        destino.definirTexto(d.alteracao, texto(c, cc.alteracao));
        destino.definirTexto(d.regra, regra);
        destino.definirTexto(d.comentarioRegra, comentarioRegra);
        destino.gravar();
    }
    // The cursor is left on the first row for whoever reads the destination next.
    destino.primeiro();
    return ordem;
}

std::optional<std::string> ConsultaLeiaute::descricaoTabela(std::string_view tabela,
                                                            std::string_view exercicio, int anoAtual) const {
    // Gives nullopt when the table has no row in force for the exercise.
    const LinhaTabela l = mtdTabelaNoExercicio(tabela, exercicio);
    if (!l.existe()) return std::nullopt;
    const std::string desc = texto(l, l.indiceCampo("DESCTABELA"));
    const std::string publico = mtdPublicoDaTabela(texto(l, l.indiceCampo("EXCLUSIVO_PARA")));
    // The text is built as the name, update exercise and fixed flag, then a blank line, the
    // description, the exclusive audience if any, a blank line and the loads. Lines are separated
    // by a CR.
    std::string r = "TABELA: \"" + texto(l, l.indiceCampo("NOMETABELA")) + "\"\r";
    r += "INCLUÍDA/ATUALIZADA EM \"" + texto(l, l.indiceCampo("EXERCICIO_ATUALIZACAO")) + "\"\r";
    r += "TABELA FIXA: \"" + simNao(texto(l, l.indiceCampo("TABELA_FIXA"))) + "\"\r\r";
    r += desc.empty() ? std::string(kSemDescricaoTabela) : desc;
    r += '\r';
    if (!publico.empty()) r += std::string(kEnvioExclusivo) + publico + "\r";
    r += '\r';
    r += mtdCargasDaTabela(exercicio, texto(l, l.indiceCampo("USADA_NA_CARGA")), anoAtual);
    return r;
}

std::vector<std::string> ConsultaLeiaute::tabelasDoExercicio(std::string_view exercicio) const {
    std::vector<std::string> r;
    const std::optional<int> ano = anoExercicio(exercicio);
    if (!ano || !tabelas_.ativa()) return r;
    const int nome = tabelas_.indiceCampoObrigatorio("NOMETABELA");
    const int prazo = tabelas_.indiceCampoObrigatorio("PRAZO"),
              fim = tabelas_.indiceCampoObrigatorio("PRAZO_FINAL");
    // The set removes repeated names while the vector keeps the saved order in which each name
    // first appears.
    std::set<std::string> vistos;
    for (int i = 0; i < tabelas_.quantidadeLinhasGravadas(); ++i) {
        const LinhaTabela l = tabelas_.linhaGravada(i);
        if (!linhaNoExercicio(l, prazo, fim, *ano)) continue;
        std::string n = l.comoTexto(nome);
        if (vistos.insert(n).second) r.push_back(std::move(n));
    }
    return r;
}

std::vector<std::string> ConsultaLeiaute::tabelasComCampo(std::string_view nomeCampo,
                                                          std::string_view exercicio) const {
    std::vector<std::string> r;
    const std::optional<int> ano = anoExercicio(exercicio);
    if (!ano || !campos_.ativa()) return r;
    const ColunasCampo cc(campos_);
    std::set<std::string> vistos;
    for (int i = 0; i < campos_.quantidadeLinhasGravadas(); ++i) {
        const LinhaTabela l = campos_.linhaGravada(i);
        // The field name must match exactly, and the field row must be in force for the year.
        if (l.comoTexto(cc.nomeCampo) != nomeCampo || !linhaNoExercicio(l, cc.prazo, cc.prazoFinal, *ano))
            continue;
        std::string n = l.comoTexto(cc.nomeTabela);
        if (vistos.insert(n).second) r.push_back(std::move(n));
    }
    return r;
}

std::vector<std::string> ConsultaLeiaute::nomesCampos(bool soChaves) const {
    std::set<std::string> nomes;
    if (campos_.ativa()) {
        const int nome = campos_.indiceCampoObrigatorio("NOMECAMPO"), chave = campos_.indiceCampo("CHAVE");
        for (int i = 0; i < campos_.quantidadeLinhasGravadas(); ++i) {
            const LinhaTabela l = campos_.linhaGravada(i);
            // Without a CHAVE column, texto() gives "", so asking for keys only returns nothing.
            // The set gives sorted names with no repeats.
            if (!soChaves || texto(l, chave) == "S") nomes.insert(l.comoTexto(nome));
        }
    }
    return {nomes.begin(), nomes.end()};
}

}  // namespace nevra
