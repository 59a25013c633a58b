// The batch runner: one transaction, committed or rolled back with its
// AUX_ERR row and its message.
#include "EntornoApp.h"

namespace {

const QString kOk1 = "INSERT INTO TA_MENU (Clave, Proceso, Nombre) VALUES ('T1', 'P', 'Uno')";
const QString kOk2 = "INSERT INTO TA_MENU (Clave, Proceso, Nombre) VALUES ('T2', 'P', 'Dos')";
// STK_ZEDUVOV is already a key in the base (Menus lists it before any script runs), so this insert
// always fails as a duplicate.
const QString kDuplicado = "INSERT INTO TA_MENU (Clave, Proceso, Nombre) VALUES ('STK_ZEDUVOV', 'P', 'Otra')";

// The defaults match no real result. A field that still holds its default shows that
// GActualizarDatoScript left that output unwritten.
struct Salida {
    bool hubo = true;
    long nro = -1;
    QString script = "sin tocar";
    QString mensaje = "sin tocar";
};

Salida Correr(const QStringList& sentencias, bool duplicados = false, bool foranea = false, bool mostrar = true) {
    Salida s;
    GActualizarDatoScript(sentencias, s.hubo, s.nro, duplicados, foranea, s.script, s.mensaje, mostrar);
    return s;
}

class ScriptTest : public PruebaApp {
protected:
    void SetUp() override {
        PruebaApp::SetUp();
        gUsuarioLogeado = "DEMO";
    }
    // All keys in one sorted, comma-joined string, so a whole table state is checked with one
    // comparison.
    QString Menus() const { return base.Valor("SELECT group_concat(Clave, ',') FROM (SELECT Clave FROM TA_MENU ORDER BY Clave)"); }
    std::vector<QStringList> Errores() const {
        // The column order fixes the indexes the tests use: 0 Proceso, 1 Fecha, 2 Error, 3
        // Descripcion, 4 sql, 5 PC, 6 Usuario.
        return base.Filas("SELECT Proceso, Fecha, Error, Descripcion, sql, PC, Usuario FROM AUX_ERR ORDER BY ID");
    }
};

TEST_F(ScriptTest, ACleanScriptIsCommittedWhole) {
    AbrirPrincipal();
    const Salida s = Correr({kOk1, "   ", kOk2});
    EXPECT_FALSE(s.hubo);
    EXPECT_EQ(s.nro, 0);
    // The batch opens with "BEGIN TRANSACTION " and ends each statement with "\r". The blank
    // statement adds no text of its own.
    EXPECT_EQ(s.script, "BEGIN TRANSACTION \r\r\r" + kOk1 + "\r" + kOk2 + "\r");
    EXPECT_EQ(s.mensaje, "sin tocar");
    EXPECT_EQ(Menus(), "STK_ZEDUVOV,T1,T2");
    EXPECT_TRUE(Errores().empty());
    // the connection is out of the transaction: another statement commits on its own
    gDBPrincipal->EjecutaConsultaSQL("DELETE FROM TA_MENU WHERE Clave = 'T2'");
    EXPECT_EQ(Menus(), "STK_ZEDUVOV,T1");
}

TEST_F(ScriptTest, BlankStatementsSendNothing) {
    AbrirPrincipal();
    const Salida s = Correr({"", "  ", "\t"});
    EXPECT_FALSE(s.hubo);
    // No statement had text, so nothing was sent: the number stays -1, the script and message are
    // untouched, and "hubo" is false.
    EXPECT_EQ(s.nro, -1);
    EXPECT_EQ(s.script, "sin tocar");
    EXPECT_EQ(s.mensaje, "sin tocar");
    EXPECT_TRUE(Errores().empty());
}

TEST_F(ScriptTest, AFailureRollsBackRecordsAndTells) {
    AbrirPrincipal();
    op->ResponderMsgBox(vq::mb::OK);
    const Salida s = Correr({kOk1, kDuplicado, kOk2});
    EXPECT_TRUE(s.hubo);
    EXPECT_EQ(s.nro, 2627);
    const QString lista = s.mensaje;
    // The message holds one "number : description\r\n" line per error. Here that is a single line.
    EXPECT_TRUE(lista.startsWith("2627 : ")) << lista.toStdString();
    EXPECT_TRUE(lista.endsWith("\r\n"));
    EXPECT_EQ(lista.count("\r\n"), 1);
    EXPECT_EQ(op.Aviso(0).texto, lista);
    EXPECT_EQ(op.Aviso(0).estilo, vq::mb::Critical);
    EXPECT_EQ(op.Aviso(0).titulo, "Aviso al Operador!");
    EXPECT_EQ(Menus(), "STK_ZEDUVOV");  // nothing of the script stays

    const auto filas = Errores();
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0][0], "Varoviv_OZARIZU_DOVADI");
    EXPECT_TRUE(QDateTime::fromString(filas[0][1], "dd/MM/yy HH:mm").isValid()) << filas[0][1].toStdString();
    EXPECT_EQ(filas[0][2], "2627");
    EXPECT_EQ(filas[0][3], lista);
    EXPECT_EQ(filas[0][4], s.script);
    EXPECT_FALSE(filas[0][5].isEmpty());
    EXPECT_EQ(filas[0][6], "DEMO");
}

TEST_F(ScriptTest, SilencedErrorsStillRollBackAndRecord) {
    AbrirPrincipal();
    // A child table whose key references TA_MENU, so an insert of an unknown key fails with a
    // foreign-key error.
    base.Ejecutar("CREATE TABLE HIJA (Clave VARCHAR(20) REFERENCES TA_MENU (Clave))");
    struct {
        QString sentencia;
        bool duplicados, foranea;
        long nro;
    } casos[] = {
        {kDuplicado, true, false, 2627},
        {"INSERT INTO HIJA (Clave) VALUES ('NO_HAY')", false, true, 547},
    };
    for (const auto& c : casos) {
        const Salida s = Correr({kOk1, c.sentencia}, c.duplicados, c.foranea);
        EXPECT_TRUE(s.hubo);
        EXPECT_EQ(s.nro, c.nro);
        EXPECT_FALSE(s.mensaje.contains(" : ")) << s.mensaje.toStdString();  // the description alone
        EXPECT_FALSE(s.mensaje.isEmpty());
    }
    EXPECT_EQ(Menus(), "STK_ZEDUVOV");
    const auto filas = Errores();
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_EQ(filas[0][2], "2627");
    EXPECT_EQ(filas[1][2], "547");
    EXPECT_EQ(filas[0][3], "");
    EXPECT_EQ(filas[1][3], "");
    EXPECT_TRUE(op.Avisos().empty());
}

TEST_F(ScriptTest, NoMessageWhenNotAskedAndTheRecordIsCut) {
    AbrirPrincipal();
    // The table name runs past 300 characters. The server's message quotes it, which makes the
    // message longer than the 250 characters the row keeps.
    const QString largo = "INSERT INTO TABLA_" + QString(300, 'X') + " (A) VALUES (1)";
    const Salida s = Correr({largo}, false, false, false);
    EXPECT_TRUE(s.hubo);
    EXPECT_EQ(s.nro, 208);
    EXPECT_GT(s.mensaje.size(), 250);
    const auto filas = Errores();
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0][3], s.mensaje.left(250));
    EXPECT_EQ(filas[0][4], s.script);
    EXPECT_TRUE(op.Avisos().empty());
}

// No connection is opened. The failure is reported with the kConnectionUnusable number, which the
// box shows as 3709.
TEST_F(ScriptTest, AClosedConnectionIsAFailureToo) {
    op->ResponderMsgBox(vq::mb::OK);
    const Salida s = Correr({kOk1});
    EXPECT_TRUE(s.hubo);
    EXPECT_EQ(s.nro, vq::err::kConnectionUnusable);
    EXPECT_TRUE(op.Aviso(0).texto.startsWith("3709 : ")) << op.Aviso(0).texto.toStdString();
}

TEST_F(ScriptTest, AnApostropheInTheScriptIsRecordedAsIs) {
    AbrirPrincipal();
    // Apostrophes in the user and in the script must reach AUX_ERR unchanged. The row's own insert
    // has to escape them without altering the stored text.
    gUsuarioLogeado = "O'Brien";
    const QString sentencia = "INSERT INTO TA_MENU (Clave, Nombre) VALUES ('STK_ZEDUVOV', 'D''Angelo')";
    op->ResponderMsgBox(vq::mb::OK);
    const Salida s = Correr({sentencia});
    const auto filas = Errores();
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0][4], s.script);
    EXPECT_EQ(filas[0][6], "O'Brien");
}

class GrabarAuxErrTest : public PruebaApp {};

TEST_F(GrabarAuxErrTest, AnEmptyProcessBecomesTheProgramsName) {
    AbrirPrincipal();
    gSesion.NombreEjecutable = "Prog";
    QString proceso;
    // An empty process is filled with the program's name and written back into the caller's
    // variable. A process that is already set is kept, as "Otro" shows.
    GrabarAuxErr("SELECT 1", proceso, 50000, "fallo");
    EXPECT_EQ(proceso, "Prog");
    QString otro = "Otro";
    GrabarAuxErr("SELECT 2", otro, 1, "x");
    EXPECT_EQ(base.Valor("SELECT group_concat(Proceso || ':' || Error || ':' || Descripcion || ':' || sql, '|') FROM AUX_ERR"),
              "Prog:50000:fallo:SELECT 1|Otro:1:x:SELECT 2");
}

// A password in a failing script, or in the server's words about it, is
// stored and shown masked, as the error log does.
TEST_F(ScriptTest, PasswordsInAFailingScriptAreMaskedInItsRowAndItsMessage) {
    AbrirPrincipal();
    op->ResponderMsgBox(vq::mb::OK);
    const Salida s = Correr({"UPDATE TA_USUARIOS SET Password = 'Ñandú99' WHERE Nombre = 'O''Brien'",
                             "INSERT INTO SIN_TABLA (Cadena) VALUES ('Server=srv;UId=ana;Pwd=Ñandú99;')"});
    EXPECT_TRUE(s.hubo);
    const auto filas = Errores();
    ASSERT_EQ(filas.size(), 1u);
    // The quoted value after "Password =" is masked whole. The doubled apostrophe in 'O''Brien'
    // lies outside any password value and stays as written.
    EXPECT_TRUE(filas[0][4].contains("SET Password = **** WHERE Nombre = 'O''Brien'\r")) << filas[0][4].toStdString();
    EXPECT_TRUE(filas[0][4].contains("UId=ana;Pwd=****;")) << filas[0][4].toStdString();
    ASSERT_EQ(op.Avisos().size(), 1u);
    for (const QString& texto : {filas[0][3], filas[0][4], op.Aviso(0).texto})
        EXPECT_FALSE(texto.contains("Ñandú99")) << texto.toStdString();
}

// What only a server reports: informational messages beside the errors, and
// the notice that ends a failed statement.
class ScriptServidorTest : public PruebaApp {
protected:
    // Builds one provider error with the state, native number and text given. kEFail and the
    // "vq.Prueba" source are fixed.
    static vq::Error Error(long nativo, const char* estado, const char* texto) {
        return vq::Error(vq::err::kEFail, texto, estado, nativo, "vq.Prueba");
    }
    // Records every statement sent in "sentencias" and answers each one through "responder".
    ServidorGuionado servidor;
};

TEST_F(ScriptServidorTest, TheClosingNoticeIsNotListedAndMessagesAreNotErrors) {
    // The whole script travels as one batch that begins with BEGIN TRANSACTION. Throwing here
    // fails that batch, so index 0 is the batch and index 1 the rollback.
    servidor.responder = [](const QString& sql) -> vq::ResultadoEjecucion {
        if (sql.startsWith("BEGIN TRANSACTION"))
            throw vq::FalloProveedor(vq::err::kIntegrityViolation,
                                     {Error(0, "01000", "Cambio de contexto"), Error(2627, "23000", "Clave duplicada"),
                                      Error(3621, "01000", "Se terminó la instrucción.")});
        return {};
    };
    AbrirGuionado();
    // The expected box lists only the 2627 line. The informational 01000 message and the closing
    // 3621 notice are left out.
    op->ResponderMsgBox(vq::mb::OK, "2627 : Clave duplicada\r\n");
    const Salida s = Correr({"INSERT A", "INSERT B"});
    EXPECT_TRUE(s.hubo);
    // The reported number is the real error's, not the first message's 0 or the notice's 3621.
    EXPECT_EQ(s.nro, 2627);
    ASSERT_GE(servidor.sentencias.size(), 3u);
    EXPECT_EQ(servidor.sentencias[1], "ROLLBACK TRANSACTION");
    EXPECT_TRUE(servidor.sentencias[2].startsWith("INSERT INTO AUX_ERR"));
    for (const QString& t : servidor.sentencias) EXPECT_NE(t, "COMMIT TRANSACTION");
}

TEST_F(ScriptServidorTest, TwoErrorsListEveryOneButTheLast) {
    servidor.responder = [](const QString& sql) -> vq::ResultadoEjecucion {
        if (sql.startsWith("BEGIN TRANSACTION"))
            throw vq::FalloProveedor(vq::err::kErrorsInCommand,
                                     {Error(207, "42S22", "Columna no valida"), Error(207, "42S22", "Otra columna"),
                                      Error(3621, "HY000", "Se terminó la instrucción.")});
        return {};
    };
    AbrirGuionado();
    // Both 207 errors are listed, even with the same number. The last entry, the closing notice,
    // is dropped.
    op->ResponderMsgBox(vq::mb::OK, "207 : Columna no valida\r\n207 : Otra columna\r\n");
    EXPECT_TRUE(Correr({"UPDATE X"}).hubo);
}

TEST_F(ScriptServidorTest, ARefusedCommitIsAFailure) {
    servidor.responder = [](const QString& sql) -> vq::ResultadoEjecucion {
        // The batch succeeds and only the commit is refused. The code must still send a rollback,
        // and it takes the number from the commit's error.
        if (sql == "COMMIT TRANSACTION")
            throw vq::FalloProveedor(vq::err::kEFail, {Error(1205, "40001", "Interbloqueo")});
        return {};
    };
    AbrirGuionado();
    op->ResponderMsgBox(vq::mb::OK, "1205 : Interbloqueo\r\n");
    const Salida s = Correr({"UPDATE X"});
    EXPECT_TRUE(s.hubo);
    EXPECT_EQ(s.nro, 1205);
    ASSERT_GE(servidor.sentencias.size(), 3u);
    EXPECT_EQ(servidor.sentencias[1], "COMMIT TRANSACTION");
    EXPECT_EQ(servidor.sentencias[2], "ROLLBACK TRANSACTION");
}

}  // namespace
