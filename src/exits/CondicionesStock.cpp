#include "exits/CondicionesStock.h"

#include "data/DB_Dll.h"
#include "platform/suite/ClsUtil.h"

QString CondicionSinCodigo(const QString& campo) {
    return QStringLiteral("(") + campo + QStringLiteral(" IS NULL OR LTRIM(RTRIM(") + campo +
           QStringLiteral("))='')");
}

QString CodigoGuardado(const QString& valor, int ancho) {
    if (ancho > 0) return vq::Util().Rellenar(valor.trimmed(), ancho);
    qsizetype fin = valor.size();
    while (fin > 0 && valor[fin - 1].isSpace()) --fin;
    return valor.left(fin);
}

QString CondicionCodigo(const DB_Dll& db, const QString& campo, const QString& valor, int ancho) {
    if (valor.trimmed().isEmpty()) return CondicionSinCodigo(campo);
    return campo + QStringLiteral("=") + db.SQLValue(CodigoGuardado(valor, ancho), QStringLiteral("'")).ToString();
}
