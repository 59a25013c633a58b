#pragma once
// The operator's keyboard on a shown window: every key goes to the widget
// that has the focus, as the display delivers it (shortcut check first, then
// the key press), so a key reaches only what it reaches in the program.
#include <QApplication>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

// Shows the window and makes it the active one; false when the platform
// gives no active window.
inline bool Activar(QWidget& w) {
    w.show();
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w);
}

inline QWidget* Foco() { return QApplication::focusWidget(); }

inline void Enfocar(QWidget* w) {
    w->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
}

// One key, pressed and released on whatever has the focus at that moment.
inline void Pulsar(Qt::Key tecla, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& texto = {}) {
    QWidget* w = Foco();
    ASSERT_NE(w, nullptr) << "no widget has the focus";
    QTest::sendKeyEvent(QTest::Press, w, tecla, texto, mods);
    if (QWidget* sigue = Foco()) QTest::sendKeyEvent(QTest::Release, sigue, tecla, texto, mods);
}

// Types a text one key per character, with Shift for capitals and for the
// signs a Spanish keyboard gives with Shift.
inline void Teclear(const QString& texto) {
    for (const QChar c : texto) {
        const char16_t mayuscula = c.toUpper().unicode();
        const Qt::Key tecla = mayuscula < 0x100 ? static_cast<Qt::Key>(mayuscula) : Qt::Key_unknown;
        const bool shift = c.isUpper() || QStringLiteral("%_?¿!(*\"").contains(c);
        Pulsar(tecla, shift ? Qt::ShiftModifier : Qt::NoModifier, QString(c));
    }
}

// A letter composed with a dead key (´ then u gives ú): the display composes
// it only for a focus widget that says it takes input methods, and hands it
// over as a committed input-method text, not as a key press.
inline void Componer(const QString& letra) {
    QWidget* w = Foco();
    ASSERT_NE(w, nullptr) << "no widget has the focus";
    QInputMethodQueryEvent pregunta(Qt::ImEnabled);
    QApplication::sendEvent(w, &pregunta);
    ASSERT_TRUE(pregunta.value(Qt::ImEnabled).toBool()) << "the display would not compose the letter";
    QInputMethodEvent ev;
    ev.setCommitString(letra);
    QApplication::sendEvent(w, &ev);
}
