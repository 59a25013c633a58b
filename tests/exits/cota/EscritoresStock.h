#pragma once
// Other programs of the suite writing the movement table (imports, cancels,
// deletes, bulk loads), side by side: each case runs the same SQL on two
// copies of one prepared file, one with the stock triggers and one without
// them (the reference), alternately, on a fresh copy each time; the fastest
// of each is kept. The bench prints the ratios, the cost bound holds them
// and the growth of one document's cost with its size.
#include "common/BaseDemo.h"
#include "common/Cronometro.h"
#include "exits/MovimientosPrueba.h"

#include <QElapsedTimer>

#include <QFile>
#include <algorithm>
#include <functional>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>
#include <vector>

namespace escritores {

using Conexion = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;

inline Conexion Abrir(const QString& archivo) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(archivo).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    return Conexion(db, sqlite3_close);
}

inline void Fallar(sqlite3* db) { throw std::runtime_error(sqlite3_errmsg(db)); }

inline void Ejecutar(sqlite3* db, const QString& sql) {
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK) Fallar(db);
}

inline void Ejecutar(const QString& archivo, const QString& sql) { Ejecutar(Abrir(archivo).get(), sql); }

inline const QString kColumnas = QStringLiteral(
    "FECHA, TC, SUCURSAL, NUMERO, LETRA, IDARTICULO, IDUNIDADBASE, CANTIDAD, NROLOTE, IDDEPOSITO, IDPOSICION, USUARIO, "
    "ANULADO");

inline QString Numeradas(int filas) {
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)\n").arg(filas);
}

// Rows inserted by one statement: `filas` numbered i from 1, columns as SQL
// expressions of i.
inline QString Insertar(int filas, const QString& columnas) {
    return Numeradas(filas) + "INSERT INTO V_MV_STOCK_QUIRSEN (" + kColumnas + ") SELECT " + columnas + " FROM n;\n";
}

// The same rows, each as the values the engine computes for it: what a
// program importing them one statement a row writes.
struct Valor {
    int tipo = SQLITE_NULL;
    qint64 entero = 0;
    double real = 0;
    QByteArray texto;
};
using Fila = std::vector<Valor>;

inline std::vector<Fila> Filas(int filas, const QString& columnas) {
    const Conexion db = Abrir(QStringLiteral(":memory:"));
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db.get(), (Numeradas(filas) + "SELECT " + columnas + " FROM n").toUtf8().constData(), -1,
                           &st, nullptr) != SQLITE_OK)
        Fallar(db.get());
    std::vector<Fila> r;
    while (sqlite3_step(st) == SQLITE_ROW) {
        Fila& f = r.emplace_back(static_cast<size_t>(sqlite3_column_count(st)));
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            f[c].tipo = sqlite3_column_type(st, c);
            f[c].entero = sqlite3_column_int64(st, c);
            f[c].real = sqlite3_column_double(st, c);
            f[c].texto = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
        }
    }
    sqlite3_finalize(st);
    return r;
}

inline QString Literal(const Valor& v) {
    switch (v.tipo) {
    case SQLITE_NULL: return QStringLiteral("NULL");
    case SQLITE_INTEGER: return QString::number(v.entero);
    case SQLITE_FLOAT: return QString::number(v.real, 'g', 17);
    default: return "'" + QString::fromUtf8(v.texto).replace("'", "''") + "'";
    }
}

// A script of one literal INSERT a row (what the sqlite3 shell is fed):
// every statement is prepared, triggers and all, for its one row.
inline QString InsertarLiterales(const std::vector<Fila>& filas) {
    QString sql;
    for (const Fila& f : filas) {
        QStringList valores;
        for (const Valor& v : f) valores << Literal(v);
        sql += "INSERT INTO V_MV_STOCK_QUIRSEN (" + kColumnas + ") VALUES (" + valores.join(", ") + ");\n";
    }
    return sql;
}

// One prepared INSERT run once a row, its values bound (executemany).
inline void InsertarPreparada(sqlite3* db, const std::vector<Fila>& filas) {
    if (filas.empty()) return;
    QStringList marcas;
    for (size_t c = 0; c < filas.front().size(); ++c) marcas << "?";
    sqlite3_stmt* st = nullptr;
    const QString sql = "INSERT INTO V_MV_STOCK_QUIRSEN (" + kColumnas + ") VALUES (" + marcas.join(", ") + ")";
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) Fallar(db);
    for (const Fila& f : filas) {
        for (int c = 0; c < static_cast<int>(f.size()); ++c) {
            const Valor& v = f[c];
            if (v.tipo == SQLITE_NULL) sqlite3_bind_null(st, c + 1);
            else if (v.tipo == SQLITE_INTEGER) sqlite3_bind_int64(st, c + 1, v.entero);
            else if (v.tipo == SQLITE_FLOAT) sqlite3_bind_double(st, c + 1, v.real);
            else sqlite3_bind_text(st, c + 1, v.texto.constData(), static_cast<int>(v.texto.size()), SQLITE_STATIC);
        }
        if (sqlite3_step(st) != SQLITE_DONE) {
            sqlite3_finalize(st);
            Fallar(db);
        }
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
}

// One imported exit document of `lineas` lines without position, each line
// an article and batch of its own.
inline QString Documento(int lineas) {
    return Insertar(lineas, QStringLiteral("'2026-03-01', 'REM', '0009', '00000001', 'R', printf('%25d', 40000 + i), "
                                           "'  UN', -(i % 20 + 1), printf('L%03d', i % 50), '   1', NULL, 'IMPORT', 0"));
}

// `lineas` pending exit lines over 100 articles of one batch, ten lines a
// document: an article's line gathers a thousand documents' rows.
inline QString Pendientes(int lineas) {
    return Insertar(lineas, QStringLiteral("'2026-02-01', 'REM', '0002', printf('%08d', i / 10), 'R', "
                                           "printf('%25d', 50000 + i % 100), '  UN', -(i % 9 + 1), 'LP', '   1', NULL, "
                                           "'IMPORT', 0"));
}

// Entries and exits in positions, pending exits and what placed them, over
// 2,000 articles, 7 batches (one blank) and 1,000 positions.
inline const QString kMezcla = QStringLiteral(
    "'2026-03-02', CASE i % 4 WHEN 2 THEN 'REM' ELSE 'TRP' END, '0003', printf('%08d', i / 50), "
    "'X', printf('%25d', 60000 + i % 2000), '  UN', CASE i % 4 WHEN 0 THEN i % 30 + 5 WHEN 1 "
    "THEN -(i % 3 + 1) WHEN 2 THEN -(i % 11 + 1) ELSE i % 5 + 1 END, "
    "CASE WHEN i % 7 = 0 THEN '' ELSE printf('M%02d', i % 7) END, '   1', CASE WHEN i % 4 < 2 "
    "THEN printf('M-%04d', i % 1000) END, 'IMPORT', 0");

inline QString Mezcla(int filas) { return Insertar(filas, kMezcla); }

// A file with some history: 200,000 movements of other documents over the
// same articles and positions (written through the triggers, as they came).
inline QString Historia() {
    return Insertar(200000, QString(kMezcla).replace(QStringLiteral("printf('%08d', i / 50)"),
                                                     QStringLiteral("printf('%08d', 100000 + i / 50)")));
}

// A transfer document of `lineas` lines, each taken from one position and
// cancelling its exit, as the program saves them.
inline QString Transferencia(int lineas) {
    return Pendientes(lineas) +
           Insertar(lineas, QStringLiteral("'2026-03-03', 'TRP', '0001', '00000077', 'X', printf('%25d', 50000 + i % 100), "
                                           "'  UN', -(i % 9 + 1), 'LP', '   1', printf('P-%04d', i % 500), 'DEMO', 0")) +
           Insertar(lineas, QStringLiteral("'2026-03-03', 'TRP', '0001', '00000077', 'X', printf('%25d', 50000 + i % 100), "
                                           "'  UN', i % 9 + 1, 'LP', '   1', NULL, 'DEMO', 0"));
}

inline const QString kAnularPendientes =
    QStringLiteral("UPDATE V_MV_STOCK_QUIRSEN SET ANULADO = 1 WHERE TC = 'REM' AND IDPOSICION IS NULL;");
inline const QString kBorrarPendientes =
    QStringLiteral("DELETE FROM V_MV_STOCK_QUIRSEN WHERE TC = 'REM' AND IDPOSICION IS NULL;");
// What BORRAR of the transfer document runs.
inline const QString kBorrarTransferencia = QStringLiteral(
    "UPDATE V_MV_STOCK_QUIRSEN SET ANULADO=1 where sucursal='0001' and numero='00000077' and letra='X' and tc='TRP' "
    "and ANULADO=0;");

// A prepared file and its copy without the stock triggers.
class Par {
public:
    // `preparacion` runs on the bare schema (with the triggers). With
    // `cambio`, the file measured against the reference is a copy of the
    // prepared one changed by it (other triggers, say).
    explicit Par(const QString& preparacion, const QString& cambio = {})
        : base_(BaseDemo::Contenido::SoloEsquema) {
        base_.Ejecutar(preparacion);
        sinTriggers_ = base_.Carpeta() + "/SIN.sqlite";
        QFile::copy(base_.Archivo(), sinTriggers_);
        QString quitar;
        for (const QStringList& f : BaseDemo::Consultar(
                 sinTriggers_, "SELECT name FROM sqlite_master WHERE type = 'trigger' AND tbl_name = 'V_MV_STOCK_QUIRSEN'"))
            quitar += "DROP TRIGGER " + f[0] + ";";
        Ejecutar(sinTriggers_, quitar);
        conTriggers_ = base_.Archivo();
        if (!cambio.isEmpty()) {
            conTriggers_ = base_.Carpeta() + "/CAMBIO.sqlite";
            QFile::copy(base_.Archivo(), conTriggers_);
            Ejecutar(conTriggers_, cambio);
        }
    }

    // Milliseconds `escribir` takes in one transaction on a fresh copy of
    // either file. The bounds read this thread's processor time
    // (`procesador`) of the transaction alone: a core other builds take
    // counts for neither side, nor does the open and close of the file, the
    // same on every side. Without it, the wall clock: open and close and the
    // disk's waits included, as a writer meets them (the bench's single writes).
    double Ms(const std::function<void(sqlite3*)>& escribir, bool conTriggers, bool procesador = false) const {
        const QString copia = base_.Carpeta() + "/COPIA.sqlite";
        QFile::remove(copia);
        QFile::copy(conTriggers ? conTriggers_ : sinTriggers_, copia);
        QElapsedTimer reloj;
        reloj.start();
        double ms = 0;
        {
            const Conexion db = Abrir(copia);
            const Cronometro t;
            Ejecutar(db.get(), QStringLiteral("BEGIN"));
            escribir(db.get());
            Ejecutar(db.get(), QStringLiteral("COMMIT"));
            ms = t.Ms();
        }
        if (!procesador) ms = reloj.nsecsElapsed() / 1e6;
        QFile::remove(copia);
        return ms;
    }
    double Ms(const QString& sql, bool conTriggers, bool procesador = false) const {
        return Ms([&](sqlite3* db) { Ejecutar(db, sql); }, conTriggers, procesador);
    }

private:
    BaseDemo base_;
    QString conTriggers_, sinTriggers_;
};

struct Tiempos {
    double con = 1e300, sin = 1e300;  // fastest run with and without the triggers
    double Razon() const { return con / sin; }
};

template <class Escritura>
Tiempos Medir(const Par& par, const Escritura& escritura, int vueltas, Tiempos t = {}, bool procesador = false) {
    for (int i = 0; i < vueltas; ++i) {
        t.con = std::min(t.con, par.Ms(escritura, true, procesador));
        t.sin = std::min(t.sin, par.Ms(escritura, false, procesador));
    }
    return t;
}

// An import of `filas` mixed rows in the three shapes a writer has: one
// literal INSERT a row, one prepared INSERT run a row, one INSERT ... SELECT.
struct Formas {
    Tiempos literal, preparada, conjunto;
};

// Each shape on both sides in every round, so a load that comes and goes
// weighs on each alike, in this thread's processor time.
inline Formas MedirFormas(const Par& par, int filas, int vueltas) {
    const std::vector<Fila> datos = Filas(filas, kMezcla);
    const QString literales = InsertarLiterales(datos), conjunto = Insertar(filas, kMezcla);
    const std::function<void(sqlite3*)> preparada = [&](sqlite3* db) { InsertarPreparada(db, datos); };
    Formas f;
    for (int i = 0; i < vueltas; ++i) {
        f.literal = Medir(par, literales, 1, f.literal, true);
        f.preparada = Medir(par, preparada, 1, f.preparada, true);
        f.conjunto = Medir(par, conjunto, 1, f.conjunto, true);
    }
    return f;
}

// How much more a row of an imported document of `grande` lines costs than
// a row of one of `chico` lines, with the triggers, over the same growth
// without them.
// The four runs alternate in every round, so a load that comes and goes
// weighs on each alike.
inline double Crecimiento(const Par& vacia, int chico, int grande, int vueltas) {
    const QString sqlChico = Documento(chico), sqlGrande = Documento(grande);
    Tiempos a, b;
    for (int i = 0; i < vueltas; ++i) {
        a = Medir(vacia, sqlChico, 1, a, true);
        b = Medir(vacia, sqlGrande, 1, b, true);
    }
    return (b.con / a.con) / (b.sin / a.sin);
}

}  // namespace escritores
