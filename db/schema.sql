-- Embedded company database (SQLite). Load with:
--   cat db/schema.sql db/demo.sql | sqlite3 DEMO.sqlite
--
-- Conventions
-- * Codes are right-justified: padded on the left with blanks to their width
--   (article 25, deposit / unit / stock motive / business unit 4), e.g. '   1'.
--   Document branch and number are zero-filled by the program ('0001',
--   '00000045'); document type, position, batch, family and account codes have
--   no fixed width and are stored trimmed.
-- * Text key columns compare without regard to case (COLLATE NOCASE), as the
--   suite's server did.
-- * Quantities are REAL; balances and pending quantities are rounded to 4
--   decimals in the views so float residue never shows.
-- * Dates are ISO text: 'YYYY-MM-DD' for dates, 'YYYY-MM-DD HH:MM:SS' for
--   date-times.
-- * Flags are BIT columns holding 0 or 1.
-- * Tables and views keep the suite's names (V_ names included): the program
--   reads them by those names.

------------------------------------------------------------------------------
-- Stock movements per position
------------------------------------------------------------------------------

-- One row per movement of an article (and batch) in a deposit.
-- * IDPOSICION not NULL: stock held in that position (entries positive,
--   exits negative).
-- * IDPOSICION NULL: no position. A negative row is an exit waiting for a
--   position; saving a transfer line writes one positive row without position
--   for the same deposit/article/batch/unit, which cancels that pending
--   quantity. "No position" is NULL only: an empty or blank code is refused,
--   so a position can never be lost in a blank code.
-- * ANULADO = 1: cancelled; ignored by balances and pending lines.
-- ID works like an identity column: AUTOINCREMENT never reuses a number.
CREATE TABLE V_MV_STOCK_QUIRSEN (
    ID             INTEGER PRIMARY KEY AUTOINCREMENT,
    FECHA          DATETIME,
    TC             VARCHAR(4)  COLLATE NOCASE NOT NULL,
    SUCURSAL       VARCHAR(4)  COLLATE NOCASE NOT NULL,
    NUMERO         VARCHAR(8)  COLLATE NOCASE NOT NULL,
    LETRA          VARCHAR(1)  COLLATE NOCASE NOT NULL,
    IDARTICULO     VARCHAR(25) COLLATE NOCASE NOT NULL,
    IDUNIDADBASE   VARCHAR(4)  COLLATE NOCASE,
    CANTIDAD       REAL        NOT NULL DEFAULT 0,
    NROLOTE        VARCHAR(25) COLLATE NOCASE,
    IDDEPOSITO     VARCHAR(4)  COLLATE NOCASE NOT NULL,
    IDPOSICION     VARCHAR(25) COLLATE NOCASE
                   CHECK (IDPOSICION IS NULL OR TRIM(IDPOSICION) <> ''),
    USUARIO        VARCHAR(50),
    ANULADO        BIT         NOT NULL DEFAULT 0,
    idmotivostock  VARCHAR(4)  COLLATE NOCASE
);

-- The position picker's balance query (deposit, article, batch, position).
CREATE INDEX IX_MV_STOCK_QUIRSEN_SALDOS
    ON V_MV_STOCK_QUIRSEN (IDDEPOSITO, IDARTICULO, NROLOTE, IDPOSICION, IDUNIDADBASE, CANTIDAD)
    WHERE IDPOSICION IS NOT NULL AND ANULADO = 0;

-- The pending-lines query of a deposit.
CREATE INDEX IX_MV_STOCK_QUIRSEN_PENDIENTES
    ON V_MV_STOCK_QUIRSEN (IDDEPOSITO, IDARTICULO, NROLOTE, IDUNIDADBASE, CANTIDAD)
    WHERE IDPOSICION IS NULL AND ANULADO = 0;

-- Document look-up (numbering, recall, report, modification delete).
CREATE INDEX IX_MV_STOCK_QUIRSEN_COMPROBANTE
    ON V_MV_STOCK_QUIRSEN (TC, SUCURSAL, NUMERO, LETRA);

-- Pending lines of one source document, found by type and 13-character id.
CREATE INDEX IX_MV_STOCK_QUIRSEN_CPTE_PENDIENTE
    ON V_MV_STOCK_QUIRSEN (TC, (SUCURSAL || NUMERO || LETRA), IDDEPOSITO)
    WHERE IDPOSICION IS NULL AND ANULADO = 0 AND CANTIDAD < 0;

-- Work table of a recalled document: one row per article and batch.
CREATE TABLE Aux_V_MV_STOCK_QUIRSEN (
    ID                  INTEGER PRIMARY KEY AUTOINCREMENT,
    TC                  VARCHAR(4)   COLLATE NOCASE,
    SUCURSAL            VARCHAR(4)   COLLATE NOCASE,
    NUMERO              VARCHAR(8)   COLLATE NOCASE,
    LETRA               VARCHAR(1)   COLLATE NOCASE,
    IDARTICULO          VARCHAR(25)  COLLATE NOCASE,
    NROLOTE             VARCHAR(25)  COLLATE NOCASE,
    DESCRIPCION         VARCHAR(100),
    IDUNIDADBASE        VARCHAR(4)   COLLATE NOCASE,
    CANTIDAD            REAL         DEFAULT 0,
    CantidadATransferir REAL         DEFAULT 0,
    CANTIDADES          VARCHAR(4000) DEFAULT '',
    POSICIONES          VARCHAR(4000) DEFAULT '',
    IDDEPOSITO          VARCHAR(4)   COLLATE NOCASE,
    IDPOSICION          VARCHAR(25)  COLLATE NOCASE
);
CREATE INDEX IX_AUX_V_MV_STOCK_QUIRSEN_COMPROBANTE
    ON Aux_V_MV_STOCK_QUIRSEN (TC, SUCURSAL, NUMERO, LETRA);

-- Warehouse positions of each deposit. TITULO = 1 marks a title entry (an
-- aisle heading that holds no stock); HABILITADO = 0 a disabled position.
-- ORDENINGRESO is the position's order of entry: the picker proposes
-- quantities first in first out by it, then by position code.
CREATE TABLE MA_POSICIONES (
    IDDEPOSITO    VARCHAR(4)  COLLATE NOCASE NOT NULL,
    IDPOSICION    VARCHAR(25) COLLATE NOCASE NOT NULL CHECK (TRIM(IDPOSICION) <> ''),
    DESCRIPCION   VARCHAR(60),
    ORDENINGRESO  INTEGER     NOT NULL DEFAULT 0,
    IDUNIDAD      VARCHAR(4)  COLLATE NOCASE,
    HABILITADO    BIT         NOT NULL DEFAULT 1,
    TITULO        BIT         NOT NULL DEFAULT 0,
    PRIMARY KEY (IDDEPOSITO, IDPOSICION)
);

------------------------------------------------------------------------------
-- Stock views
------------------------------------------------------------------------------
-- Grouping uses the exact (binary) codes: SQLite then moves the caller's
-- filter on deposit / article into the index search instead of grouping the
-- whole table first. Codes are always stored in one form, so the groups are
-- the same as with the columns' own collation.
-- A batch or unit that is NULL, empty or only blanks is no batch or unit:
-- the views group such rows together and show NULL, whichever form each row
-- was written with (CASE WHEN TRIM(x) <> '' THEN x END).

-- Balance per deposit, position, article, batch and unit. Rows without a
-- unit keep a balance of their own (idunidadarticulo NULL): no quantity is
-- added to or taken from the balance of another unit. Rows with a batch and
-- rows without one are separate branches, so a filter on the batch still
-- searches the index by it.
CREATE VIEW ac_saldoslayout AS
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

-- Pending exit lines of each deposit: rows without position, grouped by
-- deposit, article, batch and unit; only groups whose sum is still negative.
-- Cantidad is that negative sum, Cantidadneg the quantity to place. id is the
-- group's first row. The last columns start the grid's working columns empty.
CREATE VIEW Stk_Quirsen_Sin_Zudozed AS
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

-- Lines of one source document (tc + idcomprobante = sucursal 4 + numero 8 +
-- letra 1) with what each still has to place. Within a deposit, article,
-- batch and unit, the quantity placed (positive rows without position) is
-- spread over the documents' lines (negative rows without position) oldest
-- line first, by the line's first row id: with Acumulado the quantities of
-- the line and of the lines before it, the line keeps
-- MIN(its quantity, MAX(0, Acumulado - placed)). So the documents' pending
-- quantities add up to the deposit's pending line, no stock is counted for
-- two documents, and a line placed in full no longer shows.
-- The group's rows are read in two branches, the stored batch and the blank
-- forms of no batch, so both searches use the index by batch.
CREATE VIEW Stk_Quirsen_Sin_zudozed_cpte AS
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

------------------------------------------------------------------------------
-- Articles, units, families
------------------------------------------------------------------------------

-- IDUNIDAD is the article's own (base) unit.
CREATE TABLE V_MA_ARTICULOS (
    IDARTICULO   VARCHAR(25)  COLLATE NOCASE NOT NULL PRIMARY KEY,
    DESCRIPCION  VARCHAR(100) COLLATE NOCASE,
    IDUNIDAD     VARCHAR(4)   COLLATE NOCASE,
    IDFAMILIA    VARCHAR(10)  COLLATE NOCASE,
    SUSPENDIDO   BIT          NOT NULL DEFAULT 0,
    PUNTOPEDIDO  REAL         NOT NULL DEFAULT 0
);

-- Articles as the look-up lists show them, with the stock held in positions.
CREATE VIEW VT_MA_ARTICULOS AS
SELECT a.IDARTICULO, a.DESCRIPCION, a.IDUNIDAD, a.IDFAMILIA, a.SUSPENDIDO,
       a.PUNTOPEDIDO, IFNULL(s.Stock, 0) AS Stock
  FROM V_MA_ARTICULOS a
  LEFT JOIN (SELECT IDARTICULO, ROUND(SUM(CANTIDAD), 4) + 0 AS Stock
               FROM V_MV_STOCK_QUIRSEN
              WHERE IDPOSICION IS NOT NULL AND ANULADO = 0
              GROUP BY IDARTICULO) s ON s.IDARTICULO = a.IDARTICULO;

-- Conversion between two units of an article: from IDUNIDAD to IDUNIDAD_EQUIV
-- the quantity is divided by Coeficiente, the other way multiplied by it.
CREATE TABLE S_TA_EQUIV (
    IdArticulo      VARCHAR(25) COLLATE NOCASE NOT NULL,
    IDUNIDAD        VARCHAR(4)  COLLATE NOCASE NOT NULL,
    IDUNIDAD_EQUIV  VARCHAR(4)  COLLATE NOCASE NOT NULL,
    Coeficiente     REAL        NOT NULL,
    PRIMARY KEY (IdArticulo, IDUNIDAD, IDUNIDAD_EQUIV)
);

CREATE TABLE V_TA_Unidad (
    IdUnidad     VARCHAR(4)  COLLATE NOCASE NOT NULL PRIMARY KEY,
    Descripcion  VARCHAR(50) COLLATE NOCASE
);

-- Families nest by code prefix ('01' holds '0101').
CREATE TABLE V_TA_FAMILIAS (
    IdFamilia    VARCHAR(10) COLLATE NOCASE NOT NULL PRIMARY KEY,
    Descripcion  VARCHAR(60) COLLATE NOCASE
);

-- Restricted view the suite shows to users who are not administrators.
CREATE VIEW SS_V_TA_FAMILIAS AS SELECT * FROM V_TA_FAMILIAS;

------------------------------------------------------------------------------
-- Deposits, motives, business units, statuses
------------------------------------------------------------------------------

CREATE TABLE v_ta_unidadNegocio (
    codigo        VARCHAR(4)  COLLATE NOCASE NOT NULL PRIMARY KEY,
    Descripcion   VARCHAR(60) COLLATE NOCASE,
    razon_social  VARCHAR(100),
    Cuit          VARCHAR(13),
    PDV           VARCHAR(4)
);

-- Unidad is the business unit's name, shown by the deposit look-up.
CREATE TABLE V_TA_Deposito (
    IdDeposito     VARCHAR(4)  COLLATE NOCASE NOT NULL PRIMARY KEY,
    Descripcion    VARCHAR(60) COLLATE NOCASE,
    UnidadNegocio  VARCHAR(4)  COLLATE NOCASE,
    Unidad         VARCHAR(60)
);
CREATE INDEX IX_V_TA_DEPOSITO_UNIDADNEGOCIO ON V_TA_Deposito (UnidadNegocio);

-- Restricted view the suite shows to users who are not administrators.
CREATE VIEW SS_V_TA_DEPOSITO AS SELECT * FROM V_TA_Deposito;

CREATE TABLE V_TA_MotivoStock (
    IdMotivoStock  VARCHAR(4)  COLLATE NOCASE NOT NULL PRIMARY KEY,
    Descripcion    VARCHAR(60) COLLATE NOCASE
);

CREATE TABLE V_TA_STATUS (
    CodigoEstado  VARCHAR(4)  COLLATE NOCASE NOT NULL PRIMARY KEY,
    Descripcion   VARCHAR(60) COLLATE NOCASE,
    Tipo          VARCHAR(10) COLLATE NOCASE
);

------------------------------------------------------------------------------
-- Clients, suppliers, accounts, cost centres
------------------------------------------------------------------------------

CREATE TABLE VT_CLIENTES (
    CODIGO        VARCHAR(10)  COLLATE NOCASE NOT NULL PRIMARY KEY,
    RAZON_SOCIAL  VARCHAR(100) COLLATE NOCASE,
    CONTACTO      VARCHAR(60),
    Dada_De_Baja  BIT          NOT NULL DEFAULT 0
);

CREATE TABLE VT_PROVEEDORES (
    CODIGO        VARCHAR(10)  COLLATE NOCASE NOT NULL PRIMARY KEY,
    RAZON_SOCIAL  VARCHAR(100) COLLATE NOCASE,
    CONTACTO      VARCHAR(60),
    Dada_De_Baja  BIT          NOT NULL DEFAULT 0
);

CREATE TABLE MA_CUENTAS (
    CODIGO       VARCHAR(15)  COLLATE NOCASE NOT NULL PRIMARY KEY,
    DESCRIPCION  VARCHAR(100) COLLATE NOCASE
);

-- Restricted view the suite shows to users who are not administrators.
CREATE VIEW SS_MA_CUENTAS AS SELECT * FROM MA_CUENTAS;

CREATE TABLE TA_CCOSTO (
    CODIGO       VARCHAR(15)  COLLATE NOCASE NOT NULL PRIMARY KEY,
    DESCRIPCION  VARCHAR(100) COLLATE NOCASE
);

-- Stock shortages reported from the article look-up.
CREATE TABLE V_MV_FALTANTES (
    ID           INTEGER PRIMARY KEY AUTOINCREMENT,
    FechaHora    DATETIME,
    IdArticulo   VARCHAR(25)  COLLATE NOCASE,
    Descripcion  VARCHAR(100),
    Usuario      VARCHAR(50)
);

------------------------------------------------------------------------------
-- Users, rights, sessions, configuration, audit
------------------------------------------------------------------------------

-- Password holds the text encoded by the suite's Encriptar.
-- Administrador 1 marks an administrator; UNegocio is the user's business unit.
CREATE TABLE TA_USUARIOS (
    NOMBRE         VARCHAR(50)  COLLATE NOCASE NOT NULL,
    SISTEMA        VARCHAR(20)  COLLATE NOCASE NOT NULL,
    Password       VARCHAR(100),
    Administrador  INTEGER      NOT NULL DEFAULT 0,
    UNegocio       VARCHAR(4)   COLLATE NOCASE,
    clasepusa      VARCHAR(100),
    verproforma    BIT          NOT NULL DEFAULT 0,
    PRIMARY KEY (NOMBRE, SISTEMA)
);

CREATE TABLE TA_MENU (
    Clave    VARCHAR(20)  COLLATE NOCASE NOT NULL PRIMARY KEY,
    Proceso  VARCHAR(255) COLLATE NOCASE,
    Nombre   VARCHAR(100)
);

CREATE TABLE TA_TAREAS (
    USUARIO  VARCHAR(50) COLLATE NOCASE NOT NULL,
    TAREA    VARCHAR(20) COLLATE NOCASE NOT NULL,
    PRIMARY KEY (USUARIO, TAREA)
);

-- One row per program run; Ingreso / EGRESO as written by the program
-- ("dd/mm/yy hh:mm").
CREATE TABLE CONTROL_ACCESO (
    ID             INTEGER PRIMARY KEY AUTOINCREMENT,
    Maquina        VARCHAR(50),
    Usuario        VARCHAR(50) COLLATE NOCASE,
    Formulario     VARCHAR(100),
    Tarea          VARCHAR(100),
    Ingreso        VARCHAR(20),
    NombreUsuario  VARCHAR(50),
    EGRESO         VARCHAR(20)
);

-- Business settings, one row per key (keys stored upper-case).
CREATE TABLE TA_CONFIGURACION (
    ID               INTEGER PRIMARY KEY AUTOINCREMENT,
    GRUPO            VARCHAR(50)  COLLATE NOCASE,
    CLAVE            VARCHAR(100) COLLATE NOCASE NOT NULL,
    VALOR            VARCHAR(500),
    VALORAUX         VARCHAR(500),
    PoliticaNegocio  BIT          NOT NULL DEFAULT 0
);
CREATE INDEX IX_TA_CONFIGURACION_CLAVE ON TA_CONFIGURACION (CLAVE, GRUPO);

-- Per-user grid column choice.
CREATE TABLE TA_CONFIG_FORM (
    ID          INTEGER PRIMARY KEY AUTOINCREMENT,
    FORMULARIO  VARCHAR(100) COLLATE NOCASE,
    USUARIO     VARCHAR(50)  COLLATE NOCASE,
    TIPOOBJETO  VARCHAR(50),
    NOMBRE      VARCHAR(50)  COLLATE NOCASE,
    PROPIEDAD   VARCHAR(50),
    DATAFIELD   VARCHAR(50),
    VALOR       VARCHAR(4000)
);
CREATE INDEX IX_TA_CONFIG_FORM_CLAVE ON TA_CONFIG_FORM (FORMULARIO, USUARIO, NOMBRE);

-- One row per failed statement script.
CREATE TABLE AUX_ERR (
    ID           INTEGER PRIMARY KEY AUTOINCREMENT,
    Proceso      VARCHAR(255),
    Fecha        VARCHAR(20),
    Error        INTEGER,
    Descripcion  VARCHAR(250),
    sql          TEXT,
    PC           VARCHAR(50),
    Usuario      VARCHAR(50)
);

-- Audit of actions on documents (and of refused sign-ins).
CREATE TABLE V_MV_CPTEACCIONES (
    ID             INTEGER PRIMARY KEY AUTOINCREMENT,
    TC             VARCHAR(4)   COLLATE NOCASE,
    IdComprobante  VARCHAR(20)  COLLATE NOCASE,
    IdComplemento  INTEGER      NOT NULL DEFAULT 0,
    Tipo_accion    VARCHAR(2),
    FECHAHORA      DATETIME,
    Usuario        VARCHAR(50),
    PC             VARCHAR(50),
    SYSTEMUSER     VARCHAR(255),
    Proceso        VARCHAR(255),
    ProcesoLote    VARCHAR(25),
    Cuenta         VARCHAR(15)
);
