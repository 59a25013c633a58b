#pragma once
// ODBC connection strings for the server engines. SQL Server goes through the
// driver named in the local settings (FreeTDS unless told otherwise); Oracle
// through a data source name. Values that would break the key=value list
// (";", braces, "=", outer blanks) are brace-quoted, "}" doubled inside.
#include "platform/ado/Proveedores.h"

#include <QString>

namespace vq {

// A value as it goes after "KEY=" in an ODBC connection string.
QString ValorOdbc(const QString& valor);

// The SQL Server driver's name in force (set through FijarControladorSqlServer,
// Proveedores.h).
QString ControladorSqlServer();
// The server open's wait in force (FijarSegundosConexionOdbc, Proveedores.h).
long SegundosConexionOdbc();

// The TDS version FreeTDS is told to speak unless the extra keywords name one:
// left to itself it ends up in an old login that waits for ever on a server
// that accepts the connection and stays silent.
inline constexpr const char* kVersionTds = "7.4";

// The server as written by the operator: "host", "host\instance", with a port
// as "host,port" or "host:port", an IPv6 address bare ("fe80::1") or in
// brackets ("[::1]:1433", "[::1],1433"), an optional "tcp:" in front.
struct ServidorOdbc {
    QString host;    // with its "\instance"; an IPv6 address without brackets
    QString puerto;  // empty: the driver's default
};
ServidorOdbc SepararServidor(const QString& servidor);

// FreeTDS:      DRIVER={FreeTDS};SERVER=host[\instance];PORT=n;TDS_Version=7.4;DATABASE=..;UID=..;PWD=..;<extra>
// other driver: DRIVER={..};SERVER=host[\instance][,port];DATABASE=..;UID=..;PWD=..;<extra>
// A "Driver" key in the program's connection string overrides the configured driver.
QString CadenaSqlServer(const DestinoConexion& destino);

// Names the driver manager copies into buffers of a fixed size, in bytes: a
// longer one overruns them and the process aborts. A driver's real name is
// far shorter than the buffer; a data source's limit is ODBC's own.
inline constexpr qsizetype kLargoControlador = 255;
inline constexpr qsizetype kLargoOrigenDatos = 32;  // SQL_MAX_DSN_LENGTH
// Refuses (FalloProveedor, IM010, naming the value cut short) a driver's or a
// data source's name past those limits, before any call into the driver manager.
void RevisarLimitesOdbc(const DestinoConexion& destino);

// DSN=<data source>;UID=..;PWD=..;
QString CadenaOracle(const DestinoConexion& destino);

}  // namespace vq
