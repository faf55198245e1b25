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
#include "planos.h"
#include "regras.h"
#include "regras_054_177.h"
#include "valores.h"

namespace nevra::amostra {

namespace {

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
        for (const Produto& p : produtos()) {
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
    int anexosAntes = 0;  // attachment fields of the table so far: each names its own files
    for (const CampoLeiaute& f : t.campos) {
        planos.push_back(planejar(f, restricoes));
        if (planos.back().estrategia == Estrategia::Anexo)
            planos.back().sequenciaInicial = 20000 * anexosAntes++;
        if (f.tipo == 'I')
            campos.push_back({f.nome, "i4", 0, 0, {}});
        else
            campos.push_back({f.nome, "string", f.tamanho, 0, {}});
    }
    for (const auto& falha : ctx.falhas) falha->ajustarCampos(t, campos);

    // Written beside its final name and renamed into place once complete.
    const fs::path caminho = ctx.opcoes.saida / (t.nome + ".XML");
    fs::path temporario = caminho;
    temporario += ".tmp";
    std::vector<char> buffer(1 << 20);
    std::ofstream saida;
    saida.rdbuf()->pubsetbuf(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    saida.open(temporario, std::ios::binary | std::ios::trunc);
    if (!saida) {
        erro = "não foi possível criar \"" + textoCaminho(temporario) + "\"";
        return false;
    }
    const auto desistir = [&](std::string motivo) {
        saida.close();
        std::error_code ec;
        fs::remove(temporario, ec);
        erro = std::move(motivo);
        return false;
    };
    PerfilMovimento movimento(t, ctx.carga, g);
    const AjustesRegistro ajustes(t, planos);
    const AjustesRegras regras(t, planos, ctx.carga);
    const AjustesRegras054a177 regrasSeguintes(t, planos, ctx.carga);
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
            for (const auto& falha : ctx.falhas) falha->prepararRegistro(t, r, valores, g);
            movimento.aplicar(r, registros, valores, g);
            ajustes.aplicar(ctx.carga, r, valores, g);
            regras.aplicar(r, valores, g);
            regrasSeguintes.aplicar(r, valores, g);
            for (const auto& falha : ctx.falhas) falha->ajustarRegistro(t, r, valores, g);
            // The attachments the records name once the faults are in (a name a fault changed or
            // added names the file written).
            for (size_t i = 0; i < planos.size(); ++i)
                if (planos[i].estrategia == Estrategia::Anexo && i < valores.size() && valores[i])
                    (planos[i].extensao == ".PDF" ? ctx.anexosPDF : ctx.anexosRTF).insert(*valores[i]);
            if (valores.size() != campos.size())
                return desistir(
                    "falha semeada deixou o registro com quantidade de valores diferente dos campos");
            escritor.linha(valores);
        }
        escritor.finalizar();
    }
    saida.close();
    if (!saida) return desistir("erro ao gravar \"" + textoCaminho(temporario) + "\"");
    std::error_code ec;
    fs::rename(temporario, caminho, ec);
    if (ec) return desistir("não foi possível gravar \"" + textoCaminho(caminho) + "\": " + ec.message());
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
    for (const auto& f : falhas)
        if (!f->preparar(tabelas, *carga, erro)) return falhar(erro);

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
