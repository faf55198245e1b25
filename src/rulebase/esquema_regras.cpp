/*
 * Defines the three fixed rule schemas (tables, fields, validations) and helpers to search them
 * and turn them into field definitions. Each schema is a function-local static giving two XML file
 * names, a .tsv name and an ordered list of columns, each with a conversion and a width.
 * esquemasRegras lists all three in a fixed order, and definicaoDicionario maps one schema's
 * columns to field definitions in the same order, so column positions stay aligned.
 */
#include "rulebase/esquema_regras.h"

#include <cstdio>

#include "base/texto.h"

namespace nevra {

namespace {
// One-letter aliases keep the column tables compact, one entry per column.
constexpr ConversaoRegra T = ConversaoRegra::Texto;
constexpr ConversaoRegra I = ConversaoRegra::Inteiro;
constexpr ConversaoRegra D = ConversaoRegra::Data;
}  // namespace

// Case-insensitive linear search returning the first match's position, or -1 when no column has
// the name.
int EsquemaRegras::indice(std::string_view nome) const {
    for (size_t i = 0; i < colunas.size(); ++i)
        if (iguaisSemCaixa(colunas[i].nome, nome)) return static_cast<int>(i);
    return -1;
}

const EsquemaRegras& esquemaTabelas() {
    // Integer and date columns carry width 0; only text columns give a width.
    static const EsquemaRegras e{"DAT/NEVRA_PRE1.XML",
                                 "NEVRA_PRE1.XML",
                                 "TABELAS.tsv",
                                 {
                                     {"CODTABELA", I, 0},
                                     {"NATUREZACARGA", T, 10},
                                     {"NOMETABELA", T, 40},
                                     {"PRAZO", D, 0},
                                     {"OBRIGATORIO_XX", T, 100},
                                     {"ANO_MES_OBRIGATORIEDADE", T, 100},
                                     {"NATUREZA_TABELA", T, 1},
                                     {"TIPO_TABELA", T, 1},
                                     {"PRAZO_FINAL", D, 0},
                                     {"USADA_NA_CARGA", T, 100},
                                     {"DESCTABELA", T, 4000},
                                     {"DATA_ULTIMA_ATUALIZACAO", D, 0},
                                     {"EXERCICIO_ATUALIZACAO", T, 4},
                                     {"TABELA_FIXA", T, 1},
                                     {"CODFUNCAO", T, 20},
                                     {"EXCECAO", T, 60},
                                     {"EXCLUSIVO_PARA", T, 100},
                                 }};
    return e;
}

const EsquemaRegras& esquemaCampos() {
    static const EsquemaRegras e{
        "DAT/NEVRA_PRE2.XML",
        "NEVRA_PRE2.XML",
        "CAMPOS.tsv",
        {
            {"CODTABELA", I, 0},      {"NOMECAMPO", T, 40},      {"NOMETABELA", T, 40},
            {"TIPO_TAMANHO", T, 20},  {"REQUERIDO", T, 1},       {"CONTEUDO", T, 4000},
            {"COMPLEMENTO", T, 4000}, {"CHAVE", T, 1},           {"CONTEUDO_OPCIONAL", T, 4000},
            {"TIPO", T, 1},           {"PRAZO", D, 0},           {"TAMANHO", I, 0},
            {"CODFUNCAO", T, 20},     {"COMPETENCIA", T, 60},    {"EXCECAO", T, 60},
            {"MASCARA", T, 300},      {"VIGENCIA", T, 60},       {"PRAZO_FINAL", D, 0},
            {"DESCCAMPO", T, 200},    {"COMENTARIO", T, 4000},   {"ORDEMCAMPO", I, 0},
            {"ORIGEMCAMPO", T, 200},  {"VALORVALIDO", T, 300},   {"OBRIGATORIEDADE", T, 1},
            {"ALTERACAO", T, 20},     {"ANO_ATUALIZACAO", T, 4},
        }};
    return e;
}

const EsquemaRegras& esquemaValidacoes() {
    static const EsquemaRegras e{"DAT/NEVRA_PRE3.XML",
                                 "NEVRA_PRE3.XML",
                                 "VALIDACOES.tsv",
                                 {
                                     {"CODIGO", T, 10},
                                     {"TIPO_VALIDACAO", T, 1},
                                     {"DESCRICAO", T, 4000},
                                     {"SOLUCAO", T, 4000},
                                     {"ATIVA", T, 1},
                                 }};
    return e;
}

const std::vector<const EsquemaRegras*>& esquemasRegras() {
    // The order is tables, fields, validations; code indexing this vector relies on it.
    static const std::vector<const EsquemaRegras*> v{&esquemaTabelas(), &esquemaCampos(),
                                                     &esquemaValidacoes()};
    return v;
}

std::string nomeCmp(size_t posicao) {
    char b[16];
    // The position is 0-based and the name 1-based with at least two digits: 0 gives "CMP01", 9
    // "CMP10", 99 "CMP100".
    std::snprintf(b, sizeof b, "CMP%02zu", posicao + 1);
    return b;
}

std::vector<DefinicaoCampo> definicaoDicionario(const EsquemaRegras& e) {
    std::vector<DefinicaoCampo> r;
    r.reserve(e.colunas.size());
    // Width is passed on only for text columns; integer and date definitions get 0 whatever the
    // schema holds.
    for (const auto& c : e.colunas) {
        switch (c.conversao) {
            case ConversaoRegra::Inteiro:
                r.push_back({std::string(c.nome), TipoCampo::Inteiro, 0});
                break;
            case ConversaoRegra::Data:
                r.push_back({std::string(c.nome), TipoCampo::Data, 0});
                break;
            case ConversaoRegra::Texto:
                r.push_back({std::string(c.nome), TipoCampo::Texto, c.largura});
                break;
        }
    }
    return r;
}

}  // namespace nevra
