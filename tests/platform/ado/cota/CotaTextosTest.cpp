// The program's comparisons of texts under the server's rule still search the
// index: on 200,000 rows, col = 'Ñandú', UPPER(col) = 'ÑANDÚ' and
// col LIKE 'ñan%' (each spelling of the Spanish letters' cases sought, no
// row checked one by one) cost at most twice a raw indexed read of the same
// 2,000 rows, every column of them (a scan costs a hundred times and more), the
// fastest of 31 alternating runs of each compared, as a machine that is busy
// weighs on both.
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
