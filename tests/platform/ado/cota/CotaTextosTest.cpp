// The program's comparisons of texts under the server's rule still search the
// index: on 200,000 rows, col = 'Ñandú', UPPER(col) = 'ÑANDÚ' and
// col LIKE 'ñan%' (each spelling of the Spanish letters' cases sought, no
// row checked one by one) cost at most twice a raw indexed read of the same
// 2,000 rows, every column of them (a scan costs a hundred times and more), the
// fastest of 31 alternating runs of each compared, as a machine that is busy
// weighs on both. After another program (the stock sqlite3 shell) writes a
// document's type with a blank after it, a document's 2,000 rows by its four
// keys (the save's check of its document), read by the exact text, cost at
// most twice the raw indexed read of the same rows (a scan of the type's
// 180,000 rows costs ninety times).
#include "BaseTemporal.h"
#include "platform/ado/Recordset.h"

#include <QElapsedTimer>
#include <algorithm>
#include <functional>

namespace {

const char* const kTabla = R"SQL(
CREATE TABLE FAUNA (ID INTEGER PRIMARY KEY, NOM VARCHAR(30) COLLATE NOCASE, DESCR VARCHAR(40));
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000)
INSERT INTO FAUNA SELECT i,
    CASE i % 200 WHEN 0 THEN 'ñandú' WHEN 1 THEN 'ÑANDÚ' ELSE 'nombre ' || i END,
    CASE i % 200 WHEN 0 THEN 'ñandú' WHEN 1 THEN 'ÑANDÚ' ELSE 'descripción ' || i END FROM n;
CREATE INDEX IX_FAUNA_NOM ON FAUNA (NOM);
CREATE INDEX IX_FAUNA_DESCR ON FAUNA (UPPER(DESCR));
)SQL";

// Documents of 2,000 rows each: 90 of type ING, 10 of TRP.
const char* const kComprobantes = R"SQL(
CREATE TABLE CPTES (ID INTEGER PRIMARY KEY, TC VARCHAR(4) COLLATE NOCASE NOT NULL,
    SUCURSAL VARCHAR(4) COLLATE NOCASE NOT NULL, NUMERO VARCHAR(8) COLLATE NOCASE NOT NULL,
    LETRA VARCHAR(1) COLLATE NOCASE NOT NULL, ANULADO BIT NOT NULL DEFAULT 0);
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 199999)
INSERT INTO CPTES SELECT i + 1, CASE WHEN i < 180000 THEN 'ING' ELSE 'TRP' END, '0001', printf('%08d', i / 2000), 'A', 0
    FROM n;
CREATE INDEX IX_CPTES ON CPTES (TC, SUCURSAL, NUMERO, LETRA, ANULADO);
)SQL";

constexpr int kFilas = 2000;
constexpr int kVueltas = 31;

double Ms(const std::function<int()>& leer) {
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(leer(), kFilas);
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

class CotaTextos : public prueba::BaseTemporal {
protected:
    void SetUp() override {
        BaseTemporal::SetUp();
        archivo_ = Carpeta() + QStringLiteral("/FAUNA.sqlite");
        Crear(archivo_, kTabla);
        cn_.Open(Cadena(QStringLiteral("FAUNA")));
        ASSERT_EQ(sqlite3_open(archivo_.toUtf8().constData(), &crudo_), SQLITE_OK);
    }
    void TearDown() override {
        sqlite3_close(crudo_);
        BaseTemporal::TearDown();
    }

    // The program's read: a recordset of the statement's rows.
    int Programa(const char* tsql) {
        vq::Recordset rs;
        rs.Open(QString::fromUtf8(tsql), cn_);
        int n = 0;
        for (; !rs.Eof(); rs.MoveNext()) n += rs.Fields()[0].Value().ToLong() > 0;
        return n;
    }

    // The raw reference: the same rows by the index, named in the spellings
    // the file holds.
    int Crudo(const char* sql) {
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(crudo_, sql, -1, &st, nullptr), SQLITE_OK);
        int n = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            n += sqlite3_column_int(st, 0) > 0;
            sqlite3_column_bytes(st, 1);  // the text, as a recordset reads it
        }
        sqlite3_finalize(st);
        return n;
    }

    QString archivo_;
    vq::Connection cn_;
    sqlite3* crudo_ = nullptr;
};

TEST_F(CotaTextos, UnaComparacionDeTextosCuestaLoQueUnaLecturaPorElIndice) {
    ASSERT_EQ(sqlite3_exec(crudo_, kComprobantes, nullptr, nullptr, nullptr), SQLITE_OK);
    const QStringList gemelo = prueba::ShellSqlite(
        archivo_, QStringLiteral("INSERT INTO CPTES VALUES (200001, 'ING ', '0001', '00000089', 'A', 0);\nSELECT 'escrito';\n"));
    ASSERT_EQ(gemelo, QStringList{QStringLiteral("escrito")});
    const struct {
        const char* clave;
        const char* tsql;
        const char* crudo;
        double cota;
    } casos[] = {
        {"igualdad", "SELECT ID, NOM FROM FAUNA WHERE NOM = 'Ñandú'", "SELECT ID, NOM FROM FAUNA WHERE NOM IN ('ñandú', 'ÑANDÚ')", 2},
        {"mayusculas", "SELECT ID, DESCR FROM FAUNA WHERE UPPER(DESCR) = 'ñandú'",
         "SELECT ID, DESCR FROM FAUNA WHERE UPPER(DESCR) IN ('ñANDú', 'ÑANDÚ')", 2},
        {"prefijo", "SELECT ID, NOM FROM FAUNA WHERE NOM LIKE 'ñan%'", "SELECT ID, NOM FROM FAUNA WHERE NOM IN ('ñandú', 'ÑANDÚ')", 2},
        {"comprobante",
         "SELECT ID, NUMERO FROM CPTES WHERE TC = 'ING' AND SUCURSAL = '0001' AND NUMERO = '00000010' AND LETRA = 'A' "
         "AND ANULADO = 0",
         "SELECT ID, NUMERO FROM CPTES WHERE TC IN ('ING', 'ING ') AND SUCURSAL = '0001' AND NUMERO = '00000010' AND "
         "LETRA = 'A' AND ANULADO = 0",
         2},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tsql);
        double programa = 1e9, crudo = 1e9;
        for (int i = 0; i < kVueltas; ++i) {
            programa = std::min(programa, Ms([&] { return Programa(c.tsql); }));
            crudo = std::min(crudo, Ms([&] { return Crudo(c.crudo); }));
        }
        RecordProperty(c.clave, QString::number(programa / crudo, 'f', 2).toStdString());
        EXPECT_LE(programa, c.cota * crudo) << "programa " << programa << " ms, lectura por el índice " << crudo << " ms";
    }
}

}  // namespace
