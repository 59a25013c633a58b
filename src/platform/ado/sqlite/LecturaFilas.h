#pragma once
// A result's rows read into a Tabla: each column's declared type, and its
// values, texts as the engine's UTF-8 bytes.
#include "platform/ado/Tabla.h"

#include <string>
#include <vector>

struct sqlite3_stmt;

namespace vq::sqlite {

// How the values of a column are read: the declared type, and the column's
// last text, which the next row shares when its bytes are the same (a page
// repeats its deposit, unit and article texts row after row).
struct Lectura {
    int tipo = 0;  // 0: from the values
    long tamano = 0;
    bool utf8 = true;  // the file keeps its texts in UTF-8
    std::string ultimoTexto;
    long fila = -1;  // the row of the table that holds that text
};

// The statement's columns, after its first step (a kept statement the engine
// prepared again for a new schema has its new columns only then), put in
// `t`, with how each one's values are read.
std::vector<Lectura> LeerColumnas(sqlite3_stmt* st, Tabla& t, bool utf8);
// The values of the statement's current row, appended to `t`.
void LeerFila(sqlite3_stmt* st, std::vector<Lectura>& lecturas, Tabla& t);
// Columns without a declared type take the type of their first value; text
// without a declared length, the longest value's.
void CompletarColumnas(Tabla& t, const std::vector<Lectura>& lecturas);

}  // namespace vq::sqlite
