#pragma once
// The layout query sub-page: pick an exercise and a table, list its fields, read each field's rules
// and valid values, read the table's description, and follow a field to the table it comes from.
#include <QString>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "rulebase/tabela.h"

class QComboBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace nevra {
class ConsultaLeiaute;
}

namespace nevra::janela {

class ArquivoIni;
class ContextoPaginas;
class ColunasGrade;
class ModeloTabela;
class RotuloClicavel;
struct OpcoesLeiaute;

class ConsultaLeiautePagina : public QWidget {
    Q_OBJECT
  public:
    ConsultaLeiautePagina(ContextoPaginas& contexto, OpcoesLeiaute& opcoes,
                          std::function<const ConsultaLeiaute*()> consulta, QWidget* pai = nullptr);

    // The table selector from the rule base's table names (alphabetical), keeping the selected one.
    void preencherTabelas(const std::vector<std::string>& nomes);
    void restaurarExercicio();

    // "3) Listar campos".
    void btnLeiauteCarregarCamposClick();
    // Lists `tabela` of `exercicio` and moves to the row of `campo` (ignoring case; the first row
    // when there is none): the jump from a finding of the error grid.
    void listarCampo(const QString& exercicio, const QString& tabela, const QString& campo);
    // "regras das tabelas relacionadas" changed: list again now or when the sub-page is shown.
    void opcaoRegrasAlterada(bool visivel);
    void aoMostrar();

    const Tabela& cdsLeiaute() const { return cdsLeiaute_; }
    QString exercicio() const;
    QString tabela() const;
    ColunasGrade* colunas() const { return colunas_; }
    const std::string& visLeiauteCampoOrdem() const { return visLeiauteCampoOrdem_; }
    bool vibLeiauteDescending() const { return vibLeiauteDescending_; }

    // "impressão do leiaute da tabela (CTRL+P)": printing the listed table, done by the layout
    // report; nothing happens while no report is attached.
    std::function<void()> lnkLeiauteImpressaoTabelaClick;
    // Esc in the field grid with findings in the error list: back to the processing page.
    std::function<void()> voltarAoProcessamento;
    // Opens an exported file with the desktop's application (replaced by tests).
    std::function<bool(const QString&)> abrirExportacao;

    // The pop-up menu mnuLeiauteNEVRA: the error grid's copy and exports, on the field list.
    void mnuCopiarDadosLeiauteNEVRAClick();
    void mnuExportarLeiauteNEVRAClick(bool excel);

  protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;

  private:
    void montar();
    void listarTabela(const QString& tabela);
    void fecharLista();
    void cmbLeiauteExercicioChange();
    void cdsLeiauteAfterScroll();
    void lnkLeiauteDescricaoTabelaClick();
    void navegarTabela(int passo);
    void grdLeiauteDblClick();
    void grdLeiauteTitleButtonClick(int coluna);
    void mostrarOrdem();
    struct GradeDados dadosGrade() const;
    int anoAtual() const;

    ContextoPaginas& contexto_;
    OpcoesLeiaute& opcoes_;
    std::function<const ConsultaLeiaute*()> consulta_;
    Tabela cdsLeiaute_;
    std::string visLeiauteCampoOrdem_ = "ORDEMCAMPO";
    bool vibLeiauteDescending_ = false;
    bool vibNecessitaRecarregar_ = false;

    QComboBox* cmbLeiauteExercicio_ = nullptr;
    QComboBox* cmbLeiauteTabelas_ = nullptr;
    QLabel* lblTitLeiauteQtdeTabelas_ = nullptr;
    QPushButton* btnLeiauteCarregarCampos_ = nullptr;
    QLabel* lblTitLeiauteQtdeCampos_ = nullptr;
    QLabel* lblTitLeiauteTabela_ = nullptr;
    QLabel* lblTitLeiauteTabelaNaoFazParteDaCarga_ = nullptr;
    QLabel* lblTitLeiauteCampo_ = nullptr;
    QPlainTextEdit* mmoLeiauteComentario_ = nullptr;
    QPlainTextEdit* mmoLeiauteRegra_ = nullptr;
    RotuloClicavel* lnkLeiauteDescricaoTabela_ = nullptr;
    RotuloClicavel* lnkLeiauteImpressaoTabela_ = nullptr;
    RotuloClicavel* lblLeiateTabelaAnt_ = nullptr;
    RotuloClicavel* lblLeiauteTabelaProx_ = nullptr;
    QTableView* grdLeiaute_ = nullptr;
    ModeloTabela* modelo_ = nullptr;
    ColunasGrade* colunas_ = nullptr;
    QMenu* mnuLeiauteNEVRA_ = nullptr;

    friend class PaginaLeiaute;
};

}  // namespace nevra::janela
