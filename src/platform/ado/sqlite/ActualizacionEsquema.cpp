#include "platform/ado/sqlite/ActualizacionEsquema.h"

#include "EsquemaIncrustado.h"  // generated from db/schema.sql

#include <sqlite3.h>

namespace vq::sqlite {

namespace {

const char kInicio[] = "-- Stock balances and pending lines\n";
const char kFin[] = "-- end of stock section\n";

int Entero(sqlite3* db, const char* sql) {
    sqlite3_stmt* st = nullptr;
    int valor = -1;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        valor = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    return valor;
}

bool Pendiente(sqlite3* db) {
    return Entero(db, "PRAGMA user_version") < kVersionEsquema &&
           Entero(db, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = 'V_MV_STOCK_QUIRSEN'") == 1;
}

}  // namespace

QString SeccionStockEsquema() {
    const QString esquema = QString::fromUtf8(kEsquemaSql);
    const qsizetype desde = esquema.indexOf(QLatin1String(kInicio));
    const qsizetype hasta = esquema.indexOf(QLatin1String(kFin), desde);
    if (desde < 0 || hasta < 0) return {};
    return esquema.mid(desde, hasta - desde);
}

bool ActualizarEsquema(sqlite3* db) {
    if (!Pendiente(db)) return false;
    static const QByteArray seccion = SeccionStockEsquema().toUtf8();
    if (seccion.isEmpty() || sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    // Another station may have upgraded the file while this one waited for the lock.
    const bool fallo = !Pendiente(db) ||
                       sqlite3_exec(db, seccion.constData(), nullptr, nullptr, nullptr) != SQLITE_OK ||
                       sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK;
    if (fallo) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    return true;
}

}  // namespace vq::sqlite
