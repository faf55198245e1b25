#pragma once
// The in-memory table every part of the system works on: the rule files and the users' data files
// (opened from datapacket XML) and the engine's own working tables (defined in code).
//
// Storage is compact so that a data file of 640,000 rows x 40 columns fits easily: every value is
// kept as text in one arena; each row is a start offset into it plus one 32-bit end offset per
// column (the top bit marks a null). Typed columns keep a canonical text (the datapacket encoding:
// integers in decimal, numbers with "." as decimal point, dates yyyymmdd, date-times
// yyyymmddThh:mm:sssss, booleans TRUE/FALSE) and convert when read.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/formato.h"

namespace nevra {

enum class TipoCampo {
    Texto,           // string (WIDTH characters)
    TextoLargo,      // string.uni
    Inteiro,         // i4: the 32-bit integer type
    InteiroPequeno,  // i1, ui1, i2, ui2
    InteiroGrande,   // ui4, i8
    Flutuante,       // r4, r8, r10
    Moeda,           // r8 with SUBTYPE Money
    Decimal,         // fixed, fixedFMT
    Booleano,        // boolean
    Data,            // date
    Hora,            // time
    DataHora,        // dateTime, SQLdateTime, SQLdateTimeOffset
    Binario,         // bin.hex
    Aninhado,        // nested
    AutoIncremento,  // i4 with SUBTYPE Autoinc
};

struct Campo {
    std::string nome;
    std::string rotulo;  // display label; empty = the name
    TipoCampo tipo = TipoCampo::Texto;
    int tamanho = 0;      // WIDTH for text types (characters), precision for fixed
    int decimais = 0;     // DECIMALS for fixed
    std::string tipoXml;  // fieldtype as declared in the file ("string", "i4", ...); empty for defined tables

    const std::string& nomeExibicao() const { return rotulo.empty() ? nome : rotulo; }
    // The structure check's notion of an integer column: fieldtype i4 and nothing else.
    bool inteiro32() const { return tipo == TipoCampo::Inteiro || tipo == TipoCampo::AutoIncremento; }
    bool texto() const { return tipo == TipoCampo::Texto || tipo == TipoCampo::TextoLargo; }
};

// Error of a table operation; the message is shown or recorded by the caller.
class ErroTabela : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Thrown by Tabela::abrir when the caller's observer asked to stop: nothing was opened, and nothing
// is said about the file.
class AberturaInterrompida : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Asked now and then while a file opens (every few hundred kilobytes read, every few thousand fields
// declared); false stops the open with AberturaInterrompida.
using ContinuarAbertura = std::function<bool()>;

class LinhaTabela;

struct DefinicaoCampo {
    std::string nome;
    TipoCampo tipo = TipoCampo::Texto;
    int tamanho = 0;  // text width in characters; 0 means 20
};

class Tabela {
  public:
    Tabela();
    ~Tabela();
    Tabela(Tabela&&) noexcept;
    Tabela& operator=(Tabela&&) noexcept;
    Tabela(const Tabela&) = delete;
    Tabela& operator=(const Tabela&) = delete;

    // ---- define and create / open / close
    // An empty open working table. Text values written into it are cut to the column width.
    void criar(const std::vector<DefinicaoCampo>& campos);
    // Opens a datapacket file: columns from FIELDS, rows from ROWDATA in file order, cursor on the
    // first row. Values are kept whole (never cut to WIDTH). Throws ErroTabela on a missing file,
    // malformed XML, a file that is not a datapacket, a value that does not convert, an unknown
    // encoding or bytes invalid for the declared one; "Out of memory" when memory runs out.
    // `continuar`, when given, is asked now and then whether to go on (a window lets the user stop).
    void abrir(const std::filesystem::path& arquivo, const ContinuarAbertura& continuar = {});
    // The same from an in-memory document (tests, rule files).
    void abrirDeTexto(std::string_view xml);
    void fechar();
    bool ativa() const;
    // The file opened was declared ISO-8859-1, yet every letter beyond ASCII in it was valid UTF-8
    // (read as declared all the same: the declaration most likely is wrong).
    bool latin1PareceUtf8() const;
    // File it was opened from; empty for defined tables.
    const std::filesystem::path& arquivo() const;

    // ---- cursor over the view (filter and order applied)
    void primeiro();
    void proximo();
    bool fim() const;                 // view empty or cursor past the last row
    int numeroRegistro() const;       // 1-based position in the view; 0 when the view is empty
    int quantidadeRegistros() const;  // rows in the view
    // Moves the cursor to the 1-based position of the view (clamped).
    void irPara(int numeroRegistro);

    // ---- columns (names matched without regard to case)
    int quantidadeCampos() const;
    const Campo& campo(int indice) const;
    int indiceCampo(std::string_view nome) const;  // -1 when there is none
    const Campo* encontrarCampo(std::string_view nome) const;
    // Throws ErroTabela("Field 'NOME' not found") when there is none.
    int indiceCampoObrigatorio(std::string_view nome) const;
    void definirRotulo(int indice, std::string rotulo);

    // ---- rows read without moving the cursor (the grids, exports, reports and rule functions)
    // The current row (the pending values while a row is appended or edited); a view without rows
    // gives a row whose reads throw ErroTabela("Nenhum registro corrente").
    LinhaTabela linhaCorrente() const;
    // Row `posicao` (0-based) of the view, filter and order applied; throws ErroTabela outside it.
    LinhaTabela linhaDaVisao(int posicao) const;
    // Every row in the order it was appended (a file's rows in file order), whatever filter or index
    // the view has: row `indice` (0-based) of quantidadeLinhasGravadas().
    int quantidadeLinhasGravadas() const;
    LinhaTabela linhaGravada(int indice) const;

    // ---- reading the current row (throws ErroTabela when there is no current row)
    bool nulo(int coluna) const;
    // The stored text: for text columns the value itself (the hot path: no copy, no conversion).
    std::string_view valorBruto(int coluna) const;
    // valorBruto of the columns `colunas` of the current row, into `valores` (resized to match), with
    // the row found once: the record walk's reading of a whole record.
    void valoresBrutos(const std::vector<int>& colunas, std::vector<std::string_view>& valores) const;
    // The same for the stored row `indice` (0-based, file order, as linhaGravada), whatever the cursor,
    // filter or index: a whole-file walk's reading of each row.
    void valoresBrutosGravados(int indice, const std::vector<int>& colunas,
                               std::vector<std::string_view>& valores) const;
    // Read as text: text as stored; integers in decimal; numbers with the process-wide decimal
    // separator; dates dd/mm/yyyy; date-times dd/mm/yyyy hh:mm:ss; empty for a null.
    std::string comoTexto(int coluna) const;
    int64_t comoInteiro(int coluna) const;  // throws on conversion errors
    double comoFloat(int coluna) const;
    Moeda comoMoeda(int coluna) const;  // exact, four decimals
    DataHora comoDataHora(int coluna) const;
    bool comoBooleano(int coluna) const;
    // By-name conveniences (throw when the column does not exist).
    std::string texto(std::string_view nome) const { return comoTexto(indiceCampoObrigatorio(nome)); }
    bool nulo(std::string_view nome) const { return nulo(indiceCampoObrigatorio(nome)); }

    // ---- editing: append or edit, set values, post
    void anexar();  // a new pending row, made current at the end on post
    void editar();  // opens the current row
    void definirTexto(int coluna,
                      std::string_view valor);  // text columns cut to their width (working tables)
    void definirInteiro(int coluna, int64_t valor);
    void definirFloat(int coluna, double valor);
    void definirMoeda(int coluna, Moeda valor);
    void definirDataHora(int coluna, const DataHora& valor);
    void definirBooleano(int coluna, bool valor);
    void definirNulo(int coluna);
    void gravar();  // post
    void cancelar();

    // ---- filter: forms "COL=123", "COL <> 1", "COL = 'x'", "COL is null", joined by and/or with
    // parentheses; "and" binds tighter than "or". Throws ErroTabela on a malformed expression.
    void definirFiltro(std::string_view expressao);
    // The caller's own test of a row, which must hold together with the expression (none: cleared).
    // Rows are read with linhaGravada; the table must outlive the test's captures.
    void definirFiltroRegistro(std::function<bool(const LinhaTabela&)> teste);
    void filtrar(bool ligado);  // turns the filter on or off; cursor to the first row of the view
    bool filtrado() const;

    // ---- locate: columns separated by ";", one value per column; true and cursor moved to the
    // first matching row of the view, else false with the cursor unchanged.
    bool localizar(std::string_view colunas, const std::vector<std::string>& valores, bool semCaixa = false);
    bool localizar(std::string_view coluna, std::string_view valor, bool semCaixa = false) {
        return localizar(coluna, std::vector<std::string>{std::string(valor)}, semCaixa);
    }
    // localizar("A;B", {"x", "y"}): a braced list of values picks this overload.
    bool localizar(std::string_view colunas, std::initializer_list<std::string> valores,
                   bool semCaixa = false) {
        return localizar(colunas, std::vector<std::string>(valores), semCaixa);
    }

    // ---- indexes: an order on columns separated by ";"; selecting one reorders the view. Descending
    // applies to every column, or only to those of `colunasDescendentes` (";"-separated).
    void adicionarIndice(std::string nome, std::string colunas, bool descendente = false,
                         std::string_view colunasDescendentes = {});
    void selecionarIndice(std::string_view nome);  // empty: file/append order
    const std::string& indiceAtual() const;

    struct Impl;

  private:
    std::unique_ptr<Impl> d_;
};

// One row of a table, read without moving anything. Reading it is like reading the table on that
// row; it stays valid while the table is not closed, reopened, edited or appended to.
class LinhaTabela {
  public:
    LinhaTabela() = default;  // no row: reads throw ErroTabela("Nenhum registro corrente")

    bool existe() const { return m_ != nullptr && (pendente_ || linha_ >= 0); }
    const Tabela& tabela() const;
    // Column index by name without regard to case; -1 when there is none.
    int indiceCampo(std::string_view nome) const;

    bool nulo(int coluna) const;
    std::string_view valorBruto(int coluna) const;
    std::string comoTexto(int coluna) const;
    // The text read as text without a copy where it is the stored text (text and integer columns; ""
    // for a null); nullopt for a column whose text is converted (dates, numbers, booleans).
    std::optional<std::string_view> textoSemConversao(int coluna) const;
    int64_t comoInteiro(int coluna) const;
    double comoFloat(int coluna) const;
    Moeda comoMoeda(int coluna) const;
    DataHora comoDataHora(int coluna) const;
    bool comoBooleano(int coluna) const;
    // By-name conveniences (throw ErroTabela "Field 'NOME' not found" when the column does not exist).
    std::string texto(std::string_view nome) const;
    bool nulo(std::string_view nome) const;

  private:
    friend class Tabela;
    LinhaTabela(const Tabela* t, const Tabela::Impl* m, long long linha, bool pendente)
        : tabela_(t), m_(m), linha_(linha), pendente_(pendente) {}
    bool valor(int coluna, std::string_view& v) const;

    const Tabela* tabela_ = nullptr;
    const Tabela::Impl* m_ = nullptr;
    long long linha_ = -1;  // storage index of the row
    bool pendente_ = false;
};

}  // namespace nevra
