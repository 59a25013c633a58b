#pragma once
// A movement table for timing the picker and the line save: deposit '   1'
// with 1,000 positions, the article 99999 batch LB held in every one of them
// (100,000 each, oldest entry in Z-0001), and other articles' movements in
// the same positions up to `filas` rows in all. Load it on the bare schema.
#include <QString>

namespace movimientos_prueba {

constexpr int kPosiciones = 1000;
inline const char* kArticulo = "99999";
inline const char* kLote = "LB";

inline QString Script(int filas) {
    QString s = QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {POSICIONES})\n"
        "INSERT INTO MA_POSICIONES (IDDEPOSITO, IDPOSICION, DESCRIPCION, ORDENINGRESO, IDUNIDAD) "
        "SELECT '   1', printf('Z-%04d', i), printf('Posicion %d', i), i, '  PL' FROM n;\n"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {POSICIONES})\n"
        "INSERT INTO V_MV_STOCK_QUIRSEN (FECHA, TC, SUCURSAL, NUMERO, LETRA, IDARTICULO, IDUNIDADBASE, "
        "CANTIDAD, NROLOTE, IDDEPOSITO, IDPOSICION, USUARIO, ANULADO) "
        "SELECT '2026-01-02', 'ING', '0001', printf('%08d', i), 'R', printf('%25s', '{ARTICULO}'), '  UN', 100000, "
        "'{LOTE}', '   1', printf('Z-%04d', i), 'DEMO', 0 FROM n;\n"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {OTRAS})\n"
        "INSERT INTO V_MV_STOCK_QUIRSEN (FECHA, TC, SUCURSAL, NUMERO, LETRA, IDARTICULO, IDUNIDADBASE, "
        "CANTIDAD, NROLOTE, IDDEPOSITO, IDPOSICION, USUARIO, ANULADO) "
        "SELECT '2026-01-03', 'ING', '0001', printf('%08d', i), 'R', printf('%25d', 20000 + i % 5000), "
        "'  UN', CASE WHEN i % 3 = 0 THEN -(i % 7) ELSE i % 50 + 10 END, printf('L%04d', i % 97), '   1', "
        "printf('Z-%04d', i % {POSICIONES} + 1), 'DEMO', 0 FROM n;\n");
    s.replace(QStringLiteral("{POSICIONES}"), QString::number(kPosiciones));
    s.replace(QStringLiteral("{OTRAS}"), QString::number(filas - kPosiciones));
    s.replace(QStringLiteral("{ARTICULO}"), QString::fromLatin1(kArticulo));
    s.replace(QStringLiteral("{LOTE}"), QString::fromLatin1(kLote));
    return s;
}

}  // namespace movimientos_prueba
