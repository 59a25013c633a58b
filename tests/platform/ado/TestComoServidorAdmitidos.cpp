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
        Rechazo("SELECT CURRENT_TIMESTAMP", "no admite CURRENT_TIMESTAMP"),
        Rechazo("SELECT m.ID FROM MOVS m NATURAL JOIN MOVS", "no admite NATURAL"),
        Rechazo("SELECT m.ID FROM MOVS m JOIN MOVS n USING (ID)", "no admite USING"),
        Rechazo("INSERT OR REPLACE INTO MOVS (ID) VALUES (1)", "no admite REPLACE"),
        Rechazo("UPDATE MOVS SET ID = 5 WHERE ID = 1 RETURNING ID", "no admite RETURNING"),
        ErrorServidor("SELECT * FROM json_each('[1]')", 195),
        Rechazo("CREATE TEMP TABLE T2 (ID INT)", "no admite TEMP"),
        Rechazo("CREATE TABLE T3 (ID, NOMBRE)", "no admite una columna sin tipo"),
        Rechazo("VACUUM", "no admite la instrucción VACUUM"),
        Rechazo("UPDATE MOVS SET CANTIDAD = a.STOCK FROM MOVS JOIN ARTICULOS a ON a.IDARTICULO = MOVS.IDARTICULO",
                "no admite UPDATE ... FROM"),
        Rechazo("DELETE MOVS FROM MOVS JOIN ARTICULOS a ON a.IDARTICULO = MOVS.IDARTICULO WHERE a.STOCK = 0",
                "no admite DELETE ... FROM"),
        Rechazo("CREATE TRIGGER TR_MOVS ON MOVS AFTER INSERT AS UPDATE ARTICULOS SET STOCK = 0",
                "no admite CREATE TRIGGER ... ON ... AS"),
        Rechazo("DECLARE @n INT", "no admite la instrucción DECLARE"),
        Rechazo("SELECT ID FROM MOVS WHERE ID = @id", "no admite la variable o parámetro @id"),
        Rechazo("SET DATEFORMAT dmy", "no admite SET DATEFORMAT"),
        // Functions the server has and the engine lacks or reads otherwise.
        Rechazo("SELECT SPACE(3)", "no admite la función SPACE"),
        Rechazo("SELECT DATALENGTH(NROLOTE) FROM MOVS", "no admite la función DATALENGTH"),
        Rechazo("SELECT CEILING(1.5)", "no admite la función CEILING"),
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
