#pragma once
// ODBC column types as the ADO type codes the program tests; the type's name
// tells money apart from other decimals.
#include <QString>

namespace vq::odbc {

int TipoAdo(int tipoSql, const QString& nombreTipo);

}  // namespace vq::odbc
