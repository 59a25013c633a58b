// Whole numbers by their own type (smallint and tinyint keep theirs in
// arithmetic between them, a SUM of them is int, every step of a chain is
// checked) and an IDENTITY column added to a table that has rows. Each row
// is a statement and the server's answer.
#include "ComoServidor.h"

using namespace vq;
using namespace prueba::servidor;

namespace {

const char* const kBultos = R"SQL(
CREATE TABLE BULTOS (
    NRO    INT,
    CAJAS  SMALLINT,
    CAPAS  TINYINT,
    RESTO  TINYINT,
    UNIDAD INT
);
INSERT INTO BULTOS VALUES (1, 30000, 200, 3, 2147483647), (2, 20000, 100, 2, 1), (3, 32767, 255, 0, -2147483647),
    (4, 1, 1, 1, 1)
)SQL";

class EnterosEIdentidad : public ComoServidor {
protected:
    void SetUp() override {
        ComoServidor::SetUp();
        cn.Execute(QString::fromUtf8(kBultos));
    }

    // The server's error number of a batch; 0 when it runs.
    long Error(const char* lote) {
        SCOPED_TRACE(lote);
        try {
            cn.Execute(QString::fromUtf8(lote));
            return 0;
        } catch (const VbError& e) {
            EXPECT_EQ(cn.Errors().Count(), 1) << e.what();
            return cn.Errors()[0].NativeError();
        }
    }
};

// smallint and tinyint between themselves keep their type (220 past it);
// with an int, or summed, they are int (8115 past it); a chain overflows at
// the step that leaves the range, not only at its end.
const std::vector<Caso>& Enteros() {
    static const std::vector<Caso> c = {
        ErrorServidor("SELECT CAJAS + CAJAS FROM BULTOS WHERE NRO = 1", 220),
        ErrorServidor("SELECT CAPAS + CAPAS FROM BULTOS WHERE NRO = 1", 220),
        ErrorServidor("SELECT RESTO - CAPAS FROM BULTOS WHERE NRO = 2", 220),
        ErrorServidor("SELECT CAPAS * CAJAS FROM BULTOS WHERE NRO = 2", 220),
        Lee("SELECT CAJAS + 30000, CAPAS * 2, CAPAS + CAPAS - 300 FROM BULTOS WHERE NRO = 4",
            {"30001|2|-298"}),
        Lee("SELECT CAJAS + 1, CAPAS + 1, CAST(CAJAS AS INT) + CAJAS FROM BULTOS WHERE NRO = 3", {"32768|256|65534"}),
        Lee("SELECT SUM(CAJAS), SUM(CAPAS) FROM BULTOS", {"82768|556"}),
        ErrorServidor("SELECT SUM(CAJAS * 100000) FROM BULTOS", 8115),
        ErrorServidor("SELECT CAJAS * 100000 FROM BULTOS WHERE NRO = 1", 8115),
        ErrorServidor("SELECT CAST(40000 AS SMALLINT)", 220),
        ErrorServidor("SELECT CAST(300 AS TINYINT)", 220),
        ErrorServidor("SELECT CAST(-1 AS TINYINT)", 220),
        ErrorServidor("SELECT CAST(UNIDAD AS SMALLINT) FROM BULTOS WHERE NRO = 1", 220),
        ErrorServidor("SELECT CAST(40000.5 AS SMALLINT)", 8115),
        ErrorServidor("SELECT 2147483647 + 1 - 1", 8115),
        ErrorServidor("SELECT UNIDAD + 1 - 1 FROM BULTOS WHERE NRO = 1", 8115),
        ErrorServidor("SELECT UNIDAD - 2 - UNIDAD FROM BULTOS WHERE NRO = 3", 8115),
        ErrorServidor("SELECT CAJAS + CAJAS - CAJAS FROM BULTOS WHERE NRO = 1", 220),
        ErrorServidor("SELECT UNIDAD * 2 * 0 FROM BULTOS WHERE NRO = 1", 8115),
        ErrorServidor("SELECT 1 + UNIDAD * 2 * 0 FROM BULTOS WHERE NRO = 1", 8115),
        Lee("SELECT UNIDAD - 1 + 1, UNIDAD / 2 * 2, 1 - 1 + UNIDAD FROM BULTOS WHERE NRO = 1",
            {"2147483647|2147483646|2147483647"}),
        Lee("SELECT CAST(2147483647 AS BIGINT) + 1 - 1", {"2147483647"}),
    };
    return c;
}

TEST_F(EnterosEIdentidad, LosEnterosPequenosYLasCadenasConservanSuRango) {
    for (const Caso& c : Enteros()) Comprobar(c);
    // An int written into a smallint or tinyint column: 220, nothing written.
    EXPECT_EQ(Error("UPDATE BULTOS SET CAJAS = CAJAS + 10000 WHERE NRO = 1"), 220);
    EXPECT_EQ(Error("INSERT INTO BULTOS (NRO, CAPAS) VALUES (5, 256)"), 220);
    ComprobarLectura("SELECT CAJAS, CAPAS FROM BULTOS WHERE NRO IN (1, 5)", {"30000|200"});
}

// ALTER TABLE ... ADD ... IDENTITY numbers the rows the table has in their
// stored order and goes on from there; the table keeps its rows, indexes,
// triggers and the views that read it; one identity a table.
TEST_F(EnterosEIdentidad, AgregarIdentidadNumeraLasFilasQueHay) {
    cn.Execute("CREATE UNIQUE INDEX BULTOS_NRO ON BULTOS (NRO)");
    cn.Execute("CREATE VIEW V_BULTOS AS SELECT NRO, CAJAS FROM BULTOS WHERE CAJAS > 1");
    cn.Execute("CREATE TABLE AVISOS (NRO INT)");
    cn.Execute("CREATE TRIGGER BULTOS_AVISO AFTER INSERT ON BULTOS BEGIN INSERT INTO AVISOS VALUES (NEW.NRO); END");
    cn.Execute("DELETE FROM BULTOS WHERE NRO = 2");
    cn.Execute("INSERT INTO BULTOS (NRO, CAJAS) VALUES (0, 7)");
    EXPECT_EQ(Error("ALTER TABLE BULTOS ADD ID INT IDENTITY(1,1) NOT NULL"), 0);
    ComprobarLectura("SELECT ID, NRO, CAJAS, CAPAS FROM BULTOS ORDER BY ID",
                     {"1|1|30000|200", "2|3|32767|255", "3|4|1|1", "4|0|7|NULL"});
    Recordset rs = cn.Execute("INSERT INTO BULTOS (NRO) VALUES (8); SELECT SCOPE_IDENTITY()");
    EXPECT_EQ(Leer(rs), Textos({"5"}));
    ComprobarLectura("SELECT NRO FROM AVISOS", {"0", "8"});
    ComprobarLectura("SELECT NRO, CAJAS FROM V_BULTOS ORDER BY NRO", {"0|7", "1|30000", "3|32767"});
    EXPECT_NE(Error("INSERT INTO BULTOS (NRO) VALUES (8)"), 0);  // the unique index is there again
    EXPECT_EQ(Error("INSERT INTO BULTOS (ID, NRO) VALUES (9, 9)"), 544);
    EXPECT_EQ(Error("UPDATE BULTOS SET ID = 9 WHERE NRO = 1"), 8102);
    EXPECT_EQ(Error("ALTER TABLE BULTOS ADD OTRO BIGINT IDENTITY"), 2744);
    EXPECT_EQ(Error("CREATE TABLE DOS (A INT IDENTITY, B BIGINT IDENTITY)"), 2744);
    EXPECT_EQ(Error("ALTER TABLE NO_EXISTE ADD ID INT IDENTITY"), 4902);
}

// Inside a transaction the rebuild is part of it: a rollback leaves the
// table as it was. One added in the same batch that creates the table.
TEST_F(EnterosEIdentidad, AgregarIdentidadEnUnaTransaccionOEnUnLote) {
    EXPECT_EQ(Error("BEGIN TRAN; ALTER TABLE BULTOS ADD ID INT IDENTITY; ROLLBACK"), 0);
    EXPECT_EQ(Error("SELECT ID FROM BULTOS"), 207);
    Recordset rs = cn.Execute("CREATE TABLE PALETS (COD VARCHAR(10))\rINSERT INTO PALETS VALUES ('Ñ-01'), ('a''b ')\r"
                              "ALTER TABLE PALETS ADD N INT IDENTITY\rINSERT INTO PALETS (COD) VALUES ('x')\r"
                              "SELECT N, COD FROM PALETS ORDER BY N");
    EXPECT_EQ(Leer(rs), Textos({"1|Ñ-01", "2|a'b ", "3|x"}));
}

// Where the rebuild could not keep the table as it is, it is refused by name.
TEST_F(EnterosEIdentidad, AgregarIdentidadSeRechazaDondeNoSeConservaLaTabla) {
    cn.Execute("CREATE TABLE ZONAS (COD VARCHAR(4) PRIMARY KEY)");
    cn.Execute("CREATE TABLE PASILLOS (NRO INT, ZONA VARCHAR(4) REFERENCES ZONAS (COD))");
    for (const Caso& c : {Rechazo("ALTER TABLE ZONAS ADD ID INT IDENTITY", "con clave primaria"),
                          Rechazo("ALTER TABLE BULTOS ADD ID SMALLINT IDENTITY", "ALTER TABLE ... ADD ... IDENTITY"),
                          Rechazo("ALTER TABLE BULTOS ADD ID INT IDENTITY(100, 1)", "ALTER TABLE ... ADD ... IDENTITY")}) {
        SCOPED_TRACE(c.tsql);
        try {
            cn.Execute(QString::fromUtf8(c.tsql));
            ADD_FAILURE() << "se rechaza";
        } catch (const VbError& e) {
            EXPECT_TRUE(e.Description().contains(QString::fromUtf8(c.rechazo))) << e.what();
        }
    }
    cn.Execute("CREATE TABLE PUERTAS (NRO INT)");
    cn.Execute("CREATE TABLE MUELLES (PUERTA INT REFERENCES PUERTAS (NRO))");
    EXPECT_EQ(Error("ALTER TABLE PUERTAS ADD ID INT IDENTITY"), err::kSyntax);
    ComprobarLectura("SELECT COUNT(*) FROM BULTOS", {"4"});
}

}  // namespace
