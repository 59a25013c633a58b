#include "platform/ado/odbc/TiposOdbc.h"

#include "platform/ado/Tabla.h"

#include <sql.h>
#include <sqlext.h>

namespace vq::odbc {

int TipoAdo(int tipoSql, const QString& nombreTipo) {
    if (nombreTipo.contains(QLatin1String("money"), Qt::CaseInsensitive)) return tipo::kCurrency;
    switch (tipoSql) {
    case SQL_BIT: return tipo::kBoolean;
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIGINT: return tipo::kInteger;
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE: return tipo::kDouble;
    case SQL_DECIMAL:
    case SQL_NUMERIC: return tipo::kNumeric;
    case SQL_DATETIME:
    case SQL_TIME:
    case SQL_TIMESTAMP:
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIME:
    case SQL_TYPE_TIMESTAMP:
    case -154:  // SQL Server time
    case -155:  // SQL Server datetimeoffset
        return tipo::kDate;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY: return tipo::kBinary;
    default: return tipo::kText;
    }
}

}  // namespace vq::odbc
