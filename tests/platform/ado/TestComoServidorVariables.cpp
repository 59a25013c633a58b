// Batches with local variables, IF ... ELSE and BEGIN ... END, @@ROWCOUNT,
// @@IDENTITY and SCOPE_IDENTITY(), as the server runs them.
#include "ComoServidor.h"

#include <gtest/gtest.h>

namespace prueba::servidor {
namespace {

class Variables : public ComoServidor {
protected:
    // The batch's last result set (none: no rows), or the server's error.
    void Lote(const Caso& c) {
        SCOPED_TRACE(c.tsql);
        try {
            Recordset rs = cn.Execute(QString::fromUtf8(c.tsql));
            EXPECT_EQ(rs.State() ? Leer(rs) : std::vector<QString>{}, Textos(c.filas));
            EXPECT_EQ(c.nativo, 0) << "el servidor da un error";
        } catch (const VbError& e) {
            ComprobarError(c, e, false);
        }
    }
};

TEST_F(Variables, ValoresComoLosDeclara) {
    for (const Caso& c : {
             Lee("DECLARE @v INT\nSET @v = '12'\nSELECT @v + 1", {"13"}),
             Lee("DECLARE @v INT\nSELECT ISNULL(@v, -1)", {"-1"}),
             Lee("DECLARE @a VARCHAR(3) = 'abcdef'\nSELECT @a, LEN(@a)", {"abc|3"}),
             Lee("DECLARE @a VARCHAR(20) = 'x', @b DECIMAL(18,4)\nSET @b = 10.123456\nSELECT @a + 'y', @b * 2",
                 {"xy|20.247"}),
             Lee("DECLARE @c CHAR = 'ñu'\nSELECT @c", {"ñ"}),
             Lee("DECLARE @n INT\nSET @n = (SELECT COUNT(*) FROM MOVS WHERE IDDEPOSITO = '0001')\nSELECT @n", {"3"}),
             Lee("DECLARE @n INT SET @n = 2 SELECT TOP (@n) ID FROM MOVS ORDER BY ID DESC", {"4", "3"}),
             Lee("DECLARE @f DATETIME = '20260121'\nSELECT COUNT(*) FROM ARTICULOS WHERE ALTA >= @f", {"4"}),
             Lee("DECLARE @f DATETIME = '2026-01-21 10:30'\nSELECT @f", {"2026-01-21 10:30:00.000"}),
             // Apostrophes and Spanish letters travel as values; texts compare as the server's collation.
             Lee("DECLARE @d VARCHAR(60) = 'Tornillo 1/2'''\nSELECT IDARTICULO FROM ARTICULOS WHERE DESCRIPCION = @d",
                 {"   0003"}),
             Lee("DECLARE @d VARCHAR(60) = 'ñandú DE PELUCHE  '\nSELECT IDARTICULO FROM ARTICULOS WHERE DESCRIPCION = @d",
                 {"   0001"}),
             Lee("DECLARE @n VARCHAR(50)\nSELECT @n = NOMBRE FROM TA_USUARIOS WHERE SISTEMA = 'duno'\nSELECT @n, UPPER(@n)",
                 {"José Ñúñez|JOSÉ ÑÚÑEZ"}),
             Lee("DECLARE @l VARCHAR(25) = 'L-Ñ''1'\nUPDATE MOVS SET NROLOTE = @l WHERE ID = 2\n"
                 "SELECT NROLOTE FROM MOVS WHERE ID = 2",
                 {"L-Ñ'1"}),
             // The last row's value; no row leaves the variable as it was.
             Lee("DECLARE @c FLOAT = -1\nSELECT @c = CANTIDAD FROM MOVS ORDER BY ID\nSELECT @c", {"1.5"}),
             Lee("DECLARE @c INT = 7, @l VARCHAR(9) = 'x'\nSELECT @c = ID, @l = NROLOTE FROM MOVS WHERE ID > 100\n"
                 "SELECT @c, @l",
                 {"7|x"}),
             // A bound value: the key's index still finds the row.
             Lee("DECLARE @id INT = 2\nEXPLAIN QUERY PLAN SELECT NROLOTE FROM MOVS WHERE ID = @id",
                 {"2|0|0|SEARCH MOVS USING INTEGER PRIMARY KEY (rowid=?)"}),
             // A SELECT that assigns returns no rows.
             Lee("DECLARE @c INT\nSELECT @c = COUNT(*) FROM MOVS", {}),
         })
        Lote(c);
}

TEST_F(Variables, IfElseConBloques) {
    const char* const lote =
        "DECLARE @stock INT, @id VARCHAR(25) = '%1'\n"
        "SELECT @stock = STOCK FROM ARTICULOS WHERE IDARTICULO = @id\n"
        "IF @stock > 5\n"
        "BEGIN\n"
        "    UPDATE ARTICULOS SET STOCK = STOCK - 5 WHERE IDARTICULO = @id\n"
        "    IF @@ROWCOUNT = 1 SET @stock = @stock - 5\n"
        "END\n"
        "ELSE\n"
        "BEGIN\n"
        "    IF NOT EXISTS (SELECT 1 FROM MOVS WHERE IDARTICULO = @id) SET @stock = -1\n"
        "    ELSE SET @stock = 0;\n"
        "END\n"
        "SELECT @stock, STOCK FROM ARTICULOS WHERE IDARTICULO = @id";
    for (const auto& [id, fila] : {std::pair{"   0005", "2|2"}, {"   0003", "5|5"}, {"   0002", "0|0"},
                                   {"   0004", "-1|NULL"}}) {
        const QByteArray texto = QString::fromUtf8(lote).arg(QString::fromUtf8(id)).toUtf8();
        Lote(Lee(texto.constData(), {fila}));
    }
    for (const Caso& c : {
             Lee("DECLARE @a INT = 2\nIF @a > 1\n  IF @a > 5 SELECT 'grande'\n  ELSE SELECT 'mediano'\nELSE SELECT 'chico'",
                 {"mediano"}),
             Lee("IF EXISTS (SELECT 1 FROM MOVS WHERE NROLOTE = 'L251215-21') SELECT 'sí' ELSE SELECT 'no'", {"sí"}),
             Lee("IF 1 = 0 SELECT 'no'; SELECT 'sigue'", {"sigue"}),
             Lee("IF 1 = 1 -- siempre\n  SELECT 'sí' /* fin */", {"sí"}),
             Lee("BEGIN\nBEGIN\nSELECT 1\nEND\nEND", {"1"}),
             Lee("IF 1 = 1 BEGIN SELECT CASE WHEN 1 = 0 THEN 'a' ELSE 'b' END END ELSE SELECT 'c'", {"b"}),
         })
        Lote(c);
}

// The program's own transaction, committed or undone by what a statement
// counted; none is left open (another connection writes).
TEST_F(Variables, TransaccionSegunRowcount) {
    Connection otra;
    otra.Open(Cadena(QStringLiteral("TIENDA")));
    for (const char* id : {"   0001", "   0099"}) {
        cn.Execute(QStringLiteral("BEGIN TRAN\nUPDATE ARTICULOS SET STOCK = 50 WHERE IDARTICULO IN ('%1', '   0002')\n"
                                  "IF @@ROWCOUNT = 2 COMMIT ELSE ROLLBACK")
                       .arg(QString::fromUtf8(id)));
        otra.Execute("UPDATE MOVS SET CANTIDAD = CANTIDAD WHERE ID = 1");
    }
    ComprobarLectura("SELECT IDARTICULO FROM ARTICULOS WHERE STOCK = 50", {"   0001", "   0002"});
}

// An error in an IF's branch or an assignment ends a transaction as any
// statement's does: with XACT_ABORT always, without it the batch's own only.
TEST_F(Variables, UnErrorEnUnaRamaTerminaLaTransaccionComoAntes) {
    const char* const anterior = "BEGIN TRAN\rINSERT INTO MOVS (ID, IDARTICULO) VALUES (8, 'Ñu''s')";
    const struct {
        const char* xactAbort;
        const char* tsql;
        long nativo;
        bool antes;               // an earlier batch opened a transaction
        const char* movimientos;  // after the batch
        bool abierta;
    } lotes[] = {
        {"ON", "DECLARE @v INT\rIF EXISTS (SELECT 1 FROM MOVS WHERE ID = 8) SET @v = 'ocho'", 245, true, "4", false},
        {"OFF", "DECLARE @v INT\rIF EXISTS (SELECT 1 FROM MOVS WHERE ID = 8) SET @v = 'ocho'", 245, true, "5", true},
        {"OFF", "BEGIN TRAN\rINSERT INTO MOVS (ID) VALUES (9)\rDECLARE @v INT = 1\rIF @v = 1\rBEGIN\r"
                "SELECT @v = 1 / 0\rEND\rCOMMIT",
         8134, false, "4", false},
    };
    for (const auto& l : lotes) {
        SCOPED_TRACE(l.tsql);
        cn.Execute(QStringLiteral("SET XACT_ABORT %1").arg(QString::fromUtf8(l.xactAbort)));
        if (l.antes) cn.Execute(anterior);
        Lote(ErrorServidor(l.tsql, l.nativo));
        ComprobarLectura("SELECT COUNT(*) FROM MOVS", {l.movimientos});
        if (l.abierta) cn.RollbackTrans();
        ComprobarLectura("SELECT COUNT(*) FROM MOVS", {"4"});
    }
}

// @@ROWCOUNT: the rows the previous statement changed or returned; an
// assignment counts one, an IF none.
TEST_F(Variables, RowcountDeLaSentenciaAnterior) {
    for (const Caso& c : {
             Lee("UPDATE MOVS SET CANTIDAD = CANTIDAD WHERE IDDEPOSITO = '0001'\nSELECT @@ROWCOUNT", {"3"}),
             Lee("SELECT ID FROM MOVS\nSELECT @@ROWCOUNT", {"4"}),
             Lee("INSERT INTO MOVS (ID, IDARTICULO) VALUES (10, 'a'), (11, 'b')\nSELECT @@ROWCOUNT", {"2"}),
             Lee("DELETE FROM MOVS WHERE ID > 100\nSELECT @@ROWCOUNT", {"0"}),
             Lee("DECLARE @n INT\nSET @n = 5\nSELECT @@ROWCOUNT", {"1"}),
             Lee("SELECT ID FROM MOVS\nIF 1 = 1 SELECT @@ROWCOUNT", {"0"}),
         })
        Lote(c);
    cn.Execute("UPDATE ARTICULOS SET STOCK = 1 WHERE STOCK IS NULL");
    ComprobarLectura("SELECT @@ROWCOUNT", {"1"});  // the connection's, from its last batch
}

// @@IDENTITY is the connection's last number, SCOPE_IDENTITY() the batch's;
// NULL before any and after an INSERT into a table without identity.
TEST_F(Variables, IdentidadDeLaConexionYDelLote) {
    cn.Execute("CREATE TABLE NOTAS (ID INT IDENTITY PRIMARY KEY, TEXTO VARCHAR(40))");
    for (const Caso& c : {
             Lee("SELECT @@IDENTITY, SCOPE_IDENTITY()", {"NULL|NULL"}),
             Lee("INSERT INTO NOTAS (TEXTO) VALUES ('a'), ('b')\nSELECT @@IDENTITY, SCOPE_IDENTITY()", {"2|2"}),
             Lee("SELECT @@IDENTITY, SCOPE_IDENTITY()", {"2|NULL"}),
             Lee("DECLARE @id INT\nINSERT INTO NOTAS (TEXTO) VALUES ('c')\nSET @id = SCOPE_IDENTITY()\n"
                 "INSERT INTO NOTAS (TEXTO) VALUES ('d')\nSELECT TEXTO FROM NOTAS WHERE ID = @id",
                 {"c"}),
             Lee("INSERT INTO NOTAS (TEXTO) VALUES ('e')\nINSERT INTO MOVS (ID) VALUES (20)\nSELECT @@IDENTITY", {"NULL"}),
         })
        Lote(c);
}

// Errors the server gives when it compiles the batch run nothing of it; a
// conversion error stops the batch and undoes the transaction it opened.
TEST_F(Variables, ErroresDelServidor) {
    for (const Caso& c : {
             ErrorServidor("UPDATE ARTICULOS SET STOCK = 99\nSELECT @x", 137),
             ErrorServidor("UPDATE ARTICULOS SET STOCK = 99\nDECLARE @a INT\nSELECT @A + @b", 137),
             ErrorServidor("UPDATE ARTICULOS SET STOCK = 99\nDECLARE @a INT\nDECLARE @A VARCHAR(3)", 134),
             ErrorServidor("UPDATE ARTICULOS SET STOCK = 99\nDECLARE @a INT\nSELECT @a = STOCK, DESCRIPCION FROM ARTICULOS",
                           141),
             ErrorServidor("BEGIN TRAN\nUPDATE ARTICULOS SET STOCK = 99\nDECLARE @v INT\nSET @v = 'doce'\nCOMMIT", 245),
             ErrorServidor("BEGIN TRAN\nUPDATE ARTICULOS SET STOCK = 99\nDECLARE @v INT = 'D''Ñ'\nCOMMIT", 245),
         })
        Lote(c);
    ComprobarLectura("SELECT COUNT(*) FROM ARTICULOS WHERE STOCK = 99", {"0"});
}

TEST_F(Variables, RechazosPorNombre) {
    for (const Caso& c : {
             Rechazo("DECLARE @i INT = 0\nWHILE @i < 3 SET @i = @i + 1", "WHILE"),
             Rechazo("DECLARE @t TABLE (A INT)", "DECLARE ... TABLE"),
             Rechazo("DECLARE @i INT = 0\nSET @i += 1", "SET @i +="),
             Rechazo("SELECT @@ERROR", "@@ERROR"),
             Rechazo("DECLARE @c FLOAT\nUPDATE MOVS SET @c = CANTIDAD = 0 WHERE ID = 1", "UPDATE ... SET @c = ..."),
             Rechazo("DECLARE @s VARCHAR(200) = ''\nSELECT @s = @s + DESCRIPCION FROM ARTICULOS", "fila a fila"),
             Rechazo("DECLARE @n INT = 1\nCREATE VIEW V_N AS SELECT STOCK FROM ARTICULOS WHERE STOCK > @n", "@n en CREATE"),
             Rechazo("SELECT ID FROM MOVS WHERE ID = ?", "la variable o parámetro ?"),
             // The refusal quotes the statement as written, not its rewriting.
             Rechazo("DECLARE @n INT = 1\nSELECT SOUNDEX(@n)", "SOUNDEX. Instrucción: SELECT SOUNDEX(@n)"),
             Rechazo("IF SOUNDEX('Ñu') = 'x' SELECT 1", "SOUNDEX. Instrucción: IF SOUNDEX('Ñu') = 'x'"),
             Rechazo("DECLARE @n INT = SOUNDEX('a')", "SOUNDEX. Instrucción: DECLARE @n INT = SOUNDEX('a')"),
         })
        Lote(c);
    std::string anidados;
    for (int i = 0; i < 5000; ++i) anidados += "IF 1 = 1 BEGIN ";
    Lote(Rechazo(anidados.c_str(), "anidados"));
}

}  // namespace
}  // namespace prueba::servidor
