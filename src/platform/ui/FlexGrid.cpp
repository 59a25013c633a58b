#include "platform/ui/FlexGrid.h"

#include "platform/ado/Recordset.h"
#include "platform/ui/Teclas.h"
#include "platform/ui/Twips.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>

namespace vq {

namespace {

// Raises an event through a copy, so a handler may replace itself.
template <class F, class... A>
void Lanzar(const F& evento, A&... args) {
    if (!evento) return;
    F copia = evento;
    copia(args...);
}

// Focus coming back with the window (after a message box or another window)
// is not a focus change inside the window.
bool CambioPropio(Qt::FocusReason motivo) {
    return motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason;
}

}  // namespace

FlexGrid::FlexGrid(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    altoDefecto_ = fontMetrics().height() + 4;
    for (QScrollBar* barra : {verticalScrollBar(), horizontalScrollBar()}) {
        barra->setSingleStep(1);
        connect(barra, &QScrollBar::valueChanged, this, [this] {
            Repintar();
            if (!silencioScroll_) Lanzar(Scroll);
        });
    }
}

// ---- Structure -------------------------------------------------------------

void FlexGrid::SetRows(int n) {
    m_.SetRows(n);
    AjustarCeldaActual();
    Cambio(true);
}

void FlexGrid::SetCols(int n) {
    m_.SetCols(n);
    AjustarCeldaActual();
    Cambio(true);
}

void FlexGrid::SetFixedRows(int n) {
    m_.SetFixedRows(n);
    if (fila_ < n && n < Rows()) fila_ = n;
    Cambio(true);
}

void FlexGrid::SetFixedCols(int n) {
    m_.SetFixedCols(n);
    if (col_ < n && n < Cols()) col_ = n;
    Cambio(true);
}

void FlexGrid::AddItem(const QString& item, int indice) {
    m_.AddItem(item, indice);
    Cambio(true);
}

void FlexGrid::RemoveItem(int indice) {
    m_.RemoveItem(indice);
    AjustarCeldaActual();
    Cambio(true);
}

void FlexGrid::Clear() {
    m_.Clear();
    Cambio();
}

void FlexGrid::ClearStructure() {
    m_.ClearStructure();
    titulos_.clear();
    Cambio(true);
}

QString FlexGrid::ColCaption(int col) const { return TextoVisible(FixedRows() - 1, col); }

void FlexGrid::SetColCaption(int col, const QString& titulo) {
    if (titulo.isEmpty()) titulos_.erase(col);
    else titulos_[col] = titulo;
    Repintar();
}

const QString& FlexGrid::TextoVisible(int fila, int col) const {
    const auto t = fila == FixedRows() - 1 ? titulos_.find(col) : titulos_.end();
    return t != titulos_.end() ? t->second : m_.TextMatrix(fila, col);
}

void FlexGrid::SetDataSource(const Recordset* rs) {
    if (rs) {
        m_.CargarTabla(rs->TablaCompartida());
    } else {
        m_.SetRows(FixedRows() + 1);
        m_.Clear();
    }
    AjustarCeldaActual();
    // A new result is shown from its first row.
    silencioScroll_ = true;
    verticalScrollBar()->setValue(0);
    silencioScroll_ = false;
    Cambio(true);
}

void FlexGrid::AjustarCeldaActual() {
    fila_ = std::clamp(fila_, 0, Rows() - 1);
    col_ = std::clamp(col_, 0, Cols() - 1);
}

void FlexGrid::Cambio(bool estructura) {
    if (estructura && !barrasSucias_) {
        barrasSucias_ = true;
        // Once per batch of changes: the scroll ranges follow when control
        // returns to the event loop, or sooner when a position is asked for.
        QMetaObject::invokeMethod(this, [this] { AsegurarBarras(); }, Qt::QueuedConnection);
    }
    Repintar();
}

// ---- Cells -----------------------------------------------------------------

void FlexGrid::SetTextMatrix(int fila, int col, const QString& texto) {
    m_.SetTextMatrix(fila, col, texto);
    Repintar();
}

QString FlexGrid::TextArray(int indice) const {
    if (indice < 0) errflex::Fallar(errflex::kSubindice);
    return m_.TextMatrix(indice / Cols(), indice % Cols());
}

void FlexGrid::SetTextArray(int indice, const QString& texto) {
    if (indice < 0) errflex::Fallar(errflex::kSubindice);
    SetTextMatrix(indice / Cols(), indice % Cols(), texto);
}

void FlexGrid::SetCellBackColor(int fila, int col, long color) {
    m_.SetCellBackColor(fila, col, color);
    Repintar();
}

void FlexGrid::SetCellForeColor(int fila, int col, long color) {
    m_.SetCellForeColor(fila, col, color);
    Repintar();
}

long FlexGrid::ColWidth(int col) const {
    long w = m_.ColWidth(col);
    return w < 0 ? PixelesATwipsX(anchoDefecto_) : w;
}

void FlexGrid::SetColWidth(int col, long twips) {
    m_.SetColWidth(col, twips);
    Cambio(true);
}

long FlexGrid::RowHeight(int fila) const {
    long h = m_.RowHeight(fila);
    return h < 0 ? PixelesATwipsY(altoDefecto_) : h;
}

void FlexGrid::SetRowHeight(int fila, long twips) {
    m_.SetRowHeight(fila, twips);
    Cambio(true);
}

void FlexGrid::SetColAlignment(int col, int alineacion) {
    m_.SetColAlignment(col, alineacion);
    Repintar();
}

// ---- Current cell ----------------------------------------------------------

void FlexGrid::SetRow(int fila) {
    if (fila < 0 || fila >= Rows()) errflex::Fallar(errflex::kFilaInvalida);
    MoverCelda(fila, col_);
}

void FlexGrid::SetCol(int col) {
    if (col < 0 || col >= Cols()) errflex::Fallar(errflex::kColumnaInvalida);
    MoverCelda(fila_, col);
}

void FlexGrid::MoverCelda(int fila, int col) {
    if (fila == fila_ && col == col_) return;
    Lanzar(LeaveCell);
    fila_ = fila;
    col_ = col;
    AjustarCeldaActual();  // the handler may have removed rows
    Repintar();
    Lanzar(EnterCell);
    Lanzar(RowColChange);
}

int FlexGrid::TopRow() const {
    AsegurarBarras();
    return FixedRows() + verticalScrollBar()->value();
}

void FlexGrid::SetTopRow(int fila) {
    if (fila < 0 || fila >= Rows()) errflex::Fallar(errflex::kFilaInvalida);
    AsegurarBarras();
    verticalScrollBar()->setValue(std::max(0, fila - FixedRows()));
}

int FlexGrid::LeftCol() const { return FixedCols() + horizontalScrollBar()->value(); }

// ---- Geometry --------------------------------------------------------------

int FlexGrid::AnchoPx(int col) const {
    long w = m_.ColWidth(col);
    return w < 0 ? anchoDefecto_ : TwipsAPixelesX(w);
}

int FlexGrid::AltoPx(int fila) const {
    long h = m_.RowHeight(fila);
    return h < 0 ? altoDefecto_ : TwipsAPixelesY(h);
}

int FlexGrid::AnchoFijo() const {
    int x = 0;
    for (int c = 0; c < FixedCols(); ++c) x += AnchoPx(c);
    return x;
}

int FlexGrid::AltoFijo() const {
    int y = 0;
    for (int r = 0; r < FixedRows(); ++r) y += AltoPx(r);
    return y;
}

int FlexGrid::XCol(int col) const {
    int x = 0;
    if (col < FixedCols()) {
        for (int c = 0; c < col; ++c) x += AnchoPx(c);
        return x;
    }
    const int izq = LeftCol();
    for (int c = izq; c < col; ++c) x += AnchoPx(c);
    for (int c = col; c < izq; ++c) x -= AnchoPx(c);
    return AnchoFijo() + x;
}

int FlexGrid::YFila(int fila) const {
    int y = 0;
    if (fila < FixedRows()) {
        for (int r = 0; r < fila; ++r) y += AltoPx(r);
        return y;
    }
    const int arriba = FixedRows() + verticalScrollBar()->value();
    for (int r = arriba; r < fila; ++r) y += AltoPx(r);
    for (int r = fila; r < arriba; ++r) y -= AltoPx(r);
    return AltoFijo() + y;
}

QRect FlexGrid::RectCelda(int fila, int col) const {
    return QRect(XCol(col), YFila(fila), AnchoPx(col), AltoPx(fila));
}

int FlexGrid::FilasPorPagina() const {
    const int disponible = viewport()->height() - AltoFijo();
    int n = 0, y = 0;
    for (int r = TopRow(); r < Rows() && y + AltoPx(r) <= disponible; ++r) {
        y += AltoPx(r);
        if (AltoPx(r) > 0) ++n;
    }
    return std::max(1, n);
}

int FlexGrid::ColumnasPorPagina() const {
    const int disponible = viewport()->width() - AnchoFijo();
    int n = 0, x = 0;
    for (int c = LeftCol(); c < Cols() && x + AnchoPx(c) <= disponible; ++c) {
        x += AnchoPx(c);
        if (AnchoPx(c) > 0) ++n;
    }
    return std::max(1, n);
}

bool FlexGrid::Celda(QPoint p, int& fila, int& col) const {
    fila = col = -1;
    const bool enFijas = p.x() < AnchoFijo();
    for (int c = enFijas ? 0 : LeftCol(), x = enFijas ? 0 : AnchoFijo(); c < Cols(); ++c) {
        x += AnchoPx(c);
        if (p.x() < x) {
            col = c;
            break;
        }
    }
    const bool enFijasY = p.y() < AltoFijo();
    for (int r = enFijasY ? 0 : TopRow(), y = enFijasY ? 0 : AltoFijo(); r < Rows(); ++r) {
        y += AltoPx(r);
        if (p.y() < y) {
            fila = r;
            break;
        }
    }
    return fila >= 0 && col >= 0 && p.x() >= 0 && p.y() >= 0;
}

long FlexGrid::CellLeft() {
    VerCeldaActual(true);
    return PixelesATwipsX(viewport()->x() + XCol(col_));
}

long FlexGrid::CellTop() {
    VerCeldaActual(true);
    return PixelesATwipsY(viewport()->y() + YFila(fila_));
}

long FlexGrid::CellWidth() {
    VerCeldaActual(true);
    return PixelesATwipsX(AnchoPx(col_));
}

long FlexGrid::CellHeight() {
    VerCeldaActual(true);
    return PixelesATwipsY(AltoPx(fila_));
}

long FlexGrid::Left() const { return PixelesATwipsX(x()); }
long FlexGrid::Top() const { return PixelesATwipsY(y()); }
long FlexGrid::Width() const { return PixelesATwipsX(width()); }
long FlexGrid::Height() const { return PixelesATwipsY(height()); }

long FlexGrid::TextWidth(const QString& texto) const {
    // A page load measures the same few texts again (its columns' widest):
    // kept while the font and the screen's resolution stay.
    if (font() != fuenteMedida_ || logicalDpiX() != dpiMedida_ || medidas_.size() > 256) {
        medidas_.clear();
        fuenteMedida_ = font();
        dpiMedida_ = logicalDpiX();
    }
    auto ancho = medidas_.constFind(texto);
    if (ancho == medidas_.cend()) ancho = medidas_.insert(texto, fontMetrics().horizontalAdvance(texto));
    return PixelesATwipsX(*ancho);
}

// ---- Scrolling -------------------------------------------------------------

void FlexGrid::AsegurarBarras() const {
    if (barrasSucias_) const_cast<FlexGrid*>(this)->ActualizarBarras();
}

namespace {

// First index from which the items up to the last fit in `disponible`
// pixels; the last item when not even it fits.
template <class Medida>
int PrimeroQueCabe(int fijos, int total, int disponible, Medida medida) {
    int i = total, usado = 0;
    while (i - 1 >= fijos && usado + medida(i - 1) <= disponible) usado += medida(--i);
    return i == total ? std::max(fijos, total - 1) : i;
}

}  // namespace

void FlexGrid::ActualizarBarras() {
    barrasSucias_ = false;
    const bool antes = silencioScroll_;
    silencioScroll_ = true;
    const int arriba =
        PrimeroQueCabe(FixedRows(), Rows(), viewport()->height() - AltoFijo(), [this](int r) { return AltoPx(r); });
    verticalScrollBar()->setRange(0, std::max(0, arriba - FixedRows()));
    const int izquierda =
        PrimeroQueCabe(FixedCols(), Cols(), viewport()->width() - AnchoFijo(), [this](int c) { return AnchoPx(c); });
    horizontalScrollBar()->setRange(0, std::max(0, izquierda - FixedCols()));
    verticalScrollBar()->setPageStep(FilasPorPagina());
    horizontalScrollBar()->setPageStep(ColumnasPorPagina());
    silencioScroll_ = antes;
}

void FlexGrid::VerCeldaActual(bool soloSiOculta) {
    AsegurarBarras();
    if (fila_ >= FixedRows()) {
        const int disponible = viewport()->height() - AltoFijo();
        int arriba = TopRow();
        const int y = YFila(fila_) - AltoFijo();
        const bool oculta = fila_ < arriba || y >= disponible;
        if (fila_ < arriba) {
            arriba = fila_;
        } else if (oculta || !soloSiOculta) {
            for (int fondo = y + AltoPx(fila_); fondo > disponible && arriba < fila_; ++arriba)
                fondo -= AltoPx(arriba);
        }
        if (oculta || !soloSiOculta) verticalScrollBar()->setValue(arriba - FixedRows());
    }
    if (col_ >= FixedCols()) {
        const int disponible = viewport()->width() - AnchoFijo();
        int izq = LeftCol();
        const int x = XCol(col_) - AnchoFijo();
        const bool oculta = col_ < izq || x >= disponible;
        if (col_ < izq) {
            izq = col_;
        } else if (oculta || !soloSiOculta) {
            for (int der = x + AnchoPx(col_); der > disponible && izq < col_; ++izq) der -= AnchoPx(izq);
        }
        if (oculta || !soloSiOculta) horizontalScrollBar()->setValue(izq - FixedCols());
    }
}

void FlexGrid::scrollContentsBy(int, int) { viewport()->update(); }

void FlexGrid::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    ActualizarBarras();
}

void FlexGrid::changeEvent(QEvent* e) {
    QAbstractScrollArea::changeEvent(e);
    if (e->type() == QEvent::FontChange) {
        altoDefecto_ = fontMetrics().height() + 4;
        Cambio(true);
    }
}

// ---- Display switches ------------------------------------------------------

// A change asks for a paint only while the grid redraws: a load writes
// thousands of cells with redraw off and paints once when it is back on.
void FlexGrid::Repintar() {
    if (redraw_) viewport()->update();
}

void FlexGrid::SetRedraw(bool v) {
    redraw_ = v;
    viewport()->setUpdatesEnabled(v);
    if (v) viewport()->update();
}

void FlexGrid::SetFocus() { setFocus(Qt::OtherFocusReason); }

// ---- User input ------------------------------------------------------------

void FlexGrid::keyPressEvent(QKeyEvent* e) {
    int codigo = CodigoTecla(*e);
    int shift = EstadoMayusculas(e->modifiers());
    if (codigo != 0) {
        Lanzar(KeyDown, codigo, shift);
        int fila, col;
        if (codigo != 0 && DestinoTecla(m_, codigo, shift, fila_, col_, FilasPorPagina(), fila, col)) {
            MoverCelda(fila, col);
            VerCeldaActual(false);
        }
    }
    // As in the suite, KeyCode 0 stops the move, not the character.
    int ascii = CodigoCaracter(*e);
    if (ascii != 0) Lanzar(KeyPress, ascii);
    e->accept();
}

void FlexGrid::keyReleaseEvent(QKeyEvent* e) {
    e->accept();
    if (e->isAutoRepeat()) return;
    int codigo = CodigoTecla(*e);
    int shift = EstadoMayusculas(e->modifiers());
    if (codigo != 0) Lanzar(KeyUp, codigo, shift);
}

void FlexGrid::mousePressEvent(QMouseEvent* e) {
    dobleClic_ = false;
    const int boton = e->button() == Qt::LeftButton    ? 1
                      : e->button() == Qt::RightButton ? 2
                      : e->button() == Qt::MiddleButton ? 4
                                                        : 0;
    if (boton == 0) return;
    const QPoint p = e->position().toPoint();
    int b = boton, shift = EstadoMayusculas(e->modifiers());
    float x = static_cast<float>(PixelesATwipsX(viewport()->x() + p.x()));
    float y = static_cast<float>(PixelesATwipsY(viewport()->y() + p.y()));
    Lanzar(MouseDown, b, shift, x, y);
    pulsado_ = boton == 1;
    int fila, col;
    if (boton != 1 || !Celda(p, fila, col)) return;
    const bool filaFija = fila < FixedRows(), colFija = col < FixedCols();
    if (filaFija || colFija) {
        // A header picks its column (or row) as the suite's grid does.
        if (Rows() == FixedRows() || Cols() == FixedCols()) return;
        MoverCelda(filaFija ? FixedRows() : fila, colFija ? FixedCols() : col);
        return;
    }
    MoverCelda(fila, col);
    VerCeldaActual(false);
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !pulsado_) return;
    pulsado_ = false;
    if (!dobleClic_) Lanzar(Click);
    dobleClic_ = false;
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    dobleClic_ = true;
    pulsado_ = true;
    Lanzar(DblClick);
}

void FlexGrid::focusInEvent(QFocusEvent* e) {
    QAbstractScrollArea::focusInEvent(e);
    Repintar();
    if (CambioPropio(e->reason())) Lanzar(GotFocus);
}

void FlexGrid::focusOutEvent(QFocusEvent* e) {
    QAbstractScrollArea::focusOutEvent(e);
    Repintar();
    if (CambioPropio(e->reason())) Lanzar(LostFocus);
}

}  // namespace vq
