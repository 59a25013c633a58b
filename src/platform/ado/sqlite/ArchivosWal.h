#pragma once
// The -wal and -shm files beside a WAL-mode database. Any open creates them,
// and only the last read-write connection's close removes them: a check on a
// read-only handle, or an open that is refused, would leave them behind. A
// refused or only checked file is left as it was found: taken before the
// open, Retirar() (once every handle of the opener is closed) removes those
// the open made, unless another connection holds the -shm file (any
// process, this one included) or the -wal holds anything. While they go, a
// lock on the -shm file keeps a new connection from opening them.
#include <QString>

namespace vq::sqlite {

class ArchivosWal {
public:
    explicit ArchivosWal(const QString& archivo);
    void Retirar() const;

private:
    QString archivo_;
    bool habia_[2];  // -wal, -shm
};

}  // namespace vq::sqlite
