/*
 * Page arithmetic and texts for the paged grid: the page count, the pager caption, the typed page
 * size with its limits, the arrow keys that turn the page at the grid's edge, and the "» " mark on
 * a text.
 */
#include "grid/Paginado.h"

#include "platform/ui/Teclas.h"

#include <algorithm>
#include <limits>

int32_t CantidadPaginas(int64_t total, int64_t tamano) {
    if (total <= 0) return 0;
    if (tamano < 1) return 1;
    // Rounds up: 2001 rows at 1000 a page give 3 pages; the count is clamped to the int32 range.
    const int64_t paginas = (total + tamano - 1) / tamano;
    return static_cast<int32_t>(std::min<int64_t>(paginas, std::numeric_limits<int32_t>::max()));
}

QString TextoPagina(int32_t actual, int32_t ultima) {
    return QStringLiteral("        Página        %1 de %2").arg(actual).arg(ultima);
}

TamanoTecleado LeerTamanoPagina(const QString& texto) {
    const QString t = texto.trimmed();
    qsizetype n = 0;
    while (n < t.size() && t.at(n).isDigit() && t.at(n).unicode() < 128) ++n;
    const QString digitos = t.left(n);
    bool ok = false;
    const qlonglong v = digitos.left(12).toLongLong(&ok);
    // Empty or zero gives 1 and above 2000 gives 2000, each with a message; "2500" gives 2000.
    if (!ok || v < 1) return {1, QStringLiteral("El tamaño de la página en registos no puede ser menor a 1 por página.")};
    if (v > 2000 || digitos.size() > 12)
        return {2000, QStringLiteral("El tamaño de la página en registros no puede superar los 2000 por página.")};
    return {static_cast<int32_t>(v), {}};
}

TeclasPaginado::Accion TeclasPaginado::Tecla(int keyCode, int fila, int filas) {
    switch (keyCode) {
    case vq::vbKeyPageDown: return Accion::Siguiente;
    case vq::vbKeyPageUp: return Accion::Anterior;
    // A move to the next page needs two Down presses in a row on the last row (fila + 1 equal to
    // filas); the first only arms abajo_, and any Up resets it.
    case vq::vbKeyDown:
        arriba_ = 0;
        if (filas != fila + 1) return Accion::Nada;
        if (abajo_ == 1) {
            abajo_ = 0;
            return Accion::Siguiente;
        }
        ++abajo_;
        return Accion::Nada;
    // The same two-press rule on row 1, going back one page.
    case vq::vbKeyUp:
        abajo_ = 0;
        if (fila != 1) return Accion::Nada;
        if (arriba_ == 1) {
            arriba_ = 0;
            return Accion::Anterior;
        }
        ++arriba_;
        return Accion::Nada;
    default: return Accion::Nada;
    }
}

// Removes every "» " before trimming, so TextoMarcado never doubles the mark.
QString TextoSinMarca(const QString& texto) { return QString(texto).remove(QStringLiteral("» ")).trimmed(); }

QString TextoMarcado(const QString& texto) { return QStringLiteral("» ") + TextoSinMarca(texto); }
