#pragma once
// A data folder in a temporary directory ($VI000VE_DATA points at it) with a
// small SQLite database "PRUEBA" made from the fixture below.
#include "common/ShellSqlite.h"
#include "platform/ado/Connection.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace prueba {

inline const char* const kEsquema = R"SQL(
CREATE TABLE ART (
    ID          INTEGER PRIMARY KEY,
    CODIGO      VARCHAR(25) COLLATE NOCASE NOT NULL UNIQUE,
    DESCRIPCION VARCHAR(50),
    PRECIO      MONEY,
    PESO        REAL,
    CANT        NUMERIC(18,4),
    ACTIVO      BIT,
    ALTA        DATETIME,
    NOTA        TEXT
);
CREATE TABLE MOV (
    ID       INTEGER PRIMARY KEY AUTOINCREMENT,
    IDART    INTEGER NOT NULL REFERENCES ART(ID),
    CANTIDAD REAL NOT NULL,
    NUMERO   VARCHAR(8),
    TC       VARCHAR(4)
);
CREATE TABLE V_TA_FAMILIAS (IdFamilia VARCHAR(10) PRIMARY KEY, Descripcion VARCHAR(30));
CREATE VIEW V_ART AS SELECT ID, CODIGO, DESCRIPCION FROM ART;
INSERT INTO ART VALUES (1, 'A1', 'Tornillo', 12.5, 0.1, 3, 1, '2024-01-15 10:30:00', NULL);
INSERT INTO ART VALUES (2, 'B2', 'Tuerca', NULL, 0.05, 10.25, 0, '20240201', 'nota larga');
INSERT INTO ART VALUES (3, 'C3', 'Arandela', 1, NULL, 0, 1, NULL, NULL);
INSERT INTO ART VALUES (4, 'D4', NULL, 2, 2.5, 1, 1, '2023-12-31', 'x');
INSERT INTO ART VALUES (5, 'E5', 'Clavo TOP', 3, 1, 2, 0, '2024-03-01 08:00:00', NULL);
INSERT INTO MOV (IDART, CANTIDAD, NUMERO, TC) VALUES (1, 5, '9', 'TRP');
INSERT INTO MOV (IDART, CANTIDAD, NUMERO, TC) VALUES (2, -3, '10', 'TRP');
INSERT INTO MOV (IDART, CANTIDAD, NUMERO, TC) VALUES (2, 7, '11', 'XX');
INSERT INTO V_TA_FAMILIAS VALUES ('1', 'Ferreteria'), ('11', 'Tornillos'), ('12', 'Tuercas'),
                                 ('2', 'Pinturas'), ('21', 'Latex'), ('', 'Sin familia');
)SQL";

class BaseTemporal : public ::testing::Test {
protected:
    void SetUp() override {
        previo_ = qgetenv("VI000VE_DATA");
        qputenv("VI000VE_DATA", dir_.path().toUtf8());
        Crear(dir_.filePath(QStringLiteral("PRUEBA.sqlite")), kEsquema);
    }
    void TearDown() override { qputenv("VI000VE_DATA", previo_); }

    // A database file made from the SQL text.
    static void Crear(const QString& ruta, const char* sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(ruta.toUtf8().constData(), &db), SQLITE_OK);
        char* error = nullptr;
        const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK) << (error ? error : "");
    }

    static QString Cadena(const QString& base = QStringLiteral("PRUEBA")) {
        return QStringLiteral("PROVIDER=SQLOLEDB;Server=(sqlite);Database =%1;UId=sa;Pwd=clave;").arg(base);
    }

    QString Carpeta() const { return dir_.path(); }

    // The rows of a recordset, each as its values joined by "|" (Null as NULL).
    static std::vector<QString> Filas(vq::Recordset& rs) {
        std::vector<QString> r;
        if (rs.State() == 0) return r;
        while (!rs.Eof()) {
            QStringList fila;
            for (int i = 0; i < rs.Fields().Count(); ++i) {
                const vq::Variant v = rs.Fields()[i].Value();
                fila << (v.IsNull() ? QStringLiteral("NULL") : v.ToString());
            }
            r.push_back(fila.join(QLatin1Char('|')));
            rs.MoveNext();
        }
        return r;
    }

    // Runs the text expecting a failure; returns the raised error.
    static vq::VbError Falla(vq::Connection& cn, const QString& texto) {
        try {
            cn.Execute(texto);
        } catch (const vq::VbError& e) {
            return e;
        }
        ADD_FAILURE() << "no falló: " << texto.toStdString();
        return vq::VbError(0, {});
    }
    static long Contar(vq::Connection& cn, const char* tabla) {
        return cn.Execute(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabla)).Fields()[0].Value().ToLong();
    }

    QTemporaryDir dir_;
    QByteArray previo_;
};

}  // namespace prueba
