#pragma once
// ODBC diagnostics (SQLGetDiagRec: SQLState, native error, message) turned
// into the error list as the server's OLE DB provider would have filled it,
// with the numbers the program tests: duplicate key 2627 (and 2601), reference
// 547 and NULL 515 as DB_E_INTEGRITYVIOLATION, missing object 208 as
// DB_E_NOTABLE, a lost link ("08S01"/"08S02") as E_FAIL with native 11, the
// other link and login states ("08", "28") as E_FAIL, a time-out ("HYT") as
// DB_E_ABORTLIMITREACHED, the rest (a lock time-out, 1222, included) as
// DB_E_ERRORSINCOMMAND. E_FAIL is kept for the link so that a slow statement
// is never taken for a lost connection. Warnings ("01...") are not errors.
#include "platform/ado/Error.h"

#include <vector>

namespace vq::odbc {

struct Diagnostico {
    QString estado;  // SQLState
    long nativo = 0;
    QString mensaje;
};

extern const QString kFuente;

// The OLE DB result for one diagnostic.
long NumeroOleDb(const QString& estado, long nativo);

// The failure for the diagnostics of a call; `contexto` describes it when the
// driver gave none.
FalloProveedor FalloOdbc(const std::vector<Diagnostico>& diagnosticos, const QString& contexto);

// The diagnostics of a handle (SQLSMALLINT handle type, SQLHANDLE handle).
std::vector<Diagnostico> LeerDiagnosticos(short tipoHandle, void* handle);

}  // namespace vq::odbc
