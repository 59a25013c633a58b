#include "exits/EditorCelda.h"

#include "platform/ui/Teclas.h"

void UbicarEditor(vq::FlexGrid& grilla, vq::TextBox& Edt) {
    Edt.Move(grilla.Left() + grilla.CellLeft(), grilla.Top() + grilla.CellTop(), grilla.CellWidth(),
             grilla.CellHeight());
    Edt.raise();
    Edt.SetVisible(true);
}

void TextoInicialEditor(const vq::FlexGrid& grilla, vq::TextBox& Edt, int KeyAscii) {
    if (KeyAscii > vq::vbKeySpace || KeyAscii < 0) {
        Edt.SetText(QString(QChar(KeyAscii)));
        Edt.SetSelStart(1);
    } else {
        Edt.SetText(grilla.Text());
        Edt.SetSelStart(1000);
    }
}

void DesplazarSiHaceFalta(vq::FlexGrid& grilla) {
    if (grilla.Height() < grilla.CellTop() + grilla.CellHeight()) grilla.SetTopRow(grilla.TopRow() + 1);
}
