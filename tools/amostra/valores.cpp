/*
 * Builds sample field values that pass the rule base's checks: Brazilian document numbers with
 * computed check digits, access keys, mask- and list-driven codes, sized texts and numbers, dates
 * chosen by competence keywords, attachment names, and minimal PDF and RTF bodies. Every random
 * choice goes through sortear on the caller's Gerador, so one seeded generator makes a whole
 * sample reproducible. Date helpers read the load's exercise and reference month from
 * CargaAmostra, and months outside 1..12 fall back to the whole year.
 */
#include "valores.h"

#include <algorithm>
#include <cstdio>

#include "base/texto.h"

namespace nevra::amostra {

namespace {

// Upper-case words with Portuguese accents, so a word's byte size and its character count differ,
// as with "ÁGUA".
constexpr std::string_view kPalavras[] = {
    "AQUISIÇÃO", "MATERIAL",    "SERVIÇOS", "MANUTENÇÃO", "PÚBLICA",       "SAÚDE",       "EDUCAÇÃO",
    "OBRAS",     "CONTRATAÇÃO", "EMPRESA",  "MUNICIPAL",  "PREFEITURA",    "ESCOLA",      "PAVIMENTAÇÃO",
    "LIMPEZA",   "URBANA",      "ÁGUA",     "ILUMINAÇÃO", "TRANSPORTE",    "ALIMENTAÇÃO", "CRÉDITO",
    "DOTAÇÃO",   "RECURSOS",    "PROGRAMA", "GESTÃO",     "ADMINISTRAÇÃO", "FUNDO",       "CONVÊNIO",
    "REFORMA",   "CONSTRUÇÃO",  "PRAÇA",    "ESTRADA",    "JOÃO",          "MARIA",       "JOSÉ",
    "ANTÔNIO",   "SILVA",       "SOUZA",    "OLIVEIRA",   "CONCEIÇÃO",
};

// Lengths of the words in characters.
const std::vector<size_t>& tamanhosPalavras() {
    // Computed once, on first call, so gerarTexto can budget by characters and not by bytes.
    static const std::vector<size_t> t = [] {
        std::vector<size_t> r;
        for (std::string_view p : kPalavras) r.push_back(comprimentoCaracteres(p));
        return r;
    }();
    return t;
}

char digito(Gerador& g) {
    return static_cast<char>('0' + sortear(g, 0, 9));
}
char letra(Gerador& g) {
    return static_cast<char>('A' + sortear(g, 0, 25));
}

std::string digitos(Gerador& g, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += digito(g);
    return r;
}

// Needs a non-empty string; the callers pass 8 or 9 digits and redraw any run of a single digit.
bool repetido(const std::string& d) {
    return d.find_first_not_of(d[0]) == std::string::npos;
}

DataHora dataNoMes(int ano, int mes, Gerador& g) {
    // Days stop at 28 so the date is valid in every month, February included.
    return DataHora{ano, mes, sortear(g, 1, 28), 0, 0, 0, 0};
}

// A date of the exercise up to the reference month (the whole year when the load has no month).
DataHora dataAteOMes(const CargaAmostra& c, Gerador& g) {
    // A reference month such as "00", "13" or "99", or a non-numeric one, falls outside 1..12 and
    // opens the whole year.
    const int m = std::atoi(c.mesReferencia.c_str());
    const int limite = m >= 1 && m <= 12 ? m : 12;
    return dataNoMes(c.ano(), sortear(g, 1, limite), g);
}

}  // namespace

int CargaAmostra::ano() const {
    // atoi gives 0 for a non-numeric exercise.
    return std::atoi(exercicio.c_str());
}

int sortear(Gerador& g, int de, int ate) {
    // Both bounds are inclusive; a fresh distribution per call keeps the generator the only state.
    return std::uniform_int_distribution<int>(de, ate)(g);
}

std::vector<std::string> expandirLista(std::string_view lista) {
    std::vector<std::string> r;
    const auto itensEntreAspas = [&r](std::string_view texto) {
        for (const std::string& parte : dividir(texto, ',')) {
            std::string_view item = aparar(parte);
            if (item.size() >= 2 && item.front() == '\'' && item.back() == '\'')
                item = item.substr(1, item.size() - 2);
            if (!item.empty()) r.emplace_back(item);
        }
    };
    // Example: "01...03|'X','Y'" gives "01", "02", "03", "X", "Y". Padding is to the width of the
    // first bound. When first is greater than last, or either bound is not an integer, only the
    // items after "|" remain.
    const size_t reticencias = lista.find("...");
    if (reticencias == std::string_view::npos) {
        itensEntreAspas(lista);
        return r;
    }
    std::string_view extra;
    if (const size_t barra = lista.find('|'); barra != std::string_view::npos) {
        extra = lista.substr(barra + 1);
        lista = lista.substr(0, barra);
    }
    const std::string primeiro(aparar(lista.substr(0, reticencias)));
    const std::string ultimo(aparar(lista.substr(reticencias + 3)));
    const auto a = lerInteiro(primeiro), b = lerInteiro(ultimo);
    if (a && b) {
        const bool zeros = !primeiro.empty() && primeiro[0] == '0';
        for (int64_t n = *a; n <= *b; ++n) {
            std::string item = std::to_string(n);
            if (zeros && item.size() < primeiro.size()) item.insert(0, primeiro.size() - item.size(), '0');
            r.push_back(item);
        }
    }
    itensEntreAspas(extra);
    return r;
}

std::string gerarCPF(Gerador& g) {
    std::string d;
    do d = digitos(g, 9);
    while (repetido(d));
    int s = 0;
    // First check digit: the nine digits weighted 1 to 9, with a remainder of 10 becoming 0.
    for (int i = 0; i < 9; ++i) s += (d[i] - '0') * (i + 1);
    const int k1 = s % 11 == 10 ? 0 : s % 11;
    s = 0;
    // Second check digit: digits 2 to 9 weighted 1 to 8, plus the first check digit weighted 9,
    // again modulo 11.
    for (int i = 1; i < 9; ++i) s += (d[i] - '0') * i;
    s += k1 * 9;
    const int k2 = s % 11 == 10 ? 0 : s % 11;
    return d.substr(0, 3) + "." + d.substr(3, 3) + "." + d.substr(6, 3) + "-" + static_cast<char>('0' + k1) +
           static_cast<char>('0' + k2);
}

std::string gerarCNPJ(Gerador& g) {
    std::string d;
    do d = digitos(g, 8);
    while (repetido(d));
    // The branch part is fixed at 0001, so the 12 weighted digits are 8 random ones and the
    // branch.
    d += "0001";
    static constexpr int p1[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static constexpr int p2[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3};
    // Remainders 0 and 1 give digit 0; otherwise the digit is 11 minus the remainder.
    const auto dv = [](int soma) { return soma % 11 < 2 ? 0 : 11 - soma % 11; };
    int s = 0;
    for (int i = 0; i < 12; ++i) s += (d[i] - '0') * p1[i];
    const int k1 = dv(s);
    // The first check digit joins the second sum with weight 2, the weight that follows the twelve
    // in p2.
    s = k1 * 2;
    for (int i = 0; i < 12; ++i) s += (d[i] - '0') * p2[i];
    const int k2 = dv(s);
    return d.substr(0, 2) + "." + d.substr(2, 3) + "." + d.substr(5, 3) + "/" + d.substr(8, 4) + "-" +
           static_cast<char>('0' + k1) + static_cast<char>('0' + k2);
}

std::string gerarCEP(Gerador& g) {
    // The lower bound keeps the first part at five digits with no leading zero.
    return std::to_string(sortear(g, 10000, 99998)) + "-" + digitos(g, 3);
}

std::string gerarChaveNFe(const CargaAmostra& c, int tamanho, Gerador& g) {
    static constexpr const char* kUFs[] = {"11", "12", "13", "14", "15", "16", "17", "21", "22",
                                           "23", "24", "25", "26", "27", "28", "29", "31", "32",
                                           "33", "35", "41", "42", "43", "50", "51", "52", "53"};
    const int m = std::atoi(c.mesReferencia.c_str());
    // The month runs up to the reference month when the load has one, as in dataAteOMes, and over
    // the whole year otherwise.
    const int mes = m >= 1 && m <= 12 ? sortear(g, 1, m) : sortear(g, 1, 12);
    char aamm[8];
    std::snprintf(aamm, sizeof aamm, "%02d%02d", c.ano() % 100, mes);
    std::string cnpj;
    for (char ch : gerarCNPJ(g))
        if (ch >= '0' && ch <= '9') cnpj += ch;
    // 2 state digits, 4 of year and month, 14 of CNPJ, model, series, 9-digit number, emission
    // type and an 8-digit code make 43 digits. With tamanho 44 the body is kept whole and the
    // check digit makes 44.
    std::string corpo = std::string(kUFs[sortear(g, 0, static_cast<int>(std::size(kUFs)) - 1)]) + aamm +
                        cnpj + "55" + "001" + digitos(g, 9) + "1" + digitos(g, 8);
    // Other sizes cut or pad the body with random digits; a size under 21 still yields 21
    // characters.
    const size_t n = static_cast<size_t>(std::max(tamanho, 21)) - 1;
    if (corpo.size() > n) corpo.resize(n);
    while (corpo.size() < n) corpo += digito(g);
    return corpo + digitoChaveNFe(corpo);
}

char digitoChaveNFe(std::string_view corpo) {
    int soma = 0, peso = 2;
    // Weights run 2, 3 … 9 from the rightmost digit, then restart at 2.
    for (size_t i = corpo.size(); i-- > 0;) {
        soma += (corpo[i] - '0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int r = soma % 11;
    return static_cast<char>('0' + (r < 2 ? 0 : 11 - r));
}

std::string gerarNumeroDigitoAno(int64_t numero, std::string_view ano) {
    char n[16];
    std::snprintf(n, sizeof n, "%09lld", static_cast<long long>(numero % 1000000000));
    int soma = 0;
    for (int i = 0; i < 9; ++i) soma += (n[i] - '0') * (10 - i);
    // Weights 10 down to 2 over the nine digits; a result of 10 or 11 becomes 0.
    const int dv = 11 - soma % 11;
    return std::string(n) + "-" + static_cast<char>('0' + (dv > 9 ? 0 : dv)) + "/" + std::string(ano);
}

std::string gerarNumeroComDigito(int maxCaracteres, Gerador& g) {
    // The digit count is at least 4 and at most 8, leaving room for "-" and the check digit.
    const int n = sortear(g, 4, std::clamp(maxCaracteres - 2, 4, 8));
    std::string r(1, static_cast<char>('1' + sortear(g, 0, 8)));
    r += digitos(g, n - 1);
    int soma = 0, peso = 2;
    // Weights start at 2 on the last digit and grow by one per digit to the left, without
    // wrapping.
    for (size_t i = r.size(); i-- > 0; ++peso) soma += (r[i] - '0') * peso;
    const int dv = 11 - soma % 11;
    // 11 minus the remainder: 10 is written "X" and 11 becomes "0".
    return r + "-" + (dv == 10 ? 'X' : static_cast<char>('0' + dv % 11 % 10));
}

std::string gerarPorMascara(std::string_view mascaras, Gerador& g) {
    const size_t ou = mascaras.find(" OU ");
    // Example: "99.AAA OU 999" uses only "99.AAA" and may give "47.QKD".
    const std::string_view mascara = ou == std::string_view::npos ? mascaras : mascaras.substr(0, ou);
    std::string r;
    for (char c : mascara) {
        switch (c) {
            case '9':
                r += digito(g);
                break;
            case 'A':
                r += letra(g);
                break;
            case 'X':
                r += sortear(g, 0, 1) ? letra(g) : digito(g);
                break;
            default:
                r += c;
        }
    }
    return r;
}

std::string gerarTexto(size_t maxCaracteres, Gerador& g) {
    if (maxCaracteres == 0) return {};
    // The target is 8 to 60 characters, capped by the field size.
    const size_t alvo = std::min<size_t>(maxCaracteres, static_cast<size_t>(sortear(g, 8, 60)));
    std::string r;
    size_t tamanho = 0;
    for (;;) {
        const size_t k = static_cast<size_t>(sortear(g, 0, static_cast<int>(std::size(kPalavras)) - 1));
        const std::string_view p = kPalavras[k];
        const size_t n = tamanhosPalavras()[k];
        const size_t comEspaco = tamanho == 0 ? n : n + 1;
        // The loop ends at the first drawn word that would overflow, even if a shorter one would
        // still fit. Example with target 12: "OBRAS" makes 5, " SAÚDE" makes 11, and any further
        // word overflows.
        if (tamanho + comEspaco > alvo) break;
        if (tamanho) r += ' ';
        r += p;
        tamanho += comEspaco;
    }
    // r is also empty when the first word drawn is longer than the target, as can happen in a
    // 5-character field.
    if (r.empty()) {
        // The field is shorter than any word: letters and digits up to its size.
        for (size_t i = 0; i < std::min<size_t>(maxCaracteres, 4); ++i)
            r += sortear(g, 0, 1) ? letra(g) : digito(g);
    }
    return r;
}

std::string gerarNumero(int inteiros, int decimais, Gerador& g) {
    const int maxDigitos = std::clamp(inteiros, 1, 7);
    const int n = sortear(g, 1, maxDigitos);
    // The first digit is 1 to 9, so the integer part has no leading zero and the number is
    // positive.
    std::string r(1, static_cast<char>('1' + sortear(g, 0, 8)));
    for (int i = 1; i < n; ++i) r += digito(g);
    // A zero or negative decimais means no limit, and two places are written.
    const int casas = decimais > 0 ? decimais : 2;
    r += '.';
    r += digitos(g, casas);
    return r;
}

std::string gerarInteiro(int digitosMax, Gerador& g) {
    const int n = std::clamp(digitosMax, 1, 6);
    int limite = 1;
    // Example: digitosMax 3 gives limite 1000 and a value in 1..999.
    for (int i = 0; i < n; ++i) limite *= 10;
    return std::to_string(sortear(g, 1, limite - 1));
}

std::string centavos(int64_t c) {
    // Example: 123405 gives "1234." plus "05", so "1234.05".
    std::string r = std::to_string(c / 100) + ".";
    const int64_t resto = c % 100;
    if (resto < 10) r += '0';
    return r + std::to_string(resto);
}

DataHora dataPorCompetencia(std::string_view comp, const CargaAmostra& c, Gerador& g) {
    const int e = c.ano();
    const std::string& mes = c.mesReferencia;
    const int m = std::atoi(mes.c_str());
    const bool mensal = m >= 1 && m <= 12;
    if (contem(comp, "<= DATA ATUAL")) {
        DataHora d = dataAteOMes(c, g);
        const DataHora hoje = DataHora::agora().soData();
        // A date later than today is replaced by one in the previous calendar year.
        return d <= hoje ? d : dataNoMes(hoje.ano - 1, sortear(g, 1, 12), g);
    }
    if (contem(comp, "DATA FUTURA")) return mensal ? dataNoMes(e, m, g) : dataNoMes(e, sortear(g, 1, 12), g);
    if (contem(comp, "<= EXERCÍCIO"))
        return m >= 1 ? dataAteOMes(c, g) : dataNoMes(e - 1, sortear(g, 1, 12), g);
    if (contem(comp, ">= EXERCÍCIO") || contem(comp, "MESMO EXERCÍCIO")) return dataAteOMes(c, g);
    if (contem(comp, "= CARGA")) return mensal ? dataNoMes(e, m, g) : dataAteOMes(c, g);
    if (contem(comp, "= DATA MOVIMENTO")) {
        // The special months are fixed dates: "00" the year's first day, "99" the previous year's
        // last day, "13" the year's last day.
        if (mes == "00") return DataHora{e, 1, 1, 0, 0, 0, 0};
        if (mes == "99") return DataHora{e - 1, 12, 31, 0, 0, 0, 0};
        if (mes == "13") return DataHora{e, 12, 31, 0, 0, 0, 0};
        return mensal ? dataNoMes(e, m, g) : dataAteOMes(c, g);
    }
    if (contem(comp, "MOVIMENTO CONTÁBIL")) {
        if (mes == "00" || mes == "99") return DataHora{e, 1, 1, 0, 0, 0, 0};
        return mensal ? dataNoMes(e, m, g) : dataAteOMes(c, g);
    }
    return dataAteOMes(c, g);
}

std::string nomeAnexo(std::string_view nomeCampo, const CargaAmostra& c, int64_t sequencia,
                      std::string_view ext) {
    const size_t sub = nomeCampo.find('_');
    const std::string prefixo =
        sub == std::string_view::npos ? "" : maiusculasAscii(nomeCampo.substr(0, sub + 1));
    // Exercises after 2006 use five sequence digits and earlier ones three.
    const int casas = c.ano() > 2006 ? 5 : 3;
    const int64_t modulo = casas == 5 ? 99999 : 999;
    char seq[16];
    // The sequence wraps within 1..modulo. Example: field "anx_x", exercise "2020", month "03",
    // sequence 100001 gives (100000 % 99999) + 1 = 2, so "ANX_202003_00002" plus the extension.
    std::snprintf(seq, sizeof seq, "%0*lld", casas, static_cast<long long>((sequencia - 1) % modulo + 1));
    return prefixo + c.exercicio + c.mesReferencia + "_" + seq + std::string(ext);
}

std::string conteudoPDF(std::string_view titulo) {
    std::string t;
    // Parentheses and backslashes would end or escape the literal string in the content stream,
    // and non-ASCII bytes are blanked too.
    for (char ch : titulo) t += (ch >= ' ' && ch < 127 && ch != '(' && ch != ')' && ch != '\\') ? ch : ' ';
    const std::string fluxo = "BT /F1 14 Tf 72 720 Td (" + t + ") Tj ET";
    const std::string objetos[] = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font << /F1 5 0 "
        "R >> >> >>",
        "<< /Length " + std::to_string(fluxo.size()) + " >>\nstream\n" + fluxo + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    };
    std::string pdf = "%PDF-1.4\n";
    std::vector<size_t> posicoes;
    for (size_t i = 0; i < std::size(objetos); ++i) {
        // Byte offset of each object, needed by the cross-reference table.
        posicoes.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objetos[i] + "\nendobj\n";
    }
    const size_t xref = pdf.size();
    // Entry 0 is the free list head; each entry line is exactly 20 bytes, the fixed width the
    // table format needs.
    pdf += "xref\n0 " + std::to_string(std::size(objetos) + 1) + "\n0000000000 65535 f \n";
    for (size_t p : posicoes) {
        char linha[32];
        // Ten-digit zero-padded offset, generation 0, in use.
        std::snprintf(linha, sizeof linha, "%010zu 00000 n \n", p);
        pdf += linha;
    }
    pdf += "trailer\n<< /Size " + std::to_string(std::size(objetos) + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

std::string conteudoRTF(std::string_view titulo) {
    std::string t;
    // Braces and backslashes are RTF control characters, so they are blanked along with non-ASCII
    // bytes.
    for (char ch : titulo) t += (ch >= ' ' && ch < 127 && ch != '{' && ch != '}' && ch != '\\') ? ch : ' ';
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs22 " + t + "\\par}\r\n";
}

}  // namespace nevra::amostra
