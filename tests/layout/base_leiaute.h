#pragma once
// A small rule base written as the readable sources (only the columns a test needs), compiled and
// deciphered as the program does, for the layout tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/texto.h"

#include "layout/leiaute.h"
#include "rulebase/fontes_regras.h"
#include "rulebase/regras.h"

namespace nevra::teste {

struct BaseLeiaute {
    Tabela tabelas, campos, validacoes;

    BaseLeiaute(const std::string& tabelasTsv, const std::string& camposTsv,
                const std::string& validacoesTsv) {
        carregar(esquemaTabelas(), tabelasTsv, tabelas);
        carregar(esquemaCampos(), camposTsv, campos);
        carregar(esquemaValidacoes(), validacoesTsv, validacoes);
    }
    ConsultaLeiaute consulta() const { return ConsultaLeiaute(tabelas, campos, validacoes); }

  private:
    // Integer and date columns the test leaves out are written as 0 and 01/01/2010.
    static std::string completar(const EsquemaRegras& e, const std::string& tsv) {
        std::vector<std::string> ls = linhas(tsv);
        if (ls.empty()) return tsv;
        const std::vector<std::string> cabecalho = dividir(ls[0], '\t');
        std::string extra, zeros;
        for (const ColunaRegra& c : e.colunas) {
            if (c.conversao == ConversaoRegra::Texto ||
                std::find(cabecalho.begin(), cabecalho.end(), c.nome) != cabecalho.end())
                continue;
            extra += "\t" + std::string(c.nome);
            zeros += c.conversao == ConversaoRegra::Inteiro ? "\t0" : "\t01/01/2010";
        }
        std::string r = ls[0] + extra + "\n";
        for (size_t i = 1; i < ls.size(); ++i)
            if (!ls[i].empty()) r += ls[i] + zeros + "\n";
        return r;
    }

    static void carregar(const EsquemaRegras& e, const std::string& tsv, Tabela& dicionario) {
        FonteRegras fonte;
        const Resultado r = lerFonteTsv(e, completar(e, tsv), e.arquivoFonte, fonte);
        ASSERT_TRUE(r.ok()) << r.mensagem;
        Tabela cripto;
        cripto.abrirDeTexto(escreverArquivoRegras(fonte));
        decifrarArquivoRegras(e, cripto, dicionario);
    }
};

}  // namespace nevra::teste
