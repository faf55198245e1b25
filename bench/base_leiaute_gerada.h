/*
 * Builds in memory the three rule tables that the layout benchmarks query: the table dictionary,
 * the field dictionary and the rule descriptions. gerar creates each one from its dictionary
 * schema, then fills it row by row. anexar opens a row, the texto and data helpers set its columns
 * by name, and gravar commits it, so every value must be set between those two calls. All values
 * come from loop indices and modular arithmetic, with no randomness, so every call produces the
 * same rows.
 */
#pragma once
// A generated rule base of the size of a real one, for the layout benchmarks: 700 tables with 30
// fields on average, every table and field with two validity periods (2008-2019 and 2020 on), the
// largest table (TABELA_350) with 160 fields, 140 rule descriptions.
#include <cstdio>
#include <string>

#include "rulebase/esquema_regras.h"
#include "rulebase/tabela.h"

namespace nevra::bench {

// Looks the column index up by name on every call instead of caching it, so each value set costs
// one name lookup.
inline void texto(Tabela& t, const char* coluna, const std::string& v) {
    t.definirTexto(t.indiceCampoObrigatorio(coluna), v);
}
// Only ano, mes and dia are assigned; any other DataHora member keeps whatever a
// default-initialized DataHora holds.
inline void data(Tabela& t, const char* coluna, int dia, int mes, int ano) {
    DataHora d;
    d.ano = ano, d.mes = mes, d.dia = dia;
    t.definirDataHora(t.indiceCampoObrigatorio(coluna), d);
}

inline void gerar(Tabela& tabelas, Tabela& campos, Tabela& validacoes) {
    tabelas.criar(definicaoDicionario(esquemaTabelas()));
    campos.criar(definicaoDicionario(esquemaCampos()));
    validacoes.criar(definicaoDicionario(esquemaValidacoes()));
    for (int v = 1; v <= 140; ++v) {
        validacoes.anexar();
        char codigo[8];
        // Zero-pads the rule number to three digits, so 7 becomes "007"; the codes written here
        // run from "001" to "140".
        std::snprintf(codigo, sizeof codigo, "%03d", v);
        texto(validacoes, "CODIGO", codigo);
        texto(validacoes, "DESCRICAO",
              "O conteúdo do campo \"$NOMECAMPO\" ($DESCCAMPO) deve ser um dos valores: $CONTEUDO_VALIDO, "
              "quando o "
              "conteúdo do campo \"$COMPLEMENTO\" for \"$CONTEUDO_OPCIONAL\", no formato $MASCARA na "
              "$COMPETENCIA = "
              "CARGA");
        validacoes.gravar();
    }
    const std::string cargas[] = {"'MS','99'", "'00','21'", "'CT','13','99'", "'FP'", "'PL','CP','BP'"};
    for (int t = 0; t < 700; ++t) {
        char nome[32];
        std::snprintf(nome, sizeof nome, "TABELA_%03d", t);
        // The field count is 10 + (t * 7) % 41, which stays between 10 and 50. For example, t = 3
        // gives 31 and t = 6 gives 10 + 42 % 41 = 11. Only table 350 is forced to 160, above that
        // range, so it is the largest.
        const int quantos = t == 350 ? 160 : 10 + (t * 7) % 41;
        // Each table name is written twice, and the two rows differ only in PRAZO and PRAZO_FINAL;
        // these are the two validity periods.
        for (int periodo = 0; periodo < 2; ++periodo) {
            tabelas.anexar();
            texto(tabelas, "NOMETABELA", nome);
            data(tabelas, "PRAZO", 1, 1, periodo == 0 ? 2008 : 2020);
            data(tabelas, "PRAZO_FINAL", 31, 12, periodo == 0 ? 2019 : 2099);
            data(tabelas, "DATA_ULTIMA_ATUALIZACAO", 1, 1, 2020);
            texto(tabelas, "USADA_NA_CARGA", cargas[t % 5]);
            texto(tabelas, "EXCLUSIVO_PARA", t % 3 == 0 ? "'01','02'" : "");
            texto(tabelas, "EXERCICIO_ATUALIZACAO", "2020");
            texto(tabelas, "TABELA_FIXA", t % 9 == 0 ? "S" : "N");
            texto(tabelas, "DESCTABELA",
                  std::string("Descrição da tabela ") + nome + " com o texto de uma tabela real.");
            tabelas.gravar();
        }
        // Fields repeat per period as well, so a table gets 2 × quantos field rows, for example
        // 320 for TABELA_350.
        for (int periodo = 0; periodo < 2; ++periodo) {
            for (int c = 0; c < quantos; ++c) {
                campos.anexar();
                texto(campos, "NOMETABELA", nome);
                texto(campos, "NOMECAMPO", "CMP_Campo" + std::to_string(c));
                texto(campos, "TIPO_TAMANHO", "C(60)");
                texto(campos, "CHAVE", c < 2 ? "S" : "N");
                texto(campos, "REQUERIDO", "S");
                texto(campos, "OBRIGATORIEDADE", c % 4 == 0 ? "C" : "S");
                data(campos, "PRAZO", 1, 1, periodo == 0 ? 2008 : 2020);
                data(campos, "PRAZO_FINAL", 31, 12, periodo == 0 ? 2019 : 2099);
                // Every third field (c % 3 == 0) has no rule codes. The rest name two rule numbers
                // in 1..140 joined by '|'; for example, c = 4 gives "5|29".
                texto(
                    campos, "CODFUNCAO",
                    c % 3 == 0 ? "" : std::to_string(1 + c % 140) + "|" + std::to_string(1 + (c * 7) % 140));
                texto(campos, "CONTEUDO",
                      c % 3 == 1 ? "'01','02','03','04','05','06','07','08','09','10'" : "");
                texto(campos, "COMPLEMENTO", c % 5 == 0 ? "CMP_Campo1" : "");
                texto(campos, "MASCARA", c % 6 == 0 ? "99999999999999 OU 999.999.999-99" : "");
                texto(campos, "ORIGEMCAMPO", c % 7 == 0 ? "TABELA_001" : "");
                texto(campos, "DESCCAMPO", "Descrição do campo " + std::to_string(c) + " da tabela");
                texto(campos, "COMENTARIO",
                      c % 2 == 0
                          ? "Comentário sobre o preenchimento do campo, com uma frase de tamanho comum."
                          : "");
                texto(campos, "ANO_ATUALIZACAO", "2020");
                campos.gravar();
            }
        }
    }
}

}  // namespace nevra::bench
