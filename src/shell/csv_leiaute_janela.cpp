// The layout CSV export of the window.
#include "shell/csv_leiaute_janela.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <exception>

#include "base/arquivos.h"
#include "layout/csv_leiaute.h"
#include "layout/relatorio_leiaute.h"
#include "sessao/sessao.h"
#include "shell/dialogos.h"
#include "shell/exibicao_apoio.h"
#include "shell/pagina_leiaute.h"
#include "shell/pagina_leiaute_impressao.h"

namespace nevra::janela {

namespace {

constexpr const char* kTituloSalvarCsv = "Salvar como";
constexpr const char* kFiltroCsv = "Arquivos CSV|*.CSV";
constexpr const char* kExtensaoCsv = "CSV";
constexpr const char* kTituloEscolherLocal = "Escolher local...";

// A remembered folder is used only while it still exists. An empty or vanished folder falls back
// to the user's documents folder, so the dialog never opens on a missing path.
QString pastaInicial(const QString& lembrada) {
    if (!lembrada.isEmpty() && QDir(lembrada).exists()) return lembrada;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

}  // namespace

EscolhasCsvLeiaute escolhasCsvLeiaute(QWidget* dono) {
    EscolhasCsvLeiaute e;
    e.arquivo = [dono](const PedidoArquivo& pedido, const QString& pasta) {
        return dialogoSalvar(dono, pedido, pastaInicial(pasta));
    };
    // The folder dialog is built as an object rather than through a static helper, so its size can
    // be set before exec and read back afterwards; `tamanho` is written back even when the user
    // cancels.
    e.pasta = [dono](const QString& pasta, QSize& tamanho) {
        QFileDialog dialogo(dono, QString::fromUtf8(kTituloEscolherLocal), pastaInicial(pasta));
        dialogo.setFileMode(QFileDialog::Directory);
        dialogo.setOption(QFileDialog::ShowDirsOnly, true);
        if (tamanho.isValid()) dialogo.resize(tamanho);
        // Accepting with nothing selected counts as cancelling and yields "".
        const bool aceito = dialogo.exec() == QDialog::Accepted && !dialogo.selectedFiles().isEmpty();
        tamanho = dialogo.size();
        return aceito ? dialogo.selectedFiles().constFirst() : QString();
    };
    return e;
}

void btnGerarCSVClick(PaginaLeiaute& pagina, Sessao& s, const EscolhasCsvLeiaute& escolhas) {
    const ListasImpressao& listas = pagina.impressao()->listas();
    const std::string exercicio = listas.exercicio();
    const std::vector<std::string> lista = listas.escolhidas();
    const ConsultaLeiaute* consulta = pagina.consultaLeiaute();
    // Without an exercise or a table there is nothing to export: said as printing says it, before
    // asking for a place to write.
    if (exercicio.empty() || lista.empty() || !consulta) {
        s.mtdExibirMensagem(kSemExercicioOuListaImpressao, mtAtencao);
        return;
    }

    OpcoesLeiaute& o = pagina.opcoes();
    PedidoCsvLeiaute pedido;
    pedido.exercicio = exercicio;
    // In one-file mode the save dialog proposes nomeCsvLeiaute(exercicio). The chosen path is
    // split into its folder, with native separators, and its file name. The remembered folder
    // RzSelectFolderDialog is read but never updated on this branch.
    if (o.chkGeraCSVUnico) {
        const PedidoArquivo dialogo{kTituloSalvarCsv, kFiltroCsv, kExtensaoCsv, nomeCsvLeiaute(exercicio)};
        const QString escolhido = escolhas.arquivo(dialogo, o.RzSelectFolderDialog);
        if (escolhido.isEmpty()) return;
        const QFileInfo info(escolhido);
        pedido.pasta = caminhoDeTexto(QDir::toNativeSeparators(info.absolutePath()).toStdString());
        pedido.nomeArquivo = info.fileName().toStdString();
    } else {
        // The size the user left the dialog is stored in the options before the cancel check, so
        // it persists either way. Only an accepted folder replaces the remembered one.
        QSize tamanho(o.RzSelectFolderDialogWidth, o.RzSelectFolderDialogHeight);
        const QString pasta = escolhas.pasta(o.RzSelectFolderDialog, tamanho);
        o.RzSelectFolderDialogWidth = tamanho.width();
        o.RzSelectFolderDialogHeight = tamanho.height();
        if (pasta.isEmpty()) return;
        o.RzSelectFolderDialog = pasta;
        pedido.pasta = caminhoDeTexto(QDir::toNativeSeparators(QDir::cleanPath(pasta)).toStdString());
    }

    exibicao::CursorEspera cursor;
    Resultado r;
    // A std::exception from building the print table or from writing becomes a failed Resultado
    // carrying its text, so the user still gets a single message.
    try {
        Tabela cdsLeiauteImpressao;
        // The print table is built again here from the page's query, the exercise, the chosen
        // tables, the omit-rules option and the current year.
        montarTabelaImpressao(*consulta, exercicio, lista,
                              {o.chkLeiauteImprimirOmitirRegras, QDate::currentDate().year()},
                              cdsLeiauteImpressao);
        r = gerarArquivosCsvLeiaute(cdsLeiauteImpressao, lista, pedido);
    } catch (const std::exception& e) {
        r = Resultado::falha(textoErroCsv(e.what()));
    }
    // The wait cursor ends before the message box, which then waits for the user.
    cursor.liberar();
    // An ok result is shown as information, Falha as an error, and any other state that is not ok
    // as a warning.
    const int tipo = r.ok() ? mtInformacao : r.estado == Resultado::Estado::Falha ? mtErro : mtAtencao;
    s.mtdExibirMensagem(r.mensagem, tipo);
}

}  // namespace nevra::janela
