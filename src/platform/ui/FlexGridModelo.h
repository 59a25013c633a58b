#pragma once
// What the flex grid holds, without drawing: the cells' texts and colours,
// the fixed rows and columns, column widths and row heights in twips, column
// alignment. One vector of cells, row after row, so a page of thousands of
// rows costs memory in proportion to its cells and nothing per cell widget.
// A loaded result's values become text when a cell is first read: a page
// shows a few dozen rows of thousands, and the rest may never be read.
#include <QString>
#include <memory>
#include <vector>

namespace vq {

class Tabla;
class Variant;

// Run-time errors of the grid, with the suite's numbers.
namespace errflex {
constexpr long kSubindice = 381;         // cell, column or row index out of range
constexpr long kFilaInvalida = 30009;    // Row, Rows, FixedRows or TopRow out of range
constexpr long kColumnaInvalida = 30010; // Col, Cols or FixedCols out of range
constexpr long kFilaFija = 30015;        // RemoveItem of a fixed row
// Raises the grid error of that number (VbError, source "FlexGrid").
[[noreturn]] void Fallar(long numero);
}  // namespace errflex

// ColAlignment values (the suite's flexAlign... codes).
namespace flex {
constexpr int AlignLeftTop = 0, AlignLeftCenter = 1, AlignLeftBottom = 2, AlignCenterTop = 3,
              AlignCenterCenter = 4, AlignCenterBottom = 5, AlignRightTop = 6, AlignRightCenter = 7,
              AlignRightBottom = 8, AlignGeneral = 9;  // General: numbers right, other text left
}  // namespace flex

struct CeldaFlex {
    QString texto;
    long fondo = 0;   // &HBBGGRR; 0 = the grid's own colour, as the suite reads an unset cell
    long frente = 0;
    bool pendiente = false;  // its text is still the loaded result's value
};

class FlexGridModelo {
public:
    FlexGridModelo();  // 2 rows, 2 columns, 1 fixed row and 1 fixed column

    int Rows() const { return rows_; }
    int Cols() const { return cols_; }
    int FixedRows() const { return fixedRows_; }
    int FixedCols() const { return fixedCols_; }
    // Fewer rows drop the last ones; more add empty ones. Never below the
    // fixed rows nor below 1.
    void SetRows(int n);
    void SetCols(int n);
    void SetFixedRows(int n);  // 0 .. Rows
    void SetFixedCols(int n);

    const QString& TextMatrix(int fila, int col) const { return Texto(Celda(fila, col), fila, col); }
    void SetTextMatrix(int fila, int col, const QString& texto);
    std::vector<qsizetype> LargosMaximos() const;  // of the texts of each column, every row
    long CellBackColor(int fila, int col) const { return Celda(fila, col).fondo; }
    void SetCellBackColor(int fila, int col, long color) { Celda(fila, col).fondo = color; }
    long CellForeColor(int fila, int col) const { return Celda(fila, col).frente; }
    void SetCellForeColor(int fila, int col, long color) { Celda(fila, col).frente = color; }

    // Twips; -1 = the grid's default; 0 hides.
    long ColWidth(int col) const;
    void SetColWidth(int col, long twips);
    long RowHeight(int fila) const;
    void SetRowHeight(int fila, long twips);
    int ColAlignment(int col) const;
    void SetColAlignment(int col, int alineacion);

    // Texts and colours of every cell emptied; rows, columns and widths stay.
    void Clear();
    // Widths, heights and alignments back to the defaults.
    void ClearStructure();
    // A row at `indice` (-1 = at the end) whose cells take the tab-separated
    // parts of `item` from column 0 on; parts beyond the last column are dropped.
    void AddItem(const QString& item, int indice = -1);
    void RemoveItem(int indice);
    // The rows of a result: one column per field after the fixed ones, the
    // field names in the last fixed row, one row per record (at least one).
    // Colours and heights go back to the defaults; widths of columns that
    // remain are kept. The rows are kept (shared) until another load, Clear
    // or a change that moves cells.
    void CargarTabla(std::shared_ptr<const Tabla> tabla);

    bool CeldaValida(int fila, int col) const { return fila >= 0 && fila < rows_ && col >= 0 && col < cols_; }

private:
    CeldaFlex& Celda(int fila, int col);
    const CeldaFlex& Celda(int fila, int col) const;
    // The cell's text, written from the loaded value on its first read.
    const QString& Texto(const CeldaFlex& celda, int fila, int col) const;
    Variant ValorCargado(int fila, int col) const;
    QString TextoCargado(int fila, int col) const;  // of a cell that holds no value: a name or nothing
    // Every cell's text written: before rows or fixed cells move.
    void EscribirCargadas();
    void ExigirColumna(int col) const;
    void ExigirFila(int fila) const;

    int rows_ = 2, cols_ = 2, fixedRows_ = 1, fixedCols_ = 1;
    // Row r, column c at r * cols_ + c; mutable: a first read writes the text.
    mutable std::vector<CeldaFlex> celdas_;
    std::shared_ptr<const Tabla> cargada_;  // the values of the cells still `pendiente`
    std::vector<long> anchos_;       // per column, twips
    std::vector<long> altos_;        // per row, twips
    std::vector<int> alineaciones_;  // per column
};

// Where a movement key takes the current cell. Moves stay among the rows and
// columns that are not fixed and skip hidden ones (width or height 0).
// `filasPagina` is the number of rows a page key moves. False when the key
// is not a movement key or there is nowhere to go.
bool DestinoTecla(const FlexGridModelo& m, int codigo, int shift, int fila, int col, int filasPagina,
                  int& nuevaFila, int& nuevaCol);

}  // namespace vq
