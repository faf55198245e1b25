/*
 * Sorts and filters the table behind the error grid. ordenarPorColuna builds a named index on the
 * clicked column, adds the columns to its right as tie-breakers, and alternates ascending and
 * descending on repeated clicks. filtrarTabela prepares each criterion once (its column, case
 * folding, numeric and date bounds) and installs a record filter that a row passes only if every
 * criterion accepts it; with no usable criterion the filter is removed. The session functions
 * apply these to cdsErros, store the sort state, update the count caption and notify the screen.
 */
#include "export/grade.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "base/formato.h"
#include "base/texto.h"
#include "rulebase/tabela.h"
#include "sessao/erros.h"
#include "sessao/sessao.h"

namespace nevra {

namespace {

// Orders this operation makes are named after the column and direction, so the next click can tell
// whether the table is still in the ascending order it made for that column.
std::string nomeOrdem(std::string_view campo, bool descendente) {
    // The name looks like "ordemGrade:CAMPO:A"; only the clicked column and the direction go into
    // it.
    return "ordemGrade:" + maiusculasAscii(campo) + (descendente ? ":D" : ":A");
}

std::string dobrarCaixa(std::string_view s) {
    // Text that is all ASCII is upper-cased on the ASCII-only path; any byte of 0x80 or above
    // switches to the full upper-casing.
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return maiusculas(s);
    return maiusculasAscii(s);
}

bool campoNumerico(TipoCampo t) {
    switch (t) {
        case TipoCampo::Inteiro:
        case TipoCampo::InteiroPequeno:
        case TipoCampo::InteiroGrande:
        case TipoCampo::AutoIncremento:
        case TipoCampo::Flutuante:
        case TipoCampo::Moeda:
        case TipoCampo::Decimal:
            return true;
        default:
            return false;
    }
}

// One criterion made ready for the rows: its column, the texts folded once, the bounds converted.
struct CriterioPronto {
    int coluna = -1;
    CriterioFiltro c;
    enum class Tipo { Texto, Numero, Data } tipo = Tipo::Texto;
    std::string valor, ultimo;  // folded unless letter case counts
    std::optional<double> nMin, nMax;
    std::optional<DataHora> dMin, dMax;

    // A null value is matched as empty text; naoContem inverts the result of the match.
    bool confere(const LinhaTabela& linha) const {
        const std::string v = linha.nulo(coluna) ? std::string() : linha.comoTexto(coluna);
        return confereValor(v) != c.naoContem;
    }

    bool confereValor(const std::string& bruto) const {
        // In range mode, a value that cannot be parsed as a number or date fails, and a missing
        // bound leaves that side open. A bound that was given but could not be parsed is also
        // open.
        if (c.modo == CriterioFiltro::Modo::Intervalo) {
            if (tipo == Tipo::Numero) {
                const auto n = lerNumeroGrade(bruto);
                if (!n) return false;
                return (!nMin || *n >= *nMin) && (!nMax || *n <= *nMax);
            }
            if (tipo == Tipo::Data) {
                const auto d = lerData(apararTexto(bruto));
                if (!d) return false;
                return (!dMin || *d >= *dMin) && (!dMax || *d <= *dMax);
            }
            const std::string v = c.maiusculas ? bruto : dobrarCaixa(bruto);
            // Text ranges compare the folded bytes, and an empty bound leaves that side open.
            return (valor.empty() || v >= valor) && (ultimo.empty() || v <= ultimo);
        }
        const std::string v = c.maiusculas ? bruto : dobrarCaixa(bruto);
        switch (c.pesquisa) {
            case CriterioFiltro::Pesquisa::Exata:
                return v == valor;
            case CriterioFiltro::Pesquisa::Iniciando:
                // An empty value matches every row for Iniciando and Parcial, but only empty
                // values for Exata.
                return v.compare(0, valor.size(), valor) == 0;
            case CriterioFiltro::Pesquisa::Parcial:
                return v.find(valor) != std::string::npos;
        }
        return false;
    }
};

}  // namespace

bool ordenarPorColuna(Tabela& t, std::string_view campo, const std::vector<std::string>& camposADireita) {
    try {
        if (!t.ativa() || campo.empty() || t.indiceCampo(campo) < 0) return false;
        // The first click sorts ascending and the next one descending; a third click sorts
        // ascending again, since the current index then ends in ":D".
        const bool descendente = t.indiceAtual() == nomeOrdem(campo, false);
        std::string colunas(campo);
        for (const std::string& c : camposADireita)
            if (t.indiceCampo(c) >= 0 && !iguaisSemCaixa(c, campo)) colunas += ";" + c;
        const std::string nome = nomeOrdem(campo, descendente);
        // The clicked column is passed as the fourth argument only when the order is descending.
        t.adicionarIndice(nome, colunas, false, descendente ? campo : std::string_view());
        t.selecionarIndice(nome);
        t.primeiro();
        return descendente;
    } catch (const std::exception&) {
        return false;
    }
}

std::optional<double> lerNumeroGrade(std::string_view texto) {
    std::string n(apararTexto(texto));
    // A decimal comma is accepted: " 1,5 " becomes "1.5", which reads as 1.5.
    std::replace(n.begin(), n.end(), ',', '.');
    return lerDouble(n);
}

void filtrarTabela(Tabela& t, const std::vector<CriterioFiltro>& criterios) {
    if (!t.ativa()) return;
    std::vector<CriterioPronto> prontos;
    for (const CriterioFiltro& c : criterios) {
        CriterioPronto p;
        p.coluna = t.indiceCampo(c.campo);
        // Criteria naming a column the table lacks are dropped; if all are dropped, the filter is
        // cleared.
        if (p.coluna < 0) continue;
        p.c = c;
        const TipoCampo tipo = t.campo(p.coluna).tipo;
        p.tipo = campoNumerico(tipo)                                        ? CriterioPronto::Tipo::Numero
                 : (tipo == TipoCampo::Data || tipo == TipoCampo::DataHora) ? CriterioPronto::Tipo::Data
                                                                            : CriterioPronto::Tipo::Texto;
        p.valor = c.maiusculas ? c.valor : dobrarCaixa(c.valor);
        p.ultimo = c.maiusculas ? c.ultimo : dobrarCaixa(c.ultimo);
        // Both a number and a date are parsed from each non-blank bound; the column's type decides
        // which one is used.
        if (!apararTexto(c.valor).empty()) {
            p.nMin = lerNumeroGrade(c.valor);
            p.dMin = lerData(apararTexto(c.valor));
        }
        if (!apararTexto(c.ultimo).empty()) {
            p.nMax = lerNumeroGrade(c.ultimo);
            p.dMax = lerData(apararTexto(c.ultimo));
        }
        prontos.push_back(std::move(p));
    }
    if (prontos.empty()) {
        t.definirFiltroRegistro(nullptr);
        t.filtrar(false);
        return;
    }
    // The prepared criteria move into the filter, so it keeps them after this function returns.
    t.definirFiltroRegistro([prontos = std::move(prontos)](const LinhaTabela& linha) {
        for (const CriterioPronto& p : prontos)
            if (!p.confere(linha)) return false;
        return true;
    });
    t.filtrar(true);
}

void grdErroTitleButtonClick(Sessao& s, std::string_view campo,
                             const std::vector<std::string>& camposADireita) {
    // The direction and column are kept in the session for the grid's sort indicator.
    s.vibDescending = ordenarPorColuna(s.cdsErros, campo, camposADireita);
    s.visCampoOrdem = std::string(campo);
    s.porta->telaAlterada(s.tela, Alteracao::Erros);
}

void aplicarFiltroErros(Sessao& s, const std::vector<CriterioFiltro>& criterios) {
    filtrarTabela(s.cdsErros, criterios);
    // Counts the rows left visible after filtering, or 0 when the table is not active; the second
    // argument says whether any criteria were given.
    const int64_t visiveis = s.cdsErros.ativa() ? s.cdsErros.quantidadeRegistros() : 0;
    s.definirTexto(Rotulo::lblTituloErroProcessamento, textoContagemErros(visiveis, !criterios.empty()));
    s.porta->telaAlterada(s.tela, Alteracao::Erros);
}

void mnuLimparFiltroClick(Sessao& s) {
    // An empty criterion list removes the filter and restores the full count.
    aplicarFiltroErros(s, {});
}

}  // namespace nevra
