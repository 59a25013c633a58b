#pragma once
// Keys sent to a widget as the operator types them.
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

inline void Tecla(QWidget* w, int tecla, const QString& texto = {}, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent ev(QEvent::KeyPress, tecla, mods, texto);
    QApplication::sendEvent(w, &ev);
}

inline void Escribir(QWidget* w, const QString& texto) {
    for (QChar c : texto) Tecla(w, c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A') : c.unicode(), QString(c));
}
