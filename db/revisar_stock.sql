-- Checks the stock tables against the movements, for an administrator after
-- any doubt (another program's bulk load, a file copied while written):
--   sqlite3 DEMO.sqlite < db/revisar_stock.sql
-- prints one line per difference; none when every table and view holds what
-- the plain grouping of V_MV_STOCK_QUIRSEN gives. db/reconstruir_stock.sh
-- rebuilds the tables from the movements.
--
-- The plain groupings below are temporary views (they live only on this
-- connection), as the stock views were defined before the tables kept them:
-- codes group by their fold (the schema's: A-Z and ñ á é í ó ú ü in either
-- case, trailing blanks aside, P_* here as in the tables), a blank batch or
-- unit is none, a line saved from a document's grid (STK_CREDITOS) is that
-- document's first. The tests hold the tables to them too.
CREATE TEMP VIEW plano_movimientos AS
SELECT ID, TC, (SUCURSAL || NUMERO || LETRA) COLLATE NOCASE AS Cpte, rtrim(IDDEPOSITO) AS IDDEPOSITO,
       rtrim(IDPOSICION) AS IDPOSICION, rtrim(IDARTICULO) AS IDARTICULO, NULLIF(rtrim(NROLOTE), '') AS Lote,
       NULLIF(rtrim(IDUNIDADBASE), '') AS Unidad,
       CASE WHEN length(IDDEPOSITO) = length(CAST(IDDEPOSITO AS BLOB)) THEN rtrim(upper(IDDEPOSITO)) ELSE rtrim(replace(replace(replace(replace(replace(replace(replace(upper(IDDEPOSITO), 'ñ', 'Ñ'), 'á', 'Á'), 'é', 'É'), 'í', 'Í'), 'ó', 'Ó'), 'ú', 'Ú'), 'ü', 'Ü')) END AS P_DEPOSITO,
       CASE WHEN length(IDPOSICION) = length(CAST(IDPOSICION AS BLOB)) THEN rtrim(upper(IDPOSICION)) ELSE rtrim(replace(replace(replace(replace(replace(replace(replace(upper(IDPOSICION), 'ñ', 'Ñ'), 'á', 'Á'), 'é', 'É'), 'í', 'Í'), 'ó', 'Ó'), 'ú', 'Ú'), 'ü', 'Ü')) END AS P_POSICION,
       CASE WHEN length(IDARTICULO) = length(CAST(IDARTICULO AS BLOB)) THEN rtrim(upper(IDARTICULO)) ELSE rtrim(replace(replace(replace(replace(replace(replace(replace(upper(IDARTICULO), 'ñ', 'Ñ'), 'á', 'Á'), 'é', 'É'), 'í', 'Í'), 'ó', 'Ó'), 'ú', 'Ú'), 'ü', 'Ü')) END AS P_ARTICULO,
       IFNULL(CASE WHEN length(NROLOTE) = length(CAST(NROLOTE AS BLOB)) THEN rtrim(upper(NROLOTE)) ELSE rtrim(replace(replace(replace(replace(replace(replace(replace(upper(NROLOTE), 'ñ', 'Ñ'), 'á', 'Á'), 'é', 'É'), 'í', 'Í'), 'ó', 'Ó'), 'ú', 'Ú'), 'ü', 'Ü')) END, '') AS P_LOTE,
       IFNULL(CASE WHEN length(IDUNIDADBASE) = length(CAST(IDUNIDADBASE AS BLOB)) THEN rtrim(upper(IDUNIDADBASE)) ELSE rtrim(replace(replace(replace(replace(replace(replace(replace(upper(IDUNIDADBASE), 'ñ', 'Ñ'), 'á', 'Á'), 'é', 'É'), 'í', 'Í'), 'ó', 'Ó'), 'ú', 'Ú'), 'ü', 'Ü')) END, '') AS P_UNIDAD,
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
 GROUP BY P_DEPOSITO, P_ARTICULO, P_LOTE, P_POSICION, P_UNIDAD;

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
 GROUP BY P_DEPOSITO, P_ARTICULO, P_LOTE, P_UNIDAD
HAVING ROUND(SUM(CANTIDAD), 4) < 0;

-- Each document's share of a line: what its exits ask, what was saved from
-- its own grid, its first exit row.
CREATE TEMP VIEW plano_documentos AS
SELECT TC AS tc, Cpte AS idcomprobante, IDDEPOSITO, IDARTICULO, Lote, Unidad, P_DEPOSITO, P_ARTICULO, P_LOTE,
       P_UNIDAD, TOTAL(Salida) AS Salidas, TOTAL(Credito) AS Credito, MIN(Primera) AS Primera
  FROM (SELECT TC, Cpte, IDDEPOSITO, IDARTICULO, Lote, Unidad, P_DEPOSITO, P_ARTICULO, P_LOTE, P_UNIDAD,
               CANTIDAD AS Salida, NULL AS Credito, ID AS Primera
          FROM plano_movimientos
         WHERE IDPOSICION IS NULL AND CANTIDAD < 0
        UNION ALL
        SELECT c.TC, c.CPTE, m.IDDEPOSITO, m.IDARTICULO, m.Lote, m.Unidad, m.P_DEPOSITO, m.P_ARTICULO, m.P_LOTE,
               m.P_UNIDAD, NULL, m.CANTIDAD, NULL
          FROM STK_CREDITOS c JOIN plano_movimientos m ON m.ID = c.ID
         WHERE m.IDPOSICION IS NULL AND m.CANTIDAD > 0)
 GROUP BY TC, Cpte, P_DEPOSITO, P_ARTICULO, P_LOTE, P_UNIDAD;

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
                      WHERE p.IDPOSICION IS NULL AND p.P_DEPOSITO = d.P_DEPOSITO AND p.P_ARTICULO = d.P_ARTICULO
                        AND p.P_LOTE = d.P_LOTE AND p.P_UNIDAD = d.P_UNIDAD)
                   - (SELECT TOTAL(MAX(0, -e.Salidas - e.Credito)) FROM plano_documentos e
                       WHERE e.P_DEPOSITO = d.P_DEPOSITO AND e.P_ARTICULO = d.P_ARTICULO
                         AND e.P_LOTE = d.P_LOTE AND e.P_UNIDAD = d.P_UNIDAD AND e.Primera > d.Primera), 4))), 4) + 0
                   AS Pendiente
          FROM plano_documentos d
         WHERE d.Primera IS NOT NULL) l
 WHERE Pendiente > 0;

CREATE TEMP VIEW plano_tabla_saldos AS
SELECT IDDEPOSITO, IDPOSICION, IDARTICULO, Lote AS NROLOTE, Unidad AS IDUNIDAD, P_DEPOSITO, P_POSICION,
       P_ARTICULO, P_LOTE, P_UNIDAD, SUM(CANTIDAD) AS SALDO, COUNT(*) AS FILAS
  FROM plano_movimientos
 WHERE IDPOSICION IS NOT NULL
 GROUP BY P_DEPOSITO, P_ARTICULO, P_LOTE, P_POSICION, P_UNIDAD;

CREATE TEMP VIEW plano_tabla_pendientes AS
SELECT IDDEPOSITO, IDARTICULO, Lote AS NROLOTE, Unidad AS IDUNIDAD, P_DEPOSITO, P_ARTICULO, P_LOTE, P_UNIDAD,
       SUM(CANTIDAD) AS SUMA,
       TOTAL(CASE WHEN CANTIDAD > 0 THEN CANTIDAD END) AS COLOCADO,
       TOTAL(CASE WHEN CANTIDAD < 0 THEN CANTIDAD END) AS SALIDAS, COUNT(*) AS FILAS, MIN(ID) AS PRIMERA
  FROM plano_movimientos
 WHERE IDPOSICION IS NULL
 GROUP BY P_DEPOSITO, P_ARTICULO, P_LOTE, P_UNIDAD;

CREATE TEMP VIEW plano_tabla_cpte AS
SELECT tc AS TC, idcomprobante AS CPTE, IDDEPOSITO, IDARTICULO, Lote AS NROLOTE, Unidad AS IDUNIDAD, P_DEPOSITO,
       P_ARTICULO, P_LOTE, P_UNIDAD, Salidas AS SALIDAS, Credito AS CREDITO, Primera AS PRIMERA
  FROM plano_documentos;

CREATE TEMP VIEW plano_tabla_articulos AS
SELECT P_ARTICULO AS IDARTICULO, SUM(CANTIDAD) AS STOCK, COUNT(*) AS FILAS
  FROM plano_movimientos
 WHERE IDPOSICION IS NOT NULL
 GROUP BY P_ARTICULO;

CREATE TEMP VIEW plano_articulos AS
SELECT a.IDARTICULO, a.DESCRIPCION, a.IDUNIDAD, a.IDFAMILIA, a.SUSPENDIDO,
       a.PUNTOPEDIDO, IFNULL(s.Stock, 0) AS Stock
  FROM V_MA_ARTICULOS a
  LEFT JOIN (SELECT P_ARTICULO, ROUND(SUM(CANTIDAD), 4) + 0 AS Stock
               FROM plano_movimientos
              WHERE IDPOSICION IS NOT NULL
              GROUP BY P_ARTICULO) s ON s.P_ARTICULO = CASE WHEN length(a.IDARTICULO) = length(CAST(a.IDARTICULO AS BLOB)) THEN rtrim(upper(a.IDARTICULO)) ELSE rtrim(replace(replace(replace(replace(replace(replace(replace(upper(a.IDARTICULO), 'ñ', 'Ñ'), 'á', 'Á'), 'é', 'É'), 'í', 'Í'), 'ó', 'Ó'), 'ú', 'Ú'), 'ü', 'Ü')) END;

-- The differences: rows a table holds that the grouping does not, and the
-- other way round (codes by their folds, sums rounded).
SELECT 'STK_SALDOS de mas', * FROM (
    SELECT P_DEPOSITO, P_POSICION, P_ARTICULO, P_LOTE, P_UNIDAD, ROUND(SALDO, 4), FILAS FROM STK_SALDOS
    EXCEPT SELECT P_DEPOSITO, P_POSICION, P_ARTICULO, P_LOTE, P_UNIDAD, ROUND(SALDO, 4), FILAS FROM plano_tabla_saldos);
SELECT 'STK_SALDOS de menos', * FROM (
    SELECT P_DEPOSITO, P_POSICION, P_ARTICULO, P_LOTE, P_UNIDAD, ROUND(SALDO, 4), FILAS FROM plano_tabla_saldos
    EXCEPT SELECT P_DEPOSITO, P_POSICION, P_ARTICULO, P_LOTE, P_UNIDAD, ROUND(SALDO, 4), FILAS FROM STK_SALDOS);
SELECT 'STK_PENDIENTES de mas', * FROM (
    SELECT P_DEPOSITO, P_ARTICULO, P_LOTE, P_UNIDAD, ROUND(SUMA, 4), ROUND(COLOCADO, 4), ROUND(SALIDAS, 4), FILAS,
           PRIMERA FROM STK_PENDIENTES
    EXCEPT SELECT P_DEPOSITO, P_ARTICULO, P_LOTE, P_UNIDAD, ROUND(SUMA, 4), ROUND(COLOCADO, 4), ROUND(SALIDAS, 4),
           FILAS, PRIMERA FROM plano_tabla_pendientes);
SELECT 'STK_PENDIENTES de menos', * FROM (
    SELECT P_DEPOSITO, P_ARTICULO, P_LOTE, P_UNIDAD, ROUND(SUMA, 4), ROUND(COLOCADO, 4), ROUND(SALIDAS, 4), FILAS,
           PRIMERA FROM plano_tabla_pendientes
    EXCEPT SELECT P_DEPOSITO, P_ARTICULO, P_LOTE, P_UNIDAD, ROUND(SUMA, 4), ROUND(COLOCADO, 4), ROUND(SALIDAS, 4),
           FILAS, PRIMERA FROM STK_PENDIENTES);
SELECT 'STK_PENDIENTES_CPTE de mas', * FROM (
    SELECT TC, CPTE, P_DEPOSITO, P_ARTICULO, P_LOTE, P_UNIDAD, ROUND(SALIDAS, 4), ROUND(CREDITO, 4), PRIMERA
      FROM STK_PENDIENTES_CPTE
    EXCEPT SELECT TC, CPTE, P_DEPOSITO, P_ARTICULO, P_LOTE, P_UNIDAD, ROUND(SALIDAS, 4), ROUND(CREDITO, 4), PRIMERA
      FROM plano_tabla_cpte);
SELECT 'STK_PENDIENTES_CPTE de menos', * FROM (
    SELECT TC, CPTE, P_DEPOSITO, P_ARTICULO, P_LOTE, P_UNIDAD, ROUND(SALIDAS, 4), ROUND(CREDITO, 4), PRIMERA
      FROM plano_tabla_cpte
    EXCEPT SELECT TC, CPTE, P_DEPOSITO, P_ARTICULO, P_LOTE, P_UNIDAD, ROUND(SALIDAS, 4), ROUND(CREDITO, 4), PRIMERA
      FROM STK_PENDIENTES_CPTE);
SELECT 'STK_ARTICULOS de mas', * FROM (
    SELECT IDARTICULO, ROUND(STOCK, 4), FILAS FROM STK_ARTICULOS
    EXCEPT SELECT IDARTICULO, ROUND(STOCK, 4), FILAS FROM plano_tabla_articulos);
SELECT 'STK_ARTICULOS de menos', * FROM (
    SELECT IDARTICULO, ROUND(STOCK, 4), FILAS FROM plano_tabla_articulos
    EXCEPT SELECT IDARTICULO, ROUND(STOCK, 4), FILAS FROM STK_ARTICULOS);

-- Keys folded otherwise: a writer whose capitals function folds letters beyond
-- A-Z (an engine built with ICU, a program registering its own) keeps such codes
-- under keys of its own, apart from their twins. Every key that is not the
-- fold of the codes its row shows is listed; rebuild with reconstruir_stock.sh
-- once that writer is stopped.
SELECT 'STK_SALDOS clave distinta del pliegue', IDDEPOSITO, IDPOSICION, IDARTICULO, NROLOTE, IDUNIDAD
  FROM STK_SALDOS
 WHERE P_DEPOSITO <> CASE WHEN length(IDDEPOSITO) = length(CAST(IDDEPOSITO AS BLOB)) THEN rtrim(upper(IDDEPOSITO)) ELSE rtrim(replace(replace(replace(replace(replace(replace(replace(upper(IDDEPOSITO), 'ñ', 'Ñ'), 'á', 'Á'), 'é', 'É'), 'í', 'Í'), 'ó', 'Ó'), 'ú', 'Ú'), 'ü', 'Ü')) END
    OR P_POSICION <> CASE WHEN length(IDPOSICION) = length(CAST(IDPOSICION AS BLOB)) THEN rtrim(upper(IDPOSICION)) ELSE rtrim(replace(replace(replace(replace(replace(replace(replace(upper(IDPOSICION), 'ñ', 'Ñ'), 'á', 'Á'), 'é', 'É'), 'í', 'Í'), 'ó', 'Ó'), 'ú', 'Ú'), 'ü', 'Ü')) END
    OR P_ARTICULO <> CASE WHEN length(IDARTICULO) = length(CAST(IDARTICULO AS BLOB)) THEN rtrim(upper(IDARTICULO)) ELSE rtrim(replace(replace(replace(replace(replace(replace(replace(upper(IDARTICULO), 'ñ', 'Ñ'), 'á', 'Á'), 'é', 'É'), 'í', 'Í'), 'ó', 'Ó'), 'ú', 'Ú'), 'ü', 'Ü')) END
    OR P_LOTE <> IFNULL(CASE WHEN length(NROLOTE) = length(CAST(NROLOTE AS BLOB)) THEN rtrim(upper(NROLOTE)) ELSE rtrim(replace(replace(replace(replace(replace(replace(replace(upper(NROLOTE), 'ñ', 'Ñ'), 'á', 'Á'), 'é', 'É'), 'í', 'Í'), 'ó', 'Ó'), 'ú', 'Ú'), 'ü', 'Ü')) END, '')
    OR P_UNIDAD <> IFNULL(CASE WHEN length(IDUNIDAD) = length(CAST(IDUNIDAD AS BLOB)) THEN rtrim(upper(IDUNIDAD)) ELSE rtrim(replace(replace(replace(replace(replace(replace(replace(upper(IDUNIDAD), 'ñ', 'Ñ'), 'á', 'Á'), 'é', 'É'), 'í', 'Í'), 'ó', 'Ó'), 'ú', 'Ú'), 'ü', 'Ü')) END, '');
SELECT 'STK_PENDIENTES clave distinta del pliegue', IDDEPOSITO, IDARTICULO, NROLOTE, IDUNIDAD
  FROM STK_PENDIENTES
 WHERE P_DEPOSITO <> CASE WHEN length(IDDEPOSITO) = length(CAST(IDDEPOSITO AS BLOB)) THEN rtrim(upper(IDDEPOSITO)) ELSE rtrim(replace(replace(replace(replace(replace(replace(replace(upper(IDDEPOSITO), 'ñ', 'Ñ'), 'á', 'Á'), 'é', 'É'), 'í', 'Í'), 'ó', 'Ó'), 'ú', 'Ú'), 'ü', 'Ü')) END
    OR P_ARTICULO <> CASE WHEN length(IDARTICULO) = length(CAST(IDARTICULO AS BLOB)) THEN rtrim(upper(IDARTICULO)) ELSE rtrim(replace(replace(replace(replace(replace(replace(replace(upper(IDARTICULO), 'ñ', 'Ñ'), 'á', 'Á'), 'é', 'É'), 'í', 'Í'), 'ó', 'Ó'), 'ú', 'Ú'), 'ü', 'Ü')) END
    OR P_LOTE <> IFNULL(CASE WHEN length(NROLOTE) = length(CAST(NROLOTE AS BLOB)) THEN rtrim(upper(NROLOTE)) ELSE rtrim(replace(replace(replace(replace(replace(replace(replace(upper(NROLOTE), 'ñ', 'Ñ'), 'á', 'Á'), 'é', 'É'), 'í', 'Í'), 'ó', 'Ó'), 'ú', 'Ú'), 'ü', 'Ü')) END, '')
    OR P_UNIDAD <> IFNULL(CASE WHEN length(IDUNIDAD) = length(CAST(IDUNIDAD AS BLOB)) THEN rtrim(upper(IDUNIDAD)) ELSE rtrim(replace(replace(replace(replace(replace(replace(replace(upper(IDUNIDAD), 'ñ', 'Ñ'), 'á', 'Á'), 'é', 'É'), 'í', 'Í'), 'ó', 'Ó'), 'ú', 'Ú'), 'ü', 'Ü')) END, '');
SELECT 'STK_PENDIENTES_CPTE clave distinta del pliegue', TC, CPTE, IDDEPOSITO, IDARTICULO, NROLOTE, IDUNIDAD
  FROM STK_PENDIENTES_CPTE
 WHERE P_DEPOSITO <> CASE WHEN length(IDDEPOSITO) = length(CAST(IDDEPOSITO AS BLOB)) THEN rtrim(upper(IDDEPOSITO)) ELSE rtrim(replace(replace(replace(replace(replace(replace(replace(upper(IDDEPOSITO), 'ñ', 'Ñ'), 'á', 'Á'), 'é', 'É'), 'í', 'Í'), 'ó', 'Ó'), 'ú', 'Ú'), 'ü', 'Ü')) END
    OR P_ARTICULO <> CASE WHEN length(IDARTICULO) = length(CAST(IDARTICULO AS BLOB)) THEN rtrim(upper(IDARTICULO)) ELSE rtrim(replace(replace(replace(replace(replace(replace(replace(upper(IDARTICULO), 'ñ', 'Ñ'), 'á', 'Á'), 'é', 'É'), 'í', 'Í'), 'ó', 'Ó'), 'ú', 'Ú'), 'ü', 'Ü')) END
    OR P_LOTE <> IFNULL(CASE WHEN length(NROLOTE) = length(CAST(NROLOTE AS BLOB)) THEN rtrim(upper(NROLOTE)) ELSE rtrim(replace(replace(replace(replace(replace(replace(replace(upper(NROLOTE), 'ñ', 'Ñ'), 'á', 'Á'), 'é', 'É'), 'í', 'Í'), 'ó', 'Ó'), 'ú', 'Ú'), 'ü', 'Ü')) END, '')
    OR P_UNIDAD <> IFNULL(CASE WHEN length(IDUNIDAD) = length(CAST(IDUNIDAD AS BLOB)) THEN rtrim(upper(IDUNIDAD)) ELSE rtrim(replace(replace(replace(replace(replace(replace(replace(upper(IDUNIDAD), 'ñ', 'Ñ'), 'á', 'Á'), 'é', 'É'), 'í', 'Í'), 'ó', 'Ó'), 'ú', 'Ú'), 'ü', 'Ü')) END, '');
