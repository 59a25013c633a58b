// The suite's everyday functions, types and date forms on the embedded
// database: each gives the server's value, type and NULL, or its error, and
// what has no faithful form is refused by its name.
#include "ComoServidor.h"

using namespace vq;
using namespace prueba::servidor;

namespace {

const std::vector<Caso>& Funciones() {
    static const std::vector<Caso> c = {
        // CHAR(n): the code page's character (128-159 included), NULL outside 0-255.
        Lee("SELECT CHAR(45), CHAR(65) + CHAR(66), LEN(CHAR(13) + CHAR(10)), CHAR(128), CHAR(150), CHAR(241), "
            "CHAR(256), CHAR(-1), CHAR(NULL)",
            {"-|AB|2|€|–|ñ|NULL|NULL|NULL"}),
        // CEILING, FLOOR and SIGN keep their argument's type: a whole number stays whole, a decimal divides as one.
        Lee("SELECT CEILING(1.2), FLOOR(-1.2), CEILING(2.5) / 2, CEILING(5) / 2, FLOOR(STOCK / 2.0), CEILING(NULL), "
            "FLOOR('2.7') FROM ARTICULOS WHERE STOCK = 7",
            {"2|-2|1.5|2|3|NULL|2"}),
        ErrorServidor("SELECT FLOOR('x')", 8114),
        // A decimal column keeps its whole values as integers: still a decimal here.
        Lee("SELECT CEILING(PRECIO) / 2, FLOOR(PRECIO) / 2, SIGN(PRECIO) / 2, POWER(PRECIO, 2) / 2, CEILING(STOCK) / 2 "
            "FROM ARTICULOS WHERE IDARTICULO = '   0004'",
            {"1.5|1.5|0.5|4.5|NULL"}),
        Lee("SELECT SIGN(-5), SIGN(0), SIGN(2.5), SIGN(NULL), SIGN(CANTIDAD), SIGN(-7) / 2 FROM MOVS WHERE ID = 2",
            {"-1|0|1|NULL|-1|0"}),
        // POWER has the type of its first argument: an int base gives an int.
        Lee("SELECT POWER(2, 10), POWER(2, 0.5), POWER(2, -1), POWER(2.0, 3), POWER(2.0, 0.5), POWER(NULL, 2)",
            {"1024|1|0|8|1.4|NULL"}),
        ErrorServidor("SELECT POWER(2, 31)", 232),
        Lee("SELECT SQRT(16), SQRT(2.25), SQRT(NULL)", {"4|1.5|NULL"}),
        ErrorServidor("SELECT SQRT(-1)", 3623),
        // IIF: a NULL condition takes the second value; texts compare under the rule.
        Lee("SELECT IIF(1 > 0, 'si', 'no'), IIF(STOCK > 5, 'alto', 'bajo'), IIF(NULL = 1, 'a', 'b'), "
            "IIF(DESCRIPCION = 'NUEZ ', 1, 0) FROM ARTICULOS WHERE STOCK = 7",
            {"si|alto|b|1"}),
        // Window functions order and partition texts by the rule (ñ after n, case ignored).
        Lee("SELECT IDARTICULO, ROW_NUMBER() OVER (ORDER BY DESCRIPCION) FROM ARTICULOS WHERE DESCRIPCION IS NOT NULL "
            "ORDER BY IDARTICULO",
            {"   0001|3", "   0002|1", "   0003|4", "   0004|5", "   0005|2"}),
        Lee("SELECT ID, RANK() OVER (ORDER BY IDDEPOSITO), DENSE_RANK() OVER (ORDER BY IDDEPOSITO DESC), "
            "ROW_NUMBER() OVER (PARTITION BY LEFT(NROLOTE, 1) ORDER BY ID DESC) FROM MOVS ORDER BY ID",
            {"1|1|2|2", "2|1|2|1", "3|4|1|1", "4|1|2|1"}),
        Lee("SELECT TOP 2 ROW_NUMBER() OVER (ORDER BY UPPER(DESCRIPCION) DESC) AS N, DESCRIPCION FROM ARTICULOS "
            "WHERE DESCRIPCION IS NOT NULL ORDER BY N",
            {"1|Zócalo", "2|Tornillo 1/2'"}),
        ErrorServidor("SELECT ID, ROW_NUMBER() FROM MOVS", 10753),
        ErrorServidor("SELECT RANK() OVER (PARTITION BY NROLOTE) FROM MOVS", 4112),
        Rechazo("CREATE VIEW V_ORDEN AS SELECT ROW_NUMBER() OVER (ORDER BY DESCRIPCION) AS N FROM ARTICULOS",
                "un orden entre textos en un objeto"),
        Lee("SELECT COUNT_BIG(*), COUNT_BIG(NROLOTE), COUNT_BIG(DISTINCT IDDEPOSITO) FROM MOVS", {"4|3|2"}),
        // Texts.
        Lee("SELECT '[' + TRIM('  a b  ') + ']', TRIM(NULL), '[' + SPACE(3) + ']', SPACE(0) + '|', SPACE(-1), "
            "SPACE(NULL)",
            {"[a b]|NULL|[   ]|||NULL|NULL"}),
        Lee("SELECT DATALENGTH('abc '), DATALENGTH('ñu'), DATALENGTH(STOCK), DATALENGTH(NULL), "
            "DATALENGTH(DESCRIPCION), DATALENGTH(IDARTICULO) FROM ARTICULOS WHERE STOCK = 3",
            {"4|2|4|NULL|16|7"}),
        Lee("SELECT DATALENGTH(ALTA), DATALENGTH(GETDATE()), DATALENGTH(CANTIDAD) FROM ARTICULOS, MOVS "
            "WHERE ARTICULOS.IDARTICULO = '   0002' AND ID = 1",
            {"8|8|4"}),
        Rechazo("SELECT DATALENGTH(PRECIO) FROM ARTICULOS", "DATALENGTH de un número NUMERIC"),
        Lee("SELECT ASCII('A'), ASCII('ñ'), ASCII('€uro'), ASCII(''), ASCII(NULL), ASCII(7)",
            {"65|241|128|NULL|NULL|55"}),
        Lee("SELECT ISNUMERIC('12'), ISNUMERIC(' -1.5 '), ISNUMERIC('1e3'), ISNUMERIC('$1,000.50'), ISNUMERIC('abc'), "
            "ISNUMERIC(''), ISNUMERIC(NULL), ISNUMERIC(STOCK), ISNUMERIC('.'), ISNUMERIC('1.2.3') "
            "FROM ARTICULOS WHERE STOCK = 7",
            {"1|1|1|1|0|0|0|1|1|0"}),
        Lee("SELECT NUMERO FROM MOVS WHERE ISNUMERIC(NUMERO) = 0", {"x1"}),
        // CONCAT takes NULL as empty and writes numbers as the server does.
        Lee("SELECT CONCAT('a', NULL, 1, 'b'), CONCAT(NULL, NULL) + '|', CONCAT(DESCRIPCION, '-', STOCK, '-', 2.5) "
            "FROM ARTICULOS WHERE IDARTICULO = '   0006'",
            {"a1b|||-2-2.5"}),
        ErrorServidor("SELECT CONCAT('a')", 189),
        Rechazo("SELECT CONCAT('Alta: ', ALTA) FROM ARTICULOS", "CONCAT de una fecha a texto"),
        Lee("SELECT QUOTENAME('a]b'), QUOTENAME('x', ''''), QUOTENAME('x', '\"'), QUOTENAME('x', '('), "
            "QUOTENAME('x', 'z'), QUOTENAME(NULL), QUOTENAME(REPLICATE('a', 129))",
            {"[a]]b]|'x'|\"x\"|(x)|NULL|NULL|NULL"}),
        Lee("SELECT REVERSE('Ñandú'), REVERSE(123), REVERSE(NULL)", {"údnaÑ|321|NULL"}),
        Lee("SELECT STUFF('abcdef', 2, 3, 'XY'), STUFF('abc', 3, 1, 'Z'), STUFF('abc', 4, 0, 'x'), "
            "STUFF('abc', 0, 1, 'x'), STUFF('abc', 2, 10, NULL), STUFF('abc', 1, -1, 'x'), STUFF(NULL, 1, 1, 'x')",
            {"aXYef|abZ|NULL|NULL|a|NULL|NULL"}),
        Lee("SELECT PATINDEX('%Ñ%', 'muñoz'), PATINDEX('%[0-9]%', 'ab12'), PATINDEX('ab%', 'ABC'), PATINDEX('b%', 'abc'), "
            "PATINDEX('%Z', 'ABZ'), PATINDEX('%x%', NULL), PATINDEX('%_2%', NROLOTE) FROM MOVS WHERE ID = 1",
            {"3|3|1|0|3|NULL|1"}),
        // NEWID: a new value in every row; ORDER BY NEWID() shuffles.
        Lee("SELECT COUNT(*), COUNT(DISTINCT G), MIN(LEN(G)) FROM (SELECT NEWID() AS G FROM MOVS) d", {"4|4|36"}),
        Lee("SELECT COUNT(*) FROM (SELECT TOP 3 ID FROM MOVS ORDER BY NEWID()) d", {"3"}),
        // Types.
        Lee("SELECT CAST(10 AS SMALLMONEY) / 3, CONVERT(SMALLMONEY, 1.23456)", {"3.3333|1.2346"}),
        ErrorServidor("SELECT CAST(300000 AS SMALLMONEY)", 8115),
        Lee("SELECT CAST(DESCRIPCION AS TEXT), CONVERT(NTEXT, NROLOTE), CAST(REPLICATE('x', 40) AS NTEXT) "
            "FROM ARTICULOS, MOVS WHERE STOCK = 7 AND ID = 1",
            {"nuez|L251215-21|xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"}),
        // TEXT and NTEXT take texts only.
        ErrorServidor("SELECT CONVERT(NTEXT, STOCK) FROM ARTICULOS", 529),
        ErrorServidor("SELECT CAST(12 AS TEXT)", 529),
        ErrorServidor("SELECT CAST(ALTA AS TEXT) FROM ARTICULOS", 529),
        Lee("SELECT CAST('ab' AS sysname), LEN(CAST(REPLICATE('x', 200) AS SYSNAME))", {"ab|128"}),
        // COLLATE: the server's case-insensitive, accent-sensitive collations are the rule.
        Lee("SELECT COUNT(*) FROM ARTICULOS WHERE DESCRIPCION = 'NUEZ' COLLATE Modern_Spanish_CI_AS "
            "OR DESCRIPCION COLLATE SQL_Latin1_General_CP1_CI_AS = 'zócalo'",
            {"2"}),
        Lee("SELECT DESCRIPCION FROM ARTICULOS WHERE DESCRIPCION < 'o' ORDER BY DESCRIPCION COLLATE Modern_Spanish_CI_AS",
            {"ábaco escolar", "nuez", "ÑANDÚ de peluche"}),
        Rechazo("SELECT COUNT(*) FROM ARTICULOS WHERE DESCRIPCION = 'nuez' COLLATE Latin1_General_CS_AS",
                "la intercalación Latin1_General_CS_AS"),
        Rechazo("SELECT COUNT(*) FROM ARTICULOS WHERE DESCRIPCION = 'nuez' COLLATE Latin1_General_BIN2",
                "la intercalación Latin1_General_BIN2"),
        Rechazo("SELECT COUNT(*) FROM ARTICULOS WHERE DESCRIPCION = 'nuéz' COLLATE Latin1_General_CI_AI",
                "la intercalación Latin1_General_CI_AI"),
        Rechazo("SELECT DESCRIPCION COLLATE NOCASE FROM ARTICULOS", "la intercalación NOCASE"),
        // Still refused, by name.
        Rechazo("SELECT TRIM('x' FROM 'xax')", "TRIM ... FROM"),
        Rechazo("SELECT ROW_NUMBER() OVER (ORDER BY ID ROWS BETWEEN 1 PRECEDING AND CURRENT ROW) FROM MOVS", "ROWS"),
        Rechazo("SELECT SUM(ID) OVER (ORDER BY ID) FROM MOVS", "SUM ... OVER"),
    };
    return c;
}

const std::vector<Caso>& Fechas() {
    static const std::vector<Caso> c = {
        // A date plus or minus a number moves it by days (a fraction too).
        Lee("SELECT DATEDIFF(day, GETDATE() - 30, GETDATE()), DATEDIFF(hour, GETDATE(), GETDATE() + 1), "
            "DATEDIFF(hour, GETDATE(), 1.5 + GETDATE())",
            {"30|24|36"}),
        Lee("SELECT ALTA + 1, ALTA - 0.5, DATEADD(month, 1, ALTA) - 1 FROM ARTICULOS WHERE IDARTICULO = '   0001'",
            {"2026-01-22 10:30:00.000|2026-01-20 22:30:00.000|2026-02-20 10:30:00.000"}),
        Lee("SELECT COUNT(*) FROM ARTICULOS WHERE ALTA >= GETDATE() - 36500 AND ALTA < GETDATE() + 36500", {"5"}),
        Lee("SELECT IDARTICULO FROM ARTICULOS WHERE ALTA >= CONVERT(DATETIME, '31/01/2026', 103) - 10 "
            "ORDER BY IDARTICULO",
            {"   0001", "   0002", "   0003", "   0006"}),
        // CONVERT to a date reads the text in the style's order, with or without the century.
        Lee("SELECT CONVERT(DATETIME, '05/03/2026', 103), CONVERT(DATETIME, '05/03/26', 3), "
            "CONVERT(DATETIME, '05/03/2026', 101), CONVERT(DATETIME, '05/03/26', 1), CONVERT(DATE, '05.03.2026', 104), "
            "CONVERT(DATETIME, '05-03-2026 10:30', 105), CONVERT(DATETIME, '05-03-2026', 110), "
            "CONVERT(DATETIME, '2026/03/05', 111), CONVERT(DATETIME, '260305', 12), "
            "CONVERT(DATETIME, '2026-03-05 10:30:00.123', 121)",
            {"2026-03-05 00:00:00.000|2026-03-05 00:00:00.000|2026-05-03 00:00:00.000|2026-05-03 00:00:00.000|"
             "2026-03-05 00:00:00.000|2026-03-05 10:30:00.000|2026-05-03 00:00:00.000|2026-03-05 00:00:00.000|"
             "2026-03-05 00:00:00.000|2026-03-05 10:30:00.123"}),
        ErrorServidor("SELECT CONVERT(DATETIME, 'mañana', 103)", 241),
        ErrorServidor("SELECT CONVERT(DATETIME, '31/02/2026', 103)", 242),
        Lee("SELECT CONVERT(VARCHAR(10), ALTA, 110), CONVERT(VARCHAR(8), ALTA, 10) FROM ARTICULOS "
            "WHERE IDARTICULO = '   0001'",
            {"01-21-2026|01-21-26"}),
        // Date texts as the server reads them: yymmdd, and a time alone on its day zero.
        Lee("SELECT CAST('220101' AS DATETIME), CAST('10:30' AS DATETIME), DATEADD(day, 1, '220101'), "
            "CAST(' 9:05:30 ' AS DATETIME)",
            {"2022-01-01 00:00:00.000|1900-01-01 10:30:00.000|2022-01-02 00:00:00.000|1900-01-01 09:05:30.000"}),
        Lee("SELECT IDARTICULO FROM ARTICULOS WHERE ALTA > '260101' ORDER BY IDARTICULO",
            {"   0001", "   0002", "   0003", "   0006"}),
        Lee("SELECT EOMONTH('2026-02-10'), EOMONTH('10/02/2024'), EOMONTH(ALTA, 1), EOMONTH(ALTA, -2), EOMONTH(NULL) "
            "FROM ARTICULOS WHERE IDARTICULO = '   0001'",
            {"2026-02-28 00:00:00.000|2024-02-29 00:00:00.000|2026-02-28 00:00:00.000|2025-11-30 00:00:00.000|NULL"}),
        Rechazo("SELECT CONVERT(DATETIME, '05/03/2026', 107)", "estilo 107"),
    };
    return c;
}

TEST_F(ComoServidor, CadaFuncionCorrienteDaElValorDelServidor) {
    for (const Caso& c : Funciones()) Comprobar(c);
}

TEST_F(ComoServidor, LasFechasSeSumanYSeLeenComoEnElServidor) {
    for (const Caso& c : Fechas()) Comprobar(c);
}

// The server's types in a table's columns keep their values as the server does.
TEST_F(ComoServidor, LosTiposDelServidorSeDeclaranEnUnaTabla) {
    cn.Execute("CREATE TABLE TIPOS2 (NOMBRE SYSNAME, IMPORTE SMALLMONEY, NOTA TEXT, NOTA2 NTEXT, "
               "CODIGO VARCHAR(10) COLLATE Modern_Spanish_CI_AS)");
    cn.Execute("INSERT INTO TIPOS2 VALUES ('00012', 1.25, 'Ñu', N'ñu', 'Ábaco')");
    ComprobarLectura("SELECT NOMBRE, IMPORTE, NOTA, NOTA2, CODIGO, DATALENGTH(NOMBRE) FROM TIPOS2 WHERE CODIGO = 'ábaco'",
                     {"00012|1.25|Ñu|ñu|Ábaco|10"});
}

TEST(ServidorDeFunciones2, RecibeCadaTextoSinCambios) {
    LleganSinCambiosAlServidor(Funciones());
    LleganSinCambiosAlServidor(Fechas());
}

}  // namespace
