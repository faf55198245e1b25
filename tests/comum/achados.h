#pragma once
// What a recorded finding must say, checked part by part: the message of the catalogue with its
// arguments (or a literal text), the field, the record, the file and the label. Parts left unset are
// not checked. Use it as a GoogleMock matcher (EXPECT_THAT(lerAchados(s), ElementsAre(EhAchado(...))))
// or through the helpers below.
#include <gmock/gmock.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "sessao/erros.h"
#include "sessao/mensagens.h"

namespace nevra {

// How GoogleTest prints a finding.
inline void PrintTo(const Achado& a, std::ostream* o) {
    *o << a.sequencia << "|" << a.nomeArquivoXml << "|" << a.nomeCampo << "|" << a.numLinha << "|"
       << a.tipoErro << "|" << a.descricao;
}

}  // namespace nevra

namespace nevra::teste {

class EsperaAchado {
  public:
    EsperaAchado() = default;
    // Message `numero` of the catalogue filled with `argumentos`.
    static EsperaAchado mensagem(int numero, const std::vector<std::string>& argumentos) {
        EsperaAchado e;
        e.descricao_ = nevra::mensagem(numero, argumentos);
        return e;
    }
    static EsperaAchado texto(std::string descricao) {
        EsperaAchado e;
        e.descricao_ = std::move(descricao);
        return e;
    }
    EsperaAchado& campo(std::string c) { return campo_ = std::move(c), *this; }
    EsperaAchado& linha(int64_t l) { return linha_ = l, *this; }
    EsperaAchado& arquivo(std::string a) { return arquivo_ = std::move(a), *this; }
    EsperaAchado& rotulo(std::string r) { return rotulo_ = std::move(r), *this; }

    // True when the finding says all that was set; otherwise `diferenca` tells what differs.
    bool confere(const Achado& a, std::string* diferenca = nullptr) const {
        std::string d;
        const auto comparar = [&](const char* parte, const auto& esperado, const auto& obtido) {
            if (esperado && *esperado != obtido) {
                std::ostringstream o;
                o << parte << ": esperado \"" << *esperado << "\", obtido \"" << obtido << "\"; ";
                d += o.str();
            }
        };
        comparar("descrição", descricao_, a.descricao);
        comparar("campo", campo_, a.nomeCampo);
        comparar("linha", linha_, a.numLinha);
        comparar("arquivo", arquivo_, a.nomeArquivoXml);
        comparar("rótulo", rotulo_, a.tipoErro);
        if (diferenca) *diferenca = d;
        return d.empty();
    }

    friend void PrintTo(const EsperaAchado& e, std::ostream* o) {
        const auto parte = [&](const char* nome, const auto& v) {
            if (v) *o << nome << "=" << *v << " ";
        };
        parte("descrição", e.descricao_);
        parte("campo", e.campo_);
        parte("linha", e.linha_);
        parte("arquivo", e.arquivo_);
        parte("rótulo", e.rotulo_);
    }

  private:
    std::optional<std::string> descricao_, campo_, arquivo_, rotulo_;
    std::optional<int64_t> linha_;
};

MATCHER_P(EhAchado, esperado, "") {
    std::string diferenca;
    const bool ok = esperado.confere(arg, &diferenca);
    if (!ok) *result_listener << diferenca;
    return ok;
}

// The descriptions of the findings, in order, after checking that each one has what `comum` says
// (the file, field, line and label findings of one kind share).
inline std::vector<std::string> descricoesConferidas(const std::vector<Achado>& achados,
                                                     const EsperaAchado& comum) {
    std::vector<std::string> r;
    for (const Achado& a : achados) {
        EXPECT_THAT(a, EhAchado(comum));
        r.push_back(a.descricao);
    }
    return r;
}

}  // namespace nevra::teste
