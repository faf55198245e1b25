#pragma once
// Predicates on the text of one field against the Brazilian document and code formats: CPF, CNPJ,
// electronic invoice access key, identity card, federative unit, postal code, bank agency and
// account, e-mail address, letter-and-number codes, digits and whole numbers. True means acceptable;
// none of them records a finding.
#include <string_view>

namespace nevra {

// E-mail address that data files use to say that there is no information.
inline constexpr std::string_view kEmailSemInformacao = "naoinformado@naoinformado.com.br";

// CPF written "999.999.999-99" with correct check digits (not a repeated-digit sequence).
bool mtdVerificarCPF(std::string_view valor);
// CNPJ written "99.999.999/9999-99" with correct check digits (not a repeated-digit sequence).
bool mtdVerificarCNPJ(std::string_view valor);
// CNPJ when the trimmed text is longer than 14 characters, CPF otherwise.
bool mtdVerificarCPFouCNPJ(std::string_view valor);
// Access key of exactly `tamanho` digits with a correct modulo-11 check digit.
bool mtdVerificarChaveNFe(std::string_view valor, int tamanho);
// Identity-card text of 16 or 20 characters ending in a federative unit code.
bool mtdVerificarRG(std::string_view valor);
// The value occurs in the list of federative unit codes.
bool mtdVerificarUF(std::string_view valor);
// Empty, or a postal code "99999-999" (not all nines, not zero).
bool mtdVerificarCEP(std::string_view valor);
// At least four characters, all digits.
bool mtdVerificarAgencia(std::string_view valor);
// Account number with one "-" and a check part of one digit, "X" or two digits.
bool mtdVerificarContaBancaria(std::string_view valor);
// A plausible single e-mail address that is not the no-information address.
bool mtdVerificarEmail(std::string_view valor);
// A code "A-99" or "A999".
bool mtdVerificarCodigoLetraNumero(std::string_view valor);
// Not empty and digits only.
bool mtdVerificarDigitos(std::string_view valor);
// Digits only; the empty text passes; no sign.
bool mtdVerificarInteiro(std::string_view valor);

}  // namespace nevra
