#pragma once
// Codes of stock rows. A code read from the database travels as read into
// every statement and is compared only by the text rule (letter case and
// trailing ' ' aside; leading blanks, tabs and no-break spaces count). A
// batch or unit that is NULL, empty or only ' ' is none, one and the same
// everywhere: databases hold either form.
#include <QString>

class DB_Dll;

// `valor` is no code: empty or ' ' only.
bool SinCodigo(const QString& valor);
// The two codes are one by the text rule.
bool MismoCodigo(const QString& a, const QString& b);
// `campo` holds no code: NULL, empty or blanks.
QString CondicionSinCodigo(const QString& campo);
// `campo` holds the code `valor`, as read; a blank `valor` is no code at all.
// The comparison is the server's: case and trailing blanks aside.
QString CondicionCodigo(const DB_Dll& db, const QString& campo, const QString& valor);
