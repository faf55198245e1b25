#pragma once
// The layout page: the query of a table's layout (the rule base's tables in a selector and a grid
// for its fields) and the printing of the layout; it also keeps the layout options of the settings
// file.
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "layout/leiaute.h"
#include "sessao/porta_ui.h"

class QTabWidget;

namespace nevra {
struct Sessao;
}

namespace nevra::janela {

class ArquivoIni;
class ContextoPaginas;
class PaginaLeiaute;
class SecaoConfiguracao;

// Options of the layout pages kept in the settings file.
struct OpcoesLeiaute {
    QString cmbLeiauteExercicio = QStringLiteral("2017");
    QString cmbLeiauteExercicioImpressao = QStringLiteral("2017");
    bool chkLeiauteImprimirDescricaoTabela = true;
    bool chkLeiauteImprimirCargaTabela = true;
    bool chkLeiauteImprimirValorValidoCampo = true;
    bool chkLeiauteImprimirObservacaoCampo = true;
    bool chkLeiauteImprimirOmitirRegras = false;
    bool chkLeiauteImprimirOmitirCampos = false;
    bool chkLeiauteImprimirUmaPorPagina = false;
    bool chkLeiauteImprimirTabelaOrigem = false;
    bool chkLeiauteLimparAntes = false;
    bool chkGeraCSVUnico = false;
    QString RzSelectFolderDialog;
    int RzSelectFolderDialogHeight = 600;
    int RzSelectFolderDialogWidth = 800;
};

class ConsultaLeiautePagina;
class ImpressaoLeiautePagina;

// Printing the layout and exporting it to CSV belong to the layout report, which attaches itself
// here; until it does, Ctrl+P, "impressão do leiaute da tabela (CTRL+P)", "Imprimir o leiaute (CTRL+P)"
// and "Gerar arquivo(s) CSV" do nothing.
struct RelatorioLeiaute {
    std::function<void(PaginaLeiaute&)> imprimirTabelaConsultada;
    std::function<void(PaginaLeiaute&)> imprimirListaImpressao;
    std::function<void(PaginaLeiaute&)> gerarCSV;
};

class PaginaLeiaute : public QWidget {
    Q_OBJECT
  public:
    explicit PaginaLeiaute(ContextoPaginas& contexto, QWidget* pai = nullptr);
    ~PaginaLeiaute() override;

    OpcoesLeiaute& opcoes() { return opcoes_; }
    Sessao& sessao();
    // The options in the window's section of the settings file, in the order of their keys.
    void lerConfiguracao(SecaoConfiguracao& c);
    void gravarConfiguracao(SecaoConfiguracao& c) const;
    void restaurarColunas(const ArquivoIni& ini);
    void salvarColunas(ArquivoIni& ini) const;

    void mostrarTela(const Tela& t, Alteracao a);
    // The rule base was (re)loaded: the selectors and the lookups of the layout again.
    void mostrarListas();
    // The query opens with the focus on the table selector.
    void aoEntrar();
    // Ctrl+P: prints what the sub-page shown offers to print.
    void imprimirPorAtalho();
    // The jump from a finding: the query sub-page, the table of `arquivo` (its name without the
    // extension) in `exercicio`, on the row of `campo`.
    void verificarCampo(const QString& exercicio, const QString& arquivo, const QString& campo);

    ConsultaLeiautePagina* consulta() const { return consulta_; }
    ImpressaoLeiautePagina* impressao() const { return impressao_; }
    // The rule base's layout lookups; null while no rule base is loaded.
    const ConsultaLeiaute* consultaLeiaute() const { return consultaLeiaute_.get(); }

    RelatorioLeiaute relatorio;
    // Esc in the field grid: back to the processing page.
    std::function<void()> voltarAoProcessamento;

  private:
    void pgcLeiauteChange();

    ContextoPaginas& contexto_;
    OpcoesLeiaute opcoes_;
    std::unique_ptr<ConsultaLeiaute> consultaLeiaute_;
    std::array<int, 3> assinaturaRegras_{-1, -1, -1};
    std::vector<std::string> tabelasRegras_;
    QTabWidget* pgcLeiaute_ = nullptr;
    ConsultaLeiautePagina* consulta_ = nullptr;
    ImpressaoLeiautePagina* impressao_ = nullptr;
};

}  // namespace nevra::janela
