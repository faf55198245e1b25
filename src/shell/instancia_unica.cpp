/*
 * Keeps one process per user and display. `escutar` opens a local server under the name,
 * restricted to the same user. `pedirParaMostrar` connects to that name, writes a show request and
 * disconnects. Each connection the server accepts is read as data arrives, and `mostrarSolicitado`
 * is emitted for each read containing the request.
 */
#include "shell/instancia_unica.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>

namespace nevra::janela {

namespace {
const QByteArray kPedidoMostrar = QByteArrayLiteral("MOSTRAR\n");
}

InstanciaUnica::InstanciaUnica(QString nome, QObject* pai) : QObject(pai), nome_(std::move(nome)) {}

InstanciaUnica::~InstanciaUnica() {
    if (servidor_) servidor_->close();
}

QString InstanciaUnica::nomePadrao(const QString& usuario) {
    // Prefers the Wayland display name, then X's. With neither set, the name ends in "-".
    // Disallowed characters become "_", so ":0" becomes "_0".
    QString tela = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (tela.isEmpty()) tela = qEnvironmentVariable("DISPLAY");
    QString nome = QStringLiteral("prjNEVRA_ZADARIVERUVO-") + usuario + QLatin1Char('-') + tela;
    // Socket names become file names: keep them to safe characters.
    nome.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")), QStringLiteral("_"));
    return nome;
}

bool InstanciaUnica::pedirParaMostrar(int esperaMs) {
    QLocalSocket s;
    s.connectToServer(nome_);
    // True as soon as a connection is made; the write's result is not checked.
    if (!s.waitForConnected(esperaMs)) return false;
    s.write(kPedidoMostrar);
    s.waitForBytesWritten(esperaMs);
    s.disconnectFromServer();
    return true;
}

void InstanciaUnica::pararDeEscutar() {
    if (servidor_) servidor_->close();
}

bool InstanciaUnica::escutar() {
    servidor_ = new QLocalServer(this);
    servidor_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!servidor_->listen(nome_)) {
        // A socket file left by an instance that crashed: nobody answered on it, so remove it.
        QLocalServer::removeServer(nome_);
        if (!servidor_->listen(nome_)) return false;
    }
    connect(servidor_, &QLocalServer::newConnection, this, [this] {
        // Every pending connection is taken. Each socket deletes itself once disconnected.
        while (QLocalSocket* c = servidor_->nextPendingConnection()) {
            auto ler = [this, c] {
                if (c->bytesAvailable() > 0 && c->readAll().contains("MOSTRAR")) emit mostrarSolicitado();
            };
            connect(c, &QLocalSocket::readyRead, this, ler);
            connect(c, &QLocalSocket::disconnected, c, &QObject::deleteLater);
            ler();  // the request may have arrived before the connection was taken
        }
    });
    return true;
}

}  // namespace nevra::janela
