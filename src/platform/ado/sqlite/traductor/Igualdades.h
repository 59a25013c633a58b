#pragma once
// A column compared with = to a text, or IN a list of them: exact under the
// text rule in the statement's text, and, in its faster text, the plain
// NOCASE equality every index serves in its order, with the checks that
// tell when that is exact (Igualdades.cpp).
#include "platform/ado/sqlite/traductor/SentenciaTsql.h"

namespace vq::sqlite::tsql {

struct Igualdad {
    QString tabla, columna;  // as the engine reads them
    QStringList valores;     // the text compared, or those of an IN list
    const ColumnaDeclarada* declarada;
    int origen, nivel;  // S positions: its table in the FROM, the "(" of its query (-1 at the top)
    bool conjunta;      // one of the conditions its query's WHERE joins with AND
    std::vector<Sentencia::Rapida> rapidas;  // from the exact form to NOCASE's
    // A column an index holds after others: its exact form waits for the
    // other equalities of its query (DecidirIgualdades). S positions of the
    // column a..b, its "=" and its literal.
    bool pendiente = false;
    int a = -1, b = -1, k = -1, literal = -1;
};

// The text a literal token holds, its quotes undone.
QString ValorLiteral(const Token& literal);
// Whether the comparison whose operand starts at S position a is one of
// the conditions its query's WHERE joins with AND.
bool EnConjuncion(Sentencia& st, int a);
// A letter beyond A-Z with a capital and a small form.
bool LetraConCaso(QChar c);
// A text of A-Z, digits and signs, not empty.
bool Simple(const QString& valor);
// The spellings of `valor` that differ in the case of its letters the rule
// takes in either case beyond A-Z (ñ, á, ...): NOCASE takes A-Z's, not
// theirs. Empty when there are more than 16.
QStringList Variantes(const QString& valor);

// The exact form of column = literal (S positions a..b, k, literal) when
// the column is a file table's and the literal Simple(): IN the spellings
// the file holds where the column leads a NOCASE index (a literal with
// Spanish letters too: of each of its Variantes()); where an index holds it
// after other columns the same query makes equal to texts, IN the spellings
// it holds among their rows (DecidirIgualdades); a range of every spelling
// and the rule's check elsewhere. False, and nothing written, otherwise.
bool EscribirIgualdad(Sentencia& st, const Contexto& cx, int a, int b, int k, int literal,
                      std::vector<Igualdad>& igualdades);
// LTRIM(RTRIM(column)) = literal (S positions a..b, k, literal) where the
// column leads a NOCASE index and the literal is Simple() and starts with no
// blank: IN every spelling the file holds after any blanks, found by seeks.
// False, and nothing written, otherwise.
bool EscribirIgualdadSinBlancosAntes(Sentencia& st, const Contexto& cx, int a, int b, int k, int literal);
// Writes the exact form of each equality that waits for the others, and
// gives the faster text each equality whose check is a few seeks.
void DecidirIgualdades(Sentencia& st, std::vector<Igualdad>& igualdades);

// column [NOT] IN (texts of A-Z, digits and signs) whose operator, at S
// position k, carries the rule's collation `regla`: NOCASE in the faster
// text where an index serves it as it serves an equality. False, and
// nothing kept, when the column is no file table's or a text is not Simple().
bool EscribirLista(Sentencia& st, const Contexto& cx, int a, int b, int k, const QString& regla,
                   const QStringList& valores, bool negada, std::vector<Igualdad>& igualdades);

}  // namespace vq::sqlite::tsql
