// A recordset opened on a server: the batch goes to the server as written
// (procedures, SET options, variables) and its rows come back. (The embedded
// file keeps a recordset to one statement that reads: TestSqliteEstricto.)
#include "EntornoDatos.h"

using namespace vq;

namespace {

class LecturaServidor : public PruebaDatos {};

TEST_F(LecturaServidor, ElServidorRecibeElLoteTalCualYDevuelveSusFilas) {
    ServidorFalso srv;
    RegistroFalso registro(srv);
    srv.responder = [](const QString&) { return Filas({"IdArticulo"}, {{Variant("  A1")}, {Variant("  B2")}}); };
    DB_Dll& db = AbrirFalso();
    const char* const lotes[] = {
        "exec sp_ListaArticulos",
        "EXEC sp_ListaArticulos 'Dep''1', 2",
        "SET NOCOUNT ON; EXEC sp_ListaArticulos",
        "SET NOCOUNT ON\r\nEXEC sp_ListaArticulos @Deposito = '   1'",
        "SET ANSI_WARNINGS OFF; SELECT SUM(CANTIDAD) / 0 FROM V_MV_STOCK_QUIRSEN",
        "SET DATEFORMAT dmy\r\nSELECT IdArticulo FROM V_MA_ARTICULOS WHERE Alta > '31/01/2026'",
        "DECLARE @d DATETIME SET @d = GETDATE() SELECT IdArticulo FROM V_MA_ARTICULOS WHERE Alta < @d",
    };
    for (const char* lote : lotes) {
        SCOPED_TRACE(lote);
        srv.sentencias.clear();
        Recordset rs;
        db.AbrirRecordset(lote, rs);
        EXPECT_EQ(op.Avisos().size(), 0u);
        ASSERT_EQ(srv.sentencias.size(), 1u);
        EXPECT_EQ(srv.sentencias[0], QString::fromUtf8(lote));
        ASSERT_EQ(rs.State(), 1);
        EXPECT_EQ(rs.RecordCount(), 2);
        EXPECT_EQ(rs.Fields()[0].Value().ToString(), "  A1");
        db.CierraRecordset(rs);
    }
}

}  // namespace
