#pragma once
// The plain SQLite reference of the grid's timing bounds and benchmarks.
#include <sqlite3.h>

// Every column of every row of the statement, as a reader of the page would.
inline int LeerPlano(sqlite3* db, const char* sql) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    int filas = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c) sqlite3_column_text(st, c);
        ++filas;
    }
    sqlite3_finalize(st);
    return filas;
}
