/*
 * Holds the whole-file checks behind the table-level rules: each walks the stored rows of the
 * table open in the ContextoTabela, reading columns by name through Colunas and percorrer, and
 * either returns a verdict or records findings under a label made from the check's name. Verdicts
 * run inside veredito, which turns any exception into false, and recording checks inside semFalha,
 * which ends them silently; the checks also hold a SemFiltroAoSair so the table is left
 * unfiltered. The accounting-movement checks locate account codes once with Contas, read their
 * debit and credit through DebitoCredito, and reach the group totals 1 to 8 through Grupos. Checks
 * given a file name open that file first, leaving the caller to restore the table's own file.
 */
#include "rules/verificacoes_arquivo.h"

#include <array>
#include <exception>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "base/formato.h"
#include "base/texto.h"
#include "rules/tipos_regra.h"
#include "sessao/mensagens.h"

namespace nevra {

namespace {

// The file and field under which the movement's account checks record.
constexpr std::string_view kMovimento = "MOVIMENTO_CONTA_CONTABIL_KSAQZ.XML";
constexpr std::string_view kCampoDebitoCredito = "MCC_VALORCREDITO/MCC_VALORDEBITO";

std::string rotuloDe(std::string_view metodo) {
    // Every label is "Erro em --> " followed by the check's name.
    return "Erro em --> " + std::string(metodo);
}

// Leaves the table unfiltered, however the check ends.
struct SemFiltroAoSair {
    Tabela& t;
    ~SemFiltroAoSair() {
        try {
            // The filter is turned off only when on; a failure is swallowed because a destructor
            // must not throw.
            if (t.filtrado()) t.filtrar(false);
        } catch (const std::exception&) {
            // a table that cannot be unfiltered has nothing to leave
        }
    }
};

// Reads columns of the rows of a table by name, each column found once: the texts of a row (a null
// reads as the empty text) and its amounts (exact, four decimals; an empty text reads as zero). Text
// and integer columns are read as stored, all of a row at once.
class Colunas {
  public:
    Colunas(const Tabela& t, std::initializer_list<std::string_view> nomes) : t_(t) {
        for (std::string_view nome : nomes) {
            const int c = t.indiceCampoObrigatorio(nome);
            const TipoCampo tipo = t.campo(c).tipo;
            // Raw reading stays possible only while every column is text or an integer type; one
            // column of another type makes every row go through LinhaTabela.
            brutas_ = brutas_ && (t.campo(c).texto() || tipo == TipoCampo::Inteiro ||
                                  tipo == TipoCampo::InteiroPequeno || tipo == TipoCampo::InteiroGrande);
            indices_.push_back(c);
        }
        convertidos_.resize(indices_.size());
    }
    const Tabela& tabela() const { return t_; }
    // Reads stored row `indice` (file order).
    void ler(int indice) {
        if (brutas_) {
            // Clearing the held row makes moeda parse the raw text instead of converting through a
            // row.
            linha_ = LinhaTabela();
            t_.valoresBrutosGravados(indice, indices_, valores_);
            return;
        }
        // Columns of other types are converted through the stored row.
        lerLinha(t_.linhaGravada(indice));
    }
    // Reads a row given by the table (its current row).
    void lerLinha(const LinhaTabela& l) {
        linha_ = l;
        valores_.resize(indices_.size());
        for (size_t k = 0; k < indices_.size(); ++k) {
            // convertidos_ owns the converted texts, so the views in valores_ stay valid until the
            // next read.
            convertidos_[k] = l.comoTexto(indices_[k]);
            valores_[k] = convertidos_[k];
        }
    }
    // The view is valid only until the next ler or lerLinha.
    std::string_view texto(size_t k) const { return valores_[k]; }
    Moeda moeda(size_t k) const {
        // An empty text is zero before any conversion.
        if (valores_[k].empty()) return Moeda{};
        // A held row converts its own column; otherwise the text is parsed and raises when it is
        // not a number.
        if (linha_.existe()) return linha_.comoMoeda(indices_[k]);
        return regras::comoMoeda(valores_[k]);
    }

  private:
    // The table read; it must outlive this reader.
    const Tabela& t_;
    std::vector<int> indices_;
    // True until a column that is neither text nor integer is added.
    bool brutas_ = true;
    LinhaTabela linha_;
    std::vector<std::string_view> valores_;
    // Owned copies that the views of a converted row point into.
    std::vector<std::string> convertidos_;
};

// Reads every row of the file in file order into the columns and calls f(record number) until f
// answers false.
template <class F>
void percorrer(Colunas& col, F&& f) {
    // The count is read once, before the walk.
    const int n = col.tabela().quantidadeLinhasGravadas();
    for (int i = 0; i < n; ++i) {
        col.ler(i);
        // Record numbers start at 1; returning false from f stops the walk.
        if (!f(i + 1)) return;
    }
}

// Some row has the column's text equal to `valor`.
bool algumTexto(const Tabela& t, std::string_view coluna, std::string_view valor) {
    Colunas col(t, {coluna});
    bool achou = false;
    // The assignment inside the test stops the walk at the first match.
    percorrer(col, [&](int) { return !(achou = col.texto(0) == valor); });
    return achou;
}

// The text read as a whole number equals n (a code compared with a number).
bool numeroIgual(std::string_view texto, int64_t n) {
    // A text that is not a whole number never equals; "07" equals 7.
    const auto v = lerInteiro(texto);
    return v && *v == n;
}
bool algumNumero(const Tabela& t, std::string_view coluna, int64_t n) {
    Colunas col(t, {coluna});
    bool achou = false;
    percorrer(col, [&](int) { return !(achou = numeroIgual(col.texto(0), n)); });
    return achou;
}

// Any failure inside a verdict gives false.
bool veredito(const std::function<bool()>& f) {
    try {
        // Only standard exceptions are caught; the verdict on them is false.
        return f();
    } catch (const std::exception&) {
        return false;
    }
}
// Any failure inside a check that records ends it silently.
void semFalha(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception&) {
    }
}

// ---- the accounting movement's accounts

// The first record of an account code: its record number (0 when there is none).
struct Conta {
    // 0 means the code was not found; found records are numbered from 1.
    int numero = 0;
    bool existe() const { return numero > 0; }
};

// The accounts a check looks at, located in one walk of the file.
class Contas {
  public:
    Contas(const Tabela& t, std::initializer_list<std::string_view> codigos) {
        Colunas col(t, {"ECKSA_CODIGO"});
        for (std::string_view codigo : codigos) codigos_.emplace_back(codigo);
        achadas_.resize(codigos_.size());
        // The walk stops once every code is found, and a code repeated in the file keeps its first
        // record.
        size_t faltam = codigos_.size();
        percorrer(col, [&](int numero) {
            const std::string_view codigo = col.texto(0);
            for (size_t i = 0; i < codigos_.size(); ++i)
                if (!achadas_[i].existe() && codigos_[i] == codigo) {
                    // A code listed twice is found on the same record for both entries, each
                    // lowering the count.
                    achadas_[i].numero = numero;
                    --faltam;
                }
            return faltam > 0;
        });
    }
    const Conta& operator[](size_t i) const { return achadas_[i]; }

  private:
    std::vector<std::string> codigos_;
    std::vector<Conta> achadas_;
};

// The debit and credit of the record of an account.
class DebitoCredito {
  public:
    explicit DebitoCredito(const Tabela& t) : col_(t, {"MCC_VALORDEBITO", "MCC_VALORCREDITO"}) {}
    // Reads the account's record (which must exist).
    DebitoCredito& de(const Conta& conta) {
        // The 1-based record number becomes the 0-based stored index; a missing account (0) must
        // not be read.
        col_.ler(conta.numero - 1);
        return *this;
    }
    bool preenchidos() const { return !col_.texto(0).empty() && !col_.texto(1).empty(); }
    Moeda debito() const { return col_.moeda(0); }
    Moeda credito() const { return col_.moeda(1); }

  private:
    Colunas col_;
};

// The group totals 1 to 8 (index g - 1: the digit g and ten zeros), with their debit and credit.
class Grupos {
  public:
    explicit Grupos(const Tabela& t)
        : contas_(t, {"10000000000", "20000000000", "30000000000", "40000000000", "50000000000",
                      "60000000000", "70000000000", "80000000000"}),
          valores_(t) {}
    // Group g maps to index g - 1, so g must lie from 1 to 8.
    const Conta& conta(int g) const { return contas_[static_cast<size_t>(g - 1)]; }
    bool existe(int g) const { return conta(g).existe(); }
    // The total exists and both its debit and credit texts are filled.
    bool preenchido(int g) { return existe(g) && valores_.de(conta(g)).preenchidos(); }
    // Filled, with a debit or a credit other than zero.
    bool comValor(int g) {
        // This reads the group's record into valores_, so the debit and credit below come from it.
        if (!preenchido(g)) return false;  // reads the group's record
        return valores_.debito() != Moeda{} || valores_.credito() != Moeda{};
    }
    // Each call rereads the group's record, so debito and credito may follow any other read.
    Moeda debito(int g) { return valores_.de(conta(g)).debito(); }
    Moeda credito(int g) { return valores_.de(conta(g)).credito(); }

  private:
    Contas contas_;
    DebitoCredito valores_;
};

// A finding of the accounting movement's account checks.
void achadoMovimento(ContextoTabela& c, std::string_view metodo, int numLinha, std::string_view descricao) {
    // Every finding is recorded under the movement file and the debit/credit field, with the
    // check's name as label.
    c.registrarComo(rotuloDe(metodo), kMovimento, kCampoDebitoCredito, numLinha, descricao);
}

// The record number of the table's current record (the record a check stands on when the group it
// looks for is missing).
int registroAtual(const ContextoTabela& c) {
    // The cursor's record, used as the line when the group looked for has no record.
    return c.cdsXML().numeroRegistro();
}

// Σ (debit - credit) of the accounts, each located by its code; a missing account adds nothing.
Moeda saldo(const Tabela& t, std::initializer_list<std::string_view> codigos) {
    const Contas contas(t, codigos);
    DebitoCredito valores(t);
    Moeda s;
    for (size_t i = 0; i < codigos.size(); ++i)
        if (contas[i].existe()) {
            valores.de(contas[i]);
            s += valores.debito() - valores.credito();
        }
    return s;
}

}  // namespace

void mtdRetornarExercicioPPA(ContextoTabela& c) {
    SemFiltroAoSair sair{c.cdsXML()};
    semFalha([&] {
        const int64_t e = c.ambiente().exercicioInteiro();
        // Example: exercise 2011 gives (2011 - 2002) % 4 = 1, so the cycle starts in 2010 and the
        // years 2010 to 2013 must each appear.
        const int64_t inicio = e - ((e - 2002) % 4);
        for (int64_t ano = inicio; ano < inicio + 4; ++ano) {
            // Each year is compared as the text of the number, so "2010" must be stored exactly.
            if (algumTexto(c.cdsXML(), "PPA_Exercicio", std::to_string(ano))) continue;
            // The table's view of the missing year is empty: its record number is 0.
            c.registrarComo(rotuloDe("mtdRetornarExercicioPPA"), "PPA.XML", "PPA_Exercicio", 0,
                            mensagem(54, {std::to_string(ano)}));
        }
    });
}

bool mtdVerificarAnulacoesDotacao(ContextoTabela& c) {
    SemFiltroAoSair sair{c.cdsXML()};
    return veredito([&] {
        const Tabela& t = c.cdsXML();
        // A file without any type 5 passes at once.
        if (!algumNumero(t, "ALTLOA_TipoAlteracao", 5)) return true;
        Colunas col(t, {"ALTLOA_TipoAlteracao", "DECR_Numero", "ALTLOA_TipoRecursos", "ALTLOA_Valor"});
        Moeda s1, s5;
        percorrer(col, [&](int) {
            // A decree number that is absent (null) reads as the empty text.
            if (!col.texto(1).empty()) return true;
            const std::string_view tipo = col.texto(0);
            if (tipo == "1") s1 += col.moeda(3);
            if (tipo == "5" && col.texto(2) == "1") s5 += col.moeda(3);
            return true;
        });
        // Example: type 1 for 300 and type 5 from resources 1 for 200, both without a decree, give
        // 300 > 200, so false.
        return s1 <= s5;
    });
}

bool mtdVerificarNumerosDecretoLei(ContextoTabela& c) {
    SemFiltroAoSair sair{c.cdsXML()};
    return veredito([&] {
        const Tabela& t = c.cdsXML();
        const bool h5 = algumTexto(t, "ALTLOA_TipoAlteracao", "5");
        Colunas col(t, {"DECR_Numero", "LEI_Numero"});
        bool semNumero = false;
        // The walk stops at the first record missing either number.
        percorrer(col, [&](int) { return !(semNumero = col.texto(0).empty() || col.texto(1).empty()); });
        // The verdict holds when type 5 is present exactly when some record lacks a decree or law
        // number.
        return h5 == semNumero;
    });
}

namespace {

// The current record's value is zero exactly when its description is the no-information text.
bool valorComDescricao(ContextoTabela& c, std::string_view campoValor, std::string_view campoDescricao,
                       std::string_view semInformacao) {
    SemFiltroAoSair sair{c.cdsXML()};
    return veredito([&] {
        const Tabela& t = c.cdsXML();
        Colunas col(t, {campoValor, campoDescricao});
        // Only the current record is read, not the file.
        col.lerLinha(t.linhaCorrente());
        const bool zero = col.moeda(0) == Moeda{};
        const bool semInfo = col.texto(1) == semInformacao;
        // Example: value 0 with the no-information text passes; value 0 with another description
        // fails; a nonzero value with the no-information text fails.
        return zero == semInfo;
    });
}

}  // namespace

bool mtdVerificarRenunciaReceita(ContextoTabela& c) {
    return valorComDescricao(c, "LAMFRRAD_Valor", "LAMFRRAD_Descricao", "SEM INFORMAÇÃO");
}

bool mtdVerificarTiposRenunciaAumento(ContextoTabela& c) {
    SemFiltroAoSair sair{c.cdsXML()};
    return veredito([&] {
        // Both types must appear and are compared as numbers, so "01" counts as type 1.
        return algumNumero(c.cdsXML(), "LAMFRRAD_Tipo", 1) && algumNumero(c.cdsXML(), "LAMFRRAD_Tipo", 2);
    });
}

bool mtdVerificarPassivoRisco(ContextoTabela& c) {
    return valorComDescricao(c, "LARFPR_Valor", "LARFPR_DescricaoPassivo", "NADA CONSTA");
}

bool mtdVerificarMetasFiscais(ContextoTabela& c) {
    SemFiltroAoSair sair{c.cdsXML()};
    return veredito([&] {
        const Tabela& t = c.cdsXML();
        Colunas col(t, {"TMF_Codigo", "TVMF_Codigo"});
        // Indexed by meta 1 to 5 and value 1 to 9; row and column 0 stay unused.
        std::array<std::array<bool, 10>, 6> par{};
        percorrer(col, [&](int) {
            const auto meta = lerInteiro(col.texto(0)), valor = lerInteiro(col.texto(1));
            // Pairs outside those ranges or not numeric are ignored.
            if (meta && valor && *meta >= 1 && *meta <= 5 && *valor >= 1 && *valor <= 9)
                par[static_cast<size_t>(*meta)][static_cast<size_t>(*valor)] = true;
            return true;
        });
        // All 45 pairs are required; one missing pair fails the check.
        for (size_t meta = 1; meta <= 5; ++meta)
            for (size_t valor = 1; valor <= 9; ++valor)
                if (!par[meta][valor]) return false;
        return true;
    });
}

bool mtdVerificarRemuneracaoResponsaveis(ContextoTabela& c, const std::string& arquivo) {
    return veredito([&] {
        // The other file is opened first; when it cannot be opened the verdict is false.
        if (!c.mtdAbrirXML(arquivo)) return false;
        SemFiltroAoSair sair{c.cdsXML()};
        const std::string& tipo = c.carga().vgsTipoFiscalizado;
        std::vector<std::string_view> exigidos = {"11"};
        // By default the code "11" is required; type "01" requires "03" and "05", and type "02"
        // requires "10" and "04".
        if (tipo == "01") exigidos = {"03", "05"};
        if (tipo == "02") exigidos = {"10", "04"};
        for (std::string_view codigo : exigidos)
            if (!algumTexto(c.cdsXML(), "TRESP_Codigo", codigo)) return false;
        return true;
    });
}

bool mtdVerificarTipoMovimentoContabil(ContextoTabela& c, std::string_view mes) {
    SemFiltroAoSair sair{c.cdsXML()};
    return veredito([&] {
        const Tabela& t = c.cdsXML();
        Colunas col(t, {"TMC_CODIGO"});
        const bool abertura = mes == "00" || mes == "99";
        bool todos = true;
        percorrer(col, [&](int) {
            const std::string_view tipo = col.texto(0);
            // An opening load needs every record of type 1; other loads need type 2 or 6; the walk
            // stops at the first mismatch, and an empty file passes.
            todos = abertura ? numeroIgual(tipo, 1) : numeroIgual(tipo, 2) || numeroIgual(tipo, 6);
            return todos;
        });
        return todos;
    });
}

bool mtdVerificarMovimentoEncerramento(ContextoTabela& c) {
    SemFiltroAoSair sair{c.cdsXML()};
    return veredito(
        [&] { return algumNumero(c.cdsXML(), "TMC_CODIGO", 2) && algumNumero(c.cdsXML(), "TMC_CODIGO", 3); });
}

void mtdVerificarValorDebitoECredito(ContextoTabela& c, std::string_view arquivo) {
    SemFiltroAoSair sair{c.cdsXML()};
    semFalha([&] {
        const Tabela& t = c.cdsXML();
        Colunas col(t, {"MCC_VALORDEBITO", "MCC_VALORCREDITO"});
        percorrer(col, [&](int numero) {
            // Records with an empty debit or credit are skipped.
            if (col.texto(0).empty() || col.texto(1).empty()) return true;
            const Moeda debito = col.moeda(0), credito = col.moeda(1);
            // Each record with a negative debit or credit gets its own finding at its record
            // number.
            if (debito < Moeda{} || credito < Moeda{})
                c.registrarComo(rotuloDe("mtdVerificarValorDebitoECredito"), arquivo, kCampoDebitoCredito,
                                numero,
                                "O valor do movimento de crédito \"R$ " + formatarMoeda2(credito) +
                                    "\" e o valor do movimento de débito \"R$ " + formatarMoeda2(debito) +
                                    "\" devem ser positivos");
            return true;
        });
    });
}

bool mtdVerificarValorMovimento(ContextoTabela& c, std::string_view arquivo) {
    SemFiltroAoSair sair{c.cdsXML()};
    bool confere = false;
    semFalha([&] {
        const Tabela& t = c.cdsXML();
        Colunas col(t, {"ECKSA_CODIGO", "MCC_VALORDEBITO", "MCC_VALORCREDITO"});
        Moeda d, cr;
        percorrer(col, [&](int) {
            const std::string_view conta = col.texto(0);
            const bool total =
                conta.size() == 11 && conta[0] >= '1' && conta[0] <= '8' && conta.substr(1) == "0000000000";
            if (!total || col.texto(1).empty() || col.texto(2).empty()) return true;
            d += col.moeda(1);
            cr += col.moeda(2);
            return true;
        });
        const std::string rotulo = rotuloDe("mtdVerificarValorMovimento");
        // At most one of the two findings is recorded: unequal totals, or equal totals with either
        // zero.
        if (d != cr)
            c.registrarComo(rotulo, arquivo, kCampoDebitoCredito, 0,
                            "O valor total de crédito \"R$ " + formatarMoeda2(cr) +
                                "\" não confere com o valor total de débito \"R$ " + formatarMoeda2(d) +
                                "\"");
        else if (cr == Moeda{} || d == Moeda{})
            c.registrarComo(rotulo, arquivo, kCampoDebitoCredito, 0,
                            "O valor total de crédito e o valor total de débito, não podem ser nulos");
        // When the walk raises, confere stays false.
        confere = d == cr && cr != Moeda{};
    });
    return confere;
}

namespace {

// A monthly load ("01" to "12").
bool cargaMensal(const ContextoTabela& c) {
    const std::string& mes = c.carga().vgsMesReferencia;
    // Two-digit months compare as text, so "01" to "12" are monthly and "00" and "99" are not.
    return mes >= "01" && mes <= "12";
}

bool contaExiste(const Tabela& t, std::string_view codigo) {
    return algumTexto(t, "ECKSA_CODIGO", codigo);
}

}  // namespace

bool mtdVerificarTransferenciaRecebida(ContextoTabela& c) {
    SemFiltroAoSair sair{c.cdsXML()};
    return veredito([&] {
        const std::string& exercicio = c.carga().vgsExercicio;
        // The type is searched as a substring of the joined codes: after 2006 "02" or "04", up to
        // 2006 also "03".
        const std::string_view tipos = c.ambiente().exercicioInteiro() > 2006 ? "0204" : "020304";
        const std::string& tipo = c.carga().vgsTipoFiscalizado;
        // Non-monthly loads, an empty type and types not listed pass without looking at the file.
        if (!cargaMensal(c) || tipo.empty() || tipos.find(tipo) == std::string_view::npos) return true;
        return contaExiste(c.cdsXML(), exercicio > "2014" ? "45112000000" : "61210000000");
    });
}

bool mtdVerificarTransferenciaConcedida(ContextoTabela& c) {
    SemFiltroAoSair sair{c.cdsXML()};
    return veredito([&] {
        // Only monthly loads of type "01" need the granted transfer.
        if (!cargaMensal(c) || c.carga().vgsTipoFiscalizado != "01") return true;
        return contaExiste(c.cdsXML(), c.carga().vgsExercicio > "2014" ? "35112000000" : "51210000000");
    });
}

void mtdVerificarContaSaldoInicial(ContextoTabela& c) {
    SemFiltroAoSair sair{c.cdsXML()};
    semFalha([&] {
        constexpr std::string_view kMetodo = "mtdVerificarContaSaldoInicial";
        Grupos grupos(c.cdsXML());
        // From 2015 only groups 3 and 4 matter: the first present one records message 79 at its
        // record.
        if (c.ambiente().exercicioInteiro() >= 2015) {
            for (int g : {3, 4})
                if (grupos.existe(g))
                    return achadoMovimento(c, kMetodo, grupos.conta(g).numero, mensagem(79));
            return;
        }
        // Before 2015 groups 1 and 2 must be filled and groups 3 to 8 absent; the first breach in
        // group order ends the check with one finding.
        for (int g = 1; g <= 8; ++g) {
            if (g <= 2 && !grupos.preenchido(g)) {
                // A missing group points the finding at the cursor's record.
                const int numero = grupos.existe(g) ? grupos.conta(g).numero : registroAtual(c);
                return achadoMovimento(c, kMetodo, numero, mensagem(61));
            }
            if (g > 2 && grupos.existe(g))
                return achadoMovimento(c, kMetodo, grupos.conta(g).numero, mensagem(60));
        }
    });
}

void mtdVerificarContaOrcamentaria(ContextoTabela& c) {
    SemFiltroAoSair sair{c.cdsXML()};
    semFalha([&] {
        constexpr std::string_view kMetodo = "mtdVerificarContaOrcamentaria";
        Grupos grupos(c.cdsXML());
        const auto numero = [&](int g) {
            return grupos.existe(g) ? grupos.conta(g).numero : registroAtual(c);
        };
        // The first of the groups that is filled, if any.
        const auto algumPreenchido = [&](std::initializer_list<int> gs) {
            for (int g : gs)
                if (grupos.preenchido(g)) return g;
            return 0;
        };
        // The first of the groups without a filled total carrying a value, if any.
        const auto algumSemValor = [&](std::initializer_list<int> gs) {
            for (int g : gs)
                if (!grupos.comValor(g)) return g;
            return 0;
        };
        // From 2015 up to three findings are recorded; before 2015 up to two.
        if (c.ambiente().exercicioInteiro() >= 2015) {
            if (const int g = algumPreenchido({1, 2, 3, 4}))
                achadoMovimento(c, kMetodo, numero(g), mensagem(108));
            if (const int g = algumSemValor({5, 6})) achadoMovimento(c, kMetodo, numero(g), mensagem(109));
            if (const int g = algumPreenchido({7, 8})) achadoMovimento(c, kMetodo, numero(g), mensagem(108));
        } else {
            if (const int g = algumPreenchido({1, 2, 3, 4, 5, 6}))
                achadoMovimento(c, kMetodo, numero(g), mensagem(62));
            if (const int g = algumSemValor({7, 8})) achadoMovimento(c, kMetodo, numero(g), mensagem(63));
        }
    });
}

void mtdVerificarSaldoConta(ContextoTabela& c) {
    SemFiltroAoSair sair{c.cdsXML()};
    semFalha([&] {
        constexpr std::string_view kMetodo = "mtdVerificarSaldoConta";
        Grupos grupos(c.cdsXML());
        for (int g = 1; g <= 6; ++g) {
            // The first group from 1 to 6 with both debit and credit nonzero records message 50,
            // and the walk stops.
            if (grupos.preenchido(g) && grupos.debito(g) != Moeda{} && grupos.credito(g) != Moeda{}) {
                achadoMovimento(c, kMetodo, grupos.conta(g).numero, mensagem(50));
                break;
            }
        }
        if (!grupos.existe(7) || !grupos.existe(8))
            achadoMovimento(c, kMetodo, 0, "Não foram enviadas as contas orçamentárias do grupo \"7 e 8\"");
    });
}

void mtdVerificarObrigatoriedadeBensMoveis(ContextoTabela& c) {
    SemFiltroAoSair sair{c.cdsXML()};
    semFalha([&] {
        // Example: a debit of 500 and a credit of 500 on the first account give a zero balance and
        // no finding.
        if (saldo(c.cdsXML(), {"12421010000", "12412020000"}) == Moeda{}) return;
        c.registrarComo(rotuloDe("mtdVerificarObrigatoriedadeBensMoveis"), "BENS_MOVEIS.XML", "", 0,
                        "Não foram enviadas os saldos as contas \"12421010000\" e \"12412020000\"");
    });
}

void mtdVerificarObrigatoriedadeBensImoveis(ContextoTabela& c) {
    SemFiltroAoSair sair{c.cdsXML()};
    semFalha([&] {
        const Tabela& t = c.cdsXML();
        Moeda b = saldo(t, {"12421020000", "12412010000", "12121020200", "12327010100"});
        const std::initializer_list<std::string_view> deduzidas = {
            "12421020800", "12421020700", "12421020500", "12421020400", "12421025000"};
        const Contas contas(t, deduzidas);
        DebitoCredito valores(t);
        for (size_t i = 0; i < deduzidas.size(); ++i)
            if (contas[i].existe()) {
                valores.de(contas[i]);
                // Each deducted account removes the sum of its debit and credit from the balance.
                b -= valores.debito() + valores.credito();
            }
        if (b == Moeda{}) return;
        c.registrarComo(rotuloDe("mtdVerificarObrigatoriedadeBensImoveis"), "BENS_IMOVEIS.XML", "", 0,
                        "Não foram enviadas as contas \"12421020000, 12421020800, 12421020700, 12421020500, "
                        "12421020400, 12421025000, 12412010000, 12121020200 e 12327010100\"");
    });
}

void mtdVerificarObrigatoriedadeFUNDEB(ContextoTabela& c, const std::string& tabela) {
    const std::string arquivo = tabela + ".XML";
    // When the file cannot be opened, nothing is recorded.
    if (!c.mtdAbrirXML(arquivo)) return;
    SemFiltroAoSair sair{c.cdsXML()};
    const std::string rotulo = rotuloDe("mtdVerificarObrigatoriedadeFUNDEB");
    try {
        const bool saude = algumTexto(c.cdsXML(), "TCMUNIC_Codigo", "04");
        const bool fundeb = algumTexto(c.cdsXML(), "TCMUNIC_Codigo", "16");
        if (!saude)
            c.registrarComo(rotulo, arquivo, "", 0,
                            "É obrigatório o envio do \"TCMUNIC_Codigo=SAÚDE\" (tipo=04)");
        if (!fundeb)
            c.registrarComo(rotulo, arquivo, "", 0,
                            "É obrigatório o envio do \"TCMUNIC_Codigo=FUNDEB\" (tipo=16)");
    } catch (const std::exception&) {
        // A failure while reading records this single finding in place of the others.
        c.registrarComo(rotulo, arquivo, "", 0, "Erro no processamento do arquivo");
    }
}

void mtdVerificarMunicipiosConsorcio(ContextoTabela& c, const std::string& tabela) {
    const std::string arquivo = tabela + ".XML";
    if (!c.mtdAbrirXML(arquivo)) return;
    SemFiltroAoSair sair{c.cdsXML()};
    int municipios = 0;
    try {
        Colunas col(c.cdsXML(), {"CMI_CodigoMunicipio"});
        std::string ultimo;
        // Consecutive equal codes count once, and the walk stops at the second change. Example:
        // codes A, A, B count 2 and pass.
        percorrer(col, [&](int) {
            const std::string_view codigo = col.texto(0);
            if (codigo != ultimo) {
                ++municipios;
                ultimo = codigo;
            }
            return municipios < 2;
        });
    } catch (const std::exception&) {
        // A failure while reading counts as no municipality, so the finding is recorded.
        municipios = 0;
    }
    if (municipios < 2)
        c.registrarComo(rotuloDe("mtdVerificarMunicipiosConsorcio"), arquivo, "", 0,
                        "Deve haver pelo menos 2 municípios na relação de municípios consorciados");
}

}  // namespace nevra
