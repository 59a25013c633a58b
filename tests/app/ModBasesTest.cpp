// The registered connections file "BASES.TXT": reading any line end,
// appending CR LF lines, and registering a connection against a real embedded
// database and a scripted server.
#include "EntornoApp.h"
#include "common/Archivos.h"
#include "app/ModBases.h"
#include "platform/suite/ClsUtil.h"

#include <QDir>

namespace {

// The base folder of PruebaApp is VI000VE_DATA, so BASES.TXT lives there. Enc uses the same
// encryption as the file's password column, so expected lines can be built byte for byte.
class ModBasesTest : public PruebaApp {
protected:
    QString ruta() const { return QDir(base.Carpeta()).filePath("BASES.TXT"); }
    QString Enc(const QString& t) const { return vq::Util().Encriptar(t); }
};

// Fields are key, database, user, encrypted password and server. Blanks around each field are
// trimmed, and lines that are blank or whose key is blank are left out of the keys.
TEST_F(ModBasesTest, ReadsLinesEndedByCrLfCrOrLfAndListsNonBlankKeys) {
    const QByteArray enc = Enc("DEMO").toLatin1();
    Escribir(ruta(), "DEMO / SRV01 , Demo ,Demo," + enc + ",srv01:1500\r\n"
                     "   ,SINCLAVE,X,Y,Z\r"
                     "OTRA / (SQLITE),OTRA,OTRA," + enc + ",(sqlite)\n"
                     "\r\n"
                     "CORTA / S,Corta");
    EXPECT_EQ(ClavesBases(ruta()), (QStringList{"DEMO / SRV01", "OTRA / (SQLITE)", "CORTA / S"}));

    RegistroBase r;
    // The requested key is trimmed but compared with its letter case. A line with only two fields
    // gives an empty server.
    ASSERT_TRUE(DatosBase(ruta(), "  DEMO / SRV01 ", r));
    EXPECT_EQ(r.Base, "Demo");
    EXPECT_EQ(r.Usuario, "Demo");
    EXPECT_EQ(r.Clave, "DEMO");  // decoded
    EXPECT_EQ(r.Servidor, "srv01:1500");
    ASSERT_TRUE(DatosBase(ruta(), "CORTA / S", r));
    EXPECT_EQ(r.Base, "Corta");
    EXPECT_EQ(r.Servidor, "");
    EXPECT_FALSE(DatosBase(ruta(), "demo / srv01", r)) << "keys compare with their letter case";
}

// With no file there are no keys and no record.
TEST_F(ModBasesTest, AMissingFileListsNothing) {
    EXPECT_TRUE(ClavesBases(ruta()).isEmpty());
    RegistroBase r;
    EXPECT_FALSE(DatosBase(ruta(), "DEMO / SRV01", r));
}

TEST_F(ModBasesTest, AppendsCrLfLinesAndClosesAnUnfinishedLastLineFirst) {
    // Each value is trimmed and the password is encrypted. The line is written in Windows-1252, so
    // Ñ becomes D1 and ñ becomes F1.
    AgregaBaseEnArchivo(ruta(), " AÑO / S1 ", " Año ", " Año ", "Año", " s1:99 ");
    const QByteArray primera = "A\xD1O / S1,A\xF1o,A\xF1o," + Enc("Año").toLatin1() + ",s1:99\r\n";
    EXPECT_EQ(Bytes(ruta()), primera) << "Windows-1252, CR LF";

    // The old last line gets its CR LF first, so the new record does not run on into it.
    Escribir(ruta(), "X / Y,X,X,00,Y");  // written by hand, no line break at the end
    AgregaBaseEnArchivo(ruta(), "Z / W", "Z", "Z", "Z", "W");
    EXPECT_EQ(Bytes(ruta()), "X / Y,X,X,00,Y\r\nZ / W,Z,Z," + Enc("Z").toLatin1() + ",W\r\n");
    EXPECT_EQ(ClavesBases(ruta()), (QStringList{"X / Y", "Z / W"}));
}

TEST_F(ModBasesTest, SuffixesOfOracleAndPort) {
    // The Oracle flag adds "#:" and the port to the server. An instance adds "/INST" before ":"
    // and the port.
    AgregaBaseEnArchivo(ruta(), "A / B", "A", "A", "A", "B", {}, true, "1521");
    AgregaBaseEnArchivo(ruta(), "C / D", "C", "C", "C", "D", "INST", false, "1433");
    const QStringList lineas = QString::fromLatin1(Bytes(ruta())).split("\r\n");
    EXPECT_TRUE(lineas[0].endsWith(",B#:1521"));
    EXPECT_TRUE(lineas[1].endsWith(",D/INST:1433"));
}

TEST_F(ModBasesTest, KeyOfAConnection) {
    // Both parts are trimmed and upper-cased, and the port after ":" is dropped from the server.
    EXPECT_EQ(ClaveConexion(" Demo ", " srv01:1500 "), "DEMO / SRV01");
    EXPECT_EQ(ClaveConexion("demo", "(sqlite)"), "DEMO / (SQLITE)");
}

// The scripted server accepts any login, so the first attempt opens. That attempt uses the
// database name as both user and password, and that pair, not the typed ana/x, is what gets
// written. The boxes come back trimmed in place. puerto returns "1433" while the written server
// keeps ":1500".
TEST_F(ModBasesTest, RegistersATypedServerWithPortAndLeavesTheSharedConnectionOpen) {
    ServidorGuionado servidor;
    DB_Dll& principal = AbrirPrincipal();
    CajasRegistro c{" srv01:1500 ", " ana ", " x ", "  Demo  ", ""};
    QString puerto;
    EXPECT_TRUE(RegistrarConexion(ruta(), c, puerto));
    EXPECT_EQ(QString::fromLatin1(Bytes(ruta())), "DEMO / SRV01,Demo,Demo," + Enc("Demo") + ",srv01:1500\r\n");
    EXPECT_EQ(puerto, "1433");
    EXPECT_EQ(c.Servidor, "srv01:1500");
    EXPECT_EQ(c.Usuario, "ana");
    EXPECT_EQ(c.Base, "Demo");
    EXPECT_TRUE(principal.gOpenFlag);
    EXPECT_NE(principal.gCnn.State(), 0) << "the shared connection is never closed by a registration";
    EXPECT_EQ(principal.gDBName, "DEMO");
    EXPECT_TRUE(op.Avisos().empty());
}

TEST_F(ModBasesTest, AConnectionAlreadyRegisteredInAnyCaseIsNotWrittenAgain) {
    AgregaBaseEnArchivo(ruta(), "DEMO / (SQLITE)", "DEMO", "DEMO", "DEMO", "(sqlite)");
    const QByteArray antes = Bytes(ruta());
    // The scripted operator answers the single expected box with OK. "(SQLite)" and "demo" find
    // the upper-case line, so the comparison ignores case, and neither the file nor puerto
    // changes.
    op->ResponderMsgBox(vq::mb::OK, "La conexion que intenta registrar ya existe ");
    CajasRegistro c{"(SQLite)", "", "", "demo", "1500"};
    QString puerto = "7";
    EXPECT_FALSE(RegistrarConexion(ruta(), c, puerto));
    EXPECT_EQ(Bytes(ruta()), antes);
    EXPECT_EQ(op.Aviso(0).estilo, vq::mb::Information);
    EXPECT_EQ(op.Aviso(0).titulo, "Atencion");
    EXPECT_EQ(puerto, "7");
}

TEST_F(ModBasesTest, TheEmbeddedDatabaseRegistersUnderItsName) {
    // For the embedded engine the key is the database name with "(SQLITE)", and puerto takes the
    // port typed in the box.
    CajasRegistro c{"(sqlite)", "", "", "demo", "2000"};
    QString puerto;
    EXPECT_TRUE(RegistrarConexion(ruta(), c, puerto));
    EXPECT_EQ(ClavesBases(ruta()), QStringList{"DEMO / (SQLITE)"});
    EXPECT_EQ(puerto, "2000");
}

TEST_F(ModBasesTest, AConnectionThatCannotOpenIsReportedOnceAndNotWritten) {
    // Exactly one box is shown and no file is created.
    op->ResponderMsgBox(vq::mb::OK, "NO SE PUDO CONECTAR AL SERVIDOR (sqlite) VERIFIQUE EL NOMBRE DE USUARIO Y "
                                    "PASSWORD INGRESADO");
    CajasRegistro c{" (sqlite) ", "DEMO", "demo", "NOEXISTE", ""};
    QString puerto;
    EXPECT_FALSE(RegistrarConexion(ruta(), c, puerto));
    EXPECT_FALSE(QFile::exists(ruta()));
    ASSERT_EQ(op.Avisos().size(), 1u) << "the test of the connection asks nothing";
    EXPECT_EQ(op.Aviso(0).titulo, "AVISO AL OPERADOR");
    EXPECT_EQ(op.Aviso(0).estilo, vq::mb::Information);
}

// A server that lets in one login only.
class ServidorConUnLogin {
public:
    // Every attempt is logged as "user/password", and any pair but the given one throws login
    // error 18456. The attempt log therefore shows the order in which logins are tried.
    ServidorConUnLogin(const QString& usuario, const QString& clave) {
        vq::RegistrarFabrica(vq::Motor::SqlServer,
                             [this, usuario, clave](const vq::DestinoConexion& d) -> std::unique_ptr<vq::Backend> {
            intentos.push_back(d.usuario + "/" + d.clave);
            if (d.usuario != usuario || d.clave != clave)
                throw vq::FalloProveedor::Simple(vq::err::kEFail, 18456, "28000", "Error de inicio de sesión");
            return std::make_unique<Vacio>();
        });
    }
    // The factory captures this, so it is unregistered before the object dies.
    ~ServidorConUnLogin() { vq::RegistrarFabrica(vq::Motor::SqlServer, {}); }
    std::vector<QString> intentos;

private:
    struct Vacio : vq::Backend {
        vq::ResultadoEjecucion Ejecutar(const QString&) override { return {}; }
    };
};

TEST_F(ModBasesTest, TheLineKeepsTheLoginThatOpened) {
    ServidorConUnLogin servidor("Peña", "cl@ve;1");
    CajasRegistro c{"srv01", " Peña ", " cl@ve;1 ", " Depósito ", ""};
    QString puerto;
    EXPECT_TRUE(RegistrarConexion(ruta(), c, puerto));
    // The database name is tried first as both user and password. When that fails, the typed,
    // trimmed user and password are tried.
    EXPECT_EQ(servidor.intentos, (std::vector<QString>{"Depósito/Depósito", "Peña/cl@ve;1"}));
    RegistroBase r;
    // The key is stored upper-case, so it is asked for that way. The password's "@" and ";"
    // survive the encryption round trip.
    ASSERT_TRUE(DatosBase(ruta(), "DEPÓSITO / SRV01", r));
    EXPECT_EQ(r.Base, "Depósito");
    EXPECT_EQ(r.Usuario, "Peña") << "not the database name, which did not open";
    EXPECT_EQ(r.Clave, "cl@ve;1");
    EXPECT_TRUE(op.Avisos().empty());
}

TEST_F(ModBasesTest, ValuesTheFileCannotCarryAreRefusedBeforeAnyTest) {
    ServidorConUnLogin servidor("ana", "x");
    // Each case puts a comma or a line break into a value that would be written to the file.
    const CajasRegistro casos[] = {
        {"srv01", "ana", "x", "Demo,2", ""},
        {"srv01", "ana", "x", "Demo\nOtra", ""},
        {"srv01\r\nX", "ana", "x", "Demo", ""},
        {"srv,01", "ana", "x", "Demo", ""},
        {"srv01", "ana,b", "x", "Demo", ""},  // the database's own login fails: the user would be written
    };
    // Taken by copy because registration trims the fields in place.
    for (CajasRegistro c : casos) {
        SCOPED_TRACE((c.Base + "|" + c.Servidor + "|" + c.Usuario).toStdString());
        op->ResponderMsgBox(vq::mb::OK);
        QString puerto;
        EXPECT_FALSE(RegistrarConexion(ruta(), c, puerto));
        ASSERT_FALSE(op.Avisos().empty());
        EXPECT_TRUE(op.Avisos().back().texto.contains("no pueden contener comas ni saltos de linea"))
            << op.Avisos().back().texto.toStdString();
        EXPECT_FALSE(QFile::exists(ruta()));
    }
    EXPECT_EQ(op.Avisos().size(), std::size(casos));
    // The first four cases are refused before any login is tried. The fifth only fails after the
    // database login is rejected, because its typed user is then the one that would be written.
    EXPECT_EQ(servidor.intentos.size(), 1u) << "only the database login of the last case was tried";
}

// The new file carries encrypted passwords. Group and others get no read or write bit.
TEST_F(ModBasesTest, ANewFileIsReadableByItsOwnerOnly) {
    CajasRegistro c{"(sqlite)", "", "", "DEMO", ""};
    QString puerto;
    EXPECT_TRUE(RegistrarConexion(ruta(), c, puerto));
    const QFile::Permissions p = QFileInfo(ruta()).permissions();
    EXPECT_TRUE(p.testFlags(QFile::ReadOwner | QFile::WriteOwner));
    EXPECT_FALSE(p & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther)) << p.toInt();
}

TEST_F(ModBasesTest, AFileThatCannotBeWrittenGivesTheStartFailedBox) {
    // A folder at the file's path makes the write fail. The expected box text carries error 75 and
    // the path. The return value is not checked, only the box's style.
    ASSERT_TRUE(QDir().mkpath(ruta()));  // a folder where the file should be
    op->ResponderMsgBox(vq::mb::OK, "SQL Server start failed.  \rSQL-DMO error:   75 Error de acceso a la ruta o el "
                                    "archivo: " + ruta());
    CajasRegistro c{"(sqlite)", "", "", "DEMO", ""};
    QString puerto;
    RegistrarConexion(ruta(), c, puerto);
    EXPECT_EQ(op.Aviso(0).estilo, vq::mb::OKOnly);
}

// The command runs to its end before the call returns, window messages
// running meanwhile; only a command that cannot start is a failure.
TEST_F(ModBasesTest, EjecutarCmdRegDBWaitsForTheCommandAndFailsOnlyWhenItCannotStart) {
    // The blank and the apostrophe in the name check that the quoted argument reaches sh whole.
    const QString hecho = QDir(base.Carpeta()).filePath("Registro de Peña's.txt");
    struct Caso {
        const char* que;
        QString comando;
        bool exito;
    };
    // The first command writes "listo" only after 0.3 s. A non-zero exit status still counts as
    // success, while a missing program, a file that is not a program and a blank command fail.
    const Caso casos[] = {
        {"a slow command, its argument quoted", "sh -c \"sleep 0.3; printf listo > \\\"$0\\\"\" \"" + hecho + "\"", true},
        {"a command that ends with an error status", "sh -c \"exit 3\"", true},
        {"a program that does not exist", base.Carpeta() + "/no-existe \"Server=SRV01;DB=EMPRESA;\"", false},
        {"a file that is not a program", "\"" + hecho + "\"", false},
        {"an empty command", "   ", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        QString error = "sin cambios";
        EXPECT_EQ(EjecutarCmdRegDB(c.comando, error), c.exito);
        // Success leaves the error text untouched, and failure sets it.
        EXPECT_EQ(error, c.exito ? "sin cambios" : "Error al ejecutar el comando");
        // This holds from the first pass on, which proves the call waited for the slow command to
        // finish.
        EXPECT_EQ(Bytes(hecho), "listo");  // written before the first call returned
    }
    // While waiting, window messages were pumped at least once.
    EXPECT_GT(op->LlamadasDoEvents(), 0);
}

}  // namespace
