// Writes the data files of a sample load, record by record, with values that pass the field
// rules named in the rule base and the table-level rules of the tables written.
#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <set>

#include "amostra.h"
#include "base/arquivos.h"
#include "base/texto.h"
#include "falhas.h"
#include "valores.h"

namespace nevra::amostra {

namespace {

// How a field's values are made, decided once per file.
enum class Estrategia {
    NumeroAno,
    Competencia,
    Data,
    CPF,
    CNPJ,
    CPFouCNPJ,
    CEP,
    Mascara,
    ExercicioPPA,
    Anexo,
    Lista,
    Ciclo,
    Texto,
    Numero,
    Inteiro,
    Vazio
};

struct PlanoCampo {
    const CampoLeiaute* campo = nullptr;
    Estrategia estrategia = Estrategia::Texto;
    std::vector<std::string> valores;  // list items or the cycle
    std::string extensao;              // attachments
    bool aditivo = false;              // "_NUMADITIVO" numbers may be zero
    bool nascimento = false;           // a birth date: an adult's
};

bool temCodigo(const std::string& codigos, std::string_view codigo) {
    for (const std::string& c : dividir(codigos, '|'))
        if (aparar(c) == codigo) return true;
    return false;
}

int indiceCampo(const TabelaLeiaute& t, std::string_view nome) {
    for (size_t i = 0; i < t.campos.size(); ++i)
        if (iguaisSemCaixa(t.campos[i].nome, nome)) return static_cast<int>(i);
    return -1;
}

// Values a table-level rule of the table rejects (for the unit types it applies to), and values a
// table-level rule requires to be present (written in turn, record after record).
struct Restricoes {
    std::map<std::string, std::set<std::string>> proibidos;  // upper-cased field name -> values
    std::map<std::string, std::vector<std::string>> ciclos;
};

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

PlanoCampo planejar(const CampoLeiaute& f, const Restricoes& r) {
    PlanoCampo p;
    p.campo = &f;
    const std::string nome = maiusculas(f.nome);
    const auto& cod = f.codFuncao;
    if (auto it = r.ciclos.find(nome); it != r.ciclos.end()) {
        p.estrategia = Estrategia::Ciclo;
        p.valores = it->second;
        return p;
    }
    if (temCodigo(cod, "002") || temCodigo(cod, "123")) {
        p.estrategia = Estrategia::NumeroAno;
        p.aditivo = contem(nome, "_NUMADITIVO");
    } else if (temCodigo(cod, "004")) {
        p.estrategia = Estrategia::Competencia;
    } else if (temCodigo(cod, "060") || temCodigo(cod, "200")) {
        p.estrategia = Estrategia::CPF;
    } else if (temCodigo(cod, "061")) {
        p.estrategia = Estrategia::CNPJ;
    } else if (temCodigo(cod, "006") || temCodigo(cod, "099")) {
        p.estrategia = Estrategia::CPFouCNPJ;
    } else if (temCodigo(cod, "007")) {
        p.estrategia = Estrategia::CEP;
    } else if (temCodigo(cod, "056")) {
        p.estrategia = Estrategia::ExercicioPPA;
    } else if (temCodigo(cod, "087") || contem(nome, "NOMEARQRTF")) {
        p.estrategia = Estrategia::Anexo;
        p.extensao = ".RTF";
    } else if (temCodigo(cod, "088") || temCodigo(cod, "089") || contem(nome, "NOMEARQPDF")) {
        p.estrategia = Estrategia::Anexo;
        p.extensao = ".PDF";
    } else if (!f.conteudo.empty()) {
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
    switch (p.estrategia) {
        case Estrategia::NumeroAno: {
            const int digitosNumero = std::max(1, f.tamanho - 5);
            std::string numero = p.aditivo ? std::string() : std::to_string(r % 999999 + 1);
            if (static_cast<int>(numero.size()) < digitosNumero)
                numero.insert(0, digitosNumero - numero.size(), '0');
            return numero + "/" + c.exercicio;
        }
        case Estrategia::Competencia: {
            const int m = std::atoi(c.mesReferencia.c_str());
            const std::string mes = m >= 1 && m <= 12 ? c.mesReferencia : "01";
            if (f.inteiros == 2 || f.tipo == 'I') return c.mesReferencia;
            if (f.inteiros == 7) return c.exercicio + "/" + mes;
            return c.exercicio;
        }
        case Estrategia::Data: {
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
            return f.inteiros >= 18 && sortear(g, 0, 1) ? gerarCNPJ(g) : gerarCPF(g);
        case Estrategia::CEP:
            return gerarCEP(g);
        case Estrategia::Mascara:
            return gerarPorMascara(f.mascara, g);
        case Estrategia::ExercicioPPA: {
            const int e = c.ano();
            const int inicio = e - (e - 2002) % 4;
            return std::to_string(inicio + static_cast<int>(r % 4));
        }
        case Estrategia::Anexo:
            return nomeAnexo(f.nome, c, r + 1, p.extensao);
        case Estrategia::Lista:
            return p.valores[static_cast<size_t>(sortear(g, 0, static_cast<int>(p.valores.size()) - 1))];
        case Estrategia::Ciclo:
            return p.valores[static_cast<size_t>(r % static_cast<int64_t>(p.valores.size()))];
        case Estrategia::Numero:
            return gerarNumero(f.inteiros, f.decimais, g);
        case Estrategia::Inteiro:
            return gerarInteiro(f.inteiros > 0 ? f.inteiros : f.tamanho, g);
        case Estrategia::Texto:
            return gerarTexto(static_cast<size_t>(f.inteiros > 0 ? f.inteiros : f.tamanho), g);
        case Estrategia::Vazio:
            return {};
    }
    return {};
}

// Computed totals: quantity x unit value, truncated to cents, in the total field the rule checks.
struct Produto {
    const char* codigo;
    const char* total;
    const char* quantidade;
    const char* unitario;
};
constexpr Produto kProdutos[] = {
    {"024", "PCPLIC_ValorCotado", "PCPLIC_QuantidadeCotada", "PCPLIC_ValorUnitarioCotado"},
    {"025", "IPLIC_ValEstimado", "IPLIC_Quantidade", "IPLIC_ValorUnitarioEstimado"},
    {"027", "ILIQPLIC_ValorTotal", "ILIQPLIC_Quantidade", "ILIQPLIC_ValorUnitario"},
    {"028", "IPLA_ValorTotal", "IPLA_Quantidade", "IPLA_ValorUnitario"},
    {"029", "PLICLOTEIH_ValorTotal", "PLICLOTEIH_Quantidade", "PLICLOTEIH_ValorUnitario"},
};

std::string centavos(int64_t c) {
    std::string r = std::to_string(c / 100) + ".";
    const int64_t resto = c % 100;
    if (resto < 10) r += '0';
    return r + std::to_string(resto);
}

// The accounting movement: group totals with equal debits and credits, the transfer accounts the
// load requires, and movement types of the load, before the other accounts.
class PerfilMovimento {
  public:
    PerfilMovimento(const TabelaLeiaute& t, const CargaAmostra& c, Gerador& g)
        : conta_(indiceCampo(t, "ECKSA_CODIGO")),
          tipo_(indiceCampo(t, "TMC_CODIGO")),
          debito_(indiceCampo(t, "MCC_VALORDEBITO")),
          credito_(indiceCampo(t, "MCC_VALORCREDITO")) {
        ativo_ = temCodigo(t.codFuncao, "311") && conta_ >= 0 && tipo_ >= 0 && debito_ >= 0 && credito_ >= 0;
        if (!ativo_) return;
        const int e = c.ano();
        const std::string& mes = c.mesReferencia;
        const bool mensal = mes >= "01" && mes <= "12";
        std::vector<int> grupos;
        if (mes == "00")
            grupos = e >= 2015 ? std::vector<int>{5, 6} : std::vector<int>{7, 8};
        else if (mes == "99")
            grupos = {1, 2};
        else
            grupos = {1, 2, 3, 4, 5, 6, 7, 8};
        for (int grupo : grupos) {
            const int64_t v = sortear(g, 100000, 99999999);
            especiais_.push_back({std::to_string(grupo) + "0000000000", v, v});
        }
        if (mensal) {
            especiais_.push_back({e > 2014 ? "35112000000" : "51210000000", sortear(g, 100, 9999999), 0});
            especiais_.push_back({e > 2014 ? "45112000000" : "61210000000", 0, sortear(g, 100, 9999999)});
        }
        if (mes == "00" || mes == "99")
            tipoPadrao_ = "1";
        else if (mes == "13")
            tipoPadrao_ = "3";
        else
            tipoPadrao_ = "2";
        encerramento_ = mes == "12" && e < 2020;
    }

    void aplicar(int64_t r, int64_t total, std::vector<std::optional<std::string>>& v, Gerador& g) const {
        if (!ativo_) return;
        v[tipo_] = tipoPadrao_;
        if (encerramento_ && r == total - 1 && r > 0) v[tipo_] = "3";
        if (r < static_cast<int64_t>(especiais_.size())) {
            const auto& e = especiais_[static_cast<size_t>(r)];
            v[conta_] = e.conta;
            v[debito_] = centavos(e.debito);
            v[credito_] = centavos(e.credito);
            return;
        }
        std::string conta;
        do
            conta = std::to_string(sortear(g, 1, 8)) + std::to_string(sortear(g, 100000, 199999)).substr(1) +
                    std::to_string(sortear(g, 100000, 199999)).substr(1);
        while (conta.substr(1) == "0000000000" || kContasBens.count(conta));
        v[conta_] = conta;
        v[debito_] = centavos(sortear(g, 0, 99999999));
        v[credito_] = centavos(sortear(g, 0, 99999999));
    }

  private:
    struct Especial {
        std::string conta;
        int64_t debito, credito;  // cents
    };
    // Accounts whose balance asks for the goods tables in old initial loads: never drawn at random.
    inline static const std::set<std::string> kContasBens{
        "12421010000", "12412020000", "12421020000", "12412010000", "12121020200", "12327010100",
        "12421020800", "12421020700", "12421020500", "12421020400", "12421025000"};
    int conta_, tipo_, debito_, credito_;
    bool ativo_ = false, encerramento_ = false;
    std::string tipoPadrao_;
    std::vector<Especial> especiais_;
};

// Fixes applied to each record after its values are drawn, with the field positions resolved once
// per file: computed totals, the fiscal-target pairs and the conditional fields.
class AjustesRegistro {
  public:
    AjustesRegistro(const TabelaLeiaute& t, const std::vector<PlanoCampo>& planos) : planos_(planos) {
        for (const Produto& p : kProdutos) {
            const int total = indiceCampo(t, p.total);
            if (total < 0 || !temCodigo(t.campos[total].codFuncao, p.codigo)) continue;
            const int qtd = indiceCampo(t, p.quantidade), unit = indiceCampo(t, p.unitario);
            if (qtd >= 0 && unit >= 0) produtos_.push_back({total, qtd, unit});
        }
        if (temCodigo(t.codFuncao, "307")) {
            meta_ = indiceCampo(t, "TMF_Codigo");
            valorMeta_ = indiceCampo(t, "TVMF_Codigo");
        }
        for (size_t i = 0; i < t.campos.size(); ++i) {
            const CampoLeiaute& f = t.campos[i];
            if (f.complemento.empty() || f.conteudoOpcional.empty() || !temCodigo(f.codFuncao, "001"))
                continue;
            const int condicao = indiceCampo(t, f.complemento);
            if (condicao >= 0)
                condicionais_.push_back({static_cast<int>(i), condicao, expandirLista(f.conteudoOpcional)});
        }
    }

    void aplicar(const CargaAmostra& c, int64_t r, std::vector<std::optional<std::string>>& v,
                 Gerador& g) const {
        if (meta_ >= 0 && valorMeta_ >= 0) {
            // Every target type with every value type, in turn.
            v[meta_] = std::to_string(1 + (r / 9) % 5);
            v[valorMeta_] = std::to_string(1 + r % 9);
        }
        for (const auto& p : produtos_) {
            const int64_t quantidade = sortear(g, 1, 500), unitario = sortear(g, 1, 999999);
            v[p.quantidade] = std::to_string(quantidade);
            v[p.unitario] = centavos(unitario);
            v[p.total] = centavos(quantidade * unitario);
        }
        // A field filled exactly when its condition field holds one of the trigger values.
        for (const auto& k : condicionais_) {
            const std::string valorCondicao = v[k.condicao].value_or("");
            const bool deveTer =
                std::find(k.gatilhos.begin(), k.gatilhos.end(), valorCondicao) != k.gatilhos.end();
            auto& valor = v[static_cast<size_t>(k.campo)];
            if (!deveTer)
                valor.reset();
            else if (!valor || valor->empty())
                valor = gerarValor(planos_[static_cast<size_t>(k.campo)], c, r, g);
        }
    }

  private:
    struct PosicoesProduto {
        int total, quantidade, unitario;
    };
    struct Condicional {
        int campo, condicao;
        std::vector<std::string> gatilhos;
    };
    const std::vector<PlanoCampo>& planos_;
    std::vector<PosicoesProduto> produtos_;
    std::vector<Condicional> condicionais_;
    int meta_ = -1, valorMeta_ = -1;
};

uint64_t misturar(uint64_t semente, std::string_view nome) {
    uint64_t h = 1469598103934665603ull ^ semente;
    for (unsigned char ch : nome) h = (h ^ ch) * 1099511628211ull;
    return h;
}

struct ContextoEscrita {
    const CargaAmostra& carga;
    const OpcoesAmostra& opcoes;
    const std::vector<std::unique_ptr<Falha>>& falhas;
    std::set<std::string> anexosPDF, anexosRTF;
};

bool escreverTabela(const TabelaLeiaute& t, ContextoEscrita& ctx, std::string& erro) {
    Gerador g(misturar(ctx.opcoes.semente, t.nome));
    const Restricoes restricoes = restricoesDaTabela(t, ctx.carga);
    std::vector<PlanoCampo> planos;
    std::vector<CampoDatapacket> campos;
    for (const CampoLeiaute& f : t.campos) {
        planos.push_back(planejar(f, restricoes));
        if (f.tipo == 'I')
            campos.push_back({f.nome, "i4", 0, 0, {}});
        else
            campos.push_back({f.nome, "string", f.tamanho, 0, {}});
    }
    for (const auto& falha : ctx.falhas) falha->ajustarCampos(t, campos);

    const fs::path caminho = ctx.opcoes.saida / (t.nome + ".XML");
    std::vector<char> buffer(1 << 20);
    std::ofstream saida;
    saida.rdbuf()->pubsetbuf(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    saida.open(caminho, std::ios::binary | std::ios::trunc);
    if (!saida) {
        erro = "não foi possível criar \"" + textoCaminho(caminho) + "\"";
        return false;
    }
    PerfilMovimento movimento(t, ctx.carga, g);
    const AjustesRegistro ajustes(t, planos);
    {
        EscritorDatapacket escritor(saida, campos, ctx.opcoes.codificacao);
        std::vector<std::optional<std::string>> valores(t.campos.size());
        const int64_t registros = ctx.opcoes.registrosDe(t.nome);
        for (int64_t r = 0; r < registros; ++r) {
            for (size_t i = 0; i < planos.size(); ++i) {
                std::string v = gerarValor(planos[i], ctx.carga, r, g);
                if (v.empty())
                    valores[i].reset();
                else
                    valores[i] = std::move(v);
            }
            movimento.aplicar(r, registros, valores, g);
            ajustes.aplicar(ctx.carga, r, valores, g);
            for (size_t i = 0; i < planos.size(); ++i)
                if (planos[i].estrategia == Estrategia::Anexo && valores[i])
                    (planos[i].extensao == ".PDF" ? ctx.anexosPDF : ctx.anexosRTF).insert(*valores[i]);
            for (const auto& falha : ctx.falhas) falha->ajustarRegistro(t, r, valores, g);
            if (valores.size() != campos.size()) {
                erro = "falha semeada deixou o registro com quantidade de valores diferente dos campos";
                return false;
            }
            escritor.linha(valores);
        }
        escritor.finalizar();
    }
    saida.close();
    if (!saida) {
        erro = "erro ao gravar \"" + textoCaminho(caminho) + "\"";
        return false;
    }
    return true;
}

bool gravar(const fs::path& caminho, const std::string& conteudo, std::string& erro) {
    std::string motivo;
    if (gravarArquivoAtomico(caminho, conteudo, &motivo)) return true;
    erro = textoCaminho(caminho) + ": " + motivo;
    return false;
}

}  // namespace

int64_t OpcoesAmostra::registrosDe(const std::string& tabela) const {
    const auto it = registrosPorTabela.find(maiusculas(tabela));
    return it == registrosPorTabela.end() ? registros : it->second;
}

ResultadoAmostra gerarAmostra(const OpcoesAmostra& o) {
    ResultadoAmostra res;
    const auto falhar = [&res](std::string e) {
        res.ok = false;
        res.erro = std::move(e);
        return res;
    };
    if (o.registros < 0) return falhar("a quantidade de registros não pode ser negativa");
    for (const auto& [tabela, n] : o.registrosPorTabela)
        if (n < 0) return falhar("a quantidade de registros de " + tabela + " não pode ser negativa");
    std::vector<std::unique_ptr<Falha>> falhas;
    for (const std::string& descricaoFalha : o.falhas) {
        std::string e;
        auto f = criarFalha(descricaoFalha, e);
        if (!f) return falhar(e);
        falhas.push_back(std::move(f));
    }
    BaseRegras base;
    if (auto r = carregarBaseRegras(o.regras, base); !r) return falhar(r.mensagem);
    std::string erro;
    const auto carga = montarCarga(o, erro);
    if (!carga) return falhar(erro);
    const std::vector<TabelaLeiaute> tabelas = selecionarTabelas(base, *carga, o, erro);
    if (tabelas.empty()) return falhar(erro);

    std::error_code ec;
    fs::create_directories(o.saida, ec);
    if (ec) return falhar("não foi possível criar \"" + textoCaminho(o.saida) + "\": " + ec.message());

    ContextoEscrita ctx{*carga, o, falhas, {}, {}};
    for (const TabelaLeiaute& t : tabelas) {
        if (!escreverTabela(t, ctx, erro)) return falhar(erro);
        res.arquivos.push_back(t.nome + ".XML");
        if (temCodigo(t.codFuncao, "307") && o.registrosDe(t.nome) < 45)
            res.avisos.push_back(t.nome +
                                 ": são necessários 45 registros para cobrir todas as metas fiscais");
    }
    if (o.anexos) {
        for (const std::string& nome : ctx.anexosPDF) {
            if (!gravar(o.saida / nome, conteudoPDF(nome), erro)) return falhar(erro);
            res.arquivos.push_back(nome);
        }
        for (const std::string& nome : ctx.anexosRTF) {
            if (!gravar(o.saida / nome, conteudoRTF("Relatorio " + nome), erro)) return falhar(erro);
            res.arquivos.push_back(nome);
        }
    }
    for (const auto& f : falhas) f->aoTerminar(o.saida, res.arquivos);
    if (o.hash) {
        std::string manifesto;
        for (const std::string& nome : res.arquivos) {
            if (nome.size() < 4 || maiusculasAscii(nome.substr(nome.size() - 4)) != ".XML") continue;
            const auto md5 = md5Arquivo(o.saida / nome, &erro);
            if (!md5) return falhar(textoCaminho(o.saida / nome) + ": " + erro);
            manifesto += nome + ";" + *md5 + "\r\n";
        }
        if (!gravar(o.saida / "HASH_ARQUIVOS_XMLS.TXT", manifesto, erro)) return falhar(erro);
        res.arquivos.push_back("HASH_ARQUIVOS_XMLS.TXT");
        for (const auto& f : falhas) f->aposManifesto(o.saida, res.arquivos);
    }
    return res;
}

}  // namespace nevra::amostra
