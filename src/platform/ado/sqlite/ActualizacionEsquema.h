#pragma once
// The embedded company database made by an earlier db/schema.sql is brought
// up to date when it is opened: the stock section of the schema compiled into
// the program (tables kept by triggers behind the stock views) is run in one
// write transaction, which drops the old views and fills the new tables from
// the movements; every row stays. PRAGMA user_version records the version,
// so a current file costs one pragma. A file that is not a company database
// (the statistics database, an empty file) is left alone, and so is one the
// upgrade cannot write: the old views still give the same results.
#include <QString>

#include <functional>

struct sqlite3;

namespace vq::sqlite {

// The compiled-in schema, whole.
QString EsquemaCompleto();
// The text of the stock section of the compiled-in schema.
QString SeccionStockEsquema();
// The version that section sets (its PRAGMA user_version).
int VersionEsquema();

// Told while an upgrade runs, from 0 to 100 (the share of its work done,
// each statement weighed by what it costs; 100 once the upgrade is
// committed), so the start-up can say that the database is being brought up
// to date. During a long statement the share is told again a few times a
// second, moving by the time the statement is expected to take, so that a
// window can paint meanwhile. -1 when the upgrade ends without being done.
using AvisoActualizacion = std::function<void(int porcentaje)>;
void AlActualizar(AvisoActualizacion aviso);

// Brings the file up to date when it is of an earlier schema; antesDeEscribir
// runs first (it may refuse by raising). The engine's result: SQLITE_OK when
// the file is current now, else why the upgrade failed (rolled back; the
// listener then hears -1).
int ActualizarEsquema(sqlite3* db, const std::function<void()>& antesDeEscribir = {});

}  // namespace vq::sqlite
