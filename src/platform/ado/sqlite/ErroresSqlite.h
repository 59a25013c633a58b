#pragma once
// The engine's errors as the server would have reported them: native number,
// SQLState, the OLE DB result raised, and a Spanish description (the engine's
// own English only where no Spanish text says what happened). Numbers of our choice where the server has no match:
// busy/locked 1222 (lock time-out, "HYT00"), I/O 823, damaged file 824,
// disk full 1105, read-only 3906, trigger RAISE 50000 and 50000 for anything
// not mapped. Only I/O and a damaged file raise E_FAIL (the file is as good as
// a lost link); an interrupted statement is a command time-out (0x80040E31).
#include "platform/ado/Error.h"

struct sqlite3;

namespace vq::sqlite {

constexpr long kBloqueoAgotado = 1222;              // lock request time-out (native)
constexpr long kComillaSinCerrar = 105;             // unclosed quotation mark or bracket (native)
constexpr long kComentarioSinCerrar = 113;          // missing end comment mark (native)
constexpr long kTiempoAgotado = -2147217871;        // command time-out, DB_E_ABORTLIMITREACHED 0x80040E31
constexpr long kArchivoPerdido = 5120;              // the open file is no longer the one at its path (native)

FalloProveedor FalloSqlite(sqlite3* db);
// The file's path, when given, is named where the error concerns the file
// (a lock, read-only, a full disk, I/O, damage).
FalloProveedor FalloSqlite(int codigoExtendido, const QString& mensaje, const QString& archivo = {});
// The file open was deleted, moved or replaced by another at its path: what
// is written now would reach a file no one opens again. E_FAIL, native
// kArchivoPerdido; the text names the file and what became of it.
FalloProveedor ArchivoPerdido(const QString& archivo, bool otroEnSuLugar);

}  // namespace vq::sqlite
