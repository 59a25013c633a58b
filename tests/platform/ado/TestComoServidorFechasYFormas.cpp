// Dates compared as dates wherever they are computed, shapes the translation
// once broke (DISTINCT of a quotient, ORDER BY of a number of a text, the
// simple CASE, LIKE's blanks, classes and escape), HAVING without GROUP BY,
// and an equality on every key of an index after another program wrote a
// code with blanks after it: each statement with the server's answer.
#include "ComoServidor.h"

#include <algorithm>

using namespace vq;
using namespace prueba::servidor;

namespace {

// Written by another program (the stock sqlite3 shell): codes in other
// cases and with blanks after them, patterns with their escape character,
// and a document table whose key an index holds, one document's type
// written with a blank after it.
const char* const kOtroPrograma = R"SQL(
INSERT INTO MOVS (ID, IDARTICULO, NUMERO, CANTIDAD) VALUES (5, '   0004', 'X1', 1), (6, '   0005', 'x1  ', 1),
    (7, '   0005', 'x1	', 1), (8, '   0001', 'ab   ', 1);
CREATE TABLE PATRONES (ID INTEGER PRIMARY KEY, PATRON VARCHAR(10), ESC CHAR(1));
INSERT INTO PATRONES VALUES (1, '10x%', 'X'), (2, '10X%', 'X'), (3, 'ñ!%', '!');
CREATE TABLE CPTES (
    ID       INTEGER PRIMARY KEY,
    TC       VARCHAR(4) COLLATE NOCASE NOT NULL,
    SUCURSAL VARCHAR(4) COLLATE NOCASE NOT NULL,
    NUMERO   VARCHAR(8) COLLATE NOCASE NOT NULL,
    LETRA    VARCHAR(1) COLLATE NOCASE NOT NULL,
    ANULADO  BIT NOT NULL DEFAULT 0
);
CREATE INDEX IX_CPTES ON CPTES (TC, SUCURSAL, NUMERO, LETRA, ANULADO);
INSERT INTO CPTES VALUES (1, 'ING', '0001', '00000012', 'A', 0), (2, 'ing', '0001', '00000012 ', 'a', 0),
    (3, 'ING ', '0001 ', '00000012', 'A', 1), (4, 'ING', '0001', '00000013', 'A', 0),
    (5, 'ING', '0001', '00000012', 'B', 0), (6, 'ING', ' 0001', '00000012', 'A', 0),
    (7, 'TRP', '0001', '00000012', 'A', 0), (8, 'ING', '0001', '00000012	', 'A', 0);
SELECT 'escrito';
)SQL";

class FechasYFormas : public ComoServidor {
protected:
    void SetUp() override {
        ComoServidor::SetUp();
        const QStringList salida =
            prueba::ShellSqlite(Carpeta() + QStringLiteral("/TIENDA.sqlite"), QString::fromUtf8(kOtroPrograma));
        ASSERT_EQ(salida, QStringList{QStringLiteral("escrito")});
    }

    std::vector<QString> Plan(const char* tsql) {
        Recordset rs = cn.Execute(QStringLiteral("EXPLAIN QUERY PLAN ") + QString::fromUtf8(tsql));
        std::vector<QString> r;
        for (const QString& fila : Leer(rs)) r.push_back(fila.section(QLatin1Char('|'), -1));
        return r;
    }
};

// The fixture's dates: '   0001' 2026-01-21 10:30, '   0002' 2026-01-21,
// '   0003' 20260121 (a number in the file), '   0004' 2025-12-31 23:59:59,
// '   0005' NULL, '   0006' 2026-12-31 08:00.
TEST_F(FechasYFormas, UnaFechaCalculadaSeComparaComoFecha) {
    const std::vector<Caso> casos = {
        Lee("SELECT IDARTICULO FROM ARTICULOS WHERE CAST(ALTA AS DATE) = '20260121' ORDER BY IDARTICULO",
            {"   0001", "   0002", "   0003"}),
        Lee("SELECT COUNT(*) FROM ARTICULOS WHERE CONVERT(DATE, ALTA) = '2026-01-21'", {"3"}),
        // SMALLDATETIME rounds 2025-12-31 23:59:59 to the next minute.
        Lee("SELECT COUNT(*) FROM ARTICULOS WHERE CONVERT(SMALLDATETIME, ALTA, 120) < '20260101'", {"0"}),
        Lee("SELECT COUNT(*) FROM ARTICULOS WHERE CAST(ALTA AS DATETIME) >= '20260121'", {"4"}),
        Lee("SELECT IDARTICULO FROM ARTICULOS WHERE DATEADD(day, 0, ALTA) >= '20260121 10:00' ORDER BY IDARTICULO",
            {"   0001", "   0006"}),
        Lee("SELECT COUNT(*) FROM ARTICULOS WHERE DATEADD(day, 1, CAST(ALTA AS DATE)) = '20260122'", {"3"}),
        Lee("SELECT COUNT(*) FROM ARTICULOS WHERE CAST(ALTA AS DATE) BETWEEN '20260121' AND '2026-01-21'", {"3"}),
        Lee("SELECT CASE WHEN GETDATE() > '20260101' THEN 'sí' ELSE 'no' END", {"sí"}),
        Lee("SELECT COUNT(*) FROM ARTICULOS WHERE '20260101' < GETDATE()", {"6"}),
        // ISNULL takes the type of its first argument, COALESCE the highest.
        Lee("SELECT COUNT(*) FROM ARTICULOS WHERE ISNULL(ALTA, '20260121') >= '20260121'", {"5"}),
        Lee("SELECT COUNT(*) FROM ARTICULOS WHERE COALESCE(ALTA, GETDATE()) >= '20260101'", {"5"}),
        // A computed date and GETDATE() (no milliseconds) compare as dates.
        Lee("SELECT COUNT(*) FROM ARTICULOS WHERE CAST(GETDATE() AS DATETIME) > GETDATE()", {"0"}),
        // A text that is no date: the server's conversion error.
        ErrorServidor("SELECT COUNT(*) FROM ARTICULOS WHERE CAST(ALTA AS DATE) = 'mañana'", 241),
    };
    for (const Caso& c : casos) Comprobar(c);
}

TEST_F(FechasYFormas, LasFormasDanLasFilasDelServidor) {
    const std::vector<Caso> casos = {
        // DISTINCT of a quotient with an alias.
        Lee("SELECT DISTINCT IDDEPOSITO, ORDENINGRESO / 1000 AS K FROM MOVS WHERE ID <= 4 ORDER BY IDDEPOSITO, K",
            {"0001|NULL", "0001|0", "0002|0"}),
        // A number of a text sorts as a number.
        Lee("SELECT IDARTICULO FROM ARTICULOS ORDER BY LEN(DESCRIPCION), IDARTICULO",
            {"   0006", "   0005", "   0004", "   0002", "   0003", "   0001"}),
        // The simple CASE compares as = does: case and trailing blanks aside.
        Lee("SELECT ID, CASE NUMERO WHEN 'X1' THEN 'sí' ELSE 'no' END FROM MOVS WHERE ID >= 3 ORDER BY ID",
            {"3|sí", "4|no", "5|sí", "6|sí", "7|no", "8|no"}),
        // LIKE ignores the text's trailing blanks, not the pattern's.
        Lee("SELECT CASE WHEN 'ab   ' LIKE 'ab' THEN 1 ELSE 0 END, CASE WHEN 'ab' LIKE 'ab ' THEN 1 ELSE 0 END", {"1|0"}),
        Lee("SELECT ID FROM MOVS WHERE NUMERO LIKE 'x1' ORDER BY ID", {"3", "5", "6"}),
        Lee("SELECT ID FROM MOVS WHERE NUMERO LIKE 'a_' ORDER BY ID", {"8"}),
        // A class's range by the collation's order: signs, digits, letters.
        Lee("SELECT CASE WHEN '=' LIKE '[0-a]' THEN 1 ELSE 0 END, CASE WHEN 'A' LIKE '[0-a]' THEN 1 ELSE 0 END", {"0|1"}),
        // A "[" never closed matches nothing.
        Lee("SELECT CASE WHEN 'a[b' LIKE 'a[b' THEN 1 ELSE 0 END, CASE WHEN 'a[b' LIKE 'a[b%' THEN 1 ELSE 0 END", {"0|0"}),
        // The escape character is the one written, in its case.
        Lee("SELECT ID FROM PATRONES WHERE '10%' LIKE PATRON ESCAPE ESC ORDER BY ID", {"2"}),
        Lee("SELECT ID FROM PATRONES WHERE 'Ñ%' LIKE PATRON ESCAPE ESC ORDER BY ID", {"3"}),
    };
    for (const Caso& c : casos) Comprobar(c);
}

// HAVING without GROUP BY makes the whole query one group, as an aggregate does.
TEST_F(FechasYFormas, HavingSinGroupByEsUnSoloGrupo) {
    const std::vector<Caso> casos = {
        Lee("SELECT 1 FROM MOVS HAVING 1 = 1", {"1"}),
        Lee("SELECT 'todos' FROM MOVS WHERE 1 = 0 HAVING 1 = 1 OR 1 = 0", {"todos"}),
        ErrorServidor("SELECT IDARTICULO FROM MOVS HAVING COUNT(*) > 1", 8120),
        ErrorServidor("SELECT COUNT(*) FROM MOVS HAVING CANTIDAD > 0", 8121),
        ErrorServidor("SELECT IDDEPOSITO, COUNT(*) FROM MOVS GROUP BY IDDEPOSITO HAVING MIN(ID) > 0 AND CANTIDAD > 0", 8121),
    };
    for (const Caso& c : casos) Comprobar(c);
}

// A document's rows by type, branch, number and letter after another program
// wrote a type with a blank after it: the exact text finds every spelling of
// each key and seeks all four columns of the index.
TEST_F(FechasYFormas, LaIgualdadDeCadaClaveBuscaPorElIndice) {
    const char* const tsql = "SELECT ID FROM CPTES WHERE TC = 'ING' AND SUCURSAL = '0001' AND NUMERO = '00000012' "
                             "AND LETRA = 'a' AND ANULADO = 0 ORDER BY ID";
    Comprobar(Lee(tsql, {"1", "2"}));
    Comprobar(Lee("SELECT ID FROM CPTES WHERE TC = 'ING' AND SUCURSAL = '0001' AND NUMERO = '00000012' AND LETRA = 'A' "
                  "ORDER BY ID",
                  {"1", "2", "3"}));
    Comprobar(Lee("SELECT COUNT(*) FROM CPTES WHERE TC = 'ing' AND SUCURSAL = '0001' AND NUMERO = '00000013'", {"1"}));
    const std::vector<QString> plan = Plan(tsql);
    const QString todas = QStringLiteral("(TC=? AND SUCURSAL=? AND NUMERO=? AND LETRA=? AND ANULADO=?)");
    const QString texto = QStringList(plan.begin(), plan.end()).join(QLatin1Char('\n'));
    EXPECT_TRUE(std::any_of(plan.begin(), plan.end(), [&](const QString& paso) {
        return paso.startsWith(QStringLiteral("SEARCH CPTES USING")) && paso.contains(todas);
    })) << texto.toStdString();
    for (const QString& paso : plan) EXPECT_FALSE(paso.startsWith(QStringLiteral("SCAN CPTES"))) << texto.toStdString();
}

}  // namespace
