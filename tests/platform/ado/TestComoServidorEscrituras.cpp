// What a write leaves on the embedded database, as the server leaves it:
// dates read in the Spanish login's day-first form and stored as dates,
// values converted to the type of the column they go into (or refused with
// the server's error, nothing written), IDENTITY columns that number
// themselves, and a batch that does not compile runs none of its statements.
#include "ComoServidor.h"

using namespace vq;
using namespace prueba::servidor;

namespace {

// A table of deliveries with a column of each integer type and two of dates.
const char* const kEntregas =
    "CREATE TABLE ENTREGAS (NRO INT, CANT SMALLINT, BULTOS TINYINT, TOTAL BIGINT, FECHA DATETIME, DIA DATE, "
    "NOTA VARCHAR(30))\r"
    "INSERT INTO ENTREGAS (NRO, CANT, FECHA, NOTA) VALUES (1, 10, '2026-01-05', 'Muñoz  '), "
    "(2, NULL, '2026-02-10 08:00:00', 'x')";

const char* const kLeerEntregas = "SELECT NRO, CANT, BULTOS, TOTAL, FECHA, DIA, NOTA FROM ENTREGAS ORDER BY FECHA, NRO";
const std::vector<const char*> kEntregasIniciales = {"1|10|NULL|NULL|2026-01-05 00:00:00.000|NULL|Muñoz  ",
                                                     "2|NULL|NULL|NULL|2026-02-10 08:00:00.000|NULL|x"};

class Escrituras : public ComoServidor {
protected:
    void SetUp() override {
        ComoServidor::SetUp();
        cn.Execute(QString::fromUtf8(kEntregas));
    }
};

// Date columns compared with text: the text read as the server reads it for
// a Spanish login (day first), or the server's conversion error.
const std::vector<Caso>& ComparacionesDeFechas() {
    static const std::vector<Caso> c = {
        Lee("SELECT IDARTICULO FROM ARTICULOS WHERE ALTA >= '21/01/2026' ORDER BY 1",
            {"   0001", "   0002", "   0003", "   0006"}),
        Lee("SELECT IDARTICULO FROM ARTICULOS WHERE ALTA >= '10/03/2026'", {"   0006"}),
        Lee("SELECT IDARTICULO FROM ARTICULOS WHERE ALTA < '1-1-26' ORDER BY 1", {"   0004"}),
        Lee("SELECT IDARTICULO FROM ARTICULOS WHERE ALTA BETWEEN ' 31.12.2025 23:59:59 ' AND '21/01/2026 10:29' "
            "ORDER BY 1",
            {"   0002", "   0003", "   0004"}),
        Lee("SELECT COUNT(*) FROM ARTICULOS WHERE '21/1/2026 10:30' = ALTA", {"1"}),
        ErrorServidor("SELECT IDARTICULO FROM ARTICULOS WHERE ALTA >= 'ayer'", 241),
        ErrorServidor("SELECT IDARTICULO FROM ARTICULOS WHERE ALTA = '31/02/2026'", 242),
        ErrorServidor("SELECT IDARTICULO FROM ARTICULOS WHERE ALTA BETWEEN '01/01/2026' AND 'mañana'", 241),
    };
    return c;
}

TEST_F(ComoServidor, UnaFechaEnTextoSeLeeConElDiaPrimero) {
    for (const Caso& c : ComparacionesDeFechas()) Comprobar(c);
}

// A write and what a read shows after it; or the server's error, and the
// read unchanged.
struct Escritura {
    const char* tsql;
    std::vector<const char*> filas;  // of kLeerEntregas, or of `lectura`
    long nativo = 0;
    const char* lectura = kLeerEntregas;
};

Escritura Deja(const char* tsql, std::vector<const char*> filas, const char* lectura = kLeerEntregas) {
    return {tsql, std::move(filas), 0, lectura};
}
Escritura Falla(const char* tsql, long nativo) { return {tsql, kEntregasIniciales, nativo}; }

const std::vector<Escritura>& EscriturasDeTipos() {
    static const std::vector<Escritura> e = {
        // A date text written into a date column is stored as a date, so it
        // sorts and compares among the others.
        Deja("INSERT INTO ENTREGAS (NRO, FECHA) VALUES (3, '20260121')",
             {kEntregasIniciales[0], "3|NULL|NULL|NULL|2026-01-21 00:00:00.000|NULL|NULL", kEntregasIniciales[1]}),
        Deja("INSERT INTO ENTREGAS (NRO, FECHA, DIA) VALUES (3, '21/01/2026 10:30', '21.01.26'), (4, ' 20260106 ', '')",
             {kEntregasIniciales[0], "4|NULL|NULL|NULL|2026-01-06 00:00:00.000|1900-01-01 00:00:00.000|NULL",
              "3|NULL|NULL|NULL|2026-01-21 10:30:00.000|2026-01-21 00:00:00.000|NULL", kEntregasIniciales[1]}),
        Deja("INSERT INTO ENTREGAS (FECHA, NRO) SELECT '10/03/2026', NRO + 2 FROM ENTREGAS WHERE NRO = 1",
             {kEntregasIniciales[0], kEntregasIniciales[1], "3|NULL|NULL|NULL|2026-03-10 00:00:00.000|NULL|NULL"}),
        Deja("UPDATE ENTREGAS SET NOTA = 'O''Brien', FECHA = '20251231' WHERE NRO = 2",
             {"2|NULL|NULL|NULL|2025-12-31 00:00:00.000|NULL|O'Brien", kEntregasIniciales[0]}),
        Falla("INSERT INTO ENTREGAS (NRO, FECHA) VALUES (3, '2026-01-21'), (4, 'ayer')", 241),
        Falla("UPDATE ENTREGAS SET FECHA = '13/13/2026' WHERE NRO = 1", 242),
        // A whole number in any form the server reads; a number cut to a
        // whole one; each type's range.
        Deja("INSERT INTO ENTREGAS (NRO, CANT, BULTOS, TOTAL, FECHA) "
             "VALUES (' 12 ', '-32768', 255, 2147483648, '2027-01-01'), ('+7', 2.9, '0', -9, '2027-01-02')",
             {"12|-32768|255|2147483648", "7|2|0|-9"},
             "SELECT NRO, CANT, BULTOS, TOTAL FROM ENTREGAS WHERE FECHA >= '20270101' ORDER BY FECHA"),
        Deja("INSERT INTO ENTREGAS SELECT NRO + 10, '5', NULL, CANT, '01/06/2026', NULL, NOTA FROM ENTREGAS WHERE NRO = 1",
             {"11|5|10"}, "SELECT NRO, CANT, TOTAL FROM ENTREGAS WHERE NRO > 10"),
        Falla("INSERT INTO ENTREGAS (NRO) VALUES ('1.5')", 245),
        Falla("INSERT INTO ENTREGAS (NRO, CANT) VALUES (3, 1), (4, 'Ñu')", 245),
        Falla("INSERT INTO ENTREGAS (NRO, CANT) SELECT NRO + 10, NOTA FROM ENTREGAS", 245),
        Falla("UPDATE ENTREGAS SET NOTA = 'y', NRO = 'abc' WHERE NRO = 1", 245),
        Falla("INSERT INTO ENTREGAS (NRO) VALUES (2147483648)", 8115),
        Falla("INSERT INTO ENTREGAS (NRO) VALUES ('2147483648')", 248),
        Falla("INSERT INTO ENTREGAS (NRO, CANT) VALUES (3, 32768)", 220),
        Falla("INSERT INTO ENTREGAS (NRO, BULTOS) VALUES (3, -1)", 220),
        Falla("UPDATE ENTREGAS SET NRO = NRO * 1500000000", 8115),
        // DECIMAL and MONEY columns keep their scale: what is written is
        // rounded to it, a whole value stored divides and averages with its
        // fraction (the engine keeps it as an integer).
        Deja("CREATE TABLE PRECIOS (COD VARCHAR(8), LISTA DECIMAL(10, 2), COSTO MONEY, BASE NUMERIC)\r"
             "INSERT INTO PRECIOS VALUES ('  001', 10, 10, 10), ('ÑU''s', 25.005, 25.00015, 24.5)\r"
             "UPDATE PRECIOS SET BASE = BASE + 0.4 WHERE COD = '  001'",
             {"  001|10|10|10|3.33333333333333|3.3333|17.505|17.5001|17.5|17.5",
              "ÑU's|25.01|25.0002|25|8.33666666666667|8.3334|17.505|17.5001|17.5|17.5"},
             "SELECT COD, LISTA, COSTO, BASE, LISTA / 3, COSTO / 3, (SELECT AVG(LISTA) FROM PRECIOS), "
             "(SELECT AVG(COSTO) FROM PRECIOS), (SELECT SUM(BASE) / 2 FROM PRECIOS), (SELECT AVG(BASE) FROM PRECIOS) "
             "FROM PRECIOS ORDER BY COD"),
        Deja("UPDATE ARTICULOS SET PRECIO = 2.123456 WHERE IDARTICULO = '   0006'",
             {"1|0.5|1.56175", "2.1235|1.06175|1.56175"},
             "SELECT PRECIO, PRECIO / 2, (SELECT AVG(PRECIO) FROM ARTICULOS WHERE STOCK = 2 OR STOCK = 7) "
             "FROM ARTICULOS WHERE STOCK = 2 OR STOCK = 7 ORDER BY 1"),
        // IDENTITY: a key that numbers itself from 1, left out of a column
        // list or of the values of an INSERT without one.
        Deja("CREATE TABLE NOTAS (ID INT IDENTITY(1,1) PRIMARY KEY, TEXTO VARCHAR(40))\r"
             "INSERT INTO NOTAS (TEXTO) VALUES ('Muñoz')\r"
             "INSERT INTO NOTAS VALUES ('O''Brien'), (NULL)\r"
             "UPDATE NOTAS SET TEXTO = 'ÑANDÚ' WHERE ID = 1",
             {"1|ÑANDÚ", "2|O'Brien", "3|NULL"}, "SELECT ID, TEXTO FROM NOTAS ORDER BY ID"),
        Deja("CREATE TABLE NOTAS (TEXTO VARCHAR(40), ID INT IDENTITY NOT NULL)\r"
             "INSERT INTO NOTAS SELECT NOTA FROM ENTREGAS ORDER BY NRO DESC\r"
             "DELETE FROM NOTAS WHERE ID = 2\r"
             "INSERT INTO NOTAS (TEXTO) VALUES ('   0001')",
             {"1|x", "3|   0001"}, "SELECT ID, TEXTO FROM NOTAS ORDER BY ID"),
        // A sized text column keeps its size: a longer text is the server's
        // 8152 and nothing is written, unless only blanks go; CHAR(n) is padded.
        Falla("INSERT INTO ENTREGAS (NRO, NOTA) VALUES (3, 'Ferretería Muñoz & Hijos, sucursal Ñuñoa')", 8152),
        Falla("UPDATE ENTREGAS SET NOTA = NOTA + REPLICATE('x', 25) WHERE NRO = 1", 8152),
        Falla("INSERT INTO ENTREGAS (NRO, NOTA) SELECT NRO + 10, NOTA + REPLICATE('ñ', 29) FROM ENTREGAS", 8152),
        Deja("INSERT INTO ENTREGAS (NRO, NOTA) VALUES (3, 'ab' + REPLICATE(' ', 40))", {"[ab                            ]"},
             "SELECT '[' + NOTA + ']' FROM ENTREGAS WHERE NRO = 3"),
        Deja("CREATE TABLE CODIGOS (C CHAR(6), V VARCHAR(4))\rINSERT INTO CODIGOS VALUES ('ab', 'ñu'), ('Ñandú ', '   1')",
             {"[ab    ]|[ñu]", "[Ñandú ]|[   1]"}, "SELECT '[' + C + ']', '[' + V + ']' FROM CODIGOS ORDER BY V DESC"),
        // The identity is the server's to number: an explicit value is its 544 (an
        // UPDATE of it, 8102), a table has one at most (2744).
        Falla("CREATE TABLE NOTAS (ID INT IDENTITY PRIMARY KEY, TEXTO VARCHAR(40))\r"
              "INSERT INTO NOTAS (ID, TEXTO) VALUES (5, 'Muñoz')", 544),
        Falla("CREATE TABLE NOTAS (ID INT IDENTITY PRIMARY KEY, TEXTO VARCHAR(40))\r"
              "INSERT INTO NOTAS (TEXTO) VALUES ('Muñoz')\rUPDATE NOTAS SET TEXTO = 'x', ID = 7 WHERE ID = 1", 8102),
        Falla("CREATE TABLE NOTAS (ID INT IDENTITY PRIMARY KEY, OTRO BIGINT IDENTITY, TEXTO VARCHAR(40))", 2744),
        Falla("CREATE TABLE NOTAS (ID INT IDENTITY PRIMARY KEY, TEXTO VARCHAR(40))\rINSERT INTO NOTAS VALUES (5, 'x')", 8101),
        Falla("CREATE TABLE NOTAS (ID INT IDENTITY PRIMARY KEY, TEXTO VARCHAR(40))\r"
              "INSERT INTO NOTAS SELECT NRO, NOTA FROM ENTREGAS", 8101),
        // A batch is compiled whole: one statement that does not compile
        // runs none of it (a column added by the batch is not there yet when
        // it compiles); a table is looked for when its statement runs, so a
        // batch can create one and fill it, and one that never comes fails
        // on its turn, after what came before it.
        Falla("INSERT INTO ENTREGAS (NRO) VALUES (7)\rSELECT NOEXISTE(NRO) FROM ENTREGAS", 195),
        Falla("DELETE FROM ENTREGAS\rSELECT NOEXISTE FROM ENTREGAS", 207),
        Falla("UPDATE ENTREGAS SET NOTA = 'z'\rALTER TABLE ENTREGAS ADD EXTRA INT\rUPDATE ENTREGAS SET EXTRA = 1", 207),
        Deja("CREATE TABLE NUEVA (A INT)\rINSERT INTO NUEVA VALUES (1)\rINSERT INTO NUEVA SELECT A + 1 FROM NUEVA\r"
             "INSERT INTO ENTREGAS (NRO) SELECT A + 2 FROM NUEVA",
             {"1", "2", "3", "4"}, "SELECT NRO FROM ENTREGAS ORDER BY NRO"),
        {"DELETE FROM ENTREGAS WHERE NRO = 1\rINSERT INTO NO_EXISTE VALUES (1)", {kEntregasIniciales[1]}, 208},
    };
    return e;
}

TEST_F(Escrituras, CadaEscrituraDejaLoQueDejaElServidor) {
    for (const Escritura& e : EscriturasDeTipos()) ComprobarEscritura(e.tsql, e.nativo, e.lectura, e.filas);
}

// SCOPE_IDENTITY() is the number the batch's last INSERT gave, NULL after
// an INSERT into a table without identity (TestComoServidorVariables: before any).
TEST_F(Escrituras, ScopeIdentityEsElNumeroDelUltimoInsertDelLote) {
    cn.Execute("CREATE TABLE NOTAS (ID INT IDENTITY PRIMARY KEY, TEXTO VARCHAR(40))");
    const std::pair<const char*, const char*> lotes[] = {
        {"INSERT INTO NOTAS (TEXTO) VALUES ('a')\rINSERT INTO NOTAS (TEXTO) VALUES ('b')\rSELECT SCOPE_IDENTITY()", "2"},
        {"INSERT INTO NOTAS (TEXTO) VALUES ('c'); SELECT SCOPE_IDENTITY() + 10", "13"},
        {"INSERT INTO NOTAS (TEXTO) VALUES ('d')\rINSERT INTO ENTREGAS (NRO) VALUES (5)\rSELECT SCOPE_IDENTITY()", "NULL"},
    };
    for (const auto& [lote, id] : lotes) {
        SCOPED_TRACE(lote);
        Recordset rs = cn.Execute(QString::fromUtf8(lote));
        EXPECT_EQ(Leer(rs), Textos({id}));
    }
    for (const Caso& c : {Rechazo("CREATE TABLE T2 (ID INT IDENTITY(100, 10) PRIMARY KEY)", "IDENTITY(100, 10)"),
                          Rechazo("CREATE TABLE T2 (ID SMALLINT IDENTITY PRIMARY KEY)", "IDENTITY en una columna SMALLINT"),
                          Rechazo("CREATE TABLE T2 (COD VARCHAR(4) PRIMARY KEY, ID INT IDENTITY)", "clave primaria"),
                          Rechazo("ALTER TABLE ENTREGAS ADD ID SMALLINT IDENTITY", "ALTER TABLE ... ADD ... IDENTITY")})
        Comprobar(c);
}

TEST(ServidorDeSentencias, RecibeLasEscriturasSinCambios) {
    std::vector<Caso> casos = ComparacionesDeFechas();
    for (const Escritura& e : EscriturasDeTipos()) casos.push_back(Lee(e.tsql, {}));
    LleganSinCambiosAlServidor(casos);
}

}  // namespace
