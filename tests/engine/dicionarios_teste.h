/*
 * Fills a session's table and field dictionaries row by row, with the column sets the loader's
 * schemas define, so tests of the load parameters control exactly which rows exist.
 * criarDicionarios must come first: it closes and recreates both tables and marks the rules as
 * loaded. anexarTabela and anexarCampo then append one row each, finding columns by name and
 * parsing dates from dd/mm/yyyy text. LinhaTabela and LinhaCampo carry the values, with default
 * sizes and validity periods, and tabela and campo build them from positional arguments.
 */
#pragma once
// Builds the rule-base dictionaries of a session directly in code (instead of deciphering rule
// files), so tests of the load parameters state exactly which table and field rows exist.
#include <string>
#include <utility>

#include "base/formato.h"
#include "rulebase/esquema_regras.h"
#include "rulebase/tabela.h"
#include "sessao/sessao.h"

namespace nevra::teste {

// One row of the table dictionary; dates "dd/mm/yyyy".
struct LinhaTabela {
    int codigo = 1;
    std::string nome;
    std::string natureza = "B";
    std::string obrigatorio;  // OBRIGATORIO_XX
    std::string anoMes;       // ANO_MES_OBRIGATORIEDADE
    std::string usada;        // USADA_NA_CARGA
    std::string exclusivo;    // EXCLUSIVO_PARA
    std::string prazo = "01/01/2010";
    std::string prazoFinal = "31/12/2099";
    // tabela() has no parameter for this. A test sets it on the returned row before calling
    // anexarTabela.
    std::string codFuncao;
};

// One row of the field dictionary.
struct LinhaCampo {
    int codigo = 1;
    std::string nome;
    std::string tabela;
    std::string tipoTamanho = "C(10)";
    std::string prazo = "01/01/2010";
    std::string prazoFinal = "31/12/2099";
    // campo() never sets this, so it stays 10 whatever the type text says. For example, campo(1,
    // "X", "T", "N(15,2)") still gets size 10.
    int tamanho = 10;
};

inline LinhaTabela tabela(int codigo, std::string nome, std::string natureza, std::string obrigatorio,
                          std::string anoMes, std::string usada, std::string exclusivo = "",
                          std::string prazo = "01/01/2010", std::string prazoFinal = "31/12/2099") {
    LinhaTabela l;
    l.codigo = codigo;
    l.nome = std::move(nome);
    l.natureza = std::move(natureza);
    l.obrigatorio = std::move(obrigatorio);
    l.anoMes = std::move(anoMes);
    l.usada = std::move(usada);
    l.exclusivo = std::move(exclusivo);
    l.prazo = std::move(prazo);
    l.prazoFinal = std::move(prazoFinal);
    return l;
}

inline LinhaCampo campo(int codigo, std::string nome, std::string tabela, std::string tipoTamanho,
                        std::string prazo = "01/01/2010", std::string prazoFinal = "31/12/2099") {
    LinhaCampo l;
    l.codigo = codigo;
    l.nome = std::move(nome);
    l.tabela = std::move(tabela);
    l.tipoTamanho = std::move(tipoTamanho);
    l.prazo = std::move(prazo);
    l.prazoFinal = std::move(prazoFinal);
    return l;
}

inline void definirData(Tabela& t, const char* coluna, const std::string& data) {
    // The date is parsed from "dd/mm/yyyy" text and stored as a date-time value in the named
    // column.
    t.definirDataHora(t.indiceCampoObrigatorio(coluna), *lerData(data));
}
inline void definirTexto(Tabela& t, const char* coluna, const std::string& v) {
    t.definirTexto(t.indiceCampoObrigatorio(coluna), v);
}

// Empty dictionaries with the columns the loader gives them.
inline void criarDicionarios(Sessao& s) {
    s.cdsDicionarioTabela.fechar();
    s.cdsDicionarioTabela.criar(definicaoDicionario(esquemaTabelas()));
    s.cdsDicionarioCampo.fechar();
    s.cdsDicionarioCampo.criar(definicaoDicionario(esquemaCampos()));
    // Marked as loaded so code that checks this flag treats the hand-built dictionaries like
    // deciphered ones.
    s.regrasCarregadas = true;
}

inline void anexarTabela(Sessao& s, const LinhaTabela& l) {
    Tabela& t = s.cdsDicionarioTabela;
    t.anexar();
    // CODTABELA, like TAMANHO in anexarCampo, is written as an integer, matching the integer field
    // the loaded dictionary has for it.
    t.definirInteiro(t.indiceCampoObrigatorio("CODTABELA"), l.codigo);
    definirTexto(t, "NOMETABELA", l.nome);
    definirTexto(t, "NATUREZACARGA", l.natureza);
    definirTexto(t, "OBRIGATORIO_XX", l.obrigatorio);
    definirTexto(t, "ANO_MES_OBRIGATORIEDADE", l.anoMes);
    definirTexto(t, "USADA_NA_CARGA", l.usada);
    definirTexto(t, "EXCLUSIVO_PARA", l.exclusivo);
    definirTexto(t, "CODFUNCAO", l.codFuncao);
    definirData(t, "PRAZO", l.prazo);
    definirData(t, "PRAZO_FINAL", l.prazoFinal);
    // Each row is posted on its own, so rows keep the order in which they are appended.
    t.gravar();
}

inline void anexarCampo(Sessao& s, const LinhaCampo& l) {
    Tabela& t = s.cdsDicionarioCampo;
    t.anexar();
    t.definirInteiro(t.indiceCampoObrigatorio("CODTABELA"), l.codigo);
    definirTexto(t, "NOMECAMPO", l.nome);
    definirTexto(t, "NOMETABELA", l.tabela);
    definirTexto(t, "TIPO_TAMANHO", l.tipoTamanho);
    t.definirInteiro(t.indiceCampoObrigatorio("TAMANHO"), l.tamanho);
    definirData(t, "PRAZO", l.prazo);
    definirData(t, "PRAZO_FINAL", l.prazoFinal);
    t.gravar();
}

}  // namespace nevra::teste
