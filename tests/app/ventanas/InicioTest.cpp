// The start-up sequence against a real embedded company database (EMPRESA,
// with the demo company's users) and its statistics database, with the
// scripted operator driving the connection window.
#include "app/EntornoApp.h"
#include "app/ModBases.h"
#include "app/ModInicio.h"
#include "app/frmAcceso.h"
#include "data/DialogoConexion.h"
#include "lookup/Lib_ClsCons3.h"
#include "platform/suite/ClsAvance.h"
#include "platform/suite/ClsUtil.h"
#include "platform/suite/Cp1252.h"
#include "common/Archivos.h"
#include "common/ShellSqlite.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

constexpr int kSesion = -1;  // Iniciar's result when the operator signed in

const QString kParametros = "@server=(sqlite); @dbname=EMPRESA; @usuario=DEMO; @Password=demo; @Caja=3;";

class InicioTest : public PruebaApp {
protected:
    InicioTest() : PruebaApp(BaseDemo::Contenido::Demo, "EMPRESA") {}

    void SetUp() override {
        PruebaApp::SetUp();
        InstalarDialogoConexion(nullptr);
        gLib_ClsCons3.Liberar();
    }
    void TearDown() override {
        InstalarDialogoConexion(nullptr);
        vq::Avance().Cerrar();
        PruebaApp::TearDown();
    }

    // Runs the start-up; kSesion when it returned signed in, else the end code.
    int Iniciar(const QString& parametros, bool leerIni = false,
                std::function<void()> buscador = PrepararBuscadorDeSesion) {
        QString cadena;
        try {
            IniciarAplicacion(leerIni, parametros, cadena, 3, std::move(buscador));
            return kSesion;
        } catch (const vq::FinPrograma& fin) {
            return fin.Codigo();
        }
    }

    // The connection window's next appearance: types a password (and
    // optionally another database) and presses "Conectar".
    void Intento(const QString& clave, const QString& baseNueva = {}) {
        op->ManejarModalDe<frmAcceso>([clave, baseNueva](frmAcceso& f) {
            f.TxtUserPassword->setText(clave);
            if (!baseNueva.isEmpty()) f.TxtDbName->setText(baseNueva);
            f.bcAceptar->click();
        });
    }
    void EsperarFallido() { op->ResponderMsgBox(vq::mb::OK, "Usuario o Clave incorrecta"); }

    int Auditorias() const {
        return base.Valor("SELECT COUNT(*) FROM V_MV_CPTEACCIONES WHERE SYSTEMUSER = 'Intento de inicio de sesion fallido'")
            .toInt();
    }
    std::vector<QStringList> Accesos() const { return base.Filas("SELECT ID, Usuario, EGRESO FROM CONTROL_ACCESO"); }
    QString Estadistica(const QString& sql) const {
        const auto filas = BaseDemo::Consultar(base.ArchivoEstadisticas(), sql);
        return filas.empty() ? QString() : filas[0][0];
    }
    QString rutaBases() const { return QDir(base.Carpeta()).filePath("BASES.TXT"); }

    VariableEntorno sinIni{"VI000VE_INI", QString()};
};

TEST_F(InicioTest, AFullParameterStringSignsInWithoutAnyDialog) {
    ASSERT_EQ(Iniciar(kParametros), kSesion);
    EXPECT_TRUE(op.Avisos().empty());
    DB_Dll& db = *gDBPrincipal;
    EXPECT_TRUE(db.gOpenFlag);
    EXPECT_EQ(db.gDBName, "EMPRESA");
    EXPECT_EQ(db.gServidor, "(sqlite)");
    EXPECT_EQ(gUsuarioLogeado, "DEMO");
    EXPECT_EQ(gCaja, "3");
    EXPECT_EQ(gCadenaConexion, "DSN=EMPRESA; UID=EMPRESA; PWD=EMPRESA");
    EXPECT_EQ(gTimeOut, 90);
    EXPECT_EQ(db.gCnn.CommandTimeout(), 90);
    EXPECT_EQ(db.gCnn.IsolationLevel(), 256);
    EXPECT_TRUE(gDBEstadisticas->gOpenFlag);
    EXPECT_EQ(gLib_ClsCons3->gConnString, db.gConnString);
    EXPECT_TRUE(gLib_ClsCons3->gUsarMascarasConsultas);
    EXPECT_TRUE(QFileInfo(gLib_ClsCons3->gRutaMascaraConsultas).isFile());
    EXPECT_EQ(gUnidadNegocio, "   1") << "the configuration was loaded for the signed-in user";
    const auto accesos = Accesos();
    ASSERT_EQ(accesos.size(), 1u);
    EXPECT_EQ(accesos[0][1], "DEMO");
    EXPECT_TRUE(accesos[0][2].isNull());
    EXPECT_FALSE(vq::Avance().Abierta());
}

TEST_F(InicioTest, FinalizarStampsOnlyThisSessionsRow) {
    base.Ejecutar("INSERT INTO CONTROL_ACCESO (Maquina, Usuario, Formulario, Tarea, Ingreso, NombreUsuario) "
                  "VALUES ('OTRA', 'DEMO', 'VAROVIV_OZARIZU_DOVADI', '', '01/01/26 08:00', 'DEMO')");
    ASSERT_EQ(Iniciar(kParametros), kSesion);
    const QString id = QString::number(gIdControlAcceso);
    FinalizarAplicacion();
    EXPECT_FALSE(gDBPrincipal.Creado());
    for (const QStringList& fila : Accesos())
        EXPECT_EQ(fila[2].isNull(), fila[0] != id) << "row " << fila[0].toStdString();
}

TEST_F(InicioTest, NoParametersAndNoSettingsAskTheConnectionWindow) {
    op->ManejarModalDe<frmAcceso>([](frmAcceso& f) {
        f.TxtServidor->setText("(sqlite)");
        f.TxtDbName->setText("EMPRESA");
        f.TxtUserId->setText("DEMO");
        f.TxtUserPassword->setText("demo");
        f.bcAceptar->click();
    });
    ASSERT_EQ(Iniciar(" "), kSesion);
    ASSERT_EQ(op.Avisos().size(), 1u) << "the window and nothing else";
    EXPECT_EQ(gUsuarioLogeado, "DEMO");
    EXPECT_EQ(gDBPrincipal->gDBName, "EMPRESA");
    EXPECT_EQ(ClavesBases(rutaBases()), QStringList{"EMPRESA / (SQLITE)"}) << "the typed connection was registered";
}

TEST_F(InicioTest, TheSettingsFileGivesTheConnectionOfThisMachineAndUser) {
    const vq::ClsUtil& u = vq::Util();
    const QString ini = "[OTRA|SECCION]\r\nServidor=nada\r\n[" + ClaveMaquinaBaseDeDatos() +
                        "]\r\nServidor=(sqlite)\r\nDbName=EMPRESA\r\nUsuario=" + u.Encriptar("DEMO") +
                        "\r\nUserPassWord=" + u.Encriptar("demo") + "\r\n";
    ASSERT_TRUE(vq::EscribirArchivoCp1252(QDir(base.Carpeta()).filePath("VI000ve.INI"), ini));
    ASSERT_EQ(Iniciar(" ", true), kSesion);
    EXPECT_TRUE(op.Avisos().empty());
    EXPECT_EQ(gUsuarioLogeado, "DEMO");
    EXPECT_EQ(gDBPrincipal->gDBName, "EMPRESA");
}

TEST_F(InicioTest, ThreeWrongPasswordsGiveThreeMessagesThreeAuditRowsAndTheEnd) {
    op->ResponderMsgBox(vq::mb::OK, "El usuario o clave en la base de datos es incorrecto!\r\nIntentelo nuevamente");
    for (const char* clave : {"mala1", "mala2", "mala3"}) {
        Intento(clave);
        EsperarFallido();
    }
    op->ResponderMsgBox(vq::mb::OK,
                        "Demasiados intentos para iniciar sesión!\r\nComuniquese con el administrador de sistemas");
    EXPECT_EQ(Iniciar("@server=(sqlite); @dbname=EMPRESA; @usuario=DEMO; @Password=mala;"), kFinSinSesion);
    EXPECT_EQ(op.Aviso(0).estilo, vq::mb::Critical);
    EXPECT_EQ(op.Aviso(0).titulo, "Atencion!");
    EXPECT_EQ(op.Aviso(2).estilo, vq::mb::Information);
    EXPECT_EQ(op.Aviso(2).titulo, "Atencion");
    EXPECT_EQ(op.Aviso(7).titulo, "Atencion!");
    EXPECT_EQ(Auditorias(), 3);
    EXPECT_TRUE(Accesos().empty()) << "no session row without a sign-in";
    EXPECT_FALSE(vq::Avance().Abierta());
}

// The splash must not cover the user and password boxes.
TEST_F(InicioTest, TheSplashStepsAsideForTheSignInWindow) {
    op->ResponderMsgBox(vq::mb::OK, "El usuario o clave en la base de datos es incorrecto!\r\nIntentelo nuevamente");
    bool abierta = false, visible = true;
    op->ManejarModalDe<frmAcceso>([&](frmAcceso& f) {
        abierta = vq::Avance().Abierta();
        visible = vq::Avance().Ventana() && vq::Avance().Ventana()->isVisible();
        f.TxtUserPassword->setText("demo");
        f.bcAceptar->click();
    });
    ASSERT_EQ(Iniciar("@server=(sqlite); @dbname=EMPRESA; @usuario=DEMO; @Password=mala;"), kSesion);
    EXPECT_TRUE(abierta) << "the start-up was still under way";
    EXPECT_FALSE(visible) << "the splash stood over the sign-in window";
}

// The embedded server is a file: the sign-in window names its platform and
// that file, and shows no port.
TEST_F(InicioTest, TheSignInWindowShowsTheEmbeddedFileAndNoPort) {
    op->ResponderMsgBox(vq::mb::OK);
    QString plataforma, archivo;
    bool puerto = true;
    op->ManejarModalDe<frmAcceso>([&](frmAcceso& f) {
        plataforma = f.CboPlataformaDB->currentText();
        puerto = f.TxtPuerto->isVisibleTo(&f);
        archivo = f.lblArchivo->isVisibleTo(&f) ? f.lblArchivo->text() : QString();
        f.bcCancelar->click();
    });
    EXPECT_EQ(Iniciar("@server=(sqlite); @dbname=EMPRESA; @usuario=DEMO; @Password=mala;"), kFinSinSesion);
    EXPECT_EQ(plataforma, "SQLite (archivo local)");
    EXPECT_FALSE(puerto);
    EXPECT_EQ(archivo, "Archivo: " + base.Archivo());
}

// A settings file no one could have meant (a runaway writer's) is told once
// and left aside: the start-up goes on with the defaults.
TEST_F(InicioTest, ASettingsFileOfAbsurdSizeIsToldOnceAndLeftAside) {
    const QString ini = QDir(base.Carpeta()).filePath("VI000ve.INI");
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("[" + ClaveMaquina() + "]\r\nFlatToolbars=0\r\n").toLatin1());
        ASSERT_TRUE(f.resize(vq::kLimiteArchivoTexto + 1));  // sparse: nothing is written
    }
    VariableEntorno conIni{"VI000VE_INI", ini};
    op->ResponderMsgBox(vq::mb::OK);
    ASSERT_EQ(Iniciar(kParametros), kSesion);
    ASSERT_EQ(op.Avisos().size(), 1u) << "once, not once per key";
    EXPECT_EQ(op.Aviso(0).texto, "El archivo " + ini + " mide 65 MB, demasiado para un archivo de configuración (el "
                                 "límite es 64 MB): no se lo lee. Revise quién lo escribe o reemplácelo por una copia "
                                 "correcta.");
    EXPECT_EQ(gFlatToolbars.ToString(), "1") << "the default";
}

// A driver's name in the settings file longer than the ODBC driver manager
// copies (it would overrun its buffer and abort the program) is refused
// before the call: one Spanish box naming the value cut short and its
// limit, no server hints, and the program ends as for any refused open.
TEST_F(InicioTest, AnOverlongOdbcDriverNameInTheSettingsIsToldNotCrashed) {
    const QString ini = QDir(base.Carpeta()).filePath("VI000ve.INI");
    ASSERT_TRUE(vq::EscribirArchivoCp1252(ini, "[" + ClaveMaquina() + "]\r\nControladorODBC=Controlador de Peña " +
                                                   QString(1081, 'x') + "\r\n"));
    VariableEntorno conIni{"VI000VE_INI", ini};
    op->ResponderMsgBox(vq::mb::No);
    EXPECT_EQ(Iniciar("@server=SRV01; @dbname=EMPRESA; @usuario=DEMO; @Password=demo;"), kFinPorError);
    ASSERT_EQ(op.Avisos().size(), 1u);
    const QString& texto = op.Aviso(0).texto;
    EXPECT_TRUE(texto.contains("El nombre del controlador ODBC de SQL Server (clave ControladorODBC")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("ocupa 1102 bytes y el administrador de controladores ODBC admite hasta 255"))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains("\"Controlador de Peña")) << texto.toStdString();
    EXPECT_LT(texto.size(), 800);
    EXPECT_FALSE(texto.contains("DUNOVEL")) << "no server hints: the value is the settings file's";
    vq::FijarControladorSqlServer({});
}

TEST_F(InicioTest, TheRightPasswordOnTheSecondAttemptGoesOn) {
    op->ResponderMsgBox(vq::mb::OK);
    std::vector<std::pair<QString, bool>> vistas;  // the password box as each window opens: text, focus
    for (const char* clave : {"mala", "DEMO"}) {  // passwords compare without regard to case
        op->ManejarModalDe<frmAcceso>([&vistas, clave](frmAcceso& f) {
            vistas.push_back({f.TxtUserPassword->text(), f.focusWidget() == f.TxtUserPassword});
            f.TxtUserPassword->setText(clave);
            f.bcAceptar->click();
        });
        if (QLatin1String(clave) == QLatin1String("mala")) EsperarFallido();
    }
    ASSERT_EQ(Iniciar("@server=(sqlite); @dbname=EMPRESA; @usuario=DEMO; @Password=mala;"), kSesion);
    EXPECT_EQ(gClaveUsuario, "DEMO");
    const std::vector<std::pair<QString, bool>> vacias = {{"", true}, {"", true}};
    EXPECT_EQ(vistas, vacias) << "after a wrong password the box is empty and has the focus";
    EXPECT_EQ(Auditorias(), 1);
    EXPECT_EQ(Accesos().size(), 1u);
}

// Error 5 is passed over on the way to the sign-in, never within it: a
// sign-in step that fails must not let the session through to its rights.
TEST_F(InicioTest, ErrorFiveGoesOnBeforeTheSignInAndEndsTheProgramWithinIt) {
    const vq::VbError cinco(5, "Llamada a procedimiento o argumento no validos");
    EXPECT_EQ(Iniciar(kParametros, false, [&] { throw cinco; }), kSesion) << "the look-up engine's step";
    EXPECT_TRUE(op.Avisos().empty());
    EXPECT_EQ(Accesos().size(), 1u);

    gDBPrincipal.Liberar();
    op->ResponderMsgBox(vq::mb::OK, "El usuario o clave en la base de datos es incorrecto!\r\nIntentelo nuevamente");
    op->ManejarModalDe<frmAcceso>([&](frmAcceso&) { throw cinco; });  // the second attempt
    op->ResponderMsgBox(vq::mb::OK);
    EXPECT_EQ(Iniciar("@server=(sqlite); @dbname=EMPRESA; @usuario=DEMO; @Password=mala;"), kFinPorError);
    ASSERT_EQ(op.Avisos().size(), 3u);  // the wrong password, the window, the error
    EXPECT_EQ(op.Aviso(2).texto, "Ha ocurrido el Siguiente Error (5) Llamada a procedimiento o argumento no validos");
    EXPECT_EQ(Accesos().size(), 1u) << "no session row for the failed sign-in";
}

TEST_F(InicioTest, CancellingTheWindowEndsTheProgramQuietly) {
    op->ResponderMsgBox(vq::mb::OK);
    op->ManejarModalDe<frmAcceso>([](frmAcceso& f) { f.bcCancelar->click(); });
    EXPECT_EQ(Iniciar("@server=(sqlite); @dbname=EMPRESA; @usuario=DEMO; @Password=mala;"), kFinSinSesion);
    EXPECT_EQ(op.Avisos().size(), 2u);
    EXPECT_EQ(Auditorias(), 0);
}

TEST_F(InicioTest, ChoosingAnotherDatabaseConnectsToIt) {
    BaseDemo::CrearBase(QDir(base.Carpeta()).filePath("OTRA.sqlite"), {"schema.sql", "demo.sql"});
    op->ResponderMsgBox(vq::mb::OK);
    Intento("demo", "OTRA");
    ASSERT_EQ(Iniciar("@server=(sqlite); @dbname=EMPRESA; @usuario=DEMO; @Password=mala;"), kSesion);
    EXPECT_EQ(gDBPrincipal->gDBName, "OTRA");
    EXPECT_EQ(gCadenaConexion, "DSN=OTRA; UID=OTRA; PWD=OTRA");
    EXPECT_EQ(BaseDemo::Consultar(QDir(base.Carpeta()).filePath("OTRA.sqlite"), "SELECT COUNT(*) FROM CONTROL_ACCESO")[0][0],
              "1");
    EXPECT_TRUE(Accesos().empty());
}

TEST_F(InicioTest, TheStoredPasswordMarkerReadsTheUsersTable) {
    // "@Password" equal to "@DbName" means: take the user's password from the table.
    ASSERT_EQ(Iniciar("@server=(sqlite); @dbname=EMPRESA; @usuario=DEMO; @Password=empresa;"), kSesion);
    EXPECT_EQ(gClaveUsuario, "demo");
    // The database's own login is handed the database's password itself,
    // with or without a users row of its own.
    for (const bool conFila : {false, true}) {
        SCOPED_TRACE(conFila ? "with a users row" : "without a users row");
        if (conFila)
            base.Ejecutar("INSERT INTO TA_USUARIOS (NOMBRE, SISTEMA, Password) VALUES ('EMPRESA', 'vi000ve', '" +
                          vq::Util().Encriptar("otra") + "')");
        gDBPrincipal.Liberar();
        ASSERT_EQ(Iniciar("@server=(sqlite); @dbname=EMPRESA; @usuario=EMPRESA; @Password=EMPRESA;"), kSesion);
        EXPECT_EQ(gUsuarioLogeado, "EMPRESA");
        EXPECT_EQ(gClaveUsuario, "EMPRESA") << "handed on to the programs it starts";
        EXPECT_TRUE(op.Avisos().empty());
    }
}

TEST_F(InicioTest, WithoutTheStatisticsDatabaseTheTimeOutIs90AndNothingIsShown) {
    ASSERT_TRUE(QFile::remove(base.ArchivoEstadisticas()));
    ASSERT_EQ(Iniciar(kParametros), kSesion);
    EXPECT_TRUE(op.Avisos().empty());
    EXPECT_FALSE(gDBEstadisticas->gOpenFlag);
    EXPECT_EQ(gTimeOut, 90);
    EXPECT_EQ(gDBPrincipal->gCnn.CommandTimeout(), 90);
}

TEST_F(InicioTest, TheTimeOutComesFromTheStatisticsDatabase) {
    struct Caso {
        const char* valor;  // nullptr: no row
        int tiempo;
    };
    for (const Caso c : {Caso{"45", 45}, Caso{"0", 90}, Caso{nullptr, 90}, Caso{"999999", 90}}) {
        BaseDemo::Consultar(base.ArchivoEstadisticas(), "DELETE FROM TA_CONFIGURACION");
        if (c.valor)
            BaseDemo::Consultar(base.ArchivoEstadisticas(),
                                QString("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('X', 'TIMEOUT', '%1')")
                                    .arg(c.valor));
        gConexiones = Conexiones{};
        ASSERT_EQ(Iniciar(kParametros), kSesion);
        EXPECT_EQ(gTimeOut, c.tiempo) << (c.valor ? c.valor : "(none)");
        EXPECT_EQ(gDBPrincipal->gCnn.CommandTimeout(), c.tiempo);
        if (!c.valor) {
            EXPECT_EQ(Estadistica("SELECT GRUPO || '=' || VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'TIMEOUT'"),
                      "BaseDeDatos=0")
                << "a missing time-out is written back as 0";
        }
    }
}

// The password is hidden where it stands as a value; the rest of the text,
// the same letters included, is shown and logged as it is.
TEST_F(InicioTest, AnErrorIsShownOnceLoggedWithoutThePasswordAndEndsTheProgram) {
    op->ResponderMsgBox(vq::mb::OK);
    op->ManejarModalDe<frmAcceso>([](frmAcceso&) {
        throw vq::VbError(91, "Variable de objeto no establecida: Server=(sqlite);UId=DEMO;Pwd=a; (en la carga)",
                          "Varoviv_OZARIZU_DOVADI");
    });
    op->ResponderMsgBox(vq::mb::OK);
    EXPECT_EQ(Iniciar("@server=(sqlite); @dbname=EMPRESA; @usuario=DEMO; @Password=a;"), kFinPorError);
    ASSERT_EQ(op.Avisos().size(), 3u);
    EXPECT_EQ(op.Aviso(2).texto,
              "Ha ocurrido el Siguiente Error (91) Variable de objeto no establecida: Server=(sqlite);UId=DEMO;Pwd=****; "
              "(en la carga)");
    EXPECT_EQ(op.Aviso(2).estilo, vq::mb::Critical);
    const QByteArray log = Log();
    EXPECT_EQ(log.count("\r\n"), 1);
    EXPECT_TRUE(log.contains("Rutina: - IniciarAplicacion"));
    EXPECT_TRUE(log.contains("Pwd=****; (en la carga)")) << log.toStdString();
    EXPECT_FALSE(vq::Avance().Abierta());
}

TEST_F(InicioTest, AConnectionThatCannotOpenIsLoggedAndEndsTheProgram) {
    op->ResponderMsgBox(vq::mb::No);  // the database object's connection error: do not try again
    EXPECT_EQ(Iniciar("@server=(sqlite); @dbname=NOEXISTE; @usuario=DEMO; @Password=secreta;"), kFinPorError);
    EXPECT_EQ(op.Avisos().size(), 1u) << "shown once, by the database object";
    const QByteArray log = Log();
    EXPECT_EQ(log.count("\r\n"), 1);
    EXPECT_TRUE(log.contains("Rutina: - IniciarAplicacion Mensaje Ha ocurrido el Siguiente Error (")) << log.toStdString();
    EXPECT_FALSE(log.contains("secreta"));
}

TEST_F(InicioTest, CancellingTheConnectionQuestionEndsQuietly) {
    op->ManejarModalDe<frmAcceso>([](frmAcceso& f) { f.bcCancelar->click(); });
    EXPECT_EQ(Iniciar(" "), kFinSinSesion);
    EXPECT_EQ(op.Avisos().size(), 1u);
    EXPECT_TRUE(Log().isEmpty());
}

// What the progress window showed each time it was brought up to the front,
// visible, with its texts set (its repaint follows at once).
class Avances : public QObject {
public:
    Avances() { qApp->installEventFilter(this); }
    ~Avances() override { qApp->removeEventFilter(this); }
    QStringList textos;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        QWidget* ventana = vq::Avance().Ventana();
        if (evento->type() == QEvent::ZOrderChange && ventana && objeto == ventana && ventana->isVisible())
            textos << vq::Avance().Mensaje() + " / " + vq::Avance().Detalle();
        return false;
    }
};

TEST_F(InicioTest, AFileOfAnEarlierSchemaIsBroughtUpToDateWithItsProgressShown) {
    base.Ejecutar("PRAGMA user_version = 0");
    Avances mostrados;
    ASSERT_EQ(Iniciar(kParametros), kSesion);
    EXPECT_NE(base.Valor("PRAGMA user_version"), "0");
    QStringList avance;
    for (const QString& t : mostrados.textos)
        if (t.startsWith("Actualizando la base de datos")) avance << t;
    ASSERT_GE(avance.size(), 3) << mostrados.textos.join("\n").toStdString();
    // How long it has run goes with the share, so that what it shows moves.
    EXPECT_TRUE(avance.first().startsWith("Actualizando la base de datos a la version del programa / 0 % hecho, "))
        << avance.first().toStdString();
    EXPECT_TRUE(avance.last().startsWith("Actualizando la base de datos a la version del programa / 100 % hecho, "))
        << avance.last().toStdString();
    EXPECT_FALSE(vq::Avance().Abierta());
}

// A save waiting for another program's lock: a window says the program is
// waiting (the windows paint meanwhile), and it closes once the save got
// the lock and went on.
TEST_F(InicioTest, AWriteWaitingForAnotherProgramsLockShowsThatItWaits) {
    ASSERT_EQ(Iniciar(kParametros), kSesion);
    ShellAbierto shell;
    ASSERT_TRUE(shell.Abrir(base.Archivo(), "BEGIN IMMEDIATE;")) << shell.error.toStdString();
    Avances mostrados;
    QTimer::singleShot(1000, [&] { shell.Soltar(); });  // runs while the window paints
    bool hubo = false;
    long nro = 0;
    QString script, mensaje;
    GActualizarDatoScript({"INSERT INTO TA_MENU (Clave, Proceso, Nombre) VALUES ('OTRO', 'x', 'Otro menú de Peña')"},
                          hubo, nro, false, false, script, mensaje, true);
    EXPECT_FALSE(hubo) << mensaje.toStdString();
    EXPECT_TRUE(mostrados.textos.contains("Esperando… otro programa está grabando en la base de datos / EMPRESA"))
        << mostrados.textos.join("\n").toStdString();
    EXPECT_FALSE(vq::Avance().Abierta());
    EXPECT_EQ(base.Valor("SELECT COUNT(*) FROM TA_MENU WHERE Clave = 'OTRO'"), "1");
}

// A script whose begin times out on another program's lock: one Spanish
// message naming the file, and no line about a rollback without a begin.
TEST_F(InicioTest, AScriptThatTimesOutOnALockNamesTheFileAndLogsNoFalseRollback) {
    ASSERT_EQ(Iniciar(kParametros), kSesion);
    ShellAbierto shell;
    ASSERT_TRUE(shell.Abrir(base.Archivo(), "BEGIN IMMEDIATE;")) << shell.error.toStdString();
    gDBPrincipal->gCnn.SetCommandTimeout(1);
    op->ResponderMsgBox(vq::mb::OK);
    bool hubo = false;
    long nro = 0;
    QString script, mensaje;
    GActualizarDatoScript({"INSERT INTO TA_MENU (Clave, Proceso, Nombre) VALUES ('OTRO', 'x', 'Otro')"}, hubo, nro,
                          false, false, script, mensaje, true);
    shell.Soltar();
    EXPECT_TRUE(hubo);
    EXPECT_EQ(nro, 1222);
    ASSERT_EQ(op.Avisos().size(), 1u);
    EXPECT_TRUE(op.Aviso(0).texto.contains("ocupada por otro programa")) << op.Aviso(0).texto.toStdString();
    EXPECT_TRUE(op.Aviso(0).texto.contains(base.Archivo())) << op.Aviso(0).texto.toStdString();
    EXPECT_FALSE(op.Aviso(0).texto.contains("locked"));
    for (const QByteArray& log : {Log(), Bytes(base.Carpeta() + "/VQERR.LOG")})
        EXPECT_FALSE(log.contains("no tiene la correspondiente BEGIN TRANSACTION")) << log.toStdString();
}

}  // namespace
