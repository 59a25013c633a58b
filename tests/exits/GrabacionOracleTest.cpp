// The line save on an Oracle connection: its own reads inside the
// transaction (number, pending quantity, balances) go through the database
// object's conversion like every other read, so the first line of a new
// document is numbered and saved.
#include "data/EntornoDatos.h"
#include "exits/GrabacionLinea.h"

#include <gtest/gtest.h>

namespace {

using vq::Variant;

// The fake registry is built for the Oracle engine, so the database object opened below converts
// its statements for Oracle; the save's own reads must go through that same conversion.
TEST(GrabacionOracle, TheSavesOwnReadsAreConvertedForOracle) {
    ServidorFalso srv;
    RegistroFalso registro(srv, vq::Motor::Oracle);
    OperadorPrueba op;
    // The session is reset here and again at the end so that the logged-in user and the opened
    // main database do not carry over into other tests.
    ReiniciarSesion();
    gUsuarioLogeado = "DEMO";
    DB_Dll& db = *gDBPrincipal;
    db.gServidor = "ORA#";
    db.gDBName = db.gUsuario = db.gUserPassWord = "ORCL";
    db.OpenServerADODB(false, 3, {}, false, false);
    ASSERT_TRUE(db.gOpenFlag);
    // The first matching substring decides the reply, and any other statement gets an empty
    // one-column result. The last number 41 gives the new document number 42. The pending 100 and
    // the balance of 50 at P1 both cover the 5 transferred.
    srv.responder = [](const QString& sql) {
        if (sql.contains("V_TA_MotivoStock") || sql.contains("V_TA_Deposito"))
            return Filas({"Codigo", "Descripcion"}, {{Variant(QString("6")), Variant(QString("Descripción"))}});
        if (sql.contains("AS NUMERO")) return Filas({"NUMERO"}, {{Variant(41)}});
        if (sql.contains("AS pendiente")) return Filas({"pendiente"}, {{Variant(100.0)}});
        if (sql.contains("ac_saldoslayout")) return Filas({"idposicion", "saldoarticulo"}, {{Variant(QString("P1")), Variant(50.0)}});
        return Filas({"X"}, {});
    };

    LineaAGrabar l;
    l.modoAlta = true;
    l.deposito = "1";
    l.motivo = "6";
    l.articulo = "00777";
    l.lote = "";
    l.unidad = "UN";
    l.posiciones = "|P1|";
    l.cantidades = "|5|";
    l.transferir = "5";
    l.usuario = "DEMO";
    l.fecha = QDate(2026, 3, 3);
    GrabadorLinea g(db);
    const ResultadoGrabacion r = g.Grabar(l, true);
    EXPECT_TRUE(r.grabada);
    // 41 read back, plus one, padded with zeros to eight digits.
    EXPECT_EQ(r.numero, QString("00000042"));
    EXPECT_TRUE(op.Avisos().empty());

    // Only the reads are kept; the saved rows' inserts are not checked here.
    QStringList lecturas;
    for (const QString& s : srv.sentencias)
        if (s.trimmed().startsWith("SELECT", Qt::CaseInsensitive)) lecturas << s;
    ASSERT_GE(lecturas.size(), 3);
    // This is the Oracle form of the numbering read: the TOP 1 becomes an outer query with ROWNUM
    // <= 1, and CONVERT(INT, ...) becomes TO_NUMBER.
    EXPECT_TRUE(lecturas.contains("SELECT * FROM (SELECT TO_NUMBER(NUMERO) AS NUMERO FROM V_MV_STOCK_QUIRSEN "
                                  "WHERE TC='TRP' ORDER BY TO_NUMBER(V_MV_STOCK_QUIRSEN.NUMERO) DESC) WHERE ROWNUM <= 1"))
        << lecturas.join("\n").toStdString();
    // No read may keep server-only syntax: TOP, table hints, ISNULL, or a comparison with an empty
    // string literal, which Oracle treats as NULL.
    for (const QString& s : lecturas)
        for (const char* servidor : {"TOP ", "WITH (", "ISNULL(", "= ''", "=''"})
            EXPECT_FALSE(s.contains(servidor, Qt::CaseInsensitive)) << servidor << " in " << s.toStdString();
    ReiniciarSesion();
}

}  // namespace
