#include "platform/ado/sqlite/RevisionPaginas.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <condition_variable>
#include <mutex>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <thread>

namespace vq::sqlite {

namespace {

enum class Veredicto { Pendiente, Sana, Danada, SinVeredicto };

// A file by its place and its number on the disk: another file put at the
// same path is checked on its own.
QString Clave(const QString& archivo) {
    const QString real = QFileInfo(archivo).canonicalFilePath();
    struct stat e {};
    if (real.isEmpty() || ::stat(QFile::encodeName(real).constData(), &e) != 0) return {};
    return real + QLatin1Char('#') + QString::number(e.st_dev) + QLatin1Char(':') + QString::number(e.st_ino);
}

std::mutex& Cerrojo() {
    static std::mutex m;
    return m;
}

}  // namespace

struct RevisionPaginas::Estado {
    QString archivo;
    std::mutex m;
    std::condition_variable fin;
    Veredicto veredicto = Veredicto::Pendiente;
    sqlite3* db = nullptr;  // while the check reads
    std::thread hilo;

    void Correr() {
        // Behind the program's own work: the check is what may wait.
        ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 10);
        Veredicto v = Veredicto::SinVeredicto;
        sqlite3* abierta = nullptr;
        const int rc = sqlite3_open_v2(QFile::encodeName(archivo).constData(), &abierta,
                                       SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_busy_timeout(abierta, 5000);
            {
                const std::lock_guard l(m);
                db = abierta;
            }
            v = Revisar(abierta);
            const std::lock_guard l(m);
            db = nullptr;
        } else if ((rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB) {
            v = Veredicto::Danada;
        }
        sqlite3_close_v2(abierta);
        const std::lock_guard l(m);
        veredicto = v;
        fin.notify_all();
    }

    static Veredicto Revisar(sqlite3* db) {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr);
        bool ok = true;
        if (rc == SQLITE_OK) {
            while ((rc = sqlite3_step(st)) == SQLITE_ROW)
                ok = ok && qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok") == 0;
        }
        sqlite3_finalize(st);
        if ((rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB) return Veredicto::Danada;
        if (rc != SQLITE_DONE) return Veredicto::SinVeredicto;
        return ok ? Veredicto::Sana : Veredicto::Danada;
    }
};

namespace {

// The checks by file, shared while a connection to it holds one: once none
// is open, another program may have changed the file, and the next open
// checks it again.
QHash<QString, std::weak_ptr<RevisionPaginas>>& Revisiones() {
    static QHash<QString, std::weak_ptr<RevisionPaginas>> r;
    return r;
}

}  // namespace

RevisionPaginas::RevisionPaginas(std::shared_ptr<Estado> estado) : estado_(std::move(estado)) {}

std::shared_ptr<RevisionPaginas> RevisionPaginas::De(const QString& archivo) {
    const QString clave = Clave(archivo);
    if (clave.isEmpty()) return nullptr;
    const std::lock_guard l(Cerrojo());
    if (auto compartida = Revisiones().value(clave).lock()) return compartida;
    auto e = std::make_shared<Estado>();
    e->archivo = archivo;
    std::shared_ptr<RevisionPaginas> revision(new RevisionPaginas(e));
    Revisiones().insert(clave, revision);
    e->hilo = std::thread([e] { e->Correr(); });
    return revision;
}

bool RevisionPaginas::Sana() {
    std::unique_lock l(estado_->m);
    estado_->fin.wait(l, [&] { return estado_->veredicto != Veredicto::Pendiente; });
    return estado_->veredicto != Veredicto::Danada;
}

bool RevisionPaginas::EnCurso() const {
    const std::lock_guard l(estado_->m);
    return estado_->veredicto == Veredicto::Pendiente;
}

RevisionPaginas::~RevisionPaginas() {
    {
        const std::lock_guard l(estado_->m);
        if (estado_->db) sqlite3_interrupt(estado_->db);
    }
    if (estado_->hilo.joinable()) estado_->hilo.join();
}

}  // namespace vq::sqlite
