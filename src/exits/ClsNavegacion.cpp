#include "exits/ClsNavegacion.h"

#include "platform/suite/Cp1252.h"
#include "platform/ui/Teclas.h"
#include "platform/ui/TextBox.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

namespace {

bool Es(const QString& campo, std::initializer_list<const char*> nombres) {
    for (const char* n : nombres)
        if (campo.compare(QLatin1String(n), Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool Enfocable(const QWidget* w) {
    return w && w->isEnabled() && w->isVisible() && (w->focusPolicy() & Qt::TabFocus);
}

}  // namespace

int ClsNavegacion::IndiceCampo(const QString& campo, std::span<vq::TextBox* const> cajas) const {
    const QString buscado = campo.trimmed();
    for (size_t i = 0; i < cajas.size(); ++i)
        if (cajas[i] && cajas[i]->DataField.trimmed().compare(buscado, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

bool ClsNavegacion::EsTeclaAceptar(int KeyCode) const {
    return KeyCode == vq::vbKeyReturn || KeyCode == vq::vbKeyEscape || KeyCode == vq::vbKeyUp ||
           KeyCode == vq::vbKeyDown;
}

void ClsNavegacion::MoverFoco(int KeyCode) const {
    const bool adelante = KeyCode == vq::vbKeyReturn || KeyCode == vq::vbKeyDown;
    if (!adelante && KeyCode != vq::vbKeyUp) return;
    QWidget* actual = QApplication::focusWidget();
    if (!actual) return;
    QWidget* w = actual;
    do {
        w = adelante ? w->nextInFocusChain() : w->previousInFocusChain();
    } while (w && w != actual && (!Enfocable(w) || w->window() != actual->window()));
    if (w && w != actual) w->setFocus(adelante ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void ClsNavegacion::FiltrarTecla(const vq::TextBox& caja, int& KeyAscii) const {
    if (KeyAscii < 32) return;
    // KeyAscii is a Windows-1252 code (€ is 128, Š 138).
    const QChar c = KeyAscii < 256 ? QChar(vq::CaracterCp1252(static_cast<unsigned char>(KeyAscii))) : QChar(KeyAscii);
    const QString campo = caja.DataField.trimmed();
    if (Es(campo, {"CantidadATransferir", "Cantidad"})) {
        if (!c.isDigit() && c != QLatin1Char('.') && c != QLatin1Char(',') && c != QLatin1Char('-')) KeyAscii = 0;
    } else if (Es(campo, {"SUCURSAL", "NUMERO", "SUCURSAL_Cpte", "NUMERO_Cpte"})) {
        if (!c.isDigit()) KeyAscii = 0;
    } else if (Es(campo, {"LETRA", "LETRA_Cpte", "TC_Cpte"})) {
        const int mayuscula = vq::ByteCp1252(c.toUpper().unicode());
        if (mayuscula >= 0) KeyAscii = mayuscula;
    }
}

void ClsNavegacion::LimpiarCampos(std::span<vq::TextBox* const> cajas, const QString&, const QString&) const {
    for (vq::TextBox* caja : cajas)
        if (caja && Es(caja->DataField.trimmed(), {"SUCURSAL", "NUMERO", "LETRA", "FECHA"})) caja->SetText(QString());
}

ClsNavegacion& Navegacion() {
    static ClsNavegacion n;
    return n;
}

void PrepararForm(QWidget& ventana, int) {
    const QScreen* pantalla = ventana.screen() ? ventana.screen() : QGuiApplication::primaryScreen();
    if (!pantalla) return;
    QRect r = ventana.frameGeometry();
    r.moveCenter(pantalla->availableGeometry().center());
    ventana.move(r.topLeft());
}
