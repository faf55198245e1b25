#pragma once
// Values of typed columns: the canonical text a table keeps (the datapacket encoding), its checks
// when a file is opened, and the conversions to and from what callers read and write.
#include <cstdint>
#include <string>
#include <string_view>

#include "base/formato.h"
#include "rulebase/tabela.h"

namespace nevra::interno {

struct LimitesInteiro {
    int64_t minimo, maximo;
};
// Range of an integer column by its declared fieldtype (defined tables: by its type).
LimitesInteiro limitesInteiro(const Campo& c);

// Checks a value of a typed column as written in a datapacket and writes its canonical text into
// `saida`. False when the value does not convert to the column's type.
bool canonicoDoArquivo(const Campo& c, std::string_view valor, std::string& saida);

// Canonical text from what a caller writes: texts in the display forms (dd/mm/yyyy, the current
// decimal separator) or in the canonical form. False when the text does not convert.
bool canonicoDoTexto(const Campo& c, std::string_view texto, std::string& saida);
std::string canonicoInteiro(int64_t v);
std::string canonicoFloat(double v);
std::string canonicoMoeda(Moeda v);
std::string canonicoDataHora(TipoCampo t, const DataHora& d);

// Read as text (display form) of a non-null canonical value.
std::string textoExibicao(const Campo& c, std::string_view canonico);

// Typed reads of a non-null canonical value; throw ErroConversao when the value does not convert.
int64_t inteiroDe(const Campo& c, std::string_view canonico);
double floatDe(const Campo& c, std::string_view canonico);
Moeda moedaDe(const Campo& c, std::string_view canonico);
DataHora dataHoraDe(const Campo& c, std::string_view canonico);
bool booleanoDe(const Campo& c, std::string_view canonico);

// Plain parses used by comparisons; false when the text is not of that kind.
bool numeroDeTexto(std::string_view texto, double& v);
bool dataDeTexto(std::string_view texto, DataHora& d);  // dd/mm/yyyy[ hh:mm:ss] or canonical
bool dataCanonica(TipoCampo t, std::string_view canonico, DataHora& d);

}  // namespace nevra::interno
