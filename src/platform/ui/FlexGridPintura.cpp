// Drawing of the flex grid: only the cells in sight are painted, the fixed
// rows and columns first in place, then the scrolled part beside them.
#include "platform/tipos/Variant.h"
#include "platform/ui/Colores.h"
#include "platform/ui/FlexGrid.h"

#include <QPainter>
#include <QScrollBar>
#include <vector>

namespace vq {

namespace {

// Colour of the right and bottom lines of scrolled cells; fixed cells draw theirs in the button
// shadow colour.
constexpr long kLineaCelda = RGB(192, 192, 192);

// One row or column in sight: its index, its pixel offset from the viewport's top or left, and its
// size in pixels.
struct Tramo {
    int indice, inicio, largo;
};

// The rows (or columns) in sight: the fixed ones, then from the first
// scrolled one on until the area is full. Hidden ones (size 0) are left out.
template <class Medida>
std::vector<Tramo> EnVista(int fijos, int primero, int total, int limite, Medida medida) {
    std::vector<Tramo> tramos;
    int pos = 0;
    for (int i = 0; i < fijos && pos < limite; ++i) {
        const int m = medida(i);
        if (m > 0) tramos.push_back({i, pos, m});
        // Both loops stop once pos reaches the limit, so the last span may run past the edge. For
        // example, with fixed sizes 20 and 20, scrolled rows from 5 of size 30, and a limit of
        // 100, the spans are rows 0, 1, 5 and 6 at offsets 0, 20, 40 and 70.
        pos += m;
    }
    for (int i = primero; i < total && pos < limite; ++i) {
        const int m = medida(i);
        if (m > 0) tramos.push_back({i, pos, m});
        pos += m;
    }
    return tramos;
}

Qt::Alignment Alineacion(int codigo, const QString& texto) {
    static const Qt::Alignment kHorizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static const Qt::Alignment kVertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    // A code in range takes its horizontal part from codigo / 3 and its vertical part from codigo
    // % 3. For example, 5 gives indexes 1 and 2: centred, at the bottom.
    if (codigo >= flex::AlignLeftTop && codigo <= flex::AlignRightBottom)
        return kHorizontal[codigo / 3] | kVertical[codigo % 3];
    double numero;
    // Any other code right-aligns text that reads as a number and left-aligns the rest, vertically
    // centred.
    return (TextoANumero(texto.trimmed(), numero) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

}  // namespace

void FlexGrid::PintarCelda(QPainter& p, int fila, int col, const QRect& r) const {
    const bool fija = fila < FixedRows() || col < FixedCols();
    const long fondo = m_.CellBackColor(fila, col);
    const long frente = m_.CellForeColor(fila, col);
    // A colour of 0 is treated as unset. Fixed cells then take the button face and the others the
    // window background.
    p.fillRect(r, ColorQt(fondo != 0 ? fondo : fija ? vbButtonFace : vbWindowBackground));
    p.setPen(ColorQt(fija ? vbButtonShadow : kLineaCelda));
    // Each cell draws only its right and bottom edges, so neighbouring cells share a single line.
    p.drawLine(r.topRight(), r.bottomRight());
    p.drawLine(r.bottomLeft(), r.bottomRight());
    const QString& texto = TextoVisible(fila, col);
    if (texto.isEmpty()) return;
    p.setPen(ColorQt(frente != 0 ? frente : fija ? vbButtonText : vbWindowText));
    // Fixed cells ignore the column's alignment and use the general number/text rule.
    const int alineacion = fija ? flex::AlignGeneral : m_.ColAlignment(col);
    p.drawText(r.adjusted(3, 1, -3, -1), static_cast<int>(Alineacion(alineacion, texto)), texto);
}

void FlexGrid::paintEvent(QPaintEvent*) {
    AsegurarBarras();
    QPainter p(viewport());
    const QRect area = viewport()->rect();
    // The whole viewport is filled first, so the area past the last row or column shows the
    // workspace colour.
    p.fillRect(area, ColorQt(vbApplicationWorkspace));
    const auto columnas = EnVista(FixedCols(), LeftCol(), Cols(), area.width(), [this](int c) { return AnchoPx(c); });
    const auto filas = EnVista(FixedRows(), TopRow(), Rows(), area.height(), [this](int r) { return AltoPx(r); });
    for (const Tramo& f : filas)
        for (const Tramo& c : columnas) PintarCelda(p, f.indice, c.indice, QRect(c.inicio, f.inicio, c.largo, f.largo));

    // The current cell gets a frame only when it is a scrolled cell. If it is scrolled out of
    // sight, no span matches and nothing is drawn.
    if (fila_ < FixedRows() || col_ < FixedCols()) return;
    for (const Tramo& f : filas) {
        if (f.indice != fila_) continue;
        for (const Tramo& c : columnas) {
            if (c.indice != col_) continue;
            const QRect r(c.inicio, f.inicio, c.largo, f.largo);
            // With focus, the frame is a 2-pixel highlight; without focus, it is a thin dotted
            // frame.
            if (hasFocus()) {
                p.setPen(QPen(ColorQt(vbHighlight), 2));
                p.drawRect(r.adjusted(1, 1, -1, -1));
            } else {
                p.setPen(QPen(ColorQt(vbWindowText), 1, Qt::DotLine));
                p.drawRect(r.adjusted(1, 1, -2, -2));
            }
        }
    }
}

}  // namespace vq
