// What the embedded database passes to its engine: the constructs whose
// engine meaning is the server's, or that a pass translates. Anything else
// is refused by its name before any statement of the batch runs; a name
// written in brackets is a name whatever it spells; a computed column
// without an alias has no name, as on the server.
#include "ComoServidor.h"

using namespace vq;
using namespace prueba::servidor;

namespace {

class Admitidos : public ComoServidor {
protected:
    void SetUp() override {
        ComoServidor::SetUp();
        cn.Execute("CREATE TABLE PALABRAS ([LIMIT] INTEGER, [GLOB] VARCHAR(10), [APPLY] VARCHAR(10), \"KEY\" INTEGER)");
        cn.Execute(QString::fromUtf8("INSERT INTO PALABRAS VALUES (1, 'g*', 'Ñu''s', 7)"));
    }
};

const std::vector<Caso>& Casos() {
    static const std::vector<Caso> c = {
        // The server's constructs the engine has no form of.
        Rechazo("SELECT a.IDARTICULO, m.ID FROM ARTICULOS a OUTER APPLY (SELECT TOP 1 ID FROM MOVS "
                "WHERE IDARTICULO = a.IDARTICULO) m",
                "no admite OUTER APPLY"),
        Rechazo("SELECT a.IDARTICULO FROM ARTICULOS a CROSS APPLY (SELECT ID FROM MOVS) m", "no admite CROSS APPLY"),
        // Paging: the server's OFFSET ... FETCH, never the engine's LIMIT.
        Lee("SELECT ID FROM MOVS ORDER BY ID OFFSET 1 ROWS FETCH NEXT 2 ROWS ONLY", {"2", "3"}),
        Lee("SELECT ID FROM MOVS ORDER BY NROLOTE DESC, ID OFFSET 2 ROW", {"2", "3"}),
        Lee("SELECT NUMERO FROM MOVS WHERE ID IN (SELECT ID FROM MOVS ORDER BY IDPOSICION, ID OFFSET 0 ROWS "
            "FETCH FIRST 2 ROWS ONLY) ORDER BY ID",
            {"00000012", "12"}),
        Lee("SELECT IDARTICULO FROM ARTICULOS UNION SELECT IDARTICULO FROM MOVS ORDER BY 1 OFFSET 4 ROWS "
            "FETCH NEXT 9 ROWS ONLY",
            {"   0005", "   0006"}),
        Rechazo("SELECT ID FROM MOVS ORDER BY ID LIMIT 2", "no admite LIMIT"),
        Rechazo("SELECT ID FROM MOVS ORDER BY ID LIMIT 2 OFFSET 1", "no admite LIMIT"),
        Rechazo("SELECT ID FROM MOVS OFFSET 1 ROWS", "no admite OFFSET sin ORDER BY"),
        Rechazo("SELECT TOP 2 ID FROM MOVS ORDER BY ID OFFSET 1 ROWS", "no admite TOP con OFFSET"),
        Rechazo("SELECT ID FROM MOVS ORDER BY ID OFFSET -1 ROWS", "no admite OFFSET sin un número entero"),
        Rechazo("SELECT ID FROM MOVS ORDER BY ID OFFSET 1 ROWS FETCH NEXT 0 ROWS ONLY", "no admite FETCH de cero"),
        Rechazo("SELECT ID FROM MOVS ORDER BY ID OFFSET 1 ROWS FETCH NEXT 2 ROWS", "no admite FETCH sin la forma"),
        Rechazo("SELECT ID FROM MOVS ORDER BY ID FETCH NEXT 2 ROWS ONLY", "no admite FETCH sin OFFSET"),
        Rechazo("INSERT INTO MOVS (ID) OUTPUT INSERTED.ID VALUES (9)", "no admite OUTPUT INSERTED"),
        Rechazo("DELETE FROM MOVS OUTPUT DELETED.ID WHERE ID = 1", "no admite OUTPUT DELETED"),
        Rechazo("MERGE MOVS AS t USING ARTICULOS AS s ON t.IDARTICULO = s.IDARTICULO "
                "WHEN MATCHED THEN UPDATE SET t.ID = 1;",
                "no admite la instrucción MERGE"),
        Rechazo("SELECT DATENAME(month, ALTA) FROM ARTICULOS", "no admite la función DATENAME"),
        Rechazo("SELECT dbo.Saldo(ID) FROM MOVS", "no admite la función dbo.Saldo"),
        Rechazo("SELECT ID FROM MOVS WHERE ID !< 2", "no admite el operador !<"),
        Rechazo("SELECT CAST(ID AS UNIQUEIDENTIFIER) FROM MOVS", "no admite el tipo UNIQUEIDENTIFIER"),
        // Names the engine knows with a meaning of its own.
        Rechazo("SELECT ID FROM MOVS WHERE ID == 1", "no admite el operador =="),
        Rechazo("SELECT NROLOTE || 'x' FROM MOVS", "no admite el operador ||"),
        ErrorServidor("SELECT `ID` FROM MOVS", 102),
        Rechazo("SELECT ID FROM MOVS WHERE NROLOTE GLOB 'L*'", "no admite GLOB"),
        Rechazo("SELECT ID FROM MOVS WHERE NROLOTE REGEXP 'L'", "no admite REGEXP"),
        Rechazo("SELECT ID FROM MOVS WHERE NROLOTE ISNULL", "no admite ISNULL"),
        Rechazo("SELECT ID FROM MOVS WHERE NROLOTE NOTNULL", "no admite NOTNULL"),
        Rechazo("SELECT ID FROM MOVS WHERE NROLOTE IS 'x'", "no admite IS sin NULL"),
        ErrorServidor("SELECT IFNULL(NROLOTE, 'x') FROM MOVS", 195),
        ErrorServidor("SELECT SUBSTR(NUMERO, 1, 2) FROM MOVS", 195),
        ErrorServidor("SELECT INSTR(NUMERO, '1') FROM MOVS", 195),
        ErrorServidor("SELECT PRINTF('%05d', ID) FROM MOVS", 195),
        ErrorServidor("SELECT LENGTH(NROLOTE) FROM MOVS", 195),
        Rechazo("SELECT MAX(ID, 2) FROM MOVS", "no admite MAX con más de un argumento"),
        // Grouping: a column neither grouped nor aggregated is the server's
        // error (the engine would give any row's value).
        ErrorServidor("SELECT IDDEPOSITO, COUNT(*) FROM MOVS GROUP BY IDARTICULO", 8120),
        ErrorServidor("SELECT IDARTICULO, CANTIDAD * 2 AS Doble FROM MOVS GROUP BY IDARTICULO", 8120),
        ErrorServidor("SELECT m.IDARTICULO, a.STOCK FROM MOVS m JOIN ARTICULOS a ON a.IDARTICULO = m.IDARTICULO "
                      "GROUP BY m.IDARTICULO", 8120),
        ErrorServidor("SELECT IDARTICULO, SUM(CANTIDAD) FROM MOVS GROUP BY IDARTICULO ORDER BY NROLOTE", 8127),
        ErrorServidor("SELECT NROLOTE, COUNT(*) FROM MOVS", 8120),
        Lee("SELECT COUNT(*), MAX(NUMERO), (SELECT MIN(ID) FROM MOVS) + 1 FROM MOVS WHERE IDDEPOSITO = '0001'",
            {"3|7|2"}),
        Lee("SELECT IDARTICULO, (SELECT COUNT(*) FROM MOVS n WHERE n.IDARTICULO = m.IDARTICULO) FROM MOVS m "
            "WHERE ID = 1", {"   0001|2"}),
        Lee("SELECT IDARTICULO AS Art, COUNT(*) AS N FROM MOVS WITH (NOLOCK) GROUP BY IDARTICULO ORDER BY N DESC, Art",
            {"   0001|2", "   0002|1", "   0003|1"}),
        Lee("SELECT LEFT(NUMERO, 2) + 'x', COUNT(*) FROM MOVS GROUP BY LEFT(NUMERO, 2) ORDER BY LEFT(NUMERO, 2)",
            {"00x|1", "12x|1", "7x|1", "x1x|1"}),
        Lee("SELECT IDARTICULO, (SELECT COUNT(*) FROM ARTICULOS a WHERE a.IDARTICULO = m.IDARTICULO) FROM MOVS m "
            "GROUP BY IDARTICULO ORDER BY 1",
            {"   0001|1", "   0002|1", "   0003|1"}),
        Rechazo("SELECT CURRENT_TIMESTAMP", "no admite CURRENT_TIMESTAMP"),
        Rechazo("SELECT m.ID FROM MOVS m NATURAL JOIN MOVS", "no admite NATURAL"),
        Rechazo("SELECT m.ID FROM MOVS m JOIN MOVS n USING (ID)", "no admite USING"),
        Rechazo("INSERT OR REPLACE INTO MOVS (ID) VALUES (1)", "no admite REPLACE"),
        Rechazo("UPDATE MOVS SET ID = 5 WHERE ID = 1 RETURNING ID", "no admite RETURNING"),
        ErrorServidor("SELECT * FROM json_each('[1]')", 195),
        Rechazo("CREATE TEMP TABLE T2 (ID INT)", "no admite TEMP"),
        Rechazo("CREATE TABLE T3 (ID, NOMBRE)", "no admite una columna sin tipo"),
        Rechazo("VACUUM", "no admite la instrucción VACUUM"),
        // The engine's own statements: only the forms the program sends
        // (PRAGMA data_version, EXPLAIN [QUERY PLAN] of a SELECT the lists pass).
        Rechazo("PRAGMA journal_mode = DELETE", "no admite PRAGMA journal_mode"),
        Rechazo("PRAGMA writable_schema = ON", "no admite PRAGMA writable_schema"),
        Rechazo("PRAGMA foreign_keys = OFF", "no admite PRAGMA foreign_keys"),
        Rechazo("PRAGMA foreign_keys = 0", "no admite PRAGMA foreign_keys"),
        Rechazo("PRAGMA writable_schema = 1", "no admite PRAGMA writable_schema"),
        Rechazo("PRAGMA table_info(ARTICULOS)", "no admite PRAGMA table_info"),
        Rechazo("pragma data_version = 1", "no admite PRAGMA data_version"),
        Rechazo("PRAGMA main.data_version", "no admite PRAGMA main"),
        Rechazo("EXPLAIN DELETE FROM MOVS", "no admite EXPLAIN DELETE"),
        Rechazo("EXPLAIN QUERY PLAN UPDATE MOVS SET ID = 5", "no admite EXPLAIN QUERY PLAN UPDATE"),
        Rechazo("EXPLAIN QUERY PLAN SELECT ID FROM MOVS WHERE NROLOTE GLOB 'L*'", "no admite GLOB"),
        ErrorServidor("EXPLAIN SELECT SUBSTR(NUMERO, 1, 2) FROM MOVS", 195),
        // A write's target named by its table where its FROM gives that table an alias.
        Rechazo("UPDATE MOVS SET CANTIDAD = a.STOCK FROM MOVS m JOIN ARTICULOS a ON a.IDARTICULO = m.IDARTICULO",
                "no admite UPDATE MOVS ... FROM que le da un alias"),
        Rechazo("DELETE MOVS FROM MOVS m JOIN ARTICULOS a ON a.IDARTICULO = m.IDARTICULO WHERE a.STOCK = 0",
                "no admite DELETE MOVS ... FROM que le da un alias"),
        Rechazo("CREATE TRIGGER TR_MOVS ON MOVS AFTER INSERT AS UPDATE ARTICULOS SET STOCK = 0",
                "no admite CREATE TRIGGER ... ON ... AS"),
        ErrorServidor("SELECT ID FROM MOVS WHERE ID = @id", 137),
        Rechazo("SET DATEFORMAT dmy", "no admite SET DATEFORMAT"),
        // Functions the server has and the engine lacks or reads otherwise.
        Rechazo("SELECT SOUNDEX(NROLOTE) FROM MOVS", "no admite la función SOUNDEX"),
        Rechazo("SELECT CHOOSE(2, 'a', 'b')", "no admite la función CHOOSE"),
        Rechazo("SELECT LOG(1.5)", "no admite la función LOG"),
        // The functions passed to the engine as written: the server's value.
        Lee("SELECT COALESCE(NULL, NROLOTE, 'x'), ABS(-3), ABS(CANTIDAD), LTRIM('  a '), RTRIM(' a  ') FROM MOVS "
            "WHERE ID = 2",
            {"|3|2|a | a"}),
        Lee("SELECT COALESCE(NROLOTE, IDPOSICION) FROM MOVS ORDER BY ID", {"L251215-21", "", "B-02", "l251215-21"}),
        Lee("SELECT COUNT(*), COUNT(NROLOTE), COUNT(DISTINCT IDDEPOSITO), SUM(ORDENINGRESO), MIN(NUMERO), MAX(ID) "
            "FROM MOVS",
            {"4|3|2|6|00000012|4"}),
        Lee("SELECT SUM(ID), MAX(NUMERO), COUNT(*) FROM MOVS WHERE ID > 9", {"NULL|NULL|0"}),
        // The statement forms the program writes pass as they are.
        Lee("WITH Pares(ID, DOBLE) AS (SELECT ID, ID * 2 FROM MOVS WHERE ID < 3) SELECT DOBLE FROM Pares ORDER BY ID",
            {"2", "4"}),
        Lee("SELECT TOP 1 m.ID FROM dbo.MOVS m (NOLOCK) JOIN ARTICULOS a WITH (NOLOCK, ROWLOCK) "
            "ON a.IDARTICULO = m.IDARTICULO WHERE NOT m.NROLOTE IS NULL AND a.STOCK IS NOT NULL ORDER BY m.ID DESC",
            {"4"}),
        // A text literal is a value, never a table or column name (the engine
        // would read one there; the server refuses it with 102).
        ErrorServidor("SELECT COUNT(*) FROM 'ARTICULOS'", 102),
        ErrorServidor("SELECT COUNT(*) FROM N'ARTICULOS'", 102),
        ErrorServidor("SELECT COUNT(*) FROM main.'ARTICULOS'", 102),
        ErrorServidor("SELECT COUNT(*) FROM dbo.'ARTICULOS'", 102),
        ErrorServidor("SELECT COUNT(*) FROM MOVS, 'ARTICULOS'", 102),
        // The engine's own schemas are none of the server's.
        ErrorServidor("SELECT COUNT(*) FROM main.ARTICULOS", 208),
        ErrorServidor("SELECT COUNT(*) FROM MOVS m JOIN temp.ARTICULOS a ON a.IDARTICULO = m.IDARTICULO", 208),
        ErrorServidor("SELECT a.IDARTICULO FROM ARTICULOS a JOIN 'MOVS' m ON m.IDARTICULO = a.IDARTICULO", 102),
        ErrorServidor("SELECT a.IDARTICULO FROM ARTICULOS a JOIN MOVS m ON m.IDARTICULO = a.IDARTICULO, 'MOVS'", 102),
        ErrorServidor("SELECT ID FROM MOVS WHERE IDARTICULO IN (SELECT IDARTICULO FROM N'ARTICULOS')", 102),
        ErrorServidor("SELECT 'MOVS'.ID FROM MOVS", 102),
        ErrorServidor("SELECT MOVS.'ID' FROM MOVS", 102),
        ErrorServidor("SELECT ID FROM MOVS 'm'", 102),
        ErrorServidor("SELECT m.ID FROM MOVS AS N'm'", 102),
        ErrorServidor("SELECT ID FROM (SELECT ID FROM MOVS) AS 'd'", 102),
        ErrorServidor("WITH 'C' AS (SELECT 1 AS X) SELECT X FROM C", 102),
        ErrorServidor("WITH C AS (SELECT 1 AS X), 'D' AS (SELECT 2 AS X) SELECT X FROM C", 102),
        // ... and stays a value everywhere a value is read.
        Lee("SELECT 'ARTICULOS', ID AS 'Num', 'N' = ID FROM MOVS WHERE ID = 1 AND NUMERO <> 'MOVS'", {"ARTICULOS|1|1"}),
        Lee("SELECT m.ID FROM MOVS m JOIN ARTICULOS a ON a.IDARTICULO = m.IDARTICULO AND a.DESCRIPCION <> 'MOVS' "
            "WHERE m.IDPOSICION IN ('A-01', 'B-02') ORDER BY m.ID",
            {"1", "3", "4"}),
        // SELECT ... INTO only after the select list of the outer SELECT.
        ErrorServidor("SELECT ID FROM MOVS WHERE ID = 1 INTO T9", 156),
        ErrorServidor("SELECT ID FROM MOVS WHERE ID = INTO T8 2", 156),
        ErrorServidor("SELECT INTO T7 ID FROM MOVS", 156),
        ErrorServidor("SELECT ID FROM MOVS WHERE NROLOTE = INTO'abc' + NUMERO", 156),
        ErrorServidor("SELECT ID FROM MOVS UNION SELECT ID INTO T6 FROM MOVS", 156),
        ErrorServidor("SELECT TOP 1 INTO T5 FROM MOVS", 156),
        ErrorServidor("SELECT ID INTO 'T4' FROM MOVS", 102),
        ErrorServidor("SELECT ID INTO T3 1 FROM MOVS", 102),
        // Table hints only right after their table.
        ErrorServidor("SELECT ID WITH (NOLOCK) FROM MOVS", 156),
        ErrorServidor("SELECT ID FROM MOVS WHERE ID = 1 WITH (NOLOCK)", 156),
        ErrorServidor("SELECT ID FROM MOVS ORDER BY ID WITH (NOLOCK)", 156),
        Lee("SELECT m.ID FROM MOVS AS m WITH (NOLOCK) JOIN ARTICULOS a (NOLOCK) ON a.IDARTICULO = m.IDARTICULO, "
            "TA_USUARIOS u WITH (NOLOCK) WHERE m.ID = 1 AND u.NOMBRE = 'PEREZ'",
            {"1"}),
        // A name in brackets or quotes is a name, whatever word it spells.
        Lee("SELECT [LIMIT], [GLOB], p.[APPLY], \"KEY\" FROM PALABRAS p WHERE [GLOB] = 'g*'", {"1|g*|Ñu's|7"}),
        Lee("SELECT p.[KEY] + [LIMIT] FROM PALABRAS AS p", {"8"}),
    };
    return c;
}

TEST_F(Admitidos, SoloPasaAlMotorLoQueSignificaLoMismoYRechazaElRestoPorSuNombre) {
    for (const Caso& c : Casos()) Comprobar(c);
}

// The batch is checked whole before any statement of it runs.
TEST_F(Admitidos, UnaInstruccionRechazadaNoDejaCorrerLasAnterioresDelLote) {
    for (const char* lote : {"UPDATE MOVS SET CANTIDAD = 0\rSELECT DATENAME(month, GETDATE())",
                             "DELETE FROM MOVS; SELECT ID FROM MOVS ORDER BY ID LIMIT ALL",
                             "DELETE FROM MOVS\r\nSELECT NoExiste(ID) FROM MOVS"}) {
        SCOPED_TRACE(lote);
        const VbError e = prueba::BaseTemporal::Falla(cn, lote);
        EXPECT_TRUE(e.Description().startsWith(QStringLiteral("La base de datos incorporada no admite")) ||
                    cn.Errors()[0].NativeError() == 195)
            << e.what();
        Recordset rs;
        rs.Open("SELECT SUM(CANTIDAD), COUNT(*) FROM MOVS", cn);
        EXPECT_EQ(Leer(rs), std::vector<QString>{"7|4"});
    }
}

// A literal where the server reads a table or column name, and SELECT ...
// INTO where the server does not read it: the batch is refused whole, and
// no row, table or index is read, changed or added.
TEST_F(Admitidos, UnTextoEnLugarDeUnNombreNoLeeNiCambiaNada) {
    const struct {
        const char* tsql;
        long nativo;
    } casos[] = {
        {"UPDATE 'MOVS' SET CANTIDAD = 0", 102},
        {"UPDATE dbo.'MOVS' SET CANTIDAD = 0 WHERE ID = 1", 102},
        {"UPDATE MOVS SET 'CANTIDAD' = 0", 102},
        {"UPDATE MOVS SET NROLOTE = 'x', 'CANTIDAD' = 0", 102},
        {"DELETE FROM 'MOVS'", 102},
        {"DELETE N'MOVS' WHERE ID > 0", 102},
        {"DELETE FROM main.'MOVS'", 102},
        {"INSERT INTO 'MOVS' (ID, CANTIDAD) VALUES (9, 1)", 102},
        {"INSERT INTO MOVS ('ID', CANTIDAD) VALUES (9, 1)", 102},
        {"INSERT INTO MOVS (ID, CANTIDAD) SELECT ID + 10, CANTIDAD FROM 'MOVS'", 102},
        {"CREATE TABLE 'T9' (A INT)", 102},
        {"CREATE TABLE T9 ('A' INT)", 102},
        {"CREATE INDEX IX9 ON 'MOVS' (ID)", 102},
        {"CREATE VIEW 'V9' AS SELECT ID FROM MOVS", 102},
        {"SELECT ID INTO 'T9' FROM MOVS", 102},
        {"SELECT ID FROM MOVS WHERE ID = 1 INTO T9", 156},
        {"SELECT ID FROM MOVS WHERE ID = INTO T8 2", 156},
        {"SELECT INTO T7 ID FROM MOVS", 156},
        {"UPDATE MOVS SET CANTIDAD = 0 WHERE ID = 1 WITH (ROWLOCK)", 156},
    };
    const QString objetos = "SELECT COUNT(*), MAX(name) FROM sqlite_master";
    Recordset antes;
    antes.Open(objetos, cn);
    const std::vector<QString> esquema = Leer(antes);
    antes.Close();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tsql);
        prueba::BaseTemporal::Falla(cn, QStringLiteral("DELETE FROM MOVS\r") + QString::fromUtf8(c.tsql));
        EXPECT_EQ(cn.Errors()[0].NativeError(), c.nativo) << cn.Errors()[0].Description().toStdString();
        EXPECT_TRUE(cn.Errors()[0].Description().startsWith("Sintaxis incorrecta"))
            << cn.Errors()[0].Description().toStdString();
        ComprobarLectura("SELECT SUM(CANTIDAD), COUNT(*), MAX(NROLOTE) FROM MOVS", {"7|4|L251215-21"});
        Recordset despues;
        despues.Open(objetos, cn);
        EXPECT_EQ(Leer(despues), esquema);
    }
}

// Where the server reads them, SELECT ... INTO (after a WITH too) and the
// hints of an UPDATE, DELETE or INSERT target run as on the server.
TEST_F(Admitidos, SelectIntoYPistasEnSuLugarCorren) {
    cn.Execute("SELECT ID, NROLOTE INTO T6 FROM MOVS WITH (NOLOCK) WHERE ID > 1");
    ComprobarLectura("SELECT COUNT(*), MAX(NROLOTE) FROM T6", {"3|l251215-21"});
    cn.Execute("WITH C AS (SELECT ID FROM MOVS WHERE ID < 3) SELECT ID INTO T5 FROM C");
    ComprobarLectura("SELECT SUM(ID) FROM T5", {"3"});
    long afectadas = 0;
    cn.Execute("UPDATE MOVS WITH (ROWLOCK) SET CANTIDAD = 6 WHERE ID = 1", &afectadas);
    EXPECT_EQ(afectadas, 1);
    cn.Execute("DELETE FROM T6 WITH (ROWLOCK) WHERE ID = 2", &afectadas);
    EXPECT_EQ(afectadas, 1);
    cn.Execute("INSERT INTO T5 WITH (TABLOCK) (ID) SELECT ID FROM MOVS m (NOLOCK) WHERE m.ID = 4", &afectadas);
    EXPECT_EQ(afectadas, 1);
    ComprobarLectura("SELECT SUM(ID) FROM T5", {"7"});
}

// The server names a computed column only by its alias.
TEST_F(Admitidos, UnaColumnaCalculadaSinAliasNoTieneNombre) {
    Recordset rs;
    rs.Open("SELECT 'x', 1 + 1, CANTIDAD + ORDENINGRESO, ID, m.NUMERO, COUNT(*) AS n, 'T' = 1, ID * 2 Doble, "
            "ISNULL(NROLOTE, '') FROM MOVS m WHERE ID = 1 GROUP BY ID, NUMERO, CANTIDAD, ORDENINGRESO, NROLOTE",
            cn);
    QStringList nombres;
    for (int i = 0; i < rs.Fields().Count(); ++i) nombres << rs.Fields()[i].Name();
    EXPECT_EQ(nombres, (QStringList{"", "", "", "ID", "NUMERO", "n", "T", "Doble", ""}));
    EXPECT_EQ(Leer(rs), std::vector<QString>{"x|2|6|1|00000012|1|1|2|L251215-21"});
    rs.Close();
    // A view keeps the names its columns need.
    cn.Execute("CREATE VIEW V_TOTAL AS SELECT ID, CANTIDAD * 2 AS DOBLE FROM MOVS");
    rs.Open("SELECT TOP 1 * FROM V_TOTAL ORDER BY ID", cn);
    EXPECT_EQ(rs.Fields()[1].Name(), "DOBLE");
}

TEST(ServidorDeSentenciasAdmitidas, RecibeCadaTextoSinCambios) { LleganSinCambiosAlServidor(Casos()); }

}  // namespace
