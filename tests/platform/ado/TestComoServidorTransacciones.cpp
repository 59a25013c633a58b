// Transactions in a batch as the server ends them at a run-time error: with
// XACT_ABORT ON the open transaction is rolled back before the error is
// reported, wherever it was opened; without it, a transaction the failing
// batch opened itself goes too (an open write transaction here keeps every
// other program from writing the file), one opened before stays open. Either
// way the error is the server's, and another program (the stock sqlite3
// shell, waiting for no lock) writes the file at once.
#include "ComoServidor.h"

using namespace vq;
using namespace prueba::servidor;

namespace {

const char* const kContar = "SELECT COUNT(*) FROM MOVS";

// A batch, the server's error, and how many movements a read shows after it
// (the fixture's four, or five when the insert stays in an open transaction).
struct Lote {
    const char* antes;  // run first, on its own (a setting, a BEGIN TRAN of an earlier batch)
    const char* tsql;
    long nativo;
    const char* movimientos;
    bool abierta;  // a transaction is still open after it
};

const Lote kLotes[] = {
    {"SET XACT_ABORT ON",
     "BEGIN TRAN\rINSERT INTO MOVS (ID, IDARTICULO, CANTIDAD) VALUES (9, '   0005', 1)\rSELECT 1 / 0\rCOMMIT", 8134, "4",
     false},
    {"SET XACT_ABORT OFF",
     "SET XACT_ABORT ON; BEGIN TRAN; INSERT INTO MOVS (ID, IDARTICULO, CANTIDAD) VALUES (9, 'Ñu''s', 1); "
     "UPDATE MOVS SET CANTIDAD = CANTIDAD / 0 WHERE ID = 1; COMMIT",
     8134, "4", false},
    // The setting is the connection's: it holds for the next batches.
    {"SET XACT_ABORT ON",
     "BEGIN TRANSACTION\rINSERT INTO MOVS (ID, IDARTICULO, CANTIDAD) VALUES (9, '   0005', 1)\r"
     "INSERT INTO MOVS (ID, IDARTICULO, CANTIDAD) VALUES (1, '   0005', 1)",
     2627, "4", false},
    {"SET XACT_ABORT ON\rBEGIN TRAN\rINSERT INTO MOVS (ID, IDARTICULO, CANTIDAD) VALUES (8, '   0005', 1)",
     "INSERT INTO MOVS (ID, IDARTICULO, CANTIDAD) VALUES (9, '   0005', 1)\rSELECT 1 % 0", 8134, "4", false},
    // Without XACT_ABORT: the batch's own transaction goes; an earlier one stays open.
    {"SET XACT_ABORT OFF",
     "BEGIN TRAN\rINSERT INTO MOVS (ID, IDARTICULO, CANTIDAD) VALUES (9, '   0005', 1)\rSELECT 1 / 0\rCOMMIT", 8134, "4",
     false},
    {"SET XACT_ABORT OFF\rBEGIN TRAN\rINSERT INTO MOVS (ID, IDARTICULO, CANTIDAD) VALUES (8, '   0005', 1)",
     "SELECT 1 / 0", 8134, "5", true},
};

class Transacciones : public ComoServidor {
protected:
    // Another program writes the file and takes its row away, waiting for no lock.
    void OtroProgramaEscribe() {
        const QStringList salida = prueba::ShellSqlite(
            Carpeta() + QStringLiteral("/TIENDA.sqlite"),
            QStringLiteral(".timeout 0\nINSERT INTO MOVS (ID, IDARTICULO) VALUES (100, 'x');\n"
                           "DELETE FROM MOVS WHERE ID = 100;\nSELECT 'escrito';\n"));
        EXPECT_EQ(salida, QStringList{QStringLiteral("escrito")});
    }
};

TEST_F(Transacciones, UnErrorDelLoteTerminaSuTransaccionComoElServidor) {
    for (const Lote& l : kLotes) {
        SCOPED_TRACE(QStringLiteral("%1 | %2").arg(QString::fromUtf8(l.antes), QString::fromUtf8(l.tsql)).toStdString());
        cn.Execute(QString::fromUtf8(l.antes));
        try {
            cn.Execute(QString::fromUtf8(l.tsql));
            ADD_FAILURE() << "el servidor da un error";
        } catch (const VbError& e) {
            ASSERT_EQ(cn.Errors().Count(), 1);
            EXPECT_EQ(cn.Errors()[0].NativeError(), l.nativo) << e.what();
        }
        ComprobarLectura(kContar, {l.movimientos});
        if (l.abierta) {
            cn.RollbackTrans();
            ComprobarLectura(kContar, {"4"});
            OtroProgramaEscribe();
            continue;
        }
        OtroProgramaEscribe();
        // Nothing is left to roll back: the server's 3903.
        try {
            cn.RollbackTrans();
            ADD_FAILURE() << "quedó una transacción abierta";
        } catch (const VbError&) {
            EXPECT_EQ(cn.Errors()[0].NativeError(), 3903);
        }
    }
}

// A new session starts with XACT_ABORT off, as on the server: an error in a
// batch leaves the transaction an earlier one opened.
TEST_F(Transacciones, XactAbortEsDeLaSesion) {
    cn.Execute("SET XACT_ABORT ON");
    cn.Close();
    cn.Open(Cadena(QStringLiteral("TIENDA")));
    cn.BeginTrans();
    cn.Execute("INSERT INTO MOVS (ID, IDARTICULO, CANTIDAD) VALUES (9, '   0005', 1)");
    EXPECT_THROW(cn.Execute("SELECT 1 / 0"), VbError);
    ComprobarLectura(kContar, {"5"});
    cn.CommitTrans();
    ComprobarLectura(kContar, {"5"});
}

}  // namespace
