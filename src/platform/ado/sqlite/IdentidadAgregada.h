#pragma once
// ALTER TABLE T ADD c INT IDENTITY as the server keeps it: the column numbers
// the rows the table has, 1..n in their stored order, and goes on numbering
// new ones. The engine cannot add a key to a table, so the table is built
// again around it.
#include <QString>

struct sqlite3;

namespace vq::sqlite {

// In one savepoint (the batch's transaction, when one is open): a copy of
// the table's declaration with `columna INTEGER PRIMARY KEY AUTOINCREMENT`
// after its columns, the rows copied in rowid order, the table dropped and
// the copy renamed to it, its indexes and triggers written again. Refused by
// name where the rebuild could not keep the table as it was: a table with a
// primary key (the identity would be a second key) or one a foreign key
// references. No such table: the server's 4902.
void AgregarIdentidad(sqlite3* db, const QString& tabla, const QString& columna);

}  // namespace vq::sqlite
