#pragma once
// Conditions on the codes of stock rows. A batch or unit that is NULL, empty
// or only blanks is one and the same everywhere: databases hold either form.
#include <QString>

class DB_Dll;

// A code as the rows store it: trailing blanks never count and are dropped,
// leading ones do (codes are right-justified); with `ancho`, brought to it
// by Rellenar.
QString CodigoGuardado(const QString& valor, int ancho = 0);
// `campo` holds no code: NULL, empty or blanks.
QString CondicionSinCodigo(const QString& campo);
// `campo` holds the code `valor` (CodigoGuardado); a blank `valor` is no
// code at all. The comparison is the server's: case and trailing blanks aside.
QString CondicionCodigo(const DB_Dll& db, const QString& campo, const QString& valor, int ancho = 0);
