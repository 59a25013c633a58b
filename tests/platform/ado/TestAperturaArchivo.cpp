// An embedded file that cannot be opened, with real files, folders and
// another process: the refusal names the real cause in Spanish (damage only
// for damage), and the folder is left as it was found, without a -wal or
// -shm file of the refused open.
#include "BaseTemporal.h"
#include "common/Montaje.h"
#include "common/ShellSqlite.h"
#include "platform/ado/sqlite/ArchivosWal.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <sys/stat.h>
#include <functional>
#include <unistd.h>

using namespace vq;
using prueba::BaseTemporal;

namespace {

const bool kRoot = ::geteuid() == 0;

class AperturaArchivo : public BaseTemporal {
protected:
    // The file PRUEBA (or a copy under another name) in the journal mode
    // given, closed (no -wal or -shm).
    QString Archivo(const char* modo, const QString& nombre = "PRUEBA") const {
        const QString archivo = Carpeta() + "/" + nombre + ".sqlite";
        if (!QFile::exists(archivo)) QFile::copy(Carpeta() + "/PRUEBA.sqlite", archivo);
        prueba::ShellSqlite(archivo, QString("PRAGMA journal_mode=%1;").arg(modo));
        return archivo;
    }

    // The same file moved into a small file system mounted in the data folder
    // (which VI000VE_DATA then names); false when nothing can be mounted here.
    bool Mudar(const QString& archivo, const char* opciones) {
        montaje_ = std::make_unique<Montaje>(Carpeta() + "/montaje", opciones);
        if (!montaje_->Montado()) return false;
        datos_ = Carpeta() + "/montaje";
        qputenv("VI000VE_DATA", datos_.toUtf8());
        return QFile::rename(archivo, datos_ + "/PRUEBA.sqlite");
    }

    // Fills the mounted disk to its last byte.
    void Llenar() const {
        QFile relleno(datos_ + "/relleno");
        ASSERT_TRUE(relleno.open(QIODevice::WriteOnly));
        const QByteArray bloque(4096, 'x');
        while (relleno.write(bloque) == bloque.size() && relleno.flush()) {
        }
        relleno.close();
    }

    QStringList Contenido() const {
        return QDir(datos_).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }

    // Opening `base` fails with the connection's one error, whose text
    // holds `motivo`; the folder is as it was before.
    void Rechazada(const char* caso, const QString& motivo, long nativo, const QString& base = "PRUEBA") {
        SCOPED_TRACE(caso);
        const QStringList antes = Contenido();
        Connection cn;
        EXPECT_THROW(cn.Open(Cadena(base)), VbError);
        ASSERT_EQ(cn.Errors().Count(), 1);
        const QString texto = cn.Errors()[0].Description();
        EXPECT_TRUE(texto.contains(motivo)) << texto.toStdString();
        EXPECT_EQ(cn.Errors()[0].NativeError(), nativo);
        if (nativo != 824) {
            EXPECT_FALSE(texto.contains("dañad") || texto.contains("no es una base")) << texto.toStdString();
        }
        EXPECT_EQ(Contenido(), antes) << "the folder as it was found";
    }

    std::unique_ptr<Montaje> montaje_;
    QString datos_ = Carpeta();
};

TEST_F(AperturaArchivo, AFolderOrANameWithControlCharactersIsToldForWhatItIs) {
    ASSERT_TRUE(QDir(Carpeta()).mkdir("CARPETA.sqlite"));
    Rechazada("a folder in place of the file", "\"CARPETA\": es una carpeta, no un archivo (" + Carpeta(), 4060,
              "CARPETA");
    // PRUEBA.sqlite is there: the name must not read as its name.
    Rechazada("a control character", "El nombre de base de datos \"PRU\\x01EBA\" no es válido: tiene caracteres de control.",
              4060, QString("PRU") + QChar(1) + "EBA");
    Rechazada("a line feed inside", "\"PRU\\x0aEBA\"", 4060, "PRU\nEBA");
}

// Whatever the journal mode: a WAL file is still read while another program
// writes, and only the write lock finds that program, within the open's one
// wait of five seconds.
TEST_F(AperturaArchivo, ALockHeldByTheStockShellIsNamedAsSuchWithinOneWait) {
    const struct {
        const char* modo;
        const char* bloqueo;
    } casos[] = {{"DELETE", "BEGIN EXCLUSIVE;"},
                 {"WAL", "BEGIN IMMEDIATE; UPDATE ART SET NOTA = 'Peña' WHERE ID = 1;"},
                 {"WAL", "BEGIN EXCLUSIVE;"}};
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.modo) + " " + c.bloqueo);
        // A file of its own each: only a run's first open of a file looks for the lock.
        const QString base = QString("PRUEBA%1").arg(++n);
        const QString archivo = Archivo(c.modo, base);
        ShellAbierto shell;
        ASSERT_TRUE(shell.Abrir(archivo, c.bloqueo)) << shell.error.toStdString();
        QElapsedTimer reloj;
        reloj.start();
        Rechazada("a write lock of another process", "\"" + base + "\": otro programa tiene la base bloqueada (" + archivo,
                  4060, base);
        EXPECT_LT(reloj.elapsed(), 7000);
        shell.Soltar();
        Connection cn;
        cn.Open(Cadena(base));  // the lock gone, the file opens
    }
}

// Odd things in the file's place, each told for what it is, the folder left
// as found.
TEST_F(AperturaArchivo, AnOddFileInItsPlaceIsToldForWhatItIs) {
    const QString archivo = Carpeta() + "/PRUEBA.sqlite";
    const QString fuera = Carpeta() + "/../" + QFileInfo(Carpeta()).fileName() + "-Peña.sqlite";
    QFile::remove(archivo);
    ASSERT_EQ(::mkfifo(archivo.toUtf8().constData(), 0600), 0);
    Rechazada("a FIFO", "\"PRUEBA\": no es un archivo común sino un dispositivo, una tubería", 4060);
    QFile::remove(archivo);
    ASSERT_TRUE(QFile::link("/dev/null", archivo));
    Rechazada("a link to /dev/null", "\"PRUEBA\": no es un archivo común sino un dispositivo", 4060);
    QFile::remove(archivo);
    ASSERT_TRUE(QFile::link(fuera, archivo));
    Rechazada("a link to nothing", "\"PRUEBA\": es un enlace a un archivo que no existe (" + QFileInfo(archivo).symLinkTarget(),
              4060);
}

// Past the engine's 512 characters a path is told as too long; a name of a
// hundred thousand characters is cut in the message, both ends shown.
TEST_F(AperturaArchivo, APathTooLongForTheEngineIsToldAndItsNameCut) {
    QString carpeta = Carpeta();
    while (carpeta.size() < 560) carpeta += "/carpeta de depósito " + QString::number(carpeta.size());
    ASSERT_TRUE(QDir().mkpath(carpeta));
    ASSERT_TRUE(QFile::copy(Carpeta() + "/PRUEBA.sqlite", carpeta + "/PRUEBA.sqlite"));
    datos_ = carpeta;
    qputenv("VI000VE_DATA", carpeta.toUtf8());
    Rechazada("a data folder past 512 characters", "\"PRUEBA\": la ruta del archivo tiene ", 4060);
    datos_ = Carpeta();
    qputenv("VI000VE_DATA", Carpeta().toUtf8());

    const QString nombre = "Ñ" + QString(100000, 'A') + "Z";
    Connection cn;
    EXPECT_THROW(cn.Open(Cadena(nombre)), VbError);
    ASSERT_EQ(cn.Errors().Count(), 1);
    const QString texto = cn.Errors()[0].Description();
    EXPECT_LT(texto.size(), 800) << texto.left(800).toStdString();
    EXPECT_TRUE(texto.contains("(100002 caracteres)")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("\"ÑAAA")) << texto.toStdString();
}

// What another connection opened meanwhile is its own: left where it is.
TEST_F(AperturaArchivo, TheWalFilesOfAnotherConnectionStay) {
    const QString archivo = Archivo("WAL");
    const sqlite::ArchivosWal companeros(archivo);
    ShellAbierto shell;
    ASSERT_TRUE(shell.Abrir(archivo, "SELECT COUNT(*) FROM ART;")) << shell.error.toStdString();
    companeros.Retirar();
    EXPECT_TRUE(QFile::exists(archivo + "-wal"));
    EXPECT_TRUE(QFile::exists(archivo + "-shm"));
}

TEST_F(AperturaArchivo, AReadOnlyFolderHoldingAWalFileIsNamed) {
    const QString archivo = Archivo("WAL");
    if (kRoot) {
        if (!Mudar(archivo, "size=1m")) GTEST_SKIP() << "root writes any folder, and no file system can be mounted here";
        ASSERT_TRUE(montaje_->SoloLectura());
    } else {
        QFile::setPermissions(Carpeta(), QFile::ReadOwner | QFile::ExeOwner);
    }
    Rechazada("a read-only folder", "\"PRUEBA\": la carpeta no admite escritura (", 4060);
    QFile::setPermissions(Carpeta(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(AperturaArchivo, AFullDiskIsNamedAndKeepsNoJournalOfTheRefusedOpen) {
    if (!kRoot) GTEST_SKIP() << "filling a disk needs a small file system of its own, which only root mounts";
    const QString archivo = Archivo("WAL");
    if (!Mudar(archivo, "size=256k")) GTEST_SKIP() << "no file system can be mounted here";
    Llenar();
    Rechazada("a full disk", "\"PRUEBA\": el disco está lleno (", 4060);
}

TEST_F(AperturaArchivo, AReadOnlyFileIsRefusedNamingItAndLeavesNoJournal) {
    const QString archivo = Archivo(kRoot ? "DELETE" : "WAL");
    if (kRoot) {
        // Root writes any file: only a read-only file system stops it.
        if (!Mudar(archivo, "size=1m")) GTEST_SKIP() << "no file system can be mounted here";
        ASSERT_TRUE(montaje_->SoloLectura());
    } else {
        QFile::setPermissions(archivo, QFile::ReadOwner);
    }
    // A disk mounted read-only is told as such, not as a matter of permissions.
    Rechazada("a read-only file", kRoot ? "\"PRUEBA\": el disco es de solo lectura (" : "\"PRUEBA\": el archivo es de solo lectura (",
              3906);
}

}  // namespace
