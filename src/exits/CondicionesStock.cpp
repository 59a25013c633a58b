#include "exits/CondicionesStock.h"

#include "data/DB_Dll.h"
#include "platform/suite/ClsUtil.h"

QString CondicionSinCodigo(const QString& campo) {
    return QStringLiteral("(") + campo + QStringLiteral(" IS NULL OR LTRIM(RTRIM(") + campo +
           QStringLiteral("))='')");
}

QString CondicionCodigo(const DB_Dll& db, const QString& campo, const QString& valor, int ancho) {
    const QString codigo = valor.trimmed();
    if (codigo.isEmpty()) return CondicionSinCodigo(campo);
    const QString guardado = ancho > 0 ? vq::Util().Rellenar(codigo, ancho) : codigo;
    return campo + QStringLiteral("=") + db.SQLValue(guardado, QStringLiteral("'")).ToString();
}
