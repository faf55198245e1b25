// Saves pictures of the report preview over a made-up report of several landscape pages, for looking
// at the layout:
//   captura_preview SAIDA [--largura L --altura A] [--retrato]
// Writes preview.png (the window as it opens), dialogo.png (the search dialog), pesquisa.png (after a
// search) and zoom.png (the page at its width, on the next page).
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "relatorio/documento_relatorio.h"
#include "shell/aplicacao.h"
#include "shell/janela_preview.h"

using namespace nevra;

namespace {

// Pages that look like a listing: a header band, column titles and rows.
class RelatorioExemplo : public relatorio::DocumentoRelatorio {
  public:
    RelatorioExemplo(int paginas, QPageLayout::Orientation o) : total_(paginas), orientacao_(o) {}
    QString titulo() const override { return QStringLiteral("Leiaute NEVRA 2021"); }
    QPageLayout layoutPagina() const override {
        return QPageLayout(QPageSize(QPageSize::A4), orientacao_, QMarginsF(15, 15, 15, 15),
                           QPageLayout::Millimeter);
    }
    bool renderizarProxima() override {
        if (prontas_ < total_) ++prontas_;
        return prontas_ < total_;
    }
    bool concluido() const override { return prontas_ == total_; }
    int paginasProntas() const override { return prontas_; }
    int andamento() const override { return prontas_ * 100 / total_; }
    void desenharPagina(int indice, QPainter& p) const override {
        const QRectF area = layoutPagina().paintRect(QPageLayout::Point);
        QFont f(QStringLiteral("DejaVu Sans"), 14, QFont::Bold);
        p.setFont(f);
        p.fillRect(QRectF(area.left(), area.top(), area.width(), 36), QColor(0xdd, 0xe6, 0xf2));
        p.drawText(QRectF(area.left() + 8, area.top(), area.width(), 36), Qt::AlignVCenter,
                   QStringLiteral("Leiaute NEVRA 2021 — Tabela %1").arg(indice + 1));
        f.setPointSize(8);
        f.setBold(false);
        p.setFont(f);
        double y = area.top() + 56;
        for (int linha = 0; y < area.bottom() - 30; ++linha, y += 14) {
            p.drawText(QPointF(area.left() + 4, y),
                       QStringLiteral("%1").arg(linha + 1, 3, 10, QLatin1Char('0')));
            p.drawText(QPointF(area.left() + 40, y),
                       QStringLiteral("CAMPO_%1_%2").arg(indice + 1).arg(linha + 1));
            p.drawText(QPointF(area.left() + 200, y), QStringLiteral("Descrição do campo %1").arg(linha + 1));
        }
        p.drawText(QRectF(area.left(), area.bottom() - 16, area.width(), 16), Qt::AlignRight,
                   QStringLiteral("Pág.: %1").arg(indice + 1));
    }
    QString textoPagina(int indice) const override {
        return indice % 3 == 1 ? QStringLiteral("Tabela com empenho") : QStringLiteral("Tabela");
    }
    QString exportar(relatorio::FormatoExportacao, const QString&) override { return {}; }

  private:
    int total_, prontas_ = 0;
    QPageLayout::Orientation orientacao_;
};

void salvar(QWidget& w, const QString& arquivo) {
    QTest::qWait(150);
    if (!w.grab().save(arquivo)) std::fprintf(stderr, "não gravou %s\n", qPrintable(arquivo));
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    janela::prepararAplicacao(app);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr, "uso: captura_preview SAIDA [--largura L --altura A] [--retrato]\n");
        return 2;
    }
    const QDir saida(args.takeFirst());
    QDir().mkpath(saida.path());
    int largura = 1366, altura = 768;
    bool retrato = false;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--largura") && i + 1 < args.size()) largura = args[++i].toInt();
        if (args[i] == QLatin1String("--altura") && i + 1 < args.size()) altura = args[++i].toInt();
        if (args[i] == QLatin1String("--retrato")) retrato = true;
    }
    RelatorioExemplo doc(12, retrato ? QPageLayout::Portrait : QPageLayout::Landscape);
    janela::TfrmAuxPreviewRelatorio janela(doc, QString());
    janela.resize(largura, altura);
    janela.show();
    if (!QTest::qWaitForWindowExposed(&janela)) std::fprintf(stderr, "janela não exposta\n");
    if (!QTest::qWaitFor([&] { return doc.concluido(); })) std::fprintf(stderr, "relatório incompleto\n");
    salvar(janela, saida.filePath(QStringLiteral("preview.png")));

    QTimer::singleShot(50, [&saida] {
        QWidget* d = QApplication::activeModalWidget();
        if (!d) return;
        d->findChild<QLineEdit*>(QStringLiteral("edtTexto"))->setText(QStringLiteral("empenho"));
        salvar(*d, saida.filePath(QStringLiteral("dialogo.png")));
        QTest::keyClick(d->findChild<QLineEdit*>(QStringLiteral("edtTexto")), Qt::Key_Return);
    });
    janela.findChild<QAction*>(QStringLiteral("mnuPesquisar"))->trigger();
    salvar(janela, saida.filePath(QStringLiteral("pesquisa.png")));

    janela.findChild<QAction*>(QStringLiteral("mnuAjustarLargura"))->trigger();
    janela.findChild<QAction*>(QStringLiteral("mnuProximaFolha"))->trigger();
    salvar(janela, saida.filePath(QStringLiteral("zoom.png")));
    return 0;
}
