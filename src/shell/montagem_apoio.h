#pragma once
// Small helpers for building the main window's controls (internal to the window's sources).
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QString>

namespace nevra::janela::montagem {

template <class W>
inline W* nomear(W* w, const char* nome) {
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

inline QLabel* rotulo(const QString& texto, const char* nome, QWidget* pai = nullptr) {
    auto* l = nomear(new QLabel(texto, pai), nome);
    l->setTextFormat(Qt::PlainText);
    return l;
}

inline QFont fonteRelativa(const QFont& base, double fator, bool negrito = false) {
    QFont f = base;
    f.setPointSizeF(base.pointSizeF() * fator);
    f.setBold(negrito);
    return f;
}

// Texts of the design hold CR LF line breaks; a label breaks lines on LF.
inline QString quebras(const QString& s) {
    QString r = s;
    r.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return r;
}

inline QPushButton* botaoEtapa(const QString& texto, const char* nome) {
    auto* b = nomear(new QPushButton(texto), nome);
    b->setMinimumHeight(34);
    b->setFont(fonteRelativa(b->font(), 1.05, true));
    b->setEnabled(false);
    b->setFocusPolicy(Qt::StrongFocus);
    // The step that can be taken now stands out; the others stay grey.
    b->setStyleSheet(QStringLiteral(
        "QPushButton { padding: 4px 12px; border-radius: 4px; }"
        "QPushButton:enabled { background: #1f6fc5; color: white; border: 1px solid #174f8c; }"
        "QPushButton:enabled:hover { background: #2a7fd8; }"
        "QPushButton:enabled:pressed { background: #174f8c; }"
        "QPushButton:focus { border: 2px solid #f2b705; }"
        "QPushButton:disabled { background: #e6e8ec; color: #9aa0a8; border: 1px solid #c9ced6; }"));
    return b;
}

}  // namespace nevra::janela::montagem
