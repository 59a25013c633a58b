#include "platform/ado/sqlite/CacheSentencias.h"

#include "platform/ado/sqlite/ErroresSqlite.h"

#include <sqlite3.h>

#include <cctype>

namespace vq::sqlite {

namespace {

bool SeGuarda(const QByteArray& sql) {
    qsizetype i = 0;
    while (i < sql.size() && std::isspace(static_cast<unsigned char>(sql[i]))) ++i;
    const QByteArray palabra = sql.mid(i, 7).toUpper();
    for (const char* p : {"SELECT", "INSERT", "UPDATE", "DELETE", "REPLACE", "WITH"})
        if (palabra.startsWith(p)) return true;
    return false;
}

bool SoloBlancos(const char* p) {
    for (; *p; ++p)
        if (!std::isspace(static_cast<unsigned char>(*p)) && *p != ';') return false;
    return true;
}

}  // namespace

const std::vector<SentenciaTraducida>& CacheTraducciones::Traducir(const QString& tsql) {
    if (auto it = indice_.find(tsql); it != indice_.end()) {
        uso_.splice(uso_.begin(), uso_, it.value());
        return it.value()->second;
    }
    uso_.emplace_front(tsql, sqlite::Traducir(tsql));
    indice_[tsql] = uso_.begin();
    if (uso_.size() > limite_) {
        indice_.remove(uso_.back().first);
        uso_.pop_back();
    }
    return uso_.front().second;
}

CacheSentencias::~CacheSentencias() { Vaciar(); }

void CacheSentencias::Vaciar() {
    for (auto& [sql, st] : uso_) sqlite3_finalize(st);
    uso_.clear();
    indice_.clear();
}

sqlite3_stmt* CacheSentencias::Obtener(const QByteArray& sql) {
    if (auto it = indice_.find(sql); it != indice_.end()) {
        uso_.splice(uso_.begin(), uso_, it.value());
        sqlite3_stmt* st = it.value()->second;
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        return st;
    }
    if (!SeGuarda(sql)) return nullptr;
    sqlite3_stmt* st = nullptr;
    const char* resto = nullptr;
    if (sqlite3_prepare_v3(db_, sql.constData(), static_cast<int>(sql.size()) + 1, SQLITE_PREPARE_PERSISTENT, &st,
                           &resto) != SQLITE_OK)
        throw FalloSqlite(db_);
    if (!st || !SoloBlancos(resto)) {  // more than one statement: not kept
        sqlite3_finalize(st);
        return nullptr;
    }
    uso_.emplace_front(sql, st);
    indice_[sql] = uso_.begin();
    if (uso_.size() > limite_) {
        sqlite3_finalize(uso_.back().second);
        indice_.remove(uso_.back().first);
        uso_.pop_back();
    }
    return st;
}

Reinicio::~Reinicio() {
    if (st_) sqlite3_reset(st_);
}

}  // namespace vq::sqlite
