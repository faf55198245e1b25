#pragma once
// Values that pass the checks of the rule base: documents with their check digits, texts that
// follow a mask, items of a value list, numbers and integers within their sizes, and dates that
// fit the competence keywords of a field.
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "amostra.h"

namespace nevra::amostra {

using Gerador = std::mt19937_64;

int sortear(Gerador& g, int de, int ate);  // inclusive

// The items a value list accepts: quoted items separated by commas, or a range "first...last"
// (zero-padded when first starts with "0") optionally followed by "|" and more quoted items.
std::vector<std::string> expandirLista(std::string_view lista);

std::string gerarCPF(Gerador& g);   // 999.999.999-99
std::string gerarCNPJ(Gerador& g);  // 99.999.999/9999-99
std::string gerarCEP(Gerador& g);   // 99999-999
// Access key of an electronic invoice of `tamanho` digits (44 in the layout) issued in the load's
// exercise: state code, year and month, issuer CNPJ, model, series, number, emission, code and the
// modulo-11 check digit.
std::string gerarChaveNFe(const CargaAmostra& carga, int tamanho, Gerador& g);
// The check digit of an access key whose other digits are `corpo`.
char digitoChaveNFe(std::string_view corpo);
// "999999999-9/AAAA": the number zero-padded to nine digits, its modulo-11 digit and the year.
std::string gerarNumeroDigitoAno(int64_t numero, std::string_view ano);
// A registration number with its check digit, "<digits>-<digit or X>", at most `maxCaracteres` long.
std::string gerarNumeroComDigito(int maxCaracteres, Gerador& g);
// The first mask of a " OU " list: "9" a digit, "A" a letter, "X" a letter or digit, others as written.
std::string gerarPorMascara(std::string_view mascaras, Gerador& g);
// Upper-case words (with Portuguese accents) of at most `maxCaracteres` characters; never blank.
std::string gerarTexto(size_t maxCaracteres, Gerador& g);
// A positive number with "." as decimal point: at most `inteiros` digits before it (7 at most) and
// exactly `decimais` after it (2 when the field sets no limit).
std::string gerarNumero(int inteiros, int decimais, Gerador& g);
std::string gerarInteiro(int digitos, Gerador& g);  // positive, at most `digitos` digits
// An amount in cents written with "." and two decimals ("1234.05").
std::string centavos(int64_t c);

// A date in the range that the competence keywords of the field accept for the load.
DataHora dataPorCompetencia(std::string_view competencia, const CargaAmostra& carga, Gerador& g);

// "PREFIX_AAAAMM_99999.PDF": the attachment name a field expects in this load.
std::string nomeAnexo(std::string_view nomeCampo, const CargaAmostra& carga, int64_t sequencia,
                      std::string_view extensao);

// Small valid attachments: a one-page PDF and an RTF document.
std::string conteudoPDF(std::string_view titulo);
std::string conteudoRTF(std::string_view titulo);

}  // namespace nevra::amostra
