#include "platform/ado/sqlite/ArchivosWal.h"

#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <unistd.h>

namespace vq::sqlite {

namespace {

const char* const kSufijos[2] = {"-wal", "-shm"};

// The -shm file's lock bytes: every connection that has the WAL open holds
// a read lock on them while it lives, and a new one must lock them first.
constexpr off_t kBloqueosShm = 120;
constexpr off_t kLargoBloqueosShm = 16;

// Keeps any other connection away from the -shm file while it lives, when
// no connection holds it now: a write lock on its lock bytes (locks of an
// open file description conflict with the engine's record locks even in
// this process). Where the file cannot be written, only a look at them.
class ShmLibre {
public:
    explicit ShmLibre(const QString& ruta) {
        const QByteArray nombre = QFile::encodeName(ruta);
        fd_ = ::open(nombre.constData(), O_RDWR | O_CLOEXEC);
        const bool escribe = fd_ >= 0;
        if (!escribe) fd_ = ::open(nombre.constData(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0) {
            libre_ = !QFileInfo::exists(ruta);
            return;
        }
        struct flock l {};
        l.l_type = F_WRLCK;
        l.l_whence = SEEK_SET;
        l.l_start = kBloqueosShm;
        l.l_len = kLargoBloqueosShm;
        if (escribe) libre_ = ::fcntl(fd_, F_OFD_SETLK, &l) == 0;
        else libre_ = ::fcntl(fd_, F_OFD_GETLK, &l) == 0 && l.l_type == F_UNLCK;
    }
    ~ShmLibre() {
        if (fd_ >= 0) ::close(fd_);
    }
    ShmLibre(const ShmLibre&) = delete;
    ShmLibre& operator=(const ShmLibre&) = delete;
    bool Libre() const { return libre_; }

private:
    int fd_ = -1;
    bool libre_ = false;
};

// The engine follows a link to its target, and keeps its -wal and -shm
// beside the target.
QString Destino(const QString& archivo) {
    const QString real = QFileInfo(archivo).canonicalFilePath();
    return real.isEmpty() ? archivo : real;
}

}  // namespace

ArchivosWal::ArchivosWal(const QString& archivo) : archivo_(Destino(archivo)) {
    for (int i = 0; i < 2; ++i) habia_[i] = QFileInfo::exists(archivo_ + QLatin1String(kSufijos[i]));
}

void ArchivosWal::Retirar() const {
    bool nuevos = false;
    for (int i = 0; i < 2; ++i) nuevos |= !habia_[i] && QFileInfo::exists(archivo_ + QLatin1String(kSufijos[i]));
    // Nothing made by this open: nothing to touch (another connection of
    // this process may hold the file, and closing a handle of it here would
    // drop that connection's locks).
    if (!nuevos || QFileInfo(archivo_ + QLatin1String(kSufijos[0])).size() > 0) return;
    const ShmLibre shm(archivo_ + QLatin1String(kSufijos[1]));
    if (!shm.Libre()) return;
    for (int i = 0; i < 2; ++i)
        if (!habia_[i]) QFile::remove(archivo_ + QLatin1String(kSufijos[i]));
}

}  // namespace vq::sqlite
