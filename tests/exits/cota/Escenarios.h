#pragma once
// The large databases of the cost bounds, each built once (a million
// movements take several seconds, common/BasesGuardadas.h) and kept for
// every test of the process:
//   Movimientos(100000), Movimientos(1000000): the picker's article with one
//       movement per position among other articles' movements;
//   Movimientos(1000000, 100): the same article with 100 movements in each
//       of its positions (years of history), a million rows in all;
//   Pendientes(10000), Pendientes(1000000): that many pending exit lines in
//       deposit '   1' (the main window's grid).
#include "common/BaseDemo.h"
#include "common/BasesGuardadas.h"
#include "exits/Cantidad.h"
#include "exits/MovimientosPrueba.h"
#include "exits/SelectorPosiciones.h"
#include "grid/TablaPrueba.h"

#include <map>
#include <memory>
#include <utility>

namespace escenarios {

inline BaseDemo& Base(const std::pair<int, int>& clave, const QString& script) {
    static std::map<std::pair<int, int>, std::unique_ptr<BaseDemo>> bases;
    auto& b = bases[clave];
    if (!b) {
        b = std::make_unique<BaseDemo>(BaseDemo::Contenido::SoloEsquema);
        CargarGuardada(*b, movimientos_prueba::CargaMasiva(script));
    }
    return *b;
}

inline BaseDemo& Movimientos(int filas, int porPosicion = 1) {
    return Base({filas, porPosicion}, movimientos_prueba::Script(filas, porPosicion));
}

inline BaseDemo& Pendientes(int lineas) { return Base({lineas, -1}, PendientesPrueba(lineas)); }

// The picker asked for 5,000,000 of the scenarios' article and batch in deposit 1.
inline void PedirArticulo(SelectorPosiciones& s) {
    s.eIdDeposito = "1";
    s.eIdArticulo = movimientos_prueba::ArticuloLeido();
    s.eNroLote = movimientos_prueba::kLote;
    s.eUnidadArticulo = "  UN";
    s.eCantidadPedida = LeerCantidad("5000000").value();
}

}  // namespace escenarios
