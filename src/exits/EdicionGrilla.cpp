#include "exits/EdicionGrilla.h"

#include "exits/Pendientes.h"
#include "platform/ui/CodigosTecla.h"

namespace {

constexpr int kColCantidadSelector = 5;

MovimientoEditor Mover(int tecla, const PosicionGrilla& g, int columnaEnter, bool enterSegunPagina) {
    MovimientoEditor m;
    switch (tecla) {
    case vq::vbKeyEscape:
        m.ocultarEditor = true;
        m.focoGrilla = true;
        break;
    case vq::vbKeyReturn:
        m.focoGrilla = true;
        if (g.fila < g.filas - 1) {
            m.fila = g.fila + 1;
            m.columna = columnaEnter;
        } else if (enterSegunPagina && g.pagina == g.ultimaPagina) {
            m.fila = g.filas - 1;
            m.columna = columnaEnter;
        }
        break;
    case vq::vbKeyUp:
        m.focoGrilla = true;
        if (g.fila > g.filasFijas) m.fila = g.fila - 1;
        break;
    case vq::vbKeyDown:
        m.focoGrilla = true;
        if (g.fila < g.filas - 1) {
            m.fila = g.fila + 1;
            m.columna = 0;
        }
        break;
    default:
        break;
    }
    return m;
}

}  // namespace

PropiedadesEditor PropiedadesColumna(int columna) {
    PropiedadesEditor p{QString(), QString(), 25};
    switch (columna) {
    case col::IdArticulo:
        p.dataField = QStringLiteral("IDARTICULO");
        p.tag = QStringLiteral("v_ma_articulos");
        break;
    case col::Cantidad:
        p.dataField = QStringLiteral("Cantidad");
        break;
    case col::Transferir:
        p.dataField = QStringLiteral("CantidadATransferir");
        p.maxLength = 11;
        break;
    default:
        break;
    }
    return p;
}

bool ColEditPendientes(int columna, const QString& articulo) {
    return columna == col::Transferir && !articulo.trimmed().isEmpty();
}

PropiedadesEditor PropiedadesColumnaSelector(int columna) {
    if (columna == kColCantidadSelector) return {QStringLiteral("Cantidad"), QString(), 11};
    return {QString(), QString(), 25};
}

MovimientoEditor MovimientoPendientes(int tecla, const PosicionGrilla& g) {
    return Mover(tecla, g, col::Transferir, true);
}

MovimientoEditor MovimientoSelector(int tecla, const PosicionGrilla& g) {
    return Mover(tecla, g, kColCantidadSelector, false);
}
