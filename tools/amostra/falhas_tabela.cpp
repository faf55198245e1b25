// The seeded fault of each table-level rule 300-315: the records of the table that names the rule
// changed so that the rule (or the whole-file check it calls) records its finding, and what the
// generator would otherwise add for that rule left out (regras_tabela.h).
#include <algorithm>

#include "base/texto.h"
#include "falhas.h"
#include "planos.h"
#include "regras.h"
#include "regras_tabela.h"

namespace nevra::amostra {

namespace {

// The aspect of a rule that checks more than one thing, named by the field of the fault's target.
enum class Aspecto {
    Padrao,
    TipoRenuncia,      // 305: no waiver of type 2
    ContaMovimento,    // 311: a transfer the unit must send left out, or a group the load forbids
    DebitoNegativo,    // 311: a negative debit and credit
    TotaisDiferentes,  // 311: group totals whose debits and credits differ
};

class FalhaRegraTabela : public Falha {
  public:
    FalhaRegraTabela(std::string codigo, AlvoRepetido alvo)
        : codigo_(std::move(codigo)), alvo_(std::move(alvo)) {}

    bool preparar(const std::vector<TabelaLeiaute>& tabelas, const CargaAmostra& carga,
                  std::string& erro) override {
        carga_ = carga;
        const Alvo& a = alvo_.alvo;
        for (const TabelaLeiaute& t : tabelas) {
            if (!a.tabela.empty() && !iguaisSemCaixa(t.nome, a.tabela)) continue;
            if (!temCodigo(t.codFuncao, codigo_)) {
                if (a.tabela.empty()) continue;
                erro = "regra:" + codigo_ + ": a tabela " + t.nome + " não tem a regra " + codigo_;
                return false;
            }
            if (!a.campo.empty() && indiceCampo(t, a.campo) < 0) {
                erro = "regra:" + codigo_ + ": a tabela " + t.nome + " não tem o campo " + a.campo;
                return false;
            }
            tabela_ = t.nome;
            break;
        }
        if (tabela_.empty()) {
            erro = "regra:" + codigo_ + ": " +
                   (a.tabela.empty() ? "nenhuma tabela gravada tem a regra " + codigo_
                                     : "a tabela " + a.tabela + " não está nas tabelas gravadas");
            return false;
        }
        const std::string campo = maiusculas(a.campo);
        if (codigo_ == "305" && campo == "LAMFRRAD_TIPO") aspecto_ = Aspecto::TipoRenuncia;
        if (codigo_ == "311" && campo == "ECKSA_CODIGO") aspecto_ = Aspecto::ContaMovimento;
        if (codigo_ == "311" && campo == "MCC_VALORDEBITO") aspecto_ = Aspecto::DebitoNegativo;
        if (codigo_ == "311" && campo == "MCC_VALORCREDITO") aspecto_ = Aspecto::TotaisDiferentes;
        const int e = carga.ano();
        inicioPPA_ = e - (e - 2002) % 4;
        anoRetirado_ = e == inicioPPA_ ? e + 1 : e;
        return true;
    }

    std::vector<std::string> exigenciasDispensadas(const TabelaLeiaute& t) const override {
        if (!iguaisSemCaixa(t.nome, tabela_)) return {};
        const std::string& mes = carga_.mesReferencia;
        if (codigo_ == "300") return {idExigencia("PPA_Exercicio", std::to_string(anoRetirado_))};
        if (codigo_ == "305" && aspecto_ == Aspecto::TipoRenuncia) return {idExigencia("LAMFRRAD_Tipo", "2")};
        if (codigo_ == "307") return {idExigencia("TMF_Codigo", "5") + "|" + idExigencia("TVMF_Codigo", "9")};
        if (codigo_ == "310") return {idExigencia("TRESP_Codigo", codigoRemuneracaoRetirado())};
        if (codigo_ == "314") return {idExigencia("TCMUNIC_Codigo", "16")};
        if (codigo_ == "315") return {"CMI_CodigoMunicipio<>"};
        if (codigo_ == "311" && aspecto_ == Aspecto::Padrao && mes == "12" && carga_.ano() < 2020)
            return {idExigencia("TMC_CODIGO", "3")};
        if (codigo_ == "311" && aspecto_ == Aspecto::ContaMovimento) {
            std::vector<std::string> r;
            for (const std::string& conta : transferenciasExigidas())
                r.push_back(idExigencia("ECKSA_CODIGO", conta));
            return r;
        }
        return {};
    }

    void ajustarRegistro(const TabelaLeiaute& t, int64_t registro, Valores& v, Gerador& g) override {
        if (!iguaisSemCaixa(t.nome, tabela_)) return;
        const bool alvo = alvo_.atinge(registro);
        const auto pos = [&](std::string_view nome) { return indiceCampo(t, nome); };
        const auto trocar = [&](std::string_view nome, std::string_view de, std::string para) {
            if (textoDe(v, pos(nome)) == de) definir(v, pos(nome), std::move(para));
        };
        const std::string& c = codigo_;
        if (c == "300") {
            // A year of the plan in no record: its records moved to the plan's first year.
            trocar("PPA_Exercicio", std::to_string(anoRetirado_), std::to_string(inicioPPA_));
        } else if (c == "301") {
            // "No goods" declared with a value.
            if (alvo) definir(v, pos("BEM_Codigo"), "0");
        } else if (c == "302") {
            if (alvo) definir(v, pos("PESS_TipoPrevidencia"), "2");
        } else if (c == "303") {
            if (alvo) definir(v, pos("TDVPB_Codigo"), "12");
        } else if (c == "304") {
            // An alteration without a decree number while no annulment is sent.
            if (alvo) definir(v, pos("DECR_Numero"), {});
        } else if (c == "305" && aspecto_ == Aspecto::TipoRenuncia) {
            trocar("LAMFRRAD_Tipo", "2", "1");
        } else if (c == "305" || c == "306") {
            // The rule reads the first record: a value with the no-information text.
            if (registro == 0)
                definir(v, pos(c == "305" ? "LAMFRRAD_Descricao" : "LARFPR_DescricaoPassivo"),
                        c == "305" ? "SEM INFORMAÇÃO" : "NADA CONSTA");
        } else if (c == "307") {
            if (textoDe(v, pos("TMF_Codigo")) == "5") trocar("TVMF_Codigo", "9", "8");
        } else if (c == "308") {
            if (alvo) definir(v, pos("FN_CODIGO"), "09");
        } else if (c == "309") {
            if (alvo) definir(v, pos("ORG_Tipo"), "24");
        } else if (c == "310") {
            trocar("TRESP_Codigo", codigoRemuneracaoRetirado(), "01");
        } else if (c == "311") {
            estragarMovimento(t, alvo, v);
        } else if (c == "312" || c == "313") {
            // A balance on an account of goods whose file is not sent.
            if (!alvo) return;
            definir(v, pos("ECKSA_CODIGO"), c == "312" ? "12421010000" : "12421020000");
            definir(v, pos("MCC_VALORDEBITO"), centavos(sortear(g, 100000, 9999999)));
            definir(v, pos("MCC_VALORCREDITO"), "0.00");
        } else if (c == "314") {
            trocar("TCMUNIC_Codigo", "16", "01");
        } else if (c == "315") {
            // Every record of the first record's municipality.
            const int i = pos("CMI_CodigoMunicipio");
            if (registro == 0)
                municipio_ = textoDe(v, i);
            else
                definir(v, i, municipio_);
        }
    }

    void aoTerminar(const std::filesystem::path& pasta, std::vector<std::string>& arquivos) override {
        if (codigo_ != "312" && codigo_ != "313") return;
        const std::string nome = codigo_ == "312" ? "BENS_MOVEIS.XML" : "BENS_IMOVEIS.XML";
        removerArquivo(pasta, arquivos, nome);
    }

  private:
    // The officials' pay: the last code the unit type requires.
    std::string codigoRemuneracaoRetirado() const {
        return carga_.tipoFiscalizado == "01" ? "05" : carga_.tipoFiscalizado == "02" ? "04" : "11";
    }

    std::vector<std::string> transferenciasExigidas() const {
        std::vector<std::string> r;
        for (const std::string& conta :
             {contaTransferenciaConcedida(carga_), contaTransferenciaRecebida(carga_)})
            if (!conta.empty()) r.push_back(conta);
        return r;
    }

    void estragarMovimento(const TabelaLeiaute& t, bool alvo, Valores& v) const {
        const int conta = indiceCampo(t, "ECKSA_CODIGO"), tipo = indiceCampo(t, "TMC_CODIGO"),
                  debito = indiceCampo(t, "MCC_VALORDEBITO"), credito = indiceCampo(t, "MCC_VALORCREDITO");
        const std::string& mes = carga_.mesReferencia;
        const bool abertura = mes == "00" || mes == "99";
        switch (aspecto_) {
            case Aspecto::Padrao:
                // A movement type the load does not take; in December before 2020, no closing type.
                if (mes == "12" && carga_.ano() < 2020) {
                    if (textoDe(v, tipo) == "3") definir(v, tipo, "2");
                } else if (alvo) {
                    definir(v, tipo, abertura ? "2" : "1");
                }
                break;
            case Aspecto::ContaMovimento:
                if (!abertura) {
                    const auto exigidas = transferenciasExigidas();
                    if (std::find(exigidas.begin(), exigidas.end(), textoDe(v, conta)) != exigidas.end())
                        definir(v, conta, textoDe(v, conta).substr(0, 10) + "1");
                } else if (alvo) {
                    // A group the load does not take: 3 in the initial load, 1 in the planning pieces.
                    definir(v, conta, contaGrupo(mes == "99" ? 3 : 1));
                    definir(v, credito, textoDe(v, debito));
                }
                break;
            case Aspecto::DebitoNegativo:
                if (alvo)
                    for (int i : {debito, credito})
                        if (const std::string valor = textoDe(v, i); !valor.empty() && valor[0] != '-')
                            definir(v, i, "-" + valor);
                break;
            case Aspecto::TotaisDiferentes:
                if (alvo) {
                    const auto m = lerMoeda(textoDe(v, credito));
                    definir(v, credito, centavos((m ? m->decimilesimos / 100 : 0) + 100));
                }
                break;
            case Aspecto::TipoRenuncia:
                break;
        }
    }

    std::string codigo_;
    AlvoRepetido alvo_;
    CargaAmostra carga_;
    std::string tabela_;
    Aspecto aspecto_ = Aspecto::Padrao;
    int inicioPPA_ = 0, anoRetirado_ = 0;
    std::string municipio_;
};

}  // namespace

const std::vector<std::string>& codigosFalhaTabela() {
    static const std::vector<std::string> kCodigos = {"300", "301", "302", "303", "304", "305", "306", "307",
                                                      "308", "309", "310", "311", "312", "313", "314", "315"};
    return kCodigos;
}

std::unique_ptr<Falha> criarFalhaRegraTabela(const std::string& codigo, const AlvoRepetido& alvo) {
    return std::make_unique<FalhaRegraTabela>(codigo, alvo);
}

}  // namespace nevra::amostra
