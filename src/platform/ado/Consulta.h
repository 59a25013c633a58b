#pragma once
// On the embedded file a recordset opens one statement that only reads: a
// text holding anything else (a second statement, a write) is refused before
// it runs, so that a read path can never change the file. A server runs the
// text as given (procedures, SET options, DECLARE ... SELECT): it is the
// server's own business what a batch may do.
#include "platform/ado/Error.h"

namespace vq {

// The error for a text that is not one read-only statement.
FalloProveedor NoEsConsulta(const QString& texto);

}  // namespace vq
