#pragma once
// The preview's page area and what painting a report page on screen needs.
#include <QAbstractScrollArea>
#include <QPixmap>
#include <QString>
#include <exception>

#include "relatorio/documento_relatorio.h"

namespace nevra::janela {

// The zooms the preview takes, in percent.
inline constexpr int kZoomMinimo = 10;
inline constexpr int kZoomMaximo = 500;

inline const QString kErroGeracao = QStringLiteral("Erro na geração do relatório, tente novamente.");

// The text of a failure inside the report (the generation error when it has none).
QString textoExcecao(const std::exception& e);
// The report's paper in points.
QSizeF papelEmPontos(const relatorio::DocumentoRelatorio& doc);
// Paints page `indice` to fill `destino` (pixels).
void pintarPagina(const relatorio::DocumentoRelatorio& doc, int indice, QPainter& p, const QRectF& destino);

// qrpPreview: one page of the report at the zoom, on white paper with a shadow, centred while it is
// smaller than the area. The arrow keys scroll by 50 units, the wheel scrolls vertically.
class AreaPaginaRelatorio : public QAbstractScrollArea {
    Q_OBJECT
  public:
    explicit AreaPaginaRelatorio(QWidget* pai = nullptr);

    static constexpr int kPassoRolagem = 50;
    // Blank around the paper, in pixels.
    static constexpr int kMargem = 12;

    // No page (-1) until the first one is laid out.
    void mostrar(const relatorio::DocumentoRelatorio* doc, int indice, int zoom);
    int zoom() const { return zoom_; }
    // Paints the page again (what the report prints on it changed).
    void redesenhar();
    // The paper's size on screen at `zoom` percent.
    QSize tamanhoPapel(int zoom) const;
    // The largest zoom at which the whole page, or its width, fits the area.
    int zoomAjustado(bool soLargura) const;

  signals:
    void clicada();
    void redimensionada();
    // Painting the page failed (the report threw).
    void falhou(const QString& erro);

  protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;

  private:
    void atualizarBarras();
    QSizeF papelEmPontos() const;

    const relatorio::DocumentoRelatorio* doc_ = nullptr;
    int indice_ = -1;
    int zoom_ = 100;
    QPixmap cache_;
    int indiceCache_ = -1, zoomCache_ = 0;
};

}  // namespace nevra::janela
