#pragma once
// Server databases through unixODBC: SQL Server (FreeTDS or the configured
// driver) and Oracle (a DSN). Statement texts go to the server unchanged, in
// its own dialect; every result of a batch is read, the rows of the last one
// that returned rows kept. BeginTrans turns autocommit off and nests as the
// embedded engine does (only the outermost commit ends the transaction);
// "BEGIN TRANSACTION" texts are the server's business. Values come as the
// ADO types of Tabla.h; dates as the driver's ISO text, made dates when read.
#include "platform/ado/Backend.h"

#include <memory>

namespace vq {

struct DestinoConexion;

// How long an open waits for the server: well within the 20 s an operator
// waits before taking the program for hung.
inline constexpr long kSegundosConexion = 15;

struct OpcionesOdbc {
    QString cadena;           // the ODBC connection string
    QString descripcion;      // names the database in the messages ("SQL Server (servidor 'X')")
    QString sentenciaUltimoId;  // returns the id of the session's last insert; empty: none
    QString esquema;          // the schema whose tables the schema rowsets list; empty: every user schema
    long segundosConexion = kSegundosConexion;  // the open gives up after this long without an answer
};

std::unique_ptr<Backend> CrearBackendOdbc(const OpcionesOdbc& opciones);
// SQL Server or Oracle, from the chosen destination.
std::unique_ptr<Backend> CrearBackendOdbc(const DestinoConexion& destino);

}  // namespace vq
