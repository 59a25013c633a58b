#pragma once
// What upgrading a file of an earlier schema costs, side by side with the
// plain grouping of its movements (the groupings of db/revisar_stock.sql,
// stepped to the end on a plain connection), both on the same copy of one
// file in the same run. The file holds `filas` movements of 5,000 articles
// in 3 deposits and 1,000 positions: two fifths exits without position in
// documents of 10 lines, transfers with and without position, batches
// spelled in two cases, blank and NULL, two units of one article, one row
// in 50 cancelled; version 0 is the schema before the stock tables
// (tests/fixtures/schema_anterior.sql), version 3 adds that stock section.
#include "common/BaseDemo.h"
#include "platform/ado/sqlite/ActualizacionEsquema.h"

#include <QFile>
#include <QString>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>
#include <time.h>
#include <unistd.h>

namespace coste_actualizacion {

inline QString Fixture(const QString& nombre) {
    QFile f(QStringLiteral(VQ_FIXTURES_DIR) + "/" + nombre);
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("falta " + nombre.toStdString());
    return QString::fromUtf8(f.readAll());
}

// `historia` movements to a group of the stock tables on average (0: each
// movement a group of its own, the costliest upgrade): the group's columns
// come from i % (filas / historia), its type, quantity and position or none
// from i.
inline QString Movimientos(int filas, int historia = 0) {
    return Fixture(QStringLiteral("movimientos_anteriores.sql"))
        .replace(QStringLiteral("{FILAS}"), QString::number(filas))
        .replace(QStringLiteral("{GRUPOS}"), QString::number(historia > 0 ? std::max(1, filas / historia) : filas + 1));
}

// Writes a file's pages through to the disk. The upgrade's commit syncs the
// file: a file just written (the generated original, each copy) would make
// it pay for writing that out too, which a file in use for months never
// costs. Both sides then read the file alike, from the system's cache.
inline void EnDisco(const QString& archivo) {
    QFile f(archivo);
    if (!f.open(QIODevice::ReadWrite) || ::fsync(f.handle()) != 0) throw std::runtime_error("no se escribe la base");
}

// A file of schema version 0 or 3 holding `filas` movements.
inline void CrearArchivo(const QString& archivo, int filas, int version, int historia = 0) {
    QFile::remove(archivo);
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(archivo).constData(), &db);
    QString sql = Fixture(QStringLiteral("schema_anterior.sql")) + Movimientos(filas, historia);
    if (version == 3) sql += Fixture(QStringLiteral("seccion_stock_3.sql"));
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
    if (rc != SQLITE_OK) throw std::runtime_error("no se crea la base de prueba");
    EnDisco(archivo);
}

template <class F>
double Milisegundos(F&& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// Milliseconds of this process's processor time, on every thread: the
// upgrade runs on a thread of its own and the engine sorts on a few, which
// get no core while other builds take them all; the work they do counts.
template <class F>
double MsProcesador(F&& f) {
    const auto ahora = [] {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
    };
    const double t0 = ahora();
    f();
    return ahora() - t0;
}

class Conexion {
public:
    explicit Conexion(const QString& archivo) {
        sqlite3_open_v2(QFile::encodeName(archivo).constData(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    }
    ~Conexion() { sqlite3_close(db_); }
    Conexion(const Conexion&) = delete;
    Conexion& operator=(const Conexion&) = delete;
    sqlite3* db() const { return db_; }
    void Ejecutar(const QString& sql) const {
        if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
    }
    // Steps a query to its end, reading every column.
    long Recorrer(const char* sql) const {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db_));
        long n = 0;
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(st); ++c) n += sqlite3_column_type(st, c) != SQLITE_NULL;
        sqlite3_finalize(st);
        return n;
    }

private:
    sqlite3* db_ = nullptr;
};

// The plain groupings the four stock tables hold (a file without the table
// of credits gets an empty one of its own).
inline double PlanoMs(const QString& archivo) {
    Conexion cn(archivo);
    const QString script = BaseDemo::Script(QStringLiteral("revisar_stock.sql"));
    cn.Ejecutar("PRAGMA cache_size=-8192; CREATE TEMP TABLE IF NOT EXISTS STK_CREDITOS (ID INTEGER PRIMARY KEY, TC, "
                "CPTE);" +
                script.left(script.indexOf(QStringLiteral("-- The differences"))));
    return MsProcesador([&] {
        for (const char* vista : {"plano_tabla_saldos", "plano_tabla_pendientes", "plano_tabla_cpte",
                                  "plano_tabla_articulos"})
            cn.Recorrer(("SELECT * FROM " + std::string(vista)).c_str());
    });
}

// The upgrade as the program runs it when it opens the file.
inline double ActualizarMs(const QString& archivo) {
    Conexion cn(archivo);
    cn.Ejecutar(QStringLiteral("PRAGMA journal_mode=WAL"));
    bool hecha = false;
    const double ms = MsProcesador([&] { hecha = vq::sqlite::ActualizarEsquema(cn.db()) == SQLITE_OK; });
    if (!hecha) throw std::runtime_error("la base no se actualizó");
    return ms;
}

struct Medida {
    double plano = 1e300, actualizacion = 1e300;
    double Razon() const { return actualizacion / plano; }
};

inline void CopiaEnDisco(const QString& original, const QString& copia) {
    for (const char* resto : {"", "-wal", "-shm"}) QFile::remove(copia + resto);
    QFile::copy(original, copia);
    EnDisco(copia);
}

// Best of `vueltas` alternations, each on a fresh copy of `original`: as
// many whatever the times.
inline Medida Medir(const QString& original, const QString& copia, int vueltas) {
    Medida m;
    for (int v = 0; v < vueltas; ++v) {
        CopiaEnDisco(original, copia);
        m.plano = std::min(m.plano, PlanoMs(copia));
        m.actualizacion = std::min(m.actualizacion, ActualizarMs(copia));
    }
    return m;
}

}  // namespace coste_actualizacion
