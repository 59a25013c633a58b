#pragma once
// The grid's test table, made by a recursive CTE: PRUEBA_GRILLA of n rows and
// its view V_PRUEBA_GRILLA. ID is the key; GRUPO repeats (ID mod 7); every
// thousandth DESCRIPCION holds an apostrophe; ALTA is a date column.
#include <QString>

inline QString TablaPrueba(int filas, const QString& tabla = "PRUEBA_GRILLA") {
    return QStringLiteral(
               "CREATE TABLE %1 (ID INTEGER PRIMARY KEY, CODIGO VARCHAR(10), DESCRIPCION VARCHAR(100), "
               "GRUPO INTEGER, ALTA DATETIME, IMPORTE REAL);\n"
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %2)\n"
               "INSERT INTO %1 SELECT i, printf('C%06d', i), "
               "CASE WHEN i % 1000 = 7 THEN printf('Harina O''Brien %d', i) ELSE printf('Articulo %d', i) END, "
               "i % 7, date('2024-01-01', '+' || (i % 365) || ' days'), i * 1.5 FROM n;\n"
               "CREATE VIEW V_%1 AS SELECT * FROM %1;")
        .arg(tabla)
        .arg(filas);
}

// The grid's connection to the demo file in the data folder, and the main
// window's statement for the pending lines of deposit '   1'.
inline const QString kCadenaDemo =
    QStringLiteral("PROVIDER=SQLOLEDB;Server=(sqlite);Database =DEMO;UId=DEMO;Pwd=demo;");
inline const QString kSentenciaPendientes = QStringLiteral(
    "SELECT IdArticulo,Descripcion,NroLote,idDeposito,idPosicion,idUnidadARTICULO,Cantidadneg as Cantidad,"
    "CantidadATransferir as Transferir, Cantidades, Posiciones,id from Stk_Quirsen_Sin_Zudozed where "
    "iddeposito='   1' and Cantidad < 0");

// n pending exit lines of deposit '   1' (one per article and batch, so the
// pending-lines view has n rows) over 500 articles.
inline QString PendientesPrueba(int filas) {
    return QStringLiteral(
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500)\n"
               "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION) "
               "SELECT printf('%25d', 90000 + i), printf('Articulo de prueba %d', i) FROM n;\n"
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)\n"
               "INSERT INTO V_MV_STOCK_QUIRSEN (FECHA, TC, SUCURSAL, NUMERO, LETRA, IDARTICULO, IDUNIDADBASE, "
               "CANTIDAD, NROLOTE, IDDEPOSITO, ANULADO) "
               "SELECT '2026-01-15', 'REM', '0001', printf('%08d', i), 'R', printf('%25d', 90000 + i % 500 + 1), "
               "'  UN', -(i % 50 + 1), printf('L%07d', i), '   1', 0 FROM n;")
        .arg(filas);
}
