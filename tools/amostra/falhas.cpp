// The kinds of seeded fault the generator knows. Each kind is one entry of the table below.
#include "falhas.h"

#include <algorithm>

#include "base/arquivos.h"
#include "base/texto.h"

namespace nevra::amostra {

namespace {

// Splits at the first '@' before looking for the dot, so the record suffix is read first. For
// example, "NF.VALOR@3" gives table NF, field VALOR and record 3. Without '@' the name is the
// whole text and `a.registro` keeps whatever it already held.
bool lerAlvo(std::string_view texto, Alvo& a, std::string& erro) {
    const size_t arroba = texto.find('@');
    std::string_view nome = texto.substr(0, arroba);
    if (arroba != std::string_view::npos) {
        const auto n = lerInteiro(texto.substr(arroba + 1));
        // Records are 1-based, so zero, negatives and text that lerInteiro does not read are all
        // refused.
        if (!n || *n < 1) {
            erro = "registro inválido em \"" + std::string(texto) + "\" (use @N, N a partir de 1)";
            return false;
        }
        a.registro = *n;
    }
    const size_t ponto = nome.find('.');
    // Only the first dot splits the name, so "A.B.C" gives table A and field "B.C". Both sides of
    // that dot must be non-empty.
    if (ponto == std::string_view::npos || ponto == 0 || ponto + 1 == nome.size()) {
        erro = "alvo inválido \"" + std::string(texto) + "\" (use TABELA.CAMPO ou TABELA.CAMPO@N)";
        return false;
    }
    a.tabela = std::string(nome.substr(0, ponto));
    a.campo = std::string(nome.substr(ponto + 1));
    return true;
}

// Case-insensitive linear search in layout order. The -1 it returns makes every caller leave the
// record untouched.
int indiceDoCampo(const TabelaLeiaute& t, const std::string& nome) {
    for (size_t i = 0; i < t.campos.size(); ++i)
        if (iguaisSemCaixa(t.campos[i].nome, nome)) return static_cast<int>(i);
    return -1;
}

// A value of one record set (or left out when `valor` is empty).
class FalhaValor : public Falha {
  public:
    FalhaValor(Alvo a, std::optional<std::string> valor) : alvo_(std::move(a)), valor_(std::move(valor)) {}
    void ajustarRegistro(const TabelaLeiaute& t, int64_t registro, std::vector<std::optional<std::string>>& v,
                         std::mt19937_64&) override {
        // The generator's `registro` is 0-based and the target is 1-based, so target @1 matches
        // registro 0. A table of another name, or a field missing from it, changes nothing.
        if (registro + 1 != alvo_.registro || !iguaisSemCaixa(t.nome, alvo_.tabela)) return;
        const int i = indiceDoCampo(t, alvo_.campo);
        // A nullopt `valor_` (the "vazio" kind) drops the attribute from the record.
        if (i >= 0) v[static_cast<size_t>(i)] = valor_;
    }

  private:
    Alvo alvo_;
    std::optional<std::string> valor_;
};

// The value a fault kind writes in place of the generated one (which may be absent).
using Estragar = std::string (*)(const CampoLeiaute& campo, const std::optional<std::string>& valor);

// One field spoiled in the records of the target, the same way in each.
class FalhaCampo : public Falha {
  public:
    FalhaCampo(AlvoRepetido a, Estragar estragar) : alvo_(std::move(a)), estragar_(estragar) {}
    void ajustarRegistro(const TabelaLeiaute& t, int64_t registro, std::vector<std::optional<std::string>>& v,
                         std::mt19937_64&) override {
        // `atinge` covers both forms of target: a single record (@N) or every Nth record (/N).
        if (!alvo_.atinge(registro) || !iguaisSemCaixa(t.nome, alvo_.alvo.tabela)) return;
        const int i = indiceDoCampo(t, alvo_.alvo.campo);
        if (i < 0) return;
        auto& valor = v[static_cast<size_t>(i)];
        // The spoiler sees the layout row and the generated value, which may be absent. Whatever
        // it returns is always stored as a present value.
        valor = estragar_(t.campos[static_cast<size_t>(i)], valor);
    }

  private:
    AlvoRepetido alvo_;
    Estragar estragar_;
};

// Blanks only: a required field counts as empty when its trimmed value is.
std::string estragarVazio(const CampoLeiaute&, const std::optional<std::string>&) {
    // A single space keeps the attribute present while its trimmed value is empty.
    return " ";
}

// One character more than the size of a "C" field (the generated text, filled up with "X").
std::string estragarTextoLongo(const CampoLeiaute& c, const std::optional<std::string>& valor) {
    std::string r = valor.value_or("");
    // The limit is `inteiros` when it is set, otherwise `tamanho`, plus one. For example, with
    // inteiros 14 and the value "ABC", the result is "ABC" followed by eleven X, 15 characters in
    // all.
    const size_t alvo = static_cast<size_t>(c.inteiros > 0 ? c.inteiros : c.tamanho) + 1;
    size_t n = comprimentoCaracteres(r);
    // A longer value is first cut down to the limit. Both the cut and the padding count with
    // comprimentoCaracteres and primeirosCaracteres, not with `size()`.
    if (n > alvo) r = std::string(primeirosCaracteres(r, alvo));
    for (n = comprimentoCaracteres(r); n < alvo; ++n) r += 'X';
    return r;
}

// A comma as the decimal separator.
std::string estragarNumero(const CampoLeiaute&, const std::optional<std::string>& valor) {
    // An absent value becomes "1,00". Only the first point is replaced. A value with no point gets
    // ",50" appended, so "12" becomes "12,50".
    std::string r = valor.value_or("1.00");
    const size_t ponto = r.find('.');
    if (ponto == std::string::npos)
        r += ",50";
    else
        r[ponto] = ',';
    return r;
}

// A day the month does not have, in the year of the generated date.
std::string estragarData(const CampoLeiaute&, const std::optional<std::string>& valor) {
    const std::string v = valor.value_or("");
    // A 10-character value keeps its text from index 6 on, so "15/03/2021" becomes "31/02/2021".
    // Any other length falls back to the fixed year text.
    return "31/02/" + (v.size() == 10 ? v.substr(6) : std::string("2021"));
}

// A negative number: a valid 32-bit integer for the file, not a valid layout integer.
std::string estragarInteiro(const CampoLeiaute&, const std::optional<std::string>& valor) {
    const std::string v = valor.value_or("1");
    // `rfind('-', 0) == 0` tests only for a leading minus, so a value that is already negative is
    // returned unchanged. "7" becomes "-7", and an absent value becomes "-1".
    return v.rfind('-', 0) == 0 ? v : "-" + v;
}

// Builds a factory that parses "TABELA.CAMPO[@N|/N]" and pairs the parsed target with the given
// spoiler. On a parse error it returns nullptr and leaves the reason in `erro`.
std::function<std::unique_ptr<Falha>(const std::string&, std::string&)> fabricaCampo(Estragar estragar) {
    return [estragar](const std::string& p, std::string& erro) -> std::unique_ptr<Falha> {
        AlvoRepetido a;
        if (!lerAlvoRepetido(p, a, erro)) return nullptr;
        return std::make_unique<FalhaCampo>(a, estragar);
    };
}

// A data file of the load left out of the folder.
class FalhaSemArquivo : public Falha {
  public:
    // The name is stored upper-cased with ".XML", but removerArquivo compares without case.
    explicit FalhaSemArquivo(std::string tabela) : nome_(maiusculas(tabela) + ".XML") {}
    // This hook runs before the manifest is written, so the removed file is also left out of the
    // manifest.
    void aoTerminar(const std::filesystem::path& pasta, std::vector<std::string>& arquivos) override {
        removerArquivo(pasta, arquivos, nome_);
    }

  private:
    std::string nome_;
};

// A data file changed after the manifest was written: its digest no longer matches.
class FalhaHashAlterado : public Falha {
  public:
    explicit FalhaHashAlterado(std::string tabela) : nome_(maiusculas(tabela) + ".XML") {}
    // Appending CRLF after the manifest changes the file's bytes, so its recorded digest no longer
    // matches. Only a file found in `arquivos` is touched, and one lerArquivo cannot read is
    // skipped.
    void aposManifesto(const std::filesystem::path& pasta, std::vector<std::string>& arquivos) override {
        for (const std::string& a : arquivos)
            if (iguaisSemCaixa(a, nome_))
                if (const auto conteudo = lerArquivo(pasta / a))
                    gravarArquivoAtomico(pasta / a, *conteudo + "\r\n");
    }

  private:
    std::string nome_;
};

}  // namespace

void removerArquivo(const std::filesystem::path& pasta, std::vector<std::string>& arquivos,
                    std::string_view nome) {
    for (auto it = arquivos.begin(); it != arquivos.end();) {
        if (iguaisSemCaixa(*it, nome)) {
            // Removal errors are swallowed by `ec`, so the name leaves the list even when the file
            // stays on disk.
            std::error_code ec;
            std::filesystem::remove(pasta / *it, ec);
            // `erase` returns the next iterator, which lets every case-insensitive match be
            // removed in a single pass.
            it = arquivos.erase(it);
        } else {
            ++it;
        }
    }
}

bool lerAlvoRepetido(std::string_view texto, AlvoRepetido& a, std::string& erro) {
    // Splits at the first '/'. For example, "NF.VALOR/5" gives `cada` 5, which hits 1-based
    // records 5, 10, 15 and so on. When both @N and /N are given, `atinge` uses only `cada`.
    const size_t barra = texto.find('/');
    if (barra == std::string_view::npos) return lerAlvo(texto, a.alvo, erro);
    const auto n = lerInteiro(texto.substr(barra + 1));
    if (!n || *n < 1) {
        erro = "repetição inválida em \"" + std::string(texto) + "\" (use /N, N a partir de 1)";
        return false;
    }
    a.cada = *n;
    return lerAlvo(texto.substr(0, barra), a.alvo, erro);
}

bool lerRegistros(std::string_view texto, AlvoRepetido& a, std::string& erro) {
    // Empty text leaves `a` as it is: its default targets record 1.
    if (texto.empty()) return true;
    const auto n = lerInteiro(texto.substr(1));
    // The number after the first character is read before that character is checked. Either
    // failure produces the same message.
    if ((texto[0] != '@' && texto[0] != '/') || !n || *n < 1) {
        erro = "registros inválidos em \"" + std::string(texto) + "\" (use @N ou /N, N a partir de 1)";
        return false;
    }
    if (texto[0] == '@')
        a.alvo.registro = *n;
    else
        a.cada = *n;
    return true;
}

const std::vector<TipoFalha>& tiposFalha() {
    // Built once on first call. This order is the listing order, and criarFalha takes the first
    // entry whose name matches.
    static const std::vector<TipoFalha> tipos{
        {"vazio", "TABELA.CAMPO[@N]  deixa o campo sem valor no registro N (1 quando omitido)",
         [](const std::string& p, std::string& erro) -> std::unique_ptr<Falha> {
             Alvo a;
             if (!lerAlvo(p, a, erro)) return nullptr;
             return std::make_unique<FalhaValor>(a, std::nullopt);
         }},
        {"valor", "TABELA.CAMPO[@N]=TEXTO  grava TEXTO no campo do registro N",
         [](const std::string& p, std::string& erro) -> std::unique_ptr<Falha> {
             // Only the first '=' splits, so the text may itself contain '=': "NF.OBS@2=a=b"
             // writes "a=b". The target part accepts @N but not /N.
             const size_t igual = p.find('=');
             if (igual == std::string::npos) {
                 erro = "falta \"=TEXTO\" em \"" + p + "\"";
                 return nullptr;
             }
             Alvo a;
             if (!lerAlvo(p.substr(0, igual), a, erro)) return nullptr;
             // "NF.OBS=" stores an empty string that is present, unlike "vazio", which leaves the
             // attribute out.
             return std::make_unique<FalhaValor>(a, p.substr(igual + 1));
         }},
        {"obrigatorio-vazio",
         "TABELA.CAMPO[@N|/N]  só brancos no campo do registro N (ou de cada N registros, /N)",
         fabricaCampo(estragarVazio)},
        {"texto-longo", "TABELA.CAMPO[@N|/N]  texto com um caractere a mais que o tamanho do campo",
         fabricaCampo(estragarTextoLongo)},
        {"numero-invalido", "TABELA.CAMPO[@N|/N]  número com vírgula como separador decimal",
         fabricaCampo(estragarNumero)},
        {"data-invalida", "TABELA.CAMPO[@N|/N]  data inexistente (31/02 do ano gerado)",
         fabricaCampo(estragarData)},
        {"inteiro-invalido", "TABELA.CAMPO[@N|/N]  inteiro negativo (válido no arquivo, inválido no leiaute)",
         fabricaCampo(estragarInteiro)},
        {"sem-arquivo", "TABELA  não grava o arquivo da tabela (nem o lista no manifesto)",
         [](const std::string& p, std::string& erro) -> std::unique_ptr<Falha> {
             // Only emptiness is checked here. A table name that matches no written file simply
             // removes nothing.
             if (p.empty()) {
                 erro = "informe a tabela: sem-arquivo:TABELA";
                 return nullptr;
             }
             return std::make_unique<FalhaSemArquivo>(p);
         }},
        {"regra",
         "NNN[@N|/N] ou NNN=TABELA.CAMPO[@N|/N]  valor que a regra de campo NNN (001 a 177, 200) rejeita no "
         "registro N (ou de cada N registros) de um campo com a regra (ou do campo indicado); para as regras "
         "de tabela (300 a 315), registros da tabela com a regra (NNN=TABELA[.CAMPO]: a tabela, e o campo "
         "do aspecto da regra, 305 e 311) que a regra recusa",
         criarFalhaRegra},
        {"hash-alterado", "TABELA  altera o arquivo da tabela depois de gravar o manifesto",
         [](const std::string& p, std::string& erro) -> std::unique_ptr<Falha> {
             if (p.empty()) {
                 erro = "informe a tabela: hash-alterado:TABELA";
                 return nullptr;
             }
             return std::make_unique<FalhaHashAlterado>(p);
         }},
    };
    return tipos;
}

std::unique_ptr<Falha> criarFalha(const std::string& descricaoFalha, std::string& erro) {
    // Splits at the first ':', so the parameters may contain more colons. A description with no
    // ':' passes empty parameters, which the kinds that need a target refuse.
    const size_t dois = descricaoFalha.find(':');
    const std::string nome = descricaoFalha.substr(0, dois);
    const std::string parametros =
        dois == std::string::npos ? std::string() : descricaoFalha.substr(dois + 1);
    for (const TipoFalha& t : tiposFalha())
        if (nome == t.nome) return t.criar(parametros, erro);
    erro = "tipo de falha desconhecido \"" + nome + "\" (veja --listar-falhas)";
    return nullptr;
}

}  // namespace nevra::amostra
