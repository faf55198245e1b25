#pragma once
// Case tables of rule functions: each case is a field with its rule codes and rule-base columns, one
// record, the load it is validated in, and the findings expected ("line|FIELD|label|description"),
// put through the real content validation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/texto.h"
#include "comum/validacao_em_linha.h"
#include "sessao/mensagens.h"

namespace nevra::teste {

inline std::string regra(const std::string& codigo) {
    return "Erro em --> mtdValidarFuncao" + codigo;
}

// "line|FIELD|label|message N".
inline std::string achado(const std::string& campo, const std::string& rotulo, int numero,
                          const std::vector<std::string>& argumentos, int linha = 1) {
    return std::to_string(linha) + "|" + maiusculas(campo) + "|" + rotulo + "|" +
           mensagem(numero, argumentos);
}
inline std::string achado85(const std::string& campo, const std::string& codigo, const std::string& valor,
                            const std::string& cauda, int linha = 1) {
    return achado(campo, regra(codigo), 85, {campo, valor, cauda}, linha);
}

struct Caso {
    std::string descricao;
    CampoRegra campo;
    Registro registro;  // the checked field's value under its own name, and the fields the rule reads
    std::vector<std::string> esperado;
    std::string exercicio = "2021";
    std::string esfera = "M";
    std::string mes = "03";
    std::string tabela = "TESTE";  // the data file is TABELA.XML
    std::string tipoFiscalizado = "01";
    bool rpps = false;
};

inline void conferir(const std::vector<Caso>& casos) {
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        ValidacaoEmLinha v(c.exercicio, c.mes, c.esfera);
        v.s.painel.cbxTipoCargaCompleta.itens = {{"CARGA MENSAL", "CT"}};
        v.s.painel.cbxTipoCargaCompleta.indice = 0;
        v.s.carga.vgsTipoFiscalizado = c.tipoFiscalizado;
        v.s.carga.vgbFiscalizadoRPPS = c.rpps;
        EXPECT_EQ(v.validar({c.campo}, {c.registro}, c.tabela), c.esperado);
        EXPECT_TRUE(v.porta.mensagens.empty());
    }
}

}  // namespace nevra::teste
