#pragma once
// A recordset opens one statement that only reads: a text holding anything
// else (a second statement, a write) is refused before it runs, so that a
// read path can never change data.
#include "platform/ado/Error.h"

namespace vq {

// The error for a text that is not one read-only statement.
FalloProveedor NoEsConsulta(const QString& texto);

// Raises NoEsConsulta unless the T-SQL text is one SELECT (or WITH ...
// SELECT) without INTO, followed by nothing but blanks, comments or ";"
// (a SET NOCOUNT ON/OFF beside it is let through).
// For engines that run the text themselves (the server backends).
void ExigirConsulta(const QString& texto);

}  // namespace vq
