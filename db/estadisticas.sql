-- Statistics database KT_RESUMENDIARI.sqlite, kept beside the company
-- database. The start-up reads the command time-out from it (key TIMEOUT, any
-- group) and writes the key back in group 'BaseDeDatos' when it reads as 0.
-- Load with:  sqlite3 KT_RESUMENDIARI.sqlite < db/estadisticas.sql

CREATE TABLE TA_CONFIGURACION (
    ID               INTEGER PRIMARY KEY AUTOINCREMENT,
    GRUPO            VARCHAR(50)  COLLATE NOCASE,
    CLAVE            VARCHAR(100) COLLATE NOCASE NOT NULL,
    VALOR            VARCHAR(500),
    VALORAUX         VARCHAR(500),
    PoliticaNegocio  BIT          NOT NULL DEFAULT 0
);
CREATE INDEX IX_TA_CONFIGURACION_CLAVE ON TA_CONFIGURACION (CLAVE, GRUPO);

-- Command time-out in seconds.
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX, PoliticaNegocio)
VALUES ('BaseDeDatos', 'TIMEOUT', '90', NULL, 0);
