// The strategy of each field and its values, drawn record by record from the table's generator.
#include "planos.h"

#include <algorithm>

#include "base/texto.h"

namespace nevra::amostra {

namespace {

// planejar compares these masks with the field's stored mask to give a document field a single
// kind.
constexpr std::string_view kMascaraCPF = "999.999.999-99";
constexpr std::string_view kMascaraCNPJ = "99.999.999/9999-99";

// The formats of the summary budget code: up to 2021 without (37 characters) and with (51) the
// destination of resources; from 2022 the destination's new layout.
constexpr std::string_view kDotacaoCurta = "99.999.99.999.9999.99999.9.9.99.99.99";
// Chosen before 2022 when the field's size reaches this mask's length; otherwise the short mask is
// used.
constexpr std::string_view kDotacaoLonga = "99.999.99.999.9999.99999.9.9.99.99.99.9.9.99.999999";
// From 2022 this mask is used whatever the field's size.
constexpr std::string_view kDotacao2022 = "99.999.99.999.9999.99999.9.9.99.99.99.9.999.9999999";

// Rules that read the Conteudo column as something other than the field's own value list: the
// condition field's name (021), the trigger values of another field (022, 040, 092, 114, 141, 159,
// 161, 163), the one value the field must hold (054, 125) or the length of a registration number
// (098, 099, 116).
bool conteudoEhLista(const std::string& codigos) {
    // A field with any of these codes has its Conteudo read as something other than a value list,
    // so it never gets the Lista strategy.
    for (std::string_view c :
         {"021", "022", "040", "054", "092", "098", "099", "114", "116", "125", "141", "159", "161", "163"})
        if (temCodigo(codigos, c)) return false;
    return true;
}

}  // namespace

// Splits on '|' and trims each code, so the match is exact: " 021 | 054" contains "054", but
// "0021" does not match "021".
bool temCodigo(const std::string& codigos, std::string_view codigo) {
    for (const std::string& c : dividir(codigos, '|'))
        if (aparar(c) == codigo) return true;
    return false;
}

// A linear scan that returns the first field with the name.
int indiceCampo(const TabelaLeiaute& t, std::string_view nome) {
    for (size_t i = 0; i < t.campos.size(); ++i)
        if (iguaisSemCaixa(t.campos[i].nome, nome)) return static_cast<int>(i);
    return -1;
}

// Each table-level rule code in the table's CODFUNCAO adds either values banned from one field's
// list or a fixed cycle for one field. The cycle for code 310 depends on the unit type: "01"
// cycles 03 and 05, "02" cycles 10 and 04, and any other type gets 11.
Restricoes restricoesDaTabela(const TabelaLeiaute& t, const CargaAmostra& c) {
    Restricoes r;
    const auto& cod = t.codFuncao;
    if (temCodigo(cod, "301")) r.proibidos["BEM_CODIGO"] = {"0"};
    if (temCodigo(cod, "302")) r.proibidos["PESS_TIPOPREVIDENCIA"] = {"2"};
    if (temCodigo(cod, "303")) r.proibidos["TDVPB_CODIGO"] = {"12"};
    if (temCodigo(cod, "304")) r.proibidos["ALTLOA_TIPOALTERACAO"] = {"5"};
    if (temCodigo(cod, "308")) r.proibidos["FN_CODIGO"] = {"01", "09"};
    if (temCodigo(cod, "309")) r.proibidos["ORG_TIPO"] = {"24", "27"};
    if (temCodigo(cod, "305")) r.ciclos["LAMFRRAD_TIPO"] = {"1", "2"};
    if (temCodigo(cod, "310")) {
        if (c.tipoFiscalizado == "01")
            r.ciclos["TRESP_CODIGO"] = {"03", "05"};
        else if (c.tipoFiscalizado == "02")
            r.ciclos["TRESP_CODIGO"] = {"10", "04"};
        else
            r.ciclos["TRESP_CODIGO"] = {"11"};
    }
    if (temCodigo(cod, "314")) r.ciclos["TCMUNIC_CODIGO"] = {"04", "16"};
    return r;
}

// Chooses the strategy in a fixed priority. A cycle from the table rules wins over everything.
// Then come the field's rule codes in the order below, then a value list, then the type and mask.
// A field matching none of these keeps the default Texto.
PlanoCampo planejar(const CampoLeiaute& f, const Restricoes& r) {
    PlanoCampo p;
    p.campo = &f;
    // The name is upper-cased because the keys in Restricoes are upper-cased.
    const std::string nome = maiusculas(f.nome);
    const auto& cod = f.codFuncao;
    if (auto it = r.ciclos.find(nome); it != r.ciclos.end()) {
        p.estrategia = Estrategia::Ciclo;
        p.valores = it->second;
        return p;
    }
    if (temCodigo(cod, "002") || temCodigo(cod, "123")) {
        p.estrategia = Estrategia::NumeroAno;
        // Marks numbers of amendments, which gerarValor writes as zeros.
        p.aditivo = contem(nome, "_NUMADITIVO");
    } else if (temCodigo(cod, "012")) {
        p.estrategia = Estrategia::NumeroDigitoAno;
    } else if (temCodigo(cod, "004")) {
        p.estrategia = Estrategia::Competencia;
    } else if (temCodigo(cod, "060") || temCodigo(cod, "200") || temCodigo(cod, "098") ||
               temCodigo(cod, "116") || temCodigo(cod, "125") || temCodigo(cod, "141") ||
               temCodigo(cod, "167")) {
        p.estrategia = Estrategia::CPF;
    } else if (temCodigo(cod, "061")) {
        p.estrategia = Estrategia::CNPJ;
    } else if (temCodigo(cod, "006") || temCodigo(cod, "099") || temCodigo(cod, "059")) {
        // A field whose only mask is one document's takes that document.
        p.estrategia = f.mascara == kMascaraCNPJ  ? Estrategia::CNPJ
                       : f.mascara == kMascaraCPF ? Estrategia::CPF
                                                  : Estrategia::CPFouCNPJ;
    } else if (temCodigo(cod, "007")) {
        p.estrategia = Estrategia::CEP;
    } else if (temCodigo(cod, "008")) {
        p.estrategia = Estrategia::ChaveNFe;
    } else if (temCodigo(cod, "032")) {
        p.estrategia = Estrategia::DigitoVerificador;
    } else if (temCodigo(cod, "013")) {
        p.estrategia = Estrategia::Dotacao;
    } else if (temCodigo(cod, "056")) {
        p.estrategia = Estrategia::ExercicioPPA;
    } else if (temCodigo(cod, "087") || contem(nome, "NOMEARQRTF")) {
        p.estrategia = Estrategia::Anexo;
        p.extensao = ".RTF";
    } else if (temCodigo(cod, "088") || temCodigo(cod, "089") || contem(nome, "NOMEARQPDF")) {
        p.estrategia = Estrategia::Anexo;
        p.extensao = ".PDF";
    } else if (!f.conteudo.empty() && conteudoEhLista(cod)) {
        p.estrategia = Estrategia::Lista;
        const auto proibidos = r.proibidos.find(nome);
        for (std::string& v : expandirLista(f.conteudo))
            if (proibidos == r.proibidos.end() || !proibidos->second.count(v))
                p.valores.push_back(std::move(v));
        if (p.valores.empty()) p.estrategia = Estrategia::Vazio;
    } else if (f.tipo == 'D') {
        p.estrategia = Estrategia::Data;
        p.nascimento = contem(nome, "NASCIMENTO");
    } else if (!f.mascara.empty() && f.tipo == 'C') {
        p.estrategia = Estrategia::Mascara;
    } else if (f.tipo == 'N') {
        p.estrategia = Estrategia::Numero;
    } else if (f.tipo == 'I') {
        p.estrategia = Estrategia::Inteiro;
    }
    return p;
}

std::string gerarValor(const PlanoCampo& p, const CargaAmostra& c, int64_t r, Gerador& g) {
    const CampoLeiaute& f = *p.campo;
    // Integer digits from TIPO_TAMANHO take precedence; when there are none, TAMANHO is used.
    const int tamanho = f.inteiros > 0 ? f.inteiros : f.tamanho;
    switch (p.estrategia) {
        case Estrategia::NumeroAno: {
            // The number part gets the field size minus the five characters of "/AAAA", with at
            // least 1 digit. For example, TAMANHO 12, record 0 and exercise 2024 give
            // "0000001/2024". For an amendment the number starts empty and becomes all zeros,
            // giving "0000000/2024".
            const int digitosNumero = std::max(1, f.tamanho - 5);
            // r % 999999 + 1 keeps the number between 1 and 999999, restarting after record
            // 999998.
            std::string numero = p.aditivo ? std::string() : std::to_string(r % 999999 + 1);
            if (static_cast<int>(numero.size()) < digitosNumero)
                numero.insert(0, digitosNumero - numero.size(), '0');
            return numero + "/" + c.exercicio;
        }
        case Estrategia::NumeroDigitoAno:
            return gerarNumeroDigitoAno(r % 999999 + 1, c.exercicio);
        case Estrategia::Competencia: {
            // A two-digit or integer field gets the reference month as stored, even a value such
            // as "13". A seven-digit field gets "AAAA/MM", with "01" standing in for a month
            // outside 1–12. Any other field gets the year.
            const int m = std::atoi(c.mesReferencia.c_str());
            const std::string mes = m >= 1 && m <= 12 ? c.mesReferencia : "01";
            if (f.inteiros == 2 || f.tipo == 'I') return c.mesReferencia;
            if (f.inteiros == 7) return c.exercicio + "/" + mes;
            return c.exercicio;
        }
        case Estrategia::Data: {
            // Birth dates fall between 1950 and 2000. Days stop at 28 so that every month is
            // valid.
            if (p.nascimento)
                return formatarData(
                    DataHora{sortear(g, 1950, 2000), sortear(g, 1, 12), sortear(g, 1, 28), 0, 0, 0, 0});
            return formatarData(dataPorCompetencia(f.competencia, c, g));
        }
        case Estrategia::CPF:
            return gerarCPF(g);
        case Estrategia::CNPJ:
            return gerarCNPJ(g);
        case Estrategia::CPFouCNPJ:
            // A CNPJ is possible only when the field holds at least 18 integer digits; then CNPJ
            // and CPF are each drawn half the time.
            return f.inteiros >= 18 && sortear(g, 0, 1) ? gerarCNPJ(g) : gerarCPF(g);
        case Estrategia::CEP:
            return gerarCEP(g);
        case Estrategia::ChaveNFe:
            return gerarChaveNFe(c, tamanho, g);
        case Estrategia::DigitoVerificador:
            return gerarNumeroComDigito(tamanho, g);
        case Estrategia::Dotacao:
            return gerarPorMascara(c.ano() >= 2022                                     ? kDotacao2022
                                   : tamanho >= static_cast<int>(kDotacaoLonga.size()) ? kDotacaoLonga
                                                                                       : kDotacaoCurta,
                                   g);
        case Estrategia::Mascara:
            return gerarPorMascara(f.mascara, g);
        case Estrategia::ExercicioPPA: {
            const int e = c.ano();
            // Aligns to the first year of a four-year cycle counted from 2002. For 2024, (2024 -
            // 2002) % 4 = 2, so the cycle starts in 2022, and records cycle through 2022 to 2025.
            const int inicio = e - (e - 2002) % 4;
            return std::to_string(inicio + static_cast<int>(r % 4));
        }
        case Estrategia::Anexo:
            // Attachment numbers start at 1 after the sequenciaInicial numbers taken by the
            // table's earlier attachment fields.
            return nomeAnexo(f.nome, c, p.sequenciaInicial + r + 1, p.extensao);
        case Estrategia::Lista:
            // The list is not empty here, because planejar turns an empty list into Vazio.
            return p.valores[static_cast<size_t>(sortear(g, 0, static_cast<int>(p.valores.size()) - 1))];
        case Estrategia::Ciclo:
            // Round-robin by record: record 0 takes the first value, and record n takes value n
            // modulo the cycle length.
            return p.valores[static_cast<size_t>(r % static_cast<int64_t>(p.valores.size()))];
        case Estrategia::Numero:
            return gerarNumero(f.inteiros, f.decimais, g);
        case Estrategia::Inteiro:
            return gerarInteiro(f.inteiros > 0 ? f.inteiros : f.tamanho, g);
        case Estrategia::Texto:
            return gerarTexto(static_cast<size_t>(tamanho), g);
        case Estrategia::Vazio:
            return {};
    }
    // Reached only for a value outside the enumeration; it returns an empty value.
    return {};
}

}  // namespace nevra::amostra
