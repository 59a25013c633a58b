#pragma once
// Spreadsheet export of what a flex grid shows: the visible columns only, a
// header row (white bold on blue, with borders), numbers as numbers (any
// sign; a decimal comma read as a point), codes as text, day/month/year
// dates as dates, column widths from the grid, and optionally one or two
// title lines with the server date. The operator names the .xlsx file
// through the file dialog; the workbook is written there and opened with the
// desktop's spreadsheet program, or the operator is told where it is.
#include <QString>
#include <cstdint>
#include <functional>
#include <map>

namespace vq {
class FlexGrid;
class HojaXlsx;
}  // namespace vq

struct OpcionesExportacion {
    QString titulo1, titulo2;
    int16_t columnaFecha[3] = {-1, -1, -1};  // sheet columns formatted as dates; -1 none
    // The ADO type of the field each grid column shows, when the caller
    // knows it (grid column -> 202, 3, ...). The values of a text field are
    // codes and stay text even when they look like numbers.
    std::map<int, int> tipoColumna;
};

// The grid's call: ExportaExcelHFlexGrid(grid, true, "", "", -1, -1, -1).
// Preview has no separate effect here: the saved workbook is always opened
// for the operator.
void ExportaExcelHFlexGrid(vq::FlexGrid& grid, bool preview, const QString& titulo1, const QString& titulo2,
                           int16_t columnaFecha1, int16_t columnaFecha2, int16_t columnaFecha3);
void ExportaExcelHFlexGrid(vq::FlexGrid& grid, bool preview, const OpcionesExportacion& opciones);

// Fills the sheet from the grid, telling `avance` the row being written
// (from 1 to Rows - 1). Used by the export; callable on its own.
void EscribirHojaGrilla(vq::HojaXlsx& hoja, const vq::FlexGrid& grid, const OpcionesExportacion& opciones,
                        const std::function<void(int fila, int ultima)>& avance = {});

// Opens a saved workbook for the operator (default: the desktop's program for
// the file); false when nothing could open it. Tests replace it; returns the
// previous one.
using AbrirLibro = std::function<bool(const QString& archivo)>;
AbrirLibro FijarAbrirLibro(AbrirLibro abrir);
