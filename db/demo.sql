-- Demo company "Distribuidora del Litoral S.A." for the embedded database.
-- Load after the schema:  cat db/schema.sql db/demo.sql | sqlite3 DEMO.sqlite
--
-- Three deposits ('   1' and '   2' of business unit '   1', '   3' of unit
-- '   2'), 278 positions, 62 articles, stock entries spread over positions,
-- pending exits (document type REM) in every deposit, one saved transfer
-- document (TRP 0001-00000001-X), the operator DEMO and the configuration the
-- start-up reads. The bulk rows are derived with recursive CTEs from small
-- arithmetic rules, so the file stays short and every load gives the same data.

BEGIN TRANSACTION;

------------------------------------------------------------------------------
-- Business units, deposits, units, families, motives, statuses
------------------------------------------------------------------------------

INSERT INTO v_ta_unidadNegocio (codigo, Descripcion, razon_social, Cuit, PDV) VALUES
    ('   1', 'Casa Central Santa Fe', 'Distribuidora del Litoral S.A.', '30-71234567-9', '0001'),
    ('   2', 'Sucursal Rosario',      'Distribuidora del Litoral S.A.', '30-71234567-9', '0002');

INSERT INTO V_TA_Deposito (IdDeposito, Descripcion, UnidadNegocio, Unidad) VALUES
    ('   1', 'Deposito Central',    '   1', 'Casa Central Santa Fe'),
    ('   2', 'Deposito Expedicion', '   1', 'Casa Central Santa Fe'),
    ('   3', 'Deposito Rosario',    '   2', 'Sucursal Rosario');

INSERT INTO V_TA_Unidad (IdUnidad, Descripcion) VALUES
    ('  UN', 'Unidad'),
    ('  KG', 'Kilogramo'),
    ('  LT', 'Litro'),
    ('  MT', 'Metro'),
    ('  CJ', 'Caja'),
    ('  BL', 'Bulto'),
    ('  PQ', 'Paquete'),
    ('  RL', 'Rollo'),
    ('  PL', 'Pallet');

INSERT INTO V_TA_FAMILIAS (IdFamilia, Descripcion) VALUES
    ('01',   'Almacen'),
    ('0101', 'Aceites y vinagres'),
    ('0102', 'Harinas, cereales y pastas'),
    ('0103', 'Conservas'),
    ('0104', 'Infusiones'),
    ('0105', 'Azucar, sal y endulzantes'),
    ('02',   'Bebidas'),
    ('0201', 'Gaseosas'),
    ('0202', 'Aguas y sodas'),
    ('0203', 'Vinos'),
    ('0204', 'Jugos'),
    ('03',   'Limpieza'),
    ('0301', 'Detergentes y limpiadores'),
    ('0302', 'Lavandinas'),
    ('0303', 'Papeles'),
    ('04',   'Perfumeria'),
    ('0401', 'Higiene personal'),
    ('0402', 'Cuidado del cabello'),
    ('05',   'Ferreteria'),
    ('0501', 'Tornilleria y fijaciones'),
    ('0502', 'Cables');

INSERT INTO V_TA_MotivoStock (IdMotivoStock, Descripcion) VALUES
    ('   1', 'Ingreso por compra'),
    ('   2', 'Salida por venta'),
    ('   3', 'Ajuste de inventario positivo'),
    ('   4', 'Ajuste de inventario negativo'),
    ('   5', 'Transferencia entre depositos'),
    ('   6', 'Transferencia entre posiciones'),
    ('   7', 'Devolucion de cliente'),
    ('   8', 'Rotura o vencimiento');

INSERT INTO V_TA_STATUS (CodigoEstado, Descripcion, Tipo) VALUES
    ('PEN', 'Pendiente',  'CPTE'),
    ('APR', 'Aprobado',   'CPTE'),
    ('CUM', 'Cumplido',   'CPTE'),
    ('ANU', 'Anulado',    'CPTE'),
    ('ACT', 'Activo',     'ARTICULO'),
    ('SUS', 'Suspendido', 'ARTICULO');

------------------------------------------------------------------------------
-- Articles (code 10000 + n, right-justified to 25) and unit equivalences
------------------------------------------------------------------------------

-- n, description, unit, family, managed by batch
CREATE TEMP TABLE t_art (n INTEGER PRIMARY KEY, descripcion TEXT, unidad TEXT,
                         familia TEXT, lote INTEGER);
INSERT INTO t_art VALUES
    ( 1, 'Aceite de girasol 1,5 L',              '  UN', '0101', 1),
    ( 2, 'Aceite de oliva extra virgen 500 ml',  '  UN', '0101', 1),
    ( 3, 'Vinagre de alcohol 1 L',               '  UN', '0101', 1),
    ( 4, 'Aceite de maiz 900 ml',                '  UN', '0101', 1),
    ( 5, 'Harina de trigo 000 1 kg',             '  UN', '0102', 1),
    ( 6, 'Harina leudante 1 kg',                 '  UN', '0102', 1),
    ( 7, 'Arroz largo fino 1 kg',                '  UN', '0102', 1),
    ( 8, 'Arroz integral 500 g',                 '  UN', '0102', 1),
    ( 9, 'Fideos tirabuzon 500 g',               '  UN', '0102', 1),
    (10, 'Polenta instantanea 500 g',            '  UN', '0102', 1),
    (11, 'Avena arrollada 400 g',                '  UN', '0102', 1),
    (12, 'Azucar comun tipo A a granel',         '  KG', '0105', 1),
    (13, 'Yerba mate suave 1 kg',                '  UN', '0104', 1),
    (14, 'Te en saquitos x 50',                  '  UN', '0104', 1),
    (15, 'Cafe molido 250 g',                    '  UN', '0104', 1),
    (16, 'Tomate triturado 520 g',               '  UN', '0103', 1),
    (17, 'Arvejas en lata 350 g',                '  UN', '0103', 1),
    (18, 'Atun en aceite 170 g',                 '  UN', '0103', 1),
    (19, 'Duraznos en almibar 820 g',            '  UN', '0103', 1),
    (20, 'Choclo amarillo cremoso 300 g',        '  UN', '0103', 1),
    (21, 'Gaseosa cola 2,25 L',                  '  UN', '0201', 1),
    (22, 'Gaseosa lima limon 2,25 L',            '  UN', '0201', 1),
    (23, 'Agua mineral sin gas 2 L',             '  UN', '0202', 1),
    (24, 'Agua con gas 1,5 L',                   '  UN', '0202', 1),
    (25, 'Soda en sifon 2 L',                    '  UN', '0202', 1),
    (26, 'Vino tinto Malbec 750 ml',             '  UN', '0203', 1),
    (27, 'Vino blanco Torrontes 750 ml',         '  UN', '0203', 1),
    (28, 'Vino tinto de mesa 1 L tetra',         '  UN', '0203', 1),
    (29, 'Jugo de naranja 1 L',                  '  UN', '0204', 1),
    (30, 'Jugo en polvo naranja x 20 sobres',    '  CJ', '0204', 1),
    (31, 'Detergente concentrado 750 ml',        '  UN', '0301', 1),
    (32, 'Detergente a granel',                  '  LT', '0301', 1),
    (33, 'Lavandina 2 L',                        '  UN', '0302', 1),
    (34, 'Lavandina en gel 700 ml',              '  UN', '0302', 1),
    (35, 'Papel higienico x 4 rollos',           '  PQ', '0303', 0),
    (36, 'Rollo de cocina x 3',                  '  PQ', '0303', 0),
    (37, 'Servilletas de papel x 100',           '  PQ', '0303', 0),
    (38, 'Limpiador desinfectante pino 900 ml',  '  UN', '0301', 1),
    (39, 'Suavizante para ropa 1 L',             '  UN', '0301', 1),
    (40, 'Jabon en polvo 800 g',                 '  UN', '0301', 1),
    (41, 'Jabon de tocador x 3',                 '  PQ', '0401', 1),
    (42, 'Jabon liquido para manos 250 ml',      '  UN', '0401', 1),
    (43, 'Shampoo uso diario 400 ml',            '  UN', '0402', 1),
    (44, 'Acondicionador 400 ml',                '  UN', '0402', 1),
    (45, 'Crema dental 90 g',                    '  UN', '0401', 1),
    (46, 'Desodorante en aerosol 150 ml',        '  UN', '0401', 1),
    (47, 'Tornillo autoperforante 8 x 1/2',      '  CJ', '0501', 0),
    (48, 'Tornillo para madera 6 x 1 1/2',       '  CJ', '0501', 0),
    (49, 'Tarugo de nylon 8 mm',                 '  CJ', '0501', 0),
    (50, 'Arandela plana 1/4',                   '  KG', '0501', 0),
    (51, 'Cable unipolar 2,5 mm',                '  MT', '0502', 1),
    (52, 'Cable unipolar 1,5 mm',                '  MT', '0502', 1),
    (53, 'Cable tipo taller 2 x 1,5 mm',         '  MT', '0502', 1),
    (54, 'Precinto plastico 200 mm x 100',       '  BL', '0501', 0),
    (55, 'Azucar refinada 1 kg',                 '  UN', '0105', 1),
    (56, 'Edulcorante liquido 200 ml',           '  UN', '0105', 1),
    (57, 'Sal fina 500 g',                       '  UN', '0105', 1),
    (58, 'Galletitas de agua 300 g',             '  UN', '0102', 1),
    (59, 'Mermelada de durazno 454 g',           '  UN', '0103', 1),
    (60, 'Pure de tomate 530 g',                 '  UN', '0103', 1),
    (61, 'Lentejas secas 400 g',                 '  UN', '0102', 1),
    (62, 'Fideos spaghetti 500 g (discontinuado)', '  UN', '0102', 1);

-- Quantity step of each unit: entries and exits move whole steps.
CREATE TEMP TABLE t_paso (unidad TEXT PRIMARY KEY, paso REAL);
INSERT INTO t_paso VALUES ('  UN', 12), ('  KG', 12.5), ('  LT', 5), ('  MT', 100),
                          ('  CJ', 4), ('  BL', 6), ('  PQ', 10);

INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDUNIDAD, IDFAMILIA, SUSPENDIDO, PUNTOPEDIDO)
SELECT printf('%25s', 10000 + a.n), a.descripcion, a.unidad, a.familia,
       a.n = 62, p.paso * (2 + a.n % 5)
  FROM t_art a JOIN t_paso p ON p.unidad = a.unidad;

-- Packs: units per box (drinks 6, the rest 12); bulk goods by the bag, cable
-- by the roll, loose detergent by the 5 L drum.
INSERT INTO S_TA_EQUIV (IdArticulo, IDUNIDAD, IDUNIDAD_EQUIV, Coeficiente)
SELECT printf('%25s', 10000 + n), '  UN', '  CJ',
       CASE WHEN familia LIKE '02%' THEN 6 ELSE 12 END
  FROM t_art WHERE unidad = '  UN';
INSERT INTO S_TA_EQUIV (IdArticulo, IDUNIDAD, IDUNIDAD_EQUIV, Coeficiente) VALUES
    (printf('%25s', 10012), '  KG', '  BL', 50),
    (printf('%25s', 10050), '  KG', '  CJ', 5),
    (printf('%25s', 10032), '  LT', '  BL', 5),
    (printf('%25s', 10051), '  MT', '  RL', 100),
    (printf('%25s', 10052), '  MT', '  RL', 100),
    (printf('%25s', 10053), '  MT', '  RL', 100);

------------------------------------------------------------------------------
-- Positions: aisle-column-level codes ('B-03-2'), one title entry per aisle.
-- Top levels hold no pallet unit; about one in seventeen is disabled.
------------------------------------------------------------------------------

CREATE TEMP TABLE t_dep (dep TEXT PRIMARY KEY, d INTEGER, pasillos INTEGER,
                         columnas INTEGER, niveles INTEGER);
INSERT INTO t_dep VALUES ('   1', 1, 5, 8, 4), ('   2', 2, 3, 6, 4), ('   3', 3, 2, 6, 3);

WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 8)
INSERT INTO MA_POSICIONES (IDDEPOSITO, IDPOSICION, DESCRIPCION, ORDENINGRESO, IDUNIDAD, HABILITADO, TITULO)
SELECT t.dep,
       char(64 + a.i) || '-' || printf('%02d', c.i) || '-' || l.i,
       'Pasillo ' || char(64 + a.i) || ', columna ' || printf('%02d', c.i) || ', nivel ' || l.i,
       (a.i * 7 + c.i * 5 + l.i * 3) % 20 + 1,
       CASE WHEN l.i = t.niveles THEN NULL ELSE '  PL' END,
       (a.i * 3 + c.i * 7 + l.i * 11) % 17 <> 0,
       0
  FROM t_dep t, n a, n c, n l
 WHERE a.i <= t.pasillos AND c.i <= t.columnas AND l.i <= t.niveles;

WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 8)
INSERT INTO MA_POSICIONES (IDDEPOSITO, IDPOSICION, DESCRIPCION, ORDENINGRESO, IDUNIDAD, HABILITADO, TITULO)
SELECT t.dep, char(64 + a.i), 'PASILLO ' || char(64 + a.i), 0, NULL, 1, 1
  FROM t_dep t, n a
 WHERE a.i <= t.pasillos;

-- Storage positions of each deposit numbered from 1, for the spreading below.
CREATE TEMP TABLE t_pos AS
SELECT IDDEPOSITO AS dep, IDPOSICION AS pos,
       ROW_NUMBER() OVER (PARTITION BY IDDEPOSITO ORDER BY IDPOSICION) AS k,
       COUNT(*) OVER (PARTITION BY IDDEPOSITO) AS total
  FROM MA_POSICIONES WHERE TITULO = 0;

------------------------------------------------------------------------------
-- Stock entries (type ING): each stocked batch spread over 1 to 4 positions.
-- Deposit 1 holds nine articles in ten, deposit 2 the even ones, deposit 3
-- one in three. Batched articles come in 1 to 3 batches ('L251214-07':
-- production date and line); the batch code does not depend on the deposit.
-- A few entries were loaded without unit (legacy stock).
------------------------------------------------------------------------------

CREATE TEMP TABLE t_lote AS
WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 3)
SELECT t.dep, t.d, a.n, a.unidad, k.i AS k,
       CASE WHEN a.lote = 1
            THEN 'L' || substr(strftime('%Y%m%d', date('2025-12-01', '+' || ((a.n * 3 + k.i * 11) % 60) || ' days')), 3)
                 || '-' || printf('%02d', 1 + (a.n * 13 + k.i * 7) % 40)
       END AS lote,
       date('2026-01-05', '+' || ((a.n * 3 + k.i * 11 + t.d * 2) % 45) || ' days') AS fecha
  FROM t_dep t, t_art a, k
 WHERE ((t.d = 1 AND a.n % 10 <> 9) OR (t.d = 2 AND a.n % 2 = 0) OR (t.d = 3 AND a.n % 3 = 1))
   AND k.i <= CASE WHEN a.lote = 1 THEN 1 + (a.n + t.d) % 3 ELSE 1 END;

WITH RECURSIVE j(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM j WHERE i < 4)
INSERT INTO V_MV_STOCK_QUIRSEN (FECHA, TC, SUCURSAL, NUMERO, LETRA, IDARTICULO, IDUNIDADBASE,
                                CANTIDAD, NROLOTE, IDDEPOSITO, IDPOSICION, USUARIO, ANULADO, idmotivostock)
SELECT l.fecha, 'ING', '0001',
       printf('%08d', 1000 + DENSE_RANK() OVER (ORDER BY l.d, l.n, l.k)), 'R',
       printf('%25s', 10000 + l.n),
       CASE WHEN (l.n * 5 + l.k * 3 + j.i + l.d) % 29 = 0 THEN NULL ELSE l.unidad END,
       p.paso * (2 + (l.n * 3 + j.i * 5 + l.k * 2) % 9),
       l.lote, l.dep, tp.pos, 'DEMO', 0, '   1'
  FROM t_lote l
  JOIN t_paso p ON p.unidad = l.unidad
  JOIN j ON j.i <= 1 + (l.n * 7 + l.k * 3 + l.d) % 4
  JOIN t_pos tp ON tp.dep = l.dep
               AND tp.k = (l.n * 31 + l.k * 17 + j.i * 13 + l.d * 7) % tp.total + 1
 ORDER BY l.d, l.n, l.k, j.i;

------------------------------------------------------------------------------
-- Pending exits (type REM, no position, negative): about one batch in three
-- of each deposit, four lines per document. Half of them ask for 80% of the
-- batch's stock in the deposit (usually more than one position holds, so the
-- picker takes from several positions), the rest for one to three steps.
-- One line asks for more than the deposit holds.
------------------------------------------------------------------------------

CREATE TEMP TABLE t_stock AS
SELECT IDDEPOSITO AS dep, IDARTICULO AS art, NROLOTE AS lote, SUM(CANTIDAD) AS total
  FROM V_MV_STOCK_QUIRSEN
 GROUP BY IDDEPOSITO, IDARTICULO, NROLOTE;

CREATE TEMP TABLE t_salida AS
SELECT l.dep, l.d, l.n, l.k, l.lote, l.unidad,
       CASE WHEN l.d = 3 AND l.n = 7 AND l.k = 1 THEN s.total + 2 * p.paso
            WHEN (l.n + l.k) % 2 = 0 THEN p.paso * MAX(1, CAST(s.total * 0.8 / p.paso AS INTEGER))
            ELSE MIN(s.total, p.paso * (1 + l.n % 3))
       END AS cantidad,
       ROW_NUMBER() OVER (PARTITION BY l.dep ORDER BY l.n, l.k) AS orden
  FROM t_lote l
  JOIN t_paso p ON p.unidad = l.unidad
  JOIN t_stock s ON s.dep = l.dep AND s.art = printf('%25s', 10000 + l.n) AND s.lote IS l.lote
 WHERE (l.n + l.k + l.d) % 3 = 0 OR (l.d = 3 AND l.n = 7 AND l.k = 1);

INSERT INTO V_MV_STOCK_QUIRSEN (FECHA, TC, SUCURSAL, NUMERO, LETRA, IDARTICULO, IDUNIDADBASE,
                                CANTIDAD, NROLOTE, IDDEPOSITO, IDPOSICION, USUARIO, ANULADO, idmotivostock)
SELECT date('2026-03-02', '+' || ((orden - 1) / 4) || ' days'), 'REM', '0001',
       printf('%08d', 2000 + d * 100 + (orden - 1) / 4 + 1), 'R',
       printf('%25s', 10000 + n), unidad, -cantidad, lote, dep, NULL, 'DEMO', 0, '   2'
  FROM t_salida
 ORDER BY d, orden;

-- A cancelled delivery note: its line is not pending.
INSERT INTO V_MV_STOCK_QUIRSEN (FECHA, TC, SUCURSAL, NUMERO, LETRA, IDARTICULO, IDUNIDADBASE,
                                CANTIDAD, NROLOTE, IDDEPOSITO, IDPOSICION, USUARIO, ANULADO, idmotivostock)
SELECT '2026-03-01', 'REM', '0001', '00002199', 'R', IDARTICULO, IDUNIDADBASE, -12,
       NROLOTE, IDDEPOSITO, NULL, 'DEMO', 1, '   2'
  FROM V_MV_STOCK_QUIRSEN
 WHERE IDDEPOSITO = '   1' AND TC = 'ING' AND IDUNIDADBASE = '  UN'
 ORDER BY ID LIMIT 1;

------------------------------------------------------------------------------
-- Saved transfer document TRP 0001-00000001-X (deposit 1): its first line
-- placed a whole pending line from one position, its second line part of
-- another. Each line: the taken quantity negated per position, and one
-- positive row without position that cancels that much of the pending line.
------------------------------------------------------------------------------

-- Pending lines of deposit 1 with their first usable position, oldest first.
CREATE TEMP TABLE t_fifo AS
SELECT p.*, f.idposicion AS primera, f.saldoarticulo AS saldo
  FROM Stk_Quirsen_Sin_Zudozed p
  JOIN ac_saldoslayout f
    ON f.iddeposito = p.idDeposito AND f.IDARTICULO = p.IdArticulo AND f.NROLOTE IS p.NroLote
   AND f.idposicion = (SELECT s.idposicion
                         FROM ac_saldoslayout s
                         JOIN MA_POSICIONES m ON m.IDDEPOSITO = s.iddeposito AND m.IDPOSICION = s.idposicion
                        WHERE s.iddeposito = p.idDeposito AND s.IDARTICULO = p.IdArticulo
                          AND s.NROLOTE IS p.NroLote AND s.saldoarticulo > 0 AND m.TITULO = 0
                          AND m.HABILITADO = 1 AND s.idunidadarticulo IS NOT NULL
                        ORDER BY m.ORDENINGRESO, m.IDPOSICION LIMIT 1)
 WHERE p.idDeposito = '   1' AND p.idUnidadARTICULO = '  UN';

CREATE TEMP TABLE t_trp (linea INTEGER, art TEXT, lote TEXT, unidad TEXT, pos TEXT, cantidad REAL);
INSERT INTO t_trp
SELECT 1, IdArticulo, NroLote, idUnidadARTICULO, primera, Cantidadneg
  FROM t_fifo WHERE Cantidadneg <= saldo ORDER BY id LIMIT 1;
INSERT INTO t_trp
SELECT 2, IdArticulo, NroLote, idUnidadARTICULO, primera, MIN(saldo, Cantidadneg - 12)
  FROM t_fifo
 WHERE Cantidadneg > 24 AND IdArticulo NOT IN (SELECT art FROM t_trp)
 ORDER BY id LIMIT 1;

INSERT INTO V_MV_STOCK_QUIRSEN (FECHA, TC, SUCURSAL, NUMERO, LETRA, IDARTICULO, IDUNIDADBASE,
                                CANTIDAD, NROLOTE, IDDEPOSITO, IDPOSICION, USUARIO, ANULADO, idmotivostock)
SELECT '2026-03-03', 'TRP', '0001', '00000001', 'X', art, unidad, -cantidad, lote, '   1', pos, 'DEMO', 0, '   6'
  FROM t_trp
UNION ALL
SELECT '2026-03-03', 'TRP', '0001', '00000001', 'X', art, unidad, cantidad, lote, '   1', NULL, 'DEMO', 0, '   6'
  FROM t_trp
 ORDER BY 1, 6, 11 DESC;

------------------------------------------------------------------------------
-- Clients, suppliers, accounts, cost centres
------------------------------------------------------------------------------

INSERT INTO VT_CLIENTES (CODIGO, RAZON_SOCIAL, CONTACTO, Dada_De_Baja) VALUES
    ('000101', 'Autoservicio La Esquina S.R.L.',     'Marcela Ruiz',     0),
    ('000102', 'Supermercado San Martin S.A.',       'Jorge Benitez',    0),
    ('000103', 'Almacen Don Pedro',                  'Pedro Gimenez',    0),
    ('000104', 'Kiosco El Puerto',                   'Lucia Fernandez',  0),
    ('000105', 'Mayorista Litoral Norte S.A.',       'Ricardo Sosa',     0),
    ('000106', 'Ferreteria Industrial Parana',       'Hugo Medina',      0),
    ('000107', 'Minimercado Los Alamos',             'Carla Acosta',     0),
    ('000108', 'Distribuidora Centro Rosario S.R.L.', 'Martin Quiroga',  0),
    ('000109', 'Despensa La Familia',                'Ana Romero',       1),
    ('000110', 'Hotel Costanera S.A.',               'Diego Castro',     0);

INSERT INTO VT_PROVEEDORES (CODIGO, RAZON_SOCIAL, CONTACTO, Dada_De_Baja) VALUES
    ('000501', 'Molinos del Centro S.A.',            'Ventas',           0),
    ('000502', 'Aceitera General Deheza Sur S.A.',   'Silvina Paz',      0),
    ('000503', 'Bodegas Valle de Uco S.A.',          'Tomas Lopez',      0),
    ('000504', 'Embotelladora del Parana S.A.',      'Pedidos',          0),
    ('000505', 'Quimica Limpia S.R.L.',              'Nora Vidal',       0),
    ('000506', 'Papelera Santa Fe S.A.',             'Oscar Luna',       0),
    ('000507', 'Bulones y Fijaciones S.A.',          'Ventas',           0),
    ('000508', 'Conductores Electricos Rosario S.A.', 'Ventas',          0),
    ('000509', 'Yerbatera Misionera S.R.L.',         'Raul Duarte',      1);

INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION) VALUES
    ('1',      'ACTIVO'),
    ('11',     'Activo corriente'),
    ('111',    'Caja y bancos'),
    ('1111',   'Caja'),
    ('1112',   'Banco Nacion cuenta corriente'),
    ('112',    'Creditos por ventas'),
    ('113',    'Bienes de cambio'),
    ('1131',   'Mercaderias de reventa'),
    ('2',      'PASIVO'),
    ('21',     'Deudas comerciales'),
    ('4',      'RESULTADOS NEGATIVOS'),
    ('41',     'Costo de mercaderias vendidas'),
    ('42',     'Gastos de deposito');

INSERT INTO TA_CCOSTO (CODIGO, DESCRIPCION) VALUES
    ('01',   'Administracion'),
    ('02',   'Logistica'),
    ('0201', 'Deposito Central'),
    ('0202', 'Deposito Expedicion'),
    ('0203', 'Deposito Rosario'),
    ('03',   'Comercial');

------------------------------------------------------------------------------
-- Operator, rights, configuration
------------------------------------------------------------------------------

INSERT INTO TA_USUARIOS (NOMBRE, SISTEMA, Password, Administrador, UNegocio, clasepusa, verproforma) VALUES
    ('DEMO', 'vi000ve', '3E040500', 0, '   1', '', 0); -- password "demo", stored encoded

INSERT INTO TA_MENU (Clave, Proceso, Nombre) VALUES
    ('STK_ZEDUVOV', 'Varoviv_OZARIZU_DOVADI', 'Asignacion de Posiciones');
INSERT INTO TA_TAREAS (USUARIO, TAREA) VALUES ('DEMO', 'STK_ZEDUVOV');

INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio) VALUES
    -- read at start-up
    ('DATOS', 'MOSTRARSTOCKENCONSULTAS',         'SI',   NULL, 0),
    ('DATOS', 'TITULOCLIENTES',                  'Clientes', NULL, 0),
    ('DATOS', 'TITULOPROVEEDORES',               'Proveedores', NULL, 0),
    ('DATOS', 'EXIGECLAVECONSULTALIKEARTICULOS', 'NO',   NULL, 0),
    ('DATOS', 'USACONSULTALIKE',                 'NO',   NULL, 0),
    ('DATOS', 'CANTIDADDECIMALES',               '2',    NULL, 0),
    ('DATOS', 'SS_CONFIDENCIALIDAD',             'NO',   NULL, 1),
    ('DATOS', 'CANTIDADDECIMALESVENTAS',         '2',    NULL, 0),
    ('DATOS', 'USAMULTILESMONEDAS',              'NO',   NULL, 0),
    ('DATOS', 'USAFACTURAPROFORMA',              'NO',   NULL, 0),
    ('DATOS', 'USACCOSTO',                       'NO',   NULL, 0),
    ('DATOS', 'USA_STK_STOCK_UDKG',              'NO',   NULL, 0),
    ('DATOS', 'UNIDADDEMEDIDA_M3',               'M3',   NULL, 0),
    ('DATOS', 'UNIDADDEMEDIDA_BL',               'BL',   NULL, 0),
    ('DATOS', 'UNIDADDEMEDIDA_KG',               'KG',   NULL, 0),
    ('DATOS', 'PERIODO',                         '2026', NULL, 0),
    ('DATOS', 'RAZONSOCIALPORUNEG',              'NO',   NULL, 0),
    ('DATOS', 'VALIDACODIGOBARRA',               'NO',   NULL, 0),
    ('DATOS', 'CFONDO',                          '0',    NULL, 0),
    ('DATOS', 'CLETRA',                          '0',    NULL, 0),
    ('DATOS', 'MODULOORDENDETRABAJO',            'NO',   NULL, 0),
    ('DATOS', 'V_MODIFICACPRECIO',               'NO',   NULL, 1),
    ('DATOS', 'C_MODIFICACPRECIO',               'NO',   NULL, 1),
    ('DATOS', 'MADERERA',                        'NO',   NULL, 0),
    ('DATOS', 'MAD_TIRAS',                       '',     NULL, 0),
    ('DATOS', 'MAD_P2',                          '',     NULL, 0),
    ('DATOS', 'MAD_ML',                          '',     NULL, 0),
    ('DATOS', 'MAD_M2',                          '',     NULL, 0),
    ('DATOS', 'MAD_HOJAS',                       '',     NULL, 0),
    ('DATOS', 'MAD_ML_P2',                       '',     NULL, 0),
    ('DATOS', 'MAD_M2_P2',                       '',     NULL, 0),
    ('DATOS', 'MAD_ML_M2',                       '',     NULL, 0),
    ('DATOS', 'CUENTACTRODIST',                  '',     NULL, 0),
    ('DATOS', 'MAXDTO',                          '15',   NULL, 1),
    ('DATOS', 'MAXDTOPROFORMA',                  '10',   NULL, 1),
    ('DATOS', 'PIDECLAVE_STOCKNEG',              'SI',   NULL, 1),
    ('DATOS', 'PIDECLAVE_MARKUPBASE',            'NO',   NULL, 1),
    ('DATOS', 'PIDECLAVE_LIMITECREDITO',         'SI',   NULL, 1),
    ('DATOS', 'SS_BLOQUEOACTIVO',                'NO',   NULL, 1),
    ('DATOS', 'UTILIZARFECHADIA',                'NO',   NULL, 0),
    ('DATOS', 'FECHAOPERHASTA',                  '',     NULL, 0),
    ('DATOS', 'ASIGNACIONAUTOMATICADELOTEING',   'NO',   NULL, 0),
    ('DATOS', 'ASIGNACIONAUTOMATICADELOTEINGOP', 'NO',   NULL, 0),
    ('DATOS', 'CONDIVAEMPRESA',                  '1',    NULL, 0),
    ('DATOS', 'CONDIVA',                         '1',    NULL, 0),
    ('DATOS', 'TOP_DEFAULT',                     '1000', NULL, 0),
    -- company data (report header, business units)
    ('DATOS', 'NOMBRE',                          'Distribuidora del Litoral S.A.', NULL, 0),
    ('DATOS', 'CUIT',                            '30-71234567-9', NULL, 0),
    ('DATOS', 'CALLE',                           'Av. Belgrano', NULL, 0),
    ('DATOS', 'NUMERO',                          '1450', NULL, 0),
    ('DATOS', 'PISO',                            '',     NULL, 0),
    ('DATOS', 'DEPARTAMENTO',                    '',     NULL, 0),
    ('DATOS', 'LOCALIDAD',                       'Santa Fe', NULL, 0),
    ('DATOS', 'INICIOACTIVIDADES',               '01/03/2004', NULL, 0),
    ('DATOS', 'NROINGRESOSBRUTOS',               '921-123456-7', NULL, 0),
    ('DATOS', 'INICIO_ACTIVIDADES_UN_1',         '01/03/2004', NULL, 0),
    ('DATOS', 'INGRESOS_BRUTOS_UN_1',            '921-123456-7', NULL, 0),
    ('DATOS', 'CONDICIONIVA_UN_1',               '1',    NULL, 0),
    ('DATOS', 'DOMICILIO_UN_1',                  'Av. Belgrano 1450, Santa Fe', NULL, 0),
    ('DATOS', 'INICIO_ACTIVIDADES_UN_2',         '15/08/2015', NULL, 0),
    ('DATOS', 'INGRESOS_BRUTOS_UN_2',            '921-123456-7', NULL, 0),
    ('DATOS', 'CONDICIONIVA_UN_2',               '1',    NULL, 0),
    ('DATOS', 'DOMICILIO_UN_2',                  'Bv. Orono 2280, Rosario', NULL, 0),
    -- look-up lists
    ('DATOS', 'TOPCONSART',                      '1000', NULL, 0),
    ('DATOS', 'STK_NIVEL1',                      '32768',    NULL, 0),
    ('DATOS', 'STK_NIVEL2',                      '8388608',  NULL, 0),
    ('DATOS', 'STK_NIVEL3',                      '33023',    NULL, 0),
    ('DATOS', 'STK_NIVEL4',                      '255',      NULL, 0),
    -- position assignment: default stock motive "Transferencia entre posiciones"
    ('DATOS', 'MOTIVOSTOCKDEFAULT',              '6',    NULL, 0);

COMMIT;
