#pragma once
// The maker's logo and the system's emblem, drawn in code so the program needs no image files.
#include <QPixmap>

namespace nevra::janela {

QPixmap logotipoFabricante(int lado);
QPixmap emblemaSistema(int lado);
// The two update icons of the header: blue when an update is offered, grey otherwise.
QPixmap iconeAtualizacao(int lado, bool disponivel);

}  // namespace nevra::janela
