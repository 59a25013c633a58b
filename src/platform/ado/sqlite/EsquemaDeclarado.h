#pragma once
// The file's schema as the translator reads it, read once per schema text.
#include "platform/ado/sqlite/Traductor.h"

#include <QSet>
#include <QString>

struct sqlite3;

namespace vq::sqlite {

// What the translator reads of the file's schema: the names of the
// columns declared as dates in any table or view, and each table's and
// view's declared columns; nothing when the schema cannot be read (a damaged
// view, say).
struct EsquemaDeclarado {
    QSet<QString> columnasFecha;
    TablasDeclaradas tablas;
};

// The schema of the file open on `db`, kept by the text of the tables, views
// and indexes that declare it: a grid opens the file again on every load, and
// reading it resolves every view, while the texts are a few pages of the
// schema table.
EsquemaDeclarado EsquemaDe(sqlite3* db);

}  // namespace vq::sqlite
