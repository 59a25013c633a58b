#include "platform/ado/sqlite/ArchivosWal.h"

#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <unistd.h>

namespace vq::sqlite {

namespace {

const char* const kSufijos[2] = {"-wal", "-shm"};

// Whether a lock of any connection covers those bytes. Locks of an open
// file description conflict with the engine's own record locks even in this
// process, so a connection of this process counts too.
bool Bloqueado(const QString& ruta, off_t desde, off_t largo) {
    const int fd = ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct flock l {};
    l.l_type = F_WRLCK;
    l.l_whence = SEEK_SET;
    l.l_start = desde;
    l.l_len = largo;
    const bool tomado = ::fcntl(fd, F_OFD_GETLK, &l) != 0 || l.l_type != F_UNLCK;
    ::close(fd);
    return tomado;
}

// A connection in WAL mode holds a shared lock on the database file and one
// on the -shm file's lock bytes while it is open.
bool EnUso(const QString& archivo) {
    return Bloqueado(archivo, 0x40000000, 512) || Bloqueado(archivo + QStringLiteral("-shm"), 120, 16);
}

}  // namespace

ArchivosWal::ArchivosWal(const QString& archivo) : archivo_(archivo) {
    for (int i = 0; i < 2; ++i) habia_[i] = QFileInfo::exists(archivo + QLatin1String(kSufijos[i]));
}

void ArchivosWal::Retirar() const {
    if (habia_[0] && habia_[1]) return;
    const QString wal = archivo_ + QLatin1String(kSufijos[0]);
    if (QFileInfo(wal).size() > 0 || EnUso(archivo_)) return;
    for (int i = 0; i < 2; ++i)
        if (!habia_[i]) QFile::remove(archivo_ + QLatin1String(kSufijos[i]));
}

}  // namespace vq::sqlite
