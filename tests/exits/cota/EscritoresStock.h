#pragma once
// Other programs of the suite writing the movement table (imports, cancels,
// deletes, bulk loads), side by side: each case runs the same SQL on two
// copies of one prepared file, one with the stock triggers and one without
// them (the reference), alternately, on a fresh copy each time; the fastest
// of each is kept. The bench prints the ratios, the cost bound holds the
// growth of one document's cost with its size.
#include "common/BaseDemo.h"
#include "exits/MovimientosPrueba.h"

#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>

namespace escritores {

inline void Ejecutar(const QString& archivo, const QString& sql) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(archivo).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> cierre(db, sqlite3_close);
    char* error = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string texto = error ? error : "sqlite3_exec";
        sqlite3_free(error);
        throw std::runtime_error(texto);
    }
}

// Rows inserted by one statement: `filas` numbered i from 1, columns as SQL
// expressions of i.
inline QString Insertar(int filas, const QString& columnas) {
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)\n"
                          "INSERT INTO V_MV_STOCK_QUIRSEN (FECHA, TC, SUCURSAL, NUMERO, LETRA, IDARTICULO, "
                          "IDUNIDADBASE, CANTIDAD, NROLOTE, IDDEPOSITO, IDPOSICION, USUARIO, ANULADO) SELECT %2 FROM n;\n")
        .arg(filas)
        .arg(columnas);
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
inline QString Mezcla(int filas) {
    return Insertar(filas, QStringLiteral(
                               "'2026-03-02', CASE i % 4 WHEN 2 THEN 'REM' ELSE 'TRP' END, '0003', printf('%08d', i / 50), "
                               "'X', printf('%25d', 60000 + i % 2000), '  UN', CASE i % 4 WHEN 0 THEN i % 30 + 5 WHEN 1 "
                               "THEN -(i % 3 + 1) WHEN 2 THEN -(i % 11 + 1) ELSE i % 5 + 1 END, "
                               "CASE WHEN i % 7 = 0 THEN '' ELSE printf('M%02d', i % 7) END, '   1', CASE WHEN i % 4 < 2 "
                               "THEN printf('M-%04d', i % 1000) END, 'IMPORT', 0"));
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

    // Milliseconds `sql` takes in one transaction on a fresh copy of either file.
    double Ms(const QString& sql, bool conTriggers) const {
        const QString copia = base_.Carpeta() + "/COPIA.sqlite";
        QFile::remove(copia);
        QFile::copy(conTriggers ? conTriggers_ : sinTriggers_, copia);
        QElapsedTimer t;
        t.start();
        Ejecutar(copia, "BEGIN;" + sql + "COMMIT;");
        const double ms = t.nsecsElapsed() / 1e6;
        QFile::remove(copia);
        return ms;
    }

private:
    BaseDemo base_;
    QString conTriggers_, sinTriggers_;
};

struct Tiempos {
    double con = 1e300, sin = 1e300;  // fastest run with and without the triggers
    double Razon() const { return con / sin; }
};

inline Tiempos Medir(const Par& par, const QString& sql, int vueltas, Tiempos t = {}) {
    for (int i = 0; i < vueltas; ++i) {
        t.con = std::min(t.con, par.Ms(sql, true));
        t.sin = std::min(t.sin, par.Ms(sql, false));
    }
    return t;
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
        a = Medir(vacia, sqlChico, 1, a);
        b = Medir(vacia, sqlGrande, 1, b);
    }
    return (b.con / a.con) / (b.sin / a.sin);
}

}  // namespace escritores
