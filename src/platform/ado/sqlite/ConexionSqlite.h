#pragma once
// What every embedded connection gets before its first statement: the
// program's SQL functions (FuncionesSqlite.h, TextoUnicode.h), and views and
// triggers already in the file read as every other tool reads them: a
// double-quoted word that names no column is a text there ("TRP"). The
// program's own statements never rely on that: the translator writes every
// quoted name in a form the engine reads only as a name, so an unknown "name"
// is an unknown column (207) as on the server.
struct sqlite3;

namespace vq::sqlite {

void PrepararConexion(sqlite3* db);

}  // namespace vq::sqlite
