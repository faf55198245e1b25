/*
 * Reads and writes a settings file of [section] headers and key=value lines, kept in memory as
 * ordered sections of ordered pairs, with section and key names matched regardless of letter case.
 * carregar replaces the memory copy from disk, the typed read and write methods convert values,
 * and gravar writes the whole copy back; nothing reaches disk before gravar.
 * mtdLerGravarConfiguracao picks the accessor from a QVariant's type, SecaoConfiguracao binds it
 * to one section, and mtdLerGravarPosicaoForm stores a window's placement. Decimals use a comma
 * and dates use dd/MM/yyyy HH:mm:ss.
 */
#include "shell/arquivo_ini.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QScreen>
#include <QWidget>

#include "base/texto.h"

namespace nevra::janela {

namespace {

const QString kFormatoDataHora = QStringLiteral("dd/MM/yyyy HH:mm:ss");

// A value must stay on its line: line breaks would start a new key.
QString umaLinha(QString v) {
    // "\r\n" is replaced first so a Windows line break becomes one space rather than two.
    v.replace(QLatin1String("\r\n"), QLatin1String(" "));
    v.replace(QLatin1Char('\r'), QLatin1Char(' '));
    v.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return v;
}

}  // namespace

QString formatarDataHoraIni(const QDateTime& d) {
    return d.toString(kFormatoDataHora);
}

ArquivoIni::ArquivoIni(QString caminho) : caminho_(std::move(caminho)) {}

void ArquivoIni::carregar() {
    // Clearing first means a missing or unreadable file leaves an empty set of settings rather
    // than stale ones.
    secoes_.clear();
    QFile f(caminho_);
    if (!f.open(QIODevice::ReadOnly)) return;
    const QByteArray bytes = f.readAll();
    const std::string texto = textoArquivoParaUtf8(std::string_view(bytes.constData(), bytes.size()));
    Secao* atual = nullptr;
    for (const std::string& bruta : linhas(texto)) {
        const QString linha = QString::fromStdString(bruta).trimmed();
        // Lines that are blank or start with ';' are skipped.
        if (linha.isEmpty() || linha.startsWith(QLatin1Char(';'))) continue;
        if (linha.startsWith(QLatin1Char('[')) && linha.endsWith(QLatin1Char(']'))) {
            // A repeated section header reopens the existing section of that name, so its pairs
            // merge into the first one.
            atual = &secaoParaGravar(linha.mid(1, linha.size() - 2).trimmed());
            continue;
        }
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        // Pairs before any header and lines with no '=' or an empty key (a line starting with '=')
        // are dropped.
        if (!atual || igual <= 0) continue;
        const QString chave = linha.left(igual).trimmed();
        const QString v = linha.mid(igual + 1).trimmed();
        // For a repeated key the last value wins, but the key keeps the position and spelling of
        // its first occurrence.
        bool trocou = false;
        for (Par& p : atual->pares) {
            if (p.chave.compare(chave, Qt::CaseInsensitive) == 0) {
                p.valor = v;
                trocou = true;
                break;
            }
        }
        if (!trocou) atual->pares.append({chave, v});
    }
}

bool ArquivoIni::gravar(QString* erro) const {
    const QFileInfo info(caminho_);
    // The folder is created when absent, so the first save for a new user works.
    if (!QDir().mkpath(info.absolutePath())) {
        if (erro) *erro = QStringLiteral("não foi possível criar a pasta ") + info.absolutePath();
        return false;
    }
    QByteArray saida;
    for (const Secao& s : secoes_) {
        // Lines end in CRLF and a blank line follows each section; values are written as stored,
        // already flattened by umaLinha on the write path.
        saida += '[' + s.nome.toUtf8() + "]\r\n";
        for (const Par& p : s.pares) saida += p.chave.toUtf8() + '=' + p.valor.toUtf8() + "\r\n";
        saida += "\r\n";
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves the old file as it was.
    QSaveFile f(caminho_);
    // A short write counts as failure just like an open or commit error.
    if (!f.open(QIODevice::WriteOnly) || f.write(saida) != saida.size() || !f.commit()) {
        if (erro) *erro = f.errorString();
        return false;
    }
    return true;
}

const ArquivoIni::Secao* ArquivoIni::secao(const QString& nome) const {
    for (const Secao& s : secoes_)
        if (s.nome.compare(nome, Qt::CaseInsensitive) == 0) return &s;
    return nullptr;
}

ArquivoIni::Secao& ArquivoIni::secaoParaGravar(const QString& nome) {
    for (Secao& s : secoes_)
        if (s.nome.compare(nome, Qt::CaseInsensitive) == 0) return s;
    secoes_.append({nome, {}});
    return secoes_.last();
}

const QString* ArquivoIni::valor(const QString& nomeSecao, const QString& chave) const {
    const Secao* s = secao(nomeSecao);
    if (!s) return nullptr;
    for (const Par& p : s->pares)
        if (p.chave.compare(chave, Qt::CaseInsensitive) == 0) return &p.valor;
    return nullptr;
}

bool ArquivoIni::existe(const QString& s, const QString& chave) const {
    return valor(s, chave) != nullptr;
}

QString ArquivoIni::lerTexto(const QString& s, const QString& chave, const QString& padrao) const {
    const QString* v = valor(s, chave);
    return v ? *v : padrao;
}

int ArquivoIni::lerInteiro(const QString& s, const QString& chave, int padrao) const {
    const QString* v = valor(s, chave);
    if (!v) return padrao;
    bool ok = false;
    // Text that is not an integer falls back to padrao, just as an absent key does.
    const int n = v->toInt(&ok);
    return ok ? n : padrao;
}

bool ArquivoIni::lerBooleano(const QString& s, const QString& chave, bool padrao) const {
    // Any non-zero integer is true; text such as "true" is not an integer and so yields padrao.
    return lerInteiro(s, chave, padrao ? 1 : 0) != 0;
}

double ArquivoIni::lerFlutuante(const QString& s, const QString& chave, double padrao) const {
    const QString* v = valor(s, chave);
    if (!v) return padrao;
    QString t = *v;
    // Accepting both separators means "1,5" and "1.5" both read as 1.5.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double d = t.toDouble(&ok);
    return ok ? d : padrao;
}

QDateTime ArquivoIni::lerDataHora(const QString& s, const QString& chave, const QDateTime& padrao) const {
    const QString* v = valor(s, chave);
    if (!v) return padrao;
    QDateTime d = QDateTime::fromString(*v, kFormatoDataHora);
    // A value holding only a date is read as that day at midnight.
    if (!d.isValid()) d = QDateTime(QDate::fromString(*v, QStringLiteral("dd/MM/yyyy")), QTime(0, 0));
    return d.isValid() ? d : padrao;
}

void ArquivoIni::gravarTexto(const QString& s, const QString& chave, const QString& v) {
    Secao& sec = secaoParaGravar(s);
    for (Par& p : sec.pares) {
        if (p.chave.compare(chave, Qt::CaseInsensitive) == 0) {
            // The value is flattened to one line; the stored key keeps its earlier spelling.
            p.valor = umaLinha(v);
            return;
        }
    }
    sec.pares.append({chave, umaLinha(v)});
}

void ArquivoIni::gravarInteiro(const QString& s, const QString& c, int v) {
    gravarTexto(s, c, QString::number(v));
}
void ArquivoIni::gravarBooleano(const QString& s, const QString& c, bool v) {
    gravarTexto(s, c, v ? QStringLiteral("1") : QStringLiteral("0"));
}
void ArquivoIni::gravarFlutuante(const QString& s, const QString& c, double v) {
    // The number gets 15 significant digits with a decimal comma, for example 2.5 becomes "2,5",
    // which lerFlutuante reads back.
    gravarTexto(s, c, QString::number(v, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(',')));
}
void ArquivoIni::gravarDataHora(const QString& s, const QString& c, const QDateTime& v) {
    gravarTexto(s, c, formatarDataHoraIni(v));
}

QStringList ArquivoIni::chaves(const QString& nome) const {
    QStringList r;
    if (const Secao* s = secao(nome))
        for (const Par& p : s->pares) r << p.chave;
    return r;
}

void ArquivoIni::apagarSecao(const QString& nome) {
    // This removes every section with that name, in any letter case.
    secoes_.removeIf([&](const Secao& s) { return s.nome.compare(nome, Qt::CaseInsensitive) == 0; });
}

QVariant mtdLerGravarConfiguracao(ArquivoIni& ini, const QString& form, const QString& chave, char modo,
                                  const QVariant& padrao, const QVariant& atual) {
    // The type of `atual` chooses the conversion in both modes; when reading it is only a type
    // marker and padrao supplies the value.
    const int tipo = atual.typeId();
    // 'C' reads; any other mode writes and returns a null QVariant. Unsupported types give a null
    // result on read and do nothing on write.
    if (modo == 'C') {
        switch (tipo) {
            case QMetaType::QString:
                return ini.lerTexto(form, chave, padrao.toString());
            case QMetaType::Bool:
                return ini.lerBooleano(form, chave, padrao.toBool());
            case QMetaType::Int:
            case QMetaType::LongLong:
                return ini.lerInteiro(form, chave, padrao.toInt());
            case QMetaType::Double:
            case QMetaType::Float:
                return ini.lerFlutuante(form, chave, padrao.toDouble());
            case QMetaType::QDateTime:
                return ini.lerDataHora(form, chave, padrao.toDateTime());
            default:
                return {};
        }
    }
    switch (tipo) {
        case QMetaType::QString:
            ini.gravarTexto(form, chave, atual.toString());
            break;
        case QMetaType::Bool:
            ini.gravarBooleano(form, chave, atual.toBool());
            break;
        case QMetaType::Int:
        case QMetaType::LongLong:
            ini.gravarInteiro(form, chave, atual.toInt());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            ini.gravarFlutuante(form, chave, atual.toDouble());
            break;
        case QMetaType::QDateTime:
            ini.gravarDataHora(form, chave, atual.toDateTime());
            break;
        default:
            break;
    }
    return {};
}

QVariant mtdLerGravarConfiguracao(const QString& arquivoIni, const QString& form, const QString& chave,
                                  char modo, const QVariant& padrao, const QVariant& atual) {
    ArquivoIni ini(arquivoIni);
    ini.carregar();
    QVariant r = mtdLerGravarConfiguracao(ini, form, chave, modo, padrao, atual);
    // Only a write saves the file back, and each call loads the file again from disk.
    if (modo != 'C') ini.gravar();
    return r;
}

QString SecaoConfiguracao::lerTexto(const char* chave, const QString& padrao) {
    // The empty QString here, the false in lerBool and the 0 in lerInt only mark the type to read;
    // the stored value or padrao is returned.
    return mtdLerGravarConfiguracao(ini_, secao_, QString::fromLatin1(chave), 'C', padrao, QString())
        .toString();
}

bool SecaoConfiguracao::lerBool(const char* chave, bool padrao) {
    return mtdLerGravarConfiguracao(ini_, secao_, QString::fromLatin1(chave), 'C', padrao, false).toBool();
}

int SecaoConfiguracao::lerInt(const char* chave, int padrao) {
    return mtdLerGravarConfiguracao(ini_, secao_, QString::fromLatin1(chave), 'C', padrao, 0).toInt();
}

void SecaoConfiguracao::gravar(const char* chave, const QVariant& valor) {
    mtdLerGravarConfiguracao(ini_, secao_, QString::fromLatin1(chave), 'G', QVariant(), valor);
}

void mtdLerGravarPosicaoForm(ArquivoIni& ini, const QString& form, QWidget& janela, char modo) {
    if (modo == 'C') {
        // A maximized window offers its normal geometry, so defaults and stored sizes are always
        // the unmaximized ones.
        const QRect atual = janela.isMaximized() ? janela.normalGeometry() : janela.geometry();
        QRect r(ini.lerInteiro(form, QStringLiteral("Left"), atual.x()),
                ini.lerInteiro(form, QStringLiteral("Top"), atual.y()),
                ini.lerInteiro(form, QStringLiteral("Width"), atual.width()),
                ini.lerInteiro(form, QStringLiteral("Height"), atual.height()));
        // A placement saved on a screen that is gone would put the window out of reach.
        const QScreen* tela = QGuiApplication::screenAt(r.center());
        if (!tela) tela = QGuiApplication::primaryScreen();
        // The restored window is never smaller than 200 × 150, even when the stored size is tiny
        // or zero.
        r.setWidth(qMax(r.width(), 200));
        r.setHeight(qMax(r.height(), 150));
        // A rectangle that does not touch the chosen screen's available area is moved to that
        // area's centre, keeping its size.
        if (tela && !tela->availableGeometry().intersects(r))
            r.moveCenter(tela->availableGeometry().center());
        janela.resize(r.size());
        janela.move(r.topLeft());
        // A missing InitMax key keeps the window's current maximized state.
        const bool maximizada = ini.lerBooleano(form, QStringLiteral("InitMax"), janela.isMaximized());
        if (maximizada)
            janela.setWindowState(janela.windowState() | Qt::WindowMaximized);
        else
            janela.setWindowState(janela.windowState() & ~Qt::WindowMaximized);
        return;
    }
    const QRect g = janela.isMaximized() ? janela.normalGeometry() : janela.geometry();
    // Unmaximized, the position comes from pos(), the frame's corner; maximized, it is the normal
    // geometry's corner.
    const QPoint pos = janela.isMaximized() ? g.topLeft() : janela.pos();
    ini.gravarInteiro(form, QStringLiteral("Top"), pos.y());
    ini.gravarInteiro(form, QStringLiteral("Left"), pos.x());
    ini.gravarInteiro(form, QStringLiteral("Width"), g.width());
    ini.gravarInteiro(form, QStringLiteral("Height"), g.height());
    ini.gravarBooleano(form, QStringLiteral("InitMax"), janela.isMaximized());
    // Each save also records the moment as LastRun.
    ini.gravarDataHora(form, QStringLiteral("LastRun"), QDateTime::currentDateTime());
}

}  // namespace nevra::janela
