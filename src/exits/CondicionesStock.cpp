#include "exits/CondicionesStock.h"

#include "data/DB_Dll.h"
#include "platform/ado/sqlite/ReglaTexto.h"

#include <algorithm>

bool SinCodigo(const QString& valor) {
    return std::all_of(valor.begin(), valor.end(), [](QChar c) { return c == QLatin1Char(' '); });
}

bool MismoCodigo(const QString& a, const QString& b) { return vq::sqlite::Plegar(a) == vq::sqlite::Plegar(b); }

QString CondicionSinCodigo(const QString& campo) {
    return QStringLiteral("(") + campo + QStringLiteral(" IS NULL OR LTRIM(RTRIM(") + campo +
           QStringLiteral("))='')");
}

QString CondicionCodigo(const DB_Dll& db, const QString& campo, const QString& valor) {
    if (SinCodigo(valor)) return CondicionSinCodigo(campo);
    return campo + QStringLiteral("=") + db.SQLValue(valor, QStringLiteral("'")).ToString();
}
