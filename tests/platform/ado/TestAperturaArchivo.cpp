// An embedded file that cannot be opened, with real files, folders and
// another process: the refusal names the real cause in Spanish (damage only
// for damage), and the folder is left as it was found, without a -wal or
// -shm file of the refused open.
#include "BaseTemporal.h"
#include "common/Montaje.h"
#include "common/ShellSqlite.h"
#include "platform/ado/sqlite/ArchivosWal.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <unistd.h>

using namespace vq;
using prueba::BaseTemporal;

namespace {

const bool kRoot = ::geteuid() == 0;

class AperturaArchivo : public BaseTemporal {
protected:
    // The file PRUEBA in the journal mode given, closed (no -wal or -shm).
    QString Archivo(const char* modo) const {
        const QString archivo = Carpeta() + "/PRUEBA.sqlite";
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
        if (nativo != 824) EXPECT_FALSE(texto.contains("dañad") || texto.contains("no es una base")) << texto.toStdString();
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

TEST_F(AperturaArchivo, ALockHeldByTheStockShellIsNamedAsSuch) {
    const QString archivo = Archivo("DELETE");
    ShellAbierto shell;
    ASSERT_TRUE(shell.Abrir(archivo, "BEGIN EXCLUSIVE;")) << shell.error.toStdString();
    Rechazada("an exclusive lock of another process", "\"PRUEBA\": otro programa tiene la base bloqueada (" + archivo,
              4060);
    shell.Soltar();
    Connection cn;
    cn.Open(Cadena());  // the lock gone, the file opens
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
    Rechazada("a read-only file", "\"PRUEBA\": el archivo es de solo lectura (", 3906);
}

}  // namespace
