#include "platform/ado/sqlite/ConexionSqlite.h"

#include "platform/ado/sqlite/FuncionesSqlite.h"
#include "platform/ado/sqlite/TextoUnicode.h"

#include <sqlite3.h>

namespace vq::sqlite {

void PrepararConexion(sqlite3* db) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    RegistrarFunciones(db);
    RegistrarFuncionesTexto(db);
}

}  // namespace vq::sqlite
