#pragma once
// Our control in place of the flex grid: a scroll area that draws the cells of
// its model itself (no widget per cell), with the fixed rows and columns
// frozen at the top and left. The members and events carry the suite's names
// and units: widths, heights and positions in twips, colours as &HBBGGRR,
// key codes as vbKey... values.
//
// Cell events (LeaveCell, EnterCell, RowColChange) come only from moving the
// current cell: by the user, or by code setting Row or Col, which the windows
// rely on (a Row change from code makes LeaveCell write the cell editor's text
// into the cell being left). Setting texts, colours, Rows/Cols, AddItem,
// RemoveItem, Clear and SetDataSource never raise them; a current cell that
// no longer exists moves silently into range.
#include "platform/ui/FlexGridModelo.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <functional>
#include <map>

namespace vq {

class Recordset;

class FlexGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget* parent = nullptr);

    // Structure. Fewer rows drop the last ones; more add empty ones.
    int Rows() const { return m_.Rows(); }
    void SetRows(int n);
    int Cols() const { return m_.Cols(); }
    void SetCols(int n);
    int FixedRows() const { return m_.FixedRows(); }
    void SetFixedRows(int n);
    int FixedCols() const { return m_.FixedCols(); }
    void SetFixedCols(int n);

    // The current cell. Any row or column may be made current from code, the
    // fixed ones included; the user's moves stay among the others.
    int Row() const { return fila_; }
    void SetRow(int fila);
    int Col() const { return col_; }
    void SetCol(int col);
    // First scrollable row shown; setting it scrolls (within the rows there are).
    int TopRow() const;
    void SetTopRow(int fila);

    QString Text() const { return m_.TextMatrix(fila_, col_); }
    void SetText(const QString& texto) { SetTextMatrix(fila_, col_, texto); }
    QString TextMatrix(int fila, int col) const { return m_.TextMatrix(fila, col); }
    // The longest text of each column.
    std::vector<qsizetype> LargosMaximos() const { return m_.LargosMaximos(); }
    void SetTextMatrix(int fila, int col, const QString& texto);
    // Cell `indice` counted row after row (TextArray(c) is row 0's cell c).
    QString TextArray(int indice) const;
    void SetTextArray(int indice, const QString& texto);

    // Colours of the current cell; 0 reads back for a cell never coloured and
    // sets the grid's own colour.
    long CellBackColor() const { return m_.CellBackColor(fila_, col_); }
    void SetCellBackColor(long color) { SetCellBackColor(fila_, col_, color); }
    long CellForeColor() const { return m_.CellForeColor(fila_, col_); }
    void SetCellForeColor(long color) { SetCellForeColor(fila_, col_, color); }
    // The same for any cell without making it current (no cell events).
    long CellBackColor(int fila, int col) const { return m_.CellBackColor(fila, col); }
    void SetCellBackColor(int fila, int col, long color);
    long CellForeColor(int fila, int col) const { return m_.CellForeColor(fila, col); }
    void SetCellForeColor(int fila, int col, long color);

    // Twips. 0 hides the column (and reads back 0); -1 restores the default,
    // which reads back as its width in twips.
    long ColWidth(int col) const;
    void SetColWidth(int col, long twips);
    long RowHeight(int fila) const;
    void SetRowHeight(int fila, long twips);
    int ColAlignment(int col) const { return m_.ColAlignment(col); }
    void SetColAlignment(int col, int alineacion);
    // What the last fixed row shows over a column in place of its text (the
    // field name the code still reads there); empty shows the text itself.
    // ClearStructure drops them.
    QString ColCaption(int col) const;
    void SetColCaption(int col, const QString& titulo);

    // The current cell's rectangle in twips, relative to the control, for an
    // edit box laid over it. Reading them scrolls a cell that is wholly out
    // of sight into view; a cell partly shown stays where it is.
    long CellLeft();
    long CellTop();
    long CellWidth();
    long CellHeight();

    // The control's own rectangle in its container, twips.
    long Left() const;
    long Top() const;
    long Width() const;
    long Height() const;
    // Width of a text in the control's font, twips.
    long TextWidth(const QString& texto) const;

    void Clear();           // texts and colours of every cell
    void ClearStructure();  // widths, heights and alignments back to the defaults
    void AddItem(const QString& item, int indice = -1);  // tab-separated cells
    void RemoveItem(int indice);
    // Binds the rows of a result (copied; the recordset may close afterwards):
    // the field names in the last fixed row, one row per record. nullptr
    // ("nothing") leaves the fixed rows and one empty row, all texts cleared.
    void SetDataSource(const Recordset* rs);

    bool Redraw() const { return redraw_; }
    void SetRedraw(bool v);
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool v) { setEnabled(v); }
    void SetFocus();

    // Events, named as the suite's; arguments by reference may be changed by
    // the handler: KeyCode 0 keeps the grid from moving on that key.
    std::function<void()> Click, DblClick, EnterCell, LeaveCell, RowColChange, GotFocus, LostFocus, Scroll;
    std::function<void(int& KeyCode, int& Shift)> KeyDown, KeyUp;
    std::function<void(int& KeyAscii)> KeyPress;
    // Button 1 left, 2 right, 4 middle; X and Y in twips relative to the control.
    std::function<void(int& Button, int& Shift, float& X, float& Y)> MouseDown;

    const FlexGridModelo& Modelo() const { return m_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void Repintar();
    // Moves the current cell raising LeaveCell, EnterCell and RowColChange.
    void MoverCelda(int fila, int col);
    const QString& TextoVisible(int fila, int col) const;
    void AjustarCeldaActual();  // silent: keeps Row/Col inside the grid
    void Cambio(bool estructura = false);
    void AsegurarBarras() const;
    void ActualizarBarras();
    // Scrolls so the current cell is wholly shown; with `soloSiOculta`, only
    // when nothing of it is shown.
    void VerCeldaActual(bool soloSiOculta);

    // Geometry in pixels, relative to the viewport.
    int AnchoPx(int col) const;
    int AltoPx(int fila) const;
    int XCol(int col) const;
    int YFila(int fila) const;
    int AnchoFijo() const;
    int AltoFijo() const;
    int LeftCol() const;
    int FilasPorPagina() const;
    int ColumnasPorPagina() const;
    bool Celda(QPoint p, int& fila, int& col) const;  // hit test
    QRect RectCelda(int fila, int col) const;

    void PintarCelda(QPainter& p, int fila, int col, const QRect& r) const;

    FlexGridModelo m_;
    int fila_ = 1, col_ = 1;
    bool redraw_ = true;
    bool barrasSucias_ = true;
    bool silencioScroll_ = false;
    bool dobleClic_ = false;
    bool pulsado_ = false;
    int altoDefecto_ = 20;
    int anchoDefecto_ = 64;
    mutable QHash<QString, int> medidas_;  // TextWidth's texts, in pixels
    mutable QFont fuenteMedida_;
    mutable int dpiMedida_ = 0;
    std::map<int, QString> titulos_;
};

}  // namespace vq
