/*
 * Implements the grid's data model: every cell in one row-major vector, widths and alignments per
 * column, heights per row, the grid's numbered errors, and where movement keys lead. CargarTabla
 * keeps a shared result and marks the cells that hold a value as pending, and Texto turns a
 * pending value into text on its first read. EscribirCargadas converts every pending cell and
 * releases the result before the fixed counts change or AddItem or RemoveItem shift rows, because
 * those change how grid cells map to records. DestinoTecla is built on helpers that skip fixed and
 * zero-sized rows and columns.
 */
#include "platform/ui/FlexGridModelo.h"

#include "platform/ado/Tabla.h"
#include "platform/tipos/VbError.h"
#include "platform/ui/Teclas.h"

#include <algorithm>

namespace vq {

namespace {

const QString kFuente = QStringLiteral("FlexGrid");

// Converting to size_t makes index products such as r * cols_ use size_t arithmetic rather than
// int.
size_t Tam(int n) { return static_cast<size_t>(n); }

}  // namespace

// Only the three grid-specific numbers get their own message; any other number, kSubindice
// included, gets the subscript message.
[[noreturn]] void errflex::Fallar(long numero) {
    switch (numero) {
    case errflex::kFilaInvalida: throw VbError(numero, QStringLiteral("Valor de fila no válido"), kFuente);
    case errflex::kColumnaInvalida: throw VbError(numero, QStringLiteral("Valor de columna no válido"), kFuente);
    case errflex::kFilaFija: throw VbError(numero, QStringLiteral("No se puede quitar una fila fija"), kFuente);
    default: throw VbError(numero, QStringLiteral("Subíndice fuera del intervalo"), kFuente);
    }
}

using errflex::Fallar;

// The initializers read rows_ and cols_ at their in-class defaults (2 and 2), because those
// members are declared before the vectors, so the grid starts with 4 cells.
FlexGridModelo::FlexGridModelo()
    : celdas_(Tam(rows_ * cols_)), anchos_(Tam(cols_), -1), altos_(Tam(rows_), -1),
      alineaciones_(Tam(cols_), flex::AlignGeneral) {}

// In row-major order, resizing the vector adds or drops whole rows at the end. For example, 5 rows
// of 3 columns cut to 3 rows keeps the first 9 cells.
void FlexGridModelo::SetRows(int n) {
    if (n < std::max(1, fixedRows_)) Fallar(errflex::kFilaInvalida);
    celdas_.resize(Tam(n) * Tam(cols_));
    altos_.resize(Tam(n), -1);
    rows_ = n;
}

// A new column count changes each row's stride, so cells are moved into a fresh vector. For
// example, going from 3 columns to 2 moves cell (1,0) from index 3 to index 2, and a third
// column's cells are dropped.
void FlexGridModelo::SetCols(int n) {
    if (n < std::max(1, fixedCols_)) Fallar(errflex::kColumnaInvalida);
    if (n == cols_) return;
    std::vector<CeldaFlex> nuevas(Tam(rows_) * Tam(n));
    const int comunes = std::min(n, cols_);
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < comunes; ++c)
            nuevas[Tam(r) * Tam(n) + Tam(c)] = std::move(celdas_[Tam(r) * Tam(cols_) + Tam(c)]);
    celdas_ = std::move(nuevas);
    anchos_.resize(Tam(n), -1);
    alineaciones_.resize(Tam(n), flex::AlignGeneral);
    cols_ = n;
}

void FlexGridModelo::SetFixedRows(int n) {
    if (n < 0 || n > rows_) Fallar(errflex::kFilaInvalida);
    // ValorCargado subtracts the fixed counts, so pending cells are written under the old counts
    // before the counts change.
    if (n != fixedRows_) EscribirCargadas();  // the loaded values move to other cells
    fixedRows_ = n;
}

void FlexGridModelo::SetFixedCols(int n) {
    if (n < 0 || n > cols_) Fallar(errflex::kColumnaInvalida);
    if (n != fixedCols_) EscribirCargadas();
    fixedCols_ = n;
}

CeldaFlex& FlexGridModelo::Celda(int fila, int col) {
    if (!CeldaValida(fila, col)) Fallar(errflex::kSubindice);
    return celdas_[Tam(fila) * Tam(cols_) + Tam(col)];
}

const CeldaFlex& FlexGridModelo::Celda(int fila, int col) const {
    if (!CeldaValida(fila, col)) Fallar(errflex::kSubindice);
    return celdas_[Tam(fila) * Tam(cols_) + Tam(col)];
}

void FlexGridModelo::SetTextMatrix(int fila, int col, const QString& texto) {
    CeldaFlex& c = Celda(fila, col);
    c.texto = texto;
    c.pendiente = false;
}

// The method is const but writes through the mutable celdas_. It fetches the cell again by index
// to get a writable reference, and the reference it returns points into celdas_.
const QString& FlexGridModelo::Texto(const CeldaFlex& celda, int fila, int col) const {
    if (!celda.pendiente) return celda.texto;
    CeldaFlex& escrita = celdas_[Tam(fila) * Tam(cols_) + Tam(col)];
    escrita.texto = ValorCargado(fila, col).ToString();
    escrita.pendiente = false;
    return escrita.texto;
}

Variant FlexGridModelo::ValorCargado(int fila, int col) const {
    // For example, with 1 fixed row and 1 fixed column, cell (3,2) reads record 2, field 1 of the
    // result.
    return cargada_->Valor(fila - fixedRows_, col - fixedCols_);
}

// Reading every cell through TextMatrix converts each pending value, so the result can then be
// released. The call does nothing when no result is loaded.
void FlexGridModelo::EscribirCargadas() {
    if (!cargada_) return;
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < cols_; ++c) TextMatrix(r, c);
    cargada_.reset();
}

void FlexGridModelo::ExigirColumna(int col) const {
    if (col < 0 || col >= cols_) Fallar(errflex::kSubindice);
}

void FlexGridModelo::ExigirFila(int fila) const {
    if (fila < 0 || fila >= rows_) Fallar(errflex::kSubindice);
}

long FlexGridModelo::ColWidth(int col) const {
    ExigirColumna(col);
    return anchos_[Tam(col)];
}

void FlexGridModelo::SetColWidth(int col, long twips) {
    ExigirColumna(col);
    // Any negative width collapses to -1 (the default), while 0 stays 0 and hides the column.
    anchos_[Tam(col)] = twips < 0 ? -1 : twips;
}

long FlexGridModelo::RowHeight(int fila) const {
    ExigirFila(fila);
    return altos_[Tam(fila)];
}

void FlexGridModelo::SetRowHeight(int fila, long twips) {
    ExigirFila(fila);
    altos_[Tam(fila)] = twips < 0 ? -1 : twips;
}

int FlexGridModelo::ColAlignment(int col) const {
    ExigirColumna(col);
    return alineaciones_[Tam(col)];
}

void FlexGridModelo::SetColAlignment(int col, int alineacion) {
    ExigirColumna(col);
    // Only alignment codes 0 to 9 are accepted; any other raises error 380.
    if (alineacion < flex::AlignLeftTop || alineacion > flex::AlignGeneral)
        throw VbError(380, QStringLiteral("Valor de propiedad no válido"), kFuente);
    alineaciones_[Tam(col)] = alineacion;
}

void FlexGridModelo::Clear() {
    // Reset cells also lose their pending flag, so the result is no longer needed.
    std::fill(celdas_.begin(), celdas_.end(), CeldaFlex{});
    cargada_.reset();
}

void FlexGridModelo::ClearStructure() {
    std::fill(anchos_.begin(), anchos_.end(), -1);
    std::fill(altos_.begin(), altos_.end(), -1);
    std::fill(alineaciones_.begin(), alineaciones_.end(), flex::AlignGeneral);
}

// An index equal to rows_ appends. For example, "a\tb" in a 3-column grid fills "a", "b" and "" in
// that order. Rows may also be inserted among the fixed ones.
void FlexGridModelo::AddItem(const QString& item, int indice) {
    if (indice == -1) indice = rows_;
    if (indice < 0 || indice > rows_) Fallar(errflex::kFilaInvalida);
    EscribirCargadas();  // the rows below move
    std::vector<CeldaFlex> fila(Tam(cols_));
    const QStringList partes = item.split(QLatin1Char('\t'));
    for (int c = 0; c < cols_ && c < partes.size(); ++c) fila[Tam(c)].texto = partes[c];
    celdas_.insert(celdas_.begin() + static_cast<std::ptrdiff_t>(Tam(indice) * Tam(cols_)),
                   std::make_move_iterator(fila.begin()), std::make_move_iterator(fila.end()));
    altos_.insert(altos_.begin() + indice, -1);
    ++rows_;
}

void FlexGridModelo::RemoveItem(int indice) {
    if (indice < 0 || indice >= rows_) Fallar(errflex::kFilaInvalida);
    // The fixed-row check runs after the range check, so an index past the end reports 30009, not
    // 30015.
    if (indice < fixedRows_) Fallar(errflex::kFilaFija);
    EscribirCargadas();
    auto inicio = celdas_.begin() + static_cast<std::ptrdiff_t>(Tam(indice) * Tam(cols_));
    celdas_.erase(inicio, inicio + cols_);
    altos_.erase(altos_.begin() + indice);
    --rows_;
}

std::vector<qsizetype> FlexGridModelo::LargosMaximos() const {
    const size_t columnas = Tam(cols_);
    std::vector<qsizetype> largos(columnas, 0);
    // Row after row, as the cells lie: one pass over the page for every column.
    for (int r = 0; r < rows_; ++r) {
        const CeldaFlex* fila = &celdas_[Tam(r) * columnas];
        for (size_t c = 0; c < columnas; ++c) {
            // A pending cell is measured from the result without converting it, so measuring
            // leaves unread cells pending.
            const qsizetype largo =
                fila[c].pendiente ? cargada_->LargoTexto(r - fixedRows_, static_cast<int>(c) - fixedCols_) : fila[c].texto.size();
            largos[c] = std::max(largos[c], largo);
        }
    }
    return largos;
}

void FlexGridModelo::CargarTabla(std::shared_ptr<const Tabla> tabla) {
    const int campos = static_cast<int>(tabla->columnas.size());
    const int filas = static_cast<int>(tabla->filas);
    // The grid has at least one column even with no fixed columns and no fields.
    SetCols(std::max(1, fixedCols_ + campos));
    // rows_ is set directly, not through SetRows. An empty result still gets one blank record row.
    rows_ = fixedRows_ + std::max(1, filas);
    cargada_ = std::move(tabla);
    // The page before's storage is kept and every cell written once: a
    // value's cell waits for its first read, the others get their text; the
    // colours go back to the grid's own.
    celdas_.resize(Tam(rows_) * Tam(cols_));
    altos_.assign(Tam(rows_), -1);
    for (int r = 0; r < rows_; ++r) {
        CeldaFlex* fila = &celdas_[Tam(r) * Tam(cols_)];
        // For example, with 1 fixed row and 3 records, rows 1 to 3 hold records. With 0 records,
        // row 1 is not a record row and gets blank text.
        const bool registro = r >= fixedRows_ && r - fixedRows_ < filas;
        for (int c = 0; c < cols_; ++c) {
            CeldaFlex& celda = fila[c];
            celda.pendiente = registro && c >= fixedCols_ && c - fixedCols_ < campos;
            // A cell that holds no value gets its text at once: a field name in the last fixed
            // row, or empty text.
            if (!celda.pendiente) celda.texto = TextoCargado(r, c);
            else if (!celda.texto.isNull()) celda.texto = QString();  // most were never read: nothing to free
            // Colours are cleared because the stored cells are reused rather than reallocated.
            celda.fondo = celda.frente = 0;
        }
    }
}

// A cell of a loaded result that holds no value: the field names in the
// last fixed row; empty elsewhere.
QString FlexGridModelo::TextoCargado(int fila, int col) const {
    const int campo = col - fixedCols_;
    // With no fixed rows, fixedRows_ - 1 is -1, so no row shows the field names.
    if (fila != fixedRows_ - 1 || campo < 0 || campo >= static_cast<int>(cargada_->columnas.size())) return {};
    return cargada_->columnas[Tam(campo)].nombre;
}

namespace {

// Next row (paso 1) or previous row (paso -1) after `desde` that is neither
// fixed nor hidden; -1 when there is none.
int FilaVecina(const FlexGridModelo& m, int desde, int paso) {
    // The search starts one step past `desde` and stops at the fixed boundary or the grid's edge.
    for (int r = desde + paso; r >= m.FixedRows() && r < m.Rows(); r += paso)
        if (m.RowHeight(r) != 0) return r;
    return -1;
}

int ColVecina(const FlexGridModelo& m, int desde, int paso) {
    for (int c = desde + paso; c >= m.FixedCols() && c < m.Cols(); c += paso)
        if (m.ColWidth(c) != 0) return c;
    return -1;
}

// Up to `pasos` visible rows away; the last one reached.
int FilaLejana(const FlexGridModelo& m, int desde, int paso, int pasos) {
    int llegada = -1;
    for (int r = desde, i = 0; i < pasos; ++i) {
        // Clamping to the row above the first scrollable one makes a page move from a fixed row
        // land first on the first scrollable row.
        r = FilaVecina(m, std::max(r, m.FixedRows() - 1), paso);
        if (r < 0) break;
        // If visible rows run out, the page move stops on the last row reached. For example,
        // PageDown of 10 with only 4 visible rows below ends on the last of those 4.
        llegada = r;
    }
    return llegada;
}

int PrimeraFila(const FlexGridModelo& m) { return FilaVecina(m, m.FixedRows() - 1, 1); }
// Searching backwards from one row past the end finds the last visible scrollable row.
int UltimaFila(const FlexGridModelo& m) { return FilaVecina(m, m.Rows(), -1); }
int PrimeraCol(const FlexGridModelo& m) { return ColVecina(m, m.FixedCols() - 1, 1); }
int UltimaCol(const FlexGridModelo& m) { return ColVecina(m, m.Cols(), -1); }

}  // namespace

bool DestinoTecla(const FlexGridModelo& m, int codigo, int shift, int fila, int col, int filasPagina,
                  int& nuevaFila, int& nuevaCol) {
    int r = fila, c = col;
    const bool ctrl = (shift & vbCtrlMask) != 0;
    switch (codigo) {
    // Down from a fixed row goes to the first scrollable row. Up from a fixed row yields -1, so
    // there is no move.
    case vbKeyDown: r = fila < m.FixedRows() ? PrimeraFila(m) : FilaVecina(m, fila, 1); break;
    case vbKeyUp: r = fila < m.FixedRows() ? -1 : FilaVecina(m, fila, -1); break;
    case vbKeyRight: c = col < m.FixedCols() ? PrimeraCol(m) : ColVecina(m, col, 1); break;
    case vbKeyLeft: c = col < m.FixedCols() ? -1 : ColVecina(m, col, -1); break;
    case vbKeyPageDown: r = FilaLejana(m, fila, 1, std::max(1, filasPagina)); break;
    // PageUp from a fixed row is refused, while PageDown from a fixed row goes through FilaLejana.
    case vbKeyPageUp: r = fila < m.FixedRows() ? -1 : FilaLejana(m, fila, -1, std::max(1, filasPagina)); break;
    // Home and End keep the current row unless Ctrl is held.
    case vbKeyHome:
        c = PrimeraCol(m);
        if (ctrl) r = PrimeraFila(m);
        break;
    case vbKeyEnd:
        c = UltimaCol(m);
        if (ctrl) r = UltimaFila(m);
        break;
    default: return false;
    }
    // When there is no destination or the key leads back to the same cell, the function returns
    // false and leaves the out-parameters unchanged.
    if (r < 0 || c < 0 || (r == fila && c == col)) return false;
    nuevaFila = r;
    nuevaCol = c;
    return true;
}

}  // namespace vq
