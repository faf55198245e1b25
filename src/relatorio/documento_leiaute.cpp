// Laying out the layout report, page after page.
#include "relatorio/documento_leiaute.h"

#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "relatorio/pintura.h"

namespace nevra::relatorio {

namespace {

// The page in points: A4 landscape, 15 mm margins.
constexpr double kMargem = 15.0 * 72.0 / 25.4;
// A4 in points, transposed to landscape, is about 842 × 595. With 15 mm (about 42.5 pt) margins,
// the usable width kLargura is about 757 pt.
const QSizeF kPapel = QPageSize(QPageSize::A4).size(QPageSize::Point).transposed();
const double kEsquerda = kMargem, kDireita = kPapel.width() - kMargem;
const double kLargura = kDireita - kEsquerda;
// The page header ends with a rule 48 pt below the top margin, and the body starts 6 pt under that
// rule.
const double kTopoCorpo = kMargem + 54;
// The 22 pt above the bottom margin are kept for the footer, whose rule sits 14 pt above that
// margin.
const double kFimCorpo = kPapel.height() - kMargem - 22;

const QColor kVermelho(0xc0, 0x00, 0x00);
const QColor kCinza(0x80, 0x80, 0x80);
const QColor kFundoTitulos(0xdc, 0xdc, 0xdc);
const QColor kTracoLinha(0xc8, 0xc8, 0xc8);

constexpr double kRespiro = 2.0;  // blank around a cell's text
constexpr double kAlturaTitulos = 12.0;
constexpr double kEntreTabelas = 10.0;  // blank above a table that does not open the page

// Texts of the page header, the footer and the summary (the court's, the maker's).
const QString kTribunal = QStringLiteral("Tribunal de Contas KSA-QZ");
const QString kDepartamento = QStringLiteral("Diretoria de Tecnologia da Informação");
const QString kAvisoRodape = QStringLiteral(
    "Relatório emitido pelo NEVRA Pré-validação, mantido pela Diretoria de Tecnologia da Informação do "
    "KSA-QZ. "
    "Dúvidas: canais de atendimento do KSA-QZ.");
const QString kPortal = QStringLiteral(
    "O leiaute vigente, as orientações de envio e as novidades de cada exercício estão no portal do KSA-QZ.");

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

double alturaLinhaTexto(Fonte f) {
    // Qt metrics come in the report fonts' units; dividing by kUnidadesPorPonto gives the points
    // the layout works in.
    return QFontMetricsF(fonteRelatorio(f)).lineSpacing() / kUnidadesPorPonto;
}

double ascendente(Fonte f) {
    return QFontMetricsF(fonteRelatorio(f)).ascent() / kUnidadesPorPonto;
}

double larguraTexto(const QString& s, Fonte f) {
    return QFontMetricsF(fonteRelatorio(f)).horizontalAdvance(s) / kUnidadesPorPonto;
}

// A text broken into the lines that fit `largura` points: its own line breaks (CR LF, CR or LF) end
// lines, long lines wrap at blanks (anywhere when a word alone is too long).
std::vector<QString> quebrarLinhas(const QString& texto, Fonte f, double largura) {
    std::vector<QString> linhas;
    // An empty text gives no lines at all, while an empty paragraph inside a text gives one empty
    // line, so blank lines between paragraphs survive.
    if (texto.isEmpty()) return linhas;
    const QFont& fonte = fonteRelatorio(f);
    const QFontMetricsF m(fonte);
    const double limite = largura * kUnidadesPorPonto;
    QString normal = texto;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString& paragrafo : normal.split(QLatin1Char('\n'))) {
        // A paragraph that fits is kept whole, without a layout pass.
        if (m.horizontalAdvance(paragrafo) <= limite) {
            linhas.push_back(paragrafo);
            continue;
        }
        QTextLayout layout(paragrafo, fonte);
        QTextOption opcao;
        opcao.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(opcao);
        layout.beginLayout();
        for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
            l.setLineWidth(limite);
            QString parte = paragrafo.mid(l.textStart(), l.textLength());
            while (!parte.isEmpty() && parte.back().isSpace()) parte.chop(1);
            linhas.push_back(parte);
        }
        layout.endLayout();
    }
    return linhas;
}

// Base widths of the field-row columns; the wide ones share what the fixed ones leave.
struct LarguraBase {
    ColunaRelatorio coluna;
    double largura;
    bool fixa;
};
// Widths are in points. With all nine columns the fixed ones take 17+30+62+34 = 143 and the others
// 648 base points, so fator = (757 − 143) / 648 ≈ 0.95, giving Campo about 102 pt and Regras about
// 190.
constexpr LarguraBase kLarguras[] = {
    {ColunaRelatorio::Ordem, 17, true},         {ColunaRelatorio::Campo, 108, false},
    {ColunaRelatorio::Descricao, 150, false},   {ColunaRelatorio::Chave, 30, true},
    {ColunaRelatorio::Tipo, 62, true},          {ColunaRelatorio::Origem, 80, false},
    {ColunaRelatorio::ValorValido, 110, false}, {ColunaRelatorio::Regras, 200, false},
    {ColunaRelatorio::Obrigatorio, 34, true},
};

}  // namespace

DocumentoLeiaute::DocumentoLeiaute(RelatorioLeiaute modelo, QDateTime emissao)
    : modelo_(std::move(modelo)), emissao_(std::move(emissao)) {
    double fixas = 0, variaveis = 0;
    const std::vector<ColunaRelatorio> impressas = modelo_.colunasImpressas();
    for (ColunaRelatorio c : impressas)
        for (const LarguraBase& b : kLarguras)
            if (b.coluna == c) (b.fixa ? fixas : variaveis) += b.largura;
    // Only the variable columns are scaled, so the printed columns fill kLargura exactly.
    const double fator = (kLargura - fixas) / variaveis;
    double x = kEsquerda;
    for (ColunaRelatorio c : impressas)
        for (const LarguraBase& b : kLarguras)
            if (b.coluna == c) {
                const double w = b.fixa ? b.largura : b.largura * fator;
                // colunas_ follows the order of colunasImpressas, with each column's left edge and
                // width.
                colunas_.push_back({c, x, w});
                x += w;
            }
    for (const TabelaRelatorioLeiaute& t : modelo_.tabelas)
        linhasTotal_ += 1 + static_cast<long long>(t.linhas.size());
    // The summary: the count, the notes, the portal.
    const auto paragrafo = [this](const QString& s) {
        resumo_.push_back(quebrarLinhas(s, Fonte::Normal, kLargura));
    };
    paragrafo(q(textoTabelasListadas(static_cast<int>(modelo_.tabelas.size()))));
    paragrafo(QString());
    for (const std::string& nota : notasRelatorioLeiaute()) paragrafo(q(nota));
    paragrafo(QString());
    paragrafo(kPortal);
    for (auto& p : resumo_)
        if (p.empty()) p.push_back(QString());
}

QString DocumentoLeiaute::titulo() const {
    return q(modelo_.titulo);
}

QPageLayout DocumentoLeiaute::layoutPagina() const {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(15, 15, 15, 15),
                       QPageLayout::Millimeter);
}

int DocumentoLeiaute::andamento() const {
    // Capped at 99 until the last page is laid out. Two tables of 9 rows each give 20 units, so
    // after 10 units it shows 50.
    if (fim_) return 100;
    if (linhasTotal_ == 0) return 0;
    return static_cast<int>(std::min<long long>(99, linhasProntas_ * 100 / linhasTotal_));
}

void DocumentoLeiaute::desenharCabecalhoPagina(PaginaRelatorio& pg) const {
    const double y = kMargem;
    pg.logotipo(QRectF(kEsquerda, y, 34, 34));
    const double x = kEsquerda + 42;
    pg.texto({x, y + ascendente(Fonte::Titulo)}, q(modelo_.nomeRelatorio), Fonte::Titulo);
    pg.texto({x, y + 24}, kTribunal, Fonte::Subtitulo);
    pg.texto({x, y + 33}, kDepartamento, Fonte::Subtitulo);
    const QString data = QStringLiteral("Data: ") + emissao_.toString(QStringLiteral("dd/MM/yyyy"));
    const QString hora = QStringLiteral("Hora: ") + emissao_.toString(QStringLiteral("hh:mm:ss"));
    // Date and time are right-aligned by measuring their width against kDireita.
    pg.texto({kDireita - larguraTexto(data, Fonte::Subtitulo), y + 11}, data, Fonte::Subtitulo);
    pg.texto({kDireita - larguraTexto(hora, Fonte::Subtitulo), y + 22}, hora, Fonte::Subtitulo);
    pg.texto({kEsquerda, y + 44}, q(modelo_.linhaSistema), Fonte::Pequena, kCinza);
    pg.traco(QLineF(kEsquerda, y + 48, kDireita, y + 48), Qt::black);
}

double DocumentoLeiaute::alturaGrupoTabela(const TabelaRelatorioLeiaute& t) const {
    // Gives the height needed to start a table on a page. It mirrors desenharCabecalhoTabela and
    // adds the column titles and one line of the first row, so renderizarProxima can keep these
    // together.
    double h = modelo_.alturaCabecalhoTabela();
    if (modelo_.opcoes.descricao) {
        const double lh = alturaLinhaTexto(Fonte::Normal);
        const double texto =
            16 + static_cast<double>(quebrarLinhas(q(t.descricao), Fonte::Normal, kLargura).size()) * lh + 4;
        h = std::max(h, texto);
    }
    if (modelo_.opcoes.cargas) {
        const double lh = alturaLinhaTexto(Fonte::Normal);
        // At least one line is counted even for an empty text, as the drawing always advances one
        // line. The width leaves 110 pt on the right for the "Tabela fixa" text.
        h += std::max<size_t>(1, quebrarLinhas(q(t.cargaEnvio), Fonte::Normal, kLargura - 110).size()) * lh +
             4;
    }
    if (modelo_.opcoes.conteudo) {
        h += kAlturaTitulos;
        // A row is drawn under the titles only when the table has rows, so only then is its first
        // line counted.
        if (!t.linhas.empty()) h += alturaLinhaTexto(Fonte::Normal) + 2 * kRespiro;
    }
    return h;
}

double DocumentoLeiaute::desenharCabecalhoTabela(PaginaRelatorio& pg, const TabelaRelatorioLeiaute& t,
                                                 double y) const {
    const double lh = alturaLinhaTexto(Fonte::Normal);
    const double topo = y;
    pg.texto({kEsquerda, y + 11}, q(t.nome), Fonte::NomeTabela);
    const QString novidade = q(t.novidade);
    const double xNovidade = kDireita - larguraTexto(novidade, Fonte::Negrito);
    pg.texto({xNovidade, y + 10}, novidade, Fonte::Negrito, t.novidadeNoExercicio ? kVermelho : kCinza);
    const QString atualizacao = q(t.textoAtualizacao);
    // The update text is right-aligned 6 pt to the left of the novelty tag.
    pg.texto({xNovidade - 6 - larguraTexto(atualizacao, Fonte::Normal), y + 10}, atualizacao, Fonte::Normal);
    double fim = topo + modelo_.alturaCabecalhoTabela();
    if (modelo_.opcoes.descricao) {
        double yl = y + 16;
        for (const QString& l : quebrarLinhas(q(t.descricao), Fonte::Normal, kLargura)) {
            pg.texto({kEsquerda, yl + ascendente(Fonte::Normal)}, l, Fonte::Normal);
            yl += lh;
        }
        // A long description can push the end below the header band's fixed height, but never
        // above it.
        fim = std::max(fim, yl + 4);
    }
    y = fim;
    if (modelo_.opcoes.cargas) {
        const QString fixa = q(t.tabelaFixa);
        pg.texto({kDireita - larguraTexto(fixa, Fonte::Negrito), y + ascendente(Fonte::Negrito)}, fixa,
                 Fonte::Negrito);
        double yl = y;
        for (const QString& l : quebrarLinhas(q(t.cargaEnvio), Fonte::Normal, kLargura - 110)) {
            pg.texto({kEsquerda, yl + ascendente(Fonte::Normal)}, l, Fonte::Normal);
            yl += lh;
        }
        // Even an empty load text advances one line, matching alturaGrupoTabela.
        y = std::max(yl, y + lh) + 4;
    }
    return y;
}

double DocumentoLeiaute::desenharTitulos(PaginaRelatorio& pg, double y) const {
    pg.caixa(QRectF(kEsquerda, y, kLargura, kAlturaTitulos), kFundoTitulos);
    // Places the bold baseline about halfway down the 12 pt band.
    const double base = y + (kAlturaTitulos + ascendente(Fonte::Negrito)) / 2 - 1;
    for (const Coluna& c : colunas_) {
        if (c.coluna == ColunaRelatorio::Campo) continue;  // "Campo" spans the order and the name
        // Ordem's title, "Campo", starts at Ordem's left edge and runs on over the Campo column.
        pg.texto({c.x + kRespiro, base}, QString::fromUtf8(tituloColunaRelatorio(c.coluna)), Fonte::Negrito);
    }
    return y + kAlturaTitulos;
}

const DocumentoLeiaute::LinhasCelulas& DocumentoLeiaute::medirLinha(const LinhaRelatorioLeiaute& l,
                                                                    long long numero) {
    // The row is keyed by linhasProntas_, which advances only when a row is finished, so a row
    // split across pages is wrapped once. desenharLinha reads medida_, so this call must come
    // first for the same row.
    if (numero == linhaMedida_) return medida_;
    // Cells of columns that are not printed stay empty and count no lines.
    for (auto& c : medida_) c.clear();
    for (const Coluna& c : colunas_) {
        const CelulaRelatorio& cel = l[c.coluna];
        medida_[static_cast<int>(c.coluna)] = quebrarLinhas(
            q(cel.texto), cel.negrito ? Fonte::Negrito : Fonte::Normal, c.largura - 2 * kRespiro);
    }
    linhaMedida_ = numero;
    return medida_;
}

int DocumentoLeiaute::linhasDaLinha(const LinhasCelulas& c) {
    size_t n = 1;
    // At least one line, so a row of empty cells still has a height.
    for (const auto& v : c) n = std::max(n, v.size());
    return static_cast<int>(n);
}

double DocumentoLeiaute::desenharLinha(PaginaRelatorio& pg, const LinhaRelatorioLeiaute& l, int de, int ate,
                                       double y) const {
    const double lh = alturaLinhaTexto(Fonte::Normal);
    for (const Coluna& c : colunas_) {
        const CelulaRelatorio& cel = l[c.coluna];
        const Fonte f = cel.negrito ? Fonte::Negrito : Fonte::Normal;
        const QColor cor = cel.vermelha ? kVermelho : QColor(Qt::black);
        const auto& linhas = medida_[static_cast<int>(c.coluna)];
        double yl = y + kRespiro;
        // Only lines [de, ate) are drawn; a cell with fewer lines stops early.
        for (int i = de; i < ate && i < static_cast<int>(linhas.size()); ++i, yl += lh) {
            const QString& s = linhas[static_cast<size_t>(i)];
            double x = c.x + kRespiro;
            // Chave is centred and Obrigatorio right-aligned; every other cell starts after the
            // padding.
            if (c.coluna == ColunaRelatorio::Chave) x = c.x + (c.largura - larguraTexto(s, f)) / 2;
            if (c.coluna == ColunaRelatorio::Obrigatorio) x = c.x + c.largura - kRespiro - larguraTexto(s, f);
            pg.texto({x, yl + ascendente(f)}, s, f, cor);
        }
    }
    // The height comes from the line count asked for, not from the cells, so all columns share it;
    // a light rule closes each piece.
    const double fim = y + (ate - de) * lh + 2 * kRespiro;
    pg.traco(QLineF(kEsquerda, fim, kDireita, fim), kTracoLinha);
    return fim;
}

bool DocumentoLeiaute::renderizarProxima() {
    // Each call that returns true adds one page to paginas_. etapa_, tabela_, linha_,
    // linhasFeitas_ and paragrafo_ carry the position over between calls.
    if (fim_) return false;
    PaginaRelatorio pg;
    desenharCabecalhoPagina(pg);
    double y = kTopoCorpo;
    bool temCorpo = false;  // something besides repeated column titles is on the page
    const double lh = alturaLinhaTexto(Fonte::Normal);
    const bool conteudo = modelo_.opcoes.conteudo;
    // A page that opens in the middle of a table repeats its column titles first.
    if (etapa_ == Etapa::Linhas) y = desenharTitulos(pg, y);
    const double topoLinhas = kTopoCorpo + kAlturaTitulos;
    while (true) {
        if (etapa_ == Etapa::CabecalhoTabela) {
            if (tabela_ == modelo_.tabelas.size()) {
                etapa_ = Etapa::Resumo;
                continue;
            }
            const TabelaRelatorioLeiaute& t = modelo_.tabelas[tabela_];
            // With "uma tabela por pág." a new table never shares a page with anything drawn
            // before it.
            if (temCorpo && modelo_.opcoes.umaPorPagina) break;
            // The table's header stays with its column titles and the first line of its first row.
            const double antes = temCorpo ? kEntreTabelas : 0;
            // A header that opens the page is drawn even when its group does not fit, so a tall
            // group cannot hold the page back.
            if (temCorpo && y + antes + alturaGrupoTabela(t) > kFimCorpo) break;
            y = desenharCabecalhoTabela(pg, t, y + antes);
            if (conteudo) y = desenharTitulos(pg, y);
            temCorpo = true;
            // The header counts as one progress unit.
            ++linhasProntas_;
            linha_ = 0;
            linhasFeitas_ = 0;
            // Without content, or with no rows, the next table follows at once.
            if (conteudo && !t.linhas.empty())
                etapa_ = Etapa::Linhas;
            else
                ++tabela_;
            continue;
        }
        if (etapa_ == Etapa::Linhas) {
            const TabelaRelatorioLeiaute& t = modelo_.tabelas[tabela_];
            if (linha_ == t.linhas.size()) {
                ++tabela_;
                etapa_ = Etapa::CabecalhoTabela;
                continue;
            }
            const LinhaRelatorioLeiaute& l = t.linhas[linha_];
            // A row of 5 lines with 2 already printed on the previous page has restam 3, so it
            // needs 3 × lh + 4 pt.
            const int total = linhasDaLinha(medirLinha(l, linhasProntas_));
            const int restam = total - linhasFeitas_;
            const double altura = restam * lh + 2 * kRespiro;
            if (y + altura <= kFimCorpo) {
                y = desenharLinha(pg, l, linhasFeitas_, total, y);
                temCorpo = true;
                ++linha_;
                ++linhasProntas_;
                linhasFeitas_ = 0;
                continue;
            }
            // A row that fits a fresh page goes there whole; a taller one is split at a line.
            if (temCorpo && altura <= kFimCorpo - topoLinhas) break;
            // With lh 10, y 500 and kFimCorpo about 530, cabem = floor((530 − 500 − 4) / 10) = 2
            // lines, and the page then ends.
            const int cabem = static_cast<int>(std::floor((kFimCorpo - y - 2 * kRespiro) / lh));
            // If no line fits under the current position, the row waits for the next page.
            if (cabem <= 0) break;
            y = desenharLinha(pg, l, linhasFeitas_, linhasFeitas_ + cabem, y);
            // linhasFeitas_ keeps the split point, and the next page reuses medirLinha's cached
            // wrapping.
            linhasFeitas_ += cabem;
            break;
        }
        // The summary, a paragraph at a time.
        if (paragrafo_ == resumo_.size()) {
            fim_ = true;
            break;
        }
        const std::vector<QString>& p = resumo_[paragrafo_];
        const double altura = static_cast<double>(p.size()) * lh;
        // A paragraph is never split. The first one, the count of tables, gets 8 pt of space above
        // it and bold type.
        if (y + altura + (paragrafo_ == 0 ? 8 : 0) > kFimCorpo && temCorpo) break;
        if (paragrafo_ == 0) y += 8;
        for (const QString& s : p) {
            pg.texto({kEsquerda, y + ascendente(paragrafo_ == 0 ? Fonte::Negrito : Fonte::Normal)}, s,
                     paragrafo_ == 0 ? Fonte::Negrito : Fonte::Normal);
            y += lh;
        }
        temCorpo = true;
        ++paragrafo_;
    }
    // The last page also returns true; only the next call returns false.
    paginas_.push_back(std::move(pg));
    return true;
}

void DocumentoLeiaute::desenharPagina(int indice, QPainter& p) const {
    // Only pages laid out so far can be drawn; any other index does nothing.
    if (indice < 0 || indice >= paginasProntas()) return;
    paginas_[static_cast<size_t>(indice)].desenhar(p);
    // The footer: the maker's notice and the page number (with the count once every page is laid out).
    PaginaRelatorio rodape;
    const double y = kPapel.height() - kMargem;
    rodape.traco(QLineF(kEsquerda, y - 14, kDireita, y - 14), Qt::black);
    rodape.texto({kEsquerda, y - 5}, kAvisoRodape, Fonte::Pequena);
    QString pagina = QStringLiteral("Pág.: %1").arg(indice + 1);
    if (fim_) pagina += QStringLiteral(" de %1").arg(paginasProntas());
    rodape.texto({kDireita - larguraTexto(pagina, Fonte::PequenaNegrito), y - 5}, pagina,
                 Fonte::PequenaNegrito);
    rodape.desenhar(p);
}

QString DocumentoLeiaute::textoPagina(int indice) const {
    if (indice < 0 || indice >= paginasProntas()) return {};
    return paginas_[static_cast<size_t>(indice)].textoCompleto();
}

QString DocumentoLeiaute::exportar(FormatoExportacao formato, const QString& arquivo) {
    switch (formato) {
        case FormatoExportacao::Pdf:
            return gravarPDF(*this, arquivo);
        case FormatoExportacao::Wmf:
            // The WMF choice is written as SVG.
            return gravarSVG(*this, arquivo);
        case FormatoExportacao::Xls:
        case FormatoExportacao::Rtf:
            return exportarTabular(formato, arquivo);
        case FormatoExportacao::Qrp:
            // Qrp falls through to the "not available" text below.
            break;
    }
    return QStringLiteral("Este formato não está disponível nesta plataforma.");
}

}  // namespace nevra::relatorio
