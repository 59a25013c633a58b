#pragma once
// The registered connections file "BASES.TXT", shared with the rest of the
// suite: one line per connection, five comma-separated fields (key, database,
// login, encoded password, server). Windows-1252 text; lines are written with
// CR LF and read with CR, LF or CR LF. It lives in the data folder, since the
// program folder is not writable.
#include <QString>
#include <QStringList>
#include <vector>

struct RegistroBase {
    QString Nombre;    // key: "BASE / SERVIDOR"
    QString Base;      // database name as typed
    QString Usuario;   // database login
    QString Clave;     // the login's password (encoded in the file)
    QString Servidor;  // server as typed, may carry ":" and a port
};

// Where the file is (the data folder's "BASES.TXT", name matched without
// regard to case).
QString RutaBases();

// Every line of the file, fields trimmed, in file order; an empty list when
// the file is missing. Raises VbError 75 when it exists but cannot be read.
std::vector<RegistroBase> LeerBases(const QString& ruta);
// The keys to list: every key that is not blank, in file order.
QStringList ClavesBases(const QString& ruta);
// The first line whose trimmed key equals the trimmed name (letter case
// counts); its password comes back decoded. False when none matches.
bool DatosBase(const QString& ruta, const QString& Nombre, RegistroBase& encontrado);

// DatosBase for the connection window: a file that cannot be read goes to
// the central error handler ("DatosBase") and counts as no match.
bool BuscarBase(const QString& ruta, const QString& Nombre, RegistroBase& encontrado);

// The key of a connection: database trimmed and upper-cased, " / ", server
// trimmed and upper-cased and cut before its first ":".
QString ClaveConexion(const QString& base, const QString& servidor);

// Appends one line (password encoded). A new file is created readable by its
// owner only; a file that does not end with a line break gets one first. The server gets "#" for Oracle, then "/" extra ":"
// port when extra is given, else ":" port when a port is given. Raises VbError
// 75 when the file cannot be written.
void AgregaBaseEnArchivo(const QString& ruta, const QString& Nombre, const QString& Base, const QString& Login,
                         const QString& Password, const QString& Servidor, const QString& ServidorExtra = {},
                         bool Oracle = false, const QString& Puerto = {});

// True when a connection with these values opens. The test runs on a
// connection of its own and leaves the shared database object alone.
bool ExisteBaseDeDatos(const QString& Servidor, const QString& Base, const QString& Login, const QString& Password,
                       const QString& Proveedor);

// The boxes of the connection window that "Registrar" reads and trims.
struct CajasRegistro {
    QString Servidor, Usuario, Clave, Base, Puerto;
};

// "Registrar": checks that the typed connection is not registered yet and
// that the file can carry it (no "," or line break in the database, server
// or user), tests it without asking anything (the database name as login and
// password, then the typed user and password), appends its line with the
// login and password that opened, and starts the suite's "ODBC.exe" when
// the program folder has it. Messages go through the operator port. The
// boxes come back trimmed; puerto receives the port used (1433 when none is
// typed). Returns true when the routine ran to its end (the caller then
// refreshes its list).
bool RegistrarConexion(const QString& ruta, CajasRegistro& cajas, QString& puerto);

// Runs a command line (split as ClsSistema splits one, no shell) and waits
// for it to end, letting window messages run meanwhile. True once it ran to
// its end, whatever its exit status; when it cannot be started, false with
// Error = "Error al ejecutar el comando" (otherwise Error is left as it was).
bool EjecutarCmdRegDB(const QString& Comando, QString& Error);
