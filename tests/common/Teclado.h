#pragma once
// Keys and clicks as the operator gives them: real Qt events sent to a widget.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

inline void Tecla(QWidget* w, int tecla, const QString& texto = {}, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent baja(QEvent::KeyPress, tecla, mods, texto);
    QApplication::sendEvent(w, &baja);
    QKeyEvent sube(QEvent::KeyRelease, tecla, mods, texto);
    QApplication::sendEvent(w, &sube);
}

// Types the text character by character.
inline void Escribir(QWidget* w, const QString& texto) {
    for (QChar c : texto) Tecla(w, c.toUpper().unicode(), QString(c));
}

inline void Enter(QWidget* w) { Tecla(w, Qt::Key_Return, QStringLiteral("\r")); }
