// The per-user settings file of the main window: read once at creation (each key applied at once, in
// the order of the keys), written once at close, and the error grid's column layout.
#include <QCheckBox>
#include <QDir>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QTableView>
#include <QTreeView>

#include "engine/painel.h"
#include "shell/arquivo_ini.h"
#include "shell/janela_principal.h"
#include "shell/modelo_erros.h"
#include "shell/textos_janela.h"

namespace nevra::janela {

namespace {

const QString& kSecao = kSecaoPrincipal;
// Column layouts of the grids: one key per column, in display order, "field;;width;;title" with the
// width in characters.
const QString kSecaoColunasErro = QStringLiteral("frmPrincipal.grdErro");
const QString kSeparadorColuna = QStringLiteral(";;");

std::string s(const QString& v) {
    return v.toStdString();
}

QString lerTexto(ArquivoIni& ini, const char* chave, const QString& padrao) {
    return mtdLerGravarConfiguracao(ini, kSecao, QString::fromLatin1(chave), 'C', padrao, QString())
        .toString();
}
bool lerBool(ArquivoIni& ini, const char* chave, bool padrao) {
    return mtdLerGravarConfiguracao(ini, kSecao, QString::fromLatin1(chave), 'C', padrao, false).toBool();
}
int lerInt(ArquivoIni& ini, const char* chave, int padrao) {
    return mtdLerGravarConfiguracao(ini, kSecao, QString::fromLatin1(chave), 'C', padrao, 0).toInt();
}
void gravar(ArquivoIni& ini, const char* chave, const QVariant& valor) {
    mtdLerGravarConfiguracao(ini, kSecao, QString::fromLatin1(chave), 'G', QVariant(), valor);
}

TipoValidacao tipoDoCodigo(int codigo) {
    switch (codigo) {
        case 1:
            return TipoValidacao::SomenteXML;
        case 2:
            return TipoValidacao::SomentePDF;
        case 3:
            return TipoValidacao::XMLePDF;
        default:
            return TipoValidacao::CargaCompleta;
    }
}

int codigoDoTipo(TipoValidacao t) {
    switch (t) {
        case TipoValidacao::SomenteXML:
            return 1;
        case TipoValidacao::SomentePDF:
            return 2;
        case TipoValidacao::XMLePDF:
            return 3;
        case TipoValidacao::CargaCompleta:
            return 0;
    }
    return 0;
}

}  // namespace

void TfrmPrincipal::lerConfiguracao() {
    ArquivoIni ini(vgsArquivoINI_);
    ini.carregar();
    PainelParametros& p = s_.painel;

    // The window's designed placement, within the screen.
    QSize tamanho(1280, 720);
    if (const QScreen* tela = QGuiApplication::primaryScreen()) {
        const QRect area = tela->availableGeometry();
        tamanho = tamanho.boundedTo(area.size());
        resize(tamanho);
        move(area.x() + (area.width() - tamanho.width()) / 2,
             area.y() + (area.height() - tamanho.height()) / 2);
    } else {
        resize(tamanho);
    }

    const QString pasta = lerTexto(ini, "objRzShellTreeArqs", QString());
    if (!pasta.isEmpty() && QDir(pasta).exists()) selecionarPasta(pasta);

    if (lerInt(ini, "CNF_ESFERA", 0) == 2) chkEsferaClick(s_, false);
    if (!lerBool(ini, "chkPossuiPrevidenciaPropria", true)) {
        p.chkPossuiPrevidenciaPropria = false;
        chkPossuiPrevidenciaPropriaClick(s_);
    }
    p.cbxTipoFiscalizado.selecionarValor(s(lerTexto(ini, "cbxTipoFiscalizado", QStringLiteral("01"))));
    p.cbxExercicio.selecionarValor(s(lerTexto(ini, "cbxExercicio", QStringLiteral("2017"))));
    s_.carga.vgsExercicio = p.cbxExercicio.legenda();
    mtdPreencherTiposCarga(s_, s_.carga.vgsExercicio);
    p.cbxMesReferencia.selecionarValor(s(lerTexto(ini, "cbxMesReferencia", QStringLiteral("01"))));
    if (const TipoValidacao tipo = tipoDoCodigo(lerInt(ini, "CNF_TIPOVALIDACAO", 0));
        tipo != TipoValidacao::CargaCompleta)
        chkTipoValidacaoClick(s_, tipo);
    p.cbxTipoCargaCompleta.selecionarValor(s(lerTexto(ini, "cbxTipoCargaCompleta", QStringLiteral("MS"))));
    if (lerBool(ini, "chkValidarPDFnaCargaCompleta", false)) chkValidarPDFnaCargaCompletaClick(s_, true);
    chkLinha200Porcento_->setChecked(lerBool(ini, "chkLinha200Porcento", false));
    p.edtTamanhoPagPDF = s(lerTexto(ini, "edtTamanhoPagPDF", QStringLiteral("768")).left(4));
    p.edtCodUG = s(lerTexto(ini, "edtCodUG", QString()).left(7));
    chkVerificacaoAutomatica_->setChecked(false);

    OpcoesLeiaute& l = opcoesLeiaute_;
    l.cmbLeiauteExercicio = lerTexto(ini, "cmbLeiauteExercicio", QStringLiteral("2017"));
    l.cmbLeiauteExercicioImpressao = lerTexto(ini, "cmbLeiauteExercicioImpressao", QStringLiteral("2017"));
    l.chkLeiauteImprimirDescricaoTabela = lerBool(ini, "chkLeiauteImprimirDescricaoTabela", true);
    l.chkLeiauteImprimirCargaTabela = lerBool(ini, "chkLeiauteImprimirCargaTabela", true);
    l.chkLeiauteImprimirValorValidoCampo = lerBool(ini, "chkLeiauteImprimirValorValidoCampo", true);
    l.chkLeiauteImprimirObservacaoCampo = lerBool(ini, "chkLeiauteImprimirObservacaoCampo", true);
    l.chkLeiauteImprimirOmitirRegras = lerBool(ini, "chkLeiauteImprimirOmitirRegras", false);
    l.chkLeiauteImprimirOmitirCampos = lerBool(ini, "chkLeiauteImprimirOmitirCampos", false);
    l.chkLeiauteImprimirUmaPorPagina = lerBool(ini, "chkLeiauteImprimirUmaPorPagina", false);
    l.chkLeiauteImprimirTabelaOrigem = lerBool(ini, "chkLeiauteImprimirTabelaOrigem", false);
    l.chkLeiauteLimparAntes = lerBool(ini, "chkLeiauteLimparAntes", false);
    l.chkGeraCSVUnico = lerBool(ini, "chkGeraCSVUnico", false);
    l.RzSelectFolderDialog = lerTexto(ini, "RzSelectFolderDialog", QString());
    l.RzSelectFolderDialogHeight = lerInt(ini, "RzSelectFolderDialogHeight", 600);
    l.RzSelectFolderDialogWidth = lerInt(ini, "RzSelectFolderDialogWidth", 800);

    s_.seletoresAlterados();
    mtdLerGravarPosicaoForm(ini, kSecao, *this, 'C');
    restaurarColunasGrade(ini);
}

void TfrmPrincipal::gravarConfiguracao() {
    ArquivoIni ini(vgsArquivoINI_);
    ini.carregar();
    // The section is written afresh, keys in their order; keys this version does not know follow.
    QList<QPair<QString, QString>> outras;
    for (const QString& chave : ini.chaves(kSecao))
        outras.append({chave, ini.lerTexto(kSecao, chave, QString())});
    ini.apagarSecao(kSecao);

    copiarPainelDosWidgets();
    const PainelParametros& p = s_.painel;
    mtdLerGravarPosicaoForm(ini, kSecao, *this, 'G');
    ini.gravarTexto(kSecao, kChaveResetouINI + vgsVersaoPrograma_, QStringLiteral("S"));
    gravar(ini, "objRzShellTreeArqs", pastaSelecionada());
    gravar(ini, "CNF_ESFERA", p.esferaMunicipal ? 1 : 2);
    gravar(ini, "chkPossuiPrevidenciaPropria", p.chkPossuiPrevidenciaPropria);
    gravar(ini, "cbxTipoFiscalizado", QString::fromStdString(p.cbxTipoFiscalizado.valor()));
    gravar(ini, "cbxExercicio", QString::fromStdString(p.cbxExercicio.valor()));
    gravar(ini, "cbxMesReferencia", QString::fromStdString(p.cbxMesReferencia.valor()));
    gravar(ini, "CNF_TIPOVALIDACAO", codigoDoTipo(p.tipoValidacao));
    gravar(ini, "cbxTipoCargaCompleta", QString::fromStdString(p.cbxTipoCargaCompleta.valor()));
    gravar(ini, "chkValidarPDFnaCargaCompleta", p.chkValidarPDFnaCargaCompleta);
    gravar(ini, "chkLinha200Porcento", chkLinha200Porcento_->isChecked());
    gravar(ini, "edtTamanhoPagPDF", QString::fromStdString(p.edtTamanhoPagPDF));
    gravar(ini, "edtCodUG", QString::fromStdString(p.edtCodUG));
    gravar(ini, "chkVerificacaoAutomatica", chkVerificacaoAutomatica_->isChecked());
    const OpcoesLeiaute& l = opcoesLeiaute_;
    gravar(ini, "cmbLeiauteExercicio", l.cmbLeiauteExercicio);
    gravar(ini, "cmbLeiauteExercicioImpressao", l.cmbLeiauteExercicioImpressao);
    gravar(ini, "chkLeiauteImprimirDescricaoTabela", l.chkLeiauteImprimirDescricaoTabela);
    gravar(ini, "chkLeiauteImprimirCargaTabela", l.chkLeiauteImprimirCargaTabela);
    gravar(ini, "chkLeiauteImprimirValorValidoCampo", l.chkLeiauteImprimirValorValidoCampo);
    gravar(ini, "chkLeiauteImprimirObservacaoCampo", l.chkLeiauteImprimirObservacaoCampo);
    gravar(ini, "chkLeiauteImprimirOmitirRegras", l.chkLeiauteImprimirOmitirRegras);
    gravar(ini, "chkLeiauteImprimirOmitirCampos", l.chkLeiauteImprimirOmitirCampos);
    gravar(ini, "chkLeiauteImprimirUmaPorPagina", l.chkLeiauteImprimirUmaPorPagina);
    gravar(ini, "chkLeiauteImprimirTabelaOrigem", l.chkLeiauteImprimirTabelaOrigem);
    gravar(ini, "chkLeiauteLimparAntes", l.chkLeiauteLimparAntes);
    gravar(ini, "chkGeraCSVUnico", l.chkGeraCSVUnico);
    gravar(ini, "RzSelectFolderDialog", l.RzSelectFolderDialog);
    gravar(ini, "RzSelectFolderDialogHeight", l.RzSelectFolderDialogHeight);
    gravar(ini, "RzSelectFolderDialogWidth", l.RzSelectFolderDialogWidth);
    for (const auto& [chave, valor] : outras)
        if (!ini.existe(kSecao, chave)) ini.gravarTexto(kSecao, chave, valor);
    salvarColunasGrade(ini);
    ini.gravar();
}

void TfrmPrincipal::restaurarColunasGrade(const ArquivoIni& ini) {
    const QStringList chaves = ini.chaves(kSecaoColunasErro);
    if (chaves.isEmpty()) return;
    QHeaderView* cab = grdErro_->horizontalHeader();
    const auto& colunas = ModeloErros::colunas();
    int posicao = 0;
    for (const QString& chave : chaves) {
        const QStringList partes = ini.lerTexto(kSecaoColunasErro, chave, QString()).split(kSeparadorColuna);
        if (partes.isEmpty()) continue;
        int logico = -1;
        for (int c = 0; c < colunas.size(); ++c)
            if (partes[0].compare(QString::fromLatin1(colunas[c].campo), Qt::CaseInsensitive) == 0)
                logico = c;
        if (logico < 0 || posicao >= cab->count()) continue;
        cab->moveSection(cab->visualIndex(logico), posicao++);
        bool ok = false;
        const int largura = partes.value(1).toInt(&ok);
        if (ok && largura > 0 && largura < 1000) proporcoesColunas_[logico] = largura;
    }
}

void TfrmPrincipal::salvarColunasGrade(ArquivoIni& ini) const {
    ini.apagarSecao(kSecaoColunasErro);
    const QHeaderView* cab = grdErro_->horizontalHeader();
    const int caractere = qMax(1, grdErro_->fontMetrics().averageCharWidth());
    const auto& colunas = ModeloErros::colunas();
    for (int visual = 0; visual < cab->count(); ++visual) {
        const int logico = cab->logicalIndex(visual);
        const int largura = qMax(1, (cab->sectionSize(logico) + caractere / 2) / caractere);
        ini.gravarTexto(kSecaoColunasErro, QStringLiteral("Coluna%1").arg(visual + 1),
                        QString::fromLatin1(colunas[logico].campo) + kSeparadorColuna +
                            QString::number(largura) + kSeparadorColuna +
                            QString::fromUtf8(colunas[logico].titulo));
    }
}

}  // namespace nevra::janela
