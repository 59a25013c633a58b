#pragma once
// What every embedded connection gets before its first statement: the
// program's SQL functions (FuncionesSqlite.h, TextoUnicode.h) and no
// double-quoted string literals, so that an unknown "name" is an unknown
// column (207) as on the server, never a text.
struct sqlite3;

namespace vq::sqlite {

void PrepararConexion(sqlite3* db);

}  // namespace vq::sqlite
