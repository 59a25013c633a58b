#pragma once
// The in-cell editor that both windows float over their grids: placed over
// the current cell, started from the key that opened it, and the grid
// scrolled one row when the cell is cut off at the bottom.
#include "platform/ui/FlexGrid.h"
#include "platform/ui/TextBox.h"

// Moves the editor over the current cell and shows it.
void UbicarEditor(vq::FlexGrid& grilla, vq::TextBox& Edt);
// A character typed on the grid passes the editor's key filter (the editor
// bound to the cell's column) before it opens the editor, as the following
// ones do: false when the cell refuses it (a letter on a quantity), which
// then opens nothing. Control keys and the blank always pass.
bool FiltrarApertura(const vq::TextBox& Edt, int& KeyAscii);
// A typed character replaces the cell's text; any other key starts from the
// cell's text with the caret at its end.
void TextoInicialEditor(const vq::FlexGrid& grilla, vq::TextBox& Edt, int KeyAscii);
// Scrolls one row when the current cell does not fit in the grid.
void DesplazarSiHaceFalta(vq::FlexGrid& grilla);
