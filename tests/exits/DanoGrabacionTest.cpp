// A save that meets a damaged file: the file is closed (the transaction with
// it) before the one message is shown, so no workstation stays locked out
// while the operator reads it; the program then ends and nothing was written.
#include "EntornoExits.h"
#include "SondaBloqueo.h"
#include "common/Archivos.h"
#include "exits/GrabacionLinea.h"

#include <gtest/gtest.h>

namespace {

class DanoGrabacion : public PruebaDemo {};

TEST_F(DanoGrabacion, TheDamageMessageIsShownWithTheFileClosed) {
    // A table of another program that every new movement row reads, written
    // out to the file itself and then damaged where the program never read.
    base.Ejecutar("CREATE TABLE OTRO_PROGRAMA (texto TEXT);"
                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                  "INSERT INTO OTRO_PROGRAMA SELECT printf('%0200d', i) FROM n;"
                  "CREATE TRIGGER otro_programa AFTER INSERT ON V_MV_STOCK_QUIRSEN "
                  "BEGIN SELECT SUM(length(texto)) FROM OTRO_PROGRAMA; END;"
                  "PRAGMA wal_checkpoint(TRUNCATE);");
    const QString movimientos = base.Valor("SELECT COUNT(*) FROM V_MV_STOCK_QUIRSEN");
    DanarPagina(base.Archivo(), PaginaDe(base.Archivo(), "OTRO_PROGRAMA"));

    LineaAGrabar l;
    l.modoAlta = true;
    l.deposito = "1";
    l.motivo = "6";
    l.articulo = "10012";
    l.lote = "L260128-11";
    l.unidad = "KG";
    l.posiciones = "|E-05-2|";
    l.cantidades = "|37.5|";
    l.transferir = "37.5";
    l.usuario = "DEMO";
    l.fecha = QDate::currentDate();
    SondaBloqueo sonda(base.Archivo(), true);
    op->ResponderMsgBox(vq::mb::OK);
    int fin = -1;
    try {
        GrabadorLinea(db()).Grabar(l, true);
    } catch (const vq::FinPrograma& f) {
        fin = f.Codigo();
    }
    EXPECT_EQ(fin, kFinPorError);
    ASSERT_EQ(op.Avisos().size(), 1u);
    EXPECT_EQ(op.Aviso(0).titulo, "Base de datos dañada") << op.Aviso(0).texto.toStdString();
    sonda.EsperarLibreEnCadaAviso();
    EXPECT_EQ(db().gCnn.State(), 0);
    EXPECT_EQ(base.Valor("SELECT COUNT(*) FROM V_MV_STOCK_QUIRSEN"), movimientos);
}

}  // namespace
