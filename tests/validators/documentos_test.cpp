/*
 * Tests for the document and code validators (CPF, CNPJ, NF-e key, RG, state code, CEP, bank
 * branch and account, e-mail, letter-number codes, digits). Most tests feed a list of values with
 * expected results through one generic helper. The NF-e key is instead checked by altering a known
 * valid key one fault at a time.
 */
#include "validators/documentos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nevra {
namespace {

struct Caso {
    std::string valor;
    bool esperado;
};

// Takes any callable on a string so plain function names can be passed. Brackets around the value
// make leading or trailing spaces visible in failure messages.
template <class F>
void conferir(F predicado, const std::vector<Caso>& casos) {
    for (const auto& c : casos) EXPECT_EQ(predicado(c.valor), c.esperado) << "valor: [" << c.valor << "]";
}

TEST(Documentos, CPFExigeMascaraEDigitosVerificadores) {
    // The mask is required after trimming, and a CPF made of one repeated digit fails even when
    // its check digits come out right.
    conferir(mtdVerificarCPF, {
                                  {"123.456.789-09", true},
                                  {" 123.456.789-09 ", true},  // trimmed
                                  {"12345678909", false},      // not formatted
                                  {"111.111.111-11", false},   // repeated digits, check digits right
                                  {"000.000.000-00", false},
                                  {"123.456.789-08", false},  // second check digit wrong
                                  {"123.456.789-19", false},  // first check digit wrong
                                  {"123-456.789.09", false},  // separators in the wrong places
                                  {"123.456.789/09", false},  // foreign character
                                  {"123.456.789-0", false},
                                  {"", false},
                                  {"529.982.247-25", true},
                              });
}

TEST(Documentos, CNPJExigeMascaraEDigitosVerificadores) {
    conferir(mtdVerificarCNPJ, {
                                   {"11.222.333/0001-81", true},
                                   {"11222333000181", false},
                                   {"00.000.000/0000-00", false},
                                   {"11.111.111/1111-11", false},
                                   {"11.222.333/0001-82", false},
                                   {"11.222.333/0001-91", false},
                                   {"11.222.333.0001-81", false},
                                   {"11.222.333/0001-8", false},
                               });
}

// The trimmed length picks the rule: 18 characters goes to CNPJ, anything else to CPF. An unmasked
// 14-digit CNPJ therefore fails as a CPF.
TEST(Documentos, CPFouCNPJEscolhePeloTamanhoAparado) {
    conferir(mtdVerificarCPFouCNPJ, {
                                        {" 11.222.333/0001-81 ", true},  // 18 characters once trimmed
                                        {"123.456.789-09", true},
                                        {"11222333000181", false},  // 14 characters: the CPF path
                                        {"123.456.789-00", false},
                                    });
}

TEST(Documentos, ChaveNFeConfereTamanhoZerosEDigito) {
    const std::string boa = "35150311222333000181550010000001231000001239";
    EXPECT_TRUE(mtdVerificarChaveNFe(boa, 44));
    // A 43-character key fails when 44 is expected. Passing 43 as the expected size also fails a
    // 44-character key.
    EXPECT_FALSE(mtdVerificarChaveNFe(boa.substr(0, 43), 44));
    EXPECT_FALSE(mtdVerificarChaveNFe(boa, 43));
    // State code 00 with a right check digit.
    EXPECT_FALSE(mtdVerificarChaveNFe("00150311222333000181550010000001231000001233", 44));
    // Changing only the last character gives a wrong check digit while keeping the length and the
    // digits-only form.
    std::string digitoErrado = boa;
    digitoErrado.back() = '8';
    EXPECT_FALSE(mtdVerificarChaveNFe(digitoErrado, 44));
    std::string comLetra = boa;
    comLetra[10] = 'A';
    EXPECT_FALSE(mtdVerificarChaveNFe(comLetra, 44));
    // An empty key with an expected size of zero is still rejected.
    EXPECT_FALSE(mtdVerificarChaveNFe("", 0));
}

TEST(Documentos, RGTerminaEmUnidadeFederativa) {
    // A 15-character RG fails where 16 and 20 pass. The trailing state code must be upper case and
    // known.
    conferir(mtdVerificarRG, {
                                 {"000012345/SSP-SP", true},
                                 {"0000000012345/SSP-MG", true},
                                 {"000012345/SSP-XX", false},
                                 {"00012345/SSP-SP", false},  // 15 characters
                                 {"000012345/SSP-sp", false},
                             });
    conferir(mtdVerificarUF, {{"DF", true}, {"TO", true}, {"BR", false}, {"", false}, {"'A", true}});
}

TEST(Documentos, CEPVazioOuNoFormato) {
    // Only the empty value or five digits, a hyphen and three digits pass. The all-zero CEP and
    // the extreme values 00000-001 and 99999-999 are rejected too.
    conferir(mtdVerificarCEP, {
                                  {"", true},
                                  {"12345-678", true},
                                  {"00000-001", false},
                                  {"99999-999", false},
                                  {"00000-000", false},
                                  {"12345678", false},
                                  {"1234-5678", false},
                                  {"12345-67a", false},
                              });
}

TEST(Documentos, AgenciaEContaBancaria) {
    conferir(mtdVerificarAgencia, {{"123", false}, {"0123", true}, {"12a4", false}, {"", false}});
    // Five digits, a hyphen, and one or two check characters (a digit or X) pass. A sixth leading
    // digit, a third check character or an X inside the number fails.
    conferir(mtdVerificarContaBancaria, {
                                            {"12345-6", true},
                                            {"12345-X", true},
                                            {"12345-67", true},
                                            {"012345-6", false},
                                            {"12345-", false},
                                            {"123456", false},
                                            {"1234-5-6", false},
                                            {"12345-678", false},
                                            {"1234X-X", false},
                                            {"12345X", false},
                                            {"1-", false},
                                        });
}

TEST(Documentos, Email) {
    // Seven characters is too short. A dot next to "@" or at either end fails, as do a second "@",
    // non-ASCII bytes, "+" and the placeholder addresses. A space inside the address is accepted.
    conferir(mtdVerificarEmail, {
                                    {"joao@prefeitura.gov.br", true},
                                    {"a@b.com", false},         // 7 characters
                                    {"a b@exemplo.com", true},  // spaces are not forbidden here
                                    {"joao.@exemplo.com", false},
                                    {"joao@.exemplo.com", false},
                                    {"a@exemplo.com/b@exemplo.com", false},
                                    {".joao@exemplo.com", false},
                                    {"joao@exemplo.com.", false},
                                    {"joaoexemplo.com", false},
                                    {"joao@exemplocom", false},
                                    {"joão@exemplo.com", false},
                                    {"joao+1@exemplo.com", false},
                                    {"joao@exemplo.com²", false},
                                    {"joao˜@exemplo.com", false},
                                    {"NAOINFORMADO@NAOINFORMADO.COM.BR", false},
                                    {std::string(kEmailSemInformacao), false},
                                });
}

TEST(Documentos, CodigoLetraNumero) {
    // Four characters are expected: one ASCII upper-case letter, then a hyphen or digit, then
    // digits. A lower-case or accented letter fails.
    conferir(mtdVerificarCodigoLetraNumero, {
                                                {"A-12", true},
                                                {"B123", true},
                                                {"a123", false},
                                                {"AB12", false},
                                                {"A-1", false},
                                                {"A-1B", false},
                                                {"A+12", false},
                                                {"Á123", false},
                                            });
}

TEST(Documentos, DigitosEInteiro) {
    // The empty value is not digits, and a non-ASCII digit is rejected. For the integer check, the
    // empty value passes, but any sign or point fails.
    conferir(mtdVerificarDigitos, {{"", false}, {"0123", true}, {"-1", false}, {"1 2", false}, {"١", false}});
    conferir(mtdVerificarInteiro, {{"", true}, {"0123", true}, {"-1", false}, {"+1", false}, {"1.0", false}});
}

}  // namespace
}  // namespace nevra
