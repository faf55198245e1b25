// The settings file format, the settings file name and the one instance per desktop.
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

#include "shell/ambiente.h"
#include "shell/arquivo_ini.h"
#include "shell/instancia_unica.h"

using namespace nevra::janela;

namespace {
// An unreadable file gives an empty string, so a comparison then fails on the content.
QString lerArquivo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
}  // namespace

class TesteAmbiente : public QObject {
    Q_OBJECT
  private slots:
    // The name is the program file's base name without extension, an underscore, the user and
    // ".ini", placed in the data folder.
    void ArquivoDeConfiguracaoLevaProgramaEUsuarioNoNome() {
        QCOMPARE(
            mtdArquivoINI(QStringLiteral("/home/maria/.local/share"),
                          QStringLiteral("/opt/nevra/prjNEVRA_ZADARIVERUVO.exe"), QStringLiteral("MARIA")),
            QStringLiteral("/home/maria/.local/share/prjNEVRA_ZADARIVERUVO_MARIA.ini"));
        // Without a user name the file name ends in an underscore.
        QCOMPARE(
            mtdArquivoINI(QStringLiteral("/d"), QStringLiteral("/p/prjNEVRA_ZADARIVERUVO.exe"), QString()),
            QStringLiteral("/d/prjNEVRA_ZADARIVERUVO_.ini"));
        // The folder keeps its trailing slash and its letter case.
        QCOMPARE(pastaDoPrograma(QStringLiteral("/Opt/Nevra/prjNEVRA_ZADARIVERUVO.exe")),
                 QStringLiteral("/Opt/Nevra/"));
    }

    // Keys are written in the order they were set, not sorted, so Zeta comes before Alfa. Booleans
    // become 1 and 0, "a\r\nb" becomes "a b", dates use day/month/year, and the section ends with
    // a blank line. The file goes into a subfolder that does not exist yet.
    void GravaChavesNaOrdemComBooleanosUmEZero() {
        QTemporaryDir dir;
        const QString caminho = dir.path() + QStringLiteral("/sub/conf.ini");
        ArquivoIni ini(caminho);
        // With 'G' the value given last is the one stored.
        mtdLerGravarConfiguracao(ini, QStringLiteral("frmPrincipal"), QStringLiteral("Zeta"), 'G', {}, true);
        mtdLerGravarConfiguracao(ini, QStringLiteral("frmPrincipal"), QStringLiteral("Alfa"), 'G', {}, false);
        mtdLerGravarConfiguracao(ini, QStringLiteral("frmPrincipal"), QStringLiteral("Numero"), 'G', {}, 42);
        mtdLerGravarConfiguracao(ini, QStringLiteral("frmPrincipal"), QStringLiteral("Texto"), 'G', {},
                                 QStringLiteral("a\r\nb"));
        mtdLerGravarConfiguracao(ini, QStringLiteral("frmPrincipal"), QStringLiteral("Quando"), 'G', {},
                                 QDateTime(QDate(2026, 3, 1), QTime(8, 5, 9)));
        QVERIFY(ini.gravar());
        QCOMPARE(lerArquivo(caminho),
                 QStringLiteral("[frmPrincipal]\r\nZeta=1\r\nAlfa=0\r\nNumero=42\r\nTexto=a b\r\n"
                                "Quando=01/03/2026 08:05:09\r\n\r\n"));
        // Nothing is left beside the file.
        QCOMPARE(QDir(dir.path() + QStringLiteral("/sub")).entryList(QDir::Files),
                 QStringList{QStringLiteral("conf.ini")});
    }

    // Section and key names match regardless of case, and spaces around values are dropped. The
    // type of the last argument decides how the text is read: bool, int, string or date and time.
    void LeValoresPeloTipoDoValorAtual() {
        QTemporaryDir dir;
        const QString caminho = dir.path() + QStringLiteral("/conf.ini");
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[FRMPRINCIPAL]\nchk=1\nnum = 7 \ntexto= abc \nruim=xyz\nquando=02/01/2020 10:00:00\n");
        f.close();
        ArquivoIni ini(caminho);
        ini.carregar();
        const QString secao = QStringLiteral("frmPrincipal");
        QCOMPARE(mtdLerGravarConfiguracao(ini, secao, QStringLiteral("CHK"), 'C', false, false),
                 QVariant(true));
        QCOMPARE(mtdLerGravarConfiguracao(ini, secao, QStringLiteral("num"), 'C', 0, 0), QVariant(7));
        QCOMPARE(mtdLerGravarConfiguracao(ini, secao, QStringLiteral("texto"), 'C', QString(), QString()),
                 QVariant(QStringLiteral("abc")));
        // "xyz" is not a number, so the default 5 is returned.
        QCOMPARE(mtdLerGravarConfiguracao(ini, secao, QStringLiteral("ruim"), 'C', 5, 0), QVariant(5));
        // A key that is absent gives the default.
        QCOMPARE(mtdLerGravarConfiguracao(ini, secao, QStringLiteral("falta"), 'C', true, false),
                 QVariant(true));
        QCOMPARE(
            mtdLerGravarConfiguracao(ini, secao, QStringLiteral("quando"), 'C', QDateTime(), QDateTime()),
            QVariant(QDateTime(QDate(2020, 1, 2), QTime(10, 0))));
        // A current value of another type loads nothing.
        QVERIFY(!mtdLerGravarConfiguracao(ini, secao, QStringLiteral("num"), 'C', {}, QVariant(QSize(1, 1)))
                     .isValid());
    }

    // A missing file is not an error: each read returns the default given, and the section lists
    // no keys.
    void ArquivoAusenteDaOsPadroes() {
        QTemporaryDir dir;
        ArquivoIni ini(dir.path() + QStringLiteral("/nao-existe.ini"));
        ini.carregar();
        QCOMPARE(ini.lerTexto(QStringLiteral("frmPrincipal"), QStringLiteral("x"), QStringLiteral("padrão")),
                 QStringLiteral("padrão"));
        QVERIFY(ini.chaves(QStringLiteral("frmPrincipal")).isEmpty());
    }

    void SegundaInstanciaPedeParaAPrimeiraAparecer() {
        // A fresh name for each run keeps this test from meeting another instance that uses the
        // same name.
        const QString nome = QStringLiteral("nevra-teste-") + QUuid::createUuid().toString(QUuid::Id128);
        InstanciaUnica segunda(nome);
        // Asking before anyone listens fails within the given wait.
        QVERIFY(!segunda.pedirParaMostrar(200));  // nobody is listening yet

        InstanciaUnica primeira(nome);
        // escutar must succeed before the request is sent, and QTRY_COMPARE waits because the
        // request is delivered through the event loop.
        QVERIFY(primeira.escutar());
        QSignalSpy pedidos(&primeira, &InstanciaUnica::mostrarSolicitado);
        QVERIFY(segunda.pedirParaMostrar());
        QTRY_COMPARE(pedidos.count(), 1);
    }

    void NomeDaInstanciaSoTemCaracteresSeguros() {
        // Both display variables are fixed, so the expected name does not depend on the machine
        // running the test.
        qputenv("DISPLAY", ":0.0");
        qunsetenv("WAYLAND_DISPLAY");
        // Characters outside the allowed set become "_". "É", each space and ":" are replaced,
        // giving "JOS__DA_SILVA" and "_0.0".
        QCOMPARE(InstanciaUnica::nomePadrao(QStringLiteral("JOSÉ DA SILVA")),
                 QStringLiteral("prjNEVRA_ZADARIVERUVO-JOS__DA_SILVA-_0.0"));
    }
};

// The macro makes the main function that runs each private slot as a test.
QTEST_MAIN(TesteAmbiente)
#include "tst_ambiente.moc"
