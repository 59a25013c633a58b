// The user's task for the program and the run's access row.
#include "EntornoApp.h"

#include "platform/suite/ClsSistema.h"

#include <QRegularExpression>

namespace {

// PruebaApp::SetUp resets the session globals, so the logged user is set after it. Accesos lists
// every row by ID, with a NULL EGRESO shown as "<null>".
class PermisosTest : public PruebaApp {
protected:
    void SetUp() override {
        PruebaApp::SetUp();
        gUsuarioLogeado = "DEMO";
    }
    std::vector<QStringList> Accesos() const {
        return base.Filas("SELECT ID, Maquina, Usuario, Formulario, Tarea, Ingreso, NombreUsuario, "
                          "IFNULL(EGRESO, '<null>') FROM CONTROL_ACCESO ORDER BY ID");
    }
    // The task of the newest row, since each load writes a new row.
    QString Tarea() const { return base.Valor("SELECT Tarea FROM CONTROL_ACCESO ORDER BY ID DESC LIMIT 1"); }
};

// The machine name is trimmed and upper-cased, as are the user and the executable name.
// NombreUsuario keeps the name as given. Ingreso uses two digits per field.
TEST_F(PermisosTest, TheRunsRowIsWrittenAndStampedOnce) {
    AbrirPrincipal();
    CargarPermisos();
    const auto filas = Accesos();
    ASSERT_EQ(filas.size(), 1u);
    const QStringList& f = filas[0];
    EXPECT_EQ(gIdControlAcceso, f[0].toLong());
    EXPECT_EQ(f[1], vq::Sistema().NombreMaquina().trimmed().toUpper());
    EXPECT_EQ(f[2], "DEMO");
    EXPECT_EQ(f[3], "VAROVIV_OZARIZU_DOVADI");
    EXPECT_EQ(f[4], "ASIGNACION DE POSICIONES");
    static const QRegularExpression patron("^\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d$");
    EXPECT_TRUE(patron.match(f[5]).hasMatch()) << f[5].toStdString();
    EXPECT_EQ(f[6], "DEMO");
    EXPECT_EQ(f[7], "<null>");

    // The exit stamp has the same shape as the entry. The row is chosen by gIdControlAcceso.
    RegistrarEgreso();
    const QString egreso = Accesos()[0][7];
    EXPECT_TRUE(patron.match(egreso).hasMatch()) << egreso.toStdString();
    base.Ejecutar("UPDATE CONTROL_ACCESO SET EGRESO = 'antes'");
    RegistrarEgreso();  // a stamped row is left alone
    EXPECT_EQ(Accesos()[0][7], "antes");
    EXPECT_TRUE(op.Avisos().empty());
}

// The trigger adds another session's row right after ours. The ID kept must be that of our own,
// older row, so taking the newest ID would stamp the wrong session.
TEST_F(PermisosTest, TwoSessionsEachStampTheirOwnRow) {
    // Another run's row lands right after ours, before our id is read.
    base.Ejecutar("CREATE TRIGGER otra_sesion AFTER INSERT ON CONTROL_ACCESO WHEN NEW.Usuario = 'DEMO' BEGIN "
                  "INSERT INTO CONTROL_ACCESO (Maquina, Usuario, Formulario, Tarea, Ingreso, NombreUsuario) "
                  "VALUES (NEW.Maquina, 'OTRA', NEW.Formulario, NEW.Tarea, NEW.Ingreso, 'OTRA'); END;");
    AbrirPrincipal();
    CargarPermisos();
    const auto antes = Accesos();
    ASSERT_EQ(antes.size(), 2u);
    EXPECT_EQ(antes[0][2], "DEMO");
    EXPECT_EQ(gIdControlAcceso, antes[0][0].toLong());  // not the newest row

    const long otra = antes[1][0].toLong();
    RegistrarEgreso();
    auto despues = Accesos();
    EXPECT_NE(despues[0][7], "<null>");
    EXPECT_EQ(despues[1][7], "<null>");

    // The first row already holds "primera" and must keep it, while the second row, chosen by the
    // ID, gets stamped.
    gIdControlAcceso = otra;  // the other run ends later
    base.Ejecutar("UPDATE CONTROL_ACCESO SET EGRESO = 'primera' WHERE Usuario = 'DEMO'");
    RegistrarEgreso();
    despues = Accesos();
    EXPECT_EQ(despues[0][7], "primera");
    EXPECT_NE(despues[1][7], "<null>");
}

TEST_F(PermisosTest, TheTaskName) {
    // The apostrophe in O'Brien checks the quoting of the user in the queries.
    base.Ejecutar("INSERT INTO TA_MENU (Clave, Proceso, Nombre) VALUES ('ZZ', 'Varoviv_OZARIZU_DOVADI', 'Otra tarea'),"
                  " ('SOLO', 'OTRO_PROGRAMA', 'Ajena');"
                  "INSERT INTO TA_TAREAS (USUARIO, TAREA) VALUES ('ANA', 'SOLO'), ('O''Brien', 'ZZ');");
    DB_Dll& db = AbrirPrincipal();
    struct {
        const char* usuario;
        const char* login;
        const char* tarea;
    } casos[] = {
        {"DEMO ", "DEMO", "ASIGNACION DE POSICIONES"},   // a trailing blank does not matter
        {"ANA", "DEMO", "VAROVIV_OZARIZU_DOVADI"},       // no task, the database's login: the program
        {"ANA", "OPERADORES ZEVUZUZ TZ", "VAROVIV_OZARIZU_DOVADI"},
        {"ANA", "OTRO", ""},                            // no task at all: the program still runs
        {"O'Brien", "OTRO", "OTRA TAREA"},
    };
    for (const auto& c : casos) {
        gUsuarioLogeado = c.usuario;
        // Each pass writes a new row, and Tarea() reads the newest.
        db.gUsuario = c.login;
        CargarPermisos();
        // ANA's only task belongs to another program, so the result depends on the login: DEMO and
        // the other listed login give the program's name, and any other login gives an empty task.
        EXPECT_EQ(Tarea(), QString(c.tarea)) << c.usuario << " / " << c.login;
    }
    const QStringList ultima = Accesos().back();
    // Usuario is upper-cased and NombreUsuario keeps its letter case.
    EXPECT_EQ(ultima[2], "O'BRIEN");  // the apostrophe is kept, not dropped
    EXPECT_EQ(ultima[6], "O'Brien");
}

// An empty user is replaced by the database login, both in the global and in the row.
TEST_F(PermisosTest, AnEmptyUserIsTheDatabaseLogin) {
    AbrirPrincipal();
    gUsuarioLogeado.clear();
    CargarPermisos();
    EXPECT_EQ(gUsuarioLogeado, "DEMO");
    EXPECT_EQ(Accesos().size(), 1u);
}

// This executable name writes no row and leaves the ID at 0.
TEST_F(PermisosTest, TheSuitesMenuProgramWritesNoRow) {
    AbrirPrincipal();
    gSesion.NombreEjecutable = "vi000ve";
    CargarPermisos();
    EXPECT_TRUE(Accesos().empty());
    EXPECT_EQ(gIdControlAcceso, 0);
}

// With the table gone the insert fails. One box is shown, one row goes into AUX_ERR, and the ID
// stays 0.
TEST_F(PermisosTest, AFailedInsertIsReportedAndLeavesNoId) {
    base.Ejecutar("DROP TABLE CONTROL_ACCESO");
    AbrirPrincipal();
    op->ResponderMsgBox(vq::mb::OK);
    CargarPermisos();
    EXPECT_EQ(gIdControlAcceso, 0);
    EXPECT_EQ(op.Aviso(0).titulo, "Aviso al Operador!");
    EXPECT_EQ(base.Valor("SELECT COUNT(*) FROM AUX_ERR"), "1");
    RegistrarEgreso();  // nothing to stamp, nothing shown
}

}  // namespace
