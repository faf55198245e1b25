#pragma once
// A data file written inline and put through the real content validation: one table whose layout is
// the given fields (with their rule codes and rule-base columns), the records given, and the findings
// that come out. Columns a record names that are not layout fields are written to the file too, as the
// fields a rule reads besides the one it checks.
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "comum/datapacket.h"
#include "comum/pasta_temporaria.h"
#include "comum/porta_gravadora.h"
#include "engine/conteudo.h"
#include "engine/parametros.h"
#include "sessao/erros.h"
#include "sessao/sessao.h"

namespace nevra::teste {

struct CampoRegra {
    std::string nome;
    std::string codFuncao;
    std::string tipoTamanho = "C(60)";
    std::string tipo = "C";
    std::string conteudo, complemento, conteudoOpcional, competencia, mascara;
};

using Registro = std::map<std::string, std::string>;

class ValidacaoEmLinha {
  public:
    PortaGravadora porta;
    Sessao s{porta};
    PastaTemporaria pasta{"nevra-regras"};

    explicit ValidacaoEmLinha(std::string exercicio = "2021", std::string mes = "03",
                              std::string esfera = "M") {
        restaurarFormatoPadrao();
        s.carga.vgsExercicio = std::move(exercicio);
        s.carga.vgsMesReferencia = std::move(mes);
        s.carga.vgsEsfera = std::move(esfera);
        s.relogio = [] { return DataHora{2024, 6, 15, 10, 0, 0, 0}; };
        s.vgdDataProcessamento = DataHora{2021, 4, 10, 9, 30, 0, 0};
        s.vgsPastaProcessamento = pasta.caminho();
    }
    ~ValidacaoEmLinha() { restaurarFormatoPadrao(); }

    // Validates the records against the fields; the findings as "line|FIELD|label|description".
    // `codFuncaoTabela` is the table's own list of table-level rule codes.
    std::vector<std::string> validar(const std::vector<CampoRegra>& campos,
                                     const std::vector<Registro>& registros,
                                     const std::string& tabela = "TESTE",
                                     const std::string& codFuncaoTabela = "") {
        montarDicionario(campos, tabela, codFuncaoTabela);
        std::vector<CampoLayout> colunas;
        std::set<std::string> nomes;
        for (const auto& c : campos)
            if (nomes.insert(c.nome).second) colunas.push_back({c.nome, "C", "C(200)", 200});
        for (const auto& r : registros)
            for (const auto& [nome, valor] : r)
                if (nomes.insert(nome).second) colunas.push_back({nome, "C", "C(200)", 200});
        escreverTexto(pasta / (tabela + ".XML"), datapacket(colunas, registros));
        mtdLimparErros(s);
        s.vgiQtdeErros = 0;
        s.vgbValidacaoSemErros = true;
        s.cdsXML = Tabela();
        s.ListaArqXML = {tabela + ".XML"};
        mtdValidarCarga(s);
        std::vector<std::string> r;
        for (const auto& a : lerAchados(s))
            r.push_back(std::to_string(a.numLinha) + "|" + a.nomeCampo + "|" + a.tipoErro + "|" +
                        a.descricao);
        return r;
    }

    // Another data file of the folder, of text columns: those the records name, in order of first use.
    void escreverArquivo(const std::string& nome, const std::vector<Registro>& registros) {
        std::vector<CampoLayout> colunas;
        std::set<std::string> nomes;
        for (const auto& r : registros)
            for (const auto& [campo, valor] : r)
                if (nomes.insert(campo).second) colunas.push_back({campo, "C", "C(200)", 200});
        escreverTexto(pasta / nome, datapacket(colunas, registros));
    }

  private:
    static void escreverTexto(const std::filesystem::path& caminho, const std::string& conteudo) {
        std::ofstream f(caminho, std::ios::binary);
        f << conteudo;
    }

    void montarDicionario(const std::vector<CampoRegra>& campos, const std::string& tabela,
                          const std::string& codFuncaoTabela) {
        s.cdsTabelaCarga.fechar();
        s.cdsTabelaCarga.criar(definicaoTabelaCarga());
        s.cdsTabelaCarga.anexar();
        s.cdsTabelaCarga.definirFloat(s.cdsTabelaCarga.indiceCampoObrigatorio("CODTABELA"), 7);
        s.cdsTabelaCarga.definirTexto(s.cdsTabelaCarga.indiceCampoObrigatorio("NOMETABELA"), tabela);
        s.cdsTabelaCarga.definirTexto(s.cdsTabelaCarga.indiceCampoObrigatorio("CODFUNCAO"), codFuncaoTabela);
        s.cdsTabelaCarga.gravar();
        Tabela& d = s.cdsDicionario;
        d.fechar();
        d.criar(definicaoDicionarioCarga());
        const auto col = [&](const char* nome) { return d.indiceCampoObrigatorio(nome); };
        for (const auto& c : campos) {
            d.anexar();
            d.definirFloat(col("CODTABELA"), 7);
            d.definirTexto(col("NOMECAMPO"), c.nome);
            d.definirTexto(col("TIPO_TAMANHO"), c.tipoTamanho);
            d.definirTexto(col("REQUERIDO"), "N");
            d.definirTexto(col("TIPO"), c.tipo);
            d.definirTexto(col("CODFUNCAO"), c.codFuncao);
            d.definirTexto(col("CONTEUDO"), c.conteudo);
            d.definirTexto(col("COMPLEMENTO"), c.complemento);
            d.definirTexto(col("CONTEUDO_OPCIONAL"), c.conteudoOpcional);
            d.definirTexto(col("COMPETENCIA"), c.competencia);
            d.definirTexto(col("MASCARA"), c.mascara);
            d.gravar();
        }
    }
};

}  // namespace nevra::teste
