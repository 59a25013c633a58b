#pragma once
// The suite library's field navigation as the exits windows use it: boxes
// found by their bound field name, the keys that confirm a field, the focus
// moves, the key filter of each kind of field and the clearing of the header.
#include <QString>
#include <span>

class QWidget;
namespace vq {
class TextBox;
}

class ClsNavegacion {
public:
    // The index of the box bound to the name (compared without regard to
    // case or surrounding blanks); -1 when no box has it.
    int IndiceCampo(const QString& campo, std::span<vq::TextBox* const> cajas) const;
    // Enter, Esc and the Up and Down arrows confirm a field.
    bool EsTeclaAceptar(int KeyCode) const;
    // Enter and Down: to the next control of the window's tab order; Up: to
    // the previous one. Other keys: nothing.
    void MoverFoco(int KeyCode) const;
    // The characters a field takes: quantities digits, one sign and the
    // decimal point or comma; branch and number boxes digits; letters and
    // document types upper case. Control characters always pass; a refused
    // character becomes 0.
    void FiltrarTecla(const vq::TextBox& caja, int& KeyAscii) const;
    // Empties the document header (branch, number, letter, date); the
    // deposit, the motive and the filter boxes keep what start-up put there.
    void LimpiarCampos(std::span<vq::TextBox* const> cajas, const QString& tabla, const QString& conexion) const;
};

ClsNavegacion& Navegacion();

// The common set-up of a window: centred on the screen it opens on.
void PrepararForm(QWidget& ventana, int modo);
