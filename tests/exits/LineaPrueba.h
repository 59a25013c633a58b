#pragma once
// A line to save as a test states it: by default a line of a new document
// in the demo's deposit 1, reason 6, by DEMO, saved today; each test names
// only what it is about.
#include "exits/GrabacionLinea.h"

class LineaPrueba {
public:
    LineaPrueba() {
        l_.modoAlta = true;
        l_.deposito = "1";
        l_.motivo = "6";
        l_.usuario = "DEMO";
        l_.fecha = QDate::currentDate();
    }
    // A line stated already, to change.
    explicit LineaPrueba(const LineaAGrabar& linea) : l_(linea) {}
    // The article, batch and unit as the grid shows them.
    LineaPrueba& Articulo(const QString& articulo, const QString& lote, const QString& unidad) {
        l_.articulo = articulo;
        l_.lote = lote;
        l_.unidad = unidad;
        return *this;
    }
    LineaPrueba& Descripcion(const QString& descripcion) {
        l_.descripcion = descripcion;
        return *this;
    }
    // The chosen positions and their quantities ("|A|B|", "|3|2|") and the
    // quantity to transfer.
    LineaPrueba& Reparto(const QString& posiciones, const QString& cantidades, const QString& transferir) {
        l_.posiciones = posiciones;
        l_.cantidades = cantidades;
        l_.transferir = transferir;
        return *this;
    }
    // The document the line goes to (a further line, or a recalled one).
    LineaPrueba& Comprobante(const QString& sucursal, const QString& numero, const QString& letra) {
        l_.sucursal = sucursal;
        l_.numero = numero;
        l_.letra = letra;
        return *this;
    }
    LineaPrueba& Fecha(const QDate& fecha) {
        l_.fecha = fecha;
        return *this;
    }
    // A recalled line saved again: its work-table row and the lists that row
    // held when the grid was read.
    LineaPrueba& Modificacion(const QString& id, const QString& cantidadesLeidas, const QString& posicionesLeidas) {
        l_.modoAlta = false;
        l_.modoModificacion = true;
        l_.id = id;
        l_.cantidadesLeidas = cantidadesLeidas;
        l_.posicionesLeidas = posicionesLeidas;
        return *this;
    }
    operator LineaAGrabar() const { return l_; }

private:
    LineaAGrabar l_;
};
