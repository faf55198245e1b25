#pragma once
// The shape of the three rule files and of the dictionaries loaded from them: for each dictionary
// column, its name, the CMPnn column of the rule file it comes from (its position), the conversion
// the loader applies and its width. Shared by the loader, the rule-base compiler and the sample
// generator.
#include <string>
#include <string_view>
#include <vector>

#include "rulebase/tabela.h"

namespace nevra {

enum class ConversaoRegra { Texto, Inteiro, Data };

struct ColunaRegra {
    std::string_view nome;  // dictionary column name
    ConversaoRegra conversao = ConversaoRegra::Texto;
    int largura = 0;  // text width in characters; 0 means 20
};

struct EsquemaRegras {
    std::string_view arquivoRegras;    // "DAT/NEVRA_PRE1.XML"
    std::string_view nomeDat;          // "NEVRA_PRE1.XML"
    std::string_view arquivoFonte;     // "TABELAS.tsv"
    std::vector<ColunaRegra> colunas;  // in CMP01, CMP02 ... order

    // Position of a column by name (case-insensitive); -1 when there is none.
    int indice(std::string_view nome) const;
    // Width a text column holds (20 when none is given).
    static int larguraEfetiva(const ColunaRegra& c) { return c.largura > 0 ? c.largura : 20; }
};

const EsquemaRegras& esquemaTabelas();     // cdsDicionarioTabela, NEVRA_PRE1
const EsquemaRegras& esquemaCampos();      // cdsDicionarioCampo, NEVRA_PRE2
const EsquemaRegras& esquemaValidacoes();  // cdsValidacao, NEVRA_PRE3
// The three, in file order.
const std::vector<const EsquemaRegras*>& esquemasRegras();

// "CMP01" for position 0.
std::string nomeCmp(size_t posicao);

// Column definitions of the dictionary (integer and date columns typed, texts with their widths).
std::vector<DefinicaoCampo> definicaoDicionario(const EsquemaRegras& e);

}  // namespace nevra
