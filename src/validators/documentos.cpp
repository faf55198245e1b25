#include "validators/documentos.h"

#include <array>
#include <string>
#include <vector>

#include "base/texto.h"
#include "validators/conversao.h"

namespace nevra {

using validadores::ehDigito;
using validadores::soDigitos;

namespace {

// The digits of a document number written in the layout `mascara` ('9' where a digit goes, the
// separators as they stand), read in one pass; false when the text is not in the layout or its digits
// are one digit repeated (00000000000, 11111111111, ...).
template <size_t N>
bool digitosNoPadrao(std::string_view t, std::string_view mascara, std::array<int, N>& d) {
    if (t.size() != mascara.size()) return false;
    size_t n = 0;
    int diferentes = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        const char m = mascara[i], c = t[i];
        if (m != '9') {
            if (c != m) return false;
            continue;
        }
        if (!ehDigito(c) || n == N) return false;
        d[n] = c - '0';
        diferentes |= d[n] ^ d[0];
        ++n;
    }
    return n == N && diferentes != 0;
}

// Every character is one of the allowed ones (all ASCII, so bytes are characters afterwards).
bool somenteCaracteres(std::string_view t, std::string_view permitidos) {
    for (char c : t)
        if (!ehDigito(c) && permitidos.find(c) == std::string_view::npos) return false;
    return true;
}

// The layout: `mascara` holds '9' where a digit goes and the literal separator elsewhere.
bool seguePadrao(std::string_view t, std::string_view mascara) {
    if (t.size() != mascara.size()) return false;
    for (size_t i = 0; i < t.size(); ++i) {
        if (mascara[i] == '9' ? !ehDigito(t[i]) : t[i] != mascara[i]) return false;
    }
    return true;
}

int restoCNPJ(int soma) {
    const int r = soma % 11;
    return r < 2 ? 0 : 11 - r;
}

}  // namespace

bool mtdVerificarCPF(std::string_view valor) {
    std::array<int, 11> d;
    if (!digitosNoPadrao(aparar(valor), "999.999.999-99", d)) return false;
    int soma = 0;
    for (size_t i = 0; i < 9; ++i) soma += d[i] * static_cast<int>(i + 1);
    int k1 = soma % 11;
    if (k1 == 10) k1 = 0;
    soma = 0;
    for (size_t i = 1; i < 9; ++i) soma += d[i] * static_cast<int>(i);
    soma += k1 * 9;
    int k2 = soma % 11;
    if (k2 == 10) k2 = 0;
    return d[9] == k1 && d[10] == k2;
}

bool mtdVerificarCNPJ(std::string_view valor) {
    std::array<int, 14> d;
    if (!digitosNoPadrao(aparar(valor), "99.999.999/9999-99", d)) return false;
    static constexpr int kPesos1[12] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static constexpr int kPesos2[12] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3};
    int soma = 0;
    for (size_t i = 0; i < 12; ++i) soma += d[i] * kPesos1[i];
    const int k1 = restoCNPJ(soma);
    soma = 0;
    for (size_t i = 0; i < 12; ++i) soma += d[i] * kPesos2[i];
    soma += k1 * 2;
    const int k2 = restoCNPJ(soma);
    return d[12] == k1 && d[13] == k2;
}

bool mtdVerificarCPFouCNPJ(std::string_view valor) {
    // Longer than 14 characters is a CNPJ. Bytes stand for characters here: a text with letters
    // beyond ASCII fails both layouts, whichever of the two tests it goes to.
    if (aparar(valor).size() > 14) return mtdVerificarCNPJ(valor);
    return mtdVerificarCPF(valor);
}

bool mtdVerificarChaveNFe(std::string_view valor, int tamanho) {
    if (tamanho <= 0 || comprimentoCaracteres(valor) != static_cast<size_t>(tamanho)) return false;
    if (!mtdVerificarDigitos(valor)) return false;
    // Digits only from here: bytes are characters.
    const auto trecho = [&](size_t p, size_t n) {
        return p - 1 < valor.size() ? valor.substr(p - 1, n) : std::string_view();
    };
    if (trecho(1, 2) == "00" || trecho(3, 4) == "0000" || trecho(7, 14) == "00000000000000") return false;
    const size_t n = valor.size();
    int soma = 0, peso = 2;
    for (size_t p = n - 1; p >= 1; --p) {
        soma += (valor[p - 1] - '0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int r = soma % 11;
    const int dv = (r == 0 || r == 1) ? 0 : 11 - r;
    return valor[n - 1] - '0' == dv;
}

bool mtdVerificarUF(std::string_view valor) {
    static constexpr std::string_view kUFs =
        "'AC'AL'AM'AP'BA'CE'DF'ES'GO'MA'MG''MS''MT'PA'PB'PE'PI'PR'RJ'RN'RO'RR'RS'SC'SE'SP'TO'";
    return validadores::ocorreEm(valor, kUFs);
}

bool mtdVerificarRG(std::string_view valor) {
    const size_t n = comprimentoCaracteres(valor);
    if (n == 16) return mtdVerificarUF(copiarCaracteres(valor, 15, 2));
    if (n == 20) return mtdVerificarUF(copiarCaracteres(valor, 19, 2));
    return false;
}

bool mtdVerificarCEP(std::string_view valor) {
    if (valor.empty()) return true;
    // Digits and a dash only: a text with other characters fails the layout.
    if (!seguePadrao(valor, "99999-999")) return false;
    if (valor == "99999-999" || valor == "00000-000") return false;
    return valor.substr(0, 5) != "00000";
}

bool mtdVerificarAgencia(std::string_view valor) {
    return valor.size() >= 4 && soDigitos(valor);
}

bool mtdVerificarContaBancaria(std::string_view valor) {
    const size_t n = valor.size();
    if (n < 3 || !somenteCaracteres(valor, "-X")) return false;
    size_t tracos = 0, xis = 0;
    for (char c : valor) {
        tracos += c == '-';
        xis += c == 'X';
    }
    if (tracos != 1 || xis > 1) return false;
    if (valor.front() == '0' || valor.back() == '-') return false;
    if (valor.back() == 'X' && valor[n - 2] != '-') return false;
    if (ehDigito(valor[n - 1]) && ehDigito(valor[n - 2]) && valor[n - 3] != '-') return false;
    return true;
}

bool mtdVerificarEmail(std::string_view valor) {
    if (minusculas(valor).find(kEmailSemInformacao) != std::string::npos) return false;
    if (comprimentoCaracteres(valor) < 8) return false;
    const size_t arroba = valor.find('@');
    if (arroba == std::string_view::npos || valor.find('@', arroba + 1) != std::string_view::npos)
        return false;
    if (valor.find('.') == std::string_view::npos) return false;
    // "." and "@" are ASCII: the first and last bytes are the first and last characters.
    const auto pontoOuArroba = [](char c) { return c == '.' || c == '@'; };
    if (pontoOuArroba(valor.front()) || pontoOuArroba(valor.back())) return false;
    if ((arroba > 0 && valor[arroba - 1] == '.') || (arroba + 1 < valor.size() && valor[arroba + 1] == '.'))
        return false;
    // The forbidden characters: accented letters, most punctuation, "/", "+" and superscripts.
    static const std::vector<char32_t> kProibidos =
        decodificarUtf8("àâêôûãõáéíóúçüñýÀÂÊÔÛÃÕÁÉÍÓÚÇÜÑÝ*;:/\\|#$%&*§!()][{}<>˜ˆ´ªº+¹²³");
    for (char32_t c : decodificarUtf8(valor))
        for (char32_t p : kProibidos)
            if (c == p) return false;
    return true;
}

bool mtdVerificarCodigoLetraNumero(std::string_view valor) {
    // Four ASCII characters: an upper-case letter, then "-" and two digits or three digits.
    if (valor.size() != 4 || valor[0] < 'A' || valor[0] > 'Z') return false;
    const std::string_view resto = valor.substr(1);
    if (resto[0] == '-') return mtdVerificarDigitos(resto.substr(1));
    return mtdVerificarDigitos(resto);
}

bool mtdVerificarDigitos(std::string_view valor) {
    return !valor.empty() && soDigitos(valor);
}

bool mtdVerificarInteiro(std::string_view valor) {
    return soDigitos(valor);
}

}  // namespace nevra
