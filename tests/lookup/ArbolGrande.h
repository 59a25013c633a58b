#pragma once
// Trees the size of a real warehouse's: positions coded area, aisle and
// place with hyphens ("B", "B-07", "B-07-12"), and families three levels
// deep ("03", "0307", "030709"), with accented descriptions.
#include <QString>
#include <QStringList>

// Creates ARBOL_POSICIONES (CODIGO, DESCRIPCION) holding `n` positions: each
// area, then each of its aisles followed by the places of that aisle.
inline QString CrearPosicionesArbol(int n) {
    QStringList filas;
    for (char area = 'A'; area <= 'Z' && filas.size() < n; ++area) {
        const QString a{QLatin1Char(area)};
        filas << QStringLiteral("('%1','Área %1')").arg(a);
        for (int pasillo = 1; pasillo <= 40 && filas.size() < n; ++pasillo) {
            const QString p = a + QStringLiteral("-%1").arg(pasillo, 2, 10, QLatin1Char('0'));
            filas << QStringLiteral("('%1','Pasillo %2 del área %3')").arg(p).arg(pasillo).arg(a);
            for (int lugar = 1; lugar <= 24 && filas.size() < n; ++lugar)
                filas << QStringLiteral("('%1-%2','Estantería Ñ %3, nivel %2')")
                             .arg(p)
                             .arg(lugar, 2, 10, QLatin1Char('0'))
                             .arg(pasillo);
        }
    }
    QString sql = QStringLiteral("CREATE TABLE ARBOL_POSICIONES (CODIGO VARCHAR(20) PRIMARY KEY, DESCRIPCION VARCHAR(60));");
    for (qsizetype i = 0; i < filas.size(); i += 500)
        sql += QStringLiteral("INSERT INTO ARBOL_POSICIONES VALUES ") + filas.mid(i, 500).join(QLatin1Char(',')) +
               QLatin1Char(';');
    return sql;
}

// Replaces the families with `n` of them: 50 first-level families of 10
// second-level ones, each with up to 9 third-level ones.
inline QString CrearFamiliasArbol(int n) {
    QStringList filas;
    for (int i = 1; i <= 50 && filas.size() < n; ++i) {
        const QString a = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        filas << QStringLiteral("('%1','Familia %1 de artículos')").arg(a);
        for (int j = 1; j <= 10 && filas.size() < n; ++j) {
            const QString b = a + QStringLiteral("%1").arg(j, 2, 10, QLatin1Char('0'));
            filas << QStringLiteral("('%1','Subfamilia %1 (caños y cañerías)')").arg(b);
            for (int k = 1; k <= 9 && filas.size() < n; ++k)
                filas << QStringLiteral("('%1%2','Línea %1%2')").arg(b).arg(k, 2, 10, QLatin1Char('0'));
        }
    }
    QString sql = QStringLiteral("DELETE FROM V_TA_FAMILIAS;");
    for (qsizetype i = 0; i < filas.size(); i += 500)
        sql += QStringLiteral("INSERT INTO V_TA_FAMILIAS VALUES ") + filas.mid(i, 500).join(QLatin1Char(',')) +
               QLatin1Char(';');
    return sql;
}
