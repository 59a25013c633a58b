#pragma once
// ODBC connection strings for the server engines. SQL Server goes through the
// driver named in the local settings (FreeTDS unless told otherwise); Oracle
// through a data source name. Values that would break the key=value list
// (";", braces, "=", outer blanks) are brace-quoted, "}" doubled inside.
#include <QString>

namespace vq {

struct DestinoConexion;

// A value as it goes after "KEY=" in an ODBC connection string.
QString ValorOdbc(const QString& valor);

// The SQL Server driver's name: set once from the local settings; "FreeTDS"
// until then. An empty name restores the default.
void FijarControladorSqlServer(const QString& nombre);
QString ControladorSqlServer();

// DRIVER={..};SERVER=host[\instance];PORT=n;DATABASE=..;UID=..;PWD=..;
// The server may carry its port as "host,port" or "host:port". A "Driver"
// key in the program's connection string overrides the configured driver.
QString CadenaSqlServer(const DestinoConexion& destino);

// DSN=<data source>;UID=..;PWD=..;
QString CadenaOracle(const DestinoConexion& destino);

}  // namespace vq
