#include "exits/EditorCelda.h"

#include "exits/ClsNavegacion.h"
#include "platform/suite/Cp1252.h"
#include "platform/ui/Teclas.h"

void UbicarEditor(vq::FlexGrid& grilla, vq::TextBox& Edt) {
    Edt.Move(grilla.Left() + grilla.CellLeft(), grilla.Top() + grilla.CellTop(), grilla.CellWidth(),
             grilla.CellHeight());
    Edt.raise();
    Edt.SetVisible(true);
}

bool FiltrarApertura(const vq::TextBox& Edt, int& KeyAscii) {
    if (KeyAscii <= vq::vbKeySpace) return true;
    Navegacion().FiltrarTecla(Edt, KeyAscii);
    return KeyAscii != 0;
}

void TextoInicialEditor(const vq::FlexGrid& grilla, vq::TextBox& Edt, int KeyAscii) {
    if (KeyAscii > vq::vbKeySpace || KeyAscii < 0) {
        // KeyAscii is a Windows-1252 code.
        const bool byte = KeyAscii >= 0 && KeyAscii < 256;
        Edt.SetText(QString(byte ? QChar(vq::CaracterCp1252(static_cast<unsigned char>(KeyAscii))) : QChar(KeyAscii)));
        Edt.SetSelStart(1);
    } else {
        Edt.SetText(grilla.Text());
        Edt.SetSelStart(1000);
    }
}

void DesplazarSiHaceFalta(vq::FlexGrid& grilla) {
    if (grilla.Height() < grilla.CellTop() + grilla.CellHeight()) grilla.SetTopRow(grilla.TopRow() + 1);
}
