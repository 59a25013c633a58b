/*
 * Maps Qt key values to the suite's vbKey codes and back, and builds the Shift mask and the
 * KeyPress character code from a key event. Digits, letters and F1 to F12 map by their offset
 * within the range, so each range is taken as running in the same order on both sides. Other keys
 * come from two tables, and the keypad table is consulted only when the keypad modifier is set.
 * TeclaQt runs the same rules backwards, so a code shared by two Qt keys gives the one listed
 * first: Tab rather than Backtab, Return rather than Enter.
 */
#include "platform/ui/Teclas.h"

#include "platform/suite/Cp1252.h"

#include <QKeyEvent>

namespace vq {

namespace {

struct Par {
    int qt;
    int vb;
};

// Keys whose code does not follow from Qt's value by a rule.
constexpr Par kFijas[] = {
    {Qt::Key_Backspace, vbKeyBack}, {Qt::Key_Tab, vbKeyTab}, {Qt::Key_Backtab, vbKeyTab},
    {Qt::Key_Clear, vbKeyClear}, {Qt::Key_Return, vbKeyReturn}, {Qt::Key_Enter, vbKeyReturn},
    {Qt::Key_Shift, vbKeyShift}, {Qt::Key_Control, vbKeyControl}, {Qt::Key_Alt, vbKeyMenu},
    {Qt::Key_Pause, vbKeyPause}, {Qt::Key_CapsLock, vbKeyCapital}, {Qt::Key_Escape, vbKeyEscape},
    {Qt::Key_Space, vbKeySpace}, {Qt::Key_PageUp, vbKeyPageUp}, {Qt::Key_PageDown, vbKeyPageDown},
    {Qt::Key_End, vbKeyEnd}, {Qt::Key_Home, vbKeyHome}, {Qt::Key_Left, vbKeyLeft}, {Qt::Key_Up, vbKeyUp},
    {Qt::Key_Right, vbKeyRight}, {Qt::Key_Down, vbKeyDown}, {Qt::Key_Print, vbKeyPrint},
    {Qt::Key_Insert, vbKeyInsert}, {Qt::Key_Delete, vbKeyDelete}, {Qt::Key_Help, vbKeyHelp},
    {Qt::Key_Semicolon, vbKeySemicolon}, {Qt::Key_Equal, vbKeyEqual}, {Qt::Key_Comma, vbKeyComma},
    {Qt::Key_Minus, vbKeyMinus}, {Qt::Key_Period, vbKeyPeriod}, {Qt::Key_Slash, vbKeySlash},
};

// Keypad operators, read only with the keypad modifier. The same Qt keys without it fall through
// to kFijas, so the keypad point gives vbKeyDecimal and the main-row point gives vbKeyPeriod.
constexpr Par kTeclado[] = {
    {Qt::Key_Asterisk, vbKeyMultiply}, {Qt::Key_Plus, vbKeyAdd}, {Qt::Key_Minus, vbKeySubtract},
    {Qt::Key_Period, vbKeyDecimal}, {Qt::Key_Comma, vbKeyDecimal}, {Qt::Key_Slash, vbKeyDivide},
};

}  // namespace

int CodigoTecla(int teclaQt, Qt::KeyboardModifiers mods) {
    if (mods & Qt::KeypadModifier) {
        // Qt gives the same Key_0..Key_9 for keypad and main-row digits, so only the modifier
        // tells them apart: keypad 7 gives vbKeyNumpad0 + 7. A keypad key found in neither case,
        // such as keypad Enter, goes on to the general rules below.
        if (teclaQt >= Qt::Key_0 && teclaQt <= Qt::Key_9) return vbKeyNumpad0 + (teclaQt - Qt::Key_0);
        for (const Par& p : kTeclado)
            if (p.qt == teclaQt) return p.vb;
    }
    if (teclaQt >= Qt::Key_0 && teclaQt <= Qt::Key_9) return vbKey0 + (teclaQt - Qt::Key_0);
    if (teclaQt >= Qt::Key_A && teclaQt <= Qt::Key_Z) return vbKeyA + (teclaQt - Qt::Key_A);
    if (teclaQt >= Qt::Key_F1 && teclaQt <= Qt::Key_F12) return vbKeyF1 + (teclaQt - Qt::Key_F1);
    for (const Par& p : kFijas)
        if (p.qt == teclaQt) return p.vb;
    // A key outside the ranges and both tables gives 0, which TextBox treats as a key without a
    // code.
    return 0;
}

int CodigoTecla(const QKeyEvent& ev) { return CodigoTecla(ev.key(), ev.modifiers()); }

int EstadoMayusculas(Qt::KeyboardModifiers mods) {
    return ((mods & Qt::ShiftModifier) ? vbShiftMask : 0) | ((mods & Qt::ControlModifier) ? vbCtrlMask : 0) |
           ((mods & Qt::AltModifier) ? vbAltMask : 0);
}

int CodigoCaracter(const QKeyEvent& ev) {
    switch (ev.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return vbKeyReturn;
    case Qt::Key_Backspace: return vbKeyBack;
    case Qt::Key_Escape: return vbKeyEscape;
    case Qt::Key_Tab: return vbKeyTab;
    }
    const QString t = ev.text();
    if (t.isEmpty()) {
        // Some platforms give no text for Ctrl+letter; the suite gives 1..26.
        if ((ev.modifiers() & Qt::ControlModifier) && ev.key() >= Qt::Key_A && ev.key() <= Qt::Key_Z)
            return ev.key() - Qt::Key_A + 1;
        return 0;
    }
    int b = ByteCp1252(t.at(0).unicode());
    return b < 0 ? '?' : b;
}

Qt::Key TeclaQt(int codigo) {
    if (codigo >= vbKey0 && codigo <= vbKey9) return static_cast<Qt::Key>(Qt::Key_0 + (codigo - vbKey0));
    if (codigo >= vbKeyA && codigo <= vbKeyZ) return static_cast<Qt::Key>(Qt::Key_A + (codigo - vbKeyA));
    if (codigo >= vbKeyF1 && codigo <= vbKeyF12) return static_cast<Qt::Key>(Qt::Key_F1 + (codigo - vbKeyF1));
    // Numpad codes come back as the plain digit keys, since a Qt::Key carries no modifier.
    if (codigo >= vbKeyNumpad0 && codigo <= vbKeyNumpad0 + 9)
        return static_cast<Qt::Key>(Qt::Key_0 + (codigo - vbKeyNumpad0));
    for (const Par& p : kFijas)
        if (p.vb == codigo) return static_cast<Qt::Key>(p.qt);
    for (const Par& p : kTeclado)
        if (p.vb == codigo) return static_cast<Qt::Key>(p.qt);
    return Qt::Key_unknown;
}

}  // namespace vq
