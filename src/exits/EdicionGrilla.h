#pragma once
// The rules of the in-cell editors, without the windows: which cells are
// edited, the editor's bound name and length by column, and where the cursor
// goes after a confirming key. The main window edits column 8 of its pending
// lines; the picker column 5 of its white position rows.
#include <QString>
#include <optional>

struct PropiedadesEditor {
    QString dataField;
    QString tag;
    int maxLength = 25;
    bool operator==(const PropiedadesEditor&) const = default;
};

// Main window (TextPropiedades): column 1 binds "IDARTICULO" with the
// article look-up tag, which every other column clears (a look-up from the
// transfer column must not offer articles); 7 "Cantidad"; 8
// "CantidadATransferir" with 11 characters.
PropiedadesEditor PropiedadesColumna(int columna);
// Main window (ColEdit): column 8 of a row with an article.
bool ColEditPendientes(int columna, const QString& articulo);

// Picker (TextPropiedades): column 5 binds "Cantidad" with 11 characters.
PropiedadesEditor PropiedadesColumnaSelector(int columna);

// What follows a confirming key in the editor (EditKeyCode).
struct MovimientoEditor {
    bool ocultarEditor = false;  // hidden without writing its text (Esc)
    bool focoGrilla = false;     // the grid takes the focus (and the message loop runs once)
    std::optional<int> fila;     // the new current row
    std::optional<int> columna;  // the new current column
    bool operator==(const MovimientoEditor&) const = default;
};

struct PosicionGrilla {
    int fila = 0, filas = 0, filasFijas = 1;
    int pagina = 1, ultimaPagina = 1;  // the main window's paged grid
};

// Main window: Enter goes to column 8 of the next row (on the last row of the
// last page it stays there; on an earlier page nothing moves), Up one row up,
// Down one row down to column 0, Esc hides the editor.
MovimientoEditor MovimientoPendientes(int tecla, const PosicionGrilla& g);
// Picker: the same, Enter and Down without pages.
MovimientoEditor MovimientoSelector(int tecla, const PosicionGrilla& g);
