#pragma once
// A small warehouse on top of the demo company, for the stock that several
// workstations share. Article 00777 "Piña en almíbar" in deposit 1:
// * batch L-Ñ1: Z-01 holds 30 UN and 5 CJ, Z-02 20 UN (entries of ING 0001-
//   00007001-R);
// * no batch: Z-02 holds 10 UN entered with a NULL batch, Z-01 4 UN entered
//   with a blank one;
// * pending exits, batch L-Ñ1: 24 UN of REM 0001-00009001-R (the older) and
//   24 UN of REM 0001-00009002-R; 2 CJ of REM 0001-00009004-R;
// * pending exit without batch, stored blank: 6 UN of REM 0001-00009003-R.
#include <QString>

namespace stock_compartido {

inline const QString kArticulo = QStringLiteral("                    00777");
inline const QString kLote = QStringLiteral("L-Ñ1");
inline const QString kDocumento1 = QStringLiteral("000100009001R");
inline const QString kDocumento2 = QStringLiteral("000100009002R");

inline QString Script() {
    return QStringLiteral(
        "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD) VALUES "
        "('                    00777', 'Piña en almíbar O''Higgins', '  UN');"
        "INSERT INTO MA_POSICIONES (IDDEPOSITO, IDPOSICION, DESCRIPCION, ORDENINGRESO, IDUNIDAD) VALUES "
        "('   1', 'Z-01', 'Zona Ñandú', 1, '  PL'), ('   1', 'Z-02', 'Zona O''Brien', 2, '  PL');"
        "INSERT INTO V_MV_STOCK_QUIRSEN (FECHA, TC, SUCURSAL, NUMERO, LETRA, IDARTICULO, IDUNIDADBASE, CANTIDAD, "
        "NROLOTE, IDDEPOSITO, IDPOSICION, USUARIO, ANULADO) VALUES "
        "('2026-01-02','ING','0001','00007001','R','                    00777','  UN',30,'L-Ñ1','   1','Z-01','DEMO',0),"
        "('2026-01-02','ING','0001','00007001','R','                    00777','  CJ',5,'L-Ñ1','   1','Z-01','DEMO',0),"
        "('2026-01-02','ING','0001','00007001','R','                    00777','  UN',20,'L-Ñ1','   1','Z-02','DEMO',0),"
        "('2026-01-02','ING','0001','00007001','R','                    00777','  UN',10,NULL,'   1','Z-02','DEMO',0),"
        "('2026-01-02','ING','0001','00007001','R','                    00777','  UN',4,'','   1','Z-01','DEMO',0),"
        "('2026-01-05','REM','0001','00009001','R','                    00777','  UN',-24,'L-Ñ1','   1',NULL,'DEMO',0),"
        "('2026-01-06','REM','0001','00009002','R','                    00777','  UN',-24,'L-Ñ1','   1',NULL,'DEMO',0),"
        "('2026-01-06','REM','0001','00009003','R','                    00777','  UN',-6,'','   1',NULL,'DEMO',0),"
        "('2026-01-07','REM','0001','00009004','R','                    00777','  CJ',-2,'L-Ñ1','   1',NULL,'DEMO',0);");
}

// A blank batch or unit is the same as a NULL one.
inline QString Codigo(const char* campo) {
    return QStringLiteral("IFNULL(TRIM(%1),'')").arg(QLatin1String(campo));
}

// What is still to place of the article's group (deposit 1), from the raw
// movement rows: the pending exits less what saves placed.
inline QString SentenciaPendiente(const QString& lote, const QString& unidad) {
    return QStringLiteral("SELECT IFNULL(-ROUND(SUM(CANTIDAD), 4), 0) FROM V_MV_STOCK_QUIRSEN WHERE IDPOSICION IS "
                          "NULL AND ANULADO = 0 AND IDDEPOSITO = '   1' AND IDARTICULO = '%1' AND %2 = '%3' AND "
                          "%4 = '%5'")
        .arg(kArticulo, Codigo("NROLOTE"), lote, Codigo("IDUNIDADBASE"), unidad);
}

// The balance of a position in a unit, from the raw movement rows.
inline QString SentenciaSaldo(const QString& posicion, const QString& lote, const QString& unidad) {
    return QStringLiteral("SELECT IFNULL(ROUND(SUM(CANTIDAD), 4), 0) FROM V_MV_STOCK_QUIRSEN WHERE IDPOSICION = "
                          "'%1' AND ANULADO = 0 AND IDDEPOSITO = '   1' AND IDARTICULO = '%2' AND %3 = '%4' AND "
                          "%5 = '%6'")
        .arg(posicion, kArticulo, Codigo("NROLOTE"), lote, Codigo("IDUNIDADBASE"), unidad);
}

}  // namespace stock_compartido
