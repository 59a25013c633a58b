#include "platform/ado/sqlite/EsquemaDeclarado.h"

#include "platform/ado/sqlite/ReglaTexto.h"

#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <algorithm>
#include <mutex>
#include <sqlite3.h>

namespace vq::sqlite {

namespace {

QByteArray TextoColumna(sqlite3_stmt* st, int c) {
    return QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c));
}

// The NOCASE indexes each column is a key of, with its position (up to the
// first key that is not a NOCASE column), and the views' columns that show
// one of those (as the engine tells the column a view's result column comes from).
void MarcarIndices(sqlite3* db, TablasDeclaradas& tablas) {
    QHash<QString, std::vector<std::pair<QString, int>>> claves;  // TABLE.COLUMN
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT m.name, l.name, i.name, upper(i.coll) = 'NOCASE' FROM sqlite_master m, "
                           "pragma_index_list(m.name) l, pragma_index_xinfo(l.name) i WHERE m.type = 'table' "
                           "AND i.key = 1 ORDER BY m.name, l.name, i.seqno",
                       -1, &st, nullptr);
    QString indice;
    int posicion = 0;
    while (st && sqlite3_step(st) == SQLITE_ROW) {
        const QString nombre = QString::fromUtf8(TextoColumna(st, 1));
        if (nombre != indice) indice = nombre, posicion = 0;
        if (posicion < 0) continue;
        if (sqlite3_column_type(st, 2) == SQLITE_NULL || sqlite3_column_int(st, 3) == 0) {
            posicion = -1;  // an expression or another collation ends what the index serves here
            continue;
        }
        claves[QString::fromUtf8(TextoColumna(st, 0) + '.' + TextoColumna(st, 2)).toUpper()].emplace_back(indice, posicion++);
    }
    sqlite3_finalize(st);
    QHash<QString, QStringList> textos;  // TABLE -> the texts of its indexes
    sqlite3_prepare_v2(db, "SELECT upper(tbl_name), sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL",
                       -1, &st, nullptr);
    while (st && sqlite3_step(st) == SQLITE_ROW)
        textos[QString::fromUtf8(TextoColumna(st, 0))] << QString::fromUtf8(TextoColumna(st, 1));
    sqlite3_finalize(st);
    QSet<QString> nocase, pliegues;  // TABLE.COLUMN
    for (auto it = tablas.begin(); it != tablas.end(); ++it)
        for (ColumnaDeclarada& c : *it) {
            const QString clave = it.key() + QLatin1Char('.') + c.nombre;
            c.indices = claves.value(clave);
            const char* colacion = nullptr;
            c.nocase = sqlite3_table_column_metadata(db, nullptr, it.key().toUtf8().constData(), c.nombre.toUtf8().constData(),
                                                     nullptr, &colacion, nullptr, nullptr, nullptr) == SQLITE_OK &&
                       colacion && qstricmp(colacion, "NOCASE") == 0;
            const QString pliegue = PliegueSql(c.nombre);
            const QStringList& indices = textos[it.key()];
            c.pliegue = std::any_of(indices.begin(), indices.end(),
                                    [&](const QString& i) { return i.contains(pliegue, Qt::CaseInsensitive); });
            if (c.nocase) nocase.insert(clave);
            if (c.pliegue) pliegues.insert(clave);
        }
    std::vector<QByteArray> vistas;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'view'", -1, &st, nullptr);
    while (st && sqlite3_step(st) == SQLITE_ROW) vistas.push_back(TextoColumna(st, 0));
    sqlite3_finalize(st);
    for (const QByteArray& vista : vistas) {
        const QByteArray sql = "SELECT * FROM \"" + QByteArray(vista).replace('"', "\"\"") + '"';
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) st = nullptr;  // a broken view
        std::vector<ColumnaDeclarada>& columnas = tablas[QString::fromUtf8(vista).toUpper()];
        for (int i = 0; st && i < sqlite3_column_count(st) && i < static_cast<int>(columnas.size()); ++i) {
            const char* tabla = sqlite3_column_table_name(st, i);
            const char* origen = sqlite3_column_origin_name(st, i);
            if (!tabla || !origen) continue;
            const QString clave = QString::fromUtf8(QByteArray(tabla) + '.' + origen).toUpper();
            ColumnaDeclarada& c = columnas[static_cast<size_t>(i)];
            c.indices = claves.value(clave);
            c.nocase = nocase.contains(clave);
            c.pliegue = pliegues.contains(clave);
        }
        sqlite3_finalize(st);
    }
}

EsquemaDeclarado LeerEsquemaDe(sqlite3* db) {
    EsquemaDeclarado r;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT m.name, p.name, p.type, p.pk = 1 AND upper(p.type) = 'INTEGER' "
                           "AND m.sql LIKE '%AUTOINCREMENT%' FROM sqlite_master m, pragma_table_info(m.name) p "
                           "WHERE m.type IN ('table','view') ORDER BY m.name, p.cid",
                       -1, &st, nullptr);
    while (st && sqlite3_step(st) == SQLITE_ROW) {
        ColumnaDeclarada c;
        c.nombre = QString::fromUtf8(TextoColumna(st, 1)).toUpper();
        c.tipo = QString::fromUtf8(TextoColumna(st, 2)).toUpper();
        c.identidad = sqlite3_column_int(st, 3) != 0;
        if (c.tipo.contains(QLatin1String("DATE")) || c.tipo.contains(QLatin1String("TIME"))) r.columnasFecha.insert(c.nombre);
        c.medida = c.tipo.section(QLatin1Char('('), 1).section(QLatin1Char(')'), 0, 0).remove(QLatin1Char(' '));
        c.tipo = c.tipo.section(QLatin1Char('('), 0, 0).trimmed();  // VARCHAR(25): its type's name
        r.tablas[QString::fromUtf8(TextoColumna(st, 0)).toUpper()].push_back(std::move(c));
    }
    sqlite3_finalize(st);
    MarcarIndices(db, r.tablas);
    return r;
}

}  // namespace

EsquemaDeclarado EsquemaDe(sqlite3* db) {
    QByteArray esquema;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT type, name, sql FROM sqlite_master WHERE type IN ('table','view','index')", -1,
                       &st, nullptr);
    while (st && sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < 3; ++c) esquema += TextoColumna(st, c) + '\0';
    const bool leido = st && sqlite3_reset(st) == SQLITE_OK;
    sqlite3_finalize(st);
    if (!leido) return LeerEsquemaDe(db);
    static std::mutex cerrojo;
    static QHash<QByteArray, EsquemaDeclarado> conocidos;
    {
        const std::lock_guard bloqueo(cerrojo);
        if (const auto it = conocidos.constFind(esquema); it != conocidos.cend()) return *it;
    }
    EsquemaDeclarado r = LeerEsquemaDe(db);
    const std::lock_guard bloqueo(cerrojo);
    if (conocidos.size() >= 8) conocidos.clear();
    conocidos.insert(esquema, r);
    return r;
}


}  // namespace vq::sqlite
