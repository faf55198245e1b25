#pragma once
// tfrmAuxPreviewRelatorio: the modal preview every report is shown in before anything is printed. It
// pages through the report while the rest of it is still being laid out, zooms, shows miniatures of
// the pages, searches their text, prints, copies the page shown to the clipboard and writes the report
// to a file. One preview at a time.
#include <QAbstractScrollArea>
#include <QDialog>
#include <QPixmap>
#include <functional>

#include "relatorio/documento_relatorio.h"
#include "sessao/porta_ui.h"
#include "shell/area_pagina_relatorio.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPagedPaintDevice;
class QPrinter;
class QProgressBar;
class QTabWidget;
class QTimer;

namespace nevra::janela {

class TfrmAuxPreviewRelatorio : public QDialog {
    Q_OBJECT
  public:
    // `arquivoIni`: the settings file holding the window's placement ("" keeps none).
    TfrmAuxPreviewRelatorio(relatorio::DocumentoRelatorio& doc, const QString& arquivoIni,
                            QWidget* pai = nullptr);
    ~TfrmAuxPreviewRelatorio() override;

    // The settings section of the window's placement.
    static const QString kSecao;
    // The preview open now, if any.
    static TfrmAuxPreviewRelatorio* instancia() { return instancia_; }

    // The file to write an export to: the request's title, filter, extension and proposed name;
    // "" when cancelled. The save dialog unless replaced (tests answer it themselves).
    std::function<QString(const PedidoArquivo&)> escolherArquivo;
    // The printer to print on, configured by the user; false when cancelled. The system's print
    // dialog unless replaced.
    std::function<bool(QPrinter&)> escolherImpressora;
    // Paints pages `primeira`..`ultima` (1-based; 0, 0 every page) of the report on a printer;
    // "" on success, else the failure's text.
    std::function<QString(relatorio::DocumentoRelatorio&, QPagedPaintDevice&, int, int)> pintarPaginas;

    // The page shown, 1-based (0 before the first page is laid out).
    int paginaAtual() const { return pagina_; }
    int zoom() const;
    // True when the report failed while it was shown; the window closes itself then.
    bool falhou() const { return !erro_.isEmpty(); }
    const QString& erro() const { return erro_; }

    void done(int resultado) override;

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    enum class ModoZoom { Definido, AjustarPagina, AjustarLargura };

    void montarBarra();
    void montarPainelEsquerdo();
    // Takes in what the report has laid out since: miniatures, gauge, the first page, the position.
    void acompanharRenderizacao();
    void renderizarPasso();
    void renderizarTudo();
    void irPara(int pagina);
    void mostrarPosicao();
    void definirZoom(int zoom, ModoZoom modo);
    void ajustar(ModoZoom modo);
    void zoomDigitado(const QString& texto);
    void paginaDigitada();
    void avisarNaoInteiro(const QString& texto);
    void pesquisar();
    void resultadoClicado(QListWidgetItem* item);
    void copiarPagina();
    void imprimir();
    void gerarArquivo(relatorio::FormatoExportacao formato);
    void limparMensagem();
    void falhar(const QString& erro);
    QPixmap miniatura(int indice) const;

    relatorio::DocumentoRelatorio& doc_;
    QString arquivoIni_;
    QString erro_;
    int pagina_ = 0;
    ModoZoom modoZoom_ = ModoZoom::Definido;
    bool primeiraExibicao_ = true;

    AreaPaginaRelatorio* qrpPreview_;
    QTabWidget* pgcPesquisa_;
    QListWidget* thumbGrid_;
    QLabel* lblTextoPesquisado_;
    QListWidget* lstSearchResultBox_;
    QLineEdit* mnuEditarZoom_;
    QComboBox* mnuZoomDefinido_;
    QLineEdit* mnuPagina_;
    QLabel* pnlPosicao_;
    QLabel* pnlMensagem_;
    QProgressBar* prgProgresso_;
    QTimer* tmrRenderizacao_;

    static TfrmAuxPreviewRelatorio* instancia_;
};

// Shows `doc` in the preview, modally, and destroys the window afterwards; true when it was shown and
// closed by the user. When anything fails the dialog "Erro na geração do relatório, tente novamente."
// is shown and false returned; while another preview is open that one is brought forward and false
// returned. `arquivoIni`: the settings file where the windows keep their placement.
bool mostrarPreviewRelatorio(QWidget* pai, relatorio::DocumentoRelatorio& doc, const QString& arquivoIni);

}  // namespace nevra::janela
