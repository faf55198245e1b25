#pragma once
// The one dialog operation every message of the system goes through, in its two presentations:
// the task presentation (title "main caption | kind", heading above the message, texts cut to
// 1024 characters) and the classic one (captions "&Sim", "&Não", "&Cancelar", "&Abortar", the
// default button focused, heading and message in one text).
#include <QString>

#include "sessao/porta_ui.h"

class QWidget;

namespace nevra::janela {

// Longest title, heading or message the task presentation shows.
inline constexpr int kLimiteTextoTarefa = 1024;

// mtdExibirMensagem: the task presentation; `legendaPrincipal` is the main window's caption.
// Returns the result code of the button pressed (0 when no dialog could be shown).
int mtdExibirMensagem(QWidget* dono, const QString& legendaPrincipal, const Mensagem& m);
// mtdExibirMensagemClassica.
int mtdExibirMensagemClassica(QWidget* dono, const QString& mensagem, int tipo, unsigned botoes,
                              const QString& cabecalho, const QString& legenda, int botaoPadrao);

// The save-file dialog of an engine request: its title and filter ("caption|pattern"), the extension
// added to a name typed without one, the proposed name (a bare name starts in `pasta`); it asks
// before overwriting. The chosen path, "" when cancelled.
QString dialogoSalvar(QWidget* dono, const PedidoArquivo& pedido, const QString& pasta);

}  // namespace nevra::janela
