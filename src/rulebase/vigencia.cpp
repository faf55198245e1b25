/*
 * Builds the in-force span of a rule-base row, from its PRAZO and PRAZO_FINAL cells or from two
 * date texts, keeping only the date part.
 */
#include "rulebase/vigencia.h"

namespace nevra {

namespace {

// A null cell gives the zero date DataHora{}.
DataHora dataOuZero(const LinhaTabela& l, int coluna) {
    return l.nulo(coluna) ? DataHora{} : l.comoDataHora(coluna).soData();
}

DataHora dataOuZero(std::string_view texto) {
    const auto d = lerData(texto);
    return d ? d->soData() : DataHora{};
}

}  // namespace

ColunasVigencia ColunasVigencia::de(const Tabela& t) {
    return {t.indiceCampoObrigatorio("PRAZO"), t.indiceCampoObrigatorio("PRAZO_FINAL")};
}

Vigencia vigenciaDaLinha(const LinhaTabela& linha, ColunasVigencia colunas) {
    return {dataOuZero(linha, colunas.prazo), dataOuZero(linha, colunas.prazoFinal)};
}

Vigencia vigenciaDeTextos(std::string_view prazo, std::string_view prazoFinal) {
    return {dataOuZero(prazo), dataOuZero(prazoFinal)};
}

}  // namespace nevra
