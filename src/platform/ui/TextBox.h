#pragma once
// Our text box in place of the suite's: a line edit with the members and
// events the windows use, widths and positions in twips, key codes as
// vbKey... values. KeyDown may set KeyCode to 0 to keep the box from acting
// on a key (arrows, Delete); KeyPress may change KeyAscii to type another
// character (Windows-1252 code) or set it to 0 to swallow it. Characters an
// input method composes (dead keys: á, ü) go through KeyPress as well.
#include <QLineEdit>
#include <functional>

namespace vq {

// No Q_OBJECT: the box adds no signals or slots of its own.
class TextBox : public QLineEdit {
public:
    explicit TextBox(QWidget* parent = nullptr);

    QString Text() const { return text(); }
    void SetText(const QString& t) { setText(t); }
    // Caret position from 0; past the end goes to the end.
    int SelStart() const { return cursorPosition(); }
    void SetSelStart(int pos);
    int MaxLength() const { return maxLength(); }
    void SetMaxLength(int n);  // 0: no limit
    // The bound field's name and the free tag, kept for the window's handlers.
    QString DataField;
    QString Tag;

    bool Visible() const { return isVisible(); }
    void SetVisible(bool v) { setVisible(v); }
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool v) { setEnabled(v); }
    void SetFocus() { setFocus(Qt::OtherFocusReason); }

    // Position and size in the container, twips.
    void Move(long left, long top, long width = -1, long height = -1);
    long Left() const;
    long Top() const;
    long Width() const;
    long Height() const;

    std::function<void()> Change, Click, DblClick, GotFocus, LostFocus;
    std::function<void(int& KeyCode, int& Shift)> KeyDown, KeyUp;
    std::function<void(int& KeyAscii)> KeyPress;
    // Button 1 left, 2 right, 4 middle (0 none); X and Y in twips within the box.
    std::function<void(int& Button, int& Shift, float& X, float& Y)> MouseDown, MouseMove;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void Raton(const std::function<void(int&, int&, float&, float&)>& evento, QMouseEvent* e);
};

}  // namespace vq
