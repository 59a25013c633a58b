// Operators, conversions and functions the engine has under the server's
// names with another meaning: on the embedded database each gives the
// server's result or error (division by zero, CAST to every type the suite
// uses, SUBSTRING before the first character, ROUND to tens, AVG of whole
// numbers, texts compared under the collation, LIKE on a number).
#include "ComoServidor.h"

using namespace vq;
using namespace prueba::servidor;

namespace {

const std::vector<Caso>& Lecturas() {
    static const std::vector<Caso> c = {
        // / and %: integers stay integers; a zero divisor is error 8134; % keeps decimals.
        Lee("SELECT 7 / 2, -7 / 2, 7.0 / 2, STOCK / 2, 10.5 % 3, -7 % 3 FROM ARTICULOS WHERE STOCK = 7",
            {"3|-3|3.5|3|1.5|-1"}),
        Lee("SELECT ID, CANTIDAD % 2, CANTIDAD / 2 + 1 FROM MOVS WHERE ID IN (1, 3) ORDER BY ID", {"1|1|3.5", "3|0.5|2.25"}),
        ErrorServidor("SELECT 1 / 0", 8134),
        ErrorServidor("SELECT CANTIDAD / (ID - 2) FROM MOVS", 8134),
        ErrorServidor("SELECT STOCK % 0 FROM ARTICULOS", 8134),
        ErrorServidor("SELECT 10.5 % 0.0", 8134),
        Lee("SELECT STOCK / NULL FROM ARTICULOS WHERE STOCK = 7", {"NULL"}),
        // Money keeps 4 decimals.
        Lee("SELECT CAST(10 AS MONEY) / 3, CONVERT(MONEY, 1.23456), -CAST(2 AS MONEY) / 3", {"3.3333|1.2346|-0.6666"}),
        // Dates: DATE drops the time; SMALLDATETIME rounds to the minute.
        Lee("SELECT CAST('2026-01-21' AS DATE), CAST(ALTA AS DATE), CONVERT(DATE, '20260121 23:59', 112) FROM ARTICULOS "
            "WHERE IDARTICULO = '   0001'",
            {"2026-01-21 00:00:00.000|2026-01-21 00:00:00.000|2026-01-21 00:00:00.000"}),
        Lee("SELECT DATEDIFF(day, CAST(GETDATE() AS DATE), GETDATE()), DATEPART(hour, CAST(GETDATE() AS DATE))", {"0|0"}),
        Lee("SELECT CAST('2026-01-21 10:30:29' AS SMALLDATETIME), CAST('2026-01-21 23:59:30' AS SMALLDATETIME)",
            {"2026-01-21 10:30:00.000|2026-01-22 00:00:00.000"}),
        Rechazo("SELECT CAST(CAST(ALTA AS DATE) AS VARCHAR(10)) FROM ARTICULOS", "CAST de una fecha a texto"),
        // BIT: any number but 0 is 1; 'true' and 'false'.
        Lee("SELECT CAST(5 AS BIT), CAST(0 AS BIT), CAST(-0.5 AS BIT), CAST('true' AS BIT), CAST(' FALSE' AS BIT), "
            "CAST(NULL AS BIT)",
            {"1|0|1|1|0|NULL"}),
        ErrorServidor("SELECT CAST('sí' AS BIT)", 245),
        // INT: a number is cut; a text must be whole; out of range is 8115.
        Lee("SELECT CAST(1.5 AS INT), CAST(-1.5 AS INT), CAST(' 12 ' AS INT), CONVERT(INT, CANTIDAD), CAST('' AS INT) "
            "FROM MOVS WHERE ID = 3",
            {"1|-1|12|2|0"}),
        ErrorServidor("SELECT CAST('1.5' AS INT)", 245),
        ErrorServidor("SELECT CONVERT(INT, NUMERO) FROM MOVS", 245),
        ErrorServidor("SELECT CAST(2147483648 AS INT)", 8115),
        ErrorServidor("SELECT CAST(300 AS TINYINT)", 220),
        Lee("SELECT CAST(2147483648 AS BIGINT)", {"2147483648"}),
        // Texts without a length are 30 characters; a float is written without ".0".
        Lee("SELECT CAST(REPLICATE('x', 40) AS VARCHAR), CONVERT(NVARCHAR, REPLICATE('ñ', 35)), "
            "LEN(CAST('ab' AS NCHAR) + '|')",
            {"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx|ññññññññññññññññññññññññññññññ|31"}),
        Lee("SELECT CAST(CANTIDAD AS VARCHAR(10)) + '|' FROM MOVS WHERE ID IN (1, 3) ORDER BY ID", {"5|", "2.5|"}),
        Rechazo("SELECT CAST(IDARTICULO AS CHAR 'ab') FROM ARTICULOS", "después del tipo"),
        Rechazo("SELECT CAST(IDARTICULO AS VARCHAR(10) NULL) FROM ARTICULOS", "después del tipo"),
        Rechazo("SELECT CAST(IDARTICULO AS SQL_VARIANT) FROM ARTICULOS", "SQL_VARIANT"),
        // SUBSTRING: a start before 1 shortens the length; a negative length is 537.
        Lee("SELECT SUBSTRING('abcdef', -1, 4), SUBSTRING('abcdef', 0, 2), SUBSTRING('abcdef', -3, 2) + '|', "
            "SUBSTRING(DESCRIPCION, 5, 10), SUBSTRING(DESCRIPCION, ID, 1) FROM ARTICULOS, MOVS "
            "WHERE ARTICULOS.IDARTICULO = '   0001' AND ID = 2",
            {"ab|a|||Ú de peluc|A"}),
        ErrorServidor("SELECT SUBSTRING('abc', 1, -1)", 537),
        // ROUND to tens and hundreds; a third argument cuts.
        Lee("SELECT ROUND(1234.567, -2), ROUND(1250, -2), ROUND(-1250.3, -2), ROUND(2.675, 2), ROUND(1.999, 2, 1), "
            "ROUND(-1.999, 1, 1), ROUND(7, 1)",
            {"1200|1300|-1300|2.68|1.99|-1.9|7"}),
        // AVG of whole numbers is whole, cut toward zero; of decimals as it is.
        Lee("SELECT AVG(STOCK), AVG(DISTINCT STOCK) FROM ARTICULOS", {"4|4"}),
        Lee("SELECT AVG(ORDENINGRESO), AVG(-ORDENINGRESO), AVG(CANTIDAD) FROM MOVS", {"2|-2|1.75"}),
        Lee("SELECT AVG(STOCK) FROM ARTICULOS WHERE STOCK IS NULL", {"NULL"}),
        // REPLACE, NULLIF and CHARINDEX compare as the collation: case of every letter ignored, accents kept.
        Lee("SELECT REPLACE('Ñandú', 'ñ', 'n'), REPLACE('Ñandú', 'U', 'o'), REPLACE(DESCRIPCION, 'ñandú ', '') "
            "FROM ARTICULOS WHERE IDARTICULO = '   0001'",
            {"nandú|Ñandú|de peluche"}),
        Lee("SELECT NULLIF('ABC', 'abc'), NULLIF('Ñu', 'ñU '), NULLIF('ú', 'u'), NULLIF(STOCK, 3), NULLIF(STOCK, '3') "
            "FROM ARTICULOS WHERE IDARTICULO = '   0001'",
            {"NULL|NULL|ú|NULL|NULL"}),
        Lee("SELECT CHARINDEX('ñ', DESCRIPCION), CHARINDEX('u', LEFT(DESCRIPCION, 5)), CHARINDEX('dú', DESCRIPCION) FROM ARTICULOS "
            "WHERE IDARTICULO = '   0001'",
            {"1|0|4"}),
        // LIKE on a number column reads the server's text of the number.
        Lee("SELECT ID FROM MOVS WHERE CANTIDAD LIKE '5' OR CANTIDAD LIKE '-2' OR CANTIDAD LIKE '2._' ORDER BY ID",
            {"1", "2", "3"}),
        Lee("SELECT ID FROM MOVS WHERE CANTIDAD NOT LIKE '%.%' ORDER BY ID", {"1", "2"}),
    };
    return c;
}

TEST_F(ComoServidor, CadaFuncionDaElResultadoDelServidor) {
    for (const Caso& c : Lecturas()) Comprobar(c);
}

// A write whose value divides by zero fails with the server's error and
// leaves the table as it was.
TEST_F(ComoServidor, UnaEscrituraQueDivideEntreCeroNoEscribeNada) {
    const char* const escrituras[] = {
        "INSERT INTO MOVS (ID, IDARTICULO, CANTIDAD) VALUES (10, '   0009', 5 / 0)",
        "INSERT INTO MOVS (ID, CANTIDAD) SELECT ID + 10, CANTIDAD / (ID - 4) FROM MOVS",
        "UPDATE MOVS SET CANTIDAD = CANTIDAD / (ID - 1)",
        "UPDATE ARTICULOS SET STOCK = STOCK % (STOCK - 7) WHERE STOCK IS NOT NULL",
    };
    for (const char* sql : escrituras) {
        SCOPED_TRACE(sql);
        Falla(cn, QString::fromUtf8(sql));
        EXPECT_EQ(cn.Errors()[0].NativeError(), 8134);
        Recordset rs;
        rs.Open("SELECT COUNT(*), SUM(CANTIDAD), (SELECT SUM(STOCK) FROM ARTICULOS) FROM MOVS", cn);
        EXPECT_EQ(Leer(rs), std::vector<QString>{"4|7|22"});
    }
}

// A stored object keeps the engine's / only where it cannot divide by zero.
TEST_F(ComoServidor, UnObjetoGuardadoDivideSoloEntreUnNumeroDistintoDeCero) {
    const std::pair<const char*, const char*> rechazos[] = {
        {"CREATE VIEW D1 AS SELECT STOCK / PRECIO AS X FROM ARTICULOS", "/"},
        {"CREATE VIEW D2 AS SELECT STOCK / 0 AS X FROM ARTICULOS", "/"},
        {"CREATE VIEW D3 AS SELECT STOCK % 2 AS X FROM ARTICULOS", "%"},
        {"CREATE VIEW D4 AS SELECT AVG(STOCK) AS X FROM ARTICULOS", "AVG"},
    };
    for (const auto& [sql, motivo] : rechazos) {
        SCOPED_TRACE(sql);
        const VbError e = Falla(cn, QString::fromUtf8(sql));
        EXPECT_EQ(cn.Errors()[0].NativeError(), err::kSyntax) << e.what();
        EXPECT_TRUE(e.Description().contains(QString::fromUtf8(motivo) + QStringLiteral(" en un objeto"))) << e.what();
    }
    cn.Execute("CREATE VIEW D5 AS SELECT STOCK / 2 AS X, STOCK / -2.0 AS Y, ROUND(PRECIO, 1) AS Z FROM ARTICULOS "
               "WHERE STOCK = 7");
    Recordset rs;
    rs.Open("SELECT X, Y, Z FROM D5", cn);
    EXPECT_EQ(Leer(rs), std::vector<QString>{"3|-3.5|1"});
}

TEST(ServidorDeFunciones, RecibeCadaTextoSinCambios) { LleganSinCambiosAlServidor(Lecturas()); }

}  // namespace
