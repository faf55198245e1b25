// What the table-level rules 300-315 ask of the records of a table, written from each rule's own
// condition on the load (month, exercise, unit type), and the records appended for what is missing.
#include "regras_tabela.h"

#include <algorithm>
#include <set>

#include "base/texto.h"
#include "planos.h"

namespace nevra::amostra {

namespace {

bool mensal(const CargaAmostra& c) {
    return c.mesReferencia >= "01" && c.mesReferencia <= "12";
}

// The text with its last digit moved on by one (a code that differs from it).
std::string outroCodigo(std::string v) {
    for (size_t i = v.size(); i-- > 0;)
        if (v[i] >= '0' && v[i] <= '9') {
            v[i] = static_cast<char>('0' + (v[i] - '0' + 1) % 10);
            return v;
        }
    return v + "1";
}

// Accounts whose balance asks for the goods files in old initial loads: never drawn at random.
const std::set<std::string>& contasBens() {
    static const std::set<std::string> contas{"12421010000", "12412020000", "12421020000", "12412010000",
                                              "12121020200", "12327010100", "12421020800", "12421020700",
                                              "12421020500", "12421020400", "12421025000"};
    return contas;
}

}  // namespace

std::string contaTransferenciaConcedida(const CargaAmostra& c) {
    if (!mensal(c) || c.tipoFiscalizado != "01") return {};
    return c.exercicio > "2014" ? "35112000000" : "51210000000";
}

std::string contaTransferenciaRecebida(const CargaAmostra& c) {
    const std::string_view tipos = c.ano() > 2006 ? "0204" : "020304";
    if (!mensal(c) || !ocorre(tipos, c.tipoFiscalizado)) return {};
    return c.exercicio > "2014" ? "45112000000" : "61210000000";
}

std::string contaGrupo(int grupo) {
    return std::to_string(grupo) + "0000000000";
}

std::string idExigencia(std::string_view campo, std::string_view valor) {
    return std::string(campo) + "=" + std::string(valor);
}

RegrasTabela::RegrasTabela(const TabelaLeiaute& t, const CargaAmostra& c, Gerador& g) : tabela_(t) {
    const int e = c.ano();
    const std::string& mes = c.mesReferencia;
    const auto& cod = t.codFuncao;

    // 311: group totals with equal debits and credits (the groups the initial load and the planning
    // pieces require, every group in the other loads), both transfer accounts in the monthly loads,
    // and the movement type of the load (opening, monthly, closing in the last record of December
    // before 2020).
    conta_ = indiceCampo(t, "ECKSA_CODIGO");
    tipo_ = indiceCampo(t, "TMC_CODIGO");
    debito_ = indiceCampo(t, "MCC_VALORDEBITO");
    credito_ = indiceCampo(t, "MCC_VALORCREDITO");
    movimento_ = temCodigo(cod, "311") && conta_ >= 0 && tipo_ >= 0 && debito_ >= 0 && credito_ >= 0;
    if (movimento_) {
        std::vector<int> grupos;
        if (mes == "00")
            grupos = e >= 2015 ? std::vector<int>{5, 6} : std::vector<int>{7, 8};
        else if (mes == "99")
            grupos = {1, 2};
        else
            grupos = {1, 2, 3, 4, 5, 6, 7, 8};
        for (int grupo : grupos) {
            const int64_t v = sortear(g, 100000, 99999999);
            especiais_.push_back({contaGrupo(grupo), v, v});
        }
        if (mensal(c)) {
            especiais_.push_back({e > 2014 ? "35112000000" : "51210000000", sortear(g, 100, 9999999), 0});
            especiais_.push_back({e > 2014 ? "45112000000" : "61210000000", 0, sortear(g, 100, 9999999)});
        }
        tipoPadrao_ = mes == "00" || mes == "99" ? "1" : mes == "13" ? "3" : "2";
        encerramento_ = mes == "12" && e < 2020;

        // Required: a group total (debits and credits that balance and are not zero), each group of
        // the initial load and the planning pieces, the transfers of the unit, both closing types.
        const size_t gruposExigidos = mes == "00" || mes == "99" ? grupos.size() : 1;
        for (size_t i = 0; i < gruposExigidos; ++i)
            exigir({{"ECKSA_CODIGO", especiais_[i].conta}}, static_cast<int>(i));
        for (const std::string& conta : {contaTransferenciaConcedida(c), contaTransferenciaRecebida(c)})
            for (size_t i = 0; i < especiais_.size() && !conta.empty(); ++i)
                if (especiais_[i].conta == conta) exigir({{"ECKSA_CODIGO", conta}}, static_cast<int>(i));
        if (encerramento_) {
            exigir({{"TMC_CODIGO", "2"}});
            exigir({{"TMC_CODIGO", "3"}});
        }
    }

    // 300: every year of the plan in the planning pieces.
    if (temCodigo(cod, "300") && mes == "00") {
        const int inicio = e - (e - 2002) % 4;
        for (int ano = inicio; ano < inicio + 4; ++ano) exigir({{"PPA_Exercicio", std::to_string(ano)}});
    }
    // 305 and 307: the executive's revenue waivers of both types, every fiscal target with every kind
    // of value.
    const bool prefeitura = c.tipoFiscalizado == "01" && e >= 2010;
    if (temCodigo(cod, "305") && prefeitura)
        for (const char* tipo : {"1", "2"}) exigir({{"LAMFRRAD_Tipo", tipo}});
    if (temCodigo(cod, "307") && prefeitura)
        for (int meta = 1; meta <= 5; ++meta)
            for (int valor = 1; valor <= 9; ++valor)
                exigir({{"TMF_Codigo", std::to_string(meta)}, {"TVMF_Codigo", std::to_string(valor)}});
    // 310, 314, 315: the initial load up to 2014: the pay of each official the unit type requires, the
    // executive's health and FUNDEB councils, two municipalities of a consortium.
    const bool inicialAte2014 = mes == "99" && c.exercicio <= "2014";
    if (temCodigo(cod, "310") && inicialAte2014) {
        const std::vector<const char*> codigos =
            c.tipoFiscalizado == "01"   ? std::vector<const char*>{"03", "05"}
            : c.tipoFiscalizado == "02" ? std::vector<const char*>{"10", "04"}
                                        : std::vector<const char*>{"11"};
        for (const char* codigo : codigos) exigir({{"TRESP_Codigo", codigo}});
    }
    if (temCodigo(cod, "314") && inicialAte2014 && c.tipoFiscalizado == "01")
        for (const char* codigo : {"04", "16"}) exigir({{"TCMUNIC_Codigo", codigo}});
    if (temCodigo(cod, "315") && inicialAte2014 && c.tipoFiscalizado == "10")
        if (const int i = indiceCampo(t, "CMI_CodigoMunicipio"); i >= 0) {
            Exigencia outro;
            outro.id = "CMI_CodigoMunicipio<>";
            outro.valores.emplace_back(i, "");
            outro.outroQueOPrimeiro = true;
            exigencias_.push_back(std::move(outro));
        }
}

void RegrasTabela::exigir(std::vector<std::pair<std::string_view, std::string>> valores, int especial) {
    Exigencia e;
    for (auto& [nome, valor] : valores) {
        const int i = indiceCampo(tabela_, nome);
        if (i < 0) return;
        if (!e.id.empty()) e.id += "|";
        e.id += idExigencia(nome, valor);
        e.valores.emplace_back(i, std::move(valor));
    }
    e.especial = especial;
    exigencias_.push_back(std::move(e));
}

std::string RegrasTabela::contaAleatoria(Gerador& g) const {
    std::string conta;
    do
        conta = std::to_string(sortear(g, 1, 8)) + std::to_string(sortear(g, 100000, 199999)).substr(1) +
                std::to_string(sortear(g, 100000, 199999)).substr(1);
    while (conta.substr(1) == "0000000000" || contasBens().count(conta));
    return conta;
}

void RegrasTabela::aplicar(int64_t r, int64_t total, Valores& v, Gerador& g) const {
    if (!movimento_) return;
    v[tipo_] = tipoPadrao_;
    if (encerramento_ && r == total - 1 && r > 0) v[tipo_] = "3";
    if (r < static_cast<int64_t>(especiais_.size())) {
        const Especial& e = especiais_[static_cast<size_t>(r)];
        v[conta_] = e.conta;
        v[debito_] = centavos(e.debito);
        v[credito_] = centavos(e.credito);
        return;
    }
    v[conta_] = contaAleatoria(g);
    v[debito_] = centavos(sortear(g, 0, 99999999));
    v[credito_] = centavos(sortear(g, 0, 99999999));
}

void RegrasTabela::dispensar(const std::vector<std::string>& ids) {
    exigencias_.erase(std::remove_if(exigencias_.begin(), exigencias_.end(),
                                     [&](const Exigencia& e) {
                                         return std::find(ids.begin(), ids.end(), e.id) != ids.end();
                                     }),
                      exigencias_.end());
}

void RegrasTabela::observar(const Valores& v) {
    for (Exigencia& e : exigencias_) {
        if (e.atendida) continue;
        if (e.outroQueOPrimeiro) {
            const std::string valor = textoDe(v, e.valores.front().first);
            if (!viuPrimeiro_) {
                primeiro_ = valor;
                viuPrimeiro_ = true;
            } else if (valor != primeiro_) {
                e.atendida = true;
            }
            continue;
        }
        e.atendida = std::all_of(e.valores.begin(), e.valores.end(), [&](const auto& campoValor) {
            return textoDe(v, campoValor.first) == campoValor.second;
        });
    }
}

std::vector<const Exigencia*> RegrasTabela::pendentes() const {
    std::vector<const Exigencia*> r;
    for (const Exigencia& e : exigencias_)
        if (!e.atendida) r.push_back(&e);
    return r;
}

void RegrasTabela::completar(const Exigencia& e, Valores& v, Gerador& g) const {
    if (movimento_) {
        v[tipo_] = tipoPadrao_;
        if (e.especial >= 0) {
            const Especial& s = especiais_[static_cast<size_t>(e.especial)];
            v[conta_] = s.conta;
            v[debito_] = centavos(s.debito);
            v[credito_] = centavos(s.credito);
        } else {
            v[conta_] = contaAleatoria(g);
            v[debito_] = centavos(sortear(g, 0, 99999999));
            v[credito_] = centavos(sortear(g, 0, 99999999));
        }
    }
    for (const auto& [campo, valor] : e.valores)
        definir(v, campo, e.outroQueOPrimeiro ? outroCodigo(primeiro_) : valor);
}

}  // namespace nevra::amostra
