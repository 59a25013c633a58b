#pragma once
// The raw reference of the cost bounds and the bench: the same rows read or
// written by plain SQLite on a connection of its own (prepared statements,
// WAL as the program opens it), and the two sides timed alternately.
#include "common/BaseDemo.h"
#include "common/Cronometro.h"

#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <functional>
#include <sqlite3.h>
#include <utility>
#include <vector>

namespace lectura_cruda {

// How both sides are timed. A read on this thread's processor time: a core
// other builds take counts for neither side (the pages come from the
// system's cache). A save and the raw write it is bounded against on the
// wall clock: a wait for the disk counts on both.
enum class Reloj { Procesador, Pared };

inline double Ms(const std::function<void()>& f, Reloj reloj = Reloj::Procesador) {
    if (reloj == Reloj::Procesador) {
        const Cronometro t;
        f();
        return t.Ms();
    }
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

// The fastest of `vueltas` runs of each, the two run alternately (a busy
// machine weighs on both).
inline std::pair<double, double> Alternar(int vueltas, const std::function<void()>& a, const std::function<void()>& b,
                                          Reloj reloj = Reloj::Procesador) {
    double ma = 1e300, mb = 1e300;
    for (int i = 0; i < vueltas; ++i) {
        ma = std::min(ma, Ms(a, reloj));
        mb = std::min(mb, Ms(b, reloj));
    }
    return {ma, mb};
}

class Crudo {
public:
    explicit Crudo(const BaseDemo& base) {
        sqlite3_open_v2(QFile::encodeName(base.Archivo()).constData(), &db_, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(db_, 5000);
        sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    }
    ~Crudo() {
        for (auto* st : sentencias_) sqlite3_finalize(st);
        sqlite3_close(db_);
    }
    Crudo(const Crudo&) = delete;
    Crudo& operator=(const Crudo&) = delete;
    sqlite3_stmt* Preparar(const char* sql) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr);
        sentencias_.push_back(st);
        return st;
    }
    void Exec(const char* sql) { sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }
    // Every row and every column of it read, as a recordset takes them: the rows.
    static int Recorrer(sqlite3_stmt* st) {
        int filas = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++filas;
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                if (sqlite3_column_type(st, c) == SQLITE_TEXT) sqlite3_column_bytes(st, c);
        }
        sqlite3_reset(st);
        return filas;
    }
    // The plan of `sql`, one step a line.
    QString Plan(const QString& sql) {
        sqlite3_stmt* st = nullptr;
        QStringList pasos;
        if (sqlite3_prepare_v2(db_, ("EXPLAIN QUERY PLAN " + sql).toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW) pasos << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
        sqlite3_finalize(st);
        return pasos.join('\n');
    }

private:
    sqlite3* db_ = nullptr;
    std::vector<sqlite3_stmt*> sentencias_;
};

}  // namespace lectura_cruda
