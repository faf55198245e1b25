#pragma once
// One instance per desktop: the first process listens on a local socket named after the user and the
// display; a second process connects, asks the first to raise its window, and ends.
#include <QObject>
#include <QString>

class QLocalServer;

namespace nevra::janela {

class InstanciaUnica : public QObject {
    Q_OBJECT
  public:
    explicit InstanciaUnica(QString nome, QObject* pai = nullptr);
    ~InstanciaUnica() override;

    // "prjNEVRA_ZADARIVERUVO-" + user + "-" + display (X11 or Wayland display name).
    static QString nomePadrao(const QString& usuario);

    // True when another instance answered and was asked to show its window.
    bool pedirParaMostrar(int esperaMs = 1000);
    // Starts listening (removing a socket left behind by a crashed instance); false on failure.
    bool escutar();
    // Stops answering, so that a program started now becomes the instance of the desktop.
    void pararDeEscutar();

  signals:
    void mostrarSolicitado();

  private:
    QString nome_;
    QLocalServer* servidor_ = nullptr;
};

}  // namespace nevra::janela
