// The company database checked as the start-up opens it, and a damage found
// later: an empty file, another program's file, damaged copies, a database
// without some of the program's tables. Each ends with one message and
// status 2, and the file is left as it was.
#include "ArranqueEmpresa.h"
#include "common/Archivos.h"
#include "common/Montaje.h"
#include "common/ShellSqlite.h"
#include "app/ModInicio.h"
#include "data/DialogoConexion.h"
#include "lookup/Lib_ClsCons3.h"
#include "platform/suite/ClsAvance.h"
#include "platform/suite/RegistroErrores.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <memory>
#include <unistd.h>

namespace {

class RevisionBase : public ArranqueEmpresa {
protected:
    static constexpr int kMovimientos = 20000;

    // Runs something on the open session; the end code when it ends the program.
    template <class F>
    int Terminacion(F&& f) {
        try {
            f();
            return kSesion;
        } catch (const vq::FinPrograma& fin) {
            return fin.Codigo();
        }
    }

    // The start-up on the file as it is now: one "damaged" message naming
    // it, status 2, and the file not written.
    void EsperarDanada(const std::string& caso) {
        SCOPED_TRACE(caso);
        const QByteArray antes = Bytes(base.Archivo());
        const size_t previos = op.Avisos().size();
        op->ResponderMsgBox(vq::mb::OK);
        EXPECT_EQ(Iniciar(), kFinPorError);
        ASSERT_EQ(op.Avisos().size(), previos + 1);
        const vq::Aviso& a = op.Aviso(previos);
        EXPECT_EQ(a.titulo, "Base de datos dañada");
        EXPECT_EQ(a.estilo, vq::mb::Critical);
        EXPECT_TRUE(a.texto.contains(base.Archivo())) << a.texto.toStdString();
        EXPECT_TRUE(a.texto.contains("copia de seguridad")) << a.texto.toStdString();
        EXPECT_EQ(Bytes(base.Archivo()), antes) << "the damaged file was written";
        EXPECT_FALSE(gDBPrincipal->gOpenFlag);
        EXPECT_FALSE(vq::Avance().Abierta());
    }

    // A history long enough to take the file past 2 MB, with accents in it.
    void Agrandar() {
        base.Ejecutar(QString("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                              "INSERT INTO V_MV_STOCK_QUIRSEN (FECHA, TC, SUCURSAL, NUMERO, LETRA, IDARTICULO, "
                              "IDUNIDADBASE, CANTIDAD, NROLOTE, IDDEPOSITO, IDPOSICION, USUARIO, ANULADO) "
                              "SELECT '2025-03-01 10:00:00', 'REM', '0001', printf('%08d', i), 'R', "
                              "printf('%25d', 1 + i % 900), '  UN', 1 + i % 7, 'L' || (i % 13), '   1', "
                              "'A-' || (i % 200), 'Peña', 0 FROM n")
                          .arg(kMovimientos));
        ASSERT_GT(QFileInfo(base.Archivo()).size(), 2 * 1024 * 1024) << "the file stays small";
    }

    QByteArray LogDeLaBase() const { return Bytes(QDir(base.Carpeta()).filePath("VQERR.LOG")); }

    QByteArray demo_ = Bytes(base.Archivo());
    VariableEntorno sinIni{"VI000VE_INI", QString()};
};

TEST_F(RevisionBase, AFileThatIsNotADatabaseOrIsDamagedEndsWithOneMessageAndIsNotWritten) {
    struct Caso {
        const char* nombre;
        std::function<void(const QString&)> preparar;
    };
    const Caso casos[] = {
        {"zero bytes", [](const QString& r) { Escribir(r, {}); }},
        {"a text file", [](const QString& r) { Escribir(r, "Codigo;Descripcion\r\n0001;Caño de 1/2\"\r\n"); }},
        {"cut in half", [this](const QString& r) { Escribir(r, demo_.left(demo_.size() / 2)); }},
        {"a movements page", [this](const QString& r) { DanarPagina(r, PaginaDe(r, "V_MV_STOCK_QUIRSEN")); }},
        {"a movements index page",
         [this](const QString& r) { DanarPagina(r, PaginaDe(r, "IX_MV_STOCK_QUIRSEN_COMPROBANTE")); }},
        {"a balances page", [this](const QString& r) { DanarPagina(r, PaginaDe(r, "STK_SALDOS")); }},
        {"a users page", [this](const QString& r) { DanarPagina(r, PaginaDe(r, "TA_USUARIOS")); }},
        {"a positions page", [this](const QString& r) { DanarPagina(r, PaginaDe(r, "MA_POSICIONES")); }},
        {"a schema page", [this](const QString& r) { DanarPagina(r, PaginaDe(r, "sqlite_schema")); }},
    };
    for (const Caso& c : casos) {
        Escribir(base.Archivo(), demo_);
        c.preparar(base.Archivo());
        EsperarDanada(c.nombre);
        gConexiones = Conexiones{};
    }
}

TEST_F(RevisionBase, ALargeFileDamagedInItsHistoryIsRefusedBeforeAnythingIsWritten) {
    Agrandar();
    BaseDemo::Consultar(base.Archivo(), "PRAGMA journal_mode=DELETE");
    DanarPagina(base.Archivo(), PaginaDe(base.Archivo(), "V_MV_STOCK_QUIRSEN"));
    EsperarDanada("a history page of a large file");
    EXPECT_FALSE(QFileInfo::exists(base.Archivo() + "-wal"));
}

TEST_F(RevisionBase, AnotherProgramsDatabaseIsRefusedBeforeAnythingIsWrittenToIt) {
    Escribir(base.Archivo(), {});
    BaseDemo::Consultar(base.Archivo(), "CREATE TABLE clientes (id INTEGER PRIMARY KEY, nombre TEXT)");
    BaseDemo::Consultar(base.Archivo(), "INSERT INTO clientes (nombre) VALUES ('Peña e hijos')");
    const QByteArray antes = Bytes(base.Archivo());
    op->ResponderMsgBox(vq::mb::OK);
    EXPECT_EQ(Iniciar(), kFinPorError);
    ASSERT_EQ(op.Avisos().size(), 1u);
    const vq::Aviso& a = op.Aviso(0);
    EXPECT_EQ(a.titulo, "Base de datos incompleta");
    EXPECT_TRUE(a.texto.startsWith("La base de datos EMPRESA (" + base.Archivo() + ") no tiene las tablas y vistas"))
        << a.texto.toStdString();
    for (const char* objeto : {"V_MV_STOCK_QUIRSEN", "TA_USUARIOS", "TA_CONFIGURACION", "V_MV_CPTEACCIONES"})
        EXPECT_TRUE(a.texto.contains(objeto)) << objeto;
    EXPECT_EQ(Bytes(base.Archivo()), antes) << "not even its journal mode may change";
}

TEST_F(RevisionBase, ADatabaseWithoutSomeTablesNamesThemAndNothingElseRuns) {
    base.Ejecutar("DROP TABLE TA_MENU; DROP TABLE V_MV_FALTANTES;");
    BaseDemo::Consultar(base.Archivo(), "PRAGMA journal_mode=DELETE");
    const QByteArray antes = Bytes(base.Archivo());
    op->ResponderMsgBox(vq::mb::OK);
    EXPECT_EQ(Iniciar(), kFinPorError);
    ASSERT_EQ(op.Avisos().size(), 1u) << "one message, not one per failed statement";
    EXPECT_EQ(op.Aviso(0).titulo, "Base de datos incompleta");
    EXPECT_TRUE(op.Aviso(0).texto.contains("Faltan:\r\n\r\nV_MV_FALTANTES, TA_MENU\r\n")) << op.Aviso(0).texto.toStdString();
    EXPECT_FALSE(gDBPrincipal->gOpenFlag);
    EXPECT_TRUE(LogDeLaBase().contains("TA_MENU")) << "the reason is in the error log";
    EXPECT_EQ(Bytes(base.Archivo()), antes) << "not even its journal mode may change";
    EXPECT_EQ(base.Valor("SELECT COUNT(*) FROM CONTROL_ACCESO"), "0") << "nobody was signed in";
}

// A file of an earlier schema lacks what the upgrade at open creates: it is
// upgraded, not refused for it.
TEST_F(RevisionBase, AFileOfAnEarlierSchemaIsUpgradedNotRefusedForWhatTheUpgradeAdds) {
    QFile anterior(QStringLiteral(VQ_FIXTURES_DIR "/schema_anterior.sql"));
    ASSERT_TRUE(anterior.open(QIODevice::ReadOnly));
    Escribir(base.Archivo(), {});
    base.Ejecutar(QString::fromUtf8(anterior.readAll()) + BaseDemo::Script("demo.sql") +
                  "DROP VIEW VT_MA_ARTICULOS; DROP VIEW ac_saldoslayout;");
    ASSERT_EQ(base.Valor("PRAGMA user_version"), "0");
    EXPECT_EQ(Iniciar(), kSesion);
    EXPECT_TRUE(op.Avisos().empty());
    EXPECT_EQ(base.Valor("SELECT COUNT(*) FROM sqlite_master WHERE name IN ('VT_MA_ARTICULOS', 'ac_saldoslayout')"), "2");
}

// An upgrade that cannot be done (the disk fills while it runs) is rolled
// back and told in one Spanish box naming the file and why, and the file
// stays of its earlier schema, not a byte changed.
TEST_F(RevisionBase, AnUpgradeThatCannotBeDoneIsToldAndLeavesTheFileAsItWas) {
    if (::geteuid() != 0) GTEST_SKIP() << "filling a disk needs a file system of its own, which only root mounts";
    QFile anterior(QStringLiteral(VQ_FIXTURES_DIR "/schema_anterior.sql"));
    ASSERT_TRUE(anterior.open(QIODevice::ReadOnly));
    Escribir(base.Archivo(), {});
    base.Ejecutar(QString::fromUtf8(anterior.readAll()) + BaseDemo::Script("demo.sql"));
    Agrandar();
    BaseDemo::Consultar(base.Archivo(), "PRAGMA journal_mode=WAL");
    const QString carpeta = base.Carpeta() + "/disco chico";
    const QByteArray tamano = "size=" + QByteArray::number((QFileInfo(base.Archivo()).size() + 512 * 1024) / 1024) + "k";
    Montaje montaje(carpeta, tamano.constData());
    if (!montaje.Montado()) GTEST_SKIP() << "no file system can be mounted here";
    for (const QString& archivo : {base.Archivo(), base.ArchivoEstadisticas()})
        ASSERT_TRUE(QFile::copy(archivo, carpeta + "/" + QFileInfo(archivo).fileName()));
    const VariableEntorno datos("VI000VE_DATA", carpeta);
    const QString archivo = carpeta + "/EMPRESA.sqlite";
    const QByteArray antes = Bytes(archivo);
    op->ResponderMsgBox(vq::mb::No);
    EXPECT_EQ(Iniciar(), kFinPorError);
    ASSERT_EQ(op.Avisos().size(), 1u);
    const QString& texto = op.Aviso(0).texto;
    EXPECT_TRUE(texto.contains("\"EMPRESA\": no se pudo poner al día con la versión del programa: el disco está lleno (" +
                               archivo + ")"))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains("full")) << "the engine's English";
    EXPECT_EQ(BaseDemo::Consultar(archivo, "PRAGMA user_version")[0][0], "0");
    EXPECT_EQ(Bytes(archivo), antes);
    EXPECT_FALSE(vq::Avance().Abierta());
}

// The company file and whatever the engine keeps beside it.
QStringList ContenidoDe(const QString& carpeta) {
    return QDir(carpeta).entryList({"EMPRESA.sqlite*"}, QDir::AllEntries | QDir::Hidden, QDir::Name);
}

// Another program's WAL-mode file is checked on a read-only handle of its
// own, which the engine would leave a -wal and a -shm behind: the refused
// file's folder stays as it was found.
TEST_F(RevisionBase, ARefusedWalFileLeavesItsFolderAsFound) {
    Escribir(base.Archivo(), {});
    BaseDemo::Consultar(base.Archivo(), "PRAGMA journal_mode=WAL");
    BaseDemo::Consultar(base.Archivo(), "CREATE TABLE clientes (id INTEGER PRIMARY KEY, nombre TEXT)");
    const QStringList antes = ContenidoDe(base.Carpeta());
    op->ResponderMsgBox(vq::mb::OK);
    EXPECT_EQ(Iniciar(), kFinPorError);
    ASSERT_EQ(op.Avisos().size(), 1u);
    EXPECT_EQ(op.Aviso(0).titulo, "Base de datos incompleta");
    EXPECT_EQ(ContenidoDe(base.Carpeta()), antes);
}

// The same, reached through a link: the engine keeps its -wal and -shm beside
// the link's target, and that folder is left as found.
TEST_F(RevisionBase, ARefusedWalFileReachedThroughALinkLeavesItsTargetsFolderAsFound) {
    const QString otra = base.Carpeta() + "/otra carpeta de Peña";
    ASSERT_TRUE(QDir().mkpath(otra));
    ASSERT_TRUE(QFile::remove(base.Archivo()));
    const QString destino = otra + "/EMPRESA.sqlite";
    prueba::ShellSqlite(destino, "PRAGMA journal_mode=WAL; CREATE TABLE clientes (id INTEGER PRIMARY KEY, nombre TEXT);");
    ASSERT_TRUE(QFile::link(destino, base.Archivo()));
    const QStringList antes = ContenidoDe(otra);
    op->ResponderMsgBox(vq::mb::OK);
    EXPECT_EQ(Iniciar(), kFinPorError);
    ASSERT_EQ(op.Avisos().size(), 1u);
    EXPECT_EQ(op.Aviso(0).titulo, "Base de datos incompleta");
    EXPECT_EQ(ContenidoDe(otra), antes);
}

// A look-alike: every name the program reads is there, the columns are
// another program's. One box naming what it lacks (not one question per
// failed statement), and the file is not even switched to WAL.
TEST_F(RevisionBase, ALookAlikeFileWithOtherColumnsEndsWithOneMessageAndIsNotWritten) {
    Escribir(base.Archivo(), {});
    QString guion;
    for (const char* nombre : {"V_MV_STOCK_QUIRSEN", "Aux_V_MV_STOCK_QUIRSEN", "MA_POSICIONES", "ac_saldoslayout",
                               "Stk_Quirsen_Sin_Zudozed", "Stk_Quirsen_Sin_zudozed_cpte", "V_MA_ARTICULOS",
                               "VT_MA_ARTICULOS", "S_TA_EQUIV", "V_TA_Unidad", "V_TA_FAMILIAS", "v_ta_unidadNegocio",
                               "V_TA_Deposito", "V_TA_MotivoStock", "V_TA_STATUS", "VT_CLIENTES", "VT_PROVEEDORES",
                               "MA_CUENTAS", "TA_CCOSTO", "V_MV_FALTANTES", "TA_USUARIOS", "TA_MENU", "TA_TAREAS",
                               "CONTROL_ACCESO", "TA_CONFIGURACION", "TA_CONFIG_FORM", "AUX_ERR", "V_MV_CPTEACCIONES"})
        guion += QString("CREATE TABLE %1 (id INTEGER PRIMARY KEY, descripcion TEXT);").arg(nombre);
    base.Ejecutar(guion + "INSERT INTO TA_USUARIOS (descripcion) VALUES ('Peña');");
    BaseDemo::Consultar(base.Archivo(), "PRAGMA journal_mode=DELETE");
    const QByteArray antes = Bytes(base.Archivo());
    op->ResponderMsgBox(vq::mb::OK);
    EXPECT_EQ(Iniciar(), kFinPorError);
    ASSERT_EQ(op.Avisos().size(), 1u);
    const vq::Aviso& a = op.Aviso(0);
    EXPECT_EQ(a.titulo, "Base de datos incompleta");
    EXPECT_TRUE(a.texto.contains("no tiene las columnas que el programa necesita")) << a.texto.toStdString();
    EXPECT_TRUE(a.texto.contains("AUX_ERR.PROCESO, ")) << a.texto.toStdString();
    EXPECT_TRUE(a.texto.contains(" más\r\n")) << a.texto.toStdString();
    EXPECT_LT(a.texto.size(), 2000) << "as many names as a box holds";
    EXPECT_EQ(Bytes(base.Archivo()), antes) << "not even its journal mode may change";
}

// A read-only company file: nothing could be saved in it. One Spanish
// message naming the file, and the program ends before the main window.
TEST_F(RevisionBase, AReadOnlyFileEndsWithOneMessageNamingIt) {
    const bool root = ::geteuid() == 0;
    BaseDemo::Consultar(base.Archivo(), root ? "PRAGMA journal_mode=DELETE" : "PRAGMA journal_mode=WAL");
    QString carpeta = base.Carpeta();
    std::unique_ptr<Montaje> montaje;
    if (root) {  // root writes any file: only a read-only file system stops it
        carpeta = base.Carpeta() + "/montaje";
        montaje = std::make_unique<Montaje>(carpeta, "size=4m");
        if (!montaje->Montado()) GTEST_SKIP() << "root writes any file, and no file system can be mounted here";
        ASSERT_TRUE(QFile::copy(base.Archivo(), carpeta + "/EMPRESA.sqlite"));
        ASSERT_TRUE(montaje->SoloLectura());
    } else {
        QFile::setPermissions(base.Archivo(), QFile::ReadOwner);
    }
    const VariableEntorno datos("VI000VE_DATA", carpeta);
    const QString archivo = carpeta + "/EMPRESA.sqlite";
    const QByteArray bytes = Bytes(archivo);
    const QStringList antes = ContenidoDe(carpeta);
    op->ResponderMsgBox(vq::mb::OK);
    EXPECT_EQ(Iniciar(), kFinPorError);
    ASSERT_EQ(op.Avisos().size(), 1u) << op.Aviso(1).texto.toStdString();
    const vq::Aviso& a = op.Aviso(0);
    EXPECT_EQ(a.titulo, "Base de datos de solo lectura");
    EXPECT_EQ(a.estilo, vq::mb::Critical);
    // A disk mounted read-only is no matter of permissions.
    EXPECT_TRUE(a.texto.startsWith("El archivo de la base de datos EMPRESA " +
                                   QString(root ? "está en un disco de solo lectura:" : "es de solo lectura:") + "\r\n" +
                                   archivo + "\r\n"))
        << a.texto.toStdString();
    EXPECT_EQ(a.texto.contains("permiso"), !root) << a.texto.toStdString();
    EXPECT_FALSE(a.texto.contains("readonly")) << "the engine's English";
    EXPECT_FALSE(gDBPrincipal->gOpenFlag);
    EXPECT_EQ(Bytes(archivo), bytes);
    EXPECT_EQ(ContenidoDe(carpeta), antes);
    QFile::setPermissions(base.Archivo(), QFile::ReadOwner | QFile::WriteOwner);
}

// Another program holding the file is told once the open has waited for it
// (five seconds), not after a second wait of the check before the open, nor
// after the first write's wait: whatever the journal mode (a WAL file is
// still read while another program writes). One Spanish box naming the
// file, nothing written, and no line in the log about a transaction that
// never began.
TEST_F(RevisionBase, AnotherProgramsLockIsToldAfterOneWait) {
    const struct {
        const char* modo;
        const char* bloqueo;
    } casos[] = {{"DELETE", "BEGIN EXCLUSIVE;"},
                 {"WAL", "BEGIN IMMEDIATE; UPDATE TA_MENU SET Nombre = Nombre || ' de Peña';"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.modo);
        gConexiones = Conexiones{};
        Escribir(base.Archivo(), demo_);
        BaseDemo::Consultar(base.Archivo(), QString("PRAGMA journal_mode=%1").arg(c.modo));
        const QByteArray antes = Bytes(base.Archivo());
        ShellAbierto shell;
        ASSERT_TRUE(shell.Abrir(base.Archivo(), c.bloqueo)) << shell.error.toStdString();
        const size_t previos = op.Avisos().size();
        op->ResponderMsgBox(vq::mb::No);
        QElapsedTimer reloj;
        reloj.start();
        EXPECT_EQ(Iniciar(), kFinPorError);
        EXPECT_LT(reloj.elapsed(), 8000);
        ASSERT_EQ(op.Avisos().size(), previos + 1);
        const QString& texto = op.Aviso(previos).texto;
        EXPECT_TRUE(texto.contains("otro programa tiene la base bloqueada (" + base.Archivo() + ")")) << texto.toStdString();
        for (const char* ingles : {"locked", "motor:", "database"}) EXPECT_FALSE(texto.contains(ingles)) << ingles;
        shell.Soltar();
        EXPECT_EQ(Bytes(base.Archivo()), antes) << "nothing was written";
        EXPECT_FALSE(LogDeLaBase().contains("BEGIN TRANSACTION"));
        EXPECT_FALSE(Bytes(vq::RutaRegistroTemporal()).contains("BEGIN TRANSACTION"));
    }
}

// A database name of a hundred thousand characters: its box names it cut in
// the middle, with its length, and stays a few lines high.
TEST_F(RevisionBase, ADatabaseNameOfAHundredThousandCharactersIsCutInItsBox) {
    const QString nombre = "Peña" + QString(100000, 'x') + "Z";
    op->ResponderMsgBox(vq::mb::No);
    EXPECT_EQ(Iniciar("@server=(sqlite); @dbname=" + nombre + "; @usuario=DEMO; @Password=demo;"), kFinPorError);
    ASSERT_EQ(op.Avisos().size(), 1u);
    const QString& texto = op.Aviso(0).texto;
    EXPECT_LT(texto.size(), 1500) << texto.left(1500).toStdString();
    EXPECT_TRUE(texto.contains("\"Peñaxxx")) << texto.left(1500).toStdString();
    EXPECT_TRUE(texto.contains("xZ (100005 caracteres)")) << texto.left(1500).toStdString();
    EXPECT_TRUE(texto.contains("la ruta del archivo tiene ")) << texto.left(1500).toStdString();
}

// A local file that cannot be opened says why, with nothing about logins,
// servers or instances; answering No ends the program.
TEST_F(RevisionBase, AFolderInPlaceOfTheFileIsToldWithoutServerHints) {
    ASSERT_TRUE(QFile::remove(base.Archivo()));
    ASSERT_TRUE(QDir().mkdir(base.Archivo()));
    op->ResponderMsgBox(vq::mb::No);
    EXPECT_EQ(Iniciar(), kFinPorError);
    ASSERT_EQ(op.Avisos().size(), 1u);
    const QString& texto = op.Aviso(0).texto;
    EXPECT_TRUE(texto.contains("No se puede abrir la base de datos \"EMPRESA\": es una carpeta, no un archivo (" +
                               base.Archivo() + ")."))
        << texto.toStdString();
    for (const char* pista : {"DUNOVEL", "servidor", "inicio de sesion", "no existe", "dañad"})
        EXPECT_FALSE(texto.contains(pista)) << pista;
}

// A damage that comes after the check at open is found when a statement
// reaches it.
class DanoDurante : public RevisionBase {
protected:
    void SetUp() override {
        RevisionBase::SetUp();
        Agrandar();
        ASSERT_EQ(Iniciar(), kSesion);
        ASSERT_TRUE(op.Avisos().empty());
        DanarPagina(base.Archivo(), PaginaDe(base.Archivo(), "V_MV_STOCK_QUIRSEN"));
        op->ResponderMsgBox(vq::mb::OK);
    }

    void EsperarUnAviso() {
        ASSERT_EQ(op.Avisos().size(), 1u);
        EXPECT_EQ(op.Aviso(0).titulo, "Base de datos dañada");
        EXPECT_TRUE(op.Aviso(0).texto.contains(base.Archivo()));
        EXPECT_EQ(gDBPrincipal->gCnn.State(), 0) << "the connection stays open to the damaged file";
    }
};

TEST_F(DanoDurante, AReadThatMeetsTheDamageEndsWithOneMessageAndNoReconnection) {
    vq::Recordset rs;
    EXPECT_EQ(Terminacion([&] { gDBPrincipal->AbrirRecordset("SELECT SUM(CANTIDAD) AS S FROM V_MV_STOCK_QUIRSEN", rs); }),
              kFinPorError);
    EsperarUnAviso();
}

TEST_F(DanoDurante, AScriptThatMeetsTheDamageLeavesNothingWritten) {
    const QString menus = base.Valor("SELECT COUNT(*) FROM TA_MENU");
    bool hubo = false;
    long nro = 0;
    QString ejecutado, mensaje;
    EXPECT_EQ(Terminacion([&] {
                  GActualizarDatoScript({"INSERT INTO TA_MENU (Clave, Proceso, Nombre) VALUES ('OTRO', 'x', 'Otro menú')",
                                         "UPDATE V_MV_STOCK_QUIRSEN SET USUARIO = 'Nuñez'"},
                                        hubo, nro, false, false, ejecutado, mensaje, true);
              }),
              kFinPorError);
    EsperarUnAviso();
    EXPECT_EQ(base.Valor("SELECT COUNT(*) FROM TA_MENU"), menus) << "the script's first statement stayed";
    EXPECT_EQ(base.Valor("SELECT COUNT(*) FROM AUX_ERR"), "0") << "the failure was recorded in the damaged file";
}

}  // namespace
