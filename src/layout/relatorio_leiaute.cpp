// The printed layout's content: what each band and each cell says, and which cells are red.
#include "layout/relatorio_leiaute.h"

#include "base/texto.h"

namespace nevra {

namespace {

constexpr const char* kIncluidaAlterada = "... incluída/alterada em ";
// These eight blanks are appended to the update text only for tables that are not new in the
// exercise.
constexpr const char* kOitoBrancos = "        ";

// The letter each column is marked with in ALTERACAO (Ordem has none: it follows the year alone).
constexpr char kLetraAlteracao[kColunasRelatorio] = {0, 'C', 'D', 'H', 'T', 'O', 'V', 'R', 'G'};

// Column positions of a layout table; -1 for the ones it lacks.
struct ColunasLeiaute {
    // Each field holds the position of a column in the layout table, and each is used by texto()
    // below.
    int nomeTabela, ordem, nomeCampo, descCampo, chave, tipo, origem, valorValido, comentarioRegra,
        obrigatoriedade, anoAlteracao, alteracao, exercicioAtualizacao, descTabela, cargaEnvio, tabelaFixa;
    // The positions are looked up once for the whole layout table rather than once per row.
    explicit ColunasLeiaute(const Tabela& t)
        : nomeTabela(t.indiceCampo("NOMETABELA")),
          ordem(t.indiceCampo("ORDEMCAMPO")),
          nomeCampo(t.indiceCampo("NOMECAMPO")),
          descCampo(t.indiceCampo("DESCCAMPO")),
          chave(t.indiceCampo("CHAVE")),
          tipo(t.indiceCampo("TIPO_LEIUATE")),
          origem(t.indiceCampo("ORIGEMCAMPO")),
          valorValido(t.indiceCampo("VALORVALIDO")),
          comentarioRegra(t.indiceCampo("COMENTARIO_REGRA")),
          obrigatoriedade(t.indiceCampo("OBRIGATORIEDADE")),
          anoAlteracao(t.indiceCampo("ANO_ALTERACAO")),
          alteracao(t.indiceCampo("ALTERACAO")),
          exercicioAtualizacao(t.indiceCampo("EXERCICIO_ATUALIZACAO")),
          descTabela(t.indiceCampo("DESCTABELA")),
          cargaEnvio(t.indiceCampo("CARGAENVIO")),
          tabelaFixa(t.indiceCampo("TABELA_FIXA")) {}
};

// A negative position gives an empty text, so a layout table that lacks a column prints blank
// cells.
std::string texto(const LinhaTabela& l, int coluna) {
    return coluna < 0 ? std::string() : l.comoTexto(coluna);
}

// ORDEMCAMPO as printed: at least two digits, then ")".
std::string ordemImpressa(std::string ordem) {
    // Pads to two digits: "7" becomes "07)", "12" stays "12)", and an empty order prints as "00)".
    if (ordem.size() < 2) ordem.insert(0, 2 - ordem.size(), '0');
    return ordem + ")";
}

// A valid-value text too long to wrap (over 22 characters without a blank) is left out of the cell.
std::string valorValidoImpresso(std::string v) {
    // The length is measured with comprimentoCaracteres, and only the plain blank ' ' counts as a
    // place to break the text.
    if (comprimentoCaracteres(v) > 22 && v.find(' ') == std::string::npos) return {};
    return v;
}

// This runs on the first row of each table group. The table is new when EXERCICIO_ATUALIZACAO
// equals the exercise text exactly: "2024" in the exercise "2024" gives "... incluída/alterada em
// 2024" and "[ NOVIDADE para 2024 ]".
TabelaRelatorioLeiaute cabecalhoTabela(const LinhaTabela& l, const ColunasLeiaute& c, std::string_view e) {
    TabelaRelatorioLeiaute t;
    t.nome = texto(l, c.nomeTabela);
    const std::string atualizacao = texto(l, c.exercicioAtualizacao);
    t.novidadeNoExercicio = atualizacao == e;
    t.textoAtualizacao = kIncluidaAlterada + atualizacao;
    if (t.novidadeNoExercicio) {
        t.novidade = "[ NOVIDADE para " + std::string(e) + " ]";
    } else {
        t.textoAtualizacao += kOitoBrancos;
        t.novidade = "[ sem alteração para " + std::string(e) + " ]";
    }
    t.descricao = texto(l, c.descTabela);
    t.cargaEnvio = texto(l, c.cargaEnvio);
    t.tabelaFixa = "Tabela fixa: " + texto(l, c.tabelaFixa);
    return t;
}

LinhaRelatorioLeiaute linhaCampo(const LinhaTabela& l, const ColunasLeiaute& c, std::string_view e) {
    LinhaRelatorioLeiaute r;
    using C = ColunaRelatorio;
    r[C::Ordem].texto = ordemImpressa(texto(l, c.ordem));
    r[C::Campo].texto = texto(l, c.nomeCampo);
    r[C::Descricao].texto = texto(l, c.descCampo);
    r[C::Chave].texto = texto(l, c.chave);
    r[C::Tipo].texto = texto(l, c.tipo);
    r[C::Origem].texto = texto(l, c.origem);
    r[C::ValorValido].texto = valorValidoImpresso(texto(l, c.valorValido));
    r[C::Regras].texto = texto(l, c.comentarioRegra);
    r[C::Obrigatorio].texto = texto(l, c.obrigatoriedade);
    // The key cell is bold only when its text, uppercased in ASCII, is exactly "SIM".
    r[C::Chave].negrito = maiusculasAscii(r[C::Chave].texto) == "SIM";
    // A field changed in the exercise always has a red order cell. Each other cell turns red when
    // ALTERACAO contains that column's letter: an ALTERACAO of "CT" reddens the cells lettered 'C'
    // and 'T'. The loop starts at 1, so the zero letter of Ordem is never searched for.
    if (texto(l, c.anoAlteracao) == e) {
        const std::string alteracao = texto(l, c.alteracao);
        r[C::Ordem].vermelha = true;
        for (int i = 1; i < kColunasRelatorio; ++i)
            r.celulas[i].vermelha = alteracao.find(kLetraAlteracao[i]) != std::string::npos;
    }
    return r;
}

}  // namespace

void montarTabelaImpressao(const ConsultaLeiaute& consulta, std::string_view exercicio,
                           const std::vector<std::string>& lista, const OpcoesMontagemLeiaute& opcoes,
                           Tabela& cdsLeiauteImpressao) {
    // The print table is recreated empty, so nothing from an earlier print is left in it.
    criarTabelaLeiaute(cdsLeiauteImpressao, DestinoLeiaute::Impressao);
    for (const std::string& tabela : lista) {
        // A table that is listed but has no field rows, or has no row in force in the exercise, is
        // skipped. The others are appended in list order, so print order follows the chosen list.
        if (!consulta.temCampos(tabela) || !consulta.mtdTabelaNoExercicio(tabela, exercicio).existe())
            continue;
        consulta.mtdMontarLeiauteTabela(tabela, exercicio, cdsLeiauteImpressao, opcoes);
    }
    // Leaves the cursor on the first row, after each table's rows have been appended.
    cdsLeiauteImpressao.primeiro();
}

int RelatorioLeiaute::alturaCabecalhoTabela() const {
    // Four header heights, picked by whether the description and the loads are printed.
    if (opcoes.descricao) return opcoes.cargas ? 38 : 40;
    return opcoes.cargas ? 18 : 24;
}

std::vector<ColunaRelatorio> RelatorioLeiaute::colunasImpressas() const {
    using C = ColunaRelatorio;
    // The first five columns and Obrigatorio are always printed. Origem, ValorValido and Regras
    // fall between them, in that order, only when their options are set.
    std::vector<C> c = {C::Ordem, C::Campo, C::Descricao, C::Chave, C::Tipo};
    if (opcoes.tabelaOrigem) c.push_back(C::Origem);
    if (opcoes.valorValido) c.push_back(C::ValorValido);
    if (opcoes.observacao) c.push_back(C::Regras);
    c.push_back(C::Obrigatorio);
    return c;
}

RelatorioLeiaute montarRelatorioLeiaute(const Tabela& linhas, std::string_view exercicio,
                                        std::string_view subtitulo, const OpcoesImpressaoLeiaute& opcoes,
                                        std::string_view versaoPrograma, std::string_view versaoRegras) {
    RelatorioLeiaute r;
    r.exercicio = exercicio;
    r.titulo = tituloRelatorioLeiaute(exercicio);
    r.nomeRelatorio = "Leiaute NEVRA " + std::string(exercicio) + std::string(subtitulo);
    r.linhaSistema = linhaSistemaRelatorio(versaoPrograma, versaoRegras);
    r.opcoes = opcoes;
    // An inactive table still gives a report with its title, name and system line filled, but with
    // no tables.
    if (!linhas.ativa()) return r;
    const ColunasLeiaute c(linhas);
    // Rows are read in the table's view order. A new group starts whenever NOMETABELA differs from
    // the previous row's, so a table whose rows are not next to each other prints as two groups.
    for (int i = 0; i < linhas.quantidadeRegistros(); ++i) {
        const LinhaTabela l = linhas.linhaDaVisao(i);
        if (r.tabelas.empty() || r.tabelas.back().nome != texto(l, c.nomeTabela))
            r.tabelas.push_back(cabecalhoTabela(l, c, exercicio));
        r.tabelas.back().linhas.push_back(linhaCampo(l, c, exercicio));
    }
    return r;
}

const char* tituloColunaRelatorio(ColunaRelatorio c) {
    // The first two entries are both "Campo", so the order column and the name column carry the
    // same title.
    static constexpr const char* titulos[kColunasRelatorio] = {"Campo",
                                                               "Campo",
                                                               "Descrição",
                                                               "Chave?",
                                                               "Tipo do campo",
                                                               "Tabela origem da informação",
                                                               "Valor/formato válido",
                                                               "Regras/comentários/observações",
                                                               "Obrig.?"};
    return titulos[static_cast<int>(c)];
}

const std::vector<std::string>& notasRelatorioLeiaute() {
    // Built on first call; the empty entry separates the notes from the general rules.
    static const std::vector<std::string> notas = {
        "Notas:",
        "1) Todas as tabelas deverão ser geradas e enviadas no padrão XML \"ISO-8859-1\" ou \"UTF-8\".",
        "2) É considerada alteração no leiaute quando ocorrer a inclusão ou alteração de uma tabela ou do "
        "seu "
        "tipo de carga, e ainda: inclusão ou exclusão de campos, alteração do nome do campo, do tipo ou do "
        "tamanho, etc.",
        "3) Os itens em cor vermelha foram incluídos ou alterados no exercício de impressão do leiaute: "
        "alteração do nome, tipo ou tamanho; ou ainda: alteração como chave, formatos, valores válidos, "
        "regras, obrigatoriedade, etc.",
        "4) Quando o campo se referir a uma outra tabela do leiaute, pelas regras e ordens de validação, ele "
        "deverá existir primeiro nesta tabela. \"TI\" indica que é uma tabela interna, cujos valores são "
        "fixos e mantidos pelo KSA-QZ.",
        "5) \"Chave\" (marcados com o valor 'SIM') é um atributo ou a combinação de atributos que possuem a "
        "propriedade de identificar de forma única um registro da tabela, não permitindo duplicidade.",
        "6) As tabelas fixas são aquelas, que desde 2015, não podem ser reenviadas; sua manutenção deverá "
        "ocorrer através do portal do KSA/QZ.",
        "",
        "Regras gerais:",
        "a) os campos formatados como \"9999999999\" ou \"9999/AAAA\" deverão ser informados com \"0\" "
        "(zeros) a esquerda quando não atingirem o tamanho máximo do campo, ex.: \"0011/2017\".",
        "b) os campos de valores numéricos com casas decimais deverão ser separados com \".\" (ponto), ex.: "
        "\"2017.11\".",
        "c) os campos de datas deverão ser formatados como \"DD/MM/AAAA\" (DIA/MÊS/ANO).",
        "d) enviar uma DATA, um MÊS e/ou um ANO/EXERCÍCIO referente à carga sendo enviada, atendendo à "
        "observação presente na regra.",
        "e) os campos com nomes de arquivos PDFs ou RTFs deverão ser preenchidos como: "
        "\"SIGLA_AAAAMM_99999.PDF\" (CAMPO_ANOeMÊS_SEQUÊNCIA), ex.: \"CONT_201701_00011.PDF\".",
        "   Obs.: 1) a sequencia deverá conter 5 (cinco) dígitos preenchidos com \"0\" (zeros) à esquerda; "
        "2) "
        "os documentos PDFs e RTFs deverão ser enviados de acordo com o conteúdo solicitado no leiaute.",
    };
    return notas;
}

std::string textoTabelasListadas(int quantidade) {
    return ":: listadas " + std::to_string(quantidade) + " tabelas";
}

std::string parteSubtitulo(std::string_view subtitulo) {
    // An empty subtitle adds nothing; any other gets the " | " separator in front of it.
    return subtitulo.empty() ? std::string() : " | " + std::string(subtitulo);
}

std::string linhaSistemaRelatorio(std::string_view versaoPrograma, std::string_view versaoRegras) {
    return "NEVRA Pré-validação v" + std::string(versaoPrograma) + " | Regras v" + std::string(versaoRegras);
}

std::string tituloRelatorioLeiaute(std::string_view exercicio) {
    return "NEVRA Pré-validação - leiaute NEVRA " + std::string(exercicio);
}

}  // namespace nevra
