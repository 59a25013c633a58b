// Statements administrators write into look-ups, grid statements and
// configuration, run through the program's own Connection on the embedded
// database: each gives the rows the server gives (its documented semantics,
// a case-insensitive and accent-sensitive collation) or the error the server
// raises, or is refused with a message naming what cannot be translated.
// On a server connection the same text reaches the server unchanged.
#include "ComoServidor.h"

using namespace vq;
using namespace prueba::servidor;

namespace {

const std::vector<Caso>& Lecturas() {
    static const std::vector<Caso> c = {
        // + : numbers add, texts join, a number and a numeric text add, NULL gives NULL.
        Lee("SELECT CANTIDAD + CANTIDAD FROM MOVS WHERE ID = 1", {"10"}),
        Lee("SELECT m.CANTIDAD + m.ORDENINGRESO FROM MOVS m WHERE m.ID = 3", {"5.5"}),
        Lee("SELECT ID FROM MOVS WHERE ID + ID = 2", {"1"}),
        Lee("SELECT (CANTIDAD + CANTIDAD) * 2 FROM MOVS WHERE ID = 4", {"6"}),
        Lee("SELECT ID + ORDENINGRESO * 2, -ID + 10, 10 - ID - 1 FROM MOVS WHERE ID = 2", {"6|8|7"}),
        Lee("SELECT CANTIDAD + NULL, NULL + DESCRIPCION FROM MOVS, ARTICULOS WHERE ID = 1 AND STOCK = 3", {"NULL|NULL"}),
        Lee("SELECT ISNULL(NROLOTE,'') + ISNULL(IDPOSICION,'') FROM MOVS ORDER BY ID",
            {"L251215-21A-01", "", "B-02", "l251215-21A-01"}),
        Lee("SELECT CAST(ID AS VARCHAR(10)) + CAST(ORDENINGRESO AS VARCHAR(1)) FROM MOVS WHERE ID = 1", {"11"}),
        Lee("SELECT IDDEPOSITO + IDPOSICION FROM MOVS ORDER BY ID", {"0001A-01", "NULL", "0002B-02", "0001A-01"}),
        Lee("SELECT CASE WHEN STOCK > 0 THEN 'S' ELSE 'N' END + ' ' + DESCRIPCION FROM ARTICULOS WHERE STOCK < 4 "
            "ORDER BY IDARTICULO",
            {"S ÑANDÚ de peluche", "N ábaco escolar", "NULL"}),
        Lee("SELECT ID + '5', '5' + ID, NUMERO + 1, NUMERO + NUMERO FROM MOVS WHERE ID = 1", {"6|6|13|0000001200000012"}),
        Lee("SELECT LTRIM(IDARTICULO) + 1, IDARTICULO + ' - ' + DESCRIPCION FROM ARTICULOS WHERE STOCK = 0",
            {"3|   0002 - ábaco escolar"}),
        Lee("SELECT MAX(STOCK + PRECIO), SUM(CANTIDAD) + 1 FROM ARTICULOS, MOVS WHERE STOCK = 3", {"13.25|8"}),
        Lee("SELECT ID FROM MOVS WHERE IDDEPOSITO + IDPOSICION = '0001A-01' ORDER BY ID", {"1", "4"}),
        Lee("SELECT 'a' + 'b' + 'c', ' ' + '' + 'x'", {"abc| x"}),
        Lee("SELECT ID FROM MOVS WHERE NROLOTE LIKE '%' + '21' ORDER BY ID", {"1", "4"}),
        Lee("SELECT NUMERO - 2, CANTIDAD - ORDENINGRESO - 1, 10 - NUMERO + '1' FROM MOVS WHERE ID = 4", {"5|NULL|4"}),
        ErrorServidor("SELECT 10 - NUMERO + 'x' FROM MOVS WHERE ID = 4", 245),
        ErrorServidor("SELECT NUMERO + 1 FROM MOVS WHERE ID = 3", 245),
        ErrorServidor("SELECT 1 - NUMERO FROM MOVS WHERE ID = 3", 245),
        ErrorServidor("SELECT NUMERO - NUMERO FROM MOVS", 8117),
        ErrorServidor("SELECT 1 + 'a'", 245),
        ErrorServidor("SELECT ID * 2 + ' x' FROM MOVS", 245),
        // A date moves by days (TestComoServidorFunciones2); these forms stay refused.
        Rechazo("SELECT GETDATE() + GETDATE()", "+ entre estas fechas"),
        Rechazo("SELECT 30 - ALTA FROM ARTICULOS", "- entre estas fechas"),
        Rechazo("SELECT a.ALTA + 'x' FROM ARTICULOS a", "+ entre estas fechas"),
        // TOP limits its own branch of a UNION; a final ORDER BY sorts the whole.
        Lee("SELECT ID FROM MOVS WHERE ID = 1 UNION ALL SELECT TOP 1 ID FROM MOVS WHERE ID = 3", {"1", "3"}),
        Lee("SELECT TOP 1 ID FROM MOVS WHERE ID = 2 UNION ALL SELECT ID FROM MOVS WHERE ID > 2 ORDER BY ID",
            {"2", "3", "4"}),
        Lee("SELECT TOP 1 IDDEPOSITO FROM MOVS WHERE ID = 3 UNION SELECT TOP 1 IDDEPOSITO FROM MOVS WHERE ID = 1 "
            "ORDER BY 1 DESC",
            {"0002", "0001"}),
        // The select-list alias form.
        Lee("SELECT 'Código' = LTRIM(IDARTICULO), Descripcion = DESCRIPCION FROM ARTICULOS WHERE STOCK = 3",
            {"0001|ÑANDÚ de peluche"}),
        Lee("SELECT TOP 1 [Cant.] = CANTIDAD, ID FROM MOVS WHERE ID = 2 OR ID = 1 ORDER BY ID", {"5|1"}),
        Lee("SELECT Total = CANTIDAD + ORDENINGRESO, 'Precio' = CAST(PRECIO AS DECIMAL(10,1)) FROM MOVS, ARTICULOS "
            "WHERE ID = 1 AND STOCK = 3",
            {"6|10.3"}),
        Lee("SELECT TOP 1 Uno = 1", {"1"}),
        // Dates: 'yyyymmdd' is a date; a date without a time is midnight.
        Lee("SELECT CAST(ALTA AS DATETIME) FROM ARTICULOS WHERE IDARTICULO IN ('   0001', '   0003') ORDER BY 1",
            {"2026-01-21 00:00:00.000", "2026-01-21 10:30:00.000"}),
        Lee("SELECT IDARTICULO FROM ARTICULOS WHERE ALTA = '20260121' ORDER BY 1", {"   0002", "   0003"}),
        Lee("SELECT COUNT(*) FROM ARTICULOS WHERE ALTA BETWEEN '20260101' AND '20261231'", {"3"}),
        Lee("SELECT COUNT(*) FROM ARTICULOS WHERE ALTA NOT BETWEEN '20260101' AND '20261231'", {"2"}),
        Lee("SELECT COUNT(*) FROM ARTICULOS WHERE ALTA >= '20260121' AND ALTA < '20260122'", {"3"}),
        Lee("SELECT IDARTICULO FROM ARTICULOS WHERE '2026-01-01' > ALTA", {"   0004"}),
        Lee("SELECT COUNT(*) FROM ARTICULOS WHERE ALTA <> '20260121 10:30'", {"4"}),
        Lee("SELECT CONVERT(DATETIME, '20260121', 112), CONVERT(DATETIME, NULL)", {"2026-01-21 00:00:00.000|NULL"}),
        Lee("SELECT COUNT(*) FROM MOVS WHERE NUMERO = '00000012'", {"1"}),
        ErrorServidor("SELECT CAST('21 de enero' AS DATETIME)", 241),
        Lee("SELECT CONVERT(DATETIME, '21/01/2026', 103)", {"2026-01-21 00:00:00.000"}),
        // LIKE ranges in the server's order: á with a, ñ between n and o.
        Lee("SELECT IDARTICULO FROM ARTICULOS WHERE DESCRIPCION LIKE '[a-z]%' ORDER BY 1",
            {"   0001", "   0002", "   0003", "   0004", "   0005"}),
        Lee("SELECT IDARTICULO FROM ARTICULOS WHERE DESCRIPCION LIKE '[N-O]%' ORDER BY 1", {"   0001", "   0005"}),
        Lee("SELECT IDARTICULO FROM ARTICULOS WHERE DESCRIPCION LIKE '[a-b]%'", {"   0002"}),
        Lee("SELECT IDARTICULO FROM ARTICULOS WHERE DESCRIPCION LIKE '[^a-m]%' ORDER BY 1",
            {"   0001", "   0003", "   0004", "   0005"}),
        Lee("SELECT IDARTICULO FROM ARTICULOS WHERE DESCRIPCION LIKE '[a]%' OR DESCRIPCION LIKE '[n]%'", {"   0005"}),
        Lee("SELECT IDARTICULO FROM ARTICULOS WHERE DESCRIPCION LIKE 'ñandú%'", {"   0001"}),
        Lee("SELECT ID FROM MOVS WHERE IDDEPOSITO + IDPOSICION LIKE '%[a-b]-0%' ORDER BY ID", {"1", "3", "4"}),
        Lee("SELECT ID FROM MOVS WHERE NROLOTE NOT LIKE '[k-m]%' + '21' ORDER BY ID", {"2"}),
        Lee("SELECT NOMBRE FROM TA_USUARIOS WHERE NOMBRE = 'MUÑOZ' OR NOMBRE LIKE 'jos_ ñ%' ORDER BY 1",
            {"José Ñúñez", "Muñoz"}),
        // Text equality: trailing blanks do not count; case of every letter ignored, accents kept.
        Lee("SELECT ID FROM MOVS WHERE NROLOTE = 'L251215-21 ' ORDER BY ID", {"1", "4"}),
        Lee("SELECT COUNT(*) FROM MOVS WHERE NROLOTE = ' '", {"1"}),
        Lee("SELECT COUNT(*) FROM MOVS WHERE NROLOTE <> 'L251215-21  '", {"1"}),
        Lee("SELECT NOMBRE FROM TA_USUARIOS WHERE NOMBRE = 'MUÑOZ' AND SISTEMA = 'vi000ve'", {"Muñoz"}),
        Lee("SELECT NOMBRE FROM TA_USUARIOS WHERE 'josé ñúñez  ' = NOMBRE", {"José Ñúñez"}),
        Lee("SELECT COUNT(*) FROM TA_USUARIOS WHERE NOMBRE = 'MUNOZ'", {"0"}),
        Lee("SELECT COUNT(*) FROM TA_USUARIOS WHERE NOMBRE='MUÑOZ'OR NOMBRE<>'JOSÉ ÑÚÑEZ'", {"2"}),
        Lee("SELECT NOMBRE FROM TA_USUARIOS WHERE NOMBRE <> 'PÉREZ' AND NOMBRE <> 'JOSÉ ÑÚÑEZ' ORDER BY 1",
            {"Muñoz", "PEREZ"}),
        Lee("SELECT COUNT(*) FROM TA_USUARIOS WHERE NOMBRE = 'MU' + 'ñoz' OR NOMBRE = 'PE' + 'REZ'", {"2"}),
        Lee("SELECT COUNT(*) FROM TA_USUARIOS WHERE UPPER(NOMBRE) = 'Muñoz' OR LTRIM(NOMBRE) <> 'josé ñúñez'", {"2"}),
        // DATEADD, DATEDIFF (boundaries crossed; weeks from Sunday), YEAR/MONTH/DAY.
        Lee("SELECT DATEADD(day, 1, ALTA), DATEADD(yy, -1, ALTA) FROM ARTICULOS WHERE STOCK = 3",
            {"2026-01-22 10:30:00.000|2025-01-21 10:30:00.000"}),
        Lee("SELECT DATEADD(month, 1, '20260131'), DATEADD(mi, 90, '20260121'), DATEADD(day, NULL, '20260121')",
            {"2026-02-28 00:00:00.000|2026-01-21 01:30:00.000|NULL"}),
        Lee("SELECT IDARTICULO FROM ARTICULOS WHERE ALTA < DATEADD(day, 1, '20251231')", {"   0004"}),
        Lee("SELECT a.IDARTICULO FROM ARTICULOS a, ARTICULOS b WHERE a.ALTA = b.ALTA AND b.IDARTICULO = '   0002' "
            "ORDER BY 1",
            {"   0002", "   0003"}),
        Lee("SELECT DATEDIFF(day, '20251231 23:59:59', '20260101'), DATEDIFF(year, '20251231', '20260101'), "
            "DATEDIFF(week, '20260103', '20260104'), DATEDIFF(hour, '20260121 10:59', '20260121 11:00')",
            {"1|1|1|1"}),
        Lee("SELECT DATEDIFF(month, ALTA, '20260301'), DATEDIFF(dd, '20260301', ALTA) FROM ARTICULOS WHERE STOCK IS NULL",
            {"3|-60"}),
        Lee("SELECT YEAR(ALTA), MONTH(ALTA), DAY(ALTA), DATEPART(quarter, ALTA) FROM ARTICULOS WHERE STOCK = 10",
            {"2026|1|21|1"}),
        Rechazo("SELECT DATEPART(weekday, ALTA) FROM ARTICULOS", "parte de fecha"),
        Rechazo("SELECT DATEADD(dia, 1, ALTA) FROM ARTICULOS", "parte de fecha 'dia'"),
        // CONVERT with styles, lengths and decimals.
        Lee("SELECT CONVERT(CHAR(10), ALTA, 103), CONVERT(VARCHAR(8), ALTA, 112), CONVERT(VARCHAR(19), ALTA, 120) "
            "FROM ARTICULOS WHERE STOCK = 3",
            {"21/01/2026|20260121|2026-01-21 10:30:00"}),
        Lee("SELECT CONVERT(CHAR(6), 'ab') + '|', CONVERT(VARCHAR(3), 'abcdef'), CAST('xy' AS CHAR(3)) + '|'",
            {"ab    ||abc|xy |"}),
        Lee("SELECT CONVERT(DECIMAL(10,2), 2.675), CONVERT(DECIMAL(10,2), '1.005'), CONVERT(NUMERIC(5,0), -2.5)",
            {"2.68|1.01|-3"}),
        Lee("SELECT CONVERT(DECIMAL(10,1), PRECIO), CAST(CANTIDAD AS DECIMAL(4,1)) FROM ARTICULOS, MOVS "
            "WHERE STOCK = 3 AND ID = 3",
            {"10.3|2.5"}),
        Rechazo("SELECT CONVERT(VARCHAR(20), ALTA) FROM ARTICULOS", "CONVERT de una fecha a texto sin estilo"),
        Rechazo("SELECT CAST(DATEADD(day, 1, ALTA) AS VARCHAR(30)) FROM ARTICULOS", "CAST de una fecha a texto"),
        Lee("SELECT CONVERT(VARCHAR(10), STOCK), CAST(IDARTICULO AS VARCHAR(4)) FROM ARTICULOS WHERE STOCK = 10",
            {"10|   0"}),
        ErrorServidor("SELECT CONVERT(DECIMAL(3,1), 123.45)", 8115),
        ErrorServidor("SELECT CONVERT(DECIMAL(10,2), 'diez')", 8114),
        // LEFT, RIGHT, STR, REPLICATE.
        Lee("SELECT LEFT(DESCRIPCION, 5), RIGHT(DESCRIPCION, 3), RIGHT(IDARTICULO, 0) + '|', LEFT(NULL, 2) "
            "FROM ARTICULOS WHERE STOCK = 3",
            {"ÑANDÚ|che|||NULL"}),
        Lee("SELECT STR(123.45, 6, 1), STR(1234567.89, 7, 2), STR(123.45, 2, 2), STR(2.6), STR(-12.34, 8, 1)",
            {" 123.5|1234568|**|         3|   -12.3"}),
        Lee("SELECT REPLICATE('0', 3) + LTRIM(STR(7)), REPLICATE('ab', -1), REPLICATE('ñ', 2)", {"0007|NULL|ññ"}),
        ErrorServidor("SELECT LEFT('abc', -1)", 536),
        // One pair of parentheses around a SELECT.
        Lee("(SELECT ID FROM MOVS WHERE ID = 2)", {"2"}),
        Lee("(SELECT TOP 1 ID FROM MOVS ORDER BY ID DESC);", {"4"}),
    };
    return c;
}

// A write and a read that shows what it left.
struct Escritura {
    const char* tsql;
    const char* lectura;
    std::vector<const char*> filas;
};

const Escritura kEscrituras[] = {
    {"SELECT IDARTICULO, STOCK INTO ARTICULOS_COPIA FROM ARTICULOS WHERE STOCK > 5",
     "SELECT IDARTICULO, STOCK FROM ARTICULOS_COPIA ORDER BY 1", {"   0003|10", "   0005|7"}},
    {"SELECT ID, CANTIDAD + CANTIDAD AS DOBLE INTO #MOVS2 FROM MOVS WHERE ID < 3",
     "SELECT SUM(DOBLE) FROM #MOVS2", {"6"}},
    {"UPDATE MOVS SET NROLOTE = 'X ' WHERE NROLOTE = 'L251215-21 '",
     "SELECT ID, NROLOTE + '|' FROM MOVS WHERE NROLOTE LIKE 'x%' ORDER BY ID", {"1|X |", "4|X |"}},
    {"INSERT INTO MOVS (ID, IDARTICULO, CANTIDAD, NUMERO) VALUES (9, '   0009', 1 + 1, '0' + '9')",
     "SELECT CANTIDAD, NUMERO FROM MOVS WHERE ID = 9", {"2|09"}},
    {"CREATE TABLE AGENDA (CUANDO DATETIME)\r\nINSERT INTO AGENDA VALUES ('2026-01-21 00:00:00'), ('20260121')",
     "SELECT COUNT(*) FROM AGENDA WHERE CUANDO = '20260121'", {"2"}},
    {"UPDATE ARTICULOS SET ALTA = DATEADD(day, 1, ALTA), DESCRIPCION = LEFT(DESCRIPCION, 3) WHERE STOCK = 10",
     "SELECT DESCRIPCION, CONVERT(VARCHAR(10), ALTA, 103) FROM ARTICULOS WHERE ALTA = '20260122'", {"Tor|22/01/2026"}},
};

TEST_F(ComoServidor, CadaLecturaDaLasFilasOElErrorDelServidor) {
    for (const Caso& c : Lecturas()) Comprobar(c);
}

TEST_F(ComoServidor, CadaEscrituraDejaLoQueDejaElServidor) {
    for (const Escritura& e : kEscrituras) {
        SCOPED_TRACE(e.tsql);
        cn.BeginTrans();
        cn.Execute(QString::fromUtf8(e.tsql));
        ComprobarLectura(e.lectura, e.filas);
        cn.RollbackTrans();
    }
}

TEST_F(ComoServidor, ElAliasEscritoConIgualNombraLaColumna) {
    Recordset rs;
    rs.Open(QString::fromUtf8("SELECT 'Código' = LTRIM(IDARTICULO), Descripcion = DESCRIPCION, \"Año\" = YEAR(ALTA), "
                              "'it''s' = 1 FROM ARTICULOS"),
            cn);
    const QStringList esperados = {QString::fromUtf8("Código"), "Descripcion", QString::fromUtf8("Año"), "it's"};
    for (int i = 0; i < esperados.size(); ++i) EXPECT_EQ(rs.Fields()[i].Name(), esperados[i]);
}

// A code with letters beyond A-Z is still found through the column's index.
TEST_F(ComoServidor, UnCodigoConEnesUsaElIndiceDeLaColumna) {
    Recordset rs = cn.Execute(QString::fromUtf8("EXPLAIN QUERY PLAN SELECT STOCK FROM ARTICULOS WHERE IDARTICULO = 'ñu-1 '"));
    const std::vector<QString> plan = Leer(rs);
    ASSERT_FALSE(plan.empty());
    EXPECT_TRUE(std::any_of(plan.begin(), plan.end(), [](const QString& p) { return p.contains(QStringLiteral("USING INDEX")); }));
    for (const QString& paso : plan) EXPECT_FALSE(paso.contains(QStringLiteral("SCAN"))) << paso.toStdString();
}

// A view or trigger is stored in the file and run by other tools too, which
// lack the program's functions: what needs one is refused there.
TEST_F(ComoServidor, UnObjetoGuardadoNoUsaLasFuncionesDelPrograma) {
    const std::pair<const char*, const char*> rechazos[] = {
        {"CREATE VIEW V1 AS SELECT IDDEPOSITO + IDPOSICION AS X FROM MOVS", "+"},
        {"CREATE VIEW V2 AS SELECT DATEADD(day, 1, ALTA) AS X FROM ARTICULOS", "DATEADD"},
        {"CREATE VIEW V4 AS SELECT IDARTICULO FROM ARTICULOS WHERE CHARINDEX('ñ', DESCRIPCION) > 0", "CHARINDEX"},
        {"CREATE TRIGGER T1 AFTER INSERT ON MOVS BEGIN UPDATE ARTICULOS SET STOCK = 0 "
         "WHERE CHARINDEX('x', NEW.NUMERO) = 0; END",
         "CHARINDEX"},
    };
    for (const auto& [sql, motivo] : rechazos) {
        SCOPED_TRACE(sql);
        const VbError e = Falla(cn, QString::fromUtf8(sql));
        EXPECT_EQ(cn.Errors()[0].NativeError(), err::kSyntax) << e.what();
        EXPECT_TRUE(e.Description().contains(QString::fromUtf8(motivo) + QStringLiteral(" en un objeto"))) << e.what();
    }
    cn.Execute("CREATE VIEW V3 AS SELECT CANTIDAD + 1 AS X, 'a' + 'b' AS Y FROM MOVS WHERE ID = 1");
    Recordset rs;
    rs.Open("SELECT X, Y FROM V3", cn);
    EXPECT_EQ(Leer(rs), std::vector<QString>{"6|ab"});
    rs.Close();
    // UPPER and a plain LIKE are stored as the engine's, which every tool has.
    cn.Execute("CREATE VIEW V5 AS SELECT UPPER(DESCRIPCION) + '|' AS X FROM ARTICULOS WHERE DESCRIPCION LIKE 'NU%'");
    rs.Open("SELECT X FROM V5", cn);
    EXPECT_EQ(Leer(rs), std::vector<QString>{"NUEZ|"});
    rs.Close();
    rs.Open("SELECT sql FROM sqlite_master WHERE name = 'V5'", cn);
    EXPECT_FALSE(Leer(rs).front().contains(QStringLiteral("vq_")));
}

// The server gets every statement exactly as written.
TEST(ServidorDeSentencias, RecibeCadaTextoSinCambios) {
    ServidorFalso srv;
    RegistroFalso registro(srv);
    std::vector<QString> enviados;
    Connection cn;
    cn.Open("PROVIDER=SQLOLEDB;Server=SRV01;Database =TIENDA;UId=usr;Pwd=p;");
    for (const Caso& c : Lecturas()) {
        Recordset rs;
        rs.Open(QString::fromUtf8(c.tsql), cn);
        enviados.push_back(QString::fromUtf8(c.tsql));
    }
    for (const Escritura& e : kEscrituras) {
        cn.Execute(QString::fromUtf8(e.tsql));
        enviados.push_back(QString::fromUtf8(e.tsql));
    }
    EXPECT_EQ(srv.sentencias, enviados);
}

}  // namespace
