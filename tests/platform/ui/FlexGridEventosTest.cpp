// The flex grid on screen (offscreen platform): cell events and their order,
// keys and mouse through real Qt events, focus, cell rectangles in twips,
// what gets painted, and the cost of a full page.
#include "platform/ui/Colores.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Teclas.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTableView>
#include <QVBoxLayout>
#include <limits>
#include <gtest/gtest.h>

using namespace vq;

namespace {

constexpr long kAncho = 1200;  // twips of every column in the fixture
constexpr long kAlto = 300;    // twips of every row

// Records every event with the current cell at the moment it is raised.
struct Registro {
    FlexGrid& g;
    QStringList log;

    explicit Registro(FlexGrid& grid) : g(grid) {
        auto celda = [this](const char* n) {
            return [this, n] { log << QStringLiteral("%1 %2,%3").arg(QLatin1String(n)).arg(g.Row()).arg(g.Col()); };
        };
        g.LeaveCell = celda("Leave");
        g.EnterCell = celda("Enter");
        g.RowColChange = celda("RowCol");
        g.Click = [this] { log << QStringLiteral("Click"); };
        g.DblClick = [this] { log << QStringLiteral("DblClick"); };
        g.GotFocus = [this] { log << QStringLiteral("GotFocus"); };
        g.LostFocus = [this] { log << QStringLiteral("LostFocus"); };
        g.Scroll = [this] { log << QStringLiteral("Scroll"); };
        g.KeyDown = [this](int& k, int& s) { log << QStringLiteral("KeyDown %1 %2").arg(k).arg(s); };
        g.KeyUp = [this](int& k, int&) { log << QStringLiteral("KeyUp %1").arg(k); };
        g.KeyPress = [this](int& a) { log << QStringLiteral("KeyPress %1").arg(a); };
        g.MouseDown = [this](int& b, int& s, float& x, float& y) {
            log << QStringLiteral("MouseDown %1 %2").arg(b).arg(s);
            x_ = x;
            y_ = y;
        };
    }
    QStringList Celdas() const {
        QStringList r;
        for (const QString& l : log)
            if (l.startsWith("Leave") || l.startsWith("Enter") || l.startsWith("RowCol")) r << l;
        return r;
    }
    float x_ = 0, y_ = 0;
};

class FlexGridEnPantalla : public ::testing::Test {
protected:
    void SetUp() override {
        g.resize(500, 300);
        g.SetRows(30);
        g.SetCols(6);
        for (int c = 0; c < g.Cols(); ++c) g.SetColWidth(c, kAncho);
        for (int r = 0; r < g.Rows(); ++r) g.SetRowHeight(r, kAlto);
        g.show();
        QApplication::processEvents();
    }

    // Centre of a cell in viewport pixels, with no scrolling.
    QPoint Centro(int fila, int col) const {
        return QPoint(col * TwipsAPixelesX(kAncho) + TwipsAPixelesX(kAncho) / 2,
                      fila * TwipsAPixelesY(kAlto) + TwipsAPixelesY(kAlto) / 2);
    }
    void Tecla(int qt, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& texto = {}) {
        QKeyEvent baja(QEvent::KeyPress, qt, mods, texto);
        QKeyEvent sube(QEvent::KeyRelease, qt, mods, texto);
        QApplication::sendEvent(&g, &baja);
        QApplication::sendEvent(&g, &sube);
    }
    void Raton(QEvent::Type tipo, QPoint p, Qt::MouseButton boton) {
        QMouseEvent ev(tipo, p, g.viewport()->mapToGlobal(p), boton,
                       tipo == QEvent::MouseButtonRelease ? Qt::NoButton : boton, Qt::NoModifier);
        QApplication::sendEvent(g.viewport(), &ev);
    }
    void Clic(QPoint p, Qt::MouseButton boton = Qt::LeftButton) {
        Raton(QEvent::MouseButtonPress, p, boton);
        Raton(QEvent::MouseButtonRelease, p, boton);
    }

    FlexGrid g;
};

}  // namespace

TEST_F(FlexGridEnPantalla, ChangesFromCodeRaiseNoCellEvents) {
    Registro reg(g);
    g.SetTextMatrix(3, 2, QStringLiteral("x"));
    g.SetText(QStringLiteral("y"));
    g.SetCellBackColor(vbRed);
    g.SetCellBackColor(4, 4, vbGreen);
    g.SetCellForeColor(5, 5, vbBlue);
    g.SetColWidth(3, 0);
    g.AddItem(QStringLiteral("a\tb"));
    g.RemoveItem(1);
    g.Clear();
    g.SetRow(25);
    reg.log.clear();
    g.SetRows(10);  // the current row goes with the dropped rows, silently
    g.SetCols(3);
    g.SetDataSource(nullptr);
    QApplication::processEvents();
    EXPECT_EQ(reg.log, QStringList());
    EXPECT_EQ(g.Row(), 1);
}

TEST_F(FlexGridEnPantalla, RowAndColFromCodeLeaveTheOldCellFirst) {
    Registro reg(g);
    g.SetRow(3);
    g.SetRow(3);  // the same cell: nothing
    g.SetCol(0);  // a fixed column may be made current from code
    g.SetRow(0);
    EXPECT_EQ(reg.Celdas(), (QStringList{"Leave 1,1", "Enter 3,1", "RowCol 3,1", "Leave 3,1", "Enter 3,0",
                                         "RowCol 3,0", "Leave 3,0", "Enter 0,0", "RowCol 0,0"}));
}

TEST_F(FlexGridEnPantalla, LeaveCellWritesIntoTheCellBeingLeft) {
    // The windows' cell editor commits its text this way.
    g.SetRow(2);
    g.SetCol(4);
    g.LeaveCell = [this] { g.SetText(QStringLiteral("7")); };
    g.SetRow(3);
    EXPECT_EQ(g.TextMatrix(2, 4), QStringLiteral("7"));
    EXPECT_EQ(g.TextMatrix(3, 4), QString());
}

TEST_F(FlexGridEnPantalla, ArrowKeyRaisesKeyDownThenMovesThenKeyUp) {
    Registro reg(g);
    Tecla(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(reg.log, (QStringList{"KeyDown 40 1", "Leave 1,1", "Enter 2,1", "RowCol 2,1", "KeyUp 40"}));

    const struct {
        int tecla;
        Qt::KeyboardModifiers mods;
        int fila, col;
    } casos[] = {
        {Qt::Key_Right, Qt::NoModifier, 2, 2}, {Qt::Key_End, Qt::NoModifier, 2, 5},
        {Qt::Key_Home, Qt::NoModifier, 2, 1},  {Qt::Key_Up, Qt::NoModifier, 1, 1},
        {Qt::Key_Up, Qt::NoModifier, 1, 1},    {Qt::Key_End, Qt::ControlModifier, 29, 5},
        {Qt::Key_Left, Qt::NoModifier, 29, 4}, {Qt::Key_Home, Qt::ControlModifier, 1, 1},
    };
    for (const auto& c : casos) {
        Tecla(c.tecla, c.mods);
        EXPECT_EQ(g.Row(), c.fila) << c.tecla;
        EXPECT_EQ(g.Col(), c.col) << c.tecla;
    }
}

TEST_F(FlexGridEnPantalla, KeyDownDecidesWhatTheGridDoesWithTheKey) {
    Registro reg(g);
    g.KeyDown = [](int& k, int&) {
        if (k == vbKeyDown) k = 0;              // swallowed
        if (k == vbKeyF2) k = vbKeyRight;       // turned into another key
    };
    Tecla(Qt::Key_Down);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(reg.Celdas(), QStringList());
    Tecla(Qt::Key_F2);
    EXPECT_EQ(g.Col(), 2);
}

TEST_F(FlexGridEnPantalla, TypedCharactersReachKeyPress) {
    Registro reg(g);
    Tecla(Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
    Tecla(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_EQ(reg.log, (QStringList{"KeyDown 55 0", "KeyPress 55", "KeyUp 55", "KeyDown 13 0", "KeyPress 13",
                                    "KeyUp 13"}));
    // As in the suite, KeyCode 0 stops the grid's own handling, not the character.
    reg.log.clear();
    g.KeyDown = [](int& k, int&) { k = 0; };
    Tecla(Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
    EXPECT_EQ(reg.log, (QStringList{"KeyPress 53", "KeyUp 53"}));
}

TEST_F(FlexGridEnPantalla, PageDownMovesAPageAndScrollsItIntoView) {
    Registro reg(g);
    const int alto = TwipsAPixelesY(kAlto);
    const int filasVisibles = (g.viewport()->height() - alto) / alto;
    ASSERT_GT(filasVisibles, 2);
    Tecla(Qt::Key_PageDown);
    Tecla(Qt::Key_PageDown);
    EXPECT_EQ(g.Row(), 1 + 2 * filasVisibles);
    EXPECT_GT(g.TopRow(), 1);
    EXPECT_TRUE(reg.log.contains("Scroll"));
    // The new current cell is wholly inside the viewport.
    const int abajo = TwipsAPixelesY(g.CellTop() + g.CellHeight()) - g.viewport()->y();
    EXPECT_LE(abajo, g.viewport()->height());
    EXPECT_GE(TwipsAPixelesY(g.CellTop()) - g.viewport()->y(), alto);
}

TEST_F(FlexGridEnPantalla, ClickMovesToTheCellAndThenRaisesClick) {
    Registro reg(g);
    Clic(Centro(3, 2));
    EXPECT_EQ(reg.log, (QStringList{"MouseDown 1 0", "Leave 1,1", "Enter 3,2", "RowCol 3,2", "Click"}));
    EXPECT_NEAR(reg.x_, PixelesATwipsX(g.viewport()->x() + Centro(3, 2).x()), 1);
    EXPECT_NEAR(reg.y_, PixelesATwipsY(g.viewport()->y() + Centro(3, 2).y()), 1);

    reg.log.clear();
    Clic(Centro(5, 4), Qt::RightButton);  // the right button does not move the cell
    EXPECT_EQ(reg.log, (QStringList{"MouseDown 2 0"}));

    reg.log.clear();
    Clic(Centro(0, 4));  // a header picks its column
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Col(), 4);
    Clic(Centro(6, 0));  // a row header picks its row
    EXPECT_EQ(g.Row(), 6);
    EXPECT_EQ(g.Col(), 1);
}

TEST_F(FlexGridEnPantalla, DoubleClickRaisesOneClickThenDblClick) {
    Registro reg(g);
    const QPoint p = Centro(2, 2);
    Raton(QEvent::MouseButtonPress, p, Qt::LeftButton);
    Raton(QEvent::MouseButtonRelease, p, Qt::LeftButton);
    Raton(QEvent::MouseButtonDblClick, p, Qt::LeftButton);
    Raton(QEvent::MouseButtonRelease, p, Qt::LeftButton);
    EXPECT_EQ(reg.log.filter(QRegularExpression("Click|Mouse")),
              (QStringList{"MouseDown 1 0", "Click", "DblClick"}));
}

TEST_F(FlexGridEnPantalla, CellRectangleIsInTwipsRelativeToTheControl) {
    g.SetColWidth(0, 600);
    g.SetColWidth(1, 0);
    g.SetColWidth(2, 1500);
    g.SetRowHeight(0, 450);
    g.SetRow(2);
    g.SetCol(3);
    const QPoint vp = g.viewport()->pos();
    EXPECT_EQ(g.CellLeft(), PixelesATwipsX(vp.x() + TwipsAPixelesX(600) + TwipsAPixelesX(1500)));
    EXPECT_EQ(g.CellTop(), PixelesATwipsY(vp.y() + TwipsAPixelesY(450) + TwipsAPixelesY(kAlto)));
    EXPECT_EQ(g.CellWidth(), PixelesATwipsX(TwipsAPixelesX(kAncho)));
    EXPECT_EQ(g.CellHeight(), PixelesATwipsY(TwipsAPixelesY(kAlto)));
    EXPECT_EQ(g.Height(), PixelesATwipsY(300));

    // Scrolled: the fixed header stays, the rows under it move.
    g.SetTopRow(5);
    g.SetRow(6);
    EXPECT_EQ(g.TopRow(), 5);
    EXPECT_EQ(g.CellTop(), PixelesATwipsY(vp.y() + TwipsAPixelesY(450) + TwipsAPixelesY(kAlto)));
}

TEST_F(FlexGridEnPantalla, ReadingTheRectangleBringsAHiddenCellIntoSight) {
    g.SetRow(25);  // code does not scroll
    EXPECT_EQ(g.TopRow(), 1);
    const long arriba = g.CellTop();
    EXPECT_GT(g.TopRow(), 1);
    EXPECT_LE(arriba + g.CellHeight(), PixelesATwipsY(g.viewport()->y() + g.viewport()->height()));
}

TEST_F(FlexGridEnPantalla, TopRowScrollsWithinTheRowsAndRaisesScroll) {
    Registro reg(g);
    g.SetTopRow(4);
    EXPECT_EQ(g.TopRow(), 4);
    EXPECT_EQ(reg.log, QStringList{"Scroll"});
    g.SetTopRow(29);  // no further than the last rows filling the view
    EXPECT_LT(g.TopRow(), 29);
    const int visibles = 30 - g.TopRow();
    EXPECT_GE(visibles * TwipsAPixelesY(kAlto), g.viewport()->height() - 2 * TwipsAPixelesY(kAlto));
    reg.log.clear();
    g.SetRows(3);  // a structure change is no scroll by the user
    QApplication::processEvents();
    EXPECT_EQ(reg.log, QStringList());
    EXPECT_EQ(g.TopRow(), 1);
}

TEST_F(FlexGridEnPantalla, FocusEventsComeFromFocusChangesInTheWindow) {
    QWidget ventana;
    auto* lay = new QVBoxLayout(&ventana);
    auto* otro = new QLineEdit(&ventana);
    auto* grid = new FlexGrid(&ventana);
    lay->addWidget(otro);
    lay->addWidget(grid);
    ventana.show();
    ventana.activateWindow();
    QApplication::processEvents();
    if (!ventana.isActiveWindow()) GTEST_SKIP() << "the platform gives no active window";
    otro->setFocus();
    Registro reg(*grid);
    grid->SetFocus();
    otro->setFocus();
    EXPECT_EQ(reg.log, (QStringList{"GotFocus", "LostFocus"}));
}

TEST_F(FlexGridEnPantalla, CellsArePaintedInTheirColoursAndHiddenColumnsNot) {
    g.SetCellBackColor(2, 2, RGB(10, 200, 30));
    g.SetCellBackColor(2, 3, vbButtonFace);
    g.SetCellBackColor(2, 4, RGB(200, 0, 0));
    auto Pixel = [this](int fila, int col) {
        const QImage img = g.viewport()->grab().toImage();
        return img.pixelColor(Centro(fila, col));
    };
    EXPECT_EQ(Pixel(2, 2), ColorQt(RGB(10, 200, 30)));
    EXPECT_EQ(Pixel(2, 3), ColorQt(vbButtonFace));
    EXPECT_EQ(Pixel(2, 1), ColorQt(vbWindowBackground));  // never coloured
    g.SetColWidth(2, 0);
    EXPECT_EQ(Pixel(2, 2), ColorQt(vbButtonFace));  // column 3 moved into its place
    EXPECT_EQ(Pixel(2, 3), ColorQt(RGB(200, 0, 0)));
}

namespace {

// One page as the paged grid shows it: every cell through TextMatrix, every
// second row coloured cell by cell.
void LlenarPagina(FlexGrid& g, const QString& marca) {
    g.SetRows(4001);
    g.SetCols(12);
    for (int r = 1; r < g.Rows(); ++r)
        for (int c = 0; c < g.Cols(); ++c) g.SetTextMatrix(r, c, QStringLiteral("%1 %2 %3").arg(marca).arg(r).arg(c));
    for (int r = 2; r < g.Rows(); r += 2)
        for (int c = 1; c < g.Cols(); ++c) g.SetCellBackColor(r, c, vbButtonFace);
}

// The reference: the same page in Qt's own view over a plain model of its
// strings and colours, filled and shown the same way.
class ModeloCrudo : public QAbstractTableModel {
public:
    void Llenar(const QString& marca, int filas, int columnas) {
        beginResetModel();
        filas_ = filas;
        columnas_ = columnas;
        textos_.clear();
        textos_.reserve(static_cast<size_t>(filas * columnas));
        for (int r = 1; r <= filas; ++r)
            for (int c = 0; c < columnas; ++c) textos_.push_back(QStringLiteral("%1 %2 %3").arg(marca).arg(r).arg(c));
        endResetModel();
    }
    int rowCount(const QModelIndex& = {}) const override { return filas_; }
    int columnCount(const QModelIndex& = {}) const override { return columnas_; }
    QVariant data(const QModelIndex& i, int rol) const override {
        if (rol == Qt::DisplayRole) return textos_[static_cast<size_t>(i.row() * columnas_ + i.column())];
        if (rol == Qt::BackgroundRole && i.row() % 2 == 1 && i.column() > 0) return QColor(Qt::lightGray);
        return {};
    }

private:
    int filas_ = 0, columnas_ = 0;
    std::vector<QString> textos_;
};

// Milliseconds to fill a 4,000-row page, show it, then refill it on screen
// scrolled to its end: with the grid, or with the reference.
qint64 PaginaEnGrilla() {
    FlexGrid g;
    g.resize(900, 600);
    QElapsedTimer reloj;
    reloj.start();
    LlenarPagina(g, QStringLiteral("A"));
    g.show();
    QApplication::processEvents();
    g.SetRows(2);
    LlenarPagina(g, QStringLiteral("B"));
    g.SetTopRow(3990);
    QApplication::processEvents();
    const QImage img = g.viewport()->grab().toImage();
    const qint64 ms = reloj.elapsed();
    EXPECT_FALSE(img.isNull());
    EXPECT_EQ(g.TextMatrix(4000, 11), QStringLiteral("B 4000 11"));
    return ms;
}

qint64 PaginaCruda() {
    QTableView v;
    ModeloCrudo m;
    v.setModel(&m);
    v.resize(900, 600);
    QElapsedTimer reloj;
    reloj.start();
    m.Llenar(QStringLiteral("A"), 4000, 12);
    v.show();
    QApplication::processEvents();
    m.Llenar(QStringLiteral("B"), 4000, 12);
    v.scrollTo(m.index(3989, 0), QAbstractItemView::PositionAtTop);
    QApplication::processEvents();
    const QImage img = v.viewport()->grab().toImage();
    const qint64 ms = reloj.elapsed();
    EXPECT_FALSE(img.isNull());
    return ms;
}

}  // namespace

// Filling a page cell by cell through TextMatrix and colouring every second
// row adds no per-cell cost beyond what Qt's own view of a plain model pays:
// best of five by turns, at most three times the reference.
TEST(FlexGridRendimiento, FourThousandRowPageFillsColoursAndShowsQuickly) {
    qint64 grilla = std::numeric_limits<qint64>::max(), cruda = grilla;
    for (int i = 0; i < 5; ++i) {
        grilla = std::min(grilla, PaginaEnGrilla());
        cruda = std::min(cruda, PaginaCruda());
    }
    std::printf("4000 x 12 page, filled, shown and refilled: grid %lld ms, plain view %lld ms\n",
                static_cast<long long>(grilla), static_cast<long long>(cruda));
    EXPECT_LE(grilla, 3 * cruda + 20);
}
