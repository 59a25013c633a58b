#pragma once
// The conversion from Qt's key events to the suite's key codes, so window
// handlers keep the codes they test for.
#include "platform/ui/CodigosTecla.h"

#include <Qt>

class QKeyEvent;

namespace vq {

// The suite's code of a Qt key; 0 for a key it has no code for. The keypad
// modifier picks the keypad codes for digits and operators.
int CodigoTecla(int teclaQt, Qt::KeyboardModifiers mods = Qt::NoModifier);
int CodigoTecla(const QKeyEvent& ev);
// The Shift argument (1 shift, 2 ctrl, 4 alt, added) of Qt's modifiers.
int EstadoMayusculas(Qt::KeyboardModifiers mods);
// KeyPress's character code: the Windows-1252 code of the typed character
// (13 Enter, 8 Back, 27 Esc, 9 Tab, 1..26 for Ctrl+letter); 0 when the key
// types nothing, 63 ("?") for a character outside the code page.
int CodigoCaracter(const QKeyEvent& ev);
// The Qt key of a suite code, for tests and code that sends keys; Qt::Key_unknown
// when there is none.
Qt::Key TeclaQt(int codigo);

}  // namespace vq
