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
#include "regras_tabela.h"
#include "valores.h"

namespace nevra::amostra {

namespace {

// Fixes applied to each record after its values are drawn, with the field positions resolved once
// per file: computed totals, the fiscal-target pairs and the conditional fields.
class AjustesRegistro {
  public:
    // Resolves field positions once per table. A product is kept only when its total field carries
    // the product's rule code and both its quantity and unit fields exist. Rule 307 enables the
    // target pair. A conditional is kept when a field under rule 001 has both a condition field
    // and a trigger list. `planos_` is held by reference, so the vector passed in must outlive
    // this object.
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
            // A condition field missing from the table drops the conditional silently instead of
            // failing.
            if (condicao >= 0)
                condicionais_.push_back({static_cast<int>(i), condicao, expandirLista(f.conteudoOpcional)});
        }
    }

    // Order matters: the target pair and products are set before the conditionals, so a condition
    // that reads one of those fields sees its final value. Conditionals run in field order.
    void aplicar(const CargaAmostra& c, int64_t r, std::vector<std::optional<std::string>>& v,
                 Gerador& g) const {
        if (meta_ >= 0 && valorMeta_ >= 0) {
            // Every target type with every value type, in turn.
            v[meta_] = std::to_string(1 + (r / 9) % 5);
            v[valorMeta_] = std::to_string(1 + r % 9);
        }
        for (const auto& p : produtos_) {
            // Quantity and unit are integers, and the total is built from the same two numbers, so
            // it always equals their product. At most 500 × 999999 fits easily in 64 bits.
            const int64_t quantidade = sortear(g, 1, 500), unitario = sortear(g, 1, 999999);
            v[p.quantidade] = std::to_string(quantidade);
            v[p.unitario] = centavos(unitario);
            v[p.total] = centavos(quantidade * unitario);
        }
        // A field filled exactly when its condition field holds one of the trigger values.
        for (const auto& k : condicionais_) {
            // An absent condition value counts as the empty string, which triggers only if "" is
            // in the list.
            const std::string valorCondicao = v[k.condicao].value_or("");
            const bool deveTer =
                std::find(k.gatilhos.begin(), k.gatilhos.end(), valorCondicao) != k.gatilhos.end();
            auto& valor = v[static_cast<size_t>(k.campo)];
            // Untriggered fields are cleared. Triggered ones keep a non-empty drawn value and get
            // a fresh draw only when empty.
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
    // -1 means rule 307 is absent. Both positions must be found for the pair to be set.
    int meta_ = -1, valorMeta_ = -1;
};

// FNV-1a over the table name, with the seed folded into the offset basis. The same seed and name
// always give the same stream, and each table gets its own.
uint64_t misturar(uint64_t semente, std::string_view nome) {
    uint64_t h = 1469598103934665603ull ^ semente;
    for (unsigned char ch : nome) h = (h ^ ch) * 1099511628211ull;
    return h;
}

struct ContextoEscrita {
    const CargaAmostra& carga;
    const OpcoesAmostra& opcoes;
    const std::vector<std::unique_ptr<Falha>>& falhas;
    // Attachment names gathered across all tables. The sets deduplicate them, so each file is
    // written once after the tables.
    std::set<std::string> anexosPDF, anexosRTF;
};

// `acrescentados`: the records written after those asked for, for the table-level rules.
bool escreverTabela(const TabelaLeiaute& t, ContextoEscrita& ctx, int64_t& acrescentados, std::string& erro) {
    acrescentados = 0;
    // Each table's values depend only on the seed and its name, not on which other tables are
    // written.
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
    // The buffer is declared before the stream, so it is destroyed after it. It is set before open
    // and any I/O.
    std::vector<char> buffer(1 << 20);
    std::ofstream saida;
    saida.rdbuf()->pubsetbuf(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    saida.open(temporario, std::ios::binary | std::ios::trunc);
    if (!saida) {
        erro = "não foi possível criar \"" + textoCaminho(temporario) + "\"";
        return false;
    }
    // Leaves no partial file: closes, deletes the temporary file and returns false, so callers can
    // `return desistir(...)`.
    const auto desistir = [&](std::string motivo) {
        saida.close();
        std::error_code ec;
        fs::remove(temporario, ec);
        erro = std::move(motivo);
        return false;
    };
    RegrasTabela regrasTabela(t, ctx.carga, g);
    // Withdrawn requirements are registered before any record, so the table rules never add back
    // what a fault left out.
    for (const auto& falha : ctx.falhas) regrasTabela.dispensar(falha->exigenciasDispensadas(t));
    const AjustesRegistro ajustes(t, planos);
    const AjustesRegras regras(t, planos, ctx.carga);
    const AjustesRegras054a177 regrasSeguintes(t, planos, ctx.carga);
    {
        EscritorDatapacket escritor(saida, campos, ctx.opcoes.codificacao);
        std::vector<std::optional<std::string>> valores(t.campos.size());
        // An empty drawn value becomes an absent field, not an empty string.
        const auto sortearValores = [&](int64_t r) {
            for (size_t i = 0; i < planos.size(); ++i) {
                std::string v = gerarValor(planos[i], ctx.carga, r, g);
                if (v.empty())
                    valores[i].reset();
                else
                    valores[i] = std::move(v);
            }
        };
        const auto ajustar = [&](int64_t r) {
            ajustes.aplicar(ctx.carga, r, valores, g);
            regras.aplicar(r, valores, g);
            regrasSeguintes.aplicar(r, valores, g);
        };
        // The attachments the records name once the faults are in (a name a fault changed or added
        // names the file written).
        const auto gravar = [&] {
            // The size check guards against a fault that resized the record. Names are read after
            // the faults so a changed name is the one written.
            for (size_t i = 0; i < planos.size(); ++i)
                if (planos[i].estrategia == Estrategia::Anexo && i < valores.size() && valores[i])
                    (planos[i].extensao == ".PDF" ? ctx.anexosPDF : ctx.anexosRTF).insert(*valores[i]);
            escritor.linha(valores);
        };
        const int64_t registros = ctx.opcoes.registrosDe(t.nome);
        // Per record: draw, fault preparation, table rules, field adjustments, then the fault's
        // own changes last so none are undone. The table rules observe the final record.
        for (int64_t r = 0; r < registros; ++r) {
            sortearValores(r);
            for (const auto& falha : ctx.falhas) falha->prepararRegistro(t, r, valores, g);
            regrasTabela.aplicar(r, registros, valores, g);
            ajustar(r);
            for (const auto& falha : ctx.falhas) falha->ajustarRegistro(t, r, valores, g);
            if (valores.size() != campos.size())
                return desistir(
                    "falha semeada deixou o registro com quantidade de valores diferente dos campos");
            regrasTabela.observar(valores);
            gravar();
        }
        // What the table-level rules still miss, one record each after those asked for (none in a
        // file asked to be empty).
        if (registros > 0)
            for (const Exigencia* e : regrasTabela.pendentes()) {
                // Numbering continues after the asked records: with 10 asked and 2 pending, r is
                // 10 and 11 and `acrescentados` ends at 2.
                const int64_t r = registros + acrescentados++;
                sortearValores(r);
                ajustar(r);
                // Completion runs after the adjustments so they cannot overwrite it. Faults are
                // not applied to these extra records.
                regrasTabela.completar(*e, valores, g);
                gravar();
            }
        // Closes the datapacket while the writer still exists, before the stream is closed.
        escritor.finalizar();
    }
    saida.close();
    // Checking after close catches errors from flushing the buffer.
    if (!saida) return desistir("erro ao gravar \"" + textoCaminho(temporario) + "\"");
    std::error_code ec;
    // Renaming only after a successful close means the final name never holds a partial file.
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
    // The lookup upper-cases the name, so only upper-case keys ever match. Tables without an entry
    // get the default count.
    const auto it = registrosPorTabela.find(maiusculas(tabela));
    return it == registrosPorTabela.end() ? registros : it->second;
}

// Validates counts, builds the faults, loads the rules, assembles the load, selects tables and
// prepares the faults, all before any file is written. It then writes the tables, the attachments
// and, optionally, the hash manifest.
ResultadoAmostra gerarAmostra(const OpcoesAmostra& o) {
    ResultadoAmostra res;
    // Returns the partial result with `ok` false. Files already written stay on disk.
    const auto falhar = [&res](std::string e) {
        res.ok = false;
        res.erro = std::move(e);
        return res;
    };
    // Zero is allowed and writes empty tables.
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
        int64_t acrescentados = 0;
        if (!escreverTabela(t, ctx, acrescentados, erro)) return falhar(erro);
        res.arquivos.push_back(t.nome + ".XML");
        if (acrescentados > 0)
            res.avisos.push_back(t.nome + ": " + std::to_string(acrescentados) +
                                 " registro(s) além dos pedidos, exigidos pelas regras da tabela");
    }
    // Names are collected even when attachments are off, but files are written only here.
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
    // Runs before the manifest, so files a fault removes (rules 312 and 313 delete a goods file)
    // are left out of it.
    for (const auto& f : falhas) f->aoTerminar(o.saida, res.arquivos);
    if (o.hash) {
        std::string manifesto;
        for (const std::string& nome : res.arquivos) {
            // Only .XML entries, matched case-insensitively, go into the manifest, in the order
            // written. Attachments are skipped.
            if (nome.size() < 4 || maiusculasAscii(nome.substr(nome.size() - 4)) != ".XML") continue;
            const auto md5 = md5Arquivo(o.saida / nome, &erro);
            if (!md5) return falhar(textoCaminho(o.saida / nome) + ": " + erro);
            // One line per file, "name;md5" ended by CRLF.
            manifesto += nome + ";" + *md5 + "\r\n";
        }
        if (!gravar(o.saida / "HASH_ARQUIVOS_XMLS.TXT", manifesto, erro)) return falhar(erro);
        res.arquivos.push_back("HASH_ARQUIVOS_XMLS.TXT");
        // Lets faults act on the finished manifest and file list.
        for (const auto& f : falhas) f->aposManifesto(o.saida, res.arquivos);
    }
    return res;
}

}  // namespace nevra::amostra
