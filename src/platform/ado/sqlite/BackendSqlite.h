#pragma once
// The embedded database: a SQLite file, opened (never created) in WAL mode
// with foreign keys on and a busy time-out; statements arrive in T-SQL and are
// translated (Traductor.h). BEGIN TRANSACTION takes the write lock at once
// (BEGIN IMMEDIATE) and nests as on the server: only the outermost COMMIT
// commits, ROLLBACK undoes everything. A file that cannot be opened is
// refused naming its cause in Spanish (native 824 for a damaged file, 3906
// for a read-only one, 4060 for any other: a folder in its place, a full
// disk, a folder that admits no writing, another program's lock, found at a
// run's first open of the file by taking the write lock once within the
// open's five-second wait), and the folder is left as it was found. Every
// page of the file is checked in the background (RevisionPaginas.h) and the
// first write waits for the verdict; before each write the file open must
// still be the one at its path (ErroresSqlite.h, ArchivoPerdido).
#include "platform/ado/Backend.h"

#include <memory>

struct sqlite3;

namespace vq {

struct DestinoConexion;

std::unique_ptr<Backend> CrearBackendSqlite(const DestinoConexion& destino);

}  // namespace vq
