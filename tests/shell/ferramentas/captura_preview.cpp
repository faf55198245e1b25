// Saves pictures of the report preview over the layout report of every table of 2021 (the rules of
// the build's program folder, or of PROGRAMA), for looking at the layout:
//   captura_preview SAIDA [--largura L --altura A] [--programa PROGRAMA]
// Writes preview.png (the window as it opens), dialogo.png (the search dialog), pesquisa.png (after a
// search) and zoom.png (the page at its width, on the next page).
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "engine/carregar_regras.h"
#include "layout/relatorio_leiaute.h"
#include "relatorio/documento_leiaute.h"
#include "sessao/sessao.h"
#include "shell/aplicacao.h"
#include "shell/janela_preview.h"

using namespace nevra;

namespace {

// The layout report of every table of an exercise, with its fields, from the program folder's rules.
std::unique_ptr<relatorio::DocumentoLeiaute> relatorioLeiaute(const QString& programa,
                                                              const std::string& exercicio) {
    static PortaSilenciosa porta;
    static Sessao s(porta);
    s.vgsPastaPrograma = programa.toStdString();
    if (!mtdCarregarRegras(s)) return nullptr;
    const ConsultaLeiaute consulta(s.cdsDicionarioTabela, s.cdsDicionarioCampo, s.cdsValidacao);
    Tabela impressao;
    montarTabelaImpressao(consulta, exercicio, consulta.tabelasDoExercicio(exercicio), {false, 2026},
                          impressao);
    OpcoesImpressaoLeiaute opcoes;
    opcoes.conteudo = true;
    return std::make_unique<relatorio::DocumentoLeiaute>(
        montarRelatorioLeiaute(impressao, exercicio, "", opcoes, s.vgsVersaoPrograma, s.vgsVersaoRegras),
        QDateTime::currentDateTime());
}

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
        std::fprintf(stderr, "uso: captura_preview SAIDA [--largura L --altura A] [--programa PROGRAMA]\n");
        return 2;
    }
    const QDir saida(args.takeFirst());
    QDir().mkpath(saida.path());
    int largura = 1366, altura = 768;
    QString programa = QStringLiteral(NEVRA_PASTA_PROGRAMA);
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--largura") && i + 1 < args.size()) largura = args[++i].toInt();
        if (args[i] == QLatin1String("--altura") && i + 1 < args.size()) altura = args[++i].toInt();
        if (args[i] == QLatin1String("--programa") && i + 1 < args.size()) programa = args[++i];
    }
    const std::unique_ptr<relatorio::DocumentoLeiaute> relatorio = relatorioLeiaute(programa, "2021");
    if (!relatorio) {
        std::fprintf(stderr, "a base de regras de %s não carregou\n", qPrintable(programa));
        return 2;
    }
    relatorio::DocumentoLeiaute& doc = *relatorio;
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
