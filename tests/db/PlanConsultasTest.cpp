// The program's heavy statements must reach the movement table and the stock
// tables kept beside it through their indexes (the movements grow to
// millions of rows): a plan that scans them, or sorts to find one row, is a
// fault.
#include "common/BaseDemo.h"
#include "platform/ado/sqlite/ReglaTexto.h"

#include <gtest/gtest.h>

namespace {

// One planned statement and a piece of text that must appear somewhere in its plan.
struct CasoPlan {
    const char* nombre;
    QString sql;
    // Matched as a substring, so only the part of the plan's wording given here has to be present.
    QString indice;  // expected search, as EXPLAIN QUERY PLAN words it
};

// The picker's balance statement in the SQLite dialect the data layer sends.
QString Saldos(const QString& filtroLote) {
    // filtroLote is placed just before ORDER BY; callers pass it with its own leading AND and
    // blanks.
    return " SELECT MA_POSICIONES.idposicion,MA_POSICIONES.descripcion,"
           " MA_POSICIONES.ORDENINGRESO,ifnull(MA_POSICIONES.idunidad,'') as idunidad,MA_POSICIONES.habilitado,"
           " ac_saldoslayout.idunidadarticulo, ac_saldoslayout.saldoarticulo "
           " From ac_saldoslayout inner join MA_POSICIONES on  "
           "  ac_saldoslayout.iddeposito=ma_posiciones.iddeposito and "
           "ac_saldoslayout.idposicion=ma_posiciones.idposicion "
           " WHERE ac_saldoslayout.IDDEPOSITO='   1'  AND MA_POSICIONES.TITULO=0 "
           " AND AC_SALDOSLAYOUT.saldoarticulo>0  AND AC_SALDOSLAYOUT.IDARTICULO='                    10001' " +
           filtroLote + " ORDER BY ma_posiciones.ordeningreso,ma_posiciones.idposicion ";
}

// Ends in "from " so that each caller appends a view name and its WHERE.
const QString kColumnas =
    "SELECT IdArticulo,Descripcion,NroLote,idDeposito,idPosicion,idUnidadARTICULO,Cantidadneg as Cantidad,"
    "CantidadATransferir as Transferir, Cantidades, Posiciones,id from ";

// The fold is built with the same vq::sqlite::PliegueSql function, because SQLite uses an index on
// an expression only when the query spells that expression the same way.
QString Pliegue(const char* columna) { return vq::sqlite::PliegueSql(QString::fromLatin1(columna)); }

// The last column of each EXPLAIN QUERY PLAN row is the step's text, such as "SEARCH p USING INDEX
// ...".
QStringList Plan(const BaseDemo& base, const QString& sql) {
    QStringList pasos;
    for (const QStringList& fila : base.Filas("EXPLAIN QUERY PLAN " + sql))
        pasos << fila.last();
    return pasos;
}

TEST(PlanConsultas, StatementsSearchTheMovementTableThroughAnIndex) {
    const std::vector<CasoPlan> casos = {
        {"picker balances of a batch", Saldos(" AND AC_SALDOSLAYOUT.NROLOTE='L251215-21' "),
         "USING COVERING INDEX IX_STK_SALDOS (IDDEPOSITO=? AND IDARTICULO=? AND NROLOTE=?)"},
        {"picker balances without batch", Saldos(" AND AC_SALDOSLAYOUT.NROLOTE IS NULL"),
         "USING COVERING INDEX IX_STK_SALDOS (IDDEPOSITO=? AND IDARTICULO=? AND NROLOTE=?)"},
        {"the save's re-check of the chosen positions' balances",
         "SELECT idposicion, saldoarticulo FROM ac_saldoslayout WHERE iddeposito='   1' AND "
         "IDARTICULO='                    10001' AND NROLOTE='L1' AND idunidadarticulo='  UN' AND "
         "idposicion IN ('A-01','A-02')",
         "USING COVERING INDEX IX_STK_SALDOS (IDDEPOSITO=? AND IDARTICULO=? AND NROLOTE=? AND IDPOSICION=? AND "
         "IDUNIDAD=?)"},
        {"a balance's group, as a movement row's trigger takes the row from it on its folds (no batch)",
         "UPDATE STK_SALDOS SET SALDO = SALDO - 1, FILAS = FILAS - 1 WHERE rowid = (SELECT g.rowid FROM STK_SALDOS g "
         "WHERE g.P_DEPOSITO = '   1' AND g.P_ARTICULO = '                    10001' AND g.P_LOTE = '' AND "
         "g.P_POSICION = 'A-01' AND g.P_UNIDAD = '  UN')",
         "UX_STK_SALDOS_GRUPO (P_DEPOSITO=? AND P_ARTICULO=? AND P_LOTE=? AND P_POSICION=? AND P_UNIDAD=?)"},
        {"a balance's last row, as a movement row's trigger deletes the balance (no batch)",
         "DELETE FROM STK_SALDOS WHERE P_DEPOSITO = '   1' AND P_ARTICULO = '                    10001' AND "
         "P_LOTE = '' AND P_POSICION = 'A-01' AND P_UNIDAD = '  UN' AND FILAS = 1",
         "UX_STK_SALDOS_GRUPO (P_DEPOSITO=? AND P_ARTICULO=? AND P_LOTE=? AND P_POSICION=? AND P_UNIDAD=?)"},
        {"a document share's last row, as a movement row's trigger deletes it (no batch)",
         "DELETE FROM STK_PENDIENTES_CPTE WHERE TC = 'REM' AND CPTE = '000100002101R' AND P_DEPOSITO = '   1' "
         "AND P_ARTICULO = '                    10001' AND P_LOTE = '' AND P_UNIDAD = '  UN' AND FILAS = 1 "
         "AND CREDITOS = 0",
         "SEARCH STK_PENDIENTES_CPTE USING INDEX IX_STK_PENDIENTES_CPTE (TC=? AND CPTE=? AND P_DEPOSITO=? AND "
         "P_ARTICULO=? AND P_LOTE=? AND P_UNIDAD=?)"},
        // The trigger's folds must be spelled as the index's for the engine to see them.
        {"a pending line's next first row, on the movements' folds",
         "SELECT MIN(m.ID) FROM V_MV_STOCK_QUIRSEN m WHERE " + Pliegue("m.IDARTICULO") +
             " = '                    10001' AND m.IDPOSICION IS NULL AND m.ANULADO = 0 AND " +
             Pliegue("m.IDDEPOSITO") + " = '   1' AND IFNULL(" + Pliegue("m.NROLOTE") + ", '') = 'LOTE-ÑU' AND IFNULL(" +
             Pliegue("m.IDUNIDADBASE") + ", '') = '  UN'",
         "USING INDEX IX_MV_STOCK_QUIRSEN_GRUPO (<expr>=?)"},
        {"a document share's next first row, on the movements' folds",
         "SELECT MIN(m.ID) FROM V_MV_STOCK_QUIRSEN m WHERE m.TC = 'REM' AND (m.SUCURSAL || m.NUMERO || m.LETRA) "
         "COLLATE NOCASE = '000100002101R' AND " + Pliegue("m.IDARTICULO") +
             " = '                    10001' AND m.IDPOSICION IS NULL AND m.ANULADO = 0 AND m.CANTIDAD < 0 AND " +
             Pliegue("m.IDDEPOSITO") + " = '   1' AND IFNULL(" + Pliegue("m.NROLOTE") + ", '') = '' AND IFNULL(" +
             Pliegue("m.IDUNIDADBASE") + ", '') = '  UN'",
         "IX_MV_STOCK_QUIRSEN_GRUPO_CPTE (TC=? AND <expr>=? AND <expr>=?)"},
        {"the save's re-read of the line's pending quantity",
         kColumnas + "Stk_Quirsen_Sin_Zudozed WHERE iddeposito='   1' AND IdArticulo='                    10001' AND "
                     "(NroLote IS NULL OR LTRIM(RTRIM(NroLote))='') AND idUnidadARTICULO='  UN'",
         "SEARCH p USING INDEX IX_STK_PENDIENTES_ARTICULO (IDARTICULO=? AND IDDEPOSITO=?)"},
        {"the save's re-read of the document's state",
         "SELECT COUNT(*) AS filas, SUM(CASE WHEN ANULADO=0 THEN 1 ELSE 0 END) AS vigentes FROM V_MV_STOCK_QUIRSEN "
         "WHERE TC='TRP' AND SUCURSAL='0001' AND NUMERO='00000001' AND LETRA='X'",
         "USING COVERING INDEX IX_MV_STOCK_QUIRSEN_COMPROBANTE (TC=? AND SUCURSAL=? AND NUMERO=? AND LETRA=?)"},
        {"pending lines of a deposit",
         kColumnas + "Stk_Quirsen_Sin_Zudozed where iddeposito='   1' and Cantidad < 0",
         "SEARCH p USING INDEX IX_STK_PENDIENTES_ABIERTAS (IDDEPOSITO=?)"},
        {"pending lines of a document",
         kColumnas + "Stk_Quirsen_Sin_zudozed_cpte where iddeposito='   1' and tc='REM' and "
                     "idcomprobante='000100002101R'",
         "SEARCH d USING INDEX IX_STK_PENDIENTES_CPTE (TC=? AND CPTE=?)"},
        {"the later documents of a document line's article and batch",
         kColumnas + "Stk_Quirsen_Sin_zudozed_cpte where iddeposito='   1' and tc='REM' and "
                     "idcomprobante='000100002101R'",
         "SEARCH e USING COVERING INDEX IX_STK_PENDIENTES_CPTE_ORDEN (P_DEPOSITO=? AND P_ARTICULO=? AND P_LOTE=? AND "
         "P_UNIDAD=? AND PRIMERA>?)"},
        {"recall of a document",
         "Select * from v_mv_stock_quirsen where sucursal='0001' and numero='00000001' and letra='X' and tc='TRP'",
         "USING INDEX IX_MV_STOCK_QUIRSEN_COMPROBANTE (TC=? AND SUCURSAL=? AND NUMERO=? AND LETRA=?)"},
        {"next document number",
         "SELECT CAST(NUMERO AS INTEGER) AS NUMERO FROM V_MV_STOCK_QUIRSEN WHERE TC='TRP' ORDER BY "
         "CAST(V_MV_STOCK_QUIRSEN.NUMERO AS INTEGER) DESC LIMIT 1",
         "USING INDEX IX_MV_STOCK_QUIRSEN_NUMERO (TC=?)"},
    };
    // The demo data fills the tables, unlike the schema-only base in the last test.
    BaseDemo base;
    for (const CasoPlan& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QStringList plan = Plan(base, c.sql);
        const QString texto = plan.join("\n");
        EXPECT_TRUE(texto.contains(c.indice)) << texto.toStdString();
        // The views name the stock tables p, d, e and g.
        for (const QString& paso : plan) {
            // The second word of a step is its table or alias: "SCAN V_MV_STOCK_QUIRSEN" gives
            // V_MV_STOCK_QUIRSEN, and "SEARCH p USING ..." gives p.
            const QString tabla = paso.section(' ', 1, 1);
            const bool grande = tabla.compare("V_MV_STOCK_QUIRSEN", Qt::CaseInsensitive) == 0 ||
                                tabla.startsWith("STK_") || QStringList{"p", "d", "e", "g"}.contains(tabla);
            // A SCAN is allowed only on small tables such as MA_POSICIONES; a scan of the
            // movements, of an STK_ table or of a view's alias fails.
            EXPECT_FALSE(paso.startsWith("SCAN") && grande) << texto.toStdString();
        }
        // A TEMP B-TREE means a sort. Outside the picker's ORDER BY over a few positions, a sort
        // means a row was found by sorting rather than by an index's order, as in the next-number
        // query.
        if (!c.sql.contains("ORDER BY ma_posiciones")) {  // only the picker sorts its few rows
            EXPECT_FALSE(texto.contains("TEMP B-TREE")) << texto.toStdString();
        }
    }
}

// The grid's page of pending lines steps over every line before the page: it
// must judge each one on the open lines' index alone, with no rounding call
// and no read of the table row (EXPLAIN: between the deferred seek and the
// offset's count-down only index columns are read).
TEST(PlanConsultas, PendingPagesSkipLinesOnTheIndexAlone) {
    // EXPLAIN rows give the address, opcode, P1, P2 and P3 in that order, so [1] is the opcode,
    // [2] is P1 and [4] is P3. The large OFFSET makes the skipping loop the code under test.
    BaseDemo base;
    const auto pasos = base.Filas("EXPLAIN " + kColumnas +
                                  "Stk_Quirsen_Sin_Zudozed WHERE (iddeposito='   1' and Cantidad < 0) "
                                  "ORDER BY Stk_Quirsen_Sin_Zudozed.id LIMIT 4000 OFFSET 96000");
    const auto opcode = [&](size_t i) { return pasos[i][1]; };
    size_t busca = 0;
    while (busca < pasos.size() && opcode(busca) != "DeferredSeek") ++busca;
    ASSERT_LT(busca, pasos.size()) << "the page does not walk an index";
    const QString tabla = pasos[busca][4];  // P3: the table cursor it defers
    size_t salto = busca;
    while (salto < pasos.size() && opcode(salto) != "IfPos") ++salto;
    ASSERT_LT(salto, pasos.size());
    for (size_t i = busca + 1; i < salto; ++i) {
        SCOPED_TRACE(pasos[i].join(' ').toStdString());
        // Function and PureFunc would call a function such as rounding on each skipped line.
        EXPECT_NE(opcode(i), "Function");
        EXPECT_NE(opcode(i), "PureFunc");
        // A Column whose P1 is the deferred table cursor would read the table row, which makes the
        // deferred seek happen.
        EXPECT_FALSE(opcode(i) == "Column" && pasos[i][2] == tabla);
    }
}

TEST(PlanConsultas, PlansHoldOnAnEmptySchema) {
    // A fresh installation has no statistics either; the plan must not depend on them.
    BaseDemo base(BaseDemo::Contenido::SoloEsquema);
    const QString plan = Plan(base, Saldos(" AND AC_SALDOSLAYOUT.NROLOTE='L1' ")).join("\n");
    // The balance search must still choose IX_STK_SALDOS rather than scanning or picking another
    // index.
    EXPECT_TRUE(plan.contains("SEARCH STK_SALDOS USING COVERING INDEX IX_STK_SALDOS")) << plan.toStdString();
}

}  // namespace
