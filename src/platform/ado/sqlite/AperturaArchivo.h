#pragma once
// What is checked of an embedded file as it is opened, before the program
// reads it: its path, that it can be written and its journal kept beside it,
// another program's write lock; and why an open was refused, in the
// operator's words. The check of every page is RevisionPaginas, the upgrade
// of an earlier schema ActualizacionEsquema.
#include "platform/ado/Error.h"
#include "platform/ado/Proveedores.h"

#include <QString>
#include <chrono>
#include <functional>

struct sqlite3;

namespace vq::sqlite {

class EsperaBloqueo;

// Why the engine could not open or read the file (its result rc), from that
// result and the system's own error, never taken for damage unless the
// engine says so; que goes before the cause.
FalloProveedor NoSeLee(const DestinoConexion& d, sqlite3* db, int rc, const QString& que = {});

// What makes a file unfit before anything is read of it: a path too long for
// the engine, a folder, a link to nothing, a device, no file.
void RevisarRuta(const DestinoConexion& d);

// The file read through: a read-only one is refused (nothing could be saved
// in it), and so is one whose journal cannot be written beside it. The file
// is put in WAL mode; revisada runs first when that writes its header.
void RevisarEscritura(const DestinoConexion& d, sqlite3* db, const std::function<void()>& revisada);

// Another program writing holds the write lock: a WAL file is still read
// meanwhile, so only taking that lock finds it. Within the open's one wait
// (what is left of espera's limit since desde), whatever the journal mode:
// the file is named now, not at the first save after a long wait. Once per
// file and run (the start-up's open): a later connection, a grid's, reads
// while a save writes. The engine's result.
int ProbarEscritura(sqlite3* db, const QString& archivo, EsperaBloqueo& espera,
                    std::chrono::steady_clock::time_point desde);

}  // namespace vq::sqlite
