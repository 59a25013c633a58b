#include "platform/ado/sqlite/AperturaArchivo.h"

#include "platform/ado/sqlite/EsperaBloqueo.h"
#include "platform/tipos/TextoVisible.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <sqlite3.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>

namespace vq::sqlite {

namespace {

// Natives of a refused open: the database object ends the program on the
// first two (one message naming the file); any other offers to try again.
constexpr long kNoSeAbre = 4060;
constexpr long kDanada = 824;
constexpr long kSoloLectura = 3906;

FalloProveedor NoSeAbre(const DestinoConexion& d, const QString& motivo, long nativo = kNoSeAbre) {
    return FalloProveedor::Simple(err::kEFail, nativo, QStringLiteral("42000"),
                                  QStringLiteral("No se puede abrir la base de datos \"%1\": %2 (%3).")
                                      .arg(Abreviado(d.baseDatos), motivo, Abreviado(d.archivo)),
                                  QStringLiteral("vq.SQLite"));
}

bool Escribible(const QString& ruta) { return ::access(QFile::encodeName(ruta).constData(), W_OK) == 0; }

}  // namespace

FalloProveedor NoSeLee(const DestinoConexion& d, sqlite3* db, int rc, const QString& que) {
    const int sistema = db ? sqlite3_system_errno(db) : 0;
    const QString carpeta = QFileInfo(d.archivo).absolutePath();
    switch (rc & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return NoSeAbre(d, que + QStringLiteral("el archivo está dañado o no es una base de datos"), kDanada);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return NoSeAbre(d, que + QStringLiteral("otro programa tiene la base bloqueada"));
    case SQLITE_FULL:
        return NoSeAbre(d, que + QStringLiteral("el disco está lleno"));
    default:
        break;
    }
    if (sistema == ENOSPC || sistema == EDQUOT) return NoSeAbre(d, que + QStringLiteral("el disco está lleno"));
    if (sistema == EROFS || (rc & 0xff) == SQLITE_READONLY)
        return NoSeAbre(d, que + QStringLiteral("el disco es de solo lectura"), kSoloLectura);
    // The -wal and -shm files go beside the file: a folder that cannot be
    // written cannot hold them.
    if (!Escribible(carpeta)) return NoSeAbre(d, que + QStringLiteral("la carpeta no admite escritura"));
    if (sistema == EACCES || sistema == EPERM)
        return NoSeAbre(d, que + QStringLiteral("no hay permiso para leer el archivo"));
    if (sistema == ENAMETOOLONG) return NoSeAbre(d, que + QStringLiteral("la ruta del archivo es demasiado larga"));
    return NoSeAbre(d, que + QStringLiteral("el motor devolvió el código %1 (%2 del sistema)")
                                 .arg(rc)
                                 .arg(sistema));
}

void RevisarRuta(const DestinoConexion& d) {
    const QFileInfo f(d.archivo);
    // The engine's own limit for a file's path: past it, it only says it
    // cannot open the file.
    constexpr qsizetype kRutaMaxima = 512;
    const qsizetype largo = QFile::encodeName(f.absoluteFilePath()).size();
    if (largo > kRutaMaxima)
        throw NoSeAbre(d, QStringLiteral("la ruta del archivo tiene %1 caracteres y el motor admite hasta %2; "
                                         "use una carpeta de datos de ruta más corta")
                              .arg(largo)
                              .arg(kRutaMaxima));
    if (f.isDir()) throw NoSeAbre(d, QStringLiteral("es una carpeta, no un archivo"));
    if (f.isSymLink() && !f.exists())
        throw NoSeAbre(d, QStringLiteral("es un enlace a un archivo que no existe (%1)").arg(f.symLinkTarget()));
    if (f.exists() && !f.isFile())
        throw NoSeAbre(d, QStringLiteral("no es un archivo común sino un dispositivo, una tubería o un enlace a uno "
                                         "de ellos"));
    if (!f.isFile()) throw NoSeAbre(d, QStringLiteral("no existe el archivo"));
}

void RevisarEscritura(const DestinoConexion& d, sqlite3* db, const std::function<void()>& revisada) {
    if (sqlite3_db_readonly(db, "main") == 1) {
        struct statvfs disco {};
        if (::statvfs(QFile::encodeName(d.archivo).constData(), &disco) == 0 && (disco.f_flag & ST_RDONLY))
            throw NoSeAbre(d, QStringLiteral("el disco es de solo lectura"), kSoloLectura);
        throw NoSeAbre(d, QStringLiteral("el archivo es de solo lectura"), kSoloLectura);
    }
    sqlite3_stmt* st = nullptr;
    // Switching to WAL writes the file's header.
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr);
    if (!(st && sqlite3_step(st) == SQLITE_ROW &&
          sqlite3_strnicmp(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "wal", 4) == 0))
        revisada();
    sqlite3_finalize(st);
    st = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &st, nullptr);
    const bool wal = st && sqlite3_step(st) == SQLITE_ROW &&
                     sqlite3_strnicmp(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "wal", 4) == 0;
    sqlite3_finalize(st);
    if (!wal && !Escribible(QFileInfo(d.archivo).absolutePath()))
        throw NoSeAbre(d, QStringLiteral("la carpeta no admite escritura"));
}


int ProbarEscritura(sqlite3* db, const QString& archivo, EsperaBloqueo& espera,
                    std::chrono::steady_clock::time_point desde) {
    static std::mutex cerrojo;
    static QSet<QString> probados;
    {
        const std::lock_guard bloqueo(cerrojo);
        if (probados.contains(archivo)) return SQLITE_OK;
    }
    const std::chrono::milliseconds limite = espera.Limite();
    const auto resto =
        limite - std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - desde);
    espera.Limitar(std::max(resto, std::chrono::milliseconds(1)));
    const int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    espera.Limitar(limite);
    if (rc != SQLITE_OK) return sqlite3_extended_errcode(db);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    const std::lock_guard bloqueo(cerrojo);
    probados.insert(archivo);
    return SQLITE_OK;
}

}  // namespace vq::sqlite
