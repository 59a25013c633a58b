#pragma once
// The seam between Connection and a database engine. A backend is created
// open (by its factory, see Proveedores.h) and closed when destroyed. Every
// failure is thrown as FalloProveedor, with the errors as the provider would
// list them; a lost link is FalloProveedor::EnlacePerdido(). Only Ejecutar is
// required, so a fake for tests is a few lines.
#include "platform/ado/Error.h"
#include "platform/ado/Tabla.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vq {

struct ResultadoEjecucion {
    std::shared_ptr<Tabla> filas;  // rows of the last statement that returned rows; null when none did
    long registrosAfectados = -1;  // rows changed by the statements; -1 when none changed rows
};

struct TablaEsquema {
    QString nombre;
    bool esVista = false;
};

struct ColumnaEsquema {
    QString nombre;
    int tipo = tipo::kText;  // ADO type code
    long tamano = 0;         // text: declared length
    bool admiteNulos = true;
    bool tieneDefecto = false;
    QString defecto;
};

struct DestinoConexion;

class Backend {
public:
    virtual ~Backend() = default;

    // The connection closes: true when the backend stays ready for an Open
    // of the same destination, as a pooled session does (nothing of it
    // left pending: its transaction rolled back); false closes it.
    virtual bool Suspender() { return false; }
    // An Open after Suspender: true when `d` is the same destination, found
    // as it was left, so the backend goes on serving it.
    virtual bool Reanudar(const DestinoConexion& /*d*/) { return false; }

    // Runs the statement text (one or more statements, in the program's
    // dialect) in order; stops at the first failing one.
    virtual ResultadoEjecucion Ejecutar(const QString& texto) = 0;

    // A recordset's source. A server runs it as any other text (the
    // default); the embedded backend opens one statement that only reads
    // (Consulta.h).
    virtual ResultadoEjecucion Consultar(const QString& texto);

    virtual long IniciarTransaccion() { Ejecutar(QStringLiteral("BEGIN TRANSACTION")); return 1; }
    virtual void ConfirmarTransaccion() { Ejecutar(QStringLiteral("COMMIT TRANSACTION")); }
    virtual void DeshacerTransaccion() { Ejecutar(QStringLiteral("ROLLBACK TRANSACTION")); }

    virtual std::vector<TablaEsquema> Tablas() { return {}; }
    virtual std::vector<ColumnaEsquema> Columnas(const QString& /*tabla*/) { return {}; }

    virtual void PonerTiempoEspera(long /*segundos*/) {}
    virtual int64_t UltimoIdInsertado() { return 0; }
    // True while a write would wait long for a check of the file to end (the
    // embedded engine's check of every page of a large file).
    virtual bool EscrituraEsperaria() { return false; }
    // Raises FalloProveedor when the file open is no longer the one at its
    // path (the embedded engine's); nothing for a server.
    virtual void ComprobarArchivo() {}
};

}  // namespace vq
