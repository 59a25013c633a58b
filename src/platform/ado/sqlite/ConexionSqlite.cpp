#include "platform/ado/sqlite/ConexionSqlite.h"

#include "platform/ado/sqlite/FuncionesSqlite.h"
#include "platform/ado/sqlite/TextoUnicode.h"

#include <sqlite3.h>

namespace vq::sqlite {

void PrepararConexion(sqlite3* db) {
    // The engine resolves a view's or trigger's body as part of the statement
    // that uses it, so a stored "TRP" needs double-quoted texts in DML too.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 1, nullptr);
    RegistrarFunciones(db);
    RegistrarFuncionesTexto(db);
}

}  // namespace vq::sqlite
