#pragma once
// The per-user settings file: an INI file of sections and "key=value" lines, keys kept in the order
// they were written, compared without regard to case. Written through a temporary file renamed over
// the old one, so a crash never leaves a broken file.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <utility>

class QWidget;

namespace nevra::janela {

class ArquivoIni {
  public:
    explicit ArquivoIni(QString caminho);

    const QString& caminho() const { return caminho_; }
    // Reads the file; a missing or unreadable file leaves the contents empty (all defaults).
    void carregar();
    // Writes every section atomically; false with an error text on failure.
    bool gravar(QString* erro = nullptr) const;

    bool existe(const QString& secao, const QString& chave) const;
    QString lerTexto(const QString& secao, const QString& chave, const QString& padrao) const;
    int lerInteiro(const QString& secao, const QString& chave, int padrao) const;
    bool lerBooleano(const QString& secao, const QString& chave, bool padrao) const;
    double lerFlutuante(const QString& secao, const QString& chave, double padrao) const;
    QDateTime lerDataHora(const QString& secao, const QString& chave, const QDateTime& padrao) const;

    void gravarTexto(const QString& secao, const QString& chave, const QString& valor);
    void gravarInteiro(const QString& secao, const QString& chave, int valor);
    void gravarBooleano(const QString& secao, const QString& chave, bool valor);  // 1 / 0
    void gravarFlutuante(const QString& secao, const QString& chave, double valor);
    void gravarDataHora(const QString& secao, const QString& chave, const QDateTime& valor);

    QStringList chaves(const QString& secao) const;
    void apagarSecao(const QString& secao);

  private:
    struct Par {
        QString chave, valor;
    };
    struct Secao {
        QString nome;
        QList<Par> pares;
    };
    const Secao* secao(const QString& nome) const;
    Secao& secaoParaGravar(const QString& nome);
    const QString* valor(const QString& secao, const QString& chave) const;

    QString caminho_;
    QList<Secao> secoes_;
};

// Reads (mode 'C') or writes (any other mode) one key of a form's section; the INI type follows the
// type of `atual`: text, boolean (1/0), integer, floating point or date-time. A load returns the
// value read or `padrao`; a load for any other type returns an empty value; a save returns nothing.
QVariant mtdLerGravarConfiguracao(ArquivoIni& ini, const QString& form, const QString& chave, char modo,
                                  const QVariant& padrao, const QVariant& atual);
// The same, opening and closing the settings file for the one call.
QVariant mtdLerGravarConfiguracao(const QString& arquivoIni, const QString& form, const QString& chave,
                                  char modo, const QVariant& padrao, const QVariant& atual);

// A form's section read ('C') and written key by key through mtdLerGravarConfiguracao, for the window
// and for the pages that keep their choices in the window's section.
class SecaoConfiguracao {
  public:
    SecaoConfiguracao(ArquivoIni& ini, QString secao) : ini_(ini), secao_(std::move(secao)) {}

    QString lerTexto(const char* chave, const QString& padrao);
    bool lerBool(const char* chave, bool padrao);
    int lerInt(const char* chave, int padrao);
    void gravar(const char* chave, const QVariant& valor);

  private:
    ArquivoIni& ini_;
    QString secao_;
};

// Window placement: mode 'C' applies Top, Left, Width, Height (each defaulting to the present value)
// and InitMax; any other mode writes them and LastRun (now).
void mtdLerGravarPosicaoForm(ArquivoIni& ini, const QString& form, QWidget& janela, char modo);

// Date-times in the settings file: dd/mm/yyyy hh:mm:ss.
QString formatarDataHoraIni(const QDateTime& d);

}  // namespace nevra::janela
