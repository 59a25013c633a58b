#pragma once
// The engine's check of every page of an embedded file (PRAGMA quick_check),
// once per run and file, on a thread of its own with a read-only connection:
// it costs the start-up nothing, and the first write waits for its verdict
// when it has not come yet, so a damage is still found before anything is
// written. The connections open to the file share one check and its
// verdict; the last one to close stops a check still running, and the next
// open checks the file again (another program may have changed it since). A
// check that could not read the file (another program's lock) finds nothing.
#include <QString>

#include <memory>

namespace vq::sqlite {

class RevisionPaginas {
public:
    // The check of the file: the one the connections open to it share, or a
    // new one started now.
    static std::shared_ptr<RevisionPaginas> De(const QString& archivo);
    // False when the check found damage; waits for it to end.
    bool Sana();
    // The check still runs.
    bool EnCurso() const;

    ~RevisionPaginas();
    RevisionPaginas(const RevisionPaginas&) = delete;
    RevisionPaginas& operator=(const RevisionPaginas&) = delete;

    struct Estado;

private:
    explicit RevisionPaginas(std::shared_ptr<Estado> estado);
    std::shared_ptr<Estado> estado_;
};

}  // namespace vq::sqlite
