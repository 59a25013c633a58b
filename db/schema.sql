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

-- Its indexes for the stock are created with the stock section at the end.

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

------------------------------------------------------------------------------
-- Stock balances and pending lines
------------------------------------------------------------------------------
-- The views below return what grouping the movement table gives (balance per
-- deposit, position, article, batch and unit; pending lines of a deposit and
-- of a source document; stock per article), but read it from small tables
-- that triggers on V_MV_STOCK_QUIRSEN keep up to date row by row: a read
-- then costs one page or one article, not the whole history, and a row
-- written costs a few index look-ups, whatever the size of its document,
-- its group or the table.
-- * Two rows belong to one group when their codes (deposit, position,
--   article, batch, unit) have the same fold, the server's rule for codes:
--   A-Z and ñ á é í ó ú ü in either case, trailing blanks aside (leading
--   ones count: codes are right-justified). The fold is written in the
--   engine's built-in functions only, so the sqlite3 shell and any other
--   writer keep the tables too:
--     RTRIM(REPLACE(...REPLACE(UPPER(x), 'ñ', 'Ñ')..., 'ü', 'Ü'))
--   (the program's PliegueSql; a test holds every copy below to it). The
--   tables key their groups on the folds (columns P_*, '' for no batch or
--   unit) and show each under the spelling of the row that opened it, its
--   trailing blanks dropped (IDDEPOSITO, ...). A batch or unit that is NULL,
--   empty or only blanks is no batch or unit (NULL). STK_MOVIMIENTOS reads
--   every row so.
-- * A group's row lives while it holds a row that is not cancelled (FILAS);
--   sums are rounded to 4 decimals when read, so float residue never shows.
-- * ID of a group is its first row (MIN(ID)); when that row leaves the group
--   the next one is looked up on an index of the group's own key.
-- * A row taken out by REPLACE (INSERT OR REPLACE, UPDATE OR REPLACE) would
--   leave without its delete trigger: a statement that would replace a row
--   is refused instead, whatever the writer's connection settings.
-- The section from here to "end of stock section" is run again, as is, by
-- the program when it opens a database made before these tables: it drops
-- what an earlier schema had, then fills the tables from the movements.
-- Its version is PRAGMA user_version, set at the end of the section.

DROP TRIGGER IF EXISTS TR_MV_STOCK_QUIRSEN_ALTA;
DROP TRIGGER IF EXISTS TR_MV_STOCK_QUIRSEN_BAJA;
DROP TRIGGER IF EXISTS TR_MV_STOCK_QUIRSEN_CAMBIO;
DROP TRIGGER IF EXISTS TR_MV_STOCK_QUIRSEN_REEMPLAZO;
DROP TRIGGER IF EXISTS TR_MV_STOCK_QUIRSEN_REEMPLAZO_ID;
DROP TRIGGER IF EXISTS TR_MV_STOCK_QUIRSEN_CREDITO;
DROP TRIGGER IF EXISTS TR_STK_CREDITOS_SIN_FILA;
DROP TRIGGER IF EXISTS TR_STK_CREDITOS_SIN_FILA_ID;
DROP TRIGGER IF EXISTS TR_STK_CREDITOS_ALTA;
DROP TRIGGER IF EXISTS TR_STK_CREDITOS_BAJA;
DROP TRIGGER IF EXISTS TR_STK_CREDITOS_CAMBIO;
DROP TRIGGER IF EXISTS TR_MA_ARTICULOS_ALTA;
DROP TRIGGER IF EXISTS TR_MA_ARTICULOS_BAJA;
DROP TRIGGER IF EXISTS TR_MA_ARTICULOS_CAMBIO;
DROP VIEW IF EXISTS ac_saldoslayout;
DROP VIEW IF EXISTS Stk_Quirsen_Sin_Zudozed;
DROP VIEW IF EXISTS Stk_Quirsen_Sin_zudozed_cpte;
DROP VIEW IF EXISTS VT_MA_ARTICULOS;
DROP VIEW IF EXISTS STK_MOVIMIENTOS;
DROP VIEW IF EXISTS STK_FILA;
DROP VIEW IF EXISTS STK_FILA_SUMA;
DROP VIEW IF EXISTS STK_FILA_RESTA;
DROP VIEW IF EXISTS STK_SUMA;
DROP VIEW IF EXISTS STK_RESTA;
DROP VIEW IF EXISTS STK_AJUSTE;
DROP VIEW IF EXISTS STK_AJUSTE_CREDITO;
DROP VIEW IF EXISTS STK_CREDITO;
DROP VIEW IF EXISTS STK_DESCRIPCION;
DROP TABLE IF EXISTS STK_SALDOS;
DROP TABLE IF EXISTS STK_PENDIENTES;
DROP TABLE IF EXISTS STK_PENDIENTES_CPTE;
DROP TABLE IF EXISTS STK_ARTICULOS;
-- Balances and pending quantities are no longer read from the movements.
DROP INDEX IF EXISTS IX_MV_STOCK_QUIRSEN_SALDOS;
DROP INDEX IF EXISTS IX_MV_STOCK_QUIRSEN_PENDIENTES;
DROP INDEX IF EXISTS IX_MV_STOCK_QUIRSEN_NUMERO;
DROP INDEX IF EXISTS IX_MV_STOCK_QUIRSEN_GRUPO;
DROP INDEX IF EXISTS IX_MV_STOCK_QUIRSEN_GRUPO_CPTE;

-- Every movement row with its group's codes: source document (type and
-- sucursal || numero || letra), deposit, position, article, batch and unit.
CREATE VIEW STK_MOVIMIENTOS AS
SELECT ID, TC, (SUCURSAL || NUMERO || LETRA) COLLATE NOCASE AS CPTE, rtrim(IDDEPOSITO) AS IDDEPOSITO,
       IDPOSICION, rtrim(IDARTICULO) AS IDARTICULO, NULLIF(rtrim(NROLOTE), '') AS NROLOTE,
       NULLIF(rtrim(IDUNIDADBASE), '') AS IDUNIDAD,
       CASE WHEN length(IDDEPOSITO) = length(CAST(IDDEPOSITO AS BLOB)) THEN rtrim(upper(IDDEPOSITO)) ELSE rtrim(replace(replace(replace(replace(replace(replace(replace(upper(IDDEPOSITO), 'ñ', 'Ñ'), 'á', 'Á'), 'é', 'É'), 'í', 'Í'), 'ó', 'Ó'), 'ú', 'Ú'), 'ü', 'Ü')) END AS P_DEPOSITO,
       CASE WHEN length(IDPOSICION) = length(CAST(IDPOSICION AS BLOB)) THEN rtrim(upper(IDPOSICION)) ELSE rtrim(replace(replace(replace(replace(replace(replace(replace(upper(IDPOSICION), 'ñ', 'Ñ'), 'á', 'Á'), 'é', 'É'), 'í', 'Í'), 'ó', 'Ó'), 'ú', 'Ú'), 'ü', 'Ü')) END AS P_POSICION,
       CASE WHEN length(IDARTICULO) = length(CAST(IDARTICULO AS BLOB)) THEN rtrim(upper(IDARTICULO)) ELSE rtrim(replace(replace(replace(replace(replace(replace(replace(upper(IDARTICULO), 'ñ', 'Ñ'), 'á', 'Á'), 'é', 'É'), 'í', 'Í'), 'ó', 'Ó'), 'ú', 'Ú'), 'ü', 'Ü')) END AS P_ARTICULO,
       IFNULL(CASE WHEN length(NROLOTE) = length(CAST(NROLOTE AS BLOB)) THEN rtrim(upper(NROLOTE)) ELSE rtrim(replace(replace(replace(replace(replace(replace(replace(upper(NROLOTE), 'ñ', 'Ñ'), 'á', 'Á'), 'é', 'É'), 'í', 'Í'), 'ó', 'Ó'), 'ú', 'Ú'), 'ü', 'Ü')) END, '') AS P_LOTE,
       IFNULL(CASE WHEN length(IDUNIDADBASE) = length(CAST(IDUNIDADBASE AS BLOB)) THEN rtrim(upper(IDUNIDADBASE)) ELSE rtrim(replace(replace(replace(replace(replace(replace(replace(upper(IDUNIDADBASE), 'ñ', 'Ñ'), 'á', 'Á'), 'é', 'É'), 'í', 'Í'), 'ó', 'Ó'), 'ú', 'Ú'), 'ü', 'Ü')) END, '') AS P_UNIDAD,
       CANTIDAD, ANULADO
  FROM V_MV_STOCK_QUIRSEN;

-- The next first row of a pending line, and of a document's share of it:
-- the article's rows (or the document's of the article) in order, the first
-- whose folds are the group's (SQLite needs the fold spelled as the view
-- spells it). Only the article is folded here: each movement row written
-- pays for these indexes, and an article has few pending rows.
CREATE INDEX IX_MV_STOCK_QUIRSEN_GRUPO
    ON V_MV_STOCK_QUIRSEN (CASE WHEN length(IDARTICULO) = length(CAST(IDARTICULO AS BLOB)) THEN rtrim(upper(IDARTICULO)) ELSE rtrim(replace(replace(replace(replace(replace(replace(replace(upper(IDARTICULO), 'ñ', 'Ñ'), 'á', 'Á'), 'é', 'É'), 'í', 'Í'), 'ó', 'Ó'), 'ú', 'Ú'), 'ü', 'Ü')) END, ID)
    WHERE IDPOSICION IS NULL AND ANULADO = 0;
CREATE INDEX IX_MV_STOCK_QUIRSEN_GRUPO_CPTE
    ON V_MV_STOCK_QUIRSEN (TC, (SUCURSAL || NUMERO || LETRA) COLLATE NOCASE,
                           CASE WHEN length(IDARTICULO) = length(CAST(IDARTICULO AS BLOB)) THEN rtrim(upper(IDARTICULO)) ELSE rtrim(replace(replace(replace(replace(replace(replace(replace(upper(IDARTICULO), 'ñ', 'Ñ'), 'á', 'Á'), 'é', 'É'), 'í', 'Í'), 'ó', 'Ó'), 'ú', 'Ú'), 'ü', 'Ü')) END, ID)
    WHERE IDPOSICION IS NULL AND ANULADO = 0 AND CANTIDAD < 0;

-- Document look-up (recall, report, modification delete, the save's check
-- of the document's state, which counts its rows cancelled or not). A file
-- of the earlier schema keeps its own (without ANULADO): it finds the same
-- rows, and building it again would cost seconds at a million movements.
CREATE INDEX IF NOT EXISTS IX_MV_STOCK_QUIRSEN_COMPROBANTE
    ON V_MV_STOCK_QUIRSEN (TC, SUCURSAL, NUMERO, LETRA, ANULADO);

-- Document numbering reads the highest transfer number by its value (the
-- expression keeps its column's collation, as the numbering's order has it).
-- Only transfers are numbered here: the rows of the suite's other documents
-- stay out of the index.
CREATE INDEX IX_MV_STOCK_QUIRSEN_NUMERO
    ON V_MV_STOCK_QUIRSEN (TC, CAST(NUMERO AS INTEGER) COLLATE NOCASE)
    WHERE TC = 'TRP';

-- Balance of each deposit, position, article, batch and unit.
CREATE TABLE STK_SALDOS (
    P_DEPOSITO  TEXT        NOT NULL,
    P_POSICION  TEXT        NOT NULL,
    P_ARTICULO  TEXT        NOT NULL,
    P_LOTE      TEXT        NOT NULL,
    P_UNIDAD    TEXT        NOT NULL,
    IDDEPOSITO  VARCHAR(4)  COLLATE NOCASE NOT NULL,
    IDPOSICION  VARCHAR(25) COLLATE NOCASE NOT NULL,
    IDARTICULO  VARCHAR(25) COLLATE NOCASE NOT NULL,
    NROLOTE     VARCHAR(25) COLLATE NOCASE,
    IDUNIDAD    VARCHAR(4)  COLLATE NOCASE,
    SALDO       REAL        NOT NULL DEFAULT 0,
    FILAS       INTEGER     NOT NULL DEFAULT 0
);
-- Filled from the movements already there (none in a new database) before
-- its indexes are built: an index built over the filled table sorts once,
-- where each group inserted under the index costs a descent of its tree.
-- The same for the tables below.
-- A group shows the spelling of its first row (the only min() makes the
-- other columns that row's).
INSERT INTO STK_SALDOS (P_DEPOSITO, P_POSICION, P_ARTICULO, P_LOTE, P_UNIDAD, IDDEPOSITO, IDPOSICION, IDARTICULO,
                        NROLOTE, IDUNIDAD, SALDO, FILAS)
SELECT P_DEPOSITO, P_POSICION, P_ARTICULO, P_LOTE, P_UNIDAD, IDDEPOSITO, IDPOSICION, IDARTICULO, NROLOTE,
       IDUNIDAD, SALDO, FILAS
  FROM (SELECT P_DEPOSITO, P_POSICION, P_ARTICULO, P_LOTE, P_UNIDAD, IDDEPOSITO, rtrim(IDPOSICION) AS IDPOSICION,
               IDARTICULO, NROLOTE, IDUNIDAD, SUM(CANTIDAD) AS SALDO, COUNT(*) AS FILAS, MIN(ID)
          FROM STK_MOVIMIENTOS
         WHERE IDPOSICION IS NOT NULL AND ANULADO = 0
         GROUP BY P_DEPOSITO, P_ARTICULO, P_LOTE, P_POSICION, P_UNIDAD);
-- One row a group, on its folds: each balance written finds it here.
CREATE UNIQUE INDEX UX_STK_SALDOS_GRUPO
    ON STK_SALDOS (P_DEPOSITO, P_ARTICULO, P_LOTE, P_POSICION, P_UNIDAD);
-- The picker's search (deposit, article, batch) and the save's re-check
-- (deposit, article, batch, position), on the columns the views show.
CREATE INDEX IX_STK_SALDOS
    ON STK_SALDOS (IDDEPOSITO, IDARTICULO, NROLOTE, IDPOSICION, IDUNIDAD, SALDO);

-- Rows without position of each deposit, article, batch and unit: their sum
-- (negative while the line is pending) and that sum rounded as the views show
-- it, what positive rows placed, what the negative rows asked for, and the
-- group's first row. The rounded sum is stored so the grid's pages compare a
-- column, not a rounding per line walked; the article's description (kept by
-- the triggers of V_MA_ARTICULOS) so a page reads one table.
CREATE TABLE STK_PENDIENTES (
    P_DEPOSITO  TEXT        NOT NULL,
    P_ARTICULO  TEXT        NOT NULL,
    P_LOTE      TEXT        NOT NULL,
    P_UNIDAD    TEXT        NOT NULL,
    IDDEPOSITO  VARCHAR(4)  COLLATE NOCASE NOT NULL,
    IDARTICULO  VARCHAR(25) COLLATE NOCASE NOT NULL,
    NROLOTE     VARCHAR(25) COLLATE NOCASE,
    IDUNIDAD    VARCHAR(4)  COLLATE NOCASE,
    DESCRIPCION VARCHAR(100) COLLATE NOCASE,
    SUMA        REAL        NOT NULL DEFAULT 0,
    SUMA_REDONDA REAL       NOT NULL DEFAULT 0,
    COLOCADO    REAL        NOT NULL DEFAULT 0,
    SALIDAS     REAL        NOT NULL DEFAULT 0,
    FILAS       INTEGER     NOT NULL DEFAULT 0,
    PRIMERA     INTEGER
);
INSERT INTO STK_PENDIENTES (P_DEPOSITO, P_ARTICULO, P_LOTE, P_UNIDAD, IDDEPOSITO, IDARTICULO, NROLOTE, IDUNIDAD,
                            DESCRIPCION, SUMA, SUMA_REDONDA, COLOCADO, SALIDAS, FILAS, PRIMERA)
SELECT P_DEPOSITO, P_ARTICULO, P_LOTE, P_UNIDAD, IDDEPOSITO, IDARTICULO, NROLOTE, IDUNIDAD,
       (SELECT a.DESCRIPCION FROM V_MA_ARTICULOS a WHERE a.IDARTICULO = m.IDARTICULO),
       SUM(CANTIDAD), ROUND(SUM(CANTIDAD), 4), TOTAL(CASE WHEN CANTIDAD > 0 THEN CANTIDAD END),
       TOTAL(CASE WHEN CANTIDAD < 0 THEN CANTIDAD END), COUNT(*), MIN(ID)
  FROM STK_MOVIMIENTOS m
 WHERE IDPOSICION IS NULL AND ANULADO = 0
 GROUP BY P_DEPOSITO, P_ARTICULO, P_LOTE, P_UNIDAD;
-- One row a group: a row written adds to its group's row in one statement;
-- by article first, so the lines of one article (whose description changed)
-- are found on it too.
CREATE UNIQUE INDEX UX_STK_PENDIENTES
    ON STK_PENDIENTES (P_ARTICULO, P_DEPOSITO, P_LOTE, P_UNIDAD);
-- A line looked up by the codes the view shows (the save's re-check).
CREATE INDEX IX_STK_PENDIENTES_ARTICULO
    ON STK_PENDIENTES (IDARTICULO, IDDEPOSITO, NROLOTE, IDUNIDAD);
-- Only the lines still pending, by first row: the grid's count reads this
-- small index only, lines placed long ago are never stepped over, and the
-- rows a page skips are judged on the index without reading the table.
CREATE INDEX IX_STK_PENDIENTES_ABIERTAS
    ON STK_PENDIENTES (IDDEPOSITO, PRIMERA, SUMA_REDONDA)
    WHERE SUMA_REDONDA < 0;
-- Each source document's share of a pending line: what its negative rows
-- without position ask (SALIDAS, FILAS rows from PRIMERA on) and what was
-- placed from that document's own grid (CREDITO, CREDITOS rows, see
-- STK_CREDITOS). A document is its type and sucursal || numero || letra.
CREATE TABLE STK_PENDIENTES_CPTE (
    TC          VARCHAR(4)  COLLATE NOCASE NOT NULL,
    CPTE        VARCHAR(13) COLLATE NOCASE NOT NULL,
    P_DEPOSITO  TEXT        NOT NULL,
    P_ARTICULO  TEXT        NOT NULL,
    P_LOTE      TEXT        NOT NULL,
    P_UNIDAD    TEXT        NOT NULL,
    IDDEPOSITO  VARCHAR(4)  COLLATE NOCASE NOT NULL,
    IDARTICULO  VARCHAR(25) COLLATE NOCASE NOT NULL,
    NROLOTE     VARCHAR(25) COLLATE NOCASE,
    IDUNIDAD    VARCHAR(4)  COLLATE NOCASE,
    SALIDAS     REAL        NOT NULL DEFAULT 0,
    FILAS       INTEGER     NOT NULL DEFAULT 0,
    PRIMERA     INTEGER,
    CREDITO     REAL        NOT NULL DEFAULT 0,
    CREDITOS    INTEGER     NOT NULL DEFAULT 0
);
INSERT INTO STK_PENDIENTES_CPTE (TC, CPTE, P_DEPOSITO, P_ARTICULO, P_LOTE, P_UNIDAD, IDDEPOSITO, IDARTICULO,
                                 NROLOTE, IDUNIDAD, SALIDAS, FILAS, PRIMERA)
SELECT TC, CPTE, P_DEPOSITO, P_ARTICULO, P_LOTE, P_UNIDAD, IDDEPOSITO, IDARTICULO, NROLOTE, IDUNIDAD,
       SUM(CANTIDAD), COUNT(*), MIN(ID)
  FROM STK_MOVIMIENTOS
 WHERE IDPOSICION IS NULL AND ANULADO = 0 AND CANTIDAD < 0
 GROUP BY TC, CPTE, P_DEPOSITO, P_ARTICULO, P_LOTE, P_UNIDAD;
-- A document's lines (its first columns), and one row a group.
CREATE UNIQUE INDEX IX_STK_PENDIENTES_CPTE
    ON STK_PENDIENTES_CPTE (TC, CPTE, P_DEPOSITO, P_ARTICULO, P_LOTE, P_UNIDAD);
-- The documents of one line, newest first by first row.
CREATE INDEX IX_STK_PENDIENTES_CPTE_ORDEN
    ON STK_PENDIENTES_CPTE (P_DEPOSITO, P_ARTICULO, P_LOTE, P_UNIDAD, PRIMERA, SALIDAS, CREDITO);

-- Stock held in positions per article, by the article's fold (no view shows
-- its spelling: the article table's is shown).
CREATE TABLE STK_ARTICULOS (
    IDARTICULO  TEXT        NOT NULL PRIMARY KEY,
    STOCK       REAL        NOT NULL DEFAULT 0,
    FILAS       INTEGER     NOT NULL DEFAULT 0
);
-- An article's stock is the sum of its balances: grouping those reads a
-- narrow table instead of every movement again.
INSERT INTO STK_ARTICULOS (IDARTICULO, STOCK, FILAS)
SELECT P_ARTICULO, SUM(SALDO), SUM(FILAS)
  FROM STK_SALDOS
 GROUP BY P_ARTICULO;

-- A line saved from a source document's grid is credited to that document:
-- ID is the positive row without position the save wrote, TC and CPTE the
-- document. Written in the save's transaction; kept when the schema is
-- upgraded. What other programs or the deposit's grid place is spread over
-- the documents oldest first (Stk_Quirsen_Sin_zudozed_cpte).
CREATE TABLE IF NOT EXISTS STK_CREDITOS (
    ID          INTEGER     PRIMARY KEY,
    TC          VARCHAR(4)  COLLATE NOCASE NOT NULL,
    CPTE        VARCHAR(13) COLLATE NOCASE NOT NULL
);
-- A credit names a movement row that exists (the save writes it after its
-- row, a row's delete deletes it): one for a row that is not there is not
-- kept, so inserting a movement never has a credit to apply.
DELETE FROM STK_CREDITOS WHERE ID NOT IN (SELECT ID FROM V_MV_STOCK_QUIRSEN);

-- A movement row applied to the tables above. Its codes are folded once, as
-- STK_MOVIMIENTOS reads them (for a row that may no longer be in the table),
-- and the folded row is inserted into STK_SUMA to add it or into STK_RESTA
-- to take it out; their triggers write the tables by the index of each
-- group (a few look-ups a row, whatever the size of the document, the group
-- or the table). The engine compiles every trigger a statement can reach
-- into that statement, each time the statement is prepared (another
-- program's import may prepare one INSERT a row): so adding and taking are
-- apart, an INSERT of movements reaches only the adding, and its trigger
-- folds the row itself. A row counts while it is not cancelled: an update
-- takes the old row out and puts the new one in, passing each as it is
-- stored to STK_FILA_RESTA or STK_FILA_SUMA, which fold it only while it is
-- not cancelled (cancelling a document folds its rows once, not twice). Only
-- what the row holds is read, so a row costs the same in any document, group
-- or table. Rows go in one at a time as VALUES: an INSERT ... SELECT into a
-- view with triggers would build a temporary table for every movement row.
-- Each table's part is a trigger of its own with its WHEN, run only for the
-- rows it concerns (a statement that cannot write, in one trigger with the
-- others, still opens its table for every row).
CREATE VIEW STK_FILA_SUMA AS
SELECT 0 AS ID, '' AS TC, '' AS CPTE, '' AS IDDEPOSITO, '' AS IDPOSICION, '' AS IDARTICULO, '' AS NROLOTE,
       '' AS IDUNIDADBASE, 0 AS CANTIDAD, 0 AS ANULADO
 WHERE 0;
CREATE VIEW STK_FILA_RESTA AS SELECT * FROM STK_FILA_SUMA;

CREATE VIEW STK_SUMA AS
SELECT 0 AS ID, '' AS TC, '' AS CPTE, '' AS IDDEPOSITO, '' AS IDPOSICION, '' AS IDARTICULO, '' AS NROLOTE,
       '' AS IDUNIDAD, '' AS P_DEPOSITO, '' AS P_POSICION, '' AS P_ARTICULO, '' AS P_LOTE, '' AS P_UNIDAD,
       0 AS CANTIDAD
 WHERE 0;
CREATE VIEW STK_RESTA AS SELECT * FROM STK_SUMA;

CREATE TRIGGER TR_STK_FILA_SUMA INSTEAD OF INSERT ON STK_FILA_SUMA
WHEN new.ANULADO = 0
BEGIN
    INSERT INTO STK_SUMA
    VALUES (new.ID, new.TC, new.CPTE, rtrim(new.IDDEPOSITO), rtrim(new.IDPOSICION), rtrim(new.IDARTICULO),
            NULLIF(rtrim(new.NROLOTE), ''), NULLIF(rtrim(new.IDUNIDADBASE), ''),
            CASE WHEN length(new.IDDEPOSITO) = length(CAST(new.IDDEPOSITO AS BLOB)) THEN rtrim(upper(new.IDDEPOSITO)) ELSE rtrim(replace(replace(replace(replace(replace(replace(replace(upper(new.IDDEPOSITO), 'ñ', 'Ñ'), 'á', 'Á'), 'é', 'É'), 'í', 'Í'), 'ó', 'Ó'), 'ú', 'Ú'), 'ü', 'Ü')) END,
            CASE WHEN length(new.IDPOSICION) = length(CAST(new.IDPOSICION AS BLOB)) THEN rtrim(upper(new.IDPOSICION)) ELSE rtrim(replace(replace(replace(replace(replace(replace(replace(upper(new.IDPOSICION), 'ñ', 'Ñ'), 'á', 'Á'), 'é', 'É'), 'í', 'Í'), 'ó', 'Ó'), 'ú', 'Ú'), 'ü', 'Ü')) END,
            CASE WHEN length(new.IDARTICULO) = length(CAST(new.IDARTICULO AS BLOB)) THEN rtrim(upper(new.IDARTICULO)) ELSE rtrim(replace(replace(replace(replace(replace(replace(replace(upper(new.IDARTICULO), 'ñ', 'Ñ'), 'á', 'Á'), 'é', 'É'), 'í', 'Í'), 'ó', 'Ó'), 'ú', 'Ú'), 'ü', 'Ü')) END,
            IFNULL(CASE WHEN length(new.NROLOTE) = length(CAST(new.NROLOTE AS BLOB)) THEN rtrim(upper(new.NROLOTE)) ELSE rtrim(replace(replace(replace(replace(replace(replace(replace(upper(new.NROLOTE), 'ñ', 'Ñ'), 'á', 'Á'), 'é', 'É'), 'í', 'Í'), 'ó', 'Ó'), 'ú', 'Ú'), 'ü', 'Ü')) END, ''),
            IFNULL(CASE WHEN length(new.IDUNIDADBASE) = length(CAST(new.IDUNIDADBASE AS BLOB)) THEN rtrim(upper(new.IDUNIDADBASE)) ELSE rtrim(replace(replace(replace(replace(replace(replace(replace(upper(new.IDUNIDADBASE), 'ñ', 'Ñ'), 'á', 'Á'), 'é', 'É'), 'í', 'Í'), 'ó', 'Ó'), 'ú', 'Ú'), 'ü', 'Ü')) END, ''),
            new.CANTIDAD);
END;

CREATE TRIGGER TR_STK_FILA_RESTA INSTEAD OF INSERT ON STK_FILA_RESTA
WHEN new.ANULADO = 0
BEGIN
    INSERT INTO STK_RESTA
    VALUES (new.ID, new.TC, new.CPTE, rtrim(new.IDDEPOSITO), rtrim(new.IDPOSICION), rtrim(new.IDARTICULO),
            NULLIF(rtrim(new.NROLOTE), ''), NULLIF(rtrim(new.IDUNIDADBASE), ''),
            CASE WHEN length(new.IDDEPOSITO) = length(CAST(new.IDDEPOSITO AS BLOB)) THEN rtrim(upper(new.IDDEPOSITO)) ELSE rtrim(replace(replace(replace(replace(replace(replace(replace(upper(new.IDDEPOSITO), 'ñ', 'Ñ'), 'á', 'Á'), 'é', 'É'), 'í', 'Í'), 'ó', 'Ó'), 'ú', 'Ú'), 'ü', 'Ü')) END,
            CASE WHEN length(new.IDPOSICION) = length(CAST(new.IDPOSICION AS BLOB)) THEN rtrim(upper(new.IDPOSICION)) ELSE rtrim(replace(replace(replace(replace(replace(replace(replace(upper(new.IDPOSICION), 'ñ', 'Ñ'), 'á', 'Á'), 'é', 'É'), 'í', 'Í'), 'ó', 'Ó'), 'ú', 'Ú'), 'ü', 'Ü')) END,
            CASE WHEN length(new.IDARTICULO) = length(CAST(new.IDARTICULO AS BLOB)) THEN rtrim(upper(new.IDARTICULO)) ELSE rtrim(replace(replace(replace(replace(replace(replace(replace(upper(new.IDARTICULO), 'ñ', 'Ñ'), 'á', 'Á'), 'é', 'É'), 'í', 'Í'), 'ó', 'Ó'), 'ú', 'Ú'), 'ü', 'Ü')) END,
            IFNULL(CASE WHEN length(new.NROLOTE) = length(CAST(new.NROLOTE AS BLOB)) THEN rtrim(upper(new.NROLOTE)) ELSE rtrim(replace(replace(replace(replace(replace(replace(replace(upper(new.NROLOTE), 'ñ', 'Ñ'), 'á', 'Á'), 'é', 'É'), 'í', 'Í'), 'ó', 'Ó'), 'ú', 'Ú'), 'ü', 'Ü')) END, ''),
            IFNULL(CASE WHEN length(new.IDUNIDADBASE) = length(CAST(new.IDUNIDADBASE AS BLOB)) THEN rtrim(upper(new.IDUNIDADBASE)) ELSE rtrim(replace(replace(replace(replace(replace(replace(replace(upper(new.IDUNIDADBASE), 'ñ', 'Ñ'), 'á', 'Á'), 'é', 'É'), 'í', 'Í'), 'ó', 'Ó'), 'ú', 'Ú'), 'ü', 'Ü')) END, ''),
            new.CANTIDAD);
END;

-- A row in a position adds to its balance and to its article's stock, or
-- opens them (one statement each, on the group's unique key).
CREATE TRIGGER TR_STK_SUMA_SALDO INSTEAD OF INSERT ON STK_SUMA
WHEN new.IDPOSICION IS NOT NULL
BEGIN
    INSERT INTO STK_SALDOS (P_DEPOSITO, P_POSICION, P_ARTICULO, P_LOTE, P_UNIDAD, IDDEPOSITO, IDPOSICION,
                            IDARTICULO, NROLOTE, IDUNIDAD, SALDO, FILAS)
    VALUES (new.P_DEPOSITO, new.P_POSICION, new.P_ARTICULO, new.P_LOTE, new.P_UNIDAD, new.IDDEPOSITO,
            new.IDPOSICION, new.IDARTICULO, new.NROLOTE, new.IDUNIDAD, new.CANTIDAD, 1)
        ON CONFLICT DO UPDATE SET SALDO = SALDO + excluded.SALDO, FILAS = FILAS + 1;
    INSERT INTO STK_ARTICULOS (IDARTICULO, STOCK, FILAS) VALUES (new.P_ARTICULO, new.CANTIDAD, 1)
        ON CONFLICT DO UPDATE SET STOCK = STOCK + excluded.STOCK, FILAS = FILAS + 1;
END;

-- A row without position adds to its deposit's pending line and, when
-- negative, to its document's share of it. A new row has no credit yet (a
-- credit names a row that exists): an updated row's credit is applied again
-- by TR_MV_STOCK_QUIRSEN_CREDITO, or follows the row to its new ID.
CREATE TRIGGER TR_STK_SUMA_PENDIENTE INSTEAD OF INSERT ON STK_SUMA
WHEN new.IDPOSICION IS NULL
BEGIN
    INSERT INTO STK_PENDIENTES (P_DEPOSITO, P_ARTICULO, P_LOTE, P_UNIDAD, IDDEPOSITO, IDARTICULO, NROLOTE, IDUNIDAD,
                                DESCRIPCION, SUMA, SUMA_REDONDA, COLOCADO, SALIDAS, FILAS, PRIMERA)
    VALUES (new.P_DEPOSITO, new.P_ARTICULO, new.P_LOTE, new.P_UNIDAD, new.IDDEPOSITO, new.IDARTICULO, new.NROLOTE,
            new.IDUNIDAD, (SELECT a.DESCRIPCION FROM V_MA_ARTICULOS a WHERE a.IDARTICULO = new.IDARTICULO),
            new.CANTIDAD, ROUND(new.CANTIDAD, 4), MAX(new.CANTIDAD, 0), MIN(new.CANTIDAD, 0), 1, new.ID)
        ON CONFLICT DO UPDATE
       SET SUMA = SUMA + excluded.SUMA, SUMA_REDONDA = ROUND(SUMA + excluded.SUMA, 4),
           COLOCADO = COLOCADO + excluded.COLOCADO, SALIDAS = SALIDAS + excluded.SALIDAS, FILAS = FILAS + 1,
           PRIMERA = MIN(PRIMERA, new.ID);
    INSERT INTO STK_PENDIENTES_CPTE (TC, CPTE, P_DEPOSITO, P_ARTICULO, P_LOTE, P_UNIDAD, IDDEPOSITO, IDARTICULO,
                                     NROLOTE, IDUNIDAD, SALIDAS, FILAS, PRIMERA)
    SELECT new.TC, new.CPTE, new.P_DEPOSITO, new.P_ARTICULO, new.P_LOTE, new.P_UNIDAD, new.IDDEPOSITO,
           new.IDARTICULO, new.NROLOTE, new.IDUNIDAD, new.CANTIDAD, 1, new.ID
     WHERE new.CANTIDAD < 0
        ON CONFLICT DO UPDATE
       SET SALIDAS = SALIDAS + excluded.SALIDAS, FILAS = FILAS + 1, PRIMERA = MIN(IFNULL(PRIMERA, new.ID), new.ID);
END;

-- Taking a row out: a group (or a document's share) the row was the last
-- of is deleted at once; otherwise the row is taken from it, and when the
-- row was the group's first, the next one is looked up on the movements'
-- index of the group's own key (SQLite needs the fold spelled as the index
-- spells it).
CREATE TRIGGER TR_STK_RESTA_SALDO INSTEAD OF INSERT ON STK_RESTA
WHEN new.IDPOSICION IS NOT NULL
BEGIN
    DELETE FROM STK_SALDOS
     WHERE P_DEPOSITO = new.P_DEPOSITO AND P_ARTICULO = new.P_ARTICULO AND P_LOTE = new.P_LOTE
       AND P_POSICION = new.P_POSICION AND P_UNIDAD = new.P_UNIDAD AND FILAS = 1;
    -- By its rowid: the picker's index holds the balance it changes, which
    -- would make the engine gather the rows in a temporary table first.
    UPDATE STK_SALDOS SET SALDO = SALDO - new.CANTIDAD, FILAS = FILAS - 1
     WHERE rowid = (SELECT g.rowid FROM STK_SALDOS g
                     WHERE g.P_DEPOSITO = new.P_DEPOSITO AND g.P_ARTICULO = new.P_ARTICULO
                       AND g.P_LOTE = new.P_LOTE AND g.P_POSICION = new.P_POSICION AND g.P_UNIDAD = new.P_UNIDAD);
    DELETE FROM STK_ARTICULOS WHERE IDARTICULO = new.P_ARTICULO AND FILAS = 1;
    UPDATE STK_ARTICULOS SET STOCK = STOCK - new.CANTIDAD, FILAS = FILAS - 1 WHERE IDARTICULO = new.P_ARTICULO;
END;

CREATE TRIGGER TR_STK_RESTA_PENDIENTE INSTEAD OF INSERT ON STK_RESTA
WHEN new.IDPOSICION IS NULL
BEGIN
    DELETE FROM STK_PENDIENTES
     WHERE P_ARTICULO = new.P_ARTICULO AND P_DEPOSITO = new.P_DEPOSITO AND P_LOTE = new.P_LOTE
       AND P_UNIDAD = new.P_UNIDAD AND FILAS = 1;
    UPDATE STK_PENDIENTES
       SET SUMA = SUMA - new.CANTIDAD, SUMA_REDONDA = ROUND(SUMA - new.CANTIDAD, 4),
           COLOCADO = COLOCADO - MAX(new.CANTIDAD, 0), SALIDAS = SALIDAS - MIN(new.CANTIDAD, 0), FILAS = FILAS - 1,
           PRIMERA = CASE
               WHEN PRIMERA <> new.ID THEN PRIMERA
               ELSE (SELECT MIN(m.ID) FROM V_MV_STOCK_QUIRSEN m
                      WHERE CASE WHEN length(m.IDARTICULO) = length(CAST(m.IDARTICULO AS BLOB)) THEN rtrim(upper(m.IDARTICULO)) ELSE rtrim(replace(replace(replace(replace(replace(replace(replace(upper(m.IDARTICULO), 'ñ', 'Ñ'), 'á', 'Á'), 'é', 'É'), 'í', 'Í'), 'ó', 'Ó'), 'ú', 'Ú'), 'ü', 'Ü')) END = new.P_ARTICULO
                        AND m.IDPOSICION IS NULL AND m.ANULADO = 0
                        AND CASE WHEN length(m.IDDEPOSITO) = length(CAST(m.IDDEPOSITO AS BLOB)) THEN rtrim(upper(m.IDDEPOSITO)) ELSE rtrim(replace(replace(replace(replace(replace(replace(replace(upper(m.IDDEPOSITO), 'ñ', 'Ñ'), 'á', 'Á'), 'é', 'É'), 'í', 'Í'), 'ó', 'Ó'), 'ú', 'Ú'), 'ü', 'Ü')) END = new.P_DEPOSITO
                        AND IFNULL(CASE WHEN length(m.NROLOTE) = length(CAST(m.NROLOTE AS BLOB)) THEN rtrim(upper(m.NROLOTE)) ELSE rtrim(replace(replace(replace(replace(replace(replace(replace(upper(m.NROLOTE), 'ñ', 'Ñ'), 'á', 'Á'), 'é', 'É'), 'í', 'Í'), 'ó', 'Ó'), 'ú', 'Ú'), 'ü', 'Ü')) END, '') = new.P_LOTE
                        AND IFNULL(CASE WHEN length(m.IDUNIDADBASE) = length(CAST(m.IDUNIDADBASE AS BLOB)) THEN rtrim(upper(m.IDUNIDADBASE)) ELSE rtrim(replace(replace(replace(replace(replace(replace(replace(upper(m.IDUNIDADBASE), 'ñ', 'Ñ'), 'á', 'Á'), 'é', 'É'), 'í', 'Í'), 'ó', 'Ó'), 'ú', 'Ú'), 'ü', 'Ü')) END, '') = new.P_UNIDAD)
           END
     WHERE P_ARTICULO = new.P_ARTICULO AND P_DEPOSITO = new.P_DEPOSITO AND P_LOTE = new.P_LOTE
       AND P_UNIDAD = new.P_UNIDAD;
END;

-- The document's share of the line (its negative rows). A share kept only
-- by its credits stays.
CREATE TRIGGER TR_STK_RESTA_CPTE INSTEAD OF INSERT ON STK_RESTA
WHEN new.IDPOSICION IS NULL AND new.CANTIDAD < 0
BEGIN
    DELETE FROM STK_PENDIENTES_CPTE
     WHERE TC = new.TC AND CPTE = new.CPTE AND P_DEPOSITO = new.P_DEPOSITO AND P_ARTICULO = new.P_ARTICULO
       AND P_LOTE = new.P_LOTE AND P_UNIDAD = new.P_UNIDAD AND FILAS = 1 AND CREDITOS = 0;
    UPDATE STK_PENDIENTES_CPTE
       SET SALIDAS = SALIDAS - new.CANTIDAD, FILAS = FILAS - 1,
           PRIMERA = CASE
               WHEN FILAS = 1 THEN NULL
               WHEN PRIMERA <> new.ID THEN PRIMERA
               ELSE (SELECT MIN(m.ID) FROM V_MV_STOCK_QUIRSEN m
                      WHERE m.TC = new.TC AND (m.SUCURSAL || m.NUMERO || m.LETRA) COLLATE NOCASE = new.CPTE
                        AND CASE WHEN length(m.IDARTICULO) = length(CAST(m.IDARTICULO AS BLOB)) THEN rtrim(upper(m.IDARTICULO)) ELSE rtrim(replace(replace(replace(replace(replace(replace(replace(upper(m.IDARTICULO), 'ñ', 'Ñ'), 'á', 'Á'), 'é', 'É'), 'í', 'Í'), 'ó', 'Ó'), 'ú', 'Ú'), 'ü', 'Ü')) END = new.P_ARTICULO
                        AND m.IDPOSICION IS NULL AND m.ANULADO = 0 AND m.CANTIDAD < 0
                        AND CASE WHEN length(m.IDDEPOSITO) = length(CAST(m.IDDEPOSITO AS BLOB)) THEN rtrim(upper(m.IDDEPOSITO)) ELSE rtrim(replace(replace(replace(replace(replace(replace(replace(upper(m.IDDEPOSITO), 'ñ', 'Ñ'), 'á', 'Á'), 'é', 'É'), 'í', 'Í'), 'ó', 'Ó'), 'ú', 'Ú'), 'ü', 'Ü')) END = new.P_DEPOSITO
                        AND IFNULL(CASE WHEN length(m.NROLOTE) = length(CAST(m.NROLOTE AS BLOB)) THEN rtrim(upper(m.NROLOTE)) ELSE rtrim(replace(replace(replace(replace(replace(replace(replace(upper(m.NROLOTE), 'ñ', 'Ñ'), 'á', 'Á'), 'é', 'É'), 'í', 'Í'), 'ó', 'Ó'), 'ú', 'Ú'), 'ü', 'Ü')) END, '') = new.P_LOTE
                        AND IFNULL(CASE WHEN length(m.IDUNIDADBASE) = length(CAST(m.IDUNIDADBASE AS BLOB)) THEN rtrim(upper(m.IDUNIDADBASE)) ELSE rtrim(replace(replace(replace(replace(replace(replace(replace(upper(m.IDUNIDADBASE), 'ñ', 'Ñ'), 'á', 'Á'), 'é', 'É'), 'í', 'Í'), 'ó', 'Ó'), 'ú', 'Ú'), 'ü', 'Ü')) END, '') = new.P_UNIDAD)
           END
     WHERE TC = new.TC AND CPTE = new.CPTE AND P_DEPOSITO = new.P_DEPOSITO AND P_ARTICULO = new.P_ARTICULO
       AND P_LOTE = new.P_LOTE AND P_UNIDAD = new.P_UNIDAD;
END;

-- What a document's own save placed, taken back with its row.
CREATE TRIGGER TR_STK_RESTA_CREDITO INSTEAD OF INSERT ON STK_RESTA
WHEN new.IDPOSICION IS NULL AND new.CANTIDAD > 0 AND EXISTS (SELECT 1 FROM STK_CREDITOS c WHERE c.ID = new.ID)
BEGIN
    INSERT INTO STK_AJUSTE_CREDITO
    SELECT -1, c.TC, c.CPTE, new.IDDEPOSITO, new.IDARTICULO, new.NROLOTE, new.IDUNIDAD, new.P_DEPOSITO,
           new.P_ARTICULO, new.P_LOTE, new.P_UNIDAD, new.CANTIDAD
      FROM STK_CREDITOS c
     WHERE c.ID = new.ID;
END;

-- A document's credit for a row without position (SIGNO 1 added, -1 taken);
-- a share left with neither rows nor credits is deleted.
CREATE VIEW STK_AJUSTE_CREDITO AS
SELECT 0 AS SIGNO, TC, CPTE, IDDEPOSITO, IDARTICULO, NROLOTE, IDUNIDAD, P_DEPOSITO, P_ARTICULO, P_LOTE, P_UNIDAD,
       CANTIDAD
  FROM STK_SUMA;

CREATE TRIGGER TR_STK_AJUSTE_CREDITO INSTEAD OF INSERT ON STK_AJUSTE_CREDITO
BEGIN
    DELETE FROM STK_PENDIENTES_CPTE
     WHERE new.SIGNO < 0 AND TC = new.TC AND CPTE = new.CPTE AND P_DEPOSITO = new.P_DEPOSITO
       AND P_ARTICULO = new.P_ARTICULO AND P_LOTE = new.P_LOTE AND P_UNIDAD = new.P_UNIDAD
       AND FILAS = 0 AND CREDITOS = 1;
    INSERT INTO STK_PENDIENTES_CPTE (TC, CPTE, P_DEPOSITO, P_ARTICULO, P_LOTE, P_UNIDAD, IDDEPOSITO, IDARTICULO,
                                     NROLOTE, IDUNIDAD, CREDITO, CREDITOS)
    SELECT new.TC, new.CPTE, new.P_DEPOSITO, new.P_ARTICULO, new.P_LOTE, new.P_UNIDAD, new.IDDEPOSITO,
           new.IDARTICULO, new.NROLOTE, new.IDUNIDAD, new.SIGNO * new.CANTIDAD, new.SIGNO
     WHERE changes() = 0
        ON CONFLICT DO UPDATE SET CREDITO = CREDITO + excluded.CREDITO, CREDITOS = CREDITOS + excluded.CREDITOS;
END;

CREATE TRIGGER TR_MV_STOCK_QUIRSEN_ALTA AFTER INSERT ON V_MV_STOCK_QUIRSEN
WHEN new.ANULADO = 0
BEGIN
    INSERT INTO STK_SUMA
    VALUES (new.ID, new.TC, new.SUCURSAL || new.NUMERO || new.LETRA, rtrim(new.IDDEPOSITO), rtrim(new.IDPOSICION),
            rtrim(new.IDARTICULO), NULLIF(rtrim(new.NROLOTE), ''), NULLIF(rtrim(new.IDUNIDADBASE), ''),
            CASE WHEN length(new.IDDEPOSITO) = length(CAST(new.IDDEPOSITO AS BLOB)) THEN rtrim(upper(new.IDDEPOSITO)) ELSE rtrim(replace(replace(replace(replace(replace(replace(replace(upper(new.IDDEPOSITO), 'ñ', 'Ñ'), 'á', 'Á'), 'é', 'É'), 'í', 'Í'), 'ó', 'Ó'), 'ú', 'Ú'), 'ü', 'Ü')) END,
            CASE WHEN length(new.IDPOSICION) = length(CAST(new.IDPOSICION AS BLOB)) THEN rtrim(upper(new.IDPOSICION)) ELSE rtrim(replace(replace(replace(replace(replace(replace(replace(upper(new.IDPOSICION), 'ñ', 'Ñ'), 'á', 'Á'), 'é', 'É'), 'í', 'Í'), 'ó', 'Ó'), 'ú', 'Ú'), 'ü', 'Ü')) END,
            CASE WHEN length(new.IDARTICULO) = length(CAST(new.IDARTICULO AS BLOB)) THEN rtrim(upper(new.IDARTICULO)) ELSE rtrim(replace(replace(replace(replace(replace(replace(replace(upper(new.IDARTICULO), 'ñ', 'Ñ'), 'á', 'Á'), 'é', 'É'), 'í', 'Í'), 'ó', 'Ó'), 'ú', 'Ú'), 'ü', 'Ü')) END,
            IFNULL(CASE WHEN length(new.NROLOTE) = length(CAST(new.NROLOTE AS BLOB)) THEN rtrim(upper(new.NROLOTE)) ELSE rtrim(replace(replace(replace(replace(replace(replace(replace(upper(new.NROLOTE), 'ñ', 'Ñ'), 'á', 'Á'), 'é', 'É'), 'í', 'Í'), 'ó', 'Ó'), 'ú', 'Ú'), 'ü', 'Ü')) END, ''),
            IFNULL(CASE WHEN length(new.IDUNIDADBASE) = length(CAST(new.IDUNIDADBASE AS BLOB)) THEN rtrim(upper(new.IDUNIDADBASE)) ELSE rtrim(replace(replace(replace(replace(replace(replace(replace(upper(new.IDUNIDADBASE), 'ñ', 'Ñ'), 'á', 'Á'), 'é', 'É'), 'í', 'Í'), 'ó', 'Ó'), 'ú', 'Ú'), 'ü', 'Ü')) END, ''),
            new.CANTIDAD);
END;

CREATE TRIGGER TR_MV_STOCK_QUIRSEN_BAJA AFTER DELETE ON V_MV_STOCK_QUIRSEN
BEGIN
    INSERT INTO STK_FILA_RESTA VALUES (old.ID, old.TC, old.SUCURSAL || old.NUMERO || old.LETRA, old.IDDEPOSITO,
                                       old.IDPOSICION, old.IDARTICULO, old.NROLOTE, old.IDUNIDADBASE, old.CANTIDAD,
                                       old.ANULADO);
    DELETE FROM STK_CREDITOS WHERE ID = old.ID;
END;

CREATE TRIGGER TR_MV_STOCK_QUIRSEN_CAMBIO
AFTER UPDATE OF ID, TC, SUCURSAL, NUMERO, LETRA, IDARTICULO, IDUNIDADBASE, CANTIDAD, NROLOTE,
                IDDEPOSITO, IDPOSICION, ANULADO ON V_MV_STOCK_QUIRSEN
BEGIN
    INSERT INTO STK_FILA_RESTA VALUES (old.ID, old.TC, old.SUCURSAL || old.NUMERO || old.LETRA, old.IDDEPOSITO,
                                       old.IDPOSICION, old.IDARTICULO, old.NROLOTE, old.IDUNIDADBASE, old.CANTIDAD,
                                       old.ANULADO);
    INSERT INTO STK_FILA_SUMA VALUES (new.ID, new.TC, new.SUCURSAL || new.NUMERO || new.LETRA, new.IDDEPOSITO,
                                      new.IDPOSICION, new.IDARTICULO, new.NROLOTE, new.IDUNIDADBASE, new.CANTIDAD,
                                      new.ANULADO);
    -- A document's credit follows its row to the new ID.
    UPDATE STK_CREDITOS SET ID = new.ID WHERE ID = old.ID AND new.ID <> old.ID;
END;

-- An updated row keeps its ID: its credit, taken out with the old row, is
-- applied again as the row stands now.
CREATE TRIGGER TR_MV_STOCK_QUIRSEN_CREDITO
AFTER UPDATE OF ID, TC, SUCURSAL, NUMERO, LETRA, IDARTICULO, IDUNIDADBASE, CANTIDAD, NROLOTE,
                IDDEPOSITO, IDPOSICION, ANULADO ON V_MV_STOCK_QUIRSEN
WHEN new.ID = old.ID AND EXISTS (SELECT 1 FROM STK_CREDITOS c WHERE c.ID = new.ID)
BEGIN
    INSERT INTO STK_CREDITO SELECT 1, c.ID, c.TC, c.CPTE FROM STK_CREDITOS c WHERE c.ID = new.ID;
END;

-- REPLACE would take the row it replaces out without the delete trigger
-- (unless the writer turned recursive triggers on): refused, as is any
-- insert or change of ID onto a row that exists.
CREATE TRIGGER TR_MV_STOCK_QUIRSEN_REEMPLAZO BEFORE INSERT ON V_MV_STOCK_QUIRSEN
WHEN EXISTS (SELECT 1 FROM V_MV_STOCK_QUIRSEN r WHERE r.ID = new.ID)
BEGIN
    SELECT RAISE(ABORT, 'V_MV_STOCK_QUIRSEN: ya hay un movimiento con ese ID; no se reemplaza (REPLACE) un movimiento');
END;

CREATE TRIGGER TR_MV_STOCK_QUIRSEN_REEMPLAZO_ID BEFORE UPDATE OF ID ON V_MV_STOCK_QUIRSEN
WHEN new.ID IS NOT old.ID AND EXISTS (SELECT 1 FROM V_MV_STOCK_QUIRSEN r WHERE r.ID = new.ID)
BEGIN
    SELECT RAISE(ABORT, 'V_MV_STOCK_QUIRSEN: ya hay un movimiento con ese ID; no se reemplaza (REPLACE) un movimiento');
END;

-- A credit counts while its row counts: inserting a credit into this view
-- applies it (SIGNO 1) or takes it back (-1) as its row stands.
CREATE VIEW STK_CREDITO AS SELECT 0 AS SIGNO, ID, TC, CPTE FROM STK_CREDITOS WHERE 0;

CREATE TRIGGER TR_STK_CREDITO INSTEAD OF INSERT ON STK_CREDITO
BEGIN
    INSERT INTO STK_AJUSTE_CREDITO
    SELECT new.SIGNO, new.TC, new.CPTE, m.IDDEPOSITO, m.IDARTICULO, m.NROLOTE, m.IDUNIDAD, m.P_DEPOSITO,
           m.P_ARTICULO, m.P_LOTE, m.P_UNIDAD, m.CANTIDAD
      FROM STK_MOVIMIENTOS m
     WHERE m.ID = new.ID AND m.ANULADO = 0 AND m.IDPOSICION IS NULL AND m.CANTIDAD > 0;
END;

CREATE TRIGGER TR_STK_CREDITOS_SIN_FILA BEFORE INSERT ON STK_CREDITOS
WHEN NOT EXISTS (SELECT 1 FROM V_MV_STOCK_QUIRSEN m WHERE m.ID = new.ID)
BEGIN
    SELECT RAISE(IGNORE);
END;

CREATE TRIGGER TR_STK_CREDITOS_SIN_FILA_ID BEFORE UPDATE OF ID ON STK_CREDITOS
WHEN NOT EXISTS (SELECT 1 FROM V_MV_STOCK_QUIRSEN m WHERE m.ID = new.ID)
BEGIN
    SELECT RAISE(IGNORE);
END;

CREATE TRIGGER TR_STK_CREDITOS_ALTA AFTER INSERT ON STK_CREDITOS
BEGIN
    INSERT INTO STK_CREDITO VALUES (1, new.ID, new.TC, new.CPTE);
END;

CREATE TRIGGER TR_STK_CREDITOS_BAJA AFTER DELETE ON STK_CREDITOS
BEGIN
    INSERT INTO STK_CREDITO VALUES (-1, old.ID, old.TC, old.CPTE);
END;

CREATE TRIGGER TR_STK_CREDITOS_CAMBIO AFTER UPDATE ON STK_CREDITOS
BEGIN
    INSERT INTO STK_CREDITO VALUES (-1, old.ID, old.TC, old.CPTE);
    INSERT INTO STK_CREDITO VALUES (1, new.ID, new.TC, new.CPTE);
END;

-- A pending line shows its article's description as the article table holds
-- it now: an article added, renamed, recoded or deleted is looked up again
-- for the lines of its old and new code. Inserting a code into this view is
-- how the triggers of the article table look it up again.
CREATE VIEW STK_DESCRIPCION AS SELECT '' AS IDARTICULO WHERE 0;

CREATE TRIGGER TR_STK_DESCRIPCION INSTEAD OF INSERT ON STK_DESCRIPCION
BEGIN
    UPDATE STK_PENDIENTES
       SET DESCRIPCION = (SELECT a.DESCRIPCION FROM V_MA_ARTICULOS a WHERE a.IDARTICULO = STK_PENDIENTES.IDARTICULO)
     WHERE P_ARTICULO = CASE WHEN length(new.IDARTICULO) = length(CAST(new.IDARTICULO AS BLOB)) THEN rtrim(upper(new.IDARTICULO)) ELSE rtrim(replace(replace(replace(replace(replace(replace(replace(upper(new.IDARTICULO), 'ñ', 'Ñ'), 'á', 'Á'), 'é', 'É'), 'í', 'Í'), 'ó', 'Ó'), 'ú', 'Ú'), 'ü', 'Ü')) END;
END;

CREATE TRIGGER TR_MA_ARTICULOS_ALTA AFTER INSERT ON V_MA_ARTICULOS
BEGIN
    INSERT INTO STK_DESCRIPCION VALUES (new.IDARTICULO);
END;

CREATE TRIGGER TR_MA_ARTICULOS_BAJA AFTER DELETE ON V_MA_ARTICULOS
BEGIN
    INSERT INTO STK_DESCRIPCION VALUES (old.IDARTICULO);
END;

CREATE TRIGGER TR_MA_ARTICULOS_CAMBIO AFTER UPDATE OF IDARTICULO, DESCRIPCION ON V_MA_ARTICULOS
BEGIN
    INSERT INTO STK_DESCRIPCION VALUES (old.IDARTICULO);
    INSERT INTO STK_DESCRIPCION SELECT new.IDARTICULO WHERE new.IDARTICULO IS NOT old.IDARTICULO;
END;

-- Balance per deposit, position, article, batch and unit. Rows without a
-- unit keep a balance of their own (idunidadarticulo NULL): no quantity is
-- added to or taken from the balance of another unit.
CREATE VIEW ac_saldoslayout AS
SELECT IDDEPOSITO                AS iddeposito,
       IDPOSICION                AS idposicion,
       IDARTICULO                AS IDARTICULO,
       NROLOTE                   AS NROLOTE,
       IDUNIDAD COLLATE NOCASE   AS idunidadarticulo,
       ROUND(SALDO, 4) + 0       AS saldoarticulo
  FROM STK_SALDOS;

-- Pending exit lines of each deposit: rows without position, grouped by
-- deposit, article, batch and unit; only groups whose sum is still negative.
-- Cantidad is that negative sum, Cantidadneg the quantity to place. id is the
-- group's first row. The last columns start the grid's working columns empty.
-- Columns that were computed when the view grouped the movements stay
-- expressions (no declared type), so recordsets type them as before. Cantidad
-- is the stored sum itself (REAL, as its values always were): a condition on
-- it is the open lines' index condition, not one evaluated per line walked.
-- id is the stored first row, so the grid's pages walk its index in order.
CREATE VIEW Stk_Quirsen_Sin_Zudozed AS
SELECT IDARTICULO                   AS IdArticulo,
       DESCRIPCION                  AS Descripcion,
       NROLOTE COLLATE NOCASE       AS NroLote,
       IDDEPOSITO                   AS idDeposito,
       ''                           AS idPosicion,
       IDUNIDAD COLLATE NOCASE      AS idUnidadARTICULO,
       SUMA_REDONDA                 AS Cantidad,
       -SUMA_REDONDA + 0            AS Cantidadneg,
       0.0                          AS CantidadATransferir,
       ''                           AS Cantidades,
       ''                           AS Posiciones,
       PRIMERA                      AS id
  FROM STK_PENDIENTES p
 WHERE SUMA_REDONDA < 0;

-- Lines of one source document (tc + idcomprobante = sucursal 4 + numero 8 +
-- letra 1) with what each still has to place. Within a deposit, article,
-- batch and unit, a document first keeps what was placed from its own grid
-- (CREDITO): it still needs R = MAX(0, its quantity - CREDITO). The rest of
-- what was placed (the deposit's grid, other programs) is spread over the
-- documents oldest first, by the first row id: the document keeps
-- MIN(R, MAX(0, pending of the line - R of the documents after it)). So the
-- documents' pending quantities add up to the deposit's pending line, no
-- stock is counted for two documents, and a line placed in full no longer
-- shows. The lines still pending are the newest, so few documents are read.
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
  FROM (SELECT d.TC                         AS tc,
               d.CPTE                       AS idcomprobante,
               d.IDDEPOSITO                 AS idDeposito,
               d.IDARTICULO                 AS IdArticulo,
               d.NROLOTE COLLATE NOCASE     AS NroLote,
               d.IDUNIDAD COLLATE NOCASE    AS idUnidadARTICULO,
               +d.PRIMERA                   AS id,
               (SELECT ROUND(MIN(MAX(0, ROUND(-d.SALIDAS - d.CREDITO, 4)), MAX(0, ROUND(
                         -g.SUMA - IFNULL((SELECT TOTAL(MAX(0, -e.SALIDAS - e.CREDITO)) FROM STK_PENDIENTES_CPTE e
                                            WHERE e.P_DEPOSITO = d.P_DEPOSITO AND e.P_ARTICULO = d.P_ARTICULO
                                              AND e.P_LOTE = d.P_LOTE AND e.P_UNIDAD = d.P_UNIDAD
                                              AND e.PRIMERA > d.PRIMERA), 0), 4))), 4) + 0
                  FROM STK_PENDIENTES g
                 WHERE g.P_ARTICULO = d.P_ARTICULO AND g.P_DEPOSITO = d.P_DEPOSITO
                   AND g.P_LOTE = d.P_LOTE AND g.P_UNIDAD = d.P_UNIDAD) AS Pendiente
          FROM STK_PENDIENTES_CPTE d
         WHERE d.FILAS > 0) l
 WHERE Pendiente > 0;

-- Articles as the look-up lists show them, with the stock held in positions.
CREATE VIEW VT_MA_ARTICULOS AS
SELECT a.IDARTICULO, a.DESCRIPCION, a.IDUNIDAD, a.IDFAMILIA, a.SUSPENDIDO,
       a.PUNTOPEDIDO, IFNULL(ROUND(s.STOCK, 4) + 0, 0) AS Stock
  FROM V_MA_ARTICULOS a
  LEFT JOIN STK_ARTICULOS s ON s.IDARTICULO = CASE WHEN length(a.IDARTICULO) = length(CAST(a.IDARTICULO AS BLOB)) THEN rtrim(upper(a.IDARTICULO)) ELSE rtrim(replace(replace(replace(replace(replace(replace(replace(upper(a.IDARTICULO), 'ñ', 'Ñ'), 'á', 'Á'), 'é', 'É'), 'í', 'Í'), 'ó', 'Ó'), 'ú', 'Ú'), 'ü', 'Ü')) END;

-- The credits of the documents, on the tables filled above.
INSERT INTO STK_CREDITO SELECT 1, ID, TC, CPTE FROM STK_CREDITOS;

-- The masters the operator's statements join by code, on the codes' folds:
-- a join of two codes under the text rule compares their folds, and seeks here.
CREATE INDEX IF NOT EXISTS IX_MA_POSICIONES_PLIEGUE
    ON MA_POSICIONES (CASE WHEN length(IDDEPOSITO) = length(CAST(IDDEPOSITO AS BLOB)) THEN rtrim(upper(IDDEPOSITO)) ELSE rtrim(replace(replace(replace(replace(replace(replace(replace(upper(IDDEPOSITO), 'ñ', 'Ñ'), 'á', 'Á'), 'é', 'É'), 'í', 'Í'), 'ó', 'Ó'), 'ú', 'Ú'), 'ü', 'Ü')) END,
                      CASE WHEN length(IDPOSICION) = length(CAST(IDPOSICION AS BLOB)) THEN rtrim(upper(IDPOSICION)) ELSE rtrim(replace(replace(replace(replace(replace(replace(replace(upper(IDPOSICION), 'ñ', 'Ñ'), 'á', 'Á'), 'é', 'É'), 'í', 'Í'), 'ó', 'Ó'), 'ú', 'Ú'), 'ü', 'Ü')) END);
CREATE INDEX IF NOT EXISTS IX_V_MA_ARTICULOS_PLIEGUE
    ON V_MA_ARTICULOS (CASE WHEN length(IDARTICULO) = length(CAST(IDARTICULO AS BLOB)) THEN rtrim(upper(IDARTICULO)) ELSE rtrim(replace(replace(replace(replace(replace(replace(replace(upper(IDARTICULO), 'ñ', 'Ñ'), 'á', 'Á'), 'é', 'É'), 'í', 'Í'), 'ó', 'Ó'), 'ú', 'Ú'), 'ü', 'Ü')) END);

PRAGMA user_version = 10;
-- end of stock section
