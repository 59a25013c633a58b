#pragma once
// Conditions on the codes of stock rows. A batch or unit that is NULL, empty
// or only blanks is one and the same everywhere: databases hold either form.
#include <QString>

class DB_Dll;

// `campo` holds no code: NULL, empty or blanks.
QString CondicionSinCodigo(const QString& campo);
// `campo` holds the code `valor` (brought to `ancho` by Rellenar when given);
// a blank `valor` is no code at all.
QString CondicionCodigo(const DB_Dll& db, const QString& campo, const QString& valor, int ancho = 0);
