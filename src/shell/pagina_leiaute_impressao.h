#pragma once
// The layout printing sub-page: the exercise, the tables that can be printed and the tables that
// will be printed (moved one by one or in groups, reordered by dragging, saved to and loaded from a
// text file), and the print options panel.
#include <QListWidget>
#include <QString>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "layout/listas_impressao.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace nevra::janela {

class ContextoPaginas;
class RotuloClicavel;
struct OpcoesLeiaute;

// A list whose entries travel with the mouse: while an entry is dragged over another, the two swap
// places; dropped below the last entry, it goes to the end.
class ListaArrastavel : public QListWidget {
    Q_OBJECT
  public:
    using QListWidget::QListWidget;

  signals:
    void trocar(int de, int para);

  protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    int arrastada_ = -1;
};

class ImpressaoLeiautePagina : public QWidget {
    Q_OBJECT
  public:
    ImpressaoLeiautePagina(ContextoPaginas& contexto, OpcoesLeiaute& opcoes, QWidget* pai = nullptr);

    ListasImpressao& listas() { return listas_; }
    // The rule base's lookups were rebuilt; when the rule base itself changed (`mudou`), the field
    // selector is filled again and the lists emptied.
    void regrasCarregadas(const ConsultaLeiaute* consulta, bool mudou);
    void restaurarOpcoes();
    QString subtitulo() const;

    // "Imprimir o leiaute (CTRL+P)" and "Gerar arquivo(s) CSV": the layout report and the CSV export
    // of the chosen list; nothing happens while none is attached.
    std::function<void()> btnLeiauteImprimirLeiauteClick;
    std::function<void()> btnGerarCSVClick;
    // "regras das tabelas relacionadas" was clicked.
    std::function<void()> chkLeiauteImprimirOmitirRegrasClick;
    // How the list commands ask for a file: title, save (true) or open; "" = cancelled.
    std::function<QString(const QString& titulo, bool salvar)> escolherArquivo;

  protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;

  private:
    void montar();
    QWidget* montarInsercao();
    QWidget* montarOpcoes();
    // Shows the lists, their captions and the enabled states after every change.
    void atualizar();
    void btnLeiauteListasTabelasClick();
    void cmbLeiauteExercicioImpressaoChange();
    void inserirSelecao();
    void retirarSelecao();
    void inserirComCampo();
    void chkLeiauteCamposSoChavesClick();
    void lblLeiauteGravarTabelasClick();
    void lblLeiauteCarregarTabelasClick();
    bool limparAntes() const;

    ContextoPaginas& contexto_;
    OpcoesLeiaute& opcoes_;
    ListasImpressao listas_;
    const ConsultaLeiaute* consulta_ = nullptr;

    QComboBox* cmbLeiauteExercicioImpressao_ = nullptr;
    QPushButton* btnLeiauteListasTabelas_ = nullptr;
    QLabel* lblLeiauteTitTabela_ = nullptr;
    QLabel* lblLeiauteTitTabelaImpressao_ = nullptr;
    QListWidget* lstLeiauteTabelas_ = nullptr;
    ListaArrastavel* lstLeiauteTabelasImpressao_ = nullptr;
    QMenu* mmuLeiauteImpressao_ = nullptr;
    QComboBox* cmbLeiauteCampo_ = nullptr;
    QCheckBox* chkLeiauteCamposSoChaves_ = nullptr;
    QLineEdit* edtLeiautePalavra_ = nullptr;
    QCheckBox* chkLeiauteLimparAntes_ = nullptr;
    QLineEdit* edtLeiauteSubtitulo_ = nullptr;
    QPushButton* btnLeiauteImprimirLeiaute_ = nullptr;
    QPushButton* btnGerarCSV_ = nullptr;
    QCheckBox* chkGeraCSVUnico_ = nullptr;
    QLabel* imgCSV_ = nullptr;
    // Links enabled while the left list has entries (the load links have their own rule).
    std::vector<QWidget*> comEsquerda_;
    std::vector<std::pair<RotuloClicavel*, LinkCarga>> linksCarga_;
    std::vector<QWidget*> comDireita_;
    // The print options, in the order of their settings.
    std::vector<std::pair<QCheckBox*, bool OpcoesLeiaute::*>> opcoesImpressao_;

    friend class PaginaLeiaute;
};

}  // namespace nevra::janela
