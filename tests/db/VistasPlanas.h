#pragma once
// The stock views as plain aggregations of the movement table, as the schema
// defined them before it kept balances and pending lines in tables: the
// reference the maintained views must return row for row. Temporary views,
// so they live only on the connection that creates them.

inline constexpr char kVistasPlanas[] = R"sql(
CREATE TEMP VIEW plano_saldos AS
SELECT IDDEPOSITO                  AS iddeposito,
       IDPOSICION                  AS idposicion,
       IDARTICULO                  AS IDARTICULO,
       NROLOTE                     AS NROLOTE,
       CASE WHEN TRIM(IDUNIDADBASE) <> '' THEN IDUNIDADBASE END COLLATE NOCASE
                                   AS idunidadarticulo,
       ROUND(SUM(CANTIDAD), 4) + 0 AS saldoarticulo
  FROM V_MV_STOCK_QUIRSEN
 WHERE IDPOSICION IS NOT NULL AND ANULADO = 0 AND TRIM(NROLOTE) <> ''
 GROUP BY IDDEPOSITO COLLATE BINARY, IDARTICULO COLLATE BINARY,
          NROLOTE COLLATE BINARY, IDPOSICION COLLATE BINARY,
          CASE WHEN TRIM(IDUNIDADBASE) <> '' THEN IDUNIDADBASE END COLLATE BINARY
UNION ALL
SELECT IDDEPOSITO, IDPOSICION, IDARTICULO, NULL,
       CASE WHEN TRIM(IDUNIDADBASE) <> '' THEN IDUNIDADBASE END COLLATE NOCASE,
       ROUND(SUM(CANTIDAD), 4) + 0
  FROM V_MV_STOCK_QUIRSEN
 WHERE IDPOSICION IS NOT NULL AND ANULADO = 0 AND IFNULL(TRIM(NROLOTE), '') = ''
 GROUP BY IDDEPOSITO COLLATE BINARY, IDARTICULO COLLATE BINARY, IDPOSICION COLLATE BINARY,
          CASE WHEN TRIM(IDUNIDADBASE) <> '' THEN IDUNIDADBASE END COLLATE BINARY;

CREATE TEMP VIEW plano_pendientes AS
SELECT IDARTICULO                   AS IdArticulo,
       (SELECT a.DESCRIPCION FROM V_MA_ARTICULOS a
         WHERE a.IDARTICULO = m.IDARTICULO) AS Descripcion,
       CASE WHEN TRIM(NROLOTE) <> '' THEN NROLOTE END COLLATE NOCASE
                                    AS NroLote,
       IDDEPOSITO                   AS idDeposito,
       ''                           AS idPosicion,
       CASE WHEN TRIM(IDUNIDADBASE) <> '' THEN IDUNIDADBASE END COLLATE NOCASE
                                    AS idUnidadARTICULO,
       ROUND(SUM(CANTIDAD), 4) + 0  AS Cantidad,
       -ROUND(SUM(CANTIDAD), 4) + 0 AS Cantidadneg,
       0.0                          AS CantidadATransferir,
       ''                           AS Cantidades,
       ''                           AS Posiciones,
       MIN(ID)                      AS id
  FROM V_MV_STOCK_QUIRSEN m
 WHERE IDPOSICION IS NULL AND ANULADO = 0
 GROUP BY IDDEPOSITO COLLATE BINARY, IDARTICULO COLLATE BINARY,
          CASE WHEN TRIM(NROLOTE) <> '' THEN NROLOTE END COLLATE BINARY,
          CASE WHEN TRIM(IDUNIDADBASE) <> '' THEN IDUNIDADBASE END COLLATE BINARY
HAVING ROUND(SUM(CANTIDAD), 4) < 0;

CREATE TEMP VIEW plano_cpte AS
SELECT IdArticulo,
       (SELECT a.DESCRIPCION FROM V_MA_ARTICULOS a
         WHERE a.IDARTICULO = l.IdArticulo)  AS Descripcion,
       NroLote,
       idDeposito,
       ''                                    AS idPosicion,
       idUnidadARTICULO,
       -Pendiente                            AS Cantidad,
       Pendiente                             AS Cantidadneg,
       0.0                                   AS CantidadATransferir,
       ''                                    AS Cantidades,
       ''                                    AS Posiciones,
       id,
       tc,
       idcomprobante
  FROM (SELECT d.*,
               (SELECT ROUND(MIN(d.CantidadDocumento, MAX(0, ROUND(
                         -SUM(CASE WHEN c.Primera <= d.id THEN c.Salidas ELSE 0 END) - SUM(c.Colocado),
                         4))), 4) + 0
                  FROM (SELECT MIN(CASE WHEN g.CANTIDAD < 0 THEN g.ID END)              AS Primera,
                               SUM(CASE WHEN g.CANTIDAD < 0 THEN g.CANTIDAD ELSE 0 END) AS Salidas,
                               SUM(CASE WHEN g.CANTIDAD > 0 THEN g.CANTIDAD ELSE 0 END) AS Colocado
                          FROM (SELECT p.TC, p.SUCURSAL || p.NUMERO || p.LETRA AS Cpte,
                                       p.ID, p.CANTIDAD, p.IDUNIDADBASE
                                  FROM V_MV_STOCK_QUIRSEN p
                                 WHERE p.IDPOSICION IS NULL AND p.ANULADO = 0
                                   AND p.IDDEPOSITO = d.idDeposito AND p.IDARTICULO = d.IdArticulo
                                   AND p.NROLOTE IS d.NroLote
                                UNION ALL
                                SELECT p.TC, p.SUCURSAL || p.NUMERO || p.LETRA,
                                       p.ID, p.CANTIDAD, p.IDUNIDADBASE
                                  FROM V_MV_STOCK_QUIRSEN p
                                 WHERE p.IDPOSICION IS NULL AND p.ANULADO = 0
                                   AND p.IDDEPOSITO = d.idDeposito AND p.IDARTICULO = d.IdArticulo
                                   AND d.NroLote IS NULL AND p.NROLOTE < ' !' AND TRIM(p.NROLOTE) = '') g
                         WHERE CASE WHEN TRIM(g.IDUNIDADBASE) <> '' THEN g.IDUNIDADBASE END
                               IS d.idUnidadARTICULO
                         GROUP BY g.TC COLLATE BINARY, g.Cpte) c) AS Pendiente
          FROM (SELECT TC                           AS tc,
                       SUCURSAL || NUMERO || LETRA  AS idcomprobante,
                       IDDEPOSITO                   AS idDeposito,
                       IDARTICULO                   AS IdArticulo,
                       CASE WHEN TRIM(NROLOTE) <> '' THEN NROLOTE END COLLATE NOCASE
                                                    AS NroLote,
                       CASE WHEN TRIM(IDUNIDADBASE) <> '' THEN IDUNIDADBASE END COLLATE NOCASE
                                                    AS idUnidadARTICULO,
                       -ROUND(SUM(CANTIDAD), 4) + 0 AS CantidadDocumento,
                       MIN(ID)                      AS id
                  FROM V_MV_STOCK_QUIRSEN
                 WHERE IDPOSICION IS NULL AND ANULADO = 0 AND CANTIDAD < 0
                 GROUP BY TC COLLATE BINARY, (SUCURSAL || NUMERO || LETRA),
                          IDDEPOSITO COLLATE BINARY, IDARTICULO COLLATE BINARY,
                          CASE WHEN TRIM(NROLOTE) <> '' THEN NROLOTE END COLLATE BINARY,
                          CASE WHEN TRIM(IDUNIDADBASE) <> '' THEN IDUNIDADBASE END COLLATE BINARY) d) l
 WHERE Pendiente > 0;

CREATE TEMP VIEW plano_articulos AS
SELECT a.IDARTICULO, a.DESCRIPCION, a.IDUNIDAD, a.IDFAMILIA, a.SUSPENDIDO,
       a.PUNTOPEDIDO, IFNULL(s.Stock, 0) AS Stock
  FROM V_MA_ARTICULOS a
  LEFT JOIN (SELECT IDARTICULO, ROUND(SUM(CANTIDAD), 4) + 0 AS Stock
               FROM V_MV_STOCK_QUIRSEN
              WHERE IDPOSICION IS NOT NULL AND ANULADO = 0
              GROUP BY IDARTICULO) s ON s.IDARTICULO = a.IDARTICULO;
)sql";
