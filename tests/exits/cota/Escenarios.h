#pragma once
// The large databases of the cost bounds, each built once (a million
// movements take several seconds, common/BasesGuardadas.h) and kept for
// every test of the process:
//   Movimientos(100000), Movimientos(1000000): the picker's article with one
//       movement per position among other articles' movements;
//   Movimientos(1000000, 100): the same article with 100 movements in each
//       of its positions (years of history), a million rows in all;
//   Movimientos(100000, 1, 4000): the picker's article in 4,000 positions;
//   Pendientes(10000), Pendientes(1000000): that many pending exit lines in
//       deposit '   1' (the main window's grid);
//   Base(Transferencias(n)): n transfer documents (the save's numbering);
//   Base(Catalogo(n)): n articles and a document of 10 rows (recall, report).
#include "common/BaseDemo.h"
#include "common/BasesGuardadas.h"
#include "exits/Cantidad.h"
#include "exits/MovimientosPrueba.h"
#include "exits/SelectorPosiciones.h"
#include "data/DB_Dll.h"
#include "grid/TablaPrueba.h"
#include "platform/ado/Recordset.h"

#include <map>
#include <memory>
#include <utility>

namespace escenarios {

// The database `script` fills, built once per process (and kept, BasesGuardadas.h).
inline BaseDemo& Base(const QString& script) {
    static std::map<QString, std::unique_ptr<BaseDemo>> bases;
    auto& b = bases[script];
    if (!b) {
        b = std::make_unique<BaseDemo>(BaseDemo::Contenido::SoloEsquema);
        CargarGuardada(*b, movimientos_prueba::CargaMasiva(script));
    }
    return *b;
}

inline BaseDemo& Movimientos(int filas, int porPosicion = 1, int posiciones = movimientos_prueba::kPosiciones) {
    return Base(movimientos_prueba::Script(filas, porPosicion, posiciones));
}

inline BaseDemo& Pendientes(int lineas) { return Base(PendientesPrueba(lineas)); }

// n transfer documents of one row each, numbered out of order.
inline QString Transferencias(int n) {
    return QStringLiteral(
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)\n"
               "INSERT INTO V_MV_STOCK_QUIRSEN (FECHA, TC, SUCURSAL, NUMERO, LETRA, IDARTICULO, IDUNIDADBASE, "
               "CANTIDAD, NROLOTE, IDDEPOSITO, IDPOSICION, USUARIO, ANULADO) "
               "SELECT '2026-01-02', 'TRP', '0001', printf('%08d', (i * 7919) % %1 + 1), 'X', printf('%25d', i % 5000), "
               "'  UN', 1, 'L1', '   1', 'Z-0001', 'DEMO', 0 FROM n;")
        .arg(n);
}

// The picker asked for 5,000,000 of the scenarios' article and batch in deposit 1.
inline void PedirArticulo(SelectorPosiciones& s) {
    s.eIdDeposito = "1";
    s.eIdArticulo = movimientos_prueba::ArticuloLeido();
    s.eNroLote = movimientos_prueba::kLote;
    s.eUnidadArticulo = "  UN";
    s.eCantidadPedida = LeerCantidad("5000000").value();
}

// The picker's statement, in the engine's dialect with the plain joins an
// index serves, read raw: the reference of the program's read of the same rows.
inline const char* const kSaldosCrudos =
    "SELECT MA_POSICIONES.idposicion,MA_POSICIONES.descripcion,MA_POSICIONES.ORDENINGRESO,"
    "ifnull(MA_POSICIONES.idunidad,'') as idunidad,MA_POSICIONES.habilitado,ac_saldoslayout.idunidadarticulo,"
    "ac_saldoslayout.saldoarticulo From ac_saldoslayout inner join MA_POSICIONES on "
    "ac_saldoslayout.iddeposito=ma_posiciones.iddeposito and ac_saldoslayout.idposicion=ma_posiciones.idposicion "
    "WHERE ac_saldoslayout.IDDEPOSITO='   1' AND MA_POSICIONES.TITULO=0 AND AC_SALDOSLAYOUT.saldoarticulo>0 "
    "AND AC_SALDOSLAYOUT.IDARTICULO='                    99999' AND AC_SALDOSLAYOUT.NROLOTE='LB' AND "
    "(AC_SALDOSLAYOUT.idunidadarticulo IS NULL OR LTRIM(RTRIM(AC_SALDOSLAYOUT.idunidadarticulo))='' OR "
    "AC_SALDOSLAYOUT.idunidadarticulo='  UN') ORDER BY ma_posiciones.ordeningreso,ma_posiciones.idposicion";

// The save's last number read raw from the end of its index.
inline const char* const kUltimoCrudo =
    "SELECT CAST(NUMERO AS INTEGER) AS NUMERO FROM V_MV_STOCK_QUIRSEN WHERE TC = 'TRP' "
    "ORDER BY CAST(NUMERO AS INTEGER) DESC LIMIT 1";

// `articulos` articles (descriptions with Spanish letters) and one transfer
// document of 10 rows, its articles spread over the catalogue.
inline QString Catalogo(int articulos) {
    return QStringLiteral(
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)\n"
               "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD) "
               "SELECT printf('%25d', 20000 + i), printf('Artículo ñandú %d', i), '  UN' FROM n;\n"
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10)\n"
               "INSERT INTO V_MV_STOCK_QUIRSEN (FECHA, TC, SUCURSAL, NUMERO, LETRA, IDARTICULO, IDUNIDADBASE, "
               "CANTIDAD, NROLOTE, IDDEPOSITO, IDPOSICION, USUARIO, ANULADO) "
               "SELECT '2026-03-04', 'TRP', '0001', '00000001', 'X', printf('%25d', 20000 + 1 + (i * 4999) % %1), "
               "'  UN', -i, 'L1', '   1', printf('Z-%04d', i), 'DEMO', 0 FROM n;")
        .arg(articulos);
}

// The same rows by the plain join an index serves.
inline const char* const kGruposCrudos =
    "SELECT MIN(m.IDARTICULO) AS IDARTICULO, MIN(m.NROLOTE) AS NROLOTE, MIN(m.IDUNIDADBASE) AS IDUNIDADBASE, "
    "a.DESCRIPCION FROM V_MV_STOCK_QUIRSEN m LEFT JOIN V_MA_ARTICULOS a ON m.IDARTICULO = a.IDARTICULO "
    "WHERE m.TC = 'TRP' AND m.SUCURSAL = '0001' AND m.NUMERO = '00000001' AND m.LETRA = 'X' AND "
    "m.IDPOSICION IS NOT NULL AND m.ANULADO = 0 GROUP BY upper(m.IDARTICULO), m.NROLOTE, m.IDUNIDADBASE, "
    "a.DESCRIPCION ORDER BY MIN(m.ID)";
inline const char* const kReporteCrudo =
    "SELECT m.IDARTICULO, a.DESCRIPCION, m.NROLOTE, m.IDUNIDADBASE, m.IDPOSICION, m.CANTIDAD "
    "FROM V_MV_STOCK_QUIRSEN m LEFT JOIN V_MA_ARTICULOS a ON a.IDARTICULO = m.IDARTICULO "
    "WHERE NOT m.IDPOSICION IS NULL AND m.ANULADO = 0 AND m.TC = 'TRP' AND m.SUCURSAL = '0001' AND "
    "m.NUMERO = '00000001' AND m.LETRA = 'X' ORDER BY m.IDARTICULO, m.NROLOTE, m.ID";

// The plan of a program's statement as its connection runs it: translated,
// its faster text chosen when its check allows; one step a line.
inline QString PlanPrograma(DB_Dll& db, const QString& sql) {
    vq::Recordset rs;
    rs.Open(db.ConvertirSentencia(QStringLiteral("EXPLAIN QUERY PLAN ") + sql), db.gCnn, 0, 1);
    QStringList pasos;
    for (; !rs.Eof(); rs.MoveNext()) pasos << rs.Fields()[3].Value().ToString();
    rs.Close();
    return pasos.join(QLatin1Char('\n'));
}

}  // namespace escenarios
