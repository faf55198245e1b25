// The seeded fault of each field rule 001-050 and 200: in the target record the fields the rule reads
// are set so that the rule applies (before the record fixes run), then the value is made one the rule
// rejects, while the other rules of the record keep passing where the rule base allows it. The faults
// of 054-177 are made in regras_054_177.cpp, those of the table-level rules in falhas_tabela.cpp.
#include <algorithm>

#include "base/texto.h"
#include "falhas.h"
#include "planos.h"
#include "regras.h"
#include "regras_054_177.h"
#include "validators/listas_condicoes.h"

namespace nevra::amostra {

namespace {

// The codes with a seeded fault: 001 to 050 and 200 here, 054 to 177 in regras_054_177.cpp, the
// table-level ones in falhas_tabela.cpp.
const std::vector<std::string> kCodigos = [] {
    std::vector<std::string> r = {"001", "002", "003", "004", "005", "006", "007", "008", "009", "010", "011",
                                  "012", "013", "014", "015", "016", "017", "018", "019", "020", "021", "022",
                                  "023", "024", "025", "026", "027", "028", "029", "030", "031", "032", "040",
                                  "041", "042", "043", "044", "047", "048", "049", "050"};
    const auto& depois = codigosFalha054a177();
    r.insert(r.end(), depois.begin(), depois.end());
    r.emplace_back("200");
    const auto& tabela = codigosFalhaTabela();
    r.insert(r.end(), tabela.begin(), tabela.end());
    return r;
}();

// The codes whose fault is made in regras_054_177.cpp.
bool codigoDepoisDe050(const std::string& codigo) {
    return codigo > "050" && codigo < "200";
}

bool codigoDeTabela(const std::string& codigo) {
    const auto& t = codigosFalhaTabela();
    return std::find(t.begin(), t.end(), codigo) != t.end();
}

bool digito(char c) {
    return c >= '0' && c <= '9';
}

// The last digit of the text moved on by one (a wrong check digit, a code that differs).
std::string outroUltimoDigito(std::string v) {
    for (size_t i = v.size(); i-- > 0;)
        if (digito(v[i])) {
            v[i] = static_cast<char>('0' + (v[i] - '0' + 1) % 10);
            break;
        }
    return v;
}

// The first occurrence of `de` replaced by `para` (the value unchanged without it).
std::string trocarPrimeiro(std::string v, char de, char para) {
    if (const size_t p = v.find(de); p != std::string::npos) v[p] = para;
    return v;
}

// `c` put in the middle of the text, replacing a character when the field has no room for one more.
std::string noMeio(std::string v, char c, size_t tamanho) {
    const size_t meio = v.size() / 2;
    if (tamanho > 0 && v.size() >= tamanho && !v.empty())
        v[meio == v.size() ? meio - 1 : meio] = c;
    else
        v.insert(meio, 1, c);
    return v;
}

// A mask position accepts the character (the rules of the mask check).
bool mascaraAceita(char m, char c) {
    if (m == '9') return digito(c);
    if (m == 'A') return c >= 'A' && c <= 'Z';
    if (m == 'X') return digito(c) || (c >= 'A' && c <= 'Z');
    return m == c;
}

class FalhaRegra : public Falha {
  public:
    FalhaRegra(std::string codigo, AlvoRepetido alvo) : codigo_(std::move(codigo)), alvo_(std::move(alvo)) {}

    bool preparar(const std::vector<TabelaLeiaute>& tabelas, const CargaAmostra& carga,
                  std::string& erro) override {
        carga_ = carga;
        const Alvo& a = alvo_.alvo;
        // Without a named field: the field with the rule whose spoiling shows this rule alone (no
        // other rule of its table reads it, fewest other rules of its own), the first of equals.
        int melhor = -1;
        for (const TabelaLeiaute& t : tabelas) {
            if (!a.tabela.empty() && !iguaisSemCaixa(t.nome, a.tabela)) continue;
            for (size_t i = 0; i < t.campos.size(); ++i) {
                const CampoLeiaute& f = t.campos[i];
                if (!a.campo.empty() && !iguaisSemCaixa(f.nome, a.campo)) continue;
                if (!temCodigo(f.codFuncao, codigo_)) {
                    if (a.campo.empty()) continue;
                    erro = "regra:" + codigo_ + ": o campo " + t.nome + "." + f.nome + " não tem a regra " +
                           codigo_;
                    return false;
                }
                const int custo = (lidoPorOutraRegra(t, static_cast<int>(i), carga.ano()) ? 100 : 0) +
                                  static_cast<int>(dividir(f.codFuncao, '|').size());
                if (melhor < 0 || custo < melhor) {
                    melhor = custo;
                    tabela_ = t.nome;
                    campo_ = f.nome;
                }
            }
        }
        if (melhor >= 0) return true;
        erro = "regra:" + codigo_ + ": " +
               (a.tabela.empty() ? "nenhum campo das tabelas gravadas tem a regra " + codigo_
                                 : "o campo " + a.tabela + "." + a.campo + " não está nas tabelas gravadas");
        return false;
    }

    void prepararRegistro(const TabelaLeiaute& t, int64_t registro, Valores& v, Gerador&) override {
        const int i = alvo(t, registro);
        if (i < 0) return;
        if (codigoDepoisDe050(codigo_))
            prepararFalha054a177(codigo_, t, i, carga_, v);
        else
            antes(t, t.campos[static_cast<size_t>(i)], v);
    }

    void ajustarRegistro(const TabelaLeiaute& t, int64_t registro, Valores& v, Gerador& g) override {
        const int i = alvo(t, registro);
        if (i < 0) return;
        if (codigoDepoisDe050(codigo_))
            estragarFalha054a177(codigo_, t, i, carga_, registro, v, g);
        else
            estragar(t, i, registro, v, g);
        recomporCodigos(t, carga_, v, i);
    }

  private:
    int alvo(const TabelaLeiaute& t, int64_t registro) const {
        if (campo_.empty() || !alvo_.atinge(registro) || !iguaisSemCaixa(t.nome, tabela_)) return -1;
        return indiceCampo(t, campo_);
    }

    std::string gerar(const TabelaLeiaute& t, int i, int64_t registro, Gerador& g) const {
        if (i < 0) return {};
        return gerarValor(planejar(t.campos[static_cast<size_t>(i)], Restricoes{}), carga_, registro, g);
    }

    // A value of field i other than `evitar` (its own list first, then drawn values).
    std::string outroValor(const TabelaLeiaute& t, int i, const std::string& evitar, int64_t registro,
                           Gerador& g) const {
        const PlanoCampo plano = planejar(t.campos[static_cast<size_t>(i)], Restricoes{});
        for (const std::string& item : plano.valores)
            if (item != evitar) return item;
        for (int tentativa = 0; tentativa < 20; ++tentativa)
            if (std::string novo = gerarValor(plano, carga_, registro, g); novo != evitar) return novo;
        return evitar == "1" ? "2" : "1";
    }

    // The fields the rule reads, set so that it applies to the record.
    void antes(const TabelaLeiaute& t, const CampoLeiaute& f, Valores& v) const {
        const std::string& c = codigo_;
        if (c == "010") {
            // A complement value outside the list that allows the field.
            const int k = indiceCampo(t, f.complemento);
            if (k < 0) return;
            for (const std::string& item : planejar(t.campos[static_cast<size_t>(k)], Restricoes{}).valores)
                if (!naLista(item, f.conteudoOpcional)) {
                    definir(v, k, item);
                    break;
                }
        } else if (c == "018") {
            definir(v, indiceCampo(t, "CAUC_TipoDocumento"), "2");
        } else if (c == "019") {
            definir(v, indiceCampo(t, "CHFPESS_FormaOcupacao"), "1");
        } else if (c == "020") {
            const auto itens = expandirLista(f.conteudoOpcional);
            if (!itens.empty()) definir(v, indiceCampo(t, f.complemento), itens.front());
        } else if (c == "023") {
            definir(v, indiceCampo(t, "TPRAT_Codigo"), "9");
        } else if (c == "024") {
            definir(v, indiceCampo(t, "PCPLIC_TipoValor"), "1");
            definir(v, indiceCampo(t, "PCPLIC_Vencedor"), "S");
        } else if (c == "040") {
            const auto itens = itensDeTexto(f.conteudo);
            if (!itens.empty()) definir(v, indiceCampo(t, f.conteudoOpcional), itens.front());
        } else if (c == "041") {
            const CamposAquisicao aq = camposAquisicao(f.nome);
            definir(v, indiceCampo(t, aq.tipo), "1");
            const int d = indiceCampo(t, aq.data);
            const auto referencia = lerData(f.competencia.empty() ? kDataReferenciaNF : f.competencia);
            const auto data = lerData(textoDe(v, d));
            if (referencia && data && *data < *referencia) definir(v, d, formatarData(*referencia));
        } else if (c == "048" || c == "049") {
            definir(v, indiceCampo(t, "DELDE_Codigo"), "00");
        }
    }

    void estragar(const TabelaLeiaute& t, int i, int64_t registro, Valores& v, Gerador& g) const {
        const CampoLeiaute& f = t.campos[static_cast<size_t>(i)];
        const std::string& c = codigo_;
        const size_t tamanho = static_cast<size_t>(f.inteiros > 0 ? f.inteiros : f.tamanho);
        const int complemento = f.complemento.empty() ? -1 : indiceCampo(t, f.complemento);
        std::string valor = textoDe(v, i);
        if (aparar(valor).empty()) valor = gerar(t, i, registro, g);
        std::string novo;
        if (c == "001") {
            novo = foraDaLista(f, valor);
        } else if (c == "002") {
            novo = trocarPrimeiro(valor, '/', '-');
        } else if (c == "003") {
            novo = anterior(f.tipo, textoDe(v, complemento));
        } else if (c == "004") {
            if (f.tipo == 'I')
                novo = contem(f.competencia, ">= MÊS") ? "00" : "13";
            else if (!valor.empty())
                novo = valor.substr(0, valor.size() - 1) + "X";
        } else if (c == "005") {
            novo = dataForaDaCompetencia(f, t, v);
        } else if (c == "006" || c == "008" || c == "047" || c == "050" || c == "200") {
            novo = outroUltimoDigito(valor);
        } else if (c == "010" || c == "044") {
            novo = valor;
            if (c == "044") definir(v, complemento, {});
        } else if (c == "007") {
            novo = "00000-000";
        } else if (c == "009") {
            novo = trocarPrimeiro(valor, '-', '.');
        } else if (c == "011") {
            novo = foraDaMascara(f, valor);
        } else if (c == "012") {
            novo = valor;
            if (novo.size() >= 10) novo[9] = '0';
        } else if (c == "013") {
            novo = foraDoFormatoDaDotacao(t, i, valor, v);
        } else if (c == "014") {
            novo = ocorre(kModalidadesSemJulgamento, textoDe(v, indiceCampo(t, "MLIC_Codigo"))) ? "1" : "0";
        } else if (c == "015") {
            if (carga_.esfera != f.conteudoOpcional) novo = valor;
        } else if (c == "016" || c == "026") {
            novo = valor;
            if (novo.size() >= 2) novo[1] = ',';
        } else if (c == "017") {
            novo = noMeio(valor, ' ', tamanho);
        } else if (c == "018") {
            novo = valor == "0" ? gerar(t, i, registro, g) : valor;
            if (novo == "0" || novo.empty()) novo = "1";
        } else if (c == "021") {
            const std::string condicao = textoDe(v, indiceCampo(t, f.conteudo));
            novo = ocorre(f.complemento, condicao) ? outroValor(t, i, f.conteudoOpcional, registro, g)
                                                   : f.conteudoOpcional;
        } else if (c == "022") {
            const auto gatilhos = itensDeTexto(f.conteudo);
            novo = gatilhos.empty() ? valor : gatilhos.front();
            if (complemento >= 0)
                definir(v, complemento, outroValor(t, complemento, f.conteudoOpcional, registro, g));
        } else if (c == "023") {
            novo = valor.empty() ? "1" : "1" + valor.substr(1);
        } else if (const Produto* p = produtoDaRegra(c)) {
            novo = totalErrado(t, *p, v);
        } else if (c == "030") {
            if (ocorre(f.conteudoOpcional, textoDe(v, complemento))) {
                for (const std::string& item : expandirLista(f.conteudo))
                    if (item != "00") {
                        novo = item;
                        break;
                    }
            } else {
                novo = "00";
            }
        } else if (c == "031") {
            novo = noMeio(valor, '|', tamanho);
        } else if (c == "032") {
            novo = trocarPrimeiro(valor, '-', '.');
        } else if (c == "040") {
            definir(v, complemento, {});
        } else if (c == "042") {
            novo = percentualErrado(f, textoDe(v, complemento));
        } else if (c == "043") {
            novo = acimaDoLimite(f, textoDe(v, complemento));
        } else if (c == "048") {
            novo = gerarNumero(f.inteiros, f.decimais, g);
        } else if (c == "049") {
            for (const std::string& item : expandirLista(f.conteudo))
                if (item != "99") {
                    novo = item;
                    break;
                }
        }
        // 019, 020, 040 and 041: the value left empty where the rule wants it.
        definir(v, i, novo);
    }

    // A value outside the field's list that still passes its type and size checks; for a field
    // filled by a condition, the filling the condition does not allow.
    std::string foraDaLista(const CampoLeiaute& f, const std::string& valor) const {
        if (f.conteudo.empty()) return aparar(valor).empty() ? "1" : std::string();
        const size_t tamanho = static_cast<size_t>(f.inteiros > 0 ? f.inteiros : f.tamanho);
        const std::vector<std::string> candidatos =
            f.tipo == 'I' ? std::vector<std::string>{"0", "9", "99", "999", "8", "7"}
                          : std::vector<std::string>{"X", "Z", "0", "9", "XX", "99", "ZZZ"};
        for (const std::string& cand : candidatos)
            if ((tamanho == 0 || cand.size() <= tamanho) && !naLista(cand, f.conteudo)) return cand;
        return valor;
    }

    // The value with its first character replaced by one that no mask of the field accepts there.
    std::string foraDaMascara(const CampoLeiaute& f, std::string valor) const {
        if (valor.empty()) return "#";
        const std::vector<std::string> mascaras = [&] {
            std::vector<std::string> r;
            std::string resto = f.mascara;
            for (size_t p; (p = resto.find(" OU ")) != std::string::npos; resto.erase(0, p + 4))
                r.push_back(resto.substr(0, p));
            r.push_back(resto);
            return r;
        }();
        for (char c : {'A', '#', '@'}) {
            bool aceita = false;
            for (const std::string& m : mascaras) aceita = aceita || (!m.empty() && mascaraAceita(m[0], c));
            if (!aceita) {
                valor[0] = c;
                break;
            }
        }
        return valor;
    }

    // A summary budget code out of its format. When the field is also the composed code (047) and a
    // part of it carries no rule of its own, that part takes a letter and the code follows it, so
    // that only the format rule fails.
    std::string foraDoFormatoDaDotacao(const TabelaLeiaute& t, int i, const std::string& valor,
                                       Valores& v) const {
        if (temCodigo(t.campos[static_cast<size_t>(i)].codFuncao, "047")) {
            const auto partes = camposCodigoComposto("047", carga_.ano());
            for (auto it = partes.rbegin(); it != partes.rend(); ++it) {
                const int j = indiceCampo(t, *it);
                std::string parte = textoDe(v, j);
                if (j < 0 || parte.empty() || !t.campos[static_cast<size_t>(j)].codFuncao.empty()) continue;
                parte.back() = 'A';
                definir(v, j, parte);
                return comporCodigo(t, "047", carga_.ano(), v);
            }
        }
        return trocarPrimeiro(valor, '.', '-');
    }

    // Before the other value: a day for dates, a unit for numbers.
    static std::string anterior(char tipo, const std::string& outro) {
        if (tipo == 'D') {
            const auto d = lerData(outro);
            return d ? formatarData(DataHora::deDias(d->diasDesdeEpoca() - 1)) : std::string();
        }
        if (tipo == 'I') {
            const auto n = lerInteiro(outro);
            return n ? std::to_string(*n - 1) : std::string();
        }
        const auto m = lerMoeda(outro);
        return m ? centavos((m->decimilesimos - 10000) / 100) : std::string();
    }

    // A real date the field's competence keywords reject for the load.
    std::string dataForaDaCompetencia(const CampoLeiaute& f, const TabelaLeiaute& t, const Valores& v) const {
        const std::string& comp = f.competencia;
        const int e = carga_.ano();
        if (contem(comp, "C.")) return anterior('D', textoDe(v, indiceCampo(t, comp.substr(2))));
        if (contem(comp, "<= DATA ATUAL")) return "31/12/2999";
        if (contem(comp, "DATA FUTURA")) return "30/11/" + std::to_string(e - 1);
        if (contem(comp, "<= EXERCÍCIO")) return "01/01/" + std::to_string(e + 1);
        return "30/11/" + std::to_string(e - 1);
    }

    // Twice the product and a unit more: outside every tolerance of the computed totals.
    static std::string totalErrado(const TabelaLeiaute& t, const Produto& p, const Valores& v) {
        const auto q = lerMoeda(textoDe(v, indiceCampo(t, p.quantidade)));
        const auto u = lerMoeda(textoDe(v, indiceCampo(t, p.unitario)));
        const Moeda produto = q && u ? *q * *u : Moeda{};
        return centavos((produto.decimilesimos * 2 + 10000) / 100);
    }

    // "0" asked and something else given, or a percentage the list does not have.
    static std::string percentualErrado(const CampoLeiaute& f, const std::string& complemento) {
        if (std::string(aparar(complemento)) == f.conteudoOpcional) {
            for (const char* cand : {"99", "98", "97", "1"})
                if (!ocorre(f.conteudo, cand)) return cand;
            return "99";
        }
        for (const std::string& item : itensDeTexto(f.conteudo))
            if (item != "0") return item;
        return "1";
    }

    // Over Conteudo_Opcional percent of the complement.
    static std::string acimaDoLimite(const CampoLeiaute& f, const std::string& complemento) {
        const auto base = lerMoeda(complemento);
        const auto percentual = lerMoeda(f.conteudoOpcional);
        const int64_t limite =
            base && percentual ? base->decimilesimos / 100 * percentual->decimilesimos / 10000 / 100 : 0;
        return centavos(std::max<int64_t>(limite, 0) * 2 + 100);
    }

    std::string codigo_;
    AlvoRepetido alvo_;
    CargaAmostra carga_;
    std::string tabela_, campo_;
};

}  // namespace

const std::vector<std::string>& codigosComFalhaRegra() {
    return kCodigos;
}

std::unique_ptr<Falha> criarFalhaRegra(const std::string& parametros, std::string& erro) {
    const size_t fim = parametros.find_first_of("@/=");
    const std::string codigo = parametros.substr(0, fim);
    if (std::find(kCodigos.begin(), kCodigos.end(), codigo) == kCodigos.end()) {
        erro = "regra desconhecida \"" + codigo + "\" em \"regra:" + parametros +
               "\" (use o código com três dígitos de uma regra: de campo, 001 a 032, 040 a 044, 047 a 050, "
               "054 a 177 e 200; de tabela, 300 a 315)";
        return nullptr;
    }
    AlvoRepetido alvo;
    const std::string resto = fim == std::string::npos ? std::string() : parametros.substr(fim);
    if (codigoDeTabela(codigo) && !resto.empty() && resto[0] == '=' && resto.find('.') == std::string::npos) {
        // A table-level rule: the table alone may be named, "NNN=TABELA[@N|/N]".
        const size_t registros = resto.find_first_of("@/");
        alvo.alvo.tabela =
            resto.substr(1, registros == std::string::npos ? std::string::npos : registros - 1);
        if (alvo.alvo.tabela.empty()) {
            erro = "alvo inválido \"" + resto.substr(1) + "\" (use TABELA ou TABELA.CAMPO)";
            return nullptr;
        }
        if (registros != std::string::npos && !lerRegistros(resto.substr(registros), alvo, erro))
            return nullptr;
        return criarFalhaRegraTabela(codigo, alvo);
    }
    if (!resto.empty() && resto[0] == '=') {
        if (!lerAlvoRepetido(std::string_view(resto).substr(1), alvo, erro)) return nullptr;
    } else if (!lerRegistros(resto, alvo, erro)) {
        return nullptr;
    }
    if (codigoDeTabela(codigo)) return criarFalhaRegraTabela(codigo, alvo);
    return std::make_unique<FalhaRegra>(codigo, alvo);
}

}  // namespace nevra::amostra
