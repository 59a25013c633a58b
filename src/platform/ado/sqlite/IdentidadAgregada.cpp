#include "platform/ado/sqlite/IdentidadAgregada.h"

#include "platform/ado/Error.h"
#include "platform/ado/sqlite/ErroresSqlite.h"

#include <QByteArray>
#include <QStringList>
#include <sqlite3.h>

namespace vq::sqlite {

namespace {

const QString kFuente = QStringLiteral("vq.SQLite");
const QString kCopia = QStringLiteral("vq_identidad_agregada");

QString Citar(const QString& nombre) {
    return QLatin1Char('"') + QString(nombre).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

[[noreturn]] void Rechazar(const QString& tabla, const QString& motivo) {
    throw FalloProveedor::Simple(err::kErrorsInCommand, err::kSyntax, QStringLiteral("42000"),
                                 QStringLiteral("La base de datos incorporada no admite ALTER TABLE ... ADD ... IDENTITY "
                                                "en una tabla %1. Tabla: %2").arg(motivo, tabla),
                                 kFuente);
}

// Each row of a query with ?1 bound to `valor`: its columns as texts.
std::vector<QStringList> Filas(sqlite3* db, const char* sql, const QString& valor) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) throw FalloSqlite(db);
    const QByteArray v = valor.toUtf8();
    sqlite3_bind_text(st, 1, v.constData(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    std::vector<QStringList> r;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        QStringList fila;
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            fila << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c));
        r.push_back(fila);
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) throw FalloSqlite(db);
    return r;
}

void Ejecutar(sqlite3* db, const QString& sql) {
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK) throw FalloSqlite(db);
}

// The declaration `sql` (CREATE TABLE name (definitions) [options]) under
// the copy's name, with `columna` after the last column, before the table's
// constraints (the engine reads the columns first).
QString Declaracion(const QString& sql, const QString& columna) {
    const qsizetype abre = sql.indexOf(QLatin1Char('('));
    const qsizetype cierra = sql.lastIndexOf(QLatin1Char(')'));
    static const QStringList restricciones = {"CONSTRAINT", "PRIMARY", "UNIQUE", "CHECK", "FOREIGN"};
    qsizetype donde = cierra;
    int nivel = 0;
    QChar comilla;
    for (qsizetype i = abre + 1; i < cierra && donde == cierra; ++i) {
        const QChar c = sql[i];
        if (!comilla.isNull()) {
            if (c == comilla) comilla = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            comilla = c;
        } else if (c == QLatin1Char('[')) {
            comilla = QLatin1Char(']');
        } else if (c == QLatin1Char('(')) {
            ++nivel;
        } else if (c == QLatin1Char(')')) {
            --nivel;
        } else if (c == QLatin1Char(',') && nivel == 0) {
            qsizetype p = i + 1;
            while (p < cierra && sql[p].isSpace()) ++p;
            qsizetype q = p;
            while (q < cierra && sql[q].isLetter()) ++q;
            if (restricciones.contains(sql.mid(p, q - p).toUpper())) donde = i;
        }
    }
    const QString definicion = QStringLiteral(", %1 INTEGER PRIMARY KEY AUTOINCREMENT").arg(Citar(columna));
    return QStringLiteral("CREATE TABLE %1 (").arg(Citar(kCopia)) + sql.mid(abre + 1, donde - abre - 1) + definicion +
           sql.mid(donde);
}

void Reconstruir(sqlite3* db, const QString& tabla, const QString& sql, const QString& columna) {
    QStringList columnas;
    for (const QStringList& f : Filas(db, "SELECT name FROM pragma_table_info(?1)", tabla)) columnas << Citar(f[0]);
    const auto otros = Filas(db, "SELECT sql FROM sqlite_master WHERE type IN ('index', 'trigger') AND sql IS NOT NULL "
                                 "AND tbl_name = ?1 ORDER BY type, rowid", tabla);
    const QString lista = columnas.join(QStringLiteral(", "));
    Ejecutar(db, Declaracion(sql, columna));
    Ejecutar(db, QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 ORDER BY rowid").arg(Citar(kCopia), lista, Citar(tabla)));
    Ejecutar(db, QStringLiteral("DROP TABLE %1").arg(Citar(tabla)));
    // The views that read the table read the copy once it has its name: the
    // engine's newer rename would first check them against the dropped one.
    Ejecutar(db, QStringLiteral("PRAGMA legacy_alter_table = ON"));
    try {
        Ejecutar(db, QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(Citar(kCopia), Citar(tabla)));
    } catch (...) {
        Ejecutar(db, QStringLiteral("PRAGMA legacy_alter_table = OFF"));
        throw;
    }
    Ejecutar(db, QStringLiteral("PRAGMA legacy_alter_table = OFF"));
    for (const QStringList& f : otros) Ejecutar(db, f[0]);
}

}  // namespace

void AgregarIdentidad(sqlite3* db, const QString& tabla, const QString& columna) {
    const auto declarada = Filas(db, "SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE", tabla);
    if (declarada.empty())
        throw FalloProveedor::Simple(err::kErrorsInCommand, 4902, QStringLiteral("42000"),
                                     QStringLiteral("No se encuentra el objeto \"%1\" porque no existe o no tiene "
                                                    "permisos.").arg(tabla), kFuente);
    const QString nombre = declarada[0][0];
    if (!Filas(db, "SELECT 1 FROM pragma_table_info(?1) WHERE pk > 0", nombre).empty())
        Rechazar(nombre, QStringLiteral("con clave primaria"));
    if (!Filas(db, "SELECT 1 FROM sqlite_master m, pragma_foreign_key_list(m.name) f WHERE m.type = 'table' AND "
                   "f.\"table\" = ?1 COLLATE NOCASE", nombre).empty())
        Rechazar(nombre, QStringLiteral("a la que hace referencia una FOREIGN KEY"));
    Ejecutar(db, QStringLiteral("SAVEPOINT vq_identidad"));
    try {
        Reconstruir(db, nombre, declarada[0][1], columna);
    } catch (...) {
        sqlite3_exec(db, "ROLLBACK TO vq_identidad; RELEASE vq_identidad", nullptr, nullptr, nullptr);
        throw;
    }
    Ejecutar(db, QStringLiteral("RELEASE vq_identidad"));
}

}  // namespace vq::sqlite
