#pragma once
// The stock views as plain aggregations of the movement table, as the schema
// defined them before it kept balances and pending lines in tables: the
// reference the maintained views must return row for row. Codes group
// without regard to case (the key columns' collation) and a blank batch or
// unit is none; a line saved from a document's grid (STK_CREDITOS) is that
// document's first. Temporary views, so they live only on the connection
// that creates them.

inline constexpr char kVistasPlanas[] = R"sql(
CREATE TEMP VIEW plano_movimientos AS
SELECT ID, TC, (SUCURSAL || NUMERO || LETRA) COLLATE NOCASE AS Cpte, IDDEPOSITO, IDPOSICION, IDARTICULO,
       CASE WHEN TRIM(NROLOTE) <> '' THEN NROLOTE END COLLATE NOCASE AS Lote,
       CASE WHEN TRIM(IDUNIDADBASE) <> '' THEN IDUNIDADBASE END COLLATE NOCASE AS Unidad,
       CANTIDAD
  FROM V_MV_STOCK_QUIRSEN
 WHERE ANULADO = 0;

CREATE TEMP VIEW plano_saldos AS
SELECT IDDEPOSITO                  AS iddeposito,
       IDPOSICION                  AS idposicion,
       IDARTICULO                  AS IDARTICULO,
       Lote                        AS NROLOTE,
       Unidad                      AS idunidadarticulo,
       ROUND(SUM(CANTIDAD), 4) + 0 AS saldoarticulo
  FROM plano_movimientos
 WHERE IDPOSICION IS NOT NULL
 GROUP BY IDDEPOSITO, IDARTICULO, Lote, IDPOSICION, Unidad;

CREATE TEMP VIEW plano_pendientes AS
SELECT IDARTICULO                   AS IdArticulo,
       (SELECT a.DESCRIPCION FROM V_MA_ARTICULOS a
         WHERE a.IDARTICULO = m.IDARTICULO) AS Descripcion,
       Lote                         AS NroLote,
       IDDEPOSITO                   AS idDeposito,
       ''                           AS idPosicion,
       Unidad                       AS idUnidadARTICULO,
       ROUND(SUM(CANTIDAD), 4) + 0  AS Cantidad,
       -ROUND(SUM(CANTIDAD), 4) + 0 AS Cantidadneg,
       0.0                          AS CantidadATransferir,
       ''                           AS Cantidades,
       ''                           AS Posiciones,
       MIN(ID)                      AS id
  FROM plano_movimientos m
 WHERE IDPOSICION IS NULL
 GROUP BY IDDEPOSITO, IDARTICULO, Lote, Unidad
HAVING ROUND(SUM(CANTIDAD), 4) < 0;

-- Each document's share of a line: what its exits ask, what was saved from
-- its own grid, its first exit row.
CREATE TEMP VIEW plano_documentos AS
SELECT TC AS tc, Cpte AS idcomprobante, IDDEPOSITO, IDARTICULO, Lote, Unidad,
       TOTAL(Salida) AS Salidas, TOTAL(Credito) AS Credito, MIN(Primera) AS Primera
  FROM (SELECT TC, Cpte, IDDEPOSITO, IDARTICULO, Lote, Unidad, CANTIDAD AS Salida, NULL AS Credito, ID AS Primera
          FROM plano_movimientos
         WHERE IDPOSICION IS NULL AND CANTIDAD < 0
        UNION ALL
        SELECT c.TC, c.CPTE, m.IDDEPOSITO, m.IDARTICULO, m.Lote, m.Unidad, NULL, m.CANTIDAD, NULL
          FROM STK_CREDITOS c JOIN plano_movimientos m ON m.ID = c.ID
         WHERE m.IDPOSICION IS NULL AND m.CANTIDAD > 0)
 GROUP BY TC, Cpte, IDDEPOSITO, IDARTICULO, Lote, Unidad;

-- A document keeps what still lacks after its own credit; what else was
-- placed goes to the oldest documents first.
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
  FROM (SELECT d.IDARTICULO AS IdArticulo, d.Lote AS NroLote, d.IDDEPOSITO AS idDeposito,
               d.Unidad AS idUnidadARTICULO, d.Primera AS id, d.tc, d.idcomprobante,
               ROUND(MIN(MAX(0, ROUND(-d.Salidas - d.Credito, 4)), MAX(0, ROUND(
                   -(SELECT TOTAL(p.CANTIDAD) FROM plano_movimientos p
                      WHERE p.IDPOSICION IS NULL AND p.IDDEPOSITO = d.IDDEPOSITO AND p.IDARTICULO = d.IDARTICULO
                        AND p.Lote IS d.Lote AND p.Unidad IS d.Unidad)
                   - (SELECT TOTAL(MAX(0, -e.Salidas - e.Credito)) FROM plano_documentos e
                       WHERE e.IDDEPOSITO = d.IDDEPOSITO AND e.IDARTICULO = d.IDARTICULO
                         AND e.Lote IS d.Lote AND e.Unidad IS d.Unidad AND e.Primera > d.Primera), 4))), 4) + 0
                   AS Pendiente
          FROM plano_documentos d
         WHERE d.Primera IS NOT NULL) l
 WHERE Pendiente > 0;

CREATE TEMP VIEW plano_tabla_saldos AS
SELECT IDDEPOSITO, IDPOSICION, IDARTICULO, Lote AS NROLOTE, Unidad AS IDUNIDAD, SUM(CANTIDAD) AS SALDO,
       COUNT(*) AS FILAS
  FROM plano_movimientos
 WHERE IDPOSICION IS NOT NULL
 GROUP BY IDDEPOSITO, IDARTICULO, Lote, IDPOSICION, Unidad;

CREATE TEMP VIEW plano_tabla_pendientes AS
SELECT IDDEPOSITO, IDARTICULO, Lote AS NROLOTE, Unidad AS IDUNIDAD, SUM(CANTIDAD) AS SUMA,
       TOTAL(CASE WHEN CANTIDAD > 0 THEN CANTIDAD END) AS COLOCADO,
       TOTAL(CASE WHEN CANTIDAD < 0 THEN CANTIDAD END) AS SALIDAS, COUNT(*) AS FILAS, MIN(ID) AS PRIMERA
  FROM plano_movimientos
 WHERE IDPOSICION IS NULL
 GROUP BY IDDEPOSITO, IDARTICULO, Lote, Unidad;

CREATE TEMP VIEW plano_tabla_cpte AS
SELECT tc AS TC, idcomprobante AS CPTE, IDDEPOSITO, IDARTICULO, Lote AS NROLOTE, Unidad AS IDUNIDAD,
       Salidas AS SALIDAS, Credito AS CREDITO, Primera AS PRIMERA
  FROM plano_documentos;

CREATE TEMP VIEW plano_tabla_articulos AS
SELECT IDARTICULO, SUM(CANTIDAD) AS STOCK, COUNT(*) AS FILAS
  FROM plano_movimientos
 WHERE IDPOSICION IS NOT NULL
 GROUP BY IDARTICULO;

CREATE TEMP VIEW plano_articulos AS
SELECT a.IDARTICULO, a.DESCRIPCION, a.IDUNIDAD, a.IDFAMILIA, a.SUSPENDIDO,
       a.PUNTOPEDIDO, IFNULL(s.Stock, 0) AS Stock
  FROM V_MA_ARTICULOS a
  LEFT JOIN (SELECT IDARTICULO, ROUND(SUM(CANTIDAD), 4) + 0 AS Stock
               FROM V_MV_STOCK_QUIRSEN
              WHERE IDPOSICION IS NOT NULL AND ANULADO = 0
              GROUP BY IDARTICULO) s ON s.IDARTICULO = a.IDARTICULO;
)sql";
