#pragma once
// A movement table for timing the picker and the line save: deposit '   1'
// with 1,000 positions (or `posiciones`), the article 99999 batch LB held in every one of them
// (100,000 each, oldest entry in Z-0001), and other articles' movements in
// the same positions up to `filas` rows in all. With `porPosicion` above 1
// the article has that many movements in each position (the entry and then
// alternate -1 / +1 transfers), as years of history leave it. Load it on the
// bare schema.
#include "platform/ado/sqlite/ActualizacionEsquema.h"

#include "exits/GrabacionLinea.h"

#include <QString>
#include <QStringList>

namespace movimientos_prueba {

constexpr int kPosiciones = 1000;
// As the rows hold it (right-justified to 25): a code read travels as read.
inline const char* kArticulo = "                    99999";
inline const char* kLote = "LB";
// The article as the rows hold it and the grid shows it: right-justified.
inline QString ArticuloLeido() { return QString::fromLatin1(kArticulo).rightJustified(25); }

inline QString Script(int filas, int porPosicion = 1, int posiciones = kPosiciones) {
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
    const int historia = posiciones * (porPosicion - 1);
    if (historia > 0)
        s += QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < {HISTORIA})\n"
            "INSERT INTO V_MV_STOCK_QUIRSEN (FECHA, TC, SUCURSAL, NUMERO, LETRA, IDARTICULO, IDUNIDADBASE, "
            "CANTIDAD, NROLOTE, IDDEPOSITO, IDPOSICION, USUARIO, ANULADO) "
            "SELECT '2026-01-02', 'TRP', '0001', printf('%08d', i), 'X', printf('%25s', '{ARTICULO}'), '  UN', "
            "CASE WHEN i % 2 = 1 THEN -1 ELSE 1 END, '{LOTE}', '   1', printf('Z-%04d', i % {POSICIONES} + 1), "
            "'DEMO', 0 FROM n;\n");
    s.replace(QStringLiteral("{POSICIONES}"), QString::number(posiciones));
    s.replace(QStringLiteral("{HISTORIA}"), QString::number(historia));
    s.replace(QStringLiteral("{OTRAS}"), QString::number(filas - posiciones - historia));
    s.replace(QStringLiteral("{ARTICULO}"), QString::fromLatin1(kArticulo));
    s.replace(QStringLiteral("{LOTE}"), QString::fromLatin1(kLote));
    return s;
}

// What saving lines of the article needs besides the stock: the deposit and
// the motive the header names, and an exit of the article waiting for
// positions far larger than the saves place.
inline QString PendienteParaGrabar() {
    return QStringLiteral(
               "INSERT INTO V_TA_Deposito (IdDeposito, Descripcion) VALUES ('   1', 'Deposito central');\n"
               "INSERT INTO V_TA_MotivoStock (IdMotivoStock, Descripcion) VALUES ('   6', 'Transferencia');\n"
               "INSERT INTO V_MV_STOCK_QUIRSEN (FECHA, TC, SUCURSAL, NUMERO, LETRA, IDARTICULO, IDUNIDADBASE, "
               "CANTIDAD, NROLOTE, IDDEPOSITO, IDPOSICION, USUARIO, ANULADO) VALUES ('2026-01-04', 'REM', '0001', "
               "'00000001', 'R', printf('%25s', '{ARTICULO}'), '  UN', -10000000, '{LOTE}', '   1', NULL, 'DEMO', 0);\n")
        .replace(QStringLiteral("{ARTICULO}"), QString::fromLatin1(kArticulo))
        .replace(QStringLiteral("{LOTE}"), QString::fromLatin1(kLote));
}

// A bulk load of millions of rows: the movements go in without the stock
// triggers, then the schema's stock section fills the stock tables from them
// at once (as upgrading a file does) and puts the triggers back.
inline QString CargaMasiva(const QString& script) {
    return QStringLiteral("DROP TRIGGER IF EXISTS TR_MV_STOCK_QUIRSEN_ALTA;\n") + script +
           vq::sqlite::SeccionStockEsquema();
}

// A new document's line taking 1 of the article from each of 10 positions
// spread over the deposit.
inline LineaAGrabar LineaDiezPosiciones() {
    LineaAGrabar l;
    l.modoAlta = true;
    l.deposito = "1";
    l.motivo = "6";
    l.articulo = ArticuloLeido();
    l.lote = kLote;
    l.unidad = "  UN";
    l.usuario = "DEMO";
    l.fecha = QDate(2026, 3, 10);
    QStringList posiciones, cantidades;
    for (int i = 1; i <= 10; ++i) {
        posiciones << QString("Z-%1").arg(i * 97, 4, 10, QChar('0'));
        cantidades << "1";
    }
    l.posiciones = "|" + posiciones.join('|') + "|";
    l.cantidades = "|" + cantidades.join('|') + "|";
    l.transferir = "10";
    return l;
}

}  // namespace movimientos_prueba
