/*
 * Wraps a QLineEdit so the windows' handlers see the suite's events: key codes from Teclas,
 * positions in twips from Twips, and handlers that take their arguments by reference. Key and
 * character handlers run before the line edit acts, so what they leave in KeyCode or KeyAscii
 * decides what the edit does. Click, double-click and focus handlers run after it.
 */
#include "platform/ui/TextBox.h"

#include "platform/suite/Cp1252.h"
#include "platform/ui/Teclas.h"
#include "platform/ui/Twips.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

namespace vq {

namespace {

// An empty handler is skipped. Arguments go by reference, so a handler's change is seen by the
// caller.
template <class F, class... A>
void Lanzar(const F& evento, A&... args) {
    if (!evento) return;
    F copia = evento;  // the handler may replace itself
    copia(args...);
}

int Boton(Qt::MouseButtons b) {
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}

}  // namespace

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, [this] { Lanzar(Change); });
}

void TextBox::SetSelStart(int pos) { setCursorPosition(std::clamp(pos, 0, static_cast<int>(text().size()))); }

// A limit of 0 or less sets 32767, QLineEdit's own default.
void TextBox::SetMaxLength(int n) { setMaxLength(n <= 0 ? 32767 : n); }

// A negative width or height keeps the current size. At 96 dpi, where a pixel is 15 twips, a left
// of 1440 lands at pixel 96.
void TextBox::Move(long left, long top, long width, long height) {
    const int w = width < 0 ? this->width() : TwipsAPixelesX(width);
    const int h = height < 0 ? this->height() : TwipsAPixelesY(height);
    setGeometry(TwipsAPixelesX(left), TwipsAPixelesY(top), w, h);
}

// Reading back is not always exact: at 96 dpi, 1450 twips set 97 pixels (96.67 rounded), which
// read back as 1455.
long TextBox::Left() const { return PixelesATwipsX(x()); }
long TextBox::Top() const { return PixelesATwipsY(y()); }
long TextBox::Width() const { return PixelesATwipsX(width()); }
long TextBox::Height() const { return PixelesATwipsY(height()); }

void TextBox::keyPressEvent(QKeyEvent* e) {
    int codigo = CodigoTecla(*e);
    const bool tecla = codigo != 0;
    int shift = EstadoMayusculas(e->modifiers());
    if (tecla) Lanzar(KeyDown, codigo, shift);
    const int original = CodigoCaracter(*e);
    // A key that types nothing goes to the edit unless KeyDown turned a known code into 0; a key
    // without a code always goes to it.
    if (original == 0) {
        if (!tecla || codigo != 0) QLineEdit::keyPressEvent(e);  // KeyCode 0: the box does nothing
        return;
    }
    int ascii = original;
    Lanzar(KeyPress, ascii);
    if (ascii == original || isReadOnly()) {  // a read-only box ignores what is typed
        QLineEdit::keyPressEvent(e);
    } else if (ascii >= 32 && ascii < 256) {
        insert(QString(QChar(CaracterCp1252(static_cast<unsigned char>(ascii)))));
    } else if (ascii == vbKeyBack) {
        backspace();
    }  // 0 swallows the character
}

void TextBox::inputMethodEvent(QInputMethodEvent* e) {
    if (!KeyPress || e->commitString().isEmpty()) {
        QLineEdit::inputMethodEvent(e);
        return;
    }
    // Each committed character is a typed one: KeyPress keeps, changes or
    // swallows it, as for a key.
    QString texto;
    for (const QChar c : e->commitString()) {
        // A character outside the code page reaches KeyPress as 63; if KeyPress leaves it
        // unchanged, the original character is typed, not the question mark. Changed codes outside
        // 32..255, 8 included, drop the character.
        const int byte = ByteCp1252(c.unicode());
        const int original = byte < 0 ? '?' : byte;
        int ascii = original;
        Lanzar(KeyPress, ascii);
        if (ascii == original) texto += c;
        else if (ascii >= 32 && ascii < 256) texto += QChar(CaracterCp1252(static_cast<unsigned char>(ascii)));
    }
    // The rebuilt event keeps the preedit text, attributes and replacement range, so only the
    // committed text differs.
    QInputMethodEvent filtrado(e->preeditString(), e->attributes());
    filtrado.setCommitString(texto, e->replacementStart(), e->replacementLength());
    QLineEdit::inputMethodEvent(&filtrado);
}

void TextBox::keyReleaseEvent(QKeyEvent* e) {
    int codigo = CodigoTecla(*e);
    int shift = EstadoMayusculas(e->modifiers());
    // Auto-repeat releases are skipped, so a held key gives one KeyUp, while the edit still sees
    // every release.
    if (codigo != 0 && !e->isAutoRepeat()) Lanzar(KeyUp, codigo, shift);
    QLineEdit::keyReleaseEvent(e);
}

void TextBox::Raton(const std::function<void(int&, int&, float&, float&)>& evento, QMouseEvent* e) {
    // The event's own button is added to the held ones, so a button just pressed is counted. Left
    // plus right gives 3.
    int boton = Boton(e->buttons() | e->button());
    int shift = EstadoMayusculas(e->modifiers());
    float x = static_cast<float>(PixelesATwipsX(e->position().toPoint().x()));
    float y = static_cast<float>(PixelesATwipsY(e->position().toPoint().y()));
    Lanzar(evento, boton, shift, x, y);
}

void TextBox::mousePressEvent(QMouseEvent* e) {
    Raton(MouseDown, e);
    QLineEdit::mousePressEvent(e);
}

void TextBox::mouseReleaseEvent(QMouseEvent* e) {
    QLineEdit::mouseReleaseEvent(e);
    // Click comes only for a left release inside the box, so pressing and then dragging off the
    // box gives none.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) Lanzar(Click);
}

void TextBox::mouseDoubleClickEvent(QMouseEvent* e) {
    QLineEdit::mouseDoubleClickEvent(e);
    Lanzar(DblClick);
}

void TextBox::mouseMoveEvent(QMouseEvent* e) {
    Raton(MouseMove, e);
    QLineEdit::mouseMoveEvent(e);
}

void TextBox::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    Lanzar(GotFocus);
}

void TextBox::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    Lanzar(LostFocus);
}

}  // namespace vq
