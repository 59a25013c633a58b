#pragma once
// The engine's errors as the server would have reported them: native number,
// SQLState, the OLE DB result raised, and a Spanish description that keeps the
// engine's own text. Numbers of our choice where the server has no match:
// busy/locked 1222 (lock time-out, E_FAIL, "HYT00"), I/O 823, damaged file 824,
// disk full 1105, read-only 3906, trigger RAISE 50000 and 50000 for anything
// not mapped.
#include "platform/ado/Error.h"

struct sqlite3;

namespace vq::sqlite {

FalloProveedor FalloSqlite(sqlite3* db);
FalloProveedor FalloSqlite(int codigoExtendido, const QString& mensaje);

}  // namespace vq::sqlite
