// The program's heavy statements must reach the movement table through its
// indexes (the table grows to millions of rows): a plan that scans it is a
// fault.
#include "common/BaseDemo.h"

#include <gtest/gtest.h>

namespace {

struct CasoPlan {
    const char* nombre;
    QString sql;
    QString indice;  // expected search, as EXPLAIN QUERY PLAN words it
};

// The picker's balance statement in the SQLite dialect the data layer sends.
QString Saldos(const QString& filtroLote) {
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

const QString kColumnas =
    "SELECT IdArticulo,Descripcion,NroLote,idDeposito,idPosicion,idUnidadARTICULO,Cantidadneg as Cantidad,"
    "CantidadATransferir as Transferir, Cantidades, Posiciones,id from ";

QStringList Plan(const BaseDemo& base, const QString& sql) {
    QStringList pasos;
    for (const QStringList& fila : base.Filas("EXPLAIN QUERY PLAN " + sql))
        pasos << fila.last();
    return pasos;
}

TEST(PlanConsultas, StatementsSearchTheMovementTableThroughAnIndex) {
    const std::vector<CasoPlan> casos = {
        {"picker balances of a batch", Saldos(" AND AC_SALDOSLAYOUT.NROLOTE='L251215-21' "),
         "USING INDEX IX_MV_STOCK_QUIRSEN_SALDOS (IDDEPOSITO=? AND IDARTICULO=? AND NROLOTE=?"},
        {"picker balances without batch", Saldos(" AND AC_SALDOSLAYOUT.NROLOTE IS NULL"),
         "USING INDEX IX_MV_STOCK_QUIRSEN_SALDOS (IDDEPOSITO=? AND IDARTICULO=? AND NROLOTE=?"},
        {"pending lines of a deposit",
         kColumnas + "Stk_Quirsen_Sin_Zudozed where iddeposito='   1' and Cantidad < 0",
         "USING INDEX IX_MV_STOCK_QUIRSEN_PENDIENTES (IDDEPOSITO=?)"},
        {"pending lines of a document",
         kColumnas + "Stk_Quirsen_Sin_zudozed_cpte where iddeposito='   1' and tc='REM' and "
                     "idcomprobante='000100002101R'",
         "USING INDEX IX_MV_STOCK_QUIRSEN_CPTE_PENDIENTE (TC=? AND <expr>=? AND IDDEPOSITO=?)"},
        {"what the deposit placed of a document line's article and batch",
         kColumnas + "Stk_Quirsen_Sin_zudozed_cpte where iddeposito='   1' and tc='REM' and "
                     "idcomprobante='000100002101R'",
         "SEARCH p USING INDEX IX_MV_STOCK_QUIRSEN_PENDIENTES (IDDEPOSITO=? AND IDARTICULO=? AND NROLOTE=?)"},
        {"recall of a document",
         "Select * from v_mv_stock_quirsen where sucursal='0001' and numero='00000001' and letra='X' and tc='TRP'",
         "USING INDEX IX_MV_STOCK_QUIRSEN_COMPROBANTE (TC=? AND SUCURSAL=? AND NUMERO=? AND LETRA=?)"},
        {"next document number",
         "SELECT CAST(NUMERO AS INTEGER) AS NUMERO FROM V_MV_STOCK_QUIRSEN WHERE TC='TRP' ORDER BY NUMERO DESC "
         "LIMIT 1",
         "USING COVERING INDEX IX_MV_STOCK_QUIRSEN_COMPROBANTE (TC=?)"},
    };
    BaseDemo base;
    for (const CasoPlan& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QStringList plan = Plan(base, c.sql);
        const QString texto = plan.join("\n");
        EXPECT_TRUE(texto.contains(c.indice)) << texto.toStdString();
        // The views name the movement table m and p.
        for (const QString& paso : plan) {
            const QString tabla = paso.section(' ', 1, 1);
            const bool movimientos = tabla.compare("V_MV_STOCK_QUIRSEN", Qt::CaseInsensitive) == 0 ||
                                     tabla == "m" || tabla == "p";
            EXPECT_FALSE(paso.startsWith("SCAN") && movimientos) << texto.toStdString();
        }
    }
}

TEST(PlanConsultas, PlansHoldOnAnEmptySchema) {
    // A fresh installation has no statistics either; the plan must not depend on them.
    BaseDemo base(BaseDemo::Contenido::SoloEsquema);
    const QString plan = Plan(base, Saldos(" AND AC_SALDOSLAYOUT.NROLOTE='L1' ")).join("\n");
    EXPECT_TRUE(plan.contains("SEARCH V_MV_STOCK_QUIRSEN USING INDEX IX_MV_STOCK_QUIRSEN_SALDOS")) << plan.toStdString();
}

}  // namespace
