// The Oracle dialect rewrite and the script splitter.
#include "EntornoDatos.h"
#include "data/DialectoOracle.h"

namespace {

struct Caso {
    const char* sql;
    const char* oracle;
};

TEST(DialectoOracle, TablaDeReglas) {
    const Caso casos[] = {
        {"SELECT LEN(A), X + LEN (B), LEN    (C) FROM T", "SELECT LENGTH(A), X + LENGTH(B), LENGTH(C) FROM T"},
        {"SELECT [Mi Col] FROM [T]", "SELECT \"Mi Col\" FROM \"T\""},
        {"SELECT * FROM T WHERE F >= '15/01/2024' AND N = 'hola'",
         "SELECT * FROM T WHERE F >= TO_DATE('15/01/2024','DD/MM/YYYY') AND N = 'hola'"},
        {"SELECT * FROM T WHERE F = TO_DATE('15/01/2024','DD/MM/YYYY')",
         "SELECT * FROM T WHERE F = TO_DATE('15/01/2024','DD/MM/YYYY')"},
        {"SELECT CHARINDEX('-', CODIGO) FROM T", "SELECT InStr(CODIGO, '-') FROM T"},
        {"SELECT charindex(',', SUBSTRING(A, 1, 3), 2) FROM T", "SELECT InStr(SUBSTR(A, 1, 3), ',', 2) FROM T"},
        {"SELECT CONVERT(NVARCHAR,FECHA,103), CONVERT(INT,N) FROM T",
         "SELECT TO_CHAR(FECHA,'DD/MM/YYYY'), TO_NUMBER(N) FROM T"},
        {"SELECT * FROM T WHERE A = '' OR B='' OR C <> ''", "SELECT * FROM T WHERE A  IS NULL  OR B IS NULL  OR C <> ''"},
        {"SELECT A = '' FROM T", "SELECT A = '' FROM T"},
        {"SELECT ISNULL(A, 0), SUBSTRING(B, 1, 2) FROM T", "SELECT NVL(A, 0), SUBSTR(B, 1, 2) FROM T"},
        {"SELECT TOP 1 A FROM T with(nolock) WHERE B = 1", "SELECT A FROM T WHERE (B = 1) AND ROWNUM <= 1"},
        // The save's numbering read: its lock hints have no Oracle form.
        {"SELECT TOP 1 CONVERT(INT,NUMERO) AS NUMERO FROM V_MV_STOCK_QUIRSEN WITH (UPDLOCK, HOLDLOCK) WHERE TC='TRP' "
         "ORDER BY V_MV_STOCK_QUIRSEN.NUMERO DESC",
         "SELECT * FROM (SELECT TO_NUMBER(NUMERO) AS NUMERO FROM V_MV_STOCK_QUIRSEN WHERE TC='TRP' ORDER BY "
         "V_MV_STOCK_QUIRSEN.NUMERO DESC) WHERE ROWNUM <= 1"},
        // Apostrophes in quoted names and comments are no literals; comments are not code.
        {"SELECT [it's] FROM T WHERE F >= '15/01/2024' -- don't\n",
         "SELECT \"it's\" FROM T WHERE F >= TO_DATE('15/01/2024','DD/MM/YYYY') -- don't\n"},
        {"SELECT [a]]b], [x\"y] FROM T", "SELECT \"a]b\", \"x\"\"y\" FROM T"},
        {"SELECT /* LEN( [x] */ A FROM T -- ISNULL(\n", "SELECT /* LEN( [x] */ A FROM T -- ISNULL(\n"},
        // Quoted literals keep their text.
        {"SELECT * FROM T WHERE A = 'LEN ( [x] ISNULL( CHARINDEX(' AND B = 'SELECT TOP 5 desktop'",
         "SELECT * FROM T WHERE A = 'LEN ( [x] ISNULL( CHARINDEX(' AND B = 'SELECT TOP 5 desktop'"},
    };
    for (const Caso& c : casos) EXPECT_EQ(DialectoOracle(c.sql), c.oracle) << c.sql;
}

TEST(DialectoOracle, TopDevuelveLasFilasCorrectas) {
    const Caso casos[] = {
        {"SELECT TOP 10 A FROM T", "SELECT A FROM T WHERE ROWNUM <= 10"},
        {"SELECT TOP 10 A FROM T WHERE X = 1 OR Y = 2", "SELECT A FROM T WHERE (X = 1 OR Y = 2) AND ROWNUM <= 10"},
        // Ordered or grouped: the limit applies to the ordered result.
        {"SELECT TOP 10 A FROM T WHERE X = 1 ORDER BY A DESC",
         "SELECT * FROM (SELECT A FROM T WHERE X = 1 ORDER BY A DESC) WHERE ROWNUM <= 10"},
        {"SELECT DISTINCT TOP (3) A, COUNT(*) FROM T GROUP BY A",
         "SELECT * FROM (SELECT DISTINCT A, COUNT(*) FROM T GROUP BY A) WHERE ROWNUM <= 3"},
        // In a subquery, up to its closing parenthesis.
        {"SELECT * FROM T WHERE A = (SELECT TOP 1 B FROM U ORDER BY C) ORDER BY A",
         "SELECT * FROM T WHERE A = (SELECT * FROM (SELECT B FROM U ORDER BY C) WHERE ROWNUM <= 1) ORDER BY A"},
        // Only the word TOP after SELECT.
        {"SELECT desktop, top_n FROM T WHERE A = 1", "SELECT desktop, top_n FROM T WHERE A = 1"},
    };
    for (const Caso& c : casos) EXPECT_EQ(DialectoOracle(c.sql), c.oracle) << c.sql;
}

TEST(DialectoOracle, SoloConUnaConexionOracle) {
    DB_Dll db;
    db.gConnString = "PROVIDER=SQLOLEDB;Server=S;Database =D;UId=D;Pwd=D;";
    EXPECT_EQ(db.ORACLE_Dicc("SELECT LEN(A) FROM T WHERE B = ''"), "SELECT LEN(A) FROM T WHERE B = ''");
    EXPECT_EQ(db.ORACLE_Dicc("len"), "len");
    db.gConnString = "Provider=OraOLEDB.Oracle.1;Data Source=ORCL;User Id=D;Password=D;";
    EXPECT_EQ(db.ORACLE_Dicc("len"), "LENGTH");
    EXPECT_EQ(db.ORACLE_Dicc("Len"), "LENGTH");
    EXPECT_EQ(db.ORACLE_Dicc("ISNULL(A,0)"), "ISNULL(A,0)");  // one word: only LEN changes
    EXPECT_EQ(db.ORACLE_Dicc("SELECT ISNULL(A,0) FROM T"), "SELECT NVL(A,0) FROM T");
}

// The grid's literal search escapes "%", "_", "[" and "!" for the server;
// Oracle gets only the escapes it takes ("[" is a plain letter there).
TEST(DialectoOracle, LaBusquedaLiteralSoloEscapaLoQueOracleAdmite) {
    const Caso casos[] = {
        {"SELECT * FROM T WHERE CONVERT(NVARCHAR(4000),[Descripcion]) LIKE '%a![b]!%c!_d!!e%' ESCAPE '!'",
         "SELECT * FROM T WHERE TO_CHAR(\"Descripcion\") LIKE '%a[b]!%c!_d!!e%' ESCAPE '!'"},
        {"SELECT * FROM T WHERE (A LIKE '%O''![x%' ESCAPE '!' or  B like 'p![%' escape '!')",
         "SELECT * FROM T WHERE (A LIKE '%O''[x%' ESCAPE '!' or  B like 'p[%' escape '!')"},
        {"SELECT * FROM T WHERE A LIKE '#[#%' ESCAPE '#' AND B = '![' AND C LIKE '![%'",
         "SELECT * FROM T WHERE A LIKE '[#%' ESCAPE '#' AND B = '![' AND C LIKE '![%'"},
    };
    for (const Caso& c : casos) EXPECT_EQ(DialectoOracle(c.sql), c.oracle) << c.sql;
}

class DialectoOracleServidor : public PruebaDatos {};

TEST_F(DialectoOracleServidor, ElServidorOracleRecibeLaBusquedaSinEscapesQueRechaza) {
    ServidorFalso srv;
    RegistroFalso registro(srv, vq::Motor::Oracle);
    DB_Dll& db = *gDBPrincipal;
    db.gServidor = "ORA#";
    db.gDBName = db.gUsuario = db.gUserPassWord = "ORCL";
    db.OpenServerADODB(false, 3, {}, false, false);
    ASSERT_TRUE(db.gOpenFlag);
    vq::Recordset rs;
    db.AbrirRecordset("SELECT IdArticulo FROM V_MA_ARTICULOS WHERE ( CONVERT(NVARCHAR(4000),[Descripcion]) LIKE "
                      "'%Caño ![1/2]%' ESCAPE '!')",
                      rs);
    ASSERT_FALSE(srv.sentencias.empty());
    EXPECT_EQ(srv.sentencias.back(), "SELECT IdArticulo FROM V_MA_ARTICULOS WHERE ( TO_CHAR(\"Descripcion\") LIKE "
                                     "'%Caño [1/2]%' ESCAPE '!')");
}

TEST(DialectoOracle, ElScriptSeDivideEnSentencias) {
    const QString script =
        "SET NOCOUNT ON\r\nINSERT INTO T VALUES ('UPDATE x')\r\nGO\r\nBEGIN TRANSACTION\r\n"
        "UPDATE T SET A = 1\nGO\nCOMMIT TRANSACTION\r\nDELETE FROM T WHERE FECHA_UPDATE = 1\r\nROLLBACK TRAN";
    const std::vector<QString> esperado = {"INSERT INTO T VALUES ('UPDATE x')", "SET TRANSACTION",
                                           "UPDATE T SET A = 1", "COMMIT", "DELETE FROM T WHERE FECHA_UPDATE = 1",
                                           "ROLLBACK TRAN"};
    EXPECT_EQ(DividirScriptOracle(script), esperado);
    EXPECT_TRUE(DividirScriptOracle("SELECT 1\r\nBEGIN TRAN\r\n").empty());
    // Comments go: with the line breaks made blanks, one would run over what follows.
    const std::vector<QString> sinComentarios = {"INSERT INTO T   VALUES (1)", "UPDATE T SET A = 'it''s'"};
    EXPECT_EQ(DividirScriptOracle("INSERT INTO T -- it's\r\nVALUES (1)\r\nGO\r\n/* DELETE x */UPDATE T SET A = 'it''s'"),
              sinComentarios);
}

}  // namespace
