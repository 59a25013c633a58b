// Everyday statement forms of generated scripts and of the server's writes:
// INSERT without INTO, bracketed types, blanks around the schema's dot,
// UPDATE and DELETE with joins, TOP PERCENT and WITH TIES, ANY/SOME/ALL,
// TRUNCATE TABLE; and the refusals of what stays out, each naming what it
// refuses and quoting the statement as written.
#include "ComoServidor.h"

using namespace vq;
using namespace prueba::servidor;

namespace {

// A target table and a source whose join key holds twins of every spelling
// (case, accents, trailing blanks), and one key the source holds twice.
const char* const kTablas =
    "CREATE TABLE TW (ID INT IDENTITY(1,1) PRIMARY KEY, K VARCHAR(10), N INT, NOTA VARCHAR(20))\r"
    "INSERT TW (K, N, NOTA) VALUES ('Muñoz', 1, 'a'), ('ÑANDÚ', 2, 'b'), ('x  ', 3, 'c'), ('sin', 4, 'd'), "
    "('dos', 5, 'e')\r"
    "CREATE TABLE TW2 (K VARCHAR(10), M INT)\r"
    "INSERT TW2 VALUES ('MUÑOZ', 10), ('ñandú  ', 20), ('X', 30), ('dos', 50), ('DOS', 50), ('otro', 99)";

const char* const kLeerTw = "SELECT ID, K, N, NOTA FROM TW ORDER BY ID";

class FormasEscritura : public ComoServidor {
protected:
    void SetUp() override {
        ComoServidor::SetUp();
        cn.Execute(QString::fromUtf8(kTablas));
    }

    // A write the server refuses with its error `nativo`.
    void Falla(const char* tsql, long nativo) {
        SCOPED_TRACE(tsql);
        try {
            cn.Execute(QString::fromUtf8(tsql));
            ADD_FAILURE() << "el servidor da el error " << nativo;
        } catch (const VbError& e) {
            EXPECT_EQ(cn.Errors()[0].NativeError(), nativo) << e.what();
        }
    }
};

// A batch and what a read shows after it; or the server's error, nothing left of the batch.
struct Lote {
    const char* tsql;
    std::vector<const char*> filas;
    long nativo = 0;
    const char* lectura = kLeerTw;
};

const std::vector<const char*> kTwInicial = {"1|Muñoz|1|a", "2|ÑANDÚ|2|b", "3|x  |3|c", "4|sin|4|d", "5|dos|5|e"};

const std::vector<Lote>& LotesDeEscritura() {
    static const std::vector<Lote> l = {
        // The server's join forms of UPDATE: each target row once, the text
        // keys matched by the rule (case, accents, trailing blanks).
        {"UPDATE t SET t.N = s.M FROM TW t JOIN TW2 s ON t.K = s.K",
         {"1|Muñoz|10|a", "2|ÑANDÚ|20|b", "3|x  |30|c", "4|sin|4|d", "5|dos|50|e"}},
        {"UPDATE TW SET N = s.M, NOTA = TW.NOTA + 'z' FROM TW INNER JOIN TW2 AS s ON TW.K = s.K WHERE s.M > 15",
         {"1|Muñoz|1|a", "2|ÑANDÚ|20|bz", "3|x  |30|cz", "4|sin|4|d", "5|dos|50|ez"}},
        {"UPDATE dbo.TW SET N = s.M FROM TW2 s WHERE TW.K = s.K AND s.M < 25",
         {"1|Muñoz|10|a", "2|ÑANDÚ|20|b", "3|x  |3|c", "4|sin|4|d", "5|dos|5|e"}},
        {"UPDATE t SET N = ISNULL(s.M, 0) FROM TW t LEFT JOIN TW2 s ON s.K = t.K WHERE t.ID >= 3",
         {"1|Muñoz|1|a", "2|ÑANDÚ|2|b", "3|x  |30|c", "4|sin|0|d", "5|dos|50|e"}},
        // What the join writes is converted as the column's type: 245, nothing written.
        {"UPDATE t SET t.N = s.K FROM TW t JOIN TW2 s ON t.K = s.K", kTwInicial, 245},
        // DELETE with a join: the target's rows the join finds, once each.
        {"DELETE t FROM TW t JOIN TW2 s ON t.K = s.K WHERE s.M <= 30", {"4|sin|4|d", "5|dos|5|e"}},
        {"DELETE FROM TW FROM TW JOIN TW2 ON TW.K = TW2.K", {"4|sin|4|d"}},
        {"DELETE TW FROM TW2 s INNER JOIN TW ON s.K = TW.K WHERE s.M = 50", {"1|Muñoz|1|a", "2|ÑANDÚ|2|b", "3|x  |3|c", "4|sin|4|d"}},
        // DELETE TOP (n): any n rows, as the server deletes them.
        {"DELETE TOP (2) FROM TW WHERE N > 1", {"3"}, 0, "SELECT COUNT(*) FROM TW"},
        // INSERT without INTO, from VALUES and from a SELECT.
        {"INSERT TW (K, N) VALUES ('g', 6)\rINSERT dbo . TW SELECT K, M, NULL FROM TW2 WHERE M = 99",
         {"6|g|6|NULL", "7|otro|99|NULL"}, 0, "SELECT ID, K, N, NOTA FROM TW WHERE ID > 5 ORDER BY ID"},
        // TRUNCATE TABLE empties the table and numbers its identity from 1 again.
        {"TRUNCATE TABLE TW\rINSERT INTO TW (K) VALUES ('nuevo')", {"1|nuevo|NULL|NULL"}},
    };
    return l;
}

TEST_F(FormasEscritura, LasEscriturasConJoinDejanLoQueDejaElServidor) {
    for (const Lote& e : LotesDeEscritura()) ComprobarEscritura(e.tsql, e.nativo, e.lectura, e.filas);
}

// A script as the server's tools generate it: bracketed names and types,
// the schema with blanks around its dot, a comma before the closing parenthesis.
TEST_F(FormasEscritura, UnGuionGeneradoCreaLaTablaComoElServidor) {
    cn.Execute(
        "CREATE TABLE [dbo].[TA_FAMILIAS](\r\n"
        "\t[id] [int] IDENTITY(1,1) NOT NULL,\r\n"
        "\t[n] [varchar](5) NULL,\r\n"
        "\t[precio] [numeric](18, 4) NULL,\r\n"
        ")\r\n"
        "INSERT [dbo].[TA_FAMILIAS] ([n], [precio]) VALUES (N'Ñu', 1.23456)\r\n"
        "INSERT INTO dbo . TA_FAMILIAS (n, precio) VALUES ('b', '2')");
    ComprobarLectura("SELECT f.id, f.n, f.precio FROM dbo . TA_FAMILIAS f ORDER BY 1", {"1|Ñu|1.2346", "2|b|2"});
    cn.Execute("CREATE VIEW V_TA_FAMILIAS AS SELECT id, n FROM TA_FAMILIAS");
    ComprobarLectura("SELECT n FROM dbo . v_ta_familias WHERE id = 2", {"b"});
    Falla("INSERT [dbo].[TA_FAMILIAS] (n) VALUES ('123456')", 8152);
    Comprobar(ErrorServidor("SELECT * FROM dbo . NO_EXISTE", 208));
}

// TRUNCATE TABLE of a table another's foreign key references: the server's 4712.
TEST_F(FormasEscritura, TruncateDeUnaTablaReferenciadaEsElError4712) {
    cn.Execute("CREATE TABLE PADRE (ID INT PRIMARY KEY)\rCREATE TABLE HIJO (ID INT, P INT REFERENCES PADRE (ID))\r"
               "INSERT INTO PADRE VALUES (1)");
    Falla("TRUNCATE TABLE PADRE", 4712);
    ComprobarLectura("SELECT COUNT(*) FROM PADRE", {"1"});
    cn.Execute("INSERT INTO HIJO VALUES (1, 1)\rTRUNCATE TABLE HIJO");
    ComprobarLectura("SELECT COUNT(*) FROM HIJO", {"0"});
}

// Reads: TOP PERCENT (rounded up), WITH TIES, and the quantified comparisons.
const std::vector<Caso>& Lecturas() {
    static const std::vector<Caso> c = {
        Lee("SELECT TOP 50 PERCENT ID FROM MOVS ORDER BY ID", {"1", "2"}),
        Lee("SELECT TOP 40 PERCENT IDARTICULO FROM ARTICULOS ORDER BY IDARTICULO DESC", {"   0006", "   0005", "   0004"}),
        Lee("SELECT TOP (1) PERCENT ID FROM MOVS WHERE CANTIDAD > 0 ORDER BY ID", {"1"}),
        Lee("SELECT TOP 0 PERCENT ID FROM MOVS", {}),
        ErrorServidor("SELECT TOP 101 PERCENT ID FROM MOVS", 1031),
        Lee("SELECT TOP (1) WITH TIES IDARTICULO FROM MOVS ORDER BY IDDEPOSITO", {"   0001", "   0001", "   0003"}),
        Lee("SELECT TOP 2 WITH TIES ID, IDPOSICION FROM MOVS ORDER BY IDPOSICION DESC, ID", {"3|B-02", "1|A-01"}),
        ErrorServidor("SELECT TOP 1 WITH TIES ID FROM MOVS", 1062),
        Lee("SELECT IDARTICULO FROM ARTICULOS WHERE IDARTICULO = ANY (SELECT IDARTICULO FROM MOVS WHERE CANTIDAD > 1) "
            "ORDER BY 1",
            {"   0001", "   0002", "   0003"}),
        Lee("SELECT NOMBRE FROM TA_USUARIOS WHERE NOMBRE = SOME (SELECT 'muñoz') ORDER BY 1", {"Muñoz"}),
        Lee("SELECT ID FROM MOVS WHERE ID <> ALL (SELECT ORDENINGRESO FROM MOVS WHERE ID = 3) ORDER BY 1", {"1", "2", "4"}),
        Lee("SELECT ID FROM MOVS WHERE ID != ALL (SELECT ORDENINGRESO FROM MOVS WHERE ID > 2)", {}),  // a NULL among them
        Lee("SELECT NOMBRE FROM TA_USUARIOS WHERE NOMBRE <> ALL (SELECT 'PEREZ ' UNION ALL SELECT 'jose ñúñez') "
            "ORDER BY 1",
            {"José Ñúñez", "Muñoz"}),
        // The others would take the value into the subquery: refused by name.
        Rechazo("SELECT ID FROM MOVS WHERE CANTIDAD > ALL (SELECT CANTIDAD FROM MOVS WHERE ID > 2)", "> ALL (subconsulta)"),
        Rechazo("SELECT ID FROM MOVS WHERE ORDENINGRESO <> ANY (SELECT 1)", "<> ANY (subconsulta)"),
        // Numbers are no texts: a UNION, EXCEPT or INTERSECT of them runs.
        Lee("SELECT 1 EXCEPT SELECT 2", {"1"}),
        Lee("SELECT ID FROM MOVS INTERSECT SELECT 2 ORDER BY 1", {"2"}),
    };
    return c;
}

TEST_F(ComoServidor, TopPorcentajeConEmpatesYComparacionesCuantificadas) {
    for (const Caso& c : Lecturas()) Comprobar(c);
}

// What stays refused names what it refuses, and quotes the statement as
// written, not as translated.
TEST_F(ComoServidor, LoQueNoSeAdmiteSeNombraYSeCitaComoSeEscribio) {
    const std::pair<Caso, const char*> casos[] = {
        {Rechazo("CREATE SCHEMA ventas", "CREATE SCHEMA"), "CREATE SCHEMA ventas"},
        {Rechazo("CREATE TYPE dbo.Codigo FROM varchar(25)", "CREATE TYPE"), "CREATE TYPE dbo.Codigo"},
        {Rechazo("SELECT STRING_ESCAPE(DESCRIPCION, 'json') FROM ARTICULOS", "la función STRING_ESCAPE"), nullptr},
        {Rechazo("SELECT ID FROM MOVS WHERE CANTIDAD > ANY (SELECT STOCK FROM ARTICULOS)", "> ANY (subconsulta)"),
         "SELECT ID FROM MOVS WHERE CANTIDAD > ANY (SELECT STOCK FROM ARTICULOS)"},
        {Rechazo("UPDATE TOP (1) ARTICULOS SET STOCK = 0 WHERE DESCRIPCION > 'm'", "TOP en UPDATE"),
         "UPDATE TOP (1) ARTICULOS SET STOCK = 0 WHERE DESCRIPCION > 'm'"},
        {Rechazo("SELECT TOP 5 WITH TIES IDARTICULO FROM MOVS WHERE NROLOTE < 'm' ORDER BY 1", "ORDER BY por posición"),
         "WHERE NROLOTE < 'm' ORDER BY 1"},
    };
    for (const auto& [c, cita] : casos) {
        Comprobar(c);
        if (!cita) continue;
        try {
            cn.Execute(QString::fromUtf8(c.tsql));
        } catch (const VbError& e) {
            EXPECT_TRUE(e.Description().contains(QString::fromUtf8(cita))) << e.what();
            EXPECT_FALSE(e.Description().contains(QStringLiteral("vq_"))) << e.what();
        }
    }
}

TEST(ServidorDeSentencias, RecibeLasFormasDeEscrituraSinCambios) {
    std::vector<Caso> casos = Lecturas();
    for (const Lote& l : LotesDeEscritura()) casos.push_back(Lee(l.tsql, {}));
    LleganSinCambiosAlServidor(casos);
}

}  // namespace
