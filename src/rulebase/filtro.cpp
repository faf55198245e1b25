/*
 * Compiles a filter expression into a flat vector of nodes by recursive descent, and evaluates it
 * per row by walking that vector from the root index. CompiladorFiltro reads the text one token
 * ahead and builds each node through novo, which appends to Filtro::nos_ and returns its index.
 * Operand indices therefore always point to earlier entries, and the root is the last node
 * appended. Literals are converted to the column's type once, at compile time. At evaluation,
 * avaliarNo reads column values through a reader callback, taken either from Dados or from a
 * caller-supplied LeitorValor; a root of -1 lets every row pass.
 */
#include "rulebase/filtro.h"

#include <charconv>
#include <cmath>

#include "base/texto.h"
#include "rulebase/tabela_valores.h"

namespace nevra::interno {

// One node of the compiled tree: E, Ou and Nao use a and b as indices into nos_, while Comparar
// and EhNulo use the column and literal fields.
struct Filtro::No {
    enum class Tipo { Comparar, EhNulo, E, Ou, Nao } tipo = Tipo::Comparar;
    int a = -1, b = -1;  // operands of E, Ou, Nao
    int coluna = -1;
    TipoCampo tipoColuna = TipoCampo::Texto;
    bool negar = false;          // "<>" or "is not null"
    bool literalNumero = false;  // number literal (else quoted text)
    std::string texto;           // the literal as written (quoted: without the quotes)
    bool convertido = false;     // the literal converts to the column's type
    // Converted literal: numero holds number literals and quoted texts compared with number
    // columns; data holds quoted texts compared with date columns.
    double numero = 0;
    DataHora data;
};

Filtro::Filtro() = default;
Filtro::~Filtro() = default;

namespace {

// from_chars rejects a leading '+' and stops at the first bad character, so the sign is dropped
// here and the whole text must be consumed: "12" and "+12" parse, while "12x", " 12" and "" fail.
bool numeroCanonico(std::string_view v, double& x) {
    if (!v.empty() && v[0] == '+') v.remove_prefix(1);
    const auto r = std::from_chars(v.data(), v.data() + v.size(), x);
    return r.ec == std::errc() && r.ptr == v.data() + v.size();
}

enum class Token {
    Fim,
    Nome,
    Texto,
    Numero,
    AbreParentese,
    FechaParentese,
    Igual,
    Diferente,
    E,
    Ou,
    Nao,
    Eh,
    Nulo
};

}  // namespace

// Grammar: ou := e {or e}; e := fator {and fator}; fator := not fator | ( ou ) | name (is [not]
// null | (= or <>) literal). It is a friend of Filtro, so it writes nos_ and raiz_ directly.
class CompiladorFiltro {
  public:
    CompiladorFiltro(std::string_view expr, const std::vector<Campo>& campos,
                     const std::function<int(std::string_view)>& indice, Filtro& f)
        : expr_(expr), campos_(campos), indice_(indice), f_(f) {}

    // Primes the first token; anything left after a complete expression, as in "A=1 B=2", is an
    // error.
    void compilar() {
        avancar();
        if (token_ == Token::Fim) {
            f_.raiz_ = -1;  // an empty expression keeps every row
            return;
        }
        f_.raiz_ = ou();
        if (token_ != Token::Fim) falhar("texto inesperado \"" + std::string(lexema_) + "\"");
    }

  private:
    std::string_view expr_;
    const std::vector<Campo>& campos_;
    const std::function<int(std::string_view)>& indice_;
    Filtro& f_;
    // Index of the first unread character of expr_.
    size_t pos_ = 0;
    Token token_ = Token::Fim;
    // View into expr_ of the current token; quoted texts keep their quotes here, and their
    // unescaped contents go to texto_.
    std::string_view lexema_;
    std::string texto_;

    [[noreturn]] void falhar(const std::string& motivo) const {
        throw ErroTabela("Filtro inválido \"" + std::string(expr_) + "\": " + motivo);
    }

    // Bytes from 0x80 up count as letters, so UTF-8 encoded column names pass through byte by
    // byte.
    static bool letra(unsigned char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
    }
    static bool digito(char c) { return c >= '0' && c <= '9'; }

    void avancar() {
        while (pos_ < expr_.size() && static_cast<unsigned char>(expr_[pos_]) <= ' ') ++pos_;
        const size_t ini = pos_;
        if (pos_ >= expr_.size()) {
            token_ = Token::Fim;
            lexema_ = {};
            return;
        }
        const char c = expr_[pos_];
        if (c == '(') {
            ++pos_, token_ = Token::AbreParentese;
        } else if (c == ')') {
            ++pos_, token_ = Token::FechaParentese;
        } else if (c == '=') {
            ++pos_, token_ = Token::Igual;
        } else if (c == '<' && pos_ + 1 < expr_.size() && expr_[pos_ + 1] == '>') {
            pos_ += 2, token_ = Token::Diferente;
        } else if (c == '\'') {
            texto_.clear();
            ++pos_;
            for (;;) {
                if (pos_ >= expr_.size()) falhar("texto entre aspas não fechado");
                if (expr_[pos_] == '\'') {
                    if (pos_ + 1 < expr_.size() && expr_[pos_ + 1] == '\'') {
                        texto_ += '\'';
                        pos_ += 2;
                        continue;
                    }
                    ++pos_;
                    break;
                }
                texto_ += expr_[pos_++];
            }
            token_ = Token::Texto;
        } else if (digito(c) || ((c == '-' || c == '+' || c == '.') && pos_ + 1 < expr_.size() &&
                                 (digito(expr_[pos_ + 1]) || expr_[pos_ + 1] == '.'))) {
            ++pos_;
            while (pos_ < expr_.size() && (digito(expr_[pos_]) || expr_[pos_] == '.')) ++pos_;
            token_ = Token::Numero;
        } else if (c == '[') {
            const size_t f = expr_.find(']', pos_);
            if (f == std::string_view::npos) falhar("\"[\" sem \"]\"");
            lexema_ = expr_.substr(pos_ + 1, f - pos_ - 1);
            pos_ = f + 1;
            token_ = Token::Nome;
            return;
        } else if (letra(static_cast<unsigned char>(c))) {
            while (pos_ < expr_.size() && (letra(static_cast<unsigned char>(expr_[pos_])) ||
                                           digito(expr_[pos_]) || expr_[pos_] == '.'))
                ++pos_;
            const std::string_view p = expr_.substr(ini, pos_ - ini);
            // Keywords are whole words compared without case, so "AND" is a keyword but "andar" is
            // a name.
            token_ = iguaisSemCaixa(p, "and")    ? Token::E
                     : iguaisSemCaixa(p, "or")   ? Token::Ou
                     : iguaisSemCaixa(p, "not")  ? Token::Nao
                     : iguaisSemCaixa(p, "is")   ? Token::Eh
                     : iguaisSemCaixa(p, "null") ? Token::Nulo
                                                 : Token::Nome;
        } else {
            falhar("caractere inesperado \"" + std::string(1, c) + "\"");
        }
        lexema_ = expr_.substr(ini, pos_ - ini);
    }

    // Stores the node and returns its index; the index stays valid as the vector grows, whereas a
    // reference would not.
    int novo(Filtro::No n) {
        f_.nos_.push_back(std::move(n));
        return static_cast<int>(f_.nos_.size() - 1);
    }

    // Left-associative: "A=1 or B=2 or C=3" builds Ou(Ou(A,B),C). Calling e for each operand is
    // what makes "and" bind tighter.
    int ou() {
        int a = e();
        while (token_ == Token::Ou) {
            avancar();
            Filtro::No n;
            n.tipo = Filtro::No::Tipo::Ou;
            n.a = a;
            n.b = e();
            a = novo(std::move(n));
        }
        return a;
    }

    int e() {
        int a = fator();
        while (token_ == Token::E) {
            avancar();
            Filtro::No n;
            n.tipo = Filtro::No::Tipo::E;
            n.a = a;
            n.b = fator();
            a = novo(std::move(n));
        }
        return a;
    }

    // "not" takes a single fator, so "not A=1 and B=2" means (not A=1) and B=2.
    int fator() {
        if (token_ == Token::Nao) {
            avancar();
            Filtro::No n;
            n.tipo = Filtro::No::Tipo::Nao;
            n.a = fator();
            return novo(std::move(n));
        }
        if (token_ == Token::AbreParentese) {
            avancar();
            const int r = ou();
            if (token_ != Token::FechaParentese) falhar("\")\" esperado");
            avancar();
            return r;
        }
        if (token_ != Token::Nome)
            falhar(token_ == Token::Fim ? "expressão incompleta" : "nome de campo esperado");
        const int col = indice_(lexema_);
        // An unknown column throws here, before the operator is read.
        if (col < 0) throw ErroTabela("Field '" + std::string(lexema_) + "' not found");
        Filtro::No n;
        n.coluna = col;
        n.tipoColuna = campos_[static_cast<size_t>(col)].tipo;
        avancar();
        // "is null" and "is not null" share one node kind; negar records the "not".
        if (token_ == Token::Eh) {
            avancar();
            if (token_ == Token::Nao) {
                n.negar = true;
                avancar();
            }
            if (token_ != Token::Nulo) falhar("\"null\" esperado após \"is\"");
            avancar();
            n.tipo = Filtro::No::Tipo::EhNulo;
            return novo(std::move(n));
        }
        if (token_ != Token::Igual && token_ != Token::Diferente) falhar("operador \"=\" ou \"<>\" esperado");
        n.negar = token_ == Token::Diferente;
        avancar();
        if (token_ == Token::Numero) {
            n.literalNumero = true;
            n.texto = std::string(lexema_);
            n.convertido = numeroCanonico(lexema_, n.numero);
            if (!n.convertido) falhar("número inválido \"" + n.texto + "\"");
        } else if (token_ == Token::Texto) {
            n.texto = texto_;
            if (colunaNumerica(n.tipoColuna)) {
                n.convertido = numeroDeTexto(n.texto, n.numero);
            } else if (colunaData(n.tipoColuna)) {
                n.convertido = dataDeTexto(n.texto, n.data);
            } else if (n.tipoColuna == TipoCampo::Booleano) {
                // Boolean literals are trimmed and upper-cased once, so "= ' true '" later
                // compares as plain equality with the stored text.
                n.texto = maiusculasAscii(aparar(n.texto));
            }
        } else {
            falhar("valor esperado após o operador");
        }
        avancar();
        n.tipo = Filtro::No::Tipo::Comparar;
        return novo(std::move(n));
    }
};

// The constructor is private, hence the direct new. If compiling throws, the unique_ptr frees the
// partly built filter.
std::unique_ptr<Filtro> Filtro::compilar(std::string_view expressao, const std::vector<Campo>& campos,
                                         const std::function<int(std::string_view)>& indice) {
    std::unique_ptr<Filtro> f(new Filtro());
    CompiladorFiltro c(expressao, campos, indice, *f);
    c.compilar();
    return f;
}

namespace {

// A null reads as empty text. An empty quoted literal matches only empty or null values, whatever
// the column type. With literal '12.0', a number column matches the row text "12" by value, but
// not " 12", which is not canonical. Date columns of type Data compare only the date part; other
// date types compare the full DataHora.
bool comparar(const Filtro::No& n, bool tem, std::string_view v) {
    if (!tem) v = {};
    if (!n.literalNumero) {
        if (n.texto.empty()) return v.empty();
        if (colunaTextual(n.tipoColuna)) return v == n.texto;
        if (colunaNumerica(n.tipoColuna)) {
            double x;
            return n.convertido && !v.empty() && numeroCanonico(v, x) && x == n.numero;
        }
        if (colunaData(n.tipoColuna)) {
            DataHora d;
            return n.convertido && !v.empty() && dataCanonica(n.tipoColuna, v, d) &&
                   (n.tipoColuna == TipoCampo::Data ? d.soData() == n.data.soData() : d == n.data);
        }
        if (n.tipoColuna == TipoCampo::Booleano) return v == n.texto;
        return false;
    }
    // A number literal against a text column converts the row text, so "abc" is simply unequal. A
    // Booleano column matches "TRUE" for any nonzero number, and for zero matches any nonempty
    // value other than "TRUE". Any other column type never matches.
    double x;
    if (colunaTextual(n.tipoColuna)) return numeroDeTexto(v, x) && x == n.numero;
    if (colunaNumerica(n.tipoColuna)) return !v.empty() && numeroCanonico(v, x) && x == n.numero;
    if (n.tipoColuna == TipoCampo::Booleano) return !v.empty() && (v == "TRUE") == (n.numero != 0);
    return false;
}

}  // namespace

template <class Ler>
bool Filtro::avaliarNo(int i, const Ler& ler) const {
    const No& n = nos_[static_cast<size_t>(i)];
    switch (n.tipo) {
        case No::Tipo::E:
            // && and || short-circuit, so the second operand's columns are not read once the first
            // decides.
            return avaliarNo(n.a, ler) && avaliarNo(n.b, ler);
        case No::Tipo::Ou:
            return avaliarNo(n.a, ler) || avaliarNo(n.b, ler);
        case No::Tipo::Nao:
            return !avaliarNo(n.a, ler);
        case No::Tipo::EhNulo: {
            std::string_view v;
            const bool tem = ler(n.coluna, v);
            // An empty text counts as null only for text columns; other types are null only when
            // the reader reports no value.
            const bool nulo = !tem || (colunaTextual(n.tipoColuna) && v.empty());
            return n.negar ? !nulo : nulo;
        }
        case No::Tipo::Comparar: {
            std::string_view v;
            const bool tem = ler(n.coluna, v);
            const bool igual = comparar(n, tem, v);
            return n.negar ? !igual : igual;
        }
    }
    return false;
}

// Adapts one row of Dados to the reader form: a null cell returns false without setting v.
bool Filtro::avaliar(const Dados& dados, size_t linha) const {
    if (raiz_ < 0) return true;
    return avaliarNo(raiz_, [&](int col, std::string_view& v) {
        if (dados.nulo(linha, col)) return false;
        v = dados.valor(linha, col);
        return true;
    });
}

bool Filtro::avaliar(const LeitorValor& valor) const {
    if (raiz_ < 0) return true;
    return avaliarNo(raiz_, valor);
}

}  // namespace nevra::interno
