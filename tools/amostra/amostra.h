#pragma once
// The sample-load generator: writes datapacket data files (and optionally the hash manifest and
// the attachments their records name) that follow the rule base of a competence date, for tests,
// examples and benchmarks. Generation is deterministic: the same options give the same bytes.
//
// Seeded faults plug in through `Falha` (see falhas.h): each kind can change the field list of a
// file, the values of a record, or the files of the folder once everything is written.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/formato.h"
#include "rulebase/datapacket_escrita.h"
#include "rulebase/fontes_regras.h"

namespace nevra::amostra {

// One field row of the layout in force, as the generator reads it.
struct CampoLeiaute {
    std::string nome;
    std::string tipoTamanho;  // C(14), N(15,2) ...
    char tipo = 'C';          // C, N, I, D
    int tamanho = 0;          // TAMANHO: the width declared in the data file
    int inteiros = 0;         // size argument of TIPO_TAMANHO (N: integer digits; C: length)
    int decimais = 0;
    bool requerido = false;
    std::string conteudo, complemento, conteudoOpcional, codFuncao, competencia, mascara;
};

struct TabelaLeiaute {
    std::string nome;
    int codigo = 0;
    std::string codFuncao;  // table-level rule codes
    std::vector<CampoLeiaute> campos;
};

// The load the sample is made for (the values the engine would hold after loading parameters).
struct CargaAmostra {
    std::string exercicio;        // "2021"
    std::string mesReferencia;    // "03", or the load type for loads without a month
    std::string tipoCarga;        // "CT" ...; empty when tables are chosen by name
    std::string tipoFiscalizado;  // "01" ...
    std::string esfera;           // "M" or "E"
    DataHora competencia;         // competence date of the load
    int ano() const;
};

struct OpcoesAmostra {
    std::filesystem::path regras;      // rule sources (TABELAS.tsv ...), a DAT folder or a program folder
    std::filesystem::path saida;       // folder to write into (created when missing)
    std::string exercicio;             // required
    std::string mes;                   // "01".."12"; required for load types that take a month
    std::string competencia;           // dd/mm/yyyy: alternative to exercise and month
    std::string tipoCarga;             // load type: all mandatory tables of that load
    bool todasDaCarga = false;         // every table the load may carry, not only the mandatory ones
    std::vector<std::string> tabelas;  // tables by name (instead of, or besides, a load)
    std::string tipoFiscalizado = "01";
    std::string esfera = "M";
    int64_t registros = 10;
    // Records of single tables (upper-cased name -> count), instead of `registros`.
    std::map<std::string, int64_t> registrosPorTabela;
    int64_t registrosDe(const std::string& tabela) const;
    uint64_t semente = 1;
    CodificacaoXml codificacao = CodificacaoXml::Utf8;
    bool hash = false;                // write HASH_ARQUIVOS_XMLS.TXT
    bool anexos = false;              // write the PDF and RTF files the records name
    std::vector<std::string> falhas;  // seeded faults, "kind:parameters" (falhas.h)
};

struct ResultadoAmostra {
    bool ok = true;
    std::string erro;
    std::vector<std::string> arquivos;  // names written, in order
    std::vector<std::string> avisos;    // notes (for example a table that needs more records to pass)
    explicit operator bool() const { return ok; }
};

// The load parameters for the options (competence date as the engine computes it).
std::optional<CargaAmostra> montarCarga(const OpcoesAmostra& o, std::string& erro);
// The tables to write: the named ones, or the mandatory (or all) tables of the load, each with its
// fields in force on the competence date, in layout order.
std::vector<TabelaLeiaute> selecionarTabelas(const BaseRegras& base, const CargaAmostra& carga,
                                             const OpcoesAmostra& o, std::string& erro);

ResultadoAmostra gerarAmostra(const OpcoesAmostra& o);

}  // namespace nevra::amostra
