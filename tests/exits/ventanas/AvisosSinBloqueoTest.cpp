// What the save, the recall and the delete tell the operator comes after
// their transaction is rolled back: while any of those boxes is shown, another
// workstation takes the database's write lock at once. A busy database is
// asked about with nothing held, and Retry runs a new transaction.
#include "common/Archivos.h"
#include "exits/SondaBloqueo.h"
#include "exits/frmPosicionZeduvov.h"
#include "exits/ventanas/VentanaPrincipal.h"

#include <QPushButton>
#include <functional>

namespace {

class AvisosSinBloqueo : public VentanaPrincipal {
protected:
    // Confirms `cantidad` on the line of the article and batch; `antes`
    // runs while the picker is open, as another workstation's work; the
    // save's box gets `respuesta`.
    void Confirmar(const QString& articulo, const QString& lote, const QString& cantidad,
                   const std::function<void()>& antes, int respuesta) {
        const int fila = FilaDe(articulo, lote);
        ASSERT_GT(fila, 0) << articulo.toStdString();
        op->ManejarModalDe<frmPosicionZeduvov>([antes](frmPosicionZeduvov& p) {
            if (antes) antes();
            Tecla(p.MSFlexGrid1, Qt::Key_F2);
        });
        op->ResponderMsgBox(respuesta);
        QApplication::setActiveWindow(v.get());
        Transferir(fila, cantidad);
    }
    // A movement row another program writes (article 10061, batch L251215-01).
    QString Movimiento(const char* posicion, int cantidad) const {
        return QString("INSERT INTO V_MV_STOCK_QUIRSEN (FECHA, TC, SUCURSAL, NUMERO, LETRA, IDARTICULO, "
                       "IDUNIDADBASE, CANTIDAD, NROLOTE, IDDEPOSITO, IDPOSICION, USUARIO, ANULADO) VALUES "
                       "('2026-03-04', 'REM', '0002', '00000777', 'Z', '%1', '  UN', %2, 'L251215-01', '   1', %3, "
                       "'Ñoño', 0)")
            .arg(kArticulo)
            .arg(cantidad)
            .arg(posicion ? QString("'%1'").arg(posicion) : QString("NULL"));
    }
    int Movimientos() const { return Contar("SELECT COUNT(*) FROM V_MV_STOCK_QUIRSEN"); }
};

TEST_F(AvisosSinBloqueo, EveryRefusalOfTheSaveLeavesTheLockFree) {
    struct Caso {
        const char* que;
        QString otra;      // what another program writes while the picker is open
        QString deshacer;  // and takes back afterwards
        QString aviso;     // the start of the refusal
    };
    const Caso casos[] = {
        {"the line was placed meanwhile", Movimiento(nullptr, 228), "DELETE FROM V_MV_STOCK_QUIRSEN WHERE USUARIO='Ñoño'",
         "La línea ya no tiene esa cantidad pendiente de asignar"},
        {"a position was emptied meanwhile", Movimiento("A-03-1", -36),
         "DELETE FROM V_MV_STOCK_QUIRSEN WHERE USUARIO='Ñoño'", "La Posicion A-03-1 ya no tiene saldo suficiente"},
        {"a statement of the line fails",
         "CREATE TRIGGER prueba_falla BEFORE INSERT ON V_MV_STOCK_QUIRSEN WHEN NEW.TC='TRP' "
         "BEGIN SELECT RAISE(ABORT, 'movimiento rechazado por O''Higgins'); END",
         "DROP TRIGGER prueba_falla", ""},
        {"the motive was deleted meanwhile", "DELETE FROM V_TA_MotivoStock", "",
         "El motivo de Stock Informado es Inexistente\r\nLa línea no se grabó."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        if (v) v->Form_Unload();
        Iniciar("@DEPOSITO=1;");
        v->cmdFiltrar->click();
        SondaBloqueo sonda(base.Archivo(), true);
        const int antes = Movimientos();
        Confirmar("10061", "L251215-01", "228", [&] { base.Ejecutar(c.otra); }, vq::mb::OK);
        EXPECT_TRUE(op->Ultimo().texto.startsWith(c.aviso)) << op->Ultimo().texto.toStdString();
        ASSERT_EQ(sonda.Intentos().size(), 1u);
        sonda.EsperarLibreEnCadaAviso();
        EXPECT_FALSE(v->ComprobanteGrabado);
        if (!c.deshacer.isEmpty()) base.Ejecutar(c.deshacer);
        EXPECT_EQ(Movimientos(), antes) << "nothing of the line was saved";
    }
}

TEST_F(AvisosSinBloqueo, ABusyDatabaseIsAskedAboutWithNothingHeldRetryRunsANewTransactionAbortOrIgnoreAbandonsIt) {
    for (int respuesta : {vq::mb::Retry, vq::mb::Abort, vq::mb::Ignore}) {
        SCOPED_TRACE(respuesta);
        if (v) v->Form_Unload();
        Iniciar("@DEPOSITO=1;");
        v->cmdFiltrar->click();
        gDBPrincipal->gCnn.SetCommandTimeout(1);  // the save gives up waiting after a second
        const int antes = Movimientos();
        SondaBloqueo sonda(base.Archivo());
        std::unique_ptr<OtraEstacion> otra;
        // The other workstation ends its work while the operator reads the question.
        sonda.alMostrar = [&](const QString&) { otra->Liberar(); };
        Confirmar("10012", "L260128-11", "37.5", [&] { otra = std::make_unique<OtraEstacion>(base.Archivo()); },
                  respuesta);
        EXPECT_TRUE(op->Ultimo().texto.contains("ocupada")) << op->Ultimo().texto.toStdString();
        EXPECT_EQ(op->Ultimo().estilo, vq::mb::AbortRetryIgnore + vq::mb::Critical);
        ASSERT_EQ(sonda.Intentos().size(), 1u);
        sonda.EsperarLibreEnCadaAviso();
        const bool grabada = respuesta == vq::mb::Retry;
        EXPECT_EQ(v->ComprobanteGrabado, grabada);
        EXPECT_EQ(Movimientos(), antes + (grabada ? 2 : 0));
    }
}

TEST_F(AvisosSinBloqueo, ARecalledLineRefusedByTheSaveLeavesTheLockFree) {
    struct Caso {
        const char* que;
        QString otra;
        QString aviso;
    };
    const Caso casos[] = {
        {"its work row changed", "UPDATE Aux_V_MV_STOCK_QUIRSEN SET CANTIDADES='|1|' WHERE IDARTICULO LIKE '%10003'",
         "La línea fue modificada desde otra estación después de mostrarse."},
        {"the document was deleted", "UPDATE V_MV_STOCK_QUIRSEN SET ANULADO=1 WHERE TC='TRP' AND NUMERO='00000001'",
         "El comprobante TRP 0001-00000001-X fue borrado desde otra estación."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        if (v) v->Form_Unload();
        base.Ejecutar("UPDATE V_MV_STOCK_QUIRSEN SET ANULADO=0 WHERE TC='TRP' AND NUMERO='00000001'");
        Iniciar("@DEPOSITO=1;");
        RecuperarTecleando(*v);
        SondaBloqueo sonda(base.Archivo());
        const int antes = Movimientos();
        Confirmar("10003", "L260101-14", "12", [&] { base.Ejecutar(c.otra); }, vq::mb::OK);
        EXPECT_TRUE(op->Ultimo().texto.startsWith(c.aviso)) << op->Ultimo().texto.toStdString();
        ASSERT_EQ(sonda.Intentos().size(), 1u);
        sonda.EsperarLibreEnCadaAviso();
        EXPECT_EQ(Movimientos(), antes);
    }
}

TEST_F(AvisosSinBloqueo, TheRecallsErrorsAreAskedWithNothingHeldAndRetryRecallsAgain) {
    struct Caso {
        const char* que;
        QString romper, arreglar;
        QString aviso;   // a piece of the question
        QString log;     // the asking handler's log
        QString rutina;  // and the routine it names there
    };
    const QString logTemporal = temporal.filePath("VQERR.LOG"), logBase = base.Carpeta() + "/VQERR.LOG";
    const Caso casos[] = {
        {"a statement fails",
         "CREATE TRIGGER prueba_trabajo BEFORE INSERT ON Aux_V_MV_STOCK_QUIRSEN "
         "BEGIN SELECT RAISE(ABORT, 'tabla de trabajo en uso'); END",
         "DROP TRIGGER prueba_trabajo", "tabla de trabajo en uso\r\nRutina: Zudozed Datos", logTemporal,
         "Zudozed Datos"},
        {"a read fails (the database object asks itself)", "ALTER TABLE V_MA_ARTICULOS RENAME TO ARTICULOS_EN_ARREGLO",
         "ALTER TABLE ARTICULOS_EN_ARREGLO RENAME TO V_MA_ARTICULOS", "V_MA_ARTICULOS", logBase, "AbrirRecordset"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        QFile::remove(logTemporal);
        QFile::remove(logBase);
        if (v) v->Form_Unload();
        base.Ejecutar("DELETE FROM Aux_V_MV_STOCK_QUIRSEN");
        Iniciar("@DEPOSITO=1;");
        base.Ejecutar(c.romper);
        SondaBloqueo sonda(base.Archivo(), true);
        // The operator has it mended and retries.
        sonda.alMostrar = [&](const QString&) { base.Ejecutar(c.arreglar); };
        op->ResponderMsgBox(vq::mb::Retry);
        RecuperarTecleando(*v);
        EXPECT_TRUE(op->Ultimo().texto.contains(c.aviso)) << op->Ultimo().texto.toStdString();
        EXPECT_EQ(op->Ultimo().estilo, vq::mb::AbortRetryIgnore + vq::mb::Critical);
        ASSERT_EQ(sonda.Intentos().size(), 1u);
        sonda.EsperarLibreEnCadaAviso();
        EXPECT_GT(FilaDe("10003", "L260101-14"), 0);  // recalled by the new transaction
        EXPECT_EQ(Contar("SELECT COUNT(*) FROM Aux_V_MV_STOCK_QUIRSEN WHERE NUMERO='00000001'"), 2);
        // The question and its answer are in its handler's log, with its routine, and nowhere else.
        const QByteArray log = Bytes(c.log);
        EXPECT_EQ(log.count("\r\n"), 1) << log.toStdString();
        EXPECT_TRUE(log.contains(" Rutina: - " + c.rutina.toLatin1() + " Mensaje Ha ocurrido el Siguiente Error ("))
            << log.toStdString();
        EXPECT_TRUE(log.endsWith("Respondi\xF3 : Reintentar\r\n")) << log.toStdString();
        EXPECT_FALSE(Bytes(c.log == logBase ? logTemporal : logBase).contains("Reintentar"));
    }
}

TEST_F(AvisosSinBloqueo, F6sErrorIsAskedWithNothingHeldAbortOrIgnoreKeepsTheDocumentRetryDeletesIt) {
    Iniciar("@DEPOSITO=1;");
    RecuperarTecleando(*v);
    Grilla().setFocus();
    QApplication::processEvents();
    const QString vigentes = "SELECT COUNT(*) FROM V_MV_STOCK_QUIRSEN WHERE TC='TRP' AND NUMERO='00000001' AND ANULADO=0";
    const int filas = Contar(vigentes);
    ASSERT_GT(filas, 0);
    base.Ejecutar("CREATE TRIGGER prueba_borrar BEFORE UPDATE OF ANULADO ON V_MV_STOCK_QUIRSEN "
                  "BEGIN SELECT RAISE(ABORT, 'comprobante en auditoria'); END");
    SondaBloqueo sonda(base.Archivo(), true);

    for (int respuesta : {vq::mb::Abort, vq::mb::Ignore}) {
        SCOPED_TRACE(respuesta);
        op->ResponderMsgBox(vq::mb::Yes, "Esta seguro que desea eliminar la Transferencia 0001-00000001-X?");
        op->ResponderMsgBox(respuesta);
        F6();
        EXPECT_TRUE(op->Ultimo().texto.contains("comprobante en auditoria"));
        EXPECT_TRUE(op->Ultimo().texto.endsWith("Rutina: Brimlet1_click"));
        EXPECT_EQ(Contar(vigentes), filas);
        EXPECT_TRUE(v->ModoModificacion);  // the document is still shown
    }

    sonda.alMostrar = [&](const QString& texto) {
        if (texto.contains("auditoria")) base.Ejecutar("DROP TRIGGER prueba_borrar");
    };
    op->ResponderMsgBox(vq::mb::Yes, "Esta seguro que desea eliminar la Transferencia 0001-00000001-X?");
    op->ResponderMsgBox(vq::mb::Retry);
    op->ResponderMsgBox(vq::mb::OK, "Se eliminó la Transferencia 0001-00000001-X.");
    F6();
    EXPECT_EQ(Contar(vigentes), 0);
    EXPECT_TRUE(v->ModoAlta);
    EXPECT_EQ(sonda.Intentos().size(), 7u);  // three questions, three errors and the confirmation
    sonda.EsperarLibreEnCadaAviso();
}

}  // namespace
