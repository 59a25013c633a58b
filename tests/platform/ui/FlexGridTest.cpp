// The flex grid's contents: structure, texts, colours, widths, binding a
// result, and where the movement keys lead.
#include "platform/ado/Recordset.h"
#include "platform/tipos/VbError.h"
#include "platform/ui/Colores.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Teclas.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QImage>
#include <functional>
#include <gtest/gtest.h>

using namespace vq;

namespace {

// Nombre gives each cell a text naming its own position, e.g. Nombre(2, 3) is "2,3", so a test can
// tell where a text came from after rows or columns move.
QString Nombre(int r, int c) { return QStringLiteral("%1,%2").arg(r).arg(c); }

// Writes Nombre into every cell of the current Rows() by Cols() shape, fixed cells included, so it
// must run after the grid is sized.
void Llenar(FlexGrid& g) {
    for (int r = 0; r < g.Rows(); ++r)
        for (int c = 0; c < g.Cols(); ++c) g.SetTextMatrix(r, c, Nombre(r, c));
}

// Returns the Number() of the VbError that f throws, or 0 when f returns normally; exceptions of
// any other type are not caught here.
long ErrorDe(const std::function<void()>& f) {
    try {
        f();
    } catch (const VbError& e) {
        return e.Number();
    }
    return 0;
}

}  // namespace

// A new grid is 2 by 2 with one fixed row and one fixed column. The current cell is the first
// non-fixed cell, 1,1, and a colour of 0 means the cell was never coloured.
TEST(FlexGridEstructura, NewGridHasTheSuitesShape) {
    FlexGrid g;
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.Cols(), 2);
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_EQ(g.FixedCols(), 1);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Col(), 1);
    EXPECT_EQ(g.Text(), QString());
    EXPECT_EQ(g.CellBackColor(), 0);
}

// Shrinking drops the texts beyond the new size, and growing again adds empty cells rather than
// bringing those texts back.
TEST(FlexGridEstructura, RowsAndColsKeepTheTextsThatRemain) {
    FlexGrid g;
    g.SetRows(5);
    g.SetCols(4);
    Llenar(g);

    g.SetRows(3);  // drops rows 3 and 4
    g.SetRows(6);  // three empty rows at the end
    ASSERT_EQ(g.Rows(), 6);
    // Cell 2,3 lies inside both sizes, so it survives the shrink to 3 rows and the regrow to 6.
    EXPECT_EQ(g.TextMatrix(2, 3), Nombre(2, 3));
    for (int r = 3; r < 6; ++r) EXPECT_EQ(g.TextMatrix(r, 1), QString()) << r;

    // Cutting to 2 columns and regrowing to 3 loses column 2's text but keeps column 1's.
    g.SetCols(2);
    g.SetCols(3);
    EXPECT_EQ(g.TextMatrix(1, 1), Nombre(1, 1));
    EXPECT_EQ(g.TextMatrix(1, 2), QString());
}

// Shrinking past the current cell raises no error: the cell is clamped to the last row and column
// that remain, so row 8 becomes 3 and column 5 becomes 2.
TEST(FlexGridEstructura, CurrentCellFollowsShrinkingSilently) {
    FlexGrid g;
    g.SetRows(10);
    g.SetCols(6);
    g.SetRow(8);
    g.SetCol(5);
    g.SetRows(4);
    g.SetCols(3);
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.Col(), 2);
    g.SetFixedRows(3);  // the current row is no header: it stays clear of the fixed rows
    EXPECT_EQ(g.Row(), 3);
}

// Out-of-range indexes on cell accessors raise kSubindice. The Row, Col, TopRow, Rows, Cols,
// FixedRows, AddItem and RemoveItem calls raise a row- or column-specific number instead, and
// removing a fixed row raises kFilaFija.
TEST(FlexGridEstructura, BadIndexesRaiseTheGridErrors) {
    FlexGrid g;
    g.SetRows(3);
    g.SetCols(3);
    const struct {
        const char* caso;
        std::function<void()> f;
        long numero;
    } casos[] = {
        {"TextMatrix row", [&] { g.TextMatrix(3, 0); }, errflex::kSubindice},
        {"TextMatrix col", [&] { g.SetTextMatrix(0, -1, "x"); }, errflex::kSubindice},
        {"cell colour", [&] { g.SetCellBackColor(9, 0, vbRed); }, errflex::kSubindice},
        {"ColWidth", [&] { g.SetColWidth(3, 100); }, errflex::kSubindice},
        {"RowHeight", [&] { g.RowHeight(-1); }, errflex::kSubindice},
        {"TextArray", [&] { g.TextArray(9); }, errflex::kSubindice},
        {"Row", [&] { g.SetRow(3); }, errflex::kFilaInvalida},
        {"Col", [&] { g.SetCol(-1); }, errflex::kColumnaInvalida},
        {"TopRow", [&] { g.SetTopRow(7); }, errflex::kFilaInvalida},
        {"Rows 0", [&] { g.SetRows(0); }, errflex::kFilaInvalida},
        {"Cols 0", [&] { g.SetCols(0); }, errflex::kColumnaInvalida},
        {"FixedRows above Rows", [&] { g.SetFixedRows(4); }, errflex::kFilaInvalida},
        {"AddItem past the end", [&] { g.AddItem("x", 5); }, errflex::kFilaInvalida},
        {"RemoveItem fixed", [&] { g.RemoveItem(0); }, errflex::kFilaFija},
        {"RemoveItem missing", [&] { g.RemoveItem(3); }, errflex::kFilaInvalida},
    };
    for (const auto& c : casos) EXPECT_EQ(ErrorDe(c.f), c.numero) << c.caso;
    // None of the failing calls changed the grid's 3 by 3 shape.
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.Cols(), 3);
}

// Text reads and writes the cell at Row() and Col(). TextArray numbers cells row after row, so
// index = row * Cols() + col: with 4 columns, 2 is 0,2, 4 is 1,0 and 5 is 1,1.
TEST(FlexGridCeldas, TextIsTheCurrentCellAndTextArrayCountsRowAfterRow) {
    FlexGrid g;
    g.SetRows(3);
    g.SetCols(4);
    Llenar(g);
    g.SetRow(2);
    g.SetCol(3);
    EXPECT_EQ(g.Text(), Nombre(2, 3));
    g.SetText(QStringLiteral("nuevo"));
    EXPECT_EQ(g.TextMatrix(2, 3), QStringLiteral("nuevo"));
    EXPECT_EQ(g.TextArray(2), Nombre(0, 2));  // the header of column 2
    EXPECT_EQ(g.TextArray(5), Nombre(1, 1));
    g.SetTextArray(4, QStringLiteral("A"));
    EXPECT_EQ(g.TextMatrix(1, 0), QStringLiteral("A"));
}

// AddItem splits its text at tabs, one part per column from column 0. Parts past the last column
// are dropped and missing parts leave empty cells. Without an index the row goes at the end; with
// index 1 it goes before row 1 and shifts the rows below down.
TEST(FlexGridCeldas, AddItemSplitsAtTabsAndRemoveItemClosesTheGap) {
    FlexGrid g;
    g.SetCols(3);
    g.SetTextMatrix(1, 1, QStringLiteral("primera"));
    g.SetCellBackColor(1, 1, vbRed);

    g.AddItem(QStringLiteral("P1\tDeposito\t5\tsobra"));  // the fourth part has no column
    g.AddItem(QStringLiteral("P0\tArriba"), 1);           // before row 1
    // Trace: the header and "primera" make 2 rows, the P1 row is appended as row 2, then P0 is
    // inserted at 1. That leaves P0 at 1, "primera" at 2 and P1 at 3.
    ASSERT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.TextMatrix(1, 0), QStringLiteral("P0"));
    EXPECT_EQ(g.TextMatrix(1, 1), QStringLiteral("Arriba"));
    EXPECT_EQ(g.TextMatrix(1, 2), QString());
    EXPECT_EQ(g.TextMatrix(2, 1), QStringLiteral("primera"));
    EXPECT_EQ(g.CellBackColor(2, 1), vbRed);  // colours travel with their row
    EXPECT_EQ(g.TextMatrix(3, 2), QStringLiteral("5"));

    // Removing row 2 takes its red colour with it, so P1 moves up to row 2 uncoloured.
    g.RemoveItem(2);
    ASSERT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.TextMatrix(2, 0), QStringLiteral("P1"));
    EXPECT_EQ(g.CellBackColor(2, 1), 0);
    g.RemoveItem(2);
    // Removing every scrollable row leaves only the header, and the current row falls back to 0.
    g.RemoveItem(1);  // the last scrollable row may go too
    EXPECT_EQ(g.Rows(), 1);
    EXPECT_EQ(g.Row(), 0);
}

// Clear empties the texts and both colours of every cell, fixed ones included. It keeps Rows, Cols
// and widths, so column 2 stays hidden at width 0 until ClearStructure restores a default width.
TEST(FlexGridCeldas, ClearEmptiesTextsAndColoursButKeepsTheShape) {
    FlexGrid g;
    g.SetRows(4);
    g.SetCols(3);
    Llenar(g);
    g.SetColWidth(2, 0);
    g.SetCellBackColor(2, 2, vbYellow);
    g.SetCellForeColor(0, 1, vbBlue);
    g.Clear();
    EXPECT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.Cols(), 3);
    EXPECT_EQ(g.ColWidth(2), 0);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(g.TextMatrix(r, c), QString());
            EXPECT_EQ(g.CellBackColor(r, c), 0);
            EXPECT_EQ(g.CellForeColor(r, c), 0);
        }
    g.ClearStructure();
    EXPECT_GT(g.ColWidth(2), 0);
}

// Colours are stored and returned exactly as the Long given, system colours and their negative
// form included, with nothing converted. The one-argument setter acts on the current cell, which
// the test reads back both ways.
TEST(FlexGridColores, ValuesReadBackAsSet) {
    FlexGrid g;
    g.SetRows(3);
    g.SetCols(3);
    const long valores[] = {vbRed, RGB(192, 232, 232), 0xFFFFFF, 0xE0E0E0, 0x54FF, vbButtonFace,
                            -2147483633L /* the same system colour read as a negative Long */};
    for (long v : valores) {
        g.SetCellBackColor(v);
        g.SetCellForeColor(2, 2, v);
        EXPECT_EQ(g.CellBackColor(), v);
        EXPECT_EQ(g.CellBackColor(g.Row(), g.Col()), v);
        EXPECT_EQ(g.CellForeColor(2, 2), v);
    }
    // Cell 2,1 was never set, so it reads 0, the unset value, rather than a white colour value.
    EXPECT_EQ(g.CellBackColor(2, 1), 0);  // never coloured: not white in the windows' sense
    g.SetCellBackColor(0);
    EXPECT_EQ(g.CellBackColor(), 0);
}

// A width of 0 hides a column and reads back as 0. A width of -1 restores the default, which reads
// as a positive width.
TEST(FlexGridAnchos, ZeroHidesTheColumnAndReadsBackZero) {
    FlexGrid g;
    g.SetCols(4);
    const long defecto = g.ColWidth(2);
    EXPECT_GT(defecto, 50);  // the default reads as its width, so it counts as visible
    g.SetColWidth(1, 1500);
    g.SetColWidth(2, 0);
    EXPECT_EQ(g.ColWidth(1), 1500);
    EXPECT_EQ(g.ColWidth(2), 0);
    g.SetColWidth(2, -1);
    EXPECT_EQ(g.ColWidth(2), defecto);
    g.SetRowHeight(1, 0);
    EXPECT_EQ(g.RowHeight(1), 0);
}

// Binding makes Cols the field count plus the fixed column, and Rows the record count plus the
// header. Header cells get the field names while cell 0,0 stays empty. A Null shows as an empty
// cell and numbers show as plain text such as "2.5" and "-3".
TEST(FlexGridEnlace, ResultFillsHeadersAndRows) {
    auto tabla = std::make_shared<Tabla>();
    tabla->columnas = {{QStringLiteral("IdArticulo"), tipo::kText, 25}, {QStringLiteral("Cantidad"), tipo::kDouble, 8}};
    tabla->AgregarFila({Variant(QStringLiteral("A1")), Variant(2.5)});
    tabla->AgregarFila({Variant::Null(), Variant(-3)});
    tabla->AgregarFila({Variant(QStringLiteral("B'2")), Variant(0.0)});
    Recordset rs = Recordset::Sobre(tabla);

    FlexGrid g;
    g.SetCols(5);
    g.SetColWidth(1, 0);
    g.SetColWidth(4, 3000);
    g.SetCellBackColor(1, 1, vbRed);
    g.SetDataSource(&rs);
    // The grid already holds the rows, so closing the recordset after binding changes nothing in
    // it.
    rs.Close();  // the grid keeps its copy

    ASSERT_EQ(g.Rows(), 4);
    ASSERT_EQ(g.Cols(), 3);
    EXPECT_EQ(g.TextMatrix(0, 0), QString());
    EXPECT_EQ(g.TextMatrix(0, 1), QStringLiteral("IdArticulo"));
    EXPECT_EQ(g.TextMatrix(0, 2), QStringLiteral("Cantidad"));
    EXPECT_EQ(g.TextMatrix(1, 2), QStringLiteral("2.5"));
    EXPECT_EQ(g.TextMatrix(2, 1), QString());
    EXPECT_EQ(g.TextMatrix(2, 2), QStringLiteral("-3"));
    EXPECT_EQ(g.TextMatrix(3, 1), QStringLiteral("B'2"));
    // Colours set before binding are cleared, while column 1's hidden width survives because
    // column 1 still exists.
    EXPECT_EQ(g.CellBackColor(1, 1), 0);
    EXPECT_EQ(g.ColWidth(1), 0);  // widths of the columns that remain are kept

    // Unbinding returns the grid to the default 2 rows with an empty header.
    g.SetDataSource(nullptr);
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.TextMatrix(0, 1), QString());
}

// A page loaded over another one, with other columns and fewer rows, keeps
// nothing of it: no text (row numbers in the fixed column included) and no
// colour, in any cell.
TEST(FlexGridEnlace, ALoadOverAnotherPageKeepsNothingOfIt) {
    auto grande = std::make_shared<Tabla>();
    grande->columnas = {{QStringLiteral("A"), tipo::kText, 5}, {QStringLiteral("B"), tipo::kText, 5}};
    for (int i = 0; i < 5; ++i) grande->AgregarFila({Variant(QStringLiteral("a%1").arg(i)), Variant(i)});
    auto chica = std::make_shared<Tabla>();
    chica->columnas = {{QStringLiteral("X"), tipo::kText, 5}, {QStringLiteral("Y"), tipo::kText, 5},
                       {QStringLiteral("Z"), tipo::kText, 5}};
    chica->AgregarFila({Variant(QStringLiteral("Ñandú")), Variant::Null(), Variant(QStringLiteral("O'Brien"))});
    FlexGrid g;
    Recordset rs = Recordset::Sobre(grande);
    g.SetDataSource(&rs);
    // Every cell is overwritten with text and both colours, so anything left over after the second
    // load would show.
    for (int r = 0; r < g.Rows(); ++r)
        for (int c = 0; c < g.Cols(); ++c) {
            g.SetTextMatrix(r, c, QStringLiteral("viejo"));
            g.SetCellBackColor(r, c, vbRed);
            g.SetCellForeColor(r, c, vbRed);
        }
    rs = Recordset::Sobre(chica);
    g.SetDataSource(&rs);
    ASSERT_EQ(g.Rows(), 2);
    ASSERT_EQ(g.Cols(), 4);
    const QString esperado[2][4] = {{"", "X", "Y", "Z"}, {"", "Ñandú", "", "O'Brien"}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(g.TextMatrix(r, c), esperado[r][c]) << r << "," << c;
            EXPECT_EQ(g.CellBackColor(r, c), 0) << r << "," << c;
            EXPECT_EQ(g.CellForeColor(r, c), 0) << r << "," << c;
        }
    // LargosMaximos holds each column's longest text in characters, header included. Column 0 is
    // empty (0), X/"Ñandú" gives 5, Y and an empty Null cell give 1, and Z/"O'Brien" gives 7.
    EXPECT_EQ(g.LargosMaximos(), (std::vector<qsizetype>{0, 5, 1, 7}));
}

// A loaded page's cells are written from its values when first read: a
// change that moves rows or fixed cells before any read leaves every cell,
// and every column's longest text, as they are in a page read whole first.
TEST(FlexGridEnlace, ALoadedPageReadsTheSameWhateverMovesBeforeItIsRead) {
    auto tabla = std::make_shared<Tabla>();
    tabla->columnas = {{QStringLiteral("Código"), tipo::kText, 10}, {QStringLiteral("Cantidad"), tipo::kDouble, 8},
                       {QStringLiteral("Grupo"), tipo::kInteger, 4}};
    tabla->AgregarFila({Variant(QStringLiteral("  00012 ")), Variant(-1234.25), Variant(-7)});
    tabla->AgregarFila({Variant(QStringLiteral("Ñandú O'Brien")), Variant::Null(), Variant(123456789L)});
    tabla->AgregarFila({Variant(QStringLiteral("")), Variant(0.1 + 0.2), Variant::Null()});
    tabla->AgregarFila({Variant::Null(), Variant(1e20), Variant(0)});
    // Each change is applied both to a page whose cells were all read first and to a page never
    // read. Both must then show the same cells and the same longest lengths.
    const std::pair<const char*, std::function<void(FlexGridModelo&)>> cambios[] = {
        {"nada", [](FlexGridModelo&) {}},
        {"fila agregada arriba", [](FlexGridModelo& m) { m.AddItem(QStringLiteral("x\ty"), 1); }},
        {"fila quitada", [](FlexGridModelo& m) { m.RemoveItem(2); }},
        {"dos filas fijas", [](FlexGridModelo& m) { m.SetFixedRows(2); }},
        {"sin columna fija", [](FlexGridModelo& m) { m.SetFixedCols(0); }},
        {"columna quitada", [](FlexGridModelo& m) { m.SetCols(3); }},
        {"filas de menos y de mas", [](FlexGridModelo& m) { m.SetRows(3); m.SetRows(7); }},
        {"celda escrita", [](FlexGridModelo& m) { m.SetTextMatrix(2, 1, QStringLiteral("á")); }},
    };
    for (const auto& [que, cambio] : cambios) {
        SCOPED_TRACE(que);
        FlexGridModelo leida, sinLeer;
        for (FlexGridModelo* m : {&leida, &sinLeer}) m->CargarTabla(tabla);
        // Reading every cell makes leida's cells hold their written texts before the change is
        // applied.
        for (int r = 0; r < leida.Rows(); ++r)
            for (int c = 0; c < leida.Cols(); ++c) leida.TextMatrix(r, c);
        cambio(leida);
        cambio(sinLeer);
        EXPECT_EQ(sinLeer.LargosMaximos(), leida.LargosMaximos());
        ASSERT_EQ(sinLeer.Rows(), leida.Rows());
        ASSERT_EQ(sinLeer.Cols(), leida.Cols());
        for (int r = 0; r < leida.Rows(); ++r)
            for (int c = 0; c < leida.Cols(); ++c) EXPECT_EQ(sinLeer.TextMatrix(r, c), leida.TextMatrix(r, c)) << r << "," << c;
    }
    FlexGridModelo m;
    m.CargarTabla(tabla);
    EXPECT_EQ(m.TextMatrix(1, 2), QStringLiteral("-1234.25"));
    EXPECT_EQ(m.TextMatrix(2, 1), QStringLiteral("Ñandú O'Brien"));
    // Column 1's 13 comes from "Ñandú O'Brien" and column 3's 9 from "123456789". Both are longer
    // than their headers.
    EXPECT_EQ(m.LargosMaximos(), (std::vector<qsizetype>{0, 13, 8, 9}));
    // Clear resets each column's longest length to 0 and keeps one entry per column.
    m.Clear();
    EXPECT_EQ(m.TextMatrix(1, 1), QString());
    EXPECT_EQ(m.LargosMaximos(), (std::vector<qsizetype>{0, 0, 0, 0}));
}

// Text widths follow the font: a larger one measures wider, and the same
// one again measures as it did.
TEST(FlexGridEnlace, TextWidthFollowsTheFont) {
    // TextWidth measures with the grid's current font. Going back to 8 points must give the
    // 8-point width again, not one left over from 24 points.
    FlexGrid g;
    QFont f = g.font();
    f.setPointSize(8);
    g.setFont(f);
    const long chico = g.TextWidth(QStringLiteral("XXXXXXXX"));
    f.setPointSize(24);
    g.setFont(f);
    EXPECT_GT(g.TextWidth(QStringLiteral("XXXXXXXX")), chico);
    f.setPointSize(8);
    g.setFont(f);
    EXPECT_EQ(g.TextWidth(QStringLiteral("XXXXXXXX")), chico);
}

// An empty result still leaves one empty data row under the header, so Rows is 2, and the current
// row 40 is clamped to 1.
TEST(FlexGridEnlace, EmptyResultLeavesHeadersAndOneEmptyRow) {
    auto tabla = std::make_shared<Tabla>();
    tabla->columnas = {{QStringLiteral("id"), tipo::kInteger, 4}};
    Recordset rs = Recordset::Sobre(tabla);
    FlexGrid g;
    g.SetRows(50);
    g.SetRow(40);
    g.SetDataSource(&rs);
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.TextMatrix(0, 1), QStringLiteral("id"));
    EXPECT_EQ(g.TextMatrix(1, 1), QString());
}

// DestinoTecla gets the key code, shift mask, starting row and column and the page size in rows.
// It returns whether the key moves and writes the destination into its last two arguments. Hidden
// rows and columns are skipped, e.g. PageUp from row 6 with page 2 lands on hidden row 4 and goes
// on to 3.
TEST(FlexGridTeclas, MovementKeysStayOffFixedAndHiddenCells) {
    // 7 rows x 5 columns, one fixed of each; column 3 and row 4 hidden.
    FlexGridModelo m;
    m.SetRows(7);
    m.SetCols(5);
    m.SetColWidth(3, 0);
    m.SetRowHeight(4, 0);
    const struct {
        int codigo, shift, fila, col, pagina;
        bool mueve;
        int nuevaFila, nuevaCol;
    } casos[] = {
        {vbKeyDown, 0, 1, 1, 5, true, 2, 1},
        {vbKeyDown, 0, 3, 2, 5, true, 5, 2},  // over the hidden row
        {vbKeyDown, 0, 6, 1, 5, false, 0, 0},
        {vbKeyUp, 0, 1, 1, 5, false, 0, 0},   // never onto the header
        {vbKeyUp, 0, 5, 1, 5, true, 3, 1},
        {vbKeyRight, 0, 1, 2, 5, true, 1, 4},  // over the hidden column
        {vbKeyRight, 0, 1, 4, 5, false, 0, 0},
        {vbKeyLeft, 0, 1, 1, 5, false, 0, 0},
        {vbKeyHome, 0, 3, 4, 5, true, 3, 1},
        {vbKeyEnd, 0, 3, 1, 5, true, 3, 4},
        {vbKeyHome, vbCtrlMask, 5, 4, 5, true, 1, 1},
        {vbKeyEnd, vbCtrlMask, 1, 1, 5, true, 6, 4},
        {vbKeyPageDown, 0, 1, 1, 2, true, 3, 1},
        {vbKeyPageDown, 0, 3, 1, 10, true, 6, 1},
        {vbKeyPageUp, 0, 6, 2, 2, true, 3, 2},
        {vbKeyPageUp, 0, 1, 2, 2, false, 0, 0},
        {vbKeyDown, 0, 0, 2, 5, true, 1, 2},   // from a header made current by code
        {vbKeyRight, 0, 2, 0, 5, true, 2, 1},
        {vbKeyA, 0, 1, 1, 5, false, 0, 0},
        {vbKeyReturn, 0, 1, 1, 5, false, 0, 0},
    };
    for (const auto& c : casos) {
        // The destination is zeroed first. It is compared only when a move was both expected and
        // reported.
        int f = 0, k = 0;
        const bool mueve = DestinoTecla(m, c.codigo, c.shift, c.fila, c.col, c.pagina, f, k);
        EXPECT_EQ(mueve, c.mueve) << c.codigo << " from " << c.fila << "," << c.col;
        if (mueve && c.mueve) {
            EXPECT_EQ(f, c.nuevaFila) << c.codigo << " from " << c.fila << "," << c.col;
            EXPECT_EQ(k, c.nuevaCol) << c.codigo << " from " << c.fila << "," << c.col;
        }
    }
}

// A caption changes what column 1's header shows while TextMatrix(0, 1) still returns the field
// name. An empty caption or ClearStructure makes the header show TextMatrix again.
TEST(FlexGridEstructura, ACaptionShowsOverTheFieldNameTheCodeStillReads) {
    vq::FlexGrid g;
    g.SetCols(3);
    g.SetTextMatrix(0, 1, "idUnidadARTICULO");
    g.SetColCaption(1, "Unidad");
    EXPECT_EQ(g.ColCaption(1), "Unidad");
    EXPECT_EQ(g.TextMatrix(0, 1), "idUnidadARTICULO");
    EXPECT_EQ(g.ColCaption(2), g.TextMatrix(0, 2));
    g.SetColCaption(1, QString());
    EXPECT_EQ(g.ColCaption(1), "idUnidadARTICULO");
    g.SetColCaption(2, "Cantidad");
    g.ClearStructure();
    EXPECT_EQ(g.ColCaption(2), g.TextMatrix(0, 2));
}
